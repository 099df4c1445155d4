// The totals of an invoice of 300 positions, per position and from the sums per VAT code,
// against a bare "select sum(...)" over the same rows and, for the totals per position, the bare
// read of the values they round (every position's to the program), in one run on one database.

#include "CompanyInstallation.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Goes into the block below as its loop bound and so sets how many rows each benchmark reads.
constexpr int Positionen = 300;
constexpr int RechnungsID = 1;
// The same day as the invoice row's INVOICE_DATE, and within the years 2000 to 2100 of the VAT
// row.
const QDateTime Datum(QDate(2024, 6, 1), QTime(9, 0));

struct Fixture
{
    testsupport::CompanyInstallation inst{{{0, QStringLiteral("Demodaten")}}};
    std::unique_ptr<ferolt::lookups::LookupLists> lists;
    // Declared last, so it is destroyed first, while the installation that holds its connection
    // still exists.
    std::unique_ptr<db::FbTransaction> trans;

    Fixture()
    {
        ferolt::configuration::installConfiguration(inst.global());
        // qFatal ends the process, so no benchmark can run without a login.
        if (!inst.global().glDatenbanken->Anmelden(0))
            qFatal("Anmeldung fehlgeschlagen");
        lists = std::make_unique<ferolt::lookups::LookupLists>(*inst.global().glKleinstammdaten);
        lists->ksdLaender.LaenderlisteAktualisieren(nullptr);
        // The ID is looked up in the list loaded just before and becomes the COUNTRYID of the VAT
        // row, which ties that row to the company's country set below.
        const int de = lists->ksdLaender.IDZuISOCodeAlpha2Holen(QStringLiteral("DE"), spDeutsch);
        inst.ownerExecute(0, QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, "
                                            "VAT2_PERCENT, STANDARD_VATCODE) values (1, %1, 2000, 2100, 19, 7, 1)").arg(de));
        inst.ownerExecute(0, QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE) values (%1, '2024-06-01')").arg(RechnungsID));
        // Prices of every size, codes 0 to 2, as an editor stores them.
        QString block = QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                       "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSTYPE, VATCODE, AMOUNT, "
                                       "PRICENET_LC, PRICENET_FC, PRICENET_REDUCED_LC, PRICENET_REDUCED_FC, PRICEGROSS_LC, "
                                       "PRICEGROSS_FC, PRICEGROSS_REDUCED_LC, PRICEGROSS_REDUCED_FC, TOTALNET_REDUCED_LC, "
                                       "TOTALNET_REDUCED_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, "
                                       "TOTALGROSS_REDUCED_FC, TOTALGROSS_PROFIT_LC, TOTALGROSS_PROFIT_FC, "
                                       "DISCOUNT_AMOUNT_NET_LC, DISCOUNT_AMOUNT_NET_FC, DISCOUNT_AMOUNT_GROSS_LC, "
                                       "DISCOUNT_AMOUNT_GROSS_FC, WEIGHTTOTAL_NET, WEIGHTTOTAL_GROSS) values (:i + 1, %2, :i, 0, "
                                       "mod(:i, 3), 1 + mod(:i, 7), 9.99 + :i, 9.99 + :i, 9.49 + :i, 9.49 + :i, 11.89 + :i, 11.89 + :i, "
                                       "11.29 + :i, 11.29 + :i, 20.5 + :i, 20.5 + :i, 24.4 + :i, 24.4 + :i, 23.8 + :i, 23.8 + :i, 3.25, "
                                       "3.25, 0.5, 0.5, 0.6, 0.6, 1.5, 1.75); i = i + 1; end end")
                            .arg(Positionen).arg(RechnungsID);
        // The server runs the whole loop in one statement. For i = 4 it writes ID 5, POSID 4,
        // VATCODE 1 (4 mod 3), AMOUNT 5 (1 + 4 mod 7), a net price of 13.99 and a reduced net
        // total of 24.50. The 300 positions spread evenly, 100 to each of the codes 0, 1 and 2.
        // POSTYPE is 0 throughout, so the condition POSTYPE <> 3 in the baselines drops none of
        // them.
        inst.ownerExecute(0, block);
        inst.global().glKonfiguration->FirmenAngaben()->faLand = QStringLiteral("DE");
        // Started after the rows are written and then shared by all benchmarks, so starting and
        // ending a transaction is in none of the timings.
        trans = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection);
        trans->start();
    }
    // Changes the setting in the global configuration, where it stays until the next call. Each
    // totals benchmark has to set its own mode before it measures.
    void modus(TVorgangsRundung m) { inst.global().glKonfiguration->GrundEinstellungen()->RundungsArtInVorgaengen = m; }
};

