/*
 * Checks the price functions against table rows: finding the price for a product, contact and
 * quantity, choosing the price list, the VAT rate, the cheapest and the average price, and saving
 * a selection of rows into other products. Rows are prepared through sql(), preis() and produkt(),
 * and sitzungLaden() then loads the session, from which the default price lists are taken. Each
 * test loads it itself and has to do so again after changing the lists. The functions fill a
 * TPreisZeile or return a code; saved rows are read back by query, not from the object that wrote
 * them.
 */
#include "ProductFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "platform/db/FbQuery.h"

#include <optional>

using namespace ferolt::products;

namespace {

// Adds nothing to the product fixture, above all no sitzungLaden(): tests change tables before it,
// and one checks what happens without a loaded session.
class Preise : public ProductTest
{
};

// The list is decided first, then the contact's own row before the one for all, then the highest
// tier not above the quantity. The price itself plays no part.
TEST_F(Preise, TheLookupDecidesListContactAndTierInThatOrder)
{
    sitzungLaden();
    struct Fall
    {
        const char *was;
        int kontakt;
        double menge;
        double netto;
        int liste;
        int waehrung;
        double rabatt;
    };
    // K1 at 7: list 3 has K1's row from 5 at 8.00 and the general one from 6 at 7.50, and the own
    // row wins although the other has the higher tier. K2 at 150: the tiers 0, 10 and 20 of list 1
    // give 10.00, 9.00 and 11.00, so the one from 20 counts, dearer and in currency 2.
    const Fall faelle[] = {
        {"K1's own row though 7.50 is cheaper", K1, 7, 8.00, 3, 1, 3},
        {"K1 beyond the list-0 tier keeps list 3", K1, 150, 8.00, 3, 1, 3},
        {"K2 takes the default list", K2, 12, 9.00, 1, 1, 0},
        {"K2 at 150: list 1 before list 0", K2, 150, 11.00, 1, 2, 0},
        {"K3: list 3 before its own list-0 row", K3, 2, 8.50, 3, 1, 0},
        {"K4's empty list falls back to the default", K4, 1, 10.00, 1, 1, 0},
        {"a quantity equal to a tier takes it", K2, 10, 9.00, 1, 1, 0},
    };
    for (const Fall &f : faelle) {
        TPreisZeile z;
        HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, P, f.kontakt, f.menge, false, z);
        SCOPED_TRACE(f.was);
        EXPECT_GT(z.PreisID, 0);
        EXPECT_DOUBLE_EQ(z.PreisNetto, f.netto);
        EXPECT_EQ(z.PreisGehoertZuPreisListenID, f.liste);
        // The line carries the contact asked for, even where the row found holds for every
        // contact, as with K2 in list 1.
        EXPECT_EQ(z.PreisGueltigFuerKontaktID, f.kontakt);
        EXPECT_EQ(z.Waehrung, f.waehrung);
        EXPECT_DOUBLE_EQ(z.Rabatt, f.rabatt);
        EXPECT_EQ(z.ProduktID, int(P));
        EXPECT_EQ(z.MehrwertSteuerCode, 1);
        EXPECT_FLOAT_EQ(z.MehrwertSteuerSatz, 19.0f);
    }

    // With true the price comes without VAT: gross equals the net 10.00, and code and rate are 0.
    TPreisZeile netto;
    HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, P, K4, 1, true, netto);
    EXPECT_DOUBLE_EQ(netto.PreisBrutto, 10.00);
    EXPECT_EQ(netto.MehrwertSteuerCode, 0);
    EXPECT_FLOAT_EQ(netto.MehrwertSteuerSatz, 0.0f);

    // No tier starts below 0, so a quantity of -1 finds no row and the IDs are -1.
    TPreisZeile keiner;
    HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, P, K2, -1, false, keiner);
    EXPECT_EQ(keiner.PreisID, -1);
    EXPECT_EQ(keiner.PreisGehoertZuPreisListenID, -1);
    // A line used before keeps nothing of its last price when no row is found.
    HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, P, K2, -1, false, netto);
    EXPECT_EQ(netto.PreisID, -1);
    EXPECT_DOUBLE_EQ(netto.PreisNetto, 0);
    EXPECT_DOUBLE_EQ(netto.PreisBrutto, 0);
}

