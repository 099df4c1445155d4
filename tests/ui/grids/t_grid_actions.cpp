/*
 * Checks the view-options submenu that TGridActionsBereitstellen hangs into a grid's context menu:
 * which entries it holds, what their clicks do to the view, and where print and export output ends
 * up. Each test sets up the view, the rights or the options, builds the submenu with
 * ErgaenzeMenuEintraege, then triggers actions by object name and looks at the view, the recorded
 * dialogs or the written files. The fixture feeds rights, export folder and user name through the
 * shared services of gridAktionsDienste, which TearDown puts back to defaults. Dialogs are
 * answered by ScriptedResponder and file openers are replaced by recorders, so no test waits for a
 * user. A menu has to be built again after a change to the view, the data kind or the options
 * before its entries show that change.
 */
#include "ItemsDatabase.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/DialogSeam.h"
#include "ui/grids/GridExportCSV.h"
#include "ui/grids/GridExportExcel.h"
#include "ui/grids/GridExportFrame.h"
#include "ui/grids/GridPrint.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QMenu>
#include <QProcess>
#include <QSet>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace grid;
using ferolt::ui::ButtonOk;
using ferolt::ui::ScriptedResponder;

namespace {

// Names come in menu order. Separators and submenus are actions too, so they show up in the list
// by their own object names and the order checks cover them.
QStringList namesOf(const QMenu *m)
{
    QStringList n;
    for (const QAction *a : m->actions())
        n << a->objectName();
    return n;
}

// Waits at most 30 seconds. Only standard output is returned, decoded as UTF-8 so that umlauts
// compare equal; a tool that cannot be started yields an empty string.
QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A list page of invoices over GRID_ITEMS (60 rows), its context menu and provider; the user's
// rights are the set `rechte`.
class GridActions : public ::testing::Test
{
protected:
    // One database serves the whole suite because the tests only read and filter its rows.
    // release() hands the ownership to the raw static pointer, so TearDownTestSuite has to delete
    // it.
    static void SetUpTestSuite() { database = makeItemsDatabase(60).release(); }
    static void TearDownTestSuite() { delete database; database = nullptr; }
    static testsupport::FreshDatabase *database;

    // Builds the surroundings from the outside in: first the global object, then the services,
    // then the grid with its opened model and popup menu, and last the provider that is pointed at
    // them.
    void SetUp() override
    {
        global = std::make_unique<TGlobal>(ordner.path());
        // setGlobal gets a bare pointer while the fixture keeps the ownership, so TearDown clears
        // it before the object is destroyed.
        setGlobal(global.get());
        // This version turns up again in the page texts and the Creator field that the PDF test
        // reads back.
        global->glFrontend->ftVersion = QStringLiteral("3.0.0.1");
        // Rights are compared as exact strings by the lambda below, so their spelling must stay as
        // it is.
        rechte = {"xRechnungen_ListeDrucken", "xRechnungen_ListeExportierenlBearbeiten",
                  "xTabellenansicht_SpaltenDefinieren"};
        // A reference to state shared by all tests, not a copy. The lambdas capture the fixture,
        // so they must not outlive it; a test may replace single services and relies on TearDown
        // to undo that.
        GridAktionsDienste &d = gridAktionsDienste();
        d.rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
        d.exportOrdner = [this] { return ordner.path() + QStringLiteral("/Export/"); };
        // Different first and last names let the PDF test tell where both are printed and where
        // just the last name is.
        d.benutzer = [](QString &v, QString &n) { v = QStringLiteral("Jürgen"); n = QStringLiteral("Müller"); };
        g = std::make_unique<ItemsGrid>(database->connection());
        g->model.open();
        g->grid.setPopupMenu(&menu);
        // The name given here becomes the base of the export file names, for example
        // Export/PDF/Rechnungen.pdf, and the data kind decides which rights are asked for.
        p.AktualisiereGridZeiger(&g->grid, QStringLiteral("Rechnungen"), daRechnungen);
        p.AktualisiereTabellenfilterPanelZeiger(uaRechnungen);
        // Loads the period criteria for invoices into the shared filter object, whose current
        // entry a later test reads after a click.
        glTabellenfilter()->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaRechnungen);
    }
    void TearDown() override
    {
        // The grid goes first, while services and global object still exist. The services are then
        // reset because their lambdas point into this fixture, and the global pointer is cleared
        // before its target is freed.
        g.reset();
        gridAktionsDienste() = GridAktionsDienste();
        setGlobal(nullptr);
        global.reset();
    }
    // Switches everything off and then on, so the result does not depend on the default values of
    // the options. Gruppierung is set before both calls.
    static TGridActionsAnsichtsOptionen alle(bool gruppierung = true)
    {
        TGridActionsAnsichtsOptionen o;
        o.Gruppierung = gruppierung;
        AnsichtsOptionenAlleDeaktivieren(o);
        AnsichtsOptionenAlleAktivieren(o);
        return o;
    }
    // Looks the submenu up afresh on each call instead of keeping a pointer, so the tests stay
    // independent of whether a rebuild replaces the object.
    QMenu *ansicht() const { return menu.findChild<QMenu *>(QStringLiteral("Ansichtsoptionen")); }
    // findChild searches all levels, so entries inside nested submenus such as FussZeile are found
    // by name as well. A missing entry gives nullptr, but the submenu itself must already have
    // been built, since ansicht() is dereferenced unchecked.
    QAction *entry(const char *name) const { return ansicht()->findChild<QAction *>(QString::fromLatin1(name)); }
    // Brings the view into the state in which the summary and grouping entries appear. Group
    // footers are left as they are, which is why GruppenFussZeile starts without a mark while
    // FussZeile has one.
    void groupWithSummaries()
    {
        g->view->footerSummaries.push_back({g->price, SummaryKind::Sum, "Summe: %s"});
        g->view->groupSummaries.push_back({g->id, SummaryKind::Count, "Anzahl: %s"});
        g->view->setFooter(true);
        g->view->groupBy(g->country);
    }

