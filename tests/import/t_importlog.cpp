/*
 * Exercises TImportLog from collecting lines in memory to saving them as a log file, using real
 * temporary folders. The fixture gives every test a program folder, company number 3 and a fixed
 * clock, so file names and dates can be compared exactly. The tests fill the log through the
 * Schreibe methods or directly through ilLogDatei, then check that list or call LogDateiSpeichern
 * and read back the file. The target folder is either resolved from the program folder and
 * Ferolt.fip or set through ilPfad and EinstellungenSetzen. Failed saves must surface as
 * FeroltException.
 */
#include "import/uUN_Importlog.h"

#include "SmallDisk.h"
#include "TestFiles.h"
#include "platform/core/FeroltException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class ImportLogTest : public ::testing::Test
{
protected:
    // Declared before the log, so it is destroyed after it.
    testsupport::TempFolder programm;
    TImportLog log;

    void SetUp() override
    {
        // The program folder is static state shared by all TImportLog objects, so it is set before
        // a test resolves a path and reset in TearDown; otherwise it would outlive this fixture's
        // temporary folder.
        TImportLog::ProgrammOrdnerSetzen(programm.path());
        log.FirmenNummer = 3;
        // A clock that stands still makes results predictable: it yields "Datum: 03.05.2016" in
        // the text and "2016-05-03_14-05-09" in the file name.
        log.Uhr = [] { return QDateTime(QDate(2016, 5, 3), QTime(14, 5, 9)); };
    }
    void TearDown() override { TImportLog::ProgrammOrdnerSetzen(QString()); }
};

} // namespace

TEST_F(ImportLogTest, KeyDataBlockLineForLine)
{
    const QString strich(51, QLatin1Char('='));
    const struct
    {
        // The sheet name gets its own line only if it is neither empty nor "Blatt 1" in any case:
        // "BLATT 1" adds nothing, "Blatt 2" adds "Arbeitsblatt: Blatt 2".
        const char *blatt;
        bool zeile;
    } faelle[] = {{"", false}, {"blatt 1", false}, {"BLATT 1", false}, {"Blatt 2", true}};
    for (const auto &f : faelle) {
        // Entries accumulate in the log, so without clearing, the second case would be compared
        // against the lines of both.
        log.LogDateiLeeren();
        log.SchreibeImportEckdaten("Kunden", ".csv", "/daten/kunden.csv", f.blatt);
        QStringList erwartet{strich, "Import-Eckdaten", strich, "Datum: 03.05.2016", "Uhrzeit: 14:05:09",
                             "Import-Datenart: Kunden", "Import-Dateiformat: .csv", "Import-Datei: /daten/kunden.csv"};
        if (f.zeile)
            erwartet << QStringLiteral("Arbeitsblatt: ") + f.blatt;
        // The block closes with an empty line, whether or not a sheet line precedes it.
        erwartet << QString();
        EXPECT_EQ(log.ilLogDatei, erwartet) << f.blatt;
    }
    log.LogDateiLeeren();
    // An empty heading must add nothing at all, not even the rules; a real one is preceded by an
    // empty line.
    log.SchreibeLogAbschnitt("");
    EXPECT_TRUE(log.ilLogDatei.isEmpty());
    log.SchreibeLogAbschnitt("Feldzuordnung");
    EXPECT_EQ(log.ilLogDatei, (QStringList{"", strich, "Feldzuordnung", strich}));
}

