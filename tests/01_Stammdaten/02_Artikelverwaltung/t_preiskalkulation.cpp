/*
 * Runs the recalculation of sales prices from stored formulas against a test database. The tests
 * put price rows and calculation rows in by SQL, let TVKPreisKalkulationen work on them, then read
 * back the table columns, the log entries and the recorded dialogs. Where that class is used,
 * sitzungLaden() comes before it is constructed, and settings rows have to be written before that
 * call. The log window and the editor are replaceable hooks that outlast a single test, so the
 * fixture empties them afterwards. The last test works on the database rules alone.
 */
#include "ProductFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preiskalkulation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "platform/db/FbQuery.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"

#include <optional>

using namespace ferolt::products;

namespace {

// Adds calculation rows and column readers to the product fixture. In the price rows used here the
// first argument of preis() is 1 for a purchase price and 2 for a sales price; a calculation hangs
// on the sales price and names its purchase prices by ID inside PARTS.
class Preiskalkulation : public ProductTest
{
protected:
    void TearDown() override
    {
        // The lambdas placed in these hooks capture locals of the test body by reference. Left in
        // place, they would refer to variables that no longer exist when a later test triggers
        // them.
        kalkulationsLogFenster() = {};
        verkaufspreisKalkulationEditor() = {};
        ProductTest::TearDown();
    }
    // PARTS lines joined by CR LF, as the editors store them.
    int kalkulation(int preisID, int produktID, int art, const QStringList &zeilen, const QString &formel, double preis = 0,
                    const char *rohertrag = "NULL", double kurs = 1)
    {
        const int id = ++naechsteKalkulation;
        // Builds an SQL expression, not a plain literal: the lines a and b become 'a' ||
        // ascii_char(13) || ascii_char(10) || 'b'. An empty list gives ''. Lines and formula go in
        // unescaped, so they must not contain a single quote.
        QString parts = QStringLiteral("'") + zeilen.join(QStringLiteral("' || ascii_char(13) || ascii_char(10) || '")) + QLatin1Char('\'');
        // The profit is inserted without quotes, so the default text NULL becomes an SQL null
        // while "5" becomes a number. Parts and formula are replaced in one arg() call, which
        // keeps a percent sign in the parts from being taken for the formula's placeholder.
        sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                           "CALCULATEDPRICE, CALCULATEDPROFIT, EXCHANGERATE) values (%1, %2, %3, 0, %4, %5, '%6', %7, %8, %9)")
                .arg(id).arg(preisID).arg(produktID).arg(art).arg(parts, formel).arg(preis).arg(QLatin1String(rohertrag)).arg(kurs));
        return id;
    }
    // Gives -999 when the query yields no value, a figure none of the tests expects, so a missing
    // row fails the comparison instead of passing as 0.
    double preisSpalte(int preisID, const char *spalte)
    {
        return wert(QStringLiteral("select %1 from BAS_PRODUCTS_PRICES where ID = %2").arg(QLatin1String(spalte)).arg(preisID)).value_or(-999);
    }
    // Keeps the optional, because a calculation without a profit has to be told apart from one
    // whose profit is 0.
    std::optional<double> kalkSpalte(int kalkID, const char *spalte)
    {
        return wert(QStringLiteral("select %1 from BAS_PRODUCT_PRICE_CALCULATIONS where ID = %2").arg(QLatin1String(spalte)).arg(kalkID));
    }
    // The two PARTS lines for the product's own purchase price, net and gross, both pointing at
    // the same price row. A line reads group|name|reference; the tests use group 0 for the own
    // price, 1 for the base product, 3 for weights, 4 for the cheapest and 5 for the average
    // price.
    static QStringList ap(int id) { return {QStringLiteral("0|NPREIS_AP|%1").arg(id), QStringLiteral("0|BPREIS_AP|%1").arg(id)}; }
    // Searches the dialogs recorded since the last dialoge->clear() for a fragment. The fragment
    // is decoded as UTF-8 because the expected messages contain umlauts.
    bool zeigtText(const char *teil) const
    {
        for (const auto &r : dialoge->requests())
            if (r.text.contains(QString::fromUtf8(teil)))
                return true;
        return false;
    }

    // GoogleTest builds a new fixture object for each test, so the IDs start at 1 again every
    // time.
    int naechsteKalkulation = 0;
};

