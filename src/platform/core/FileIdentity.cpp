/*
 * Builds an identity from a stat result; the path form follows symbolic links and returns the
 * default, invalid identity when stat fails.
 */
#include "FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

FileIdentity FileIdentity::of(const struct stat &st)
{
    FileIdentity i;
    i.device = quint64(st.st_dev);
    i.inode = quint64(st.st_ino);
    i.size = qint64(st.st_size);
    i.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return i;
}

FileIdentity FileIdentity::of(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? of(st) : FileIdentity{};
}
