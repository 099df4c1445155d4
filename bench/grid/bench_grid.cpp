// Grid mode: the first screen of rows (and when the exact count arrives from aside), a header-click sort and a filter-row filter on tables of
// 100,000 and 1,000,000 rows, each beside the same query run bare to its first 100 rows.
// Outside grid mode: 50,000 rows loaded, grouped by one column and sorted.

#include "BareFirstScreen.h"
#include "FreshDatabase.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace grid;
using benchlists::readFirst100;

namespace {

const QString kSelect = QStringLiteral("select ID, NAME, COUNTRY, PRICE, CREATED from GRID_ITEMS");

testsupport::FreshDatabase &database(int rows)
{
    static std::map<int, std::unique_ptr<testsupport::FreshDatabase>> made;
    auto &slot = made[rows];
    if (!slot) {
        const QString script = QStringLiteral(
            "CREATE TABLE GRID_ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(60), COUNTRY VARCHAR(2),\n"
            "  PRICE NUMERIC(15,2), CREATED TIMESTAMP);\n"
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
            "  WHILE (I <= %1) DO BEGIN\n"
            "    INSERT INTO GRID_ITEMS VALUES (:I, 'Artikel ' || (MOD(:I * 7919, %1) + 1),\n"
            "      CASE MOD(:I, 3) WHEN 0 THEN 'DE' WHEN 1 THEN 'AT' ELSE 'CH' END,\n"
            "      MOD(:I, 100) + 0.5, DATEADD(MOD(:I, 30) DAY TO TIMESTAMP '2024-01-01 10:00:00'));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n"
            "COMMIT;\n").arg(rows);
        slot = std::make_unique<testsupport::FreshDatabase>(QList<db::SqlScript>{{QStringLiteral("items.sql"), script}});
    }
    return *slot;
}


struct Page
{
    Page(db::FbConnection &c, const db::ConnectionParams &params) : query(&c)
    {
        query.sql().setText(kSelect);
        model.setDataSet(&query);
        model.setCountProvider([&c] { return std::make_shared<db::FbCursor>(&c); });
        // As a list page: the exact count runs aside once the rows are shown.
        model.setDeferredCounting(params);
        view = grid.addView(ViewKind::DBTable, QStringLiteral("tvItems"));
        view->setDataModel(&model);
        for (const char *f : {"ID", "NAME", "COUNTRY", "PRICE", "CREATED"})
            view->addColumn(QStringLiteral("col") + QLatin1String(f), QLatin1String(f));
        grid.resize(1000, 700);
    }
    // The page's set-up and first show.
    void openAndShow()
    {
        open();
        grid.show();
        QCoreApplication::processEvents();
    }
    void open()
    {
        GridModusNachDatensatzanzahlSetzen(&grid, true);
        GridStandardEinstellungenSetzen(&grid, nullptr);
        GridServerSortierungEinrichten(&grid, QStringLiteral("GRID_ITEMS"));
        model.open();
        // The heading asks for the count: it starts counting aside.
        benchmark::DoNotOptimize(GridDatensatzAnzahlErmitteln(view));
    }
    db::FbCursor query;
    DatasetModel model;
    GridControl grid;
    GridView *view;
};

void BM_BareFirst100(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    for (auto _ : state)
        readFirst100(db.connection(), kSelect);
}

// The same rows shown and painted in a plain table of the page's size.
void BM_BarePaintedFirst100(benchmark::State &state)
{
    benchlists::paintFirst100(state, database(int(state.range(0))).connection(), kSelect, QSize(1000, 700));
}

// The same with the table's rows as high as the grid's: as many cells as the grid paints.
void BM_BarePaintedFirst100GridRows(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    int height = 0;
    {
        Page page(db.connection(), db.params());
        page.openAndShow();
        height = page.grid.body()->visualRect(page.grid.body()->model()->index(0, 0)).height();
    }
    state.counters["rowHeight"] = height;
    benchlists::paintFirst100(state, db.connection(), kSelect, QSize(1000, 700), height);
}

// The page is built (its widgets and columns) before the clock runs: timed are the row-count
// decision, the open and the first paint of the rows.
void BM_GridModeFirstScreen(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(db.connection(), db.params());
        state.ResumeTiming();
        page->openAndShow();
        state.PauseTiming();
        if (!page->view->gridMode())
            state.SkipWithError("not in grid mode");
        page.reset();
        state.ResumeTiming();
    }
}

// The same up to the rows in the model, without the paint.
void BM_GridModeFirstRowsOnly(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(db.connection(), db.params());
        state.ResumeTiming();
        page->open();
        benchmark::DoNotOptimize(page->view->rowCount());
        state.PauseTiming();
        if (!page->view->gridMode())
            state.SkipWithError("not in grid mode");
        page.reset();
        state.ResumeTiming();
    }
}

// The same with the widgets' construction and tear-down inside the clock.
void BM_GridModeFirstScreenWithWidgets(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    for (auto _ : state) {
        Page page(db.connection(), db.params());
        page.openAndShow();
        benchmark::DoNotOptimize(page.view->rowCount());
    }
}

