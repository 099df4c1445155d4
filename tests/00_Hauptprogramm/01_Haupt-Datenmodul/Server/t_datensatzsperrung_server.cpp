/*
 * Tests record locks between real workstations by running this test program again as child
 * processes against one server. The fixture prepares the database, the program's user and the path
 * of a start file; each child receives these settings in an environment variable. A child
 * attaches, waits for the start file, asks for the lock, prints the result and holds on until it
 * is killed. The parent reads that line and then either kills the holder to take over the lock, or
 * counts the winners of a race.
 */
#include "FreshDatabase.h"
#include "OwnTransactionRead.h"
#include "TestFiles.h"
#include "TestServer.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramUserGrants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>
#include <cstdio>

namespace {

// Settings of a child workstation: "port;database;password;start file;record ID".
const char *const KindVariable = "FEROLT_TEST_LOCK_CHILD";
const QString Tabelle = QStringLiteral("BAS_CONTACTS");

// Used by parent and child alike, so both sides connect as the same user with the same rights.
db::ConnectionParams serverParams(int port, const QString &pfad, const QString &kennwort)
{
    db::ConnectionParams p;
    p.host = QStringLiteral("localhost");
    p.port = port;
    p.database = pfad;
    // As a workstation connects: the program's user with the rights granted to it.
    p.user = testsupport::TestServer::programUser();
    p.password = kennwort;
    p.charset = QStringLiteral("UTF8");
    return p;
}

// A main data module of this process on the server's database, as a workstation has it.
struct Arbeitsplatz
{
    testsupport::TempFolder ordner;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    std::unique_ptr<TFO_HauptdatenModulDM> dm;

    Arbeitsplatz(const db::ConnectionParams &params, const QString &rechner)
    {
        dm = std::make_unique<TFO_HauptdatenModulDM>(ordner.path());
        dm->IB_ConnectionMain.attach(params);
        // The process-wide globals now point into this data module, so a process can have only one
        // such workstation at a time.
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
        // The name is captured by value because the source is called long after the constructor's
        // parameter is gone.
        datensatzsperre::setRechnerDatenQuelle([rechner](QString &n, QString &a) {
            n = rechner;
            a = QStringLiteral("127.0.0.1");
        });
    }
    ~Arbeitsplatz()
    {
        // The module goes first, while the computer's name can still be asked for; then the
        // process-wide source is emptied for the next test.
        dm.reset();
        datensatzsperre::setRechnerDatenQuelle({});
    }
};

// Another workstation: this test program run again as a child that takes the lock and keeps it
// until it is killed.
class Kind
{
public:
    // The five settings travel joined by semicolons, so none of them may contain one: the child
    // skips unless it finds exactly five parts.
    Kind(int port, const QString &pfad, const QString &kennwort, const QString &startDatei, int id)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(KindVariable),
                   QStringList{QString::number(port), pfad, kennwort, startDatei, QString::number(id)}.join(QLatin1Char(';')));
        m_process.setProcessEnvironment(env);
        // Standard error stays out of the output that is searched for the result.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SperrKind.HaeltSperre")});
    }
    ~Kind() { toeten(); }
    // The child's lock result, -100 when none came in time.
    int ergebnis(int ms = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            // Read before the state is checked, so the last output of a child that has already
            // ended is still evaluated.
            m_ausgabe += m_process.readAllStandardOutput();
            // Output can arrive in pieces, so the number counts only once its newline is there.
            // For "ERGEBNIS 1" at position 0 the newline is at 10, and 10 - 0 - 9 leaves one
            // character, "1".
            const qsizetype pos = m_ausgabe.indexOf("ERGEBNIS ");
            if (pos >= 0 && m_ausgabe.indexOf('\n', pos) > pos)
                return m_ausgabe.mid(pos + 9, m_ausgabe.indexOf('\n', pos) - pos - 9).trimmed().toInt();
            if (m_process.state() == QProcess::NotRunning)
                break;
            m_process.waitForReadyRead(100);
        }
        return -100;
    }
    // Killing gives the child no chance to release its lock, which is the very case the takeover
    // test needs.
    void toeten()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

private:
    QProcess m_process;
    QByteArray m_ausgabe;
};

class SperrServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps a child from starting servers and children of its own.
        if (!qEnvironmentVariableIsEmpty(KindVariable))
            GTEST_SKIP();
        if (!testsupport::TestServer::available())
            GTEST_SKIP() << "no Firebird server installed";
        server = std::make_unique<testsupport::TestServer>();
        ASSERT_TRUE(server->isRunning()) << qPrintable(server->problem());
        // Done through the fixture's own connection, so it has to come before the detach.
        grantProgramUser(datenbank.connection(), testsupport::TestServer::programUser());
        // The server opens the file alone.
        datenbank.connection().detach();
        server->createUser(datenbank.path(), testsupport::TestServer::programUser(), testsupport::TestServer::programPassword());
        // Only the path is set; the file appears in los(), and its existence is the signal.
        startDatei = ordner.file(QStringLiteral("start"));
    }
    db::ConnectionParams params() const
    {
        return serverParams(server->port(), datenbank.path(), testsupport::TestServer::programPassword());
    }
    std::unique_ptr<Kind> kind(int id)
    {
        return std::make_unique<Kind>(server->port(), datenbank.path(), testsupport::TestServer::programPassword(),
                                      startDatei, id);
    }
    void los()
    {
        QFile f(startDatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    int zeilen(db::FbConnection &c, int id)
    {
        return int(db::Field::toInt64(firstValue(&c, nullptr, QStringLiteral("select count(*) from SYS_USER_LOCKINGS where RECORDID = %1").arg(id)), QString()));
    }

    // The server is declared later and so is destroyed first, before the database it serves.
    testsupport::FreshDatabase datenbank;
    testsupport::TempFolder ordner;
    std::unique_ptr<testsupport::TestServer> server;
    QString startDatei;
};

} // namespace

// The child's part; runs only inside a child started by the tests below.
TEST(SperrKind, HaeltSperre)
{
    const QStringList teile = qEnvironmentVariable(KindVariable).split(QLatin1Char(';'));
    if (teile.size() != 5)
        GTEST_SKIP();
    // Attached before the waiting begins, so that the children race for the lock and not for the
    // connection.
    Arbeitsplatz platz(serverParams(teile[0].toInt(), teile[1], teile[2]),
                       QStringLiteral("KIND-%1").arg(QCoreApplication::applicationPid()));
    while (!QFile::exists(teile[3]))
        QThread::msleep(5);
    const int ergebnis = platz.dm->DatenSatzInBearbeitung(nullptr, Tabelle, teile[4].toInt(), false, false);
    std::printf("ERGEBNIS %d\n", ergebnis);
    // Standard output is a pipe here and buffered; without the flush the line would be lost when
    // the process is killed. The loop below lasts at most 1200 times 50 ms, one minute.
    std::fflush(stdout);
    // Holds the lock until the test kills this process.
    for (int i = 0; i < 1200; ++i)
        QThread::msleep(50);
}

TEST_F(SperrServerTest, AKilledHolderLeavesNoLock)
{
    auto halter = kind(21);
    los();
    // Waiting for the result makes sure the child has the lock before this workstation asks for
    // it.
    ASSERT_EQ(halter->ergebnis(), 0);

    Arbeitsplatz hier(params(), QStringLiteral("HIER"));
    // Queued before the call, because the question is answered while the call is running.
    hier.dialoge.queue(101);
    EXPECT_EQ(hier.dm->DatenSatzInBearbeitung(nullptr, Tabelle, 21, true, true), 2);
    EXPECT_TRUE(hier.dialoge.last().text.contains(QStringLiteral("Rechner: KIND-")));

    halter->toeten();
    // The server ends the dead attachment's transaction, and the lock with it.
    int ergebnis = 1;
    QElapsedTimer timer;
    timer.start();
    while (ergebnis != 0 && timer.elapsed() < 15000) {
        // With both flags false a held lock is reported as 1, as the race below shows; no answer
        // is queued for these attempts.
        ergebnis = hier.dm->DatenSatzInBearbeitung(nullptr, Tabelle, 21, false, false);
        if (ergebnis != 0)
            QThread::msleep(200);
    }
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(zeilen(hier.dm->IB_ConnectionMain, 21), 1);
}

TEST_F(SperrServerTest, RacingWorkstationsGetOneLockAndOneRow)
{
    std::vector<std::unique_ptr<Kind>> kinder;
    for (int i = 0; i < 4; ++i)
        kinder.push_back(kind(33));
    // Every child is attached and waiting before the start.
    QThread::msleep(1500);
    los();
    int frei = 0;
    int gesperrt = 0;
    for (auto &k : kinder) {
        // Results other than 0 and 1, such as the -100 of a timeout, enter neither count, so the
        // totals below expose them.
        const int e = k->ergebnis();
        frei += e == 0 ? 1 : 0;
        gesperrt += e == 1 ? 1 : 0;
    }
    EXPECT_EQ(frei, 1);
    EXPECT_EQ(gesperrt, 3);
    // The children are still running here, so the row is counted while the winner holds its lock.
    db::FbConnection c;
    c.attach(params());
    EXPECT_EQ(zeilen(c, 33), 1);
}
