/*
 * Builds the "Ansicht-Optionen" submenu in a grid's popup menu and carries out its entries: view
 * settings, the display of the period filter, printing and export. A host hands over the grid,
 * export name and data kind first, then has the entries added. The entries call back into the same
 * object, so it must outlive the menu. View switches act on the active table view and then notify
 * the host through its click event. Printing and exporting test the right for the data kind at the
 * click, and the exports settle a target file before they write. Rights, folders and some output
 * routines come from one program-wide set of hooks.
 */
#include "uUN_GridActionsBereitstellen.h"

#include "GridExportCSV.h"
#include "GridExportExcel.h"
#include "GridExportXML.h"
#include "GridPrint.h"
#include "uFR_TabellenfilterZeitraum01.h"
#include "uUN_Tabellenfilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QActionGroup>
#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

using grid::GridLines;
using grid::GroupFooters;

namespace {

// One row ties a data kind to the names of its two rights. The names go to the rights hook letter
// for letter, so they have to match what the hook knows. Two kinds may share names:
// daVorgangsHistorie is tested with the rights of daRechnungen.
struct Rechte
{
    TDatenArt art;
    const char *drucken; // null: granted
    const char *exportieren;
};

// The print and export rights per data kind; kinds not listed are refused.
const Rechte rechteTabelle[] = {
    {daKeineAngabe, nullptr, nullptr},
    {daKunden, "xKunden_ListeDrucken", "xKunden_ListeExportierenlBearbeiten"},
    {daLieferanten, "xLieferanten_ListeDrucken", "xLieferanten_ListeExportierenlBearbeiten"},
    {daInteressenten, "xInteressenten_ListeDrucken", "xInteressenten_ListeExportierenlBearbeiten"},
    {daAllgemeineKontakte, "xAllgemeineKontakte_ListeDrucken", "xAllgemeineKontakte_ListeExportierenlBearbeiten"},
    {daProdukte, "xProdukte_ListeDrucken", "xProdukte_ListeExportierenlBearbeiten"},
    {daAngebote, "xAngebote_ListeDrucken", "xAngebote_ListeExportierenlBearbeiten"},
    {daAuftraege, "xAuftraege_ListeDrucken", "xAuftraege_ListeExportierenlBearbeiten"},
    {daLieferscheine, "xLieferscheine_ListeDrucken", "xLieferscheine_ListeExportierenlBearbeiten"},
    {daRechnungen, "xRechnungen_ListeDrucken", "xRechnungen_ListeExportierenlBearbeiten"},
    {daVorgangsHistorie, "xRechnungen_ListeDrucken", "xRechnungen_ListeExportierenlBearbeiten"},
    {daMahnungen, "xMahnungen_ListeDrucken", "xMahnungen_ListeExportierenlBearbeiten"},
    {daGutschriften, "xGutschriften_ListeDrucken", "xGutschriften_ListeExportierenlBearbeiten"},
    {daBriefe, "xBriefe_ListeDrucken", "xBriefe_ListeExportierenlBearbeiten"},
    {daZahlungen, "xZahlungen_ListeDrucken", "xZahlungen_ListeExportierenlBearbeiten"},
    {daKleinStammdaten, "xKleintammdaten_Drucken", nullptr},
    {daDokumentenVerwaltung, "xDokumentenverwaltung_ListeDrucken", "xDokumentenverwaltung_ListeExportierenlBearbeiten"},
    {daAnsprechpartner, "xAnsprechpartner_ListeDrucken", "xAnsprechpartner_ListeExportierenlBearbeiten"},
    {daDruckLayoutWerkstatt, "xDrucklayoutWerkstatt_ListeDrucken", "xDrucklayoutWerkstatt_ListeExportierenlBearbeiten"},
    {daKontaktKontoStatus, "xKontaktkontostatus_ListeDrucken", "xKontaktkontostatus_ListeExportierenlBearbeiten"},
    {daKalender, "xKalender_Seitenvorschau", "xKalender_OutlookSynchronisation"},
    {daGekaufteProdukteDerKunden, "xGekaufteProdukteDerKunden_ListeDrucken",
     "xGekaufteProdukteDerKunden_ListeExportierenlBearbeiten"},
    {daPreisanfragen, "xPreisanfragen_ListeDrucken", "xPreisanfragen_ListeExportierenlBearbeiten"},
    {daBestellungen, "xBestellungen_ListeDrucken", "xBestellungen_ListeExportierenlBearbeiten"},
    {daGelieferteProdukteDerLieferanten, "xGelieferteProdukteDerLieferanten_ListeDrucken",
     "xGelieferteProdukteDerLieferanten_ListeExportierenlBearbeiten"},
    {daBestellvorschlaege, "xBestellvorschlaege_ListeDrucken", "xBestellvorschlaege_ListeExportierenlBearbeiten"},
    {daInventuren, "xInventuren_ListeDrucken", "xInventuren_ListeExportierenlBearbeiten"},
    {daWarenbuchungen, "xWarenbuchungen_ListeDrucken", "xWarenbuchungen_ListeExportierenlBearbeiten"},
    {daBestandsuebersicht, "xBestandsuebersicht_ListeDrucken", "xBestandsuebersicht_ListeExportierenlBearbeiten"},
};

// Only the first row with the kind counts. A null name grants without asking the hook, a named
// right is refused while no hook is set, and a kind without a row is refused. For
// daKleinStammdaten, printing asks for "xKleintammdaten_Drucken" while exporting returns true at
// once.
bool rechtPruefen(TDatenArt art, bool drucken)
{
    for (const Rechte &r : rechteTabelle) {
        if (r.art != art)
            continue;
        const char *name = drucken ? r.drucken : r.exportieren;
        if (!name)
            return true;
        const auto &erteilt = gridAktionsDienste().rechtErteilt;
        return erteilt && erteilt(QString::fromLatin1(name));
    }
    return false;
}

// Strips the shortcut marks from a menu caption, so that "&Ansicht-Optionen" compares like
// "Ansicht-Optionen". The text is taken by value because remove() changes it in place.
QString ohneKaufmannsUnd(QString s) { return s.remove(QLatin1Char('&')); }

} // namespace

