#pragma once

// The address picker: a contact's addresses as cards on two tabs, the cross-area addresses and
// all further ones, with the contact's current address of each kind highlighted. It only reads
// and sets no savepoint: a "KontakteNeu" savepoint of its own would replace the one of the
// contact editor in the same transaction and move its rollback point.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <memory>

class QAbstractItemModel;
class QLabel;
class QTabWidget;

namespace db {
class FbQuery;
class FbTransaction;
}
namespace grid {
class DatasetModel;
class GridCardView;
class GridView;
}

namespace ferolt::contacts {

struct TakeCancelRow;

class TFO_AnschriftenAuswahlAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_AnschriftenAuswahlAnzeigenDM(QObject *parent = nullptr);
    ~TFO_AnschriftenAuswahlAnzeigenDM() override;

    db::FbTransaction &IB_TransactionAnschriften() const { return *m_transaction; }
    db::FbQuery &IBOQueryBAS_CONTACTS_ADDRESSES() const { return *m_addresses; }
    db::FbQuery &IBOQueryAnsprechpartner() const { return *m_persons; }

    qint32 HauptAnschriftID = 0, LieferAschriftID = 0, RechnungsAnschriftID = 0, MarketingAnschriftID = 0;
    qint32 ZuVerwendendeAnschriftsID = -1000;
    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    bool pub_MitBereichsuebergreifendenAnschriftenStarten = false;

    void TransaktionSetzen(db::FbTransaction *Transaktion);
    void AktuelleAnschriftenHolen(qint32 KontaktID);
    // Whether a card of that kind and ID is the contact's current address of its kind.
    bool istAktuelleAnschrift(int adressArt, qint32 id) const;

private:
    std::unique_ptr<db::FbTransaction> m_transaction;
    std::unique_ptr<db::FbQuery> m_addresses;
    std::unique_ptr<db::FbQuery> m_persons;
};

class TFO_AnschriftenAuswahlAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_AnschriftenAuswahlAnzeigen01(TFO_AnschriftenAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_AnschriftenAuswahlAnzeigen01() override;

    grid::GridView *viewBereichsuebergreifend() const { return m_views[0]; }
    grid::GridView *viewWeitere() const { return m_views[1]; }
    grid::GridView *AktuellerView() const { return m_aktuell; }
    grid::GridCardView *cards(int tab) const { return m_cards[tab]; }
    QTabWidget *tabs() const { return m_tabs; }
    QAction *uebernehmenAction() const;
    QString titel() const;
    // Whether the card of a view row is painted in the highlighted style.
    bool hervorgehoben(grid::GridView *view, int row) const;

    void anzeigen();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tabGewechselt(int index);
    void uebernehmenAktualisieren();
    void titelAktualisieren();
    void uebernehmen();

    TFO_AnschriftenAuswahlAnzeigenDM &m_dm;
    QLabel *m_titel = nullptr;
    QTabWidget *m_tabs = nullptr;
    grid::DatasetModel *m_model = nullptr;
    QAbstractItemModel *m_filters[2] = {nullptr, nullptr};
    grid::GridView *m_views[2] = {nullptr, nullptr};
    grid::GridCardView *m_cards[2] = {nullptr, nullptr};
    grid::GridView *m_aktuell = nullptr;
    TakeCancelRow *m_buttons = nullptr;
    bool priv_FormularIstSkalierbar = true;
    bool m_angezeigt = false;
};

// The chosen address's ID with the record filled (its kind always atHauptAdresse); -1 when
// cancelled. The record is reset first.
int AnschriftAuswaehlen(db::FbTransaction *Transaktion, qint32 KontaktID, TAnschrift &Anschrift,
                        bool MitBereichsuebergreifendenAnschriftenStarten);

} // namespace ferolt::contacts
