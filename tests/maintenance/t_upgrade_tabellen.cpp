// The version-1 tables converted on their way into the current database.

#include "UpgradeFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "platform/db/DataSet.h"
#include "platform/richtext/RichTextFormat.h"

#include <QTextBlock>
#include <QTextDocument>

// Runs the table conversion against a version-1 source and checks, column by column, what arrives
// in the current database. SetUp seeds rows in the target, sets the conversion options on dm and
// prepares a templates folder for the source. Each test may then change the source, an option or a
// hook, and it has to do so before lauf(), which performs the upgrade and returns 0 on success.
// Afterwards wert() reads plain values from the target, and richtext() unpacks stored rich text
// into its text and bold words.
class TabellenTest : public UpgradeFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because everything below works on inst, dm and the source,
        // none of which this class declares itself.
        UpgradeFixture::SetUp();
        // Rows of the program's own that the merging tables update.
        inst.execute(QStringLiteral("insert into SUP_VATCODES (ID, LOCATION, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, "
                                    "STANDARD_VATCODE, IS_SYSTEM) values (1, 1000, 1, 1993, 1997, 15, 7, 1, -1)"));
        // This row starts out valid until 2099 and must end at 2019 after the run, because the
        // rate for 2020 follows as a row of its own.
        inst.execute(QStringLiteral("insert into SUP_VATCODES (ID, LOCATION, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, "
                                    "STANDARD_VATCODE, IS_SYSTEM) values (2, 1000, 1, 2007, 2099, 19, 7, 1, -1)"));
        // The two rows above were inserted with explicit IDs, so the generator is raised to the
        // highest of them; the next value drawn is 3 and cannot collide.
        inst.execute(QStringLiteral("set generator SUP_VATCODES_PRIMARYKEY to 2"));
        // Occupies ID 8, which a text template of the source also uses. The run has to keep both,
        // so this one is later looked up by its label.
        inst.execute(QStringLiteral("insert into SUP_TEXT_TEMPLATES (ID, LOCATION, LABEL_L01, KIND) values (8, 1000, 'Programmtext', 3)"));
        // Without a matching clause the statement goes by the primary key, so it works whether or
        // not the row exists. The value 'alt' differs from both expected results, which shows that
        // the run overwrote it.
        for (int id : {503, 529})
            inst.execute(QStringLiteral("update or insert into SYS_SETTINGS_GLOBAL (ID, LOCATION, SETTING_VALUE) values (%1, 1000, 'alt')").arg(id));
        // Default for the tests: salutations belong to the contact persons. The test for the
        // general salutation turns this off again through OptionenAbfragen.
        dm->priv_AnsprechpartnerBriefanredeVerwenden = true;
        // Comes back as PRODUCTTYPE 1 on the products and as the value "1" in global setting 529.
        dm->priv_Produkttyp = ptWare;
        // The two flags differ on purpose, so swapped columns would show: product 1 must end with
        // IS_SALEPRODUCT -1 and IS_PURCHASEPRODUCT 0.
        dm->priv_Verkaufsprodukte = true;
        dm->priv_Einkaufsprodukte = false;
        // The source's templates folder (user 5's setting): a template of company 0 for invoices.
        quelleAusfuehren(QStringLiteral("update SYS_SETTINGS_LOCAL set SETTING_VALUE = '%1' where ID = 1")
                             .arg(QString(vorlagen.path()).replace(QLatin1Char('/'), QLatin1Char('\\'))));
        // The file must turn up under the same relative path, 0/04, below the program's own
        // templates folder, with its content unchanged.
        vorlagen.write(QStringLiteral("0/04/RechnungBild.fr3"), "version-1 template");
    }
    // Reads a single value. Tests that check several columns join them with || in SQL; one null
    // among them makes the whole result null, so the comparison then fails.
    QVariant wert(const QString &select) { return inst.value(select); }
    // The text and the bold words of a stored rich text.
    std::pair<QString, QStringList> richtext(const QString &select)
    {
        QTextDocument d;
        // A null is reported with the select that caused it, but the method carries on with an
        // empty byte array, since a fatal assertion cannot be used in a function that returns a
        // value. Columns expected to be null are therefore read with wert() instead.
        const QVariant v = wert(select);
        EXPECT_FALSE(v.isNull()) << select.toStdString();
        ferolt::richtext::fromBytes(v.toByteArray(), d);
        QStringList fett;
        // A fragment is a run of text with one character format, so a bold word inside a sentence
        // comes out as its own entry.
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontWeight() >= QFont::Bold) {
                    // Trimmed because a bold run may include the blank next to the word.
                    fett << it.fragment().text().trimmed();
                    // Written only when a bold run is found; a text without one leaves the value
                    // of the previous call in place. Read it directly after the richtext() call it
                    // belongs to.
                    schrift = it.fragment().charFormat().fontFamilies().toStringList().value(0) + QLatin1Char('/') +
                              QString::number(it.fragment().charFormat().fontPointSize());
                }
        return {d.toPlainText().trimmed(), fett};
    }

    // A member, so that the folder exists before SetUp writes its path into the source and stays
    // until the test is over.
    testsupport::TempFolder vorlagen;
    QString schrift; // family/size of the last bold run read
};