// The one set of hooks, created at the first call and shared by every grid. Callers get a
// reference, so a hook set here takes effect at the next call anywhere. What an unset hook means
// differs: a named print or export right is refused, while the output hooks give way to the
// built-in routines.
GridAktionsDienste &gridAktionsDienste()
{
    static GridAktionsDienste d;
    return d;
}

bool GridDruckRecht(TDatenArt art) { return rechtPruefen(art, true); }
bool GridExportRecht(TDatenArt art) { return rechtPruefen(art, false); }

// Without a rights hook the prices are visible, the opposite of the print and export rights, which
// are refused in that case.
bool ProduktpreiseEinsehen()
{
    const auto &r = gridAktionsDienste().rechtErteilt;
    return !r || r(QStringLiteral("xProdukte_PreiseEinsehen"));
}

// The first test is a range over the enumeration, so it depends on the order of the TDatenArt
// values: a kind inserted between daAngebote and daZahlungen gets the period filter without a
// change here. The kinds outside the range are named one by one.
bool DatenArtHatZeitraumfilter(TDatenArt a)
{
    return (a >= daAngebote && a <= daZahlungen) || a == daPreisanfragen || a == daBestellungen
           || a == daBestellvorschlaege || a == daInventuren || a == daWarenbuchungen;
}

// Resets the switches to their defaults but carries Gruppierung across, so the caller's choice
// about the grouping entries survives. The result is 0 in every case.
std::uint8_t AnsichtsOptionenAlleDeaktivieren(TGridActionsAnsichtsOptionen &o)
{
    const bool gruppierung = o.Gruppierung;
    o = TGridActionsAnsichtsOptionen();
    o.Gruppierung = gruppierung;
    return 0;
}

