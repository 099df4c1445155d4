/*
 * Checks the codes with which a Firebird database is shut down, brought online, asked for its
 * server properties and found unreachable. The fixture starts a server for the test, creates an
 * empty database on it and fills one access record, which the tests copy and spoil to provoke
 * failures. The resulting state is read back through a separate attachment, not through the
 * functions under test. The two tests at the end need no server: one feeds message texts to the
 * code mapping, the other connects to a file that does not exist.
 */
#include "FreshDatabase.h"
#include "OwnTransactionRead.h"
#include "TestServer.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "platform/core/FeroltException.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbServices.h"

#include <gtest/gtest.h>

namespace {

// A database on a Firebird server of the test's own.
class DatenbankWartungTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testsupport::TestServer::available())
            GTEST_SKIP() << "no Firebird server installed";
        server = std::make_unique<testsupport::TestServer>();
        ASSERT_TRUE(server->isRunning()) << qPrintable(server->problem());
        pfad = ordner.file(QStringLiteral("KOPUDB1.fdb"));
        // The creating attachment is given up at once, so a test starts with no attachment of the
        // fixture's open; the shutdown tests depend on that.
        db::FbConnection anleger;
        anleger.createDatabase(verbindung());
        anleger.detach();
        zugang.Host = QStringLiteral("localhost");
        zugang.Port = server->port();
        zugang.Datenbank = pfad;
        zugang.Benutzer = QStringLiteral("SYSDBA");
        zugang.Kennwort = server->sysdbaPassword();
        // Both passwords start out equal. Some tests spoil both, others just this one.
        zugang.SysdbaKennwort = zugang.Kennwort;
    }
    db::ConnectionParams verbindung() const
    {
        db::ConnectionParams p;
        p.host = QStringLiteral("localhost");
        p.port = server->port();
        p.database = pfad;
        p.user = QStringLiteral("SYSDBA");
        p.password = server->sysdbaPassword();
        return p;
    }
    // 0 online, 2 single-user shutdown.
    int abschaltModus()
    {
        // Attaches as SYSDBA because a database in single-user shutdown admits SYSDBA or its owner
        // only. It takes up the one place there is, so the mode can be read only while nobody else
        // holds it.
        db::FbConnection c;
        c.attach(verbindung());
        return int(db::Field::toInt64(firstValue(&c, nullptr, "select MON$SHUTDOWN_MODE from MON$DATABASE"), QString()));
    }

    // Declared before the server and therefore destroyed after it: the database file's folder
    // outlasts the server that has the file open.
    testsupport::TempFolder ordner;
    std::unique_ptr<testsupport::TestServer> server;
    QString pfad;
    TDatenbankZugang zugang;
};

} // namespace

TEST_F(DatenbankWartungTest, ShutdownAndOnlineThroughTheService)
{
    // Still attached when the shutdown is requested, so the 0 shows that a foreign attachment does
    // not stop this way of shutting down.
    db::FbConnection andere;
    andere.attach(verbindung());
    EXPECT_EQ(DatenbankRunterfahren_IBO(zugang), 0);
    EXPECT_EQ(abschaltModus(), 2);
    // While one attachment holds the single-user database, the next one is refused: -4.
    db::FbConnection einzige;
    einzige.attach(verbindung());
    db::FbConnection zweite;
    // Gets its parameters but is not attached here: the analysing function makes the attempt
    // itself and, when it succeeds, leaves the connection open.
    zweite.setParams(verbindung());
    EXPECT_EQ(DatenbankVerbindungsfehlerAnalysieren(zweite), -4);
    einzige.detach();

    EXPECT_EQ(DatenbankHochfahren_IBO(zugang), 0);
    EXPECT_EQ(abschaltModus(), 0);
    EXPECT_EQ(DatenbankVerbindungsfehlerAnalysieren(zweite), 0);
    EXPECT_TRUE(zweite.isConnected());
}

TEST_F(DatenbankWartungTest, ServiceFailuresHaveTheirCodes)
{
    // A refused login gives 254 and a missing database 253, the same for shutting down and for
    // bringing online.
    TDatenbankZugang falsch = zugang;
    falsch.Kennwort = QStringLiteral("falsch");
    falsch.SysdbaKennwort = falsch.Kennwort;
    EXPECT_EQ(DatenbankRunterfahren_IBO(falsch), 254);
    EXPECT_EQ(DatenbankHochfahren_IBO(falsch), 254);
    TDatenbankZugang fehlt = zugang;
    fehlt.Datenbank = ordner.file(QStringLiteral("gibtesnicht.fdb"));
    EXPECT_EQ(DatenbankRunterfahren_IBO(fehlt), 253);
    EXPECT_EQ(DatenbankHochfahren_IBO(fehlt), 253);
    db::ServerProperties p;
    EXPECT_EQ(ServerEigenschaftenLesen(zugang, p), 0);
    EXPECT_TRUE(p.serverVersion.contains(QLatin1String("Firebird")));
    EXPECT_EQ(ServerEigenschaftenLesen(falsch, p), 254);
}

