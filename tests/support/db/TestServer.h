#pragma once

#include <QMap>
#include <QString>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace db {
struct ConnectionParams;
}

namespace testsupport {

class LocalTimeZone;

// A Firebird server of its own for tests of the multi-user case: started from the installed
// package on a free port of the loopback interface (no other machine reaches a test's databases),
// with a root folder of its own: its configuration, its security database with a SYSDBA password
// the fixture makes up, and its firebird.log. A Firebird service of the machine or another test's
// server therefore never meets it. Stopped by its process id when the object goes.
class TestServer
{
public:
    // How the server checks a logon. BootBuild: the build layout, which lets every user that logs
    // on act as SYSDBA (the program's user may create databases, own or not). AsPackage: as the
    // package's service checks it, each user with the rights the server's administrator gave.
    enum class Logons { BootBuild, AsPackage };

    // aliases: alias -> database file, for the server's databases.conf. extraConfig: lines of its
    // firebird.conf that count before the fixture's own.
    explicit TestServer(const QMap<QString, QString> &aliases = {}, const QByteArray &extraConfig = {},
                        Logons logons = Logons::BootBuild);
    ~TestServer();

    // False when no server program is installed; the test then skips.
    static bool available();
    bool isRunning() const { return m_running; }
    // Why the server is not running, with its output and its firebird.log; empty while it runs.
    const QString &problem() const { return m_problem; }
    int port() const { return m_port; }
    const QString &sysdbaPassword() const { return m_sysdbaPassword; }

    // The program's database user as the tests give it to the workstations (the user name of a
    // workstation, a password of the tests).
    static QString programUser() { return QStringLiteral("FEROLT"); }
    static QString programPassword() { return QStringLiteral("Arbeitsplatz 1"); }
    // How a workstation reaches a database of this server: the program's user with that password.
    db::ConnectionParams workstationParams(const QString &database) const;
    // Ends the server and starts it again on its port, as an administrator's restart does: every
    // attachment of the workstations is lost. False when it did not come up again (problem() says why).
    bool restart();
    // Creates (or updates) the server user, as SYSDBA through a database the server can open.
    void createUser(const QString &database, const QString &user, const QString &password) const;

private:
    bool prepareRoot(const QMap<QString, QString> &aliases, const QByteArray &extraConfig);
    bool start(int port = 0);
    void stop();
    void fail(const QString &reason);

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    bool m_running = false;
    Logons m_logons = Logons::BootBuild;
    QByteArray m_config; // firebird.conf but its port
    QString m_sysdbaPassword;
    QString m_problem;
};

// A database file served by a server of its own whose clock runs in another zone than this
// process, which then runs as a workstation in its own zone: a German firm's server in UTC.
// Every connection to the file must be detached first (the server opens it alone).
class ZonedServer
{
public:
    ZonedServer(const QString &database, const char *serverZone, const char *workstationZone);
    ~ZonedServer();
    bool isRunning() const { return m_server->isRunning(); }
    const QString &problem() const { return m_server->problem(); }
    db::ConnectionParams workstationParams() const;

private:
    QString m_database;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<LocalTimeZone> m_workstation;
};

} // namespace testsupport
