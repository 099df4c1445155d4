#include "MainWindowFixture.h"
#include "TestServer.h"

#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GuardedApplication.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "import/uFO_DatenimportNeuBearbeitenDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

bool imAnmeldebereich(const TFO_HauptFenster01 &fenster) { return fenster.AktuellerAnsichtsbereichsIndex == iabBenutzerAnmeldung; }

// The demo company of the main window's tests on the test's own server (slot 0, alias KOPUDB0),
// as a workstation reaches its company.
class ServerRestart : public MainWindowTest
{
protected:
    void SetUp() override
    {
        if (!testsupport::TestServer::available())
            GTEST_SKIP() << "no Firebird server installed";
        const QString datei = ordner.path() + QStringLiteral("/Database/KOPUDB0.fdb");
        server = std::make_unique<testsupport::TestServer>(QMap<QString, QString> {{QStringLiteral("KOPUDB0"), datei}});
        ASSERT_TRUE(server->isRunning()) << qPrintable(server->problem());
        const DatabaseAccounts konten = DatabaseAccounts::fromIni(iniDatei());
        server->createUser(datei, konten.programUser, konten.programPassword);
        const QString s = QStringLiteral("Database 0");
        IniWertSchreiben(iniDatei(), s, QStringLiteral("ServerType"), QStringLiteral("Remote"));
        IniWertSchreiben(iniDatei(), s, QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1/%1").arg(server->port()));
    }
    // The window goes before its server.
    void TearDown() override
    {
        if (fenster)
            fenster->close();
        fenster.reset();
    }
    std::unique_ptr<testsupport::TestServer> server;
};

const QString kUnterbrochen = QStringLiteral("Die Verbindung zur Datenbank des Mandanten ist unterbrochen");

// The server restarted while the workstation is logged on: the next action that meets the lost
// attachment says so in German (once, not at every keystroke), and after logging off and on again
// the company works on the server that is back.
TEST_F(ServerRestart, TheNextActionSaysSoAndLoggingOnAgainWorksOnceTheServerIsBack)
{
    starten();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    ASSERT_FALSE(imAnmeldebereich(*fenster));
    TDatenbanken &datenbanken = *Global()->glDatenbanken;
    ASSERT_EQ(datenbanken.dbNummerAktiveDatenbank, 0);
    ASSERT_FALSE(datenbanken.dbAktiveDatenbank->IstLokal());

    ASSERT_TRUE(server->restart()) << qPrintable(server->problem());

    // A click whose handler reads the company, as a list or an editor does, ends at the event loop.
    QPushButton knopf(QStringLiteral("Aktualisieren"));
    int gelesen = 0;
    QObject::connect(&knopf, &QPushButton::clicked, [&] {
        db::FbQuery q(datenbanken.dbAktiveDatenbank->dbIB_Connection, datenbanken.dbAktiveDatenbank->dbIB_Transaction);
        q.sql() << QStringLiteral("select count(*) from BAS_USERS");
        q.open();
        ++gelesen;
    });
    knopf.show();
    const auto klicken = [&] {
        return GuardedApplication::deliverGuarded(&knopf, [&] {
            QTest::mouseClick(&knopf, Qt::LeftButton);
            return true;
        });
    };
    const qsizetype vorher = dialoge.requests().size();
    EXPECT_FALSE(klicken());
    ASSERT_EQ(dialoge.requests().size(), vorher + 1);
    EXPECT_TRUE(dialoge.last().text.startsWith(kUnterbrochen)) << qPrintable(dialoge.last().text);
    EXPECT_TRUE(dialoge.last().text.contains(QStringLiteral("neu an")));
    // The next ones are not said again.
    EXPECT_FALSE(klicken());
    EXPECT_EQ(dialoge.requests().size(), vorher + 1);

    // Logged off with the lock and on again by keys: the company is attached anew.
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    ASSERT_TRUE(imAnmeldebereich(*fenster));
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_FALSE(imAnmeldebereich(*fenster)) << qPrintable(dialoge.last().text);
    EXPECT_EQ(datenbanken.dbNummerAktiveDatenbank, 0);
    EXPECT_TRUE(klicken());
    EXPECT_EQ(gelesen, 1);

    // Lost once more: said once more.
    ASSERT_TRUE(server->restart()) << qPrintable(server->problem());
    const qsizetype danach = dialoge.requests().size();
    EXPECT_FALSE(klicken());
    ASSERT_EQ(dialoge.requests().size(), danach + 1);
    EXPECT_TRUE(dialoge.last().text.startsWith(kUnterbrochen));
}

// The customer import from the menu of a workstation whose company lies on the server: alone on
// it, the import has the database to itself while its wizard is open (a logon meanwhile is refused)
// and leaves it online with the workstation logged on again.
TEST_F(ServerRestart, TheImportFromTheMenuHasTheServersDatabaseToItselfAndGivesItBack)
{
    const auto hookVorher = std::exchange(mainWindowHooks().DatenimportNeuBearbeiten, [] { DatenimportNeuBearbeiten(); });
    starten();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TDatenbanken &datenbanken = *Global()->glDatenbanken;
    ASSERT_FALSE(datenbanken.dbAktiveDatenbank->IstLokal());
    datenbanken.dbZugang.sysdbaPassword = server->sysdbaPassword();
    bool assistent = false;
    int andereAnmeldung = 0;
    const db::ConnectionParams b = datenbanken.dbAktiveDatenbank->dbIB_Connection->params();
    const auto fensterVorher = std::exchange(datenimportFenster(), [&](TFO_DatenimportNeuBearbeitenDM &) {
        assistent = true;
        db::FbConnection andere;
        andere.setParams(b);
        andereAnmeldung = DatenbankVerbindungsfehlerAnalysieren(andere);
        return 2;
    });
    const auto zurueck = qScopeGuard([&] {
        datenimportFenster() = fensterVorher;
        mainWindowHooks().DatenimportNeuBearbeiten = hookVorher;
    });
    dialoge.clear();
    ASSERT_TRUE(fenster->Aktion(QStringLiteral("ActionDatenimport")));
    ASSERT_TRUE(fenster->Aktion(QStringLiteral("ActionDatenimport"))->isEnabled());
    fenster->Aktion(QStringLiteral("ActionDatenimport"))->trigger();
    for (const auto &r : dialoge.requests())
        ADD_FAILURE() << qPrintable(r.text);
    EXPECT_TRUE(assistent);
    EXPECT_LT(andereAnmeldung, 0) << "another workstation cannot log on meanwhile";
    EXPECT_EQ(datenbanken.dbNummerAktiveDatenbank, 0);
    ASSERT_TRUE(datenbanken.dbAktiveDatenbank->dbIB_Connection->isConnected());
    db::FbConnection danach;
    danach.setParams(b);
    EXPECT_EQ(DatenbankVerbindungsfehlerAnalysieren(danach), 0);
}

} // namespace
