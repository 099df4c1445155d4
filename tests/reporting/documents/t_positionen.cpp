// The positions, party, condition and payment tables of a document print.
#include "DruckFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "reporting/documents/DruckTabelle.h"

using namespace ferolt::reporting;

namespace {

// The first argument of positionen() selects the document kind, and with it the head and position
// tables: 0 reads an offer, 1 an order, 2 a delivery note, 3 an invoice and 7 a purchase order,
// while 5 and 6 have no positions. A test loads a document with positionen() and then reads
// columns with spalte(). Both work on the fixture's one table, so everything needed from a
// document must be read before the next one is loaded.
class Positionen : public DruckTest
{
protected:
    // Returns the status of the call: 0 when the table was filled, 255 for a kind without
    // positions. The print object is needed for this call only; the rows stay readable afterwards
    // because they lie in the fixture's table.
    std::uint8_t positionen(int art, int id) { return druck(art, id)->PositionenZuVorgangHolen(&tabelle); }
    // The rows of the table as the values of one field.
    QStringList spalte(const QString &name)
    {
        // The walk leaves the cursor behind the last row, so a test that reads a single field
        // afterwards has to call first() again. A null field comes out as an empty string here, so
        // a list cannot tell null from empty text.
        QStringList werte;
        for (tabelle.first(); !tabelle.eof(); tabelle.next())
            werte << tabelle.field(name).asString();
        return werte;
    }
    void position(const QString &tabelle_, const QString &schluessel, int kopf, int id, int posid, const QString &mehr,
                  const QString &werte)
    {
        // The first arg() call fills %1 to %3 together, the later ones the lowest number left, so
        // their order is fixed: ID, head, position, extra values. %6 stands twice and sets POSID
        // and, quoted, POSNO. Head 900, ID 901, position 1 with PRODUCTID as extra column and 3 as
        // its value gives "(ID, DELIVERYID, POSID, POSNO, PRODUCTID) values (901, 900, 1, '1',
        // 3)". Column and value lists must be equally long, and text values bring their own
        // quotes.
        sql(QStringLiteral("insert into %1 (ID, %2, POSID, POSNO%3) values (%4, %5, %6, '%6'%7)")
                .arg(tabelle_, schluessel, mehr.isEmpty() ? QString() : QStringLiteral(", ") + mehr)
                .arg(id)
                .arg(kopf)
                .arg(posid)
                .arg(werte.isEmpty() ? QString() : QStringLiteral(", ") + werte));
    }
};

TEST_F(Positionen, TheInvoicesPositionsCarryLabelsPicturesAndOriginsInPositionOrder)
{
    ASSERT_EQ(positionen(3, 2), 0);
    EXPECT_EQ(spalte("PRODUCTNO"), (QStringList{"P-30005", "P-30006"}));
    EXPECT_EQ(spalte("ENTITYCODE_LABEL_L01"), (QStringList{"Meter", "Stunde"}));
    EXPECT_EQ(spalte("ENTITYCODE_LABEL_L02"), (QStringList{"metre", "hour"}));
    // The expected label is read from the database by the product's ID, so the test does not
    // depend on the wording of the demo data.
    const QString kategorie = wert("select LABEL_L01 from SUP_PRODUCT_CATEGORIES C join BAS_PRODUCTS P on P.PRODUCTCATEGORY = C.ID "
                                   "where P.ID = 5").toString();
    // Without this check an empty label here and an empty field in the table would compare equal
    // and prove nothing.
    ASSERT_FALSE(kategorie.isEmpty());
    // spalte() has run the cursor to the end; the single fields below need the first row.
    tabelle.first();
    EXPECT_EQ(feld(tabelle, "PRODUCTCATEGORY_LABEL_L01").toString(), kategorie);
    EXPECT_TRUE(hatFeld(tabelle, "PRODUCTID_PICTURE"));
    EXPECT_TRUE(hatFeld(tabelle, "PRODUCTID_PICTURE_SCALED"));
    // An origin names the table and column a field came from. Fields looked up by an ID carry the
    // lookup table: ENTITYCODE_LABEL_L07 comes from LABEL_L07 of SUP_PRODUCT_ENTITIES. The
    // delivery address fields are different, as they keep their prefixed name behind the table's
    // name.
    EXPECT_EQ(origin(tabelle, "POSID"), "MOV_INVOICES_POSITIONS.POSID");
    EXPECT_EQ(origin(tabelle, "PROCESSABLE_AMOUNT_DELIVERIES"), "PROCESS_DETAILS.PROCESSABLE_AMOUNT_DELIVERIES");
    EXPECT_EQ(origin(tabelle, "RELATED_DELIVERYNO"), "SP_INSTANCECHAINS_POSITIONS_UNF.RELATED_DELIVERYNO");
    EXPECT_EQ(origin(tabelle, "ENTITYCODE_LABEL_L07"), "SUP_PRODUCT_ENTITIES.LABEL_L07");
    EXPECT_EQ(origin(tabelle, "PRODUCTCATEGORY_LABEL_L01"), "SUP_PRODUCT_CATEGORIES.LABEL_L01");
    EXPECT_EQ(origin(tabelle, "PRODUCTID_PICTURE_SCALED"), "BAS_PRODUCTS.PICTURE_SCALED");
    EXPECT_EQ(origin(tabelle, "DELIVERY_ADDRESSID_CITY"), "BAS_CONTACT_ADDRESSES.DELIVERY_ADDRESSID_CITY");
    EXPECT_EQ(origin(tabelle, "RELATED_OFFERNO_WITH_DATE_L01"), "SP_INSTANCECHAINS_POSITIONS_UNF.RELATED_OFFERNO_WITH_DATE_L01");
    EXPECT_EQ(tabelle.fieldByIndex(0).name(), "ID");

    ASSERT_EQ(positionen(0, 1), 0);
    EXPECT_EQ(spalte("PRODUCTNO"), (QStringList{"P-30003", "P-30006"}));
    EXPECT_EQ(spalte("ENTITYCODE_LABEL_L01"), (QStringList{"Stück", "Stunde"}));
    EXPECT_EQ(origin(tabelle, "POSID"), "MOV_OFFERS_POSITIONS.POSID");

    // The field count of the offer's table is kept to show that a refused call touches nothing:
    // after the two 255 results the table is still open and has the same columns.
    const int felder = tabelle.fieldCount();
    EXPECT_EQ(positionen(5, 1), 255);
    EXPECT_EQ(positionen(6, 1), 255);
    EXPECT_TRUE(tabelle.isOpen());
    EXPECT_EQ(tabelle.fieldCount(), felder);
}

TEST_F(Positionen, KindsAndPositionTypesDecideWhatAPositionPrints)
{
    // A delivery note with a service position prints its goods only.
    sql("insert into MOV_DELIVERIES (ID, DELIVERYNO, DELIVERY_DATE, CONTACTID, NAME1) values (900, 'LS-9', '2026-03-01', 1, 'Müller')");
    // The two rows differ in PRODUCTTYPE: 1 is goods and 2 a service. Only the first may come back
    // for a delivery note.
    position("MOV_DELIVERIES_POSITIONS", "DELIVERYID", 900, 901, 1, "PRODUCTID, PRODUCTNO, PRODUCTTYPE", "3, 'P-30003', 1");
    position("MOV_DELIVERIES_POSITIONS", "DELIVERYID", 900, 902, 2, "PRODUCTID, PRODUCTNO, PRODUCTTYPE", "6, 'P-30006', 2");
    ASSERT_EQ(positionen(2, 900), 0);
    EXPECT_EQ(spalte("PRODUCTNO"), (QStringList{"P-30003"}));

    // Purchase-order positions are goods, whatever their product.
    ASSERT_EQ(positionen(7, 1), 0);
    EXPECT_EQ(spalte("PRODUCTTYPE"), (QStringList{"1", "1"}));

    // A free-text position between two products, two positions to one delivery address, a
    // cancelled invoice.
    const int adresse = wert("select min(ID) from BAS_CONTACT_ADDRESSES where CONTACTID = 5 and ID > 0").toInt();
    // An unknown contact gives null, which toInt() turns into 0; the address tests below would
    // then compare empty with empty.
    ASSERT_GT(adresse, 0);
    sql("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, CANCELLED) values (900, 'RE-9', '2026-03-01', 5, 'N', -1)");
    // The columns are shared by the three positions below, so each value list has to supply nine
    // values in this order.
    const QString spalten = "PRODUCTID, PRODUCTNO, ENTITYCODE, AMOUNT, PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC, "
                            "DISCOUNT_AMOUNT_NET_LC, DELIVERY_ADDRESSID, CANCELLED";
    // The total 11.8049 has more than two decimals on purpose, so that rounding shows in the
    // result. CANCELLED is -1 on the head and on each position.
    position("MOV_INVOICES_POSITIONS", "INVOICEID", 900, 901, 1, spalten, QStringLiteral("1, 'P-30001', 1, 2, 5.9, 11.8049, 1, %1, -1").arg(adresse));
    // With no product, unit or address ID each lookup of this row has nothing to find. It stands
    // in the middle so that values carried over from the row before would be noticed.
    position("MOV_INVOICES_POSITIONS", "INVOICEID", 900, 902, 2, spalten, "null, null, null, null, null, null, null, null, -1");
    position("MOV_INVOICES_POSITIONS", "INVOICEID", 900, 903, 3, spalten, QStringLiteral("5, 'P-30005', 2, 3, 1, 3, 0, %1, -1").arg(adresse));
    const QString k1 = wert("select C.LABEL_L01 from SUP_PRODUCT_CATEGORIES C join BAS_PRODUCTS P on P.PRODUCTCATEGORY = C.ID where P.ID = 1").toString();
    const QString k5 = wert("select C.LABEL_L01 from SUP_PRODUCT_CATEGORIES C join BAS_PRODUCTS P on P.PRODUCTCATEGORY = C.ID where P.ID = 5").toString();
    // The counter runs on across calls, so only its difference counts. Three positions name two
    // different keys, the address twice and null once; a read for each position would give 3.
    const int vorher = detail::gelesenePositionsAnschriften();
    ASSERT_EQ(positionen(3, 900), 0);
    EXPECT_EQ(detail::gelesenePositionsAnschriften() - vorher, 2); // the address and "none"
    // A position without a product gets "(keine Angabe)" in every label slot checked here, while a
    // known category whose slot is empty keeps the empty text, as slot 5 shows in the next line.
    EXPECT_EQ(spalte("PRODUCTCATEGORY_LABEL_L01"), (QStringList{k1, "(keine Angabe)", k5}));
    EXPECT_EQ(spalte("PRODUCTCATEGORY_LABEL_L05"), (QStringList{"", "(keine Angabe)", ""})); // a slot without a label
    EXPECT_EQ(spalte("ENTITYCODE_LABEL_L01"), (QStringList{"Stück", "(keine Angabe)", "Meter"}));
    const QString ort = wert(QStringLiteral("select CITY from BAS_CONTACT_ADDRESSES where ID = %1").arg(adresse)).toString();
    // Address fields get no such text: a position without a delivery address leaves the city
    // empty.
    EXPECT_EQ(spalte("DELIVERY_ADDRESSID_CITY"), (QStringList{ort, "", ort}));
    const QStringList bloecke = spalte("DELIVERY_ADDRESSID_ADDRESS_COMPLETE");
    EXPECT_TRUE(bloecke.at(0).contains(ort));
    // The third position shares the address read for the first one and must still receive the
    // whole formatted block.
    EXPECT_EQ(bloecke.at(0), bloecke.at(2));
    // The cancelled invoice turns the sign of the money fields only; the amounts stay 2 and 3.
    EXPECT_EQ(spalte("AMOUNT"), (QStringList{"2", "", "3"}));
    EXPECT_EQ(spalte("PRICENET_REDUCED_LC"), (QStringList{"-5.9", "", "-1"}));
    EXPECT_EQ(spalte("TOTALNET_REDUCED_LC"), (QStringList{"-11.8", "", "-3"})); // rounded, then flipped
    // The discount is flipped like the prices, and a discount of 0 prints as "0" without a sign.
    EXPECT_EQ(spalte("DISCOUNT_AMOUNT_NET_LC"), (QStringList{"-1", "", "0"}));

    // A position without a document: one empty row with labels.
    sql("insert into MOV_OFFERS (ID, OFFERNO, CONTACTID, NAME1) values (900, 'AN-9', 1, 'M')");
    // An offer without positions still counts as a success, so a report has a row to print from.
    ASSERT_EQ(positionen(0, 900), 0);
    EXPECT_EQ(tabelle.recordCount(), 1);
    EXPECT_EQ(spalte("ENTITYCODE_LABEL_L01"), (QStringList{"(keine Angabe)"}));
    EXPECT_EQ(spalte("PRODUCTCATEGORY_LABEL_L10"), (QStringList{"(keine Angabe)"}));
    // The picture and address columns are missing altogether in this case, so a caller has to ask
    // for the field before reading it.
    EXPECT_FALSE(hatFeld(tabelle, "PRODUCTID_PICTURE"));
    EXPECT_FALSE(hatFeld(tabelle, "DELIVERY_ADDRESSID_CITY"));
}

TEST_F(Positionen, APositionTakenIntoTwoDeliveryNotesNamesBoth)
{
    // Only the two delivery notes of this test take the position.
    sql("delete from MOV_INSTANCECHAINS_POSITIONS where INSTANCECHAIN_ID = 1 and (TARGET_INSTANCE_TYPE = 2 or SOURCE_INSTANCE_TYPE = 2)");
    sql("insert into MOV_DELIVERIES (ID, DELIVERYNO, DELIVERY_DATE, CONTACTID, NAME1) values (901, 'LS-901', '2026-03-01', 1, 'M')");
    sql("insert into MOV_DELIVERIES (ID, DELIVERYNO, DELIVERY_DATE, CONTACTID, NAME1) values (902, 'LS-902', '2026-03-02', 1, 'M')");
    // Each link leads from position 1 of order 1 (type 1) to a delivery note (type 2) within chain
    // 1. The %1 stands twice, so the link takes the ID of its delivery note: link 901 points to
    // LS-901.
    for (int z : {901, 902})
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                           "SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (%1, 1, 1, 1, 1, 2, %1)")
                .arg(z));
    ASSERT_EQ(positionen(1, 1), 0);
    EXPECT_EQ(spalte("RELATED_DELIVERYNO"), (QStringList{"LS-901, LS-902"}));
    // The dated text begins with a blank of its own and the entries are joined with ", ", which
    // gives the two blanks after the comma.
    EXPECT_EQ(spalte("RELATED_DELIVERYNO_WITH_DATE_L01"), (QStringList{" Nr. LS-901 vom 01.03.2026,  Nr. LS-902 vom 02.03.2026"}));
    EXPECT_EQ(spalte("RELATED_ORDERNO"), (QStringList{""})); // the order itself is never listed

    // The positions after it, each in a chain of its own: one in the second delivery note only,
    // one in a third of the same date, one in none, one in both first ones again.
    sql("insert into MOV_DELIVERIES (ID, DELIVERYNO, DELIVERY_DATE, CONTACTID, NAME1) values (903, 'LS-903', '2026-03-02', 1, 'M')");
    // Each number serves as position ID and as chain ID. Subtracting 909 gives the POSIDs 2 to 5,
    // so these rows follow the demo order's position 1.
    for (int p : {911, 912, 913, 914}) {
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID) values (%1)").arg(p));
        position("MOV_ORDERS_POSITIONS", "ORDERID", 1, p, p - 909, QStringLiteral("INSTANCECHAIN_ID"), QString::number(p));
    }
    // The tuples hold link ID, position and delivery note. %2 is used twice, as chain and as
    // source position, because both have the same number here. Position 913 is absent and so
    // belongs to no delivery note; 914 appears twice and belongs to two.
    for (const auto &[glied, position, lieferung] : {std::tuple{903, 911, 902}, {904, 912, 903}, {905, 914, 901}, {906, 914, 902}})
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                           "SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (%1, %2, 1, 1, %2, 2, %3)")
                .arg(glied)
                .arg(position)
                .arg(lieferung));
    ASSERT_EQ(positionen(1, 1), 0);
    const QString beide = QStringLiteral(" Nr. LS-901 vom 01.03.2026,  Nr. LS-902 vom 02.03.2026");
    // The order of the rows shows that nothing is carried from one position to the next: the
    // fourth is empty although its neighbours have delivery notes, and LS-902 and LS-903 stay
    // apart although they share a date.
    EXPECT_EQ(spalte("RELATED_DELIVERYNO"), (QStringList{"LS-901, LS-902", "LS-902", "LS-903", "", "LS-901, LS-902"}));
    EXPECT_EQ(spalte("RELATED_DELIVERYNO_WITH_DATE_L01"),
              (QStringList{beide, " Nr. LS-902 vom 02.03.2026", " Nr. LS-903 vom 02.03.2026", "", beide}));
    // In the second language the words change to "No." and "from", while the date keeps its form.
    EXPECT_EQ(spalte("RELATED_DELIVERYNO_WITH_DATE_L02"),
              (QStringList{" No. LS-901 from 01.03.2026,  No. LS-902 from 02.03.2026", " No. LS-902 from 02.03.2026",
                           " No. LS-903 from 02.03.2026", "", " No. LS-901 from 01.03.2026,  No. LS-902 from 02.03.2026"}));
}

