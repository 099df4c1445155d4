/*
 * Checks how the backup part of the program is entered: which window a request or start parameter
 * opens, which code comes back, and what a refused unattended backup leaves behind. Lambdas
 * registered in datensicherungsFenster stand in for the windows, note that they were opened and,
 * for the two wizards, look at the data module while it is alive. Start parameters and window
 * registry are global, so the fixture resets both after each test.
 */
#include "TestFiles.h"
#include "FreshDatabase.h"

#include "maintenance/uFO_DatensicherungDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AutoBackupFehler.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"

#include "platform/memtable/MemTable.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>
#include <stdexcept>

using testsupport::readFile;

TEST(AutoBackupRefusal, OneLinePerReasonUnderAFixedClock)
{
    testsupport::TempFolder ordner;
    const QDateTime jetzt(QDate(2024, 5, 6), QTime(22, 30, 15));
    // The file name carries the clock down to the second, so all calls with this clock write the
    // same file. Comparing its whole content shows that each call replaces what the one before
    // wrote.
    const QString datei = ordner.file(QStringLiteral("Backup2024-05-06-22-30-15.txt"));
    const char *const meldungen[] = {
        "Die automatische Datensicherung konnte nicht gestartet werden, da die Ferolt Warenwirtschaft noch ausgeführt wurde.",
        "Die automatische Datensicherung konnte nicht gestartet werden, da bereits eine Instanz vom Backup ausgeführt wird.",
        "Die automatische Datensicherung konnte nicht gestartet werden, da das Online-Update noch ausgeführt wird.",
    };
    for (std::uint8_t grund = 0; grund < 3; ++grund) {
        EXPECT_TRUE(AutoBackupNichtGestartetProtokollieren(grund, ordner.path(), jetzt));
        EXPECT_EQ(readFile(datei), QByteArray("06.05.2024 - 22:30 Uhr    - ") + meldungen[grund] + "\r\n");
    }
    // Any other reason leaves the file empty.
    EXPECT_TRUE(AutoBackupNichtGestartetProtokollieren(7, ordner.path(), jetzt));
    EXPECT_EQ(readFile(datei), QByteArray());
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files).size(), 1);

    testsupport::TempFolder leer;
    // An empty folder name and a folder that does not exist both give false, and the missing
    // folder is not created on the way.
    EXPECT_FALSE(AutoBackupNichtGestartetProtokollieren(0, QString(), jetzt));
    EXPECT_FALSE(AutoBackupNichtGestartetProtokollieren(0, leer.file(QStringLiteral("fehlt")), jetzt));
    EXPECT_FALSE(QDir(leer.file(QStringLiteral("fehlt"))).exists());
    EXPECT_TRUE(QDir(leer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // Without -bp_LogPath a refused scheduled backup writes no log; before the program has read
    // its installation, the note for the next logon goes to the program file's installation.
    StartParameter->StartParameterEinlesen({QStringLiteral("-bp_LogPath=")});
    EXPECT_FALSE(AutoBackupNichtGestartetProtokollieren(1));
    EXPECT_TRUE(AutoBackupFehlerAbholen(BenutzerDatenOrdner(QCoreApplication::applicationDirPath()))
                    .endsWith(QString::fromUtf8(meldungen[1])));
}

namespace {

class EntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        haupt = std::make_unique<TFO_HauptdatenModulDM>(programm.path());
        haupt->IB_ConnectionMain.attach(datenbank.params());
        auto &f = datensicherungsFenster();
        // offen gathers the names in the order of opening. The wizards return what pruefen gives;
        // the unattended run returns a fixed 1, which the test later finds in AutoBackupExitCode.
        f.Sicherung = [this](TFO_DatensicherungDM &m) { offen << "Sicherung"; return pruefen(m); };
        f.Wiederherstellung = [this](TFO_DatensicherungDM &m) { offen << "Wiederherstellung"; return pruefen(m); };
        f.AutoBackup = [this](TFO_DatensicherungDM &) {
            offen << "Auto";
            return 1;
        };
    }
    void TearDown() override
    {
        // The lambdas capture this fixture, so an empty registry must take their place before it
        // is destroyed.
        datensicherungsFenster() = DatensicherungsFenster();
        StartParameter->StartParameterEinlesen({QStringLiteral("-bp_CallingType=none")});
        haupt.reset();
    }
    // Runs at the moment a wizard would be open, when FO_DatensicherungDM() must name the module;
    // after the call it is null again. The older-version flag is set before the throw, so it has
    // to come back on both ways out.
    int pruefen(TFO_DatensicherungDM &m)
    {
        EXPECT_EQ(FO_DatensicherungDM(), &m);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(m.SQLMemTableRestorePfadAuswahl->isOpen());
        EXPECT_TRUE(m.SQLMemTableBackupDateien->isEmpty());
        m.AeltereDatenbankVersion = aelter;
        if (werfen)
            throw std::runtime_error("Assistent");
        return modal;
    }

    testsupport::TempFolder programm;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<TFO_HauptdatenModulDM> haupt;
    QStringList offen;
    int modal = 2;
    bool aelter = false;
    bool werfen = false;
};

} // namespace

