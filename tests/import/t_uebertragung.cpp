/*
 * Transfers staged import rows into the master data of a fresh demo company and reads the result
 * back. A test stages rows, lets TVerarbeitungsVorgang number or match them where needed, then
 * calls ImportDurchfuehren, which gives 0 on success and a negative code when it is refused,
 * cancelled or fails. The price fixture adds the basic settings to the common one, the product
 * fixture adds the formatter hook. Work runs in one transaction that TearDown rolls back unless a
 * test ended it. The last tests start this binary again as a child and kill it during a transfer
 * or a company creation.
 */
#include "import/uUN_Datenimport.h"
#include "import/uFO_ProduktbeschreibungenFormatierenDM.h"
#include "import/uUN_Datenverarbeitung.h"
#include "import/uUN_Importlog.h"
#include "OwnTransactionRead.h"

#include "DemoCompany.h"
#include "FreshDatabase.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKontaktZuordnungNeuBearbeitenDM.h"
#include "TestFiles.h"
#include "TestServer.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <iostream>
#include <memory>

using ferolt::ui::ScriptedResponder;

namespace {

// The steps the progress window names while the run goes, each once in order, and whether it is
// gone afterwards: a timer reads the window whenever the run lets events through.
QStringList stufenWaehrend(const std::function<void()> &lauf, bool &nochOffen)
{
    QStringList stufen;
    QTimer leser;
    // The lambda holds a reference to the local list. That works because the timer is local too
    // and is stopped before the list is returned.
    QObject::connect(&leser, &QTimer::timeout, [&stufen] {
        if (TFO_FortschrittsAnzeige01 *f = FortschrittsAnzeigeFenster()) {
            const QString t = f->cxLabelAktuellerVorgang->text();
            // The timer fires many times while one label stands, so a text equal to the last one
            // is dropped. A stage that came back after another one would be listed again and break
            // the comparison with the expected order.
            if (t.startsWith(QLatin1String("Anzulegende")) && (stufen.isEmpty() || stufen.last() != t))
                stufen << t;
        }
    });
    // With an interval of 0 the timer fires whenever events are handled. A stage is therefore seen
    // just when the run handles events while its label is up.
    leser.start(0);
    lauf();
    leser.stop();
    nochOffen = FortschrittsAnzeigeFenster() != nullptr;
    return stufen;
}

} // namespace

namespace {
// The assignment editor's entries, installed for the whole run as the program does at its start.
struct ProgrammEinstiege : ::testing::Environment
{
    void SetUp() override { ferolt::products::ProduktKontaktZuordnungEditorInstallieren(); }
};
// Registered while the program's static variables are set up, hence before the tests start.
// GoogleTest takes ownership of the object and deletes it; the variable exists so that the call is
// made.
[[maybe_unused]] ::testing::Environment *const einstiege = ::testing::AddGlobalTestEnvironment(new ProgrammEinstiege);
} // namespace

// Kept outside the unnamed namespaces because GoogleTest looks for PrintTo in the namespace of the
// type, which for QString is the global one. It makes a failed comparison show the text itself.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Staged with the sample customer and then searched for in statement texts and in the log, where
// the full number must not appear. The masked form keeps its last four digits, 3000.
const QString Iban = QStringLiteral("DE89370400440532013000");

// Every test gets its own demo company, one started transaction and one processing run on it. The
// run holds pointers to the transaction and to the log, and the transaction uses the company's
// connection, so the members are declared in the order in which they depend on each other and are
// destroyed the other way round.
class Uebertragung : public ::testing::Test
{
protected:
    testsupport::DemoCompany firma;
    std::unique_ptr<db::FbTransaction> t;
    TImportLog log;
    std::unique_ptr<TVerarbeitungsVorgang> v;
    // Names of the rights the user lacks. The hook set in SetUp looks here at the time of the
    // question, so a test can refuse or grant a right between two transfers without a new run.
    QStringList verweigert;
    // Every statement text the scripts ran.
    QStringList texte;

    void SetUp() override
    {
        // An ASSERT leaves just this function. The derived fixtures call this SetUp first and
        // check HasFatalFailure before they build on it.
        ASSERT_TRUE(firma.created());
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        t = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection);
        t->start();
        neuerVorgang();
    }
    void TearDown() override
    {
        // The run goes first, since it was given the transaction. The transaction may already be
        // inactive when a test committed or rolled it back itself, so it is asked before the
        // rollback.
        v.reset();
        if (t && t->isActive())
            t->rollback();
        // The hook is shared by the whole process and its lambda holds this fixture. It is emptied
        // so that nothing calls into a fixture that is gone.
        gridAktionsDienste().rechtErteilt = {};
        ferolt::lookups::releaseSessionData(*Global());
    }
    void neuerVorgang()
    {
        // A new run on the same transaction and log: options, read fields and script begin afresh,
        // while staged rows, master data and the texts collected so far stay. Tests use it to
        // transfer several times without carrying the choices of one run into the next.
        v = std::make_unique<TVerarbeitungsVorgang>(t.get(), &log);
        v->vervVisuelleVerarbeitung = false;
        // The numbering rule is looked up by its label, so the tests do not depend on the ID the
        // demo gives it.
        v->SetzeAusgewaehlteNummernkreisID(idaKunden, zahl("select ID from SUP_NUMERATION_RULES where RULE_LABEL = 'Kundennummern'"));
        // The script calls this with a number that counts from 1, while AnweisungAn counts from 0,
        // hence the i - 1. The texts are taken as they are run, with placeholders in place of
        // bound values, which is what the later checks on values in statements rely on.
        v->vervIB_Script.VorAnweisung = [this](int i) { texte << v->vervIB_Script.AnweisungAn(i - 1).Text; };
    }
    db::FbConnection *c() { return companycontext::require(nullptr).connection; }
    void sql(const QString &s) { c()->executeImmediate(s, t.get()); }
    // A staged row of the table with its values bound.
    void stage(const QString &tabelle, const QList<QPair<QString, QVariant>> &werte)
    {
        // Column names are pasted into the insert, values are bound through a placeholder of the
        // same name. A text with an apostrophe thus needs no quoting, and naming a column twice in
        // the list would make the database refuse the insert.
        QStringList spalten, platz;
        for (const auto &[s, w] : werte) {
            spalten << s;
            platz << QLatin1Char(':') + s;
        }
        db::FbQuery q(c(), t.get());
        q.sql() << QStringLiteral("insert into %1 (%2) values (%3)").arg(tabelle, spalten.join(','), platz.join(','));
        for (const auto &[s, w] : werte)
            q.param(s).setValue(w);
        q.execute();
    }
    qint64 neueID(const char *generator)
    {
        // gen_id advances the generator by 1 and returns the new value. Firebird generators are
        // not undone by a rollback, so an ID drawn here is not given out again.
        return wert(QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(QLatin1String(generator))).toLongLong();
    }
    QVariant wert(const QString &select)
    {
        const auto v = firstRowValue(c(), t.get(), select);
        // A select without a row yields this text instead of an empty value, so a row that is
        // absent and a null column can be told apart. Read through zahl it turns into 0, so a
        // check for 0 does not tell the two apart.
        return v ? *v : QVariant(QStringLiteral("<keine Zeile>"));
    }
    QString text(const QString &s) { return wert(s).toString(); }
    qint64 zahl(const QString &s) { return wert(s).toLongLong(); }
    // The first column of the select as text, read by another attachment in a transaction of its own.
    static QString zweitLesen(db::FbConnection &zweite, const QString &select)
    {
        // A transaction of its own on another attachment sees committed data alone. What comes
        // back has reached the database for other users and not just the test's own transaction.
        db::FbTransaction w(&zweite);
        w.start();
        const auto v = firstRowValue(&zweite, &w, select);
        w.commit();
        return v ? db::Field::toString(*v) : QStringLiteral("<keine Zeile>");
    }
    // Every column of the row, as text.
    QMap<QString, QString> zeile(const QString &tabelle, qint64 id)
    {
        db::FbCursor q(c(), t.get());
        q.sql() << QStringLiteral("select * from %1 where ID = %2").arg(tabelle).arg(id);
        q.open();
        QMap<QString, QString> z;
        // Without the row the map stays empty and its lookups give empty texts, while a null
        // column is stored as "<null>". A test that expects null therefore fails when the row
        // itself is gone.
        if (q.eof())
            return z;
        for (const auto &f : q.fieldInfos())
            z.insert(f.name, q.field(f.name).isNull() ? QStringLiteral("<null>") : q.field(f.name).asString());
        return z;
    }
    // The columns whose value differs.
    static QStringList unterschiede(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
    {
        // Goes by the columns of the first map. Both maps are meant to come from the same table,
        // so their columns agree; were the second one empty, all columns with a text would be
        // listed.
        QStringList d;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (b.value(it.key()) != it.value())
                d << it.key();
        return d;
    }
    QList<qint64> anzahlen()
    {
        // The five tables a customer can reach, in a fixed order, so that two lists can be
        // compared as a whole. The sample customer adds exactly one row to each of them.
        QList<qint64> n;
        for (const char *tab : {"BAS_CONTACTS", "BAS_CONTACT_PERSONS", "BAS_CONTACT_ADDRESSES", "BAS_BANKINGACCOUNTS",
                                "BAS_CONTACTS_NUMERATIONS"})
            n << zahl(QStringLiteral("select count(*) from %1").arg(QLatin1String(tab)));
        return n;
    }
    // A staged customer as the processing run leaves it when it matched the contact: its links.
    void gefunden(int stagingID, int kontaktID, int modus, const QList<QPair<QString, QVariant>> &werte = {})
    {
        // The modes the tests use: 0 no entry yet, 1 new, 2 complete update, 3 partial update, 4
        // discard.
        QList<QPair<QString, QVariant>> z{{"ID", stagingID}, {"CONTACTTYPE", 1}, {"IMPORT_MODE", modus}, {"CONTACTID", kontaktID}};
        z << werte;
        stage(QStringLiteral("SYS_IMPORT_CONTACTS"), z);
        // Columns passed by the caller keep their value and are left out of the update below. A
        // caller can so stage DEL_ADDRESS_ID as 0, and the transfer makes an address instead of
        // updating the linked one.
        QStringList gegeben;
        for (const auto &[spalte, w] : werte)
            gegeben << spalte;
        QStringList set;
        // Pairs of staging column and contact column. Their spelling differs, MAIN_PERSON_ID
        // against MAIN_PERSONID, so the one cannot be derived from the other and both are listed.
        for (const auto &[spalte, quelle] : {std::pair{"MAIN_PERSON_ID", "MAIN_PERSONID"}, {"MAIN_ADDRESS_ID", "MAIN_ADDRESSID"},
                                             {"DEL_PERSON_ID", "DEL_PERSONID"}, {"DEL_ADDRESS_ID", "DEL_ADDRESSID"},
                                             {"INV_PERSON_ID", "INV_PERSONID"}, {"INV_ADDRESS_ID", "INV_ADDRESSID"},
                                             {"BANKING_ACCOUNTID", "BANKING_ACCOUNTID"}})
            if (!gegeben.contains(QLatin1String(spalte)))
                set << QStringLiteral("%1 = (select %2 from BAS_CONTACTS where ID = S.CONTACTID)").arg(QLatin1String(spalte), QLatin1String(quelle));
        // The inner selects refer to the staged row through S.CONTACTID. The contact must exist,
        // or the links would be set to null.
        sql(QStringLiteral("update SYS_IMPORT_CONTACTS S set %1 where ID = %2").arg(set.join(", ")).arg(stagingID));
    }
    void eingelesen(TImportDatenArt art, const QStringList &felder)
    {
        // The kinds count from 1 and the list from 0. A partial update writes just the columns
        // named here, so a test that stages a value without naming its field checks that the value
        // is left out.
        auto &liste = v->vervEingeleseneFelder[art - 1];
        liste.clear();
        for (const QString &f : felder) {
            TImportFeld feld;
            feld.ifFeldName = f;
            liste << feld;
        }
    }
    QString logText() const { return log.ilLogDatei.join('\n'); }
};

// The sample customer of the demo installation's CSV, with an account owner.
QList<QPair<QString, QVariant>> baeckerei()
{
    // The values are picked for the steps they go through: a last name with an apostrophe for the
    // statement texts, a phone number with brackets and a slash for the clean-up, a discount of
    // 5.5 that reads back as 5.50, and complete bank data so that an account is made.
    return {{"ID", 1},
            {"CONTACTTYPE", 1},
            {"IMPORT_MODE", 0},
            {"CONTACTKIND", 2},
            {"NAME1", "Bäckerei Sonnenschein GmbH"},
            {"DISCOUNT", 5.5},
            {"INVOICELIMIT", 1000.0},
            {"MAIN_PERSON_SALUTATION", "Frau"},
            {"MAIN_PERSON_NAME2", "Anna"},
            {"MAIN_PERSON_NAME1", "O'Neil"},
            {"MAIN_ADDRESS_COMPANYNAME1", "Bäckerei Sonnenschein GmbH"},
            {"MAIN_ADDRESS_STREET", "Hauptstraße 5"},
            {"MAIN_ADDRESS_ZIPCODE", "80331"},
            {"MAIN_ADDRESS_CITY", "München"},
            {"MAIN_ADDRESS_COUNTRY", "DE"},
            {"MAIN_ADDRESS_PHONE1", "(089) 123/456"},
            {"BANKING_ACCOUNTOWNER", "Bäckerei Sonnenschein GmbH"},
            {"BANKING_IBAN", Iban},
            {"BANKING_SWIFT_BIC", "COBADEFFXXX"},
            {"BANKNAME", "Commerzbank"}};
}

TEST_F(Uebertragung, ANewCustomerGetsItsPersonAddressAccountAndNumber)
{
    stage("SYS_IMPORT_CONTACTS", baeckerei());
    // Gives the staged row its number and the ID of the contact to be made. The transfer then
    // inserts under that ID, so the test can read it before the staged row is removed.
    ASSERT_EQ(v->NummernPruefenBzwNeuVergeben(idaKunden, nkaKunden), 0);
    const qint64 k = zahl("select CONTACTID from SYS_IMPORT_CONTACTS where ID = 1");
    // The new contact must not reuse an ID of the demo's contacts, which the tests here address by
    // numbers up to 8.
    ASSERT_GT(k, 8);
    ASSERT_EQ(v->ImportDurchfuehren(idaKunden), 0) << logText().toStdString();

    const auto kontakt = zeile("BAS_CONTACTS", k);
    // The flag columns of this database hold -1 for yes and 0 for no, here and in the checks
    // below.
    EXPECT_EQ(kontakt["IMPORTED"], "-1");
    // Cast to text so that the stored scale is compared as well: 5.5 and 1000 have to come back
    // with two decimals each.
    EXPECT_EQ(text(QStringLiteral("select cast(DISCOUNT as varchar(20)) || '/' || cast(INVOICELIMIT as varchar(30)) "
                                  "from BAS_CONTACTS where ID = %1").arg(k)),
              "5.50/1000.00");
    EXPECT_EQ(kontakt["NAME1"], "Bäckerei Sonnenschein GmbH");
    EXPECT_EQ(kontakt["CONTACTTYPE"], "1");
    EXPECT_EQ(kontakt["IS_ACTIVE"], "-1");
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACTS_NUMERATIONS where CONTACTID = %1").arg(k)), 1);

    const auto person = zeile("BAS_CONTACT_PERSONS", kontakt["MAIN_PERSONID"].toLongLong());
    EXPECT_EQ(person["CONTACTID"], QString::number(k));
    EXPECT_EQ(person["NAME1"], "O'Neil");
    EXPECT_EQ(person["NAME2"], "Anna");
    EXPECT_EQ(person["AUTOCREATED"], "-1");
    EXPECT_EQ(person["RESPONSIBILITY"], "1");
    EXPECT_EQ(person["IMPORTED"], "-1");

    const auto adresse = zeile("BAS_CONTACT_ADDRESSES", kontakt["MAIN_ADDRESSID"].toLongLong());
    EXPECT_EQ(adresse["CONTACTID"], QString::number(k));
    EXPECT_EQ(adresse["PERSONID"], kontakt["MAIN_PERSONID"]);
    EXPECT_EQ(adresse["ADDRESS_KIND"], "1");
    EXPECT_EQ(adresse["ADDRESSFORMATID"], "3");
    // Staged as (089) 123/456. Brackets and slash become blanks, and no blank is left at the start
    // or in a doubled place.
    EXPECT_EQ(adresse["PHONE1"], "089 123 456");
    EXPECT_EQ(adresse["CITY"], "München");

    ASSERT_GT(kontakt["BANKING_ACCOUNTID"].toLongLong(), 0);
    const auto konto = zeile("BAS_BANKINGACCOUNTS", kontakt["BANKING_ACCOUNTID"].toLongLong());
    EXPECT_EQ(konto["BANKING_IBAN"], Iban);
    EXPECT_EQ(konto["BANKING_SWIFT_BIC"], "COBADEFFXXX");
    EXPECT_EQ(konto["BANKING_ACCOUNTOWNER"], "Bäckerei Sonnenschein GmbH");
    EXPECT_EQ(konto["BANKNAME"], "Commerzbank");
    // No country of the account is staged. The expected one agrees with the two letters the IBAN
    // begins with, as AT does for the second account in the clean-up test below.
    EXPECT_EQ(konto["COUNTRY"], "DE");
    // The label counts the accounts of the contact, so the first one is number 1; a contact that
    // already has one gets number 2.
    EXPECT_EQ(konto["LABEL"], "Bankkonto Nr. 1");
    EXPECT_EQ(konto["CONTACTID"], QString::number(k));
    for (const auto &[spalte, soll] : {std::pair{"ACCOUNT_TYPE", "1"}, {"KIND", "2"}, {"STATE", "-1"}, {"DEFAULT_ACCOUNT", "-1"}, {"DELETED", "0"}})
        EXPECT_EQ(konto[spalte], soll) << spalte;
    // The contact keeps its bank columns, since it has an account.
    EXPECT_EQ(kontakt["BANKING_IBAN"], Iban);

    // Staged rows are gone; no statement carried a staged value, the log masks the account.
    EXPECT_EQ(zahl("select count(*) from SYS_IMPORT_CONTACTS"), 0);
    // Without this the loop below would pass on an empty list, for instance when the hook was not
    // called.
    ASSERT_FALSE(texte.isEmpty());
    for (const QString &s : texte) {
        // Looks for the name both as it is and with the apostrophe doubled, the form it would take
        // as a literal inside a statement.
        EXPECT_FALSE(s.contains("O'Neil") || s.contains("O''Neil")) << s.toStdString();
        EXPECT_FALSE(s.contains(Iban)) << s.toStdString();
        EXPECT_FALSE(s.contains("Bäckerei")) << s.toStdString();
    }
    bool maskiert = false;
    for (int i = 0; i < v->vervIB_Script.Anzahl(); ++i) {
        const QString a = v->vervIB_Script.AlsText(i);
        EXPECT_FALSE(a.contains(Iban)) << a.toStdString();
        // The IBAN has 22 characters, so 18 stars and the last four digits remain. One statement
        // with it is enough, since not all of them carry the account.
        maskiert = maskiert || a.contains("******************3000");
    }
    EXPECT_TRUE(maskiert);
    EXPECT_TRUE(logText().contains("Datenimport")) << logText().toStdString();
}