// The party and condition methods work from what the head left in the print object, such as the
// person's ID and the delivery condition's ID. These tests therefore load the head first with
// nachKopf(); the payments test does without it.
class Beteiligte : public DruckTest
{
protected:
    // The head's table is thrown away, as only the state it leaves in the print object matters.
    // EXPECT is used because a fatal gtest assertion may not stand in a function that returns a
    // value.
    std::unique_ptr<TVorgangsdruck> nachKopf(int art, int id)
    {
        auto d = druck(art, id);
        memtable::MemTable kopf(QStringLiteral("Kopf"));
        EXPECT_EQ(d->HauptdatenZuVorgangHolen(&kopf, false), 0);
        return d;
    }
};

TEST_F(Beteiligte, TheDocumentsStoredNamesWinOverTheMasterData)
{
    const int adresse = wert("select min(ID) from BAS_CONTACT_ADDRESSES where CONTACTID = 5 and ID > 0").toInt();
    sql(QStringLiteral("update MOV_INVOICES set ADDRESSID = %1, STREET = 'Alter Weg 1' where ID = 2").arg(adresse));
    // The invoice gets kind 2 and the contact kind 1, so the result shows which of the two was
    // taken.
    sql("update MOV_INVOICES set CONTACT_KIND = 2 where ID = 2");
    sql("update BAS_CONTACTS set CONTACTKIND = 1, NAME1 = 'Nordlicht Media GmbH', CONTACTNO_EXTERNAL = 'X-77' where ID = 5");
    sql(QStringLiteral("update BAS_CONTACT_ADDRESSES set PHONE1 = '0221 4711', FAX = '0221 4712' where ID = %1").arg(adresse));
    auto d = nachKopf(3, 2);
    ASSERT_EQ(d->KontaktDatenZuVorgangHolen(&tabelle), 0);
    // NAME1 and CONTACTKIND come from the invoice although the contact now says otherwise;
    // CONTACTNO_EXTERNAL comes from the contact. The origin still names the master table.
    EXPECT_EQ(feld(tabelle, "NAME1").toString(), "Nordlicht Medien KG");
    EXPECT_EQ(feld(tabelle, "CONTACTNO_EXTERNAL").toString(), "X-77");
    EXPECT_EQ(origin(tabelle, "CONTACTNO"), "BAS_CONTACTS.CONTACTNO");
    EXPECT_EQ(feld(tabelle, "CONTACTKIND").toInt(), 2);

    TKonfiguration *k = Global()->glKonfiguration.get();
    ferolt::configuration::TFaxDruckerTreiber *treiber = k->FaxDruckerTreiber();
    // The driver's marks belong to the global configuration. They are kept here and put back right
    // after the call, so that later tests meet the configured ones.
    const QString vorne = treiber->MerkmalVorne(), hinten = treiber->MerkmalHinten();
    treiber->setMerkmalVorne("<<FAX:");
    treiber->setMerkmalHinten(">>");
    ASSERT_EQ(d->AnschriftsDatenZuVorgangHolen(&tabelle), 0);
    treiber->setMerkmalVorne(vorne);
    treiber->setMerkmalHinten(hinten);
    // One address row mixes both sources: the street is the invoice's, the telephone number that
    // of the address record.
    EXPECT_EQ(feld(tabelle, "STREET").toString(), "Alter Weg 1");
    EXPECT_EQ(feld(tabelle, "PHONE1").toString(), "0221 4711");
    EXPECT_EQ(feld(tabelle, "FAX_FORMATTED").toString(),
              ferolt::configuration::TFaxDruckerTreiber::FormatiereFaxNummer("0221 4712", "<<FAX:", ">>"));
    EXPECT_TRUE(feld(tabelle, "FAX_FORMATTED").toString().contains("<<FAX:"));
    // The address template arrives filled in, and with the name stored in the invoice.
    EXPECT_TRUE(feld(tabelle, "ADDRESSFORMATID_ADDRESS_TEMPLATE").toString().contains("Nordlicht Medien KG"));
    EXPECT_EQ(origin(tabelle, "ADDRESSFORMATID_ADDRESS_TEMPLATE"), "SUP_ADDRESS_FORMATS.ADDRESS_TEMPLATE");

    // The clerk's table never holds the stored password form.
    ASSERT_EQ(d->SachbearbeiterDatenZuVorgangHolen(&tabelle), 0);
    EXPECT_FALSE(hatFeld(tabelle, "USERPASSWORD"));
    // The name field proves that the password field was left out of a filled table and is not
    // missing because the table has no columns.
    EXPECT_TRUE(hatFeld(tabelle, "USERNAME"));
    EXPECT_EQ(origin(tabelle, "NAME1"), "BAS_USERS.NAME1");
}

