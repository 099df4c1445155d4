#pragma once

#include <QString>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace testsupport {

// Fills a server root for a test server: the package's files, and its firebird.conf with the
// port and the listener bound to the loopback interface, so no other machine reaches a test's
// databases (the server's -p option would listen on every interface). databases.conf is the
// caller's (linkDatabases: the package's own).
void prepareServerRoot(const QString &root, int port, bool linkDatabases);

// A Firebird server of its own for tests of the multi-user case: started on a free port from the
// installed package, stopped by its process id when the object goes. The SYSDBA password is the
// package installation's.
class TestServer
{
public:
    TestServer();
    ~TestServer();

    // False when no server program is installed; the test then skips.
    static bool available();
    bool isRunning() const { return m_running; }
    int port() const { return m_port; }
    static QString sysdbaPassword();

    // The program's database user as the tests give it to the workstations (the user name of a
    // workstation, a password of the tests).
    static QString programUser() { return QStringLiteral("FEROLT"); }
    static QString programPassword() { return QStringLiteral("Arbeitsplatz 1"); }
    // Creates (or updates) the server user, as SYSDBA through a database the server can open.
    void createUser(const QString &database, const QString &user, const QString &password) const;

private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    bool m_running = false;
};

} // namespace testsupport
