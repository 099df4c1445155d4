#include "FbBackgroundCount.h"

#include "FbApi.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"

#include <QPointer>
#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace db {

namespace {

// Workers' attachments by database.
std::mutex attachmentsMutex;
std::multimap<QString, qint64> &workerAttachments()
{
    static std::multimap<QString, qint64> held;
    return held;
}

// How much lower the workers run than the program.
constexpr int kNiceStep = 10;

std::atomic<int> &idleDetachMs()
{
    static std::atomic<int> ms{60000};
    return ms;
}

} // namespace

void FbBackgroundCount::setIdleDetach(int milliseconds) { idleDetachMs() = milliseconds; }

struct FbBackgroundCount::Worker
{
    // Every worker of the process, for a log-off.
    static std::mutex &allMutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::weak_ptr<Worker>> &all()
    {
        static std::vector<std::weak_ptr<Worker>> workers;
        return workers;
    }

    struct Job
    {
        quint64 ticket = 0;
        ConnectionParams connection;
        QString sql;
        Params params;
    };
    struct Result
    {
        qint64 rows = -1;
        QString error;
    };

    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    Job next; // next.ticket 0: none waiting
    quint64 running = 0;
    bool cancelRunning = false;
    bool stop = false;
    // Asked to close the attachment to this database (a log-off); cleared once closed.
    QString release;
    // The attachment is open and has counted once (its first statement reads the tables' metadata).
    bool warm = false;
    // While a count's statement runs, for the cancel; set and cleared under the mutex, so a
    // cancel reaches neither an attachment being made nor one being detached.
    Firebird::IAttachment *attachment = nullptr;
    // The last counts' results, for wait().
    std::map<quint64, Result> results;

    void keep(quint64 ticket, Result r)
    {
        results[ticket] = std::move(r);
        while (results.size() > 8)
            results.erase(results.begin());
    }

    // Under the mutex: the waiting count goes, the running one is stopped (only the ticket's
    // when one is given).
    void cancelLocked(quint64 ticket = 0)
    {
        if (next.ticket && (!ticket || ticket == next.ticket)) {
            keep(next.ticket, {});
            next = Job();
            ended.notify_all();
        }
        if (running && !cancelRunning && (!ticket || ticket == running)) {
            cancelRunning = true;
            if (attachment) {
                fb::Status st;
                attachment->cancelOperation(st.get(), fb_cancel_raise);
            }
        }
    }

    static qint64 count(FbConnection &c, const Job &job, Worker &w)
    {
        {
            std::lock_guard<std::mutex> lock(w.mutex);
            if (w.cancelRunning)
                return -1;
            w.attachment = c.handle();
        }
        const auto forget = qScopeGuard([&w] {
            std::lock_guard<std::mutex> lock(w.mutex);
            w.attachment = nullptr;
        });
        TransactionOptions o;
        o.isolation = Isolation::Snapshot;
        o.readOnly = true;
        FbTransaction t(&c, o);
        t.start();
        FbCursor q(&c, &t);
        q.sql().setText(job.sql);
        for (const auto &p : job.params)
            q.param(p.first).setValue(p.second);
        q.open();
        const qint64 rows = q.eof() ? 0 : q.fieldByIndex(0).asInt64();
        q.close();
        t.commit();
        return rows;
    }

    // The attachment as the workers' own: announced while open, so it is counted as no user.
    QString heldOn;
    qint64 heldId = -1;
    void announce(FbConnection &c, const QString &database)
    {
        // A transaction of its own, ended at once: the kept attachment holds none open.
        TransactionOptions o;
        o.readOnly = true;
        FbTransaction t(&c, o);
        t.start();
        FbCursor q(&c, &t);
        q.sql().setText(QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE"));
        q.open();
        heldOn = database;
        heldId = q.fieldByIndex(0).asInt64();
        q.close();
        t.commit();
        std::lock_guard<std::mutex> lock(attachmentsMutex);
        workerAttachments().emplace(heldOn, heldId);
    }
    void unannounce()
    {
        std::lock_guard<std::mutex> lock(attachmentsMutex);
        auto range = workerAttachments().equal_range(heldOn);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == heldId) {
                workerAttachments().erase(it);
                break;
            }
        heldId = -1;
    }

