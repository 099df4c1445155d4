#include "TestServer.h"

#include "LocalTimeZone.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbServices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>

#include <unistd.h>

namespace testsupport {

namespace {
const QString kPackageRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
// A loaded two-core machine takes several seconds to bring a server up.
constexpr int kStartLimitMs = 30000;
// Another process may take the free port before the server binds it.
constexpr int kPortAttempts = 3;

QString serverProgram()
{
    for (const QString &p : {QStringLiteral("/usr/sbin/firebird"), kPackageRoot + QStringLiteral("/bin/firebird")})
        if (QFile::exists(p))
            return p;
    return {};
}

QString isqlProgram()
{
    for (const char *p : {"/usr/bin/isql-fb", "/usr/lib/x86_64-linux-gnu/firebird/3.0/bin/isql"})
        if (QFile::exists(QString::fromLatin1(p)))
            return QString::fromLatin1(p);
    return {};
}

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString sqlText(QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("''")); }

QString madeUpPassword()
{
    static const char kChars[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString s = QStringLiteral("T-");
    for (int i = 0; i < 20; ++i)
        s += QLatin1Char(kChars[QRandomGenerator::system()->bounded(int(sizeof kChars) - 1)]);
    return s;
}

// A file of its own in the root: the server does not load plugins and character sets reached
// through a symbolic link.
bool placeFile(const QString &from, const QString &to)
{
    const QString target = QFileInfo(from).canonicalFilePath();
    return ::link(QFile::encodeName(target).constData(), QFile::encodeName(to).constData()) == 0 || QFile::copy(target, to);
}

// The package's paths are fixed at its build; the boot layout takes every folder from the root, so
// the security database and firebird.log are the root's too. Without it the server still reads the
// root's firebird.conf (which names the security database) and writes its log there.
QProcessEnvironment rootEnvironment(const QString &root, bool bootBuild = true)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    if (bootBuild)
        env.insert(QStringLiteral("FIREBIRD_BOOT_BUILD"), QStringLiteral("1"));
    else
        env.remove(QStringLiteral("FIREBIRD_BOOT_BUILD"));
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

// Who listens on 127.0.0.1:port: 0 nobody (yet), 1 the process, -1 another one.
int listener(qint64 pid, int port)
{
    QFile tcp(QStringLiteral("/proc/net/tcp"));
    if (!tcp.open(QIODevice::ReadOnly))
        return 1; // no way to tell: the log-on decides
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QByteArray socket;
    for (const QByteArray &line : tcp.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() > 9 && f[1] == local && f[3] == "0A") // 0A: listening
            socket = "socket:[" + f[9] + ']';
    }
    if (socket.isEmpty())
        return 0;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        char target[64];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target);
        if (n > 0 && QByteArray(target, int(n)) == socket)
            return 1;
    }
    return -1;
}
} // namespace

bool TestServer::available() { return !serverProgram().isEmpty() && !isqlProgram().isEmpty(); }

TestServer::TestServer(const QMap<QString, QString> &aliases, const QByteArray &extraConfig, Logons logons)
    : m_logons(logons)
{
    if (!available())
        return;
    m_root = std::make_unique<QTemporaryDir>();
    if (prepareRoot(aliases, extraConfig))
        m_running = start();
}

TestServer::~TestServer() { stop(); }

