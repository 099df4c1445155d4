// Both open-items lists on 100,000 invoices (5,000 unpaid) and 2,000 unsettled credit notes,
// each beside the bare statement of the same rows and columns with the same joins, fetched into
// a vector in the same run on the same database.

#include "BenchSales.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Times the two open-items evaluations against hand-written statements for the same rows. Each
// benchmark goes through gutschriftenFuellen() to firma(), whose static database is built on the
// first call, before the timed loop, and then shared. Both sides read in the one transaction
// firma().lesen and end in holen(), so they differ in how the cursor gets its rows.
benchfixture::Auswertungsfirma &firma()
{
    static benchfixture::Auswertungsfirma f;
    return f;
}

// Inserts once per process, as a second pass would bring the IDs 1 to 2000 again. Call it before
// opening a cursor on firma().lesen, because the commit ends the transaction that cursor would
// read in.
void gutschriftenFuellen()
{
    static bool gefuellt = false;
    if (gefuellt)
        return;
    gefuellt = true;
    firma().database.connection().executeImmediate(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 2000) do begin "
        "insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE, CREDIT_CATEGORY, COUNTRY, CONTACTID, NAME1, PAYMENT_STATE, "
        "TOTALGROSS_REDUCED_LC) values (:i, 'GU-' || :i, dateadd(mod(:i, 1095) day to timestamp '2014-01-01 10:00'), 1, 'DE', "
        "mod(:i, 50) + 1, 'Kunde', 10, 50); i = i + 1; end end"));
    // This transaction has been open since the constructor; under snapshot isolation it would not
    // see rows inserted later, so a new one starts after them.
    firma().lesen->commit();
    firma().lesen->start();
}

QString labels(const char *tabelle, const char *kurz)
{
    QStringList l;
    // The strings fill %1 and %2, then the number fills both %3 with two digits: 1 gives
    // SUP_PAYMENT_CONDITIONS.LABEL_L01 as SUP_PAYM_COND_LABEL_L01. The alias keeps the same-named
    // label columns of the joined tables apart.
    for (int i = 1; i <= 10; ++i)
        l << QStringLiteral("%1.LABEL_L%3 as %2_LABEL_L%3").arg(QLatin1String(tabelle), QLatin1String(kurz)).arg(i, 2, 10, QLatin1Char('0'));
    return l.join(QStringLiteral(", "));
}

QString rohSql(bool rechnungen)
{
    const QString s = rechnungen ? QStringLiteral("UNPAID_INVOICES") : QStringLiteral("UNPAID_CREDITS");
    // The left joins keep an item whose customer, condition or category is missing. For credit
    // notes, %5 and %6 make the category join UNPAID_CREDITS.CREDIT_CATEGORY =
    // SUP_CREDIT_CATEGORIES.ID.
    return QStringLiteral("select %1.*, BAS_CONTACTS.CONTACTNO, BAS_CONTACTS.DEBITORNO, BAS_CONTACTS.CREDITORNO, BAS_CONTACTS.CONTACT_CATEGORY, "
                          "%2, %3, %4 from %1 left join BAS_CONTACTS on %1.CONTACTID = BAS_CONTACTS.ID "
                          "left join SUP_PAYMENT_CONDITIONS on %1.PAYMENT_CONDITIONID = SUP_PAYMENT_CONDITIONS.ID "
                          "left join %5 on %1.%6 = %5.ID "
                          "left join SUP_CONTACT_CATEGORIES on BAS_CONTACTS.CONTACT_CATEGORY = SUP_CONTACT_CATEGORIES.ID %7 order by %1.%8")
        .arg(s, labels("SUP_PAYMENT_CONDITIONS", "SUP_PAYM_COND"),
             rechnungen ? labels("SUP_INVOICE_CATEGORIES", "SUP_INV_CAT") : labels("SUP_CREDIT_CATEGORIES", "SUP_CRED_CAT"),
             labels("SUP_CONTACT_CATEGORIES", "SUP_CONT_CAT"),
             rechnungen ? QStringLiteral("SUP_INVOICE_CATEGORIES") : QStringLiteral("SUP_CREDIT_CATEGORIES"),
             rechnungen ? QStringLiteral("INVOICE_CATEGORY") : QStringLiteral("CREDIT_CATEGORY"),
             rechnungen ? QStringLiteral("where (UNPAID_INVOICES.ID > 0) and (UNPAID_INVOICES.INVOICE_STATE = 0) and (PROCESS_STATE_CREDITS <> 2)")
                        : QStringLiteral("where (UNPAID_CREDITS.ID > 0)"),
             rechnungen ? QStringLiteral("INVOICE_DATE") : QStringLiteral("CREDIT_DATE"));
}

void roh(benchmark::State &state, bool rechnungen)
{
    // Invoice runs fill the credit notes too, so each benchmark meets the same database whatever
    // the order or filter.
    gutschriftenFuellen();
    std::vector<QVariant> werte;
    for (auto _ : state)
        benchmark::DoNotOptimize(firma().roh(rohSql(rechnungen), werte));
    state.counters["Werte"] = double(werte.size());
}

void liste(benchmark::State &state, bool rechnungen)
{
    gutschriftenFuellen();
    benchfixture::Auswertungsfirma &fi = firma();
    std::vector<QVariant> werte;
    db::FbCursor c(&fi.dm->IB_ConnectionMain, fi.lesen.get());
    for (auto _ : state) {
        // Key and kind must fit the procedure called next: 1329 with aaRechnungen, 1330 with
        // aaGutschriften.
        benchfixture::Auswertungsfirma::kriterien(rechnungen ? 1329 : 1330, adaOffenePostenListe,
                                                   rechnungen ? aaRechnungen : aaGutschriften);
        const std::uint8_t r = rechnungen ? OffenePostenRechnungenErmitteln(fi.lesen.get(), &c)
                                          : OffenePostenGutschriftenErmitteln(fi.lesen.get(), &c);
        if (r != 0)
            state.SkipWithError("Liste fehlgeschlagen");
        benchmark::DoNotOptimize(benchfixture::Auswertungsfirma::holen(c, werte));
    }
    // Rows times columns of the last pass only, since holen() clears the vector first.
    state.counters["Werte"] = double(werte.size());
}

void BM_Rechnungen_Roh(benchmark::State &s) { roh(s, true); }
void BM_Rechnungen(benchmark::State &s) { liste(s, true); }
void BM_Gutschriften_Roh(benchmark::State &s) { roh(s, false); }
void BM_Gutschriften(benchmark::State &s) { liste(s, false); }

BENCHMARK(BM_Rechnungen_Roh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Rechnungen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Gutschriften_Roh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Gutschriften)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called while app and the static database still exist; the latter is destroyed after main
    // returns.
    ListenUndAuswertungenDMFreigeben();
    return 0;
}
