#pragma once

#include <QByteArray>
#include <QString>

// A file opened under an advisory whole-file lock: a shared one to read, an exclusive one to change.
// The lock is an open-file-description lock (fcntl F_OFD_SETLK): it conflicts with the POSIX record
// locks other programs take (fcntl, lockf) and travels over NFS like them, and, since it belongs to
// the open file, two opens in one process exclude each other just as two processes do.
class LockedFile
{
public:
    enum class Access { Read, ReadWrite, CreateReadWrite };
    enum class Lock { Shared, Exclusive };

    LockedFile() = default;
    ~LockedFile();
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    // Opens the file and takes its lock without waiting, up to `attempts` times in a row. A file
    // that was replaced by rename between our open and our lock counts as a failed attempt, so the
    // lock always covers the file now under that name.
    bool open(const QString &path, Access access, Lock lock, int attempts = 1);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }

    // Reads the whole file from its start; false on a read error.
    bool readAll(QByteArray &bytes) const;
    // Size in bytes, -1 on error.
    qint64 size() const;
    // The permission bits of the open file, for a replacement that keeps them.
    unsigned permissions() const;

private:
    bool tryOpen(const QByteArray &path, Access access, Lock lock);
    int m_fd = -1;
};

// Writes bytes to a file descriptor completely; false on any error.
bool writeAllTo(int fd, const char *data, qint64 size);
