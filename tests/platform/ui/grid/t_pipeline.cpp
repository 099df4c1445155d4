/*
 * Drives the grid from its data up to its widgets, mostly without a window. A fixture gives five
 * products to an UnboundTableModel and a table view over it; the tests filter, sort, group and
 * select through the view and read the result back by view row, not model row. Separate tests
 * check the parts on their own: the layout text a view is stored to and restored from, the SQL a
 * ServerQuery composes, the chain of filter, sort and group proxies, and the binding of columns to
 * model fields. A few show a GridControl or card widget to check header clicks, widths and card
 * sizes. Expected captions and numbers are German, with a decimal comma.
 */
#include "platform/ui/grid/GridCardView.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridLayoutStorage.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/GridProxies.h"
#include "platform/ui/grid/GroupProxy.h"
#include "platform/ui/grid/ServerQuery.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStandardItemModel>
#include "Printers.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

// A small product list: ID, NAME, COUNTRY, PRICE, CREATED.
struct Products : ::testing::Test
{
    // Declared before the view, so it is destroyed after it: SetUp hands the view this model's
    // address. The rows in SetUp are given by position, so their values must keep the order of
    // these field names.
    UnboundTableModel model{{"ID", "NAME", "COUNTRY", "PRICE", "CREATED"}};
    GridView view{ViewKind::Table, "tvProducts"};
    GridColumn *id = nullptr, *name = nullptr, *country = nullptr, *price = nullptr, *created = nullptr;

    void SetUp() override
    {
        model.setValueTypes({"Integer", "String", "String", "Float", "DateTime"});
        // One base time serves the five rows: products 1 and 3 carry it unchanged, 4 lies an hour
        // later on the same day, 2 and 5 fall one and two days later. A filter or group by day
        // must therefore join 14:30 and 15:30 of 5 March.
        const QDateTime d(QDate(2024, 3, 5), QTime(14, 30));
        // The expected sums come from these prices: DE 2.5 + 3.0 = 5.5, AT 1.25 + 10.0 = 11.25, CH
        // 4.75, in total 21.5. A changed price or country needs the captions and footers below
        // changed with it.
        model.setRows({{1, "Äpfel", "DE", 2.5, d},
                       {2, "apfelsaft", "AT", 1.25, d.addDays(1)},
                       {3, "Birnen", "DE", 3.0, d},
                       {4, "Zwetschgen", "CH", 4.75, d.addSecs(3600)},
                       {5, "Ananas", "AT", 10.0, d.addDays(2)}});
        view.setDataModel(&model);
        id = view.addColumn("colID", "ID", "Nr.");
        name = view.addColumn("colNAME", "NAME", "Name");
        country = view.addColumn("colCOUNTRY", "COUNTRY", "Land");
        price = view.addColumn("colPRICE", "PRICE", "Preis");
        created = view.addColumn("colCREATED", "CREATED", "Angelegt");
    }

    // Reads the view from top to bottom as it is shown, so one list checks order, filter and
    // grouping together. A group row gives its caption behind a #; rows inside a collapsed group
    // do not appear, as they have no view row.
    QStringList names() const
    {
        QStringList r;
        for (int i = 0; i < view.rowCount(); ++i)
            r << (view.rowKind(i) == RowKind::Group ? "#" + view.groupCaption(i) : view.value(i, name).toString());
        return r;
    }
};

} // namespace

TEST_F(Products, FilterIsCaseInsensitiveWithWildcardAndDateWithoutTime)
{
    // The column is held as a pointer to a member of the fixture and resolved through this in the
    // loop.
    struct Case { GridColumn *Products::*column; QVariant value; QStringList expected; };
    // A wildcard inside a text does not tie its end: "a%s" finds apfelsaft, which goes on after
    // the s. The price criteria are texts compared with numbers, and "10" finds 10.0 alone. The
    // date criterion finds three rows although Zwetschgen has another time of day.
    const std::vector<Case> cases = {
        {&Products::name, "APF", {"apfelsaft"}},          // contains, case-insensitive ("Äpfel" has Ä)
        {&Products::name, "a%s", {"apfelsaft", "Ananas"}},// wildcard inside
        {&Products::name, "%nen", {"Birnen"}},
        {&Products::price, "2.5", {"Äpfel"}},
        {&Products::price, "10", {"Ananas"}},
        {&Products::created, QDate(2024, 3, 5), {"Äpfel", "Birnen", "Zwetschgen"}},
    };
    for (const auto &c : cases) {
        // Criteria of different columns add up, so each case starts from an empty filter;
        // otherwise the name criterion before it would still narrow the price rows.
        view.clearFilter();
        view.setFilterValue(this->*c.column, c.value);
        EXPECT_EQ(names(), c.expected) << c.value.toString().toStdString();
        EXPECT_EQ(view.recordCount(), c.expected.size());
    }
    // The last case left the date as the one criterion. An empty text is no criterion for the
    // name, so the count stays at 1 instead of rising to 2.
    view.setFilterValue(name, "");
    EXPECT_EQ(view.filterItems().size(), 1); // the date criterion stays
    view.clearFilter();
    EXPECT_EQ(view.recordCount(), 5);
}

TEST_F(Products, MultiColumnSortIsLocaleAwareAndFiresTheEvent)
{
    int fired = 0;
    view.onSortingChanged = [&](GridView *) { ++fired; };
    view.sortBy(name, soAscending);
    // By bare character codes Äpfel would come after Zwetschgen. The locale's order puts it among
    // the A names, before apfelsaft, which is the same word with more letters behind it.
    EXPECT_EQ(names(), (QStringList{"Ananas", "Äpfel", "apfelsaft", "Birnen", "Zwetschgen"}));
    // Without the third argument the new column replaces the sorting by name; with true, as in the
    // next call, the column joins behind those already sorted. Countries run DE, CH, AT, and
    // inside DE the price puts 2.5 before 3.0.
    view.sortBy(country, soDescending);
    view.sortBy(price, soAscending, true);
    EXPECT_EQ(names(), (QStringList{"Äpfel", "Birnen", "Zwetschgen", "apfelsaft", "Ananas"}));
    EXPECT_EQ(view.sortedColumns(), (QList<GridColumn *>{country, price}));
    // The sort index counts from 0, so the second sorted column has 1.
    EXPECT_EQ(price->sortIndex(), 1);
    // One event for each of the three sortBy calls, whether it replaced the sorting or added to
    // it. The count is read before clearSorting, so it says nothing about that call.
    EXPECT_EQ(fired, 3);
    view.clearSorting();
    EXPECT_TRUE(view.sortedColumns().isEmpty());
    EXPECT_EQ(names().first(), "Äpfel");
}

