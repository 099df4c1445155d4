#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ItemsDatabase.h"
#include "Printers.h"
#include "platform/ui/DialogSeam.h"

#include "platform/db/FbBackgroundCount.h"
#include "platform/ui/grid/GridWidgets.h"

#include "platform/core/FeroltException.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <mutex>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace grid;

namespace {

class GridModeOnItems : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { database = makeItemsDatabase(5000).release(); }
    static void TearDownTestSuite() { delete database; database = nullptr; }
    static testsupport::FreshDatabase *database;

    // The page's set-up order: row-count decision, standard settings, server sorting, open.
    void setUpPage(ItemsGrid &g)
    {
        GridModusNachDatensatzanzahlSetzen(&g.grid, true);
        GridStandardEinstellungenSetzen(&g.grid, nullptr);
        GridServerSortierungEinrichten(&g.grid, QStringLiteral("GRID_ITEMS"));
        g.model.open();
    }
    // Counts in place on the database's connection, each count added to counts.
    static void countHere(ItemsGrid &g, int &counts)
    {
        db::FbConnection *c = &database->connection();
        g.model.setCountProvider([c, &counts] {
            ++counts;
            return std::make_shared<db::FbCursor>(c);
        });
    }
    // The same, shown in a window of the width.
    bool showPage(ItemsGrid &g, int width)
    {
        g.grid.resize(width, 500);
        setUpPage(g);
        g.grid.show();
        return QTest::qWaitForWindowExposed(&g.grid);
    }
};

testsupport::FreshDatabase *GridModeOnItems::database = nullptr;

// The process's threads with their nice values (Linux).
QMap<QString, int> threadNiceValues()
{
    QMap<QString, int> nice;
    for (const QString &tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The fields after the thread's name in parentheses begin with the third, the state; nice is the 19th.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 16)
            nice[tid] = fields[16].toInt();
    }
    return nice;
}

} // namespace

// A count aside gives way to the thread that reads and paints the first rows: its worker runs
// at a lower priority, the program's other threads keep theirs, and the number is right.
TEST_F(GridModeOnItems, TheCountAsideRunsBelowTheProgramsPriorityAndCountsRight)
{
    const QMap<QString, int> before = threadNiceValues();
    const QString self = QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(before.contains(self));
    const int own = before.value(self);
    db::FbBackgroundCount counter;
    const QString slow = QStringLiteral("select count(*) from GRID_ITEMS A, GRID_ITEMS B, GRID_ITEMS C where A.ID > :LOW and C.ID <= 20");
    const quint64 running = counter.start(database->params(), slow, {{QStringLiteral("LOW"), 0}});
    QTest::qWait(300);
    ASSERT_TRUE(counter.isRunning());
    const QMap<QString, int> during = threadNiceValues();
    int added = 0;
    for (auto it = during.begin(); it != during.end(); ++it) {
        if (before.contains(it.key())) {
            EXPECT_EQ(it.value(), before.value(it.key())) << it.key().toStdString();
            continue;
        }
        ++added;
        EXPECT_EQ(it.value(), std::min(own + 10, 19)) << it.key().toStdString();
    }
    EXPECT_GE(added, 1);
    EXPECT_EQ(during.value(self), own);
    counter.cancel(running);
    EXPECT_EQ(counter.wait(counter.start(database->params(), QStringLiteral("select count(*) from GRID_ITEMS where ID > :LOW"),
                                         {{QStringLiteral("LOW"), 4990}})),
              10);
}

TEST_F(GridModeOnItems, FiveThousandRowsRunInGridModeWithAServerCount)
{
    ItemsGrid g(database->connection());
    setUpPage(g);
    EXPECT_TRUE(g.view->gridMode());
    EXPECT_EQ(g.view->gridModeBufferCount(), 100);
    EXPECT_EQ(g.model.rowCount(), 100);
    EXPECT_TRUE(g.model.canFetchMore({}));
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 5000);
    g.model.fetchMore({});
    EXPECT_EQ(g.view->rowCount(), 200);
}

