#pragma once

// The page of the tab "Erstellte Vorgänge": the contact's document kinds, each opening onto a
// list of its documents, with filter rows, legends and the print and preview of any selection
// across kinds.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <QList>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TGridActionsBereitstellen;
namespace grid {
class GridControl;
class GridView;
class UnboundTableModel;
}
namespace ferolt::ui {
class CollapsibleSection;
}

namespace ferolt::contactdocuments {

class TFR_StatistikKontaktVorgaengeAnzeigenDM;

class TFR_StatistikKontaktVorgaengeAnzeigen01 : public ferolt::ui::FeroltFrame
{
    Q_OBJECT
public:
    TFR_StatistikKontaktVorgaengeAnzeigen01(TFR_StatistikKontaktVorgaengeAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFR_StatistikKontaktVorgaengeAnzeigen01() override;

    // One kind row with its detail view.
    struct Art
    {
        int Typ = 0;
        ferolt::ui::CollapsibleSection *Abschnitt = nullptr;
        grid::GridControl *Grid = nullptr;
        grid::GridView *View = nullptr;
        grid::UnboundTableModel *Modell = nullptr;
    };
    const QList<Art> &Arten() const { return m_arten; }
    const Art *ArtZuTyp(int typ) const;

    void FrameAktivieren(bool Aktiv);
    void ActionFilterzeileExecute();
    void ActionFilterzeileZuruecksetzenExecute();
    void ActionVorgaengeDruckenExecute();
    void ActionVorgaengeInVorschauAnzeigenExecute();
    // Mode 1 printing, 10 the preview; 0 when the list holds documents, else 254.
    int AusgewaehlteVorgaengeSammeln(int Modus, TVorschauVorgangsListe &Liste);

    QLabel *lblTitel = nullptr;
    QLabel *lblHinweis = nullptr;
    QWidget *RzPanelHinweis = nullptr;
    QWidget *pnlLegendeVerkauf = nullptr;
    QWidget *pnlLegendeEinkauf = nullptr;
    QToolButton *btnFilterzeile = nullptr;
    QPushButton *btnDrucken = nullptr;
    QPushButton *btnVorschau = nullptr;
    QAction *ActionFilterzeile = nullptr;
    QAction *ActionFilterzeileZuruecksetzen = nullptr;
    QAction *ActionVorgaengeDrucken = nullptr;
    QAction *ActionVorgaengeInVorschauAnzeigen = nullptr;

private:
    void artAnlegen(int typ, const QString &titel, QWidget *behaelter);
    void spaltenAnlegen(Art &a);
    void GesperrteVorgaengeFreigeben();
    void popupAufbauen(QMenu *menu, grid::GridControl *grid);
    // The filter rows and the column layouts of the kinds' lists, kept per user.
    void layoutWiederherstellen();
    void layoutSpeichern();

    TFR_StatistikKontaktVorgaengeAnzeigenDM &m_dm;
    QList<Art> m_arten;
    TVorschauVorgangsListe priv_ListeDerGesperrtenVorgaenge;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
};

} // namespace ferolt::contactdocuments