TEST_F(Products, GroupingShowsCaptionsAndSummariesAndUngroupRestoresVisibility)
{
    country->setVisible(true);
    // Hidden by hand and never grouped: ungrouping later has to bring back the grouped columns
    // without showing this one. Its sum still appears in the captions.
    price->setVisible(false);
    view.groupSummaries.push_back({price, SummaryKind::Sum, "Summe=%s"});
    view.groupBy(country);
    EXPECT_FALSE(country->visible());
    EXPECT_TRUE(country->wasVisibleBeforeGrouping());
    ASSERT_EQ(view.rowCount(), 3); // collapsed: AT, CH, DE
    EXPECT_EQ(view.rowKind(0), RowKind::Group);
    EXPECT_EQ(view.groupCaption(0), "Land : AT (Summe=11,25)");
    // Group row 2 is DE, and its value is the raw number 2.5 + 3.0, whereas the caption holds the
    // formatted text.
    EXPECT_DOUBLE_EQ(view.groupSummaryValues(2).value(0).toDouble(), 5.5);
    // A page may rewrite the text of its group rows; the summaries follow it.
    country->onGetGroupText = [](const QString &t) { return QString(t).replace("Land : ", "Staat "); };
    view.refreshRows();
    EXPECT_EQ(view.groupCaption(0), "Staat AT (Summe=11,25)");
    country->onGetGroupText = nullptr;
    // With the handler gone the rows are refreshed once more, because the captions checked from
    // here on are the plain ones again.
    view.refreshRows();

    // DE is the last group, so opening it leaves the indexes of AT and CH as they were and puts
    // its two products at rows 3 and 4, one level deeper.
    view.expandRow(2);
    EXPECT_EQ(names(), (QStringList{"#Land : AT (Summe=11,25)", "#Land : CH (Summe=4,75)", "#Land : DE (Summe=5,5)", "Äpfel", "Birnen"}));
    EXPECT_EQ(view.rowLevel(3), 1);
    view.collapseAll();
    EXPECT_EQ(view.rowCount(), 3);
    view.expandAll();
    // Three group rows and five products.
    EXPECT_EQ(view.rowCount(), 8);

    // A second level, grouped by day: 05.03. holds Äpfel, Birnen and Zwetschgen of DE and CH.
    view.groupBy(created);
    // Row 0 is AT and row 1 the first day inside it, 6 March, the day of apfelsaft; Ananas follows
    // on the 7th. The caption is cut to 21 characters, the length of "Angelegt : 06.03.2024", so
    // the summary behind the date does not matter here.
    view.expandAll();
    EXPECT_EQ(view.rowKind(1), RowKind::Group);
    EXPECT_EQ(view.groupCaption(1).left(21), "Angelegt : 06.03.2024");

    // Both grouping levels go at once: the two grouped columns are visible again, and the rows are
    // the five products with no group row before them.
    view.ungroupAll();
    EXPECT_TRUE(country->visible());
    EXPECT_TRUE(created->visible());
    EXPECT_FALSE(price->visible());
    EXPECT_EQ(view.rowCount(), 5);
    EXPECT_EQ(view.rowKind(0), RowKind::Data);
}

// A sum may show in a number format of its own (a total beside unit prices of three places); a
// count stays the number of rows whatever the column's format.
TEST_F(Products, ASumInItsOwnNumberFormatAndACountAsTheNumberOfRows)
{
    // Three decimal places for the column's own cells. The summaries below show which of them
    // follow this format and which bring their own.
    price->editor().displayFormat = "#,0.000;-#,0.000";
    // The third value is the text around the result, with %s as its place; the last is the number
    // format that overrides the column's, so 21.5 reads "21,50" here and "21,500" without it.
    view.footerSummaries.push_back({price, SummaryKind::Sum, "%s", {}, false, "#,0.00;-#,0.00"});
    view.footerSummaries.push_back({price, SummaryKind::Count, "%s", {}, false, "#,0.00;-#,0.00"});
    view.footerSummaries.push_back({price, SummaryKind::Sum, "%s"});
    EXPECT_EQ(view.footerText(0), "21,50");
    EXPECT_EQ(view.footerText(1), "5");
    EXPECT_EQ(view.footerText(2), "21,500") << "without a format of its own as its column";
    view.groupSummaries.push_back({price, SummaryKind::Sum, "%s", {}, false, "#,0.00;-#,0.00"});
    view.groupSummaries.push_back({price, SummaryKind::Count, "%s"});
    // Several group summaries stand in one pair of brackets, joined by a comma and a space. In
    // "(11,25, 2)" the first comma is thus the decimal one: a sum of 11.25 over 2 rows.
    view.groupBy(country);
    EXPECT_EQ(view.groupCaption(0), "Land : AT (11,25, 2)");
}

TEST_F(Products, UngroupOfAColumnHiddenBeforeKeepsItHidden)
{
    // Hidden before it is grouped. Grouping hides a column anyway, so ungrouping must go by the
    // visibility remembered from before and not simply show the column.
    country->setVisible(false);
    view.groupBy(country);
    view.ungroup(country);
    EXPECT_FALSE(country->visible());
}