// The shown first screen reads one buffer: laying out, focusing and painting rows that fill the
// window fetch nothing more; the scroll bar reaching the last row held fetches the next buffer.
TEST_F(GridModeOnItems, TheFirstScreenReadsOneBufferAndScrollingToTheEndReadsTheNext)
{
    ItemsGrid g(database->connection());
    ASSERT_TRUE(showPage(g, 800));
    g.view->setFocusedRowIndex(0);
    g.grid.body()->doItemsLayout();
    QCoreApplication::processEvents();
    EXPECT_EQ(g.model.rowCount(), 100);
    QScrollBar *bar = g.grid.body()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.model.rowCount(), 100);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    EXPECT_GE(g.model.rowCount(), 200);
    // At the end of the rows held a layout fetches as the tree always did.
    const int held = g.model.rowCount();
    bar->setValue(bar->maximum());
    g.grid.body()->doItemsLayout();
    EXPECT_GT(g.model.rowCount(), held);
    EXPECT_TRUE(g.model.canFetchMore({}));
}

// Ctrl+End in a grid-mode list goes to the last row of the query, not to the last row read so far;
// Ctrl+Home back to the first.
TEST_F(GridModeOnItems, CtrlEndGoesToTheLastRowOfAllAndCtrlHomeBack)
{
    ItemsGrid g(database->connection());
    ASSERT_TRUE(showPage(g, 800));
    ASSERT_TRUE(g.view->gridMode());
    g.view->setFocusedRowIndex(0);
    g.grid.body()->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(g.grid.body(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.view->rowCount(), 5000);
    EXPECT_EQ(g.view->focusedRowIndex(), 4999);
    EXPECT_FALSE(g.model.canFetchMore({}));
    QTest::keyClick(g.grid.body(), Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.view->focusedRowIndex(), 0);
}

// Scrolling a wide list sideways shows other columns of the rows held: no further rows are read,
// wherever the sideways bar stands; focusing a row leaves the bar where it stands.
TEST_F(GridModeOnItems, ScrollingSidewaysReadsNoFurtherRows)
{
    ItemsGrid g(database->connection());
    ASSERT_TRUE(showPage(g, 220));
    QScrollBar *sideways = g.grid.body()->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    for (const int at : {sideways->maximum(), 0, sideways->maximum()}) {
        sideways->setValue(at);
        QCoreApplication::processEvents();
        EXPECT_EQ(g.model.rowCount(), 100) << at;
    }
    g.view->setFocusedRowIndex(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.model.rowCount(), 100);
    EXPECT_EQ(sideways->value(), sideways->maximum());
    // Down the rows the list reads on as before.
    QScrollBar *down = g.grid.body()->verticalScrollBar();
    down->setValue(down->maximum());
    QCoreApplication::processEvents();
    EXPECT_GE(g.model.rowCount(), 200);
}

TEST_F(GridModeOnItems, TheRowCountDecidesGridModeAtTheThreshold)
{
    struct Case { int rows; bool gridMode; };
    for (const Case c : {Case{4000, false}, Case{4001, true}}) {
        ItemsGrid g(database->connection(), "select ID, NAME, COUNTRY, PRICE, CREATED from GRID_ITEMS where ID <= :MAXID");
        g.query.param("MAXID") = c.rows;
        GridModusNachDatensatzanzahlSetzen(&g.grid, true);
        EXPECT_EQ(g.view->gridMode(), c.gridMode) << c.rows;
        EXPECT_EQ(g.view->gridModeBufferCount(), c.gridMode ? 100 : 0);
    }
    // No rows keep the mode; Pruefen false changes nothing.
    ItemsGrid none(database->connection(), "select ID, NAME, COUNTRY, PRICE, CREATED from GRID_ITEMS where ID < 0");
    none.view->setGridMode(true);
    GridModusNachDatensatzanzahlSetzen(&none.grid, true);
    EXPECT_TRUE(none.view->gridMode());
    ItemsGrid unchecked(database->connection());
    GridModusNachDatensatzanzahlSetzen(&unchecked.grid, false);
    EXPECT_FALSE(unchecked.view->gridMode());
}

TEST_F(GridModeOnItems, TheFilterRowFiltersOnTheServerCaseInsensitivelyThroughParameters)
{
    ItemsGrid g(database->connection());
    setUpPage(g);
    g.view->setFilterRowVisible(true);
    g.grid.show();
    g.view->setFilterValue(g.name, QStringLiteral("Spezial-öl"));
    const ServerQuery &q = g.model.serverQuery();
    EXPECT_EQ(q.filter, "(UPPER(GRID_ITEMS.NAME) like UPPER(CAST(:GRIDFILTER1 AS VARCHAR(100))) escape '\\')");
    EXPECT_EQ(q.filterParams.value("GRIDFILTER1").toString(), "%Spezial-öl%");
    EXPECT_FALSE(g.query.sql().text().contains("Spezial"));
    EXPECT_EQ(g.view->rowCount(), 10);
    for (int r = 0; r < g.view->rowCount(); ++r)
        EXPECT_TRUE(g.view->value(r, g.name).toString().startsWith("spezial-öl", Qt::CaseInsensitive));
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 10);

    // Typed quotes are values, not SQL.
    g.view->setFilterValue(g.name, QStringLiteral("O'Brien"));
    EXPECT_EQ(g.view->rowCount(), 0);
    // A second criterion and clearing.
    g.view->setFilterValue(g.name, QStringLiteral("artikel 12%"));
    g.view->setFilterValue(g.country, QStringLiteral("de"));
    EXPECT_EQ(q.filter, "(UPPER(GRID_ITEMS.NAME) like UPPER(CAST(:GRIDFILTER1 AS VARCHAR(100))) escape '\\') and "
                        "(UPPER(GRID_ITEMS.COUNTRY) like UPPER(CAST(:GRIDFILTER2 AS VARCHAR(100))) escape '\\')");
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 39); // 12, 120-129, 1200-1299 with ID mod 3 = 0
    g.view->clearFilter();
    EXPECT_FALSE(q.filtered);
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 5000);
}

