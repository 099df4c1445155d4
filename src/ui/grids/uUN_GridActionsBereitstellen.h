#pragma once

// The "Ansicht-Optionen" submenu of a list grid's context menu: view options, the period
// strip's display, print and the exports, shown by the page's switches and enabled by the
// user's rights for the page's data kind.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QWidget;
namespace db {
class FbTransaction;
}
namespace grid {
class GridControl;
class GridView;
}

struct TGridActionsAnsichtsOptionen
{
    bool SpaltenAuswahl = false;
    bool SpaltenBreiteOptimieren = false;
    bool AutomatischeSpaltenBreite = false;
    bool GruppierFeld = false;
    bool AutoFilter = false;
    bool TrennLinien = false;
    bool FilterZeile = false;
    bool VorschauZeile = false;
    bool Fusszeile = false;
    bool GruppenFusszeile = false;
    bool Gruppierung = false;
    bool Drucken = false;
    bool ExcelExport = false;
    bool CSVExport = false;
    bool PDFExport = false;
    bool XMLExport = false;
    bool Tabellenfilter = false;
};

// Where exports go when the company has no export folder: <documents>/Ferolt/, absolute.
QString StandardExportOrdner();

// Both leave Gruppierung as it is; 0.
std::uint8_t AnsichtsOptionenAlleDeaktivieren(TGridActionsAnsichtsOptionen &Optionen);
std::uint8_t AnsichtsOptionenAlleAktivieren(TGridActionsAnsichtsOptionen &Optionen);

enum TdxPrinterOrientation : std::uint8_t { poPortrait, poLandscape };

struct TGridDruckOptionen
{
    QString TabellenName;
    QString DateiName;
    bool SeitenVorschauAnzeigen = false;
    bool DruckOptionenAnzeigen = false;
    // The PDF engine's own settings dialog has no counterpart; the switch is carried, not used.
    bool PDFOptionsDialogAnzeigen = false;
    bool FilterLeisteAnzeigen = false;
    bool AufSeiteEinpassen = false;
    TdxPrinterOrientation SeitenAusrichtung = poPortrait;
    bool PDFNachErzeugungAnzeigen = false;
    bool FooterAnzeigen = false;
    bool GruppenFooterAnzeigen = false;
};

// How an editor's embedded grid prints: the print options dialog but no page preview, no PDF
// options and no filter bar, not fitted to the page, landscape, a created PDF shown.
void EditorGridDruckOptionenSetzen(TGridDruckOptionen &Optionen);
// The same in portrait, as the grids of dialogs print.
void DialogGridDruckOptionenSetzen(TGridDruckOptionen &Optionen);
// How a list page's grid prints, and the pickers that print like it: as an editor's grid, but
// fitted to the page.
void ListenGridDruckOptionenSetzen(TGridDruckOptionen &Optionen);

// What the provider needs of the libraries above this one; the program installs them at start.
struct GridAktionsDienste
{
    // A right of the logged-on user by its field name ("xKunden_ListeDrucken"). Empty: refused.
    std::function<bool(const QString &recht)> rechtErteilt;
    // The company's export folder, ending in "/". Empty: none (exports go below "./").
    std::function<QString()> exportOrdner;
    // First and last name of the logged-on user.
    std::function<void(QString &vorname, QString &nachname)> benutzer;
    // Replaceable spreadsheet export (tests). Empty: GridNachExcelExportieren.
    std::function<void(grid::GridControl *grid, const QString &datei)> excelExport;
    // Replaceable print and PDF runs (tests look at the options they get). Empty: GridDrucken
    // and GridNachPDFExportieren.
    std::function<void(grid::GridControl *, const TGridDruckOptionen &)> drucken;
    std::function<void(grid::GridControl *, const TGridDruckOptionen &)> pdfExport;
    // Where an export goes, the proposed file offered (the program installs
    // ExportZielImDialogWaehlen); the chosen file, empty when cancelled. Empty: the proposal.
    std::function<QString(const QString &vorschlag, const QString &filter)> exportZielWaehlen;
    // The main window's "Ansicht" menu rebuilt for a list page's grid (installed by the main
    // window); list pages call it when they come to the front and after each click of one of
    // their grid entries.
    std::function<void(grid::GridControl *grid, const QString &exportName, TDatenArt datenArt,
                       TUebersichtsArt uebersichtsArt)>
        ansichtsMenuAktualisieren;
};
GridAktionsDienste &gridAktionsDienste();

// The save dialog of the list exports: the proposed name in the folder of the last export (the
// proposal's own folder before the first); the chosen file, empty when cancelled.
QString ExportZielImDialogWaehlen(const QString &vorschlag, const QString &filter);

// The print and export rights of a data kind (refused kinds: backup templates, helpdesk).
bool GridDruckRecht(TDatenArt DatenArt);
bool GridExportRecht(TDatenArt DatenArt);
// The right to see the products' prices, and what gives them away (a gross profit is the sales
// less the purchase price). Granted without a rights service, as the other price guards.
bool ProduktpreiseEinsehen();
// Whether a data kind's pages carry a period filter.
bool DatenArtHatZeitraumfilter(TDatenArt DatenArt);