TEST_F(EntryTest, RequestedActionOrCallTypeChoosesTheWindow)
{
    // Starts as true, so the false afterwards shows that the flag is written even when no window
    // opens.
    bool aeltere = true;
    EXPECT_EQ(DatensicherungAufrufen(0, aeltere), 2);
    EXPECT_TRUE(offen.isEmpty());
    EXPECT_FALSE(aeltere);
    EXPECT_EQ(DatensicherungAufrufen(1, aeltere), 2);
    modal = 1;
    EXPECT_EQ(DatensicherungAufrufen(2, aeltere), 1);
    EXPECT_EQ(offen, (QStringList{"Sicherung", "Wiederherstellung"}));

    offen.clear();
    // A call type from the start parameters wins over the requested action: action 1 opened the
    // backup wizard above, but with restore it opens the other one.
    StartParameter->StartParameterEinlesen({QStringLiteral("-bp_CallingType=restore")});
    EXPECT_EQ(DatensicherungAufrufen(1, aeltere), 1);
    StartParameter->StartParameterEinlesen({QStringLiteral("-bp_CallingType=automatic")});
    // The 2 set beforehand makes sure that the 1 found below was written by the run. The call
    // itself answers 2, as it does for a wizard that was not confirmed.
    AutoBackupExitCode() = 2;
    EXPECT_EQ(DatensicherungAufrufen(2, aeltere), 2);
    EXPECT_EQ(offen, (QStringList{"Wiederherstellung", "Auto"}));
    // The unattended run's own code stays for the process's end.
    EXPECT_EQ(AutoBackupExitCode(), 1);
    EXPECT_EQ(FO_DatensicherungDM(), nullptr);
    // Closing a wizard with anything but OK gives 2.
    StartParameter->StartParameterEinlesen({QStringLiteral("-bp_CallingType=backup")});
    modal = 0;
    EXPECT_EQ(DatensicherungAufrufen(2, aeltere), 2);
    EXPECT_EQ(offen.last(), QStringLiteral("Sicherung"));
}

TEST_F(EntryTest, OlderVersionFlagComesBackAlsoWhenTheWizardThrows)
{
    bool aeltere = false;
    aelter = true;
    modal = 1;
    EXPECT_EQ(DatensicherungAufrufen(2, aeltere), 1);
    EXPECT_TRUE(aeltere);
    aeltere = false;
    werfen = true;
    // The exception passes through to the caller, yet the flag must have been handed over and the
    // global module pointer cleared.
    EXPECT_THROW(DatensicherungAufrufen(2, aeltere), std::runtime_error);
    EXPECT_TRUE(aeltere);
    EXPECT_EQ(FO_DatensicherungDM(), nullptr);

    // Until the wizards register, nothing opens.
    datensicherungsFenster() = DatensicherungsFenster();
    EXPECT_EQ(DatensicherungAufrufen(1, aeltere), 2);
}
