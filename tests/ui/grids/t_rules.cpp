/*
 * Exercises the helper functions around the grids: filter clauses, standard settings, ordering
 * items, names of stored properties, pixel positions, checks on rows and positions, menu entries
 * and column setup. The tests of the Rules fixture share one database of twelve items, while the
 * others build their views on models in memory or on plain structures. Most helpers take a grid,
 * view or menu pointer, and null is passed to many of them to fix the result they give then.
 * Expected values are written out, so a changed rule shows up as a changed string, index or return
 * code.
 */
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridPositionHelpers.h"
#include "ui/grids/GridSelection.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ItemsDatabase.h"
#include "Printers.h"
#include "platform/ui/grid/GridViewRepository.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

using namespace grid;

namespace {

class Rules : public ::testing::Test
{
protected:
    // Twelve items; the record counts 12 and 4 further down depend on this number.
    static void SetUpTestSuite() { database = makeItemsDatabase(12).release(); }
    static void TearDownTestSuite() { delete database; database = nullptr; }
    static testsupport::FreshDatabase *database;
};

testsupport::FreshDatabase *Rules::database = nullptr;

} // namespace

TEST_F(Rules, FilterCriteriaBecomeClausesWithTypedParameters)
{
    ItemsGrid g(database->connection(), "select ID, NAME, PRICE, CREATED from GRID_ITEMS");
    g.model.open();
    // The filter values of one round with the clause and the parameters they must produce.
    // Parameters are numbered by item, and a date takes two of them, with the endings A and B.
    struct Case
    {
        QVector<QPair<GridColumn *, QVariant>> items;
        QString clause;
        QVariantMap params;
    };
    const QDate day(2024, 3, 5);
    // Text is searched anywhere in the value: "12", "%12" and "12%" all give "%12%", and a typed
    // underscore is escaped so that it matches only itself. For PRICE the decimals typed decide
    // the precision: "19,5" rounds to one place and so also finds 19.46, while "100" cuts the
    // decimals off and also finds 100.75. A date becomes a range from midnight up to, but not
    // including, the next midnight, so rows with a time of day are found. The integer ID is
    // compared as it is.
    const std::vector<Case> cases = {
        {{{g.name, "12"}}, "(UPPER(GRID_ITEMS.NAME) like UPPER(CAST(:GRIDFILTER1 AS VARCHAR(100))) escape '\\')", {{"GRIDFILTER1", "%12%"}}},
        {{{g.name, "%12"}}, "(UPPER(GRID_ITEMS.NAME) like UPPER(CAST(:GRIDFILTER1 AS VARCHAR(100))) escape '\\')", {{"GRIDFILTER1", "%12%"}}},
        {{{g.name, "12%"}}, "(UPPER(GRID_ITEMS.NAME) like UPPER(CAST(:GRIDFILTER1 AS VARCHAR(100))) escape '\\')", {{"GRIDFILTER1", "%12%"}}},
        {{{g.name, "O'Neil_1"}}, "(UPPER(GRID_ITEMS.NAME) like UPPER(CAST(:GRIDFILTER1 AS VARCHAR(100))) escape '\\')", {{"GRIDFILTER1", "%O'Neil\\_1%"}}},
        {{{g.price, "19,5"}, {g.created, day}},
         "(ROUND(GRID_ITEMS.PRICE, 1) = :GRIDFILTER1) and (GRID_ITEMS.CREATED >= :GRIDFILTER2A) and (GRID_ITEMS.CREATED < :GRIDFILTER2B)",
         {{"GRIDFILTER1", 19.5}, {"GRIDFILTER2A", QDateTime(day, QTime(0, 0))}, {"GRIDFILTER2B", QDateTime(day.addDays(1), QTime(0, 0))}}},
        {{{g.price, "100"}}, "(TRUNC(GRID_ITEMS.PRICE, 0) = :GRIDFILTER1)", {{"GRIDFILTER1", 100.0}}},
        {{{g.id, "7"}}, "(GRID_ITEMS.ID = :GRIDFILTER1)", {{"GRIDFILTER1", 7LL}}},
    };
    for (const auto &c : cases) {
        // Without this the values of the previous case would stay in the view and add clauses of
        // their own.
        g.view->clearFilter();
        for (const auto &item : c.items)
            g.view->setFilterValue(item.first, item.second);
        ServerQuery q;
        TGridViewEreignisse::filterBedingungErstellen(g.view, q);
        EXPECT_EQ(q.filter, c.clause);
        EXPECT_EQ(q.filterParams, c.params) << c.clause.toStdString();
    }
    g.view->clearFilter();
    g.view->setFilterValue(g.id, "sieben");
    ServerQuery q;
    // Text that is no number cannot be compared with the integer ID; the helper throws instead of
    // dropping the criterion.
    EXPECT_THROW(TGridViewEreignisse::filterBedingungErstellen(g.view, q), std::exception);
}