bool TestServer::prepareRoot(const QMap<QString, QString> &aliases, const QByteArray &extraConfig)
{
    const QDir dir(m_root->path());
    for (const char *name : {"UDF", "lib", "firebird.msg", "plugins.conf", "fbtrace.conf"})
        QFile::link(kPackageRoot + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name)));
    for (const char *folder : {"plugins", "intl"}) {
        dir.mkdir(QLatin1String(folder));
        const QDir from(kPackageRoot + QLatin1Char('/') + QLatin1String(folder));
        for (const QString &name : from.entryList(QDir::Files))
            if (!placeFile(from.filePath(name), dir.filePath(QLatin1String(folder) + QLatin1Char('/') + name))) {
                fail(QStringLiteral("its root could not take %1").arg(from.filePath(name)));
                return false;
            }
    }
    const QString security = dir.filePath(QStringLiteral("security3.fdb"));
    QFile package(kPackageRoot + QStringLiteral("/firebird.conf"));
    QFile databases(dir.filePath(QStringLiteral("databases.conf")));
    if (!package.open(QIODevice::ReadOnly) || !databases.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("its configuration could not be written in %1").arg(dir.path()));
        return false;
    }
    // The first line of a name counts: the caller's lines come first.
    m_config = extraConfig + '\n';
    for (const QByteArray &line : package.readAll().split('\n'))
        if (!line.trimmed().startsWith("RemoteBindAddress") && !line.trimmed().startsWith("RemoteServicePort")
            && !line.trimmed().startsWith("SecurityDatabase") && !line.trimmed().startsWith("ServerMode"))
            m_config += line + '\n';
    // One process as the package's service runs it (the boot layout would fork one per attachment).
    m_config += "SecurityDatabase = " + security.toUtf8() + "\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\n";
    QFile conf(dir.filePath(QStringLiteral("firebird.conf")));
    if (!conf.open(QIODevice::WriteOnly) || conf.write(m_config) < 0) {
        fail(QStringLiteral("its firebird.conf could not be written"));
        return false;
    }
    conf.close();
    databases.write("security.db = " + security.toUtf8() + "\n{\n RemoteAccess = false\n}\n");
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it)
        databases.write(QStringLiteral("%1 = %2\n").arg(it.key(), it.value()).toUtf8());
    databases.close();

    // The security database, made by the package's isql on the embedded engine of this root.
    m_sysdbaPassword = madeUpPassword();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.setProcessEnvironment(rootEnvironment(dir.path()));
    isql.start(isqlProgram(), {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    isql.write(QStringLiteral("create database '%1';\ncreate user SYSDBA password '%2' using plugin Srp;\ncommit;\nquit;\n")
                   .arg(sqlText(security), m_sysdbaPassword)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(kStartLimitMs) || isql.exitCode() != 0 || !QFile::exists(security)) {
        fail(QStringLiteral("its security database was not made: ") + QString::fromLocal8Bit(isql.readAll()));
        return false;
    }
    return true;
}

bool TestServer::restart()
{
    stop();
    m_running = m_root && start(m_port);
    return m_running;
}

bool TestServer::start(int port)
{
    const QProcessEnvironment env = rootEnvironment(m_root->path(), m_logons == Logons::BootBuild);
    QString lastError;
    // A restart keeps its port: the workstations name it.
    for (int attempt = 0; attempt < (port > 0 ? 1 : kPortAttempts); ++attempt) {
        stop();
        m_port = port > 0 ? port : freePort();
        QFile conf(QDir(m_root->path()).filePath(QStringLiteral("firebird.conf")));
        if (!conf.open(QIODevice::WriteOnly) || conf.write(m_config + "RemoteServicePort = " + QByteArray::number(m_port) + '\n') < 0) {
            fail(QStringLiteral("its firebird.conf could not be written"));
            return false;
        }
        conf.close();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->setProcessEnvironment(env);
        m_process->start(serverProgram(), {});
        if (!m_process->waitForStarted(kStartLimitMs)) {
            fail(QStringLiteral("the program ") + serverProgram() + QStringLiteral(" did not run: ") + m_process->errorString());
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        int who = 0;
        while (timer.elapsed() < kStartLimitMs) {
            if (m_process->waitForFinished(100) || m_process->state() != QProcess::Running) {
                fail(QStringLiteral("the server ended with exit code %1").arg(m_process->exitCode()));
                return false;
            }
            who = listener(m_process->processId(), m_port);
            if (who < 0)
                break;
            // Listening is not yet taking log-ons: the server is ready once its service manager
            // lets SYSDBA in.
            if (who > 0) {
                try {
                    db::FbServices services;
                    services.attach(QStringLiteral("127.0.0.1"), m_port, QStringLiteral("SYSDBA"), m_sysdbaPassword);
                    services.detach();
                    m_problem.clear();
                    return true;
                } catch (const std::exception &e) {
                    lastError = QString::fromUtf8(e.what());
                }
            }
        }
        if (who >= 0) {
            fail(who == 0 ? QStringLiteral("it did not listen within %1 s").arg(kStartLimitMs / 1000)
                          : QStringLiteral("SYSDBA was not let in within %1 s: %2").arg(kStartLimitMs / 1000).arg(lastError));
            return false;
        }
        // Another process took the port meanwhile: once more on a new one.
        lastError = QStringLiteral("port %1 was taken by another process").arg(m_port);
    }
    fail(lastError);
    return false;
}

void TestServer::fail(const QString &reason)
{
    // The text says "TestServer ... not start", which the mutation tool reads as a server that did
    // not start, not as a caught fault.
    QString text = QStringLiteral("TestServer did not start on 127.0.0.1:%1: %2").arg(m_port).arg(reason);
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning)
            stop();
        text += QStringLiteral("\n--- server output ---\n") + QString::fromLocal8Bit(m_process->readAll());
    }
    if (m_root) {
        const QDir dir(m_root->path());
        for (const QString &name : dir.entryList({QStringLiteral("firebird*.log")}, QDir::Files)) {
            QFile log(dir.filePath(name));
            if (log.open(QIODevice::ReadOnly))
                text += QStringLiteral("\n--- %1 ---\n").arg(name) + QString::fromLocal8Bit(log.readAll());
        }
    }
    m_problem = text;
}

void TestServer::stop()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate(); // by its own process id
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
}

void TestServer::createUser(const QString &database, const QString &user, const QString &password) const
{
    db::ConnectionParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = m_port;
    p.database = database;
    p.user = QStringLiteral("SYSDBA");
    p.password = m_sysdbaPassword;
    db::FbConnection c;
    c.attach(p);
    c.executeImmediate(QStringLiteral("create or alter user %1 password '%2'").arg(user, sqlText(password)));
    c.detach();
}

db::ConnectionParams TestServer::workstationParams(const QString &database) const
{
    db::ConnectionParams p;
    p.host = QStringLiteral("localhost");
    p.port = m_port;
    p.database = database;
    p.user = programUser();
    p.password = programPassword();
    p.charset = QStringLiteral("UTF8");
    return p;
}

ZonedServer::ZonedServer(const QString &database, const char *serverZone, const char *workstationZone) : m_database(database)
{
    {
        // The server takes the zone with its environment.
        const LocalTimeZone zone(serverZone);
        m_server = std::make_unique<TestServer>();
    }
    if (m_server->isRunning())
        m_server->createUser(database, TestServer::programUser(), TestServer::programPassword());
    m_workstation = std::make_unique<LocalTimeZone>(workstationZone);
}

ZonedServer::~ZonedServer() = default;

db::ConnectionParams ZonedServer::workstationParams() const { return m_server->workstationParams(m_database); }

} // namespace testsupport
