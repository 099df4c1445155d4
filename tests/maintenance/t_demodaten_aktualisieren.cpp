/*
 * Checks that the dates of the demo company are moved to the present at a logon, and that a
 * refused or broken-off move leaves them alone. The fixture copies a demo database made once,
 * enters it in the global state as the active company 0 and sets a clock of its own. The tests
 * read date columns into maps before and after a move and compare them row by row. The settings
 * row -9 steers the move: '0' lets it run, and a finished move writes '-1'. DemodatenVerschieben
 * gets connection and time as arguments, while DemodatenAktualisieren finds them through the
 * global state.
 */
#include "FreshDatabase.h"
#include "TestFiles.h"

#include "maintenance/uUN_DemodatenAktualisieren.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include <ctime>

namespace {

// The demo database is made once and copied for every test.
QString demoVorlage()
{
    // The folder is declared before the path because the path's initialiser uses it. Both are
    // function statics, so the first test that asks pays for the creation, and the template stays
    // until the process ends.
    static testsupport::TempFolder vorlage;
    static const QString datei = [] { return ensureDemoInstallation(vorlage.path()).databaseFile; }();
    return datei;
}

// The main data module on a copy of the demo company as the active company 0; the clock 40
// days after the demo was made.
class DemodatenRefresh : public ::testing::Test
{
protected:
    // The order counts: the file must lie in place before the module attaches to it, and the
    // module must exist before the active company can point at its connection and transaction.
    void SetUp() override
    {
        datei = programm.path() + QStringLiteral("/KOPUDB0.fdb");
        ASSERT_TRUE(QFile::copy(demoVorlage(), datei));
        // The tests write to the copy, so its owner needs write permission, whatever the
        // permissions of the template are.
        QFile(datei).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        haupt = std::make_unique<TFO_HauptdatenModulDM>(programm.path());
        haupt->IB_ConnectionMain.attach(testsupport::embeddedParams(datei));
        // DemodatenAktualisieren takes no arguments and works on the active company, so the
        // fixture's connection and transaction are entered there. The number 0 belongs to it: with
        // the number 3 the call answers 254 and moves nothing.
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &haupt->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &haupt->IB_TransactionMain;
        aktiv.dbDatenbankNummer = 0;
        // The demo was made today, so a clock 40 days ahead gives the move a known distance. The
        // lambda reads the member at each call and captures the fixture, which is why TearDown
        // takes it out again.
        jetzt = QDateTime(QDate::currentDate().addDays(40), QTime(10, 0));
        DemodatenUhr() = [this] { return jetzt; };
    }
    void TearDown() override
    {
        // The clock goes first, since its lambda refers to this fixture, which is destroyed after
        // TearDown. The module is released while the folder with its database still exists.
        DemodatenUhr() = {};
        haupt.reset();
    }
    // Runs one statement in a transaction of its own and commits it, so that later transactions
    // see the change.
    void sql(const QString &s)
    {
        db::FbTransaction t(&haupt->IB_ConnectionMain);
        t.start();
        haupt->IB_ConnectionMain.executeImmediate(s, &t);
        t.commit();
    }
    // ID -> the column's value, for every row the condition takes.
    QMap<int, QVariant> spalte(const QString &tabelle, const QString &feld, const QString &bedingung = QStringLiteral("ID > 0"))
    {
        // The ID is the key, so rows can be matched before and after a move whatever order the
        // query returns them in. Null columns are not filtered out here; verschoben passes over
        // them. Each call has its own transaction, so two calls around a move see the two states.
        QMap<int, QVariant> m;
        db::FbTransaction t(&haupt->IB_ConnectionMain);
        t.start();
        db::FbCursor q(&haupt->IB_ConnectionMain, &t);
        // The three texts go into the statement as they are, so they must be valid SQL. The
        // default condition ID > 0 leaves out the rows with zero or negative IDs, which the tests
        // treat as system rows.
        q.sql() << QStringLiteral("select ID, %1 from %2 where %3").arg(feld, tabelle, bedingung);
        q.open();
        for (; !q.eof(); q.next())
            m.insert(q.fieldByIndex(0).asInteger(), q.fieldByIndex(1).value());
        q.close();
        t.commit();
        return m;
    }
    // A missing row -9 gives an empty text, which equals neither '0' nor '-1' and so fails the
    // comparison.
    QString marker() { return spalte(QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("SETTING_VALUE"), QStringLiteral("ID = -9")).value(-9).toString(); }
    static void verschoben(const QMap<int, QVariant> &vorher, const QMap<int, QVariant> &nachher, int tage, const char *was)
    {
        // Without this check a wrong table or condition would pass with nothing compared.
        ASSERT_FALSE(vorher.isEmpty()) << was;
        for (auto i = vorher.cbegin(); i != vorher.cend(); ++i) {
            if (i.value().isNull())
                continue;
            // addDays shifts the calendar day and keeps the time of day: 2024-03-01 10:00 plus 40
            // days is 2024-04-10 10:00. A row that has vanished gives an invalid date and fails
            // here.
            EXPECT_EQ(i.value().toDateTime().addDays(tage), nachher.value(i.key()).toDateTime()) << was << " " << i.key();
        }
    }

