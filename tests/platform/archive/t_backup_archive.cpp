// The backup archive container on real files: written, checked whole, read back, refused when
// damaged, and checked by hand with unzip and sha256sum.

#include "SmallDisk.h"
#include "TestFiles.h"

#include "platform/archive/BackupArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

using namespace archive;
using testsupport::readFile;

namespace {

// Parent folders are made first, and WriteOnly cuts an existing file to nothing, so the content is
// replaced and not appended. The data is on file when the helper returns, because f closes as it
// goes out of scope. A failed ASSERT_TRUE leaves only this helper, not the calling test, which
// would run on with the failure recorded.
void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// The seed is fixed, so two calls with the same length give the same bytes. Tests rely on this:
// they compare what they read back with a fresh zufall(100000) instead of keeping the original.
// Such bytes hardly compress, so deflated data stays about as long as its input.
QByteArray zufall(int bytes)
{
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator g(42);
    for (char &c : b)
        c = char(g.bounded(256));
    return b;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own temporary folder
// and no archive in it. The helpers report in two ways: machen returns a bool for the test to
// assert on, while kippen asserts by itself.
class Archiv : public ::testing::Test
{
protected:
    // One input compresses very well and the other hardly at all. The archive path is only named
    // here; the file must not exist yet, because ArchiveWriter does not open on an existing one.
    void SetUp() override
    {
        schreiben(ordner.file(QStringLiteral("a.txt")), QByteArray(5000, 'a'));
        schreiben(ordner.file(QStringLiteral("b.bin")), zufall(100000));
        pfad = ordner.file(QStringLiteral("Backup.fkbr"));
    }
    // a.txt, b.bin and an entry from memory.
    bool machen(const QString &ziel, QList<ArchiveWriter::Failure> &fehler, int stufe = LevelNormal)
    {
        // The time has an odd second on purpose for the comparison with created(): zip's DOS times
        // count in steps of two seconds, so 18:05:09 could not come back exactly from them alone.
        ArchiveWriter w(ziel, QDateTime(QDate(2014, 3, 7), QTime(18, 5, 9)));
        if (!w.isOpen())
            return false;
        // addFile gives no result to look at here; a file that cannot be read shows up in fehler
        // at close. The order of the three calls matters to other tests, which look for b.bin
        // behind the second local header and for BackupInfo.ini in the third central record.
        w.addFile(ordner.file(QStringLiteral("a.txt")), QStringLiteral("Documents/0/a.txt"), stufe);
        w.addFile(ordner.file(QStringLiteral("b.bin")), QStringLiteral("Documents/0/ü b.bin"), stufe);
        // This entry ignores stufe, which lets the test of the levels see that each entry carries
        // its own.
        w.addData("[Info]\r\n", QStringLiteral("BackupInfo.ini"), LevelNormal);
        return w.close(fehler);
    }
    // Changes the stored data of the archive at an offset.
    void kippen(qint64 wo)
    {
        // ReadWrite keeps the rest of the file, where WriteOnly would empty it.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(wo);
        char c = 0;
        f.getChar(&c);
        // getChar has moved the position one byte on, so without this second seek the byte after
        // wo would be overwritten.
        f.seek(wo);
        // XOR with a value other than zero changes whatever byte was there, for instance 0x00 to
        // 0x55 and 0x55 to 0x00, so the damage cannot turn out to be none.
        f.putChar(char(c ^ 0x55));
    }

    testsupport::TempFolder ordner;
    QString pfad;
};

} // namespace

TEST_F(Archiv, AWrittenArchiveIsSoundAndReadsBack)
{
    QList<ArchiveWriter::Failure> fehler;
    ASSERT_TRUE(machen(pfad, fehler));
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(checkArchive(pfad).code, 0);
    EXPECT_TRUE(isArchive(pfad));
    ArchiveReader r;
    ASSERT_TRUE(r.open(pfad));
    EXPECT_EQ(r.created(), QDateTime(QDate(2014, 3, 7), QTime(18, 5, 9)));
    QStringList namen;
    for (const EntryInfo &e : r.entries()) {
        namen << e.name;
        EXPECT_FALSE(e.symlink);
    }
    // The list is compared in order: entries come back as they were added, and the manifest, which
    // no caller adds, stands last as an entry like the others.
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Documents/0/a.txt"), QStringLiteral("Documents/0/ü b.bin"), QStringLiteral("BackupInfo.ini"),
                                  QStringLiteral("Manifest.sha256")}));
    QByteArray b;
    ASSERT_TRUE(r.readEntry(QStringLiteral("Documents/0/ü b.bin"), b));
    EXPECT_EQ(b, zufall(100000));
    const QString ziel = ordner.file(QStringLiteral("aus/a.txt"));
    // The target exists with other content, so the extraction has to replace it and not merely
    // create it.
    schreiben(ziel, "alt");
    ASSERT_TRUE(r.extractEntry(QStringLiteral("Documents/0/a.txt"), ziel));
    EXPECT_EQ(readFile(ziel), QByteArray(5000, 'a'));
    // Hidden files are counted too, so a temporary file left beside the target would make this 2.
    EXPECT_EQ(QDir(ordner.file(QStringLiteral("aus"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // An existing file is never replaced by a new archive.
    ArchiveWriter zweites(pfad);
    // The second check after the refusal matters as much as the refusal: the attempt must not have
    // touched the archive that was there.
    EXPECT_FALSE(zweites.isOpen());
    EXPECT_EQ(checkArchive(pfad).code, 0);
}

TEST_F(Archiv, UnzipAndSha256sumCheckItByHand)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty() || QStandardPaths::findExecutable(QStringLiteral("sha256sum")).isEmpty())
        GTEST_SKIP() << "unzip or sha256sum missing";
    QList<ArchiveWriter::Failure> fehler;
    ASSERT_TRUE(machen(pfad, fehler));
    const QString aus = ordner.file(QStringLiteral("entpackt"));
    QDir().mkpath(aus);
    QProcess unzip;
    // Both tools work relative to their folder: unzip unpacks into it, and the names in the
    // manifest are resolved from it by sha256sum.
    unzip.setWorkingDirectory(aus);
    // A person unpacking a copied archive with an everyday umask.
    const mode_t maske = ::umask(022);
    // The child inherits the umask when it starts. It belongs to the whole process, so it is put
    // back before the assertions, which may leave the test early.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), pfad});
    const bool fertig = unzip.waitForFinished(30000);
    ::umask(maske);
    ASSERT_TRUE(fertig);
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    // The unpacked database copies and documents are readable by their owner alone.
    for (const QString &datei : {QStringLiteral("Documents/0/a.txt"), QStringLiteral("Documents/0/ü b.bin"), QStringLiteral("BackupInfo.ini"),
                                 QStringLiteral("Manifest.sha256")}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(aus + QLatin1Char('/') + datei).constData(), &st), 0) << datei.toStdString();
        // The mask drops the file type and keeps the rights with the setuid, setgid and sticky
        // bits: 0100600 becomes 0600. Umask 022 alone would turn a usual 0666 into 0644, so the
        // narrower mode must come from the archive.
        EXPECT_EQ(st.st_mode & 07777, mode_t(0600)) << datei.toStdString();
    }
    QProcess pruefen;
    pruefen.setWorkingDirectory(aus);
    pruefen.start(QStringLiteral("sha256sum"), {QStringLiteral("-c"), QStringLiteral("Manifest.sha256")});
    ASSERT_TRUE(pruefen.waitForFinished(30000));
    // sha256sum -c ends with a nonzero code as soon as one listed file is missing or has another
    // sum, so the exit code covers the whole list.
    EXPECT_EQ(pruefen.exitCode(), 0) << pruefen.readAll().toStdString();
}

