#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "TestFiles.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString ordner(const testsupport::TempFolder &f, const QString &unter = QString())
{
    return QDir(f.path()).absolutePath() + QLatin1Char('/') + unter;
}

// One side of the two-user test below, run in a process of its own: writes or reads an
// enciphered setting of the installation in FEROLT_KEYTEST_DIR.
TEST(ErmittleSystemPfade, KeyFileChildProcess)
{
    const QString installation = qEnvironmentVariable("FEROLT_KEYTEST_DIR");
    if (installation.isEmpty())
        GTEST_SKIP() << "only as child of TheKeyFileLiesBesideTheIniForEveryUserOfTheInstallation";
    TFO_HauptdatenModulDM dm(installation);
    const QString ini = Global()->glPfade->iniDateiName();
    if (qEnvironmentVariable("FEROLT_KEYTEST_MODE") == QLatin1String("write"))
        ASSERT_TRUE(IniWertSchreiben(ini, QStringLiteral("Test"), QStringLiteral("Geheim"), TextVerschluesseln(QStringLiteral("Sesam"))));
    else
        EXPECT_EQ(TextEntschluesseln(IniWertLesen(ini, QStringLiteral("Test"), QStringLiteral("Geheim"))), QStringLiteral("Sesam"));
}

TEST(ErmittleSystemPfade, TheKeyFileLiesBesideTheIniForEveryUserOfTheInstallation)
{
    testsupport::TempFolder installation;
    testsupport::TempFolder heimA;
    testsupport::TempFolder heimB;
    const QString vorher = cipherkeys::keyFile();
    {
        TFO_HauptdatenModulDM dm(installation.path());
        EXPECT_EQ(cipherkeys::keyFile(), ordner(installation, QStringLiteral("Ferolt.key")));
    }
    cipherkeys::setKeyFile(vorher);

    auto lauf = [&](const testsupport::TempFolder &heim, const char *modus) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), heim.path());
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.insert(QStringLiteral("FEROLT_KEYTEST_DIR"), installation.path());
        env.insert(QStringLiteral("FEROLT_KEYTEST_MODE"), QLatin1String(modus));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ErmittleSystemPfade.KeyFileChildProcess")});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    };
    lauf(heimA, "write");
    lauf(heimB, "read");
    EXPECT_TRUE(QFileInfo::exists(ordner(installation, QStringLiteral("Ferolt.key"))));
    EXPECT_FALSE(QFileInfo::exists(ordner(heimA, QStringLiteral(".config/Ferolt/Ferolt.key"))));
    EXPECT_FALSE(QFileInfo::exists(ordner(heimB, QStringLiteral(".config/Ferolt/Ferolt.key"))));
}

TEST(ErmittleSystemPfade, WithoutInstallationPathsFileTheProgramFolderIsTheRoot)
{
    testsupport::TempFolder programm;
    TFO_HauptdatenModulDM dm(programm.path());
    const TPfade &p = *Global()->glPfade;
    const QString root = ordner(programm);
    EXPECT_EQ(p.pfFrontend, root);
    EXPECT_EQ(p.pfBenutzerDaten, root);
    EXPECT_EQ(p.pfINIDatei, root);
    EXPECT_EQ(p.pfSettings, root + QStringLiteral("Settings/"));
    EXPECT_EQ(p.pfSettingsFormStorage, root + QStringLiteral("Settings/FormStorage/"));
    EXPECT_EQ(p.pfSkins, root + QStringLiteral("Settings/Skins/"));
    EXPECT_EQ(p.pfFarbDateien, root + QStringLiteral("Settings/Colors/"));
    EXPECT_EQ(p.pfTemplates, root + QStringLiteral("Templates/"));
    EXPECT_EQ(p.pfHelpDesk, root + QStringLiteral("HelpDesk/"));
    EXPECT_EQ(p.pfHilfeDatei, root + QStringLiteral("Help/"));
    EXPECT_EQ(p.pfSprachDateien, root + QStringLiteral("Language/"));
    EXPECT_EQ(p.pfOnlineupdate, root + QStringLiteral("Onlineupdate/"));
    EXPECT_EQ(p.pfNetzwerkDatenverzeichnis, root);
    EXPECT_EQ(p.pfGBakDatei, root);
    EXPECT_EQ(p.pfGFixDatei, root);
    EXPECT_EQ(dm.ErmittleSystemPfade(), 0);
}

TEST(ErmittleSystemPfade, TheInstallationPathsFileGivesRootSettingsAndNetworkRoot)
{
    testsupport::TempFolder programm;
    testsupport::TempFolder daten;
    const QString root = ordner(daten);
    programm.write(QStringLiteral("Ferolt.fip"),
                   QStringLiteral("[InstallPaths]\r\nRoot=%1\r\nSettings=%2\r\nNetworkRoot=%3\r\n")
                       .arg(QDir(daten.path()).absolutePath(), root + QStringLiteral("Einstellungen"),
                            QStringLiteral("/mnt/netz/ferolt"))
                       .toUtf8());
    TFO_HauptdatenModulDM dm(programm.path());
    const TPfade &p = *Global()->glPfade;
    EXPECT_EQ(p.pfFrontend, ordner(programm));
    EXPECT_EQ(p.pfBenutzerDaten, root); // a delimiter is added
    EXPECT_EQ(p.pfINIDatei, root);
    EXPECT_EQ(p.iniDateiName(), root + QStringLiteral("Ferolt.ini"));
    EXPECT_EQ(p.pfSettings, root + QStringLiteral("Einstellungen/"));
    EXPECT_EQ(p.pfSettingsFormStorage, root + QStringLiteral("Einstellungen/FormStorage/"));
    EXPECT_EQ(p.pfTemplates, root + QStringLiteral("Templates/"));
    EXPECT_EQ(p.pfHelpDesk, root + QStringLiteral("HelpDesk/"));
    EXPECT_EQ(p.pfOnlineupdate, root + QStringLiteral("Onlineupdate/"));
    EXPECT_EQ(p.pfHilfeDatei, ordner(programm, QStringLiteral("Help/")));
    EXPECT_EQ(p.pfNetzwerkDatenverzeichnis, QStringLiteral("/mnt/netz/ferolt/"));
    EXPECT_EQ(p.pfGBakDatei, ordner(programm));
}

