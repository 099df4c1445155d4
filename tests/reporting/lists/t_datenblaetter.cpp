// The data sheets of contacts and products on the demo company.

#include "ListenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "reporting/lists/uUN_Listendruck.h"

using namespace ferolt::reporting;

namespace {

// Each list object gets the test's transaction, so rows changed through sql() show up in the next
// fetch. The fetch methods all fill the inherited tabelle, so a later fetch replaces what an
// earlier one left there. Their result is checked against 0 for a completed fetch, even one
// without rows, and 255 for a refused one.
class Datenblatt : public ListenTest
{
protected:
    // The IDs decide which contacts are fetched; the data kind marks them as customers, and some
    // fetches depend on it.
    std::unique_ptr<TListendruck> kunden(const TReferenzIDs &ids)
    {
        auto d = std::make_unique<TListendruck>(trans.get(), nullptr);
        d->ldAktuelleAuswertungsDatenArt = adaStammdatenKunden;
        d->ldKontaktIDsFuerZusaetzlicheDatenquellen = ids;
        return d;
    }
    // Same as kunden, but the IDs go into the product list and the contact list stays as
    // constructed.
    std::unique_ptr<TListendruck> produkte(const TReferenzIDs &ids)
    {
        auto d = std::make_unique<TListendruck>(trans.get(), nullptr);
        d->ldAktuelleAuswertungsDatenArt = adaStammdatenProdukte;
        d->ldProduktIDsFuerZusaetzlicheDatenquellen = ids;
        return d;
    }
    // The first row whose column holds the value; false when none.
    bool zeileMit(const QString &spalte, const QVariant &wert)
    {
        // On a hit the cursor stays on the matching row, so feld calls that follow read that row.
        // On a miss it stands at the end, which is why callers assert the result before reading
        // further columns.
        for (tabelle.first(); !tabelle.eof(); tabelle.next())
            if (feld(tabelle, spalte) == wert)
                return true;
        return false;
    }
};

TEST_F(Datenblatt, KundenInDerReihenfolgeDerListe)
{
    // The IDs are deliberately not ascending and end with one that has no contact. Rows must
    // follow the list, so 3 gives K-10003 first and 1 gives K-10001 second, while 999999 adds no
    // row and no error.
    auto d = kunden({3, 1, 999999});
    ASSERT_EQ(d->KontaktDatenHolen(&tabelle), 0);
    ASSERT_EQ(tabelle.recordCount(), 2);
    EXPECT_EQ(spalte(tabelle, QStringLiteral("CONTACTNO")), (QVariantList{QStringLiteral("K-10003"), QStringLiteral("K-10001")}));
    for (tabelle.first(); !tabelle.eof(); tabelle.next()) {
        EXPECT_EQ(feld(tabelle, QStringLiteral("CONTACTKIND_LABEL")).toString(), QStringLiteral("Unternehmen"));
        EXPECT_FALSE(feld(tabelle, QStringLiteral("CONTACT_CATEGORY_LABEL")).toString().isEmpty());
        EXPECT_FALSE(feld(tabelle, QStringLiteral("PRICELISTID_LABEL")).toString().isEmpty());
        EXPECT_FALSE(feld(tabelle, QStringLiteral("TEMPLATE_LANGUAGE_LABEL")).toString().isEmpty());
        EXPECT_FALSE(feld(tabelle, QStringLiteral("MANDATOR_NAME")).toString().isEmpty());
        EXPECT_EQ(feld(tabelle, QStringLiteral("CURRENCY_LABEL")).toString(), QStringLiteral("EUR"));
    }
    // The origin names the source table and column. The label of an individual field comes from
    // the field definitions, not from the contact row.
    EXPECT_EQ(origin(tabelle, QStringLiteral("NAME1")), QStringLiteral("BAS_CONTACTS.NAME1"));
    EXPECT_EQ(origin(tabelle, QStringLiteral("INDIVIDUAL07_LABEL")), QStringLiteral("SYS_INDIVIDUAL_FIELDS.LABEL"));
    EXPECT_EQ(tabelle.fieldIndex(QStringLiteral("INDIVIDUALFIELDS_COUNT")) >= 0, true);
}

TEST_F(Datenblatt, OhneIDsOderOhneZeilen)
{
    auto leer = kunden({});
    // A marker column: a refused fetch must leave the table alone, so exactly this one definition
    // has to survive both calls.
    tabelle.addFieldDef(QStringLiteral("UNBERUEHRT"), db::FieldType::Integer);
    EXPECT_EQ(leer->KontaktDatenHolen(&tabelle), 255);
    EXPECT_EQ(leer->AnschriftsDatenZuKontaktenHolen(&tabelle), 255);
    EXPECT_EQ(tabelle.fieldDefs().size(), 1);
    // The designer's placeholder finds no row, yet every column and label is there.
    auto platzhalter = kunden({-12111});
    // An ID without a contact is not the same as no ID: the fetch completes with 0 instead of 255.
    ASSERT_EQ(platzhalter->KontaktDatenHolen(&tabelle), 0);
    EXPECT_EQ(tabelle.recordCount(), 0);
    EXPECT_GE(tabelle.fieldIndex(QStringLiteral("CONTACTKIND_LABEL")), 0);
    EXPECT_GE(tabelle.fieldIndex(QStringLiteral("NAME1")), 0);
}

TEST_F(Datenblatt, AnschriftenUndAnsprechpartner)
{
    auto d = kunden({1, 3});
    ASSERT_EQ(d->AnschriftsDatenZuKontaktenHolen(&tabelle), 0);
    ASSERT_GT(tabelle.recordCount(), 0);
    const QVariantList kontakte = spalte(tabelle, QStringLiteral("CONTACTID"));
    // Equal neighbours pass, as one contact may have several addresses; only a step back from 3 to
    // 1 would fail.
    EXPECT_TRUE(std::is_sorted(kontakte.begin(), kontakte.end(), [](const QVariant &a, const QVariant &b) { return a.toInt() < b.toInt(); }));
    tabelle.first();
    EXPECT_FALSE(feld(tabelle, QStringLiteral("ADDRESS_KIND_LABEL")).toString().isEmpty());
    EXPECT_FALSE(feld(tabelle, QStringLiteral("ADDRESSFORMATID_ADDRESS_TEMPLATE")).toString().isEmpty());
    EXPECT_EQ(origin(tabelle, QStringLiteral("STREET")), QStringLiteral("BAS_CONTACT_ADDRESSES.STREET"));

    // A row without fax never shows the fax of the row before; a negative kind gives no label.
    sql(QStringLiteral("update BAS_CONTACT_ADDRESSES set FAX = '0221 1' where CONTACTID = 1"));
    // The new ID lies 1000 above the customer's highest, so 12 would give 1012. FAX is left out of
    // the insert and the kind is -1.
    const int zweite = wert(QStringLiteral("select max(ID) from BAS_CONTACT_ADDRESSES where CONTACTID = 1")).toInt();
    sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, COMPANYNAME1) values "
                       "(%1, 1, -1, 'Ohne Fax')").arg(zweite + 1000));
    ASSERT_EQ(d->AnschriftsDatenZuKontaktenHolen(&tabelle), 0);
    ASSERT_TRUE(zeileMit(QStringLiteral("COMPANYNAME1"), QStringLiteral("Ohne Fax")));
    EXPECT_TRUE(feld(tabelle, QStringLiteral("FAX_FORMATTED")).toString().isEmpty());
    EXPECT_TRUE(feld(tabelle, QStringLiteral("ADDRESS_KIND_LABEL")).toString().isEmpty());
    // This search moves the cursor from the row without fax to one that has it, so the next check
    // reads a different row. It tests for containment because the formatted text may hold more
    // than the number.
    EXPECT_TRUE(zeileMit(QStringLiteral("FAX"), QStringLiteral("0221 1")));
    EXPECT_TRUE(feld(tabelle, QStringLiteral("FAX_FORMATTED")).toString().contains(QStringLiteral("0221 1")));

    ASSERT_EQ(d->AnsprechpartnerDatenZuKontaktenHolen(&tabelle), 0);
    // Contact persons are optional here: the fetch must succeed, but the label is checked only if
    // there is a row.
    if (tabelle.recordCount() > 0) {
        tabelle.first();
        EXPECT_FALSE(feld(tabelle, QStringLiteral("RESPONSIBILITY_LABEL")).toString().isEmpty());
    }

    // A customer without addresses: an open, empty table of the columns only.
    sql(QStringLiteral("delete from BAS_CONTACT_ADDRESSES where CONTACTID = 3"));
    auto ohne = kunden({3});
    ASSERT_EQ(ohne->AnschriftsDatenZuKontaktenHolen(&tabelle), 0);
    EXPECT_TRUE(tabelle.isOpen());
    EXPECT_EQ(tabelle.recordCount(), 0);
    // Label columns are missing when no address is found, whereas the customer fetch above keeps
    // its labels even without rows.
    EXPECT_LT(tabelle.fieldIndex(QStringLiteral("ADDRESS_KIND_LABEL")), 0);
}

