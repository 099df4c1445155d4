/*
 * Tests how folder settings are loaded, set, stored and completed, using folders below a temporary
 * one and rows of the settings table. TPfadEinstellungen holds the user's folders and derives the
 * company forms from them. Its checked setters answer 0 for an accepted folder, 253 where a
 * network drive is required and 254 for a missing or relative folder. The answer also depends on
 * the installation kind in the global data, so tests set it before the call. The free routines
 * fill empty rows and the network root with the help of the paths file in the pfFrontend folder.
 */
#include "SettingsFixture.h"

#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenSchreiber.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace ferolt::configuration;
using testsupport::SettingsFixture;

namespace {

class Folders : public ::testing::Test
{
protected:
    // mkpath also creates missing parents, so a name such as Daten/Dok works in one call. The
    // result ends in a slash, the form in which the settings keep folders.
    QString dir(const QString &name)
    {
        QDir().mkpath(work.file(name));
        return work.file(name) + QLatin1Char('/');
    }
    // Writes the paths file into the temporary folder and points pfFrontend at it. Defaults below
    // the program folder, such as Reports/, move along with it.
    void fip(const QByteArray &text) { f.inst.global().glPfade->pfFrontend = QFileInfo(work.write(QStringLiteral("Ferolt.fip"), text)).absolutePath() + QLatin1Char('/'); }

    SettingsFixture f;
    testsupport::TempFolder work;
};

TEST_F(Folders, LoadDerivesCompanyFoldersAndTheIconFolder)
{
    const QString dok = dir(QStringLiteral("Daten/Dok"));
    f.local(SettingsFixture::User, 5, dok);
    // This folder does not have to exist, since loading takes the stored text and leaves the
    // checks to the setters. The icon folder is derived as its neighbour: /srv/ferolt/Reports/
    // gives /srv/ferolt/FileIcons/.
    f.local(SettingsFixture::User, 1, QStringLiteral("/srv/ferolt/Reports/"));
    TPfadEinstellungen p;
    EXPECT_EQ(p.PfadeAusDatenbankHolen(nullptr), 0);
    // The company, 0 here, becomes a folder level of its own; price enquiries add a further level,
    // 15.
    EXPECT_EQ(p.DokumenteMitMandant(), dok + QStringLiteral("0/"));
    EXPECT_EQ(p.DokumenteMitMandant_Preisanfragen(), dok + QStringLiteral("0/15/"));
    EXPECT_EQ(p.DruckVorlagenMitMandant(), QStringLiteral("/srv/ferolt/Reports/0/"));
    // An empty folder has no company form: it never becomes a folder under the root.
    EXPECT_TRUE(p.VorgangsArchivMitMandant().isEmpty());
    EXPECT_EQ(f.inst.global().glPfade->pfDateiIcons, QStringLiteral("/srv/ferolt/FileIcons/"));
}

TEST_F(Folders, StoreCreatesTheCompanySubfoldersAndWritesEmptyFoldersEmpty)
{
    TPfadEinstellungen p;
    const QString archiv = dir(QStringLiteral("Archiv"));
    // Passed without its trailing slash; the setter adds it, so both spellings end in the same
    // stored form.
    EXPECT_EQ(p.SetzeVorgangsArchivPfad(archiv.chopped(1)), 0);
    EXPECT_EQ(p.VorgangsArchiv(), archiv);
    EXPECT_EQ(p.SetzeDokumentenPfad(work.file(QStringLiteral("fehlt"))), 254);
    // The update folder is not checked like the others: three blanks are accepted, kept and stored
    // untrimmed.
    EXPECT_EQ(p.SetzeOnlineupdatePfad(QStringLiteral("   ")), 0);
    EXPECT_EQ(p.Onlineupdate(), QStringLiteral("   "));
    p.SetzePfadZurueck(ptDokumente);

    // The test owns the writer and lends it to the section as a plain pointer. Ending the write
    // takes over the ownership, and the rows are queried after that.
    auto w = TDatenSchreiber::BereiteDatenSchreiberVor(nullptr, QStringLiteral("SYS_SETTINGS_LOCAL"));
    EXPECT_EQ(p.PfadeInDatenbankSpeichern(nullptr, w.get()), 0);
    TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(w));
    // Eight rows are written even though most folders are empty. The documents row is one of them,
    // reset above and stored without a value.
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL where USERID = 7")), 8);
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where SETTING_TYPE = 6")), archiv);
    EXPECT_EQ(f.text(QStringLiteral("select coalesce(SETTING_VALUE, '') from SYS_SETTINGS_LOCAL where SETTING_TYPE = 5")), QString());
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where SETTING_TYPE = 59")), QStringLiteral("   "));
    for (int i = 0; i <= 9; ++i)
        EXPECT_TRUE(QFileInfo(archiv + QString::number(i)).isDir()) << i;
}