// A formula stored with a decimal comma and "div" is written back normalised when it runs, also
// when the calculation then fails for a purchase price that is gone (the prices stay as they were).
TEST_F(Preiskalkulation, TheNormalisedFormulaIsWrittenBackWhenItRuns)
{
    sitzungLaden();
    for (const bool ekVorhanden : {true, false}) {
        SCOPED_TRACE(ekVorhanden);
        const int produktID = ekVorhanden ? 201 : 202;
        produkt(produktID, QString::number(produktID).toUtf8().constData(), "Kalkuliert", 1);
        const int ek = preis(1, produktID, 2, -1, 1, 0, 10.00, 11.90);
        const int vk = preis(2, produktID, 1, -1, 1, 0, 7.00, 7.00);
        const int k = kalkulation(vk, produktID, 1, ap(ek), QStringLiteral("NPREIS_AP*1,5 div 1"));
        // Removed only after the calculation was stored, so PARTS still names an ID that has no
        // row any more.
        if (!ekVorhanden)
            sql(QStringLiteral("delete from BAS_PRODUCTS_PRICES where ID = %1").arg(ek).toUtf8().constData());
        TVKPreisKalkulationen kalk(nullptr);
        // 0 comes back in both rounds: a missing purchase price does not make the call itself
        // fail, it merely leaves the sales price alone.
        ASSERT_EQ(kalk.KalkulierteVKPreiseNeuBerechnen(vk, 0, false), 0);
        EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("FORMULA"), QStringLiteral("BAS_PRODUCT_PRICE_CALCULATIONS"),
                                QStringLiteral("ID = %1").arg(k)),
                  QStringLiteral("NPREIS_AP*1.5 / 1"));
        // With the purchase price present, 10.00 * 1.5 / 1 gives 15.00; without it the 7.00 from
        // the insert remains.
        EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), ekVorhanden ? 15.00 : 7.00, 1e-9);
    }
}