// In grid mode the database filters: "?" typed into a filter cell still stands for one
// character there, and "_" for itself.
TEST_F(GridModeOnItems, AQuestionMarkTypedIntoTheFilterRowStandsForOneCharacterOnTheServer)
{
    ItemsGrid g(database->connection());
    ASSERT_TRUE(showPage(g, 800));
    g.view->setFilterRowVisible(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(g.view->gridMode());
    const struct
    {
        const char *getippt;
        int zeilen;
    } faelle[] = {
        {"spezial-?l 1?00", 2}, // 1000 and 1500
        {"artikel 49?9", 10},   // 4909 … 4999
        {"artikel 4??9", 100},
        {"artikel_1", 0},
    };
    for (const auto &f : faelle) {
        QLineEdit *edit = g.grid.body()->filterRow()->editorFor(g.name);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromUtf8(f.getippt));
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), f.zeilen) << f.getippt;
    }
}

TEST_F(GridModeOnItems, AHeaderClickSortsOnTheServerByEverySortedColumn)
{
    ItemsGrid g(database->connection());
    setUpPage(g);
    g.grid.show();
    g.grid.clickHeader(g.id);
    g.grid.clickHeader(g.id); // descending
    EXPECT_EQ(g.model.serverQuery().orderByText(), "GRID_ITEMS.ID desc");
    EXPECT_LT(g.model.rowCount(), 5000);
    EXPECT_EQ(g.view->value(0, g.id).toInt(), 5000); // not among the first buffer unsorted
    g.grid.clickHeader(g.price);
    g.grid.clickHeader(g.id, Qt::ShiftModifier);
    EXPECT_EQ(g.model.serverQuery().orderingItems,
              (QStringList{"SORTINGFIELD=GRID_ITEMS.PRICE asc", "SORTINGFIELD=GRID_ITEMS.ID asc"}));
    EXPECT_EQ(g.model.serverQuery().orderingItemNo, 2);
    EXPECT_DOUBLE_EQ(g.view->value(0, g.price).toDouble(), 0.5);
    EXPECT_EQ(g.view->value(0, g.id).toInt(), 100);
    EXPECT_EQ(g.view->value(1, g.id).toInt(), 200);
    EXPECT_EQ(g.view->focusedRowIndex(), 0);
}