TEST_F(Rules, AGroupedViewOrOneOutsideGridModeFiltersItself)
{
    ItemsGrid g(database->connection());
    g.model.open();
    GridStandardEinstellungenSetzen(&g.grid, nullptr);
    // With no handler in place the view does the filtering itself, which is why the server query
    // stays unfiltered below although a filter value is set.
    EXPECT_FALSE(g.view->onFilterBeforeChange);
    g.view->setFilterValue(g.name, "artikel 1");
    EXPECT_FALSE(g.model.serverQuery().filtered);
    EXPECT_EQ(g.view->recordCount(), 4); // 1, 10, 11, 12
    // The count follows the view's own filter: 4 with it, all 12 once it is cleared.
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 4);
    g.view->clearFilter();
    EXPECT_EQ(GridDatensatzAnzahlErmitteln(g.view), 12);
    // Both or neither of grid and repository: nothing happens.
    GridViewRepository repo;
    GridView *r = repo.addView(ViewKind::Table, "tvLookup");
    r->setColumnFiltering(true);
    GridStandardEinstellungenSetzen(&g.grid, &repo);
    GridStandardEinstellungenSetzen(nullptr, nullptr);
    EXPECT_TRUE(r->columnFiltering());
    // The repository alone is a valid call, and its views get the settings; column filtering goes
    // off here.
    GridStandardEinstellungenSetzen(nullptr, &repo);
    EXPECT_FALSE(r->columnFiltering());
}

