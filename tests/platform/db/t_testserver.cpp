#include "TestServer.h"
#include "platform/db/FbServices.h"

#include <gtest/gtest.h>

namespace {

bool letsIn(const testsupport::TestServer &server, const QString &password)
{
    try {
        db::FbServices s;
        s.attach(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("SYSDBA"), password);
        s.detach();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

// Two servers side by side, each with a security database and a SYSDBA password of its own: a
// Firebird service of the machine holding its own security database meets neither.
TEST(TestServer, EachServerHasASecurityDatabaseOfItsOwn)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    const testsupport::TestServer a;
    const testsupport::TestServer b;
    ASSERT_TRUE(a.isRunning()) << qPrintable(a.problem());
    ASSERT_TRUE(b.isRunning()) << qPrintable(b.problem());
    EXPECT_NE(a.port(), b.port());
    EXPECT_NE(a.sysdbaPassword(), b.sysdbaPassword());
    EXPECT_TRUE(letsIn(a, a.sysdbaPassword()));
    EXPECT_TRUE(letsIn(b, b.sysdbaPassword()));
    EXPECT_FALSE(letsIn(a, b.sysdbaPassword()));
    EXPECT_FALSE(letsIn(b, a.sysdbaPassword()));
    EXPECT_FALSE(letsIn(a, QStringLiteral("masterkey")));
}

// A server that cannot start says so at once, with its own output and its root's firebird.log.
TEST(TestServer, AFailedStartNamesItsCause)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    // An address of no machine (TEST-NET-1): the listener cannot bind. "the server ended" says
    // the start saw it end, not that it gave up waiting for it.
    const testsupport::TestServer server({}, "RemoteBindAddress = 192.0.2.1");
    ASSERT_FALSE(server.isRunning());
    const QString text = server.problem();
    EXPECT_TRUE(text.startsWith(QStringLiteral("TestServer did not start on 127.0.0.1:%1: the server ended").arg(server.port())))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("--- server output ---\nUnable to complete network request to host \"192.0.2.1\".")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Cannot assign requested address"))) << qPrintable(text);
    // The log of the server's own root, not the machine's.
    EXPECT_TRUE(text.contains(QStringLiteral(".log ---\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("INET/inet_error: bind errno = 99"))) << qPrintable(text);
}
