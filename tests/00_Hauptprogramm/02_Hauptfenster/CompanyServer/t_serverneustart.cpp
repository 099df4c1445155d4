#include "DemoCompany.h"
#include "TestFiles.h"
#include "TestServer.h"

#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GuardedApplication.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/os/RegistryStore.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

void tippen(QWidget *feld, const QString &text)
{
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text)
        QTest::keyClick(feld, char(c.unicode()));
}

// Name and password typed into the logon area, then Return; false without a logon area.
bool anmeldenTippen(const QString &name, const QString &kennwort)
{
    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    if (!frame)
        return false;
    tippen(frame->cxPopupEditBenutzerName, name);
    tippen(frame->cxTextEditKennwort, kennwort);
    QTest::keyClick(frame->cxTextEditKennwort, Qt::Key_Return);
    return true;
}

bool imAnmeldebereich(const TFO_HauptFenster01 &fenster) { return fenster.AktuellerAnsichtsbereichsIndex == iabBenutzerAnmeldung; }

// A workstation whose demo company lies on the test's own server (slot 0, alias KOPUDB0).
struct ServerArbeitsplatz
{
    ServerArbeitsplatz()
    {
        const DemoInstallation demo = testsupport::copyDemoInstallation(ordner.path());
        ini = demo.iniFile;
        cipherkeys::useInstallationKeys(QFileInfo(ini).absolutePath() + QLatin1Char('/'));
        // No prompt for a new Administrator password: that has tests of its own.
        IniWertSchreiben(ini, QStringLiteral("System Configuration"), QStringLiteral("AdministratorStartKennwort"),
                         TextVerschluesseln(QStringLiteral("Start 1")));
        server = std::make_unique<testsupport::TestServer>(QMap<QString, QString> {{QStringLiteral("KOPUDB0"), demo.databaseFile}});
        if (!server->isRunning())
            return;
        const DatabaseAccounts konten = DatabaseAccounts::fromIni(ini);
        server->createUser(demo.databaseFile, konten.programUser, konten.programPassword);
        const QString s = QStringLiteral("Database 0");
        IniWertSchreiben(ini, s, QStringLiteral("ServerType"), QStringLiteral("Remote"));
        IniWertSchreiben(ini, s, QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1/%1").arg(server->port()));
        NormalerProgrammStart() = true;
        mainWindowHooks() = MainWindowHooks();
        RegistryStore::setRootFolder(ordner.path() + QStringLiteral("/Registry"));
    }
    ~ServerArbeitsplatz()
    {
        if (fenster)
            fenster->close();
        fenster.reset();
        mainWindowHooks() = MainWindowHooks();
        RegistryStore::setRootFolder(QString());
    }
    testsupport::TempFolder ordner;
    QString ini;
    std::unique_ptr<testsupport::TestServer> server;
    ferolt::ui::ScriptedResponder dialoge {ferolt::ui::ButtonOk};
    std::unique_ptr<TFO_HauptFenster01> fenster;
};

const QString kUnterbrochen = QStringLiteral("Die Verbindung zur Datenbank des Mandanten ist unterbrochen");

// The server restarted while the workstation is logged on: the next action that meets the lost
// attachment says so in German (once, not at every keystroke), and after logging off and on again
// the company works on the server that is back.
TEST(ServerRestart, TheNextActionSaysSoAndLoggingOnAgainWorksOnceTheServerIsBack)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    ServerArbeitsplatz platz;
    ASSERT_TRUE(platz.server->isRunning()) << qPrintable(platz.server->problem());
    platz.fenster = std::make_unique<TFO_HauptFenster01>(platz.ordner.path());
    platz.fenster->show();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    ASSERT_FALSE(imAnmeldebereich(*platz.fenster));
    TDatenbanken &datenbanken = *Global()->glDatenbanken;
    ASSERT_EQ(datenbanken.dbNummerAktiveDatenbank, 0);
    ASSERT_FALSE(datenbanken.dbAktiveDatenbank->IstLokal());

    ASSERT_TRUE(platz.server->restart()) << qPrintable(platz.server->problem());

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
    const qsizetype vorher = platz.dialoge.requests().size();
    EXPECT_FALSE(klicken());
    ASSERT_EQ(platz.dialoge.requests().size(), vorher + 1);
    EXPECT_TRUE(platz.dialoge.last().text.startsWith(kUnterbrochen)) << qPrintable(platz.dialoge.last().text);
    EXPECT_TRUE(platz.dialoge.last().text.contains(QStringLiteral("neu an")));
    // The next ones are not said again.
    EXPECT_FALSE(klicken());
    EXPECT_EQ(platz.dialoge.requests().size(), vorher + 1);

    // Logged off with the lock and on again by keys: the company is attached anew.
    platz.fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    ASSERT_TRUE(imAnmeldebereich(*platz.fenster));
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_FALSE(imAnmeldebereich(*platz.fenster)) << qPrintable(platz.dialoge.last().text);
    EXPECT_EQ(datenbanken.dbNummerAktiveDatenbank, 0);
    EXPECT_TRUE(klicken());
    EXPECT_EQ(gelesen, 1);

    // Lost once more: said once more.
    ASSERT_TRUE(platz.server->restart()) << qPrintable(platz.server->problem());
    const qsizetype danach = platz.dialoge.requests().size();
    EXPECT_FALSE(klicken());
    ASSERT_EQ(platz.dialoge.requests().size(), danach + 1);
    EXPECT_TRUE(platz.dialoge.last().text.startsWith(kUnterbrochen));
}

} // namespace
