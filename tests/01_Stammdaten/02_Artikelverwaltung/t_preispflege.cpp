/*
 * Runs the price maintenance routines against a test database and reads the tables back: price
 * history, default prices, gross prices after a VAT change, calculations tied to a foreign
 * currency, and stock valuation prices. A test writes its rows with preis(), produkt() or raw SQL,
 * calls sitzungLaden() and then runs the routine. The writing routines answer 0 when done and 253
 * when a row was refused; the history also answers 254 when no price matches.
 * TBestandsBewertungsPreise takes two steps: an Ermittle call works out the price and a getter
 * returns it. Dollar amounts convert at 1.10 per euro.
 */
#include "ProductFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbQuery.h"

#include <optional>

using namespace ferolt::products;

namespace {

class Preispflege : public ProductTest
{
protected:
    // A query without a value gives -1, which no count can equal, so an empty answer fails the
    // comparison instead of passing as 0.
    int anzahl(const QString &select) { return int(wert(select).value_or(-1)); }
    // Sets the edit date that the history uses as its day and the VAT routine compares with its
    // cutoff. The text goes into the SQL as it is, so callers bring the quotes around the
    // timestamp themselves.
    void bearbeitet(int preisID, const QString &wann)
    {
        sql(QStringLiteral("update BAS_PRODUCTS_PRICES set EDITDATE = %1 where ID = %2").arg(wann).arg(preisID));
    }
    // Net and gross of one price's history rows, oldest first, so at(0) is the earliest recorded
    // day and the last entry the newest.
    QList<std::pair<double, double>> historie(int preisID)
    {
        // Reads on the connection and transaction of the active company context. Both tests that
        // use this helper call it after sitzungLaden().
        const auto d = companycontext::active(nullptr);
        db::FbQuery q(d.connection, d.transaction);
        q.sql() << QStringLiteral("select PRICE_NET, PRICE_GROSS from BAS_PRODUCTS_PRICES_HISTORY where PRICEID = %1 order by CHANGEDATE").arg(preisID);
        q.open();
        QList<std::pair<double, double>> r;
        for (; !q.eof(); q.next())
            r.append({q.fieldByIndex(0).asDouble(), q.fieldByIndex(1).asDouble()});
        return r;
    }
};

// One price is moved through the cases in sequence, and each step builds on the history rows the
// previous one left, so the blocks can't be reordered.
TEST_F(Preispflege, TheHistoryKeepsOneRowPerDayAndOnlyChanges)
{
    // The last argument is a discount of 10 per cent: 100.00 net becomes 90.00 and 119.00 gross
    // becomes 107.10 when the discount flag is set.
    const int p = preis(2, Q, 1, -1, 1, 0, 100.00, 119.00, "10");
    bearbeitet(p, "'2026-03-02 09:00'");
    sitzungLaden();
    // No price belongs to product 999, which is reported as 254, while a run that finds prices
    // reports 0 even if it adds no row.
    EXPECT_EQ(PreisHistorieSchreiben(nullptr, 999, 0, true), 254);
    EXPECT_EQ(PreisHistorieSchreiben(nullptr, Q, 0, true), 0);
    ASSERT_EQ(historie(p).size(), 1);
    EXPECT_DOUBLE_EQ(historie(p).at(0).first, 90.0) << "recorded after discount";
    EXPECT_NEAR(historie(p).at(0).second, 107.1, 1e-9);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BAS_PRODUCTS_PRICES_HISTORY where INSERTDATE is null or EDITDATE is null")), 0)
        << "a new row carries who wrote it and when";

    EXPECT_EQ(PreisHistorieSchreiben(nullptr, Q, 0, true), 0);
    EXPECT_EQ(historie(p).size(), 1) << "an unchanged net price adds nothing";

    // Net and gross change, but the edit date stays on 2 March, so the existing row is overwritten
    // rather than joined by a second: 120 less 10 per cent is 108.
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = 120, PRICE_GROSS = 142.8, EDITDATE = '2026-03-02 15:00' where ID = %1").arg(p));
    EXPECT_EQ(PreisHistorieSchreiben(nullptr, Q, 0, true), 0);
    ASSERT_EQ(historie(p).size(), 1) << "the same day keeps one row with the later state";
    EXPECT_DOUBLE_EQ(historie(p).at(0).first, 108.0);

    // A later day with a new net price is what adds the second row.
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = 130, EDITDATE = '2026-03-05 08:00' where ID = %1").arg(p));
    // With the flag off the price is recorded as entered: 130, where the discount would have made
    // it 117.
    EXPECT_EQ(PreisHistorieSchreiben(nullptr, Q, 0, false), 0);
    ASSERT_EQ(historie(p).size(), 2);
    EXPECT_DOUBLE_EQ(historie(p).at(1).first, 130.0) << "without the discount flag";

    // Only the contact's rows when a contact is given, of the product when one is given.
    const int k = preis(2, Q, 0, K1, 1, 0, 50.00, 59.50);
    // Q has no price for K3, so product and contact together match nothing, although each price of
    // Q alone would.
    EXPECT_EQ(PreisHistorieSchreiben(nullptr, Q, K3, true), 254);
    EXPECT_EQ(PreisHistorieSchreiben(nullptr, Q, K1, true), 0);
    EXPECT_EQ(historie(k).size(), 1);
    // Two rows of p and one of k. The call for K1 adds nothing to p, whose price has no contact.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BAS_PRODUCTS_PRICES_HISTORY")), 3);
    // Product 0 means no restriction by product, so the contact alone selects the prices.
    EXPECT_EQ(PreisHistorieSchreiben(nullptr, 0, K1, true), 0);
    // With P's own row for K1 of the sample.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BAS_PRODUCTS_PRICES_HISTORY")), 4);
    // The history goes with its price.
    sql(QStringLiteral("delete from BAS_PRODUCTS_PRICES where ID = %1").arg(p));
    // Of the four rows the two of p are gone; the one of k and the one of P's price for K1 remain.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BAS_PRODUCTS_PRICES_HISTORY")), 2);
}

// Gives each case a product of its own, fills in all defaults with one call and compares. With
// several prices the lowest is stored with a minus sign, so the sign tells a single price from a
// "from" price.
TEST_F(Preispflege, DefaultPricesAreTheCheapestNetInTheBaseCurrency)
{
    struct Fall
    {
        const char *was;
        QList<std::pair<double, int>> preise; // net, currency
        // Without any price the column is expected to stay null, which differs from a default of
        // 0.
        std::optional<double> erwartet;
    };
    const Fall faelle[] = {
        {"none", {}, std::nullopt},
        {"one", {{12.50, 1}}, 12.50},
        {"two", {{12.50, 1}, {11.00, 1}}, -11.00},
        {"the cheapest in dollars", {{105.00, 1}, {110.00, 2}}, -100.00},
    };
    // Products get the IDs 201 to 204 in the order of faelle. The checking loop starts at 200
    // again and counts the same way, so both loops must walk the table alike.
    int id = 200;
    TDatensatzIDs ids;
    for (const Fall &f : faelle) {
        ++id;
        produkt(id, QString::number(id).toUtf8().constData(), "Standard", 1);
        for (const auto &[netto, waehrung] : f.preise)
            preis(1, id, 2, -1, waehrung, 0, netto, netto);
        // Sale prices are twice the purchase prices, so a default taken from the wrong side can't
        // match. In the dollar case 220 dollars make 200 euros, which is below 210, hence -200.
        for (const auto &[netto, waehrung] : f.preise)
            preis(2, id, 1, -1, waehrung, 0, netto * 2, netto * 2);
        ids.push_back(id);
    }
    sitzungLaden();
    EXPECT_EQ(StandardPreiseEintragen(nullptr, ids, true), 0);
    id = 200;
    for (const Fall &f : faelle) {
        ++id;
        SCOPED_TRACE(f.was);
        const auto ek = wert(QStringLiteral("select DEFAULTPURCHASEPRICE from BAS_PRODUCTS where ID = %1").arg(id));
        const auto vk = wert(QStringLiteral("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = %1").arg(id));
        // Compared before the values are read, because dereferencing an empty optional is
        // undefined; the assertion ends the test if only one side has a value.
        ASSERT_EQ(ek.has_value(), f.erwartet.has_value());
        ASSERT_EQ(vk.has_value(), f.erwartet.has_value());
        if (f.erwartet) {
            EXPECT_DOUBLE_EQ(*ek, *f.erwartet);
            EXPECT_DOUBLE_EQ(*vk, *f.erwartet * 2);
        }
    }
    // A product outside the list is left alone.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = %1").arg(P)).value_or(-1), 0.0);
}

// Four prices of the same product differ in one respect each, and just the one that meets all
// conditions may change: a sale price, edited before the cutoff, with a net amount.
TEST_F(Preispflege, AVatChangeRecomputesGrossSalesPricesEditedBefore)
{
    const int vk = preis(2, Q, 1, -1, 1, 0, 100.00, 107.00);
    const int ek = preis(1, Q, 2, -1, 1, 0, 50.00, 53.50);
    const int spaeter = preis(2, Q, 1, -1, 1, 10, 90.00, 96.30);
    const int null = preis(2, Q, 1, -1, 1, 20, 0.00, 5.00);
    sql(QStringLiteral("update BAS_PRODUCTS set VATCODE = 1 where ID = %1").arg(Q));
    // The dates are set after the rows exist and before the session is loaded. Three prices lie
    // before the cutoff of 1 March, spaeter lies after it.
    for (int p : {vk, ek, null})
        bearbeitet(p, "'2026-01-01 10:00'");
    bearbeitet(spaeter, "'2026-06-01 10:00'");
    sitzungLaden();
    // An empty product list is answered with 0 like a successful run, not with an error.
    EXPECT_EQ(PreiseNachMwStSatzAenderungBerechnen(nullptr, {}, true, QDateTime(QDate(2026, 3, 1), QTime(0, 0))), 0);
    EXPECT_EQ(PreiseNachMwStSatzAenderungBerechnen(nullptr, {Q}, true, QDateTime(QDate(2026, 3, 1), QTime(0, 0))), 0);
    auto brutto = [this](int id) { return wert(QStringLiteral("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = %1").arg(id)).value_or(-1); };
    // 100.00 net at 19 per cent gives 119.00 in place of 107.00. The purchase price, the price
    // edited in June and the one with net 0 keep their old gross.
    EXPECT_NEAR(brutto(vk), 119.00, 1e-9);
    EXPECT_DOUBLE_EQ(brutto(ek), 53.50);
    EXPECT_DOUBLE_EQ(brutto(spaeter), 96.30);
    EXPECT_DOUBLE_EQ(brutto(null), 5.00);
}

// A row the database refuses is left with its message; the routines go on with the next row and
// say at the end that not everything was written.
TEST_F(Preispflege, ARefusedRowLeavesTheOthersWrittenAndTheResultSaysSo)
{
    produkt(301, "301", "Erstes", 1);
    produkt(302, "302", "Zweites", 1);
    const int erster = preis(2, 301, 1, -1, 1, 0, 10.00, 10.70);
    const int zweiter = preis(2, 302, 1, -1, 1, 0, 20.00, 21.40);
    // Has to come before the triggers: T_PREIS refuses every update of the first price, including
    // this one.
    for (int p : {erster, zweiter})
        bearbeitet(p, "'2026-01-01 10:00'");
    sitzungLaden();
    // The triggers below name this exception, so it must exist first. Each trigger refuses one row
    // in one table, and so each of the three routines meets exactly one refusal.
    sql("create exception E_NEIN 'nein'");
    sql(QStringLiteral("create trigger T_HIST for BAS_PRODUCTS_PRICES_HISTORY before insert as begin "
                       "if (new.PRICEID = %1) then exception E_NEIN; end").arg(erster));
    sql(QStringLiteral("create trigger T_PREIS for BAS_PRODUCTS_PRICES before update as begin "
                       "if (new.ID = %1) then exception E_NEIN; end").arg(erster));
    sql("create trigger T_PROD for BAS_PRODUCTS before update as begin if (new.ID = 301) then exception E_NEIN; end");
    // Drops earlier messages so that the count at the end covers just the three routine calls.
    dialoge->clear();

    // Product 0 and contact 0 take in all prices, the refused one among them.
    EXPECT_EQ(PreisHistorieSchreiben(nullptr, 0, 0, true), 253);
    EXPECT_TRUE(historie(erster).isEmpty());
    EXPECT_EQ(historie(zweiter).size(), 1) << "the row after the refused one is written";

    EXPECT_EQ(PreiseNachMwStSatzAenderungBerechnen(nullptr, {301, 302}, true, QDateTime(QDate(2026, 3, 1), QTime(0, 0))), 253);
    // The second price is recomputed as 20.00 * 1.19 = 23.80, while the refused one keeps 10.70.
    EXPECT_NEAR(wert(QStringLiteral("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = %1").arg(zweiter)).value_or(-1), 23.80, 1e-9);
    EXPECT_NEAR(wert(QStringLiteral("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = %1").arg(erster)).value_or(-1), 10.70, 1e-9);

    EXPECT_EQ(StandardPreiseEintragen(nullptr, {301, 302}, true), 253);
    // A single sale price is stored without a minus sign, so the default is plain 20.00.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 302")).value_or(-1), 20.00);
    EXPECT_GE(dialoge->requests().size(), 3) << "each refused row said so";
}

TEST_F(Preispflege, CurrenciesInUseAndCalculationsOnForeignCurrencies)
{
    sitzungLaden();
    EXPECT_FALSE(PreiseInWaehrungVorhanden(nullptr, 1)) << "prices in euro exist, but the base currency is never asked";
    // This test has added no price yet; the dollar price found here comes from the sample data.
    EXPECT_TRUE(PreiseInWaehrungVorhanden(nullptr, 2));
    EXPECT_FALSE(PreiseInWaehrungVorhanden(nullptr, 3));

    // Three calculations cover the ways to touch a currency: a euro price reading a euro price, a
    // euro price reading a dollar price, and a dollar price reading a euro price. For currency 2
    // the last two count.
    const int ekEuro = preis(1, Q, 2, -1, 1, 0, 10.00, 11.90);
    const int ekDollar = preis(1, Q, 2, S1, 2, 0, 11.00, 13.09);
    const int vkEuroLiestEuro = preis(2, Q, 1, -1, 1, 0, 15.00, 16.05);
    const int vkEuroLiestDollar = preis(2, P, 1, -1, 1, 300, 15.00, 16.05);
    const int vkDollar = preis(2, Q, 1, -1, 2, 5, 16.50, 17.66);
    // Stores a calculation whose three parts, separated by CR and LF, all name the same purchase
    // price. Reading them one by one would hit that price three times, yet the result must list
    // the sale price once.
    auto kalk = [this](int id, int vk, int produkt, int ek) {
        sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, PARTS, FORMULA) values (%1, %2, %3, "
                           "'0|NPREIS_AP|%4' || ascii_char(13) || ascii_char(10) || '0|BPREIS_AP|%4' || ascii_char(13) || ascii_char(10) "
                           "|| '1|NPREIS_BP|%4', 'NPREIS_AP * 1.5')")
                .arg(id).arg(vk).arg(produkt).arg(ek));
    };
    kalk(1, vkEuroLiestEuro, Q, ekEuro);
    kalk(2, vkEuroLiestDollar, P, ekDollar);
    kalk(3, vkDollar, Q, ekEuro);
    // The 77 is there beforehand to show that the routine appends to the caller's list and doesn't
    // clear it.
    TDatensatzIDs preise{77}, produkte;
    EXPECT_EQ(VKPreisKalkulationenInFremdwaehrungErmitteln(nullptr, 2, preise, produkte), 0);
    EXPECT_EQ(preise, (TDatensatzIDs{77, vkEuroLiestDollar, vkDollar})) << "each price once, appended";
    EXPECT_EQ(produkte, (TDatensatzIDs{P, Q}));
}