TEST_F(Uebertragung, AVisualTransferNamesEachStageOfTheCustomerAndClosesItsWindow)
{
    // With windows on, the run may ask or tell the user something. Such requests are answered with
    // OK instead of waiting for a person.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    stage("SYS_IMPORT_CONTACTS", baeckerei());
    ASSERT_EQ(v->NummernPruefenBzwNeuVergeben(idaKunden, nkaKunden), 0);
    v->vervVisuelleVerarbeitung = true;
    // Starts as true, so that the final check fails if the helper never set it.
    bool offen = true;
    // The ASSERT inside the lambda ends just the lambda. The stages seen up to then are still
    // returned and compared.
    const QStringList stufen = stufenWaehrend([&] { ASSERT_EQ(v->ImportDurchfuehren(idaKunden), 0) << logText().toStdString(); }, offen);
    v->vervVisuelleVerarbeitung = false;
    EXPECT_EQ(stufen, (QStringList{QStringLiteral("Anzulegende Ansprechpartner ermitteln..."),
                                   QStringLiteral("Anzulegende Anschriften ermitteln..."),
                                   QStringLiteral("Anzulegende Bankverbindungen ermitteln...")}));
    EXPECT_FALSE(offen);
}

TEST_F(Uebertragung, APartialUpdateWritesOnlyTheReadColumnsAndLinksWhatTheRunMade)
{
    // An old edit stamp: the demo's own is of today and may fall into the import's second.
    for (const char *tabelle : {"BAS_CONTACTS", "BAS_CONTACT_ADDRESSES", "BAS_CONTACT_PERSONS"})
        sql(QStringLiteral("update %1 set EDITDATE = timestamp '2014-03-07 10:00:00' where ID = 1").arg(QLatin1String(tabelle)));
    const auto kontaktVorher = zeile("BAS_CONTACTS", 1);
    const auto adresseVorher = zeile("BAS_CONTACT_ADDRESSES", 1);
    const auto personVorher = zeile("BAS_CONTACT_PERSONS", 1);
    // NAME1 and TAXIDENTNO are staged with other values than the contact has, but are not among
    // the fields read below. A transfer that took all staged columns would change them.
    gefunden(1, 1, 3, {{"NAME1", "Anderer Name"}, {"MAIN_ADDRESS_PHONE1", "030 999999"}, {"PAYMENT_CONDITIONID", 2},
                       {"TAXIDENTNO", QVariant()}});
    // K-10003 gets a delivery address of its own.
    gefunden(2, 3, 3, {{"DEL_ADDRESS_ID", 0}, {"DEL_ADDRESS_COMPANYNAME1", "Alpenblick Lager"}, {"DEL_ADDRESS_COUNTRY", "AT"},
                       {"DEL_ADDRESS_ZIPCODE", "6020"}, {"DEL_ADDRESS_CITY", "Innsbruck"}});
    // The read field carries the ending _STR because the file delivers text; the value itself was
    // staged in PAYMENT_CONDITIONID. The transfer has to connect the two names.
    eingelesen(idaKunden, {"MAIN_ADDRESS_PHONE1", "PAYMENT_CONDITIONID_STR"});
    ASSERT_EQ(v->ImportDurchfuehren(idaKunden), 0) << logText().toStdString();

    const auto kontakt = zeile("BAS_CONTACTS", 1);
    QStringList geaendert = unterschiede(kontaktVorher, kontakt);
    geaendert.sort();
    QStringList soll{"EDITDATE", "EDITUSER", "IMPORTED"};
    // One staged payment condition is spread over eight columns of the contact, one per kind of
    // document, so 2 is expected in all of them and each counts as changed.
    for (const char *s : {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "DUNNINGS", "CREDITS", "PRI_INQUIR", "PURCH_ORD"})
        soll << QStringLiteral("PAYMENT_CONDITIONID_") + QLatin1String(s);
    soll.sort();
    // NAME1 and TAXIDENTNO were not read; INSERTDATE and NAME3 stay.
    EXPECT_EQ(geaendert, soll);
    EXPECT_EQ(kontakt["PAYMENT_CONDITIONID_INVOICES"], "2");
    EXPECT_EQ(kontakt["NAME3"], "Niederlassung Süd");
    EXPECT_EQ(kontakt["TAXIDENTNO"], "DE123456789");

    const auto adresse = zeile("BAS_CONTACT_ADDRESSES", 1);
    geaendert = unterschiede(adresseVorher, adresse);
    geaendert.sort();
    EXPECT_EQ(geaendert, (QStringList{"EDITDATE", "EDITUSER", "IMPORTED", "PHONE1"}));
    EXPECT_EQ(adresse["PHONE1"], "030 999999");
    // No field of the person was read, yet the person is linked to the contact: the three stamps
    // change and nothing else.
    geaendert = unterschiede(personVorher, zeile("BAS_CONTACT_PERSONS", 1));
    geaendert.sort();
    EXPECT_EQ(geaendert, (QStringList{"EDITDATE", "EDITUSER", "IMPORTED"}));

    const qint64 lieferung = zahl("select DEL_ADDRESSID from BAS_CONTACTS where ID = 3");
    // Address 4 was linked to contact 3 before. The new address may replace the delivery link
    // alone, so the main link is checked to be 4 still.
    EXPECT_NE(lieferung, 4);
    const auto neu = zeile("BAS_CONTACT_ADDRESSES", lieferung);
    EXPECT_EQ(neu["CONTACTID"], "3");
    EXPECT_EQ(neu["ADDRESS_KIND"], "2");
    EXPECT_EQ(neu["CITY"], "Innsbruck");
    EXPECT_EQ(neu["PERSONID"], "0");
    EXPECT_EQ(zahl("select MAIN_ADDRESSID from BAS_CONTACTS where ID = 3"), 4);
}

TEST_F(Uebertragung, ACompleteUpdateResetsWhatTheFileDidNotDeliverAndDiscardedRowsWriteNothing)
{
    const auto vorher = zeile("BAS_CONTACTS", 1);
    const auto adressen = zeile("BAS_CONTACT_ADDRESSES", 1);
    gefunden(1, 1, 4, {{"NAME1", "Verworfen"}});
    // The one staged row is to be discarded, so there is nothing to transfer. That has its own
    // code, -5, apart from success and from failure.
    ASSERT_EQ(v->ImportDurchfuehren(idaKunden), -5);
    EXPECT_EQ(zeile("BAS_CONTACTS", 1), vorher);
    EXPECT_EQ(zeile("BAS_CONTACT_ADDRESSES", 1), adressen);

    sql("delete from SYS_IMPORT_CONTACTS");
    // Mode 2 writes all columns of the contact. TAXIDENTNO and NAME3 are not staged and become
    // null, while date and user of the first entry are kept, since they tell who made the record
    // and not what the file says.
    gefunden(1, 1, 2, {{"NAME1", "Müller Haustechnik GmbH"}, {"CONTACTKIND", 2}, {"CONTACTNO", "K-10001"}});
    ASSERT_EQ(v->ImportDurchfuehren(idaKunden), 0) << logText().toStdString();
    const auto nachher = zeile("BAS_CONTACTS", 1);
    EXPECT_EQ(nachher["TAXIDENTNO"], "<null>");
    EXPECT_EQ(nachher["NAME3"], "<null>");
    EXPECT_EQ(nachher["INSERTDATE"], vorher["INSERTDATE"]);
    EXPECT_EQ(nachher["INSERTUSER"], vorher["INSERTUSER"]);
    EXPECT_EQ(nachher["NAME1"], "Müller Haustechnik GmbH");
    EXPECT_EQ(nachher["CONTACTNO"], "K-10001");
    // Person 1 is the main and the delivery person: written once, as the main person.
    const auto person = zeile("BAS_CONTACT_PERSONS", 1);
    EXPECT_EQ(person["RESPONSIBILITY"], "1");
    EXPECT_EQ(person["AUTOCREATED"], "-1");
    EXPECT_EQ(person["CONTACTID"], "1");
}

