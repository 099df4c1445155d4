#include "FreshDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QTemporaryDir>

namespace testsupport {

namespace {

// One template file per script set and process, copied for each fixture.
QString templateFor(const QList<db::SqlScript> &scripts)
{
    static QMutex mutex;
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ferolt-dbtemplate-XXXXXX"));
    static QHash<QByteArray, QString> templates;
    QMutexLocker lock(&mutex);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const db::SqlScript &s : scripts) {
        hash.addData(s.name.toUtf8());
        hash.addData(s.text.toUtf8());
    }
    const QByteArray key = hash.result().toHex();
    auto it = templates.constFind(key);
    if (it != templates.cend())
        return *it;
    const QString path = folder.filePath(QString::fromLatin1(key) + QStringLiteral(".fdb"));
    {
        db::FbConnection connection;
        db::ConnectionParams p = embeddedParams(path);
        p.forcedWrites = false;
        db::createDatabaseFromScripts(connection, p, scripts);
        connection.detach();
    }
    templates.insert(key, path);
    return path;
}

} // namespace

db::ConnectionParams embeddedParams(const QString &path)
{
    db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    p.charset = QStringLiteral("UTF8");
    return p;
}

FreshDatabase::FreshDatabase() : FreshDatabase(db::schemaScripts()) {}

FreshDatabase::FreshDatabase(const QList<db::SqlScript> &scripts)
{
    m_path = m_folder.file(QStringLiteral("FEROLT_TEST.fdb"));
    QFile::copy(templateFor(scripts), m_path);
    QFile(m_path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_connection = std::make_unique<db::FbConnection>();
    m_connection->attach(params());
}

FreshDatabase::~FreshDatabase()
{
    m_connection.reset();
}

db::ConnectionParams FreshDatabase::params() const { return embeddedParams(m_path); }

std::unique_ptr<db::FbConnection> FreshDatabase::attachAnother() const
{
    auto c = std::make_unique<db::FbConnection>();
    c->attach(params());
    return c;
}

} // namespace testsupport