    // Declared first and therefore destroyed last, so the folder outlives the members that were
    // set up with its path.
    testsupport::TempFolder ordner;
    std::unique_ptr<TGlobal> global;
    QSet<QString> rechte;
    std::unique_ptr<ItemsGrid> g;
    QMenu menu;
    TGridActionsBereitstellen p;
};

testsupport::FreshDatabase *GridActions::database = nullptr;

} // namespace

TEST_F(GridActions, EveryEntryInOrderWithTheSeparatorNumbers)
{
    // Summaries, grouping and the preview column are all needed here: without them the matching
    // entries are left out even if their option is on.
    groupWithSummaries();
    g->view->setPreviewColumn(g->name);
    ASSERT_EQ(p.ErgaenzeMenuEintraege(alle()), 0);
    // The full list fixes both order and numbering. Trennstrich4 and Trennstrich5 follow each
    // other directly, with no entry between them.
    EXPECT_EQ(namesOf(ansicht()),
              (QStringList{"Spaltenauswahl", "SpaltenSchnellauswahl", "Trennstrich1", "AutomatischeSpaltenbreite",
                           "SpaltenbreiteOptimieren", "FilterZeile", "VorschauZeile", "GruppierFeld",
                           "ZusammenfassungSummenFunktionen", "Trennstrich2", "GruppierungAufheben",
                           "GruppierungsFunktionen", "Trennstrich3", "TrennlinienAnzeige", "Trennstrich4",
                           "Trennstrich5", "TabellenfilterAnzeige", "Trennstrich6", "Drucken", "ExportMSExcel",
                           "ExportCSV", "ExportPDF", "ExportXML"}));
    EXPECT_EQ(entry("Spaltenauswahl")->text(), QStringLiteral("Spaltenauswahl..."));
    EXPECT_EQ(entry("GruppierungAufheben")->text(), QStringLiteral("Gruppierung aufheben"));
    EXPECT_EQ(ansicht()->findChild<QMenu *>(QStringLiteral("TabellenfilterAnzeige"))->title(),
              QStringLiteral("Zeitraumfilter-Anzeige"));
    // With both kinds of summaries present the submenu holds both entries, the one for the group
    // footer first.
    EXPECT_EQ(namesOf(ansicht()->findChild<QMenu *>(QStringLiteral("ZusammenfassungSummenFunktionen"))),
              (QStringList{"GruppenFussZeile", "FussZeile"}));
    EXPECT_EQ(namesOf(ansicht()->findChild<QMenu *>(QStringLiteral("GruppierungsFunktionen"))),
              (QStringList{"GruppierungAufklappen", "GruppierungZuklappen"}));
    QMenu *linien = ansicht()->findChild<QMenu *>(QStringLiteral("TrennlinienAnzeige"));
    EXPECT_EQ(namesOf(linien), (QStringList{"TrennlinienKeine", "TrennlinienBeide", "TrennlinienNurHorizontal",
                                            "TrennlinienNurVertikal"}));
    EXPECT_TRUE(entry("TrennlinienBeide")->isChecked());
    // The four line styles exclude each other, so ticking one has to clear the mark of the others.
    EXPECT_TRUE(entry("TrennlinienBeide")->actionGroup()->isExclusive());
    EXPECT_TRUE(entry("FussZeile")->isChecked());
    EXPECT_FALSE(entry("GruppenFussZeile")->isChecked());
    EXPECT_TRUE(entry("ExportMSExcel")->isEnabled());
    EXPECT_TRUE(entry("ExportCSV")->isEnabled());

    // Without the column entries and ungrouped, both submenus give separators 1 to 4.
    g->view->ungroupAll();
    TGridActionsAnsichtsOptionen o = alle();
    o.SpaltenAuswahl = false;
    ASSERT_EQ(p.ErgaenzeMenuEintraege(o), 0);
    QStringList trenner;
    // Picks out just the separators. Dropping two blocks of entries takes the count from six to
    // four, and the names run from 1 to 4 without a gap, so a number belongs to the position and
    // not to a fixed block.
    for (const QString &n : namesOf(ansicht()))
        if (n.startsWith(QLatin1String("Trennstrich")))
            trenner << n;
    EXPECT_EQ(trenner, (QStringList{"Trennstrich1", "Trennstrich2", "Trennstrich3", "Trennstrich4"}));
}