TEST_F(Preispflege, ValuationPricesByKind)
{
    struct Fall
    {
        const char *was;
        int artEK, artVK;
        double anteil;
        // Expected return values: -1 for the kinds that yield no price here, 0 otherwise,
        // including the unknown kind 9.
        std::int8_t ergebnisEK, ergebnisVK;
        double ek, vk;
    };
    // Purchase: master prices 10 and 20 (one with 50 % discount on 40), order positions 5 then 3.
    // Sale: master prices 30 and 50 USD (= 45.45...), invoice positions 70, 60.
    const Fall faelle[] = {
        {"averages of the master prices", 1, 1, 100, 0, 0, 15.00, 37.73},
        {"with 80 per cent", 1, 1, 80, 0, 0, 12.00, 30.18},
        {"document averages", 2, 2, 100, 0, 0, 4.00, 65.00},
        {"the latest position", 3, 3, 100, 0, 0, 3.00, 60.00},
        {"individual prices", 4, 4, 100, -1, -1, 0, 0},
        {"landed cost", 5, 0, 100, -1, 0, 0, 0},
        {"a kind the program does not know", 9, 9, 100, 0, 0, 0, 0},
    };
    int id = 300;
    for (const Fall &f : faelle) {
        ++id;
        produkt(id, QString::number(id).toUtf8().constData(), "Lager", 1);
        // 7.5 is put in as the stored purchase valuation price. None of the cases computes 7.5, so
        // reading it back shows that the value came from the column.
        sql(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, VALUATION_KIND_PURCHASE = %1, VALUATION_KIND_SALE = %2, "
                           "VALUATION_PERCENTAGE_PURCHASE = %3, VALUATION_PERCENTAGE_SALE = %3, VALUATION_PRICE_PURCHASE = 7.5 "
                           "where ID = %4")
                .arg(f.artEK).arg(f.artVK).arg(f.anteil).arg(id));
        preis(1, id, 2, -1, 1, 0, 10.00, 11.90);
        // 40.00 with 50 per cent discount counts as 20.00, and with the 10.00 above the average is
        // 15.00. On the sale side 30 and 45.4545 average to 37.73, or 30.18 at 80 per cent.
        preis(1, id, 2, S1, 1, 0, 40.00, 47.60, "50");
        preis(2, id, 1, -1, 1, 0, 30.00, 35.70);
        preis(2, id, 1, -1, 2, 5, 50.00, 59.50);
        preis(2, id, 1, -1, 1, 9, 0.00, 0.00); // no price, not averaged
        // The deduced tuple type is the same for all entries, because both table names decay to
        // const char * and the prices are written as doubles. A price written as 5 would give
        // another type, and the list would not compile.
        for (const auto &[pos, tabelle, preisLC] :
             {std::tuple{1, "MOV_PURCHASE_ORDERS_POSITIONS", 5.0}, std::tuple{2, "MOV_PURCHASE_ORDERS_POSITIONS", 3.0},
              std::tuple{1, "MOV_INVOICES_POSITIONS", 70.0}, std::tuple{2, "MOV_INVOICES_POSITIONS", 60.0}})
            sql(QStringLiteral("insert into %1 (ID, PRODUCTID, PRICENET_REDUCED_LC) values (%2, %3, %4)")
                    .arg(QLatin1String(tabelle)).arg(id * 10 + pos).arg(id).arg(preisLC));
    }
    produkt(399, "399", "Ohne Lager", 1);
    sitzungLaden();
    // One object serves all products, so the cases expecting 0.00 also show that the price of the
    // preceding product doesn't linger.
    TBestandsBewertungsPreise b(nullptr);
    id = 300;
    for (const Fall &f : faelle) {
        ++id;
        SCOPED_TRACE(f.was);
        EXPECT_EQ(b.ErmittleEKBewertungspreis(id, false), f.ergebnisEK);
        EXPECT_NEAR(b.EKBewertungspreis(), f.ek, 1e-9);
        EXPECT_EQ(b.ErmittleVKBewertungspreis(id, false), f.ergebnisVK);
        EXPECT_NEAR(b.VKBewertungspreis(), f.vk, 1e-9);
        // With true as second argument the stored price comes back for every kind, even for 4 and
        // 5, which return -1 when worked out here.
        EXPECT_EQ(b.ErmittleEKBewertungspreis(id, true), 0);
        EXPECT_DOUBLE_EQ(b.EKBewertungspreis(), 7.5) << "the stored price through the procedure";
        EXPECT_EQ(b.ErmittleVKBewertungspreis(id, true), 0);
        EXPECT_NEAR(b.VKBewertungspreis(), f.vk, 0.005) << "derived by the procedure as well";
    }
    EXPECT_EQ(b.ErmittleEKBewertungspreis(399, false), 0) << "no stock records";
    EXPECT_DOUBLE_EQ(b.EKBewertungspreis(), 0.0);
    EXPECT_EQ(b.ErmittleEKBewertungspreis(399, true), 0);
    // Seven is the number of entries in faelle, the products given stock records here; keep both
    // in step.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SP_PRODUCTS_STOCKINFO_OVERALL(2) where TOTAL_INSTOCK = 0 and "
                                    "TOTAL_RESERVED is null and STOCKVALUE_P = 0")),
              7);
}

