#include "AlteVersionenFixture.h"

#include "maintenance/updates/uFR_UpdatesVersion3DM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "reporting/uUN_Reportvorlage.h"

#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include "platform/db/FbScript.h"

#include <gtest/gtest.h>

namespace {

using Updates2002Test = AlteVersionTest;

// The demo company taken down to an older version.
class Demo2002Test : public AlteVersionTest
{
protected:
    // Loads the base rows and then the demo rows while the database still has the shape it was
    // created with, and only then goes down to the wanted version. The demo data therefore passes
    // through the downgrade as well, and the scripts need no variant for old versions.
    void demoAuf(const char *version)
    {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst.databaseFile()));
        db::FbScript::run(c, baseRowsScripts());
        db::FbScript::run(c, demoScripts());
        // Detached before auf changes the version, so that this connection does not hold the
        // database while its tables are being altered.
        c.detach();
        auf(version);
    }
};

// The document heads whose lock mark 2.0.0.3 turns into a flag.
const char *const Koepfe[] = {"MOV_OFFERS",  "MOV_ORDERS",  "MOV_DELIVERIES",      "MOV_INVOICES",       "MOV_CREDITS",
                              "MOV_DUNNINGS", "MOV_LETTERS", "MOV_PRICE_INQUIRIES", "MOV_PURCHASE_ORDERS"};

} // namespace

TEST_F(Updates2002Test, Step2002BringsThePurchaseCurrencyTheAliasesTheSalutationsAndClearsDeletedDefaultAccounts)
{
    auf("2.0.0.1");
    // Proves the starting point: with a CURRENCY column already present in either table, the
    // checks after the step would say nothing about the step itself.
    ASSERT_EQ(zahl(QStringLiteral("RDB$RELATION_FIELDS"), QStringLiteral("where RDB$FIELD_NAME = 'CURRENCY' and RDB$RELATION_NAME in "
                                                                         "('BAS_PRODUCTS_PRICES', 'BAS_PRODUCT_PURCHASE_CONDITIONS')")),
              0);
    ASSERT_EQ(text("select FIELD_ALIAS from RB_FIELD where TABLE_NAME = 'BAS_CONTACTS' and FIELD_NAME = 'CONTACTNO'"),
              QStringLiteral("Interne Kontaktnummer"));
    // Flags are stored as -1 for yes and 0 for no. Account 21 is deleted but still marked as
    // default, 22 is a live default that must stay one, and 1 repeats the deleted case with a low
    // key. The salutation is written with "update or insert", so it does not matter whether row 1
    // is already there.
    sql({
        "update or insert into SUP_SALUTATIONS (ID, LABEL_L01) values (1, 'Herr') matching (ID)",
        "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, DEFAULT_ACCOUNT, DELETED) values (21, 'alt', 1, -1, -1)",
        "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, DEFAULT_ACCOUNT, DELETED) values (22, 'Giro', 1, -1, 0)",
        // the firm's first account, key 1 from the generator, closed and deleted
        "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, DEFAULT_ACCOUNT, DELETED) values (1, 'erstes', 1, -1, -1)",
    });
    ASSERT_EQ(schritt("2.0.0.2"), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.0.2"));
    // The marks are compared as a complete list, so their number, their order and the total after
    // the slash all count. An update step that gains or loses a progress mark needs its list
    // changed here too.
    EXPECT_EQ(marken, (QStringList{"2.0.0.2 1/5", "2.0.0.2 2/5", "2.0.0.2 3/5", "2.0.0.2 4/5", "2.0.0.2 5/5"}));
    // reihe reads the row with the given key and joins the named columns with "|", in the order
    // they are asked for. An empty column shows as "-".
    EXPECT_EQ(reihe("SUP_SALUTATIONS", 1, "LABEL_L04, LABEL_L05, LABEL_L07, LABEL_L08"), QStringLiteral("Господин|Bay|Señor|Signore"));
    EXPECT_EQ(reihe("SUP_SALUTATORY_ADDRESSES", 3, "LABEL_L03"), QStringLiteral("Mesdames et Messieurs"));
    const QList<std::tuple<const char *, const char *, const char *>> aliase = {
        {"BAS_CONTACTS", "CONTACTNO", "Kontaktnummer"},
        {"BAS_CONTACTS", "CONTACTNO_EXTERNAL", "Kontaktnummer 2"},
        {"MOV_INVOICES_POSITIONS", "PRODUCTNO", "Produktnummer"},
        {"MOV_DELIVERIES", "DELIVERYNO", "Lieferscheinnummer"},
        {"MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERNO", "Bestellnummer"},
        {"MOV_PURCHASE_ORDERS_POSITIONS", "CURRENCY", "PreiswährungsID"},
        {"MOV_PRICE_INQUIRIES_POSITIONS", "CURRENCY", "PreiswährungsID"},
    };
    // The expected alias goes through fromUtf8 because of names such as PreiswährungsID: read as
    // Latin-1, the two bytes of the "ä" would become two characters and the comparison would fail.
    // Table and field names are plain ASCII, so QLatin1String is enough for them.
    for (const auto &[tabelle, feld, alias] : aliase)
        EXPECT_EQ(text(QStringLiteral("select FIELD_ALIAS from RB_FIELD where TABLE_NAME = '%1' and FIELD_NAME = '%2'")
                           .arg(QLatin1String(tabelle), QLatin1String(feld))),
                  QString::fromUtf8(alias))
            << tabelle << "." << feld;
    // a deleted account is no one's default any more
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", 21, "DEFAULT_ACCOUNT"), QStringLiteral("0"));
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", 22, "DEFAULT_ACCOUNT"), QStringLiteral("-1"));
    // Only the default mark goes; the account stays deleted.
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", 1, "DELETED, DEFAULT_ACCOUNT"), QStringLiteral("-1|0"));
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", -100, "DELETED"), QStringLiteral("0"));
    // the currency stands where the shape of 2.0.0.2 has it, and the grouped prices carry it
    testsupport::FreshDatabase neu;
    altversion::aufVersion(neu.path(), QStringLiteral("2.0.0.2"));
    // Returns the rank of the CURRENCY column in a table, or -1 if the table has none. It counts
    // the columns standing before it instead of reading RDB$FIELD_POSITION itself, because
    // position numbers may have gaps: with positions 0, 1 and 3 the last column has rank 2, the
    // same as in a table numbered 0, 1, 2.
    const auto platz = [](const QString &datei, const char *tabelle) {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(datei));
        int p = -1;
        {
            // Transaction and query live in a block of their own, so both are destroyed before the
            // connection they point to is detached.
            db::FbTransaction t(&c);
            db::FbQuery q(&c, &t);
            q.sql() << QStringLiteral("select (select count(*) from RDB$RELATION_FIELDS X where X.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                      "and X.RDB$FIELD_POSITION < RF.RDB$FIELD_POSITION) from RDB$RELATION_FIELDS RF where "
                                      "RF.RDB$RELATION_NAME = '%1' and RF.RDB$FIELD_NAME = 'CURRENCY'")
                           .arg(QLatin1String(tabelle));
            q.open();
            p = q.eof() ? -1 : q.fieldByIndex(0).asInteger();
            t.commit();
        }
        c.detach();
        return p;
    };
    for (const char *t : {"BAS_PRODUCT_PURCHASE_CONDITIONS", "BAS_PRODUCTS_PRICES", "MOV_PURCHASE_ORDERS_POSITIONS", "MOV_PRICE_INQUIRIES_POSITIONS"})
        EXPECT_EQ(platz(inst.databaseFile(), t), platz(neu.path(), t)) << t;
    sql({"insert into BAS_PRODUCTS (ID, PRODUCTNO) values (7, 'P-7')",
         "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, PRICE_NET, CONTACT_PRODUCTNO, CURRENCY) values (71, 7, 1, 5, 'L-7', 2)"});
    // In SQL, joining with || gives null as soon as one part is null. One comparison therefore
    // shows that the view delivers all three values.
    EXPECT_EQ(text("select CONTACT_PRODUCTNO || ' ' || CURRENCY || ' ' || PRODUCTNO from VIE_GROUPED_PRICES_LIST where ID = 71"),
              QStringLiteral("L-7 2 P-7"));
}

