// 10,000 price lookups over 200,000 price rows (2,000 products with tiers, contact rows, three
// sales lists, two currencies) beside the same reads (contact's list, list decision, price,
// VAT code) as statements prepared once on the bare database layer.

#include "FreshDatabase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each product gets 100 price rows, which makes the 200,000; the row loop in the fixture sets that
// factor.
constexpr int Produkte = 2000;
constexpr int Kunden = 200;
constexpr int Lookups = 10000;

// Fills a fresh database and makes the data module's connection the active one. A product's rows
// follow from r: r = 17 gives list 3, all customers (-1), currency 2, from quantity 20, net 10.
// Rows 30 to 89 alternate between lists 3 and 4, and rows 90 to 99 are on list 0; these 70 go to
// 70 consecutive customers, starting at a point that shifts with the product.
struct Company
{
    Company()
    {
        dm = std::make_unique<TFO_HauptdatenModulDM>(folder.path());
        // The module gets a connection of its own to the database that the inserts below fill
        // through another one.
        dm->IB_ConnectionMain.attach(database.params());
        TDatenbank &a = *Global()->glDatenbanken->dbAktiveDatenbank;
        a.dbIB_Connection = &dm->IB_ConnectionMain;
        a.dbIB_Transaction = &dm->IB_TransactionMain;
        db::FbConnection &c = database.connection();
        c.executeImmediate(QStringLiteral("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Bank', 'DE')"));
        c.executeImmediate(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY_CODE, EXCHANGERATE, DEFAULT_CURRENCY) values (1, 'EUR', 1, -1)"));
        c.executeImmediate(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY_CODE, EXCHANGERATE, DEFAULT_CURRENCY) values (2, 'USD', 1.1, 0)"));
        c.executeImmediate(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT) values (1, 1, 2000, 2099, 19, 7)"));
        c.executeImmediate(QStringLiteral("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE) values (3, 'B', 2)"));
        c.executeImmediate(QStringLiteral("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE) values (4, 'C', 2)"));
        // Customers 1..200 on lists none, 3, 4; products with 100 rows each: 3 lists x 2 currencies
        // x 5 tiers for all customers (30), the rest for single customers, and 10 rows of list 0.
        c.executeImmediate(QStringLiteral(
            "execute block as declare k integer = 1; declare p integer = 1; declare r integer; declare id integer = 1; begin\n"
            "  while (k <= %1) do begin\n"
            "    insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1, PRICELISTID) values (:k, 1, 'K' || :k, 'K', "
            "      case mod(:k, 3) when 0 then null when 1 then 3 else 4 end);\n"
            "    k = k + 1; end\n"
            "  while (p <= %2) do begin\n"
            "    insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE) values (:p, 'P' || :p, 1 + mod(:p, 2));\n"
            "    r = 0;\n"
            "    while (r < 100) do begin\n"
            "      insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, PRICE_GROSS)\n"
            "      values (:id, 2, :p,\n"
            "        case when :r < 30 then 1 + mod(:r / 10, 3) + iif(mod(:r / 10, 3) > 0, 1, 0) when :r < 90 then 3 + mod(:r, 2) else 0 end,\n"
            "        case when :r < 30 then -1 else 1 + mod(:p * 7 + :r, %1) end,\n"
            "        1 + mod(:r / 5, 2), mod(:r, 5) * 10, 10 + mod(:r, 17), 11.9 + mod(:r, 17));\n"
            "      id = id + 1; r = r + 1; end\n"
            "    p = p + 1; end\n"
            "end").arg(Kunden).arg(Produkte));
        // Runs once the rows are in and the active database is set; the destructor releases what
        // it loads.
        ferolt::lookups::loadSessionData(*Global());
    }
    // Runs ahead of the members' own destruction, so connection and transaction are still there.
    ~Company() { ferolt::lookups::releaseSessionData(*Global()); }

    testsupport::TempFolder folder;
    testsupport::FreshDatabase database;
    // Last of the members and therefore destroyed first, before the database it is attached to.
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
};

// The first benchmark to run pays for filling the tables, outside its timed loop; the second finds
// them ready.
Company &company()
{
    static Company c;
    return c;
}

// Meets all 200 customers in any 200 consecutive calls, since 37 and 200 share no factor: i = 1
// gives 38.
int kunde(int i) { return 1 + (i * 37) % Kunden; }
// Meets all 2,000 products before repeating: i = 4 gives 1 + 2452 % 2000 = 453. Both benchmarks
// must use these same three functions, or they would read different rows.
int produkt(int i) { return 1 + (i * 613) % Produkte; }
// From 0 to 59. Together with product and customer the sequence repeats after 6,000 calls, so part
// of the 10,000 lookups ask for a combination a second time.
double menge(int i) { return double((i * 13) % 60); }

// Times the complete lookup, including whatever it does to set up its statements.
void BM_Preissuche(benchmark::State &state)
{
    company();
    for (auto _ : state) {
        for (int i = 0; i < Lookups; ++i) {
            ferolt::products::TPreisZeile z;
            ferolt::products::HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, produkt(i), kunde(i), menge(i), false, z);
            benchmark::DoNotOptimize(z.PreisNetto);
        }
    }
}