TEST_F(ImportLogTest, EntriesWithAndWithoutRowNumber)
{
    // Row number 0 means "no row", so the content stands alone and unquoted. With a number such as
    // 7, the content is quoted after "Fehler in Zeile Nr. 7: ". The error text goes on a line of
    // its own, and three blank inputs add no line.
    const struct
    {
        int nummer;
        const char *inhalt, *fehler;
        QStringList zeilen;
    } faelle[] = {
        {0, "", "x", {"Fehlermeldung: x"}},
        {3, "", "", {"Fehler in Zeile Nr. 3"}},
        {0, "", "", {}},
        {0, "Start: 1", "", {"Start: 1"}},
        {7, "insert into T values (1)", "Fehler", {"Fehler in Zeile Nr. 7: \"insert into T values (1)\"", "Fehlermeldung: Fehler"}},
    };
    for (const auto &f : faelle) {
        log.LogDateiLeeren();
        log.SchreibeLogEintrag(f.nummer, f.inhalt, f.fehler);
        EXPECT_EQ(log.ilLogDatei, f.zeilen) << f.nummer;
    }
    log.LogDateiLeeren();
    log.SchreibeLogEintrag(0, "Preise mit vier Nachkommastellen", "");
    // The duplicate check ignores case but compares the whole entry, so one extra "!" makes it
    // new.
    EXPECT_FALSE(log.LogEintragNochNichtVorhanden("PREISE mit vier nachkommastellen"));
    EXPECT_TRUE(log.LogEintragNochNichtVorhanden("Preise mit vier Nachkommastellen!"));
}

TEST_F(ImportLogTest, AnEmptyLogWritesNothing)
{
    // Lines holding only spaces count as empty too. Saving then returns an empty path and must not
    // even create the Import folder.
    log.ilLogDatei << "" << "   ";
    EXPECT_TRUE(log.LogDateiIstLeer());
    EXPECT_EQ(log.LogDateiSpeichern(), QString());
    EXPECT_FALSE(QFileInfo::exists(programm.path() + "/Import"));
}

TEST_F(ImportLogTest, FolderUnderTheConfiguredRootWhenItExists)
{
    testsupport::TempFolder root;
    // Written before the first path lookup, so that Root is already configured while its Import/3
    // folder is still absent.
    programm.write("Ferolt.fip", ("[InstallPaths]\nRoot=" + root.path() + "\n").toUtf8());
    // Without the company's Import folder under Root: the program folder's, created on save.
    log.SchreibeLogEintrag(0, "a", "");
    const QString erste = log.LogDateiSpeichern();
    EXPECT_EQ(erste, programm.path() + "/Import/3/Datenimport_2016-05-03_14-05-09.log");
    EXPECT_TRUE(QFileInfo::exists(erste));

    // A fresh log resolves its folder from scratch, now that Import/3 exists under Root; the first
    // one has already saved to the program folder.
    TImportLog zweites;
    zweites.FirmenNummer = 3;
    zweites.Uhr = log.Uhr;
    QDir().mkpath(root.path() + "/Import/3");
    EXPECT_EQ(zweites.Pfad(), root.path() + "/Import/3/");
}

// An entry that holds line breaks of any kind (the field-mapping block, a reader's message) is
// several lines of the file, every one ended by CR LF as the others.
TEST_F(ImportLogTest, AnEntryWithLineBreaksInsideIsWrittenAsLinesEndedAlike)
{
    log.SchreibeLogEintrag(0, "Zielfeld A\nZielfeld B", "");
    // CR LF must count as one break: splitting at both characters would put an empty line between
    // "Zeile 1" and "Zeile 2".
    log.SchreibeLogEintrag(0, "Zeile 1\r\nZeile 2\rZeile 3", "");
    EXPECT_EQ(testsupport::readFile(log.LogDateiSpeichern()),
              QByteArray("Zielfeld A\r\nZielfeld B\r\nZeile 1\r\nZeile 2\r\nZeile 3\r\n"));
}