TEST_F(Preiskalkulation, RecalculationWritesPriceRowAndCalculation)
{
    // One formula with its inputs and the figures expected in both tables. The price row is in the
    // currency of the sales price, the calculation row in the currency before conversion.
    struct Fall
    {
        const char *was;
        const char *formel;
        int art;            // 0 gross, 1 net
        int vkWaehrung;
        double ek1, ek1Brutto;
        int ek1Waehrung;
        // Goes into the SQL as text, so "NULL" means no discount and "10" means ten percent.
        const char *ek1Rabatt;
        double ek2;         // of another product (the base product); 0: none
        double netto, brutto, profit;
        // An empty kalkProfit means that the column stays null while PROFIT in the price row
        // becomes 0. kalkPreis is dereferenced without a check below, so a new case must give it a
        // value.
        std::optional<double> kalkPreis, kalkProfit;
        double kurs;
    };
    // First case: 10.00 * 1.5 = 15.00, times the rate 1.1 = 16.50 net, times 1.19 = 19.635 gross;
    // the profit of 5.00 becomes 5.50. Discounted dollar purchase: 11.00 less 10 % is 9.90,
    // divided by 1.1 is 9.00, doubled 18.00. Gross kind: 11.90 * 1.3 = 15.47, with a gross profit
    // of 3.57. Rounding: 2.01 / 2 = 1.005 becomes 1.01, while the gross 1.2019 is not cut to
    // cents. Formulas mixing two prices of the same product, or using weight alone, yield no
    // profit.
    const Fall faelle[] = {
        {"net in USD", "NPREIS_AP * 1.5", 1, 2, 10.00, 11.90, 1, "NULL", 0, 16.50, 19.635, 5.50, 15.00, 5.00, 1.1},
        {"gross kind", "BPREIS_AP * 1.3", 0, 1, 10.00, 11.90, 1, "NULL", 0, 13.00, 15.47, 3.57, 15.47, 3.57, 1},
        {"USD purchase with discount", "NPREIS_AP * 2", 1, 1, 11.00, 13.09, 2, "10", 0, 18.00, 21.42, 9.00, 18.00, 9.00, 1},
        {"with the base product", "(NPREIS_AP + NPREIS_BP) * 1.2", 1, 1, 10.00, 11.90, 1, "NULL", 4.00, 16.80, 19.992, 2.80, 16.80,
         2.80, 1},
        {"two purchase prices of the product", "NPREIS_AP + NPREIS_MIN", 1, 1, 10.00, 11.90, 1, "NULL", 0, 20.00, 23.80, 0, 20.00,
         std::nullopt, 1},
        {"net and gross names", "NPREIS_AP + BPREIS_AP", 1, 1, 10.00, 11.90, 1, "NULL", 0, 21.90, 26.061, 0, 21.90, std::nullopt, 1},
        {"weight", "NGEWICHT * 2.5", 1, 1, 10.00, 11.90, 1, "NULL", 0, 10.00, 11.90, 0, 10.00, std::nullopt, 1},
        {"rounding half away from zero", "NPREIS_AP / 2", 1, 1, 2.01, 2.39, 1, "NULL", 0, 1.01, 1.2019, -1.00, 1.01, -1.00, 1},
        {"a negative profit is kept", "NPREIS_AP * 0.5", 1, 1, 10.00, 11.90, 1, "NULL", 0, 5.00, 5.95, -5.00, 5.00, -5.00, 1},
    };
    sitzungLaden();
    int produktID = 100;
    for (const Fall &f : faelle) {
        // A new product for each case, starting at 101, keeps the purchase prices of earlier cases
        // out of the cheapest price.
        ++produktID;
        produkt(produktID, QString::number(produktID).toUtf8().constData(), "Kalkuliert", 1);
        // Feeds the weight case: 4 * 2.5 = 10.00.
        sql(QStringLiteral("update BAS_PRODUCTS set WEIGHT_NET = 4 where ID = %1").arg(produktID));
        const int ek = preis(1, produktID, 2, -1, f.ek1Waehrung, 0, f.ek1, f.ek1Brutto, f.ek1Rabatt);
        QStringList zeilen = ap(ek);
        if (f.ek2 > 0) {
            // The base price belongs to product Q, not to the calculated product. In that case
            // both purchase prices count against the result: 16.80 - (10.00 + 4.00) = 2.80.
            const int basis = preis(1, Q, 2, -1, 1, 0, f.ek2, f.ek2 * 1.19);
            zeilen << QStringLiteral("1|NPREIS_BP|%1").arg(basis) << QStringLiteral("1|BPREIS_BP|%1").arg(basis);
        }
        // These parts are stored in all cases, though few formulas name them. Parts that a formula
        // does not use must not influence the price or the profit.
        zeilen << QStringLiteral("4|NPREIS_MIN|%1").arg(ek) << QStringLiteral("4|BPREIS_MIN|%1").arg(ek)
               << QStringLiteral("3|NGEWICHT|") << QStringLiteral("3|BGEWICHT|");
        // Starts at 0, so any result differs from the stored price and the run has a change to
        // log.
        const int vk = preis(2, produktID, 1, -1, f.vkWaehrung, 0, 0, 0);
        const int k = kalkulation(vk, produktID, f.art, zeilen, QString::fromUtf8(f.formel));
        TVKPreisKalkulationen kalk(nullptr);
        SCOPED_TRACE(f.was);
        // The first argument picks a single sales price, the second would name a product exempt
        // from the lock test; 0 names none.
        ASSERT_EQ(kalk.KalkulierteVKPreiseNeuBerechnen(vk, 0, false), 0);
        EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), f.netto, 1e-9);
        EXPECT_NEAR(preisSpalte(vk, "PRICE_GROSS"), f.brutto, 1e-9);
        EXPECT_NEAR(preisSpalte(vk, "PROFIT"), f.profit, 1e-9);
        EXPECT_NEAR(kalkSpalte(k, "CALCULATEDPRICE").value_or(-999), *f.kalkPreis, 1e-9);
        // Compares presence first, so a profit wrongly stored as 0 is noticed where null is
        // expected.
        EXPECT_EQ(kalkSpalte(k, "CALCULATEDPROFIT").has_value(), f.kalkProfit.has_value());
        if (f.kalkProfit) {
            EXPECT_NEAR(kalkSpalte(k, "CALCULATEDPROFIT").value_or(-999), *f.kalkProfit, 1e-9);
        }
        EXPECT_NEAR(kalkSpalte(k, "EXCHANGERATE").value_or(-999), f.kurs, 1e-12);
        EXPECT_EQ(kalk.ProduktIDsDerNeuKalkuliertenVKPreise(), TDatensatzIDs{produktID});
        ASSERT_EQ(kalk.KalkulationsLogeintraege().size(), 1);
        EXPECT_EQ(kalk.KalkulationsLogeintraege().first().Eintragstyp, kletAenderungVorhanden);
    }
}

