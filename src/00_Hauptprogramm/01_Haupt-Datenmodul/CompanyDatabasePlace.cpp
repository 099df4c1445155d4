/*
 * Decides whether a database file may be put at a path and moves a finished one there without
 * replacing anything. databasePlace() classifies the entry, and databasePlaceRefusal() words the
 * result as a message, empty when the place is free. Since something may appear after that check,
 * moveIntoFreePlace() leaves the final test to the kernel.
 */
#include "CompanyDatabasePlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

DatabasePlace databasePlace(const QString &path)
{
    struct stat st {};
    // lstat looks at a link itself, so a dangling one counts as Link, not Free. A missing parent
    // folder also gives ENOENT and thus Free; a failure such as EACCES gives Other.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? DatabasePlace::Free : DatabasePlace::Other;
    if (S_ISLNK(st.st_mode))
        return DatabasePlace::Link;
    return S_ISREG(st.st_mode) ? DatabasePlace::File : DatabasePlace::Other;
}

QString databasePlaceRefusal(const QString &path)
{
    const QString datei = QDir::toNativeSeparators(path);
    switch (databasePlace(path)) {
    case DatabasePlace::Free:
        return {};
    case DatabasePlace::File:
        return QStringLiteral("Die Datenbank \"%1\" besteht bereits.").arg(datei);
    case DatabasePlace::Link:
        return QStringLiteral("An der Stelle der Datenbank \"%1\" liegt eine Verknüpfung (auf \"%2\"). Dort wird keine Datenbank "
                              "angelegt.\r\nBitte entfernen Sie die Verknüpfung.")
            .arg(datei, QDir::toNativeSeparators(QFileInfo(path).symLinkTarget()));
    case DatabasePlace::Other:
        break;
    }
    return QStringLiteral("An der Stelle der Datenbank \"%1\" liegt keine gewöhnliche Datei (ein Gerät, ein Ordner oder ein "
                          "nicht lesbarer Eintrag). Dort wird keine Datenbank angelegt.")
        .arg(datei);
}

bool moveIntoFreePlace(const QString &from, const QString &to)
{
    const QByteArray von = QFile::encodeName(from);
    const QByteArray nach = QFile::encodeName(to);
#ifdef SYS_renameat2
    constexpr unsigned kNoReplace = 1; // RENAME_NOREPLACE
    if (::syscall(SYS_renameat2, AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), kNoReplace) == 0)
        return true;
    // An existing target (EEXIST), for example, ends here; only an unsupported flag or call goes
    // on to the hard link.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A file system without that rename: a hard link refuses an existing name (a link too).
    if (::link(von.constData(), nach.constData()) != 0)
        return false;
    ::unlink(von.constData());
    return true;
}
