/*
 * Checks how MdbSourceReader drives a separate helper process and turns its output into tables,
 * rows or a German fault. The FakeHelper tests replace the helper by a fake that takes its part
 * from the word written into the opened file, so crashes, silence and cut streams can be called up
 * at will. MdbStreamParser is also fed frames by hand. The helper's path is shared by the whole
 * process, so a test that sets it puts the empty path back.
 */
#include "import/readers/MdbSourceReader.h"
#include "import/readers/MdbStreamFormat.h"

#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace ferolt::import;

namespace {

QString m8(const char *t) { return QString::fromUtf8(t); }

// Puts the fake helper in place for a test and takes it away afterwards. The path belongs to the
// class, not to one reader, so without TearDown the later LiesBesideTheProgram would see the fake
// instead of the default.
struct FakeHelper : ::testing::Test
{
    void SetUp() override { MdbSourceReader::setHelperProgram(QStringLiteral(FEROLT_FAKE_MDB_READER)); }
    void TearDown() override { MdbSourceReader::setHelperProgram(QString()); }
    // The word is the file's whole content, and the fake reads it to choose its part. The name is
    // the same on each call, so a later call takes the place of the former file.
    QString datei(const char *was) { return ordner.write(QStringLiteral("db.mdb"), was); }
    testsupport::TempFolder ordner;
};

// Process numbers of this process's direct children. pgrep also lists ended children nobody has
// waited for, so an empty list shows that the helper is gone and was collected.
QStringList kinder()
{
    QProcess p;
    p.start(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::number(QCoreApplication::applicationPid())});
    p.waitForFinished(5000);
    QStringList pids;
    for (const QByteArray &l : p.readAllStandardOutput().split('\n'))
        if (!l.trimmed().isEmpty())
            pids << QString::fromLatin1(l.trimmed());
    // pgrep itself is a child while it runs, but it has ended here.
    return pids;
}

} // namespace

// The fake lists five tables, two of them with a count of 0. Those are dropped, and table numbers
// count what is left: 1 is "Artikel", 2 is "Preise".
TEST_F(FakeHelper, TablesHoldingRecordsInCatalogueOrderAndTheirRows)
{
    MdbSourceReader r;
    const SourceError e = r.open(datei("fuenf"), {});
    ASSERT_FALSE(e.failed()) << e.message.toStdString();
    QStringList namen;
    for (const SourceTable &t : r.tables())
        namen << t.name;
    EXPECT_EQ(namen, (QStringList{"Kunden", "Artikel", "Preise"}));
    EXPECT_EQ(r.tables()[0].captions, (QStringList{"Nr", "Firma", "Ort"}));
    QList<QStringList> zeilen;
    QList<int> nummern;
    ASSERT_FALSE(r.read(0, false, [&](int nr, const QStringList &z) {
                      zeilen << z;
                      nummern << nr;
                      return true;
                  }).failed());
    EXPECT_EQ(zeilen, (QList<QStringList>{{"1", m8("Müller & Söhne GmbH"), "Berlin"}, {"2", "O'Neil", m8("München")}, {"3", "", "Hamburg"}}));
    EXPECT_EQ(nummern, (QList<int>{1, 2, 3}));
    QList<PreviewRow> vorschau;
    // A limit of 1 on a table of two rows, so the preview has to stop early; kinder() at the end
    // covers this case too.
    ASSERT_FALSE(r.preview(1, 1, vorschau).failed());
    ASSERT_EQ(vorschau.size(), 1);
    EXPECT_EQ(vorschau[0].cells, (QStringList{"A-1", "Schraube M6"}));
    qint64 n = 0;
    r.dataRowCount(2, false, n);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(kinder().isEmpty());
}

