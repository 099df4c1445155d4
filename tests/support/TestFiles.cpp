#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/ferolt-test-XXXXXX")) {}

QString TempFolder::file(const QString &name) const { return m_dir.filePath(name); }

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString sourceDir() { return qEnvironmentVariable("FEROLT_SOURCE_DIR", QStringLiteral(FEROLT_SOURCE_DIR_DEFAULT)); }

} // namespace testsupport