TEST_F(Preispflege, DocumentValuationRoundsTheAverageToTheCentAndTakesTheLatestPosition)
{
    // Purchase: the average of the order positions, 10.00, 10.01, 10.01 = 10.00666... -> 10.01.
    // Sale: the invoice position with the highest number (8.50), neither the dearest nor the one
    // written last.
    produkt(320, "320", "Belege", 1);
    // Kind 2 averages the positions and kind 3 takes the latest. Product 322 has the two swapped,
    // so both kinds are also tried on empty tables.
    sql(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, VALUATION_KIND_PURCHASE = 2, VALUATION_KIND_SALE = 3, "
                       "VALUATION_PERCENTAGE_PURCHASE = 100, VALUATION_PERCENTAGE_SALE = 100 where ID = 320"));
    // The IDs are out of order on purpose: 3209 is written before 3207, so the highest number and
    // the last insert give different prices.
    for (const auto &[pos, tabelle, preisLC] :
         {std::tuple{3203, "MOV_PURCHASE_ORDERS_POSITIONS", 10.00}, std::tuple{3201, "MOV_PURCHASE_ORDERS_POSITIONS", 10.01},
          std::tuple{3202, "MOV_PURCHASE_ORDERS_POSITIONS", 10.01}, std::tuple{3205, "MOV_INVOICES_POSITIONS", 7.00},
          std::tuple{3209, "MOV_INVOICES_POSITIONS", 8.50}, std::tuple{3207, "MOV_INVOICES_POSITIONS", 9.25}})
        sql(QStringLiteral("insert into %1 (ID, PRODUCTID, PRICENET_REDUCED_LC) values (%2, 320, %3)")
                .arg(QLatin1String(tabelle)).arg(pos).arg(preisLC));
    // Kinds below the first one are as unknown as those above the last: nothing, and no failure.
    produkt(321, "321", "Negativ", 1);
    sql(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, VALUATION_KIND_PURCHASE = -1, VALUATION_KIND_SALE = -1, "
                       "VALUATION_PERCENTAGE_PURCHASE = 100, VALUATION_PERCENTAGE_SALE = 100 where ID = 321"));
    preis(1, 321, 2, -1, 1, 0, 10.00, 11.90);
    preis(2, 321, 1, -1, 1, 0, 30.00, 35.70);
    for (const auto &[pos, tabelle, preisLC] :
         {std::tuple{3211, "MOV_PURCHASE_ORDERS_POSITIONS", 5.0}, std::tuple{3212, "MOV_INVOICES_POSITIONS", 70.0}})
        sql(QStringLiteral("insert into %1 (ID, PRODUCTID, PRICENET_REDUCED_LC) values (%2, 321, %3)")
                .arg(QLatin1String(tabelle)).arg(pos).arg(preisLC));
    // Without positions the document kinds value nothing, and that is no failure.
    produkt(322, "322", "Ohne Belege", 1);
    sql(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, VALUATION_KIND_PURCHASE = 3, VALUATION_KIND_SALE = 2, "
                       "VALUATION_PERCENTAGE_PURCHASE = 100, VALUATION_PERCENTAGE_SALE = 100 where ID = 322"));
    sitzungLaden();
    TBestandsBewertungsPreise b(nullptr);
    for (const bool einkauf : {true, false}) {
        EXPECT_EQ(einkauf ? b.ErmittleEKBewertungspreis(322, false) : b.ErmittleVKBewertungspreis(322, false), 0);
        EXPECT_DOUBLE_EQ(einkauf ? b.EKBewertungspreis() : b.VKBewertungspreis(), 0.0);
    }
    EXPECT_EQ(b.ErmittleEKBewertungspreis(320, false), 0);
    EXPECT_DOUBLE_EQ(b.EKBewertungspreis(), 10.01);
    EXPECT_EQ(b.ErmittleVKBewertungspreis(320, false), 0);
    EXPECT_DOUBLE_EQ(b.VKBewertungspreis(), 8.50);
    // Product 321 has master prices and positions, so the zeros can only come from its kind. The
    // object still held 10.01 and 8.50 from product 320, and both must be replaced.
    EXPECT_EQ(b.ErmittleEKBewertungspreis(321, false), 0);
    EXPECT_DOUBLE_EQ(b.EKBewertungspreis(), 0.0);
    EXPECT_EQ(int(b.BestandsEKBewertungsArt()), 0);
    EXPECT_EQ(b.ErmittleVKBewertungspreis(321, false), 0);
    EXPECT_DOUBLE_EQ(b.VKBewertungspreis(), 0.0);
    EXPECT_EQ(int(b.BestandsVKBewertungsArt()), 0);
}

