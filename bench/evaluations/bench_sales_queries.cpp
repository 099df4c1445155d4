// The turnover by month, customer and product and its forecast on 100,000 invoices of three
// positions and 20,000 orders, each beside the bare grouped statement of the same rows, columns
// and values (without the share; the forecast: its three statements), fetched into a vector in
// the same run on the same database.

#include "BenchSales.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Times the turnover evaluations and the forecast against grouped statements written out here.
// auswertung() serves the three evaluations that share one signature; the forecast also takes a
// record set and so has its own loop. The bare side goes through roh(). Both sides use firma(),
// whose static database is built on the first call, before a timed loop starts, and read in its
// one transaction.
benchfixture::Auswertungsfirma &firma()
{
    static benchfixture::Auswertungsfirma f;
    return f;
}

// Rounds each position before summing, not the sum. The fixture's 10.005, 20.01 and 30.015 for one
// invoice add up to 60.03 unrounded, but to 60.04 if each is first rounded half up.
const QString Gerundet = QStringLiteral("sum((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2)))");

using Ermittlung = std::uint8_t (*)(db::FbTransaction *, db::FbCursor *);

void auswertung(benchmark::State &state, Ermittlung f, int key, TAuswertungsArt art)
{
    benchfixture::Auswertungsfirma &fi = firma();
    std::vector<QVariant> werte;
    db::FbCursor c(&fi.dm->IB_ConnectionMain, fi.lesen.get());
    for (auto _ : state) {
        benchfixture::Auswertungsfirma::kriterien(key, adaUmsatz, art);
        if (f(fi.lesen.get(), &c) != 0)
            state.SkipWithError("Auswertung fehlgeschlagen");
        benchmark::DoNotOptimize(benchfixture::Auswertungsfirma::holen(c, werte));
    }
    state.counters["Werte"] = double(werte.size());
}

void roh(benchmark::State &state, const QStringList &anweisungen)
{
    benchfixture::Auswertungsfirma &fi = firma();
    std::vector<QVariant> werte, alle;
    for (auto _ : state) {
        // Emptied per pass, so the counter shows one pass over the statements and not the sum of
        // three.
        alle.clear();
        for (const QString &s : anweisungen) {
            fi.roh(s, werte);
            alle.insert(alle.end(), werte.begin(), werte.end());
        }
        benchmark::DoNotOptimize(alle.size());
    }
    state.counters["Werte"] = double(alle.size());
}

void BM_Monate_Roh(benchmark::State &s)
{
    roh(s, {QStringLiteral("select INVOICE_MONTH_NUMBER, MONTH_DESCRIPTION_LONG01, MONTH_DESCRIPTION_SHORT01, %1 from VIE_REVENUE_MONTHS "
                           "where INVOICE_ID > 0 group by 1, 2, 3").arg(Gerundet)});
}
void BM_Monate(benchmark::State &s) { auswertung(s, UmsatzMonatsuebersichtErmitteln, 1002, aaMonatsuebersicht); }

void BM_Kunden_Roh(benchmark::State &s)
{
    // Joining a null name with '; ' gives null, which coalesce turns into '', so a customer
    // without a second name gets no trailing separator. Grouping by INVOICE_CONTACTID keeps
    // customers of the same name apart, and the distinct count takes an invoice with three
    // positions once.
    roh(s, {QStringLiteral("select coalesce(INVOICE_CONTACT_NAME1, '') || coalesce('; ' || nullif(INVOICE_CONTACT_NAME2, ''), '') as CUSTOMER, "
                           "coalesce(nullif(CONTACT_CONTACTNO, '-1'), '---'), count(distinct INVOICE_ID), %1 as REVENUE from VIE_REVENUE "
                           "where INVOICE_ID > 0 and POSITION_POSTYPE <> 2 group by INVOICE_CONTACTID, 1, 2 order by 4 desc, 1").arg(Gerundet)});
}
void BM_Kunden(benchmark::State &s) { auswertung(s, UmsatzKundenuebersichtErmitteln, 1004, aaKunden); }

