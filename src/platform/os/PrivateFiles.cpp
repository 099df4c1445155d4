#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sys/stat.h>

namespace ferolt::os {

bool makePrivateFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList created;
    for (QString p = path; !p.isEmpty() && !QFileInfo(p).exists();) {
        created << p;
        const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        p = p.left(slash);
    }
    if (!QDir().mkpath(path))
        return false;
    if (!created.contains(path))
        created << path;
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    bool ok = true;
    for (const QString &p : std::as_const(created))
        ok = QFile::setPermissions(p, owner) && ok;
    return ok;
}

bool makePrivateFile(const QString &file)
{
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void keepNewFilesPrivate()
{
    ::umask(077);
}

} // namespace ferolt::os