// Checks the text shown for a part. 11.00 dollars less 10 % are 9.90, which at 1.1 make 9.00 in
// the own currency; the display gives both amounts, while Wert holds the bare converted number for
// the formula.
TEST_F(Preiskalkulation, ADiscountedForeignPurchasePriceShowsItsDiscountAndOwnAmount)
{
    const int ek = preis(1, Q, 2, -1, 2, 0, 11.00, 13.09, "10");
    const int vk = preis(2, Q, 1, -1, 1, 0, 0, 0);
    kalkulation(vk, Q, 1, ap(ek), QStringLiteral("NPREIS_AP * 2"));
    sitzungLaden();
    TVKPreisKalkulationen kalk(nullptr);
    const TVKPreisKalkulation k = kalk.HoleKalkulationZuPreisID(vk);
    ASSERT_EQ(k.FormelbestandteileDetailliert.size(), 2);
    const TBestandteilEintrag &netto = k.FormelbestandteileDetailliert.at(0);
    EXPECT_EQ(netto.Wert, "9");
    EXPECT_EQ(netto.ReferenzWert, QString::number(ek));
    EXPECT_EQ(netto.AnzeigeWert, "Nr. Q-1; EK-Preis netto rabattiert (10 %): E 9,00 ($ 9,90)");
    EXPECT_TRUE(k.FormelbestandteileDetailliert.at(1).AnzeigeWert.contains("EK-Preis brutto rabattiert (10 %)"));
}

TEST_F(Preiskalkulation, APurchasePriceChangeRecalculatesAndLogsOnlyChanges)
{
    const int ek = preis(1, Q, 2, -1, 1, 0, 10.00, 11.90);
    const int vk = preis(2, Q, 1, -1, 1, 0, 15.00, 16.05);
    // The stored figures agree with the formula: 10.00 * 1.5 = 15.00, a profit of 5 and rate 1.
    // The first run below therefore has nothing to report.
    const int k = kalkulation(vk, Q, 1, ap(ek), QStringLiteral("NPREIS_AP * 1.5"), 15.00, "5", 1);
    sitzungLaden();
    TKalkulationsLogeintraege gezeigt;
    kalkulationsLogFenster() = [&gezeigt](db::FbTransaction *, const TKalkulationsLogeintraege &l) { gezeigt = l; };

    TVKPreisKalkulationen kalk(nullptr);
    // An empty set of purchase prices is answered with 255, in contrast to the 0 of a run that
    // found no change.
    EXPECT_EQ(kalk.KalkulationenAufEKPreisVerwendungPruefenUndAnpassen({}, ekpaetPreisAenderung, true, false, false), 255);
    EXPECT_EQ(kalk.KalkulationenAufEKPreisVerwendungPruefenUndAnpassen({ek}, ekpaetPreisAenderung, true, false, false), 0);
    EXPECT_TRUE(kalk.KalkulationsLogeintraege().isEmpty()) << "the stored values came out again";
    EXPECT_TRUE(gezeigt.isEmpty());

    // Now 12 * 1.5 = 18.00 is due, with a profit of 6.00.
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = 12, PRICE_GROSS = 14.28 where ID = %1").arg(ek));
    // Drops the dialogs of the earlier calls, so the message looked for below must come from this
    // run.
    dialoge->clear();
    EXPECT_EQ(kalk.KalkulationenAufEKPreisVerwendungPruefenUndAnpassen({ek}, ekpaetPreisAenderung, true, false, false), 0);
    EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), 18.00, 1e-9);
    EXPECT_NEAR(preisSpalte(vk, "PROFIT"), 6.00, 1e-9);
    EXPECT_NEAR(kalkSpalte(k, "CALCULATEDPROFIT").value_or(0), 6.00, 1e-9);
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt.first().Eintragstyp, kletAenderungVorhanden);
    EXPECT_EQ(gezeigt.first().VKPreisID, vk);
    EXPECT_EQ(gezeigt.first().Produktnummer, "Q-1");
    EXPECT_DOUBLE_EQ(gezeigt.first().VKPreisAltEW, 15.00);
    EXPECT_DOUBLE_EQ(gezeigt.first().VKPreisNeuEW, 18.00);
    EXPECT_TRUE(zeigtText("Der geänderte EK-Preis wird in Kalkulationen der VK-Preise verwendet!"));
    EXPECT_EQ(kalk.ProduktIDsDerNeuKalkuliertenVKPreise(), TDatensatzIDs{Q});

    // A deleted purchase price recalculates nothing and says nothing.
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = 20 where ID = %1").arg(ek));
    dialoge->clear();
    EXPECT_EQ(kalk.KalkulationenAufEKPreisVerwendungPruefenUndAnpassen({ek}, ekpaetPreisLoeschung, true, false, false), 0);
    EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), 18.00, 1e-9);
    EXPECT_TRUE(dialoge->requests().isEmpty());

    // The 999 put in beforehand must disappear: the function replaces the contents of the set
    // rather than adding to it.
    TDatensatzIDs vkIDs{999};
    EXPECT_TRUE(KalkulationenZuEKPreisIDErmitteln(nullptr, ek, vkIDs, true));
    EXPECT_EQ(vkIDs, TDatensatzIDs{vk}) << "only the net line counts";
    // An ID that no calculation refers to gives false.
    EXPECT_FALSE(KalkulationenZuEKPreisIDErmitteln(nullptr, ek + 1000, vkIDs, true));
}