TEST_F(Uebertragung, TheCleanUpsTouchOnlyTheRecordsOfTheRun)
{
    // Contact 5 and address 6 get values the clean-ups would mend, but neither belongs to the run.
    // They show a clean-up that works on the whole table instead of the transferred rows.
    sql("update BAS_CONTACTS set DISCOUNT = 150, INVOICELIMIT = -20 where ID = 5");
    sql("update BAS_CONTACT_ADDRESSES set PHONE1 = '(040) 1/2' where ID = 6");
    auto a = baeckerei();
    // Changes the copied sample in place: a discount of 150 must end at 100, a credit limit of
    // -500 at 500. The second customer's discount of -5 must end at 0.
    for (auto &[spalte, w] : a) {
        if (spalte == QLatin1String("DISCOUNT"))
            w = 150.0;
        else if (spalte == QLatin1String("INVOICELIMIT"))
            w = -500.0;
    }
    a.append(qMakePair(QStringLiteral("MAIN_ADDRESS_FAX"), QVariant(QStringLiteral("  (030)   123//456  "))));
    stage("SYS_IMPORT_CONTACTS", a);
    // Bank data without a bank name: no account.
    stage("SYS_IMPORT_CONTACTS", {{"ID", 2}, {"CONTACTTYPE", 1}, {"IMPORT_MODE", 0}, {"NAME1", "Ohne Bank"}, {"DISCOUNT", -5.0},
                                  {"MAIN_ADDRESS_COUNTRY", "DE"}, {"BANKING_ACCOUNTOWNER", "X"}, {"BANKING_IBAN", Iban},
                                  {"BANKING_SWIFT_BIC", "COBADEFFXXX"}});
    ASSERT_EQ(v->NummernPruefenBzwNeuVergeben(idaKunden, nkaKunden), 0);
    // A second account for K-10001, an Austrian one.
    gefunden(3, 1, 3, {{"BANKING_ACCOUNTID", 0}, {"BANKING_ACCOUNTOWNER", "Müller"}, {"BANKING_IBAN", "AT611904300234573201"},
                       {"BANKING_SWIFT_BIC", "BKAUATWW"}, {"BANKNAME", "Bank Austria"}});
    // Read before the transfer, which removes the staged rows and with them the way from staging
    // ID to contact ID.
    const qint64 k1 = zahl("select CONTACTID from SYS_IMPORT_CONTACTS where ID = 1");
    const qint64 k2 = zahl("select CONTACTID from SYS_IMPORT_CONTACTS where ID = 2");
    eingelesen(idaKunden, {"BANKING_IBAN", "BANKING_SWIFT_BIC", "BANKNAME", "BANKING_ACCOUNTOWNER"});
    // One run with two new customers and an update, so the clean-ups meet a customer with an
    // account, one without and one that gets a second.
    ASSERT_EQ(v->ImportDurchfuehren(idaKunden), 0) << logText().toStdString();

    EXPECT_EQ(text(QStringLiteral("select cast(DISCOUNT as varchar(20)) from BAS_CONTACTS where ID = %1").arg(k1)), "100.00");
    EXPECT_EQ(text(QStringLiteral("select cast(INVOICELIMIT as varchar(30)) from BAS_CONTACTS where ID = %1").arg(k1)), "500.00");
    EXPECT_EQ(text(QStringLiteral("select cast(DISCOUNT as varchar(20)) from BAS_CONTACTS where ID = %1").arg(k2)), "0.00");
    EXPECT_EQ(text("select cast(DISCOUNT as varchar(20)) from BAS_CONTACTS where ID = 5"), "150.00");
    EXPECT_EQ(text("select cast(INVOICELIMIT as varchar(30)) from BAS_CONTACTS where ID = 5"), "-20.00");
    EXPECT_EQ(text("select PHONE1 from BAS_CONTACT_ADDRESSES where ID = 6"), "(040) 1/2");
    EXPECT_EQ(text(QStringLiteral("select A.FAX from BAS_CONTACT_ADDRESSES A join BAS_CONTACTS C on C.MAIN_ADDRESSID = A.ID "
                                  "where C.ID = %1").arg(k1)),
              "030 123 456");

    EXPECT_EQ(zahl(QStringLiteral("select BANKING_ACCOUNTID from BAS_CONTACTS where ID = %1").arg(k2)), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_BANKINGACCOUNTS where CONTACTID = %1").arg(k2)), 0);
    // A contact without an account must not keep half of the bank data either, so all six columns
    // are expected to be null. coalesce turns null into a text, because text() would give an empty
    // string for it.
    for (const char *s : {"BANKING_ACCOUNTOWNER", "BANKING_IBAN", "BANKING_SWIFT_BIC", "BANKNAME", "BANKCODE", "BANKING_ACCOUNTNO"})
        EXPECT_EQ(text(QStringLiteral("select coalesce(%1, '<null>') from BAS_CONTACTS where ID = %2").arg(QLatin1String(s)).arg(k2)),
                  "<null>")
            << s;

    const qint64 zweites = zahl("select BANKING_ACCOUNTID from BAS_CONTACTS where ID = 1");
    const auto konto = zeile("BAS_BANKINGACCOUNTS", zweites);
    EXPECT_EQ(konto["LABEL"], "Bankkonto Nr. 2");
    EXPECT_EQ(konto["COUNTRY"], "AT");
    EXPECT_EQ(konto["CONTACTID"], "1");
    EXPECT_EQ(zahl("select count(*) from BAS_BANKINGACCOUNTS where CONTACTID = 1"), 2);
}

TEST_F(Uebertragung, StagedPersonsAndTheIndividualFieldsTheyFill)
{
    // A three-letter code and a country name both become the two-letter code. A name that matches
    // no country is written as null, not as the text itself.
    const QList<std::pair<const char *, QVariant>> faelle{{"DEU", "DE"}, {"Deutschland", "DE"}, {"Atlantis", QVariant()}};
    QList<qint64> ids;
    int n = 0;
    for (const auto &[land, soll] : faelle) {
        // A row of mode 1 brings the ID it will have in the target table. It is drawn beforehand
        // and kept, to find the person after the staged row is gone.
        ids << neueID("BAS_CONT_PERS_PRIMARYKEY");
        // The entries of a braced list are evaluated from left to right, so the later uses of n
        // see the value ++n produced. The first person is staged with responsibility 5 and must
        // end with 1, the other two keep their 3.
        stage("SYS_IMPORT_PERSONS", {{"ID", ++n}, {"IMPORT_MODE", 1}, {"PERSONID", ids.last()}, {"CONTACTID", 2},
                                     {"RESPONSIBILITY", n == 1 ? 5 : 3}, {"NAME1", QStringLiteral("Person %1").arg(n)},
                                     {"PRIV_COUNTRY", land}});
    }
    ASSERT_EQ(v->ImportDurchfuehren(idaAnsprechpartner), 0) << logText().toStdString();
    for (int i = 0; i < faelle.size(); ++i) {
        const auto p = zeile("BAS_CONTACT_PERSONS", ids[i]);
        EXPECT_EQ(p["PRIV_COUNTRY"], faelle[i].second.isNull() ? QStringLiteral("<null>") : faelle[i].second.toString()) << i;
        EXPECT_EQ(p["RESPONSIBILITY"], i == 0 ? "1" : "3");
        EXPECT_EQ(p["CONTACTID"], "2");
        EXPECT_EQ(p["IMPORTED"], "-1");
    }
    EXPECT_EQ(zahl("select count(*) from SYS_IMPORT_PERSONS"), 0);

    // A staged address naming no person fails and stays staged; mended, it is written.
    const qint64 a = neueID("BAS_CONT_ADDR_PRIMARYKEY");
    stage("SYS_IMPORT_ADDRESSES", {{"ID", 1}, {"IMPORT_MODE", 1}, {"ADDRESSID", a}, {"CONTACTID", 2}, {"ADDRESS_KIND", 2},
                                   {"PERSONID", 999999}, {"COUNTRY", "AT"}, {"ZIPCODE", "6020"}, {"CITY", " Innsbruck "},
                                   {"PHONE1", "(0512) 1/2"}});
    // Person 999999 does not exist, so the insert fails. The run reports -4, undoes its writes and
    // leaves the staged row in place, which allows the repeat below after the row was mended.
    EXPECT_EQ(v->ImportDurchfuehren(idaAnschriften), -4);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_ADDRESSES where ID = %1").arg(a)), 0);
    EXPECT_EQ(zahl("select count(*) from SYS_IMPORT_ADDRESSES"), 1);
    sql("update SYS_IMPORT_ADDRESSES set PERSONID = 3");
    ASSERT_EQ(v->ImportDurchfuehren(idaAnschriften), 0) << logText().toStdString();
    const auto adresse = zeile("BAS_CONTACT_ADDRESSES", a);
    EXPECT_EQ(adresse["COUNTRY"] + "|" + adresse["CITY"] + "|" + adresse["PHONE1"] + "|" + adresse["PERSONID"], "AT|Innsbruck|0512 1 2|3");

    // INDIVIDUAL05 of a customer is row 5, of a supplier row 25. A field the import switches on
    // gets the caption a field ticked in the settings gets; it kept "(nicht aktiviert)", which
    // the contact editor showed beside the field. A caption the firm gave stays.
    sql("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Region' where ID = 25");
    // The same staging column leads to two rows of the field table: customers use rows from 1,
    // suppliers rows 20 further on. The row after each, 6 and 26, is checked as well, so that a
    // field next to the wanted one is not switched on by mistake.
    for (const auto &[art, zeileNr] : {std::pair{idaKunden, 5}, std::pair{idaLieferanten, 25}}) {
        neuerVorgang();
        // The staging ID is derived from the row number, 15 and 35, and the ID in the master data
        // comes from the generator, so the two passes do not meet.
        stage("SYS_IMPORT_CONTACTS", {{"ID", 10 + zeileNr}, {"CONTACTTYPE", art == idaKunden ? 1 : 2}, {"IMPORT_MODE", 1},
                                      {"CONTACTID", neueID("BAS_CONT_PRIMARYKEY")}, {"NAME1", "Individuell"},
                                      {"INDIVIDUAL05", "x"}});
        ASSERT_EQ(v->ImportDurchfuehren(art), 0) << logText().toStdString();
        EXPECT_EQ(zahl(QStringLiteral("select ISACTIVE from SYS_INDIVIDUAL_FIELDS where ID = %1").arg(zeileNr)), -1);
        EXPECT_EQ(zahl(QStringLiteral("select ISACTIVE from SYS_INDIVIDUAL_FIELDS where ID = %1").arg(zeileNr + 1)), 0);
        EXPECT_EQ(text(QStringLiteral("select LABEL from SYS_INDIVIDUAL_FIELDS where ID = %1").arg(zeileNr)),
                  zeileNr == 5 ? QStringLiteral("Individuelles Feld 05") : QStringLiteral("Region"));
        EXPECT_EQ(text(QStringLiteral("select LABEL from SYS_INDIVIDUAL_FIELDS where ID = %1").arg(zeileNr + 1)),
                  QStringLiteral("(nicht aktiviert)"));
    }
    // A company that lacks the row gets it.
    sql("delete from SYS_INDIVIDUAL_FIELDS where ID = 7");
    neuerVorgang();
    stage("SYS_IMPORT_CONTACTS", {{"ID", 50}, {"CONTACTTYPE", 1}, {"IMPORT_MODE", 1}, {"CONTACTID", neueID("BAS_CONT_PRIMARYKEY")},
                                  {"NAME1", "Sieben"}, {"INDIVIDUAL07", "y"}});
    ASSERT_EQ(v->ImportDurchfuehren(idaKunden), 0);
    // The row is made anew with field type 1, the customer's kind, and is active at once, as it
    // would be had it been there from the start.
    EXPECT_EQ(text("select FIELD_TYPE || '/' || ISACTIVE from SYS_INDIVIDUAL_FIELDS where ID = 7"), "1/-1");
}

TEST_F(Uebertragung, AFailingStatementTakesTheKindBackAndASecondPressWritesEverythingOnce)
{
    stage("SYS_IMPORT_CONTACTS", baeckerei());
    ASSERT_EQ(v->NummernPruefenBzwNeuVergeben(idaKunden, nkaKunden), 0);
    // The main address names a person that does not exist.
    sql("update SYS_IMPORT_CONTACTS set MAIN_ADDRESS_ID = gen_id(BAS_CONT_ADDR_PRIMARYKEY, 1), MAIN_ADDRESS_PERSONID = 999999");
    // Snapshots of the staged row, the counts and a contact outside the run. All three must be
    // unchanged after the failure, or a second attempt would start from half-done work.
    const auto gestagt = zeile("SYS_IMPORT_CONTACTS", 1);
    const auto vorher = anzahlen();
    const auto demo = zeile("BAS_CONTACTS", 1);
    ASSERT_EQ(v->ImportDurchfuehren(idaKunden), -4);
    EXPECT_EQ(anzahlen(), vorher);
    EXPECT_EQ(zeile("BAS_CONTACTS", 1), demo);
    EXPECT_EQ(zeile("SYS_IMPORT_CONTACTS", 1), gestagt);
    // The log names the statement that failed and the value that caused it, so the user can find
    // the row, but the account number stays masked even there.
    EXPECT_TRUE(logText().contains("insert into BAS_CONTACT_ADDRESSES")) << logText().toStdString();
    EXPECT_TRUE(logText().contains("999999"));
    EXPECT_FALSE(logText().contains(Iban));

    // With both columns back at 0 the transfer makes its own address for the main person. The rest
    // of the staged row is untouched since the failure, so this is the plain repeat a user would
    // do.
    sql("update SYS_IMPORT_CONTACTS set MAIN_ADDRESS_PERSONID = 0, MAIN_ADDRESS_ID = 0");
    ASSERT_EQ(v->ImportDurchfuehren(idaKunden), 0) << logText().toStdString();
    const auto nachher = anzahlen();
    // Exactly one row more than before the failed attempt in each of the five tables: leftovers of
    // the first run would make it two.
    for (int i = 0; i < nachher.size(); ++i)
        EXPECT_EQ(nachher[i], vorher[i] + 1) << i;
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where NAME1 = 'Bäckerei Sonnenschein GmbH'"), 1);
}

TEST_F(Uebertragung, WithoutTheRightNothingIsWritten)
{
    stage("SYS_IMPORT_CONTACTS", baeckerei());
    ASSERT_EQ(v->NummernPruefenBzwNeuVergeben(idaKunden, nkaKunden), 0);
    const auto vorher = anzahlen();
    verweigert << "xKunden_Neu";
    ScriptedResponder d(ferolt::ui::ButtonOk);
    EXPECT_EQ(v->ImportDurchfuehren(idaKunden), -1);
    ASSERT_EQ(d.requests().size(), 1);
    EXPECT_EQ(anzahlen(), vorher);
    EXPECT_EQ(zahl("select count(*) from SYS_IMPORT_CONTACTS"), 1);
    // Still 0, so the right is checked before the run hands out IDs to the staged rows.
    EXPECT_EQ(zahl("select MAIN_PERSON_ID from SYS_IMPORT_CONTACTS"), 0);

    // An update needs the right to edit, not to make.
    verweigert = QStringList{"xKunden_Neu", "xKunden_Ansprechpartner_Neu", "xKunden_Adressen_Neu"};
    sql("delete from SYS_IMPORT_CONTACTS");
    neuerVorgang();
    gefunden(1, 1, 3, {{"MAIN_ADDRESS_PHONE1", "1"}});
    EXPECT_EQ(v->ImportDurchfuehren(idaKunden), 0) << logText().toStdString();
    verweigert = QStringList{"xKunden_Adressen_Bearbeiten"};
    gefunden(2, 1, 3, {{"MAIN_ADDRESS_PHONE1", "2"}});
    // Refusing the right for the addresses alone stops the whole transfer. It does not write the
    // contact and leave out the address.
    EXPECT_EQ(v->ImportDurchfuehren(idaKunden), -1);
}

TEST_F(Uebertragung, TheSummaryCountsTheKindsRowsPerMode)
{
    for (int i = 1; i <= 12; ++i)
        stage("SYS_IMPORT_CONTACTS", {{"ID", i}, {"CONTACTTYPE", 1}, {"IMPORT_MODE", 1}});
    // Mode 0 appears in the summary as no entry, and the row of mode 4 belongs to a supplier. It
    // must not be counted for the customers, which the check for "Verwerfen" proves.
    stage("SYS_IMPORT_CONTACTS", {{"ID", 13}, {"CONTACTTYPE", 1}, {"IMPORT_MODE", 0}});
    stage("SYS_IMPORT_CONTACTS", {{"ID", 14}, {"CONTACTTYPE", 2}, {"IMPORT_MODE", 4}});
    // The summary is a callable that can be unset, so it is tested before it is called.
    ASSERT_TRUE(v->ImportModusZusammenfassungProtokollieren);
    v->ImportModusZusammenfassungProtokollieren(idaKunden);
    EXPECT_TRUE(logText().contains("Import-Modus \"Neu eintragen\": 12 Datensätze")) << logText().toStdString();
    EXPECT_TRUE(logText().contains("Import-Modus \"(keine Angabe)\": 1 Datensätze"));
    EXPECT_FALSE(logText().contains("Verwerfen"));
    // Kinds without a transfer count as done; their staged rows go.
    stage("SYS_IMPORT_CONTACTS", {{"ID", 20}, {"CONTACTTYPE", 3}, {"IMPORT_MODE", 1}});
    EXPECT_EQ(v->ImportDurchfuehren(idaInteressenten), 0);
    EXPECT_EQ(zahl("select count(*) from SYS_IMPORT_CONTACTS where CONTACTTYPE = 3"), 0);
    // 12 + 1 + 1 rows remain of the first 14. Removing the staged rows of one kind must not touch
    // those of another.
    EXPECT_EQ(zahl("select count(*) from SYS_IMPORT_CONTACTS"), 14);
    EXPECT_EQ(v->ImportDurchfuehren(idaKeineAngabe), -2);
}

// The shipped customer sample through staging and the processing run into the master data,
// read by a second attachment after the commit.
TEST_F(Uebertragung, FromTheFileToTheMasterData)
{
    const QString pfad = firma.programm.path() + "/Import/Beispiele/Kunden_Beispiel.csv";
    ASSERT_TRUE(QFile::exists(pfad));
    ScriptedResponder d(ferolt::ui::ButtonOk);
    // The reading half of the import works on the same transaction and log as the processing run
    // v. It fills the staging table that v then reads.
    TImportVorgang import(t.get(), &log);
    import.VisuellerImport = false;
    QTabWidget tabs;
    import.ImportDatenArtSetzen(idaKunden);
    import.ImportDatenFormatSetzen(idfCSV);
    import.ImportDateiSetzen(pfad);
    import.QuellStringGridsVorbereiten(&tabs);
    import.QuellStringGridAktualisieren(true);
    import.FeldzuordnungZuruecksetzen();
    import.ZielStringGridVorbereiten();
    // Every column but the number and the category, which would need a value mapping of its own.
    const QStringList felder{"", "NAME1", "MAIN_PERSON_SALUTATION_STR", "MAIN_PERSON_NAME2", "MAIN_PERSON_NAME1", "MAIN_ADDRESS_STREET",
                             "MAIN_ADDRESS_ZIPCODE", "MAIN_ADDRESS_CITY", "MAIN_ADDRESS_COUNTRY_STR", "MAIN_ADDRESS_PHONE1", "DISCOUNT", "",
                             "BANKING_ACCOUNTOWNER", "BANKING_IBAN", "BANKING_SWIFT_BIC", "BANKNAME"};
    // The names are matched to columns by position. A sample file with a column more or less would
    // shift them all, so the test stops here.
    ASSERT_EQ(import.QuellFelder().size(), felder.size());
    // Positions 0 and 11 are empty and stay unassigned. The index passed on is the field's own
    // ifFeldIndex, not i, because the two differ when a column has no heading.
    for (int i = 0; i < felder.size(); ++i)
        if (!felder.at(i).isEmpty())
            ASSERT_TRUE(import.QuellFeldZuordnen(felder.at(i), import.QuellFelder().at(i).ifFeldIndex)) << felder.at(i).toStdString();
    ASSERT_EQ(import.EinlesenUndZwischenspeichern(), 0) << logText().toStdString();

    // The processing run has to know which fields the file delivered, because a partial update
    // writes these and no others.
    v->vervEingeleseneFelder = import.EingeleseneFelder();
    // The list of fields offered for finding duplicates is replaced by the firm name, so the
    // choice made below refers to this one field.
    v->vervDublettenFelder[idaKunden - 1].clear();
    TImportFeld name;
    name.ifFeldName = "NAME1";
    name.ifFeldAlias = "Kontakt: Firmenname";
    v->vervDublettenFelder[idaKunden - 1] << name;
    v->SetzeDurchzufuehrungskennzeichenDublettensuche(idaKunden, true);
    v->SetzeAusgewaehlteDublettenFelder(idaKunden, "1");
    // A customer found by its name is updated with the read fields instead of being entered again.
    // In this file that happens for one row, contact 1, which the summary in the log confirms.
    v->SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenNurEingeleseneFelder);
    ASSERT_EQ(v->VerfuegbarkeitDerVerarbeitungsoptionenPruefen(), 0);
    for (int i : {0, 1, 2, 5})
        v->vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaKunden][size_t(i)].vsDurchfuehren = true;
    // Sets the kind of contact by a test on the firm name: longer than 0 characters gives 2, a
    // company, otherwise 1, a private customer. The row without a firm must therefore end as kind
    // 1.
    TDatenZuordnungsoptionen art;
    art.dzoZuordnungsoption = dzoAndereFelder;
    art.dzoQuellfeld = "NAME1";
    art.dzoTextPruefArt = tpaLaengeGroesser0;
    art.dzoZielWert = "2";
    art.dzoZielWertSonst = "1";
    v->ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, art);
    v->LaenderWertelistenErstellen(idaKunden);
    v->LaenderWertezuordnungsoptionenVerarbeiten(idaKunden);
    ASSERT_EQ(v->VerarbeitungDurchfuehren(idaKunden), 0) << logText().toStdString();
    // Read after the processing and before the transfer. The entry date in it must still stand
    // after the commit.
    const auto vorher = zeile("BAS_CONTACTS", 1);
    ASSERT_EQ(v->ImportDurchfuehren(idaKunden), 0) << logText().toStdString();
    EXPECT_TRUE(logText().contains("Import-Modus \"Aktualisieren (teilweise)\": 1 Datensätze")) << logText().toStdString();
    // The second attachment below sees committed rows alone, so everything is compared after this
    // point and through that attachment.
    t->commit();

    db::FbConnection zweite;
    zweite.attach(c()->params());
    const auto lesen = [&](const QString &select) { return zweitLesen(zweite, select); };
    // One joined row proves the links too: it appears just when person, address and account are
    // found through the IDs stored in the contact.
    EXPECT_EQ(lesen("select C.CONTACTNO || '|' || cast(C.DISCOUNT as varchar(20)) || '|' || P.NAME1 || '|' || A.PHONE1 || '|' || "
                    "B.BANKING_IBAN || '|' || B.LABEL from BAS_CONTACTS C join BAS_CONTACT_PERSONS P on P.ID = C.MAIN_PERSONID "
                    "join BAS_CONTACT_ADDRESSES A on A.ID = C.MAIN_ADDRESSID join BAS_BANKINGACCOUNTS B on B.ID = C.BANKING_ACCOUNTID "
                    "where C.NAME1 = 'Bäckerei Sonnenschein GmbH'"),
              "K-10006|5.50|O'Neil|089 123 456|DE89370400440532013000|Bankkonto Nr. 1");
    // The account holder, IBAN, BIC and bank of the file, on the contact and on its default account.
    const QString bank = QStringLiteral("Bäckerei Sonnenschein GmbH|DE89370400440532013000|COBADEFFXXX|Commerzbank");
    EXPECT_EQ(lesen("select BANKING_ACCOUNTOWNER || '|' || BANKING_IBAN || '|' || BANKING_SWIFT_BIC || '|' || BANKNAME "
                    "from BAS_CONTACTS where NAME1 = 'Bäckerei Sonnenschein GmbH'"),
              bank);
    EXPECT_EQ(lesen("select B.BANKING_ACCOUNTOWNER || '|' || B.BANKING_IBAN || '|' || B.BANKING_SWIFT_BIC || '|' || B.BANKNAME "
                    "from BAS_BANKINGACCOUNTS B join BAS_CONTACTS C on C.ID = B.CONTACTID "
                    "where C.NAME1 = 'Bäckerei Sonnenschein GmbH' and B.DEFAULT_ACCOUNT = -1 and B.ID = C.BANKING_ACCOUNTID"),
              bank);
    // The row without a firm is a private customer of its own; the one without a holder has no account.
    EXPECT_EQ(lesen("select C.CONTACTNO || '|' || C.CONTACTKIND || '|' || A.COUNTRY || '|' || coalesce(C.BANKING_ACCOUNTID, 0) "
                    "from BAS_CONTACTS C join BAS_CONTACT_PERSONS P on P.ID = C.MAIN_PERSONID "
                    "join BAS_CONTACT_ADDRESSES A on A.ID = C.MAIN_ADDRESSID where P.NAME1 = 'Mustermann'"),
              "K-10007|1|DE|0");
    EXPECT_EQ(lesen("select PHONE1 from BAS_CONTACT_ADDRESSES where ID = 1"), "030 999999");
    EXPECT_EQ(lesen("select NAME3 || '|' || IMPORTED from BAS_CONTACTS where ID = 1"), "Niederlassung Süd|-1");
    EXPECT_EQ(lesen("select count(*) from BAS_CONTACTS where NAME1 = 'Müller Haustechnik GmbH'"), "1");
    EXPECT_EQ(lesen("select count(*) from SYS_IMPORT_CONTACTS"), "0");
    EXPECT_EQ(lesen("select count(*) from BAS_CONTACTS_NUMERATIONS N join BAS_CONTACTS C on C.ID = N.CONTACTID "
                    "where C.CONTACTNO = 'K-10006'"),
              "1");
    EXPECT_EQ(lesen("select INSERTDATE from BAS_CONTACTS where ID = 1"), vorher["INSERTDATE"]);
    zweite.detach();
    // The test ended the transaction with its commit; it is started again so that the fixture ends
    // in its usual state.
    t->start();
}