// The same reads, each statement prepared once and run with new parameters.
void BM_VorbereiteteAbfragen(benchmark::State &state)
{
    Company &c = company();
    // The same connection and transaction that the fixture entered as the active ones.
    db::FbConnection *con = &c.dm->IB_ConnectionMain;
    db::FbTransaction *t = &c.dm->IB_TransactionMain;
    db::FbCursor liste(con, t), entscheidung(con, t), preis(con, t), mwst(con, t);
    // First step: the contact's own price list, which is empty for every third customer.
    liste.sql() << QStringLiteral("select PRICELISTID from BAS_CONTACTS where (ID = :ID)");
    // Second step: asks only whether the contact's list has a row that fits, so it needs no order
    // and any one row will do.
    entscheidung.sql() << QStringLiteral(
        "select first 1 ID from BAS_PRODUCTS_PRICES where (PRICETYPE = :PRICETYPE) and (PRODUCTID = :PRODUCTID) and "
        "((CONTACTID = :CONTACTID) or (CONTACTID = -1)) and (QUANTITY <= :QUANTITY) and (PRICELISTID = :PRICELISTID)");
    // Third step: the order makes the choice. The given list comes before list 0, the customer's
    // own row before the one for all (-1), then the highest tier not above the quantity: 25 takes
    // the tier from 20. The ID settles what is still equal, such as two rows that differ only in
    // currency.
    preis.sql() << QStringLiteral(
        "select first 1 ID, QUANTITY, DISCOUNT, PRICE_GROSS, PRICE_NET, PRICELISTID, CONTACTID, CURRENCY, PROFIT from BAS_PRODUCTS_PRICES "
        "where ((PRICETYPE = :PRICETYPE) and (PRODUCTID = :PRODUCTID) and ((CONTACTID = :CONTACTID) OR (CONTACTID = -1)) and "
        "((PRICELISTID = :PRICELISTID) OR (PRICELISTID = 0)) and (QUANTITY <= :QUANTITY)) order by PRICELISTID DESC, CONTACTID DESC, QUANTITY DESC, ID");
    mwst.sql() << QStringLiteral("select VATCODE from BAS_PRODUCTS where (ID = :ID)");
    // All texts must be set by now. Preparing here keeps that cost out of the timed loop, which is
    // the point of the comparison.
    for (db::FbCursor *q : {&liste, &entscheidung, &preis, &mwst})
        q->prepare();
    for (auto _ : state) {
        for (int i = 0; i < Lookups; ++i) {
            liste.param(QStringLiteral("ID")).setInteger(kunde(i));
            liste.open();
            // A missing contact gives -1, which takes the same way as a contact without a list:
            // list 1.
            int l = liste.eof() ? -1 : liste.fieldByIndex(0).asInteger();
            // Each cursor is closed before its next opening, so the new parameters apply to a new
            // result.
            liste.close();
            if (l > 0) {
                entscheidung.param(QStringLiteral("PRICETYPE")).setInteger(2);
                entscheidung.param(QStringLiteral("PRODUCTID")).setInteger(produkt(i));
                entscheidung.param(QStringLiteral("CONTACTID")).setInteger(kunde(i));
                entscheidung.param(QStringLiteral("QUANTITY")).setDouble(menge(i));
                entscheidung.param(QStringLiteral("PRICELISTID")).setInteger(l);
                entscheidung.open();
                // The contact's list has nothing that fits, so list 1 is used instead. With these
                // rows that doesn't happen: lists 3 and 4 each have a row for all customers from
                // quantity 0.
                if (entscheidung.eof())
                    l = 1;
                entscheidung.close();
            } else {
                l = 1;
            }
            preis.param(QStringLiteral("PRICETYPE")).setInteger(2);
            preis.param(QStringLiteral("PRODUCTID")).setInteger(produkt(i));
            preis.param(QStringLiteral("CONTACTID")).setInteger(kunde(i));
            // The list decided above, always greater than 0 here; the statement itself adds list 0
            // as the fallback.
            preis.param(QStringLiteral("PRICELISTID")).setInteger(l);
            preis.param(QStringLiteral("QUANTITY")).setDouble(menge(i));
            preis.open();
            // A product without a fitting price is passed over without an error, and the VAT code
            // is still read.
            if (!preis.eof())
                benchmark::DoNotOptimize(preis.field(QStringLiteral("PRICE_NET")).asDouble());
            preis.close();
            mwst.param(QStringLiteral("ID")).setInteger(produkt(i));
            mwst.open();
            benchmark::DoNotOptimize(mwst.eof() ? 0 : mwst.fieldByIndex(0).asInteger());
            mwst.close();
        }
    }
}

// Both run three iterations of 10,000 lookups, so their times can be compared directly.
BENCHMARK(BM_VorbereiteteAbfragen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Preissuche)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads this when QApplication is constructed, so it has to be set first; no display is
    // needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