// A filter typed into a big list already shown reads the rows its window shows before they are
// shown (a filter few rows pass scans the table until it has them), not the whole buffer; the
// next rows come as the list scrolls down, in the order of the database.
TEST_F(GridModeOnItems, AFilterOnAShownListReadsTheRowsOfItsWindowAndTheRestOnScrolling)
{
    ItemsGrid g(database->connection());
    ASSERT_TRUE(showPage(g, 800));
    ASSERT_TRUE(g.view->gridMode());
    g.view->setFilterRowVisible(true);
    QCoreApplication::processEvents();
    const int fenster = g.model.screenRows();
    ASSERT_GT(fenster, 5);
    ASSERT_LT(fenster, GridModusPufferAnzahl);
    g.view->setFilterValue(g.name, QStringLiteral("Artikel"));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.model.rowCount(), fenster);
    GridBody *body = g.grid.body();
    EXPECT_GT(g.model.rowCount() * g.grid.rowHeight(), body->viewport()->height()) << "the window is full";
    QScrollBar *bar = body->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    EXPECT_GE(g.model.rowCount(), fenster + GridModusPufferAnzahl);
    db::FbCursor q(&database->connection());
    q.sql().setText(QStringLiteral("select first %1 ID from GRID_ITEMS where NAME like 'Artikel%'").arg(g.model.rowCount()));
    q.open();
    for (int r = 0; r < g.model.rowCount(); ++r, q.next()) {
        ASSERT_FALSE(q.eof());
        ASSERT_EQ(g.view->value(r, g.id).toInt(), q.fieldByIndex(0).asInteger()) << "row " << r;
    }
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 5000 - 10);
}

// A list page on a statement the keys-first sort does not take ("select *", as on a view) sorted
// by a column of equal values: the key ends the order the way of the click, so every screen read
// to the end holds each row once, in one order, the same after the list is read anew.
TEST_F(GridModeOnItems, AColumnOfEqualValuesSortsByTheKeyAfterItOnEveryReading)
{
    ItemsGrid g(database->connection(), "select * from GRID_ITEMS\nwhere (ID > 0)");
    g.model.serverQuery().sortKeyField = QStringLiteral("ID");
    setUpPage(g);
    ASSERT_TRUE(g.view->gridMode());
    g.grid.show();
    g.grid.clickHeader(g.country);
    g.grid.clickHeader(g.country); // descending
    EXPECT_EQ(g.model.serverQuery().orderByText(), "GRID_ITEMS.COUNTRY desc");
    const auto alleZeilen = [&g] {
        while (g.model.canFetchMore({}))
            g.model.fetchMore({});
        QList<QPair<QString, int>> zeilen;
        for (int r = 0; r < g.view->rowCount(); ++r)
            zeilen << qMakePair(g.view->value(r, g.country).toString(), g.view->value(r, g.id).toInt());
        return zeilen;
    };
    const QList<QPair<QString, int>> zeilen = alleZeilen();
    ASSERT_EQ(zeilen.size(), 5000);
    QSet<int> ids;
    for (int r = 0; r < zeilen.size(); ++r) {
        ids << zeilen[r].second;
        if (r > 0) {
            const auto &a = zeilen[r - 1], &b = zeilen[r];
            ASSERT_TRUE(a.first > b.first || (a.first == b.first && a.second > b.second)) << "row " << r;
        }
    }
    EXPECT_EQ(ids.size(), 5000);
    EXPECT_EQ(zeilen.first().second, 4998); // the highest ID of the greatest country ("DE": ID mod 3 = 0)
    g.model.refresh();
    EXPECT_EQ(alleZeilen(), zeilen);
}