// ---- prices -------------------------------------------------------------------------------

class Preisuebertragung : public Uebertragung
{
protected:
    TGrundEinstellungen *g = nullptr;
    // A copy of the settings as they were. The settings object belongs to the whole program and
    // the tests change it in place, so it is put back in TearDown.
    TGrundEinstellungen vorher;
    void SetUp() override
    {
        Uebertragung::SetUp();
        // A failed ASSERT in the base SetUp returns to here and not out of the test. Without this
        // check the settings would be read on a company that was not made.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Global()->glKonfiguration && Global()->glKonfiguration->GrundEinstellungen());
        g = Global()->glKonfiguration->GrundEinstellungen();
        vorher = *g;
        // Gross is the leading price for sales and the net price is derived from it: at 19 % a
        // staged 11.90 becomes 10.00 net. Tests that need the other direction set paNetto
        // themselves.
        g->PreisArtVorgang = paBrutto;
        g->NachkommaStellenEinzelpreis = 2;
    }
    void TearDown() override
    {
        // g is null when SetUp stopped early, and then there is nothing to put back. The settings
        // are restored before the base class releases the session they belong to.
        if (g)
            *g = vorher;
        Uebertragung::TearDown();
    }
    void preis(int id, int typ, const QList<QPair<QString, QVariant>> &werte)
    {
        // Type 1 is a purchase price, type 2 a sale price. Mode and price ID start at 0, so it is
        // left to the preparation to decide between a new price, an update and a discarded row.
        QList<QPair<QString, QVariant>> z{{"ID", id}, {"PRICETYPE", typ}, {"IMPORT_MODE", 0}, {"PRICEID", 0}};
        z << werte;
        stage("SYS_IMPORT_PRICES", z);
    }
    qint8 vorbereitenUndUebertragen(TImportDatenArt art)
    {
        // The transfer relies on the mode, price ID, product and currency that the preparation
        // writes into the staged rows. When that fails, its code is returned and nothing is
        // transferred.
        const qint8 r = v->PreisDatensaetzeVerarbeiten(art);
        if (r != 0)
            return r;
        return v->ImportDurchfuehren(art);
    }
    double zahlD(const QString &s) { return wert(s).toDouble(); }
};

// A price for a product that does not exist is named to the user, not only in the log.
TEST_F(Preisuebertragung, PricesWithoutAProductAreNamedInAHint)
{
    preis(1, 2, {{"PRODUCTNO", "P-30001"}, {"PRICELISTID", 1}, {"PRICE_GROSS", 11.90}});
    preis(2, 2, {{"PRODUCTNO", "X-9"}, {"PRICELISTID", 1}, {"PRICE_GROSS", 5.00}});
    eingelesen(idaVKPreise, {"PRODUCTNO", "PRICE_GROSS"});
    // The hint belongs to the visual run. It is switched on after staging, and the responder
    // counts the windows: one for the whole run, not one per row.
    v->vervVisuelleVerarbeitung = true;
    ScriptedResponder d(ferolt::ui::ButtonOk);
    ASSERT_EQ(v->PreisDatensaetzeVerarbeiten(idaVKPreise), 0);
    ASSERT_EQ(d.requests().size(), 1);
    EXPECT_EQ(d.last().text, QStringLiteral("1 Preis-Datensätze können keinem Produkt zugeordnet werden und werden nicht importiert "
                                            "(Einzelheiten im Importprotokoll).\n\r\n\rBetroffen: Datensatz Nr. 2 (\"X-9\")."));
    // A row without a product gets mode 4, so the transfer that follows will leave it out.
    EXPECT_EQ(zahl("select IMPORT_MODE from SYS_IMPORT_PRICES where ID = 2"), 4);
}

TEST_F(Preisuebertragung, GrossBasedSalePricesAreMatchedDerivedAndFollowedUp)
{
    // The number is staged in lower case while the product has P-30001. It must be found
    // regardless of case.
    preis(1, 2, {{"PRODUCTNO", "p-30001"}, {"PRICELISTID", 1}, {"PRICE_GROSS", 11.90}});
    // Same product, price list and empty quantity as the row before. The first one takes the
    // stored price 1, so this one must become a new price and not a second update of the same row.
    preis(2, 2, {{"PRODUCTNO", "P-30001"}, {"PRICELISTID", 1}, {"PRICE_GROSS", 13.09}});
    preis(3, 2, {{"PRODUCTNO", "X-9"}, {"PRICELISTID", 1}, {"PRICE_GROSS", 5.00}});
    eingelesen(idaVKPreise, {"PRODUCTNO", "PRICE_GROSS"});
    // The product's default sale price is emptied, so that a value found there later can have come
    // from the transfer alone.
    sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = 0 where ID = 1");
    const qint64 historie = zahl("select count(*) from BAS_PRODUCTS_PRICES_HISTORY");
    ASSERT_EQ(v->PreisDatensaetzeVerarbeiten(idaVKPreise), 0);
    // Read from the left: partial update, price 1, product 1, no contact (-1), currency 1 and VAT
    // code 1. None of these was staged with a meaningful value; the preparation filled them in.
    EXPECT_EQ(text("select IMPORT_MODE || '/' || PRICEID || '/' || PRODUCTID || '/' || CONTACTID || '/' || CURRENCY || '/' || VATCODE "
                   "from SYS_IMPORT_PRICES where ID = 1"),
              "3/1/1/-1/1/1");
    EXPECT_EQ(zahl("select IMPORT_MODE from SYS_IMPORT_PRICES where ID = 2"), 1);
    EXPECT_GT(zahl("select PRICEID from SYS_IMPORT_PRICES where ID = 2"), 2);
    EXPECT_EQ(text("select IMPORT_MODE || '/' || PRODUCTID from SYS_IMPORT_PRICES where ID = 3"), "4/0");
    EXPECT_EQ(log.ilLogDatei.filter("Der Preis-Datensatz Nr. 3").size(), 1);
    EXPECT_TRUE(logText().contains("Der Preis-Datensatz Nr. 3 kann keinem Produkt zugeordnet werden. Die angegebene Produktnummer "
                                   "\"X-9\" existiert nicht."))
        << logText().toStdString();

    ASSERT_EQ(v->ImportDurchfuehren(idaVKPreise), 0) << logText().toStdString();
    EXPECT_NEAR(zahlD("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = 1"), 11.9, 1e-9);
    // 11.90 / 1.19 = 10.00. The check is made with a small tolerance because prices are stored as
    // floating point numbers.
    EXPECT_NEAR(zahlD("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = 1"), 10.0, 1e-9);
    EXPECT_EQ(text("select cast(QUANTITY as varchar(20)) || '/' || PRICELISTID || '/' || IMPORTED from BAS_PRODUCTS_PRICES where ID = 1"),
              "0.00/1/-1");
    // IDs rise, so the highest one belongs to the price this run has added. It got quantity 1,
    // since quantity 0 in the same list is already held by price 1.
    const qint64 neu = zahl("select max(ID) from BAS_PRODUCTS_PRICES");
    EXPECT_EQ(text(QStringLiteral("select cast(QUANTITY as varchar(20)) || '/' || PRICETYPE || '/' || CONTACTID || '/' || PRODUCTID "
                                  "from BAS_PRODUCTS_PRICES where ID = %1").arg(neu)),
              "1.00/2/-1/1");
    EXPECT_NEAR(zahlD(QStringLiteral("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = %1").arg(neu)), 13.09, 1e-9);
    EXPECT_NEAR(zahlD(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = %1").arg(neu)), 11.0, 1e-9);
    EXPECT_NE(zahlD("select coalesce(DEFAULTSALEPRICE, 0) from BAS_PRODUCTS where ID = 1"), 0.0);
    EXPECT_GT(zahl("select count(*) from BAS_PRODUCTS_PRICES_HISTORY"), historie);
    EXPECT_EQ(zahl("select count(*) from SYS_IMPORT_PRICES"), 0);
    for (const QString &t : texte) {
        // Searches for the staged prices and the product number in the statements themselves. They
        // may reach the database as bound values, not as part of the text.
        EXPECT_FALSE(t.contains("11.9") || t.contains("13.09") || t.contains("P-30001")) << t.toStdString();
    }
}

TEST_F(Preisuebertragung, CalculatedPricesPurchasePricesWithoutSupplierAndTheKey)
{
    // A calculated sale price is never overwritten: a new row, its quantity raised to a free key.
    sql("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, TEMPLATEID, PRICEID, PRODUCTID) values (900, 0, 1, 1)");
    preis(1, 2, {{"PRODUCTID", 1}, {"PRICELISTID", 1}, {"PRICE_GROSS", 11.90}});
    // Price 1 has a calculation attached, so it stays at 8.90 net. The staged price becomes a row
    // of its own, and because quantity 0 is taken by price 1 it is entered for quantity 1.
    ASSERT_EQ(vorbereitenUndUebertragen(idaVKPreise), 0) << logText().toStdString();
    EXPECT_NEAR(zahlD("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = 1"), 8.90, 1e-9);
    EXPECT_EQ(text("select cast(QUANTITY as varchar(20)) from BAS_PRODUCTS_PRICES where ID = (select max(ID) from BAS_PRODUCTS_PRICES)"),
              "1.00");

    // A purchase price without supplier: no contact, the firm's currency, one piece, the product's VAT.
    neuerVorgang();
    // Purchase prices go from net to gross even though the setting says gross: 4.00 * 1.19 = 4.76.
    // The staged USD has no effect without a supplier, and the empty quantity becomes 1.
    preis(2, 1, {{"PRODUCTID", 1}, {"PRICELISTID", 2}, {"CURRENCY_STR", "USD"}, {"PRICE_NET", 4.0}, {"QUANTITY", QVariant()}});
    ASSERT_EQ(vorbereitenUndUebertragen(idaEKPreise), 0) << logText().toStdString();
    EXPECT_EQ(text("select CONTACTID || '/' || CURRENCY || '/' || cast(QUANTITY as varchar(20)) || '/' || PRICE_NET || '/' || PRICE_GROSS "
                   "from BAS_PRODUCTS_PRICES where ID = (select max(ID) from BAS_PRODUCTS_PRICES)"),
              "-1/1/1.00/4.000000000000000/4.760000000000000");

    // A sale price beside an equal purchase price is a sale price of its own; a purchase tier
    // of 2.5 updates the 2.5 row.
    sql("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, PRICE_GROSS) "
        "values (800, 1, 2, 0, -1, 1, 1, 3, 3)");
    sql("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, PRICE_GROSS) "
        "values (801, 1, 2, 0, -1, 1, 2.5, 2, 2)");
    neuerVorgang();
    preis(3, 2, {{"PRODUCTID", 2}, {"PRICELISTID", 0}, {"QUANTITY", 1}, {"PRICE_GROSS", 5.95}});
    ASSERT_EQ(vorbereitenUndUebertragen(idaVKPreise), 0) << logText().toStdString();
    EXPECT_EQ(text("select PRICETYPE || '/' || PRICE_NET from BAS_PRODUCTS_PRICES where ID = 800"), "1/3.000000000000000");
    // The new sale price keeps its quantity of 1: a purchase price with the same key does not
    // count as a collision, so nothing is raised.
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = 2 and PRICETYPE = 2 and PRICELISTID = 0 and QUANTITY = 1"), 1);
    neuerVorgang();
    preis(4, 1, {{"PRODUCTID", 2}, {"PRICELISTID", 0}, {"QUANTITY", 2.5}, {"PRICE_NET", 1.5}});
    eingelesen(idaEKPreise, {"PRODUCTID", "QUANTITY", "PRICE_NET"});
    const qint64 anzahl = zahl("select count(*) from BAS_PRODUCTS_PRICES");
    ASSERT_EQ(vorbereitenUndUebertragen(idaEKPreise), 0) << logText().toStdString();
    // The number of prices is unchanged, so the tier was updated and not entered again. Matching
    // has to keep the fraction; a quantity cut to 2 would not find the row.
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS_PRICES"), anzahl);
    EXPECT_NEAR(zahlD("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = 801"), 1.5, 1e-9);

    // A currency number that does not exist: its text decides; with neither found, the firm's
    // currency. An existing number wins over its text.
    neuerVorgang();
    preis(6, 2, {{"PRODUCTID", 2}, {"PRICELISTID", 1}, {"CURRENCY", 99}, {"CURRENCY_STR", "USD"}, {"PRICE_GROSS", 7.0}});
    preis(7, 2, {{"PRODUCTID", 2}, {"PRICELISTID", 1}, {"CURRENCY", 99}, {"CURRENCY_STR", "XYZ"}, {"QUANTITY", 5}, {"PRICE_GROSS", 7.0}});
    preis(8, 2, {{"PRODUCTID", 2}, {"PRICELISTID", 1}, {"CURRENCY", 2}, {"CURRENCY_STR", "EUR"}, {"QUANTITY", 6}, {"PRICE_GROSS", 7.0}});
    // Row 6 has an unknown number, and its text USD leads to currency 2. In row 7 neither is
    // known, which gives the firm's currency 1. Row 8 keeps its valid number 2 although its text
    // says EUR.
    ASSERT_EQ(v->PreisDatensaetzeVerarbeiten(idaVKPreise), 0) << logText().toStdString();
    EXPECT_EQ(text("select list(ID || ':' || CURRENCY, ' ') from (select ID, CURRENCY from SYS_IMPORT_PRICES where ID >= 6 order by ID)"),
              "6:2 7:1 8:2");
}

TEST_F(Preisuebertragung, TheDecimalsQuestionRoundsKeepsOrCancels)
{
    g->PreisArtVorgang = paNetto;
    // Without the stored row the number of decimals comes from the settings object, which says 2.
    // Keeping a longer price must then create the row, as the checks on it show.
    sql("delete from SYS_SETTINGS_GLOBAL where ID = 508");
    // Stages one price, prepares and transfers it. The callers pass a different quantity each
    // time, so each call makes a new price, which neuester then finds as the one with the highest
    // ID.
    const auto lauf = [&](double netto, int menge) {
        sql("delete from SYS_IMPORT_PRICES");
        neuerVorgang();
        preis(1, 2, {{"PRODUCTID", 1}, {"PRICELISTID", 1}, {"QUANTITY", menge}, {"PRICE_NET", netto}});
        return vorbereitenUndUebertragen(idaVKPreise);
    };
    const auto neuester = [&](const char *spalte) {
        return zahlD(QStringLiteral("select %1 from BAS_PRODUCTS_PRICES where ID = (select max(ID) from BAS_PRODUCTS_PRICES)")
                         .arg(QLatin1String(spalte)));
    };
    {
        // Answers not queued fall back to cancel. A question too many would thus end the run with
        // an error code instead of passing unnoticed.
        ScriptedResponder d(ferolt::ui::ButtonCancel);
        d.queue(ferolt::ui::FirstCustomButton);
        ASSERT_EQ(lauf(10.125, 5), 0) << logText().toStdString();
        ASSERT_EQ(d.requests().size(), 1);
        EXPECT_EQ(d.last().customButtons, (QStringList{"Runden (aktuelle Systemeinstellung)", "Beibehalten (Systemeinstellung anpassen)",
                                                       "Verarbeitung abbrechen"}));
        EXPECT_TRUE(d.last().text.contains("einen Wert mit 3 Nachkommastellen (10,125)")) << d.last().text.toStdString();
        // 10.125 is rounded to 10.13, and the gross price follows from the rounded value: 10.13 *
        // 1.19 = 12.0547. The gross price itself is not rounded.
        EXPECT_NEAR(neuester("PRICE_NET"), 10.13, 1e-9);
        EXPECT_NEAR(neuester("PRICE_GROSS"), 12.0547, 1e-9);
        EXPECT_EQ(g->NachkommaStellenEinzelpreis, 2);
    }
    {
        ScriptedResponder d(ferolt::ui::ButtonCancel);
        // The second button keeps the price and raises the setting to the decimals it needs. Gross
        // is then 10.125 * 1.19 = 12.04875, and both the stored setting and the one in memory read
        // 3.
        d.queue(ferolt::ui::FirstCustomButton + 1);
        ASSERT_EQ(lauf(10.125, 6), 0) << logText().toStdString();
        EXPECT_EQ(d.requests().size(), 1);
        EXPECT_NEAR(neuester("PRICE_NET"), 10.125, 1e-12);
        EXPECT_NEAR(neuester("PRICE_GROSS"), 12.04875, 1e-9);
        EXPECT_EQ(text("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 508"), "3");
        EXPECT_EQ(g->NachkommaStellenEinzelpreis, 3);
        // Three decimals now pass; four ask again.
        d.clear();
        ASSERT_EQ(lauf(7.375, 7), 0);
        EXPECT_TRUE(d.requests().isEmpty());
        d.queue(ferolt::ui::FirstCustomButton + 1);
        // 7.3755 has four decimals against the allowed three, so the question comes again and the
        // setting moves on to 4.
        ASSERT_EQ(lauf(7.3755, 8), 0);
        EXPECT_EQ(d.requests().size(), 1);
        EXPECT_EQ(text("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 508"), "4");
    }
    {
        // Kept for the first price, cancelled at the second: the setting goes back with the rest.
        ScriptedResponder d(ferolt::ui::ButtonCancel);
        d.queue(ferolt::ui::FirstCustomButton + 1);
        d.queue(ferolt::ui::FirstCustomButton + 2);
        const qint64 preise = zahl("select count(*) from BAS_PRODUCTS_PRICES");
        log.LogDateiLeeren();
        sql("delete from SYS_IMPORT_PRICES");
        neuerVorgang();
        preis(1, 2, {{"PRODUCTID", 1}, {"PRICELISTID", 1}, {"QUANTITY", 9}, {"PRICE_NET", 1.12345}});
        preis(2, 2, {{"PRODUCTID", 1}, {"PRICELISTID", 1}, {"QUANTITY", 11}, {"PRICE_NET", 1.23456}});
        // The second price is set to 1.123456 here, six decimals. The first has five, so keeping
        // it raises the limit to 5 and the second still exceeds it, which brings the second
        // question.
        sql("update SYS_IMPORT_PRICES set PRICE_NET = 1.123456 where ID = 2");
        EXPECT_EQ(vorbereitenUndUebertragen(idaVKPreise), -3);
        EXPECT_EQ(d.requests().size(), 2);
        EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS_PRICES"), preise);
        // The first answer had already raised the setting. The cancel takes back the stored value,
        // and the next check shows that the value in memory follows, so the two do not drift
        // apart.
        EXPECT_EQ(text("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 508"), "4");
        EXPECT_EQ(g->NachkommaStellenEinzelpreis, 4);
        EXPECT_TRUE(logText().contains("Nachkommastellen (1,123456)") && logText().contains("Verarbeitung abbrechen")) << logText().toStdString();
        EXPECT_EQ(zahl("select count(*) from SYS_IMPORT_PRICES"), 2);
    }
}

TEST_F(Preisuebertragung, SupplierProductNumbersAndTheRight)
{
    // LN-77 belongs to supplier 6 alone. LN-88 is used by suppliers 7 and 8 for different
    // products, so it cannot tell which product is meant.
    sql("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, CURRENCY, PRODUCTNO) "
        "values (900, 2, 6, 2, 1, 'LN-77')");
    sql("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, CURRENCY, PRODUCTNO) "
        "values (901, 2, 7, 2, 1, 'LN-88')");
    sql("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, CURRENCY, PRODUCTNO) "
        "values (902, 3, 8, 2, 1, 'LN-88')");
    preis(1, 1, {{"CONTACT_PRODUCTNO", "LN-77"}, {"PRICELISTID", 0}, {"PRICE_NET", 2.0}});
    preis(2, 1, {{"CONTACT_PRODUCTNO", "LN-88"}, {"PRICELISTID", 0}, {"PRICE_NET", 2.0}});
    ASSERT_EQ(v->PreisDatensaetzeVerarbeiten(idaEKPreise), 0);
    // The supplier's product number yields both the product and the supplier: product 2, contact
    // 6, and a new price. The ambiguous number ends as discarded, with a line in the log.
    EXPECT_EQ(text("select PRODUCTID || '/' || CONTACTID || '/' || IMPORT_MODE from SYS_IMPORT_PRICES where ID = 1"), "2/6/1");
    EXPECT_EQ(zahl("select IMPORT_MODE from SYS_IMPORT_PRICES where ID = 2"), 4);
    EXPECT_TRUE(logText().contains("Der Preis-Datensatz Nr. 2 kann keinem Produkt zugeordnet werden. Die angegebene Produktnummer des "
                                   "Lieferanten \"LN-88\" existiert nicht oder ist mehrfach vergeben."))
        << logText().toStdString();
    verweigert << "xProdukte_Bearbeiten";
    ScriptedResponder d(ferolt::ui::ButtonOk);
    // Writing prices needs the right to edit products. The prepared rows survive the refusal, so
    // the same run succeeds once the right is there.
    EXPECT_EQ(v->ImportDurchfuehren(idaEKPreise), -1);
    EXPECT_EQ(d.requests().size(), 1);
    verweigert.clear();
    ASSERT_EQ(v->ImportDurchfuehren(idaEKPreise), 0) << logText().toStdString();
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = 2 and CONTACTID = 6 and PRICETYPE = 1 "
                   "and IMPORTED = -1 and PRICE_NET = 2"),
              1);
    for (const QString &t : texte)
        EXPECT_FALSE(t.contains("LN-77")) << t.toStdString();

    // A supplier's price keeps its supplier (assignment 1) and takes the VAT of the assignment in
    // the supplier's country.
    neuerVorgang();
    // Quantity 50 keeps this price apart from the others of the product. 3.00 net at 19 % gives
    // 3.57 gross.
    preis(5, 1, {{"PRODUCTID", 1}, {"CONTACTID", 6}, {"PRICELISTID", 0}, {"QUANTITY", 50}, {"PRICE_NET", 3.0}});
    ASSERT_EQ(vorbereitenUndUebertragen(idaEKPreise), 0) << logText().toStdString();
    const qint64 neu = zahl("select max(ID) from BAS_PRODUCTS_PRICES");
    EXPECT_EQ(zahl(QStringLiteral("select CONTACTID from BAS_PRODUCTS_PRICES where ID = %1").arg(neu)), 6);
    EXPECT_NEAR(zahlD(QStringLiteral("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = %1").arg(neu)), 3.57, 1e-9);
}