// Without a list of its own a contact is searched in the default list of the price type, that
// list's rows before those of list 0; the system list only when no default is set.
TEST_F(Preise, AContactWithoutListTakesTheDefaultListOfItsPriceType)
{
    // These two calls come before sitzungLaden() on purpose. K1's own list is found without a
    // session, whereas the default lists come from it, so K2 without a list gets 0.
    EXPECT_EQ(PreislisteZuKontaktErmitteln(nullptr, pptVerkaufspreise, K1, P, 5), 3) << "its own list, before any is loaded";
    EXPECT_EQ(PreislisteZuKontaktErmitteln(nullptr, pptVerkaufspreise, K2, P, 1), 0) << "no lists loaded, none found";
    // The default mark moves from list 1 to list 3; -1 stands for true in these columns. The
    // purchase side is not touched and still gives 2.
    sql("update SUP_PRICELISTS set DEFAULT_LIST = 0 where ID = 1");
    sql("update SUP_PRICELISTS set DEFAULT_LIST = -1 where ID = 3");
    sitzungLaden();
    EXPECT_EQ(PreislisteZuKontaktErmitteln(nullptr, pptVerkaufspreise, K2, P, 1), 3);
    EXPECT_EQ(PreislisteZuKontaktErmitteln(nullptr, pptEinkaufspreise, S2, P, 1), 2);
    // A contact's own list wins over the default, list 1 too.
    sql(QStringLiteral("update BAS_CONTACTS set PRICELISTID = 1 where ID = %1").arg(K2));
    EXPECT_EQ(PreislisteZuKontaktErmitteln(nullptr, pptVerkaufspreise, K2, P, 1), 1);
    // A list of 0 counts as none, so K2 is back at the default list 3. A change to the contact
    // takes effect without loading the session again, unlike one to the lists.
    sql(QStringLiteral("update BAS_CONTACTS set PRICELISTID = 0 where ID = %1").arg(K2));
    TPreisZeile z;
    HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, P, K2, 150, false, z);
    EXPECT_DOUBLE_EQ(z.PreisNetto, 7.50) << "list 3 at tier 6 before list 0 at tier 100";
    EXPECT_EQ(z.PreisGehoertZuPreisListenID, 3);
    sql("update SUP_PRICELISTS set DEFAULT_LIST = 0 where ID = 3");
    sitzungLaden();
    EXPECT_EQ(PreislisteZuKontaktErmitteln(nullptr, pptVerkaufspreise, K2, P, 1), 1) << "the system list";
    EXPECT_EQ(PreislisteZuKontaktErmitteln(nullptr, pptKeineAngabe, K2, P, 1), 0) << "no type, no list";
    // A default list that is no system list, list 1 too; a type of neither kind takes the system
    // list of its type.
    sql("update SUP_PRICELISTS set DEFAULT_LIST = -1, IS_SYSTEM = 0 where ID = 1");
    // Lists 1 and 3 now have different roles: 1 is the default without being a system list, 3 is a
    // system list without being the default. The result 1 shows that the default goes first.
    sql("update SUP_PRICELISTS set IS_SYSTEM = -1 where ID = 3");
    // Type 0 had no list when the same question gave 0 above; now it has a system list to find.
    sql("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (5, 'Ohne Typ', 0, 0, -1)");
    sitzungLaden();
    EXPECT_EQ(PreislisteZuKontaktErmitteln(nullptr, pptVerkaufspreise, K2, P, 1), 1);
    EXPECT_EQ(PreislisteZuKontaktErmitteln(nullptr, pptKeineAngabe, K2, P, 1), 5);
}

TEST_F(Preise, RowsEqualInListContactAndTierGiveTheLowerIDEveryTime)
{
    // List, contact and tier are the same, while currency and price differ and play no part in the
    // choice. The row added first has the lower ID.
    const int erste = preis(2, Q, 1, -1, 1, 0, 3.00, 3.21);
    preis(2, Q, 1, -1, 2, 0, 3.50, 3.75);
    sitzungLaden();
    TPreisZeile z;
    HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, Q, K2, 1, false, z);
    EXPECT_EQ(z.PreisID, erste);
    EXPECT_FLOAT_EQ(z.MehrwertSteuerSatz, 7.0f);
}

// A product without a VAT code still has its price; just the code and the rate come back as 0.
TEST_F(Preise, ANullSalesCodeCountsAsNoVat)
{
    sql("update BAS_PRODUCTS set VATCODE = NULL where ID = 1");
    sitzungLaden();
    TPreisZeile z;
    HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, P, K2, 1, false, z);
    EXPECT_DOUBLE_EQ(z.PreisNetto, 10.00);
    EXPECT_EQ(z.MehrwertSteuerCode, 0);
    EXPECT_FLOAT_EQ(z.MehrwertSteuerSatz, 0.0f);
}

