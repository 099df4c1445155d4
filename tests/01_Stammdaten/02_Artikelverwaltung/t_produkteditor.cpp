/*
 * Runs the product editor's data module without its window: a scripted function stands in for the
 * window, and ProduktNeu or ProduktBearbeiten calls it with the module they have prepared. The
 * script fills fields, runs the checks, posts rows and returns a dialog code. An accepted save
 * gives back the product's id, a rejected one -2, and a product that was not opened 0. The tests
 * then read the database to see what was kept or rolled back. The window hook is global state
 * shared by the tests, so it has to be set before the call and emptied afterwards.
 */
#include "ProductFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktKontaktZuordnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "documents/model/uUN_NummernKreis.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"

#include <QDialog>

using namespace ferolt::products;

namespace {

using Schritt = std::function<int(TFO_ProduktNeuBearbeitenDM &)>;

// Fixture on top of ProductTest, which supplies the database, the session and the recorded
// dialogs. It has no fields of its own: what a test changes here lives in the global editor hooks
// and in the database, so the cleanup in TearDown is what keeps one test's script out of the next.
class Produkteditor : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        // A Firebird generator set to 100 gives 101 at the next step of one. Generated ids thus
        // stay clear of the sample products 1 and 2 and of the products 900 and 901 that tests
        // insert by hand.
        sql("set generator BAS_PROD_PRIMARYKEY to 100");
    }
    void TearDown() override
    {
        // The scripts capture local variables of their test by reference. Left in the global hook
        // they would outlive those variables, and a later call of the editor would write into a
        // dead stack frame. That is why both hooks are emptied before the base fixture is torn
        // down.
        produktEditorFenster() = {};
        produktKontaktZuordnungEditor() = {};
        ProductTest::TearDown();
    }
    // The scripted stand-in of the window.
    void fenster(Schritt schritt) { produktEditorFenster() = std::move(schritt); }
    static void ausfuellen(TFO_ProduktNeuBearbeitenDM &dm)
    {
        db::FbQuery &p = *dm.IBOQueryProdukt;
        // The description goes in as rich text bytes, not as a string. The tests later expect the
        // same words in PLAIN_DESCRIPTION_L01, which nothing here sets, so that column shows
        // whether saving derives the plain copy.
        p.field("DESCRIPTION_L01").setBytes(ferolt::richtext::fromPlainText("Schraube M6, verzinkt"));
        p.field("BRIEF_DESCRIPTION_L01").setString("Schraube M6");
        p.field("PRODUCTTYPE").setInteger(1);
    }
    // Speichern as the window does it: checks, then the posts.
    static int speichern(TFO_ProduktNeuBearbeitenDM &dm)
    {
        // DatensatzPruefung returns the name of a field that fails, so an empty string means that
        // the row may be posted. A failed EXPECT is recorded but does not stop the function: the
        // post on the next line still runs, and its bool decides between Accepted and Rejected.
        EXPECT_EQ(dm.DatensatzPruefung(), QString());
        return dm.pub_ZeilenPosten() ? QDialog::Accepted : QDialog::Rejected;
    }
    // A product range "K-<n>" starting at 500, the default of its kind.
    void produktNummernkreis()
    {
        // The two inserts count their parts differently. In the template, part 1 stands at
        // position 1 as the short label and part 5 at position 2 as the number; in the rule, PART1
        // carries the start value 500 and PART2 the letter K. Flags are stored as -1 for on and 0
        // for off, and ASSIGNED_TO must be 4 in both rows.
        sql("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, PART1_POSITION, "
            "PART2_ACTIVE, PART2_POSITION, PART3_ACTIVE, PART3_POSITION, PART4_ACTIVE, PART4_POSITION, PART5_ACTIVE, PART5_LABEL, "
            "PART5_DEFAULT_INDEX, PART5_POSITION, SEPERATOR1) values (600, 4, -1, 'Kürzel', 0, 1, 0, -1, 0, -1, 0, -1, -1, '<NUMMER>', 4, 2, '-')");
        sql("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, PART1, "
            "PART2, SEPERATOR1) values (600, 'Produkte', 1, 600, 4, 0, 0, -1, 500, 'K', '-')");
    }
    int anzahl(const char *tabelle, const QString &bedingung)
    {
        // count(*) is handed over where a column name goes, so the number of matching rows comes
        // back as if it were a field's value.
        return FeldwertLesenAlsInteger(nullptr, "count(*)", QLatin1String(tabelle), bedingung);
    }
};