std::uint8_t AnsichtsOptionenAlleAktivieren(TGridActionsAnsichtsOptionen &o)
{
    const bool gruppierung = o.Gruppierung;
    // The values are assigned by position, not by name, so this list has to be kept in step with
    // the fields of the struct. Gruppierung is overwritten here too, which is why it is saved
    // before and put back after.
    o = {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    o.Gruppierung = gruppierung;
    return 0;
}

// The popup menu is read from the grid once and kept. A grid that gets another menu later has to
// be handed over again through AktualisiereGridZeiger, or the entries go into the old one.
TGridActionsBereitstellen::TGridActionsBereitstellen(grid::GridControl *AktuellesGrid) : gabGrid(AktuellesGrid)
{
    if (gabGrid)
        gabPopupMenu = gabGrid->popupMenu();
}

// Grid and menu are only borrowed, so the pointers are dropped and nothing is deleted.
TGridActionsBereitstellen::~TGridActionsBereitstellen()
{
    gabGrid = nullptr;
    gabPopupMenu = nullptr;
}

// Moves the object to another grid or data kind. Filter kind and popup menu are derived again
// here, so they stay in step with the grid and kind. Entries already in the menu are not rebuilt;
// that takes a new call of ErgaenzeMenuEintraege.
std::uint8_t TGridActionsBereitstellen::AktualisiereGridZeiger(grid::GridControl *AktuellesGrid,
                                                              const QString &ExportDateiName, TDatenArt AktuelleDatenArt)
{
    // The name is stored before the null test: a null grid returns 254 and keeps the previous
    // grid, kind and menu, but the new export name is already in place.
    gabExportDateiName = ExportDateiName;
    if (!AktuellesGrid)
        return 254;
    gabGrid = AktuellesGrid;
    gabDatenArt = AktuelleDatenArt;
    gabTabellenfilterArt = DatenArtZuTabellenfilterArt(AktuelleDatenArt);
    gabPopupMenu = gabGrid->popupMenu();
    return 0;
}

// The overview kind is only remembered here; TabellenfilterClick later passes it on to refresh the
// filter strips.
std::uint8_t TGridActionsBereitstellen::AktualisiereTabellenfilterPanelZeiger(TUebersichtsArt UebersichtsArt)
{
    gabUebersichtsArt = UebersichtsArt;
    return 0;
}

// Null when there is no grid, no active view, or a view that is not a table. The click handlers
// rely on this to leave other views untouched.
grid::GridView *TGridActionsBereitstellen::tabellenView() const
{
    grid::GridView *v = gabGrid ? gabGrid->activeView() : nullptr;
    return v && grid::isTable(v->kind()) ? v : nullptr;
}

// Decides whether the print and export entries are enabled: an empty table, or a view that is no
// table, counts as having no record.
bool TGridActionsBereitstellen::DatensatzVorhanden() const
{
    const grid::GridView *v = tabellenView();
    return v && v->recordCount() > 0;
}

// Fills the given menu with a snapshot: check marks, enabled states and the presence of some
// entries reflect the view, rights and records at this moment. With kalender set, the summary
// submenu, the period filter and the XML export are left out whatever the options say. The entries
// keep a reference to p, not a copy.
void GridAnsichtsEintraegeHinzufuegen(TGridActionsBereitstellen &p, QMenu *menu, const TGridActionsAnsichtsOptionen &o,
                                      bool kalender)
{
    grid::GridView *v = p.tabellenView();
    const bool gruppiert = v && v->grouped();
    const bool gruppenSummen = v && !v->groupSummaries.isEmpty();
    const bool fussSummen = v && !v->footerSummaries.isEmpty();
    // Without a rights hook this is false. The two column entries then still appear, but disabled.
    const bool spaltenRecht = gridAktionsDienste().rechtErteilt
                              && gridAktionsDienste().rechtErteilt(QStringLiteral("xTabellenansicht_SpaltenDefinieren"));
    const bool zeitraum = !kalender && o.Tabellenfilter && DatenArtHatZeitraumfilter(p.gabDatenArt);

    // The menu is the context of the connection, so the handler goes away together with the menu.
    // The click function is copied into the handler and receives the action itself, which lets the
    // handler correct the check mark.
    auto eintrag = [](QMenu *in, const char *name, const char *text, std::function<void(QAction *)> klick) {
        QAction *a = in->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, in, [a, klick] { klick(a); });
        return a;
    };
    auto pruefEintrag = [&](QMenu *in, const char *name, const char *text, bool an, std::function<void(QAction *)> klick) {
        QAction *a = eintrag(in, name, text, std::move(klick));
        a->setCheckable(true);
        a->setChecked(an);
        return a;
    };
    // Separators are named by number, so that one can be found by its name. The running number n
    // therefore has to move on with each block that adds separators.
    auto trenner = [](QMenu *in, int n) {
        QAction *a = in->addSeparator();
        a->setObjectName(QStringLiteral("Trennstrich%1").arg(n));
    };
    auto untermenue = [](QMenu *in, const char *name, const QString &text) {
        QMenu *m = in->addMenu(text);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };

    int n = 0;
    if (o.SpaltenAuswahl) {
        eintrag(menu, "Spaltenauswahl", "Spaltenauswahl...", [&p](QAction *a) { p.SpaltenauswahlClick(a); })
            ->setEnabled(spaltenRecht);
        pruefEintrag(menu, "SpaltenSchnellauswahl", "Spaltenschnellauswahl", v && v->quickColumnCustomization(),
                     [&p](QAction *a) { p.SpaltenSchnellauswahlClick(a); })
            ->setEnabled(spaltenRecht);
        trenner(menu, 1);
        n = 1;
    }
    // Keeps the number of the last separator so far: 1 with the column block, otherwise 0. The
    // grouping block counts on from it.
    const int c = n;
    if (o.AutomatischeSpaltenBreite)
        pruefEintrag(menu, "AutomatischeSpaltenbreite", "Automatische Spaltenbreite", v && v->columnAutoWidth(),
                     [&p](QAction *a) { p.AutomatischeSpaltenbreiteClick(a); });
    if (o.SpaltenBreiteOptimieren)
        eintrag(menu, "SpaltenbreiteOptimieren", "Spaltenbreite optimieren",
                [&p](QAction *a) { p.SpaltenbreiteOptimierenClick(a); });
    // Column filtering from the headers is off on every list, whatever the switch says.
    if (v && (v->kind() == grid::ViewKind::DBTable || v->kind() == grid::ViewKind::DBBandedTable))
        v->setColumnFiltering(false);
    if (o.FilterZeile)
        pruefEintrag(menu, "FilterZeile", "Filterzeile", v && v->filterRowVisible(),
                     [&p](QAction *a) { p.FilterZeileClick(a); });
    // The entry exists only for a view with a preview column, so v can be used below without
    // another null test.
    if (o.VorschauZeile && v && v->previewColumn())
        pruefEintrag(menu, "VorschauZeile", "Ansicht mehrzeilig", v->previewVisible(),
                     [&p](QAction *a) { p.VorschauZeileClick(a); });
    if (o.GruppierFeld)
        pruefEintrag(menu, "GruppierFeld", "Gruppierfeld", v && v->groupByBox(),
                     [&p](QAction *a) { p.GruppierFeldClick(a); });
    // gruppenSummen and fussSummen are true only when a view exists, which is why the entries
    // below use v directly. The submenu is created only if at least one of its two entries will be
    // in it, so it is never empty.
    if (!kalender && ((o.GruppenFusszeile && gruppenSummen) || (o.Fusszeile && fussSummen))) {
        QMenu *z = untermenue(menu, "ZusammenfassungSummenFunktionen", QStringLiteral("Zusammenfassung"));
        if (o.GruppenFusszeile && gruppenSummen)
            pruefEintrag(z, "GruppenFussZeile", "Gruppe", v->groupFooters() != GroupFooters::Invisible,
                         [&p](QAction *a) { p.GruppenFussZeileClick(a); });
        if (o.Fusszeile && fussSummen)
            pruefEintrag(z, "FussZeile", "Gesamt", v->footer(), [&p](QAction *a) { p.FussZeileClick(a); });
    }
    if (o.Gruppierung && gruppiert) {
        n = c + 1;
        trenner(menu, n);
        // Spelled right (the old text read "Grupierung aufheben").
        eintrag(menu, "GruppierungAufheben", "Gruppierung aufheben", [&p](QAction *a) { p.GruppierungAufhebenClick(a); });
        QMenu *g = untermenue(menu, "GruppierungsFunktionen", QStringLiteral("Gruppenfunktionen"));
        eintrag(g, "GruppierungAufklappen", "Aufklappen", [&p](QAction *a) { p.GruppierungAufklappenClick(a); });
        eintrag(g, "GruppierungZuklappen", "Zuklappen", [&p](QAction *a) { p.GruppierungZuklappenClick(a); });
    }
    // This block takes two numbers, one separator before and one after the submenu. With the
    // column block and a grouped view the numbers so far are 1 and 2, so these become 3 and 4 and
    // the period filter gets 5 and 6. Without either, they are 1 and 2, then 3 and 4.
    if (o.TrennLinien) {
        trenner(menu, n + 1);
        QMenu *t = untermenue(menu, "TrennlinienAnzeige", QStringLiteral("Trennlinien-Anzeige"));
        // The group is exclusive by default, so choosing one line style clears the mark of the
        // other three.
        auto *gruppe = new QActionGroup(t);
        struct L
        {
            const char *name;
            const char *text;
            GridLines linien;
        };
        const L linien[] = {{"TrennlinienKeine", "Keine", GridLines::None},
                            {"TrennlinienBeide", "Beide", GridLines::Both},
                            {"TrennlinienNurHorizontal", "Nur Horizontal", GridLines::Horizontal},
                            {"TrennlinienNurVertikal", "Nur Vertikal", GridLines::Vertical}};
        for (const L &l : linien) {
            // Copied out of the loop because the click comes long after the array is gone. It is
            // an int since TrennlinienClick takes one and turns it back into GridLines.
            const int wert = int(l.linien);
            gruppe->addAction(pruefEintrag(t, l.name, l.text, v && v->gridLines() == l.linien,
                                           [&p, wert](QAction *a) { p.TrennlinienClick(a, wert); }));
        }
        n += 2;
        trenner(menu, n);
    }
    if (zeitraum) {
        trenner(menu, n + 1);
        QMenu *f = untermenue(menu, "TabellenfilterAnzeige",
                              p.gabTabellenfilterArt == tfaZeitraum ? QStringLiteral("Zeitraumfilter-Anzeige")
                                                                    : QStringLiteral("Alphabetfilter-Anzeige"));
        // Without a registry or current period criteria the entries still appear, but none of them
        // is marked.
        const TTabellenfilter *r = glTabellenfilter();
        const TUebersichtsFilterKriterienZeitraum *k = r ? r->tfAktuelleUebersichtsFilterKriterienZeitraum : nullptr;
        auto *gruppe = new QActionGroup(f);
        struct F
        {
            const char *name;
            const char *text;
            TTabellenfilterZeitraumAnsichtsOption option;
        };
        const F filter[] = {{"TabellenfilterAusblenden", "Ausblenden", tfzaoAusgeblendet},
                            {"TabellenfilterKomplett", "Komplett", tfzaoKomplett},
                            {"TabellenfilterDetailliert", "Detailliert", tfzaoDetails},
                            {"TabellenfilterSchnellauswahl", "Schnellauswahl", tfzaoSchnellauswahl}};
        for (const F &e : filter) {
            // As with the grid lines, the handler needs its own copy; a reference to the array
            // element would dangle by the time of the click.
            const TTabellenfilterZeitraumAnsichtsOption option = e.option;
            gruppe->addAction(pruefEintrag(f, e.name, e.text, k && k->ufkzAnsichtsOption == option,
                                           [&p, option](QAction *a) { p.TabellenfilterClick(a, option); }));
        }
        trenner(menu, n + 2);
    }
    // Output entries are disabled rather than left out when there is no record or no right. Both
    // are determined here once; the click handlers test the right again, but not the record count.
    const bool datensatz = p.DatensatzVorhanden();
    const bool drucken = datensatz && GridDruckRecht(p.gabDatenArt);
    const bool exportieren = datensatz && GridExportRecht(p.gabDatenArt);
    if (o.Drucken)
        eintrag(menu, "Drucken", "Drucken...", [&p](QAction *a) { p.DruckenClick(a); })->setEnabled(drucken);
    if (o.ExcelExport)
        eintrag(menu, "ExportMSExcel", "Export nach MS-Excel...", [&p](QAction *a) { p.ExportMSExcelClick(a); })
            ->setEnabled(exportieren);
    if (o.CSVExport)
        eintrag(menu, "ExportCSV", "Export nach CSV...", [&p](QAction *a) { p.ExportCSVClick(a); })
            ->setEnabled(exportieren);
    if (o.PDFExport)
        eintrag(menu, "ExportPDF", "Export nach PDF...", [&p](QAction *a) { p.ExportPDFClick(a); })
            ->setEnabled(exportieren);
    if (o.XMLExport && !kalender)
        eintrag(menu, "ExportXML", "Export nach XML...", [&p](QAction *a) { p.ExportXMLClick(a); })
            ->setEnabled(exportieren);
}

