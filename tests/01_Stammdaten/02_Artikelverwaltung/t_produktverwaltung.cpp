/*
 * Checks product lookups, product-contact assignments and customer price tiers against the
 * fixture's database. The tests insert their rows first, mostly call sitzungLaden, and then
 * compare return codes, filled records and row counts. Where a lookup may open the assignment
 * editor, a lambda in the shared editor hooks takes its place, so a test can count the calls or
 * create the row itself. Those hooks outlive a single test and are therefore emptied after each
 * one.
 */
#include "ProductFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktVerwaltung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "03_Kleinstammdaten/CheckPickList.h"
#include "platform/db/FbQuery.h"

using namespace ferolt::products;

namespace {

class Produktverwaltung : public ProductTest
{
protected:
    void TearDown() override
    {
        // The tests store lambdas here that capture their own locals by reference. Left in place,
        // a later test could call one whose variables no longer exist.
        produktKontaktZuordnungEditor() = {};
        ProductTest::TearDown();
    }
    // The condition is passed on as the where part, so callers write plain SQL. The table name
    // must be Latin-1.
    int anzahl(const char *tabelle, const QString &bedingung)
    {
        return FeldwertLesenAlsInteger(nullptr, "count(*)", QLatin1String(tabelle), bedingung);
    }
};

TEST_F(Produktverwaltung, DisplayTextNumberWeightsAndCounts)
{
    produkt(12, "4711", "Schraube", 3);
    produkt(13, "", "", 0);
    produkt(14, " ", "", 0);
    sitzungLaden();
    // The old content must be replaced, not appended to, which the first comparison would reveal.
    QString text = "alt";
    HoleProduktBezeichnung(nullptr, 12, true, true, true, text);
    EXPECT_EQ(text, "Nr. 4711; Schraube; ID 12");
    // Product 13 has neither number nor name. Both parts drop out together with their "; "
    // separators and only the ID is left.
    HoleProduktBezeichnung(nullptr, 13, true, true, true, text);
    EXPECT_EQ(text, "ID 13");
    HoleProduktBezeichnung(nullptr, 12, false, true, false, text);
    EXPECT_EQ(text, "Schraube");
    // At this point text still holds "Schraube" from the call before, so the empty result shows
    // that the output is cleared for ID 0. The unknown ID 999 must give the same.
    HoleProduktBezeichnung(nullptr, 0, true, true, true, text);
    EXPECT_EQ(text, QString());
    HoleProduktBezeichnung(nullptr, 999, true, true, true, text);
    EXPECT_EQ(text, QString());

    EXPECT_EQ(HoleMehrwertSteuerCode(nullptr, 12), 3);
    EXPECT_EQ(HoleMehrwertSteuerCode(nullptr, 999), 0);
    EXPECT_EQ(HoleProduktIDZuProduktNummer(nullptr, "4711"), 12);
    EXPECT_EQ(HoleProduktIDZuProduktNummer(nullptr, " 4711"), 0); // not trimmed (trailing blanks the database ignores)
    // The empty number is stored as NULL, so two products without one pass the unique key.
    EXPECT_EQ(anzahl("BAS_PRODUCTS", "(ID > 0) and (PRODUCTNO is null)"), 2);
    // Product 12 itself is left out: the fixture's P and Q together with 13 and 14 make 4.
    EXPECT_EQ(AnzahlAndererProdukte(nullptr, 12), 4);
    TProduktGewichte g;
    EXPECT_EQ(ProduktGewichteHolen(nullptr, 12, g), 0);
    EXPECT_DOUBLE_EQ(g.Netto, 1.5);
    EXPECT_DOUBLE_EQ(g.Brutto, 1.75);
    // An unknown product is reported through the return code 254, while 0 above means the weights
    // were filled.
    EXPECT_EQ(ProduktGewichteHolen(nullptr, 999, g), 254);

    // Without a row for this product and storage area the result is 0. Once the row exists the
    // same call gives its ID, 5.
    EXPECT_EQ(HoleLagerbedingungsID(nullptr, 12, 1), 0);
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (5, 12, 1)");
    EXPECT_EQ(HoleLagerbedingungsID(nullptr, 12, 1), 5);
    EXPECT_EQ(ProduktListeVorschauAnzeigen(nullptr, {}), -1);
    EXPECT_EQ(ProduktListeVorschauAnzeigen(nullptr, {12}), 0);
}

TEST_F(Produktverwaltung, AProductInAnInvoicePositionIsInUse)
{
    // The table is created only if the database does not have it yet. Two columns are enough for
    // the check, which looks for the product's ID. The row below uses product 1, which is P.
    if (!TabelleVorhanden("MOV_INVOICES_POSITIONS"))
        sql("create table MOV_INVOICES_POSITIONS (ID integer not null primary key, PRODUCTID integer)");
    sql("insert into MOV_INVOICES_POSITIONS (ID, PRODUCTID) values (1, 1)");
    EXPECT_TRUE(IstProduktInVerwendung(nullptr, P));
    EXPECT_FALSE(IstProduktInVerwendung(nullptr, Q));
}

TEST_F(Produktverwaltung, TheCheckComboBoxListsEveryProduct)
{
    sitzungLaden();
    ferolt::lookups::CheckPickList box;
    EXPECT_EQ(ProdukteCheckComboBoxFuellen(nullptr, box, true), 0);
    // The list holds an entry with tag 0 and then the two products P and Q, because the last
    // argument was true.
    ASSERT_EQ(box.items.count(), 3);
    EXPECT_EQ(box.items.at(0).tag, 0);
    EXPECT_EQ(box.items.at(1).description, "Produkt P (P-1)");
    EXPECT_EQ(box.items.at(1).tag, 1);
    EXPECT_EQ(box.format, ferolt::lookups::CheckValueFormat::Standard);
    // This adds 63 products, 100 to 162. With P and Q that makes 65, and no entry with tag 0 since
    // the last argument is now false. The count also shows that the box is refilled and the
    // earlier three items are gone.
    for (int i = 100; i < 163; ++i)
        produkt(i, qPrintable(QString::number(i)), "X", 1);
    EXPECT_EQ(ProdukteCheckComboBoxFuellen(nullptr, box, false), 0);
    EXPECT_EQ(box.items.count(), 65);
    EXPECT_EQ(box.format, ferolt::lookups::CheckValueFormat::StatesString);
}

TEST_F(Produktverwaltung, ProductTextVariablesLeaveOneBlank)
{
    sql("insert into SUP_TEXT_VARIABLES (ID, KIND, LABEL, CODE, IS_ACTIVE) values (901, 1, 'Produktname', 'PRODNAME', -1)");
    sitzungLaden();
    QString ergebnis;
    // Cutting out only the braces and their content would leave two blanks between "Das" and
    // "ist". One of them has to go as well.
    ProduktTextvariablenEntfernen("Das {Produktname} ist gut", ergebnis);
    EXPECT_EQ(ergebnis, "Das ist gut");
}

TEST_F(Produktverwaltung, AssignmentsAreFetchedLookedUpAndTheirRateRead)
{
    produkt(3, "R-1", "Produkt R", 2);
    // Assignments 2 and 3 give contact S2 the same product number for two different products,
    // while number 4 has one of its own. The search by number further down depends on this
    // difference.
    zuordnung(2, 3, S2, 2, 2, "GLEICH");
    zuordnung(3, P, S2, 2, 1, "GLEICH");
    zuordnung(4, Q, S2, 2, 1, "EINZELN");
    sitzungLaden();
    int neuAufrufe = 0;
    // Stands in for the editor and answers -2, as if the user had cancelled, while counting how
    // often it is asked.
    produktKontaktZuordnungEditor().Neu = [&](db::FbTransaction *, int, int, TKontaktTyp, bool) {
        ++neuAufrufe;
        return -2;
    };
    TProduktKontaktZuordnungen z(nullptr, false);
    const TProduktKontaktZuordnung r = z.HoleZuordnungZuProduktIDUndKontaktID(3, S2, ktLieferanten);
    EXPECT_EQ(r.ID, 2);
    EXPECT_EQ(r.KontaktTyp, ktLieferanten);
    EXPECT_EQ(r.MehrwertSteuerCode, 2);
    EXPECT_DOUBLE_EQ(r.MehrwertSteuerSatz, 7.0);
    EXPECT_EQ(r.Produktnummer, "GLEICH");
    EXPECT_EQ(r.LieferzeitInTagen, 3);
    EXPECT_DOUBLE_EQ(z.HoleZuordnungZuProduktIDUndKontaktID(P, S1, ktLieferanten).MehrwertSteuerSatz, 20.0);

    EXPECT_EQ(z.HoleZuordnungZuProduktIDUndKontaktID(0, S2, ktLieferanten).ID, -1111);
    EXPECT_EQ(neuAufrufe, 0); // IDs below 1 ask nobody
    // Q and S1 have no assignment, so the lookup turns to the editor once. After the cancel it
    // returns a record with -1111 in the ID and -1111.1111 in the decimal fields, so callers have
    // to test the ID before using the rest.
    const TProduktKontaktZuordnung fehlt = z.HoleZuordnungZuProduktIDUndKontaktID(Q, S1, ktLieferanten);
    EXPECT_EQ(fehlt.ID, -1111);
    EXPECT_DOUBLE_EQ(fehlt.Mindestbestellmenge, -1111.1111);
    EXPECT_EQ(neuAufrufe, 1);

    // The search must be prepared once before the queries below are run.
    ASSERT_EQ(z.AuskunftVorbereiten_EindeutigeZuordnungZuProduktnummerDesKontakts(), 0);
    // Two assignments of suppliers carry "GLEICH", so there is no unique answer and the result is
    // the same as for no match.
    EXPECT_EQ(z.AuskunftDurchfuehren_EindeutigeZuordnungZuProduktnummerDesKontakts("GLEICH", ktLieferanten).ID, -1111);
    EXPECT_EQ(z.AuskunftDurchfuehren_EindeutigeZuordnungZuProduktnummerDesKontakts("EINZELN", ktLieferanten).ID, 4);
    // The contact type takes part in the search: the number that was found for suppliers does not
    // exist for customers.
    EXPECT_EQ(z.AuskunftDurchfuehren_EindeutigeZuordnungZuProduktnummerDesKontakts("EINZELN", ktKunden).ID, -1111);
    EXPECT_EQ(z.AuskunftDurchfuehren_EindeutigeZuordnungZuProduktnummerDesKontakts("  ", ktLieferanten).ID, -1111);
}

TEST_F(Produktverwaltung, TheEditorCreatesAMissingAssignmentAndAnExistingOneStays)
{
    sitzungLaden();
    // Plays an editor in which the user saves. It writes the row and returns its ID, and the
    // lookup then has to read the record by that ID. Number "NEU" and the rate 19.0 can therefore
    // only come from the database.
    produktKontaktZuordnungEditor().Neu = [this](db::FbTransaction *t, int produkt, int kontakt, TKontaktTyp typ, bool) {
        db::FbQuery q(&dm->IB_ConnectionMain, t);
        q.sql() << QStringLiteral("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, VATCODE, PRODUCTNO) "
                                  "values (50, %1, %2, %3, 1, 'NEU')").arg(produkt).arg(kontakt).arg(int(typ));
        q.execute();
        return 50;
    };
    int aufRecord = 0;
    produktKontaktZuordnungEditor().AusRecordAnlegen = [&](db::FbTransaction *, int, int, const TProduktKontaktZuordnung &) {
        ++aufRecord;
        return -2;
    };
    TProduktKontaktZuordnungen z(nullptr, false);
    const TProduktKontaktZuordnung neu = z.HoleZuordnungZuProduktIDUndKontaktID(Q, S2, ktLieferanten);
    EXPECT_EQ(neu.ID, 50);
    EXPECT_EQ(neu.Produktnummer, "NEU");
    EXPECT_DOUBLE_EQ(neu.MehrwertSteuerSatz, 19.0);
    TProduktKontaktZuordnung werte;
    werte.Produktnummer = "ANDERS";
    // P and S1 already have an assignment, so the stored number wins over "ANDERS" and the hook is
    // not called. Only the missing pair P and S2 reaches it.
    EXPECT_EQ(z.ZuordnungZuProduktIDUndKontaktIDAusRecordAnlegen(P, S1, werte).Produktnummer, "S1-P");
    EXPECT_EQ(aufRecord, 0);
    EXPECT_EQ(z.ZuordnungZuProduktIDUndKontaktIDAusRecordAnlegen(P, S2, werte).ID, -1111);
    EXPECT_EQ(aufRecord, 1);
    // Editing without the editor counts as cancelled.
    EXPECT_EQ(z.ZuordnungZuProduktIDUndKontaktIDBearbeiten(P, S1, ktLieferanten).ID, -1111);
}

TEST_F(Produktverwaltung, DeletingAnAssignmentTakesItsPricesAndRespectsLocksAndTheAnswer)
{
    sitzungLaden();
    TProduktKontaktZuordnungen z(nullptr, false);
    // Q has no assignment with S1, and 0 is no product. Both end with 255, the same code as a
    // deletion stopped by a lock below.
    EXPECT_EQ(z.ZuordnungLoeschen(Q, S1, false, false, daProdukte), 255);
    EXPECT_EQ(z.ZuordnungLoeschen(0, S1, false, false, daProdukte), 255);

    // The queued No ends the deletion with 253. The question names the prices in a second line
    // because they would go too.
    dialoge->queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(z.ZuordnungLoeschen(P, S1, true, true, daProdukte), 253);
    EXPECT_EQ(dialoge->last().text, FrageZuordnungLoeschen + "\n" + HinweisPreiseLoeschen);

    // A lock counts as foreign only if another connection holds it. The lock object keeps a plain
    // pointer to this connection, so the connection is declared first and lives longer.
    auto fremdeVerbindung = datenbank.attachAnother();
    auto fremd = std::make_unique<TBenutzerDatensatzSperrung>(fremdeVerbindung.get());
    ASSERT_EQ(fremd->IstDatensatzInBearbeitung(nullptr, S1, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    EXPECT_EQ(z.ZuordnungLoeschen(P, S1, false, true, daProdukte), 255);
    EXPECT_EQ(anzahl("BAS_PRODUCT_PURCHASE_CONDITIONS", "ID = 1"), 1);
    // From the contact side the product is locked instead; the contact's lock does not matter.
    EXPECT_EQ(z.ZuordnungLoeschen(P, S1, false, true, daLieferanten), 0);
    EXPECT_EQ(anzahl("BAS_PRODUCT_PURCHASE_CONDITIONS", "ID = 1"), 0);
    EXPECT_EQ(anzahl("BAS_PRODUCTS_PRICES", QStringLiteral("(PRODUCTID = 1) and (CONTACTID = %1)").arg(int(S1))), 0);
    // Only the prices tied to the contact are deleted. The product's own price of type 1 stays.
    EXPECT_EQ(anzahl("BAS_PRODUCTS_PRICES", "(PRODUCTID = 1) and (PRICETYPE = 1)"), 1);
    // The lock that the deletion took on the product must be released again afterwards.
    EXPECT_FALSE(dm->BenutzerDatensatzSperrung().HaeltSperre(P, QStringLiteral("BAS_PRODUCTS")));
    fremd.reset();
}

TEST_F(Produktverwaltung, CustomerTiersGiveTheNextQuantity)
{
    db::FbQuery q(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
    // RDB$DATABASE is Firebird's system table with exactly one row, so each select yields one
    // tier. The tiers of customer 7 are deliberately out of order: 1, 100, 10.
    q.sql() << "select 7 as CONTACTID, 1.00 as QUANTITY from RDB$DATABASE union all "
               "select 7, 100 from RDB$DATABASE union all select 7, 10 from RDB$DATABASE union all "
               "select 8, 2.5 from RDB$DATABASE";
    q.open();
    // Moves to the second row, which is recNo 1 as rows count from 0. The takeover must still read
    // from the first row and then return here.
    q.next();
    TKundenPreise k;
    EXPECT_FALSE(k.UebernehmePreisGefuegeVonDataset(&q));
    EXPECT_EQ(q.recNo(), 1); // the position stays
    ASSERT_EQ(k.kpListeKundenPreise.size(), 2);
    // Keys stay in the order of the rows. Six padded digits before the point and four after it
    // make them compare as text just as the numbers do.
    EXPECT_EQ(k.kpListeKundenPreise[0].Schluessel, (QStringList{"000001.0000", "000100.0000", "000010.0000"}));
    // The next quantity is the highest tier plus 1, not the last one read: 100 gives 101 and 2.5
    // gives 3.5. A customer without tiers gets 0.
    EXPECT_DOUBLE_EQ(k.ErmittleNaechsteMengeZuKundenID(7), 101);
    EXPECT_DOUBLE_EQ(k.ErmittleNaechsteMengeZuKundenID(8), 3.5);
    EXPECT_DOUBLE_EQ(k.ErmittleNaechsteMengeZuKundenID(9), 0);
    EXPECT_EQ(TKundenPreise::Sortierschluessel(2.5), "000002.5000");
}

} // namespace