// ---- products -----------------------------------------------------------------------------

class Produktuebertragung : public Preisuebertragung
{
protected:
    // The ID lists the formatter was called with, one entry per call, so a test can see whether it
    // ran and for which products.
    QList<std::vector<qint32>> formatiert;
    ProduktbeschreibungenFormatierenAufruf alt;
    void SetUp() override
    {
        Preisuebertragung::SetUp();
        if (HasFatalFailure())
            return;
        // The entry point is shared by the process. It is remembered here, replaced by a recorder
        // that reports success, and put back in TearDown, because the recorder refers to this
        // fixture.
        alt = produktbeschreibungenFormatierenEinstieg();
        produktbeschreibungenFormatierenEinstieg() = [this](db::FbTransaction *, const TDatensatzIDs &ids, bool) {
            formatiert << ids;
            return std::uint8_t(0);
        };
    }
    void TearDown() override
    {
        produktbeschreibungenFormatierenEinstieg() = alt;
        Preisuebertragung::TearDown();
    }
    // A new stock-kept product with one purchase and one sale slot.
    qint64 neuesProdukt(int stagingID, const QString &nummer, double bestand, QList<QPair<QString, QVariant>> mehr = {})
    {
        // Returns the product's ID, not that of the staged row. Sale price 11.90 gross is 10.00
        // net; purchase price 5.13 is net. Further columns come in mehr and must not repeat one
        // from this list, since the insert would then name a column twice.
        const qint64 id = neueID("BAS_PROD_PRIMARYKEY");
        QList<QPair<QString, QVariant>> z{{"ID", stagingID}, {"IMPORT_MODE", 1}, {"PRODUCTID", id}, {"PRODUCTNO", nummer},
                                          {"BRIEF_DESCRIPTION_L01", "Schraube M6"}, {"KEEP_STOCK_RECORD", -1},
                                          {"STOCK_AMOUNT", bestand}, {"STORC_STORAGE_AREA_ID", 1}, {"VATCODE", 1},
                                          {"PURCHPRICE_PRICELISTID_01", 2}, {"PURCHPRICE_NET_01", 5.13},
                                          {"SALEPRICE_PRICELISTID_01", 1}, {"SALEPRICE_GROSS_01", 11.90}};
        z << mehr;
        stage("SYS_IMPORT_PRODUCTS", z);
        return id;
    }
};

TEST_F(Produktuebertragung, AVisualTransferNamesEachStageOfTheProductAndClosesItsWindow)
{
    // Besides other messages this answers the offer to format the descriptions, which comes at the
    // end of a visual product transfer.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    // Storage area, a stock of 10 and two prices are all staged, so each of the three stages has
    // something to find.
    neuesProdukt(1, "A-1", 10);
    v->vervVisuelleVerarbeitung = true;
    bool offen = true;
    const QStringList stufen = stufenWaehrend([&] { ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString(); }, offen);
    v->vervVisuelleVerarbeitung = false;
    EXPECT_EQ(stufen, (QStringList{QStringLiteral("Anzulegende Produkt-Lagerort-Zuordnungen ermitteln..."),
                                   QStringLiteral("Anzulegende Warenbestände ermitteln..."),
                                   QStringLiteral("Anzulegende Preise ermitteln...")}));
    EXPECT_FALSE(offen);
}