TEST_F(Updates2002Test, Step2003WritesTheTextVariablesAndTurnsTheLockMarkIntoAFlag)
{
    auf("2.0.0.2");
    int id = 1;
    // Each document head gets three rows with consecutive keys: 1 to 3 for MOV_OFFERS, 4 to 6 for
    // MOV_ORDERS, and so on up to 25 to 27 for MOV_PURCHASE_ORDERS. The loop after the step counts
    // the same way, so both must walk Koepfe in the same order and with the same stride.
    for (const char *t : Koepfe) {
        // 1 locked, null not; any other mark counts as locked, as the flag takes -1 and 0 only
        sql({QStringLiteral("insert into %1 (ID, LOCKED) values (%2, 1)").arg(QLatin1String(t)).arg(id),
             QStringLiteral("insert into %1 (ID, LOCKED) values (%2, null)").arg(QLatin1String(t)).arg(id + 1),
             QStringLiteral("insert into %1 (ID, LOCKED) values (%2, 2)").arg(QLatin1String(t)).arg(id + 2)});
        id += 3;
    }
    // In a LIKE pattern the underscore matches any single character, so this covers a little more
    // than the literal ending. A count of 0 still proves that no variable with that ending exists
    // before the step.
    EXPECT_EQ(zahl(QStringLiteral("SUP_TEXT_VARIABLES"), QStringLiteral("where CODE like '%_OTU'")), 0);
    ASSERT_EQ(schritt("2.0.0.3"), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.0.3"));
    EXPECT_EQ(marken, (QStringList{"2.0.0.3 1/6", "2.0.0.3 2/6", "2.0.0.3 3/6", "2.0.0.3 4/6", "2.0.0.3 5/6", "2.0.0.3 6/6"}));
    EXPECT_EQ(zahl(QStringLiteral("SUP_TEXT_VARIABLES")), 224);
    EXPECT_EQ(wert("select gen_id(SUP_TEXT_VARIABLES_PRIMARYKEY, 0) from RDB$DATABASE").toInt(), 223);
    EXPECT_EQ(reihe("SUP_TEXT_VARIABLES", 209, "KIND, CATEGORY, LABEL, CODE, IS_ACTIVE, ONE_TIME_USAGE, IS_SYSTEM"),
              QStringLiteral("3|1|Aktuelles Datum (fix): T.M.JJJJ|CURRENT_DATE_d_m_yyyy_OTU|0|-1|-1"));
    EXPECT_EQ(reihe("SUP_TEXT_VARIABLES", 82, "CODE"), QStringLiteral("CONTACT_BANKING_SWIFT_BIC"));
    EXPECT_EQ(reihe("SUP_TEXT_VARIABLES", 34, "LABEL, IS_ACTIVE"), QStringLiteral("Position: Angebotsnummer|0"));
    // Back to the first key, so that id, id + 1 and id + 2 again mean locked with 1, null, and
    // locked with 2. Expected are -1, 0 and -1.
    id = 1;
    for (const char *t : Koepfe) {
        EXPECT_EQ(reihe(t, id, "LOCKED"), QStringLiteral("-1")) << t;
        EXPECT_EQ(reihe(t, id + 1, "LOCKED"), QStringLiteral("0")) << t;
        EXPECT_EQ(reihe(t, id + 2, "LOCKED"), QStringLiteral("-1")) << t;
        // Checks the column's domain as well as its values, since converted numbers alone would
        // not show that the type has changed. The system table pads names with blanks, hence the
        // trim.
        EXPECT_EQ(text(QStringLiteral("select trim(RDB$FIELD_SOURCE) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1' and "
                                      "RDB$FIELD_NAME = 'LOCKED'")
                           .arg(QLatin1String(t))),
                  QStringLiteral("DM_FLAG"))
            << t;
        id += 3;
    }
    // a flag takes no other value
    EXPECT_THROW(sql({"update MOV_OFFERS set LOCKED = 1 where ID = 1"}), std::exception);
}

TEST_F(Updates2002Test, Step2004ShowsTheContactOfAPersonWithItsMainAddress)
{
    auf("2.0.0.3");
    // The column must be missing from the view beforehand, so that finding it filled later is the
    // work of the step.
    EXPECT_EQ(zahl(QStringLiteral("RDB$RELATION_FIELDS"), QStringLiteral("where RDB$RELATION_NAME = 'VIE_CONTACT_PERSONS' and RDB$FIELD_NAME = 'CUSTOMER'")),
              0);
    // Contact and address refer to each other. The contact goes in first without a main address,
    // then the address that names the contact, and only then can MAIN_ADDRESSID point to key 11.
    sql({
        "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1, NAME2) values (1, 1, 'K-10001', 'Müller Haustechnik GmbH', "
        "'Niederlassung Süd')",
        "insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, COUNTRY, ZIPCODE, CITY) values (11, 1, 1, 'Hauptstr. 1', 'DE', '80331', "
        "'München')",
        "update BAS_CONTACTS set MAIN_ADDRESSID = 11 where ID = 1",
        "insert into BAS_CONTACT_PERSONS (ID, CONTACTID, RESPONSIBILITY, NAME1) values (21, 1, 0, 'Huber')",
    });
    ASSERT_EQ(schritt("2.0.0.4"), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.0.4"));
    EXPECT_EQ(marken, (QStringList{"2.0.0.4 1/5", "2.0.0.4 2/5", "2.0.0.4 3/5", "2.0.0.4 4/5", "2.0.0.4 5/5"}));
    // CUSTOMER is put together as number, colon, first name field, semicolon, second name field.
    // The street and the city come from address 11, which the person reaches through the contact's
    // MAIN_ADDRESSID.
    EXPECT_EQ(reihe("VIE_CONTACT_PERSONS", 21, "CONTACTTYPE, CUSTOMER, STREET, CITY"),
              QStringLiteral("1|K-10001: Müller Haustechnik GmbH; Niederlassung Süd|Hauptstr. 1|München"));
}

TEST_F(Updates2002Test, Step2005WritesNothingButItsVersionAndTheStamp)
{
    auf("2.0.0.4");
    // Taken after auf and before the step, so the difference between the two exports is the step's
    // own work.
    auto vorher = export_();
    ASSERT_EQ(schritt("2.0.0.5"), 0);
    EXPECT_EQ(marken, (QStringList{"2.0.0.5 1/4", "2.0.0.5 2/4", "2.0.0.5 3/4", "2.0.0.5 4/4"}));
    EXPECT_EQ(version(), QStringLiteral("2.0.0.5"));
    auto nachher = export_();
    // These are the tables the step may write to. They are taken out of both exports, so a change
    // in another exported table makes the comparison fail.
    for (const char *t : {"SYS_SETTINGS_GLOBAL", "BAS_REPORTING_PRINTTEMPLATES", "BAS_REPORTING_LISTS"}) {
        vorher.remove(QLatin1String(t));
        nachher.remove(QLatin1String(t));
    }
    EXPECT_EQ(nachher, vorher);
}

TEST_F(Updates2002Test, Step2006BringsTheSepaColumnsTheMandatesAndTheTextVariableOfTheIban)
{
    auf("2.0.0.5");
    ASSERT_EQ(zahl(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME = 'BAS_CONTACT_BANKING_MANDATES'")), 0);
    ASSERT_EQ(zahl(QStringLiteral("SUP_TEXT_VARIABLES")), 224);
    ASSERT_EQ(schritt("2.0.0.6"), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.0.6"));
    EXPECT_EQ(marken, (QStringList{"2.0.0.6 1/4", "2.0.0.6 2/4", "2.0.0.6 3/4", "2.0.0.6 4/4"}));
    EXPECT_EQ(zahl(QStringLiteral("SUP_TEXT_VARIABLES")), 225);
    EXPECT_EQ(wert("select gen_id(SUP_TEXT_VARIABLES_PRIMARYKEY, 0) from RDB$DATABASE").toInt(), 224);
    EXPECT_EQ(reihe("SUP_TEXT_VARIABLES", 82, "LABEL, CODE"), QStringLiteral("Kontakt: IBAN|CONTACT_BANKING_IBAN"));
    EXPECT_EQ(reihe("SUP_TEXT_VARIABLES", 209, "CODE"), QStringLiteral("CURRENT_DATE_d_m_yy_OTU"));
    for (const auto &[tabelle, feld, alias] : QList<std::tuple<const char *, const char *, const char *>>{
             {"BAS_COMPANY", "CREDITOR_IDENTIFIER", "Gläubiger-Identifikationsnummer"},
             {"BAS_CONTACTS", "BANKING_IBAN", "IBAN"},
             {"BAS_BANKINGACCOUNTS", "COUNTRY", "Land"}}) {
        // Takes the columns with another name away from all columns of the table. Exactly 1 is
        // left if the new column is there, and 0 if it is missing.
        EXPECT_EQ(spaltenVon(tabelle) - zahl(QStringLiteral("RDB$RELATION_FIELDS"),
                                             QStringLiteral("where RDB$RELATION_NAME = '%1' and RDB$FIELD_NAME <> '%2'")
                                                 .arg(QLatin1String(tabelle), QLatin1String(feld))),
                  1)
            << feld;
        EXPECT_EQ(text(QStringLiteral("select FIELD_ALIAS || ' ' || DATATYPE from RB_FIELD where TABLE_NAME = '%1' and FIELD_NAME = '%2'")
                           .arg(QLatin1String(tabelle), QLatin1String(feld))),
                  QString::fromUtf8(alias) + QStringLiteral(" dtString"));
    }
    // the mandates with their keys: a contact's mandates go with it, a reference is unique
    sql({"insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (1, 1, 'K-1', 'Kunde')",
         "insert into BAS_CONTACT_BANKING_MANDATES (ID, MANDATE_REFERENCE, CONTACTID) values (1, 'M-1', 1)"});
    // The insert named only the key, the reference and the contact, so these five values are the
    // defaults of the new table.
    EXPECT_EQ(reihe("BAS_CONTACT_BANKING_MANDATES", 1, "MANDATE_TYPE, MANDATE_KIND, MANDATE_LANGUAGE, MANDATE_STATE, LOCKED"),
              QStringLiteral("0|0|1|0|0"));
    // The key 2 is new and the contact exists, so the repeated reference M-1 is what gets the row
    // refused.
    EXPECT_THROW(sql({"insert into BAS_CONTACT_BANKING_MANDATES (ID, MANDATE_REFERENCE, CONTACTID) values (2, 'M-1', 1)"}), std::exception);
    sql({"delete from BAS_CONTACTS where ID = 1"});
    EXPECT_EQ(zahl(QStringLiteral("BAS_CONTACT_BANKING_MANDATES")), 0);
}

TEST_F(Updates2002Test, From2001TheDriverReachesTheCatalogueOfANewDatabase)
{
    auf("2.0.0.1");
    {
        anmelden();
        TFR_UpdatesVersion2DM m;
        m.Vorbereiten(nullptr);
        EXPECT_EQ(m.HoleGesamtSchritte(QStringLiteral("2.0.0.1")), 52);
        TFR_UpdatesVersion3DM v3;
        v3.Vorbereiten(nullptr);
        EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("2.0.2.8")), 39);
        dbs().Abmelden();
    }
    // The queries compared afterwards that return several rows carry an "order by": without it
    // equal rows could arrive in a different sequence in the two databases and look like a
    // difference.
    bisVersion3WieNeu();
    // the rows of the later steps, and those these steps write that 3.0.2.8 leaves
    zeilenWieNeu({"select TABLE_NAME, FIELD_NAME, FIELD_ALIAS, DATATYPE, AUTOSEARCH, MANDATORY, SEARCHABLE, SELECTABLE, SORTABLE from RB_FIELD "
                  "where FIELD_NAME in ('CURRENCY', 'CREDITOR_IDENTIFIER', 'BANKING_IBAN', 'COUNTRY', 'CONTACTNO', 'CONTACTNO_EXTERNAL', "
                  "'PRODUCTNO', 'PRODUCTNO_EXTERNAL', 'OFFERNO', 'ORDERNO', 'DELIVERYNO', 'INVOICENO', 'CREDITNO', 'DUNNINGNO', "
                  "'PRICEINQUIRYNO', 'PURCHASE_ORDERNO') order by TABLE_NAME, FIELD_NAME",
                  "select ID, KIND, CATEGORY, LABEL, CODE, DISPLAY_FORMAT, MULTILINGUAL_VALUE, ONE_TIME_USAGE, IS_ACTIVE from SUP_TEXT_VARIABLES order by ID",
                  "select gen_id(SUP_TEXT_VARIABLES_PRIMARYKEY, 0), gen_id(BAS_CONT_BANKMANDATE_PRIMARYKEY, 0) from RDB$DATABASE"});
}

TEST_F(Demo2002Test, TheDemoTakenTo2001GetsItsBankDataBackAsIbanWithBankCodeAndAccount)
{
    demoAuf("2.0.0.1");
    ASSERT_EQ(version(), QStringLiteral("2.0.0.1"));
    // an old account held the IBAN only; bank code and account number come from it
    sql({"update BAS_BANKINGACCOUNTS set BANKCODE = null, BANKING_ACCOUNTNO = null where CONTACTID = 5",
         "update BAS_CONTACTS set BANKCODE = null, BANKING_ACCOUNTNO = null where ID = 5"});
    bisVersion3WieNeu();
    // The account is looked up through the contact number, so the test does not depend on the key
    // the account has in the demo data.
    const int konto = wert("select BANKING_ACCOUNTID from BAS_CONTACTS where CONTACTNO = 'K-10005'").toInt();
    // A German IBAN holds the country, two check digits, eight digits of bank code and ten of
    // account number. DE68210501700012345678 splits into DE, 68, 21050170 and 0012345678; without
    // its leading zeros the account number is 12345678.
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", konto, "BANKING_IBAN, BANKING_SWIFT_BIC, BANKCODE, BANKING_ACCOUNTNO, COUNTRY"),
              QStringLiteral("DE68210501700012345678|NOLADE21KIE|21050170|12345678|DE"));
    // The contact keeps its own copy of the bank data, so the values derived for the account have
    // to arrive here too.
    EXPECT_EQ(text("select NAME1 || '|' || BANKING_IBAN || '|' || BANKING_SWIFT_BIC || '|' || BANKCODE || '|' || BANKING_ACCOUNTNO from "
                   "BAS_CONTACTS where CONTACTNO = 'K-10005'"),
              QStringLiteral("Nordlicht Medien KG|DE68210501700012345678|NOLADE21KIE|21050170|12345678"));
}

// Runs the steps one after the other on the same database and seeds before a step what that step
// converts. The order cannot be changed, as each call of schritt starts from the version the
// previous one left.
TEST_F(Demo2002Test, EachStepRunsItsConversionOnTheDemo)
{
    demoAuf("2.0.0.1");
    // Setting 503 supplies the currency the step writes into the purchase conditions, which is why
    // 2 is expected below. Document 9001 carries an outdated label, to show that the step builds
    // it anew from contact 1.
    sql({"update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '2' where ID = 503",
         "insert into BAS_CONTACT_DOCUMENTS (ID, REFERENCEID, CONTACTTYPE, REFERENCELABEL) values (9001, 1, 1, 'alt')"});
    // Without this guard the count of 0 after the step would also hold for an empty table.
    ASSERT_GT(zahl(QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS"), QStringLiteral("where ID > 0")), 0);
    ASSERT_EQ(schritt("2.0.0.2"), 0);
    // "is distinct from" also counts rows whose currency is still null; a plain "<>" would pass
    // over them.
    EXPECT_EQ(zahl(QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS"), QStringLiteral("where ID > 0 and CURRENCY is distinct from 2")), 0);
    EXPECT_EQ(reihe("BAS_CONTACT_DOCUMENTS", 9001, "REFERENCELABEL"), QStringLiteral("Kunde Nr. K-10001; Müller Haustechnik GmbH"));

    // An empty result turns into 0, which the next line catches before the key is used in further
    // statements.
    const int lieferant = wert("select ID from BAS_CONTACTS where CREDITORNO = '70001' and CONTACTTYPE = 2").toInt();
    ASSERT_GT(lieferant, 0);
    // The doubled quote is the SQL spelling of the number 10'01. It makes sure the step can carry
    // a number with an apostrophe into the documents without breaking its own statement. The old
    // value "alt" is put everywhere first, so a document the step misses is noticed.
    sql({"update BAS_CONTACTS set DEBITORNO = '10''01' where ID = 1", "update MOV_INVOICES set DEBITORNO = 'alt'",
         QStringLiteral("update MOV_PURCHASE_ORDERS set CREDITORNO = 'alt' where CONTACTID = %1").arg(lieferant)});
    ASSERT_EQ(schritt("2.0.0.3"), 0);
    // The first count shows that contact 1 has invoices with the new number, the second that none
    // of its invoices was left out.
    EXPECT_GT(zahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("where CONTACTID = 1 and DEBITORNO = '10''01'")), 0);
    EXPECT_EQ(zahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("where CONTACTID = 1 and DEBITORNO is distinct from '10''01'")), 0);
    EXPECT_EQ(zahl(QStringLiteral("MOV_PURCHASE_ORDERS"), QStringLiteral("where CONTACTID = %1 and CREDITORNO is distinct from '70001'").arg(lieferant)), 0);

    sql({"insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE) values (9001, 'T-1', 1)",
         "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, PRICE_NET, PRICE_GROSS) values (9001, 9001, 1, 5, 5.95)",
         "insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRODUCTID, PRICEID, PRICEKIND, CALCULATEDPRICE) values (9001, 9001, 9001, 1, 12.3456)"});
    ASSERT_EQ(schritt("2.0.0.4"), 0);
    EXPECT_EQ(reihe("BAS_PRODUCT_PRICE_CALCULATIONS", 9001, "CALCULATEDPRICE"), QStringLiteral("12.35"));
    // The gross price follows from the rounded calculation: 12.3456 becomes 12.35, and 12.35 *
    // 1.19 is 14.6965. Taken from the unrounded price it would be 14.691264, so the tolerance of
    // 1e-9 also proves that rounding comes first.
    EXPECT_NEAR(wert("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = 9001").toDouble(), 14.6965, 1e-9);

    ASSERT_EQ(schritt("2.0.0.5"), 0);
    sql({"insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED, BANKING_ACCOUNTNO) values "
         "(9001, 'Konto', 2, 2, 0, 0, 'DE89 3704 0044 0532 0130 00')"});
    ASSERT_EQ(schritt("2.0.0.6"), 0);
    // The IBAN had been typed into the account number field, with blanks. The step moves it to
    // BANKING_IBAN without them and fills the other fields from it: bank code 37040044, and
    // account 0532013000 without its leading zero.
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", 9001, "BANKING_IBAN, BANKCODE, BANKING_ACCOUNTNO, COUNTRY"),
              QStringLiteral("DE89370400440532013000|37040044|532013000|DE"));
    EXPECT_EQ(version(), QStringLiteral("2.0.0.6"));
}

namespace {

// A user invoice template whose code reads a field by its old alias, in a template folder of the test's own.
class VorlageAltTest : public AlteVersionTest
{
protected:
    // Logs on only as long as it takes to install the configuration and to point the template path
    // at the test's own folder, then logs off so that the test can bring the database to its old
    // version. The path ends with a slash, as datei() also expects below the folder.
    void SetUp() override
    {
        AlteVersionTest::SetUp();
        anmelden();
        ferolt::configuration::installConfiguration(*Global());
        Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant = vorlagen.path() + QLatin1Char('/');
        dbs().Abmelden();
    }
    void TearDown() override
    {
        // The configuration holds a path into this test's temporary folder, so it is dropped
        // before the base class cleans up. Global() may be null by then, for instance after a
        // failed set-up.
        if (TGlobal *g = Global())
            g->glKonfiguration.reset();
        AlteVersionTest::TearDown();
    }
    // After the database is at its old version: the template's row and file.
    void vorlageAnlegen()
    {
        // FILENAME has to match the name datei() ends with, as row and file together make up the
        // template. IS_SYSTEM 0 marks it as the user's own.
        sql({"insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, IS_SYSTEM, FILENAME, TEMPLATE_NAME, TEMPLATE_GROUPID, LANGUAGE, EDITUSER, "
             "EDITDATE) values (910, 6, 0, 'eigen910.fkrf', 'Eigene Rechnung', 910, 1, 0, '2015-01-01 10:00:00')"});
        report::Report r;
        r.setCode(QStringLiteral("function DetailBeforePrint() {\n  var k = Vorgangskopfdaten['Interne Kontaktnummer'];\n}\n"));
        TReportvorlage tv(repaDruckvorlagenRechnungen);
        tv.ReportZuweisen(&r);
        TVorlagenInfo info;
        tv.VorlagenInfoInitialisieren(info);
        info.ReportArt = std::int16_t(repaDruckvorlagenRechnungen);
        tv.VorlagenInfoSetzen(info);
        // The temporary folder starts out empty, so the subfolder for this kind of report is
        // created before the file is saved into it.
        QDir().mkpath(QFileInfo(datei()).absolutePath());
        r.reportTemplate().saveToFile(datei());
    }
    // The file name follows the subfolder directly, so ReportArtUnterordner has to deliver its
    // closing slash itself.
    QString datei() const { return vorlagen.path() + QLatin1Char('/') + ReportArtUnterordner(repaDruckvorlagenRechnungen) + QStringLiteral("eigen910.fkrf"); }

    testsupport::TempFolder vorlagen;
};

} // namespace

// The only update of a contact on the way from 2.0.0.1 to 2.0.0.6 is the copy of its default
// account with the IBAN: a trigger refusing every update of a contact refuses that one.
const char *const KontaktVerweigern = "create trigger TEST_VERWEIGERN for BAS_CONTACTS before update as begin exception TEST_VERWEIGERT; end";

// The order matters. The account needs its contact, the contact then points back to the account,
// and this update has to run before the trigger of KontaktVerweigern exists, which would refuse
// it. The exception comes last here but still before the trigger, which names it.
const QStringList KontoMitIban = {
    "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (1, 1, 'K-1', 'Kunde')",
    "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED, BANKING_IBAN) values "
    "(11, 'Konto', 2, 1, -1, 0, 'DE89370400440532013000')",
    "update BAS_CONTACTS set BANKING_ACCOUNTID = 11 where ID = 1",
    "create exception TEST_VERWEIGERT 'verweigert'",
};

// The firm's first account takes the key 1 from the generator: the only row of the program's own
// there is -100, so the conversion of 2.0.0.6 reaches the first account like every other.
TEST_F(Updates2002Test, TheFirmsFirstOwnAccountGetsItsIbanCleanedAndItsCountryIn2006)
{
    auf("2.0.0.5");
    // gen_id with 1 draws the next key from the generator, as for an account entered in the
    // program. The check that follows makes sure this really gave key 1.
    sql({"insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED, BANKING_IBAN) values "
         "(gen_id(BAS_BANKACC_PRIMARYKEY, 1), 'Geschäftskonto', 1, 0, -1, 0, 'DE89 3704 0044 0532 0130 00')"});
    ASSERT_EQ(zahl(QStringLiteral("BAS_BANKINGACCOUNTS"), QStringLiteral("where ID = 1")), 1);
    ASSERT_EQ(schritt("2.0.0.6"), 0);
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", 1, "BANKING_IBAN, BANKCODE, BANKING_ACCOUNTNO, COUNTRY"),
              QStringLiteral("DE89370400440532013000|37040044|532013000|DE"));
}

TEST_F(Updates2002Test, ARefusedIbanOfAContactEndsStep2006With254AfterItsScripts)
{
    auf("2.0.0.5");
    sql(KontoMitIban);
    sql({QLatin1String(KontaktVerweigern)});
    // Called on its own, the step undoes only its open conversion: the new table stays while the
    // version remains at 2.0.0.5. Going back to the full earlier state is the work of the driver,
    // which the tests with durchlauf cover.
    EXPECT_EQ(schritt("2.0.0.6"), 254);
    EXPECT_EQ(version(), QStringLiteral("2.0.0.5"));
    EXPECT_EQ(marken, (QStringList{"2.0.0.6 1/4", "2.0.0.6 2/4"}));
    // the scripts were committed; the conversion is undone
    EXPECT_EQ(zahl(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME = 'BAS_CONTACT_BANKING_MANDATES'")), 1);
    EXPECT_EQ(reihe("BAS_CONTACTS", 1, "BANKING_IBAN, BANKING_ACCOUNTID"), QStringLiteral("-|11"));
    // Had any of the conversion been kept, account 11 would show 37040044 and DE here.
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", 11, "BANKCODE, COUNTRY"), QStringLiteral("-|-"));
}

TEST_F(VorlageAltTest, AfterARefusalIn2006TheDriverPutsBackTheDatabaseAndTheAdaptedTemplateAndThenSucceeds)
{
    auf("2.0.0.1");
    vorlageAnlegen();
    const QByteArray vorlageVorher = testsupport::readFile(datei());
    ASSERT_TRUE(vorlageVorher.contains("['Interne Kontaktnummer']"));
    sql(KontoMitIban);
    sql({QLatin1String(KontaktVerweigern)});
    UpdateModuleRegistrieren();
    // Both snapshots are taken after seeding and after the trigger was created, so a restored
    // database must contain these too.
    const auto vorher = export_();
    const auto katalogVorher = altversion::katalog(inst.databaseFile());
    EXPECT_EQ(durchlauf(), 255);
    EXPECT_EQ(version(), QStringLiteral("2.0.0.1"));
    EXPECT_EQ(export_(), vorher);
    const QStringList u = altversion::unterschiede(katalogVorher, altversion::katalog(inst.databaseFile()));
    EXPECT_TRUE(u.isEmpty()) << u.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(testsupport::readFile(datei()), vorlageVorher);

    // The trigger goes first: Firebird does not drop an exception that a trigger still uses.
    sql({"drop trigger TEST_VERWEIGERN", "drop exception TEST_VERWEIGERT"});
    antworten.clear();
    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(reihe("BAS_CONTACTS", 1, "BANKING_IBAN, BANKCODE, BANKING_ACCOUNTNO"), QStringLiteral("DE89370400440532013000|37040044|532013000"));
    // 2.0.0.2 adapted the user's template to the renamed alias
    const QByteArray nachher = testsupport::readFile(datei());
    EXPECT_FALSE(nachher.contains("['Interne Kontaktnummer']"));
    EXPECT_TRUE(nachher.contains("['Kontaktnummer']"));
}

// At logon the program holds the user's folders unread: the adaptation of 2.0.0.2 finds the
// firm's templates in the folder its settings name.
TEST_F(VorlageAltTest, Step2002AdaptsTheTemplateInTheFolderOfTheUsersSettings)
{
    auf("2.0.0.1");
    vorlageAnlegen();
    // the templates folder of every user's settings, the company's own folder below it
    const QString mandant = vorlagen.path() + QStringLiteral("/Vorlagen/0/") + ReportArtUnterordner(repaDruckvorlagenRechnungen);
    ASSERT_TRUE(QDir().mkpath(mandant));
    // The file is moved, not copied. Nothing is left at the old place, so the step can adapt it
    // only by finding the folder from the settings.
    ASSERT_TRUE(QFile::rename(datei(), mandant + QStringLiteral("eigen910.fkrf")));
    // Replaces the setting for every user in BAS_USERS. The new key is 90200 plus the user's key,
    // so user 1 gets row 90201. The value ends at "Vorlagen/"; the part "0/" and the report
    // subfolder are not in it and have to be added by the code that searches.
    sql({QStringLiteral("delete from SYS_SETTINGS_LOCAL where SETTING_TYPE = 1"),
         QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) select 90200 + ID, ID, 1, '%1' "
                        "from BAS_USERS")
             .arg(vorlagen.path() + QStringLiteral("/Vorlagen/"))});
    ASSERT_GT(zahl(QStringLiteral("SYS_SETTINGS_LOCAL"), QStringLiteral("where SETTING_TYPE = 1")), 0);
    // Empties the path filled in by SetUp; otherwise the step would have a folder without reading
    // the settings.
    Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant.clear();
    ASSERT_EQ(schritt("2.0.0.2"), 0);
    const QByteArray nachher = testsupport::readFile(mandant + QStringLiteral("eigen910.fkrf"));
    EXPECT_FALSE(nachher.contains("['Interne Kontaktnummer']"));
    EXPECT_TRUE(nachher.contains("['Kontaktnummer']"));
}

// One case of refusal: the version to start from, which is also the version expected after the
// failed run, the table whose update is refused, and the rows that make the step update it.
struct Verweigerung2002
{
    const char *von;
    const char *tabelle;
    const char *spalte; // none: any update is refused
    const char *zeilen; // rows the step changes there, "|" between statements
};

class Updates2002VerweigerungTest : public AlteVersionTest, public ::testing::WithParamInterface<Verweigerung2002>
{
};

TEST_P(Updates2002VerweigerungTest, ARefusalInAStepPutsTheDatabaseBackThroughTheDriver)
{
    const Verweigerung2002 f = GetParam();
    auf(f.von);
    // The statements are cut at every "|", so none of them may contain that character in a value.
    sql(QString::fromUtf8(f.zeilen).split(QLatin1Char('|')));
    // With a column given, the trigger refuses only when that column changes, for example "if
    // (new.DEBITORNO is distinct from old.DEBITORNO) then". A change from or to null counts as
    // well. Without a column the condition stays empty and any update of the table is refused.
    const QString bedingung = f.spalte ? QStringLiteral("if (new.%1 is distinct from old.%1) then ").arg(QLatin1String(f.spalte)) : QString();
    sql({"create exception TEST_VERWEIGERT 'verweigert'",
         QStringLiteral("create trigger TEST_VERWEIGERN for %1 before update as begin %2exception TEST_VERWEIGERT; end")
             .arg(QLatin1String(f.tabelle), bedingung)});
    UpdateModuleRegistrieren();
    // The export shows the rows, the catalogue the structure. Both are needed, since a step can
    // leave a new column or table behind without changing an old value.
    const auto vorher = export_();
    const auto katalogVorher = altversion::katalog(inst.databaseFile());
    EXPECT_EQ(durchlauf(), 255);
    EXPECT_EQ(version(), QLatin1String(f.von));
    EXPECT_EQ(export_(), vorher);
    const QStringList u = altversion::unterschiede(katalogVorher, altversion::katalog(inst.databaseFile()));
    EXPECT_TRUE(u.isEmpty()) << u.join(QLatin1Char('\n')).toStdString();
    sql({"drop trigger TEST_VERWEIGERN", "drop exception TEST_VERWEIGERT"});
    EXPECT_EQ(kette(), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
}

// A price's currency in 2.0.0.2 (the column comes with the step: every update of a price is
// refused, and only the currency default updates prices), a document's debitor number in 2.0.0.3,
// a price row in 2.0.0.4.
INSTANTIATE_TEST_SUITE_P(
    JeSchritt, Updates2002VerweigerungTest,
    ::testing::Values(
        Verweigerung2002{"2.0.0.1", "BAS_PRODUCTS_PRICES", nullptr,
                         "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (7, 'P-7')|"
                         "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, PRICE_NET) values (71, 7, 1, 5)"},
        Verweigerung2002{"2.0.0.2", "MOV_OFFERS", "DEBITORNO",
                         "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1, DEBITORNO) values (1, 1, 'K-1', 'Kunde', '10001')|"
                         "insert into MOV_OFFERS (ID, OFFERNO, CONTACTID, DEBITORNO, LOCKED) values (1, 'AN-1', 1, 'alt', 0)"},
        Verweigerung2002{"2.0.0.3", "BAS_PRODUCTS_PRICES", nullptr,
                         "insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE) values (7, 'P-7', 1)|"
                         "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, PRICE_NET, PRICE_GROSS) values (71, 7, 1, 5, 5.95)|"
                         "insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRODUCTID, PRICEID, PRICEKIND, CALCULATEDPRICE) values "
                         "(71, 7, 71, 1, 12.3456)"}));