// The code is 1 both times, yet S1 gets 20 per cent and S2 19: a rate depends on the country as
// well as on the code. S2 has no row of its own and falls back on the one for every supplier.
TEST_F(Preise, PurchasePricesTakeTheSuppliersAssignmentAndCountry)
{
    sitzungLaden();
    TPreisZeile s1;
    HolePreisZuProduktIDUndKontaktID(nullptr, pptEinkaufspreise, P, S1, 10, false, s1);
    EXPECT_EQ(s1.PreisID, P_S1_0);
    EXPECT_DOUBLE_EQ(s1.PreisNetto, 5.00);
    EXPECT_EQ(s1.PreisGehoertZuPreisListenID, 2);
    EXPECT_EQ(s1.MehrwertSteuerCode, 1);
    EXPECT_FLOAT_EQ(s1.MehrwertSteuerSatz, 20.0f);

    TPreisZeile s2;
    HolePreisZuProduktIDUndKontaktID(nullptr, pptEinkaufspreise, P, S2, 1, false, s2);
    EXPECT_EQ(s2.PreisID, P_ALL_0);
    EXPECT_DOUBLE_EQ(s2.PreisNetto, 5.50);
    // The row for every supplier: the product's code in the firm's country.
    EXPECT_EQ(s2.MehrwertSteuerCode, 1);
    EXPECT_FLOAT_EQ(s2.MehrwertSteuerSatz, 19.0f);

    // Asked for the rate alone, the answers match those that came with the prices above; contact
    // -1 names no supplier and gives the firm's rate.
    EXPECT_DOUBLE_EQ(MehrwertSteuerSatzZuPreisErmitteln(nullptr, pptEinkaufspreise, P, S1), 20.0);
    EXPECT_DOUBLE_EQ(MehrwertSteuerSatzZuPreisErmitteln(nullptr, pptEinkaufspreise, P, -1), 19.0);
    EXPECT_DOUBLE_EQ(MehrwertSteuerSatzZuPreisErmitteln(nullptr, pptVerkaufspreise, Q, K1), 7.0);
}

TEST_F(Preise, CheapestAndAveragePriceCountEveryRowInTheBaseCurrency)
{
    sitzungLaden();
    TPreisZeile guenstig;
    guenstig.PreisGehoertZuPreisListenID = 77; // not touched
    // The row from 50 takes part as well. It wins by its value in the base currency, 4.40 / 1.1 =
    // 4.00 against 5.00 and 5.50, but the line keeps its own amount and currency 2.
    ASSERT_EQ(GuenstigstenPreisErmitteln(nullptr, P, pptEinkaufspreise, 2, false, guenstig), 0);
    EXPECT_EQ(guenstig.PreisID, P_S1_50);
    EXPECT_DOUBLE_EQ(guenstig.PreisNetto, 4.40);
    EXPECT_EQ(guenstig.Waehrung, 2);
    EXPECT_EQ(guenstig.PreisGehoertZuPreisListenID, 77);

    TPreisZeile schnitt;
    // The dollar row counts with its converted price: (5.00 + 4.00 + 5.50) / 3 = 4.8333, rounded
    // to 4.83.
    ASSERT_EQ(DurchschnittlichenEinkaufspreisErmitteln(nullptr, P, schnitt, false), 0);
    EXPECT_DOUBLE_EQ(schnitt.PreisNetto, 4.83);
    EXPECT_DOUBLE_EQ(schnitt.PreisBrutto, 5.43);

    // (10.00 + 10.01) / 2 = 10.005 lies between two cents and is rounded up to 10.01. The tiers 0
    // and 1 count alike.
    preis(1, Q, 2, -1, 1, 0, 10.00, 10.00);
    preis(1, Q, 2, -1, 1, 1, 10.01, 10.01);
    ASSERT_EQ(DurchschnittlichenEinkaufspreisErmitteln(nullptr, Q, schnitt, false), 0);
    EXPECT_DOUBLE_EQ(schnitt.PreisNetto, 10.01);

    // The running sums are kept to the cent: 2.49, then 2.49 + 2.4949 = 4.98, halved 2.49 (not
    // 4.9898 / 2 = 2.4949, which would round to 2.49 as well, nor 2.495 + 2.4949 = 4.99 -> 2.50).
    produkt(50, "S-50", "Schnitt", 1);
    preis(1, 50, 2, -1, 1, 0, 2.4949, 2.9949);
    preis(1, 50, 2, -1, 1, 1, 2.4949, 2.9949);
    ASSERT_EQ(DurchschnittlichenEinkaufspreisErmitteln(nullptr, 50, schnitt, false), 0);
    EXPECT_DOUBLE_EQ(schnitt.PreisNetto, 2.49);
    // The gross sum runs the same way: 2.99, then 2.99 + 2.9949 = 5.98, halved 2.99.
    EXPECT_DOUBLE_EQ(schnitt.PreisBrutto, 2.99);

    TPreisZeile leer;
    // Code 1 refuses the question itself, a product of 0 or no price type; 254 says that no row
    // was found for it.
    EXPECT_EQ(GuenstigstenPreisErmitteln(nullptr, 0, pptEinkaufspreise, 2, false, leer), 1);
    EXPECT_EQ(GuenstigstenPreisErmitteln(nullptr, P, pptKeineAngabe, 2, false, leer), 1);
    EXPECT_EQ(GuenstigstenPreisErmitteln(nullptr, 999, pptEinkaufspreise, 2, false, leer), 254);
    EXPECT_EQ(DurchschnittlichenEinkaufspreisErmitteln(nullptr, 999, leer, false), 254);
}

