/*
 * Runs a Firebird server process for a test. The constructor builds a root folder with its own
 * databases.conf, starts the binary with FIREBIRD naming that root and polls the port until a
 * connection succeeds. A missing binary or password, a failed start or a port that stays silent
 * leaves its text in m_problem, which running() tests for being empty. createUser() logs on with
 * the port, password and database the constructor stored, so it needs a running server and at
 * least one alias.
 */
#include "TestFirebirdServer.h"

#include "db/TestServer.h"
#include "platform/db/FbConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace testsupport {

namespace {

const QString kFirebirdLib = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

QString serverBinary()
{
    for (const QString &p : {QStringLiteral("/usr/sbin/firebird"), kFirebirdLib + QStringLiteral("/bin/firebird")})
        if (QFileInfo(p).isExecutable())
            return p;
    return QString();
}

QString readSysdbaPassword()
{
    // An unreadable file and a file without the ISC_PASSWORD line both give an empty string, which
    // the constructor takes as "no server here".
    QFile f(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QLatin1String("ISC_PASSWORD=")))
            continue;
        // 13 is the length of "ISC_PASSWORD="; a quoted "abc" has 5 characters and mid(1, 3)
        // leaves abc.
        QString v = line.mid(13).trimmed();
        if (v.size() >= 2 && (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\''))))
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return QString();
}

int freePort()
{
    QTcpServer s;
    // Port 0 lets the system choose; the probe socket closes on return, so the server can bind the
    // number.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

TestFirebirdServer::TestFirebirdServer(const QMap<QString, QString> &aliases)
{
    const QString binary = serverBinary();
    m_sysdbaPassword = readSysdbaPassword();
    if (binary.isEmpty() || m_sysdbaPassword.isEmpty()) {
        m_problem = QStringLiteral("no Firebird server binary or SYSDBA password on this machine");
        return;
    }
    // The server's root: the package's files, its own databases.conf.
    m_port = freePort();
    const QDir root(m_root.path());
    prepareServerRoot(m_root.path(), m_port, false);
    // WriteOnly truncates: these lines replace any databases.conf already in the root, so this
    // comes after prepareServerRoot().
    QFile conf(root.filePath(QStringLiteral("databases.conf")));
    conf.open(QIODevice::WriteOnly);
    conf.write("security.db = /var/lib/firebird/3.0/system/security3.fdb\n{\n RemoteAccess = false\n}\n");
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it) {
        conf.write(QStringLiteral("%1 = %2\n").arg(it.key(), it.value()).toUtf8());
        // The last file in alias order stays; createUser() only needs some database to attach to.
        m_anyDatabase = it.value();
    }
    conf.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_root.path());
    m_process.setProcessEnvironment(env);
    m_process.setProgram(binary);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_problem = QStringLiteral("the Firebird server did not start");
        return;
    }
    // At most 100 rounds of up to 100 ms connecting and 50 ms pause, so 15 s at the longest.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (s.waitForConnected(100))
            return;
        QThread::msleep(50);
    }
    m_problem = QStringLiteral("the Firebird server does not listen");
}

TestFirebirdServer::~TestFirebirdServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

void TestFirebirdServer::createUser(const QString &user, const QString &password)
{
    db::ConnectionParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = m_port;
    p.database = m_anyDatabase;
    p.user = QStringLiteral("SYSDBA");
    p.password = m_sysdbaPassword;
    db::FbConnection c;
    c.attach(p);
    QString pw = password;
    // Doubled quotes keep the SQL literal whole: a'b is sent as a''b.
    pw.replace(QLatin1Char('\''), QStringLiteral("''"));
    c.executeImmediate(QStringLiteral("create or alter user %1 password '%2'").arg(user, pw));
    c.detach();
}

} // namespace testsupport
