/*
 * Wraps one engine transaction that starts on first need: handle() opens it, and commit, rollback
 * or destruction ends it. Three things hang on the handle: the open queries, which are ended
 * before it goes; a possible commit on a worker thread, which is settled before the handle is used
 * again; and a list of undo entries. That list mixes savepoint markers and ways back in the order
 * they were added, so undoing is a walk from its end. With auto-commit on, a write commits
 * retaining and a timer later ends the transaction properly.
 */
#include "FbTransaction.h"

#include "DbError.h"
#include "FbApi.h"
#include "FbConnection.h"
#include "FbQuery.h"

#include "platform/core/BesideWork.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <algorithm>
#include <future>
#include <ibase.h>

namespace db {

// Lives on the heap behind a unique_ptr so that the status keeps its address while the worker
// writes through a raw pointer to it; moving m_pending moves only the pointer.
struct FbTransaction::PendingCommit
{
    fb::Status status; // written by the worker, read once it is done
    std::future<void> done;
};

FbTransaction::FbTransaction(FbConnection *connection, const TransactionOptions &options, QObject *parent)
    : QObject(parent), m_options(options)
{
    setConnection(connection);
}

FbTransaction::~FbTransaction()
{
    // No exception may leave a destructor, and finishCommit() throws when the engine refused the
    // commit.
    try {
        finishCommit();
    } catch (...) {
        // A commit that failed leaves the handle: it is rolled back below.
    }
    if (m_handle) {
        endQueries();
        fb::Status st;
        m_handle->rollback(&st);
        // A rollback that succeeds uses up the interface, so only a failed one is released by
        // hand.
        if (st.failed())
            m_handle->release();
        m_handle = nullptr;
    }
    if (m_connection)
        m_connection->unregisterTransaction(this);
}

void FbTransaction::setConnection(FbConnection *connection)
{
    if (connection == m_connection)
        return;
    // A handle belongs to the attachment it was started on. The check comes before the old
    // connection is unregistered, so a refused change leaves everything as it was. Null is
    // accepted and detaches the transaction.
    if (m_handle)
        throw DbError(QStringLiteral("Die Verbindung einer laufenden Transaktion kann nicht gewechselt werden"));
    if (m_connection)
        m_connection->unregisterTransaction(this);
    m_connection = connection;
    if (m_connection)
        m_connection->registerTransaction(this);
}

void FbTransaction::setOptions(const TransactionOptions &options) { m_options = options; }

void FbTransaction::startHandle()
{
    if (!m_connection || !m_connection->isConnected())
        throw DbError(QStringLiteral("Die Transaktion hat keine verbundene Datenbank"));
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(m_options.readOnly ? isc_tpb_read : isc_tpb_write));
    switch (m_options.isolation) {
    case Isolation::ReadCommitted:
        tpb.append(char(isc_tpb_read_committed));
        tpb.append(char(m_options.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version));
        break;
    case Isolation::Snapshot: tpb.append(char(isc_tpb_concurrency)); break;
    case Isolation::SnapshotTableStability: tpb.append(char(isc_tpb_consistency)); break;
    }
    tpb.append(char(m_options.wait ? isc_tpb_wait : isc_tpb_nowait));
    // The timeout is written as tag, length 4 and the value with its low byte first: 300 seconds
    // become 2C 01 00 00. It is left out for a no-wait transaction and for 0.
    if (m_options.wait && m_options.lockTimeout > 0) {
        tpb.append(char(isc_tpb_lock_timeout));
        tpb.append(char(4));
        const quint32 t = quint32(m_options.lockTimeout);
        for (int i = 0; i < 4; ++i)
            tpb.append(char((t >> (8 * i)) & 0xff));
    }
    fb::Status st;
    m_handle = m_connection->handle()->startTransaction(&st, unsigned(tpb.size()),
                                                        reinterpret_cast<const unsigned char *>(tpb.constData()));
    // Cleared before check() reports the error, so isActive() stays false after a failed start.
    if (st.failed())
        m_handle = nullptr;
    st.check(m_connection);
    emit started();
}

// If a pending commit failed, the error comes out here, at the next use. The handle is kept then,
// so a further call goes on in the same transaction.
Firebird::ITransaction *FbTransaction::handle()
{
    if (m_pending)
        finishCommit();
    if (!m_handle)
        startHandle();
    return m_handle;
}