TEST_F(Preispflege, AProductsOnlyMasterPriceIsItsAverage)
{
    // One purchase price of 12.34 and one sale price of 20.00, at the full share and at half of it.
    for (const auto &[id, anteil, ek, vk] : {std::tuple{311, 100.0, 12.34, 20.00}, std::tuple{312, 50.0, 6.17, 10.00}}) {
        produkt(id, QString::number(id).toUtf8().constData(), "Einzeln", 1);
        sql(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, VALUATION_KIND_PURCHASE = 1, VALUATION_KIND_SALE = 1, "
                           "VALUATION_PERCENTAGE_PURCHASE = %1, VALUATION_PERCENTAGE_SALE = %1 where ID = %2")
                .arg(anteil).arg(id));
        preis(1, id, 2, -1, 1, 0, 12.34, 14.68);
        preis(2, id, 1, -1, 1, 0, 20.00, 23.80);
    }
    // Without a sale price the sale side values nothing, and that is no failure.
    produkt(313, "313", "Nur EK", 1);
    sql(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, VALUATION_KIND_PURCHASE = 1, VALUATION_KIND_SALE = 1, "
                       "VALUATION_PERCENTAGE_PURCHASE = 100, VALUATION_PERCENTAGE_SALE = 100 where ID = 313"));
    preis(1, 313, 2, -1, 1, 0, 8.00, 9.52);
    sitzungLaden();
    TBestandsBewertungsPreise b(nullptr);
    // The sale side is asked first and finds nothing; the purchase side of the same product must
    // still deliver its 8.00.
    EXPECT_EQ(b.ErmittleVKBewertungspreis(313, false), 0);
    EXPECT_DOUBLE_EQ(b.VKBewertungspreis(), 0.0);
    EXPECT_EQ(b.ErmittleEKBewertungspreis(313, false), 0);
    EXPECT_DOUBLE_EQ(b.EKBewertungspreis(), 8.0);
    // Repeats the table from the setup loop above; a change to one has to be made in the other.
    for (const auto &[id, anteil, ek, vk] : {std::tuple{311, 100.0, 12.34, 20.00}, std::tuple{312, 50.0, 6.17, 10.00}}) {
        EXPECT_EQ(b.ErmittleEKBewertungspreis(id, false), 0);
        EXPECT_NEAR(b.EKBewertungspreis(), ek, 1e-9) << id;
        EXPECT_EQ(int(b.BestandsEKBewertungsArt()), 1) << id;
        EXPECT_EQ(b.ErmittleVKBewertungspreis(id, false), 0);
        EXPECT_NEAR(b.VKBewertungspreis(), vk, 1e-9) << id;
    }
}

} // namespace
