/*
 * Separates the picking into a data module that holds transaction and query and a window that only
 * refers to it, so the module must be created first and destroyed last. A caller normally needs
 * neither class: the function at the end creates both, runs the window and returns the result.
 */
#pragma once

// The contact-person picker: a contact's persons in a grid, by surname. It only reads and sets
// no savepoint (one named "KontakteNeu" would replace the contact editor's of that name).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <memory>

class FormGeometryStore;
class ListTitleBar;
class TGridActionsBereitstellen;
namespace db {
class FbQuery;
class FbTransaction;
}
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}

namespace ferolt::contacts {

struct TakeCancelRow;

class TFO_AnsprechPartnerAuswahlAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_AnsprechPartnerAuswahlAnzeigenDM(QObject *parent = nullptr);
    ~TFO_AnsprechPartnerAuswahlAnzeigenDM() override;

    // The module's own transaction, which isn't the one the query runs in once TransaktionSetzen
    // was given another.
    db::FbTransaction &IB_TransactionAnsprechPartner() const { return *m_transaction; }
    db::FbQuery &IBOQueryAnsprechPartner() const { return *m_query; }
    // Not owned: points to m_transaction or to the caller's transaction.
    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    // Stays at -1000 until a person was accepted.
    qint32 ZuVerwendendeAnsprechPartnerID = -1000;
    void TransaktionSetzen(db::FbTransaction *Transaktion);

private:
    std::unique_ptr<db::FbTransaction> m_transaction;
    // Declared after m_transaction and so destroyed before it.
    std::unique_ptr<db::FbQuery> m_query;
};

class TFO_AnsprechPartnerAuswahlAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_AnsprechPartnerAuswahlAnzeigen01(TFO_AnsprechPartnerAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_AnsprechPartnerAuswahlAnzeigen01() override;

    grid::GridControl *grid() const { return m_grid; }
    grid::GridView *AktuellerView() const { return m_view; }
    ListTitleBar *titleBar() const { return m_titel; }
    // Null until the window was first shown.
    TGridActionsBereitstellen *GridActions() const { return m_gridActions.get(); }
    QAction *uebernehmenAction() const;
    void anzeigen();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void uebernehmenAktualisieren();
    void titelAktualisieren();
    void uebernehmen();
    void gridMenuAufbauen();
    void gruppierungGeaendert();

    TFO_AnsprechPartnerAuswahlAnzeigenDM &m_dm;
    ListTitleBar *m_titel = nullptr;
    grid::GridControl *m_grid = nullptr;
    grid::GridView *m_view = nullptr;
    grid::DatasetModel *m_model = nullptr;
    TakeCancelRow *m_buttons = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> m_gridActions;
    std::unique_ptr<FormGeometryStore> m_store;
    // Number of grouped columns when the grid was last set up, compared by gruppierungGeaendert.
    int m_gruppen = 0;
    bool priv_FormularWirdAngezeigt = false;
    // Set at the first show and never taken back, so the grid is set up once per window.
    bool m_angezeigt = false;
};

// The chosen person's ID with the record filled (private data stay reset); -1 when cancelled.
int AnsprechpartnerAuswaehlen(db::FbTransaction *Transaktion, qint32 KontaktID, TAnsprechPartner &AnsprechPartner);

} // namespace ferolt::contacts