TEST_F(GridActions, RebuildingKeepsOneSubmenuAtTheEndAndColumnFilteringOff)
{
    menu.addAction(QStringLiteral("Öffnen"));
    // A submenu with the same title, apart from the mnemonic sign, already sits between two other
    // entries. The build must end up with one such submenu at the end and not add a second.
    menu.addMenu(QStringLiteral("&Ansicht-Optionen"));
    menu.addAction(QStringLiteral("Löschen"));
    TGridActionsAnsichtsOptionen keine;
    AnsichtsOptionenAlleDeaktivieren(keine);
    ASSERT_TRUE(g->view->columnFiltering());
    // Even a build with all options off has an effect on the view: it turns column filtering off,
    // which the assertion before shows to be on at the start.
    ASSERT_EQ(p.ErgaenzeMenuEintraege(keine), 0);
    EXPECT_FALSE(g->view->columnFiltering());
    ASSERT_EQ(p.ErgaenzeMenuEintraege(alle()), 0);
    QStringList texte;
    for (QAction *a : menu.actions())
        texte << a->text();
    EXPECT_EQ(texte, (QStringList{"Öffnen", "Löschen", "Ansicht-Optionen"}));
    // A rebuild without options empties the submenu but keeps it in the menu, so the count stays
    // at three: two plain entries and the submenu.
    ASSERT_EQ(p.ErgaenzeMenuEintraege(keine), 0);
    EXPECT_TRUE(ansicht()->actions().isEmpty());
    EXPECT_EQ(menu.actions().size(), 3);
    // AutoFilter makes no difference.
    TGridActionsAnsichtsOptionen mitAuto = alle();
    TGridActionsAnsichtsOptionen ohneAuto = alle();
    ohneAuto.AutoFilter = false;
    p.ErgaenzeMenuEintraege(mitAuto);
    // The names are copied before the second build, because that build changes the very menu they
    // were read from.
    const QStringList a = namesOf(ansicht());
    p.ErgaenzeMenuEintraege(ohneAuto);
    EXPECT_EQ(namesOf(ansicht()), a);

    // Refused: no grid, no menu, a card view.
    TGridActionsBereitstellen leer;
    // Return codes: 0 means built, 255 that there was nothing suitable to build on, and 254 that a
    // null grid was passed in.
    EXPECT_EQ(leer.ErgaenzeMenuEintraege(alle()), 255);
    EXPECT_EQ(leer.AktualisiereGridZeiger(nullptr, QStringLiteral("X"), daKunden), 254);
    // The export name is taken over even though the call with the null grid reported 254.
    EXPECT_EQ(leer.gabExportDateiName, QStringLiteral("X"));
    // Grid and menu are both present here, so it is the kind of the active view alone that leads
    // to 255.
    GridView *karten = g->grid.addView(ViewKind::DBCard, QStringLiteral("cards"));
    g->grid.setActiveView(karten);
    EXPECT_EQ(p.ErgaenzeMenuEintraege(alle()), 255);
}

TEST_F(GridActions, EntriesFollowTheViewsColumnsSummariesAndGrouping)
{
    // All options are on, yet the plain view has no preview column, no summaries and no grouping,
    // so those entries must be missing. The options allow an entry; the view decides whether it
    // makes sense.
    TGridActionsAnsichtsOptionen o = alle();
    p.ErgaenzeMenuEintraege(o);
    EXPECT_EQ(entry("VorschauZeile"), nullptr);
    EXPECT_EQ(ansicht()->findChild<QMenu *>(QStringLiteral("ZusammenfassungSummenFunktionen")), nullptr);
    EXPECT_EQ(entry("GruppierungAufheben"), nullptr);
    EXPECT_EQ(ansicht()->findChild<QMenu *>(QStringLiteral("GruppierungsFunktionen")), nullptr);

    // A footer summary alone brings the submenu with the single entry for the total; the group
    // entry needs a group summary, which is added further down.
    g->view->footerSummaries.push_back({g->price, SummaryKind::Sum, "Summe: %s"});
    p.ErgaenzeMenuEintraege(o);
    QMenu *z = ansicht()->findChild<QMenu *>(QStringLiteral("ZusammenfassungSummenFunktionen"));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(namesOf(z), QStringList{"FussZeile"});
    EXPECT_EQ(z->actions().first()->text(), QStringLiteral("Gesamt"));

    g->view->groupSummaries.push_back({g->id, SummaryKind::Count, "Anzahl: %s"});
    // AlwaysVisible counts as switched on, so the entry is ticked. Toggling does not return to it:
    // the first click gives Invisible, the second VisibleWhenExpanded.
    g->view->setGroupFooters(GroupFooters::AlwaysVisible);
    p.ErgaenzeMenuEintraege(o);
    ASSERT_TRUE(entry("GruppenFussZeile")->isChecked());
    entry("GruppenFussZeile")->trigger();
    EXPECT_EQ(g->view->groupFooters(), GroupFooters::Invisible);
    entry("GruppenFussZeile")->trigger();
    EXPECT_EQ(g->view->groupFooters(), GroupFooters::VisibleWhenExpanded);
}