TEST_F(Produkteditor, TwoWorkstationsGetDifferentNumbersOfOneRange)
{
    produktNummernkreis();
    sitzungLaden();
    ferolt::documents::TNummernKreis nk;
    const QString erste = nk.ErmittleNaechsteNummer(nullptr, 600, nkaProdukte, 0, QDateTime::currentDateTime());
    ASSERT_FALSE(erste.isEmpty());
    // Counting the same object up by one gives the expected second number without asking the
    // database again: if erste ends in n, zweite ends in n + 1.
    nk.Formel().SetzeAktuellenNumerischenWert(nk.Formel().NumerischerAnteil().AktuellerWert + 1);
    const QString zweite = nk.KompletteNummer();

    // The other workstation has reserved the first number and not committed yet.
    auto andere = datenbank.attachAnother();
    // This transaction stays open across the whole ProduktNeu call. The test has a single thread,
    // so the holder cannot commit while the editor is being opened: the clash with the uncommitted
    // number has to be resolved by moving on to the next number, not by waiting for the other
    // side.
    db::FbTransaction t(andere.get());
    t.start();
    {
        db::FbQuery q(andere.get(), &t);
        q.sql() << "insert into BAS_PRODUCTS (ID, PRODUCTNO, PRODUCTTYPE) values (900, :NR, 1)";
        q.param("NR").setString(erste);
        q.execute();
    }
    QString gesehen;
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        // The number is copied out while the module exists; the comparison with zweite is made
        // after ProduktNeu has returned.
        gesehen = dm.ZuVerwendendeProduktnummer;
        EXPECT_FALSE(dm.pub_Bearbeitungsmodus);
        ausfuellen(dm);
        return speichern(dm);
    });
    const int id = ProduktNeu(nullptr);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "the number stays the one reserved";
    t.commit();
    ASSERT_GT(id, 0);
    EXPECT_EQ(gesehen, zweite);
    EXPECT_EQ(FeldwertLesen(nullptr, "PRODUCTNO", "BAS_PRODUCTS", QStringLiteral("ID = %1").arg(id)), zweite);
    // Besides the product row, saving leaves a usage row that ties the product to range 600. A
    // later number is worked out from such rows, as the test of the exhausted range below shows.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "NUMERATION_RULEID", "BAS_PRODUCTS_NUMERATIONS", QStringLiteral("PRODUCTID = %1").arg(id)),
              600);
    EXPECT_EQ(FeldwertLesen(nullptr, "PLAIN_DESCRIPTION_L01", "BAS_PRODUCTS", QStringLiteral("ID = %1").arg(id)), "Schraube M6, verzinkt");

    // A committed clash is taken the same way.
    const QString dritte = [&] {
        // A fresh object asks for the number that is free now, after the save above. Inserting it
        // as product 901 makes the next proposal one that is already taken and committed.
        ferolt::documents::TNummernKreis n;
        return n.ErmittleNaechsteNummer(nullptr, 600, nkaProdukte, 0, QDateTime::currentDateTime());
    }();
    sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, PRODUCTTYPE) values (901, '%1', 1)").arg(dritte));
    // The script set above is still installed and runs a second time, so gesehen has to be alive
    // here too.
    const int id2 = ProduktNeu(nullptr);
    ASSERT_GT(id2, 0);
    EXPECT_NE(FeldwertLesen(nullptr, "PRODUCTNO", "BAS_PRODUCTS", QStringLiteral("ID = %1").arg(id2)), dritte);
}

// Creating a product posts its row before the window appears, because the posted number is what
// reserves it. Cancelling therefore has to undo a real insert, and the test counts products and
// usage rows to prove that neither is left behind.
TEST_F(Produkteditor, CancelLeavesNoProductAndNoUsedNumber)
{
    produktNummernkreis();
    sitzungLaden();
    const int vorher = anzahl("BAS_PRODUCTS", "ID > 0");
    std::int32_t reserviert = 0;
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        // The id is read inside the script, while the row exists; after the cancel there is
        // nothing left to read it from.
        reserviert = dm.ProduktID();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ProduktNeu(nullptr), -2);
    EXPECT_GT(reserviert, 0) << "the row was posted to reserve the number";
    EXPECT_EQ(anzahl("BAS_PRODUCTS", "ID > 0"), vorher);
    EXPECT_EQ(anzahl("BAS_PRODUCTS_NUMERATIONS", "NUMERATION_RULEID = 600"), 0);
    // Without a window nothing is created either.
    produktEditorFenster() = {};
    EXPECT_EQ(ProduktNeu(nullptr), -2);
    EXPECT_EQ(anzahl("BAS_PRODUCTS", "ID > 0"), vorher);
}

