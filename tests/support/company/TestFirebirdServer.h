#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A Firebird server of the test's own on a free local port, with a root folder whose
// databases.conf knows the given aliases. Stopped (by its process) when the object goes.
class TestFirebirdServer
{
public:
    // alias -> database file
    explicit TestFirebirdServer(const QMap<QString, QString> &aliases);
    ~TestFirebirdServer();

    // Empty when the server could not be started (no binary, no SYSDBA password).
    QString problem() const { return m_problem; }
    bool running() const { return m_problem.isEmpty(); }
    int port() const { return m_port; }
    QString sysdbaPassword() const { return m_sysdbaPassword; }
    // Creates (or updates) a server user with this password.
    void createUser(const QString &user, const QString &password);

private:
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
    QString m_sysdbaPassword;
    QString m_problem;
    QString m_anyDatabase;
};

} // namespace testsupport