TEST_F(Preise, ARowWorthZeroWinsOnlyAlone)
{
    // Despite its name this holds a valid ID, that of the row worth 0.00.
    const int null = preis(1, Q, 2, -1, 1, 0, 0.00, 0.00);
    sitzungLaden();
    TPreisZeile z;
    ASSERT_EQ(GuenstigstenPreisErmitteln(nullptr, Q, pptEinkaufspreise, 2, false, z), 0);
    EXPECT_EQ(z.PreisID, null);
    // 3.00 is dearer than 0.00 and still replaces it, because a best value of 0 gives way to the
    // next row.
    const int spaeter = preis(1, Q, 2, -1, 1, 5, 3.00, 3.00);
    ASSERT_EQ(GuenstigstenPreisErmitteln(nullptr, Q, pptEinkaufspreise, 2, false, z), 0);
    EXPECT_EQ(z.PreisID, spaeter);
    // The discount flag takes the discount off before comparing: 8.00 less 3 % is 7.76.
    ASSERT_EQ(GuenstigstenPreisErmitteln(nullptr, P, pptVerkaufspreise, 2, true, z), 0);
    EXPECT_DOUBLE_EQ(z.PreisNetto, 6.00);
}

// The rows in their order (by ID): a row is taken while the best value is 0 or when it is cheaper.
TEST_F(Preise, TheCheapestRowFollowsTheRowsInTheirOrder)
{
    sitzungLaden();
    struct Fall
    {
        const char *was;
        std::vector<double> netto;
        int gewinner; // index into netto
    };
    // In {5, 0, 7} the 5 is taken first, then the cheaper 0, and then the 7, because the best
    // value is 0. In {0, 6, 8} the 6 replaces the 0, and the 8 is not cheaper than 6. In a tie the
    // later row is not cheaper either, so the first stays.
    const Fall faelle[] = {
        {"a row worth 0 between two prices gives way to the later one", {5, 0, 7}, 2},
        {"the cheaper later row", {5, 3, 7}, 1},
        {"a tie keeps the earlier row", {4, 4}, 0},
        {"a row worth 0 alone", {0}, 0},
        {"a row worth 0 last stays chosen", {5, 0}, 1},
        {"after a leading 0 the next row is taken, then only cheaper ones", {0, 6, 8}, 1},
    };
    // Each case gets a product of its own from 41 on, so the rows of one case cannot take part in
    // the next.
    int produktID = 40;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ++produktID;
        const QByteArray nummer = "C-" + QByteArray::number(produktID);
        produkt(produktID, nummer.constData(), "Vergleich", 1);
        std::vector<int> ids;
        for (const double n : f.netto)
            ids.push_back(preis(1, produktID, 2, -1, 1, 1, n, n));
        TPreisZeile z;
        ASSERT_EQ(GuenstigstenPreisErmitteln(nullptr, produktID, pptEinkaufspreise, 2, false, z), 0);
        EXPECT_EQ(z.PreisID, ids[size_t(f.gewinner)]);
        EXPECT_DOUBLE_EQ(z.PreisNetto, f.netto[size_t(f.gewinner)]);
    }
}

