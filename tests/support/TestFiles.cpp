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

QString modeText(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("(fehlt)");
    const QFileDevice::Permissions p = info.permissions();
    QString t;
    for (const auto &[r, w, x] : {std::tuple{QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner},
                                  std::tuple{QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup},
                                  std::tuple{QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther}})
        t += QLatin1String(p & r ? "r" : "-") + QLatin1String(p & w ? "w" : "-") + QLatin1String(p & x ? "x" : "-");
    return t;
}

QString sourceDir() { return qEnvironmentVariable("FEROLT_SOURCE_DIR", QStringLiteral(FEROLT_SOURCE_DIR_DEFAULT)); }

} // namespace testsupport