// A product range that has given out its highest value makes no product: it says so once, shows no
// window, and no row stands under a number from the range's old running value.
TEST_F(Produkteditor, ARangeAtItsHighestValueMakesNoProductAndSaysWhy)
{
    produktNummernkreis();
    sitzungLaden();
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, PRODUCTTYPE) values (900, 'K-9223372036854775806', 1)");
    // The value 9223372036854775806 is one below the largest signed 64-bit integer. The usage row
    // carries it in PART1_VALUE and product 900 carries the matching text, so the range counts as
    // having reached its end although its rule still says 500.
    sql("insert into BAS_PRODUCTS_NUMERATIONS (ID, LOCATION, USED_AT, PRODUCTID, NUMERATION_RULEID, PART1_VALUE) "
        "values (gen_id(BAS_PRODUCTS_NUM_PRIMARYKEY, 1), 1, current_date, 900, 600, 9223372036854775806)");
    const int vorher = anzahl("BAS_PRODUCTS", "ID > 0");
    bool gezeigt = false;
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        gezeigt = true;
        ausfuellen(dm);
        return speichern(dm);
    });
    // Earlier messages are dropped so that the size check below counts what this one call says.
    dialoge->clear();
    EXPECT_EQ(ProduktNeu(nullptr), -2);
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(anzahl("BAS_PRODUCTS", "ID > 0"), vorher);
    // The one remaining row is the usage row inserted above; the refused creation must not add a
    // second.
    EXPECT_EQ(anzahl("BAS_PRODUCTS_NUMERATIONS", "NUMERATION_RULEID = 600"), 1);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Der Nummernkreis \"Produkte\" hat keine freie Nummer mehr. Bitte legen Sie "
                                                   "einen neuen Nummernkreis an und verwenden Sie diesen."));
}

TEST_F(Produkteditor, TheChecksNameEveryMissingField)
{
    sitzungLaden();
    QStringList fehler;
    QString letzter;
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        // No product range was inserted in this test, so the proposal is empty and the number is
        // the first entry in the list of missing fields.
        EXPECT_TRUE(dm.ZuVerwendendeProduktnummer.isEmpty()) << "the built-in range: the user types the number";
        dm.IBOQueryProdukt->field("PRODUCTTYPE").setInteger(0);
        // Valuation kind 4 makes the purchase valuation price a required field. Product type 0
        // counts as not chosen.
        dm.IBOQueryProdukt->field("VALUATION_KIND_PURCHASE").setInteger(4);
        // One call reports in two ways: the return value names the last failing field, and
        // SteuerElementZuordnung holds the whole list in the order of the checks. Both are copied
        // because the comparisons run after the editor has closed.
        letzter = dm.DatensatzPruefung();
        fehler = dm.SteuerElementZuordnung;
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ProduktNeu(nullptr), -2);
    EXPECT_EQ(fehler, (QStringList{"BAS_PRODUCTS.PRODUCTNO", "BAS_PRODUCTS.DESCRIPTION_L01", "BAS_PRODUCTS.PRODUCTTYPE",
                                   "BAS_PRODUCTS.BRIEF_DESCRIPTION_L01", "BAS_PRODUCTS.VALUATION_PRICE_PURCHASE"}));
    EXPECT_EQ(letzter, "BAS_PRODUCTS.VALUATION_PRICE_PURCHASE");

    // A number another product carries: the check names it, the unique key refuses the post, the window stays open.
    bool gepostet = true;
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        ausfuellen(dm);
        dm.ZuVerwendendeProduktnummer = "P-1";
        dm.IBOQueryProdukt->field("PRODUCTNO").setString("P-1");
        letzter = dm.DatensatzPruefung();
        // The post is tried despite the failed check, to show that the database key is a second
        // barrier behind it. It returns false and the message carries the name of the key.
        gepostet = dm.pub_ZeilenPosten();
        return int(QDialog::Rejected);
    });
    dialoge->clear();
    EXPECT_EQ(ProduktNeu(nullptr), -2);
    EXPECT_EQ(letzter, "BAS_PRODUCTS.PRODUCTNO") << "the check already finds the number taken";
    EXPECT_FALSE(gepostet);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->last().text.contains("UK_BAS_PRODUCTS"));
    EXPECT_EQ(anzahl("BAS_PRODUCTS", "PRODUCTNO = 'P-1'"), 1);
}