TEST_F(GridActions, TogglesChangeTheViewAndTheirMarksAndCallThePage)
{
    groupWithSummaries();
    int klicks = 0, filterKnopf = 0, zeitraumKnopf = 0;
    // The click event is expected once for each triggered entry. The two button events belong to
    // the filter row and the period display and are counted apart, so a mix-up would show.
    p.gabMenuItemClickEvent = [&](TGridActionsBereitstellen *s) { EXPECT_EQ(s, &p); ++klicks; };
    p.gabButtonAnpassungsEvent_Filterzeile = [&](TGridActionsBereitstellen *) { ++filterKnopf; };
    p.gabButtonAnpassungsEvent_Tabellenfilter = [&](TGridActionsBereitstellen *) { ++zeitraumKnopf; };
    p.ErgaenzeMenuEintraege(alle());

    struct Fall
    {
        const char *eintrag;
        std::function<bool()> zustand;
    };
    // Each row pairs an entry with a function that reads the live view, so view state and check
    // mark can be compared before and after the click.
    const Fall faelle[] = {
        {"SpaltenSchnellauswahl", [&] { return g->view->quickColumnCustomization(); }},
        {"AutomatischeSpaltenbreite", [&] { return g->view->columnAutoWidth(); }},
        {"FilterZeile", [&] { return g->view->filterRowVisible(); }},
        {"GruppierFeld", [&] { return g->view->groupByBox(); }},
    };
    int erwartet = 0;
    for (const Fall &f : faelle) {
        // The starting state is read and not assumed, so the check holds whether a toggle begins
        // on or off.
        const bool vorher = f.zustand();
        QAction *a = entry(f.eintrag);
        ASSERT_EQ(a->isChecked(), vorher) << f.eintrag;
        a->trigger();
        EXPECT_EQ(f.zustand(), !vorher) << f.eintrag;
        EXPECT_EQ(a->isChecked(), !vorher) << f.eintrag;
        // The expected count rises by one per row, so it stands at 4 after the loop.
        EXPECT_EQ(klicks, ++erwartet) << f.eintrag;
    }
    EXPECT_EQ(filterKnopf, 1);
    entry("FussZeile")->trigger();
    EXPECT_FALSE(g->view->footer());
    entry("TrennlinienNurVertikal")->trigger();
    EXPECT_EQ(g->view->gridLines(), GridLines::Vertical);
    EXPECT_TRUE(entry("TrennlinienNurVertikal")->isChecked());
    EXPECT_FALSE(entry("TrennlinienBeide")->isChecked());
    // The collapsed row count is the yardstick: expanding must give more rows, and collapsing must
    // return to exactly this number. The direct call on the view raises no click event.
    g->view->collapseAll();
    const int zugeklappt = g->view->rowCount();
    entry("GruppierungAufklappen")->trigger();
    EXPECT_GT(g->view->rowCount(), zugeklappt);
    entry("GruppierungZuklappen")->trigger();
    EXPECT_EQ(g->view->rowCount(), zugeklappt);
    entry("GruppierungAufheben")->trigger();
    EXPECT_FALSE(g->view->grouped());
    // The column used for grouping has to be visible in the view again once the grouping is gone.
    EXPECT_TRUE(g->country->visible());
    entry("Spaltenauswahl")->trigger();
    EXPECT_TRUE(g->view->customizationFormVisible());
    // Six more entries were triggered since the loop: footer, vertical lines, expand, collapse,
    // ungroup and column selection. With the 4 from before that makes 10.
    EXPECT_EQ(klicks, erwartet + 6);

    // The period entries switch the strip of the page.
    QWidget seite;
    // The panel is a child of the page and is freed with it. The strip has to be embedded before
    // it can be updated and before it can be found through the page.
    auto *panel = new QWidget(&seite);
    new QVBoxLayout(&seite);
    seite.layout()->addWidget(panel);
    TabellenfilterZeitraumFrameEinbetten(panel);
    TabellenfilterZeitraumAktualisieren(uaRechnungen);
    TFR_TabellenfilterZeitraum01 *streifen = TabellenfilterZeitraumFrame(&seite);
    ASSERT_NE(streifen, nullptr);
    entry("TabellenfilterAusblenden")->trigger();
    // One click must reach three places: the option in the shared filter object, the visible
    // strip, and the page's own event.
    EXPECT_EQ(glTabellenfilter()->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzAnsichtsOption, tfzaoAusgeblendet);
    EXPECT_TRUE(streifen->AdvSmoothPanelDetailliert->isHidden());
    EXPECT_EQ(zeitraumKnopf, 1);
    EXPECT_EQ(klicks, erwartet + 7);
    // The mark is derived from the stored option when the menu is built, so a rebuild must show
    // the hidden state as ticked.
    p.ErgaenzeMenuEintraege(alle());
    EXPECT_TRUE(entry("TabellenfilterAusblenden")->isChecked());
    // The strip is released while panel and page still exist, before the page leaves its scope.
    TabellenfilterZeitraumFrameFreigeben(panel);
}