TEST_F(Products, SelectionKeysAndLocate)
{
    view.sortBy(name, soAscending);
    // Sorted by name the keys run 5, 1, 2, 3, 4, so rows 3, 0 and 4 hold the keys 3, 5 and 4. Both
    // lists keep the order in which the rows were selected, not the order on screen.
    view.selectRow(3);
    view.selectRow(0);
    view.selectRow(4);
    EXPECT_EQ(view.selectedRowIndexes(), (QVector<int>{3, 0, 4}));
    EXPECT_EQ(view.selectedKeys(), (QVariantList{3, 5, 4}));
    view.groupBy(country);
    // Grouping leaves the groups collapsed, so product 3 has no visible row when it is looked for.
    // Once located, the focused row must be the product itself and not its group DE.
    EXPECT_TRUE(view.locateKey(3));
    EXPECT_EQ(view.value(view.focusedRowIndex(), id).toInt(), 3);
    EXPECT_FALSE(view.locateKey(99));
}

TEST_F(Products, LayoutStoredByPropertyNamesAndRestoredWithoutNewItems)
{
    // Width, position, sorting, grouping and the group box each differ from a new view's state, so
    // the checks on the restored view can tell a restored value from a default.
    name->setWidth(240);
    view.moveColumn(price, 0);
    view.sortBy(price, soDescending);
    view.groupBy(country);
    view.setGroupByBox(true);
    IniText ini;
    GridLayoutStorage::store(&view, ini);
    const QString text = ini.toString();
    EXPECT_TRUE(text.startsWith("[Main]"));
    EXPECT_TRUE(text.contains("[tvProducts/colNAME]"));
    EXPECT_FALSE(text.contains("Filter"));

    // The second view has a model of its own with the same fields and no rows: a layout concerns
    // columns and needs no data.
    UnboundTableModel model2{{"ID", "NAME", "COUNTRY", "PRICE", "CREATED"}};
    GridView fresh{ViewKind::Table, "tvProducts"};
    fresh.setDataModel(&model2);
    for (auto *c : view.columns())
        if (c != created)
            fresh.addColumn(c->name(), c->fieldName(), c->caption());
    // The new view lacks colCREATED, which the layout knows, and has colEXTRA, which the layout
    // does not. The count of 5 after restoring is four shared columns and this one: the stored
    // column is not created, and the unknown one is not removed.
    fresh.addColumn("colEXTRA", "ID", "Extra");
    GridLayoutStorage::restore(&fresh, IniText::parse(text));
    EXPECT_EQ(fresh.columnCount(), 5);
    EXPECT_EQ(fresh.column(0)->name(), "colPRICE");
    EXPECT_EQ(fresh.columnByName("colNAME")->width(), 240);
    EXPECT_EQ(fresh.sortedColumns().value(0), fresh.columnByName("colPRICE"));
    EXPECT_EQ(fresh.columnByName("colPRICE")->sortOrder(), soDescending);
    EXPECT_EQ(fresh.groupedColumns().value(0), fresh.columnByName("colCOUNTRY"));
    EXPECT_FALSE(fresh.columnByName("colCOUNTRY")->visible());
    // The visibility before grouping has to survive the store too; with the hidden state alone,
    // ungrouping in the restored view would leave the country hidden.
    EXPECT_TRUE(fresh.columnByName("colCOUNTRY")->wasVisibleBeforeGrouping());
    EXPECT_TRUE(fresh.groupByBox());
}