void BM_Produkte_Roh(benchmark::State &s)
{
    roh(s, {QStringLiteral("select POSITION_PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01, sum(POSITION_AMOUNT), %1 as REVENUE from VIE_REVENUE "
                           "where INVOICE_ID > 0 and POSITION_POSTYPE <> 2 group by 1, 2 order by 4 desc").arg(Gerundet)});
}
void BM_Produkte(benchmark::State &s) { auswertung(s, UmsatzProduktuebersichtErmitteln, 1003, aaProdukte); }

void BM_Vorschau_Roh(benchmark::State &s)
{
    const QString summe = QStringLiteral("sum(POSITION_OPENAMOUNT * POSITION_PRICENET_REDUCED_LC)");
    // A date of 1899-12-30 counts as missing, like null. It also lies before today, so without
    // "not %2" the second statement would add up such orders again.
    const QString leer = QStringLiteral("((POSITION_ESTIMATED_DELIVERYDATE is null) or (POSITION_ESTIMATED_DELIVERYDATE = date '1899-12-30'))");
    const QDate heute = QDate::currentDate();
    // The day after the window's end, for use with "<": a delivery at 15:00 on the last day still
    // counts.
    const QDate ende = VorschauFensterEnde(heute).addDays(1);
    // The first two statements have no group by and so return one row each, even when no order
    // matches. The third sorts by year before month, which puts December ahead of the following
    // January.
    roh(s, {QStringLiteral("select %1 from VIE_REVENUE_PREVIEW where ORDER_ID > 0 and %2").arg(summe, leer),
            QStringLiteral("select %1 from VIE_REVENUE_PREVIEW where ORDER_ID > 0 and POSITION_ESTIMATED_DELIVERYDATE < current_date and not %2")
                .arg(summe, leer),
            QStringLiteral("select extract(month from V.POSITION_ESTIMATED_DELIVERYDATE), extract(year from V.POSITION_ESTIMATED_DELIVERYDATE), "
                           "M.DESCRIPTION_LONG01, M.DESCRIPTION_SHORT01, %1, cast(null as smallint) from VIE_REVENUE_PREVIEW V "
                           "left join SYS_MONTHS M on (M.ID = extract(month from V.POSITION_ESTIMATED_DELIVERYDATE)) "
                           "where ORDER_ID > 0 and POSITION_ESTIMATED_DELIVERYDATE >= current_date and POSITION_ESTIMATED_DELIVERYDATE < '%2' "
                           "group by 1, 2, 3, 4 order by 2, 1").arg(summe, ende.toString(Qt::ISODate))});
}
void BM_Vorschau(benchmark::State &state)
{
    benchfixture::Auswertungsfirma &fi = firma();
    std::vector<QVariant> werte;
    db::FbCursor c(&fi.dm->IB_ConnectionMain, fi.lesen.get());
    ferolt::reporting::TDataSetRecords extra;
    for (auto _ : state) {
        benchfixture::Auswertungsfirma::kriterien(1006, adaUmsatz, aaVorschau);
        if (UmsatzVorschauErmitteln(fi.lesen.get(), &c, extra) != 0)
            state.SkipWithError("Vorschau fehlgeschlagen");
        benchmark::DoNotOptimize(benchfixture::Auswertungsfirma::holen(c, werte) + extra.size());
    }
    // Counts the cursor's values only; the records in extra are not included, whereas
    // BM_Vorschau_Roh counts the values of all three of its statements.
    state.counters["Werte"] = double(werte.size());
}

// Three fixed passes replace the library's own choice of an iteration count.
BENCHMARK(BM_Monate_Roh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Monate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Kunden_Roh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Kunden)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Produkte_Roh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Produkte)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Vorschau_Roh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Vorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ListenUndAuswertungenDMFreigeben();
    return 0;
}
