/*
 * Checks that TPreisRaster sorts through the database: a header click or nachSpalteSortieren puts
 * an order by into the query the grid is bound to. The fixture sets up in a fixed order: open the
 * query with its parameter, bind it, define the columns, name the table for the ordering, load the
 * rows. Grid and query share state, so the tests look at both, the keys from top to bottom and the
 * SQL text left in the query. Failure and a grid without a table are covered too.
 */
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/PreisRaster.h"
#include "ItemsDatabase.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/ServerQuery.h"

#include <QHeaderView>
#include <QMenu>
#include <gtest/gtest.h>

using namespace ferolt::ui;

namespace {

// The price grid on five items of GRID_ITEMS, read through a parameter; the column DOPPELT is an
// expression and has no origin.
class PriceGridSorting : public ::testing::Test
{
protected:
    // release() hands ownership to the static pointer, so one database serves all tests of the
    // suite and TearDownTestSuite has to delete it.
    static void SetUpTestSuite() { database = makeItemsDatabase(30).release(); }
    static void TearDownTestSuite()
    {
        delete database;
        database = nullptr;
    }
    static testsupport::FreshDatabase *database;

    void SetUp() override
    {
        query = std::make_unique<db::FbQuery>(&database->connection());
        query->sql() << "select ID, NAME, PRICE, PRICE * 2 as DOPPELT from GRID_ITEMS" << "where ID <= :BIS";
        query->param("BIS").setInteger(5);
        query->open();
        raster.setDataSet(query.get(), "Fehler [%s]");
        raster.setSpalten({PreisSpalte{"NAME", "Name"}, PreisSpalte{"PRICE", "Preis", PreisSpalte::Art::Zahl},
                           PreisSpalte{"DOPPELT", "Doppelt", PreisSpalte::Art::Zahl}, PreisSpalte{"ID", QString(), PreisSpalte::Art::Zahl}});
        // This call switches header sorting on; the last test leaves it out and
        // nachSpalteSortieren then returns false.
        raster.setServerSortierung("GRID_ITEMS");
        raster.neuLaden();
    }
    QList<int> ids() const
    {
        QList<int> l;
        for (int r = 0; r < raster.rowCount(); ++r)
            l << raster.preisID(r);
        return l;
    }

    // Declared before raster, so it is destroyed after it: the grid holds a plain pointer to this
    // query.
    std::unique_ptr<db::FbQuery> query;
    TPreisRaster raster;
};

testsupport::FreshDatabase *PriceGridSorting::database = nullptr;

TEST_F(PriceGridSorting, AHeaderClickSortsOnTheServerAndASecondClickTurnsTheDirection)
{
    const int name = raster.spalteZuFeld("NAME");
    const int preis = raster.spalteZuFeld("PRICE");
    // Emitting the signal takes the place of a mouse click; the result is expected as soon as the
    // emit returns.
    emit raster.horizontalHeader()->sectionClicked(name);
    EXPECT_EQ(raster.sortierFeld(), QString("NAME"));
    EXPECT_FALSE(raster.sortierungAbsteigend());
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4, 5}));
    // Ascending names give 1 to 5, which is also the order of the keys, so only the SQL text
    // proves that a sort took place.
    EXPECT_TRUE(query->sql().text().contains("order by GRID_ITEMS.NAME asc"));

    emit raster.horizontalHeader()->sectionClicked(name);
    EXPECT_TRUE(raster.sortierungAbsteigend());
    EXPECT_EQ(ids(), (QList<int>{5, 4, 3, 2, 1})) << "the parameter stays: still five rows";
    EXPECT_EQ(raster.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Another column starts ascending; one ordering item replaces the other.
    EXPECT_TRUE(raster.nachSpalteSortieren(preis));
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(query->sql().text().contains("order by GRID_ITEMS.PRICE asc"));
    EXPECT_FALSE(query->sql().text().contains("GRID_ITEMS.NAME"));

    // A reopen by the owner (another parameter) keeps the ordering.
    query->close();
    query->param("BIS").setInteger(3);
    query->open();
    // PRICE stood ascending before the reopen, so this call turns it to descending. Had the state
    // been lost, the sort would start ascending again and give 1, 2, 3.
    raster.nachSpalteSortieren(preis);
    EXPECT_EQ(ids(), (QList<int>{3, 2, 1}));
}

