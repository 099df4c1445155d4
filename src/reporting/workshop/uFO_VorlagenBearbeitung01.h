#pragma once

// "Drucklayouts verwalten": the archived and deleted letterheads, document templates and list
// templates of one kind at a time. Clearing their flags and saving brings them back; "Löschen"
// removes a template for good with its file and the documents' references to it. The page
// "Importieren" holds a template overview of its own with its import link.

#include "platform/ui/FormBase.h"

#include <QStringList>
#include <memory>

class QAction;
class QLabel;
class QTabBar;
class QTabWidget;
namespace db {
class FbTransaction;
}
namespace grid {
class GridControl;
class GridView;
class UnboundTableModel;
}

namespace ferolt::workshop {

class TFR_BriefpapierUndDruckvorlagen01;

class TFO_VorlagenBearbeitung01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_VorlagenBearbeitung01(QWidget *parent = nullptr);
    ~TFO_VorlagenBearbeitung01() override;

    // The kind of the inner page (TReportArt); 1 after showing.
    int AktuellerKind = 1;
    void cxPageControl2Change(int seite);
    void ActionLoeschenExecute();
    void ActionSpeichernExecute();
    void ActionSchliessenExecute();
    // The listed rows' IDs of the kind shown, and whether a row's "Dateiname" is highlighted.
    QList<int> IDs() const;
    bool DateinameHervorgehoben(int zeile) const;
    // Sets a flag ("ARCHIV" or "DELETED") of a listed row as a click into its check box does.
    void FlagSetzen(int zeile, const QString &feld, bool gesetzt);
    int Zeile(int id) const;

    QTabWidget *cxPageControl1 = nullptr;
    QTabBar *cxPageControl2 = nullptr;
    grid::GridControl *cxGrid1 = nullptr;
    grid::GridView *cxGrid1DBTableViewBriefpapier = nullptr;
    grid::GridView *cxGrid1DBTableViewVorlagen = nullptr;
    grid::GridView *cxGrid1DBTableViewListen = nullptr;
    QLabel *cxLabelStatus = nullptr;
    QAction *ActionSchliessen = nullptr;
    QAction *ActionSpeichern = nullptr;
    QAction *ActionLoeschen = nullptr;
    TFR_BriefpapierUndDruckvorlagen01 *Uebersicht = nullptr;

    std::unique_ptr<db::FbTransaction> IB_TransactionVorlagen;
    std::unique_ptr<db::FbTransaction> IB_TransactionLoeschen;

    struct Tabelle;

private:
    const Tabelle &tabelle() const;
    grid::GridView *aktuellerView() const;
    void laden();
    void flagGeaendert(int zeile, int spalte);
    QString dateiPfad(int zeile) const;

    QList<grid::UnboundTableModel *> m_modelle;
    bool m_laedt = false;
};

// Shows the window modally; 1.
int VorlagenBearbeitungAnzeigen();

} // namespace ferolt::workshop
