#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "TestFiles.h"

#include <QFileInfo>
#include <QPoint>
#include <gtest/gtest.h>

namespace {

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
        cipherkeys::setKeyFile(QString());
        RegistryStore::setRootFolder(QString());
    }
    testsupport::TempFolder temp;
};

TEST_F(LogonAndAlert, AutomaticLogonIsWrittenWithEncipheredPassword)
{
    const QString ini = temp.write(QStringLiteral("Ferolt.ini"), "[Database 0]\nName=Demodaten\n");
    EXPECT_EQ(AutomatischeAnmeldungSpeichern(ini, 3, QStringLiteral("Müller"), QStringLiteral("gehéim")), 0);
    EXPECT_EQ(IniGanzzahlLesen(ini, QStringLiteral("LogonSettings"), QStringLiteral("DatabaseNo"), -1), 3);
    EXPECT_EQ(IniWertLesen(ini, QStringLiteral("LogonSettings"), QStringLiteral("Username")), QStringLiteral("Müller"));
    const QString stored = IniWertLesen(ini, QStringLiteral("LogonSettings"), QStringLiteral("Password"));
    EXPECT_FALSE(stored.contains(QStringLiteral("gehéim")));
    EXPECT_EQ(TextEntschluesseln(stored), QStringLiteral("gehéim"));
    EXPECT_EQ(IniWertLesen(ini, QStringLiteral("Database 0"), QStringLiteral("Name")), QStringLiteral("Demodaten"));
}

TEST_F(LogonAndAlert, MissingIniGives254AndCreatesNothing)
{
    const QString ini = temp.file(QStringLiteral("Ferolt.ini"));
    EXPECT_EQ(AutomatischeAnmeldungSpeichern(ini, 0, QStringLiteral("Administrator"), QString()), 254);
    EXPECT_FALSE(QFileInfo::exists(ini));
}

TEST_F(LogonAndAlert, AlertPosition)
{
    EXPECT_FALSE(AlertFensterPositionGespeichert());
    QPoint position(-1, -1);
    EXPECT_FALSE(readAlertWindowPosition(position));
    EXPECT_EQ(position, QPoint(-1, -1));

    const QString key = QStringLiteral("Software\\Ferolt Software\\Warenwirtschaft\\Benutzernachrichten\\ALERT");
    RegistryStore::writeString(RegistryRoot::CurrentUser, key, QStringLiteral("X"), QStringLiteral("120"));
    RegistryStore::writeString(RegistryRoot::CurrentUser, key, QStringLiteral("Y"), QStringLiteral("  "));
    EXPECT_FALSE(AlertFensterPositionGespeichert());

    ASSERT_TRUE(storeAlertWindowPosition(QPoint(640, 480)));
    EXPECT_TRUE(AlertFensterPositionGespeichert());
    ASSERT_TRUE(readAlertWindowPosition(position));
    EXPECT_EQ(position, QPoint(640, 480));
}

} // namespace
