#pragma once

#include <QString>
#include <memory>

class QProcess;

namespace testsupport {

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
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    bool m_running = false;
};

} // namespace testsupport