TEST_F(ImportLogTest, FileNameTextAndModeAndASecondSaveInTheSameSecond)
{
    log.SchreibeLogEintrag(0, QString::fromUtf8("Türkçe ğ"), "");
    log.SchreibeLogEintrag(0, QString::fromUtf8("Русский"), "");
    const QString datei = log.LogDateiSpeichern();
    EXPECT_TRUE(datei.endsWith("/Datenimport_2016-05-03_14-05-09.log"));
    // The file is UTF-8 without a byte order mark. The literal is split before "e" because a hex
    // escape takes in every hex digit that follows, and "e" is one.
    EXPECT_EQ(testsupport::readFile(datei), QByteArray("T\xC3\xBCrk\xC3\xA7" "e \xC4\x9F\r\n\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\n"));
    // Masks out the owner's bits and requires the rest to be empty: neither group nor others may
    // read or write the log.
    EXPECT_EQ(QFileInfo(datei).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                               QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The clock has not moved, so the name is taken and a counter is appended, "_2" and then "_3".
    // Saving does not clear the log, which is why both files hold the same text.
    const QString zweite = log.LogDateiSpeichern();
    EXPECT_TRUE(zweite.endsWith("/Datenimport_2016-05-03_14-05-09_2.log"));
    EXPECT_TRUE(log.LogDateiSpeichern().endsWith("_3.log"));
    EXPECT_EQ(testsupport::readFile(datei), testsupport::readFile(zweite)); // the first one was kept
}

TEST_F(ImportLogTest, AnUnwritableFolderRaisesTheGermanTextAndLeavesNoFile)
{
    // Root writes into read-only folders, but nobody makes a folder in /proc.
    testsupport::TempFolder gesperrt;
    QFile::setPermissions(gesperrt.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permission bits do not stop root, so the target depends on the effective user; the expected
    // message and the final check both build on this path.
    const QString ziel = geteuid() == 0 ? QStringLiteral("/proc/ferolt-importprotokoll") : gesperrt.path();
    log.ilPfad = ziel + "/";
    log.SchreibeLogEintrag(0, "a", "");
    try {
        log.LogDateiSpeichern();
        FAIL() << "no exception";
    } catch (const FeroltException &e) {
        EXPECT_TRUE(e.message().startsWith("Das Importprotokoll konnte nicht gespeichert werden: " + ziel))
            << e.message().toStdString();
    }
    // Write permission comes back only after the failed save, since restoring it earlier would let
    // the save succeed.
    QFile::setPermissions(gesperrt.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(QDir(gesperrt.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ziel + "/Datenimport_2016-05-03_14-05-09.log"));
}

TEST_F(ImportLogTest, AFileInPlaceOfTheFolderRaisesTheGermanText)
{
    // Works as root too: a folder cannot be made where a file lies.
    const QString datei = programm.write("Import", "x");
    // The file named Import occupies the place where the folder Import/3 would have to be created.
    log.SchreibeLogEintrag(0, "a", "");
    EXPECT_THROW(
        {
            try {
                log.LogDateiSpeichern();
            } catch (const FeroltException &e) {
                EXPECT_TRUE(e.message().startsWith("Das Importprotokoll konnte nicht gespeichert werden: "));
                // The inner handler checks the text and rethrows; without that, EXPECT_THROW would
                // see no exception and fail.
                throw;
            }
        },
        FeroltException);
    // The failed save must not have replaced or changed the file that was in the way.
    EXPECT_EQ(testsupport::readFile(datei), "x");
}

TEST_F(ImportLogTest, SettingsCreateTheFolder)
{
    testsupport::TempFolder ziel;
    // Both missing levels, a and b, are created at once. The path is passed without a closing
    // slash, yet Pfad returns it with one, so a file name can be appended directly.
    EXPECT_EQ(log.EinstellungenSetzen(ziel.path() + "/a/b", "3.0"), 0);
    EXPECT_TRUE(QFileInfo(ziel.path() + "/a/b").isDir());
    EXPECT_EQ(log.Pfad(), ziel.path() + "/a/b/");
    EXPECT_EQ(log.ilVersion, "3.0");
}

TEST_F(ImportLogTest, AFullDiskRaisesTheGermanTextAndLeavesNoPartOfTheFile)
{
    testsupport::SmallDisk disk(1);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    disk.fill(0);
    // Used without adding a slash, as in the last check, so folder() has to end in one.
    log.ilPfad = disk.folder();
    // 2000 lines of 100 characters plus CR LF come to 204,000 bytes, far more than a few leftover
    // blocks could hold.
    for (int i = 0; i < 2000; ++i)
        log.SchreibeLogEintrag(0, QString(100, QLatin1Char('x')), "");
    EXPECT_THROW(log.LogDateiSpeichern(), FeroltException);
    // A save that breaks off must not leave a truncated log under the final name.
    EXPECT_FALSE(QFileInfo::exists(disk.folder() + "Datenimport_2016-05-03_14-05-09.log"));
}
