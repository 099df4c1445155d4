#include "FreshDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QTemporaryDir>

#include <cstdio>

namespace testsupport {

namespace {

// One template file per script set, copied for each fixture. Under ctest (FEROLT_BINARY_DIR set)
// it is kept in the build folder, so the test processes of a build make it once a day between them:
// it is written under a name of the process's own and renamed into place whole.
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
    // The schema's fixed rows carry the day they were written, as in a database made that day.
    hash.addData(QDate::currentDate().toString(Qt::ISODate).toLatin1());
    const QByteArray key = hash.result().toHex();
    auto it = templates.constFind(key);
    if (it != templates.cend())
        return *it;
    const QString build = qEnvironmentVariable("FEROLT_BINARY_DIR");
    const QString kept = build + QStringLiteral("/test-templates");
    const bool shared = !build.isEmpty() && QDir().mkpath(kept);
    const QString path = (shared ? kept : folder.path()) + QLatin1Char('/') + QString::fromLatin1(key) + QStringLiteral(".fdb");
    if (!shared || !QFileInfo::exists(path)) {
        const QString partial = path + QStringLiteral(".%1.neu").arg(QCoreApplication::applicationPid());
        QFile::remove(partial);
        {
            db::FbConnection connection;
            db::ConnectionParams p = embeddedParams(partial);
            p.forcedWrites = false;
            db::createDatabaseFromScripts(connection, p, scripts);
            connection.detach();
        }
        // rename() replaces a file another process put there meanwhile in one step.
        if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0)
            QFile::remove(partial);
        // Those of earlier days, this and the other kept databases beside it, are no longer used.
        if (shared)
            for (QDirIterator alt(kept, {QStringLiteral("*.fdb"), QStringLiteral("*.fdb.z")}, QDir::Files, QDirIterator::Subdirectories); alt.hasNext();)
                if (QFileInfo(alt.next()).lastModified() < QDateTime::currentDateTime().addDays(-2))
                    QFile::remove(alt.filePath());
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