TEST_F(TabellenTest, KontakteUndAnsprechpartner)
{
    // Fatal on failure, because every check below reads what the run has written; the collected
    // messages are printed to show the reason.
    ASSERT_EQ(lauf(), 0) << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(wert(QStringLiteral("select VATEXEMPTIONID from BAS_CONTACTS where ID = 1")).toInt(), 4);
    EXPECT_EQ(wert(QStringLiteral("select VATEXEMPTIONID from BAS_CONTACTS where ID = 2")).toInt(), 0);
    // In column order: condition 3 for offers, invoices and dunnings, 0 for price inquiries and
    // purchase orders, delivery condition 1 for deliveries and 0 for purchase orders, and both
    // "differing" flags off.
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_CONDITIONID_OFFERS || '/' || PAYMENT_CONDITIONID_INVOICES || '/' || PAYMENT_CONDITIONID_DUNNINGS || '/' || "
                                  "PAYMENT_CONDITIONID_PRI_INQUIR || '/' || PAYMENT_CONDITIONID_PURCH_ORD || '/' || DELIVERY_CONDITIONID_DELIVERIES || '/' || "
                                  "DELIVERY_CONDITIONID_PURCH_ORD || '/' || DIFFERING_PAYMENT_CONDITIONS || '/' || DIFFERING_DELIVERY_CONDITIONS "
                                  "from BAS_CONTACTS where ID = 1")).toString(),
              QStringLiteral("3/3/3/0/0/1/0/0/0"));
    // The umlaut also checks that the character set survives the transfer.
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from BAS_CONTACTS where ID = 1")).toString(), QStringLiteral("Müller Haustechnik"));
    // The contact person's salutation: no general one on contacts and heads, letters included.
    for (const char *t : {"BAS_CONTACTS", "MOV_OFFERS", "MOV_DELIVERIES", "MOV_INVOICES", "MOV_LETTERS"})
        EXPECT_EQ(inst.count(QLatin1String(t), QStringLiteral("where ID > 0 and SALUTATORY_ADDRESS is not null")), 0) << t;
    const auto anrede = [this](int id) { return wert(QStringLiteral("select SALUTATORY_ADDRESS from BAS_CONTACT_PERSONS where ID = %1").arg(id)); };
    // The placeholder is stored literally; the conversion does not fill in the person's surname.
    EXPECT_EQ(anrede(1).toString(), QStringLiteral("Sehr geehrte Frau {Nachname}"));
    EXPECT_TRUE(anrede(2).isNull());
    EXPECT_TRUE(anrede(3).isNull());
    EXPECT_EQ(anrede(4).toString(), QStringLiteral("Sehr geehrter Herr {Nachname}"));
}