// Both PARTS lines point at the deleted row, yet one log entry is expected, not one for net and
// one for gross.
TEST_F(Preiskalkulation, AMissingReferenceIsLoggedOnceAndKeepsTheStoredPrice)
{
    const int ek = preis(1, Q, 2, -1, 1, 0, 10.00, 11.90);
    const int vk = preis(2, Q, 1, -1, 1, 0, 15.00, 17.85);
    kalkulation(vk, Q, 1, ap(ek), QStringLiteral("NPREIS_AP * 1.5"), 15.00, "5", 1);
    sql(QStringLiteral("delete from BAS_PRODUCTS_PRICES where ID = %1").arg(ek));
    sitzungLaden();
    TVKPreisKalkulationen kalk(nullptr);
    // Price ID 0 does not restrict the run to one sales price; the calculation of vk is still
    // reached.
    EXPECT_EQ(kalk.KalkulierteVKPreiseNeuBerechnen(0, 0, false), 0);
    ASSERT_EQ(kalk.KalkulationsLogeintraege().size(), 1);
    const TKalkulationsLogeintrag &e = kalk.KalkulationsLogeintraege().first();
    EXPECT_EQ(e.Eintragstyp, kletReferenzPreisNichtVorhanden);
    EXPECT_EQ(e.ReferenzPreisID, ek);
    EXPECT_EQ(e.VKPreisID, vk);
    EXPECT_EQ(e.Produktnummer, "Q-1");
    EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), 15.00, 1e-9);
    // A calculation that could not be carried out does not count its product as recalculated.
    EXPECT_TRUE(kalk.ProduktIDsDerNeuKalkuliertenVKPreise().empty());

    // Loaded outside a recalculation the entry still names the product and the price row.
    TVKPreisKalkulationen zweite(nullptr);
    // The result is not needed: loading alone resolves the references and fills the log.
    zweite.HoleKalkulationZuPreisID(vk);
    ASSERT_EQ(zweite.KalkulationsLogeintraege().size(), 1);
    EXPECT_EQ(zweite.KalkulationsLogeintraege().first().Produktnummer, "Q-1");
    EXPECT_EQ(zweite.KalkulationsLogeintraege().first().PreislistenID, 1);
}