TEST_F(Beteiligte, APersonPrintsItsFaxInTheDriversPatternAndNoPersonGivesOneEmptyRow)
{
    auto d = nachKopf(3, 2);
    // Invoice 2 names no person, and the head load reports that as ID 0.
    EXPECT_EQ(d->vdAnsprechpartner.PersonID, 0);
    ASSERT_EQ(d->AnsprechpartnerDatenZuVorgangHolen(&tabelle), 0);
    EXPECT_EQ(tabelle.recordCount(), 1);
    EXPECT_EQ(feld(tabelle, "ID").toInt(), 0);
    EXPECT_EQ(feld(tabelle, "NAME1").toString(), "");
    EXPECT_EQ(feld(tabelle, "FAX_FORMATTED").toString(), "");

    const int person = wert("select min(ID) from BAS_CONTACT_PERSONS where CONTACTID = 1 and ID > 0").toInt();
    const int ohneFax = wert("select max(ID) from BAS_CONTACT_PERSONS where ID > 0").toInt();
    ASSERT_GT(person, 0);
    // The updates below give one person a fax number and take it from the other. Were both the
    // same person, the second update would undo the first.
    ASSERT_NE(person, ohneFax);
    sql(QStringLiteral("update BAS_CONTACT_PERSONS set FAX = '030 1234' where ID = %1").arg(person));
    sql(QStringLiteral("update BAS_CONTACT_PERSONS set FAX = null where ID = %1").arg(ohneFax));
    TKonfiguration *k = Global()->glKonfiguration.get();
    ferolt::configuration::TFaxDruckerTreiber *treiber = k->FaxDruckerTreiber();
    const QString vorne = treiber->MerkmalVorne();
    // Only the front mark is changed; the back mark is read from the driver when the expected text
    // is built.
    treiber->setMerkmalVorne("@F ");
    struct Fall { int person; QString erwartet; };
    for (const Fall &f : {Fall{person, ferolt::configuration::TFaxDruckerTreiber::FormatiereFaxNummer("030 1234", "@F ", treiber->MerkmalHinten())},
                          Fall{ohneFax, QString()}}) {
        // The person is changed in the invoice and the head is loaded anew in each round, because
        // the person's ID reaches the print object through the head. A person without a fax number
        // must give an empty text, without the driver's marks around it.
        sql(QStringLiteral("update MOV_INVOICES set PERSONID = %1, PERSON_NAME1 = 'Gespeichert' where ID = 2").arg(f.person));
        auto p = nachKopf(3, 2);
        ASSERT_EQ(p->AnsprechpartnerDatenZuVorgangHolen(&tabelle), 0);
        EXPECT_EQ(feld(tabelle, "FAX_FORMATTED").toString(), f.erwartet);
        EXPECT_EQ(feld(tabelle, "NAME1").toString(), "Gespeichert");
        EXPECT_EQ(feld(tabelle, "ID").toInt(), f.person);
    }
    treiber->setMerkmalVorne(vorne);
}