// Grouping by date relative to today: each day falls into the first period it reaches, seen
// from a Wednesday in mid-March and from a Thursday early in January (whose week and month begin
// in the year before).
TEST(RelativeDateGroups, EachDayTakesThePeriodItFallsInUpToToday)
{
    // Where periods overlap, the narrower one wins. Weeks begin on Monday: from Wednesday 17
    // March, the 15th is this week and the 8th to the 14th last week, although all are in March.
    // From 7 January, 28 December is last week, the 27th last month, and 30 November already
    // older, as it belongs to the year before.
    const struct
    {
        QDate heute, tag;
        const char *periode;
    } faelle[] = {
        {QDate(2027, 3, 17), QDate(2027, 3, 18), "Später"},
        {QDate(2027, 3, 17), QDate(2027, 3, 17), "Heute"},
        {QDate(2027, 3, 17), QDate(2027, 3, 16), "Gestern"},
        {QDate(2027, 3, 17), QDate(2027, 3, 15), "Diese Woche"},
        {QDate(2027, 3, 17), QDate(2027, 3, 14), "Letzte Woche"},
        {QDate(2027, 3, 17), QDate(2027, 3, 8), "Letzte Woche"},
        {QDate(2027, 3, 17), QDate(2027, 3, 7), "Dieser Monat"},
        {QDate(2027, 3, 17), QDate(2027, 3, 1), "Dieser Monat"},
        {QDate(2027, 3, 17), QDate(2027, 2, 28), "Letzter Monat"},
        {QDate(2027, 3, 17), QDate(2027, 2, 1), "Letzter Monat"},
        {QDate(2027, 3, 17), QDate(2027, 1, 31), "Dieses Jahr"},
        {QDate(2027, 3, 17), QDate(2027, 1, 1), "Dieses Jahr"},
        {QDate(2027, 3, 17), QDate(2026, 12, 31), "Älter"},
        {QDate(2027, 1, 7), QDate(2027, 1, 6), "Gestern"},
        {QDate(2027, 1, 7), QDate(2027, 1, 4), "Diese Woche"},
        {QDate(2027, 1, 7), QDate(2027, 1, 2), "Letzte Woche"},
        {QDate(2027, 1, 7), QDate(2026, 12, 28), "Letzte Woche"},
        {QDate(2027, 1, 7), QDate(2026, 12, 27), "Letzter Monat"},
        {QDate(2027, 1, 7), QDate(2026, 11, 30), "Älter"},
        {QDate(2027, 1, 1), QDate(2026, 12, 31), "Gestern"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(relativeDatePeriodName(relativeDatePeriod(f.tag, f.heute)), QString::fromUtf8(f.periode))
            << f.heute.toString(Qt::ISODate).toStdString() << " " << f.tag.toString(Qt::ISODate).toStdString();
    // Going back day by day the period never turns newer, so sorted rows keep their groups whole.
    for (const QDate heute : {QDate(2027, 3, 17), QDate(2027, 1, 7), QDate(2027, 1, 1)}) {
        // The periods are numbered from 0 for the future upwards into the past, so the walk starts
        // three days ahead at the lowest value and may not fall while it goes back nearly two
        // years. A single step down would split one period into two groups of date-sorted rows.
        int vorher = 0;
        for (QDate d = heute.addDays(3); d > heute.addYears(-2); d = d.addDays(-1)) {
            const int p = relativeDatePeriod(d, heute);
            EXPECT_GE(p, vorher) << d.toString(Qt::ISODate).toStdString();
            vorher = p;
        }
    }
}

TEST(IniText, FindsSectionsInAnyCaseAfterParsingAddingAndRemoving)
{
    IniText ini = IniText::parse("[Main]\n[tvA]\nX=1\n[tvA/colB]\nWidth=10\n[TVA]\nX=2\n");
    EXPECT_EQ(ini.value("tva", "x"), "1"); // a second spelling adds to the first section
    // Setting a value in a section that does not exist creates it with this spelling; later
    // accesses find it in any other.
    ini.setValue("tvC/colD", "Width", "30");
    EXPECT_EQ(ini.value("TVC/COLD", "width"), "30");
    // Takes away the section and those below it, named with a slash. The section added after them
    // must still be found, although two before it are gone.
    ini.removeTree("tvA");
    EXPECT_FALSE(ini.hasSection("tvA/colB"));
    EXPECT_FALSE(ini.hasSection("tvA"));
    EXPECT_TRUE(ini.hasSection("tvc/cold"));
    ini.setValue("tvc/cold", "Width", "40");
    // The write through "tvc/cold" changed the existing section instead of adding another, and the
    // list keeps the spelling it was first given.
    EXPECT_EQ(ini.sections(), (QStringList{"Main", "tvC/colD"}));
    EXPECT_EQ(ini.value("tvC/colD", "Width"), "40");
}

TEST(ServerQuery, ComposesConditionAndOrderIntoTheStatement)
{
    ServerQuery q;
    q.filter = "(UPPER(P.NAME) like UPPER(:GF1))";
    q.filtered = true;
    q.orderingItems = QStringList{"SORTINGFIELD=P.NAME asc", "SORTINGFIELD=P.ID desc"};
    // The number of ordering items in force, counted from the first, not an index of one item.
    q.orderingItemNo = 2;
    // The statement's own condition is put in brackets before the filter is joined with "and", so
    // an "or" inside it could not change what the filter applies to. The old "order by" is
    // replaced, not extended.
    EXPECT_EQ(q.compose("select P.* from BAS_PRODUCTS P where (P.ACTIVE = 1) order by P.ID"),
              "select P.* from BAS_PRODUCTS P where ((P.ACTIVE = 1)) and ((UPPER(P.NAME) like UPPER(:GF1)))\norder by P.NAME asc, P.ID desc");
    EXPECT_EQ(q.compose("select * from BAS_PRODUCTS"),
              "select * from BAS_PRODUCTS\nwhere (UPPER(P.NAME) like UPPER(:GF1))\norder by P.NAME asc, P.ID desc");
    // The where inside the brackets belongs to the inner select. The filter has to join the outer
    // condition and stand before "group by", since SQL allows no where behind it.
    EXPECT_EQ(q.compose("select X, count(*) from T where (select 1 from R where R.A = T.A) = 1 group by X"),
              "select X, count(*) from T where ((select 1 from R where R.A = T.A) = 1) and ((UPPER(P.NAME) like UPPER(:GF1)))\n"
              "group by X\norder by P.NAME asc, P.ID desc");
    // The inner select yields at most 4001 rows, so the count stops there however large the table
    // is. The filter is kept, as it changes the count; the ordering is dropped, as it cannot.
    EXPECT_EQ(q.countSql("select * from T order by A", 4001),
              "select count(*) from (select first 4001 1 as C from (select * from T\nwhere (UPPER(P.NAME) like UPPER(:GF1))) Q1) Q2");
    q.clearFilter();
    q.clearOrdering();
    // The words in quotes are text, not a clause. With neither filter nor order the statement
    // comes back unchanged.
    EXPECT_EQ(q.compose("select * from T where 'order by' = A"), "select * from T where 'order by' = A");
}

// With the heads' key named, an ordered statement sorts the keys with only the joins its order and
// condition ask, and reads the heads and the other joins by key behind that; a statement of
// another form is composed as without the key.
TEST(ServerQuery, SortsTheKeysWithTheJoinsTheOrderAsksAndReadsTheRestByKey)
{
    // Two left joins that do not narrow the heads, a computed column from one of them and one from
    // the heads: enough to see which parts a given order pulls in to the keys and which stay
    // outside.
    const QString base = "select H.*, C.NO, coalesce(P.S, 3) as S, H.A + 1 as B\nfrom HEADS H\nleft join CONTACTS C on H.CID = C.ID\n"
                         "left join INFO P on H.ID = P.HID\nwhere (H.ID + 0 > 0)";
    ServerQuery q;
    q.sortKeyField = "ID";
    q.orderingItems = QStringList{"SORTINGFIELD=C.NO desc"};
    q.orderingItemNo = 1;
    // The order needs C.NO, so CONTACTS is joined inside and its column carried out as SORT$K.NO,
    // while INFO is joined outside. The condition and the order stand inside only. The key is
    // named with the heads' alias and follows the last item's direction, here descending.
    EXPECT_EQ(q.compose(base), "select H.*, SORT$K.NO, coalesce(P.S, 3) as S, H.A + 1 as B\nfrom (select H.ID as SORT$KEY, C.NO\nfrom HEADS H\n"
                               "left join CONTACTS C on H.CID = C.ID\nwhere (H.ID + 0 > 0)\norder by C.NO desc, H.ID desc) SORT$K\n"
                               "left join HEADS H on H.ID = SORT$K.SORT$KEY\nleft join INFO P on H.ID = P.HID");
    // A column of the select list by its name, and a condition on the other join.
    q.orderingItems = QStringList{"SORTINGFIELD=B asc"};
    q.filter = "(P.S = :GF1)";
    q.filtered = true;
    // B is H.A + 1, so the expression is computed inside and read outside by its name. The filter
    // on P.S pulls INFO inside, and with it the coalesce that reads from it; CONTACTS is no longer
    // needed there and moves out.
    EXPECT_EQ(q.compose(base), "select H.*, C.NO, SORT$K.S, SORT$K.B\nfrom (select H.ID as SORT$KEY, coalesce(P.S, 3) as S, H.A + 1 as B\n"
                               "from HEADS H\nleft join INFO P on H.ID = P.HID\nwhere ((H.ID + 0 > 0)) and ((P.S = :GF1))\norder by B asc, H.ID asc) SORT$K\n"
                               "left join HEADS H on H.ID = SORT$K.SORT$KEY\nleft join CONTACTS C on H.CID = C.ID");
    // A column of a join the select list does not show; an inner join stays with the keys, as it
    // narrows them.
    q.clearFilter();
    q.orderingItems = QStringList{"SORTINGFIELD=C.CITY asc"};
    // C.CITY only orders, so CONTACTS is joined inside and nothing of it is read outside. A.ZIP is
    // carried out because its inner join is not repeated.
    EXPECT_EQ(q.compose("select H.*, A.ZIP from HEADS H\ninner join ADDR A on A.ID = H.AID\nleft join CONTACTS C on H.CID = C.ID\n"
                        "left join INFO P on H.ID = P.HID"),
              "select H.*, SORT$K.ZIP\nfrom (select H.ID as SORT$KEY, A.ZIP\nfrom HEADS H\ninner join ADDR A on A.ID = H.AID\n"
              "left join CONTACTS C on H.CID = C.ID\norder by C.CITY asc, H.ID asc) SORT$K\nleft join HEADS H on H.ID = SORT$K.SORT$KEY\n"
              "left join INFO P on H.ID = P.HID");
    // An inner join on the joined table's own key narrows the keys inside and is read again by key
    // outside: only the column the order asks is sorted; one not declared so stays whole inside.
    const QString schluessel = "select H.*, A.ZIP, A.CITY, A.MAIL from HEADS H\ninner join ADDR A on H.AID = A.ID\nwhere (H.T = :T)";
    q.orderingItems = QStringList{"SORTINGFIELD=A.CITY desc"};
    q.keyJoins = QStringList{"A"};
    // ADDR appears twice: inside as the inner join that drops heads without an address, outside as
    // a left join, since the keys arriving there are already narrowed. ZIP and MAIL come from the
    // outer one and are not dragged through the sort.
    EXPECT_EQ(q.compose(schluessel), "select H.*, A.ZIP, SORT$K.CITY, A.MAIL\nfrom (select H.ID as SORT$KEY, A.CITY\nfrom HEADS H\n"
                                     "inner join ADDR A on H.AID = A.ID\nwhere (H.T = :T)\norder by A.CITY desc, H.ID desc) SORT$K\n"
                                     "left join HEADS H on H.ID = SORT$K.SORT$KEY\nleft join ADDR A on H.AID = A.ID");
    q.keyJoins.clear();
    // The same statement without the declaration: ADDR is joined once, inside, so its three
    // columns all pass through the sorted rows.
    EXPECT_EQ(q.compose(schluessel), "select H.*, SORT$K.ZIP, SORT$K.CITY, SORT$K.MAIL\nfrom (select H.ID as SORT$KEY, A.ZIP, A.CITY, A.MAIL\n"
                                     "from HEADS H\ninner join ADDR A on H.AID = A.ID\nwhere (H.T = :T)\norder by A.CITY desc, H.ID desc) SORT$K\n"
                                     "left join HEADS H on H.ID = SORT$K.SORT$KEY");
    // Its join naming a third table keeps it whole inside as well.
    q.keyJoins = QStringList{"A"};
    const QString dritte = "select H.*, A.CITY from HEADS H\ninner join ADDR A on H.AID = A.ID and A.K = C.K\n"
                           "left join CONTACTS C on H.CID = C.ID";
    // The join condition also reads from CONTACTS, so that table is needed inside too, and the
    // outer select is left with the heads alone.
    EXPECT_EQ(q.compose(dritte), "select H.*, SORT$K.CITY\nfrom (select H.ID as SORT$KEY, A.CITY\nfrom HEADS H\n"
                                 "inner join ADDR A on H.AID = A.ID and A.K = C.K\nleft join CONTACTS C on H.CID = C.ID\n"
                                 "order by A.CITY desc, H.ID desc) SORT$K\nleft join HEADS H on H.ID = SORT$K.SORT$KEY");
    q.keyJoins.clear();
    // Equal values keep one order: the key ends the order the way of its last item, once; an
    // order that holds the key already is whole, and items past the one in force stay out.
    const QString kurz = "select H.*, H.CITY from HEADS H";
    // In the second case one item is in force, so H.NO is left out and the key takes "desc" from
    // H.CITY. In the last one the bare "id" counts as the key in spite of its case and missing
    // alias, and no H.ID is added.
    const struct
    {
        QStringList items;
        int inForce;
        const char *order;
    } faelle[] = {{{"SORTINGFIELD=H.CITY asc", "SORTINGFIELD=H.NO desc"}, 2, "order by H.CITY asc, H.NO desc, H.ID desc"},
                  {{"SORTINGFIELD=H.CITY desc", "SORTINGFIELD=H.NO asc"}, 1, "order by H.CITY desc, H.ID desc"},
                  {{"SORTINGFIELD=H.CITY asc", "SORTINGFIELD=H.ID desc"}, 2, "order by H.CITY asc, H.ID desc"},
                  {{"SORTINGFIELD=H.CITY asc", "SORTINGFIELD=id asc"}, 2, "order by H.CITY asc, id asc"}};
    for (const auto &f : faelle) {
        q.orderingItems = f.items;
        q.orderingItemNo = f.inForce;
        EXPECT_EQ(q.compose(kurz), "select H.*, SORT$K.CITY\nfrom (select H.ID as SORT$KEY, H.CITY\nfrom HEADS H\n" + QString(f.order)
                                       + ") SORT$K\nleft join HEADS H on H.ID = SORT$K.SORT$KEY")
            << f.order;
    }
    // A statement of another form is sorted as it stands, and still ends with the key: of its
    // first table, qualified as that table is named (a procedure's arguments skipped), a union's
    // by the column's name alone.
    q.orderingItems = QStringList{"SORTINGFIELD=A.CITY desc"};
    q.orderingItemNo = 1;
    // The same query without a key field. Given the expected key as an ordinary ordering item, it
    // must compose the same text as q, which finds the key by itself.
    ServerQuery ohne = q;
    ohne.sortKeyField.clear();
    // The second text is the key as the order should name it: by alias if there is one, else by
    // the table's or procedure's name. A derived table as first source gets the bare column name,
    // like a union.
    const struct
    {
        const char *sql, *key;
    } andere[] = {{"select * from HEADS H order by H.ID", "H.ID"},
                  {"select distinct H.* from HEADS H", "H.ID"},
                  {"select H.* from HEADS H union select H.* from OLD H", "ID"},
                  {"select H.*, count(*) from HEADS H group by H.ID", "H.ID"},
                  {"select H.* from HEADS H rows 10", "H.ID"},
                  {"select H.*, H.A + 1 from HEADS H", "H.ID"},
                  {"select * from VIE_HEADS\nwhere (CITY > '')", "VIE_HEADS.ID"},
                  {"select X.* from HEADS_WITH_SUMS(:K, null) X\n", "X.ID"},
                  {"select *\nfrom HEADS_WITH_SUMS(3)\nwhere (ID > 0)", "HEADS_WITH_SUMS.ID"},
                  {"select X.* from (select H.ID, H.CITY from HEADS H) X order by X.ID", "ID"},
                  {"select HEADS.ID, HEADS.NO from HEADS\nleft join CONTACTS on HEADS.CID = CONTACTS.ID", "HEADS.ID"}};
    for (const auto &f : andere) {
        ServerQuery mitSchluessel = ohne;
        // Descending, because the key follows the direction of the last item, A.CITY desc.
        mitSchluessel.orderingItems << QStringLiteral("SORTINGFIELD=%1 desc").arg(f.key);
        // Both items must be in force, or the appended key would be left out of the order.
        mitSchluessel.orderingItemNo = 2;
        EXPECT_EQ(q.compose(f.sql), mitSchluessel.compose(f.sql)) << f.sql;
    }
    // A selectable procedure as the first source is never read again by key: sorted as it stands,
    // the key last, though its form would take the keys first.
    ServerQuery prozedur = q;
    // Turns off the form with the keys first but keeps the key as the last ordering item. The
    // check after it shows that the same statement does take that form while the setting is left
    // alone.
    prozedur.keysFirst = false;
    EXPECT_EQ(prozedur.compose("select V.*, C.NO from ROWS_OF_ALL V left join CONTACTS C on V.CID = C.ID"),
              "select V.*, C.NO from ROWS_OF_ALL V left join CONTACTS C on V.CID = C.ID\norder by A.CITY desc, V.ID desc");
    EXPECT_TRUE(q.compose("select V.*, C.NO from ROWS_OF_ALL V left join CONTACTS C on V.CID = C.ID").contains("SORT$K"));
    // An order that holds the key already, or none, is left as it is.
    q.orderingItems = QStringList{"SORTINGFIELD=VIE_HEADS.ID asc"};
    // The single item already is the key, so it is not repeated. Without any order none is made up
    // for the key's sake either, as the last check shows.
    EXPECT_EQ(q.compose("select * from VIE_HEADS"), "select * from VIE_HEADS\norder by VIE_HEADS.ID asc");
    q.clearOrdering();
    EXPECT_EQ(q.compose("select * from VIE_HEADS"), "select * from VIE_HEADS");
}

TEST_F(Products, GridControlShowsTheActiveViewAndSortsOnHeaderClick)
{
    GridControl grid;
    GridView *v = grid.addView(ViewKind::Table, "tv");
    v->setDataModel(&model);
    auto *n = v->addColumn("colNAME", "NAME", "Name");
    auto *p = v->addColumn("colPRICE", "PRICE", "Preis");
    v->setFilterRowVisible(true);
    v->setFooter(true);
    v->footerSummaries.push_back({p, SummaryKind::Sum, {}});
    grid.resize(600, 400);
    grid.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.filterRowHeight(), 30);
    EXPECT_GT(grid.rowHeight(), 0);
    // The first click on a head sorts upwards, the second turns the order round, so row 0 shows
    // first the lowest price, 1.25, and then the highest, 10.0. Column 1 is the price, counted
    // among the view's columns and not the model's fields.
    grid.clickHeader(p);
    EXPECT_EQ(grid.value(0, 1).toDouble(), 1.25);
    grid.clickHeader(p);
    EXPECT_EQ(grid.value(0, 1).toDouble(), 10.0);
    // With Shift the name joins the sorting by price instead of replacing it.
    grid.clickHeader(n, Qt::ShiftModifier);
    EXPECT_EQ(v->sortedColumns().size(), 2);
    EXPECT_EQ(v->footerTextForColumn(p), "21,5");
    // The header has a section for each model field. Those without a column are hidden, so the
    // name starts at 0 although ID lies before it, and the price follows after the name's 100
    // pixels.
    EXPECT_EQ(grid.body()->header()->isSectionHidden(0), true); // ID has no column
    EXPECT_EQ(grid.columnX(n), 0);
    EXPECT_EQ(grid.columnX(p), 100);
}

TEST_F(Products, BestFitHonoursColumnsThatCannotBeSized)
{
    GridControl grid;
    GridView *v = grid.addView(ViewKind::Table, "tv");
    v->setDataModel(&model);
    auto *n = v->addColumn("colNAME", "NAME", "Name");
    auto *p = v->addColumn("colPRICE", "PRICE", "Preis");
    n->setWidth(400);
    p->setWidth(300);
    // Best fit may shrink the name from 400 towards its content, but has to leave this width at
    // 300 although the prices need far less.
    p->setHorzSizing(false);
    grid.resize(900, 300);
    grid.show();
    QCoreApplication::processEvents();
    grid.applyBestFit();
    EXPECT_LT(n->width(), 400);
    EXPECT_GE(n->width(), n->minWidth());
    EXPECT_EQ(p->width(), 300);
    // The width is kept in the column and in the header section, and fitting has to change both
    // alike.
    EXPECT_EQ(grid.body()->header()->sectionSize(n->sourceColumn()), n->width());
}

TEST_F(Products, CardViewShowsACardPerRecordOnTheViewsRows)
{
    GridView cards(ViewKind::Card, "cvProducts");
    cards.setDataModel(&model);
    cards.addColumn("rowNAME", "NAME", "Name");
    cards.addColumn("rowPRICE", "PRICE", "Preis");
    cards.setCardWidth(180);
    // Built on a view that outlives it: declared after the cards view, the widget is destroyed
    // first. The view has a second set of columns over the fixture's model and sorts apart from
    // the fixture's own view.
    GridCardView widget(&cards);
    widget.resize(600, 400);
    widget.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.model()->rowCount(), 5);
    const QRect first = widget.visualRect(widget.model()->index(0, 0));
    EXPECT_EQ(first.width(), 180);
    EXPECT_EQ(first.height(), widget.cardHeight());
    // Sorting goes through the view, not the widget; the dearest product, Ananas at 10.0, then
    // takes the first card's row.
    cards.sortBy(cards.columnByName("rowPRICE"), soDescending);
    EXPECT_EQ(cards.displayText(0, cards.columnByName("rowNAME")), "Ananas");
}