TEST_F(Produktuebertragung, ANewProductGetsStorageOpeningStockAndBothPrices)
{
    const qint64 p = neuesProdukt(1, "A-1", 10);
    ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    EXPECT_EQ(text(QStringLiteral("select PRODUCTNO || '/' || BRIEF_DESCRIPTION_L01 || '/' || IMPORTED from BAS_PRODUCTS where ID = %1").arg(p)),
              "A-1/Schraube M6/-1");
    EXPECT_EQ(text(QStringLiteral("select STORAGE_AREA_ID || '/' || SALE_INSTANCE_LEVEL_CHECK from BAS_PRODUCT_STORAGE_CONDITIONS "
                                  "where PRODUCTID = %1").arg(p)),
              "1/-1");
    // A single journal entry of type 7 with amount 10 and a resulting amount of 10. It counts
    // towards the stock, which the view read next confirms.
    EXPECT_EQ(text(QStringLiteral("select count(*) || '/' || max(RECORD_TYPE) || '/' || max(AMOUNT) || '/' || max(RESULTING_AMOUNT) || '/' || "
                                  "max(STOCK_RELEVANT) from MOV_STOCK_RECORDS where PRODUCTID = %1").arg(p)),
              "1/7/10.00000000000000/10.00000000000000/-1");
    EXPECT_NEAR(zahlD(QStringLiteral("select TOTAL_INSTOCK from VIE_PRODUCTS_STOCKINFO_INSTOCK where PRODUCTID = %1").arg(p)), 10.0, 1e-9);
    EXPECT_EQ(text(QStringLiteral("select CONTACTID || '/' || cast(QUANTITY as varchar(20)) || '/' || PRICELISTID from BAS_PRODUCTS_PRICES "
                                  "where PRODUCTID = %1 and PRICETYPE = 1").arg(p)),
              "-1/1.00/2");
    EXPECT_NEAR(zahlD(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where PRODUCTID = %1 and PRICETYPE = 1").arg(p)), 5.13, 1e-9);
    // An empty quantity means 0 for a sale price and 1 for a purchase price, as the check on the
    // purchase row above shows.
    EXPECT_EQ(text(QStringLiteral("select cast(QUANTITY as varchar(20)) from BAS_PRODUCTS_PRICES where PRODUCTID = %1 and PRICETYPE = 2").arg(p)),
              "0.00");
    EXPECT_NEAR(zahlD(QStringLiteral("select PRICE_GROSS from BAS_PRODUCTS_PRICES where PRODUCTID = %1 and PRICETYPE = 2").arg(p)), 11.9, 1e-9);
    EXPECT_NEAR(zahlD(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where PRODUCTID = %1 and PRICETYPE = 2").arg(p)), 10.0, 1e-9);
    EXPECT_NEAR(zahlD(QStringLiteral("select DEFAULTPURCHASEPRICE from BAS_PRODUCTS where ID = %1").arg(p)), 5.13, 1e-9);
    // The default sale price is the net one, 11.90 / 1.19 = 10.00, though gross was staged.
    EXPECT_NEAR(zahlD(QStringLiteral("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = %1").arg(p)), 10.0, 1e-9);
    // Without windows the formatter is neither asked about nor run.
    EXPECT_TRUE(formatiert.isEmpty());
    EXPECT_EQ(zahl("select count(*) from SYS_IMPORT_PRODUCTS"), 0);

    // All of it committed, as another workstation reads it.
    t->commit();
    db::FbConnection zweite;
    zweite.attach(c()->params());
    // Read by a second attachment: imported flag, storage area 1, stock 10, two prices, and no
    // staged product left.
    EXPECT_EQ(zweitLesen(zweite, QStringLiteral("select P.IMPORTED || '/' || S.STORAGE_AREA_ID || '/' || cast(B.TOTAL_INSTOCK as integer) || '/' || "
                                                "(select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = P.ID) || '/' || "
                                                "(select count(*) from SYS_IMPORT_PRODUCTS) from BAS_PRODUCTS P "
                                                "join BAS_PRODUCT_STORAGE_CONDITIONS S on S.PRODUCTID = P.ID "
                                                "join VIE_PRODUCTS_STOCKINFO_INSTOCK B on B.PRODUCTID = P.ID where P.ID = %1")
                                     .arg(p)),
              "-1/1/10/2/0");
    zweite.detach();
    t->start();
}

// A firm in Germany whose Firebird server runs in UTC: the import books the opening stock and
// stamps its rows by the workstation's clock, not an hour early (after midnight on the day before).
TEST_F(Produktuebertragung, AnImportOnAServerInUtcBooksAndStampsByTheWorkstationsClock)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    // The company's connection has to be moved to a server with another time zone. Firebird does
    // not let go of an attachment with an open transaction, so the transaction ends first.
    t->rollback();
    // The same connection object is attached anew, so the program code and the helpers of this
    // fixture work on the server without being told.
    db::FbConnection &verbindung = firma.dm->IB_ConnectionMain;
    verbindung.detach();
    testsupport::ZonedServer server(firma.demo.databaseFile, "Etc/UTC", "Europe/Berlin");
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    verbindung.attach(server.workstationParams());
    t->start();
    // Made after the reconnect, so that the run and its numbering rule belong to the new
    // transaction.
    neuerVorgang();

    // A margin of one minute on either side covers rounding and slow runs. A stamp taken from the
    // server's UTC clock would be one or two hours off and fall outside.
    const QDateTime von = QDateTime::currentDateTime().addSecs(-60);
    const qint64 p = neuesProdukt(1, "A-1", 10);
    ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    const QDateTime bis = QDateTime::currentDateTime().addSecs(60);
    // Covers the journal date, both stamps of the product and the stamp of its prices, since these
    // are written by different statements.
    for (const QString &select : {QStringLiteral("select RECORD_DATE from MOV_STOCK_RECORDS where PRODUCTID = %1"),
                                  QStringLiteral("select INSERTDATE from BAS_PRODUCTS where ID = %1"),
                                  QStringLiteral("select EDITDATE from BAS_PRODUCTS where ID = %1"),
                                  QStringLiteral("select max(EDITDATE) from BAS_PRODUCTS_PRICES where PRODUCTID = %1")}) {
        const QDateTime geschrieben = wert(select.arg(p)).toDateTime();
        EXPECT_TRUE(geschrieben >= von && geschrieben <= bis)
            << select.toStdString() << ": " << geschrieben.toString(Qt::ISODate).toStdString() << " on a workstation at "
            << bis.addSecs(-60).toString(Qt::ISODate).toStdString();
    }
    // The server is local to this test and stops when it ends, before TearDown. Transaction and
    // connection are therefore closed here, and TearDown finds the transaction inactive.
    t->rollback();
    verbindung.detach();
}

TEST_F(Produktuebertragung, ASupplierSlotOfANewProductGetsItsAssignment)
{
    // Slot 1 names supplier 6, for whom the new product has no assignment yet. The transfer makes
    // it, with the supplier's product number, before the price refers to that supplier.
    const qint64 p = neuesProdukt(1, "A-7", 0, {{"PURCHPRICE_CONTACTID_01", 6}, {"PURCHASECONDITION_PRODUCTNO_01", "LN-700"}});
    ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    EXPECT_EQ(text(QStringLiteral("select CONTACTTYPE || '/' || PRODUCTNO || '/' || CURRENCY from BAS_PRODUCT_PURCHASE_CONDITIONS "
                                  "where PRODUCTID = %1 and CONTACTID = 6").arg(p)),
              "2/LN-700/1");
    EXPECT_EQ(zahl(QStringLiteral("select CONTACTID from BAS_PRODUCTS_PRICES where PRODUCTID = %1 and PRICETYPE = 1").arg(p)), 6);
}

TEST_F(Produktuebertragung, OpeningStockIsBookedAgainstTheJournal)
{
    struct Fall
    {
        double ist, soll;
        int kepp;
        // Compared as text with what the select below joins together, so the trailing zeros are
        // part of the expectation.
        const char *buchung; // count/type/amount/resulting amount, or "0" for none
    };
    // 4 in stock and 10 staged books +6 as type 7, and 4 against 3 books -1 as type 8. Equal
    // amounts book nothing, and neither does a product without stock keeping, whatever amount was
    // staged.
    const Fall faelle[] = {{4, 10, -1, "1/7/6.000000000000000/10.00000000000000"}, {10, 10, -1, "0"},
                           {4, 3, -1, "1/8/-1.000000000000000/3.000000000000000"}, {0, 10, 0, "0"}};
    int n = 0;
    for (const Fall &f : faelle) {
        ++n;
        neuerVorgang();
        const qint64 p = neueID("BAS_PROD_PRIMARYKEY");
        sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (%1, 'B-%2', %3)").arg(p).arg(n).arg(f.kepp));
        qint64 storc = 0;
        if (f.kepp == -1) {
            storc = neueID("BAS_PROD_STOR_COND_PRIMARYKEY");
            sql(QStringLiteral("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (%1, %2, 1)").arg(storc).arg(p));
        }
        // The stock at hand is set up as a first journal entry. It has the lowest ID of the
        // product, which the select below uses to leave it out.
        if (f.ist > 0)
            sql(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT) "
                               "values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), %1, 7, %2, %2, -1)").arg(p).arg(f.ist));
        stage("SYS_IMPORT_PRODUCTS", {{"ID", n}, {"IMPORT_MODE", 3}, {"PRODUCTID", p}, {"KEEP_STOCK_RECORD", f.kepp},
                                      {"STORC_ID", storc}, {"STOCK_AMOUNT", f.soll}});
        eingelesen(idaProdukte, {"STOCK_AMOUNT"});
        ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << n << logText().toStdString();
        const QString b = text(QStringLiteral("select count(*) || coalesce('/' || max(RECORD_TYPE) || '/' || max(AMOUNT) || '/' || max(RESULTING_AMOUNT), '') "
                                              "from MOV_STOCK_RECORDS "
                                              "where PRODUCTID = %1 and ID > (select min(ID) from MOV_STOCK_RECORDS where PRODUCTID = %1)").arg(p));
        const QString alle = text(QStringLiteral("select count(*) from MOV_STOCK_RECORDS where PRODUCTID = %1").arg(p));
        // A product that began with no stock has no first entry to leave out, so all of its
        // entries are counted and must be 0.
        if (f.ist > 0)
            EXPECT_EQ(b, QString::fromLatin1(f.buchung)) << n;
        else
            EXPECT_EQ(alle, QString::fromLatin1(f.buchung)) << n;
    }

    // Metres: the journal's 0.1 and 0.2 sum to 0.30000000000000004. The same stock of 0.3 read
    // twice books nothing; 0.35 books the difference in the amounts' two decimals.
    g->NachkommaStellenMengen = 2;
    const qint64 p = neueID("BAS_PROD_PRIMARYKEY");
    sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (%1, 'M-1', -1)").arg(p));
    const qint64 storc = neueID("BAS_PROD_STOR_COND_PRIMARYKEY");
    sql(QStringLiteral("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (%1, %2, 1)").arg(storc).arg(p));
    for (const char *menge : {"0.1", "0.2"})
        sql(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT) "
                           "values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), %1, 7, %2, %2, -1)").arg(p).arg(QLatin1String(menge)));
    // Makes sure that the sum in the view really differs from 0.3 in the last digits. If it were
    // equal, the checks below would pass even with an exact comparison.
    ASSERT_NE(zahlD(QStringLiteral("select TOTAL_INSTOCK from VIE_PRODUCTS_STOCKINFO_INSTOCK where PRODUCTID = %1").arg(p)), 0.3);
    const auto einlesen = [&](double bestand) {
        neuerVorgang();
        stage("SYS_IMPORT_PRODUCTS", {{"ID", 1}, {"IMPORT_MODE", 3}, {"PRODUCTID", p}, {"KEEP_STOCK_RECORD", -1},
                                      {"STORC_ID", storc}, {"STOCK_AMOUNT", bestand}});
        eingelesen(idaProdukte, {"STOCK_AMOUNT"});
        ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    };
    const QString buchungen = QStringLiteral("select count(*) from MOV_STOCK_RECORDS where PRODUCTID = %1").arg(p);
    einlesen(0.3);
    // Still the two entries made by hand. The tiny difference between the sum and 0.3 must not
    // become a booking.
    EXPECT_EQ(zahl(buchungen), 2);
    einlesen(0.3);
    EXPECT_EQ(zahl(buchungen), 2);
    einlesen(0.35);
    ASSERT_EQ(zahl(buchungen), 3);
    // 0.35 - 0.30 = 0.05 is booked as an addition, without the remainder of the floating point
    // sum.
    EXPECT_EQ(text(QStringLiteral("select RECORD_TYPE || '/' || AMOUNT from MOV_STOCK_RECORDS where ID = "
                                  "(select max(ID) from MOV_STOCK_RECORDS where PRODUCTID = %1)").arg(p)),
              "7/0.05000000000000000");
}

TEST_F(Produktuebertragung, UpdatesTrimKeepAndDropStorageAndTheLevelsAreMended)
{
    const auto vorher = zeile("BAS_PRODUCTS", 1);
    // Storage condition 2 is not part of the run. Its negative level must survive, while the same
    // value in condition 1, which is transferred, becomes 3.
    sql("update BAS_PRODUCT_STORAGE_CONDITIONS set MIN_STOCK_LEVEL = -3 where ID = 2");
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 1}, {"IMPORT_MODE", 3}, {"PRODUCTID", 1}, {"BRIEF_DESCRIPTION_L01", "  LED E27  "},
                                  {"KEEP_STOCK_RECORD", -1}, {"STORC_ID", 1}, {"STORC_MIN_STOCK_LEVEL", -3}});
    // The minimum of 0 lies below the outgoing warning level of 4 and is raised to it, so 4 is
    // expected.
    const qint64 neu = neuesProdukt(2, "A-2", 0, {{"STORC_MIN_STOCK_LEVEL", 0}, {"STORC_WARN_LEVEL_OUTGOING_GOODS", 4}});
    // An outgoing warning level of 1 is above 0: the configured kind, not -1.
    const qint64 eins = neuesProdukt(5, "A-5", 0, {{"STORC_MIN_STOCK_LEVEL", 0}, {"STORC_WARN_LEVEL_OUTGOING_GOODS", 1}});
    // So does a minimum stock of 5 without an outgoing level.
    const qint64 fuenf = neuesProdukt(6, "A-6", 0, {{"STORC_MIN_STOCK_LEVEL", 5}});
    eingelesen(idaProdukte, {"BRIEF_DESCRIPTION_L01", "STORC_MIN_STOCK_LEVEL"});
    ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    const auto nachher = zeile("BAS_PRODUCTS", 1);
    QStringList d = unterschiede(vorher, nachher);
    // EDITDATE is the database's time, which may equal the demo's within its precision.
    d.removeAll("EDITDATE");
    d.sort();
    EXPECT_EQ(d, (QStringList{"BRIEF_DESCRIPTION_L01", "EDITUSER", "IMPORTED"}));
    EXPECT_EQ(nachher["BRIEF_DESCRIPTION_L01"], "LED E27");
    EXPECT_EQ(text("select cast(MIN_STOCK_LEVEL as integer) from BAS_PRODUCT_STORAGE_CONDITIONS where ID = 1"), "3");
    EXPECT_EQ(text("select cast(MIN_STOCK_LEVEL as integer) from BAS_PRODUCT_STORAGE_CONDITIONS where ID = 2"), "-3");
    EXPECT_EQ(text(QStringLiteral("select cast(MIN_STOCK_LEVEL as integer) || '/' || SALE_INSTANCE_LEVEL_CHECK from BAS_PRODUCT_STORAGE_CONDITIONS "
                                  "where PRODUCTID = %1").arg(neu)),
              QStringLiteral("4/%1").arg(int(g->geStandardvorgangBestandslevelPruefung)));
    // Earlier tests show -1 for a product without levels. If the configured kind were -1 as well,
    // the comparisons here could not tell the two apart.
    ASSERT_NE(int(g->geStandardvorgangBestandslevelPruefung), -1);
    EXPECT_EQ(zahl(QStringLiteral("select SALE_INSTANCE_LEVEL_CHECK from BAS_PRODUCT_STORAGE_CONDITIONS where PRODUCTID = %1").arg(eins)),
              g->geStandardvorgangBestandslevelPruefung);
    EXPECT_EQ(text(QStringLiteral("select cast(MIN_STOCK_LEVEL as integer) || '/' || SALE_INSTANCE_LEVEL_CHECK from BAS_PRODUCT_STORAGE_CONDITIONS "
                                  "where PRODUCTID = %1").arg(fuenf)),
              QStringLiteral("5/%1").arg(int(g->geStandardvorgangBestandslevelPruefung)));

    // A changed VAT code recalculates the product's older sale prices, not the ones this import wrote.
    neuerVorgang();
    const double vorherBrutto = zahlD("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = 1");
    // VAT code 2 replaces 1, and a gross price of 20.00 is imported into list 3 in the same run.
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 4}, {"IMPORT_MODE", 3}, {"PRODUCTID", 1}, {"VATCODE", 2}, {"KEEP_STOCK_RECORD", -1},
                                  {"STORC_ID", 1}, {"SALEPRICE_PRICELISTID_01", 3}, {"SALEPRICE_GROSS_01", 20.0}});
    eingelesen(idaProdukte, {"VATCODE", "SALEPRICE_GROSS_01"});
    ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    EXPECT_EQ(zahl("select VATCODE from BAS_PRODUCTS where ID = 1"), 2);
    // Price 1 is older than the run: its net price of 8.90 stays and its gross price follows the
    // new rate. The price just imported keeps its 20.00 gross.
    EXPECT_GT(std::abs(zahlD("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = 1") - vorherBrutto), 1e-6);
    EXPECT_NEAR(zahlD("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = 1"), 8.90, 1e-9);
    EXPECT_NEAR(zahlD("select PRICE_GROSS from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICELISTID = 3 and IMPORTED = -1"), 20.0, 1e-9);

    // A complete update that ends the stock keeping removes the storage condition and writes none.
    neuerVorgang();
    // Mode 2 with KEEP_STOCK_RECORD 0 names storage condition 1 of the product. The row is deleted
    // rather than emptied, so the count for the product goes to 0.
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 3}, {"IMPORT_MODE", 2}, {"PRODUCTID", 1}, {"PRODUCTNO", "P-30001"}, {"KEEP_STOCK_RECORD", 0},
                                  {"STORC_ID", 1}, {"BRIEF_DESCRIPTION_L01", "LED"}});
    ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCT_STORAGE_CONDITIONS where PRODUCTID = 1"), 0);
}

TEST_F(Produktuebertragung, AnySlotReachesItsPriceAndTheStagedRowsAreNotRewrittenForIt)
{
    // A new product with only a sale price in slot 4, not stock-kept; P-30001 with the ID of its
    // sale price 1 already in slot 2.
    const qint64 p = neueID("BAS_PROD_PRIMARYKEY");
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 1}, {"IMPORT_MODE", 1}, {"PRODUCTID", p}, {"PRODUCTNO", "A-4"}, {"KEEP_STOCK_RECORD", 0},
                                  {"VATCODE", 1}, {"SALEPRICE_PRICELISTID_04", 1}, {"SALEPRICE_GROSS_04", 9.99}});
    // SALEPRICE_ID_02 already holds the ID of the price to change. The slot goes straight to price
    // 1 and does not search for a match by list and quantity.
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 2}, {"IMPORT_MODE", 3}, {"PRODUCTID", 1}, {"VATCODE", 1}, {"KEEP_STOCK_RECORD", -1}, {"STORC_ID", 1},
                                  {"SALEPRICE_ID_02", 1}, {"SALEPRICE_PRICELISTID_02", 1}, {"SALEPRICE_GROSS_02", 33.0}});
    eingelesen(idaProdukte, {"SALEPRICE_GROSS_02", "SALEPRICE_GROSS_04"});
    const auto erste = zeile("SYS_IMPORT_PRODUCTS", 1);
    const auto zweite = zeile("SYS_IMPORT_PRODUCTS", 2);
    const qint64 lager = zahl("select count(*) from BAS_PRODUCT_STORAGE_CONDITIONS");
    // Calls the product step itself and not ImportDurchfuehren, which removes the staged rows at
    // the end. They are still there afterwards and can be compared with the snapshots.
    ASSERT_EQ(v->ProdukteUebertragen(), 0) << logText().toStdString();
    EXPECT_EQ(text(QStringLiteral("select count(*) || '/' || max(PRICELISTID) || '/' || cast(max(QUANTITY) as varchar(20)) "
                                  "from BAS_PRODUCTS_PRICES where PRODUCTID = %1 and PRICETYPE = 2").arg(p)),
              "1/1/0.00");
    EXPECT_NEAR(zahlD(QStringLiteral("select PRICE_GROSS from BAS_PRODUCTS_PRICES where PRODUCTID = %1").arg(p)), 9.99, 1e-9);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = %1 and PRICETYPE = 1").arg(p)), 0);
    EXPECT_NEAR(zahlD("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = 1"), 33.0, 1e-9);
    // The new gross price is the leading value: 33.00 / 1.19 is about 27.73 net.
    EXPECT_NEAR(zahlD("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = 1"), 33.0 / 1.19, 1e-9);
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and IMPORTED = -1"), 1);
    // Neither the new product nor the kept storage condition gets another storage condition.
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCT_STORAGE_CONDITIONS"), lager);
    EXPECT_EQ(zeile("SYS_IMPORT_PRODUCTS", 1), erste);
    EXPECT_EQ(zeile("SYS_IMPORT_PRODUCTS", 2), zweite);
}