TEST_F(GridActions, PrintAndExportFollowTheRightsAndTheRecords)
{
    // Points the provider at another data kind, rebuilds, and returns the enabled states as a pair
    // of print first and export second.
    auto eintraege = [&](TDatenArt art) {
        p.AktualisiereGridZeiger(&g->grid, QStringLiteral("Liste"), art);
        p.ErgaenzeMenuEintraege(alle());
        return std::make_pair(entry("Drucken")->isEnabled(), entry("ExportCSV")->isEnabled());
    };
    rechte.clear();
    // Without any rights this kind may still be exported but not printed, whereas invoices need a
    // right for each of the two.
    EXPECT_EQ(eintraege(daKleinStammdaten), std::make_pair(false, true));
    EXPECT_EQ(eintraege(daRechnungen), std::make_pair(false, false));
    rechte = {"xRechnungen_ListeDrucken", "xRechnungen_ListeExportierenlBearbeiten", "xKleintammdaten_Drucken"};
    EXPECT_EQ(eintraege(daKleinStammdaten), std::make_pair(true, true));
    EXPECT_EQ(eintraege(daRechnungen), std::make_pair(true, true));
    // None of the rights granted here covers this kind, so both stay disabled; without a stated
    // kind both are enabled.
    EXPECT_EQ(eintraege(daHelpdeskTickets), std::make_pair(false, false));
    EXPECT_EQ(eintraege(daKeineAngabe), std::make_pair(true, true));
    // An empty view disables both, whatever the rights.
    g->view->setFilterValue(g->name, QStringLiteral("gibt es nicht"));
    ASSERT_EQ(g->view->recordCount(), 0);
    EXPECT_EQ(eintraege(daRechnungen), std::make_pair(false, false));
    g->view->clearFilter();

    // A right revoked after the menu was built refuses the click with the standard message.
    int pdfs = 0;
    gridAktionsDienste().pdfExport = [&](GridControl *, const TGridDruckOptionen &) { ++pdfs; };
    eintraege(daRechnungen);
    // The entry is still enabled from the build before, so the refusal has to come from a second
    // check made at the click. Restoring the right makes the same entry work without a rebuild.
    rechte.remove(QStringLiteral("xRechnungen_ListeExportierenlBearbeiten"));
    ScriptedResponder antworten(ButtonOk);
    entry("ExportPDF")->trigger();
    EXPECT_EQ(pdfs, 0);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().caption, QStringLiteral("Fehlende Rechte..."));
    rechte.insert(QStringLiteral("xRechnungen_ListeExportierenlBearbeiten"));
    entry("ExportPDF")->trigger();
    EXPECT_EQ(pdfs, 1);
}

TEST_F(GridActions, PrintTakesSevenOptionsAndPdfAllOfThem)
{
    QList<TGridDruckOptionen> gedruckt, pdf;
    // Both services are replaced by recorders, so nothing is printed or written and the options
    // can be examined as they arrive.
    gridAktionsDienste().drucken = [&](GridControl *, const TGridDruckOptionen &o) { gedruckt << o; };
    gridAktionsDienste().pdfExport = [&](GridControl *, const TGridDruckOptionen &o) { pdf << o; };
    TGridDruckOptionen seite;
    // Table name and file name are set to values that must not come through: the provider puts its
    // own export name and path in their place.
    seite.TabellenName = QStringLiteral("anders");
    seite.DateiName = QStringLiteral("/tmp/x.pdf");
    seite.SeitenVorschauAnzeigen = seite.DruckOptionenAnzeigen = seite.PDFOptionsDialogAnzeigen = true;
    seite.FilterLeisteAnzeigen = seite.AufSeiteEinpassen = seite.PDFNachErzeugungAnzeigen = true;
    seite.FooterAnzeigen = seite.GruppenFooterAnzeigen = true;
    seite.SeitenAusrichtung = poLandscape;
    p.gabDruckOptionen = seite;
    p.ErgaenzeMenuEintraege(alle());
    entry("Drucken")->trigger();
    entry("ExportPDF")->trigger();
    ASSERT_EQ(gedruckt.size(), 1);
    const TGridDruckOptionen &d = gedruckt.first();
    // Printing takes over preview, print options, filter bar, fit to page, footer, group footer
    // and orientation. File name and the two PDF flags stay at their empty or false values.
    EXPECT_EQ(d.TabellenName, QStringLiteral("Rechnungen"));
    EXPECT_TRUE(d.DateiName.isEmpty());
    EXPECT_FALSE(d.PDFOptionsDialogAnzeigen);
    EXPECT_FALSE(d.PDFNachErzeugungAnzeigen);
    EXPECT_TRUE(d.SeitenVorschauAnzeigen && d.DruckOptionenAnzeigen && d.FilterLeisteAnzeigen && d.AufSeiteEinpassen
                && d.FooterAnzeigen && d.GruppenFooterAnzeigen);
    EXPECT_EQ(d.SeitenAusrichtung, poLandscape);
    ASSERT_EQ(pdf.size(), 1);
    // The path is made of the export folder, a subfolder for the kind and the export name with its
    // extension.
    EXPECT_EQ(pdf.first().DateiName, ordner.path() + QStringLiteral("/Export/PDF/Rechnungen.pdf"));
    EXPECT_TRUE(pdf.first().PDFOptionsDialogAnzeigen && pdf.first().PDFNachErzeugungAnzeigen);

    // Cancelling the CSV options writes nothing.
    setCSVExportParameterDialog([](TExportOptionenCSV &) { return 255; });
    entry("ExportCSV")->trigger();
    EXPECT_FALSE(QFileInfo::exists(ordner.path() + QStringLiteral("/Export/CSV")));
    // This hook is set apart from the services that TearDown resets, so the test clears it itself.
    setCSVExportParameterDialog({});
}