Fixture &fixture()
{
    // Built by whichever benchmark runs first, ahead of its timed loop, and then used by the
    // others.
    static Fixture f;
    return f;
}

void Baseline_BareSum(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // The cursor is created, given its text and opened inside the loop, so the baseline
        // carries the cost of a complete query, not just of the fetch.
        db::FbCursor q(companycontext::require(nullptr).connection, f.trans.get());
        q.sql() << QStringLiteral("select sum(TOTALNET_REDUCED_LC), sum(TOTALNET_REDUCED_FC), sum(TOTALGROSS_LC), "
                                  "sum(TOTALGROSS_FC), sum(TOTALGROSS_REDUCED_LC), sum(TOTALGROSS_REDUCED_FC), "
                                  "sum(TOTALGROSS_PROFIT_LC), sum(TOTALGROSS_PROFIT_FC), sum(DISCOUNT_AMOUNT_NET_LC), "
                                  "sum(DISCOUNT_AMOUNT_NET_FC), sum(DISCOUNT_AMOUNT_GROSS_LC), sum(DISCOUNT_AMOUNT_GROSS_FC), "
                                  "sum(WEIGHTTOTAL_NET), sum(WEIGHTTOTAL_GROSS)")
                << QStringLiteral("from MOV_INVOICES_POSITIONS where (INVOICEID = :INVOICEID) and (POSTYPE <> 3)");
        q.param(QStringLiteral("INVOICEID")).setInteger(RechnungsID);
        q.open();
        // One column is enough: the server has to work out all 14 sums before it can deliver the
        // single row.
        benchmark::DoNotOptimize(q.fieldByIndex(0).asDouble());
    }
}

// The bare work of totals rounded per position: the same values of every position read to the
// program, summed there.
void Baseline_BareRows(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        db::FbCursor q(companycontext::require(nullptr).connection, f.trans.get());
        q.sql() << QStringLiteral("select VATCODE, AMOUNT, TOTALNET_REDUCED_LC, TOTALNET_REDUCED_FC, TOTALGROSS_LC, TOTALGROSS_FC, "
                                  "TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, TOTALGROSS_PROFIT_LC, TOTALGROSS_PROFIT_FC, "
                                  "DISCOUNT_AMOUNT_NET_LC, DISCOUNT_AMOUNT_NET_FC, DISCOUNT_AMOUNT_GROSS_LC, "
                                  "DISCOUNT_AMOUNT_GROSS_FC, WEIGHTTOTAL_NET, WEIGHTTOTAL_GROSS")
                << QStringLiteral("from MOV_INVOICES_POSITIONS where (INVOICEID = :INVOICEID) and (POSTYPE <> 3)");
        q.param(QStringLiteral("INVOICEID")).setInteger(RechnungsID);
        double summe = 0;
        // Starts at column 2 because VATCODE and AMOUNT are fetched but not added up. The other 14
        // columns of 300 rows make 4200 additions per iteration.
        for (q.open(); !q.eof(); q.next())
            for (int i = 2; i < q.fieldCount(); ++i)
                summe += q.fieldByIndex(i).asDouble();
        // Without a use of the sum the compiler could drop the additions.
        benchmark::DoNotOptimize(summe);
    }
}

// Common body of both totals benchmarks, which differ only in the rounding mode, so a difference
// between their times comes from that mode.
void totals(benchmark::State &state, TVorgangsRundung m)
{
    Fixture &f = fixture();
    // Set once before the loop, so the change of the setting is not timed.
    f.modus(m);
    // One result object serves all iterations and is handed in again for each call.
    ferolt::documents::TGesamtWerte g;
    for (auto _ : state) {
        ferolt::documents::ErmittleRechnungsGesamtWerte(f.trans.get(), RechnungsID, paNetto, Datum, g);
        benchmark::DoNotOptimize(g.GesamtBetragReduziertBruttoEigen);
    }
}

// To be read against Baseline_BareRows, as this mode needs the values of each position; the next
// one is to be read against Baseline_BareSum.
void Totals_PerPosition(benchmark::State &state) { totals(state, vrPositionNachPreisart); }
void Totals_VorgangsSummen(benchmark::State &state) { totals(state, vrVorgangsSummen); }

// Each benchmark runs for at least one second, and the library picks the number of iterations to
// reach it.
BENCHMARK(Baseline_BareSum)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(Baseline_BareRows)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(Totals_PerPosition)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(Totals_VorgangsSummen)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    // Set before the QApplication is created, which reads it, and without regard to a value
    // already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