// A person clicks the caption of a big list shown in grid mode, after clicking a row further down:
// the list shows the first rows of all in the clicked order with its top row current, the count
// stays; a second click turns the order, again from the top row.
TEST_F(GridModeOnItems, ACaptionClickShowsTheFirstRowsOfAllInOrderFromTheTopRowAndASecondTurnsThem)
{
    ItemsGrid g(database->connection());
    ASSERT_TRUE(showPage(g, 900));
    ASSERT_TRUE(g.view->gridMode());
    ASSERT_EQ(GridDatensatzAnzahlErmitteln(g.view), 5000);
    GridBody *body = g.grid.body();
    QHeaderView *h = body->header();
    struct Fall
    {
        GridColumn *column;
        const char *field;
    };
    for (const Fall &f : {Fall{g.name, "NAME"}, Fall{g.price, "PRICE"}}) {
        g.view->clearSorting();
        QCoreApplication::processEvents();
        for (const bool absteigend : {false, true}) {
            const std::string fall = std::string(f.field) + (absteigend ? " desc" : " asc");
            // A row further down is current and selected before the click.
            const QRect zeile = body->visualRect(body->model()->index(7, f.column->sourceColumn()));
            QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, zeile.center());
            ASSERT_EQ(g.view->focusedRowIndex(), 7) << fall;
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              {h->sectionViewportPosition(f.column->sourceColumn()) + h->sectionSize(f.column->sourceColumn()) / 2,
                               h->height() / 2});
            QCoreApplication::processEvents();
            ASSERT_EQ(g.view->sortedColumns(), QList<GridColumn *>{f.column}) << fall;
            EXPECT_EQ(f.column->sortOrder(), absteigend ? soDescending : soAscending) << fall;
            // The database's own order of all rows, ties by ID as they come: compared by value.
            db::FbCursor q(&database->connection());
            q.sql().setText(QStringLiteral("select first 100 %1 from GRID_ITEMS order by %1 %2")
                                .arg(QLatin1String(f.field), absteigend ? QStringLiteral("desc") : QStringLiteral("asc")));
            q.open();
            // The rows the window shows are read, no more of the buffer.
            ASSERT_EQ(g.view->rowCount(), g.model.screenRows()) << fall;
            ASSERT_GT(g.view->rowCount() * g.grid.rowHeight(), body->viewport()->height()) << fall;
            for (int r = 0; r < g.view->rowCount() && !q.eof(); ++r, q.next())
                ASSERT_EQ(g.view->value(r, f.column).toString(), q.fieldByIndex(0).asString()) << fall << " row " << r;
            EXPECT_EQ(g.view->focusedRowIndex(), 0) << fall;
            EXPECT_EQ(body->currentIndex().row(), 0) << fall;
            EXPECT_EQ(g.view->topRowIndex(), 0) << fall;
            EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 5000) << fall;
        }
    }
}

TEST_F(GridModeOnItems, ASortErrorIsShownAndTheQueryReopensUnsorted)
{
    ItemsGrid g(database->connection(), "select ID, NAME, PRICE * 2 as DOUBLED from GRID_ITEMS");
    GridColumn *doubled = g.view->addColumn("colDOUBLED", "DOUBLED", "Doppelt");
    setUpPage(g);
    ASSERT_TRUE(g.view->gridMode());
    // The expression has no origin: the table alias is put in front, which the database refuses.
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    g.view->sortBy(doubled, soAscending);
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_TRUE(answers.requests()[0].text.startsWith("Beim Sortieren der Daten ist ein Fehler aufgetreten!"));
    EXPECT_TRUE(g.model.serverQuery().orderingItems.isEmpty());
    EXPECT_TRUE(g.model.isOpen());
    EXPECT_GE(g.model.rowCount(), 100);
}

TEST_F(GridModeOnItems, AFailedFinalReopenAfterASortErrorIsShown)
{
    ItemsGrid g(database->connection());
    setUpPage(g);
    ASSERT_TRUE(g.view->gridMode());
    // The list's statement no longer runs at all: the sort fails and so does the reopen unsorted.
    g.model.setBaseSql(QStringLiteral("select ID, NAME, COUNTRY, PRICE, CREATED from GRID_ITEMS_GIBTESNICHT"));
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    g.view->sortBy(g.id, soDescending);
    ASSERT_EQ(answers.requests().size(), 2);
    EXPECT_TRUE(answers.requests()[0].text.startsWith("Beim Sortieren der Daten ist ein Fehler aufgetreten!"));
    EXPECT_TRUE(answers.requests()[1].text.startsWith("Die Liste konnte nicht wieder geöffnet werden."));
    EXPECT_FALSE(g.model.isOpen());
    // The rows of the order before are not left standing in a list that did not open.
    EXPECT_EQ(g.view->rowCount(), 0);
}

TEST_F(GridModeOnItems, APageParameterKeepsItsValueThroughAHeaderSortAndAFilter)
{
    ItemsGrid g(database->connection(), "select ID, NAME, COUNTRY, PRICE, CREATED from GRID_ITEMS where ID <= :MAXID");
    g.query.param("MAXID") = 4500;
    setUpPage(g);
    ASSERT_TRUE(g.view->gridMode());
    g.grid.show();
    g.grid.clickHeader(g.id);
    g.grid.clickHeader(g.id); // descending
    ASSERT_GT(g.view->rowCount(), 0);
    EXPECT_EQ(g.view->value(0, g.id).toInt(), 4500);
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 4500);
    g.view->setFilterRowVisible(true);
    g.view->setFilterValue(g.name, QStringLiteral("Spezial-öl"));
    EXPECT_EQ(g.view->rowCount(), 9); // every 500th up to 4500
    EXPECT_EQ(g.view->value(0, g.id).toInt(), 4500);
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 9);
}

