#pragma once

// The work area "Drucklayout-Werkstatt": one tab per template kind over one working area (the
// action panel, the grid of the kind's templates and a one-page preview of the focused one).
// New, edit and delete open the template dialogs of the kind or retire the template; each
// action tests its right when it runs.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <cstdint>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabBar;
class QMenu;
class QToolButton;
class TGridActionsBereitstellen;
class TBenutzerdefinierteVorschau;
class TSplitterAnteilSpeicher;
class TReportvorlage;
namespace db {
class FbQuery;
class FbTransaction;
}
namespace grid {
class GridControl;
class GridView;
class UnboundTableModel;
}
namespace report {
class Report;
}

namespace ferolt::workshop {

class TVorlagenBeispieldaten;

class TFR_BriefpapierUndDruckvorlagen01 : public ferolt::ui::FeroltFrame
{
    Q_OBJECT
public:
    explicit TFR_BriefpapierUndDruckvorlagen01(bool ImportAnzeigen, QWidget *parent = nullptr);
    ~TFR_BriefpapierUndDruckvorlagen01() override;

    QTabBar *RzPageControlBriefpapierUndDruckvorlagen = nullptr;
    // The templates of the shown kind, with the filter row, the "Ansicht-Optionen" and the layout
    // stored per user.
    grid::GridControl *cxGrid = nullptr;
    grid::GridView *cxGridView = nullptr;
    QSplitter *Splitter = nullptr;
    QWidget *pnlVorschau = nullptr;
    QLabel *lblVorschauFehler = nullptr;
    QGroupBox *gbDatenAnzeigen = nullptr;
    QLabel *lblVorgang = nullptr;
    QLineEdit *cxButtonEditVorgang = nullptr;
    QToolButton *btnVorgangWaehlen = nullptr;
    QAction *ActionNeuErstellen = nullptr;
    QAction *ActionNeuImportieren = nullptr;
    QAction *ActionBearbeiten = nullptr;
    QAction *ActionLoeschen = nullptr;
    QAction *ActionVorschauAktualisieren = nullptr;
    QAction *ActionEinstellungen = nullptr;

    TReportArt AktuelleReportArt() const;
    // Shows the tab of the kind (its templates, the preview of the first).
    void SeiteZurReportArtAnzeigen(TReportArt Art);
    // Reads the kind's templates again; focuses the row of the ID when given.
    void FrameAktualisieren(std::int32_t FokusID = 0);
    std::int32_t FokussierteID() const;
    // Focuses the row of the template (false when the list, after its filter, does not show it).
    bool VorlageFokussieren(std::int32_t ID);
    // The names of the listed templates in the order shown.
    QStringList VorlagenNamen() const;
    void ActionsDeAktivieren();
    // 0 shown, 254 the file could not be loaded (every action off), 255 nothing to show.
    int VorlagenvorschauAnzeigen();

    // The kind's document picker chooses the document the preview shows (the kind's first,
    // "- System -", until one is chosen; a new tab starts over). Off for kinds without a picker.
    void BeispielVorgangWaehlen();
    std::int32_t BeispielVorgangsID() const { return m_beispielVorgang; }

    void VorlageNeuAnlegen(TDokumentHerkunft Herkunft);
    void VorlageBearbeiten();
    void VorlageLoeschen();

protected:
    // The first showing renders the preview the still unsized splitter could not.
    void showEvent(QShowEvent *event) override;

private:
    enum class Gruppe { Briefpapier, Vorgang, Liste };
    // The page index of the current tab (-1 without one).
    int aktuelleSeite() const;
    Gruppe gruppe() const;
    QString rechtPraefix() const;
    bool rechtPruefen(const char *aktion) const;
    QString dateiDerFokussiertenZeile() const;
    // A field of the focused row (null without one).
    QVariant fokusWert(int Feld) const;
    void gridBauen(QWidget *Eltern);
    void ersteZeileFokussieren();
    void ansichtsMenuAktualisieren();
    bool bearbeitungMoeglich() const;
    QWidget *aktionsPanelBauen(bool ImportAnzeigen);
    // Another workstation's change of the shown kind's table (its database event) reads the list again.
    void ereignisAnmelden(const QString &Tabelle);
    void ereignisAbmelden();

    std::unique_ptr<report::Report> m_report;
    std::unique_ptr<TReportvorlage> m_vorlage;
    std::unique_ptr<TBenutzerdefinierteVorschau> m_vorschau;
    std::unique_ptr<TVorlagenBeispieldaten> m_daten;
    std::int32_t m_beispielVorgang = 0;
    grid::UnboundTableModel *m_modell = nullptr;
    std::int32_t m_fokusID = 0; // the template focused last (kept over a filter that hid it)
    QMenu *m_popup = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> m_gridActions;
    std::unique_ptr<TSplitterAnteilSpeicher> m_speicher; // the splitter's position per user
    std::unique_ptr<db::FbTransaction> m_ereignisTransaktion;
    std::unique_ptr<db::FbQuery> m_ereignisAbfrage;
    QString m_ereignisTabelle;
    bool m_ereignisOeffnet = false;
    bool m_laedt = false;
    bool m_gezeigt = false;
};

// The work area's entries for a host panel, and its release (also when the area closes).
QWidget *BriefpapierUndDruckvorlagenFrameErzeugen(QWidget *Panel, bool ImportAnzeigen);
void BriefpapierUndDruckvorlagenFrameFreigeben();
TFR_BriefpapierUndDruckvorlagen01 *BriefpapierUndDruckvorlagenFrame();

} // namespace ferolt::workshop