TEST_F(Products, ARowDisplayTextSeesTheOtherCellsOfItsRowAlsoAfterSorting)
{
    // The row passed in is a view row, so the other cell is read through the view. Sorted by
    // falling price, row 0 is Ananas from AT; taken for a model row it would be Äpfel and show DE.
    price->editor().onGetRowDisplayText = [this](int row, const QVariant &v) {
        return view.value(row, country).toString() + QLatin1Char(' ') + QString::number(v.toDouble(), 'f', 2);
    };
    // Set beside the handler above to show which one goes first: with a row known, the row
    // handler's text is shown.
    price->editor().onGetDisplayText = [](const QVariant &) { return QStringLiteral("ohne Zeile"); };
    view.sortBy(price, soDescending);
    EXPECT_EQ(view.displayText(0, price), QStringLiteral("AT 10.00"));
    EXPECT_EQ(view.displayText(4, price), QStringLiteral("AT 1.25"));
    // Without the row (a summary, an export of a value) the plain handler serves.
    EXPECT_EQ(price->displayText(2.5), QStringLiteral("ohne Zeile"));
}

TEST(ColumnFormat, AmountPatternsWithAQuotedSymbolShowTheSymbolWithoutQuotes)
{
    UnboundTableModel model{{"ID", "PRICE"}};
    GridView view(ViewKind::Table, "tv");
    view.setDataModel(&model);
    GridColumn *price = view.addColumn("colPRICE", "PRICE", "Preis");
    // The part before the semicolon is for positive numbers, the part after it for negative ones
    // and brings its own minus sign. The pattern is written with a point for decimals and a comma
    // for grouping, but the output is German: -1234.5 gives "-1.234,50 €".
    price->editor().displayFormat = QStringLiteral("#,0.00 \"€\";-#,0.00 \"€\"");
    EXPECT_EQ(price->displayText(59.0), QStringLiteral("59,00 €"));
    EXPECT_EQ(price->displayText(-1234.5), QStringLiteral("-1.234,50 €"));
    // Places marked # are shown only if needed, so 12.5 has one decimal. The percent sign is mere
    // text here: the value is not multiplied by 100.
    price->editor().displayFormat = QStringLiteral(",0.## %");
    EXPECT_EQ(price->displayText(12.5), QStringLiteral("12,5 %"));
}