    void run(QPointer<FbBackgroundCount> owner)
    {
        // The database works on this thread (an embedded engine): the count gives way to the
        // user's thread that reads and paints the first rows, and takes the cores left idle.
        setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), std::min(getpriority(PRIO_PROCESS, 0) + kNiceStep, 19));
        FbConnection c;
        QString attachedTo;
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                const auto ready = [this] { return stop || next.ticket != 0 || !release.isEmpty(); };
                // An attachment left idle is closed: a list left open holds none for the rest of the session.
                if (c.isConnected()) {
                    if (!wake.wait_for(lock, std::chrono::milliseconds(idleDetachMs().load()), ready)) {
                        lock.unlock();
                        detach(c);
                        continue;
                    }
                } else {
                    wake.wait(lock, ready);
                }
                if (stop)
                    break;
                if (!release.isEmpty()) {
                    const bool mine = release == heldOn;
                    lock.unlock();
                    if (mine && c.isConnected())
                        detach(c);
                    lock.lock();
                    release.clear();
                    ended.notify_all();
                    continue;
                }
                job = std::move(next);
                next = Job();
                running = job.ticket;
                cancelRunning = false;
            }
            Result r;
            // A cancel meant for the count before may still hit this one: it runs once more.
            for (int attempt = 0; attempt < 2; ++attempt) {
                try {
                    // Only reads: the database's own settings stay as the first attachment left them.
                    ConnectionParams reader = job.connection;
                    reader.forcedWrites.reset();
                    reader.reservePageSpace.reset();
                    // A count reads each page once: the engine's small cache does, and spares the memory.
                    reader.pageBuffers = 0;
                    const QString target = reader.connectionString() + QLatin1Char('\n') + reader.user + QLatin1Char('\n') + reader.role;
                    if (c.isConnected() && attachedTo != target)
                        detach(c);
                    const bool kept = c.isConnected();
                    if (!kept) {
                        c.attach(reader);
                        attachedTo = target;
                        announce(c, reader.connectionString());
                    }
                    // A kept attachment the database has ended meanwhile (a shutdown) is made anew.
                    if (kept && attempt == 0) {
                        try {
                            r.rows = count(c, job, *this);
                            r.error.clear();
                            break;
                        } catch (const FbError &e) {
                            std::lock_guard<std::mutex> lock(mutex);
                            // Only a lost attachment (-902: shut down, connection lost) is tried again.
                            if (cancelRunning || e.hasCode(FbError::Cancelled) || e.sqlCode() != -902)
                                throw;
                        }
                        detach(c);
                        continue;
                    }
                    r.rows = count(c, job, *this);
                    r.error.clear();
                    break;
                } catch (const FbError &e) {
                    r = {-1, QString::fromUtf8(e.what())};
                    std::lock_guard<std::mutex> lock(mutex);
                    if (cancelRunning || !e.hasCode(FbError::Cancelled))
                        break;
                } catch (const std::exception &e) {
                    r = {-1, QString::fromUtf8(e.what())};
                    break;
                }
            }
            // An attachment that failed otherwise than by a cancel is made anew for the next count.
            bool cancelled;
            {
                std::lock_guard<std::mutex> lock(mutex);
                cancelled = cancelRunning;
            }
            if (r.rows < 0 && !cancelled && c.isConnected())
                detach(c);
            {
                std::lock_guard<std::mutex> lock(mutex);
                warm = c.isConnected();
                running = 0;
                keep(job.ticket, cancelled ? Result() : r);
            }
            ended.notify_all();
            // A cancelled count says nothing.
            if (cancelled || !owner)
                continue;
            const quint64 ticket = job.ticket;
            const qint64 rows = r.rows;
            const QString error = r.error;
            QMetaObject::invokeMethod(owner.data(), [owner, ticket, rows, error] {
                if (!owner)
                    return;
                if (rows >= 0)
                    emit owner->counted(ticket, rows);
                else
                    emit owner->failed(ticket, error);
            }, Qt::QueuedConnection);
        }
        if (c.isConnected())
            detach(c);
    }

    void detach(FbConnection &c)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            warm = false;
        }
        if (heldId >= 0)
            unannounce();
        try {
            c.detach();
        } catch (const std::exception &) {
            // A broken attachment goes all the same.
        }
    }
};

