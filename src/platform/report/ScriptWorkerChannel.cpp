#include "ScriptWorkerChannel.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QtEndian>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace report::scriptworker {

namespace {

// Reads exactly n bytes before the deadline.
ReadResult readAll(int fd, char *to, qsizetype n, const QDeadlineTimer &deadline)
{
    while (n > 0) {
        pollfd p{fd, POLLIN, 0};
        const qint64 left = deadline.isForever() ? -1 : deadline.remainingTime();
        const int ready = ::poll(&p, 1, int(std::min<qint64>(left, 1 << 30)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return ReadResult::Closed;
        if (ready == 0)
            return ReadResult::TimedOut;
        const ssize_t got = ::recv(fd, to, size_t(n), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return ReadResult::Closed;
        to += got;
        n -= got;
    }
    return ReadResult::Ok;
}

} // namespace

bool writeFrame(int fd, const QVariantList &message)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << message;
    }
    if (body.size() > maxFrameBytes)
        return false;
    const quint32 length = qToLittleEndian(quint32(body.size()));
    body.prepend(reinterpret_cast<const char *>(&length), sizeof length);
    const char *at = body.constData();
    qsizetype left = body.size();
    while (left > 0) {
        // Not SIGPIPE: a worker that died ends its report, not the program.
        const ssize_t sent = ::send(fd, at, size_t(left), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        at += sent;
        left -= sent;
    }
    return true;
}

ReadResult readFrame(int fd, QVariantList &message, int timeoutMs)
{
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    quint32 length = 0;
    if (const ReadResult r = readAll(fd, reinterpret_cast<char *>(&length), sizeof length, deadline); r != ReadResult::Ok)
        return r;
    length = qFromLittleEndian(length);
    if (length > maxFrameBytes)
        return ReadResult::Fault;
    QByteArray body(qsizetype(length), Qt::Uninitialized);
    if (const ReadResult r = readAll(fd, body.data(), body.size(), deadline); r != ReadResult::Ok)
        return r;
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_0);
    message.clear();
    in >> message;
    return in.status() == QDataStream::Ok ? ReadResult::Ok : ReadResult::Fault;
}

qint64 residentBytes()
{
    // Asked after every script call: the file stays open and is read again from its start.
    static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    text[n] = 0;
    const char *resident = std::strchr(text, ' '); // "size resident shared ..."
    return resident ? std::strtoll(resident + 1, nullptr, 10) * ::sysconf(_SC_PAGESIZE) : 0;
}


} // namespace report::scriptworker
