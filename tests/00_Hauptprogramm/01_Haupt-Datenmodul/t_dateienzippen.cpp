/*
 * Runs DateienZippen on real files and judges the result with independent readers: the unzip
 * program for integrity and entry names, libzip for encryption. The fixture builds a source tree,
 * two target folders and default settings for each test, which then adjusts the settings, makes
 * the call and checks the returned status, the path handed back and the archive. Status 0 goes
 * with a written archive, 251 to 254 with refusals, and a clash of entry names raises an exception
 * instead. A ScriptedResponder must exist before a call that may ask the user.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"

#include "TestFiles.h"
#include "platform/core/FeroltException.h"
#include "platform/ui/DialogSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <zip.h>

using ferolt::ui::ScriptedResponder;

namespace {

class Zipping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = tmp.write(QStringLiteral("a.txt"), "Inhalt A");
        QDir().mkpath(tmp.path() + QStringLiteral("/unter"));
        b = tmp.write(QStringLiteral("unter/b.txt"), QByteArray(200000, 'b'));
        // This name also ends in .txt, so its leading dot is all that keeps it out of a "*.txt"
        // mask; c.log is kept out by its ending.
        tmp.write(QStringLiteral("unter/.versteckt.txt"), "h");
        tmp.write(QStringLiteral("unter/c.log"), "c");
        QDir().mkpath(tmp.path() + QStringLiteral("/ziel"));
        QDir().mkpath(tmp.path() + QStringLiteral("/export"));
        ZipEinstellungenInitialisieren(e);
        // Set after the defaults, so that initialising cannot undo it.
        e.ZipperPfad = tmp.path() + QStringLiteral("/ziel");
    }
    // The provider lives outside the fixture and would outlast the test. A lambda that captured
    // this would then refer to a destroyed fixture.
    void TearDown() override { dateiroutinen::setExportFolderProvider({}); }

    // unzip -t must accept the archive; returns the listed entry names.
    QStringList testedEntries(const QString &archive)
    {
        QProcess t;
        t.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
        t.waitForFinished();
        EXPECT_EQ(t.exitCode(), 0) << t.readAllStandardOutput().constData();
        QProcess l;
        l.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        l.waitForFinished();
        // With -Z1 unzip prints bare names, one per line; skipping empty parts drops the piece
        // after the last newline.
        return QString::fromUtf8(l.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    testsupport::TempFolder tmp;
    QString a, b;
    TZipEinstellungen e;
};

} // namespace

TEST_F(Zipping, WritesAnArchiveThatUnzipAccepts)
{
    QProgressBar archiveBar, itemBar, saveBar;
    e.ZipperArchivProgressMeter = &archiveBar;
    e.ZipperItemProgressMeter = &itemBar;
    e.ZipperArchivSaveProgressMeter = &saveBar;
    QString path;
    ASSERT_EQ(DateienZippen({a, tmp.path() + QStringLiteral("/unter/*.txt")}, e, path), 0);
    EXPECT_EQ(path, tmp.path() + QStringLiteral("/ziel/FeroltDaten.zip"));
    // The mask does not match hidden files.
    EXPECT_EQ(testedEntries(path), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    // Two files were packed and the archive bar stands at 2; the save bar ends at 100.
    EXPECT_EQ(archiveBar.value(), 2);
    EXPECT_EQ(saveBar.value(), 100);
}

TEST_F(Zipping, KeepsFolderPathsWhenAsked)
{
    e.ZipperVerzeichnisstrukturBeibehalten = true;
    e.ZipperDateiname = QStringLiteral("Sicherung: März?.dat");
    QString path;
    ASSERT_EQ(DateienZippen({b}, e, path), 0);
    // The colon and question mark are dropped, the umlaut stays, and .zip takes the place of .dat.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Sicherung März.zip"));
    const QStringList entries = testedEntries(path);
    // Must stop here on failure, since first() needs a non-empty list.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first(), QString(b).remove(0, 1)); // the path without its leading "/"
}

TEST_F(Zipping, StatusCodes)
{
    QString path = QStringLiteral("alt");
    EXPECT_EQ(DateienZippen({}, e, path), 254);
    TZipEinstellungen noFolder;
    EXPECT_EQ(DateienZippen({a}, noFolder, path), 253);
    noFolder.SpeicherOrtAbfragen = true;
    EXPECT_EQ(DateienZippen({a}, noFolder, path), 253);
    // Made up solely of characters a file name may not keep, so no usable name is left.
    e.ZipperDateiname = QStringLiteral("\\/:*?");
    EXPECT_EQ(DateienZippen({a}, e, path), 252);
}

TEST_F(Zipping, AnExistingArchiveIsReplacedOnlyWhenTheUserAgrees)
{
    const QString existing = tmp.write(QStringLiteral("ziel/FeroltDaten.zip"), "alt");
    ScriptedResponder answers(ferolt::ui::ButtonNo);
    QString path;
    EXPECT_EQ(DateienZippen({a}, e, path), 251);
    // The old content proves that a refusal leaves the existing file untouched.
    EXPECT_EQ(testsupport::readFile(existing), QByteArray("alt"));
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Die Datei \"%1\" ist bereits vorhanden!\n\r\n\rMöchten Sie die Datei "
                                                  "überschreiben?").arg(existing));
    answers.queue(ferolt::ui::ButtonYes);
    EXPECT_EQ(DateienZippen({a}, e, path), 0);
    EXPECT_EQ(testedEntries(path), QStringList{QStringLiteral("a.txt")});
}

TEST_F(Zipping, ATemporaryArchiveGoesToTheExportFolderAndReplacesWithoutAsking)
{
    dateiroutinen::setExportFolderProvider([this] { return tmp.path() + QStringLiteral("/export/"); });
    tmp.write(QStringLiteral("export/FeroltDaten.zip"), "alt");
    // The scripted answer is No, so a question would block the replacement; success shows that
    // none was asked.
    ScriptedResponder answers(ferolt::ui::ButtonNo);
    TZipEinstellungen t;
    // t names no target folder, which gave 253 in StatusCodes; with this flag the export folder is
    // used instead.
    t.TemporaeresArchiv = true;
    QString path;
    EXPECT_EQ(DateienZippen({a}, t, path), 0);
    EXPECT_TRUE(answers.requests().isEmpty());
    EXPECT_EQ(path, tmp.path() + QStringLiteral("/export/FeroltDaten.zip"));
    EXPECT_EQ(testedEntries(path), QStringList{QStringLiteral("a.txt")});
}

TEST_F(Zipping, APasswordEnciphersEveryEntry)
{
    // AES is a build option of libzip; the 1 asks for support when encrypting.
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        GTEST_SKIP() << "libzip without AES";
    e.ZipperKennwort = QStringLiteral("geheim");
    QString path;
    ASSERT_EQ(DateienZippen({a, b}, e, path), 0);

    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(za, nullptr);
    // The loop and index 0 below rely on this count, hence ASSERT.
    ASSERT_EQ(zip_get_num_entries(za, 0), 2);
    for (zip_uint64_t i = 0; i < 2; ++i) {
        zip_stat_t st;
        zip_stat_index(za, i, 0, &st);
        EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256);
    }
    EXPECT_EQ(zip_fopen_index(za, 0, 0), nullptr); // not readable without the password
    zip_file_t *f = zip_fopen_index_encrypted(za, 0, 0, "geheim");
    ASSERT_NE(f, nullptr);
    char buffer[32] = {};
    // "Inhalt A" has 8 bytes; the zeroed 32-byte buffer keeps the text terminated for the string
    // comparison.
    EXPECT_EQ(zip_fread(f, buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "Inhalt A");
    zip_fclose(f);
    // Closes the archive without writing anything back.
    zip_discard(za);
}

TEST_F(Zipping, TwoFilesOfTheSameNameFailWithoutWritingAnything)
{
    const QString twin = tmp.write(QStringLiteral("unter/a.txt"), "zweites A");
    QString path;
    // Without folder paths both files would become the entry a.txt.
    EXPECT_THROW(DateienZippen({a, twin}, e, path), FeroltException);
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + QStringLiteral("/ziel/FeroltDaten.zip")));
    // With folder paths kept both go in.
    e.ZipperVerzeichnisstrukturBeibehalten = true;
    // The failed call left no archive behind, so this one meets no existing file and needs no
    // scripted answer.
    EXPECT_EQ(DateienZippen({a, twin}, e, path), 0);
    EXPECT_EQ(testedEntries(path).size(), 2);
}