FbBackgroundCount::FbBackgroundCount(QObject *parent) : QObject(parent), m_worker(std::make_shared<Worker>())
{
    std::lock_guard<std::mutex> lock(Worker::allMutex());
    auto &all = Worker::all();
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto &w) { return w.expired(); }), all.end());
    all.push_back(m_worker);
}

void FbBackgroundCount::detachAll(const QString &connectionString)
{
    std::vector<std::shared_ptr<Worker>> live;
    {
        std::lock_guard<std::mutex> lock(Worker::allMutex());
        for (const auto &w : Worker::all())
            if (auto p = w.lock())
                live.push_back(std::move(p));
    }
    for (const auto &w : live) {
        std::unique_lock<std::mutex> lock(w->mutex);
        if (!w->thread.joinable() || w->stop)
            continue;
        w->cancelLocked();
        w->release = connectionString;
        w->wake.notify_all();
        w->ended.wait(lock, [&w] { return w->release.isEmpty() || w->stop; });
    }
}

FbBackgroundCount::~FbBackgroundCount()
{
    {
        std::lock_guard<std::mutex> lock(m_worker->mutex);
        m_worker->cancelLocked();
        m_worker->stop = true;
    }
    m_worker->wake.notify_all();
    if (m_worker->thread.joinable())
        m_worker->thread.join();
}

quint64 FbBackgroundCount::start(const ConnectionParams &connection, const QString &countSql, const Params &params)
{
    static std::atomic<quint64> lastTicket{0};
    Worker &w = *m_worker;
    quint64 ticket;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.cancelLocked();
        ticket = ++lastTicket;
        w.next = Worker::Job{ticket, connection, countSql, params};
    }
    if (!w.thread.joinable())
        w.thread = std::thread([worker = m_worker, owner = QPointer<FbBackgroundCount>(this)] { worker->run(owner); });
    w.wake.notify_all();
    return ticket;
}

void FbBackgroundCount::cancel(quint64 ticket)
{
    std::lock_guard<std::mutex> lock(m_worker->mutex);
    m_worker->cancelLocked(ticket);
}

qint64 FbBackgroundCount::wait(quint64 ticket, QString *error)
{
    Worker &w = *m_worker;
    std::unique_lock<std::mutex> lock(w.mutex);
    w.ended.wait(lock, [&] { return w.results.count(ticket) || (w.running != ticket && w.next.ticket != ticket); });
    const auto it = w.results.find(ticket);
    if (it == w.results.end())
        return -1;
    if (error)
        *error = it->second.error;
    return it->second.rows;
}

QList<qint64> FbBackgroundCount::attachmentIds(const QString &connectionString)
{
    QList<qint64> ids;
    std::lock_guard<std::mutex> lock(attachmentsMutex);
    auto range = workerAttachments().equal_range(connectionString);
    for (auto it = range.first; it != range.second; ++it)
        ids << it->second;
    return ids;
}

bool FbBackgroundCount::warm() const
{
    std::lock_guard<std::mutex> lock(m_worker->mutex);
    return m_worker->warm;
}

bool FbBackgroundCount::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_worker->mutex);
    return m_worker->next.ticket != 0 || (m_worker->running != 0 && !m_worker->cancelRunning);
}

int FbBackgroundCount::activeWorkers() const
{
    std::lock_guard<std::mutex> lock(m_worker->mutex);
    return (m_worker->next.ticket != 0 ? 1 : 0) + (m_worker->running != 0 ? 1 : 0);
}

} // namespace db
