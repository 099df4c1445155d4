/*
 * Moves files and folders into a trash folder with a files and an info subfolder, and back again.
 * moveToTrash claims a free name by creating its record, writes the record and then moves the
 * entry; restore finds that record again from the entry's name. The folder set by the caller is
 * shared by all threads and is read or written under one mutex.
 */
#include "Trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QUrl>

namespace {
QMutex trashMutex;
QString &folderSlot()
{
    static QString folder;
    return folder;
}
} // namespace

void Trash::setFolder(const QString &folder)
{
    QMutexLocker lock(&trashMutex);
    folderSlot() = folder;
}

QString Trash::folder()
{
    QMutexLocker lock(&trashMutex);
    if (!folderSlot().isEmpty())
        return folderSlot();
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, since it would depend on the working directory.
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/Trash");
}

bool Trash::moveToTrash(const QString &path, QString *trashedAs)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    const QString trash = folder();
    const QString files = trash + QStringLiteral("/files");
    const QString infos = trash + QStringLiteral("/info");
    if (!QDir().mkpath(files) || !QDir().mkpath(infos))
        return false;

    QString source = info.absoluteFilePath();
    // With a trailing slash fileName() would be empty: "/tmp/docs/" has to become "/tmp/docs" to
    // give "docs". A lone "/" is kept.
    while (source.size() > 1 && source.endsWith(QLatin1Char('/')))
        source.chop(1);
    const QString baseName = QFileInfo(source).fileName();
    QString name = baseName;
    QFile record;
    // The .trashinfo file is created exclusively first; its name reserves the entry.
    for (int n = 1;; ++n) {
        record.setFileName(infos + QLatin1Char('/') + name + QStringLiteral(".trashinfo"));
        // The first test catches an entry that has no record, NewOnly a record that exists
        // already. If "a.txt" is taken, "a.txt.1" is tried next, then "a.txt.2".
        if (!QFileInfo::exists(files + QLatin1Char('/') + name) && record.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            break;
        // Also ends the loop when no record can be created at all.
        if (n > 10000)
            return false;
        name = baseName + QStringLiteral(".%1").arg(n);
    }
    const QByteArray text = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(source, "/")
        + "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toLatin1() + "\n";
    const bool written = record.write(text) == text.size();
    record.close();
    const QString target = files + QLatin1Char('/') + name;
    bool moved = written && QFile::rename(source, target);
    // A folder that cannot be renamed stays where it is.
    if (written && !moved && QFileInfo(source).isFile()) {
        // Another file system: copy, then remove the original.
        moved = QFile::copy(source, target) && QFile::remove(source);
        if (!moved)
            QFile::remove(target);
    }
    // Gives the reserved name free again.
    if (!moved)
        record.remove();
    else if (trashedAs)
        *trashedAs = target;
    return moved;
}

bool Trash::restore(const QString &trashedAs, const QString &originalPath)
{
    if (trashedAs.isEmpty() || !QFileInfo::exists(trashedAs) || QFileInfo::exists(originalPath))
        return false;
    const QFileInfo entry(trashedAs);
    // ".../files/a.txt.1" leads to ".../info/a.txt.1.trashinfo".
    const QString record = QFileInfo(entry.absolutePath()).absolutePath() + QStringLiteral("/info/") + entry.fileName() +
                           QStringLiteral(".trashinfo");
    bool moved = QFile::rename(trashedAs, originalPath);
    if (!moved && entry.isFile()) {
        moved = QFile::copy(trashedAs, originalPath) && QFile::remove(trashedAs);
        if (!moved)
            QFile::remove(originalPath);
    }
    if (moved)
        QFile::remove(record);
    return moved;
}
