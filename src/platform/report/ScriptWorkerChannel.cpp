#include "ScriptWorkerChannel.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QStringList>
#include <chrono>
#include <optional>
#include <QtEndian>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace report::scriptworker {

namespace {

// How long a reader looks again before it sleeps: a run asks and answers every few dozen
// microseconds, and waking a sleeping process costs more than that (it was most of a round
// trip); a reader with nothing coming sleeps after this.
constexpr std::chrono::microseconds spinBeforeSleep{200};

// Reads at least least and at most most bytes before the deadline; got says how many came.
ReadResult readSome(int fd, char *to, qsizetype least, qsizetype most, const QDeadlineTimer &deadline, qsizetype &got)
{
    std::optional<std::chrono::steady_clock::time_point> spinUntil;
    got = 0;
    while (got < least) {
        const ssize_t n = ::recv(fd, to + got, size_t(most - got), MSG_DONTWAIT);
        if (n > 0) {
            got += n;
            continue;
        }
        if (n == 0)
            return ReadResult::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return ReadResult::Closed;
        const auto now = std::chrono::steady_clock::now();
        if (!spinUntil)
            spinUntil = now + spinBeforeSleep;
        if (now < *spinUntil && !deadline.hasExpired()) {
            // The other side may wait for this very processor.
            ::sched_yield();
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        const qint64 left = deadline.isForever() ? -1 : deadline.remainingTime();
        const int ready = ::poll(&p, 1, int(std::min<qint64>(left, 1 << 30)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return ReadResult::Closed;
        if (ready == 0)
            return ReadResult::TimedOut;
    }
    return ReadResult::Ok;
}

// Makes the bytes read ahead hold at least need unread ones, reading what more has come.
ReadResult fill(int fd, ReadAhead &ahead, qsizetype need, const QDeadlineTimer &deadline)
{
    constexpr qsizetype chunk = 64 * 1024;
    if (ahead.at > 0) {
        ahead.bytes.remove(0, ahead.at);
        ahead.at = 0;
    }
    const qsizetype have = ahead.bytes.size();
    if (have >= need)
        return ReadResult::Ok;
    const qsizetype room = std::max(need, have + chunk);
    ahead.bytes.resize(room);
    qsizetype got = 0;
    const ReadResult r = readSome(fd, ahead.bytes.data() + have, need - have, room - have, deadline, got);
    ahead.bytes.resize(have + got);
    return r;
}

// The frame's body: one tag byte per value, then its data. The kinds a message carries nearly
// always are written directly (a round trip per band row makes the general stream format of
// QVariant the larger part of its cost); any other value goes in that stream format.
enum Tag : char {
    TagInvalid = 'u',
    TagBool = 'b',
    TagInt = 'i',
    TagLong = 'l',
    TagDouble = 'd',
    TagString = 's',
    TagNullString = 'S',
    TagBytes = 'a',
    TagNullBytes = 'A',
    TagStrings = 't',
    TagList = 'L',
    TagStream = 'q',
};

// Lists in lists deeper than this are not a message of the other side.
constexpr int MaxDepth = 32;

template<typename T>
void put(QByteArray &out, T v)
{
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

void putString(QByteArray &out, const QString &s)
{
    put<qint32>(out, qint32(s.size()));
    out.append(reinterpret_cast<const char *>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
}

void encode(QByteArray &out, const QVariant &v)
{
    if (!v.isValid()) {
        out.append(TagInvalid);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out.append(TagBool);
        out.append(char(v.toBool() ? 1 : 0));
        return;
    case QMetaType::Int:
        out.append(TagInt);
        put<qint32>(out, qint32(v.toInt()));
        return;
    case QMetaType::LongLong:
        out.append(TagLong);
        put<qint64>(out, v.toLongLong());
        return;
    case QMetaType::Double:
        out.append(TagDouble);
        put<double>(out, v.toDouble());
        return;
    case QMetaType::QString: {
        const QString &s = *static_cast<const QString *>(v.constData());
        out.append(s.isNull() ? TagNullString : TagString);
        if (!s.isNull())
            putString(out, s);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
        out.append(b.isNull() ? TagNullBytes : TagBytes);
        if (!b.isNull()) {
            put<qint32>(out, qint32(b.size()));
            out.append(b);
        }
        return;
    }
    case QMetaType::QStringList: {
        const QStringList &l = *static_cast<const QStringList *>(v.constData());
        out.append(TagStrings);
        put<qint32>(out, qint32(l.size()));
        for (const QString &s : l)
            putString(out, s);
        return;
    }
    case QMetaType::QVariantList: {
        const QVariantList &l = *static_cast<const QVariantList *>(v.constData());
        out.append(TagList);
        put<qint32>(out, qint32(l.size()));
        for (const QVariant &item : l)
            encode(out, item);
        return;
    }
    default: break;
    }
    QByteArray streamed;
    {
        QDataStream s(&streamed, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_0);
        s << v;
    }
    out.append(TagStream);
    put<qint32>(out, qint32(streamed.size()));
    out.append(streamed);
}

// Reads the body back; every length is checked against what is left.
class Decoder
{
public:
    explicit Decoder(const QByteArray &body) : m_at(body.constData()), m_end(body.constData() + body.size()) {}

    bool atEnd() const { return m_at == m_end; }

    bool value(QVariant &v, int depth)
    {
        char tag = 0;
        if (!take(&tag, 1))
            return false;
        switch (tag) {
        case TagInvalid: v = QVariant(); return true;
        case TagBool: {
            char b = 0;
            if (!take(&b, 1) || (b != 0 && b != 1))
                return false;
            v = QVariant(b == 1);
            return true;
        }
        case TagInt: return scalar<qint32, int>(v);
        case TagLong: return scalar<qint64, qlonglong>(v);
        case TagDouble: return scalar<double, double>(v);
        case TagNullString: v = QVariant(QString()); return true;
        case TagString: {
            QString s;
            if (!string(s))
                return false;
            v = QVariant(s);
            return true;
        }
        case TagNullBytes: v = QVariant(QByteArray()); return true;
        case TagBytes: {
            qint32 n = 0;
            if (!length(n, 1))
                return false;
            v = QVariant(QByteArray(m_at, n));
            m_at += n;
            return true;
        }
        case TagStrings: {
            qint32 n = 0;
            if (!length(n, sizeof(qint32)))
                return false;
            QStringList l;
            l.reserve(n);
            for (qint32 i = 0; i < n; ++i) {
                QString s;
                if (!string(s))
                    return false;
                l << s;
            }
            v = QVariant(l);
            return true;
        }
        case TagList: {
            qint32 n = 0;
            if (depth >= MaxDepth || !length(n, 1))
                return false;
            QVariantList l;
            if (!list(l, n, depth + 1))
                return false;
            v = QVariant(l);
            return true;
        }
        case TagStream: {
            qint32 n = 0;
            if (!length(n, 1))
                return false;
            QDataStream s(QByteArray::fromRawData(m_at, n));
            s.setVersion(QDataStream::Qt_6_0);
            s >> v;
            m_at += n;
            return s.status() == QDataStream::Ok && s.atEnd();
        }
        default: return false;
        }
    }

    bool list(QVariantList &l, qint32 n, int depth)
    {
        l.reserve(n);
        for (qint32 i = 0; i < n; ++i) {
            QVariant item;
            if (!value(item, depth))
                return false;
            l << std::move(item);
        }
        return true;
    }

    // A count of items at least unit bytes each, which must fit in what is left.
    bool length(qint32 &n, qsizetype unit)
    {
        return take(&n, sizeof n) && n >= 0 && qsizetype(n) <= (m_end - m_at) / unit;
    }

private:
    template<typename Stored, typename Held>
    bool scalar(QVariant &v)
    {
        Stored x{};
        if (!take(&x, sizeof x))
            return false;
        v = QVariant(Held(x));
        return true;
    }

    bool take(void *to, qsizetype n)
    {
        if (m_end - m_at < n)
            return false;
        std::memcpy(to, m_at, size_t(n));
        m_at += n;
        return true;
    }

    bool string(QString &s)
    {
        qint32 n = 0;
        if (!length(n, qsizetype(sizeof(QChar))))
            return false;
        s = QString(reinterpret_cast<const QChar *>(m_at), n);
        m_at += qsizetype(n) * qsizetype(sizeof(QChar));
        return true;
    }

    const char *m_at;
    const char *m_end;
};

} // namespace

bool writeFrame(int fd, const QVariantList &message)
{
    // One buffer per thread keeps its room: a frame of every band row is not grown anew each time.
    thread_local QByteArray frame;
    frame.resize(0);
    if (frame.capacity() > 4 * 1024 * 1024)
        frame = QByteArray();
    frame.reserve(256);
    put<quint32>(frame, 0); // the length, once known
    put<qint32>(frame, qint32(message.size()));
    for (const QVariant &v : message)
        encode(frame, v);
    const qsizetype bodySize = frame.size() - qsizetype(sizeof(quint32));
    if (bodySize > maxFrameBytes)
        return false;
    const quint32 length = qToLittleEndian(quint32(bodySize));
    std::memcpy(frame.data(), &length, sizeof length);
    const char *at = frame.constData();
    qsizetype left = frame.size();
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

namespace {

ReadResult decodeBody(const QByteArray &body, QVariantList &message)
{
    message.clear();
    Decoder in(body);
    qint32 n = 0;
    return in.length(n, 1) && in.list(message, n, 1) && in.atEnd() ? ReadResult::Ok : ReadResult::Fault;
}

QDeadlineTimer deadlineOf(int timeoutMs)
{
    return timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
}

} // namespace

ReadResult readFrame(int fd, QVariantList &message, int timeoutMs, ReadAhead &ahead)
{
    const QDeadlineTimer deadline = deadlineOf(timeoutMs);
    quint32 length = 0;
    if (const ReadResult r = fill(fd, ahead, sizeof length, deadline); r != ReadResult::Ok)
        return r;
    std::memcpy(&length, ahead.bytes.constData(), sizeof length);
    length = qFromLittleEndian(length);
    if (length > maxFrameBytes)
        return ReadResult::Fault;
    const qsizetype frame = qsizetype(sizeof length) + qsizetype(length);
    if (const ReadResult r = fill(fd, ahead, frame, deadline); r != ReadResult::Ok)
        return r;
    const ReadResult r = decodeBody(QByteArray::fromRawData(ahead.bytes.constData() + sizeof length, qsizetype(length)), message);
    ahead.at = frame;
    return r;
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