TEST_F(Beteiligte, ConditionsTakeTheDocumentsTextsWhereTheKindDoes)
{
    // Slot 1 of the delivery text is empty and slot 2 is set, so each slot has to be taken over
    // for itself.
    sql("update MOV_INVOICES set PAYMENT_CONDITION_TEXT_L01 = 'Sofort zahlbar, ausgehandelt', "
        "DELIVERY_CONDITION_TEXT_L01 = null, DELIVERY_CONDITION_TEXT_L02 = 'Delivered by courier' where ID = 2");
    auto d = nachKopf(3, 2);
    ASSERT_EQ(d->ZahlungsbedingungDatenZuVorgangHolen(&tabelle), 0);
    // An invoice replaces the TEXT_INVOICES fields only; the offer text and the label keep the
    // wording of the condition record. The texts are held as UTF-8 bytes, hence the conversion.
    EXPECT_EQ(QString::fromUtf8(feld(tabelle, "TEXT_INVOICES_L01").toByteArray()), "Sofort zahlbar, ausgehandelt");
    EXPECT_EQ(QString::fromUtf8(feld(tabelle, "TEXT_OFFERS_L01").toByteArray()), "Zahlung: 14 Tage 2 % Skonto, 30 Tage netto.");
    EXPECT_EQ(feld(tabelle, "LABEL_L01").toString(), "14 Tage 2 % Skonto, 30 Tage netto");
    EXPECT_EQ(origin(tabelle, "PAYDAYS"), "SUP_PAYMENT_CONDITIONS.PAYDAYS");
    ASSERT_EQ(d->LieferbedingungDatenZuVorgangHolen(&tabelle), 0);
    EXPECT_EQ(QString::fromUtf8(feld(tabelle, "TEXT_INVOICES_L02").toByteArray()), "Delivered by courier");
    // An empty slot of the head counts as well: the field becomes null and does not fall back to
    // the condition's own text.
    EXPECT_TRUE(feld(tabelle, "TEXT_INVOICES_L01").isNull()); // the head's slot 1 is empty

    sql("insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE, CONTACTID, NAME1, PAYMENT_CONDITIONID, PAYMENT_CONDITION_TEXT_L01) "
        "values (900, 'GU-9', '2026-03-01', 5, 'N', 1, 'eigene Zahlung')");
    // The condition gets a credit text of its own, so that the test can tell it from the "eigene
    // Zahlung" stored in the head.
    sql("update SUP_PAYMENT_CONDITIONS set TEXT_CREDITS_L01 = 'Gutschrift wird verrechnet.' where ID = 1");
    auto g = nachKopf(4, 900);
    // A credit note's head names no delivery condition; one given keeps its own texts.
    EXPECT_EQ(g->vdAktuelleLieferbedingungID, 0);
    // The ID is set by hand after the head load, which is enough for the next call to find the
    // condition.
    g->vdAktuelleLieferbedingungID = 1;
    ASSERT_EQ(g->LieferbedingungDatenZuVorgangHolen(&tabelle), 0);
    EXPECT_EQ(QString::fromUtf8(feld(tabelle, "TEXT_INVOICES_L01").toByteArray()), "Die Lieferung erfolgte frei Haus.");
    ASSERT_EQ(g->ZahlungsbedingungDatenZuVorgangHolen(&tabelle), 0);
    EXPECT_EQ(QString::fromUtf8(feld(tabelle, "TEXT_CREDITS_L01").toByteArray()), "eigene Zahlung");

    sql("insert into MOV_LETTERS (ID, CONTACTID, NAME1) values (900, 5, 'N')");
    auto b = nachKopf(6, 900);
    // A letter has neither conditions nor payments, and an invoice has no list of payments either:
    // each of these calls returns 255.
    EXPECT_EQ(b->LieferbedingungDatenZuVorgangHolen(&tabelle), 255);
    EXPECT_EQ(b->ZahlungsbedingungDatenZuVorgangHolen(&tabelle), 255);
    EXPECT_EQ(b->GeleisteteZahlungenZuVorgangHolen(&tabelle), 255);
    EXPECT_EQ(d->GeleisteteZahlungenZuVorgangHolen(&tabelle), 255);
}