TEST_F(Preise, SingleRowsAndListRows)
{
    sitzungLaden();
    TPreisZeile z;
    // Fetching by ID takes the row as it stands, with S1 as its contact; no VAT is worked out, so
    // the code is 0.
    EXPECT_EQ(PreisZeileZuPreisIDHolen(nullptr, P_S1_50, z), 0);
    EXPECT_EQ(z.PreisGueltigFuerKontaktID, int(S1));
    EXPECT_DOUBLE_EQ(z.PreisGueltigAbMenge, 50);
    EXPECT_EQ(z.MehrwertSteuerCode, 0);
    for (const int keine : {0, -1}) {
        EXPECT_EQ(PreisZeileZuPreisIDHolen(nullptr, keine, z), 255);
        EXPECT_EQ(z.PreisID, P_S1_50) << "an ID of no row at all leaves the line as it was";
    }
    ASSERT_EQ(PreisZeileZuPreisIDHolen(nullptr, 1, z), 0) << "the first row has ID 1";
    EXPECT_EQ(z.PreisID, 1);
    EXPECT_DOUBLE_EQ(z.PreisNetto, 10.00);
    EXPECT_EQ(PreisZeileZuPreisIDHolen(nullptr, 9999, z), 255);
    // The line holds leftovers on purpose: a successful fetch has to clear even the fields that it
    // finds no value for.
    TPreisZeile gebraucht;
    gebraucht.MehrwertSteuerCode = 2;
    gebraucht.MehrwertSteuerSatz = 7.0f;
    gebraucht.IstAusgewaehlt = true;
    ASSERT_EQ(PreisZeileZuPreisIDHolen(nullptr, P_S1_50, gebraucht), 0);
    EXPECT_EQ(gebraucht.MehrwertSteuerCode, 0) << "a line used before keeps nothing of its last price";
    EXPECT_FLOAT_EQ(gebraucht.MehrwertSteuerSatz, 0.0f);
    EXPECT_FALSE(gebraucht.IstAusgewaehlt);

    TPreisZeile liste;
    liste.PreisGueltigFuerKontaktID = 5;
    // The return value is the number of rows the product has in the list. The line is filled when
    // there is exactly one, as with Q in list 4 below; with three or none it stays as given. The
    // contact stays the caller's 5 in either case.
    EXPECT_EQ(PreisZuPreislisteHolen(nullptr, pptVerkaufspreise, P, 3, liste), 3);
    EXPECT_EQ(liste.PreisID, -1); // left as given
    EXPECT_EQ(PreisZuPreislisteHolen(nullptr, pptEinkaufspreise, P, 4, liste), 0);
    const int einzeln = preis(2, Q, 4, -1, 1, 0, 2.00, 2.14);
    EXPECT_EQ(PreisZuPreislisteHolen(nullptr, pptVerkaufspreise, Q, 4, liste), 1);
    EXPECT_EQ(liste.PreisID, einzeln);
    EXPECT_EQ(liste.PreisGehoertZuPreisListenID, 4);
    EXPECT_EQ(liste.PreisGueltigFuerKontaktID, 5);
}