TEST_F(Produkteditor, SavingKeepsWhatWasMeantAndDropsTheUntouchedDefaultRow)
{
    produktNummernkreis();
    const int frueher = preis(2, P, 1, -1, 1, 1, 0, 0); // a free price of 0.00 set on purpose earlier
    // VALUATION_KIND_SALE 2 is set so that the price of 12.0 typed below does not belong to the
    // kind and must be stored as empty. The plain text in slot 9 has no rich text beside it, so
    // saving must not blank it.
    sql("update BAS_PRODUCTS set PLAIN_DESCRIPTION_L09 = 'alt', VALUATION_KIND_SALE = 2 where ID = 1");
    sitzungLaden();
    int unberuehrt = 0, zwei = 0;
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        EXPECT_TRUE(dm.pub_Bearbeitungsmodus);
        EXPECT_TRUE(dm.ZuVerwendendeProduktnummer.startsWith("K-")) << "a number of the default range";
        ausfuellen(dm);
        dm.IBOQueryProdukt->field("VALUATION_PRICE_SALE").setDouble(12.0);
        EXPECT_TRUE(dm.pub_ZeilenPosten());
        // Posting ends the edit state of the product row, so it has to be opened for editing again
        // before the script goes on.
        dm.IBOQueryProdukt->edit();
        // Two default rows are added and their ids kept. The first stays as it was created and
        // must vanish on saving. The second gets quantity 2 and must stay although its price is
        // still 0, since the changed quantity shows that it was meant.
        dm.StandardPreisZeileEinfuegen(1, pptVerkaufspreise);
        unberuehrt = dm.IBOQueryBAS_PRODUCTS_PRICES->field("ID").asInteger();
        dm.StandardPreisZeileEinfuegen(1, pptVerkaufspreise);
        // Inside the script this reference hides the fixture's method preis, which was used above
        // to seed a row.
        db::FbQuery &preis = *dm.IBOQueryBAS_PRODUCTS_PRICES;
        zwei = preis.field("ID").asInteger();
        preis.edit();
        preis.field("QUANTITY").setDouble(2);
        return speichern(dm);
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_TRUE(dialoge->requests().size() >= 1);
    EXPECT_TRUE(dialoge->requests().first().text.startsWith("Zu diesem Produkt ist eine Produktnummer hinterlegt"));
    EXPECT_TRUE(dialoge->requests().first().text.contains("\"P-1\""));
    EXPECT_TRUE(FeldwertLesen(nullptr, "PRODUCTNO", "BAS_PRODUCTS", "ID = 1").startsWith("K-"));
    EXPECT_EQ(anzahl("BAS_PRODUCTS_PRICES", QStringLiteral("ID = %1").arg(unberuehrt)), 0);
    EXPECT_EQ(anzahl("BAS_PRODUCTS_PRICES", QStringLiteral("ID = %1").arg(zwei)), 1);
    // Another price of 0.00 stays because it was there before this session: the amount alone does
    // not make a row an untouched default.
    EXPECT_EQ(anzahl("BAS_PRODUCTS_PRICES", QStringLiteral("ID = %1").arg(frueher)), 1);
    EXPECT_EQ(FeldwertLesen(nullptr, "PLAIN_DESCRIPTION_L01", "BAS_PRODUCTS", "ID = 1"), "Schraube M6, verzinkt");
    EXPECT_EQ(FeldwertLesen(nullptr, "PLAIN_DESCRIPTION_L09", "BAS_PRODUCTS", "ID = 1"), "alt");
    EXPECT_EQ(FeldwertLesen(nullptr, "VALUATION_PRICE_SALE", "BAS_PRODUCTS", "ID = 1"), QString()) << "typed under kind 2";
    // The rows 6.00, then the free 0.00 and the kept 0.00 row: once a row worth 0 is taken the
    // next row is taken too, so the last one gives the default price.
    EXPECT_DOUBLE_EQ(wert("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 1").value_or(-1), 0.00);
    EXPECT_GT(anzahl("BAS_PRODUCTS_PRICES_HISTORY", "ID > 0"), 0);
    EXPECT_FALSE(dm->BenutzerDatensatzSperrung().HaeltSperre(P, "BAS_PRODUCTS")) << "the editor's lock is gone";
}