TEST_F(Datenblatt, ErstellteVorgaengeDesKunden)
{
    auto d = kunden({1});
    ASSERT_EQ(d->ErstellteVorgaengeZuKontaktenHolen(&tabelle), 0);
    const struct
    {
        // Document number and the expected type label; the label is read as UTF-8 because of the
        // umlaut in "Aufträge".
        const char *nummer, *art;
    } faelle[] = {{"AN-10001", "Angebote"}, {"AU-10001", "Aufträge"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.nummer);
        ASSERT_TRUE(zeileMit(QStringLiteral("INSTANCENO"), QString::fromUtf8(f.nummer)));
        EXPECT_EQ(feld(tabelle, QStringLiteral("INSTANCETYPE_LABEL")).toString(), QString::fromUtf8(f.art));
        EXPECT_FALSE(feld(tabelle, QStringLiteral("INSTANCE_STATE_LABEL")).toString().isEmpty());
        // Quotes and orders show no payment state; the invoice of customer 5 in the next test
        // does.
        EXPECT_TRUE(feld(tabelle, QStringLiteral("PAYMENT_STATE_LABEL")).toString().isEmpty());
    }
    auto interessent = std::make_unique<TListendruck>(trans.get(), nullptr);
    interessent->ldAktuelleAuswertungsDatenArt = adaStammdatenInteressenten;
    interessent->ldKontaktIDsFuerZusaetzlicheDatenquellen = {1};
    // Contact 1 has documents, as shown above, so the refusal comes from the data kind and not
    // from the ID.
    EXPECT_EQ(interessent->ErstellteVorgaengeZuKontaktenHolen(&tabelle), 255);
}