// Saves one row of P, 8.50 net, into Q. The first save adds a row, the second finds that row and
// changes it.
TEST_F(Preise, ASavedSelectionTakesTheTargetsRateAndUpdatesItsOwnRowTheSecondTime)
{
    sitzungLaden();
    db::FbQuery auswahl(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
    // SELECTED is the column that marks a row as chosen: -1 takes it, 0 leaves it out.
    auswahl.sql() << "select p.*, -1 as SELECTED from BAS_PRODUCTS_PRICES p where (PRICELISTID = 3) and (PRICETYPE = 2) "
                     "and (CONTACTID = -1) and (QUANTITY = 0)";
    auswahl.open();
    TProduktPreise preise;
    EXPECT_EQ(preise.PreisAuswahlAusDatasetUebernehmen(nullptr), 254);
    EXPECT_FALSE(preise.PreiseVorhanden());
    ASSERT_EQ(preise.PreisAuswahlAusDatasetUebernehmen(&auswahl), 0);
    ASSERT_EQ(preise.PreisZeilen().size(), 1);
    EXPECT_FALSE(preise.SindPreiseAusUnterschiedlichenPreisListenAusgewaehlt());
    preise.setPreisListe(3);
    // A rate of -1 asks for the target's own rate: Q has 7 per cent, so 8.50 * 1.07 = 9.095. The
    // next save gives 19 and gets 10.115.
    ASSERT_EQ(preise.PreisAuswahlFuerProduktSpeichern(nullptr, pptVerkaufspreise, Q, -1), 0);
    auto zeilen = [] {
        return FeldwertLesenAlsInteger(nullptr, "count(*)", "BAS_PRODUCTS_PRICES", "(PRODUCTID = 2) and (PRICELISTID = 3)");
    };
    EXPECT_EQ(zeilen(), 1);
    EXPECT_NEAR(FeldwertLesen(nullptr, "PRICE_GROSS", "BAS_PRODUCTS_PRICES", "(PRODUCTID = 2) and (PRICELISTID = 3)").toDouble(), 9.095, 1e-9);
    // A discount of 0 is stored as NULL here, which reads as an empty text; the save into several
    // products below writes the 0 itself.
    EXPECT_EQ(FeldwertLesen(nullptr, "DISCOUNT", "BAS_PRODUCTS_PRICES", "(PRODUCTID = 2) and (PRICELISTID = 3)"), QString());

    ASSERT_EQ(preise.PreisAuswahlFuerProduktSpeichern(nullptr, pptVerkaufspreise, Q, 19), 0);
    EXPECT_EQ(zeilen(), 1);
    EXPECT_NEAR(FeldwertLesen(nullptr, "PRICE_GROSS", "BAS_PRODUCTS_PRICES", "(PRODUCTID = 2) and (PRICELISTID = 3)").toDouble(),
                8.50 * 1.19, 1e-9);

    // Several products: each row keeps its own gross price, a discount of 0 stays 0.
    ASSERT_EQ(preise.PreisAuswahlFuerProdukteSpeichern(nullptr, pptVerkaufspreise, {P, Q}), 0);
    EXPECT_NEAR(FeldwertLesen(nullptr, "PRICE_GROSS", "BAS_PRODUCTS_PRICES", "(PRODUCTID = 2) and (PRICELISTID = 3)").toDouble(), 10.115, 1e-9);
    // P is source and target at once, so its three rows in list 3 stay three: the saved row meets
    // itself.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "BAS_PRODUCTS_PRICES", "(PRODUCTID = 1) and (PRICELISTID = 3)"), 3);
}

// Rows of lists 1 and 3 are saved into list 3 of Q: new rows take contact, currency, tier,
// discount and profit of theirs, a row that is there already is edited and stamped.
TEST_F(Preise, ASelectionFromTwoListsIsSavedWithItsContactsCurrenciesDiscountsAndProfits)
{
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PROFIT = 1.25 where PRODUCTID = 1 and PRICELISTID = 3 and CONTACTID = %1").arg(K1));
    const int alt = preis(2, Q, 3, -1, 1, 0, 1.00, 1.07);
    // Old dates and unusual users show later which stamps the save has changed and which it has
    // kept.
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set EDITDATE = '2020-01-02 03:04', EDITUSER = -5, INSERTDATE = '2020-01-01 00:00', "
                       "INSERTUSER = -7, LOCATION = 9 where ID = %1")
            .arg(alt));
    sitzungLaden();
    db::FbQuery auswahl(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
    // Four rows are read: K1's row of list 3 and the tiers 0, 10 and 20 of list 1. The tier of 10
    // gets SELECTED = 0 and must be left out.
    auswahl.sql() << QStringLiteral("select p.*, case when QUANTITY = 10 then 0 else -1 end as SELECTED from BAS_PRODUCTS_PRICES p "
                                    "where (PRODUCTID = 1) and (PRICETYPE = 2) and (((PRICELISTID = 3) and (CONTACTID = %1)) or "
                                    "(PRICELISTID = 1)) order by ID")
                         .arg(K1);
    auswahl.open();
    TProduktPreise preise;
    ASSERT_EQ(preise.PreisAuswahlAusDatasetUebernehmen(&auswahl), 0);
    ASSERT_EQ(preise.PreisAuswahlAusDatasetUebernehmen(&auswahl), 0);
    ASSERT_EQ(preise.PreisZeilen().size(), 3) << "the tier of 10 is not selected; taken again, not added";
    for (const TPreisZeile &z : preise.PreisZeilen())
        EXPECT_TRUE(z.IstAusgewaehlt);
    EXPECT_TRUE(preise.SindPreiseAusUnterschiedlichenPreisListenAusgewaehlt());
    preise.setPreisListe(3);
    ASSERT_EQ(preise.PreisAuswahlFuerProduktSpeichern(nullptr, pptVerkaufspreise, Q, 19), 0);

    const auto d = companycontext::active(nullptr);
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << "select ID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, PRICE_GROSS, DISCOUNT, PROFIT, IMPORTED, EDITUSER, "
               "EDITDATE, INSERTUSER, INSERTDATE, LOCATION from BAS_PRODUCTS_PRICES where (PRODUCTID = 2) and (PRICELISTID = 3) "
               "order by QUANTITY";
    q.open();
    struct Zeile
    {
        int kontakt, waehrung;
        double menge, netto, brutto;
        std::optional<double> rabatt, rohertrag; // nothing: empty
    };
    // In the order of the quantity, as the query sorts. The first is the row that was there
    // before, now at 10.00 net instead of 1.00; the gross prices are the net ones times 1.19, not
    // at Q's 7 per cent.
    const Zeile erwartet[] = {
        {-1, 1, 0, 10.00, 11.90, {}, {}},
        {K1, 1, 5, 8.00, 9.52, 3.0, 1.25},
        {-1, 2, 20, 11.00, 13.09, {}, {}},
    };
    for (const Zeile &e : erwartet) {
        SCOPED_TRACE(e.menge);
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field("CONTACTID").asInteger(), e.kontakt);
        EXPECT_EQ(q.field("CURRENCY").asInteger(), e.waehrung);
        EXPECT_DOUBLE_EQ(q.field("QUANTITY").asDouble(), e.menge);
        EXPECT_DOUBLE_EQ(q.field("PRICE_NET").asDouble(), e.netto);
        EXPECT_NEAR(q.field("PRICE_GROSS").asDouble(), e.brutto, 1e-9);
        // An empty optional asks for NULL in the column, so a 0 written in its place would fail.
        for (const auto &[feld, soll] : {std::pair{"DISCOUNT", e.rabatt}, std::pair{"PROFIT", e.rohertrag}}) {
            EXPECT_EQ(q.field(feld).isNull(), !soll.has_value()) << feld;
            if (soll) {
                EXPECT_DOUBLE_EQ(q.field(feld).asDouble(), *soll) << feld;
            }
        }
        EXPECT_EQ(q.field("EDITUSER").asInteger(), currentuser::id());
        EXPECT_GT(q.field("EDITDATE").asDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
        // The edit stamps are new on each row, while the insert stamps and the location are set on
        // new rows alone; the edited row keeps -7 and 9.
        const bool neu = q.field("ID").asInteger() != alt;
        EXPECT_EQ(q.field("INSERTUSER").asInteger(), neu ? currentuser::id() : -7);
        EXPECT_EQ(q.field("LOCATION").asInteger(), neu ? companycontext::installationId() : 9);
        EXPECT_EQ(q.field("INSERTDATE").asDateTime() > QDateTime(QDate(2020, 1, 1), QTime(0, 0)), neu);
        if (neu) {
            EXPECT_FALSE(q.field("IMPORTED").isNull());
            EXPECT_EQ(q.field("IMPORTED").asInteger(), 0);
        }
        q.next();
    }
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "BAS_PRODUCTS_PRICES", "(PRODUCTID = 2) and (PRICELISTID = 3) and (CONTACTID = -1) "
                                                                                  "and (QUANTITY = 0)"),
              1)
        << "the row there is edited, not doubled";

    // A rate of 0 is a rate: the gross prices are the net ones, not those of Q's 7 per cent.
    produkt(62, "N-62", "Ohne Steuer", 2);
    ASSERT_EQ(preise.PreisAuswahlFuerProduktSpeichern(nullptr, pptVerkaufspreise, 62, 0), 0);
    // The three net prices add up to 29.00; at 7 per cent the sum would be 31.03.
    EXPECT_DOUBLE_EQ(wert("select sum(PRICE_GROSS) from BAS_PRODUCTS_PRICES where PRODUCTID = 62").value_or(-1), 10.00 + 8.00 + 11.00);

    // Into several products each row goes as it is, its gross price, discount and profit too.
    produkt(60, "V-60", "Viele 1", 1);
    produkt(61, "V-61", "Viele 2", 1);
    ASSERT_EQ(preise.PreisAuswahlFuerProdukteSpeichern(nullptr, pptVerkaufspreise, {60, 61}), 0);
    for (const int produktID : {60, 61}) {
        SCOPED_TRACE(produktID);
        db::FbQuery v(d.connection, d.transaction);
        v.sql() << QStringLiteral("select CONTACTID, PRICE_NET, PRICE_GROSS, DISCOUNT, PROFIT from BAS_PRODUCTS_PRICES "
                                  "where (PRODUCTID = %1) and (PRICELISTID = 3) order by QUANTITY")
                       .arg(produktID);
        v.open();
        // The gross prices are those of P's rows. Where the source has no discount or profit, 0 is
        // written here, not NULL as in the save for one product.
        for (const auto &[kontakt, netto, brutto, rabatt, rohertrag] :
             {std::tuple{-1, 10.00, 11.90, 0.0, 0.0}, std::tuple{int(K1), 8.00, 9.52, 3.0, 1.25}, std::tuple{-1, 11.00, 13.09, 0.0, 0.0}}) {
            ASSERT_FALSE(v.eof());
            EXPECT_EQ(v.field("CONTACTID").asInteger(), kontakt);
            EXPECT_DOUBLE_EQ(v.field("PRICE_NET").asDouble(), netto);
            EXPECT_DOUBLE_EQ(v.field("PRICE_GROSS").asDouble(), brutto);
            EXPECT_FALSE(v.field("DISCOUNT").isNull());
            EXPECT_DOUBLE_EQ(v.field("DISCOUNT").asDouble(), rabatt);
            EXPECT_FALSE(v.field("PROFIT").isNull());
            EXPECT_DOUBLE_EQ(v.field("PROFIT").asDouble(), rohertrag);
            v.next();
        }
        EXPECT_TRUE(v.eof());
    }
}

