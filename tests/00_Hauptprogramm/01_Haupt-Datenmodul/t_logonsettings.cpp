/*
 * Covers the settings kept in the INI file and in the registry store: the automatic logon with its
 * enciphered password, the position of the alert window and the uninstall entries of
 * installations. The fixture points the key file and the registry store at a temporary folder
 * before each test and resets both afterwards. A last test, without the fixture, checks where the
 * configuration goes by default.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "platform/os/RegistryStore.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QPoint>
#include <gtest/gtest.h>

namespace {

// Gives each test a key file and a registry root of its own, so values stored by one test are not
// found by the next.
class LogonAndAlert : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cipherkeys::setKeyFile(temp.file(QStringLiteral("Ferolt.key")));
        RegistryStore::setRootFolder(temp.file(QStringLiteral("Registry")));
    }
    void TearDown() override
    {
        // Both settings are made through calls on no object of this test and would outlive it. The
        // empty strings drop the paths into temp, which is destroyed only after this method.
        cipherkeys::setKeyFile(QString());
        RegistryStore::setRootFolder(QString());
    }
    testsupport::TempFolder temp;
};

TEST_F(LogonAndAlert, AutomaticLogonIsWrittenWithEncipheredPassword)
{
    // The section that is already there must survive the writing of LogonSettings; the last
    // expectation reads it again.
    const QString ini = temp.write(QStringLiteral("Ferolt.ini"), "[Database 0]\nName=Demodaten\n");
    EXPECT_EQ(AutomatischeAnmeldungSpeichern(ini, 3, QStringLiteral("Müller"), QStringLiteral("gehéim")), 0);
    EXPECT_EQ(IniGanzzahlLesen(ini, QStringLiteral("LogonSettings"), QStringLiteral("DatabaseNo"), -1), 3);
    EXPECT_EQ(IniWertLesen(ini, QStringLiteral("LogonSettings"), QStringLiteral("Username")), QStringLiteral("Müller"));
    // The stored form must not contain the plain password, yet deciphering it must give back the
    // same text, accent included.
    const QString stored = IniWertLesen(ini, QStringLiteral("LogonSettings"), QStringLiteral("Password"));
    EXPECT_FALSE(stored.contains(QStringLiteral("gehéim")));
    EXPECT_EQ(TextEntschluesseln(stored), QStringLiteral("gehéim"));
    EXPECT_EQ(IniWertLesen(ini, QStringLiteral("Database 0"), QStringLiteral("Name")), QStringLiteral("Demodaten"));
}

TEST_F(LogonAndAlert, MissingIniGives254AndCreatesNothing)
{
    // This only names a path; no file is written there, so the failed call must leave it absent.
    const QString ini = temp.file(QStringLiteral("Ferolt.ini"));
    EXPECT_EQ(AutomatischeAnmeldungSpeichern(ini, 0, QStringLiteral("Administrator"), QString()), 254);
    EXPECT_FALSE(QFileInfo::exists(ini));
}

TEST_F(LogonAndAlert, AlertPosition)
{
    EXPECT_FALSE(AlertFensterPositionGespeichert());
    // The start value shows that a failed read leaves the caller's point as it was.
    QPoint position(-1, -1);
    EXPECT_FALSE(readAlertWindowPosition(position));
    EXPECT_EQ(position, QPoint(-1, -1));

    const QString key = QStringLiteral("Software\\Ferolt Software\\Warenwirtschaft\\Benutzernachrichten\\ALERT");
    RegistryStore::writeString(RegistryRoot::CurrentUser, key, QStringLiteral("X"), QStringLiteral("120"));
    // A Y of blanks counts as missing, so the X of 120 alone does not make a stored position.
    RegistryStore::writeString(RegistryRoot::CurrentUser, key, QStringLiteral("Y"), QStringLiteral("  "));
    EXPECT_FALSE(AlertFensterPositionGespeichert());

    // Storing replaces the incomplete pair from above.
    ASSERT_TRUE(storeAlertWindowPosition(QPoint(640, 480)));
    EXPECT_TRUE(AlertFensterPositionGespeichert());
    ASSERT_TRUE(readAlertWindowPosition(position));
    EXPECT_EQ(position, QPoint(640, 480));
}

} // namespace

namespace {

// Ends with a backslash, so that an entry's name can be appended directly.
const QString UninstallSchluessel = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");

void installationEintragen(const QString &name, const QString &ort)
{
    RegistryStore::writeString(RegistryRoot::LocalMachine, UninstallSchluessel + name, QStringLiteral("InstallLocation"), ort);
}

// Asks only whether the value exists, whatever folder it holds.
bool installationEingetragen(const QString &name)
{
    return RegistryStore::readValue(RegistryRoot::LocalMachine, UninstallSchluessel + name, QStringLiteral("InstallLocation")).has_value();
}

} // namespace

// An installation whose folder was deleted (a test run's, an old copy) is neither listed as another
// installation nor kept: the next start's entry removes it and takes its name again.
TEST_F(LogonAndAlert, AnInstallationEntryWhoseFolderIsGoneIsNeitherListedNorKept)
{
    const QString programm = temp.file(QStringLiteral("programm"));
    const QString andere = temp.file(QStringLiteral("andere"));
    QDir().mkpath(programm);
    QDir().mkpath(andere);
    // This folder is never created, so the entry holding the first name is stale, while the one
    // numbered 02 points to a folder that exists.
    installationEintragen(QStringLiteral("Ferolt Warenwirtschaft_is1"), temp.file(QStringLiteral("geloescht/")));
    installationEintragen(QStringLiteral("Ferolt Warenwirtschaft 02_is1"), andere + QLatin1Char('/'));

    TInstallation installation(programm);
    ASSERT_EQ(installation.AnzahlWeitererInstallierterFeroltVersionen(), 1);
    EXPECT_EQ(installation.isWeitereInstallierteFeroltVersionen[0].Installationsverzeichnis, andere + QLatin1Char('/'));

    // The stale entry frees its name, so the program's own entry takes that one and not a further
    // number. The entry of the other installation must stay.
    EXPECT_EQ(installation.EigeneInstallationEintragen(programm, QStringLiteral("3.0.0.4")), QStringLiteral("Ferolt Warenwirtschaft_is1"));
    EXPECT_TRUE(installationEingetragen(QStringLiteral("Ferolt Warenwirtschaft 02_is1")));
    // The location now holds the program's folder with a closing slash, where the missing folder
    // stood before.
    EXPECT_EQ(RegistryTextLesen(HKEY_LOCAL_MACHINE, UninstallSchluessel + QStringLiteral("Ferolt Warenwirtschaft_is1"), QStringLiteral("InstallLocation")),
              programm + QLatin1Char('/'));
}

// The test main gives each run a configuration folder of its own: nothing reaches the user's.
TEST(TestRun, KeepsTheUsersConfigurationFolderUntouched)
{
    const QString home = QDir::homePath() + QStringLiteral("/.config");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_NE(QDir::cleanPath(config), QDir::cleanPath(home));
    EXPECT_TRUE(config.startsWith(QDir::tempPath())) << qPrintable(config);
    // No fixture redirects the root here, so this sees the default one, provided that earlier
    // tests have reset theirs.
    EXPECT_TRUE(RegistryStore::rootFolder().startsWith(config));
}
