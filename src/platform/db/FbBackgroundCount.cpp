#include "FbBackgroundCount.h"

#include "FbApi.h"
#include "FbQuery.h"
#include "FbTransaction.h"

#include <QPointer>
#include <QScopeGuard>
#include <mutex>
#include <thread>

namespace db {

struct FbBackgroundCount::Job
{
    quint64 ticket = 0;
    std::thread worker;
    std::mutex mutex;
    Firebird::IAttachment *attachment = nullptr; // while the count runs, for the cancel
    bool cancelled = false;
    bool done = false;

    void cancel()
    {
        std::lock_guard<std::mutex> lock(mutex);
        cancelled = true;
        if (attachment) {
            fb::Status st;
            attachment->cancelOperation(st.get(), fb_cancel_raise);
        }
    }
};

FbBackgroundCount::FbBackgroundCount(QObject *parent) : QObject(parent) {}

FbBackgroundCount::~FbBackgroundCount()
{
    cancel();
    reap(true);
}

quint64 FbBackgroundCount::start(const ConnectionParams &connection, const QString &countSql, const Params &params)
{
    cancel();
    reap(false);
    auto job = std::make_shared<Job>();
    job->ticket = ++m_lastTicket;
    QPointer<FbBackgroundCount> self(this);
    // Only reads: the database's own settings stay as the first attachment left them.
    ConnectionParams reader = connection;
    reader.forcedWrites.reset();
    reader.reservePageSpace.reset();
    job->worker = std::thread([job, reader, countSql, params, self] {
        qint64 rows = -1;
        QString error;
        try {
            FbConnection c;
            c.attach(reader);
            // The cancel's pointer goes before the attachment does, on every path: a count that
            // ends in an error is detached while its stack unwinds, and a cancel must not reach it.
            const auto forget = qScopeGuard([&job] {
                std::lock_guard<std::mutex> lock(job->mutex);
                job->attachment = nullptr;
            });
            {
                std::lock_guard<std::mutex> lock(job->mutex);
                if (!job->cancelled)
                    job->attachment = c.handle();
            }
            if (job->attachment) {
                TransactionOptions o;
                o.isolation = Isolation::Snapshot;
                o.readOnly = true;
                FbTransaction t(&c, o);
                t.start();
                FbCursor q(&c, &t);
                q.sql().setText(countSql);
                for (const auto &p : params)
                    q.param(p.first).setValue(p.second);
                q.open();
                rows = q.eof() ? 0 : q.fieldByIndex(0).asInt64();
                q.close();
                t.commit();
            }
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        bool cancelled;
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            cancelled = job->cancelled;
            job->done = true;
        }
        // A cancelled count says nothing; the owner waits for this thread before it goes.
        if (cancelled || !self)
            return;
        const quint64 ticket = job->ticket;
        QMetaObject::invokeMethod(self.data(), [self, ticket, rows, error] {
            if (!self)
                return;
            if (rows >= 0)
                emit self->counted(ticket, rows);
            else
                emit self->failed(ticket, error);
        }, Qt::QueuedConnection);
    });
    m_jobs.push_back(job);
    return job->ticket;
}

void FbBackgroundCount::cancel()
{
    for (const auto &job : m_jobs)
        job->cancel();
}

bool FbBackgroundCount::isRunning() const
{
    for (const auto &job : m_jobs) {
        std::lock_guard<std::mutex> lock(job->mutex);
        if (!job->cancelled && !job->done)
            return true;
    }
    return false;
}

int FbBackgroundCount::activeWorkers() const
{
    int n = 0;
    for (const auto &job : m_jobs) {
        std::lock_guard<std::mutex> lock(job->mutex);
        n += job->done ? 0 : 1;
    }
    return n;
}

void FbBackgroundCount::reap(bool all)
{
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        bool done;
        {
            std::lock_guard<std::mutex> lock((*it)->mutex);
            done = (*it)->done;
        }
        if (done || all) {
            if ((*it)->worker.joinable())
                (*it)->worker.join();
            it = m_jobs.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace db