void FbTransaction::start()
{
    if (m_pending)
        finishCommit();
    if (!m_handle)
        startHandle();
    // Set last: a start that throws does not leave the transaction marked explicit.
    m_explicit = true;
}

void FbTransaction::endQueries()
{
    // Queries unregister themselves while they end.
    while (!m_queries.empty())
        m_queries.back()->transactionEnding();
}

void FbTransaction::finish(bool commit)
{
    finishCommit();
    // With nothing running, commit and rollback only drop the explicit mark and emit no signal.
    if (!m_handle) {
        m_explicit = false;
        return;
    }
    endQueries();
    fb::Status st;
    if (commit)
        m_handle->commit(&st);
    else
        m_handle->rollback(&st);
    ended(st, commit);
}

// Shared end of commit, rollback and the threaded commit. A failed commit throws at check() with
// handle, explicit mark and undo entries untouched, so the caller can still roll back. A rollback
// runs the undo entries before check(), so they run even if the engine reports an error.
void FbTransaction::ended(fb::Status &st, bool commit)
{
    if (!commit) {
        // The database's part is undone (or lost with the connection); so is the rest.
        runUndo(0);
        if (st.failed()) {
            // A rollback that fails leaves nothing to keep.
            m_handle->release();
            m_handle = nullptr;
            m_explicit = false;
        }
    }
    st.check(m_connection);
    m_handle = nullptr;
    m_explicit = false;
    if (commit)
        m_undo.clear();
    if (commit)
        emit committed();
    else
        emit rolledBack();
}

void FbTransaction::commit() { finish(true); }
void FbTransaction::rollback() { finish(false); }

void FbTransaction::startCommit()
{
    finishCommit();
    if (!m_handle)
        return;
    // Done here and not in the task, because ending queries changes m_queries and the query
    // objects.
    endQueries();
    auto pending = std::make_unique<PendingCommit>();
    // The task lives with the worker until it has run: the caller may wait and go before it returns.
    auto task = std::make_shared<std::packaged_task<void()>>(
        [handle = m_handle, status = pending->status.get()] { handle->commit(status); });
    pending->done = task->get_future();
    beside::run([task] { (*task)(); }, true);
    m_pending = std::move(pending);
}

void FbTransaction::finishCommit()
{
    if (!m_pending)
        return;
    // Taken out of the member first: ended() may throw or emit committed(), and a slot that calls
    // handle() must not find the commit still pending. The local pointer keeps the status alive
    // until ended() has read it.
    const std::unique_ptr<PendingCommit> pending = std::move(m_pending);
    pending->done.wait();
    ended(pending->status, true);
}

// The handle stays valid, so neither the queries nor the explicit mark are touched. Savepoint
// markers are dropped along with the ways back.
void FbTransaction::commitRetaining()
{
    finishCommit();
    if (!m_handle)
        return;
    fb::Status st;
    m_handle->commitRetaining(&st);
    st.check(m_connection);
    m_undo.clear();
    emit committed();
}

void FbTransaction::rollbackRetaining()
{
    finishCommit();
    if (!m_handle)
        return;
    fb::Status st;
    m_handle->rollbackRetaining(&st);
    // An error leaves here before runUndo(), so the entries stay for a later rollback.
    st.check(m_connection);
    runUndo(0);
    emit rolledBack();
}

void FbTransaction::afterWrite()
{
    if (m_options.autoCommit && !m_explicit && m_handle) {
        commitRetaining();
        // Does nothing while a query is still registered; unregisterQuery() asks again when the
        // last one goes.
        endWhenIdle();
    }
}

// Commit retaining keeps the transaction's snapshot: open for the whole session, it kept every
// old row version the merges of the kept sums left, and each showing read them again.
void FbTransaction::endWhenIdle()
{
    if (!m_options.autoCommit || m_explicit || !m_handle || !m_queries.empty())
        return;
    // One timer at a time: further use is only noted, and the timer renews itself when it fires.
    // Queued at 0 ms and used at 400 ms, it fires at 1000, queues again and ends the transaction
    // at 2000.
    if (m_endQueued) {
        m_usedSinceQueued = true;
        return;
    }
    // A thread without an event loop keeps it as before.
    if (!QAbstractEventDispatcher::instance(thread()))
        return;
    m_endQueued = true;
    m_usedSinceQueued = false;
    // With this as context object, the timer's call is dropped if the transaction is destroyed
    // first.
    QTimer::singleShot(IdleEndMs, this, [this] {
        m_endQueued = false;
        if (m_usedSinceQueued) {
            endWhenIdle();
            return;
        }
        if (!m_options.autoCommit)
            return;
        try {
            endIfIdle();
        } catch (const std::exception &) {
            // A lost connection: the next statement reports it.
        }
    });
}