TEST_F(Preiskalkulation, ACalculationOnTheCheapestPriceFollowsAnotherPurchasePrice)
{
    const int a = preis(1, Q, 2, -1, 1, 0, 10.00, 11.90);
    const int b = preis(1, Q, 2, S1, 1, 0, 12.00, 14.28);
    const int vk = preis(2, Q, 1, -1, 1, 0, 20.00, 21.40);
    // PARTS names price a, which is the cheapest at this moment. The reference is therefore no
    // reliable sign of which price the formula will use later.
    kalkulation(vk, Q, 1, {QStringLiteral("4|NPREIS_MIN|%1").arg(a), QStringLiteral("4|BPREIS_MIN|%1").arg(a)},
                QStringLiteral("NPREIS_MIN * 2"), 20.00, "10", 1);
    // Price b drops from 12 to 8 and undercuts a at 10.
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = 8 where ID = %1").arg(b));
    sitzungLaden();
    TVKPreisKalkulationen kalk(nullptr);
    // Only b is reported as changed, although PARTS does not mention it. The run must find
    // calculations on the cheapest price through the product: 8 * 2 = 16.00, profit 8.00.
    EXPECT_EQ(kalk.KalkulationenAufEKPreisVerwendungPruefenUndAnpassen({b}, ekpaetPreisAenderung, false, false, false), 0);
    EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), 16.00, 1e-9);
    EXPECT_NEAR(preisSpalte(vk, "PROFIT"), 8.00, 1e-9);
}

// A firm that keeps unit prices to three places calculates on its cheapest purchase price as it
// stands: 0,111 × 2 gives 0,222, not 0,22 from a price cut to the cent.
TEST_F(Preiskalkulation, TheCheapestPurchasePriceEntersWithTheFirmsPlaces)
{
    // The setting as the configuration stores it; the session reads it at the logon below.
    sql("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (508, '3') matching (ID)");
    const int ek = preis(1, Q, 2, -1, 1, 0, 0.2, 0.238);
    const int vk = preis(2, Q, 1, -1, 1, 0, 0.4, 0.476);
    kalkulation(vk, Q, 1, {QStringLiteral("4|NPREIS_MIN|%1").arg(ek), QStringLiteral("4|BPREIS_MIN|%1").arg(ek)},
                QStringLiteral("NPREIS_MIN * 2"), 0.4, "0.2", 1);
    // The calculation was stored for 0.2 * 2 = 0.4, so the new purchase price forces a real
    // recalculation.
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = 0.111, PRICE_GROSS = 0.132 where ID = %1").arg(ek));
    sitzungLaden();
    // Stops here if the setting did not arrive, since the price check further down would then fail
    // for a reason unrelated to the calculation.
    ASSERT_EQ(Global()->glKonfiguration->GrundEinstellungen()->NachkommaStellenEinzelpreis, 3);
    TVKPreisKalkulationen kalk(nullptr);
    EXPECT_EQ(kalk.KalkulationenAufEKPreisVerwendungPruefenUndAnpassen({ek}, ekpaetPreisAenderung, false, false, false), 0);
    EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), 0.222, 1e-6);
}

TEST_F(Preiskalkulation, TheAveragePurchasePriceEntersWithTheFirmsPlaces)
{
    sql("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (508, '3') matching (ID)");
    const int ek = preis(1, Q, 2, -1, 1, 0, 0.2, 0.238);
    // A second purchase price of the same product. PARTS names ek alone, but this row enters the
    // average as well.
    const int ek2 = preis(1, Q, 2, -1, 1, 10, 0.2, 0.238);
    const int vk = preis(2, Q, 1, -1, 1, 0, 0.4, 0.476);
    kalkulation(vk, Q, 1, {QStringLiteral("5|NPREIS_DSCHNITT|%1").arg(ek), QStringLiteral("5|BPREIS_DSCHNITT|%1").arg(ek)},
                QStringLiteral("NPREIS_DSCHNITT * 2"), 0.4, "0.2", 1);
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = 0.111, PRICE_GROSS = 0.132 where ID = %1").arg(ek));
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = 0.113, PRICE_GROSS = 0.134 where ID = %1").arg(ek2));
    sitzungLaden();
    TVKPreisKalkulationen kalk(nullptr);
    EXPECT_EQ(kalk.KalkulationenAufEKPreisVerwendungPruefenUndAnpassen({ek}, ekpaetPreisAenderung, false, false, false), 0);
    // The average of 0,111 and 0,113 is 0,112 at three places, not 0,11.
    EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), 0.224, 1e-6);
}