// Prices of one country in the order of their keys, the way of the click, at every sort.
TEST_F(PriceGridSorting, EqualValuesComeInTheOrderOfTheirKeys)
{
    query->close();
    query->sql().setText("select ID, NAME, COUNTRY, PRICE from GRID_ITEMS where ID <= :BIS");
    // Twelve rows give four for each of the three countries, enough equal values for the second
    // ordering item to show.
    query->param("BIS").setInteger(12);
    query->open();
    TPreisRaster laender;
    laender.setDataSet(query.get(), "Fehler [%s]");
    laender.setSpalten({PreisSpalte{"COUNTRY", "Land"}, PreisSpalte{"ID", QString(), PreisSpalte::Art::Zahl}});
    laender.setServerSortierung("GRID_ITEMS");
    laender.neuLaden();
    // Captures the grid by reference, so each call reads the rows as the latest sort left them.
    const auto reihe = [&laender] {
        QList<int> l;
        for (int r = 0; r < laender.rowCount(); ++r)
            l << laender.preisID(r);
        return l;
    };
    const int land = laender.spalteZuFeld("COUNTRY");
    ASSERT_TRUE(laender.nachSpalteSortieren(land));
    // AT: ID mod 3 = 1, CH: 2, DE: 0.
    EXPECT_EQ(reihe(), (QList<int>{1, 4, 7, 10, 2, 5, 8, 11, 3, 6, 9, 12}));
    ASSERT_TRUE(laender.nachSpalteSortieren(land));
    // The exact reverse of the first result, because the key turns with the column. With the key
    // left ascending, DE would read 3, 6, 9, 12.
    EXPECT_EQ(reihe(), (QList<int>{12, 9, 6, 3, 11, 8, 5, 2, 10, 7, 4, 1}));
    EXPECT_TRUE(query->sql().text().contains("order by GRID_ITEMS.COUNTRY desc, GRID_ITEMS.ID desc"));
}

TEST_F(PriceGridSorting, AFieldWithoutOriginIsQualifiedByTheTableAndAFailureRemovesTheOrdering)
{
    // Answers the error message with OK and records it; it has to exist before the sort that
    // fails.
    ScriptedResponder dialoge(ButtonOk);
    // DOPPELT is no column of GRID_ITEMS: the database refuses "GRID_ITEMS.DOPPELT".
    EXPECT_FALSE(raster.nachSpalteSortieren(raster.spalteZuFeld("DOPPELT")));
    ASSERT_EQ(dialoge.requests().size(), 1);
    const DialogRequest &m = dialoge.last();
    EXPECT_TRUE((m.text + m.instruction).contains("Beim Sortieren der Daten ist ein Fehler aufgetreten!"));
    EXPECT_TRUE((m.text + m.expandedText).contains("DOPPELT"));
    EXPECT_TRUE(raster.sortierFeld().isEmpty());
    // After the refusal the ordering is out of the text and the query is open again with its five
    // rows, so the grid stays usable.
    EXPECT_FALSE(query->sql().text().contains("order by"));
    EXPECT_TRUE(query->isOpen());
    EXPECT_EQ(raster.rowCount(), 5);

    // The routine itself: the item it builds for a field with and without origin.
    grid::ServerQuery sortierung;
    QString basis;
    // PRICE comes from a real column, and the last argument true asks for descending.
    EXPECT_TRUE(DatasetServerSortierungSetzen(query.get(), sortierung, basis, "PRICE", "GRID_ITEMS", true));
    EXPECT_EQ(sortierung.orderingItems, QStringList{"SORTINGFIELD=GRID_ITEMS.PRICE desc"});
    EXPECT_FALSE(DatasetServerSortierungSetzen(query.get(), sortierung, basis, "PRICE; delete from GRID_ITEMS", "GRID_ITEMS", true))
        << "only the query's own fields";
    // The table name goes in front of a field without origin, and this table is not in the query,
    // so the database refuses the ordering.
    EXPECT_FALSE(DatasetServerSortierungSetzen(query.get(), sortierung, basis, "DOPPELT", "BAS_PRODUCTS_PRICES", false));
    EXPECT_TRUE(dialoge.last().expandedText.contains("BAS_PRODUCTS_PRICES.DOPPELT") || dialoge.last().text.contains("BAS_PRODUCTS_PRICES.DOPPELT"));
    // A failure also clears the item the successful PRICE call had left in the same object.
    EXPECT_TRUE(sortierung.orderingItems.isEmpty());
}

TEST_F(PriceGridSorting, WithoutATableTheHeaderDoesNotSortAndTheContextMenuIsTheOwners)
{
    TPreisRaster anderer;
    anderer.setDataSet(query.get(), "Fehler [%s]");
    anderer.setSpalten({PreisSpalte{"NAME", "Name"}, PreisSpalte{"ID", QString(), PreisSpalte::Art::Zahl}});
    anderer.neuLaden();
    EXPECT_FALSE(anderer.nachSpalteSortieren(0));
    EXPECT_TRUE(anderer.kontextMenueAufbauen()->isEmpty());

    raster.kontextMenueFuellen = [](QMenu *m) { m->addAction("Eintrag"); };
    EXPECT_EQ(raster.kontextMenueAufbauen()->actions().size(), 1);
    // The grid for print and export holds the visible columns and the texts shown.
    grid::GridControl *g = raster.aktionsGrid();
    // Four columns were set, but ID has an empty caption and is not among the visible ones.
    ASSERT_EQ(g->columns().size(), 3);
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->displayText(0, 1), raster.item(0, 1)->text());
    EXPECT_EQ(raster.item(0, 1)->text(), QString("1,50"));
    QMenu *menue = raster.kontextMenueAufbauen();
    EXPECT_EQ(raster.aktionsGrid()->popupMenu(), menue);
}

} // namespace
