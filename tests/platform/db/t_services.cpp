/*
 * Runs database maintenance through the Firebird services manager of a live server and checks the
 * parsers of its replies on hand-built bytes. The fixture starts a server, creates a database
 * through it and gives the tests matching logons for ordinary and services attachments. The tests
 * change a state through the service, such as shutdown or forced writes, and observe it through
 * ordinary attachments. The parser test uses no fixture, so it runs even where no server is
 * installed.
 */
#include "FreshDatabase.h"
#include "TestServer.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbServices.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ibase.h>

#include <vector>

using namespace db;

// Against a Firebird server of the test's own, as the network installation runs it.
class ServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests may rely on server
        // being set.
        if (!testsupport::TestServer::available())
            GTEST_SKIP() << "no Firebird server installed";
        server = std::make_unique<testsupport::TestServer>();
        ASSERT_TRUE(server->isRunning()) << qPrintable(server->problem());
        path = folder.file("KOPUDB1.fdb");
        FbConnection creator;
        creator.createDatabase(remote());
        // The tests count and evict attachments, so they start with none of the fixture's own left
        // open.
        creator.detach();
    }
    // As the database's owner would: shutdown, forced writes and backup belong to the owner or SYSDBA,
    // not to the program user the workstations log on as.
    ConnectionParams remote() const
    {
        ConnectionParams p;
        p.host = QStringLiteral("localhost");
        p.port = server->port();
        p.database = path;
        p.user = QStringLiteral("SYSDBA");
        p.password = server->sysdbaPassword();
        return p;
    }
    void attachServices(FbServices &s)
    {
        s.attach("localhost", server->port(), "SYSDBA", server->sysdbaPassword());
    }
    // Reads the flag through an ordinary attachment, independently of the service call that set
    // it. MON$DATABASE has one row, for the attached database, so open() already stands on it. 1
    // means synchronous writes, 0 asynchronous ones.
    int forcedWrites(FbConnection &c)
    {
        FbCursor q(&c);
        q.sql() << "select MON$FORCED_WRITES from MON$DATABASE";
        q.open();
        return q.fieldByIndex(0).asInteger();
    }

    // Members are destroyed in reverse order: the server goes before the folder holding its
    // database.
    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::TestServer> server;
    QString path;
};

TEST_F(ServicesTest, ServerPropertiesCountAttachments)
{
    FbConnection a, b;
    a.attach(remote());
    b.attach(remote());
    EXPECT_EQ(a.serverFilePath(), path);
    EXPECT_EQ(a.attachedUserCount(), 2);
    FbServices s;
    attachServices(s);
    const ServerProperties p = s.serverProperties();
    // A lower bound, unlike the exact 2 above: this figure covers the whole server, not just this
    // database.
    EXPECT_GE(p.attachments, 2);
    EXPECT_GE(p.databases, 1);
    EXPECT_TRUE(p.serverVersion.contains("Firebird")) << p.serverVersion.toStdString();
    EXPECT_FALSE(p.implementation.isEmpty());
    EXPECT_FALSE(p.rootPath.isEmpty());
    EXPECT_TRUE(p.securityDatabase.endsWith(".fdb")) << p.securityDatabase.toStdString();
}

TEST_F(ServicesTest, ShutdownToSingleUserAndOnlineAgain)
{
    FbConnection a;
    a.attach(remote());
    FbServices s;
    attachServices(s);
    s.shutdown(path, ShutdownMode::Single, 0);

    // The forced shutdown dropped the other attachment.
    FbCursor q(&a);
    q.sql() << "select 1 from RDB$DATABASE";
    // The client notices the loss only when it next talks to the server, so the error comes from
    // open().
    EXPECT_THROW(q.open(), FbError);
    // Detaching what the server has already dropped must not throw, or the test would end here.
    a.detach();

    FbConnection single, second;
    single.attach(remote());
    // A try block instead of EXPECT_THROW, because the error code is checked as well.
    try {
        second.attach(remote());
        FAIL() << "a second attachment in single-user mode";
    } catch (const FbError &e) {
        EXPECT_TRUE(e.hasCode(335544528)) << e.message().toStdString(); // database shutdown
    }
    single.detach();
    s.bringOnline(path);
    // Two attachments at once prove that single-user mode is over; one alone would have been let
    // in before, too.
    FbConnection x, y;
    x.attach(remote());
    y.attach(remote());
    EXPECT_TRUE(x.isConnected() && y.isConnected());
}