TEST_F(Archiv, TheLevelsReachTheDeflateFlags)
{
    // Bits 1 and 2 of the general-purpose flags of the central directory: 2 maximum, 4 fast.
    for (const auto &[stufe, bits] : {std::pair{LevelMaximum, 2}, std::pair{LevelNormal, 0}, std::pair{LevelFast, 4}}) {
        // Each level gets its own file name, since a writer does not open on an archive that
        // already exists.
        const QString ziel = ordner.file(QStringLiteral("l%1.fkbr").arg(stufe));
        QList<ArchiveWriter::Failure> fehler;
        ASSERT_TRUE(machen(ziel, fehler, stufe));
        const QByteArray roh = readFile(ziel);
        const qsizetype cd = roh.indexOf(QByteArray("PK\x01\x02", 4));
        ASSERT_GE(cd, 0);
        // The flags are two bytes, low byte first, at offset 8 of the central record. Bytes 04 08
        // give 0x0804, and & 6 leaves 4, the fast level; the higher bits, such as the one for
        // UTF-8 names, are masked out. The quint8 casts keep a byte above 0x7f from being
        // sign-extended.
        const int flags = quint8(roh[cd + 8]) | (quint8(roh[cd + 9]) << 8);
        EXPECT_EQ(flags & 6, bits) << stufe;
        // The memory entry (BackupInfo.ini) always at the normal level.
        const qsizetype cd3 = roh.indexOf(QByteArray("PK\x01\x02", 4), roh.indexOf(QByteArray("PK\x01\x02", 4), cd + 4) + 4);
        // cd3 is the third central record: each search starts 4 bytes past the signature found
        // before, or it would find the same one again.
        EXPECT_EQ((quint8(roh[cd3 + 8]) | (quint8(roh[cd3 + 9]) << 8)) & 6, 0);
    }
}