// Replaces the submenu from an earlier call instead of adding a second one, so it can be called
// again whenever view or rights change. Returns 0 on success and 255 without a grid, a popup menu
// or a view of the two database table kinds; the menu is then untouched.
std::uint8_t TGridActionsBereitstellen::ErgaenzeMenuEintraege(const TGridActionsAnsichtsOptionen &AnsichtsOptionen)
{
    if (!gabGrid || !gabPopupMenu)
        return 255;
    grid::GridView *v = gabGrid->activeView();
    if (!v || (v->kind() != grid::ViewKind::DBTable && v->kind() != grid::ViewKind::DBBandedTable))
        return 255;
    gabPopupMenu->setUpdatesEnabled(false);
    // The destructor turns drawing of the menu back on at every way out, after the new submenu is
    // attached.
    struct Ende
    {
        QMenu *m;
        ~Ende() { m->setUpdatesEnabled(true); }
    } ende{gabPopupMenu};
    // actions() returns a copy of the list, so taking an entry out of the menu does not disturb
    // the loop. It ends at the first match, as each call leaves at most one new submenu behind.
    for (QAction *a : gabPopupMenu->actions()) {
        if (ohneKaufmannsUnd(a->text()).contains(QStringLiteral("Ansicht-Optionen"))) {
            gabPopupMenu->removeAction(a);
            // Deleting a submenu also deletes its menu action, so the action must not be deleted a
            // second time. A plain action is deleted only if this menu is its parent; one that
            // belongs elsewhere is merely taken out.
            if (QMenu *alt = a->menu())
                delete alt;
            else if (a->parent() == gabPopupMenu)
                delete a;
            break;
        }
    }
    // The popup menu is the parent and so the owner; addMenu alone would not take ownership.
    // Submenu and menu action carry the same object name, so either can be looked up.
    auto *untermenue = new QMenu(QStringLiteral("Ansicht-Optionen"), gabPopupMenu);
    untermenue->setObjectName(QStringLiteral("Ansichtsoptionen"));
    untermenue->menuAction()->setObjectName(QStringLiteral("Ansichtsoptionen"));
    GridAnsichtsEintraegeHinzufuegen(*this, untermenue, AnsichtsOptionen);
    gabPopupMenu->addMenu(untermenue);
    return 0;
}

