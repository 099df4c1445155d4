#pragma once

#include <QString>

struct stat;

// A file's identity: device, inode, size and change time. The change time moves with every write
// and rename, so an equal identity is the same file, unchanged since the identity was taken.
struct FileIdentity
{
    quint64 device = 0, inode = 0;
    qint64 size = -1, changedNs = 0;

    bool valid() const { return size >= 0; }
    bool operator==(const FileIdentity &) const = default;
    static FileIdentity of(const QString &path); // not valid when it cannot be read
    static FileIdentity of(const struct stat &st);
};