TEST_F(Folders, WorkstationsNeedNetworkDrives)
{
    const QString lokal = dir(QStringLiteral("lokal"));
    TDiskDaten d;
    // On a network file system the refusals expected below would not occur, so the test is skipped
    // there.
    const bool network = LaufwerksDatenErmitteln(lokal, d) == 1 && d.DTyp == 4;
    if (network)
        GTEST_SKIP() << "the temporary folder lies on a network file system";
    TPfadEinstellungen p;
    EXPECT_EQ(TPfadEinstellungen::PruefePfad(lokal), 0);
    f.inst.global().glInstallation->isInstallationsart = isaServer;
    // A server accepts a local folder for the print templates but not for the mail merge
    // templates, because that setter asks for a network drive on servers too.
    EXPECT_EQ(p.SetzeDruckVorlagenPfad(lokal), 0);
    EXPECT_EQ(p.SetzeSeriendruckVorlagenPfad(lokal), 253);
    f.inst.global().glInstallation->isInstallationsart = isaArbeitsplatz;
    EXPECT_EQ(TPfadEinstellungen::PruefePfad(lokal), 253);
    EXPECT_EQ(p.SetzeDokumentenPfad(lokal), 253);
    EXPECT_EQ(p.SetzeDateiExportPfad(lokal), 0); // the export folder may be local
    // A refused folder is not kept: after the 253 above the value is still empty.
    EXPECT_TRUE(p.Dokumente().isEmpty());
}

// Which setter asks for a network drive on which installation, and that a missing or relative
// folder is refused by every one.
TEST_F(Folders, EachSetterTestsTheDriveOnItsInstallationsOnly)
{
    const QString lokal = dir(QStringLiteral("lokal"));
    TDiskDaten d;
    if (LaufwerksDatenErmitteln(lokal, d) == 1 && d.DTyp == 4)
        GTEST_SKIP() << "the temporary folder lies on a network file system";
    using Setter = std::uint8_t (TPfadEinstellungen::*)(const QString &);
    // One row per setter with the installations on which it answers 253 for a local folder. A
    // single-user installation needs no column because no setter refuses there.
    struct Fall
    {
        const char *name;
        Setter setzen;
        bool aufServer;       // 253 on a server installation too
        bool aufArbeitsplatz; // 253 on a workstation installation
    };
    const Fall faelle[] = {{"Druckvorlagen", &TPfadEinstellungen::SetzeDruckVorlagenPfad, false, true},
                           {"Newsletter", &TPfadEinstellungen::SetzeNewsletterVorlagenPfad, false, true},
                           {"Seriendruck", &TPfadEinstellungen::SetzeSeriendruckVorlagenPfad, true, true},
                           {"Etiketten", &TPfadEinstellungen::SetzeEtikettendruckVorlagenPfad, true, true},
                           {"Dokumente", &TPfadEinstellungen::SetzeDokumentenPfad, false, true},
                           {"Archiv", &TPfadEinstellungen::SetzeVorgangsArchivPfad, false, true},
                           {"Export", &TPfadEinstellungen::SetzeDateiExportPfad, false, false}};
    const QString vorher = QDir::currentPath();
    // With this start folder the relative name lokal does lead to an existing folder, so the 254
    // below can only come from the path being relative.
    QDir::setCurrent(work.path());
    for (const Fall &c : faelle) {
        for (TInstallationsart art : {isaEinzelplatz, isaServer, isaArbeitsplatz}) {
            f.inst.global().glInstallation->isInstallationsart = art;
            // A server looks at aufServer, a workstation at aufArbeitsplatz, and a single-user
            // installation gives false. The mail merge row thus expects 0, 253 and 253 in the
            // order of the loop.
            const bool netz = art == isaServer ? c.aufServer : art == isaArbeitsplatz && c.aufArbeitsplatz;
            TPfadEinstellungen p;
            EXPECT_EQ((p.*c.setzen)(lokal), netz ? 253 : 0) << c.name << " " << int(art);
            EXPECT_EQ((p.*c.setzen)(work.file(QStringLiteral("fehlt"))), 254) << c.name;
            EXPECT_EQ((p.*c.setzen)(QStringLiteral("lokal")), 254) << c.name << ": relative to the start folder";
        }
    }
    // The current folder belongs to the whole process, so it is put back before other tests run
    // and before the temporary folder goes away.
    QDir::setCurrent(vorher);
    f.inst.global().glInstallation->isInstallationsart = isaServer;
    // The general check accepts a local folder on a server; the stricter answer comes from the two
    // setters marked in the table.
    EXPECT_EQ(TPfadEinstellungen::PruefePfad(lokal), 0);
    f.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
}