// The view handlers call this last, so the host sees the new state, for example to save it. It
// also fires when no table view was there to change; only a missing grid prevents it. Printing and
// exporting do not call it.
void TGridActionsBereitstellen::klickEreignis()
{
    if (gabMenuItemClickEvent)
        gabMenuItemClickEvent(this);
}

// Qt has already flipped a checkable entry when its click arrives. Setting the mark from the view
// afterwards makes it show what the view really holds, even if the view did not accept the change.
void TGridActionsBereitstellen::eigeneMarke(QAction *Sender, bool an)
{
    if (Sender)
        Sender->setChecked(an);
}

void TGridActionsBereitstellen::SpaltenauswahlClick(QAction *)
{
    if (!gabGrid)
        return;
    // Uses the active view of whatever kind, unlike the other view handlers, which ask for a table
    // view.
    if (grid::GridView *v = gabGrid->activeView())
        v->setCustomizationFormVisible(true);
    klickEreignis();
}

void TGridActionsBereitstellen::SpaltenSchnellauswahlClick(QAction *Sender)
{
    if (!gabGrid)
        return;
    if (grid::GridView *v = tabellenView()) {
        v->setQuickColumnCustomization(!v->quickColumnCustomization());
        eigeneMarke(Sender, v->quickColumnCustomization());
    }
    klickEreignis();
}