TEST_F(Products, AFooterValueGivenAfterTheSummaryHoldsUntilTheRowsAreReadAnew)
{
    view.footerSummaries.push_back({price, SummaryKind::Sum, {}});
    EXPECT_DOUBLE_EQ(view.footerValue(0).toDouble(), 21.5);
    int gefragt = 0;
    // Runs once the sums are made, so a value set here replaces the sum just computed. Setting it
    // does not start the summary again: the counter stands at 1 after the rows are changed.
    view.onAfterSummary = [&](GridView *v) {
        ++gefragt;
        v->setFooterValue(0, 100.0 * gefragt);
    };
    // The new row alone would sum to 2.5; the footer shows the hook's 100 instead, both as value
    // and as text.
    model.setRows({{1, "Äpfel", "DE", 2.5, QDateTime()}});
    EXPECT_EQ(gefragt, 1);
    EXPECT_DOUBLE_EQ(view.footerValue(0).toDouble(), 100.0);
    EXPECT_EQ(view.footerText(0), price->displayText(100.0));
    // New rows: the value given before is forgotten, the hook gives the next one.
    view.onAfterSummary = nullptr;
    // Without the hook the footer must return to the real sum, 2.5 + 3.0, and not keep the 100
    // given for the earlier rows.
    model.setRows({{1, "Äpfel", "DE", 2.5, QDateTime()}, {2, "Birnen", "DE", 3.0, QDateTime()}});
    EXPECT_DOUBLE_EQ(view.footerValue(0).toDouble(), 5.5);
    view.setFooterValue(0, 7.0);
    view.setFooterValue(0, QVariant());
    EXPECT_DOUBLE_EQ(view.footerValue(0).toDouble(), 5.5) << "an invalid value shows the sum again";
}