TEST_F(Produktuebertragung, EachSlotEndsAsItsPreparationOrItsStagedPriceIDDecides)
{
    // One run, several slots per row: two purchase tiers and a sale price of a new product; a
    // negative, an empty and a slot holding the ID of P-30001's sale price 1; a supplier named
    // by its number for product 2, which is assigned to it.
    sql("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, CURRENCY, PRODUCTNO) "
        "values (900, 2, 6, 2, 1, 'LN-77')");
    // A purchase tier of P-30001 the slot without a quantity matches (an empty purchase quantity is 1).
    sql("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, PRICE_GROSS) "
        "values (950, 1, 1, 2, -1, 1, 1, 3, 3)");
    // The demo's own number of supplier 6 is read, so that row 3 can name the supplier by number
    // instead of by ID.
    const QString lieferant = text("select CONTACTNO from BAS_CONTACTS where ID = 6 and CONTACTTYPE = 2");
    ASSERT_FALSE(lieferant.isEmpty());
    const qint64 p = neueID("BAS_PROD_PRIMARYKEY");
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 1}, {"IMPORT_MODE", 1}, {"PRODUCTID", p}, {"PRODUCTNO", "A-7"}, {"KEEP_STOCK_RECORD", 0},
                                  {"VATCODE", 1}, {"PURCHPRICE_PRICELISTID_01", 2}, {"PURCHPRICE_NET_01", 4.0},
                                  {"SALEPRICE_PRICELISTID_01", 1}, {"SALEPRICE_GROSS_01", 11.90}, {"PURCHPRICE_PRICELISTID_02", 2},
                                  {"PURCHPRICE_QUANTITY_02", 10}, {"PURCHPRICE_NET_02", 2.5}});
    // Four slots with four outcomes: a negative price ID is passed over, a slot with a price list
    // but no price is passed over, slot 5 updates price 1 by its ID, and purchase slot 1 finds
    // price 950 by its key.
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 2}, {"IMPORT_MODE", 3}, {"PRODUCTID", 1}, {"VATCODE", 1}, {"KEEP_STOCK_RECORD", -1}, {"STORC_ID", 1},
                                  {"SALEPRICE_ID_02", -5}, {"SALEPRICE_PRICELISTID_02", 1}, {"SALEPRICE_GROSS_02", 7.0},
                                  {"PURCHPRICE_PRICELISTID_04", 2}, {"SALEPRICE_ID_05", 1}, {"SALEPRICE_PRICELISTID_05", 1},
                                  {"SALEPRICE_GROSS_05", 21.0}, {"PURCHPRICE_PRICELISTID_01", 2}, {"PURCHPRICE_NET_01", 4.5}});
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 3}, {"IMPORT_MODE", 3}, {"PRODUCTID", 2}, {"KEEP_STOCK_RECORD", 0},
                                  {"PURCHPRICE_CONTACTNO_01", lieferant}, {"PURCHPRICE_PRICELISTID_01", 0}, {"PURCHPRICE_NET_01", 3.0}});
    eingelesen(idaProdukte, {"SALEPRICE_GROSS_02", "SALEPRICE_GROSS_05", "PURCHPRICE_NET_01", "PURCHPRICE_QUANTITY_01"});
    const qint64 vorher = zahl("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = 1");
    // The step is called directly here too. What matters is how the slots of three products are
    // kept apart within one run.
    ASSERT_EQ(v->ProdukteUebertragen(), 0) << logText().toStdString();
    struct Fall
    {
        qint64 produkt;
        int typ;
        const char *zeilen; // contact/quantity/net/gross of the product's imported price rows of the type, by quantity
    };
    // Purchase prices for every supplier get their gross at the product's rate.
    const Fall faelle[] = {{p, 1, "-1/1.00/4.00/4.76 -1/10.00/2.50/2.97"}, {p, 2, "-1/0.00/10.00/11.90"}, {1, 2, "-1/0.00/17.65/21.00"},
                           {1, 1, "-1/1.00/4.50/5.36"}};
    // Net times 1.19 for purchases: 4.00 gives 4.76, 2.50 gives 2.975 and shows as 2.97, 4.50
    // gives 5.355 and shows as 5.36. For sales gross divided by 1.19: 21.00 gives 17.65. Rows are
    // ordered by quantity so that the joined text is fixed.
    for (const Fall &f : faelle)
        EXPECT_EQ(text(QStringLiteral("select list(Z, ' ') from (select CONTACTID || '/' || cast(QUANTITY as varchar(20)) || '/' || "
                                      "cast(PRICE_NET as numeric(9,2)) || '/' || cast(PRICE_GROSS as numeric(9,2)) as Z from BAS_PRODUCTS_PRICES "
                                      "where PRODUCTID = %1 and PRICETYPE = %2 and IMPORTED = -1 order by QUANTITY)")
                           .arg(f.produkt)
                           .arg(f.typ)),
                  QString::fromLatin1(f.zeilen))
            << f.produkt << "/" << f.typ;
    // The supplier found by its number is the price's contact.
    EXPECT_EQ(text("select count(*) || '/' || max(CONTACTID) || '/' || cast(max(PRICE_NET) as numeric(9,2)) from BAS_PRODUCTS_PRICES "
                   "where PRODUCTID = 2 and PRICETYPE = 1 and IMPORTED = -1"),
              "1/6/3.00");
    // Neither the negative slot nor the empty one writes a row; prices 1 and 950 are updated in place.
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = 1"), vorher);
    // 7.00 was the price in the slot with the negative ID. It must not turn up anywhere, under
    // another product either.
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS_PRICES where PRICE_GROSS = 7"), 0);
}

TEST_F(Produktuebertragung, AProductStagedWithoutAVatCodeTakesTheCodeItEndsWith)
{
    // P-30001 has code 1 (19 %). A partial update keeps it: the slot's gross price is at 19 % and
    // the older prices stay. A complete update writes the column's default 0: the slot at 0 %, the
    // older prices recalculated. A new product gets the default too.
    struct Fall
    {
        int modus;
        qint64 code;
        double netto;
        bool neuBerechnet;
    };
    // The partial update has to come first. It needs the product with code 1, and the complete
    // update leaves code 0 behind. At 19 % the slot's 11.90 is 10.00 net, at 0 % it is 11.90.
    const Fall faelle[] = {{3, 1, 10.0, false}, {2, 0, 11.9, true}};
    for (const Fall &f : faelle) {
        neuerVorgang();
        // Price 2 was there before the run and is not staged. Whether its gross price moves shows
        // if the change of the code led to a recalculation.
        const double vorher = zahlD("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = 2");
        stage("SYS_IMPORT_PRODUCTS", {{"ID", 1}, {"IMPORT_MODE", f.modus}, {"PRODUCTID", 1}, {"PRODUCTNO", "P-30001"}, {"KEEP_STOCK_RECORD", -1},
                                      {"STORC_ID", 1}, {"SALEPRICE_PRICELISTID_01", 3}, {"SALEPRICE_GROSS_01", 11.90}});
        eingelesen(idaProdukte, {"SALEPRICE_GROSS_01"});
        ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << f.modus << logText().toStdString();
        EXPECT_EQ(zahl("select VATCODE from BAS_PRODUCTS where ID = 1"), f.code) << f.modus;
        EXPECT_NEAR(zahlD("select PRICE_NET from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICELISTID = 3 and IMPORTED = -1"), f.netto, 1e-9)
            << f.modus;
        EXPECT_NEAR(zahlD("select PRICE_GROSS from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICELISTID = 3 and IMPORTED = -1"), 11.9, 1e-9)
            << f.modus;
        EXPECT_EQ(std::abs(zahlD("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = 2") - vorher) > 1e-6, f.neuBerechnet) << f.modus;
    }
    neuerVorgang();
    const qint64 p = neueID("BAS_PROD_PRIMARYKEY");
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 1}, {"IMPORT_MODE", 1}, {"PRODUCTID", p}, {"PRODUCTNO", "A-7"}, {"KEEP_STOCK_RECORD", 0},
                                  {"SALEPRICE_PRICELISTID_01", 1}, {"SALEPRICE_GROSS_01", 11.90}});
    ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    EXPECT_EQ(zahl(QStringLiteral("select VATCODE from BAS_PRODUCTS where ID = %1").arg(p)), 0);
    // The new product ends with code 0, so net and gross are equal.
    EXPECT_NEAR(zahlD(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where PRODUCTID = %1").arg(p)), 11.9, 1e-9);
}

TEST_F(Produktuebertragung, NewAndCompletelyUpdatedProductsAreTrimmedByTheirStagedTexts)
{
    const qint64 p = neueID("BAS_PROD_PRIMARYKEY");
    // Blanks at both ends of the number and at the end of the two texts. The line break inside the
    // description is not at an end and has to stay.
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 1}, {"IMPORT_MODE", 1}, {"PRODUCTID", p}, {"PRODUCTNO", " A-8 "}, {"BRIEF_DESCRIPTION_L01", "Mutter M6  "},
                                  {"PLAIN_DESCRIPTION_L01", "Mutter\nM6 "}, {"KEEP_STOCK_RECORD", 0}, {"VATCODE", 1}});
    // A complete update with a blank in front of the external number, so the trimming is shown for
    // an existing product in the same run as for a new one.
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 2}, {"IMPORT_MODE", 2}, {"PRODUCTID", 1}, {"PRODUCTNO", "P-30001"}, {"PRODUCTNO_EXTERNAL", " X-1"},
                                  {"BRIEF_DESCRIPTION_L01", "LED"}, {"KEEP_STOCK_RECORD", -1}, {"STORC_ID", 1}, {"VATCODE", 1}});
    ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    EXPECT_EQ(text(QStringLiteral("select PRODUCTNO || '|' || BRIEF_DESCRIPTION_L01 || '|' || PLAIN_DESCRIPTION_L01 from BAS_PRODUCTS "
                                  "where ID = %1").arg(p)),
              "A-8|Mutter M6|Mutter\nM6");
    EXPECT_EQ(text("select PRODUCTNO_EXTERNAL || '|' || BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where ID = 1"), "X-1|LED");

    // A run of new products whose only blank is at one end of one text still trims it; a run of
    // new products without any is left as written.
    struct Fall
    {
        const char *spalte;
        const char *gestagt, *gelesen;
    };
    // One product per run and one blank in it, so no other text can trigger the trimming. The last
    // case has its blank in the middle and must come back unchanged.
    const Fall faelle[] = {{"BRIEF_DESCRIPTION_L01", "Bolzen ", "Bolzen"}, {"PLAIN_DESCRIPTION_L01", " Bolzen", "Bolzen"},
                           {"PRODUCTNO", "A-9 ", "A-9"}, {"PRODUCTNO_EXTERNAL", " X-9", "X-9"}, {"BRIEF_DESCRIPTION_L01", "Bol zen", "Bol zen"}};
    int n = 10;
    for (const Fall &f : faelle) {
        neuerVorgang();
        const qint64 q = neueID("BAS_PROD_PRIMARYKEY");
        QList<QPair<QString, QVariant>> z{{"ID", ++n}, {"IMPORT_MODE", 1}, {"PRODUCTID", q}, {"KEEP_STOCK_RECORD", 0}, {"VATCODE", 1}};
        // The number is added just when the case does not bring it itself, because an insert
        // cannot name PRODUCTNO twice.
        if (QLatin1String(f.spalte) != QLatin1String("PRODUCTNO"))
            z << QPair<QString, QVariant>{"PRODUCTNO", QStringLiteral("T-%1").arg(n)};
        z << QPair<QString, QVariant>{QString::fromLatin1(f.spalte), QString::fromLatin1(f.gestagt)};
        stage("SYS_IMPORT_PRODUCTS", z);
        ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << f.spalte << logText().toStdString();
        EXPECT_EQ(text(QStringLiteral("select %1 from BAS_PRODUCTS where ID = %2").arg(QLatin1String(f.spalte)).arg(q)), f.gelesen) << f.spalte;
    }

    // Alone in its run, a partial update without storage condition trims the stored texts, and
    // a new stock-kept product gets its storage levels mended.
    neuerVorgang();
    // The blank sits in the stored product and no text is staged at all. A partial update
    // therefore has to look at the stored texts, not at the staged ones.
    sql("update BAS_PRODUCTS set PRODUCTNO_EXTERNAL = ' X-2' where ID = 2");
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 30}, {"IMPORT_MODE", 3}, {"PRODUCTID", 2}, {"KEEP_STOCK_RECORD", 0}});
    ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    EXPECT_EQ(text("select PRODUCTNO_EXTERNAL from BAS_PRODUCTS where ID = 2"), "X-2");
    neuerVorgang();
    // The only row of its run, so the mending of the levels cannot depend on an update being
    // present: -3 becomes 3.
    const qint64 lager = neuesProdukt(31, "A-31", 0, {{"STORC_MIN_STOCK_LEVEL", -3}});
    ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
    EXPECT_EQ(text(QStringLiteral("select cast(MIN_STOCK_LEVEL as integer) from BAS_PRODUCT_STORAGE_CONDITIONS where PRODUCTID = %1").arg(lager)), "3");
}

TEST_F(Produktuebertragung, CancellingAtTheDecimalsQuestionLeavesNothingOfTheRun)
{
    g->PreisArtVorgang = paNetto;
    // Counts of the tables a product transfer writes to. The cancel comes late in the run, after
    // rows were made in several of them.
    const QList<qint64> vorher{zahl("select count(*) from BAS_PRODUCTS"), zahl("select count(*) from BAS_PRODUCT_STORAGE_CONDITIONS"),
                               zahl("select count(*) from MOV_STOCK_RECORDS"), zahl("select count(*) from BAS_PRODUCTS_PRICES"),
                               zahl("select count(*) from BAS_PRODUCT_PURCHASE_CONDITIONS")};
    // 1.23456 in slot 3 has more decimals than the two allowed and brings the question. The other
    // columns make sure that product, storage, stock, supplier assignment and prices are all
    // involved by then.
    const qint64 p = neuesProdukt(1, "A-9", 10, {{"PURCHPRICE_CONTACTID_01", 6}, {"PURCHPRICE_NET_03", 1.23456}, {"PURCHPRICE_PRICELISTID_03", 2},
                                                {"PURCHPRICE_QUANTITY_03", 5}});
    // This row rewrites product 1 and ends its stock keeping, which deletes storage condition 1.
    // The cancel has to undo an update and a delete as well, not just the inserts.
    stage("SYS_IMPORT_PRODUCTS", {{"ID", 2}, {"IMPORT_MODE", 2}, {"PRODUCTID", 1}, {"PRODUCTNO", "P-30001"}, {"KEEP_STOCK_RECORD", 0},
                                  {"STORC_ID", 1}});
    const auto gestagt = zeile("SYS_IMPORT_PRODUCTS", 1);
    const auto gestagt2 = zeile("SYS_IMPORT_PRODUCTS", 2);
    const auto produkt = zeile("BAS_PRODUCTS", 1);
    const auto lager = zeile("BAS_PRODUCT_STORAGE_CONDITIONS", 1);
    ScriptedResponder d(ferolt::ui::ButtonCancel);
    // The third button is "Verarbeitung abbrechen"; the run reports it as -3.
    d.queue(ferolt::ui::FirstCustomButton + 2);
    EXPECT_EQ(v->ImportDurchfuehren(idaProdukte), -3);
    EXPECT_EQ(d.requests().size(), 1);
    const QList<qint64> nachher{zahl("select count(*) from BAS_PRODUCTS"), zahl("select count(*) from BAS_PRODUCT_STORAGE_CONDITIONS"),
                                zahl("select count(*) from MOV_STOCK_RECORDS"), zahl("select count(*) from BAS_PRODUCTS_PRICES"),
                                zahl("select count(*) from BAS_PRODUCT_PURCHASE_CONDITIONS")};
    // Equal counts alone could hide a row replaced by another, so the rows touched by the run are
    // compared column by column afterwards.
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_PRODUCTS where ID = %1").arg(p)), 0);
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCT_STORAGE_CONDITIONS where ID = 1"), 1);
    // P-30001, rewritten by the run, and its storage condition, deleted by it, as they were; the staged rows too.
    EXPECT_EQ(zeile("BAS_PRODUCTS", 1), produkt);
    EXPECT_EQ(zeile("BAS_PRODUCT_STORAGE_CONDITIONS", 1), lager);
    EXPECT_EQ(zeile("SYS_IMPORT_PRODUCTS", 1), gestagt);
    EXPECT_EQ(zeile("SYS_IMPORT_PRODUCTS", 2), gestagt2);
    EXPECT_TRUE(formatiert.isEmpty());
}