void TGridActionsBereitstellen::AutomatischeSpaltenbreiteClick(QAction *Sender)
{
    if (!gabGrid)
        return;
    if (grid::GridView *v = tabellenView()) {
        v->setColumnAutoWidth(!v->columnAutoWidth());
        eigeneMarke(Sender, v->columnAutoWidth());
    }
    klickEreignis();
}

void TGridActionsBereitstellen::SpaltenbreiteOptimierenClick(QAction *)
{
    if (!gabGrid)
        return;
    if (tabellenView())
        gabGrid->applyBestFit();
    klickEreignis();
}

void TGridActionsBereitstellen::FilterZeileClick(QAction *Sender)
{
    if (!gabGrid)
        return;
    if (grid::GridView *v = tabellenView()) {
        v->setFilterRowVisible(!v->filterRowVisible());
        eigeneMarke(Sender, v->filterRowVisible());
    }
    // The filter row has its own event ahead of the general one, so that a button showing the same
    // state can follow. It fires even if no table view was active.
    if (gabButtonAnpassungsEvent_Filterzeile)
        gabButtonAnpassungsEvent_Filterzeile(this);
    klickEreignis();
}

void TGridActionsBereitstellen::VorschauZeileClick(QAction *Sender)
{
    if (!gabGrid)
        return;
    if (grid::GridView *v = tabellenView()) {
        v->setPreviewVisible(!v->previewVisible());
        eigeneMarke(Sender, v->previewVisible());
    }
    klickEreignis();
}

void TGridActionsBereitstellen::GruppierFeldClick(QAction *Sender)
{
    if (!gabGrid)
        return;
    if (grid::GridView *v = tabellenView()) {
        v->setGroupByBox(!v->groupByBox());
        eigeneMarke(Sender, v->groupByBox());
    }
    klickEreignis();
}

void TGridActionsBereitstellen::GruppenFussZeileClick(QAction *)
{
    if (!gabGrid)
        return;
    // Switches between two states only: any visible mode becomes Invisible, and Invisible becomes
    // VisibleWhenExpanded. Another visible mode is therefore not restored by clicking twice.
    if (grid::GridView *v = tabellenView())
        v->setGroupFooters(v->groupFooters() == GroupFooters::Invisible ? GroupFooters::VisibleWhenExpanded
                                                                        : GroupFooters::Invisible);
    klickEreignis();
}

void TGridActionsBereitstellen::FussZeileClick(QAction *)
{
    if (!gabGrid)
        return;
    if (grid::GridView *v = tabellenView())
        v->setFooter(!v->footer());
    klickEreignis();
}

void TGridActionsBereitstellen::GruppierungAufhebenClick(QAction *)
{
    if (!gabGrid)
        return;
    // Grouping is tested again because the menu may be older than the view's state; the user can
    // have removed the grouping since it was built.
    if (grid::GridView *v = tabellenView(); v && v->grouped())
        v->ungroupAll();
    klickEreignis();
}

void TGridActionsBereitstellen::GruppierungAufklappenClick(QAction *)
{
    if (!gabGrid)
        return;
    if (grid::GridView *v = tabellenView(); v && v->grouped())
        v->expandAll();
    klickEreignis();
}

void TGridActionsBereitstellen::GruppierungZuklappenClick(QAction *)
{
    if (!gabGrid)
        return;
    if (grid::GridView *v = tabellenView(); v && v->grouped())
        v->collapseAll();
    klickEreignis();
}

void TGridActionsBereitstellen::TrennlinienClick(QAction *Sender, int Linien)
{
    if (!gabGrid)
        return;
    if (grid::GridView *v = tabellenView()) {
        v->setGridLines(GridLines(Linien));
        // No toggle here: the clicked style is the one in force, so its mark is set even if it was
        // chosen before.
        eigeneMarke(Sender, true);
    }
    klickEreignis();
}