TEST_F(TabellenTest, AllgemeineBriefanredeAufKontaktenUndKoepfen)
{
    // Overrides the true from SetUp. The hook must be in place before lauf(), which is where the
    // option takes effect.
    dm->OptionenAbfragen = [](TFO_DatenbankUpgradeDM &d) { d.priv_AnsprechpartnerBriefanredeVerwenden = false; };
    ASSERT_EQ(lauf(), 0);
    for (const char *t : {"BAS_CONTACTS", "MOV_OFFERS", "MOV_DELIVERIES", "MOV_INVOICES", "MOV_LETTERS"}) {
        // Guards the next check: a count of zero deviating rows would also hold for an empty
        // table.
        EXPECT_GT(inst.count(QLatin1String(t), QStringLiteral("where ID > 0")), 0) << t;
        // "is distinct from" counts a null as a deviation; with <> such rows would drop out of the
        // count unnoticed.
        EXPECT_EQ(inst.count(QLatin1String(t), QStringLiteral("where ID > 0 and SALUTATORY_ADDRESS is distinct from "
                                                              "'Sehr geehrte Damen und Herren'")), 0) << t;
    }
}

TEST_F(TabellenTest, ProduktePreiseUndPreislisten)
{
    ASSERT_EQ(lauf(), 0) << meldungen().join(QStringLiteral(" | ")).toStdString();
    // The casts fix two decimals, so that the joined string compares reliably, for example 8.40
    // and not 8.4. Net and gross weight both end up as 2.50.
    EXPECT_EQ(wert(QStringLiteral("select cast(DEFAULTPURCHASEPRICE as numeric(9, 2)) || '/' || cast(DEFAULTSALEPRICE as numeric(9, 2)) || '/' || "
                                  "cast(WEIGHT_NET as numeric(9, 2)) || '/' || cast(WEIGHT_GROSS as numeric(9, 2)) || '/' || "
                                  "PRODUCTTYPE || '/' || IS_SALEPRODUCT || '/' || IS_PURCHASEPRODUCT from BAS_PRODUCTS where ID = 1")).toString(),
              QStringLiteral("8.40/12.50/2.50/2.50/1/-1/0"));
    const auto [text, fett] = richtext(QStringLiteral("select DESCRIPTION_L01 from BAS_PRODUCTS where ID = 1"));
    EXPECT_EQ(text, QStringLiteral("Heizkörper mit Montage"));
    // Exactly one bold run is expected, so formatting that spreads to neighbouring words fails
    // here as well.
    EXPECT_EQ(fett, QStringList{QStringLiteral("Montage")});
    // The product font of the source is not installed: Arial.
    EXPECT_TRUE(schrift.startsWith(QStringLiteral("Arial/"))) << schrift.toStdString();
    EXPECT_EQ(wert(QStringLiteral("select PLAIN_DESCRIPTION_L01 from BAS_PRODUCTS where ID = 1")).toString().trimmed(),
              QStringLiteral("Heizkörper mit Montage"));
    EXPECT_EQ(inst.count(QStringLiteral("BAS_PRODUCTS_PRICES"), QStringLiteral("where ID > 0 and PRICETYPE <> 2")), 0);
    EXPECT_EQ(wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = 1")).toDouble(), 12.5);
    // The filter leaves out lists labelled 'Standard' unless their price type is 2. The inner
    // order by gives list() its sequence; the outer select has none of its own.
    EXPECT_EQ(wert(QStringLiteral("select list(ID || ':' || PRICETYPE || ':' || IS_SYSTEM, ' ') from (select * from SUP_PRICELISTS "
                                  "where LABEL <> 'Standard' or PRICETYPE = 2 order by ID)")).toString(),
              QStringLiteral("1:2:-1 3:2:0"));
}

TEST_F(TabellenTest, UngueltigesRtfStopptDenLauf)
{
    // Adds a product whose description is not RTF. For products this ends the run, whereas a text
    // template with such content is taken over as it is.
    quelleAusfuehren(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, DESCRIPTION_L01) values (7, 'P-7', 'kein RTF')"));
    EXPECT_EQ(lauf(), 246);
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(meldungen().isEmpty());
    // The message has to name table and ID so that the row can be found in the source. The line
    // break is expected as \n\r, in exactly this order.
    EXPECT_TRUE(meldungen().last().contains(QStringLiteral("Beim Verarbeiten von Produktbeschreibungen ist ein Fehler aufgetreten.\n\rBAS_PRODUCTS; ID: 7")))
        << meldungen().last().toStdString();
}

TEST_F(TabellenTest, VorgaengeUndPositionen)
{
    ASSERT_EQ(lauf(), 0) << meldungen().join(QStringLiteral(" | ")).toStdString();
    // The head carries the sum of its positions: 3.00 + 2.00 + 0.00 = 5.0, see the position totals
    // further down.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select WEIGHT_NET from MOV_OFFERS where ID = 1")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select WEIGHT_GROSS from MOV_OFFERS where ID = 1")).toDouble(), 5.0);
    EXPECT_EQ(richtext(QStringLiteral("select DELIVERY_CONDITION_TEXT_L01 from MOV_OFFERS where ID = 1")).first, QStringLiteral("frei Haus"));
    EXPECT_EQ(richtext(QStringLiteral("select PAYMENT_CONDITION_TEXT_L01 from MOV_OFFERS where ID = 1")).first, QStringLiteral("Zahlbar in 14 Tagen"));
    EXPECT_EQ(richtext(QStringLiteral("select LEADIN_TEXT_L01 from MOV_OFFERS where ID = 1")).first, QStringLiteral("Sehr geehrte Frau Schmidt,"));
    EXPECT_EQ(richtext(QStringLiteral("select DELIVERY_CONDITION_TEXT_L01 from MOV_DELIVERIES where ID = 1")).first, QStringLiteral("frei Haus geliefert"));
    EXPECT_TRUE(wert(QStringLiteral("select PAYMENT_CONDITION_TEXT_L01 from MOV_DELIVERIES where ID = 1")).isNull());
    // The invoice has no delivery condition, so the ID is 0 and the text stays null rather than
    // becoming an empty rich text.
    EXPECT_EQ(wert(QStringLiteral("select DELIVERY_CONDITIONID from MOV_INVOICES where ID = 1")).toInt(), 0);
    EXPECT_TRUE(wert(QStringLiteral("select DELIVERY_CONDITION_TEXT_L01 from MOV_INVOICES where ID = 1")).isNull());
    EXPECT_EQ(richtext(QStringLiteral("select PAYMENT_CONDITION_TEXT_L01 from MOV_INVOICES where ID = 1")).first,
              QStringLiteral("Zahlbar bis zum Fälligkeitstag"));
    // The exemption reaches the invoice, while the offer below stays at 0.
    EXPECT_EQ(wert(QStringLiteral("select VATEXEMPTIONID from MOV_INVOICES where ID = 1")).toInt(), 4);
    EXPECT_EQ(wert(QStringLiteral("select VATEXEMPTIONID from MOV_OFFERS where ID = 1")).toInt(), 0);
    EXPECT_EQ(inst.count(QStringLiteral("MOV_OFFERS"), QStringLiteral("where GROSSPROFIT_LC <> 0 or GROSSPROFIT_FC <> 0")), 0);
    // Position 10 goes from 1.50 to 3.00 and position 11 from 0.50 to 2.00, so the single weight
    // is multiplied by the quantity. Position 12 has product type 0 and weighs nothing.
    EXPECT_EQ(wert(QStringLiteral("select list(ID || ':' || PRODUCTTYPE || ':' || cast(WEIGHTSINGLE_NET as numeric(9, 2)) || ':' || "
                                  "cast(WEIGHTTOTAL_GROSS as numeric(9, 2)), ' ') from (select * from MOV_OFFERS_POSITIONS order by ID)")).toString(),
              QStringLiteral("10:1:1.50:3.00 11:1:0.50:2.00 12:0:0.00:0.00"));
    // The links of the positions arrive as they were; the version-3 update makes chains of them.
    EXPECT_EQ(wert(QStringLiteral("select OFFERNO || '/' || OFFERPOSID || '/' || PRODUCTTYPE || '/' || cast(WEIGHTTOTAL_NET as numeric(9, 2)) "
                                  "from MOV_ORDERS_POSITIONS where ID = 4")).toString(),
              QStringLiteral("AN-1001/10/1/3.00"));
    // The invoice position keeps both links: to order position 4 and, past it, to offer position
    // 10.
    EXPECT_EQ(wert(QStringLiteral("select ORDERNO || '/' || ORDERPOSID || '/' || OFFERNO || '/' || OFFERPOSID from MOV_INVOICES_POSITIONS "
                                  "where ID = 4")).toString(),
              QStringLiteral("AB-1001/4/AN-1001/10"));
    // Equals the 3.00 of order position 4.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select WEIGHT_NET from MOV_ORDERS where ID = 1")).toDouble(), 3.0);
    EXPECT_EQ(richtext(QStringLiteral("select DELIVERY_CONDITION_TEXT_L01 from MOV_ORDERS where ID = 1")).first, QStringLiteral("frei Haus"));
}

TEST_F(TabellenTest, BenutzerVorlagenSteuersaetzeUndEinstellungen)
{
    ASSERT_EQ(lauf(), 0) << meldungen().join(QStringLiteral(" | ")).toStdString();
    // The administrator keeps his row; his version-1 password logs on, stored as a verifier.
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from BAS_USERS where ID = -102")).toString(), QStringLiteral("Administrator"));
    const QString verifier = wert(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = -102")).toString();
    // The stored value can't be compared with a fixed string; only verify() tells whether the old
    // password still matches.
    EXPECT_TRUE(passwords::verify(QStringLiteral("geheim"), verifier));
    EXPECT_FALSE(verifier.contains(QStringLiteral("geheim")));
    EXPECT_TRUE(passwords::verify(QStringLiteral("anna5"), wert(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = 5")).toString()));

    // Print templates: display options from name and kind, the file below the program's folder.
    EXPECT_EQ(wert(QStringLiteral("select SHOW_PRODUCT_PICTURE || '/' || COLORED_POSITIONS || '/' || COLOR_POSITIONS_ODD || '/' || "
                                  "COLOR_POSITIONS_EVEN || '/' || SHOW_PRICES || '/' || SHOW_COLUMN_UNIT from BAS_REPORTING_PRINTTEMPLATES where ID = 50001")).toString(),
              QStringLiteral("-1/-1/15593201/14277857/-1/-1"));
    EXPECT_EQ(wert(QStringLiteral("select SHOW_PRICES || '/' || SHOW_RUNNING_TOTAL || '/' || COLORED_POSITIONS || '/' || COLOR_POSITIONS_ODD "
                                  "from BAS_REPORTING_PRINTTEMPLATES where ID = 50002")).toString(),
              QStringLiteral("0/0/0/16777215"));
    EXPECT_EQ(wert(QStringLiteral("select SHOW_PRICES || '/' || SHOW_COLUMN_POSITION from BAS_REPORTING_PRINTTEMPLATES where ID = 50003")).toString(),
              QStringLiteral("0/0"));
    // The relative path is appended without a separator, so the target path has to end with one.
    EXPECT_EQ(testsupport::readFile(zielPfade.pePfadDruckvorlagen + QStringLiteral("0/04/RechnungBild.fr3")), QByteArray("version-1 template"));
    // Only the bare file name is stored in the row, without the folder part 0/04.
    EXPECT_EQ(wert(QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where ID = 50001")).toString(), QStringLiteral("RechnungBild.fr3"));

    // VAT rates of a German company: rows 1 and 2 updated (their first year stays), 3 added.
    EXPECT_EQ(wert(QStringLiteral("select list(ID || ':' || COUNTRYID || ':' || YEAR_FROM || ':' || YEAR_UNTIL || ':' || cast(VAT1_PERCENT as numeric(9, 2)) "
                                  "|| ':' || cast(VAT2_PERCENT as numeric(9, 2)) || ':' || IS_SYSTEM, ' ') from (select * from SUP_VATCODES order by ID)")).toString(),
              QStringLiteral("1:1:1993:2006:16.00:7.00:-1 2:1:2007:2019:19.00:7.00:-1 3:1:2020:2020:16.00:5.00:0"));

    // Global settings updated in place, the product type in 529; text template 8 moved on.
    EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 503")).toString(), QStringLiteral("logo.bmp"));
    EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 529")).toString(), QStringLiteral("1"));
    // Searched by label because the ID is what changes: the seeded row moves from 8 to 9 and makes
    // room for the source's template.
    EXPECT_EQ(wert(QStringLiteral("select ID from SUP_TEXT_TEMPLATES where LABEL_L01 = 'Programmtext'")).toInt(), 9);
    // Read with wert() and not richtext(), as this text was stored unconverted.
    EXPECT_EQ(wert(QStringLiteral("select LEADIN_TEXT_L01 from SUP_TEXT_TEMPLATES where ID = 8")).toString(), QStringLiteral("kein RTF, so übernommen"));
    EXPECT_EQ(richtext(QStringLiteral("select LEADIN_TEXT_L01 from SUP_TEXT_TEMPLATES where ID = 1")).first, QStringLiteral("wir bieten Ihnen an:"));

    // Local folder settings point at the program's folders; others come as they were.
    EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 5 and SETTING_TYPE = 1")).toString(),
              zielPfade.pePfadDruckvorlagen);
    EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 5 and SETTING_TYPE = 40")).toString(), QStringLiteral("2"));
}

TEST_F(TabellenTest, FehlerInEinerRoutineNenntDieTabelleUndHaeltAn)
{
    // The table of routines is static and shared by all tests in the process, so the original
    // entry is kept for putting back.
    TFO_DatenbankUpgradeDM::TTabellenRoutine alt = TFO_DatenbankUpgradeDM::TabellenRoutinen()[QStringLiteral("BAS_CONTACTS")];
    std::vector<QString> danach;
    TFO_DatenbankUpgradeDM::TabellenRoutinen()[QStringLiteral("BAS_CONTACTS")] = [](TFO_DatenbankUpgradeDM &d) {
        return d.FehlerMelden(QStringLiteral("BAS_CONTACTS; Testfehler"));
    };
    // Records the name of each reported step, so that the test can tell afterwards how far the run
    // came.
    dm->FortschrittMelden = [&](const QString &k, int, int) { danach.push_back(k); };
    // The result is only stored here; the routine is put back before anything is checked, so a
    // failing check can't leave the replacement behind for other tests.
    const std::uint8_t r = lauf();
    TFO_DatenbankUpgradeDM::TabellenRoutinen()[QStringLiteral("BAS_CONTACTS")] = alt;
    // A failing table routine gives 248, unlike the 246 for a product description that can't be
    // read.
    EXPECT_EQ(r, 248);
    EXPECT_TRUE(meldungen().last().contains(QStringLiteral("BAS_CONTACTS; Testfehler")));
    // Nothing after it: the structure step did not run.
    EXPECT_EQ(std::count(danach.begin(), danach.end(), QStringLiteral("StrukturPruefung")), 0);
}
