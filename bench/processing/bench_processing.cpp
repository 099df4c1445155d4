// 10,000 position price determinations (a price row and a purchase-condition row present, the
// minimum-quantity surcharge asked, so the condition is read) beside 10,000 bare price lookups
// of the same products, customers and amounts.

#include "FreshDatabase.h"
#include "PlainDocument.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace ferolt::documents;

// Sets the size of the tables: 500 products with 5 price rows each make 2,500 prices, and one
// condition for each product and customer makes 25,000.
constexpr int Produkte = 500;
constexpr int Kunden = 50;
constexpr int Aufrufe = 10000;

using Position = testsupport::PlainPosition;
using Vorgang = testsupport::PlainDocument;

// A fresh database with a main data module attached to it and entered as the active database, so
// that code going through Global() finds this connection.
struct Company
{
    Company()
    {
        dm = std::make_unique<TFO_HauptdatenModulDM>(folder.path());
        dm->IB_ConnectionMain.attach(database.params());
        // The global entry only points at the module's connection and transaction, so the module
        // must outlive every use of it.
        TDatenbank &a = *Global()->glDatenbanken->dbAktiveDatenbank;
        a.dbIB_Connection = &dm->IB_ConnectionMain;
        a.dbIB_Transaction = &dm->IB_TransactionMain;
        db::FbConnection &c = database.connection();
        c.executeImmediate(QStringLiteral("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Bank', 'DE')"));
        c.executeImmediate(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY_CODE, EXCHANGERATE, DEFAULT_CURRENCY) values (1, 'EUR', 1, -1)"));
        c.executeImmediate(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, STANDARD_VATCODE) values (1, 1, 2000, 2099, 19, 7, 1)"));
        // Price tiers begin at 0, 10, 20, 30 and 40 with net prices 10 to 14, so a quantity of 25
        // falls in the tier from 20 at 12. Condition IDs are product * 1000 + customer (product 2,
        // customer 50: 2050), which stays unique only below 1,000 customers.
        c.executeImmediate(QStringLiteral(
            "execute block as declare k integer = 1; declare p integer = 1; declare r integer; declare id integer = 1; begin\n"
            "  while (k <= %1) do begin\n"
            "    insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (:k, 1, 'K' || :k, 'K');\n"
            "    k = k + 1; end\n"
            "  while (p <= %2) do begin\n"
            "    insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE) values (:p, 'P' || :p, 1);\n"
            "    r = 0;\n"
            "    while (r < 5) do begin\n"
            "      insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, PRICE_GROSS, PROFIT)\n"
            "      values (:id, 2, :p, 1, -1, 1, :r * 10, 10 + :r, 11.9 + :r, 3);\n"
            "      id = id + 1; r = r + 1; end\n"
            "    k = 1;\n"
            "    while (k <= %1) do begin\n"
            "      insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, VATCODE, SMALL_QUANTITY_SURCHARGE)\n"
            "      values (:p * 1000 + :k, :p, :k, 1, 1, 2.5);\n"
            "      k = k + 1; end\n"
            "    p = p + 1; end\n"
            "end").arg(Kunden).arg(Produkte));
        // Comes after the inserts and after the active database is set. The currency ID below is
        // set last, so that loading can't replace it.
        ferolt::lookups::loadSessionData(*Global());
        // The euro is the firm's currency: no currency question.
        Global()->glKonfiguration->GrundEinstellungen()->WaehrungsID = 1;
    }
    // The body runs before the members are destroyed, so the data module still exists while the
    // session data is released.
    ~Company() { ferolt::lookups::releaseSessionData(*Global()); }

    testsupport::TempFolder folder;
    testsupport::FreshDatabase database;
    // Declared after the folder and the database, so it is destroyed before them.
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
};

// Built on the first call, which both benchmarks make before their timed loop.
Company &company()
{
    static Company c;
    return c;
}

// 37 shares no factor with 50, so any 50 consecutive calls meet each customer once: i = 0, 1, 2
// give 1, 38, 25.
int kunde(int i) { return 1 + (i * 37) % Kunden; }
// Steps through all 500 products before one repeats: i = 1 gives 114. As 50 divides 500, a product
// always comes with the same customer.
int produkt(int i) { return 1 + (i * 613) % Produkte; }
// Whole quantities from 0 to 59, so every tier is met: i = 4 gives 52, which falls in the tier
// from 40.
double menge(int i) { return double((i * 13) % 60); }

void BM_Preissuche(benchmark::State &state)
{
    company();
    for (auto _ : state) {
        for (int i = 0; i < Aufrufe; ++i) {
            // Created anew in each pass, so no value is left over from the previous product.
            ferolt::products::TPreisZeile z;
            ferolt::products::HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, produkt(i), kunde(i), menge(i), false, z);
            benchmark::DoNotOptimize(z.PreisNetto);
        }
    }
}

void BM_PositionsPreisErmitteln(benchmark::State &state)
{
    company();
    // Document and position are reused across all calls, and only contact, product and quantity
    // change, so building them isn't measured.
    Vorgang v(nullptr);
    Position p;
    // Set once for all passes. Without it the surcharge wouldn't be asked for, and the comparison
    // would lose the condition read.
    p.setMindermengenOption(mmoMindermengenZuschlagVerrechnet);
    for (auto _ : state) {
        for (int i = 0; i < Aufrufe; ++i) {
            TVorgangsKontakt k;
            k.ID = kunde(i);
            v.setKontakt(k);
            p.setProduktID(produkt(i));
            p.setMenge(menge(i));
            // This and the result below start fresh in each pass, so nothing a call leaves in them
            // reaches the next.
            TWaehrungsbehandlungVorgaenge e = wbvgKeineAngabe;
            TPositionsPreisErgebnis r;
            ferolt::processing::PositionsPreisErmitteln(nullptr, nullptr, nullptr, e, 1, true, false, false, false, false,
                                                        -1, 0, r, pptVerkaufspreise, &p, &v);
            // Uses the result, so that the compiler can't drop the work behind it.
            benchmark::DoNotOptimize(r.EinzelPreisNetto.Fremdwaehrung);
        }
    }
}

// One iteration holds 10,000 calls, so 50 ms shown means 5 µs a call.
BENCHMARK(BM_Preissuche)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PositionsPreisErmitteln)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed. It replaces any platform set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