// Writes the display option into the criteria current in the registry, then refreshes. The option
// has to be stored first, because the refresh is what brings it to the strips. The button event
// and the general click event follow, so the host reacts to strips already refreshed.
void TGridActionsBereitstellen::TabellenfilterClick(QAction *, TTabellenfilterZeitraumAnsichtsOption Option)
{
    if (TTabellenfilter *r = glTabellenfilter())
        if (r->tfAktuelleUebersichtsFilterKriterienZeitraum)
            r->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzAnsichtsOption = Option;
    TabellenfilterZeitraumAktualisieren(gabUebersichtsArt);
    if (gabButtonAnpassungsEvent_Tabellenfilter)
        gabButtonAnpassungsEvent_Tabellenfilter(this);
    klickEreignis();
}

QString StandardExportOrdner()
{
    QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform may name no documents folder; a "Documents" folder in the home directory stands
    // in, so the result is never a bare relative path.
    if (dokumente.isEmpty())
        dokumente = QDir::home().filePath(QStringLiteral("Documents"));
    return QDir(dokumente).filePath(QStringLiteral("Ferolt")) + QLatin1Char('/');
}

// Puts together folder, subfolder, cleaned name and ending. With the company folder
// "/data/export/", subfolder "CSV" and a name "Liste" that needs no cleaning, the result is
// "/data/export/CSV/Liste.csv". absolutePath() drops the closing slash of the setting, so the one
// added after it is not doubled. The folder is not created here.
QString TGridActionsBereitstellen::exportDatei(const QString &unterordner, const QString &endung) const
{
    QString ordner = gridAktionsDienste().exportOrdner ? gridAktionsDienste().exportOrdner() : QString();
    // Without a company export folder the user's documents, never the folder the program was
    // started from; always absolute, so "Speicherort öffnen" gets a full path.
    if (ordner.trimmed().isEmpty())
        ordner = StandardExportOrdner();
    ordner = QDir(ordner).absolutePath() + QLatin1Char('/');
    // The export name may carry a typed name (a contact's): its slashes must not lead out of the folder.
    return ordner + unterordner + QLatin1Char('/') + GueltigenDateinamenErzeugen(gabExportDateiName) + endung;
}

QString ExportZielImDialogWaehlen(const QString &vorschlag, const QString &filter)
{
    // Each kind of export (its proposed folder: XLS, CSV, PDF, ...) starts where the last one of
    // that kind went.
    static QHash<QString, QString> letzteOrdner;
    const QFileInfo info(vorschlag);
    // The key is the proposed folder, and a missing key yields an empty entry, so the first dialog
    // starts at the proposal. If a proposal in "/data/XLS" was saved to "/home/a", the next Excel
    // export starts in "/home/a", while CSV still starts in its own folder. The memory lasts until
    // the program ends.
    QString &letzterOrdner = letzteOrdner[info.absolutePath()];
    ferolt::ui::DialogRequest r;
    r.kind = ferolt::ui::DialogKind::SaveFile;
    r.caption = QStringLiteral("Exportieren");
    r.directory = letzterOrdner.isEmpty() ? info.absolutePath() : letzterOrdner;
    // The dialog can start only in a folder that exists; the export would make it anyway.
    QDir().mkpath(r.directory);
    r.fileName = info.fileName();
    r.filter = filter;
    const ferolt::ui::DialogAnswer a = ferolt::ui::showDialog(r);
    // An empty result means cancelled. The remembered folder is left as it was, so a cancelled
    // dialog does not change where the next one starts.
    if (a.files.isEmpty())
        return {};
    letzterOrdner = QFileInfo(a.files.first()).absolutePath();
    return a.files.first();
}

// Without a hook for choosing, the proposal itself is the target and nobody is asked. With one, an
// empty answer means cancelled, and the callers stop on it without a message.
QString TGridActionsBereitstellen::exportZiel(const QString &unterordner, const QString &endung, const QString &filter) const
{
    const QString vorschlag = exportDatei(unterordner, endung);
    const auto &waehlen = gridAktionsDienste().exportZielWaehlen;
    return waehlen ? waehlen(vorschlag, filter) : vorschlag;
}

// The right is tested again at the click: it may have been revoked since the menu was built.
void TGridActionsBereitstellen::DruckenClick(QAction *)
{
    if (!gabGrid)
        return;
    if (!GridDruckRecht(gabDatenArt)) {
        MeldungFehlendeRechte();
        return;
    }
    // The options are copied one by one, so the print run gets only what concerns printing; the
    // file name and the PDF switches keep their defaults. The PDF export copies the whole set
    // instead.
    TGridDruckOptionen o;
    o.TabellenName = gabExportDateiName;
    o.SeitenVorschauAnzeigen = gabDruckOptionen.SeitenVorschauAnzeigen;
    o.DruckOptionenAnzeigen = gabDruckOptionen.DruckOptionenAnzeigen;
    o.FilterLeisteAnzeigen = gabDruckOptionen.FilterLeisteAnzeigen;
    o.AufSeiteEinpassen = gabDruckOptionen.AufSeiteEinpassen;
    o.SeitenAusrichtung = gabDruckOptionen.SeitenAusrichtung;
    o.FooterAnzeigen = gabDruckOptionen.FooterAnzeigen;
    o.GruppenFooterAnzeigen = gabDruckOptionen.GruppenFooterAnzeigen;
    if (gridAktionsDienste().drucken)
        gridAktionsDienste().drucken(gabGrid, o);
    else
        GridDrucken(gabGrid, o);
}