TEST_F(Products, AFooterFormatPlacesTheValueOrStandsInForIt)
{
    // An empty format shows the value alone, one with %s puts it at that place, and one without %s
    // is shown as it stands.
    view.footerSummaries.push_back({price, SummaryKind::Sum, {}});
    view.footerSummaries.push_back({price, SummaryKind::Sum, QStringLiteral("Summe: %s")});
    view.footerSummaries.push_back({price, SummaryKind::Sum, QStringLiteral("---")});
    EXPECT_EQ(view.footerText(0), price->displayText(21.5));
    EXPECT_EQ(view.footerText(1), QStringLiteral("Summe: ") + price->displayText(21.5));
    // A user who may not see amounts gets the dashes alone, not the sum behind them.
    EXPECT_EQ(view.footerText(2), QStringLiteral("---"));
}

// The proxies hold on to their source: a new source shows its rows, pass-through or mapped,
// and a source that is gone leaves empty proxies, not dangling ones.
TEST(ProxyChain, FollowsANewSourceAndShowsNothingOnceTheSourceIsGone)
{
    // The chain is wired from filter to sort to group before there is any source, so the later
    // proxies have to learn of rows that arrive through the first.
    FilterProxy filter;
    SortProxy sort;
    GroupProxy group;
    sort.setSourceModel(&filter);
    group.setSourceModel(&sort);
    const auto shown = [&group] {
        QStringList r;
        for (int i = 0; i < group.rowCount(); ++i)
            r << group.index(i, 0).data(Qt::DisplayRole).toString();
        return r;
    };
    // Held by a unique_ptr so that the test can destroy the source while the proxies still point
    // to it.
    auto first = std::make_unique<UnboundTableModel>(QStringList{"NAME"});
    first->setRows({{"a"}, {"b"}});
    filter.setSourceModel(first.get());
    EXPECT_EQ(shown(), QStringList({"a", "b"}));
    auto second = std::make_unique<UnboundTableModel>(QStringList{"NAME"});
    second->setRows({{"x"}, {"y"}, {"z"}});
    // Both modes go through the same swap there and back. The sources differ in length, three rows
    // against two, so a row mapping left from the other source would show as missing or surplus
    // rows.
    for (bool passThrough : {false, true}) {
        filter.setPassThrough(passThrough);
        sort.setPassThrough(passThrough);
        filter.setSourceModel(second.get());
        EXPECT_EQ(shown(), QStringList({"x", "y", "z"})) << passThrough;
        filter.setSourceModel(first.get());
        EXPECT_EQ(shown(), QStringList({"a", "b"})) << passThrough;
    }
    // The loop ended on this source, so the one in use is destroyed. The filter has to let go of
    // it, and the proxies behind it must report no rows and no columns.
    first.reset();
    EXPECT_EQ(filter.sourceModel(), nullptr);
    EXPECT_EQ(group.rowCount(), 0);
    EXPECT_EQ(group.columnCount(), 0);
    EXPECT_FALSE(filter.mapToSource(filter.index(0, 0)).isValid());
}