void FbTransaction::endIfIdle()
{
    // A pending commit is already ending the transaction; waiting for it here would block the
    // event loop.
    if (m_pending)
        return;
    if (m_handle && !m_explicit && m_queries.empty())
        commit();
}

void FbTransaction::savepointStatement(const char *prefix, const QString &name)
{
    const QString n = name.trimmed();
    // A savepoint name cannot be passed as a parameter and goes into the statement text, so
    // anything but a plain identifier is refused.
    if (!fb::isPlainIdentifier(n))
        throw DbError(QStringLiteral("Ungültiger Name eines Sicherungspunkts: '%1'").arg(name));
    const QByteArray text = QByteArray(prefix) + n.toUtf8();
    fb::Status st;
    // Comes before m_connection is used: it throws when there is no handle and no connected
    // database.
    Firebird::ITransaction *tra = handle();
    m_connection->handle()->execute(&st, tra, 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
    st.check(m_connection);
}

void FbTransaction::savepoint(const QString &name)
{
    savepointStatement("SAVEPOINT ", name);
    // Added only after the engine accepted the savepoint. Upper case, because unquoted identifiers
    // ignore case: "sp1" and "SP1" must find the same marker.
    m_undo.push_back({name.trimmed().toUpper(), {}});
}

namespace {
// Searches from the newest entry, since a name can be set more than once. Returns entries.size()
// when there is no such marker.
template <class Entries>
size_t lastMarker(const Entries &entries, const QString &name)
{
    const QString n = name.trimmed().toUpper();
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].savepoint == n)
            return i;
    return entries.size();
}
} // namespace

void FbTransaction::rollbackToSavepoint(const QString &name)
{
    savepointStatement("ROLLBACK TO SAVEPOINT ", name);
    // The savepoint stays; what was done after it goes back.
    const size_t marker = lastMarker(m_undo, name);
    // Starts behind the marker to keep it. With entries A, undo1, B, undo2, going back to A runs
    // undo2, then undo1, and leaves A.
    if (marker < m_undo.size())
        runUndo(marker + 1);
}

void FbTransaction::releaseSavepoint(const QString &name)
{
    savepointStatement("RELEASE SAVEPOINT ", name);
    // Its ways back now belong to the enclosing scope.
    const size_t marker = lastMarker(m_undo, name);
    if (marker < m_undo.size())
        m_undo.erase(m_undo.begin() + std::ptrdiff_t(marker));
}

void FbTransaction::beimRollback(std::function<void()> undo)
{
    if (undo)
        m_undo.push_back({QString(), std::move(undo)});
}

void FbTransaction::runUndo(size_t from)
{
    // Entries after 'from' go: the ways back run newest first, later savepoints are gone anyway.
    from = std::min(from, m_undo.size());
    // Copied out and removed from m_undo before the first call, so a way back that adds entries
    // does not disturb the loop.
    std::vector<UndoEntry> pending(m_undo.begin() + std::ptrdiff_t(from), m_undo.end());
    m_undo.resize(from);
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        if (it->undo)
            it->undo();
}

void FbTransaction::registerQuery(FbQuery *query)
{
    if (std::find(m_queries.begin(), m_queries.end(), query) == m_queries.end())
        m_queries.push_back(query);
    // Counts as use only while a timer is queued; otherwise there is nothing to postpone.
    m_usedSinceQueued = m_endQueued;
}

void FbTransaction::unregisterQuery(FbQuery *query)
{
    m_queries.erase(std::remove(m_queries.begin(), m_queries.end(), query), m_queries.end());
    endWhenIdle();
}

// Ends like the destructor, without signals and without reporting a failed rollback, but the
// object lives on and so its state is reset.
void FbTransaction::connectionClosing()
{
    try {
        finishCommit();
    } catch (const std::exception &) {
        // A commit that failed leaves the handle: it is rolled back below.
    }
    if (!m_handle)
        return;
    endQueries();
    fb::Status st;
    m_handle->rollback(&st);
    if (st.failed())
        m_handle->release();
    m_handle = nullptr;
    m_explicit = false;
}

} // namespace db