TEST_F(GridActions, PdfShowsTheGridWithPageTextsAndDocumentInformation)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/pdftotext")))
        GTEST_SKIP() << "poppler-utils missing";
    QStringList geoeffnet;
    // Each setter returns the opener used before, which is put back at the end, because the
    // replacement captures a local list by reference.
    auto vorher = setzePdfOeffner([&](const QString &d) { geoeffnet << d; });
    auto ordnerVorher = setExportOrdnerOeffner([](const QString &) {});
    ScriptedResponder antworten(ferolt::ui::ButtonNo);
    g->view->footerSummaries.push_back({g->price, SummaryKind::Sum, "Summe: %s"});
    g->view->setFooter(true);
    g->name->setCaption(QStringLiteral("Bezeichnung Ä"));
    TGridDruckOptionen o;
    o.FooterAnzeigen = true;
    o.PDFNachErzeugungAnzeigen = true;
    // The sum appears in the output only if the view has a footer with a summary and
    // FooterAnzeigen is set as well; both are arranged above.
    p.gabDruckOptionen = o;
    p.ErgaenzeMenuEintraege(alle());
    entry("ExportPDF")->trigger();
    const QString datei = ordner.path() + QStringLiteral("/Export/PDF/Rechnungen.pdf");
    ASSERT_TRUE(QFileInfo::exists(datei));
    // The opener is called because PDFNachErzeugungAnzeigen is set, and it gets the file itself
    // and not its folder.
    EXPECT_EQ(geoeffnet, QStringList{datei});
    ASSERT_FALSE(antworten.requests().isEmpty()); // the open-folder question

    const QString info = runTool(QStringLiteral("/usr/bin/pdfinfo"), {datei});
    // Title and subject carry the table name, Author just the last name, and Creator the version
    // set in SetUp.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Rechnungen\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+Rechnungen\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Benutzer: Müller\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Ferolt Warenwirtschaft Version 3.0.0.1\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = runTool(QStringLiteral("/usr/bin/pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    // Covers the page header and footer, the column captions and the last of the 60 rows, so text
    // lost at the second page would be noticed. The changed caption also proves that umlauts
    // survive.
    for (const QString &s : {QStringLiteral("Rechnungen"), QStringLiteral("Ferolt Warenwirtschaft"),
                             QStringLiteral("(Version 3.0.0.1)"), QStringLiteral("Benutzer Jürgen Müller"),
                             QStringLiteral("Seite 1 von 2"), QStringLiteral("Seite 2 von 2"), QStringLiteral("Nr."),
                             QStringLiteral("Bezeichnung Ä"), QStringLiteral("Land"), QStringLiteral("Preis"),
                             QStringLiteral("Angelegt"), QStringLiteral("Artikel 60"), QStringLiteral("Summe:")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();

    // Without FooterAnzeigen the summary footer is left out.
    o.FooterAnzeigen = false;
    o.PDFNachErzeugungAnzeigen = false;
    o.DateiName = ordner.path() + QStringLiteral("/ohne/fuss.pdf");
    GridNachPDFExportieren(&g->grid, o);
    EXPECT_FALSE(runTool(QStringLiteral("/usr/bin/pdftotext"), {o.DateiName, QStringLiteral("-")}).contains(QStringLiteral("Summe:")));

    // A wide grid: fitted to the page width one page wide, at natural size over more pages.
    for (GridColumn *c : {g->id, g->name, g->country, g->price, g->created})
        c->setWidth(400);
    auto seiten = [&](bool einpassen) {
        o.AufSeiteEinpassen = einpassen;
        // The flag becomes 1 or 0 in the name, so the two runs write breit1.pdf and breit0.pdf and
        // do not overwrite each other.
        o.DateiName = ordner.path() + QStringLiteral("/breit%1.pdf").arg(einpassen);
        GridNachPDFExportieren(&g->grid, o);
        const QString i = runTool(QStringLiteral("/usr/bin/pdfinfo"), {o.DateiName});
        return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(i).captured(1).toInt();
    };
    const int eingepasst = seiten(true);
    const int natuerlich = seiten(false);
    EXPECT_LE(eingepasst, 2);
    // At natural size the columns spread over at least two pages side by side, so the page count
    // must at least double: 2 fitted pages call for 4 or more.
    EXPECT_GE(natuerlich, 2 * eingepasst);
    setzePdfOeffner(vorher);
    setExportOrdnerOeffner(ordnerVorher);
}

TEST_F(GridActions, PrintGoesThroughTheDialogSeamToAFile)
{
    // Cancel is the answer for requests beyond the queue. The queued answer comes first and
    // carries OK together with a file, which sends the print into that file.
    ScriptedResponder antworten(ferolt::ui::ButtonCancel);
    ferolt::ui::DialogAnswer druck;
    druck.result = ButtonOk;
    const QString datei = ordner.path() + QStringLiteral("/druck.pdf");
    druck.files = QStringList{datei};
    antworten.queue(druck);
    p.gabDruckOptionen.SeitenVorschauAnzeigen = true;
    p.ErgaenzeMenuEintraege(alle());
    entry("Drucken")->trigger();
    // Exactly one request may come, of the print kind. Its text reflects the preview option, and
    // its instruction carries the table name.
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().kind, ferolt::ui::DialogKind::Print);
    EXPECT_EQ(antworten.last().text, QStringLiteral("Seitenvorschau"));
    EXPECT_EQ(antworten.last().instruction, QStringLiteral("Rechnungen"));
    EXPECT_GT(QFileInfo(datei).size(), 0);
}