TEST_F(Preiskalkulation, AProductLockedElsewhereStopsTheRun)
{
    // Product P's sales price reads a purchase price of Q as its base product.
    const int basis = preis(1, Q, 2, -1, 1, 0, 4.00, 4.76);
    // The row holds 9.00 while the formula gives 4.00 * 2 = 8.00, so it can be seen whether the
    // run wrote anything.
    const int vk = preis(2, P, 1, -1, 1, 500, 9.00, 10.71);
    kalkulation(vk, P, 1, {QStringLiteral("1|NPREIS_BP|%1").arg(basis), QStringLiteral("1|BPREIS_BP|%1").arg(basis)},
                QStringLiteral("NPREIS_BP * 2"), 8.00, "4", 1);
    sitzungLaden();
    // The lock has to belong to another database connection to count as another user's.
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // 0 means that the lock was obtained; without it the rest of the test would prove nothing.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, P, QStringLiteral("BAS_PRODUCTS"), false, false), 0);

    TVKPreisKalkulationen kalk(nullptr);
    // 254 reports the locked product. The lock is on P, whose sales price would change, not on Q,
    // whose purchase price did.
    EXPECT_EQ(kalk.KalkulationenAufEKPreisVerwendungPruefenUndAnpassen({basis}, ekpaetPreisAenderung, true, false, false), 254);
    EXPECT_TRUE(zeigtText("Die zu aktualisierende Kalkulation zum VK-Preis i.H.v. 9,00 des Produkts Nr. P-1 wird derzeit von einem "
                          "anderen Benutzer bearbeitet."));
    EXPECT_TRUE(zeigtText("Bitte prüfen Sie diese anschließend manuell."));
    EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), 9.00, 1e-9);

    // The caller's own product is never tested.
    EXPECT_EQ(kalk.KalkulierteVKPreiseNeuBerechnen(vk, P, false), 0);
    EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), 8.00, 1e-9);
    EXPECT_TRUE(andere.HaeltSperre(P, QStringLiteral("BAS_PRODUCTS")));
}

TEST_F(Preiskalkulation, DeletingACalculationAsksTestsItsLockAndLeavesThePrice)
{
    const int ek = preis(1, Q, 2, -1, 1, 0, 10.00, 11.90);
    const int vk = preis(2, Q, 1, -1, 1, 0, 15.00, 16.05);
    const int k = kalkulation(vk, Q, 1, ap(ek), QStringLiteral("NPREIS_AP * 1.5"), 15.00);
    sitzungLaden();
    TVKPreisKalkulationen kalk(nullptr);
    // 255 stands for nothing done: here for price ID 0, below for a question answered with No.
    EXPECT_EQ(kalk.KalkulationZuPreisIDLoeschen(0, true), 255);
    dialoge->queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(kalk.KalkulationZuPreisIDLoeschen(vk, true), 255);
    EXPECT_TRUE(kalk.IstKalkulationBereitsVorhanden(vk));

    auto zweite = datenbank.attachAnother();
    {
        TBenutzerDatensatzSperrung andere(zweite.get());
        // Here the calculation row is locked, not the product; the deletion answers with 252 and
        // names price and product in its message.
        ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, k, QStringLiteral("BAS_PRODUCT_PRICE_CALCULATIONS"), false, false), 0);
        EXPECT_EQ(kalk.KalkulationZuPreisIDLoeschen(vk, false), 252);
        EXPECT_TRUE(zeigtText("Die zu entfernende Kalkulation zum VK-Preis i.H.v. 15,00 des Produkts Nr. Q-1"));
    }
    // With false as second argument no answer needs to be queued. The price keeps its 15.00, as
    // only the calculation goes.
    EXPECT_EQ(kalk.KalkulationZuPreisIDLoeschen(vk, false), 0);
    EXPECT_FALSE(kalk.IstKalkulationBereitsVorhanden(vk));
    EXPECT_NEAR(preisSpalte(vk, "PRICE_NET"), 15.00, 1e-9);
    // Yes is queued so that the 254 cannot stem from a refusal: it says that the price has no
    // calculation left.
    dialoge->queue(ferolt::ui::ButtonYes);
    EXPECT_EQ(kalk.KalkulationZuPreisIDLoeschen(vk, true), 254);

    // Deleting the sales price takes its calculation along.
    const int vk2 = preis(2, Q, 1, -1, 1, 5, 14.00, 16.66);
    kalkulation(vk2, Q, 1, ap(ek), QStringLiteral("NPREIS_AP * 1.4"));
    // Deleted by plain SQL, without the class, so the database itself has to remove the dependent
    // calculation.
    sql(QStringLiteral("delete from BAS_PRODUCTS_PRICES where ID = %1").arg(vk2));
    EXPECT_FALSE(kalk.IstKalkulationBereitsVorhanden(vk2));
}