// The fake plays these parts whatever command it gets, so open() may already meet the fault. The
// test accepts it from open() or read(), but kind and text must match.
TEST_F(FakeHelper, BrokenCrashedAndHangingHelpersGiveTheGermanTextInTime)
{
    const struct
    {
        const char *was;
        SourceErrorKind art;
        const char *text;
    } faelle[] = {
        {"kaputt", SourceErrorKind::Damaged, "Die Access-Datenbank konnte nicht gelesen werden: der Datenstrom brach ab"},
        {"absturz", SourceErrorKind::Damaged, "Die Access-Datenbank konnte nicht gelesen werden: das Hilfsprogramm ist abgestürzt"},
        {"haengt", SourceErrorKind::Damaged, "Die Access-Datenbank konnte nicht gelesen werden: das Hilfsprogramm antwortet nicht"},
        {"gross", SourceErrorKind::TooLarge, "Die Datei ist zu groß: ein Feld der Access-Datenbank"},
        {"fehler", SourceErrorKind::Damaged, "Die Access-Datenbank konnte nicht gelesen werden: Die Datei ist keine Access-Datenbank."},
    };
    for (const auto &f : faelle) {
        MdbSourceReader r;
        // The "haengt" helper stays silent for ten minutes; this limit of 1500 ms is what ends the
        // wait.
        r.setFrameTimeout(1500);
        SourceError e = r.open(datei(f.was), {});
        if (!e.failed()) {
            // The table list came; the rows fail.
            e = r.read(0, false, [](int, const QStringList &) { return true; });
        }
        EXPECT_EQ(e.kind, f.art) << f.was;
        EXPECT_EQ(e.message, m8(f.text)) << f.was;
        // A fault must leave no child either: the hanging helper has to be stopped and the crashed
        // one collected.
        EXPECT_TRUE(kinder().isEmpty()) << f.was;
    }
    // Nothing of that name was written to the folder. The message gives the bare file name, not
    // the path set here.
    MdbSourceReader::setHelperProgram(ordner.file(QStringLiteral("fehlt")));
    MdbSourceReader r;
    EXPECT_EQ(r.open(datei("fuenf"), {}).message,
              m8("Die Access-Datenbank konnte nicht gelesen werden: das Hilfsprogramm \"fehlt\" fehlt"));
}

TEST(MdbStreamParser, FramesInPiecesAndLimits)
{
    // The stream opens with a fixed text and a version byte. Frames follow: a type letter, a
    // little-endian payload length and the payload, which for a row is the number of cells and
    // then each cell behind its own length.
    std::string s(mdbstream::head);
    s.push_back(char(mdbstream::version));
    std::string p;
    mdbstream::putU32(p, 2);
    mdbstream::putText(p, "a");
    mdbstream::putText(p, "\xC3\xA4");
    std::string frame(1, 'R');
    mdbstream::putU32(frame, quint32(p.size()));
    // The explicit length of 5 keeps the four zero bytes, which would otherwise end the string
    // after the Z.
    s += frame + p + std::string("Z\0\0\0\0", 5);
    const QByteArray bytes(s.data(), qsizetype(s.size()));
    // Byte by byte gives the same as all at once.
    MdbStreamParser stueckweise;
    QList<MdbFrame> frames;
    // The cuts fall inside the head, inside the lengths and between the two bytes of "ä", so the
    // parser has to hold back unfinished bytes until the rest arrives.
    for (char c : bytes)
        ASSERT_FALSE(stueckweise.feed(QByteArray(1, c), frames).failed());
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].cells, (QStringList{"a", m8("ä")}));
    EXPECT_EQ(frames[1].type, 'Z');
    EXPECT_TRUE(stueckweise.finished());

    MdbStreamParser falsch;
    EXPECT_EQ(falsch.feed("FEROLTMDX\x01", frames).kind, SourceErrorKind::Damaged);
    const QByteArray kopf("FEROLTMDB\x01", 10);
    MdbStreamParser riesig;
    // The length claims 4294967295 bytes and none follow, so the refusal has to come from the
    // number alone instead of waiting for more.
    EXPECT_EQ(riesig.feed(kopf + QByteArray::fromHex("52ffffffff"), frames).kind, SourceErrorKind::TooLarge);
    // More cells than a table can have, or than the frame holds: refused, nothing read past the frame.
    MdbStreamParser breit;
    // The four bytes of payload hold just the count, 65535. TooLarge instead of Damaged shows that
    // the column limit is tested before the lack of cells.
    EXPECT_EQ(breit.feed(kopf + QByteArray::fromHex("5204000000ffff0000"), frames).kind, SourceErrorKind::TooLarge);
    MdbStreamParser luege;
    // Eight bytes of payload: a count of one and a cell that claims nine bytes, with none left in
    // the frame.
    EXPECT_EQ(luege.feed(kopf + QByteArray::fromHex("520800000001000000" "09000000"), frames).kind, SourceErrorKind::Damaged);
    MdbStreamParser fremd;
    // An unknown type, here X, is refused even with an empty payload, not skipped.
    EXPECT_EQ(fremd.feed(kopf + QByteArray::fromHex("5800000000"), frames).kind, SourceErrorKind::Damaged);
}

