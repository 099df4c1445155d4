// The check of delivery-note bookings' resulting stock (200 stock-kept products, 5,000 or 20,000
// delivery bookings after one goods receipt each, every tenth result wrong) beside the same
// corrections as bare prepared updates from running sums of one ordered read. Each run is rolled
// back, so every iteration corrects the same rows. The time per booking shows a square growth.

#include "FreshDatabase.h"

#include "maintenance/updates/uFR_UpdatesVersion2DM.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <memory>

namespace {

// 5,000 bookings make 25 per product, 20,000 make 100. The receipts use the IDs 1 to 200 and the
// deliveries start at 1000, so this number must stay below 1000.
constexpr int Produkte = 200;

struct Bestand
{
    // Booking i belongs to product 1 + i mod 200 and should leave 100000 - (1 + i / 200), divided
    // as integers. Booking 0 should leave 99999 but stores 100006; booking 200, again product 1,
    // should leave 99998 and stores 100005. As 200 is a multiple of 10, the wrong results fall on
    // every booking of products 1, 11, 21 and so on. Receipts are dated a month before the first
    // delivery and therefore sort first.
    explicit Bestand(int buchungen)
    {
        db::FbConnection &c = database.connection();
        c.executeImmediate(QStringLiteral(
            "execute block as declare p integer = 1; declare i integer = 0; declare r double precision; begin\n"
            "  while (p <= %1) do begin\n"
            "    insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (:p, 'P' || :p, -1);\n"
            "    insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT,\n"
            "      STOCK_RELEVANT, EDITDATE) values (:p, :p, 1, 7, 100000, 100000, -1, '2015-01-01');\n"
            "    p = p + 1; end\n"
            "  insert into MOV_DELIVERIES (ID, DELIVERYNO) values (1, 'LI-1');\n"
            "  while (i < %2) do begin\n"
            "    p = 1 + mod(i, %1);\n"
            "    insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (:i + 1, 1, :p, 1);\n"
            "    r = 100000 - (1 + :i / %1);\n"
            "    if (mod(i, 10) = 0) then r = r + 7;\n"
            "    insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT,\n"
            "      RESULTING_AMOUNT, STOCK_RELEVANT, EDITDATE) values (:i + 1000, :p, 1, 2, :i + 1, -1, :r, -1,\n"
            "      dateadd(:i second to timestamp '2015-02-01'));\n"
            "    i = i + 1; end\n"
            "end")
                               .arg(Produkte)
                               .arg(buchungen));
    }
    testsupport::FreshDatabase database;
};

Bestand &bestand(int buchungen)
{
    static std::map<int, std::unique_ptr<Bestand>> b;
    // Indexing creates an empty pointer for a new count, which the next lines fill. Each database
    // is built once per count, and the reference handed out stays valid when another count is
    // added.
    auto &p = b[buchungen];
    if (!p)
        p = std::make_unique<Bestand>(buchungen);
    return *p;
}

void BM_WarenbuchungenPruefen(benchmark::State &state)
{
    db::FbConnection &c = bestand(int(state.range(0))).database.connection();
    for (auto _ : state) {
        db::FbTransaction t(&c);
        WarenbuchungenPruefen(t, false);
        // Brings the wrong results back, so the next iteration finds the same work.
        t.rollback();
    }
    // The inverted rate is time / (iterations * bookings * 1e-6), that is microseconds per
    // booking: 50 ms for 5,000 bookings gives 0.05 / 0.005 = 10.
    state.counters["us_je_buchung"] =
        benchmark::Counter(double(state.range(0)) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LaufendeSummen(benchmark::State &state)
{
    db::FbConnection &c = bestand(int(state.range(0))).database.connection();
    for (auto _ : state) {
        db::FbTransaction t(&c);
        // Corrections are collected first and written once the reading query is gone, so the
        // updates do not touch the table under an open cursor.
        std::vector<std::pair<int, double>> korrekturen;
        {
            db::FbQuery q(&c, &t);
            // A running sum needs the bookings of a product together and in time order; the ID
            // settles equal dates. The sum restarts per product only, which suffices because the
            // fixture books in storage area 1 alone.
            q.sql() << QStringLiteral("select ID, PRODUCTID, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT from MOV_STOCK_RECORDS "
                                      "where ID > 0 order by PRODUCTID, STORAGE_AREA_ID_SOURCE, EDITDATE, ID");
            // No product has the ID -1, so the first row always starts a new sum.
            int produkt = -1;
            double summe = 0;
            for (q.open(); !q.eof(); q.next()) {
                if (q.fieldByIndex(1).asInteger() != produkt) {
                    produkt = q.fieldByIndex(1).asInteger();
                    summe = 0;
                }
                const double erwartet = summe + q.fieldByIndex(3).asDouble();
                // Receipts (type 7) add to the sum but are never corrected. For product 1 the
                // receipt gives 100000, then booking 1000 expects 99999, finds 100006 and is
                // noted. The tolerance keeps rounding of doubles from counting as a difference.
                if (q.fieldByIndex(2).asInteger() == 2 && std::fabs(q.fieldByIndex(4).asDouble() - erwartet) > 1e-9)
                    korrekturen.emplace_back(q.fieldByIndex(0).asInteger(), erwartet);
                // The expected value is carried on, not the stored one, so a wrong result does not
                // spread to later bookings.
                summe = erwartet;
            }
        }
        db::FbQuery u(&c, &t);
        u.sql() << QStringLiteral("update MOV_STOCK_RECORDS set RESULTING_AMOUNT = :R where ID = :ID");
        for (const auto &[id, r] : korrekturen) {
            u.param(QStringLiteral("R")).setDouble(r);
            u.param(QStringLiteral("ID")).setInteger(id);
            u.execute();
        }
        t.rollback();
    }
    state.counters["us_je_buchung"] =
        benchmark::Counter(double(state.range(0)) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// With four times the bookings, linear work leaves the time per booking about equal, while square
// growth makes it about four times as long.
BENCHMARK(BM_LaufendeSummen)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WarenbuchungenPruefen)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Has to precede the construction of QApplication, which picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
