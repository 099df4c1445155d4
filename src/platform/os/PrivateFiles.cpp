/*
 * Creates folders and sets permissions for two cases: access for the owner alone, or reading for
 * everyone with writing left as it is or kept to the owner. The folder functions share one helper
 * that sets the bits explicitly after creation, so the result does not depend on the umask.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sys/stat.h>

namespace ferolt::os {

namespace {

bool makeFolder(const QString &folder, QFileDevice::Permissions rechte)
{
    if (folder.isEmpty())
        return false;
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList created;
    // Missing parents are noted before mkpath(), as afterwards they look like any other folder.
    // Parents that already existed keep their permissions.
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
    bool ok = true;
    // The call stands before "&& ok" so that one failure does not skip the remaining folders.
    for (const QString &p : std::as_const(created))
        ok = QFile::setPermissions(p, rechte) && ok;
    return ok;
}

constexpr auto Eigentuemer = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

bool makePrivateFolder(const QString &folder) { return makeFolder(folder, Eigentuemer); }

bool makeSharedFolder(const QString &folder)
{
    return makeFolder(folder, Eigentuemer | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

bool makeShared(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return false;
    QFileDevice::Permissions rechte = info.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (info.isDir() || (rechte & QFileDevice::ExeOwner))
        rechte |= QFileDevice::ExeGroup | QFileDevice::ExeOther;
    bool ok = QFile::setPermissions(path, rechte);
    // Links inside the folder are passed over without counting as failures, because setting
    // permissions on a link would change its target.
    if (info.isDir())
        for (const QFileInfo &e : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            ok = (e.isSymLink() || makeShared(e.filePath())) && ok;
    return ok;
}

bool makePrivateFile(const QString &file)
{
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Applies to the whole process: a file requested with 0666 is created with 0600.
void keepNewFilesPrivate()
{
    ::umask(077);
}

} // namespace ferolt::os
