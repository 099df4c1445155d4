// The contact account work area ("Kundenkonten", every customer, grouped by customer with the
// balances) from showing it until its rows are painted, against its statement read to the end
// into a plain table of the same size, shown and painted, on 1,000, 10,000 and 100,000 invoices
// of 500 customers with a payment line on every other invoice; and the bare work of its first
// screen (the first 100 rows in its order and the kept balances of the customers shown) at up to
// 1,000,000 invoices.

#include "../support/BenchCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/11_Kontostand/uFR_KontaktKontoStatus01.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace ferolt::contactaccount;

namespace {

const QString kSelect = QStringLiteral("select * from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1");

testsupport::FreshDatabase &invoices(int rows)
{
    static std::map<int, std::unique_ptr<testsupport::FreshDatabase>> made;
    auto &slot = made[rows];
    if (slot)
        return *slot;
    slot = std::make_unique<testsupport::FreshDatabase>();
    slot->connection().executeImmediate(QStringLiteral(
        "execute block as declare i integer = 1; declare k integer; begin "
        "while (i <= 500) do begin insert into BAS_CONTACTS (ID, CONTACTTYPE, IS_ACTIVE, CONTACTNO, NAME1) "
        "values (:i, 1, -1, 'K-' || :i, 'Kunde ' || :i); i = i + 1; end "
        "i = 1; while (i <= %1) do begin k = mod(:i, 500) + 1; "
        "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, COUNTRY, CONTACTID, NAME1, PAYMENT_STATE, "
        "TOTALGROSS_REDUCED_LC, CANCELLED, LOCKED) values (:i, 'RE-' || :i, dateadd(mod(:i, 1095) day to timestamp "
        "'2014-01-01 10:00'), 0, 'DE', :k, 'Kunde ' || :k, iif(mod(:i, 2) = 0, 30, 10), 119, 0, -1); "
        "if (mod(:i, 2) = 0) then insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) "
        "values (:i, :i, :k, 119, 0, dateadd(mod(:i, 1095) + 10 day to timestamp '2014-01-01 10:00')); "
        "i = i + 1; end end").arg(rows));
    // One kept row a customer, as the update step leaves an existing company and the page keeps it;
    // the merged rows' old versions collected before the clock, as in a company in use.
    slot->connection().executeImmediate(QStringLiteral("execute procedure SP_CONTACT_BALANCES_COMPACT"));
    db::FbCursor gc(&slot->connection());
    gc.sql().setText(QStringLiteral("select count(*) from MOV_CONTACT_BALANCES"));
    gc.open();
    gc.close();
    return *slot;
}

using Company = benchsupport::BenchCompany;

Company &company(int rows)
{
    return benchsupport::benchCompany(rows, invoices, [] { KontaktKontoStatusFrameFreigeben(); });
}

void BM_BarePaintedAllRows(benchmark::State &state)
{
    db::FbConnection &c = company(int(state.range(0))).database.connection();
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<QTableView>();
        auto model = std::make_unique<QStandardItemModel>();
        view->resize(1200, 800);
        state.ResumeTiming();
        db::FbCursor q(&c);
        q.sql().setText(kSelect + QStringLiteral(" order by CONTACTID, INSTANCEDATE, ID"));
        q.open();
        model->setColumnCount(q.fieldCount());
        rows = 0;
        for (; !q.eof(); q.next(), ++rows) {
            QList<QStandardItem *> row;
            for (int f = 0; f < q.fieldCount(); ++f) {
                auto *item = new QStandardItem;
                item->setData(q.fieldByIndex(f).value(), Qt::DisplayRole);
                row.append(item);
            }
            model->appendRow(row);
        }
        q.close();
        view->setModel(model.get());
        view->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

// The bare work of the first screen: the first 100 rows in the page's order, customer by customer
// in the order of the kept balances' keys, each customer's rows read by the keys of his documents
// and payment lines (his keys sorted by date and ID, the view's rows read by key as they are
// fetched), and the kept balances of the customers shown.
void BM_BareFirstScreen(benchmark::State &state)
{
    db::FbConnection &c = company(int(state.range(0))).database.connection();
    qint64 rows = 0;
    double balances = 0;
    for (auto _ : state) {
        rows = 0;
        balances = 0;
        QList<int> shown;
        db::FbCursor k(&c);
        k.sql().setText(QStringLiteral("select CONTACTID from MOV_CONTACT_BALANCES group by CONTACTID having sum(ENTRIES) > 0 order by CONTACTID"));
        for (k.open(); !k.eof() && rows < 100; k.next()) {
            const int id = k.fieldByIndex(0).asInteger();
            db::FbCursor q(&c);
            q.sql().setText(QStringLiteral("select * from SP_CONTACT_BALANCE_ROWS(%1) where CONTACTTYPE = 1").arg(id));
            for (q.open(); !q.eof() && rows < 100; q.next(), ++rows)
                benchmark::DoNotOptimize(q.fieldByIndex(0).value());
            shown << id;
        }
        k.close();
        for (int id : shown) {
            db::FbCursor b(&c);
            b.sql().setText(QStringLiteral("select sum(AMOUNT), sum(PAID) from MOV_CONTACT_BALANCES where CONTACTID = %1").arg(id));
            b.open();
            balances += b.fieldByIndex(0).asDouble();
        }
    }
    state.counters["rows"] = double(rows);
    benchmark::DoNotOptimize(balances);
}

// The same rows when the database sorts the account's rows of every customer.
void BM_SortedFirstScreen(benchmark::State &state)
{
    db::FbConnection &c = company(int(state.range(0))).database.connection();
    qint64 rows = 0;
    for (auto _ : state) {
        db::FbCursor q(&c);
        q.sql().setText(QStringLiteral("select first 100 * from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1 order by CONTACTID, INSTANCEDATE, ID"));
        rows = 0;
        for (q.open(); !q.eof(); q.next(), ++rows)
            benchmark::DoNotOptimize(q.fieldByIndex(0).value());
    }
    state.counters["rows"] = double(rows);
}

void BM_PageShown(benchmark::State &state)
{
    Company &c = company(int(state.range(0)));
    for (auto _ : state) {
        KontaktKontoStatusFrameAnzeigen(&c.panel);
        c.panel.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        TFR_KontaktKontoStatus01 *f = KontaktKontoStatusArbeitsbereich();
        if (!f || f->view()->rowCount() == 0)
            state.SkipWithError("no rows shown");
        KontaktKontoStatusFrameSchliessen();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_BarePaintedAllRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareFirstScreen)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortedFirstScreen)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PageShown)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every right granted: the amounts are shown.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchsupport::benchCompanies().clear();
    return 0;
}