TEST_F(Preiskalkulation, EditingGoesThroughTheEditorHook)
{
    const int ek = preis(1, Q, 2, -1, 1, 0, 10.00, 11.90);
    const int vk = preis(2, Q, 1, -1, 1, 0, 15.00, 16.05);
    sitzungLaden();
    TVKPreisKalkulationen kalk(nullptr);
    // Without an editor nothing is created: the reset calculation comes back.
    EXPECT_EQ(kalk.KalkulationZuPreisIDBearbeiten(vk).ID, -1111);

    int bearbeitet = 0;
    // Stands in for the editor: it creates the calculation itself and returns its ID, which the
    // caller then loads.
    verkaufspreisKalkulationEditor().Neu = [&](db::FbTransaction *, std::int32_t preisID) {
        return kalkulation(preisID, Q, 1, ap(ek), QStringLiteral("NPREIS_AP * 1.5"));
    };
    // Notes which calculation was handed over and returns -2, the answer for a cancelled edit.
    verkaufspreisKalkulationEditor().Bearbeiten = [&](db::FbTransaction *, std::int32_t id) {
        bearbeitet = id;
        return -2;
    };
    // The price has no calculation yet, so loading it goes through Neu and returns the row created
    // there.
    const TVKPreisKalkulation neu = kalk.HoleKalkulationZuPreisID(vk);
    EXPECT_GT(neu.ID, 0);
    EXPECT_EQ(neu.PreisID, vk);
    EXPECT_EQ(neu.Formel, "NPREIS_AP * 1.5");
    // The calculation exists by now, so Bearbeiten receives its ID. After the cancel the reset
    // calculation with ID -1111 comes back, not the stored one.
    const TVKPreisKalkulation zurueck = kalk.KalkulationZuPreisIDBearbeiten(vk);
    EXPECT_EQ(bearbeitet, neu.ID);
    EXPECT_EQ(zurueck.ID, -1111) << "cancelled in the editor";
}

} // namespace

// Covers rules of the database alone, so neither a session nor TVKPreisKalkulationen is needed.
// Template and user must exist before the calculation refers to them.
TEST_F(Preiskalkulation, ACalculationKeepsItsTemplateAndUsersOrFallsBackWhenTheyAreDeleted)
{
    const int ek = preis(1, Q, 2, -1, 1, 0, 10.00, 11.90);
    const int vk = preis(2, Q, 1, -1, 1, 0, 15.00, 16.05);
    const int k = kalkulation(vk, Q, 1, ap(ek), QStringLiteral("NPREIS_AP * 1.5"), 15.00);
    sql(QStringLiteral("insert into SUP_CALCULATION_TEMPLATES (ID, LABEL_L01, CALCTYPE) values (7, 'Aufschlag', 2)"));
    sql(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID) values (41, 'Weber', 'kweber', -2)"));
    sql(QStringLiteral("update BAS_PRODUCT_PRICE_CALCULATIONS set TEMPLATEID = 7, INSERTUSER = 41, EDITUSER = 41 where ID = %1").arg(k));

    // A template or user that does not exist is refused.
    for (const char *spalte : {"TEMPLATEID", "INSERTUSER", "EDITUSER"}) {
        SCOPED_TRACE(spalte);
        EXPECT_ANY_THROW(sql(QStringLiteral("update BAS_PRODUCT_PRICE_CALCULATIONS set %1 = 99 where ID = %2").arg(QLatin1String(spalte)).arg(k)));
    }
    // Deleted, they leave an individual calculation by the fallback user.
    sql(QStringLiteral("delete from SUP_CALCULATION_TEMPLATES where ID = 7"));
    sql(QStringLiteral("delete from BAS_USERS where ID = 41"));
    // The columns must hold 0 rather than null, and the calculation row must still exist: an empty
    // optional would not equal 0.0.
    EXPECT_EQ(kalkSpalte(k, "TEMPLATEID"), 0.0);
    EXPECT_EQ(kalkSpalte(k, "INSERTUSER"), 0.0);
    EXPECT_EQ(kalkSpalte(k, "EDITUSER"), 0.0);
}
