// The customers page in grid mode: from showing the page to its first screen of rows, a
// header-click sort and a filter-row filter, each beside the page's query run bare through the
// database layer to its first 100 rows and the same rows painted in a plain table (for the sort
// and the filter one shown before the clock, as the page is), on 10,000, 100,000 and 1,000,000
// customers with main addresses.

#include "../grid/BareFirstScreen.h"
#include "../support/BenchCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_Kontakte01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_KontakteDM.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QApplication>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace ferolt::contacts;
using benchlists::readFirst100;

namespace {

// The page's statement (for the customers, CONTACTTYPE 1).
const QString kSelect = QStringLiteral(
    "select BAS_CONTACTS.*, BAS_CONTACT_ADDRESSES.STREET, BAS_CONTACT_ADDRESSES.COUNTRY, BAS_CONTACT_ADDRESSES.ZIPCODE, "
    "BAS_CONTACT_ADDRESSES.CITY, BAS_CONTACT_ADDRESSES.PHONE1, BAS_CONTACT_ADDRESSES.PHONE2, BAS_CONTACT_ADDRESSES.MOBILE, "
    "BAS_CONTACT_ADDRESSES.FAX, BAS_CONTACT_ADDRESSES.EMAIL1, BAS_CONTACT_ADDRESSES.EMAIL2, BAS_CONTACT_ADDRESSES.WEBSITE "
    "from BAS_CONTACTS inner join BAS_CONTACT_ADDRESSES on BAS_CONTACTS.MAIN_ADDRESSID = BAS_CONTACT_ADDRESSES.ID "
    "where (BAS_CONTACTS.CONTACTTYPE = 1 and BAS_CONTACTS.ID > 0)");

// The customers with their main addresses, made once per size and kept for the whole run: two
// statements whose rows come from a cross join of a thousand numbers with itself.
testsupport::FreshDatabase &customers(int rows)
{
    static std::map<int, std::unique_ptr<testsupport::FreshDatabase>> made;
    auto &slot = made[rows];
    if (slot)
        return *slot;
    slot = std::make_unique<testsupport::FreshDatabase>();
    const QString numbers = QStringLiteral(
        "with recursive N (I) as (select 0 from RDB$DATABASE union all select I + 1 from N where I < 999), "
        "K (I) as (select A.I * 1000 + B.I + 1 from N A cross join N B where A.I < %1) ").arg((rows + 999) / 1000);
    db::FbConnection &c = slot->connection();
    c.executeImmediate(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, MAIN_ADDRESSID) ")
                       + numbers
                       + QStringLiteral("select I + 1000, 1, 2, 'K-' || I, 'Kunde ' || mod(I * 7919, %1), -1, I + 1000 from K where I <= %1").arg(rows));
    c.executeImmediate(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY) ")
                       + numbers
                       + QStringLiteral("select I + 1000, I + 1000, 1, 'Hauptstraße ' || I, '10115', 'Berlin' from K where I <= %1").arg(rows));
    return *slot;
}

using Company = benchsupport::BenchCompany;

Company &company(int rows)
{
    return benchsupport::benchCompany(rows, customers, [] { KontakteListeFreigeben(); });
}


TFR_Kontakte01 *showPage(Company &c)
{
    KontakteListeAnzeigen(nullptr, &c.panel, ktKunden);
    c.panel.show();
    QCoreApplication::processEvents();
    return KontakteFrame();
}

void BM_BareFirst100(benchmark::State &state)
{
    Company &c = company(int(state.range(0)));
    for (auto _ : state)
        readFirst100(c.database.connection(), kSelect);
}

// The same rows shown and painted in a plain table of the page's size.
void BM_BarePaintedFirst100(benchmark::State &state)
{
    benchlists::paintFirst100(state, company(int(state.range(0))).database.connection(), kSelect, QSize(1200, 800));
}

void BM_PageFirstScreen(benchmark::State &state)
{
    Company &c = company(int(state.range(0)));
    for (auto _ : state) {
        TFR_Kontakte01 *f = showPage(c);
        state.PauseTiming();
        if (!f || !f->view()->gridMode())
            state.SkipWithError("not in grid mode");
        KontakteListeSchliessen();
        state.ResumeTiming();
    }
}

// Closing the shown page while its exact count may still run aside.
void BM_PageClose(benchmark::State &state)
{
    Company &c = company(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        showPage(c);
        state.ResumeTiming();
        KontakteListeSchliessen();
    }
}

void BM_BareSortedFirst100(benchmark::State &state)
{
    Company &c = company(int(state.range(0)));
    for (auto _ : state)
        readFirst100(c.database.connection(), kSelect + QStringLiteral(" order by BAS_CONTACTS.NAME1"));
}

// The bare work of the click: the sorted first 100 rows read into a table already shown with the
// page's first screen, and repainted.
void BM_BarePaintedSortedFirst100(benchmark::State &state)
{
    benchlists::repaintFirst100(state, company(int(state.range(0))).database.connection(), kSelect,
                                kSelect + QStringLiteral(" order by BAS_CONTACTS.NAME1"), QSize(1200, 800));
}

void BM_PageHeaderSort(benchmark::State &state)
{
    Company &c = company(int(state.range(0)));
    TFR_Kontakte01 *f = showPage(c);
    grid::GridColumn *name = f->view()->columnByFieldName(QStringLiteral("NAME1"));
    for (auto _ : state) {
        state.PauseTiming();
        f->view()->clearSorting();
        state.ResumeTiming();
        f->grid()->clickHeader(name);
        QCoreApplication::processEvents();
    }
    KontakteListeSchliessen();
}

const QString kFiltered = kSelect + QStringLiteral(" and (UPPER(BAS_CONTACTS.NAME1) like UPPER(CAST(:P AS VARCHAR(150))) escape '\\')");
const QVariantMap kFilterValue{{QStringLiteral("P"), QStringLiteral("%kunde 77%")}};

void BM_BareFilteredFirst100(benchmark::State &state)
{
    Company &c = company(int(state.range(0)));
    for (auto _ : state)
        readFirst100(c.database.connection(), kFiltered, kFilterValue);
}

// The filtered rows read into a table already shown with the page's first screen, and repainted.
void BM_BarePaintedFilteredFirst100(benchmark::State &state)
{
    benchlists::repaintFirst100(state, company(int(state.range(0))).database.connection(), kSelect, kFiltered, QSize(1200, 800),
                                kFilterValue);
}

void BM_PageFilterRow(benchmark::State &state)
{
    Company &c = company(int(state.range(0)));
    TFR_Kontakte01 *f = showPage(c);
    grid::GridColumn *name = f->view()->columnByFieldName(QStringLiteral("NAME1"));
    for (auto _ : state) {
        state.PauseTiming();
        f->view()->clearFilter();
        state.ResumeTiming();
        f->view()->setFilterValue(name, QStringLiteral("kunde 77"));
        QCoreApplication::processEvents();
    }
    KontakteListeSchliessen();
}

} // namespace

BENCHMARK(BM_BareFirst100)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePaintedFirst100)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageFirstScreen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_BareSortedFirst100)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BarePaintedSortedFirst100)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PageHeaderSort)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PageClose)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareFilteredFirst100)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BarePaintedFilteredFirst100)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PageFilterRow)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The pages and the main data module go while the application still exists.
    benchsupport::benchCompanies().clear();
    return 0;
}
