/*
 * Opens a file, locks the whole of it without waiting and keeps the descriptor only once the name
 * is confirmed to lead to that same file. The descriptor owns the lock, so both last until
 * close(), a renewed open() or destruction. Reading, size and permissions work through that
 * descriptor, not the name.
 */
#include "LockedFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

LockedFile::~LockedFile() { close(); }

void LockedFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd); // also releases the lock
    m_fd = -1;
}

bool LockedFile::tryOpen(const QByteArray &path, Access access, Lock lock)
{
    int flags = O_CLOEXEC;
    switch (access) {
    case Access::Read: flags |= O_RDONLY; break;
    case Access::ReadWrite: flags |= O_RDWR; break;
    case Access::CreateReadWrite: flags |= O_RDWR | O_CREAT; break;
    }
    // An exclusive lock needs a handle that may write, even when we only read through it.
    if (access == Access::Read && lock == Lock::Exclusive)
        flags = (flags & ~O_RDONLY) | O_RDWR;
    // The mode counts only when O_CREAT makes the file: a new one is for its owner alone, less the
    // umask.
    int fd = ::open(path.constData(), flags, 0600);
    short type = lock == Lock::Shared ? F_RDLCK : F_WRLCK;
    if (fd < 0 && errno == EACCES && access == Access::Read && lock == Lock::Exclusive) {
        // A file we may only read: a shared lock still keeps every writer out.
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        type = F_RDLCK;
    }
    if (fd < 0)
        return false;
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET; // l_start 0, l_len 0: the whole file
    int rc;
    do {
        // F_OFD_SETLK fails at once when another holder conflicts; only an interrupted call is
        // repeated here, and a conflict uses up the attempt.
        rc = ::fcntl(fd, F_OFD_SETLK, &request);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return false;
    }
    // The name may point to another file by now (a writer renamed its replacement over it).
    struct stat byHandle {}, byName {};
    // A name that has vanished fails too. The inode is compared together with the device because
    // inode numbers are unique only within one file system.
    if (::fstat(fd, &byHandle) != 0 || ::stat(path.constData(), &byName) != 0 || byHandle.st_ino != byName.st_ino
        || byHandle.st_dev != byName.st_dev) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool LockedFile::open(const QString &path, Access access, Lock lock, int attempts)
{
    // Any file held before is given up first, even if the new open then fails. An attempts value
    // of 0 or less still tries once, and tries follow each other without a pause.
    close();
    const QByteArray native = QFile::encodeName(path);
    for (int i = 0; i < qMax(1, attempts); ++i)
        if (tryOpen(native, access, lock))
            return true;
    return false;
}

bool LockedFile::readAll(QByteArray &bytes) const
{
    bytes.clear();
    if (m_fd < 0 || ::lseek(m_fd, 0, SEEK_SET) < 0)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // The bytes read before the error stay in the buffer, so the caller must go by the result.
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, n);
    }
}

qint64 LockedFile::size() const
{
    struct stat st {};
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : -1;
}

unsigned LockedFile::permissions() const
{
    struct stat st {};
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? unsigned(st.st_mode & 07777) : 0600u;
}

// One write may take only part: of 10 bytes it may accept 4, then data moves on by 4 and 6 remain.
// A size of 0 succeeds without a write.
bool writeAllTo(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}