TEST_F(Archiv, AnUnreadableFileIsLeftOutAndTheRestWritten)
{
    ArchiveWriter w(pfad);
    w.addFile(ordner.file(QStringLiteral("a.txt")), QStringLiteral("Documents/0/a.txt"), LevelNormal);
    // The missing file stands between two good ones, so the test also shows that writing goes on
    // after the failure.
    w.addFile(ordner.file(QStringLiteral("weg.pdf")), QStringLiteral("Documents/0/weg.pdf"), LevelNormal);
    w.addFile(ordner.file(QStringLiteral("b.bin")), QStringLiteral("Documents/0/b.bin"), LevelNormal);
    QList<ArchiveWriter::Failure> fehler;
    // A true result says that the archive was written, not that every file is in it. Callers have
    // to look at the failure list as well.
    ASSERT_TRUE(w.close(fehler));
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler[0].diskPath, ordner.file(QStringLiteral("weg.pdf")));
    EXPECT_FALSE(fehler[0].message.isEmpty());
    EXPECT_EQ(checkArchive(pfad).code, 0);
    ArchiveReader r;
    ASSERT_TRUE(r.open(pfad));
    // Three entries: a.txt, b.bin and the manifest. The file left out has no sum line either, or
    // the check above would fail.
    EXPECT_EQ(r.entries().size(), 3);
}

TEST_F(Archiv, ACancelLeavesNoFile)
{
    ArchiveWriter w(pfad);
    w.addFile(ordner.file(QStringLiteral("a.txt")), QStringLiteral("a"), LevelNormal);
    w.addFile(ordner.file(QStringLiteral("b.bin")), QStringLiteral("b"), LevelNormal);
    int gelesen = 0;
    // The callbacks are set after both addFile calls and still take effect, so the reading they
    // watch happens in close. The first progress report raises the counter, and the next question
    // to cancelled is answered with true.
    w.progress = [&](const QString &, qint64, qint64) { ++gelesen; };
    w.cancelled = [&] { return gelesen > 0; };
    QList<ArchiveWriter::Failure> fehler;
    EXPECT_FALSE(w.close(fehler));
    EXPECT_TRUE(w.wasCancelled());
    // The listing includes hidden files, so neither the archive nor a temporary file may remain,
    // only the two inputs.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.bin")}));
}

TEST_F(Archiv, DamageIsFoundByTheFullCheck)
{
    QList<ArchiveWriter::Failure> fehler;
    ASSERT_TRUE(machen(pfad, fehler, LevelFast));
    const QByteArray heil = readFile(pfad);
    // A byte in the deflated data of the random file (its local header is the second one).
    const qsizetype zweiter = heil.indexOf(QByteArray("PK\x03\x04", 4), 4);
    ASSERT_GT(zweiter, 0);
    // The second local header starts at zweiter. 30 bytes are its fixed part, 40 leave room for
    // the name (20 bytes in UTF-8, as ü takes two) and extra fields, and 500 more land well inside
    // the roughly 100000 bytes of data. Hitting the header instead could make it a different kind
    // of failure.
    kippen(zweiter + 30 + 40 + 500);
    CheckResult c = checkArchive(pfad);
    // 253 means that the archive opens but an entry does not hold, and the entry is named; 254
    // below means that there is no usable archive at all.
    EXPECT_EQ(c.code, 253);
    EXPECT_EQ(c.entry, QStringLiteral("Documents/0/ü b.bin"));

    // Cut in half, or no archive at all: 254.
    schreiben(pfad, heil.left(heil.size() / 2));
    // A zip keeps its central directory at the end, so the first half alone has no list of entries
    // to open.
    EXPECT_EQ(checkArchive(pfad).code, 254);
    EXPECT_FALSE(isArchive(pfad));
    schreiben(pfad, "nur Text\n");
    EXPECT_EQ(checkArchive(pfad).code, 254);
    EXPECT_EQ(checkArchive(ordner.file(QStringLiteral("fehlt.fkbr"))).code, 254);
    // A zip without our marker is not ours.
    {
        int e = 0;
        // libzip writes a sound zip here, so the refusal cannot be due to damage.
        zip_t *za = zip_open(QFile::encodeName(ordner.file(QStringLiteral("fremd.zip"))).constData(), ZIP_CREATE, &e);
        zip_source_t *s = zip_source_buffer(za, "x", 1, 0);
        zip_file_add(za, "x", s, 0);
        zip_close(za);
    }
    EXPECT_EQ(checkArchive(ordner.file(QStringLiteral("fremd.zip"))).code, 254);
}