TEST_F(Produktuebertragung, WithoutTheRightToMakeProductsNothingIsWritten)
{
    neuesProdukt(1, "A-1", 10);
    verweigert << "xProdukte_Neu";
    ScriptedResponder d(ferolt::ui::ButtonOk);
    const qint64 n = zahl("select count(*) from BAS_PRODUCTS");
    // -1 and one message, as for the customers. The staged product stays, which the second half of
    // the test uses.
    EXPECT_EQ(v->ImportDurchfuehren(idaProdukte), -1);
    EXPECT_EQ(d.requests().size(), 1);
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS"), n);
    // A discarded product leaves no row of any kind.
    verweigert.clear();
    // With the right granted again, the same product is discarded by mode 4. It would have brought
    // storage, stock and prices, and none of them may appear.
    sql("update SYS_IMPORT_PRODUCTS set IMPORT_MODE = 4");
    const QList<qint64> vorher{zahl("select count(*) from BAS_PRODUCT_STORAGE_CONDITIONS"), zahl("select count(*) from MOV_STOCK_RECORDS"),
                               zahl("select count(*) from BAS_PRODUCTS_PRICES")};
    EXPECT_EQ(v->ImportDurchfuehren(idaProdukte), -5);
    EXPECT_EQ((QList<qint64>{zahl("select count(*) from BAS_PRODUCT_STORAGE_CONDITIONS"), zahl("select count(*) from MOV_STOCK_RECORDS"),
                             zahl("select count(*) from BAS_PRODUCTS_PRICES")}),
              vorher);
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCTS"), n);
}

} // namespace

// The formatter of the descriptions is offered after a product transfer, and runs on "Ja" only.
TEST_F(Produktuebertragung, TheDescriptionFormatterIsOfferedNotForced)
{
    for (const int antwort : {ferolt::ui::ButtonNo, ferolt::ui::ButtonYes}) {
        SCOPED_TRACE(antwort);
        // Both answers start from the same database. Without the savepoint the second pass would
        // meet the product A-1 and the staged ID 1 of the first.
        sql("savepoint VOR_DEM_LAUF");
        formatiert.clear();
        const qint64 p = neuesProdukt(1, "A-1", 10);
        v->vervVisuelleVerarbeitung = true;
        ScriptedResponder d(ferolt::ui::ButtonOk);
        // The queued answer goes to the first question, which is the offer. The default OK would
        // serve any later one, but just one request is expected.
        d.queue(antwort);
        ASSERT_EQ(v->ImportDurchfuehren(idaProdukte), 0) << logText().toStdString();
        ASSERT_EQ(d.requests().size(), 1);
        EXPECT_EQ(d.last().text, QStringLiteral("Es wurden 1 Produkte übertragen.\n\nMöchten Sie die Produktbeschreibungen jetzt formatieren?"));
        // On yes the formatter is called once with the ID of the new product alone; on no it is
        // not called.
        if (antwort == ferolt::ui::ButtonYes)
            EXPECT_EQ(formatiert, (QList<std::vector<qint32>>{{qint32(p)}}));
        else
            EXPECT_TRUE(formatiert.isEmpty());
        sql("rollback to savepoint VOR_DEM_LAUF");
        // The run of this pass has used up its script and was set to show windows. The next pass
        // begins with a fresh one.
        neuerVorgang();
    }
}

// ---- a SIGKILL at any moment of a transfer or of a company creation

namespace {

// Number of customers in one child run. The parent compares both counts with it, so it must be the
// same on both sides.
const int KillKunden = 300;
// With 32, kill 0 comes at once, kill 14 at half the measured time, kill 28 at its end and kill 29
// a little later. Kills 30 and 31 get -1 and wait for the end marker.
const int KillMomente = 32;
// The moment of kill i: spread over the measured run and a little beyond it; the last two wait for
// the child to report its end, so a run slower than the measured one still has kills after it.
qint64 killMoment(qint64 dauerMs, int i) { return i >= KillMomente - 2 ? -1 : dauerMs * i / (KillMomente - 4); }

// The marker files of a child run: written once its work begins (the import: its database) and
// at its end.
QString killMarke(const QString &ordner) { return ordner + QStringLiteral("/beginn"); }
QString killFertig(const QString &ordner) { return ordner + QStringLiteral("/fertig"); }

void markeSchreiben(const QString &datei, const QByteArray &inhalt = QByteArray())
{
    // Whole or not there: the parent kills as soon as it sees it.
    QSaveFile f(datei);
    // The ASSERTs need a function without a return value. On a failure the marker is not there,
    // and the parent gives up waiting after its time limit.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    ASSERT_TRUE(f.commit());
}

struct KillLauf
{
    // Whether the end marker was there. It is read after the child is dead, so one written just
    // before the kill counts.
    bool fertig = false;
    qint64 dauerMs = 0; // from the beginning marker to the end or the kill
    // Empty when the child began its work, whether or not it reached the end.
    QString fehler;
};

// The test `filter` of this binary as a child in `ordner`, killed `killNachMs` after its
// beginning marker (-1: left alone).
KillLauf killLauf(const QString &filter, const QString &ordner, qint64 killNachMs)
{
    KillLauf l;
    QProcess kind;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // If the tests run in shards, the child would inherit these variables and could drop the one
    // test it was started for.
    e.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    e.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    e.insert(QStringLiteral("FEROLT_TEST_KILLORDNER"), ordner);
    // Lock files of its own (a killed engine's lock table is no other database's), and its
    // temporary folders (its demo company) in the folder, which goes after the run.
    e.insert(QStringLiteral("FIREBIRD_LOCK"), ordner + QStringLiteral("/lock"));
    e.insert(QStringLiteral("TMPDIR"), ordner);
    kind.setProcessEnvironment(e);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!kind.waitForStarted()) {
        l.fehler = QStringLiteral("the child did not start");
        return l;
    }
    QElapsedTimer warten;
    warten.start();
    // Ends with the marker, with the death of the child or after 120 seconds. What it was is
    // decided at the end, when the marker is looked for again.
    while (!QFileInfo::exists(killMarke(ordner)) && kind.state() == QProcess::Running && warten.elapsed() < 120000)
        QThread::usleep(500);
    // Started after the marker, so that the making of the demo company and the staging do not
    // count. The kill moments are spread over the measured work alone.
    QElapsedTimer lauf;
    lauf.start();
    // A child that is through waits to be killed, so that its files stay for the checks.
    while ((killNachMs < 0 || lauf.elapsed() < killNachMs) && !QFileInfo::exists(killFertig(ordner)) && kind.state() == QProcess::Running &&
           lauf.elapsed() < 120000)
        QThread::usleep(200);
    l.dauerMs = lauf.elapsed();
    ::kill(pid_t(kind.processId()), SIGKILL);
    // The kill is a request; the files are at rest once the process has ended. The checks on
    // markers and databases come after this.
    kind.waitForFinished(120000);
    l.fertig = QFileInfo::exists(killFertig(ordner));
    // A child that ended before its marker tells why in its output, which is added to the message.
    // Both output channels were merged for this.
    if (!QFileInfo::exists(killMarke(ordner)))
        l.fehler = QStringLiteral("the child did not begin: ") + QString::fromLocal8Bit(kind.readAll());
    return l;
}

// A child through its work: marked, it waits for its kill.
void fertigMelden(const QString &ordner)
{
    markeSchreiben(killFertig(ordner));
    // Returning would end the test and remove the demo company with its database. The parent kills
    // the child long before the two minutes are over.
    QThread::sleep(120);
}

// gfix -v -full -n on the database with the child's lock files: "" when it reports no error (its
// warnings, the pages a killed engine left unreleased, are counted into *warnungen).
QString gfixFehler(const QString &datenbank, const QString &ordner, int *warnungen = nullptr)
{
    QProcess gfix;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // The same lock folder the child used, so that gfix works with the lock files that belong to
    // this database.
    e.insert(QStringLiteral("FIREBIRD_LOCK"), ordner + QStringLiteral("/lock"));
    e.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    gfix.setProcessEnvironment(e);
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-n"), datenbank});
    if (!gfix.waitForFinished(120000))
        return QStringLiteral("gfix did not end");
    const QString ausgabe = QString::fromLocal8Bit(gfix.readAll());
    // Matches the counting lines of the summary, for example "Number of record level errors : 3",
    // and takes out whether it counts errors or warnings and how many.
    static const QRegularExpression zahl(QStringLiteral("Number of ([a-z ]+) (errors|warnings)\\s*:\\s*(\\d+)"));
    // A failing exit code counts as an error even if the output names none.
    bool fehler = gfix.exitCode() != 0;
    for (auto it = zahl.globalMatch(ausgabe); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2) == QLatin1String("errors"))
            fehler = fehler || m.captured(3).toInt() > 0;
        else if (warnungen)
            *warnungen += m.captured(3).toInt();
    }
    // Any other line naming an error is one too.
    const QString ohneZahlen = QString(ausgabe).remove(zahl).remove(QStringLiteral("Summary of validation errors"));
    if (fehler || ohneZahlen.contains(QLatin1String("error"), Qt::CaseInsensitive))
        return QStringLiteral("exit %1: ").arg(gfix.exitCode()) + ausgabe;
    return QString();
}

} // namespace

// The child of the kill test below: 300 customers staged (committed, as the processing run leaves
// them), then transferred and committed in one transaction.
TEST_F(Uebertragung, KindBisZumKill)
{
    const QString ordner = qEnvironmentVariable("FEROLT_TEST_KILLORDNER");
    // In a normal run of all tests the variable is not set and this test is skipped. It does its
    // work when the parent starts it.
    if (ordner.isEmpty())
        GTEST_SKIP() << "only as the child of the kill test";
    for (int i = 1; i <= KillKunden; ++i) {
        QList<QPair<QString, QVariant>> z = baeckerei();
        // The child gives each customer a staging ID and a name of its own. The parent finds them
        // in the database by the beginning "Abbruch ".
        for (auto &[spalte, w] : z)
            if (spalte == QLatin1String("ID"))
                w = i;
            else if (spalte == QLatin1String("NAME1") || spalte == QLatin1String("MAIN_ADDRESS_COMPANYNAME1"))
                w = QStringLiteral("Abbruch %1 GmbH").arg(i);
        stage(QStringLiteral("SYS_IMPORT_CONTACTS"), z);
    }
    ASSERT_EQ(v->NummernPruefenBzwNeuVergeben(idaKunden, nkaKunden), 0);
    // The staged and numbered rows are committed before the marker. Whatever the moment of the
    // kill, they are then either still all there or were removed by the commit of the transfer.
    t->commit();
    t->start();
    // The marker carries the path of the database, which lies in a folder the child made up and
    // the parent cannot know.
    markeSchreiben(killMarke(ordner), QFile::encodeName(c()->params().database));
    ASSERT_EQ(v->ImportDurchfuehren(idaKunden), 0) << logText().toStdString();
    t->commit();
    fertigMelden(ordner);
}

// A SIGKILL at 32 moments spread over the transfer and its commit (the last ones after it): the
// database passes gfix -v -full without an error, and holds all of the run or none of it, the
// staged rows where it holds none.
TEST(UebertragungAbbruch, ASigkillAtAnyMomentLeavesASoundDatabaseWithAllOfTheRunOrNone)
{
    const QString kind = QStringLiteral("Uebertragung.KindBisZumKill");
    testsupport::TempFolder probe;
    // A first run left alone to the end. It measures the duration over which the kills are spread
    // and shows that the child works at all.
    const KillLauf ganz = killLauf(kind, probe.path(), -1);
    ASSERT_TRUE(ganz.fehler.isEmpty()) << ganz.fehler.toStdString();
    ASSERT_TRUE(ganz.fertig);
    int keine = 0, alle = 0, warnungen = 0;
    for (int i = 0; i < KillMomente; ++i) {
        SCOPED_TRACE(i);
        // A fresh folder per kill, with the child's database and lock files in it. It goes at the
        // end of the pass.
        testsupport::TempFolder ordner;
        // Evenly from the first statement to a little after the commit.
        const KillLauf l = killLauf(kind, ordner.path(), killMoment(ganz.dauerMs, i));
        ASSERT_TRUE(l.fehler.isEmpty()) << l.fehler.toStdString();
        const QString datenbank = QString::fromLocal8Bit(testsupport::readFile(killMarke(ordner.path())));
        // The check with gfix comes before the test attaches to the database itself, so it meets
        // the file as the kill left it.
        EXPECT_EQ(gfixFehler(datenbank, ordner.path(), &warnungen), QString());
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(datenbank));
        db::FbCursor q(&c);
        // Both counts in one statement, so they are taken from the same state of the database.
        q.sql() << "select (select count(*) from BAS_CONTACTS where NAME1 starting with 'Abbruch '), "
                   "(select count(*) from SYS_IMPORT_CONTACTS) from RDB$DATABASE";
        q.open();
        const int kunden = q.fieldByIndex(0).asInteger(), gestaged = q.fieldByIndex(1).asInteger();
        q.close();
        c.detach();
        // The two valid ends: no customer and all 300 staged rows, or all 300 customers and no
        // staged row. Anything between would mean that a commit was carried out in part.
        EXPECT_TRUE((kunden == 0 && gestaged == KillKunden) || (kunden == KillKunden && gestaged == 0))
            << kunden << " customers, " << gestaged << " staged rows: a cut import in the database";
        // With the end marker the commit had returned, so the run must be there. The reverse is
        // not required: a kill between the commit and the marker leaves the whole run without one.
        if (l.fertig)
            EXPECT_EQ(kunden, KillKunden);
        (kunden == 0 ? keine : alle) += 1;
    }
    // Both ends were met: cut runs that left nothing and runs whose commit stood.
    EXPECT_GT(keine, 0);
    EXPECT_GT(alle, 0);
    std::cout << "[ kill test ] import: " << KillMomente << " kills over " << ganz.dauerMs << " ms, gfix -v -full -n without an error each time ("
              << warnungen << " page warnings in all); " << keine << " left none of the run, " << alle << " all of it" << std::endl;
}

// The child of the next test: a company database made in its folder.
TEST(FirmaAnlegenAbbruch, KindBisZumKill)
{
    const QString ordner = qEnvironmentVariable("FEROLT_TEST_KILLORDNER");
    if (ordner.isEmpty())
        GTEST_SKIP() << "only as the child of the kill test";
    // No content here: the database gets a fixed place in the folder, which the parent knows.
    markeSchreiben(killMarke(ordner));
    createCompanyDatabase(ordner + QStringLiteral("/Database/KOPUDB1.fdb"), ordner + QStringLiteral("/Ferolt.ini"), ordner + QLatin1Char('/'), false);
    fertigMelden(ordner);
}

// A SIGKILL at 32 moments of a company creation: the company's file is there whole (its version
// row stamped) or not at all, and what lies there passes gfix -v -full without an error.
TEST(FirmaAnlegenAbbruch, ASigkillAtAnyMomentLeavesTheWholeDatabaseOrNoneAndNothingBroken)
{
    const QString kind = QStringLiteral("FirmaAnlegenAbbruch.KindBisZumKill");
    testsupport::TempFolder probe;
    const KillLauf ganz = killLauf(kind, probe.path(), -1);
    ASSERT_TRUE(ganz.fehler.isEmpty()) << ganz.fehler.toStdString();
    ASSERT_TRUE(ganz.fertig) << "the creation failed";
    int ohne = 0, ganze = 0, teile = 0, warnungen = 0;
    for (int i = 0; i < KillMomente; ++i) {
        SCOPED_TRACE(i);
        testsupport::TempFolder ordner;
        const KillLauf l = killLauf(kind, ordner.path(), killMoment(ganz.dauerMs, i));
        ASSERT_TRUE(l.fehler.isEmpty()) << l.fehler.toStdString();
        const QString datei = ordner.path() + QStringLiteral("/Database/KOPUDB1.fdb");
        // A cut creation's file under its other name is never a company: the next creation asks
        // before it removes it.
        if (QFileInfo::exists(datei + QStringLiteral(".neu")))
            ++teile;
        if (!QFileInfo::exists(datei)) {
            // No company file while the child reported its end would mean a creation that claims
            // success without a result.
            EXPECT_FALSE(l.fertig);
            ++ohne;
            continue;
        }
        ++ganze;
        EXPECT_EQ(gfixFehler(datei, ordner.path(), &warnungen), QString());
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(datei));
        db::FbCursor q(&c);
        // The version row is there in a completed database, so its presence tells a whole one from
        // one put in place too early.
        q.sql() << "select count(*) from SYS_SETTINGS_GLOBAL where ID = -10";
        q.open();
        EXPECT_EQ(q.fieldByIndex(0).asInteger(), 1) << "a company file without its version row";
        q.close();
        c.detach();
    }
    // As with the transfer, both outcomes must have occurred, or the kill moments missed one side
    // of the point where the file gets its final name.
    EXPECT_GT(ohne, 0);
    EXPECT_GT(ganze, 0);
    std::cout << "[ kill test ] company creation: " << KillMomente << " kills over " << ganz.dauerMs << " ms; " << ohne
              << " left no company file (" << teile << " of them a partial \".neu\" file), " << ganze
              << " the whole one; gfix -v -full -n without an error on every company file (" << warnungen << " page warnings in all)" << std::endl;
}
