#include "TestServer.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbServices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace testsupport {

namespace {
const QString kPackageRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

QString serverProgram()
{
    for (const char *p : {"/usr/sbin/firebird", "/usr/lib/x86_64-linux-gnu/firebird/3.0/bin/firebird"})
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
} // namespace

void prepareServerRoot(const QString &root, int port, bool linkDatabases)
{
    const QDir dir(root);
    QStringList names{QStringLiteral("UDF"), QStringLiteral("firebird.msg"), QStringLiteral("intl"), QStringLiteral("lib"),
                      QStringLiteral("plugins"), QStringLiteral("plugins.conf"), QStringLiteral("fbtrace.conf")};
    if (linkDatabases)
        names << QStringLiteral("databases.conf");
    for (const QString &name : std::as_const(names))
        QFile::link(kPackageRoot + QLatin1Char('/') + name, dir.filePath(name));
    QFile package(kPackageRoot + QStringLiteral("/firebird.conf"));
    QFile conf(dir.filePath(QStringLiteral("firebird.conf")));
    if (!package.open(QIODevice::ReadOnly) || !conf.open(QIODevice::WriteOnly))
        return;
    for (const QByteArray &line : package.readAll().split('\n'))
        if (!line.trimmed().startsWith("RemoteBindAddress") && !line.trimmed().startsWith("RemoteServicePort"))
            conf.write(line + '\n');
    conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n").arg(port).toLatin1());
}

bool TestServer::available() { return !serverProgram().isEmpty() && !sysdbaPassword().isEmpty(); }

QString TestServer::sysdbaPassword()
{
    QFile f(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.startsWith("ISC_PASSWORD="))
            continue;
        QByteArray v = line.mid(int(qstrlen("ISC_PASSWORD=")));
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return QString::fromUtf8(v);
    }
    return {};
}

TestServer::TestServer()
{
    const QString program = serverProgram();
    if (program.isEmpty())
        return;
    m_port = freePort();
    m_root = std::make_unique<QTemporaryDir>();
    prepareServerRoot(m_root->path(), m_port, true);
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_root->path());
    m_process->setProcessEnvironment(env);
    m_process->start(program, {});
    if (!m_process->waitForStarted(5000))
        return;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && m_process->state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        // Listening is not yet taking log-ons: the server is ready once its service manager lets
        // SYSDBA in.
        if (socket.waitForConnected(200)) {
            try {
                db::FbServices services;
                services.attach(QStringLiteral("localhost"), m_port, QStringLiteral("SYSDBA"), sysdbaPassword());
                services.detach();
                m_running = true;
                return;
            } catch (const std::exception &) {
            }
        }
        QThread::msleep(100);
    }
}

TestServer::~TestServer()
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
    p.host = QStringLiteral("localhost");
    p.port = m_port;
    p.database = database;
    p.user = QStringLiteral("SYSDBA");
    p.password = sysdbaPassword();
    db::FbConnection c;
    c.attach(p);
    c.executeImmediate(QStringLiteral("create or alter user %1 password '%2'").arg(user, QString(password).replace(QLatin1Char('\''), QStringLiteral("''"))));
    c.detach();
}

} // namespace testsupport
