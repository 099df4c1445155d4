#include "FreshDatabase.h"
#include "TestFiles.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbEmbeddedEngine.h"
#include "platform/db/FbQuery.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace db;

namespace {

constexpr char kDatei[] = "FEROLT_TEST_PAGECACHE_FILE";
constexpr char kSeiten[] = "FEROLT_TEST_PAGECACHE_BUFFERS";

int pageBuffersOf(FbConnection &c)
{
    FbCursor q(&c);
    q.sql() << "select MON$PAGE_BUFFERS from MON$DATABASE";
    q.open();
    return q.fieldByIndex(0).asInteger();
}

// A file of the given size whose header names the page size, as the engine writes it.
QString headerFile(const testsupport::TempFolder &folder, const QString &name, int pageSize, qint64 bytes)
{
    const QString path = folder.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray head(18, '\0');
    head[16] = char(pageSize & 0xff);
    head[17] = char((pageSize >> 8) & 0xff);
    f.write(head);
    f.resize(bytes);
    return path;
}

} // namespace

// The cache holds the company's whole file between 16 and 64 MiB, in the file's own page size; a
// header that names no page size counts as 8 KiB pages.
TEST(PageCache, FittedToTheFileBetweenSixteenAndSixtyFourMiB)
{
    testsupport::TempFolder folder;
    struct Fall
    {
        int pageSize;
        qint64 bytes;
        int buffers;
    };
    const Fall faelle[] = {
        {8192, 1 << 20, 2048},          // a new company: 16 MiB
        {8192, 40 << 20, 5120},         // its whole file
        {16384, 40 << 20, 2560},        // the same bytes in larger pages
        {8192, qint64(900) << 20, 8192}, // a large one: 64 MiB
        {4096, qint64(900) << 20, 16384},
        {12345, 40 << 20, 5120},         // no page size the engine writes
        {2048, 40 << 20, 5120},
        {0, 40 << 20, 5120},
    };
    int i = 0;
    for (const Fall &f : faelle) {
        const QString path = headerFile(folder, QStringLiteral("f%1.fdb").arg(i++), f.pageSize, f.bytes);
        EXPECT_EQ(fittedPageBuffers(path), f.buffers) << f.pageSize << " " << f.bytes;
    }
    EXPECT_EQ(fittedPageBuffers(folder.file(QStringLiteral("fehlt.fdb"))), 0);
    // Shorter than a header: counted in 8 KiB pages.
    QFile kurz(folder.file(QStringLiteral("kurz.fdb")));
    ASSERT_TRUE(kurz.open(QIODevice::WriteOnly));
    kurz.write("FDB");
    kurz.close();
    EXPECT_EQ(fittedPageBuffers(kurz.fileName()), 2048);
}

// The program's engine runs in SuperClassic mode, one cache per attachment, which the process must
// choose before its first engine call: a process of its own attaches and answers with its cache.
TEST(PageCacheProzess, AttachesAndTellsItsCache)
{
    if (!qEnvironmentVariableIsSet(kDatei))
        GTEST_SKIP() << "the attaching process of PageCache";
    testsupport::TempFolder root;
    ASSERT_FALSE(useSharedEmbeddedEngine(root.path()).isEmpty());
    ConnectionParams p = testsupport::embeddedParams(qEnvironmentVariable(kDatei));
    p.pageBuffers = qEnvironmentVariableIntValue(kSeiten);
    FbConnection c;
    c.attach(p);
    std::printf("buffers=%d\n", pageBuffersOf(c));
}

int cacheInProgramMode(const QString &file, int buffers)
{
    QProcess prozess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD"));
    env.insert(QString::fromLatin1(kDatei), file);
    env.insert(QString::fromLatin1(kSeiten), QString::number(buffers));
    prozess.setProcessEnvironment(env);
    prozess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PageCacheProzess.*")});
    EXPECT_TRUE(prozess.waitForFinished(60000));
    const QByteArray out = prozess.readAllStandardOutput();
    const int at = out.indexOf("buffers=");
    EXPECT_GE(at, 0) << out.constData() << prozess.readAllStandardError().constData();
    return at < 0 ? -1 : out.mid(at + 8).split('\n').value(0).trimmed().toInt();
}

// A real company file: the attachment runs with the fitted cache instead of the engine's default.
TEST(PageCache, AnAttachmentGetsTheCacheItAsksFor)
{
    testsupport::TempFolder folder;
    ConnectionParams p = testsupport::embeddedParams(folder.file(QStringLiteral("FIRMA.fdb")));
    p.pageSize = 16384;
    {
        FbConnection creator;
        creator.createDatabase(p);
        creator.detach();
    }
    const int fitted = fittedPageBuffers(p.database);
    EXPECT_EQ(fitted, (16 << 20) / 16384);
    // The engine's own choice is far smaller.
    EXPECT_LT(cacheInProgramMode(p.database, 0), fitted);
    EXPECT_EQ(cacheInProgramMode(p.database, fitted), fitted);
}
