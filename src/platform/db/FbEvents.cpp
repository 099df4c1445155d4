#include "FbEvents.h"

#include "DbError.h"
#include "FbApi.h"
#include "FbConnection.h"

#include <QMutex>
#include <atomic>
#include <cstring>
#include <utility>

namespace db {

namespace {
constexpr int NamesPerBlock = 15; // the engine's limit for one event block

// Requests that fired and wait for their release. The network client reuses a fired request's
// slot for the next request queued on the attachment, and releasing the old request then cancels
// that new one, also another block's: so every fired request is released before any is queued.
QMutex firedMutex;
std::vector<Firebird::IEvents *> fired;

void releaseFired()
{
    std::vector<Firebird::IEvents *> done;
    {
        QMutexLocker lock(&firedMutex);
        done.swap(fired);
    }
    // Outside every lock: the client may call a block back from within release() on this thread.
    for (Firebird::IEvents *e : done)
        e->release();
}
} // namespace

// One queued request for up to fifteen names. The engine calls back on its own thread; the
// callback only copies the counts and posts the work to the owner's thread.
struct FbEvents::Block : public Firebird::IEventCallbackImpl<FbEvents::Block, Firebird::CheckStatusWrapper>
{
    QStringList names;
    QByteArray buffer; // counts as last seen
    QByteArray result; // counts the engine reported
    QMutex mutex;
    FbEvents *owner = nullptr;
    Firebird::IEvents *events = nullptr;
    bool initial = true;
    std::atomic<int> refs{1};

    explicit Block(const QStringList &n) : names(n)
    {
        buffer.append(char(1)); // EPB_version1
        for (const QString &name : names) {
            const QByteArray b = name.toUtf8().left(255);
            buffer.append(char(b.size()));
            buffer.append(b);
            buffer.append(4, '\0');
        }
        result = buffer;
    }

    void addRef() override { ++refs; }
    int release() override
    {
        if (--refs == 0) {
            delete this;
            return 0;
        }
        return 1;
    }

    void eventCallbackFunction(unsigned length, const unsigned char *data) override
    {
        QMutexLocker lock(&mutex);
        if (!owner || !data)
            return;
        std::memcpy(result.data(), data, qMin<size_t>(length, size_t(result.size())));
        if (events) {
            QMutexLocker firedLock(&firedMutex);
            fired.push_back(std::exchange(events, nullptr));
        }
        FbEvents *target = owner;
        addRef();
        QMetaObject::invokeMethod(target, [target, this] {
            target->deliver(this);
            release();
        }, Qt::QueuedConnection);
    }

    void queue(Firebird::IAttachment *att)
    {
        releaseFired();
        fb::Status st;
        Firebird::IEvents *e = att->queEvents(&st, this, unsigned(buffer.size()),
                                              reinterpret_cast<const unsigned char *>(buffer.constData()));
        st.check();
        QMutexLocker lock(&mutex);
        events = e;
    }

    void cancel()
    {
        Firebird::IEvents *e = nullptr;
        {
            QMutexLocker lock(&mutex);
            owner = nullptr;
            e = events;
            events = nullptr;
        }
        if (e) {
            fb::Status st;
            e->cancel(&st);
            e->release();
        }
    }
};

FbEvents::FbEvents(FbConnection &connection) : m_connection(connection) {}

FbEvents::~FbEvents() { unregisterEvents(); }

void FbEvents::setNames(const QStringList &names)
{
    QStringList clean;
    for (const QString &n : names)
        if (!n.trimmed().isEmpty() && !clean.contains(n.trimmed()))
            clean << n.trimmed();
    const bool was = isRegistered();
    if (was)
        unregisterEvents();
    m_names = clean;
    if (was && !m_names.isEmpty())
        registerEvents();
}

void FbEvents::registerEvents()
{
    if (isRegistered() || m_names.isEmpty())
        return;
    if (!m_connection.isConnected())
        throw DbError(QStringLiteral("Ereignisse können ohne verbundene Datenbank nicht angemeldet werden"));
    try {
        for (qsizetype i = 0; i < m_names.size(); i += NamesPerBlock) {
            auto *block = new Block(m_names.mid(i, NamesPerBlock));
            block->owner = this;
            m_blocks.push_back(block);
            block->queue(m_connection.handle());
        }
    } catch (const FbError &e) {
        unregisterEvents();
        m_connection.reportError(e);
        throw;
    }
}

void FbEvents::unregisterEvents()
{
    releaseFired();
    for (Block *b : m_blocks) {
        if (m_connection.isConnected())
            b->cancel();
        else {
            Firebird::IEvents *e = nullptr;
            {
                QMutexLocker lock(&b->mutex);
                b->owner = nullptr;
                e = std::exchange(b->events, nullptr);
            }
            if (e)
                e->release();
        }
        b->release();
    }
    m_blocks.clear();
}

void FbEvents::deliver(Block *block)
{
    if (std::find(m_blocks.begin(), m_blocks.end(), block) == m_blocks.end())
        return; // unregistered meanwhile
    QList<QPair<QString, int>> counted;
    {
        QMutexLocker lock(&block->mutex);
        const unsigned char *old = reinterpret_cast<const unsigned char *>(block->buffer.constData());
        const unsigned char *now = reinterpret_cast<const unsigned char *>(block->result.constData());
        qsizetype p = 1;
        for (const QString &name : std::as_const(block->names)) {
            const int len = old[p];
            p += 1 + len;
            quint32 a = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                a |= quint32(old[p + k]) << (8 * k);
                b |= quint32(now[p + k]) << (8 * k);
            }
            p += 4;
            if (b > a)
                counted.append({name, int(b - a)});
        }
        block->buffer = block->result;
    }
    // The first delivery only reports the counts as they stood when registering.
    const bool initial = block->initial;
    block->initial = false;
    try {
        if (m_connection.isConnected())
            block->queue(m_connection.handle());
    } catch (const DbError &) {
        // A lost attachment: the next statement of the program says so, not the event loop.
    }
    if (initial)
        return;
    for (const auto &f : std::as_const(counted))
        emit eventReceived(f.first, f.second);
}

} // namespace db