// The calendar page's scheduler as the calendar list's menu needs it; the calendar fills it.
class TKalenderPlaner
{
public:
    virtual ~TKalenderPlaner() = default;
    // The scheduler's dialog for a new event.
    virtual void NeuesEreignis(bool ganztaegig, bool wiederkehrend) = 0;
    // The visible occurrences of the stored event of that ID, in index order; none when the
    // storage does not know the ID.
    virtual QList<int> SichtbareVorkommen(int ereignisID) const = 0;
    // The event editor for one occurrence, modal.
    virtual void EreignisEditorZeigen(int vorkommen) = 0;
};

class TGridActionsBereitstellen
{
public:
    explicit TGridActionsBereitstellen(grid::GridControl *AktuellesGrid = nullptr);
    ~TGridActionsBereitstellen();
    TGridActionsBereitstellen(const TGridActionsBereitstellen &) = delete;
    TGridActionsBereitstellen &operator=(const TGridActionsBereitstellen &) = delete;

    // Stores the name first; 254 for no grid.
    std::uint8_t AktualisiereGridZeiger(grid::GridControl *AktuellesGrid, const QString &ExportDateiName,
                                        TDatenArt AktuelleDatenArt);
    std::uint8_t AktualisiereTabellenfilterPanelZeiger(TUebersichtsArt UebersichtsArt);
    // 255 without grid, menu or a table view; 0 when built.
    std::uint8_t ErgaenzeMenuEintraege(const TGridActionsAnsichtsOptionen &AnsichtsOptionen);

    // The main window's "Ansicht" menu: the entries go straight into FuerMenuItem (emptied by
    // the caller); any table view. 255 without grid, menu or table view.
    std::uint8_t ErgaenzeMenuEintraegeHauptFenster(const TGridActionsAnsichtsOptionen &AnsichtsOptionen,
                                                   QMenu *FuerMenuItem);
    // The calendar list: a null transaction or scheduler keeps the old one; 254 for no grid.
    std::uint8_t AktualisiereGridZeigerKalender(db::FbTransaction *Transaktion, grid::GridControl *AktuellesGrid,
                                                const QString &ExportDateiName, TKalenderPlaner *AktuellerKalender);
    // The calendar's own entries and a reduced "Ansicht-Optionen" in the grid's popup menu.
    std::uint8_t ErgaenzeMenuEintraegeKalender(const TGridActionsAnsichtsOptionen &AnsichtsOptionen,
                                               QMenu *FuerMenuItem = nullptr);
    void EreignisOeffnenClick(QAction *Sender);
    void EreignisLoeschenClick(QAction *Sender);

    // The entries' handlers (Sender: the clicked entry or null); the main window's menu uses
    // them too.
    void SpaltenauswahlClick(QAction *Sender);
    void SpaltenSchnellauswahlClick(QAction *Sender);
    void AutomatischeSpaltenbreiteClick(QAction *Sender);
    void SpaltenbreiteOptimierenClick(QAction *Sender);
    void FilterZeileClick(QAction *Sender);
    void VorschauZeileClick(QAction *Sender);
    void GruppierFeldClick(QAction *Sender);
    void GruppenFussZeileClick(QAction *Sender);
    void FussZeileClick(QAction *Sender);
    void GruppierungAufhebenClick(QAction *Sender);
    void GruppierungAufklappenClick(QAction *Sender);
    void GruppierungZuklappenClick(QAction *Sender);
    void TrennlinienClick(QAction *Sender, int Linien);
    void TabellenfilterClick(QAction *Sender, TTabellenfilterZeitraumAnsichtsOption Option);
    void DruckenClick(QAction *Sender);
    void ExportMSExcelClick(QAction *Sender);
    void ExportCSVClick(QAction *Sender);
    void ExportPDFClick(QAction *Sender);
    void ExportXMLClick(QAction *Sender);

    // The state the entries show (false without a table view).
    grid::GridView *tabellenView() const;
    bool DatensatzVorhanden() const;

    grid::GridControl *gabGrid = nullptr;
    QMenu *gabPopupMenu = nullptr;
    TKalenderPlaner *gabKalender = nullptr;
    QString gabExportDateiName;
    TGridDruckOptionen gabDruckOptionen;
    TDatenArt gabDatenArt = daKeineAngabe;
    TUebersichtsArt gabUebersichtsArt = uaKeineAngabe;
    TTabellenfilterArt gabTabellenfilterArt = tfaKeineAngabe;
    std::function<void(TGridActionsBereitstellen *Sender)> gabButtonAnpassungsEvent_Tabellenfilter;
    std::function<void(TGridActionsBereitstellen *Sender)> gabButtonAnpassungsEvent_Filterzeile;
    std::function<void(TGridActionsBereitstellen *Sender)> gabMenuItemClickEvent;
    db::FbTransaction *gabKalenderTransaktion = nullptr;

private:
    void klickEreignis();
    void eigeneMarke(QAction *Sender, bool an);
    // The export file of a format: export folder + sub-folder + name + extension.
    QString exportDatei(const QString &unterordner, const QString &endung) const;
    // The proposal above, confirmed or changed by the user; empty when cancelled.
    QString exportZiel(const QString &unterordner, const QString &endung, const QString &filter) const;
};

// The submenu's entries into a menu (the grid's "Ansicht-Optionen" or the main window's
// "Ansicht"); shared by the provider and the main-window menu builder.
// The calendar's set leaves out the summaries, the period filter and the XML export.
void GridAnsichtsEintraegeHinzufuegen(TGridActionsBereitstellen &Provider, QMenu *Menu,
                                      const TGridActionsAnsichtsOptionen &AnsichtsOptionen, bool kalender = false);