TEST_F(Folders, EmptyRowsOfAllUsersAreFilled)
{
    // The archive folder is given without a trailing slash and reaches the row as /srv/archiv/.
    fip("[InstallPaths]\nArchive=/srv/archiv\n");
    f.local(3, 6, QString());               // from the paths file
    f.local(3, 1, QStringLiteral("  "));    // a default under the program folder
    f.local(SettingsFixture::User, 5, QStringLiteral("/daten/"));  // has a value: untouched
    f.local(SettingsFixture::User, 7, QString());                   // another setting: untouched
    EXPECT_EQ(LeerePfadEinstellungenFuellen(nullptr), 0);
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 3 and SETTING_TYPE = 6")),
              QStringLiteral("/srv/archiv/"));
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 3 and SETTING_TYPE = 1")),
              f.inst.global().glPfade->pfFrontend + QStringLiteral("Reports/"));
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 7 and SETTING_TYPE = 5")),
              QStringLiteral("/daten/"));
    // The row belongs to user 3, but the editor recorded is the current user, 7.
    EXPECT_EQ(f.scalar(QStringLiteral("select EDITUSER from SYS_SETTINGS_LOCAL where USERID = 3 and SETTING_TYPE = 6")), 7);
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL")), 4); // nothing created
    // A second run finds no empty folder row and answers 1. The empty row of type 7 does not
    // count, as it holds no folder.
    EXPECT_EQ(LeerePfadEinstellungenFuellen(nullptr), 1);
}

TEST_F(Folders, UserFoldersGoIntoTheGlobalFolderSet)
{
    f.local(SettingsFixture::User, 1, QString());
    f.local(SettingsFixture::User, 2, QStringLiteral("/srv/news/"));
    TKonfiguration k;
    k.HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    // k loaded while row 1 was still empty. This call fills the row and loads again, so the
    // default reaches both the global folders and the section in k.
    EXPECT_EQ(k.AktualisiereBenutzerBezogenePfade(nullptr), 0);
    const TPfade &g = *f.inst.global().glPfade;
    EXPECT_EQ(g.pfReports, g.pfFrontend + QStringLiteral("Reports/")); // filled, then reloaded
    EXPECT_EQ(k.PfadEinstellungen()->DruckVorlagen(), g.pfReports);
    EXPECT_EQ(g.pfNewsletterVorlagen, QStringLiteral("/srv/news/"));
}

TEST_F(Folders, NetworkRootIsCompletedOnWorkstations)
{
    // The network root comes from the database folder, not from Root: the last level of
    // /mnt/server/ferolt/database/ is dropped, which leaves /mnt/server/ferolt/.
    fip("[InstallPaths]\nRoot=/opt/ferolt/\nDatabase=/mnt/server/ferolt/database/\n");
    EXPECT_TRUE(NetzwerkStammPfadErgaenzen(1).isEmpty());
    EXPECT_TRUE(InstallationsPfadHolen(1).isEmpty()); // not a workstation: nothing

    f.inst.global().glInstallation->isInstallationsart = isaArbeitsplatz;
    NetzwerkStammPfadErgaenzen(0);
    EXPECT_TRUE(InstallationsPfadHolen(1).isEmpty()); // only with flag 1
    // On a workstation flag 1 writes the root to where InstallationsPfadHolen finds it and also
    // sets the global network folder.
    NetzwerkStammPfadErgaenzen(1);
    EXPECT_EQ(InstallationsPfadHolen(1), QStringLiteral("/mnt/server/ferolt/"));
    EXPECT_EQ(f.inst.global().glPfade->pfNetzwerkDatenverzeichnis, QStringLiteral("/mnt/server/ferolt/"));
}

} // namespace