// From the open to the exact count arriving from its worker (the heading's "mehr als 4000"
// becomes the number), beside the bare count of the same rows.
void BM_GridModeCountArrives(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(db.connection(), db.params());
        QEventLoop loop;
        QObject::connect(&page->model, &DatasetModel::countArrived, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        page->openAndShow();
        if (page->model.countPending())
            loop.exec();
        if (GridDatensatzAnzahlErmitteln(page->view) != state.range(0))
            state.SkipWithError("no count");
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}

// Closing a shown list whose exact count is still running aside: nothing may count on the
// closing thread.
void BM_GridModeClose(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(db.connection(), db.params());
        page->openAndShow();
        state.ResumeTiming();
        page->model.close();
        QCoreApplication::processEvents();
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}

void BM_BareCount(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    for (auto _ : state) {
        db::FbCursor q(&db.connection());
        q.sql().setText(QStringLiteral("select count(*) from (") + kSelect + QStringLiteral(") Q"));
        q.open();
        benchmark::DoNotOptimize(q.fieldByIndex(0).asInt64());
        q.close();
    }
}

// The open alone, on a page already shown in grid mode.
void BM_GridModeReopen(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    Page page(db.connection(), db.params());
    page.openAndShow();
    for (auto _ : state) {
        page.model.open();
        QCoreApplication::processEvents();
    }
}

// The same open without the paint: the rows of the first screen are in the model and the view
// knows them.
void BM_GridModeReopenRowsOnly(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    Page page(db.connection(), db.params());
    page.openAndShow();
    for (auto _ : state) {
        page.model.open();
        benchmark::DoNotOptimize(page.view->rowCount());
    }
}

void BM_BareSortedFirst100(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    for (auto _ : state)
        readFirst100(db.connection(), kSelect + QStringLiteral("\norder by GRID_ITEMS.NAME asc"));
}

void BM_GridModeHeaderSort(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    Page page(db.connection(), db.params());
    page.openAndShow();
    GridColumn *name = page.view->columnByName(QStringLiteral("colNAME"));
    for (auto _ : state) {
        state.PauseTiming();
        page.view->clearSorting();
        state.ResumeTiming();
        page.grid.clickHeader(name);
        QCoreApplication::processEvents();
    }
}

void BM_BareFilteredFirst100(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    for (auto _ : state)
        readFirst100(db.connection(),
                     kSelect + QStringLiteral("\nwhere (UPPER(GRID_ITEMS.NAME) like UPPER(CAST(:P AS VARCHAR(100))) escape '\\')"),
                     {{QStringLiteral("P"), QStringLiteral("%artikel 77%")}});
}

void BM_GridModeFilterRow(benchmark::State &state)
{
    auto &db = database(int(state.range(0)));
    Page page(db.connection(), db.params());
    page.openAndShow();
    GridColumn *name = page.view->columnByName(QStringLiteral("colNAME"));
    for (auto _ : state) {
        state.PauseTiming();
        page.view->clearFilter();
        state.ResumeTiming();
        page.view->setFilterValue(name, QStringLiteral("artikel 77"));
        QCoreApplication::processEvents();
    }
}

// Without grid mode: the whole list loads, then one grouping and one sort.
void BM_Normal50kLoad(benchmark::State &state)
{
    auto &db = database(50000);
    for (auto _ : state) {
        Page page(db.connection(), db.params());
        GridStandardEinstellungenSetzen(&page.grid, nullptr);
        page.model.open();
        page.grid.show();
        QCoreApplication::processEvents();
        if (page.view->rowCount() != 50000)
            state.SkipWithError("not all rows");
    }
}

void BM_Normal50kGroup(benchmark::State &state)
{
    auto &db = database(50000);
    Page page(db.connection(), db.params());
    page.model.open();
    GridColumn *country = page.view->columnByName(QStringLiteral("colCOUNTRY"));
    for (auto _ : state) {
        page.view->groupBy(country);
        benchmark::DoNotOptimize(page.view->rowCount());
        state.PauseTiming();
        page.view->ungroupAll();
        state.ResumeTiming();
    }
}

void BM_Normal50kSort(benchmark::State &state)
{
    auto &db = database(50000);
    Page page(db.connection(), db.params());
    page.model.open();
    GridColumn *name = page.view->columnByName(QStringLiteral("colNAME"));
    for (auto _ : state) {
        page.view->sortBy(name, soAscending);
        benchmark::DoNotOptimize(page.view->rowCount());
        state.PauseTiming();
        page.view->clearSorting();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_BareFirst100)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePaintedFirst100)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePaintedFirst100GridRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridModeFirstScreen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridModeCountArrives)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareCount)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridModeClose)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridModeFirstRowsOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridModeFirstScreenWithWidgets)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridModeReopen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridModeReopenRowsOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSortedFirst100)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridModeHeaderSort)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareFilteredFirst100)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridModeFilterRow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Normal50kLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Normal50kGroup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Normal50kSort)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