// A workstation asks its server once; the fetched properties stay until they are read afresh,
// and a failed fetch says so in the getter's message.
TEST_F(DatenbankWartungTest, TheServersPropertiesAreFetchedOnceUntilRefreshed)
{
    TDatenbankServer server;
    EXPECT_EQ(ServerEigenschaftenHolen(server, zugang, isaArbeitsplatz, QStringLiteral("/opt/ferolt/")), 0);
    EXPECT_TRUE(server.dbsEigenschaftenGeholt);
    EXPECT_TRUE(server.dbsEigenschaften.serverVersion.contains(QLatin1String("Firebird")));
    EXPECT_GE(server.dbsEigenschaften.attachments, 0);
    // The wrong password is the probe: 0 with it can only come from the stored properties, while
    // 254 shows that the server was really asked.
    TDatenbankZugang falsch = zugang;
    falsch.SysdbaKennwort = QStringLiteral("falsch");
    // Fetched: the server is not asked again.
    EXPECT_EQ(ServerEigenschaftenHolen(server, falsch, isaServer, QString()), 0);
    EXPECT_EQ(ServerEigenschaften(server, falsch, isaServer, QString()).serverVersion, server.dbsEigenschaften.serverVersion);
    // A failed refresh also clears the fetched flag, so the getter below has to ask again and
    // fails too.
    EXPECT_EQ(AktualisiereEigenschaften(server, falsch, isaServer, QString()), 254);
    EXPECT_FALSE(server.dbsEigenschaftenGeholt);
    // The getter returns the properties themselves and has no room for a code, so a failure leaves
    // it as an exception with the code in its text.
    try {
        ServerEigenschaften(server, falsch, isaServer, QString());
        ADD_FAILURE() << "no exception";
    } catch (const FeroltException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fehler beim Lesen der Datenbankeigenschaften: 254"));
    }
    EXPECT_EQ(AktualisiereEigenschaften(server, zugang, isaServer, QString()), 0);
    EXPECT_TRUE(server.dbsEigenschaftenGeholt);
}

TEST_F(DatenbankWartungTest, GfixShutdownLogsOffAndOnAgain)
{
    QStringList schritte;
    TDatenbankWartungsSchritte s;
    s.AngemeldeteBenutzer = [] { return 1; };
    s.Abmelden = [&] { schritte << "ab"; };
    s.Anmelden = [&] { schritte << "an"; };
    s.FortschrittStarten = [&](const QString &, const QString &schritt) { schritte << schritt; };
    s.FortschrittBeenden = [&] { schritte << "ende"; };
    EXPECT_EQ(DatenbankHerunterfahren(zugang, s, true), 0);
    // The comparison fixes the order as well: progress opens first, log-off comes before log-on,
    // and progress closes last.
    EXPECT_EQ(schritte, (QStringList{"Datenbank herunterfahren", "ab", "an", "ende"}));
    EXPECT_EQ(abschaltModus(), 2);
    EXPECT_EQ(DatenbankHochfahren(zugang, s), 0);
    EXPECT_EQ(abschaltModus(), 0);

    TDatenbankZugang falsch = zugang;
    falsch.SysdbaKennwort = QStringLiteral("falsch");
    schritte.clear();
    EXPECT_EQ(DatenbankHerunterfahren(falsch, s, false), 251);
    // Progress is closed after a failed shutdown too, and the database stays online.
    EXPECT_EQ(schritte.last(), QStringLiteral("ende"));
    EXPECT_EQ(abschaltModus(), 0);
}

// A second workstation logs on after the users were counted: it is not thrown off, the shutdown is refused.
TEST_F(DatenbankWartungTest, AWorkstationLoggingOnAfterTheCountKeepsItsAttachment)
{
    db::FbConnection spaet;
    TDatenbankWartungsSchritte s;
    s.AngemeldeteBenutzer = [] { return 1; };
    // The log-off step runs after the users were counted, so attaching in it places the newcomer
    // exactly between the count and the shutdown.
    s.Abmelden = [&] { spaet.attach(verbindung()); };
    EXPECT_EQ(DatenbankHerunterfahren(zugang, s, true), 250);
    EXPECT_EQ(abschaltModus(), 0);
    ASSERT_TRUE(spaet.isConnected());
    // A query has to travel to the server, so it proves the attachment alive there and not just in
    // the client's state.
    EXPECT_EQ(db::Field::toInt64(firstValue(&spaet, nullptr, "select 1 from RDB$DATABASE"), QString()), 1);
    spaet.detach();
    // With nobody else attached it goes down as before.
    s.Abmelden = nullptr;
    // Runs with an empty log-off step, and the other callbacks were never set: steps left out are
    // allowed.
    EXPECT_EQ(DatenbankHerunterfahren(zugang, s, true), 0);
    EXPECT_EQ(abschaltModus(), 2);
}

TEST(Verbindungsfehler, CodesInTheirOrder)
{
    // The code is found by the error number inside the text. The last row holds two numbers:
    // 335544375 alone gives -12, but 335544506 is looked for earlier, so -3 wins although it
    // stands second in the text.
    const struct
    {
        const char *meldung;
        int code;
    } faelle[] = {
        {"connection rejected 335544506", -3}, {"database shutdown 335544528", -4}, {"335544753", -5},
        {"336723983", -6},  {"336723986", -7},  {"336330940", -8},  {"336330941", -9},
        {"336331019", -10}, {"335544404", -11}, {"335544375", -12}, {"335544856", -13},
        {"335740941", -14}, {"335740942", -15}, {"unknown 335544472", -16},
        {"335544375 335544506", -3},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(VerbindungsfehlerCode(QString::fromLatin1(f.meldung)), f.code) << f.meldung;
}

TEST(Verbindungsfehler, MissingFileOfAnEmbeddedConnection)
{
    testsupport::TempFolder ordner;
    db::FbConnection c;
    c.setParams(testsupport::embeddedParams(ordner.file(QStringLiteral("fehlt.fdb"))));
    EXPECT_EQ(DatenbankVerbindungsfehlerAnalysieren(c), -16);
    EXPECT_FALSE(c.isConnected());
}