TEST_F(ServicesTest, ForcedWritesAndBackup)
{
    FbServices s;
    attachServices(s);
    // Switched off first: a new database has forced writes on, so looking only for 1 would pass
    // even if the call did nothing.
    s.setForcedWrites(path, false);
    FbConnection c;
    c.attach(remote());
    EXPECT_EQ(forcedWrites(c), 0);
    c.detach();
    s.setForcedWrites(path, true);
    // This setting is not read back; the call only has to pass without an exception.
    s.setReservePageSpace(path, true);
    c.attach(remote());
    EXPECT_EQ(forcedWrites(c), 1);

    const QString file = folder.file("KOPUDB1.fbk");
    // c stays attached: a Firebird backup reads from a snapshot and needs no exclusive access.
    const QStringList lines = s.backup(path, file);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(lines.isEmpty());
    EXPECT_FALSE(lines.join('\n').toUpper().contains("GBAK: ERROR"));
}

namespace {
// A service answer followed by bytes that do not belong to it: no parse may read them.
struct Answer
{
    // size is taken before the five foreign bytes are appended. For {version, 9} the parser is
    // told of 2 bytes while 7 are in memory, so a short overread shows up as wrong content instead
    // of a crash.
    explicit Answer(std::initializer_list<unsigned char> bytes) : data(bytes) { size = data.size(); data.insert(data.end(), {'F', 'R', 'E', 'M', 'D'}); }
    std::vector<unsigned char> data;
    size_t size;
};
} // namespace

TEST(ServiceAnswers, LengthsBeyondTheBufferAreNotRead)
{
    const unsigned char line = isc_info_svc_line;
    const unsigned char version = isc_info_svc_server_version;
    const unsigned char dbInfo = isc_info_svc_svr_db_info;
    const unsigned char att = isc_spb_num_att;
    const unsigned char end = isc_info_end;
    {
        // A whole answer is read as before.
        const Answer a{dbInfo, att, 3, 0, 0, 0, isc_info_flag_end, version, 2, 0, 'W', 'I', end};
        // Counts have four bytes, lowest first, so 3, 0, 0, 0 is 3. Texts have a two-byte length:
        // 2, 0, then "WI".
        const ServerProperties p = parseServerProperties(a.data.data(), a.size);
        EXPECT_EQ(p.attachments, 3);
        EXPECT_EQ(p.serverVersion, QStringLiteral("WI"));
        QStringList lines;
        const Answer l{line, 3, 0, 'e', 'i', 'n', line, 0, 0, end};
        // The second line has length 0 and adds no entry, not even an empty one.
        EXPECT_TRUE(parseServiceLines(l.data.data(), l.size, lines));
        EXPECT_EQ(lines, QStringList{QStringLiteral("ein")});
    }
    struct Case
    {
        const char *what;
        Answer answer;
    };
    const Case cases[] = {
        {"text longer than the rest", Answer{version, 9, 0, 'W', 'I'}},
        {"length cut off", Answer{version, 9}},
        {"count cut off", Answer{dbInfo, att, 3, 0}},
        {"text after a count", Answer{dbInfo, att, 1, 0, 0, 0, isc_spb_dbname, 200, 0, 'x'}},
        {"line longer than the rest", Answer{line, 0xff, 0xff, 'a'}},
    };
    for (const Case &c : cases) {
        const ServerProperties p = parseServerProperties(c.answer.data.data(), c.answer.size);
        EXPECT_FALSE(p.serverVersion.contains(QLatin1Char('F'))) << c.what;
        EXPECT_TRUE(p.serverVersion.isEmpty()) << c.what;
        // One case holds a complete count of 1 before its broken text, and that may be kept. The
        // count cut off after 3, 0 must not be completed from the foreign bytes.
        EXPECT_LE(p.attachments, 1) << c.what;
        QStringList lines;
        parseServiceLines(c.answer.data.data(), c.answer.size, lines);
        EXPECT_TRUE(lines.isEmpty()) << c.what << ": " << lines.join(QLatin1Char('|')).toStdString();
    }
}

// The listening sockets of the port, as the kernel lists them: local address and port in hex.
static QStringList listeningAddresses(int port)
{
    QStringList addresses;
    // The table writes ports as four upper-case hex digits: 3050 appears as 0BEA.
    const QString portHex = QStringLiteral("%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        // Without IPv6 the kernel has no tcp6 table, which simply adds no addresses.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QList<QByteArray> cols = line.simplified().split(' ');
            // Column 1 is the local address and port, column 3 the state, where 0A means
            // listening. The size check passes over the empty piece after the last line break.
            if (cols.size() > 3 && cols[3] == "0A" && cols[1].endsWith(":" + portHex.toLatin1()))
                addresses << QString::fromLatin1(cols[1].left(cols[1].indexOf(':')));
        }
    }
    return addresses;
}

TEST_F(ServicesTest, TheServerListensOnTheLoopbackInterfaceOnly)
{
    // 127.0.0.1 in the kernel's byte order; a wildcard would be 00000000 (or all zeros in tcp6).
    EXPECT_EQ(listeningAddresses(server->port()), QStringList{QStringLiteral("0100007F")});
    FbConnection c;
    c.attach(remote());
    EXPECT_TRUE(c.isConnected());
}