TEST_F(Datenblatt, NordlichtBankverbindungRechnungUndGekaufteProdukte)
{
    auto d = kunden({5});
    ASSERT_EQ(d->BankverbindungsDatenHolen(&tabelle), 0);
    ASSERT_EQ(tabelle.recordCount(), 1);
    tabelle.first();
    EXPECT_EQ(feld(tabelle, QStringLiteral("BANKING_IBAN")).toString(), QStringLiteral("DE68210501700012345678"));
    // Marks the account as deleted instead of removing the row. The repeated fetch must skip it
    // and still return 0, now with an empty table.
    sql(QStringLiteral("update BAS_BANKINGACCOUNTS set DELETED = -1 where CONTACTID = 5"));
    ASSERT_EQ(d->BankverbindungsDatenHolen(&tabelle), 0);
    EXPECT_EQ(tabelle.recordCount(), 0);

    ASSERT_EQ(d->ErstellteVorgaengeZuKontaktenHolen(&tabelle), 0);
    ASSERT_TRUE(zeileMit(QStringLiteral("INSTANCENO"), QStringLiteral("RE-40002")));
    EXPECT_EQ(feld(tabelle, QStringLiteral("INSTANCETYPE_LABEL")).toString(), QStringLiteral("Rechnungen"));
    EXPECT_FALSE(feld(tabelle, QStringLiteral("PAYMENT_STATE_LABEL")).toString().isEmpty());

    ASSERT_EQ(d->GekaufteProdukteDerKundenHolen(&tabelle, daKunden), 0);
    // Type 3 is the one labelled "Rechnungen"; the search also puts the cursor on that row for the
    // two label checks.
    ASSERT_TRUE(zeileMit(QStringLiteral("INSTANCE_TYPE"), 3));
    EXPECT_EQ(feld(tabelle, QStringLiteral("INSTANCE_TYPE_LABEL")).toString(), QStringLiteral("Rechnungen"));
    EXPECT_FALSE(feld(tabelle, QStringLiteral("POSITION_ENTITYCODE_LABEL_L01")).toString().isEmpty());
    // The number is padded to two digits, so 1 gives L01 and 10 gives L10. All ten columns must
    // exist, but only L01 is required to hold text.
    for (int s = 1; s <= 10; ++s)
        EXPECT_GE(tabelle.fieldIndex(QStringLiteral("POSITION_ENTITYCODE_LABEL_L%1").arg(s, 2, 10, QLatin1Char('0'))), 0) << s;

    // The unit labels are there also for an empty list.
    auto niemand = kunden({999999});
    ASSERT_EQ(niemand->GekaufteProdukteDerKundenHolen(&tabelle, daKunden), 0);
    EXPECT_EQ(tabelle.recordCount(), 0);
    EXPECT_GE(tabelle.fieldIndex(QStringLiteral("POSITION_ENTITYCODE_LABEL_L10")), 0);
    // The type label, unlike the unit labels, is added only when there are rows.
    EXPECT_LT(tabelle.fieldIndex(QStringLiteral("INSTANCE_TYPE_LABEL")), 0);
    // The object is set up for customers, so asking for suppliers is refused, even though the same
    // IDs were accepted a moment ago.
    EXPECT_EQ(niemand->GekaufteProdukteDerKundenHolen(&tabelle, daLieferanten), 255);
}