TEST(ErmittleSystemPfade, EmptyValuesOfTheFileFallBackToTheProgramFolder)
{
    testsupport::TempFolder programm;
    programm.write(QStringLiteral("Ferolt.fip"), "[InstallPaths]\r\nRoot=\r\nNetworkRoot=\r\n");
    TFO_HauptdatenModulDM dm(programm.path());
    const TPfade &p = *Global()->glPfade;
    EXPECT_EQ(p.pfBenutzerDaten, ordner(programm));
    EXPECT_EQ(p.pfSettings, ordner(programm, QStringLiteral("Settings/")));
    EXPECT_EQ(p.pfNetzwerkDatenverzeichnis, QString()); // no delimiter for an empty network root
}

TEST(ErmittleSystemPfade, ASettingsFolderOnTheCommandLineWinsWhenItExists)
{
    testsupport::TempFolder programm;
    testsupport::TempFolder eigene;
    programm.write(QStringLiteral("Ferolt.fip"), "[InstallPaths]\r\nSettings=/gibt/es/nicht/Settings\r\n");
    struct Zuruecksetzen
    {
        ~Zuruecksetzen() { StartParameter->StartParameterEinlesen({QStringLiteral("-ap_SETTINGSPATH=")}); }
    } zuruecksetzen;

    StartParameter->StartParameterEinlesen({QStringLiteral("-ap_SETTINGSPATH=") + eigene.path()});
    {
        TFO_HauptdatenModulDM dm(programm.path());
        EXPECT_EQ(Global()->glPfade->pfSettings, ordner(eigene));
        EXPECT_EQ(Global()->glPfade->pfSkins, ordner(eigene, QStringLiteral("Skins/")));
    }
    StartParameter->StartParameterEinlesen({QStringLiteral("-ap_SETTINGSPATH=") + eigene.path() + QStringLiteral("/fehlt")});
    {
        TFO_HauptdatenModulDM dm(programm.path());
        EXPECT_EQ(Global()->glPfade->pfSettings, QStringLiteral("/gibt/es/nicht/Settings/"));
    }
}

TEST(HauptdatenModul, OwnsTGlobalForItsLifetime)
{
    testsupport::TempFolder programm;
    programm.write(QStringLiteral("Ferolt.ini"),
                   "[System Configuration]\r\nInstallationsart=isaServer\r\nOnlineDiensteAktivieren=true\r\n"
                   "[LogonSettings]\r\nAutoLogin=True\r\nDatabaseNo=x\r\nUsername= Admin \r\n");
    EXPECT_EQ(Global(), nullptr);
    {
        TFO_HauptdatenModulDM dm(programm.path());
        ASSERT_NE(Global(), nullptr);
        EXPECT_EQ(TFO_HauptdatenModulDM::instance(), &dm);
        EXPECT_EQ(Global()->glFrontend->ftVersion, QStringLiteral("3.0.2.8"));
        EXPECT_EQ(Global()->glFrontend->ftHauptversion, QStringLiteral("3"));
        EXPECT_EQ(Global()->glInstallation->isLand, QStringLiteral("DE"));
        EXPECT_EQ(Global()->glInstallation->isFormatierungMwStSatze, QStringLiteral("%2.2f %%"));
        EXPECT_EQ(Global()->glInstallation->isInstallationsart, isaServer);
        EXPECT_TRUE(Global()->glInstallation->isOnlineDiensteNutzen);
        EXPECT_TRUE(Global()->glAutomatischeAnmeldung->aaAktiv);
        EXPECT_EQ(Global()->glAutomatischeAnmeldung->aaDatenbankNummer, -1);
        EXPECT_EQ(Global()->glAutomatischeAnmeldung->aaBenutzerName, QStringLiteral("Admin"));
        EXPECT_EQ(Global()->glFarbeinstellungen->feFarbverlaufEndePositionstoolbarPanelsVorgang, 14408667);
        EXPECT_EQ(Global()->glFarbeinstellungen->feHintergrundfarbeBetonungsshapes, 10384997);
        EXPECT_EQ(dm.IB_ConnectionMain.params().user, QStringLiteral("FEROLT"));
        EXPECT_EQ(dm.IB_ConnectionMain.params().password, QStringLiteral("Kq4Tz8vN"));
    }
    EXPECT_EQ(Global(), nullptr);
    EXPECT_EQ(TFO_HauptdatenModulDM::instance(), nullptr);
}

} // namespace
