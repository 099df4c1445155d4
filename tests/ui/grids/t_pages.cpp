/*
 * Drives a list page over an items table through grouping, sorting, layout storage and refreshes,
 * and checks what the grid shows afterwards. The fixture keeps one 30-row database for the suite,
 * while each test gets its own temporary folder, key file path and global storage switches. The
 * layout tests run in two rounds: a first page is changed and saved to a file, then a second page
 * loads that file, so what it shows beyond its own set-up must have come through the file. Some
 * tests call the view directly, others send real mouse events, which need the grid shown and the
 * pending events processed first.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridRefresh.h"
#include "ui/grids/GridSelection.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ItemsDatabase.h"
#include "ZellenEingabe.h"
#include "Printers.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QCoreApplication>
#include <QFile>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace grid;

namespace {

// A list page on 30 items, outside grid mode.
class ItemsPage : public ::testing::Test
{
protected:
    // The suite owns the database through a raw pointer, released here from its smart pointer and
    // deleted after the last test. Rows changed by one test are therefore not reset for the next.
    static void SetUpTestSuite() { database = makeItemsDatabase(30).release(); }
    static void TearDownTestSuite() { delete database; database = nullptr; }
    static testsupport::FreshDatabase *database;

    // Key file and switches are process-wide, so they are set before each test and put back in
    // TearDown. With allOn in force, a test that wants a property left out of the file must
    // replace the switches itself.
    void SetUp() override
    {
        cipherkeys::setKeyFile(temp.file("keys/Ferolt.key"));
        gridLayoutWiederholungsPauseMs = 10;
        glGridViewEreignisse().gridEinstellungen = GridStoredPropertySwitches::allOn();
    }
    void TearDown() override
    {
        cipherkeys::setKeyFile(QString());
        glGridViewEreignisse().gridEinstellungen = GridStoredPropertySwitches();
    }
    // Builds a new grid on the shared connection and hands it to the caller. Several pages can be
    // open side by side, each with its own view and model, which lets a test compare a reloaded
    // page with the one that was saved.
    std::unique_ptr<ItemsGrid> openPage()
    {
        auto g = std::make_unique<ItemsGrid>(database->connection());
        GridModusNachDatensatzanzahlSetzen(&g->grid, true);
        GridStandardEinstellungenSetzen(&g->grid, nullptr);
        GridServerSortierungEinrichten(&g->grid, "GRID_ITEMS");
        g->model.open();
        return g;
    }
    // A member of the fixture, so every test starts with its own folder and finds no layout file
    // from another test.
    testsupport::TempFolder temp;
};

testsupport::FreshDatabase *ItemsPage::database = nullptr;

} // namespace

TEST_F(ItemsPage, GroupingShowsGroupRowsWithSummariesAndUngroupRestoresVisibility)
{
    auto g = openPage();
    ASSERT_FALSE(g->view->gridMode());
    ASSERT_EQ(g->view->rowCount(), 30);
    // Hidden by hand before grouping, to tell this column apart from the one that grouping hides:
    // ungrouping must bring back country but not created.
    g->created->setVisible(false);
    g->view->groupSummaries.push_back({g->price, SummaryKind::Sum, "Summe: %s"});
    g->view->groupSummaries.push_back({g->id, SummaryKind::Count, "Anzahl: %s"});
    g->view->groupBy(g->country);
    // Groups start collapsed, so 30 rows shrink to the three country rows. In the AT group the ten
    // IDs add up to 145 and the ten halves to 5, which gives the 150 in the caption.
    ASSERT_EQ(g->view->rowCount(), 3);
    // AT: IDs 1, 4, ..., 28 (10 rows) with prices ID + 0.5.
    EXPECT_EQ(g->view->groupCaption(0), "Land : AT (Summe: 150, Anzahl: 10)");
    EXPECT_EQ(g->view->rowKind(0), RowKind::Group);
    EXPECT_FALSE(g->country->visible());

    g->grid.show();
    QCoreApplication::processEvents();
    g->view->expandRow(0);
    // Three group rows plus the ten rows of the opened AT group; with everything expanded it is 3
    // + 30 = 33.
    EXPECT_EQ(g->view->rowCount(), 13);
    EXPECT_EQ(g->view->rowKind(1), RowKind::Data);
    EXPECT_EQ(g->view->value(1, g->country).toString(), "AT");
    // A group row spans the full width of the tree body instead of filling single cells.
    EXPECT_TRUE(g->grid.body()->isFirstColumnSpanned(0, {}));
    g->view->collapseRow(0);
    EXPECT_EQ(g->view->rowCount(), 3);
    g->view->expandAll();
    EXPECT_EQ(g->view->rowCount(), 33);
    g->view->collapseAll();
    EXPECT_EQ(g->view->rowCount(), 3);

    g->view->ungroupAll();
    EXPECT_TRUE(g->country->visible());
    EXPECT_FALSE(g->created->visible());
    EXPECT_EQ(g->view->rowCount(), 30);
    // The header is asked as well as the column object, since the two could disagree. Its sections
    // are addressed by source column, not by the position on screen.
    EXPECT_FALSE(g->grid.body()->header()->isSectionHidden(g->country->sourceColumn()));
}

TEST_F(ItemsPage, LayoutIsStoredOnCloseEncipheredAndRestoredOnOpen)
{
    const QString file = temp.file("Formulare/TFO_Artikel.00001");
    {
        auto g = openPage();
        GridLayoutLaden(&g->grid, file); // first start: no file, nothing changes
        GridSpeicherOptionenRegistrieren(&g->grid);
        EXPECT_EQ(g->view->column(0), g->id);
        g->grid.show();
        QCoreApplication::processEvents();
        // The user works with the page: widths, order, sort, grouping.
        g->grid.body()->header()->resizeSection(g->name->sourceColumn(), 260);
        g->view->moveColumn(g->price, 0);
        // Two clicks on the same header leave the column sorted descending, which is the order
        // expected after loading.
        g->grid.clickHeader(g->price);
        g->grid.clickHeader(g->price);
        g->view->groupBy(g->country);
        g->created->setVisible(false);
        GridLayoutSpeichern(&g->grid, file);
    }
    // The raw bytes must show neither the section head nor a column name, so the layout cannot be
    // lying in the file as plain text.
    const QByteArray raw = testsupport::readFile(file);
    ASSERT_FALSE(raw.isEmpty());
    EXPECT_FALSE(raw.startsWith("[Main]"));
    EXPECT_FALSE(raw.contains("colNAME"));

    auto g = openPage();
    // Set before loading, so that a load which overwrote the alignment would show up below.
    g->name->setHeaderAlignment(Qt::AlignRight);
    GridLayoutLaden(&g->grid, file);
    EXPECT_EQ(g->name->width(), 260);
    EXPECT_EQ(g->view->column(0), g->price);
    EXPECT_EQ(g->view->sortedColumns(), (QList<GridColumn *>{g->price}));
    EXPECT_EQ(g->price->sortOrder(), soDescending);
    EXPECT_EQ(g->view->groupedColumns(), (QList<GridColumn *>{g->country}));
    EXPECT_FALSE(g->country->visible());
    EXPECT_FALSE(g->created->visible());
    EXPECT_EQ(g->view->rowCount(), 3);
    EXPECT_EQ(g->name->headerAlignment(), Qt::AlignRight); // the design's alignment stays
    g->view->ungroupAll();
    EXPECT_TRUE(g->country->visible());
    // The loaded sort also reaches the data: prices are ID + 0.5, so descending order begins with
    // 30.5.
    EXPECT_DOUBLE_EQ(g->view->value(0, g->price).toDouble(), 30.5); // ID 30: highest price first
}

TEST_F(ItemsPage, AColumnThePageTookOutOfCustomisationStaysHidden)
{
    const QString file = temp.file("TFO_Artikel.00001");
    {
        auto g = openPage();
        // The file now holds price as hidden and created as shown. The second page sets both the
        // other way round and takes them out of customisation, so a load that applied the stored
        // visibility would flip both.
        g->price->setVisible(false);
        GridLayoutSpeichern(&g->grid, file);
    }
    auto g = openPage();
    g->created->setVisible(false);
    g->created->setVisibleForCustomization(false);
    // A column the page always shows (a tick column): the file's hidden state does not reach it.
    g->price->setVisible(true);
    g->price->setVisibleForCustomization(false);
    GridLayoutLaden(&g->grid, file);
    EXPECT_FALSE(g->created->visible());
    EXPECT_FALSE(g->created->visibleForCustomization());
    EXPECT_TRUE(g->name->visible());
    EXPECT_TRUE(g->price->visible());
    EXPECT_FALSE(g->price->visibleForCustomization());
}

TEST_F(ItemsPage, AStoredLayoutWritesOnlyTheSwitchedProperties)
{
    // Replaces the allOn switches from SetUp before anything is saved, so neither the width of 333
    // nor the grouping may come back.
    glGridViewEreignisse().gridEinstellungen = GridStoredPropertySwitches();
    const QString file = temp.file("TFO_Artikel.00002");
    {
        auto g = openPage();
        GridSpeicherOptionenRegistrieren(&g->grid);
        g->name->setWidth(333);
        g->view->groupBy(g->country);
        GridLayoutSpeichern(&g->grid, file);
    }
    auto g = openPage();
    GridLayoutLaden(&g->grid, file);
    EXPECT_EQ(g->name->width(), 100);
    EXPECT_TRUE(g->view->groupedColumns().isEmpty());
    EXPECT_TRUE(g->country->visible()); // the grouping is not kept, its column comes back shown
}

// A person groups by a column through the group box and opens the list again: where the grouping
// does not come back, the column it hid comes back shown; where it does, the column stays hidden.
TEST_F(ItemsPage, AGroupingThatDoesNotComeBackLeavesItsColumnShown)
{
    enum Rueckkehr { NichtGespeichert, NichtMehrErlaubt, Gespeichert, VonDerSeite };
    // One way for a grouping to return or get lost. The two flags are what the second page must
    // show after loading: whether it is grouped at all, and whether the country column is visible.
    struct Fall
    {
        const char *name;
        Rueckkehr art;
        bool gruppiert, landSichtbar;
    };
    for (const Fall &fall : {Fall{"not stored", NichtGespeichert, false, true}, Fall{"no longer allowed", NichtMehrErlaubt, false, true},
                             Fall{"stored", Gespeichert, true, false}, Fall{"the page's own", VonDerSeite, true, false}}) {
        SCOPED_TRACE(fall.name);
        const QString file = temp.file(QStringLiteral("Gruppen/%1.00004").arg(int(fall.art)));
        // Storing is switched on for "no longer allowed" too: there the grouping does get into the
        // file and has to be turned down on loading, because the second page forbids it for the
        // column.
        const bool speichern = fall.art != NichtGespeichert && fall.art != VonDerSeite;
        glGridViewEreignisse().gridEinstellungen = speichern ? GridStoredPropertySwitches::allOn() : GridStoredPropertySwitches();
        {
            auto g = openPage();
            GridSpeicherOptionenRegistrieren(&g->grid);
            g->view->setGroupByBox(true);
            g->grid.show();
            QCoreApplication::processEvents();
            g->created->setVisible(false);
            ASSERT_TRUE(testsupport::aufGruppierfeldZiehen(&g->grid, g->country));
            ASSERT_EQ(g->view->groupedColumns(), (QList<GridColumn *>{g->country}));
            ASSERT_FALSE(g->country->visible());
            GridLayoutSpeichern(&g->grid, file);
        }
        // The second page is prepared before the load: one case forbids grouping by country,
        // another groups by it on its own. That last grouping must survive a file which was saved
        // with storing switched off.
        auto g = openPage();
        if (fall.art == NichtMehrErlaubt)
            g->country->setGrouping(false);
        if (fall.art == VonDerSeite)
            g->view->groupBy(g->country);
        GridLayoutLaden(&g->grid, file);
        GridSpeicherOptionenRegistrieren(&g->grid);
        EXPECT_EQ(!g->view->groupedColumns().isEmpty(), fall.gruppiert);
        EXPECT_EQ(g->country->visible(), fall.landSichtbar);
        EXPECT_FALSE(g->created->visible()); // hidden by the person, not by the grouping
        EXPECT_TRUE(g->name->visible());
        // Its chip in the group box clicked, the column leaves the grouping and is shown.
        g->view->setGroupByBox(true);
        g->grid.show();
        QCoreApplication::processEvents();
        // The chip is found by its object name, the column name followed by "Group". It must exist
        // exactly in the cases that came back grouped; in the others the final checks hold without
        // a click.
        auto *chip = g->grid.findChild<QPushButton *>(g->country->name() + QStringLiteral("Group"));
        ASSERT_EQ(chip != nullptr, fall.gruppiert);
        if (chip)
            QTest::mouseClick(chip, Qt::LeftButton);
        EXPECT_TRUE(g->view->groupedColumns().isEmpty());
        EXPECT_TRUE(g->country->visible());
    }
}

TEST_F(ItemsPage, AnUnchangedLayoutIsNotWrittenAgainAChangedOrPlainOneIs)
{
    const QString file = temp.file("Formulare/TFO_Artikel.00003");
    // Returns the inode number of the layout file, or -1 if it cannot be read. An untouched file
    // keeps its inode; the check for a changed layout counts on saving putting a new file in
    // place, as rewriting the old one would leave the number the same.
    const auto knoten = [&] {
        struct stat s{};
        return ::stat(QFile::encodeName(file).constData(), &s) == 0 ? qint64(s.st_ino) : qint64(-1);
    };
    auto g = openPage();
    g->name->setWidth(260);
    GridLayoutSpeichern(&g->grid, file);
    const qint64 erster = knoten();
    const QByteArray geschrieben = testsupport::readFile(file);
    ASSERT_GT(erster, 0);
    GridLayoutSpeichern(&g->grid, file);
    EXPECT_EQ(knoten(), erster) << "the same layout: the file stays";
    EXPECT_EQ(testsupport::readFile(file), geschrieben);

    g->name->setWidth(270);
    GridLayoutSpeichern(&g->grid, file);
    EXPECT_NE(knoten(), erster) << "a changed layout is written";
    auto wieder = openPage();
    GridLayoutLaden(&wieder->grid, file);
    EXPECT_EQ(wieder->name->width(), 270);

    // The same layout lying plain on disk is written enciphered.
    QByteArray plain;
    // Deciphers the stored layout and writes it back as plain text. The page still has the width
    // of 270 it was last saved with, so the plain form alone is the reason for the next save to
    // write.
    ASSERT_EQ(readSettingsFile(file, QStringLiteral("[Main]"), plain), DateiCodeErledigt);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(plain);
    }
    ASSERT_TRUE(testsupport::readFile(file).startsWith("[Main]"));
    GridLayoutSpeichern(&g->grid, file);
    EXPECT_FALSE(testsupport::readFile(file).startsWith("[Main]"));
    auto dritte = openPage();
    GridLayoutLaden(&dritte->grid, file);
    EXPECT_EQ(dritte->name->width(), 270);
}

TEST_F(ItemsPage, ASelectionOfThreeRowsSurvivesARefreshAndARefreshWithAnIdFocusesIt)
{
    auto g = openPage();
    g->grid.show();
    QCoreApplication::processEvents();
    // Row indexes count from zero, so rows 2, 5 and 7 are the IDs 3, 6 and 8 expected further
    // down.
    g->view->selectRow(2);
    g->view->selectRow(5);
    g->view->selectRow(7);
    TGridAuswahlSpeichern keeper;
    EXPECT_EQ(keeper.AusgewaehlteDatensaetzeSpeichern(&g->grid), 0);
    EXPECT_EQ(keeper.gasAuswahlListe, (QVector<int>{2, 5, 7}));
    database->connection().executeImmediate("update GRID_ITEMS set NAME = 'Geändert' where ID = 6");
    GridDatenAktualisieren(0, nullptr, &g->model, &g->grid, 0, false, false);
    EXPECT_EQ(g->view->value(5, g->name).toString(), "Geändert");
    // Emptied on purpose after the refresh: the three rows selected next can then come only from
    // the keeper, not from a selection the refresh left standing.
    g->view->clearSelection();
    keeper.AuswahlWiederherstellen(&g->grid);
    EXPECT_EQ(g->view->selectedRowIndexes().size(), 3);
    TReferenzIDs ids;
    AusgewaehlteDatensatzIDsErmitteln(g->view, "ID", ids);
    // Sorted before comparing, so the test does not depend on the order in which the IDs are
    // collected.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (TReferenzIDs{3, 6, 8}));

    GridDatenAktualisieren(1, nullptr, &g->model, &g->grid, 17, true, false);
    EXPECT_EQ(g->view->value(g->view->focusedRowIndex(), g->id).toInt(), 17);
    // An ID the query no longer holds: nothing found, no error.
    EXPECT_NO_THROW(GridDatenAktualisieren(1, nullptr, &g->model, &g->grid, 999, false, false));
    EXPECT_EQ(g->model.rowCount(), 30);
}

TEST_F(ItemsPage, ARefreshWithAnIdReadsOnInGridModeAndIdsOfTheSelection)
{
    // A database of its own, large enough that counting the records switches grid mode on. It is
    // declared before the grid, so the grid is destroyed first, while its connection still exists.
    auto db = makeItemsDatabase(5000);
    ItemsGrid g(db->connection());
    GridModusNachDatensatzanzahlSetzen(&g.grid, true);
    g.model.open();
    ASSERT_TRUE(g.view->gridMode());
    GridDatenAktualisieren(1, nullptr, &g.model, &g.grid, 4321, false, false);
    EXPECT_EQ(g.view->value(g.view->focusedRowIndex(), g.id).toInt(), 4321);
    // The refresh has left the row of ID 4321 selected. Adding row 0 and row 4000 to it makes
    // three IDs, which is why 4321 must still be among them.
    g.view->selectRow(0);
    g.view->selectRow(4000, true);
    TReferenzIDs ids;
    AusgewaehlteZeilenIDsErmitteln(g.view, "ID", ids);
    EXPECT_EQ(ids.size(), 3);
    EXPECT_TRUE(ids.contains(4321));
}

// A person sorts by a header click and then drags another header down to the group box: the
// list keeps its sort inside the groups and after them, the dragged column sorts nothing.
TEST_F(ItemsPage, AHeaderDraggedToTheGroupBoxKeepsTheSortByAnotherColumn)
{
    auto g = openPage();
    g->view->setGroupByBox(true);
    g->grid.resize(800, 400);
    g->grid.show();
    QCoreApplication::processEvents();
    testsupport::gridKopfKlicken(&g->grid, g->price);
    testsupport::gridKopfKlicken(&g->grid, g->price);
    ASSERT_EQ(g->view->sortedColumns(), (QList<GridColumn *>{g->price}));
    ASSERT_EQ(g->price->sortOrder(), soDescending);

    // The header pressed and pulled down out of itself hands the column to a drag.
    QHeaderView *kopf = g->grid.body()->header();
    QWidget *flaeche = kopf->viewport();
    const QPoint druck(kopf->sectionViewportPosition(g->country->sourceColumn()) + 10, kopf->height() / 2);
    const QPoint unten(druck.x(), druck.y() + 3 * kopf->height());
    QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, druck);
    // The move event is built by hand so that it carries the held left button, with no button as
    // its own cause, as a real drag does. The target lies three header heights below the press,
    // well outside the header.
    QMouseEvent ziehen(QEvent::MouseMove, QPointF(unten), flaeche->mapToGlobal(QPointF(unten)), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(flaeche, &ziehen);
    QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, unten);
    // Press, pull and release together must not count as a header click, or country would now be
    // sorted.
    EXPECT_EQ(g->view->sortedColumns(), (QList<GridColumn *>{g->price}));
    ASSERT_TRUE(testsupport::aufGruppierfeldZiehen(&g->grid, g->country));
    ASSERT_EQ(g->view->groupedColumns(), (QList<GridColumn *>{g->country}));
    EXPECT_EQ(g->view->sortedColumns(), (QList<GridColumn *>{g->price}));
    EXPECT_EQ(g->price->sortOrder(), soDescending);

    // Inside the first group (AT: IDs 1, 4, ..., 28) the highest price stands first.
    g->view->expandRow(0);
    ASSERT_EQ(g->view->rowKind(1), RowKind::Data);
    // IDs 28 and 25 are the two highest in the AT group. Once ungrouped, the same descending sort
    // runs over the whole list and starts with IDs 30 and 29.
    EXPECT_DOUBLE_EQ(g->view->value(1, g->price).toDouble(), 28.5);
    EXPECT_DOUBLE_EQ(g->view->value(2, g->price).toDouble(), 25.5);
    g->view->ungroupAll();
    EXPECT_DOUBLE_EQ(g->view->value(0, g->price).toDouble(), 30.5);
    EXPECT_DOUBLE_EQ(g->view->value(1, g->price).toDouble(), 29.5);
}