TEST_F(Produkteditor, PriceRowRules)
{
    // Contact 12 gets a discount of 5, which the row shows below once K2 is chosen. K3 gets an
    // assignment in currency 2 for the same product, so the two customers test different
    // takeovers.
    sql("update BAS_CONTACTS set DISCOUNT = 5 where ID = 12");
    zuordnung(7, P, K3, 1, 1, "K3-P");
    sql("update BAS_PRODUCT_PURCHASE_CONDITIONS set CURRENCY = 2 where ID = 7");
    const int ek = P_ALL_0;
    sitzungLaden();
    // Returning -2 plays a cancelled dialog. It is needed for supplier S2, for whom the editor
    // asks for a new assignment.
    produktKontaktZuordnungEditor().Neu = [](db::FbTransaction *, std::int32_t, std::int32_t, TKontaktTyp, bool) { return -2; };
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        db::FbQuery &q = *dm.IBOQueryBAS_PRODUCTS_PRICES;
        dm.PreiseOeffnen(1);
        EXPECT_TRUE(q.locate("ID", 1));
        q.edit();
        // Setting one amount recomputes the other at 19 %: 100 net gives 100 * 1.19 = 119 gross,
        // and 119 gross gives 119 / 1.19 = 100 net. The two handlers write into each other's
        // field, so both directions are checked.
        q.field("PRICE_NET").setDouble(100);
        EXPECT_NEAR(q.field("PRICE_GROSS").asDouble(), 119.0, 1e-9);
        q.field("PRICE_GROSS").setDouble(119);
        EXPECT_NEAR(q.field("PRICE_NET").asDouble(), 100.0, 1e-9);
        q.field("PRICE_NET").setDouble(0);
        EXPECT_DOUBLE_EQ(q.field("PRICE_GROSS").asDouble(), 0.0) << "net 0 beside gross 119 is no price";
        q.field("CONTACTID").setInteger(K2);
        EXPECT_DOUBLE_EQ(q.field("DISCOUNT").asDouble(), 5.0);
        EXPECT_EQ(q.field("CURRENCY").asInteger(), 1);
        q.field("CONTACTID").setInteger(K3);
        EXPECT_EQ(q.field("CURRENCY").asInteger(), 2) << "the customer's assignment is in dollars";
        // Cancelling throws away the edits made to this row, so price 1 still has its stored 10.00
        // net when the VAT step further down computes from it.
        q.cancel();

        dm.PreiseOeffnen(2);
        EXPECT_TRUE(q.locate("ID", ek));
        q.edit();
        q.field("PRICE_NET").setDouble(50);
        EXPECT_NEAR(q.field("PRICE_GROSS").asDouble(), 59.5, 1e-9) << "for every supplier: the product's 19 %";
        q.field("PRICE_GROSS").setDouble(11.9);
        EXPECT_NEAR(q.field("PRICE_NET").asDouble(), 10.0, 1e-9);
        q.field("CONTACTID").setInteger(S2);
        EXPECT_EQ(q.field("CONTACTID").asInteger(), -1) << "S2 has no assignment and its dialog was cancelled";
        q.cancel();

        // The customer's rows follow his assignment: its rate and its currency.
        TProduktKontaktZuordnung z;
        z.KontaktID = K1;
        z.Waehrung = 2;
        z.MehrwertSteuerSatz = 10.0;
        // Return value 0 means that the contact's rows were updated, 254 that the contact has no
        // price for this product.
        EXPECT_EQ(dm.pub_KontaktspezifischePreiseAktualisieren(z), 0);
        z.KontaktID = K4;
        EXPECT_EQ(dm.pub_KontaktspezifischePreiseAktualisieren(z), 254) << "no price of K4";

        // A new VAT rate changes the gross sales prices only.
        EXPECT_EQ(dm.pub_MehrwertSteuerDerPreiseAktualisieren(7.0), 0);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    // 10.00 net at the new 7 % gives 10.70 gross. The purchase price checked last keeps its 6.00,
    // since the rate change must leave purchase rows alone.
    EXPECT_NEAR(wert("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = 1").value_or(0), 10.70, 1e-9);
    EXPECT_EQ(wert("select CURRENCY from BAS_PRODUCTS_PRICES where ID = 6").value_or(0), 2.0) << "K1's own row";
    EXPECT_NEAR(wert(QStringLiteral("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = %1").arg(P_S1_0)).value_or(0), 6.00, 1e-9);
}