// A column shows the model's field of its name, whatever the spelling's case; of two fields of
// one name the first; none without such a field; and follows a field name changed later and a
// model of other fields.
TEST(ColumnBinding, AColumnShowsTheFirstFieldOfItsNameInAnyCase)
{
    UnboundTableModel model{{"ID", "Name", "NAME", "Land"}};
    model.setRows({{1, "erster", "zweiter", "DE"}});
    UnboundTableModel other{{"LAND", "ID"}};
    other.setRows({{"AT", 7}});
    GridView view{ViewKind::Table, "tv"};
    view.setDataModel(&model);
    struct Case { const char *field; int section; };
    // The second value is the expected model section, -1 for none. "NAME" gets 1 and not 2: the
    // earlier field "Name" wins over the exact spelling behind it. An empty field name binds to
    // nothing.
    const Case cases[] = {{"ID", 0}, {"name", 1}, {"NAME", 1}, {"LAND", 3}, {"land", 3}, {"PLZ", -1}, {"", -1}};
    QList<GridColumn *> columns;
    for (const Case &c : cases)
        columns << view.addColumn(QStringLiteral("col%1").arg(columns.size()), QString::fromLatin1(c.field), QStringLiteral("x"));
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns[i]->sourceColumn(), cases[i].section) << cases[i].field;
    EXPECT_EQ(view.value(0, columns[2]).toString(), QStringLiteral("erster"));

    // The column was bound to nothing as PLZ; a new field name is looked up at once, without
    // setting the model again.
    columns[5]->setFieldName(QStringLiteral("Land"));
    EXPECT_EQ(columns[5]->sourceColumn(), 3);
    view.setDataModel(&other);
    // The new model has LAND at 0 and ID at 1. The name columns lose their field, and column 5
    // follows the field name given just before, not its first one.
    const int afterwards[] = {1, -1, -1, 0, 0, 0, -1};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns[i]->sourceColumn(), afterwards[i]) << i;
    EXPECT_EQ(view.value(0, columns[0]).toInt(), 7);
}

// A grouped view whose table gets its fields while the view is held for an update (a table
// opened inside beginUpdate) shows the groups once the update ends.
TEST(ColumnBinding, FieldsArrivingInsideAnUpdateStillGroupAtItsEnd)
{
    // Starts without any columns, so the view's columns and its grouping are set up before there
    // is a field to bind them to.
    QStandardItemModel model;
    GridView view{ViewKind::Table, "tv"};
    view.setDataModel(&model);
    GridColumn *land = view.addColumn("colLAND", "LAND", "Land");
    view.addColumn("colNAME", "NAME", "Name");
    view.groupBy(land);
    view.beginUpdate();
    model.setColumnCount(2);
    // Columns are matched by the field name stored in the header under this role. It comes after
    // setColumnCount, since a model without columns has no header section to store it in.
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("LAND"), FieldNameRole);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("NAME"), FieldNameRole);
    for (const auto &[l, n] : {std::pair{"DE", "Äpfel"}, std::pair{"AT", "Birnen"}, std::pair{"DE", "Zwetschgen"}})
        model.appendRow({new QStandardItem(QString::fromUtf8(l)), new QStandardItem(QString::fromUtf8(n))});
    view.endUpdate();
    EXPECT_EQ(land->sourceColumn(), 0);
    // Stops the test if the view stayed empty, which would otherwise show only as a missing list
    // of groups.
    ASSERT_GT(view.rowCount(), 0);
    QStringList gruppen;
    for (int i = 0; i < view.rowCount(); ++i)
        if (view.rowKind(i) == RowKind::Group)
            gruppen << view.groupCaption(i);
    // The DE rows are not neighbours in the model, with AT between them, yet make one group:
    // grouping also orders the rows. With no group summaries the captions have no brackets.
    EXPECT_EQ(gruppen, (QStringList{QStringLiteral("Land : AT"), QStringLiteral("Land : DE")}));
}