TEST_F(Rules, ColumnEditorRulesOfTheStandardSettings)
{
    GridControl grid;
    UnboundTableModel model({"AMOUNT", "WHEN", "DONE", "NOTE", "STATE"});
    model.setValueTypes({"Float", "DateTime", "Boolean", "String", "Integer"});
    // Two view kinds with the same columns, because the rules differ by kind: the Float column
    // gets a currency editor in the banded view and none in the plain table.
    GridView *table = grid.addView(ViewKind::DBTable, "tvTable");
    GridView *banded = grid.addView(ViewKind::DBBandedTable, "tvBanded");
    for (GridView *v : {table, banded}) {
        v->setDataModel(&model);
        v->addColumn("colAMOUNT", "AMOUNT");
        v->addColumn("colWHEN", "WHEN");
        v->addColumn("colDONE", "DONE")->setEditorKind(EditorKind::CheckBox);
        v->addColumn("colNOTE", "NOTE")->setEditorKind(EditorKind::Memo);
        v->addColumn("colSTATE", "STATE")->setEditorKind(EditorKind::ImageComboBox);
    }
    // Delayed is the designed mode; it differs from what the drop-down switches to, so its return
    // can be seen later.
    table->setFilterRowApplyChanges(FilterApplyMode::Delayed);
    banded->setFilterRowApplyChanges(FilterApplyMode::Delayed);
    GridStandardEinstellungenSetzen(&grid, nullptr);
    EXPECT_EQ(table->columnByName("colAMOUNT")->editorKind(), EditorKind::None);
    EXPECT_EQ(banded->columnByName("colAMOUNT")->editorKind(), EditorKind::Currency);
    EXPECT_EQ(table->columnByName("colWHEN")->editorKind(), EditorKind::Date);
    EXPECT_EQ(table->columnByName("colWHEN")->editor().clearKey, 46);
    EXPECT_TRUE(table->columnByName("colDONE")->editor().immediatePost);
    EXPECT_FALSE(table->columnByName("colNOTE")->editor().wantReturns);
    EXPECT_TRUE(table->columnByName("colNOTE")->editor().autoSelect);
    EXPECT_EQ(table->columnByName("colNOTE")->editor().clearKey, 0);
    EXPECT_FALSE(table->columnFiltering());
    EXPECT_FALSE(table->filterBoxVisible());

    // The drop-down of the filter row applies at once, and the designed mode comes back.
    table->setFilterRowVisible(true);
    GridColumn *state = table->columnByName("colSTATE");
    ASSERT_TRUE(state->editor().onPopup);
    // The handlers are called directly, with no drop-down on screen. onPopup has to come first, as
    // onCloseUp puts back the mode that was in force before it.
    state->editor().onPopup(state);
    EXPECT_EQ(table->filterRowApplyChanges(), FilterApplyMode::Immediately);
    state->editor().onCloseUp(state);
    EXPECT_EQ(table->filterRowApplyChanges(), FilterApplyMode::Delayed);

    // Ctrl+numeric plus/minus open and close all groups; without Ctrl nothing happens.
    model.setRows({{1.0, QDateTime(), true, "a", 1}, {2.0, QDateTime(), false, "b", 2}});
    // The two rows have different notes, so there are two groups. Closed they count as 2 rows,
    // opened as 4: two group rows and one data row in each.
    table->groupBy(table->columnByName("colNOTE"));
    auto &ev = glGridViewEreignisse();
    ev.cxGridViewKeyDownGrouping(table, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(table->rowCount(), 2);
    ev.cxGridViewKeyDownGrouping(table, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(table->rowCount(), 4);
    ev.cxGridViewKeyDownGrouping(table, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(table->rowCount(), 2);
}

TEST_F(Rules, OrderingItemsFromTheSortOrder)
{
    ItemsGrid g(database->connection(), "select ID, NAME, PRICE * 2 as DOUBLED, ID + 1 as NEXTID from GRID_ITEMS");
    GridColumn *doubled = g.view->addColumn("colDOUBLED", "DOUBLED");
    GridColumn *next = g.view->addColumn("colNEXTID", "NEXTID");
    g.view->sortBy(doubled, soAscending);
    // The last argument true adds this column to the sort order. The later sortBy without it
    // replaces the order, leaving one item.
    g.view->sortBy(next, soDescending, true);
    // Before the first open the columns are learnt from the prepared statement.
    GridSortierungAufDatasetUebertragen(&g.model, g.view, "BAS_PRODUCTS");
    // Both columns are expressions without a table of origin, so they are qualified with the table
    // name passed in.
    EXPECT_EQ(g.model.serverQuery().orderingItems,
              (QStringList{"SORTINGFIELD=BAS_PRODUCTS.DOUBLED asc", "SORTINGFIELD=BAS_PRODUCTS.NEXTID desc"}));
    EXPECT_EQ(g.model.serverQuery().orderingItemNo, 2);
    g.view->sortBy(g.name, soAscending);
    GridSortierungAufDatasetUebertragen(&g.model, g.view, "BAS_PRODUCTS");
    // NAME does have an origin, GRID_ITEMS, and that wins over the BAS_PRODUCTS passed in.
    EXPECT_EQ(g.model.serverQuery().orderingItems, (QStringList{"SORTINGFIELD=GRID_ITEMS.NAME asc"}));
    GridSortierungAufDatasetUebertragen(nullptr, g.view, "X"); // nothing without a dataset
}

TEST(StoredPropertySwitches, NamesPerViewKindAndLevel)
{
    GridView table(ViewKind::DBTable, "t"), banded(ViewKind::DBBandedTable, "b"), card(ViewKind::DBCard, "c");
    GridStoredPropertySwitches none;
    struct Case { const GridView *view; int level; QStringList expected; };
    // The names that are listed even with every switch off; they depend on both the view kind and
    // the level.
    const std::vector<Case> off = {
        {&table, 0, {"PreviewVisible"}},
        {&table, 2, {"Visible", "WasVisibleBeforeGrouping"}},
        {&banded, 0, {"Preview"}},
        {&banded, 1, {"Visible", "BandIndex", "ColIndex"}},
        {&card, 0, {"CardWidth"}},
        {&card, 2, {"BeginsLayer", "Visible", "WasVisibleBeforeGrouping"}},
    };
    for (const auto &c : off) {
        // The list starts with an entry of its own to show that the names replace the content and
        // are not appended to it.
        QStringList list{"proposed"};
        EXPECT_EQ(none.SpeicherOptionenDerGridsHolen(c.view, c.level, &list), 0);
        EXPECT_EQ(list, c.expected) << c.view->name().toStdString() << c.level;
    }
    const GridStoredPropertySwitches all = GridStoredPropertySwitches::allOn();
    QStringList list;
    all.SpeicherOptionenDerGridsHolen(&table, 2, &list);
    // The switched names come first, followed by the two that are listed in any case.
    EXPECT_EQ(list, (QStringList{"GroupIndex", "Width", "Index", "SortOrder", "SortIndex", "Visible", "WasVisibleBeforeGrouping"}));
    list = QStringList{"kept"};
    all.SpeicherOptionenDerGridsHolen(&table, 1, &list);
    // A plain table has nothing to list at level 1, and the list is then left untouched, not
    // emptied.
    EXPECT_EQ(list, QStringList{"kept"});
    // 254 reports a missing view or a missing list; 0 is the normal result.
    EXPECT_EQ(all.SpeicherOptionenDerGridsHolen(nullptr, 0, &list), 254);
    EXPECT_EQ(all.SpeicherOptionenDerGridsHolen(&table, 0, nullptr), 254);
}

TEST(GridGeometry, ColumnPositionsAndTheFormOrigin)
{
    QWidget form;
    QWidget panel(&form);
    panel.move(10, 20);
    GridControl grid(&panel);
    grid.move(5, 7);
    UnboundTableModel model({"A", "B", "C", "D"});
    GridView *v = grid.addView(ViewKind::DBTable, "tv");
    v->setDataModel(&model);
    v->addColumn("colA", "A")->setWidth(25);
    v->addColumn("colB", "B")->setWidth(100);
    v->addColumn("colC", "C")->setWidth(80);
    v->addColumn("colD", "D")->setWidth(51);
    // The position is the middle of the column: half of 25 is 12.5, which becomes 12.
    EXPECT_EQ(GridSpaltenPositionErmitteln(0, &grid), 12);
    v->column(0)->setVisible(false);
    // The hidden first column still counts in the index but adds no width: 100 + 80 + half of 51
    // is 205.5, which becomes 206. Together with 12.5 giving 12, this means halves are rounded to
    // the even number; plain truncation would give 205.
    EXPECT_EQ(GridSpaltenPositionErmitteln(3, &grid), 206);
    QPoint p;
    GridUrsprungErmitteln(&grid, p);
    // Offsets add up through the parents to the form: 10 + 5 and 20 + 7.
    EXPECT_EQ(p, QPoint(15, 27));
    v->setFilterRowVisible(true);
    v->setHeaderVisible(false);
    GridDatenbereichUrsprungErmitteln(&grid, p);
    // With the filter row shown and the header hidden, the data starts 30 pixels below the grid's
    // origin at 27.
    EXPECT_EQ(p, QPoint(15, 57));
    GridUrsprungErmitteln(nullptr, p);
    // The point is overwritten for a null grid too, so a caller does not keep an old position.
    EXPECT_EQ(p, QPoint(-1, -1));
    EXPECT_EQ(GridSpaltenPositionErmitteln(0, nullptr), -1);
}

TEST(GridRowTests, EmptyValuesAndOutOfRangeRows)
{
    GridControl grid;
    UnboundTableModel model({"POSTYPE", "PRODUCTID", "PRODUCT_DESCRIPTION_L01"});
    // The first value is the row type: 0 a normal row, 2 free text, 5 a page break. The last row
    // has a product but no type.
    model.setRows({{0, 17, "Schraube"}, {0, QVariant(), "ohne Artikel"}, {2, QVariant(), "Freitext"}, {5, QVariant(), QVariant()},
                   {QVariant(), 3, QVariant()}});
    GridView *v = grid.addView(ViewKind::DBTable, "tvPositionen");
    v->setDataModel(&model);
    v->addColumn("colPOSTYPE", "POSTYPE");
    v->addColumn("colPRODUCTID", "PRODUCTID");
    v->addColumn("colDESC", "PRODUCT_DESCRIPTION_L01");
    EXPECT_FALSE(ZeileHatLeereWerte(&grid, 0, {1, 2}, 1));
    EXPECT_TRUE(ZeileHatLeereWerte(&grid, 1, {1, 2}, 0));
    EXPECT_EQ(ZeileAnzahlGefuellterWerte(&grid, 1, {1, 2}, 1), 1);
    EXPECT_EQ(ZeileAnzahlGefuellterWerte(&grid, 1, {}, 1), 0);
    // Five rows end at index 4. A row outside counts as having empty values, and the count of
    // filled ones is -1, which keeps it apart from the 0 given for no columns.
    EXPECT_TRUE(ZeileHatLeereWerte(&grid, 5, {1}, 1));
    EXPECT_EQ(ZeileAnzahlGefuellterWerte(&grid, 5, {1}, 1), -1);
    EXPECT_TRUE(LetzteZeileHatLeereWerte(&grid, {2}, 0));
    // In the last row only PRODUCTID holds a value.
    EXPECT_EQ(LetzteZeileAnzahlGefuellterWerte(&grid, {0, 1, 2}, 0), 1);

    EXPECT_FALSE(PositionUnvollstaendig(&grid, 0));
    EXPECT_TRUE(PositionUnvollstaendig(&grid, 1));  // a normal row without product
    EXPECT_FALSE(PositionUnvollstaendig(&grid, 2)); // free text with a description
    EXPECT_TRUE(PositionUnvollstaendig(&grid, 3));  // page break
    // A missing type reads as 0, so such a row is treated as a normal one.
    EXPECT_EQ(PositionsTypDerZeile(v, 4), 0);        // null type
    EXPECT_TRUE(PositionUnvollstaendig(nullptr, 0));
}

TEST(PositionHelpers, SearchesAndBounds)
{
    TPositionen p(3);
    p[0].PositionsNummer = 1;
    p[1].PositionsNummer = 2;
    p[1].Verarbeitet = true;
    p[2].PositionsNummer = 2;
    // Entries 1 and 2 both have the number 2, but entry 1 is already marked Verarbeitet; the
    // result is index 2.
    EXPECT_EQ(PositionSuchen(p, 2), 2);
    EXPECT_EQ(PositionSuchen(p, 9), -1);
    p[0].ID = 7;
    p[2].ID = 7;
    p[2].Verarbeitet = true;
    // Entries 0 and 2 share the ID 7 and only the latter is marked; one marked entry is enough.
    EXPECT_TRUE(PositionVerarbeitet(p, 7));
    EXPECT_FALSE(PositionVerarbeitet(p, 8));
    EXPECT_EQ(ZeilenNummerGrenze({}, false), -1);
    p[0].ZeilenNummer = 5;
    p[1].ZeilenNummer = 3;
    p[2].ZeilenNummer = 9;
    EXPECT_EQ(ZeilenNummerGrenze(p, false), 9);
    EXPECT_EQ(ZeilenNummerGrenze(p, true), 3);
    p[0].ZeilenNummer = -1;
    // The value -1 stands for no line number and is left out; otherwise it would be the smallest
    // and 3 would not come back.
    EXPECT_EQ(ZeilenNummerGrenze(p, true), 3);
}

TEST(MenuHelpers, FindAndRemoveByName)
{
    QMenu menu;
    menu.addAction("Öffnen")->setObjectName("Oeffnen");
    menu.addAction("Neu")->setObjectName("&NeuesEreignis");
    // The object name is searched, not the text shown. The ampersand in it is ignored and the
    // beginning of the name is enough, but upper and lower case must match.
    EXPECT_TRUE(MenuEintragVorhanden(&menu, "Neues"));
    EXPECT_FALSE(MenuEintragVorhanden(&menu, "neues"));
    EXPECT_EQ(MenuEintragEntfernen(&menu, "Neues"), 0);
    // The entry went with the first call, so there is nothing to remove; 255 says so, and the same
    // for a null menu.
    EXPECT_EQ(MenuEintragEntfernen(&menu, "Neues"), 255);
    EXPECT_EQ(menu.actions().size(), 1);
    EXPECT_FALSE(MenuEintragVorhanden(nullptr, "x"));
    EXPECT_EQ(MenuEintragEntfernen(nullptr, "x"), 255);
}

TEST(ColumnSetup, UserDefinedFieldsStateColumnsAndLanguageColumns)
{
    GridControl grid;
    UnboundTableModel model({"INDIVIDUAL03", "INDIVIDUAL04", "PROCESS_STATE_OFFERS", "PROCESS_STATE_INVOICES",
                             "PRODUCT_DESCRIPTION_L01", "PRODUCT_DESCRIPTION_L02", "PRODUCT_DESCRIPTION_L05"});
    GridView *v = grid.addView(ViewKind::DBTable, "tv");
    v->setDataModel(&model);
    for (const char *f : {"INDIVIDUAL03", "INDIVIDUAL04", "PROCESS_STATE_OFFERS", "PROCESS_STATE_INVOICES",
                             "PRODUCT_DESCRIPTION_L01", "PRODUCT_DESCRIPTION_L02", "PRODUCT_DESCRIPTION_L05"})
        v->addColumn(QStringLiteral("col") + QLatin1String(f), QLatin1String(f));
    IndividuelleFelderZugriff felder;
    // The two callbacks count differently: INDIVIDUAL03 is asked for as index 2 here, but as
    // number 3 for its caption.
    felder.IstIndividuellesFeldAktiviert = [](int index, TDatenArt art) { return index == 2 && art == daProdukte; };
    felder.HoleFeldBeschriftungZuFeldnummerUndDatenart = [](int nummer, TDatenArt) { return nummer == 3 ? QString("Farbe") : QString(); };
    IndividuelleFelderSpaltenEinrichten(v, daProdukte, felder);
    EXPECT_EQ(v->column(0)->caption(), "Farbe [if]");
    EXPECT_TRUE(v->column(0)->visibleForCustomization());
    // INDIVIDUAL04 is index 3 and not activated, so it is hidden and cannot be brought back
    // through the customization either.
    EXPECT_FALSE(v->column(1)->visible());
    EXPECT_FALSE(v->column(1)->visibleForCustomization());

    UmwandlungsstatusSpaltenEinrichten(v, 3);
    GridColumn *offers = v->columnByFieldName("PROCESS_STATE_OFFERS");
    EXPECT_EQ(offers->width(), 26);
    EXPECT_EQ(offers->headerHint(), "Umwandlungsstatus in Angebote");
    EXPECT_EQ(offers->editorKind(), EditorKind::ImageComboBox);
    EXPECT_EQ(offers->editor().imageItems.size(), 3);
    EXPECT_TRUE(offers->visible());
    EXPECT_FALSE(v->columnByFieldName("PROCESS_STATE_INVOICES")->visible());

    // The 99 is a leftover that must be gone afterwards. The result holds column positions, not
    // language numbers: L05 sits at position 6.
    TSpaltenIndizesMehrsprachigkeit indizes{99};
    MehrsprachigeBeschreibungsSpaltenErmitteln(indizes, &grid);
    EXPECT_EQ(indizes, (TSpaltenIndizesMehrsprachigkeit{4, 5, 6}));

    v->column(0)->setEditorKind(EditorKind::HyperLink);
    GridHyperlinkCursorSetzen(v->column(0), Qt::ControlModifier);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // The override cursor belongs to the whole application. A second modifier beside Ctrl takes it
    // away again, which also leaves none behind for later tests.
    GridHyperlinkCursorSetzen(v->column(0), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