    testsupport::TempFolder programm;
    QString datei;
    std::unique_ptr<TFO_HauptdatenModulDM> haupt;
    QDateTime jetzt;
};

TEST_F(DemodatenRefresh, ADemoMadeFortyDaysAgoMovesByFortyDaysAndItsInventoryToTheEndOfLastYear)
{
    EXPECT_EQ(marker(), QStringLiteral("-1")) << "the demo creation sets the marker";
    EXPECT_EQ(DemodatenAktualisieren(), 0);
    const auto rechnungen = spalte(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICE_DATE"));
    EXPECT_EQ(spalte(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICE_DATE")), rechnungen) << "a demo made today moves nothing";

    // Puts the marker back to the state of a demo not yet moved, so that the '-1' found at the end
    // comes from the move itself.
    sql("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '0' where ID = -9");
    // Two rows with negative IDs in tables that are treated differently: the title must keep its
    // date, while the account must move with all other accounts.
    sql("insert into SUP_TITLES (ID, LABEL_L01, INSERTDATE, EDITDATE) values (-5, 'System', '2020-01-01 10:00', '2020-01-01 10:00')");
    sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, INSERTDATE, EDITDATE) values (-3, 'System', '2020-01-01 10:00', '2020-01-01 10:00')");
    // A booking of a finished inventory.
    sql("insert into MOV_STOCK_RECORDS (ID, INSTANCE_TYPE, RECORD_DATE, INSERTDATE, EDITDATE) values (9001, 10, '2020-05-05 10:00', "
        "'2020-05-05 10:00', '2020-05-05 10:00')");
    // These values must be read ahead of the move. Bookings of INSTANCE_TYPE 10, such as row 9001,
    // are kept out of the map because they go to the end of last year instead of moving by 40
    // days.
    const auto angebote = spalte(QStringLiteral("MOV_OFFERS"), QStringLiteral("OFFER_DATE"));
    const auto systemTitel = spalte(QStringLiteral("SUP_TITLES"), QStringLiteral("INSERTDATE"), QStringLiteral("ID <= 0"));
    const auto konten = spalte(QStringLiteral("BAS_BANKINGACCOUNTS"), QStringLiteral("INSERTDATE"), QStringLiteral("1 = 1"));
    const auto buchungen = spalte(QStringLiteral("MOV_STOCK_RECORDS"), QStringLiteral("RECORD_DATE"), QStringLiteral("ID > 0 and INSTANCE_TYPE <> 10"));
    QList<int> positionen;
    QStringList schritte;
    ASSERT_EQ(DemodatenVerschieben(haupt->IB_ConnectionMain, jetzt, [&](int p, const QString &s) {
                  positionen << p;
                  schritte << s;
              }),
              0);
    // The first position is 0 and the last 91; with 64 left out, that makes 91 calls for 92
    // possible positions.
    EXPECT_EQ(positionen.size(), 91);
    EXPECT_EQ(positionen.first(), 0);
    EXPECT_EQ(positionen.last(), 91);
    EXPECT_EQ(schritte.first(), QStringLiteral("Angebote werden aktualisiert..."));
    EXPECT_FALSE(positionen.contains(64));

    // N counts from the newest invoice, RE-40006 of the day the demo was made.
    verschoben(rechnungen, spalte(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICE_DATE")), 40, "invoices");
    verschoben(angebote, spalte(QStringLiteral("MOV_OFFERS"), QStringLiteral("OFFER_DATE")), 40, "offers");
    verschoben(konten, spalte(QStringLiteral("BAS_BANKINGACCOUNTS"), QStringLiteral("INSERTDATE"), QStringLiteral("1 = 1")), 40, "accounts, all rows");
    verschoben(buchungen, spalte(QStringLiteral("MOV_STOCK_RECORDS"), QStringLiteral("RECORD_DATE"), QStringLiteral("ID > 0 and INSTANCE_TYPE <> 10")), 40,
               "stock records");
    EXPECT_EQ(spalte(QStringLiteral("SUP_TITLES"), QStringLiteral("INSERTDATE"), QStringLiteral("ID <= 0")), systemTitel) << "system rows stay";

    // The inventory dates hang on the year of the clock, not on the 40 days. With a clock in 2025
    // the period ends on 31.12.2024 at 23:59:59.999; the start lies 13 hours before that, at
    // 10:59:59.999, and the bookings 12 hours before, at 11:59:59.999.
    const int jahr = jetzt.date().year() - 1;
    const QDateTime b(QDate(jahr, 12, 31), QTime(23, 59, 59, 999));
    const auto inventurEnde = spalte(QStringLiteral("MOV_INVENTORIES"), QStringLiteral("PERIOD_END_DATE"));
    // An empty map would let the loop pass without a single comparison.
    ASSERT_FALSE(inventurEnde.isEmpty());
    for (const QVariant &v : inventurEnde)
        EXPECT_EQ(v.toDateTime(), b);
    for (const QVariant &v : spalte(QStringLiteral("MOV_INVENTORIES"), QStringLiteral("STARTED_AT")))
        EXPECT_EQ(v.toDateTime(), QDateTime(QDate(jahr, 12, 31), QTime(10, 59, 59, 999)));
    const auto inventurBuchungen = spalte(QStringLiteral("MOV_STOCK_RECORDS"), QStringLiteral("RECORD_DATE"), QStringLiteral("ID > 0 and INSTANCE_TYPE = 10"));
    ASSERT_FALSE(inventurBuchungen.isEmpty());
    for (const QVariant &v : inventurBuchungen)
        EXPECT_EQ(v.toDateTime(), QDateTime(QDate(jahr, 12, 31), QTime(11, 59, 59, 999)));
    EXPECT_EQ(marker(), QStringLiteral("-1"));

    // The next logon moves nothing.
    const auto danach = spalte(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICE_DATE"));
    EXPECT_EQ(DemodatenAktualisieren(), 0);
    EXPECT_EQ(spalte(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICE_DATE")), danach);
}

TEST_F(DemodatenRefresh, AnotherCompanyOrARowHeldElsewhereLeavesEveryDateAsItWas)
{
    sql("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '0' where ID = -9");
    const auto rechnungen = spalte(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICE_DATE"));
    const auto angebote = spalte(QStringLiteral("MOV_OFFERS"), QStringLiteral("OFFER_DATE"));
    // With another number the call answers 254 before it moves a date. The number goes back to 0
    // afterwards, so that the second half of the test gets as far as the move.
    Global()->glDatenbanken->dbAktiveDatenbank->dbDatenbankNummer = 3;
    EXPECT_EQ(DemodatenAktualisieren(), 254);
    EXPECT_EQ(spalte(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICE_DATE")), rechnungen);
    Global()->glDatenbanken->dbAktiveDatenbank->dbDatenbankNummer = 0;

    // A second attachment holds an invoice: the offers moved before it go back as well.
    db::FbConnection andere;
    andere.attach(testsupport::embeddedParams(datei));
    db::FbTransaction halter(&andere);
    halter.start();
    // Setting EDITDATE to itself changes no value, yet in Firebird the uncommitted update holds
    // the row until its transaction ends, so the move cannot write this invoice.
    andere.executeImmediate(QStringLiteral("update MOV_INVOICES set EDITDATE = EDITDATE where ID = %1").arg(rechnungen.firstKey()), &halter);
    const std::uint8_t r = DemodatenAktualisieren();
    // A broken-off move answers within 176 to 253, apart from the 254 for another company and the
    // 0 for success. Which code it is stays open here.
    EXPECT_GE(r, 176);
    EXPECT_LE(r, 253);
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr) << "the progress window is closed";
    // The holder's own update is rolled back before the dates are compared, so the maps show what
    // the move alone has left.
    halter.rollback();
    andere.detach();
    EXPECT_EQ(spalte(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICE_DATE")), rechnungen);
    EXPECT_EQ(spalte(QStringLiteral("MOV_OFFERS"), QStringLiteral("OFFER_DATE")), angebote);
    // With the marker still at '0' a later logon can try the move again.
    EXPECT_EQ(marker(), QStringLiteral("0"));
}

// The base without invoices, and a newest invoice in the future, on a bare company.
TEST(DemodatenBasis, NoInvoiceCountsFromFebruary2010AndAFutureInvoiceMovesBack)
{
    testsupport::FreshDatabase leer;
    db::FbConnection &c = leer.connection();
    c.executeImmediate(QStringLiteral("insert into SUP_TITLES (ID, LABEL_L01, INSERTDATE) values (1, 'Dr.', '2024-01-10 08:00')"));
    const QDateTime jetzt(QDate(2024, 3, 15), QTime(12, 0));
    ASSERT_EQ(DemodatenVerschieben(c, jetzt), 0);
    // daysTo counts calendar days and ignores the time of day: from 1 February 2010 to 15 March
    // 2024 it gives 5156. The title of 10 January 2024 08:00 therefore ends up on 21 February 2038
    // 08:00.
    const qint64 n = QDateTime(QDate(2010, 2, 1), QTime(0, 0)).daysTo(jetzt);
    const auto titel = [&] {
        db::FbCursor q(&c);
        q.sql() << QStringLiteral("select INSERTDATE from SUP_TITLES where ID = 1");
        q.open();
        return q.fieldByIndex(0).value().toDateTime();
    };
    EXPECT_EQ(titel(), QDateTime(QDate(2024, 1, 10), QTime(8, 0)).addDays(n));

    // A second database, since the first one has been moved already and the base is to come from
    // an invoice this time.
    testsupport::FreshDatabase zukunft;
    db::FbConnection &z = zukunft.connection();
    z.executeImmediate(QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE) values (1, '2024-03-25 17:00')"));
    ASSERT_EQ(DemodatenVerschieben(z, jetzt), 0);
    db::FbCursor q(&z);
    q.sql() << QStringLiteral("select INVOICE_DATE from MOV_INVOICES where ID = 1");
    q.open();
    // 10 days and 5 hours ahead: N = -10, truncated toward zero.
    EXPECT_EQ(q.fieldByIndex(0).value().toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(17, 0)));
}

} // namespace

namespace {

// The process's local time zone for one test, put back afterwards.
class Zeitzone
{
public:
    // Both members are initialised before the body changes TZ, so they hold the state from before.
    // tzset makes the C library take over the new zone.
    explicit Zeitzone(const char *zone) : m_vorher(qgetenv("TZ")), m_hatte(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~Zeitzone()
    {
        // A variable that was not set must be removed again, because an empty TZ means UTC to the
        // C library and not the zone of the system. qgetenv returns an empty array for both, hence
        // the extra flag.
        if (m_hatte)
            qputenv("TZ", m_vorher);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_vorher;
    bool m_hatte;
};

} // namespace

// In Berlin the clocks go forward on 31 March 2024: from an invoice of 01.03.2024 10:00 to a logon
// of 10.04.2024 10:30 are 40 calendar days, though only 39 days and 23.5 hours pass.
TEST_F(DemodatenRefresh, TheDaysAreCountedByTheCalendarAcrossAChangeOfSummerTime)
{
    // The object has a name so that it lives to the end of the test; a temporary would put the old
    // zone back at once.
    const Zeitzone berlin("Europe/Berlin");
    // All invoices get the same date, so the newest one is known and one expected value serves for
    // each row.
    sql("update MOV_INVOICES set INVOICE_DATE = '2024-03-01 10:00' where ID > 0");
    sql("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '0' where ID = -9");
    // The time is passed in, so the fixture's clock plays no part. Counting elapsed time would
    // give 39 whole days and end on 9 April; the calendar gives 40 and 10 April.
    ASSERT_EQ(DemodatenVerschieben(haupt->IB_ConnectionMain, QDateTime(QDate(2024, 4, 10), QTime(10, 30)), {}), 0);
    for (const QVariant &v : spalte(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICE_DATE")))
        EXPECT_EQ(v.toDateTime(), QDateTime(QDate(2024, 4, 10), QTime(10, 0)));
}
