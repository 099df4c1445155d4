#include "DemoCompany.h"
#include "Einrichtungsschritte.h"
#include "TestFiles.h"
#include "TestServer.h"

#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_NetzwerkEinrichtungsDialogAnzeigen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_NetzwerkEinrichtungsDialog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramDatabaseAccount.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/RegistryStore.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// The first start of a workstation: the program folder holds the demo company and a Ferolt.ini that
// names the workstation kind; the network set-up opens before any company was read. What it saves
// reaches the users of the companies it can log on to: the demo's keep their files in the shared
// data folder it named, as every workstation does.
TEST(NetworkSetUpAtTheFirstStart, TheUsersOfTheDemoCompanyGetTheSharedFolders)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    testsupport::TempFolder ordner;
    const DemoInstallation demo = testsupport::copyDemoInstallation(ordner.path());
    cipherkeys::useInstallationKeys(QFileInfo(demo.iniFile).absolutePath() + QLatin1Char('/'));
    IniWertSchreiben(demo.iniFile, QStringLiteral("System Configuration"), QStringLiteral("Installationsart"),
                     QStringLiteral("isaArbeitsplatz"));
    testsupport::TestServer server({{QStringLiteral("KOPUDB9"), ordner.path() + QStringLiteral("/keine.fdb")}});
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    // The server's administrator made the program's user with a password of the firm's own; the
    // workstation needs no more.
    server.createUser(demo.databaseFile, programDatabaseAccount(demo.iniFile).user, testsupport::TestServer::programPassword());
    testsupport::TempFolder share;
    const QString daten = share.path() + QStringLiteral("/Daten/");
    for (const char *sub : {"Archive", "Documents", "Export", "FileIcons", "Reports", "FeroltUpdate"})
        QDir().mkpath(daten + QLatin1String(sub));

    NormalerProgrammStart() = true;
    mainWindowHooks() = MainWindowHooks();
    RegistryStore::setRootFolder(ordner.path() + QStringLiteral("/Registry"));
    ferolt::ui::ScriptedResponder dialoge {ferolt::ui::ButtonOk};
    NetzwerkEinrichtung::setServerPort(server.port());
    bool gespeichert = false;
    // The set-up as the start shows it, typed and clicked through as a person does.
    mainWindowHooks().NetzwerkEinrichtungsDialogAnzeigen = [&] {
        TFO_NetzwerkEinrichtungsDialogAnzeigenDM dm;
        TFO_NetzwerkEinrichtungsDialogAnzeigen01 z(dm);
        z.SpeichernPauseMs = 0;
        z.show();
        einrichtungBisZurZusammenfassung(z, QStringLiteral("127.0.0.1"), daten, testsupport::TestServer::programPassword(), QString());
        EXPECT_EQ(z.Seite(), 3);
        QTest::mouseClick(z.ButtonSpeichern, Qt::LeftButton);
        gespeichert = z.result() == int(QDialog::Accepted);
        return gespeichert ? 0 : 253;
    };
    auto fenster = std::make_unique<TFO_HauptFenster01>(ordner.path());
    fenster->show();
    NetzwerkEinrichtung::setServerPort(6514);
    ASSERT_TRUE(gespeichert) << qPrintable(dialoge.requests().isEmpty() ? QString() : dialoge.last().text);
    EXPECT_EQ(IniWertLesen(ordner.path() + QStringLiteral("/Ferolt.fip"), QStringLiteral("InstallPaths"), QStringLiteral("Documents")),
              daten + QStringLiteral("Documents/"));

    db::FbConnection c;
    db::ConnectionParams p;
    p.database = demo.databaseFile;
    p.user = programDatabaseAccount(demo.iniFile).user;
    c.attach(p);
    db::FbTransaction t(&c);
    for (const auto &[art, unter] : {std::pair{1, "Reports/"}, std::pair{5, "Documents/"}, std::pair{6, "Archive/"},
                                     std::pair{58, "Export/"}, std::pair{59, "FeroltUpdate/"}}) {
        SCOPED_TRACE(art);
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select count(*) as ALLE, sum(iif(cast(SETTING_VALUE as varchar(500)) = :ORDNER, 1, 0)) as GETEILT "
                                  "from SYS_SETTINGS_LOCAL where SETTING_TYPE = :ART");
        q.param(QStringLiteral("ORDNER")).setString(daten + QLatin1String(unter));
        q.param(QStringLiteral("ART")).setInteger(art);
        q.open();
        EXPECT_GT(q.field(QStringLiteral("ALLE")).asInteger(), 0);
        EXPECT_EQ(q.field(QStringLiteral("GETEILT")).asInteger(), q.field(QStringLiteral("ALLE")).asInteger());
        q.close();
        // The demo was made before it had an online-update folder per user: every visible user
        // gets one row of each kind, the other workstations' updates lie in the shared folder.
        db::FbQuery ohne(&c, &t);
        ohne.sql() << QStringLiteral("select count(*) from BAS_USERS u where u.HIDDEN = 0 and (select count(*) from SYS_SETTINGS_LOCAL s "
                                     "where s.USERID = u.ID and s.SETTING_TYPE = :ART) <> 1");
        ohne.param(QStringLiteral("ART")).setInteger(art);
        ohne.open();
        EXPECT_EQ(ohne.fieldByIndex(0).asInteger(), 0);
        ohne.close();
    }
    t.commit();
    c.detach();
    fenster->close();
    fenster.reset();
    mainWindowHooks() = MainWindowHooks();
    RegistryStore::setRootFolder(QString());
}

} // namespace