TEST_F(GridModeOnItems, OneCountDecidesTheModeAndGivesTheHeadingAndASortCountsNoMore)
{
    for (const int rows : {4000, 4001}) {
        ItemsGrid g(database->connection(), "select ID, NAME, COUNTRY, PRICE, CREATED from GRID_ITEMS where ID <= :MAXID");
        int counts = 0;
        countHere(g, counts);
        g.model.setDeferredCounting(database->params());
        g.query.param("MAXID") = rows;
        setUpPage(g);
        EXPECT_EQ(g.view->gridMode(), rows > GridModusSchwelle) << rows;
        EXPECT_EQ(counts, 1) << rows;
        if (!g.view->gridMode()) {
            // Below the border the bounded count is the exact one.
            EXPECT_EQ(gridRecordCountSoFar(g.view).exact, true);
            EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), rows);
            EXPECT_FALSE(g.model.countPending());
            continue;
        }
        // Above it the exact count follows aside, on its own attachment.
        QSignalSpy arrived(&g.model, &DatasetModel::countArrived);
        EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), GridModusSchwelle + 1);
        EXPECT_TRUE(g.model.countPending());
        ASSERT_TRUE(arrived.wait(10000));
        EXPECT_EQ(arrived.at(0).at(0).toLongLong(), rows);
        EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), rows);
        EXPECT_EQ(counts, 1);
        g.grid.show();
        g.grid.clickHeader(g.name);
        EXPECT_EQ(g.model.serverQuery().orderByText(), "GRID_ITEMS.NAME asc");
        // The server's order: names compare as text.
        EXPECT_EQ(g.view->value(0, g.id).toInt(), 1);
        EXPECT_EQ(g.view->value(1, g.id).toInt(), 10);
        EXPECT_EQ(g.view->value(2, g.id).toInt(), 100);
        EXPECT_EQ(g.view->value(3, g.id).toInt(), 1001); // 1000 is a "Spezial-Öl"
        EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), rows);
        EXPECT_EQ(counts, 1);
        // A refresh may find other rows: it counts again, aside.
        g.model.refresh();
        arrived.clear();
        EXPECT_FALSE(gridRecordCountSoFar(g.view).exact);
        ASSERT_TRUE(arrived.wait(10000));
        EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), rows);
        EXPECT_EQ(counts, 1);
    }
}

// The bounded count is taken once for the statement and its parameter values, from the cache at
// the border as below it, and anew when a value changes.
TEST_F(GridModeOnItems, TheBoundedCountIsTakenOncePerStatementAndParameterValues)
{
    ItemsGrid g(database->connection(), "select ID, NAME, COUNTRY, PRICE, CREATED from GRID_ITEMS where ID <= :MAXID");
    int counts = 0;
    countHere(g, counts);
    struct Case { int maxId; qint64 counted; int counts; };
    for (const Case k : {Case{4500, GridModusSchwelle + 1, 1}, Case{4500, GridModusSchwelle + 1, 1}, Case{30, 30, 2},
                         Case{30, 30, 2}, Case{4500, GridModusSchwelle + 1, 3}}) {
        g.query.param("MAXID") = k.maxId;
        EXPECT_EQ(g.model.countAhead(GridModusSchwelle + 1), k.counted) << k.maxId;
        EXPECT_EQ(counts, k.counts) << k.maxId;
    }
}

TEST_F(GridModeOnItems, TheDecisionCountsNoFurtherThanOneRowPastTheBorder)
{
    // The provider's cursor shows the statement the database ran.
    ItemsGrid g(database->connection());
    db::FbConnection *c = &database->connection();
    std::shared_ptr<db::FbCursor> cursor = std::make_shared<db::FbCursor>(c);
    g.model.setCountProvider([cursor] { return cursor; });
    GridModusNachDatensatzanzahlSetzen(&g.grid, true);
    EXPECT_TRUE(g.view->gridMode());
    EXPECT_TRUE(cursor->sql().text().contains("select first 4001 1"));
    EXPECT_EQ(g.model.countAhead(GridModusSchwelle + 1), GridModusSchwelle + 1);
    // Without counting aside the heading's count is the exact one, counted in place.
    g.model.open();
    bool exact = false;
    EXPECT_EQ(g.model.countSoFar(exact), 5000);
    EXPECT_TRUE(exact);
}

