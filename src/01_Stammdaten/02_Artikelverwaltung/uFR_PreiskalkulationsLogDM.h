#pragma once

// The frame of the price calculation log: the log entries copied into an in-memory table and
// shown grouped by entry kind, with old and new sales prices and gross profits in the own and the
// row's currency. Nothing is written to the database.

#include "uUN_Preiskalkulation.h"

#include <QObject>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;

namespace memtable {
class MemDatabase;
class MemTable;
}
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}
class TGridActionsBereitstellen;

class ListTitleBar;

namespace ferolt::products {

class TFR_PreiskalkulationsLogDM : public QObject
{
    Q_OBJECT
public:
    TFR_PreiskalkulationsLogDM();
    ~TFR_PreiskalkulationsLogDM() override;

    memtable::MemTable &SQLMemTablePreiskalkulationsLog() const { return *m_tabelle; }
    // Empties the table and copies the entries; contact names are read on the transaction.
    void Fuellen(db::FbTransaction *Transaktion, const TKalkulationsLogeintraege &Logeintraege);

private:
    std::unique_ptr<memtable::MemDatabase> m_datenbank;
    std::unique_ptr<memtable::MemTable> m_tabelle;
};

class TFR_PreiskalkulationsLog01 : public QWidget
{
    Q_OBJECT
public:
    TFR_PreiskalkulationsLog01(TFR_PreiskalkulationsLogDM &dm, QWidget *parent);
    ~TFR_PreiskalkulationsLog01() override;

    void FrameAktivieren(bool Aktiv);
    void FokusAufDasGridSetzen();
    void AnsichtAktualisieren();
    void BetragsFormatSetzen(bool Formatiert);

    ListTitleBar *Titel = nullptr;
    grid::GridControl *cxGridPreiskalkulationsLog = nullptr;
    grid::GridView *cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog = nullptr;
    QMenu *AdvPopupMenuPreiskalkulationsLog = nullptr;
    QAction *ActionFilterzeile = nullptr;
    QAction *ActionFilterzeileZuruecksetzen = nullptr;
    QAction *ActionAnzeigeFormatSetzen = nullptr;

private:
    void filterzeilenButtonAnpassen();
    void popupVorbereiten();
    QString layoutDatei() const;

    TFR_PreiskalkulationsLogDM &m_dm;
    grid::DatasetModel *m_model = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
    QMenu *m_ansichtOptionen = nullptr;
    bool priv_FrameWirdErzeugt = true;
};

void PreiskalkulationsLogFrameVorbereiten();
// Fills the table and shows the frame in the parent (created once).
void PreiskalkulationsLogFrameAnzeigen(db::FbTransaction *Transaktion, QWidget *Parent, const TKalkulationsLogeintraege &Logeintraege);
void PreiskalkulationsLogFrameSchliessen();
void PreiskalkulationsLogFrameFreigeben();
// The shown frame, null when none.
TFR_PreiskalkulationsLog01 *PreiskalkulationsLogFrame();

} // namespace ferolt::products
