#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "TestFiles.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QString ordner(const testsupport::TempFolder &f, const QString &unter = QString())
{
    return QDir(f.path()).absolutePath() + QLatin1Char('/') + unter;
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
        EXPECT_EQ(Global()->glFrontend->ftVersion, QStringLiteral("3.0.0.1"));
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