TEST_F(GridModeOnItems, ANewerOpenCancelsTheRunningCountThroughItsAttachment)
{
    // Counting the table against itself takes the database a minute.
    const QString slow = QStringLiteral("select count(*) from GRID_ITEMS A, GRID_ITEMS B, GRID_ITEMS C where A.ID > :LOW and C.ID <= 20");
    db::FbBackgroundCount counter;
    QSignalSpy counted(&counter, &db::FbBackgroundCount::counted);
    QSignalSpy failed(&counter, &db::FbBackgroundCount::failed);
    counter.start(database->params(), slow, {{QStringLiteral("LOW"), 0}});
    QTest::qWait(300);
    ASSERT_TRUE(counter.isRunning());
    const quint64 second = counter.start(database->params(), QStringLiteral("select count(*) from GRID_ITEMS where ID > :LOW"),
                                         {{QStringLiteral("LOW"), 4990}});
    ASSERT_TRUE(counted.wait(10000));
    EXPECT_EQ(counted.size(), 1);
    EXPECT_EQ(counted.at(0).at(0).toULongLong(), second);
    EXPECT_EQ(counted.at(0).at(1).toLongLong(), 10);
    // The first statement stopped and said nothing: left alone it counts for a minute, far past
    // the waiting bound.
    QElapsedTimer waitingForTheCancel;
    waitingForTheCancel.start();
    while (counter.activeWorkers() > 0 && waitingForTheCancel.elapsed() < 10000)
        QTest::qWait(20);
    EXPECT_EQ(counter.activeWorkers(), 0);
    EXPECT_TRUE(failed.isEmpty());

    // A model cancels its count when it opens again, and the late answer changes nothing.
    ItemsGrid g(database->connection());
    g.model.setDeferredCounting(database->params());
    setUpPage(g);
    QSignalSpy arrived(&g.model, &DatasetModel::countArrived);
    bool exact = true;
    EXPECT_EQ(g.model.countSoFar(exact), GridModusSchwelle + 1);
    EXPECT_FALSE(exact);
    g.view->setFilterRowVisible(true);
    g.view->setFilterValue(g.country, QStringLiteral("de")); // 1666 rows, more than one buffer
    EXPECT_FALSE(g.model.countPending());
    const GridRecordCount pending = gridRecordCountSoFar(g.view);
    EXPECT_FALSE(pending.exact);
    EXPECT_EQ(pending.count, 101);
    ASSERT_TRUE(arrived.wait(10000));
    QTest::qWait(100);
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(arrived.at(0).at(0).toLongLong(), 1666);
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 1666);
}

// The worker keeps its attachment from count to count; a count it cancels is no error for the
// log, one that fails is.
TEST_F(GridModeOnItems, ACancelledCountIsNotLoggedAFailedOneIsAndTheNextCountsOnTheSameWorker)
{
    std::mutex mutex;
    QStringList logged;
    FeroltException::setRecorder([&](const FeroltException &e) {
        std::lock_guard<std::mutex> lock(mutex);
        logged << e.message();
    });
    const auto reset = qScopeGuard([] { FeroltException::setRecorder({}); });
    const QString slow = QStringLiteral("select count(*) from GRID_ITEMS A, GRID_ITEMS B, GRID_ITEMS C where A.ID > :LOW and C.ID <= 20");
    db::FbBackgroundCount counter;
    QSignalSpy counted(&counter, &db::FbBackgroundCount::counted);
    QSignalSpy failed(&counter, &db::FbBackgroundCount::failed);
    EXPECT_FALSE(counter.warm());
    const quint64 first = counter.start(database->params(), slow, {{QStringLiteral("LOW"), 0}});
    QTest::qWait(300);
    ASSERT_TRUE(counter.isRunning());
    counter.cancel(first + 1); // another ticket: this one runs on
    EXPECT_TRUE(counter.isRunning());
    counter.cancel(first);
    EXPECT_EQ(counter.wait(first), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.activeWorkers() == 0; }, 5000));
    // Its attachment stays for the next count.
    EXPECT_TRUE(counter.warm());
    const quint64 bad = counter.start(database->params(), QStringLiteral("select count(*) from GRID_ITEMS_GIBTESNICHT"), {});
    QString why;
    EXPECT_EQ(counter.wait(bad, &why), -1);
    EXPECT_TRUE(why.contains(QStringLiteral("GRID_ITEMS_GIBTESNICHT"))) << why.toStdString();
    ASSERT_TRUE(failed.wait(5000));
    const quint64 good = counter.start(database->params(), QStringLiteral("select count(*) from GRID_ITEMS where ID > :LOW"),
                                       {{QStringLiteral("LOW"), 4990}});
    EXPECT_EQ(counter.wait(good), 10);
    ASSERT_TRUE(counted.wait(5000));
    EXPECT_EQ(counted.at(0).at(0).toULongLong(), good);
    // The kept attachment holds no transaction open between counts (it would stop garbage collection).
    const QList<qint64> kept = db::FbBackgroundCount::attachmentIds(database->params().connectionString());
    ASSERT_EQ(kept.size(), 1);
    {
        db::FbTransaction t(&database->connection());
        db::FbCursor q(&database->connection(), &t);
        q.sql() << QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = %1").arg(kept.front());
        q.open();
        EXPECT_EQ(q.fieldByIndex(0).asInteger(), 0);
        q.close();
        t.commit();
    }
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(logged.size(), 1) << logged.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(logged.value(0).contains(QStringLiteral("GRID_ITEMS_GIBTESNICHT")));
}