TEST_F(Preise, ASaveThatCannotPostStopsWith253)
{
    sitzungLaden();
    db::FbQuery auswahl(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
    auswahl.sql() << "select p.*, -1 as SELECTED from BAS_PRODUCTS_PRICES p where ID = 1";
    auswahl.open();
    TProduktPreise preise;
    ASSERT_EQ(preise.PreisAuswahlAusDatasetUebernehmen(&auswahl), 0);
    preise.setPreisListe(3);
    // Product 999 does not exist: the key refuses every row.
    EXPECT_EQ(preise.PreisAuswahlFuerProdukteSpeichern(nullptr, pptVerkaufspreise, {999, Q}), 253);
    // Q exists and stands second, yet it gets no row: the failure at 999 keeps the products after
    // it from being saved.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "BAS_PRODUCTS_PRICES", "(PRODUCTID = 2) and (PRICELISTID = 3)"), 0);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->last().text.startsWith("Fehler beim Speichern der Preise aufgetreten. ["));
}

} // namespace

namespace {

// The purchase price a sale is measured against: the supplier's row, else the one for every
// supplier, both in the base currency, else the product's default purchase price.
TEST_F(Preise, ThePurchasePriceOfASaleComesFromTheSupplierTheRowForAllOrTheDefault)
{
    // A default can be stored with a minus sign; the function gives this one back as 3.25.
    sql("update BAS_PRODUCTS set DEFAULTPURCHASEPRICE = -3.25 where ID = 2");
    produkt(3, "R-1", "Produkt R", 1);
    sql("update BAS_PRODUCTS set DEFAULTPURCHASEPRICE = 2.75 where ID = 3");
    produkt(4, "S-1", "Produkt S", 1);
    sql("update BAS_PRODUCTS set DEFAULTPURCHASEPRICE = null where ID = 4");
    sitzungLaden();
    struct Fall
    {
        int produkt, lieferant;
        double menge, ek;
        const char *warum;
    };
    // S1 at 60 reaches its tier from 50 at 4.40 dollars, which is 4.00 in the base currency. The
    // suppliers 0 and -1 both mean that none is given. Product 4 has neither a purchase row nor a
    // default and gives 0, the same as no product at all.
    for (const Fall &f : {Fall{P, S1, 1, 5.00, "the supplier's own row"},
                          Fall{P, S1, 60, 4.40 / 1.1, "its tier in dollars, in euros"},
                          Fall{P, -1, 1, 5.50, "the row for every supplier"},
                          Fall{P, 0, 1, 5.50, "no supplier: the row for every supplier"},
                          Fall{P, S2, 1, 5.50, "a supplier without a row of its own"},
                          Fall{Q, -1, 1, 3.25, "no purchase row: the cheapest of several defaults"},
                          Fall{3, -1, 1, 2.75, "no purchase row: the default"},
                          Fall{4, -1, 1, 0.0, "nothing known"},
                          Fall{0, -1, 1, 0.0, "no product"}}) {
        EXPECT_NEAR(EinkaufsPreisZuProduktErmitteln(nullptr, f.produkt, f.lieferant, f.menge), f.ek, 1e-9) << f.warum;
    }
}

} // namespace