TEST_F(Archiv, AnEntryWithARightCrcButAnotherSumOrNoManifestFails)
{
    QList<ArchiveWriter::Failure> fehler;
    ASSERT_TRUE(machen(pfad, fehler));
    // Replaced by libzip itself (a right CRC): the manifest's sum no longer fits.
    {
        int e = 0;
        zip_t *za = zip_open(QFile::encodeName(pfad).constData(), 0, &e);
        ASSERT_NE(za, nullptr);
        // The source created below does not copy the buffer, and libzip reads it only in
        // zip_close, so it has to live until then. sizeof counts the closing NUL, hence the - 1:
        // 12 bytes are stored.
        static const char neu[] = "andere Daten";
        zip_source_t *s = zip_source_buffer(za, neu, sizeof neu - 1, 0);
        // On success the archive takes over the source, so it is not freed here.
        ASSERT_EQ(zip_file_replace(za, zip_uint64_t(zip_name_locate(za, "Documents/0/a.txt", 0)), s, 0), 0);
        ASSERT_EQ(zip_close(za), 0);
    }
    CheckResult c = checkArchive(pfad);
    EXPECT_EQ(c.code, 253);
    EXPECT_EQ(c.entry, QStringLiteral("Documents/0/a.txt"));
    // The manifest removed.
    {
        int e = 0;
        zip_t *za = zip_open(QFile::encodeName(pfad).constData(), 0, &e);
        // The entry is only marked as deleted; the file changes at zip_close.
        zip_delete(za, zip_uint64_t(zip_name_locate(za, "Manifest.sha256", 0)));
        ASSERT_EQ(zip_close(za), 0);
    }
    c = checkArchive(pfad);
    EXPECT_EQ(c.code, 253);
    // a.txt still has the wrong sum at this point, yet the missing manifest is what the result
    // names.
    EXPECT_EQ(c.entry, QStringLiteral("Manifest.sha256"));
}