TEST_F(GridActions, SpreadsheetEntryWritesTheWorkbookIntoTheExportFolder)
{
    ScriptedResponder antworten(ferolt::ui::ButtonNo);
    QStringList geoeffnet;
    // Replaced so that the finished workbook is recorded and no spreadsheet program is started.
    auto vorher = setExcelDateiOeffner([&](const QString &d) { geoeffnet << d; });
    p.ErgaenzeMenuEintraege(alle());
    entry("ExportMSExcel")->trigger();
    const QString datei = ordner.path() + QStringLiteral("/Export/XLS/Rechnungen.xls");
    EXPECT_TRUE(QFileInfo::exists(datei));
    EXPECT_EQ(geoeffnet, QStringList{datei});
    setExcelDateiOeffner(vorher);
}

// Without a company export folder the exports go below the user's documents folder, absolute,
// and "Speicherort öffnen" gets that absolute folder; never the folder the program started in.
TEST_F(GridActions, WithoutAnExportFolderTheDocumentsFolderTakesTheExports)
{
    // Both variables steer where Qt looks for the documents folder on Linux, so both are moved
    // into a temporary home. The assertion after the lookup makes sure the move worked before
    // anything is written.
    const QByteArray homeVorher = qgetenv("HOME"), xdgVorher = qgetenv("XDG_CONFIG_HOME");
    testsupport::TempFolder home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(dokumente.startsWith(home.path())) << dokumente.toStdString();
    const QString arbeitsordner = QDir::currentPath();
    // A path that wrongly stayed relative would now create its CSV folder below the temporary
    // folder, where the loop checks for it.
    QDir::setCurrent(ordner.path());
    QStringList geoeffnet;
    auto ordnerVorher = setExportOrdnerOeffner([&](const QString &o) { geoeffnet << o; });
    // Two ways of having no folder: no function set at all, and a function that returns an empty
    // string. Both must lead to the same place.
    for (const auto &leer : {std::function<QString()>(), std::function<QString()>([] { return QString(); })}) {
        gridAktionsDienste().exportOrdner = leer;
        geoeffnet.clear();
        // Yes to the question about the storage location makes the opener run, so its argument can
        // be checked.
        ScriptedResponder antworten(ferolt::ui::ButtonYes);
        setCSVExportParameterDialog([](TExportOptionenCSV &) { return 0; });
        p.ErgaenzeMenuEintraege(alle());
        entry("ExportCSV")->trigger();
        const QString datei = dokumente + QStringLiteral("/Ferolt/CSV/Rechnungen.csv");
        EXPECT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
        EXPECT_FALSE(QFileInfo::exists(ordner.path() + QStringLiteral("/CSV"))) << "nothing below the working folder";
        ASSERT_EQ(geoeffnet.size(), 1);
        EXPECT_TRUE(QDir::isAbsolutePath(geoeffnet.first()));
        EXPECT_EQ(geoeffnet.first(), dokumente + QStringLiteral("/Ferolt/CSV"));
        // Removed so that the second round cannot pass on the file left by the first.
        QFile::remove(datei);
    }
    // A relative folder from the settings becomes absolute too.
    gridAktionsDienste().exportOrdner = [] { return QStringLiteral("relativ/"); };
    QList<TGridDruckOptionen> pdf;
    // The recorder writes nothing; just the path that the provider worked out matters here.
    gridAktionsDienste().pdfExport = [&](GridControl *, const TGridDruckOptionen &o) { pdf << o; };
    p.ErgaenzeMenuEintraege(alle());
    entry("ExportPDF")->trigger();
    ASSERT_EQ(pdf.size(), 1);
    EXPECT_TRUE(QDir::isAbsolutePath(pdf.first().DateiName)) << pdf.first().DateiName.toStdString();
    setCSVExportParameterDialog({});
    setExportOrdnerOeffner(ordnerVorher);
    // The working folder is left before the temporary folder that served as such is removed.
    QDir::setCurrent(arbeitsordner);
    qputenv("HOME", homeVorher);
    // qgetenv gives an empty value for an unset variable, so an empty one is unset again and not
    // set to an empty string.
    if (xdgVorher.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgVorher);
}

