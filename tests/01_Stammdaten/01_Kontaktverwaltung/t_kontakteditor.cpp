/*
 * Drives the contact editor from its two entry points, KontaktNeu and KontaktBearbeiten, against a
 * database that the fixture fills, and checks what is stored afterwards. A test first hands
 * fenster() a step that plays the user: during the call it gets the editor's data module, reads
 * and sets fields, and returns 1 for OK or 2 for cancel. The entry point turns that result into
 * the contact's ID or -2, and the test then compares the rows, the recorded dialogs and the number
 * of window openings. KontaktEditorTest seeds the master data, KontaktBearbeitenTest adds a
 * finished contact and a second connection, and KontaktEingebauteRegelTest leaves out the customer
 * number rule.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/ContactEditorServices.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"

using namespace ferolt::contacts;

namespace {

// The firm in Germany with euro and 19/7 % VAT, the salutations "Herr", "Frau" and "Familie"
// with their letter salutations, a customer number rule "K-" from 10001 (unless a test runs on
// the built-in rule), and the scripted stand-in of the editor window.
class KontaktEditorTest : public ContactTest
{
protected:
    // The order matters: the base fixture comes first because sql() needs its database, and the
    // session data is loaded last so that it is taken from a database already holding the rows
    // inserted here.
    void SetUp() override
    {
        ContactTest::SetUp();
        ferolt::products::installContactEditorServices();
        sql("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Muster GmbH', 'DE')");
        // Euro has ID 1 and is the default currency, Dollar has ID 2. The price tests tell by
        // these IDs whether a row took the default currency or that of a supplier's assignment.
        sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) "
            "values (1, 'Euro', 'EUR', 'E', 1, -1)");
        sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) "
            "values (2, 'Dollar', 'USD', '$', 1.1, 0)");
        // Products refer to this row by VATCODE 1. Its first rate, 19 %, is behind the price pairs
        // in the tests, such as 100 net and 119 gross.
        sql("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, "
            "VAT4_PERCENT, STANDARD_VATCODE) values (1, 1, 2000, 2099, 19, 7, 0, 0, 1)");
        // The salutations get the IDs 1 Herr, 2 Frau and 3 Familie, and the letter salutations
        // below follow in the same order. The %2 marker stands twice in the statement, so one
        // arg() call fills both label columns with the same text.
        int id = 1;
        for (const char *a : {"Herr", "Frau", "Familie"})
            sql(QStringLiteral("insert into SUP_SALUTATIONS (ID, LABEL_L01, LABEL_L02) values (%1, '%2', '%2')").arg(id++).arg(QLatin1String(a)));
        // The fixture's own letter salutations in place of the schema's four.
        sql("delete from SUP_SALUTATORY_ADDRESSES");
        // Starts again at 1 so that each letter salutation has the same ID as its salutation.
        id = 1;
        for (const char *b : {"Sehr geehrter Herr", "Sehr geehrte Frau", "Sehr geehrte Familie"})
            sql(QStringLiteral("insert into SUP_SALUTATORY_ADDRESSES (ID, LABEL_L01, LABEL_L02, IS_PERSONAL, DEFAULT_SALUT_ADDRESS) "
                               "values (%1, '%2', '%2', -1, 0)")
                    .arg(id++).arg(QLatin1String(b)));
        // The one letter salutation here that is not personal. Its ID 9 stays clear of the running
        // IDs 1 to 3.
        sql("insert into SUP_SALUTATORY_ADDRESSES (ID, LABEL_L01, IS_PERSONAL, DEFAULT_SALUT_ADDRESS) "
            "values (9, 'Sehr geehrte Damen und Herren', 0, 0)");
        // QUANTITY_SCALE 5 is the step between a customer's price tiers: after a row at quantity 0
        // the next one is expected at 5.
        sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, IS_SALEPRODUCT, "
            "IS_PURCHASEPRODUCT, QUANTITY_SCALE) values (1, 'P-1', 'Produkt P', 1, 1, -1, -1, 5)");
        // Has neither a quantity step nor a purchase condition, so it serves as the product that a
        // supplier is not assigned to.
        sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, IS_SALEPRODUCT, "
            "IS_PURCHASEPRODUCT) values (2, 'Q-1', 'Produkt Q', 1, 1, -1, -1)");
        // Calling the virtual method works here because SetUp runs on the finished object; from
        // the constructor a derived class's override would not be reached.
        if (mitKundenRegel())
            kundenRegel();
        // Must stay behind the inserts and behind kundenRegel(). Rows added later by a test are
        // not part of what was loaded at this point.
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    // Undoes SetUp in reverse: first the window hook, then the session data, and the base fixture
    // last.
    void TearDown() override
    {
        // The stored function holds this test's this pointer and the services object outlives the
        // test, so the hook has to be emptied before the fixture is destroyed.
        kontaktEditorDienste().FensterAnzeigen = {};
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
    // Decides whether SetUp seeds the customer number rule. A derived fixture returns false to run
    // on the built-in rule.
    virtual bool mitKundenRegel() const { return true; }
    // Seeds a template and a rule that belong together through TEMPLATEID 100. The template
    // switches on two parts, the label at position 1 and the number at position 2, joined by '-'.
    // With 'K' and the start value 10001 from the rule, the first customer gets K-10001 and the
    // next K-10002.
    void kundenRegel()
    {
        sql("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, PART1_POSITION, "
            "PART2_ACTIVE, PART2_POSITION, PART3_ACTIVE, PART3_POSITION, PART4_ACTIVE, PART4_POSITION, PART5_ACTIVE, PART5_LABEL, "
            "PART5_DEFAULT_INDEX, PART5_POSITION, SEPERATOR1) values (100, 0, -1, 'Kürzel', 0, 1, 0, -1, 0, -1, 0, -1, -1, "
            "'<NUMMER>', 4, 2, '-')");
        // In this row PART1 holds the running value and PART2 the letter, although the letter
        // comes first in the finished number; the order is set by the positions in the template.
        sql("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, "
            "PART1, PART2, SEPERATOR1) values (100, 'Kundennummern', 1, 100, 0, 0, 0, -1, 10001, 'K', '-')");
    }
    // The stand-in of the window: runs the step on the module and closes with its result.
    void fenster(std::function<int(TFO_KontakteNeuBearbeitenDM &)> schritt)
    {
        // Replaces the step of an earlier call, so one test can play several windows in a row. The
        // step runs inside KontaktNeu or KontaktBearbeiten, which is why the tests' lambdas may
        // capture their locals by reference. The counter goes up before the step runs, so a
        // cancelled window counts too.
        kontaktEditorDienste().FensterAnzeigen = [this, schritt](TFO_KontakteNeuBearbeitenDM &m) {
            ++fensterGeoeffnet;
            return schritt(m);
        };
    }
    // OK as the window gives it: only after the module took the input.
    static int ok(TFO_KontakteNeuBearbeitenDM &m) { return m.EingabenUebernehmen() ? 1 : 0; }
    // Sets the value through the field object, so whatever the module does on a field change takes
    // place as well, for example working out gross from net.
    static void setze(db::DataSet &d, const char *feld, const QVariant &wert) { d.field(QLatin1String(feld)).setValue(wert); }
    static QVariant wert(db::DataSet &d, const char *feld) { return d.field(QLatin1String(feld)).value(); }
    // Stays 0 when the editor gives up before showing its window, and keeps its value when the
    // user declines to open a locked contact.
    int fensterGeoeffnet = 0;
};

// Runs two windows in one caller's transaction. The first is cancelled and may take back only the
// editor's own rows; the second is saved and becomes permanent with the caller's commit.
TEST_F(KontaktEditorTest, ANewContactLivesInTheSavepointAndCancelKeepsTheCallersWork)
{
    db::FbTransaction aufrufer(&dm->IB_ConnectionMain);
    aufrufer.start();
    {
        // Work the caller did before the editor opens. It must survive the cancel, which a
        // rollback of the whole transaction would not allow. The block ends the query's life
        // before the editor uses the transaction.
        db::FbQuery vorher(&dm->IB_ConnectionMain, &aufrufer);
        vorher.sql() << "insert into SUP_CURRENCIES (ID, CURRENCYNAME) values (7, 'Vorher')";
        vorher.execute();
    }
    int kontakt = 0;
    fenster([&](TFO_KontakteNeuBearbeitenDM &m) {
        // Taken out of the step because KontaktNeu returns -2 on cancel, not the ID; the checks
        // below need it to look for leftovers.
        kontakt = m.KontaktID();
        EXPECT_EQ(m.ZuVerwendendeTransaktion, &aufrufer);
        EXPECT_EQ(wert(*m.IBOQueryKontakte, "CONTACTNO").toString(), QStringLiteral("K-10001"));
        EXPECT_EQ(m.ZuVerwendendeKontaktnummer, QStringLiteral("K-10001"));
        // The values the module fills in for a new contact do not count as changes. Only the name
        // set at the end of this step turns the flag on.
        EXPECT_FALSE(m.DatenWurdenGeaendert);
        const int person = wert(*m.IBOQueryKontakte, "MAIN_PERSONID").toInt();
        EXPECT_GT(person, 0);
        EXPECT_EQ(wert(*m.IBOQueryHauptanschrift, "PERSONID").toInt(), person);
        EXPECT_EQ(wert(*m.IBOQueryHauptanschrift, "ADDRESS_KIND").toInt(), 1);
        EXPECT_EQ(wert(*m.IBOQueryHauptanschrift, "ADDRESSFORMATID").toInt(), 3);
        EXPECT_EQ(wert(*m.IBOQueryHauptansprechpartner, "AUTOCREATED").toInt(), -1);
        // Contact, person and address are already in the database while the window is open, but
        // uncommitted. The counts therefore have to run in the caller's transaction; another one
        // would not see these rows.
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_ADDRESSES where CONTACTID = %1 and PERSONID = %2")
                           .arg(kontakt).arg(person), &aufrufer),
                  1);
        EXPECT_EQ(zahl(QStringLiteral("select MAIN_ADDRESSID from BAS_CONTACTS where ID = %1").arg(kontakt), &aufrufer),
                  wert(*m.IBOQueryHauptanschrift, "ID").toInt());
        setze(*m.IBOQueryKontakte, "NAME1", QStringLiteral("Neu"));
        EXPECT_TRUE(m.DatenWurdenGeaendert);
        return 2;
    });
    EXPECT_EQ(KontaktNeu(&aufrufer, ktKunden), -2);
    EXPECT_EQ(fensterGeoeffnet, 1);
    ASSERT_GT(kontakt, 0);
    // Read in the caller's transaction, which is still open: the contact and its person are gone,
    // while currency 7 from before the call is still there.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACTS where ID = %1").arg(kontakt), &aufrufer), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_PERSONS where CONTACTID = %1").arg(kontakt), &aufrufer), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_CURRENCIES where ID = 7"), &aufrufer), 1);

    // Saved in the same transaction: the caller commits it.
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        // No number is set here. The cancelled window used none up, so this contact again gets
        // K-10001.
        setze(*m.IBOQueryKontakte, "NAME1", QStringLiteral("Neukunde"));
        return ok(m);
    });
    const int neu = KontaktNeu(&aufrufer, ktKunden);
    ASSERT_GT(neu, 0);
    aufrufer.commit();
    // Read without the caller's transaction, after its commit. One row in BAS_CONTACTS_NUMERATIONS
    // goes with the saved number.
    EXPECT_EQ(text(QStringLiteral("select NAME1 || '/' || CONTACTNO from BAS_CONTACTS where ID = %1").arg(neu)),
              QStringLiteral("Neukunde/K-10001"));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACTS_NUMERATIONS where CONTACTID = %1").arg(neu)), 1);
}

TEST_F(KontaktEditorTest, ANumberTakenByASecondConnectionMakesTheRowTakeTheNextRunningValue)
{
    auto zweite = datenbank.attachAnother();
    // The other connection writes only the contact and no row in BAS_CONTACTS_NUMERATIONS. The
    // editor must therefore notice the taken number from the contacts themselves and go on from
    // 10001 to 10002.
    zweite->executeImmediate(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1, IS_ACTIVE) "
                                            "values (500, 1, 'K-10001', 'Anderer', -1)"));
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        EXPECT_EQ(wert(*m.IBOQueryKontakte, "CONTACTNO").toString(), QStringLiteral("K-10002"));
        setze(*m.IBOQueryKontakte, "NAME1", QStringLiteral("Zweiter"));
        return ok(m);
    });
    // No caller's transaction is passed, and the saved row is found afterwards without a commit by
    // the test.
    const int id = KontaktNeu(nullptr, ktKunden);
    ASSERT_GT(id, 0);
    EXPECT_EQ(text(QStringLiteral("select CONTACTNO from BAS_CONTACTS where ID = %1").arg(id)), QStringLiteral("K-10002"));
    // Moving on to the next free number happens silently; the user is not asked or told.
    EXPECT_TRUE(dialoge->requests().isEmpty());
}

// A customer range that has given out its highest value makes no customer: it says so once and no
// row stands under a number from the range's old running value.
TEST_F(KontaktEditorTest, ARangeAtItsHighestValueMakesNoContactAndSaysWhy)
{
    // The value is one below the largest signed 64-bit number, 9223372036854775807. Contact and
    // numeration row both carry it, so the range counts as used up.
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1, IS_ACTIVE) values (500, 1, 'K-9223372036854775806', 'Letzter', -1)");
    sql("insert into BAS_CONTACTS_NUMERATIONS (ID, LOCATION, USED_AT, CONTACTID, CONTACTTYPE, NUMERATION_RULEID, PART1_VALUE) "
        "values (gen_id(BAS_CONT_NUM_PRIMARYKEY, 1), 1, current_date, 500, 1, 100, 9223372036854775806)");
    // This step would save if it ran. It is there so that a window opened by mistake shows up as
    // an additional contact and in the counter.
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        setze(*m.IBOQueryKontakte, "NAME1", QStringLiteral("Zu viel"));
        return ok(m);
    });
    // Drops dialogs recorded up to here, so that the size of 1 below counts only messages from
    // KontaktNeu.
    dialoge->clear();
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
    EXPECT_EQ(fensterGeoeffnet, 0);
    // The one contact and the one numeration row are those inserted above: the failed attempt
    // leaves nothing behind.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACTS where ID > 0")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACTS_NUMERATIONS")), 1);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Der Nummernkreis \"Kundennummern\" hat keine freie Nummer mehr. Bitte legen Sie "
                                                   "einen neuen Nummernkreis an und verwenden Sie diesen."));
}

// The check goes through name, number, PHONE1, PHONE2, MOBILE and FAX, and a later failure
// replaces an earlier one. With name and number both empty it reports CONTACTNO; with a bad PHONE1
// added it reports PHONE1.
TEST_F(KontaktEditorTest, TheCheckNamesTheLastFailedFieldInItsOrder)
{
    // One input set with the field the check has to name; an empty erwartet means that the input
    // passes.
    struct Fall
    {
        const char *name1, *nummer, *telefon1, *telefon2, *mobil, *fax, *erwartet;
    };
    // Empty phone fields pass, and so do a leading plus, spaces and a hyphen between digits.
    // Brackets, a slash, letters and a hyphen at the start or end fail.
    const Fall faelle[] = {
        {"Firma", "K-1", "+49 30 123-4", "", "", "", ""},
        {"", "K-1", "", "", "", "", "BAS_CONTACTS.NAME1"},
        {"", "", "", "", "", "", "BAS_CONTACTS.CONTACTNO"},
        {"", "", "(030) 1", "", "", "", "BAS_CONTACT_ADDRESSES.PHONE1"},
        {"Firma", "K-1", "(030) 1", "030/2", "", "", "BAS_CONTACT_ADDRESSES.PHONE2"},
        {"Firma", "K-1", "", "", "0171-", "", "BAS_CONTACT_ADDRESSES.MOBILE"},
        {"", "", "x", "x", "x", "-1", "BAS_CONTACT_ADDRESSES.FAX"},
    };
    fenster([&](TFO_KontakteNeuBearbeitenDM &m) {
        for (const Fall &f : faelle) {
            // Each round sets all six fields, so no value of the round before can decide the
            // result.
            setze(*m.IBOQueryKontakte, "NAME1", QString::fromUtf8(f.name1));
            setze(*m.IBOQueryKontakte, "CONTACTNO", QString::fromUtf8(f.nummer));
            setze(*m.IBOQueryHauptanschrift, "PHONE1", QString::fromUtf8(f.telefon1));
            setze(*m.IBOQueryHauptanschrift, "PHONE2", QString::fromUtf8(f.telefon2));
            setze(*m.IBOQueryHauptanschrift, "MOBILE", QString::fromUtf8(f.mobil));
            setze(*m.IBOQueryHauptanschrift, "FAX", QString::fromUtf8(f.fax));
            EXPECT_EQ(m.DatensatzPruefung(), QString::fromUtf8(f.erwartet)) << f.name1 << f.telefon1;
        }
        QString feld;
        // The fields still hold the last row of the table. Taking over the input must therefore
        // fail and name FAX through the pointer, the same field that the check reported.
        EXPECT_FALSE(m.EingabenUebernehmen(&feld));
        EXPECT_EQ(feld, QStringLiteral("BAS_CONTACT_ADDRESSES.FAX"));
        return 2;
    });
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACTS where ID > 0")), 0);
}

TEST_F(KontaktEditorTest, APrivateContactsAutomaticPersonMirrorsItAndKeepsATitleTheContactLost)
{
    fenster([&](TFO_KontakteNeuBearbeitenDM &m) {
        db::FbQuery &k = *m.IBOQueryKontakte;
        db::FbQuery &p = *m.IBOQueryHauptansprechpartner;
        // Kind 1 is a private contact; the fixture for existing contacts uses 2 for a business
        // one. It is set before the automatic person is requested, because that person is meant
        // for private contacts.
        setze(k, "CONTACTKIND", 1);
        EXPECT_EQ(m.AutomatischenHauptansprechpartnerBeiPrivatkontaktAnlegen(), 0);
        // Written in lower case on purpose: GENDER 2 and the letter salutation for Frau must still
        // be found, while the person receives the spelling as typed.
        setze(k, "SALUTATION", QStringLiteral("frau"));
        setze(k, "TITLE", QStringLiteral("Dr."));
        setze(k, "NAME1", QStringLiteral(" Weber "));
        setze(k, "NAME2", QStringLiteral("Klara"));
        setze(*m.IBOQueryHauptanschrift, "PHONE1", QStringLiteral("030 1234"));
        setze(*m.IBOQueryHauptanschrift, "EMAIL1", QStringLiteral("k@weber.example"));
        // The person is compared after the check has run, when it must match the contact. The name
        // arrives there without its surrounding blanks: " Weber " becomes "Weber".
        EXPECT_EQ(m.DatensatzPruefung(), QString());
        EXPECT_EQ(wert(p, "SALUTATION").toString(), QStringLiteral("frau"));
        EXPECT_EQ(wert(p, "GENDER").toInt(), 2);
        EXPECT_EQ(wert(p, "SALUTATORY_ADDRESS").toString(), QStringLiteral("Sehr geehrte Frau"));
        EXPECT_EQ(wert(p, "TITLE").toString(), QStringLiteral("Dr."));
        EXPECT_EQ(wert(p, "NAME1").toString(), QStringLiteral("Weber"));
        EXPECT_EQ(wert(p, "NAME2").toString(), QStringLiteral("Klara"));
        EXPECT_EQ(wert(p, "PHONE1").toString(), QStringLiteral("030 1234"));
        EXPECT_EQ(wert(p, "EMAIL1").toString(), QStringLiteral("k@weber.example"));
        // A business contact's main address carries the company names; a private one none.
        EXPECT_TRUE(wert(*m.IBOQueryHauptanschrift, "COMPANYNAME1").isNull());
        // An emptied title is not passed on, so the person keeps "Dr.". The changed salutation is
        // passed on and moves GENDER from 2 to 1 and the letter salutation with it.
        setze(k, "TITLE", QString());
        setze(k, "SALUTATION", QStringLiteral("Herr"));
        EXPECT_EQ(m.DatensatzPruefung(), QString());
        EXPECT_EQ(wert(p, "TITLE").toString(), QStringLiteral("Dr."));
        EXPECT_EQ(wert(p, "GENDER").toInt(), 1);
        EXPECT_EQ(wert(p, "SALUTATORY_ADDRESS").toString(), QStringLiteral("Sehr geehrter Herr"));
        // A letter salutation written by hand stays through a change of salutation and language.
        setze(p, "SALUTATORY_ADDRESS", QStringLiteral("Lieber Max"));
        setze(k, "SALUTATION", QStringLiteral("Frau"));
        setze(k, "TEMPLATE_LANGUAGE", 2);
        EXPECT_EQ(m.DatensatzPruefung(), QString());
        EXPECT_EQ(wert(p, "SALUTATORY_ADDRESS").toString(), QStringLiteral("Lieber Max"));
        // Only the handwritten text is kept. GENDER still follows the salutation, back from 1 to
        // 2.
        EXPECT_EQ(wert(p, "GENDER").toInt(), 2);
        return ok(m);
    });
    const int id = KontaktNeu(nullptr, ktKunden);
    ASSERT_GT(id, 0);
    // Joins through MAIN_PERSONID, so it also proves that the saved contact points to the person
    // that was filled.
    EXPECT_EQ(text(QStringLiteral("select p.NAME1 || '/' || p.SALUTATORY_ADDRESS from BAS_CONTACT_PERSONS p join BAS_CONTACTS k "
                                  "on k.MAIN_PERSONID = p.ID where k.ID = %1").arg(id)),
              QStringLiteral("Weber/Lieber Max"));
}

// Contacts 1 (customer, business) with main address 10 and person 10, delivery address 11 with
// person 12 that is also the invoice address, and marketing address 10; a second connection.
class KontaktBearbeitenTest : public KontaktEditorTest
{
protected:
    void SetUp() override
    {
        KontaktEditorTest::SetUp();
        // Several tests rely on these values: ALT-1 fits no number rule, DISCOUNT 0 is the old
        // value in the discount test, and address 11 with person 12 is used twice so that
        // duplicates can be noticed.
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, MAIN_ADDRESSID, MAIN_PERSONID, "
            "DEL_ADDRESSID, DEL_PERSONID, INV_ADDRESSID, INV_PERSONID, MARKETING_ADDRESSID, MARKETING_PERSONID, DISCOUNT) "
            "values (1, 1, 2, 'ALT-1', 'Berg KG', -1, 10, 10, 11, 12, 11, 12, 10, 10, 0)");
        person(10, 1, 1, QStringLiteral("Herr"), QString(), QStringLiteral("Berg"), QStringLiteral("Jan"));
        person(12, 1, 2, QStringLiteral("Frau"), QString(), QStringLiteral("Lager"), QStringLiteral("Lea"));
        anschrift(10, 1, 1, QStringLiteral("Hauptweg 1"), QStringLiteral("Berlin"), 10);
        anschrift(11, 1, 2, QStringLiteral("Lagerweg 2"), QStringLiteral("Potsdam"), 12);
        // Belongs to contact 1, but none of the contact's links point to it. The link test uses it
        // as the replacement for the main address.
        anschrift(13, 1, 4, QStringLiteral("Werbeweg 3"), QStringLiteral("Bonn"), 0);
        zweite = datenbank.attachAnother();
    }
    void TearDown() override
    {
        // The lock object was built on the second connection's pointer, so it has to go before
        // that connection, and both before the base fixture takes down the database.
        andere.reset();
        zweite.reset();
        KontaktEditorTest::TearDown();
    }
    std::unique_ptr<db::FbConnection> zweite;
    std::unique_ptr<TBenutzerDatensatzSperrung> andere;
};

TEST_F(KontaktBearbeitenTest, ALockedContactOpensReadOnlyOrNotAtAll)
{
    andere = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
    // The result 0 means that nobody else holds the record. The call also takes the lock for the
    // second connection, as the HaeltSperre check further down confirms.
    ASSERT_EQ(andere->IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        EXPECT_TRUE(m.SchreibschutzAktiv);
        EXPECT_TRUE(m.IBOQueryKontakte->isReadOnly());
        EXPECT_FALSE(m.IBOQueryKontakte->isEditing());
        // Even with OK as the result, a read-only window stores nothing: the number stays ALT-1
        // and no numeration row is written.
        return 1;
    });
    // Answers are queued before the call because the dialogs come up during it, and they are used
    // in this order.
    dialoge->queue(100); // "Schreibgeschützt öffnen"
    dialoge->queue(ferolt::ui::ButtonOk);
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(fensterGeoeffnet, 1);
    EXPECT_EQ(text("select CONTACTNO from BAS_CONTACTS where ID = 1"), QStringLiteral("ALT-1"));
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS_NUMERATIONS"), 0);
    EXPECT_TRUE(andere->HaeltSperre(1, QStringLiteral("BAS_CONTACTS")));

    dialoge->queue(101); // "Nicht öffnen"
    // Declining gives 0, unlike the -2 of a cancelled window, and the counter stays at 1 because
    // no window was shown.
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 0);
    EXPECT_EQ(fensterGeoeffnet, 1);
}

TEST_F(KontaktBearbeitenTest, ANumberFromNoRuleIsReplacedByTheDefaultRulesOnSave)
{
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        // The new number is already in the field and in the caption when the window opens, but it
        // reaches the database only with the save.
        EXPECT_EQ(wert(*m.IBOQueryKontakte, "CONTACTNO").toString(), QStringLiteral("K-10001"));
        EXPECT_EQ(m.UeberschriftZusatzZusammensetzen(), QStringLiteral("(Berg KG, K-10001)"));
        return ok(m);
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    // The notice about the replaced number has to be the first dialog of the call. On failure the
    // text actually shown is printed.
    EXPECT_TRUE(dialoge->requests().first().text.contains(QStringLiteral("Die hinterlegte Nummer \"ALT-1\" wird beim Speichern")))
        << dialoge->requests().first().text.toStdString();
    EXPECT_EQ(text("select CONTACTNO from BAS_CONTACTS where ID = 1"), QStringLiteral("K-10001"));
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS_NUMERATIONS where CONTACTID = 1"), 1);
    // The lock is given back.
    EXPECT_EQ(zahl("select count(*) from SYS_USER_LOCKINGS"), 0);
}

TEST_F(KontaktBearbeitenTest, LinksFollowReplacedAndDeletedAddressesAndTheChosenAddressesAreUnique)
{
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        db::FbQuery &k = *m.IBOQueryKontakte;
        EXPECT_EQ(m.AusgewaehlteAnschriftenEinlesen(), 0);
        memtable::MemTable &gewaehlt = *m.SQLMemTableAusgewaehlteAnschriften;
        // The links hold four further addresses' worth of nothing new: delivery and invoice share
        // 11, marketing has 10, which leaves two rows.
        EXPECT_EQ(gewaehlt.recordCount(), 2); // 11 once (delivery = invoice), 10 (marketing)
        EXPECT_EQ(m.AusgewaehlteAnschriftenFiltern(11), 0);
        // recordCount() counts only what the filter lets through, so 2 becomes 1.
        EXPECT_EQ(gewaehlt.recordCount(), 1);
        EXPECT_EQ(wert(gewaehlt, "xPERSONDATA").toString(), QStringLiteral("Lager, Lea"));

        // The main address replaced by 13 with person 12: the marketing link to 10 follows, the
        // delivery address keeps its own.
        EXPECT_EQ(m.AnschriftVerknuepfungenAktualisieren(10, 13, 12), 0);
        EXPECT_EQ(wert(k, "MAIN_ADDRESSID").toInt(), 13);
        EXPECT_EQ(wert(k, "MAIN_PERSONID").toInt(), 12);
        EXPECT_EQ(wert(k, "MARKETING_ADDRESSID").toInt(), 13);
        EXPECT_EQ(wert(k, "DEL_ADDRESSID").toInt(), 11);
        // Address 11 deleted: every link to it and its persons become 0.
        EXPECT_EQ(m.AnschriftVerknuepfungenAktualisieren(11, 0, 0), 0);
        for (const char *f : {"DEL_ADDRESSID", "DEL_PERSONID", "INV_ADDRESSID", "INV_PERSONID"})
            EXPECT_EQ(wert(k, f).toInt(), 0) << f;
        // Person 12 became the main person through the replacement above, so this deletion must
        // clear MAIN_PERSONID as well.
        EXPECT_EQ(m.AnsprechpartnerVerknuepfungenAktualisieren(12, 0), 0);
        EXPECT_EQ(wert(k, "MAIN_PERSONID").toInt(), 0);
        return 2;
    });
    // All link changes were made in the open record only; after the cancel the main address is 10
    // again.
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), -2);
    EXPECT_EQ(zahl("select MAIN_ADDRESSID from BAS_CONTACTS where ID = 1"), 10);
}

// Starts from a contact discount of 0 and sets it to 5: rows 1 (NULL) and 2 (0) take 5, row 3
// keeps its own 3. Setting it back to 0 then empties the rows holding the old 5, while row 3 again
// stays.
TEST_F(KontaktBearbeitenTest, AContactsDiscountReachesTheRowsThatHadNoneOrTheOldOne)
{
    int n = 0;
    for (const char *rabatt : {"NULL", "0", "3", "NULL"}) {
        ++n;
        sql(QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, "
                           "PRICE_NET, PRICE_GROSS, DISCOUNT) values (%1, 2, 1, 1, 1, 1, %2, 10, 11.9, %3)")
                .arg(n).arg(n * 10).arg(QLatin1String(rabatt)));
    }
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, NAME1, IS_ACTIVE) values (3, 1, 'Andere', -1)");
    // Moves the fourth row to another contact. It has no discount either, so it would change if
    // the update were not limited to the edited contact.
    sql("update BAS_PRODUCTS_PRICES set CONTACTID = 3 where ID = 4");
    const auto rabatte = [this] {
        // Turns NULL into '-', so that a row without a discount can be told from one with 0.
        QStringList l;
        for (int id = 1; id <= 4; ++id)
            l << text(QStringLiteral("select coalesce(cast(DISCOUNT as varchar(10)), '-') from BAS_PRODUCTS_PRICES where ID = %1").arg(id));
        return l;
    };
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        setze(*m.IBOQueryKontakte, "DISCOUNT", 5);
        return ok(m);
    });
    ASSERT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(rabatte(), QStringList({"5.00", "5.00", "3.00", "-"}));
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        setze(*m.IBOQueryKontakte, "DISCOUNT", 0);
        return ok(m);
    });
    ASSERT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(rabatte(), QStringList({"-", "-", "3.00", "-"}));
}

TEST_F(KontaktBearbeitenTest, PriceRowsGetTheirTierTheirCounterpartAndLoseWhatIsNoPrice)
{
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        db::FbQuery &p = *m.IBOQueryBAS_PRODUCTS_PRICES;
        m.pub_ZuVerwendenePreisListenID = 1;
        // Inserts a placeholder row: product 0 and the default currency. It becomes a real price
        // row once a product is set.
        EXPECT_EQ(m.pub_StandardPreisZeileEinfuegen(1, pptVerkaufspreise), 0);
        EXPECT_EQ(wert(p, "PRODUCTID").toInt(), 0);
        EXPECT_EQ(wert(p, "CURRENCY").toInt(), 1);
        p.edit();
        setze(p, "PRODUCTID", 1);
        EXPECT_DOUBLE_EQ(wert(p, "QUANTITY").toDouble(), 0.0); // a customer's first tier
        // The price written last determines the other one at 19 %: 119 gross gives 100 net, 50 net
        // gives 59.5 gross, and 0 gives 0.
        setze(p, "PRICE_GROSS", 119.0);
        EXPECT_NEAR(wert(p, "PRICE_NET").toDouble(), 100.0, 1e-9);
        setze(p, "PRICE_NET", 50.0);
        EXPECT_NEAR(wert(p, "PRICE_GROSS").toDouble(), 59.5, 1e-9);
        setze(p, "PRICE_NET", 0.0);
        EXPECT_DOUBLE_EQ(wert(p, "PRICE_GROSS").toDouble(), 0.0);
        setze(p, "PRICE_NET", 100.0);
        p.post();
        // The next row of the product starts one step (the product's 5) above.
        EXPECT_DOUBLE_EQ(m.pub_ErmittleNaechsteMenge(1, 1), 5.0);
        // A placeholder row left without product is deleted on save.
        EXPECT_EQ(m.pub_StandardPreisZeileEinfuegen(1, pptVerkaufspreise), 0);
        return ok(m);
    });
    ASSERT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    // Two rows were inserted, but only the one with a product is left after the save.
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS_PRICES where CONTACTID = 1"), 1);
    // Compares in hundredths, as zahl() yields whole numbers: 119.00 becomes 11900.
    EXPECT_EQ(zahl("select cast(PRICE_GROSS * 100 as integer) from BAS_PRODUCTS_PRICES where CONTACTID = 1"), 11900);
}

TEST_F(KontaktBearbeitenTest, ASuppliersRowStartsAtTheAssignmentsStepAndNeedsAnAssignment)
{
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, MAIN_ADDRESSID) "
        "values (2, 2, 2, 'L-1', 'Lieferant', -1, 20)");
    sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, PERSONID, COUNTRY) values (20, 2, 1, 0, 'DE')");
    // Assigns product 1 to the supplier with its own currency 2 and step 10, which differ from the
    // default currency 1 and the product's step 5. The results below thus show which source was
    // used.
    sql("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, CURRENCY, VATCODE, PRODUCTNO, "
        "QUANTITY_SCALE) values (1, 1, 2, 2, 2, 1, 'S-P', 10)");
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        db::FbQuery &p = *m.IBOQueryBAS_PRODUCTS_PRICES;
        m.pub_ZuVerwendenePreisListenID = 2;
        m.pub_StandardPreisZeileEinfuegen(2, pptEinkaufspreise);
        p.edit();
        setze(p, "PRODUCTID", 1);
        // A supplier's first tier starts at one step, 10, where a customer's starts at 0. The next
        // one is 10 + 10 = 20.
        EXPECT_DOUBLE_EQ(wert(p, "QUANTITY").toDouble(), 10.0);
        EXPECT_EQ(wert(p, "CURRENCY").toInt(), 2); // the assignment's currency
        setze(p, "PRICE_NET", 100.0);
        EXPECT_NEAR(wert(p, "PRICE_GROSS").toDouble(), 119.0, 1e-9);
        p.post();
        EXPECT_DOUBLE_EQ(m.pub_ErmittleNaechsteMenge(1, 2), 20.0);
        // Product 2 is not assigned to this supplier.
        m.pub_StandardPreisZeileEinfuegen(2, pptEinkaufspreise);
        p.edit();
        setze(p, "PRODUCTID", 2);
        // The product is refused and the field falls back to 0. The row is then a placeholder
        // again and is removed on save, which leaves one row.
        EXPECT_EQ(wert(p, "PRODUCTID").toInt(), 0);
        // The seeded number rule is for customers, and the check does not accept an empty number,
        // so the supplier's number is entered by hand before OK.
        setze(*m.IBOQueryKontakte, "CONTACTNO", QStringLiteral("L-1"));
        return ok(m);
    });
    // The expected 2 is the contact's ID and not the window's result for cancel; a cancelled
    // window would give -2.
    ASSERT_EQ(KontaktBearbeiten(nullptr, 2, true, true), 2);
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS_PRICES where CONTACTID = 2"), 1);
}

TEST_F(KontaktBearbeitenTest, ARowHeldByASecondConnectionKeepsTheWindowOpenAndNothingIsCommitted)
{
    // Stays open with an uncommitted update on address 10 while the editor runs, so the editor's
    // own write to that row cannot go through.
    db::FbTransaction fremd(zweite.get());
    fremd.start();
    {
        db::FbQuery q(zweite.get(), &fremd);
        q.sql() << "update BAS_CONTACT_ADDRESSES set CITY = 'fremd' where ID = 10";
        q.execute();
    }
    bool offen = false;
    fenster([&](TFO_KontakteNeuBearbeitenDM &m) {
        setze(*m.IBOQueryKontakte, "NAME1", QStringLiteral("Geändert"));
        m.IBOQueryHauptanschrift->edit();
        setze(*m.IBOQueryHauptanschrift, "STREET", QStringLiteral("Neuweg"));
        // A failed takeover keeps a real window open. The step notes this in offen and then
        // cancels, as a user would have to.
        offen = !m.EingabenUebernehmen();
        return offen ? 2 : 1;
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), -2);
    EXPECT_TRUE(offen);
    bool wartezeit = false;
    // Looks through all dialogs because others may come as well, such as the notice about
    // replacing ALT-1.
    for (const auto &r : dialoge->requests())
        wartezeit |= r.text.contains(QStringLiteral("Wartezeit beim Posten überschritten. (-4)"));
    EXPECT_TRUE(wartezeit);
    fremd.rollback();
    // The contact row itself was not held by the other transaction, yet its new name must not be
    // stored either: the save is all or nothing.
    EXPECT_EQ(text("select NAME1 from BAS_CONTACTS where ID = 1"), QStringLiteral("Berg KG"));
    EXPECT_EQ(text("select STREET from BAS_CONTACT_ADDRESSES where ID = 10"), QStringLiteral("Hauptweg 1"));
}

// No customer rule: the built-in rule, whose number is typed.
class KontaktEingebauteRegelTest : public KontaktEditorTest
{
protected:
    // Read by KontaktEditorTest::SetUp, which then skips kundenRegel().
    bool mitKundenRegel() const override { return false; }
};

TEST_F(KontaktEingebauteRegelTest, TheNumberIsTypedAndOneAnotherCustomerHoldsFails)
{
    // The customer that already holds K-7, inserted before the editor opens.
    kontakt(5, 1, 2, QStringLiteral("K-7"), QStringLiteral("Halter"));
    fenster([](TFO_KontakteNeuBearbeitenDM &m) {
        // -100 is the ID under which the module carries the built-in rule. That rule suggests no
        // number, so the field starts as NULL.
        EXPECT_EQ(m.ZuVerwendendeNummernKreisID, -100);
        EXPECT_TRUE(wert(*m.IBOQueryKontakte, "CONTACTNO").isNull());
        setze(*m.IBOQueryKontakte, "NAME1", QStringLiteral("Neu"));
        EXPECT_EQ(m.DatensatzPruefung(), QStringLiteral("BAS_CONTACTS.CONTACTNO"));
        setze(*m.IBOQueryKontakte, "CONTACTNO", QStringLiteral("K-7"));
        // An empty number and one held by another customer are reported through the same field
        // name.
        EXPECT_EQ(m.DatensatzPruefung(), QStringLiteral("BAS_CONTACTS.CONTACTNO"));
        // The blanks around the number are removed on save, so K-8 is stored.
        setze(*m.IBOQueryKontakte, "CONTACTNO", QStringLiteral(" K-8 "));
        return ok(m);
    });
    const int id = KontaktNeu(nullptr, ktKunden);
    ASSERT_GT(id, 0);
    EXPECT_EQ(text(QStringLiteral("select CONTACTNO from BAS_CONTACTS where ID = %1").arg(id)), QStringLiteral("K-8"));
}

} // namespace