TEST_F(Archiv, OneReadingChecksAndWritesAndOnlyTheCommitReplaces)
{
    QList<ArchiveWriter::Failure> fehler;
    ASSERT_TRUE(machen(pfad, fehler));
    const mode_t maske = ::umask(022);
    const QString aus = ordner.file(QStringLiteral("aus"));
    schreiben(aus + QStringLiteral("/a.txt"), "alt");
    // Mode 0640 differs from the 0644 that umask 022 gives a new file, so the comparison after the
    // commit can tell kept rights from fresh ones.
    ASSERT_TRUE(QFile::setPermissions(aus + QStringLiteral("/a.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString kopie = ordner.file(QStringLiteral("arbeit/Kopie"));
    StagedExtraction x;
    QStringList begonnen;
    x.entryStarted = [&](const QString &e) { begonnen << e; };
    const int a = x.add(QStringLiteral("Documents/0/a.txt"), aus + QStringLiteral("/a.txt"));
    const int b = x.add(QStringLiteral("Documents/0/ü b.bin"), aus + QStringLiteral("/neu/b.bin"));
    // With false as third argument the target is not held back for the commit: the file is there
    // under its own name as soon as run returns. Its folder does not exist before.
    const int k = x.add(QStringLiteral("Documents/0/ü b.bin"), kopie, false);
    ASSERT_EQ(x.run(pfad).code, 0);
    // Three targets but two names: an entry wanted twice is read once and written to both places.
    EXPECT_EQ(begonnen, (QStringList{QStringLiteral("Documents/0/a.txt"), QStringLiteral("Documents/0/ü b.bin")}));
    // Checked and written, nothing replaced yet: the old file and a temporary one beside it.
    EXPECT_EQ(readFile(aus + QStringLiteral("/a.txt")), QByteArray("alt"));
    // Only files are counted, so the subfolder neu does not matter. The 2 are a.txt and the
    // temporary file waiting for the commit.
    EXPECT_EQ(QDir(aus).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_EQ(readFile(kopie), zufall(100000));
    // The sum is lower-case hex of the unpacked bytes, in the form the manifest uses.
    EXPECT_EQ(x.sum(k), QCryptographicHash::hash(zufall(100000), QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(x.identity(k).valid());
    EXPECT_EQ(x.identity(k), FileIdentity::of(kopie));
    // gbak's input is the owner's alone.
    EXPECT_EQ(QFile::permissions(kopie), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    x.commit();
    ::umask(maske);
    for (int i : {a, b, k})
        EXPECT_TRUE(x.failure(i).isEmpty()) << i;
    EXPECT_EQ(readFile(aus + QStringLiteral("/a.txt")), QByteArray(5000, 'a'));
    EXPECT_EQ(readFile(aus + QStringLiteral("/neu/b.bin")), zufall(100000));
    EXPECT_EQ(QDir(aus).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});
    // The replaced file keeps its rights, a new one gets the umask's.
    EXPECT_EQ(QFile::permissions(aus + QStringLiteral("/a.txt")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser);
    // 0666 without the bits of umask 022 is 0644. Qt reports the rights of the current user
    // besides those of the owner, so both sets appear in the comparison.
    EXPECT_EQ(QFile::permissions(aus + QStringLiteral("/neu/b.bin")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    // A changed working copy has another identity.
    schreiben(kopie, zufall(100000));
    // The copy was rewritten with the very same bytes at the same path, so equal content does not
    // make an equal identity.
    EXPECT_NE(x.identity(k), FileIdentity::of(kopie));
}

TEST_F(Archiv, ADamagedOrCancelledReadingLeavesNothingAndAnUnwritableTargetOnlyItself)
{
    QList<ArchiveWriter::Failure> fehler;
    ASSERT_TRUE(machen(pfad, fehler, LevelFast));
    const QByteArray heil = readFile(pfad);
    const QString aus = ordner.file(QStringLiteral("aus"));
    const QString kopie = ordner.file(QStringLiteral("Kopie"));
    // One row per way a run can break off. The same expectations then hold for both: a code other
    // than 0, old files untouched, nothing new left.
    struct Fall
    {
        const char *was;
        bool kaputt;
        bool abbrechen;
    };
    for (const Fall &f : {Fall{"damaged second entry", true, false}, Fall{"cancelled", false, true}}) {
        SCOPED_TRACE(f.was);
        // The pass before may have damaged the archive, so each one starts again from the sound
        // bytes.
        schreiben(pfad, heil);
        if (f.kaputt)
            kippen(heil.indexOf(QByteArray("PK\x03\x04", 4), 4) + 30 + 40 + 500);
        schreiben(aus + QStringLiteral("/a.txt"), "alt");
        StagedExtraction x;
        // This entry comes first and is sound, so its data can already be written when the fault
        // in the second entry is met. The test needs that: finished targets have to be withdrawn
        // too.
        x.add(QStringLiteral("Documents/0/a.txt"), aus + QStringLiteral("/a.txt"));
        x.add(QStringLiteral("Documents/0/a.txt"), kopie, false);
        x.add(QStringLiteral("Documents/0/ü b.bin"), aus + QStringLiteral("/b.bin"));
        // The callback returns true to go on and false to stop. a.txt alone has 5000 bytes, so a
        // report of 1000 or more ends the run.
        if (f.abbrechen)
            x.progress = [](qint64 fertig, qint64) { return fertig < 1000; };
        const CheckResult c = x.run(pfad);
        EXPECT_NE(c.code, 0);
        EXPECT_EQ(x.wasCancelled(), f.abbrechen);
        if (f.kaputt)
            EXPECT_EQ(c.entry, QStringLiteral("Documents/0/ü b.bin"));
        // A commit after a failed run must do nothing; without this call the test would only show
        // that run itself replaces no file.
        x.commit();
        EXPECT_EQ(readFile(aus + QStringLiteral("/a.txt")), QByteArray("alt"));
        EXPECT_EQ(QDir(aus).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});
        // The copy is written without waiting for a commit, so run has to remove it again when the
        // reading fails.
        EXPECT_FALSE(QFileInfo::exists(kopie));
    }

    // A target whose folder is a file fails alone; the others are written.
    schreiben(pfad, heil);
    schreiben(ordner.file(QStringLiteral("datei")), "kein Ordner");
    StagedExtraction x;
    const int nicht = x.add(QStringLiteral("Documents/0/a.txt"), ordner.file(QStringLiteral("datei/a.txt")));
    const int doch = x.add(QStringLiteral("Documents/0/ü b.bin"), aus + QStringLiteral("/b.bin"));
    // The code speaks of the archive alone and stays 0. What went wrong with a single target is
    // found through failure with the index that add returned.
    ASSERT_EQ(x.run(pfad).code, 0);
    x.commit();
    EXPECT_FALSE(x.failure(nicht).isEmpty());
    EXPECT_TRUE(x.failure(doch).isEmpty());
    EXPECT_EQ(readFile(aus + QStringLiteral("/b.bin")), zufall(100000));
}

TEST_F(Archiv, AFullDiskWhileWritingOrAFailedRenameLeavesTheOldFileAndNoTemporaryOne)
{
    testsupport::SmallDisk platte(2);
    if (!platte.mounted())
        GTEST_SKIP() << "no small disk (needs root)";
    const QString gross = ordner.file(QStringLiteral("gross.fkbr"));
    {
        ArchiveWriter w(gross);
        // Three megabytes of random bytes do not shrink noticeably, so the entry is too big for
        // the small disk once unpacked. The archive itself lies in the ordinary temporary folder.
        w.addData(zufall(3 * 1024 * 1024), QStringLiteral("Documents/0/gross.bin"), LevelFast);
        w.addData("klein", QStringLiteral("Documents/0/klein.txt"), LevelFast);
        QList<ArchiveWriter::Failure> fehler;
        ASSERT_TRUE(w.close(fehler));
    }
    schreiben(platte.folder() + QStringLiteral("gross.bin"), "alt");
    // A target that is a folder cannot be renamed over.
    const QString aus = ordner.file(QStringLiteral("aus"));
    // This makes "ordner" a folder with a file in it, and a file cannot be renamed onto a folder.
    schreiben(aus + QStringLiteral("/ordner/drin"), "x");
    // Counts the open descriptors of this process through Linux's /proc. Both counts are taken the
    // same way, so whatever the listing itself opens does not disturb the comparison.
    const auto offen = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(); };
    const qsizetype vorher = offen();
    StagedExtraction x;
    const int voll = x.add(QStringLiteral("Documents/0/gross.bin"), platte.folder() + QStringLiteral("gross.bin"));
    const int ordnerZiel = x.add(QStringLiteral("Documents/0/klein.txt"), aus + QStringLiteral("/ordner"));
    // The same entry as the target before it: one destination failing must not spoil the other.
    const int gut = x.add(QStringLiteral("Documents/0/klein.txt"), aus + QStringLiteral("/klein.txt"));
    ASSERT_EQ(x.run(gross).code, 0);
    x.commit();
    EXPECT_FALSE(x.failure(voll).isEmpty());
    EXPECT_FALSE(x.failure(ordnerZiel).isEmpty());
    EXPECT_TRUE(x.failure(gut).isEmpty());
    EXPECT_EQ(readFile(platte.folder() + QStringLiteral("gross.bin")), QByteArray("alt"));
    // The disk holds just the old file, so the half-written temporary one has been removed and its
    // space given back.
    EXPECT_EQ(QDir(platte.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("gross.bin")});
    EXPECT_EQ(QDir(aus).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), (QStringList{QStringLiteral("klein.txt"), QStringLiteral("ordner")}));
    EXPECT_EQ(readFile(aus + QStringLiteral("/klein.txt")), QByteArray("klein"));
    // x still exists here, so the descriptors of the failed targets must have been closed by the
    // run or the commit and not left to the destructor.
    EXPECT_EQ(offen(), vorher);
}

TEST_F(Archiv, AFullDiskLeavesNoFile)
{
    testsupport::SmallDisk platte(2);
    if (!platte.mounted())
        GTEST_SKIP() << "no small disk (needs root)";
    schreiben(ordner.file(QStringLiteral("gross.bin")), zufall(3 * 1024 * 1024));
    const QString ziel = platte.folder() + QStringLiteral("Backup.fkbr.part");
    ArchiveWriter w(ziel);
    // Opening succeeds on the small disk; the lack of space shows only in close.
    ASSERT_TRUE(w.isOpen());
    w.addFile(ordner.file(QStringLiteral("gross.bin")), QStringLiteral("gross.bin"), LevelFast);
    QList<ArchiveWriter::Failure> fehler;
    // Unlike an unreadable input, which is only listed, a target that cannot be written makes the
    // whole close fail, with the reason in errorText.
    EXPECT_FALSE(w.close(fehler));
    EXPECT_FALSE(w.errorText().isEmpty());
    EXPECT_TRUE(QDir(platte.folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(Manifest, NamesWithBackslashesAndLineBreaksRoundTrip)
{
    // 64 hex digits are the length of a SHA-256 sum, so this passes as one without being computed.
    const QByteArray sum(64, 'a');
    const QList<QPair<QString, QByteArray>> summen{{QStringLiteral("a/b c"), sum}, {QStringLiteral("x\\y\nz"), sum}};
    const QByteArray text = manifestText(summen);
    // Two spaces part sum and name, and a space within the name stays as it is. A name with a
    // backslash or line break gets a backslash before the sum, and the characters are escaped:
    // x\y, break, z becomes x\\y\nz on a single line. This is the form sha256sum reads.
    EXPECT_EQ(text, QByteArray(sum + "  a/b c\n\\" + sum + "  x\\\\y\\nz\n"));
    QList<QPair<QString, QByteArray>> zurueck;
    ASSERT_TRUE(parseManifest(text, zurueck));
    EXPECT_EQ(zurueck, summen);
    EXPECT_FALSE(parseManifest("kein sum\n", zurueck));
    // The length is right but G is no hex digit, so the digits themselves have to be looked at.
    EXPECT_FALSE(parseManifest(QByteArray(64, 'G') + "  x\n", zurueck));
}

TEST_F(Archiv, AManifestNamingAnEntryTheArchiveLacksFails)
{
    QList<ArchiveWriter::Failure> fehler;
    ASSERT_TRUE(machen(pfad, fehler));
    QByteArray manifest;
    {
        ArchiveReader r;
        ASSERT_TRUE(r.open(pfad));
        // Reading the real manifest first keeps all its sums right, so the added line is the one
        // thing wrong. The inner block closes the reader before libzip rewrites the file.
        ASSERT_TRUE(r.readEntry(ManifestName, manifest));
    }
    // One more sum line than entries: the named file is missing from the archive.
    manifest += QCryptographicHash::hash("weg", QCryptographicHash::Sha256).toHex() + "  Documents/0/fehlt.pdf\n";
    {
        int e = 0;
        zip_t *za = zip_open(QFile::encodeName(pfad).constData(), 0, &e);
        ASSERT_NE(za, nullptr);
        // libzip does not copy the buffer, so manifest must stay unchanged and alive until
        // zip_close.
        zip_source_t *s = zip_source_buffer(za, manifest.constData(), zip_uint64_t(manifest.size()), 0);
        ASSERT_EQ(zip_file_replace(za, zip_uint64_t(zip_name_locate(za, "Manifest.sha256", 0)), s, 0), 0);
        ASSERT_EQ(zip_close(za), 0);
    }
    const CheckResult c = checkArchive(pfad);
    EXPECT_EQ(c.code, 253);
    // The result names the manifest and not the missing file, which has no entry to point to.
    EXPECT_EQ(c.entry, ManifestName);
}

// An entry whose header declares another size than it holds (its CRC and sum are those of all it
// holds), fewer bytes or more: the reading never passes the declared size and the entry fails,
// read whole or unpacked, so the declared sizes the free-space check counts are all that is ever
// written, and an archive holding less than it says is never taken for whole.
TEST_F(Archiv, AnEntryHoldingOtherThanItDeclaresFails)
{
    const QByteArray gross = zufall(300000);
    const QByteArray name = "Documents/0/gross.bin";
    constexpr int Gespeichert = -1; // stored without compression
    struct Fall
    {
        int stufe;
        quint32 erklaert;
        bool lokal = true, zentral = true; // which headers declare it
    };
    // The entry holds 300000 bytes. The rows declare far fewer, far more and just one too many,
    // deflated and stored, and some change only one of the two headers.
    for (const Fall fall : {Fall{LevelFast, 1000}, Fall{LevelFast, 400000}, Fall{LevelNormal, 400000}, Fall{LevelMaximum, 300001},
                            Fall{LevelNormal, 400000, false, true}, Fall{LevelNormal, 400000, true, false}, Fall{LevelNormal, 1000, false, true},
                            Fall{Gespeichert, 400000}, Fall{Gespeichert, 1000}}) {
        SCOPED_TRACE(testing::Message() << "Stufe " << fall.stufe << ", erklärt " << fall.erklaert << (fall.lokal ? " lokal" : "") << (fall.zentral ? " zentral" : ""));
        QFile::remove(pfad);
        {
            ArchiveWriter w(pfad);
            w.addData("klein", QStringLiteral("Documents/0/a.txt"), LevelFast);
            // Gespeichert is no level for the writer, so such rows are first written with
            // LevelFast and turned into stored entries by libzip below.
            w.addData(gross, QString::fromLatin1(name), std::max(fall.stufe, LevelFast));
            QList<ArchiveWriter::Failure> f;
            ASSERT_TRUE(w.close(f));
        }
        if (fall.stufe == Gespeichert) {
            int e = 0;
            zip_t *za = zip_open(QFile::encodeName(pfad).constData(), 0, &e);
            ASSERT_NE(za, nullptr);
            ASSERT_EQ(zip_set_file_compression(za, zip_uint64_t(zip_name_locate(za, name.constData(), 0)), ZIP_CM_STORE, 0), 0);
            ASSERT_EQ(zip_close(za), 0);
        }
        QByteArray roh = readFile(pfad);
        // The uncompressed size in the local header (offset 22) and the central record (offset 24).
        auto setzen = [&roh](qsizetype at, quint32 wert) {
            // Zip numbers have the low byte first: 400000 is 0x00061A80 and is written as 80 1A 06
            // 00.
            for (int b = 0; b < 4; ++b)
                roh[at + b] = char((wert >> (8 * b)) & 0xff);
        };
        int gesetzt = 0;
        // The bare name could also turn up elsewhere, so a hit counts only if a signature stands
        // before it at the right distance: 30 bytes for a local header, 46 for a central record.
        for (qsizetype i = roh.indexOf(name); i >= 0; i = roh.indexOf(name, i + 1)) {
            if (roh.mid(i - 30, 4) == QByteArray("PK\x03\x04", 4)) {
                if (fall.lokal)
                    setzen(i - 30 + 22, fall.erklaert);
                ++gesetzt;
            } else if (roh.mid(i - 46, 4) == QByteArray("PK\x01\x02", 4)) {
                if (fall.zentral)
                    setzen(i - 46 + 24, fall.erklaert);
                ++gesetzt;
            }
        }
        // Both headers have to be found, even where only one is changed. Otherwise the row would
        // run on an archive other than it describes.
        ASSERT_EQ(gesetzt, 2);
        schreiben(pfad, roh);
        // A central record apart from its local header already keeps the archive from opening.
        if (ArchiveReader r; fall.lokal != fall.zentral) {
            EXPECT_FALSE(r.open(pfad));
        } else {
            ASSERT_TRUE(r.open(pfad));
            bool gefunden = false;
            for (const EntryInfo &e : r.entries())
                if (e.name == QString::fromLatin1(name)) {
                    // The reader reports the declared size, not the true one, so callers see the
                    // false number until they read the entry.
                    EXPECT_EQ(e.size, fall.erklaert);
                    gefunden = true;
                }
            ASSERT_TRUE(gefunden);
            QByteArray ganz;
            EXPECT_FALSE(r.readEntry(QString::fromLatin1(name), ganz));
            EXPECT_TRUE(ganz.isEmpty()) << "a part of the entry handed on";
            // The fault stays with its entry: the neighbour is still readable through the same
            // reader.
            EXPECT_TRUE(r.readEntry(QStringLiteral("Documents/0/a.txt"), ganz));
            EXPECT_FALSE(r.readEntry(QStringLiteral("Documents/0/fehlt.txt"), ganz));
            const QString einzeln = ordner.file(QStringLiteral("einzeln.bin"));
            QString grund;
            EXPECT_FALSE(r.extractEntry(QString::fromLatin1(name), einzeln, &grund));
            EXPECT_TRUE(grund.contains(QString::fromLatin1(name))) << grund.toStdString();
            EXPECT_FALSE(QFileInfo::exists(einzeln));
        }
        const QString aus = ordner.file(QStringLiteral("aus"));
        StagedExtraction x;
        // A sound entry goes along to show that run is stricter than the single reads above: one
        // bad entry keeps this one from being written as well.
        x.add(QStringLiteral("Documents/0/a.txt"), aus + QStringLiteral("/a.txt"));
        x.add(QString::fromLatin1(name), aus + QStringLiteral("/gross.bin"));
        qint64 hoechstens = 0;
        x.progress = [&](qint64 fertig, qint64) {
            hoechstens = std::max(hoechstens, fertig);
            return true;
        };
        // Headers apart: no whole archive at all (254); else the entry is named (253).
        const int code = fall.lokal == fall.zentral ? 253 : 254;
        // With headers that disagree the archive does not open, so there is no entry to name and
        // the field stays empty.
        const QString eintrag = fall.lokal == fall.zentral ? QString::fromLatin1(name) : QString();
        const CheckResult c = x.run(pfad);
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.entry, eintrag);
        // For a declared 1000 the progress must stop at 1000 at the latest, although 300000 bytes
        // are there.
        EXPECT_LE(hoechstens, qint64(fall.erklaert));
        x.commit();
        EXPECT_TRUE(QDir(aus).entryList(QDir::Files | QDir::Hidden).isEmpty());
        const CheckResult ganz = checkArchive(pfad);
        EXPECT_EQ(ganz.code, code);
        EXPECT_EQ(ganz.entry, eintrag);
    }
}