TEST_F(GridModeOnItems, AnIdleWorkerClosesItsAttachmentAndAttachesAgainForTheNextCount)
{
    db::FbBackgroundCount::setIdleDetach(200);
    const auto reset = qScopeGuard([] { db::FbBackgroundCount::setIdleDetach(60000); });
    const QString sql = QStringLiteral("select count(*) from GRID_ITEMS where ID > :LOW");
    const QString on = database->params().connectionString();
    db::FbBackgroundCount counter;
    EXPECT_EQ(counter.wait(counter.start(database->params(), sql, {{QStringLiteral("LOW"), 4990}})), 10);
    EXPECT_EQ(db::FbBackgroundCount::attachmentIds(on).size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return db::FbBackgroundCount::attachmentIds(on).isEmpty(); }, 5000));
    EXPECT_FALSE(counter.warm());
    EXPECT_EQ(counter.wait(counter.start(database->params(), sql, {{QStringLiteral("LOW"), 4000}})), 1000);
    EXPECT_TRUE(counter.warm());
}

TEST_F(GridModeOnItems, AFailingCountAsideFallsBackToCountingInPlace)
{
    ItemsGrid g(database->connection());
    db::ConnectionParams nowhere = database->params();
    nowhere.database += QStringLiteral(".gibtesnicht");
    g.model.setDeferredCounting(nowhere);
    setUpPage(g);
    QSignalSpy arrived(&g.model, &DatasetModel::countArrived);
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), GridModusSchwelle + 1);
    ASSERT_TRUE(arrived.wait(10000));
    EXPECT_EQ(arrived.at(0).at(0).toLongLong(), 5000);
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 5000);
}

TEST_F(GridModeOnItems, AClosingListCountsNothingAndCountsCancelledMidwayEndNothing)
{
    ItemsGrid g(database->connection());
    int counts = 0;
    g.model.setCountProvider([&] {
        ++counts;
        return std::make_shared<db::FbCursor>(&g.connection);
    });
    g.model.setDeferredCounting(database->params());
    setUpPage(g);
    g.grid.show();
    bool exact = true;
    EXPECT_EQ(g.model.countSoFar(exact), GridModusSchwelle + 1);
    ASSERT_TRUE(g.model.countPending());
    const int vorher = counts;
    // The heading asks again while the rows go: none are shown, none are counted.
    g.model.close();
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 0);
    EXPECT_EQ(counts, vorher);
    EXPECT_FALSE(g.model.countPending());

    // Open and close in a loop, each count cancelled at another point of its attach and count.
    for (int i = 0; i < 200; ++i) {
        g.model.open();
        g.model.countSoFar(exact);
        EXPECT_FALSE(exact);
        if (i % 4)
            QTest::qWait(i % 7);
        g.model.close();
    }
    g.model.open();
    QSignalSpy arrived(&g.model, &DatasetModel::countArrived);
    g.model.countSoFar(exact);
    ASSERT_TRUE(arrived.wait(10000));
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 5000);
}