// A list's export name may carry what a person typed (a contact's name in the contact window's
// lists): its slashes name no folder, so the export goes into the kind's export folder and
// nothing is made or written outside it.
TEST_F(GridActions, AnExportNameNamesNoFolder)
{
    // Slashes and backslashes are dropped, not replaced. "Müller / Söhne" keeps both blanks around
    // the gap, and "../../../Fremd" shrinks to six dots followed by the name, which no longer
    // leads to another folder.
    const struct
    {
        const char *exportName, *datei;
    } faelle[] = {
        {"Gekaufte Produkte (Müller / Söhne, K-10001)", "Gekaufte Produkte (Müller  Söhne, K-10001).xml"},
        {"../../../Fremd", "......Fremd.xml"},
        {"Liste (Laden\\Lager, K-2)", "Liste (LadenLager, K-2).xml"},
    };
    const QString export_ = ordner.path() + QStringLiteral("/Export/XML");
    for (const auto &f : faelle) {
        const QString name = QString::fromUtf8(f.exportName);
        p.AktualisiereGridZeiger(&g->grid, name, daRechnungen);
        p.ErgaenzeMenuEintraege(alle());
        // Asked: the dialog starts in the export folder with a bare name.
        gridAktionsDienste().exportZielWaehlen = &ExportZielImDialogWaehlen;
        {
            ScriptedResponder antworten(ferolt::ui::ButtonNo);
            // A default answer cancels the dialog, so the single request is the one for the target
            // and no question about a finished file follows.
            antworten.queue(ferolt::ui::DialogAnswer{});
            entry("ExportXML")->trigger();
            ASSERT_EQ(antworten.requests().size(), 1) << f.exportName;
            EXPECT_EQ(antworten.last().directory, export_) << f.exportName;
            EXPECT_EQ(antworten.last().fileName, QString::fromUtf8(f.datei)) << f.exportName;
        }
        // Not asked: the proposal itself is written, in the export folder.
        gridAktionsDienste().exportZielWaehlen = {};
        {
            ScriptedResponder antworten(ferolt::ui::ButtonNo);
            entry("ExportXML")->trigger();
        }
        EXPECT_TRUE(QFileInfo::exists(export_ + QLatin1Char('/') + QString::fromUtf8(f.datei))) << f.exportName;
        // Hidden files are listed as well because a name that begins with dots, as in the second
        // case, counts as hidden on Unix. Comparing the whole list also catches any extra file.
        EXPECT_EQ(QDir(export_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QString::fromUtf8(f.datei)})
            << f.exportName;
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Export")})
            << f.exportName;
        EXPECT_EQ(QDir(ordner.path() + QStringLiteral("/Export")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("XML")})
            << f.exportName;
        // The lists above expect exactly one file, so the folder must be gone before the next name
        // is tried.
        QDir(export_).removeRecursively();
    }
}

// The program asks where a list export goes: the proposed name in the folder of the last export;
// the file goes where the user chose, the question afterwards names it, and a cancel writes nothing.
TEST_F(GridActions, ExportsAskForNameAndPlaceStartingInTheLastFolder)
{
    gridAktionsDienste().exportZielWaehlen = &ExportZielImDialogWaehlen;
    QStringList geoeffnet;
    auto vorherOeffner = setExportOrdnerOeffner([&](const QString &o) { geoeffnet << o; });
    p.ErgaenzeMenuEintraege(alle());
    const QString eigene = ordner.path() + QStringLiteral("/Eigene");
    QDir().mkpath(eigene);
    // No answers whatever comes after the queue is used up. The first request gets the chosen
    // file, the question about the storage location gets No, and so the opener is never called.
    ScriptedResponder antworten(ferolt::ui::ButtonNo);
    ferolt::ui::DialogAnswer gewaehlt;
    gewaehlt.files = QStringList{eigene + QStringLiteral("/Liste Mai.xml")};
    antworten.queue(gewaehlt);
    entry("ExportXML")->trigger();
    ASSERT_GE(antworten.requests().size(), 2);
    const ferolt::ui::DialogRequest &frage = antworten.requests()[0];
    EXPECT_EQ(frage.kind, ferolt::ui::DialogKind::SaveFile);
    EXPECT_TRUE(QFileInfo(frage.directory).isDir()) << "the dialog starts in a folder that exists";
    EXPECT_EQ(frage.fileName, QStringLiteral("Rechnungen.xml"));
    // The filter puts the label first, then a bar and the pattern.
    EXPECT_EQ(frage.filter, QStringLiteral("XML-Dateien (*.xml)|*.xml"));
    EXPECT_TRUE(QFileInfo::exists(eigene + QStringLiteral("/Liste Mai.xml")));
    EXPECT_FALSE(QFileInfo::exists(ordner.path() + QStringLiteral("/Export/XML/Rechnungen.xml"))) << "not the proposal";
    EXPECT_EQ(antworten.last().text, QStringLiteral("Die Datei \"%1\" wurde erstellt.\n\nMöchten Sie den Speicherort der erstellten Datei öffnen?")
                                         .arg(QDir::toNativeSeparators(eigene + QStringLiteral("/Liste Mai.xml"))));
    // The next export starts in that folder; cancelling it writes and asks nothing more.
    antworten.clear();
    antworten.queue(ferolt::ui::DialogAnswer{});
    entry("ExportXML")->trigger();
    // One request and no more: after the cancel the question about a created file must not appear.
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().directory, eigene);
    EXPECT_FALSE(QFileInfo::exists(ordner.path() + QStringLiteral("/Export/XML/Rechnungen.xml")));
    EXPECT_TRUE(geoeffnet.isEmpty());
    // Another kind of export offers its own folder, not the one the XML went to.
    antworten.clear();
    antworten.queue(ferolt::ui::DialogAnswer{});
    entry("ExportPDF")->trigger();
    ASSERT_EQ(antworten.requests().size(), 1);
    // The remembered folder is kept per kind of export. PDF still starts in its own subfolder even
    // though the XML went to Eigene a moment ago.
    EXPECT_EQ(QFileInfo(antworten.last().directory).fileName(), QStringLiteral("PDF")) << antworten.last().directory.toStdString();
    EXPECT_EQ(antworten.last().fileName, QStringLiteral("Rechnungen.pdf"));
    setExportOrdnerOeffner(vorherOeffner);
}