TEST_F(Beteiligte, ADunningLetterListsTheInvoicesPaymentsByDateWithoutCreditNoteRows)
{
    sql("insert into MOV_DUNNINGS (ID, CONTACTID, NAME1, INVOICEID) values (900, 5, 'N', 2)");
    sql("insert into MOV_DUNNINGS (ID, CONTACTID, NAME1, INVOICEID) values (901, 5, 'N', 1)");
    sql("delete from MOV_PAYMENT_POSITIONS where INVOICEID in (1, 2)");
    // The IDs run against the dates: 901 is of 9 March, 902 of 2 March and 903 of 5 March, so the
    // order 902, 903, 901 can only come from the date. A CREDITID of 0 or null means no credit
    // note; row 904 carries 17 and is left out although it is the earliest.
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) values (901, '2026-03-09', 7, 50, 2, 0)");
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) values (902, '2026-03-02', 6, 100, 2, null)");
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) values (903, '2026-03-05', 0, 1, 2, 0)");
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) values (904, '2026-03-01', 8, 20, 2, 17)");
    // Here the payments are fetched without loading the head first; the method finds the dunned
    // invoice by itself.
    auto d = druck(5, 900);
    ASSERT_EQ(d->GeleisteteZahlungenZuVorgangHolen(&tabelle), 0);
    QStringList ids, labels;
    for (tabelle.first(); !tabelle.eof(); tabelle.next()) {
        ids << tabelle.field("ID").asString();
        labels << tabelle.field("AMOUNT_TYPE_LABEL").asString();
    }
    EXPECT_EQ(ids, (QStringList{"902", "903", "901"}));
    // Type 6 reads as a down payment and 7 as a final payment, while type 0 gets an empty label.
    EXPECT_EQ(labels, (QStringList{"Anzahlung", "", "Schlusszahlung"}));
    EXPECT_EQ(origin(tabelle, "AMOUNT_TYPE_LABEL"), "MOV_PAYMENT_POSITIONS.AMOUNT_TYPE_LABEL");

    auto ohne = druck(5, 901);
    ASSERT_EQ(ohne->GeleisteteZahlungenZuVorgangHolen(&tabelle), 0);
    // Without payments there is one row with a null ID and the text "(keine Angabe)", unlike the
    // empty label of a real payment of type 0.
    EXPECT_EQ(tabelle.recordCount(), 1);
    EXPECT_TRUE(tabelle.field("ID").isNull());
    EXPECT_EQ(feld(tabelle, "AMOUNT_TYPE_LABEL").toString(), "(keine Angabe)");
    EXPECT_EQ(druck(5, 901)->LieferbedingungDatenZuVorgangHolen(&tabelle), 255);
}

} // namespace