// The real helper runs against an Access file only where one is named: no tool on Linux writes
// them and no sample file may be fetched.
TEST(MdbHelper, RealHelperListsAndReadsTheNamedFile)
{
    const QString datei = qEnvironmentVariable("FEROLT_TEST_MDB");
    if (datei.isEmpty())
        GTEST_SKIP() << "FEROLT_TEST_MDB names no Access file: no tool on Linux writes one and none may be downloaded";
    MdbSourceReader::setHelperProgram(QStringLiteral(FEROLT_MDB_READER));
    MdbSourceReader r;
    const SourceError e = r.open(datei, {});
    ASSERT_FALSE(e.failed()) << e.message.toStdString();
    ASSERT_FALSE(r.tables().isEmpty());
    QList<PreviewRow> vorschau;
    ASSERT_FALSE(r.preview(0, 10, vorschau).failed());
    EXPECT_FALSE(vorschau.isEmpty());
    MdbSourceReader::setHelperProgram(QString());
}

TEST(MdbHelper, LiesBesideTheProgram)
{
    // The build puts the helper into the program folder; the reader looks for it beside the program.
    const QString bin = qEnvironmentVariable("FEROLT_BINARY_DIR") + QStringLiteral("/bin");
    if (qEnvironmentVariable("FEROLT_BINARY_DIR").isEmpty())
        GTEST_SKIP() << "FEROLT_BINARY_DIR is set by ctest";
    EXPECT_TRUE(QFileInfo(bin + QStringLiteral("/ferolt-mdb-reader")).isExecutable());
    EXPECT_EQ(QFileInfo(QStringLiteral(FEROLT_MDB_READER)).absolutePath(), QFileInfo(bin).absoluteFilePath());
    // With no path set, helperProgram() falls back to the running program's folder, so this check
    // depends on earlier tests having cleared theirs.
    EXPECT_EQ(QFileInfo(MdbSourceReader::helperProgram()).fileName(), "ferolt-mdb-reader");
    EXPECT_EQ(QFileInfo(MdbSourceReader::helperProgram()).absolutePath(), QCoreApplication::applicationDirPath());
    // The helper answers a file that is no database with its German fault.
    QProcess p;
    // CMake writes CMakeCache.txt into its build folder, which gives a ready input that is no
    // database.
    p.start(QStringLiteral(FEROLT_MDB_READER), {qEnvironmentVariable("FEROLT_BINARY_DIR") + QStringLiteral("/CMakeCache.txt"), QStringLiteral("tables")});
    // The helper first takes a password line off its input; the reader always closes it.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(10000));
    // The fault arrives inside a binary frame, so its text is searched for within the output
    // instead of compared as a whole.
    EXPECT_TRUE(p.readAllStandardOutput().contains("Die Datei ist keine Access-Datenbank."));
}
