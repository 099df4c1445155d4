#include "FreshDatabase.h"
#include "OwnTransactionRead.h"
#include "TestFiles.h"
#include "TestServer.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/BankCodeDirectory.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A firm's workstation and its Firebird server in other zones. The times it writes must be the
// workstation's. Berlin against UTC puts a time an hour or two early; a day differs only after
// midnight, so the day's tests take zones 26 hours apart, where the two days always differ.
class FirmenUhrServerTest : public ::testing::Test
{
protected:
    // False when no server is installed (the test skips) or it did not start (the test fails).
    bool amServer(const char *serverZone, const char *workstationZone)
    {
        if (!testsupport::TestServer::available())
            return false;
        datenbank.connection().detach();
        server = std::make_unique<testsupport::ZonedServer>(datenbank.path(), serverZone, workstationZone);
        EXPECT_TRUE(server->isRunning()) << qPrintable(server->problem());
        if (!server->isRunning())
            return false;
        verbindung.attach(server->workstationParams());
        return true;
    }
    void sql(const QString &text)
    {
        db::FbTransaction t(&verbindung);
        db::FbQuery q(&verbindung, &t);
        q.sql() << text;
        q.execute();
        t.commit();
    }
    QVariant wert(const QString &text) { return firstValue(&verbindung, nullptr, text); }
    // Written within this minute of the workstation's clock.
    static void jetzt(const QVariant &v, const QDateTime &von)
    {
        const QDateTime t = v.toDateTime();
        EXPECT_TRUE(t >= von.addSecs(-60) && t <= QDateTime::currentDateTime().addSecs(60))
            << t.toString(Qt::ISODate).toStdString() << " written on a workstation at " << von.toString(Qt::ISODate).toStdString();
    }

    testsupport::FreshDatabase datenbank;
    testsupport::TempFolder ordner;
    std::unique_ptr<testsupport::ZonedServer> server;
    db::FbConnection verbindung;
};

} // namespace

// "Benutzersperre": the lock row names when the holder opened the record, by the firm's clock.
TEST_F(FirmenUhrServerTest, ARecordLockIsDatedByTheWorkstationsClockOnAServerInUtc)
{
    if (!amServer("Etc/UTC", "Europe/Berlin"))
        GTEST_SKIP() << "no Firebird server installed";
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    auto dm = std::make_unique<TFO_HauptdatenModulDM>(ordner.path());
    dm->IB_ConnectionMain.attach(server->workstationParams());
    TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
    aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
    datensatzsperre::setRechnerDatenQuelle([](QString &n, QString &a) {
        n = QStringLiteral("PC");
        a = QStringLiteral("127.0.0.1");
    });
    const QDateTime von = QDateTime::currentDateTime();
    // A new lock row, and a left-over one written again.
    sql("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID, INSERTDATE, EDITDATE) values "
        "(gen_id(SYS_USER_LOCKINGS_PRIMARYKEY, 1), 'BAS_CONTACTS', 22, '2020-01-01 10:00', '2020-01-01 10:00')");
    for (const int id : {21, 22}) {
        ASSERT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("BAS_CONTACTS"), id, false, false), 0);
        for (const char *spalte : {"INSERTDATE", "EDITDATE"}) {
            SCOPED_TRACE(std::string(spalte) + " of record " + std::to_string(id));
            jetzt(wert(QStringLiteral("select %1 from SYS_USER_LOCKINGS where TABLENAME = 'BAS_CONTACTS' and RECORDID = %2")
                           .arg(QLatin1String(spalte))
                           .arg(id)),
                  von);
        }
        dm->LoescheSperrDatensatz(QStringLiteral("BAS_CONTACTS"), id);
    }
    datensatzsperre::setRechnerDatenQuelle({});
    dm.reset();
}

// A quote valid for 30 days ages into its next state on the 30th day of the firm's calendar, also
// in the hours after midnight when the server's day is still the one before.
TEST_F(FirmenUhrServerTest, DocumentStatesAgeByTheWorkstationsDay)
{
    if (!amServer("Etc/GMT+12", "Pacific/Kiritimati"))
        GTEST_SKIP() << "no Firebird server installed";
    const QDate heute = QDate::currentDate();
    sql("insert into SUP_OFFER_STATES (ID, DURATION) values (1, 0)");
    sql("insert into SUP_OFFER_STATES (ID, DURATION) values (5, 30)");
    sql(QStringLiteral("insert into MOV_OFFERS (ID, OFFER_DATE, OFFER_STATE, ALWAYS_VALID) values (1, '%1 09:00', 1, 0)")
            .arg(heute.addDays(-30).toString(Qt::ISODate)));
    sql(QStringLiteral("insert into MOV_OFFERS (ID, OFFER_DATE, OFFER_STATE, ALWAYS_VALID) values (2, '%1 09:00', 1, 0)")
            .arg(heute.addDays(-29).toString(Qt::ISODate)));

    TThreadAufgaben aufgaben;
    aufgaben.UmgebungErmitteln = [this] {
        TThreadAufgabenUmgebung u;
        u.Verbindung = server->workstationParams();
        u.HauptverbindungVerbunden = true;
        return u;
    };
    aufgaben.ThreadAufgabeAnlegen(tatVorgangsStatuus, false);
    QElapsedTimer uhr;
    uhr.start();
    while (aufgaben.Anzahl() > 0 && uhr.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(aufgaben.Anzahl(), 0) << "the task did not end";
    EXPECT_EQ(wert("select OFFER_STATE from MOV_OFFERS where ID = 1").toInt(), 5) << "30 days old";
    EXPECT_EQ(wert("select OFFER_STATE from MOV_OFFERS where ID = 2").toInt(), 1) << "29 days old";
}

// The bank codes read in are dated by the firm's day.
TEST_F(FirmenUhrServerTest, BankCodesReadInAreDatedByTheWorkstationsDay)
{
    if (!amServer("Etc/GMT+12", "Pacific/Kiritimati"))
        GTEST_SKIP() << "no Firebird server installed";
    const QString datei = ordner.file(QStringLiteral("blz.csv"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BANKGROUP;BANKCODE;PAN;BIC;BANKNAME;SHORT_NAME;CITY;VALID_UNTIL\r\n"
            "1;10000000;20100;MARKDEF1100;Bundesbank;BBk Berlin;Berlin;2016-03-06\r\n");
    f.close();
    ASSERT_EQ(BankleitzahlenEinlesen(verbindung, datei), 1);
    EXPECT_EQ(wert("select INSERTDATE from SYS_BANKCODES").toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(wert("select EDITDATE from SYS_BANKCODES").toDateTime().date(), QDate::currentDate());
}
