#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
TStartParameter parsed(const QStringList &args)
{
    TStartParameter p;
    p.StartParameterEinlesen(args);
    return p;
}
} // namespace

TEST(StartParameter, DefaultsAndTheProcessInstance)
{
    const TStartParameter p;
    EXPECT_FALSE(p.Anwendung().SollBackupAusgefuehrtWerden);
    EXPECT_TRUE(p.Anwendung().EinstellungsPfad.isEmpty());
    EXPECT_EQ(p.Backup().AufrufArt, braaKeineAngabe);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p.Backup().Template(i), -100);
    EXPECT_EQ(p.OnlineUpdate().NummerDatenbank, -1000);
    EXPECT_EQ(p.OnlineUpdate().BenutzerID, -1000);
    ASSERT_NE(StartParameter, nullptr);
    // The test binary runs without options of its own groups.
    EXPECT_EQ(StartParameter->OnlineUpdate().NummerDatenbank, -1000);
}

TEST(StartParameter, Groups)
{
    struct Case { const char *arg; int group; };
    const Case cases[] = {{"-ap_x", 0}, {"AP_x", 0}, {"-bP_x", 1}, {"op_x", 2}, {"--ap_x", -1}, {"-xx_x", -1}, {"-a", -1}, {"", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(TStartParameter::ParameterGruppeErmitteln(QLatin1String(c.arg)), c.group) << c.arg;
}

TEST(StartParameter, CommandLineTable)
{
    EXPECT_EQ(parsed({QStringLiteral("-AP_SETTINGSPATH=C:\\Data")}).Anwendung().EinstellungsPfad, QStringLiteral("C:\\Data"));
    EXPECT_EQ(parsed({QStringLiteral("ap_settingspath=C:\\Data")}).Anwendung().EinstellungsPfad, QStringLiteral("C:\\Data"));
    EXPECT_EQ(parsed({QStringLiteral("-ap_SettingsPath=/a=b")}).Anwendung().EinstellungsPfad, QStringLiteral("/a=b"));
    EXPECT_EQ(parsed({QStringLiteral("-bp_CallingType=Restore")}).Backup().AufrufArt, braaRestore);
    EXPECT_EQ(parsed({QStringLiteral("-bp_CallingType=Restore ")}).Backup().AufrufArt, braaKeineAngabe);
    EXPECT_EQ(parsed({QStringLiteral("-bp_callingtype=AUTOMATIC")}).Backup().AufrufArt, braaAutomatisch);
    EXPECT_EQ(parsed({QStringLiteral("-op_DatabaseNo=abc")}).OnlineUpdate().NummerDatenbank, 0);
    EXPECT_EQ(parsed({QStringLiteral("-op_DatabaseNo=3")}).OnlineUpdate().NummerDatenbank, 3);
    EXPECT_EQ(parsed({QStringLiteral("-op_autocheck=True")}).OnlineUpdate().NummerDatenbank, -1000);
    EXPECT_EQ(parsed({QStringLiteral("-op_UserID=x")}).OnlineUpdate().BenutzerID, -100);
    EXPECT_FALSE(parsed({QStringLiteral("-xx_StartBackup=true")}).Anwendung().SollBackupAusgefuehrtWerden);
    EXPECT_TRUE(parsed({QStringLiteral("-ap_StartBackup=true")}).Anwendung().SollBackupAusgefuehrtWerden);
    EXPECT_TRUE(parsed({QStringLiteral("-ap_StartBackup=7")}).Anwendung().SollBackupAusgefuehrtWerden);
    EXPECT_EQ(parsed({QStringLiteral("-op_DatabaseNo=1"), QStringLiteral("-op_DatabaseNo=2")}).OnlineUpdate().NummerDatenbank, 2);

    const TStartParameter t = parsed({QStringLiteral("-bp_Template3=12")});
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(t.Backup().Template(i), i == 3 ? 12 : -100) << i;
    // A value that is no number, or no boolean, leaves the option as it was.
    EXPECT_EQ(parsed({QStringLiteral("-bp_Template3=zwölf")}).Backup().Template(3), -100);
    EXPECT_FALSE(parsed({QStringLiteral("-ap_StartBackup=ja")}).Anwendung().SollBackupAusgefuehrtWerden);
    // A key without "=" gets the empty value.
    EXPECT_TRUE(parsed({QStringLiteral("-bp_BackupPath")}).Backup().BackupPfad.isEmpty());
    // Unknown keys and empty arguments are ignored.
    EXPECT_EQ(parsed({QStringLiteral("-op_Unbekannt=1"), QStringLiteral("  ")}).OnlineUpdate().UpdateDurchfuehren, false);
}

TEST(StartParameter, AValueNamingAnotherKeySetsOnlyItsOwnKey)
{
    const TStartParameter p = parsed({QStringLiteral("-bp_BackupPath=/srv/TEMPLATE0/LOGPATH"),
                                      QStringLiteral("-op_DatabaseNo=USERID")});
    EXPECT_EQ(p.Backup().BackupPfad, QStringLiteral("/srv/TEMPLATE0/LOGPATH"));
    EXPECT_EQ(p.Backup().Template0, -100);
    EXPECT_TRUE(p.Backup().ProtokollPfad.isEmpty());
    EXPECT_EQ(p.OnlineUpdate().BenutzerID, -1000);
}

TEST(StartParameter, TheCommandLinesTheProgramWritesItself)
{
    const TStartParameter backup = parsed({QStringLiteral("-ap_StartBackup=true"), QStringLiteral("-bp_CallingType=automatic"),
                                           QStringLiteral("-bp_AutoComplete=false"), QStringLiteral("-bp_Template0=5"),
                                           QStringLiteral("-bp_Template9=-7"), QStringLiteral("-bp_BackupPath=/home/a b/Sicherung"),
                                           QStringLiteral("-bp_LogPath=/home/a b/Protokoll")});
    EXPECT_TRUE(backup.Anwendung().SollBackupAusgefuehrtWerden);
    EXPECT_EQ(backup.Backup().AufrufArt, braaAutomatisch);
    EXPECT_FALSE(backup.Backup().KomplettAutomatischeSicherung);
    EXPECT_EQ(backup.Backup().Template0, 5);
    EXPECT_EQ(backup.Backup().Template9, -7);
    EXPECT_EQ(backup.Backup().BackupPfad, QStringLiteral("/home/a b/Sicherung"));
    EXPECT_EQ(backup.Backup().ProtokollPfad, QStringLiteral("/home/a b/Protokoll"));

    TStartParameter update;
    update.StartParameterEinlesen({QStringLiteral("-op_execute=True"), QStringLiteral("-op_DontCheckMutex=True"),
                                   QStringLiteral("-op_DatabaseNo=4"), QStringLiteral("-op_UserID=-102")});
    EXPECT_TRUE(update.OnlineUpdate().UpdateDurchfuehren);
    EXPECT_FALSE(update.OnlineUpdate().AutoCheck);
    EXPECT_TRUE(update.OnlineUpdate().MutexNichtUeberpruefen);
    EXPECT_EQ(update.OnlineUpdate().NummerDatenbank, 4);
    EXPECT_EQ(update.OnlineUpdate().BenutzerID, -102);
    // A second run sets the keys present again and keeps the others.
    update.StartParameterEinlesen({QStringLiteral("-op_autocheck=1")});
    EXPECT_TRUE(update.OnlineUpdate().AutoCheck);
    EXPECT_EQ(update.OnlineUpdate().NummerDatenbank, 4);
}

// The process-wide instance reads the command line before main runs: the test binary is started
// again with options of its own and the child checks what the instance holds.
TEST(StartParameter, TheProcessInstanceReadsTheCommandLineBeforeMain)
{
    if (qEnvironmentVariableIsSet("FEROLT_STARTPARAMETER_CHILD")) {
        ASSERT_NE(StartParameter, nullptr);
        EXPECT_EQ(StartParameter->OnlineUpdate().NummerDatenbank, 7);
        EXPECT_EQ(StartParameter->Backup().BackupPfad, QStringLiteral("/mit Leerzeichen/ordner"));
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FEROLT_STARTPARAMETER_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=StartParameter.TheProcessInstanceReadsTheCommandLineBeforeMain"),
                 QStringLiteral("-op_DatabaseNo=7"), QStringLiteral("-bp_BackupPath=/mit Leerzeichen/ordner")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().constData();
}