void TGridActionsBereitstellen::ExportMSExcelClick(QAction *)
{
    if (!gabGrid)
        return;
    if (!GridExportRecht(gabDatenArt)) {
        MeldungFehlendeRechte();
        return;
    }
    const QString datei = exportZiel(QStringLiteral("XLS"), QStringLiteral(".xls"), QStringLiteral("Excel-Dateien (*.xls)|*.xls"));
    if (datei.isEmpty())
        return;
    // A hook replaces the built-in export completely and runs before the drawing lock below is set
    // up, so the parent window keeps drawing during it.
    if (gridAktionsDienste().excelExport) {
        gridAktionsDienste().excelExport(gabGrid, datei);
        return;
    }
    // The parent window does not draw while the export runs; it is redrawn on every way out.
    struct Zeichnen
    {
        QWidget *w;
        ~Zeichnen()
        {
            if (w) {
                w->setUpdatesEnabled(true);
                w->update();
            }
        }
    } zeichnen{gabGrid->parentWidget()};
    if (zeichnen.w)
        zeichnen.w->setUpdatesEnabled(false);
    GridNachExcelExportieren(gabGrid, datei, gabDatenArt);
}

void TGridActionsBereitstellen::ExportCSVClick(QAction *)
{
    if (!gabGrid)
        return;
    if (!GridExportRecht(gabDatenArt)) {
        MeldungFehlendeRechte();
        return;
    }
    TExportOptionenCSV optionen;
    ExportOptionenCSVInitialisieren(optionen);
    // The CSV options are asked before the target file. Anything but 0 ends the export, so no file
    // dialog follows a cancelled options dialog.
    if (CSVExportParameterAnzeigen(optionen) != 0)
        return;
    const QString datei = exportZiel(QStringLiteral("CSV"), QStringLiteral(".csv"), QStringLiteral("CSV-Dateien (*.csv)|*.csv"));
    if (!datei.isEmpty())
        GridNachCSVExportieren(gabGrid, optionen, datei);
}

void TGridActionsBereitstellen::ExportPDFClick(QAction *)
{
    if (!gabGrid)
        return;
    if (!GridExportRecht(gabDatenArt)) {
        MeldungFehlendeRechte();
        return;
    }
    // Works on a copy, so the table name and target of this export do not stay behind in the
    // object's own print options.
    TGridDruckOptionen o = gabDruckOptionen;
    o.TabellenName = gabExportDateiName;
    o.DateiName = exportZiel(QStringLiteral("PDF"), QStringLiteral(".pdf"), QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"));
    if (o.DateiName.isEmpty())
        return;
    if (gridAktionsDienste().pdfExport)
        gridAktionsDienste().pdfExport(gabGrid, o);
    else
        GridNachPDFExportieren(gabGrid, o);
}

void TGridActionsBereitstellen::ExportXMLClick(QAction *)
{
    if (!gabGrid)
        return;
    if (!GridExportRecht(gabDatenArt)) {
        MeldungFehlendeRechte();
        return;
    }
    const QString datei = exportZiel(QStringLiteral("XML"), QStringLiteral(".xml"), QStringLiteral("XML-Dateien (*.xml)|*.xml"));
    if (!datei.isEmpty())
        GridNachXMLExportieren(gabGrid, datei);
}

// The base set for the two functions below. It leaves the footer switches, table name and file
// name as the caller had them, so those may be set before or after the call.
void EditorGridDruckOptionenSetzen(TGridDruckOptionen &Optionen)
{
    Optionen.SeitenVorschauAnzeigen = false;
    Optionen.DruckOptionenAnzeigen = true;
    Optionen.PDFOptionsDialogAnzeigen = false;
    Optionen.FilterLeisteAnzeigen = false;
    Optionen.AufSeiteEinpassen = false;
    Optionen.SeitenAusrichtung = poLandscape;
    Optionen.PDFNachErzeugungAnzeigen = true;
}

// Differs from the base set only in the orientation. The base call has to come first, since it
// would set landscape again.
void DialogGridDruckOptionenSetzen(TGridDruckOptionen &Optionen)
{
    EditorGridDruckOptionenSetzen(Optionen);
    Optionen.SeitenAusrichtung = poPortrait;
}

// The base set, landscape included, with fitting to the page switched on after the base call has
// switched it off.
void ListenGridDruckOptionenSetzen(TGridDruckOptionen &Optionen)
{
    EditorGridDruckOptionenSetzen(Optionen);
    Optionen.AufSeiteEinpassen = true;
}