TEST_F(Datenblatt, Produktdatenblatt)
{
    auto d = produkte({1});
    ASSERT_EQ(d->ProduktDatenHolen(&tabelle), 0);
    ASSERT_EQ(tabelle.recordCount(), 1);
    tabelle.first();
    EXPECT_EQ(feld(tabelle, QStringLiteral("PRODUCTNO")).toString(), QStringLiteral("P-30001"));
    EXPECT_EQ(feld(tabelle, QStringLiteral("PRODUCTTYPE_LABEL")).toString(), QStringLiteral("Ware"));
    EXPECT_DOUBLE_EQ(feld(tabelle, QStringLiteral("VATCODE_VALUE")).toDouble(), 19.0);
    EXPECT_FALSE(feld(tabelle, QStringLiteral("ENTITYCODE_LABEL")).toString().isEmpty());
    // A non-empty label is not enough, since the placeholder for an unknown code is text as well.
    EXPECT_NE(feld(tabelle, QStringLiteral("ENTITYCODE_LABEL")).toString(), QStringLiteral("(keine Angabe)"));
    EXPECT_GE(tabelle.fieldIndex(QStringLiteral("INDIVIDUAL01_LABEL")), 0);

    // Type 7 has no label, so the same product that showed "Ware" must now show the placeholder
    // instead of an empty text.
    sql(QStringLiteral("update BAS_PRODUCTS set PRODUCTTYPE = 7 where ID = 1"));
    ASSERT_EQ(d->ProduktDatenHolen(&tabelle), 0);
    tabelle.first();
    EXPECT_EQ(feld(tabelle, QStringLiteral("PRODUCTTYPE_LABEL")).toString(), QStringLiteral("(keine Angabe)"));

    // Asked by product here: the product IDs select the rows, and the purchase order BE-50001 must
    // be among them.
    ASSERT_EQ(d->GelieferteProdukteDerLieferantenHolen(&tabelle, daProdukte), 0);
    EXPECT_TRUE(zeileMit(QStringLiteral("INSTANCE_NO"), QStringLiteral("BE-50001")));

    // Purchase prices carry the supplier's own product number, and NAME1 must be filled on that
    // same row.
    ASSERT_EQ(d->ProduktpreiseHolen(&tabelle, pptEinkaufspreise), 0);
    ASSERT_TRUE(zeileMit(QStringLiteral("CONTACT_PRODUCTNO"), QStringLiteral("SCH-E27-9")));
    EXPECT_FALSE(feld(tabelle, QStringLiteral("NAME1")).toString().isEmpty());

    // Price list 0 has no name, so the row must show the placeholder. It is found again by its ID,
    // while its currency name must still be filled.
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICELISTID = 0 where ID = 1"));
    ASSERT_EQ(d->ProduktpreiseHolen(&tabelle, pptVerkaufspreise), 0);
    ASSERT_TRUE(zeileMit(QStringLiteral("ID"), 1));
    EXPECT_EQ(feld(tabelle, QStringLiteral("PRICELISTID_LABEL")).toString(), QStringLiteral("(keine Angabe)"));
    EXPECT_FALSE(feld(tabelle, QStringLiteral("CURRENCY_CURRENCYNAME")).toString().isEmpty());

    ASSERT_EQ(d->ProduktbilderHolen(&tabelle), 0);
    ASSERT_EQ(tabelle.recordCount(), 1);
    tabelle.first();
    EXPECT_EQ(feld(tabelle, QStringLiteral("PRODUCTID")).toInt(), 1);
    // Only the presence of the scaled picture column is checked, not its content.
    EXPECT_GE(tabelle.fieldIndex(QStringLiteral("PICTURE_SCALED")), 0);
}

TEST_F(Datenblatt, KontaktkontoListetNurDieZeilenDesKunden)
{
    auto d = kunden({1});
    ASSERT_EQ(d->KontaktkontoDatenHolen(&tabelle), 0);
    ASSERT_GT(tabelle.recordCount(), 0);
    // The row count is asserted first, because this loop would pass unnoticed on an empty table.
    for (tabelle.first(); !tabelle.eof(); tabelle.next())
        EXPECT_EQ(feld(tabelle, QStringLiteral("CONTACTID")).toInt(), 1);
    // An empty ID list is refused here too, rather than read as all contacts.
    EXPECT_EQ(kunden({})->KontaktkontoDatenHolen(&tabelle), 255);
}

} // namespace