TEST_F(Produkteditor, TheQuantityScaleGivesTheTiers)
{
    sql("update BAS_PRODUCTS set QUANTITY_SCALE = 5 where ID = 2");
    sitzungLaden();
    QList<double> mengen;
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        for (int i = 0; i < 3; ++i) {
            dm.StandardPreisZeileEinfuegen(1, pptVerkaufspreise);
            // The quantity is read right after each insert, while the new row is the current one.
            // With a scale of 5 each further row lies one step higher: 5, 10, 15.
            mengen << dm.IBOQueryBAS_PRODUCTS_PRICES->field("QUANTITY").asDouble();
        }
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, Q, true, true), -2);
    EXPECT_EQ(mengen, (QList<double>{5, 10, 15}));
    EXPECT_EQ(anzahl("BAS_PRODUCTS_PRICES", "PRODUCTID = 2"), 0) << "cancelled: rolled back";
}

TEST_F(Produkteditor, ALockElsewhereOffersReadOnlyOrNotOpening)
{
    sitzungLaden();
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // The lock is taken through a second connection, so to the editor it belongs to another
    // workstation. The result 0 means that nobody else held it and that it is now ours.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, P, QStringLiteral("BAS_PRODUCTS"), false, false), 0);
    bool geoeffnet = false;
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        geoeffnet = true;
        EXPECT_TRUE(dm.SchreibschutzAktiv);
        // Write protection has to hold in the module itself: the script reports Accepted like an
        // ordinary save, yet the post is refused and the call still returns -2.
        EXPECT_FALSE(dm.pub_ZeilenPosten());
        return int(QDialog::Accepted);
    });
    // The answer is queued before the call because the question comes up inside it. Custom buttons
    // count from FirstCustomButton, so adding 1 picks the second one.
    dialoge->queue(ferolt::ui::FirstCustomButton + 1); // "Nicht öffnen"
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), 0);
    EXPECT_FALSE(geoeffnet);
    EXPECT_TRUE(andere.HaeltSperre(P, QStringLiteral("BAS_PRODUCTS")));

    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
    EXPECT_TRUE(geoeffnet);
    EXPECT_EQ(FeldwertLesen(nullptr, "PRODUCTNO", "BAS_PRODUCTS", "ID = 1"), "P-1") << "read-only writes nothing";
    EXPECT_TRUE(andere.HaeltSperre(P, QStringLiteral("BAS_PRODUCTS")));
}

} // namespace

namespace {

TEST_F(Produkteditor, StorageRowsOnlyForStockKeptProducts)
{
    sitzungLaden();
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        // Without stock keeping the call reports success but creates no row. Once
        // KEEP_STOCK_RECORD is -1 it does, and calling it twice for the same storage area must
        // still leave a single row, which the count after saving confirms.
        EXPECT_EQ(dm.pub_ProduktLagerortZuordnungAnlegen(1), 0);
        EXPECT_FALSE(dm.pub_ExistiertProduktLagerortZuordnungZuLagerortID(1)) << "no stock kept";
        dm.IBOQueryProdukt->field("KEEP_STOCK_RECORD").setInteger(-1);
        dm.pub_ProduktLagerortZuordnungAnlegen(1);
        dm.pub_ProduktLagerortZuordnungAnlegen(1);
        EXPECT_TRUE(dm.pub_ExistiertProduktLagerortZuordnungZuLagerortID(1));
        EXPECT_EQ(dm.IBOQueryProduktLagerortZuordnung->field("ALLOW_NEGATIVE_STOCK").asInteger(), -1);
        EXPECT_EQ(dm.IBOQueryProduktLagerortZuordnung->field("SALE_INSTANCE_LEVEL_CHECK").asInteger(), -1);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, Q, true, true), Q);
    EXPECT_EQ(anzahl("BAS_PRODUCT_STORAGE_CONDITIONS", "PRODUCTID = 2 and STORAGE_AREA_ID = 1"), 1);
    // A second session on the saved product deletes the assignments again, so the row it removes
    // comes from the database and not from the same edit.
    fenster([&](TFO_ProduktNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.pub_ProduktLagerortZuordnungenLoeschen(), 0);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, Q, true, true), Q);
    EXPECT_EQ(anzahl("BAS_PRODUCT_STORAGE_CONDITIONS", "PRODUCTID = 2"), 0);
}

} // namespace
