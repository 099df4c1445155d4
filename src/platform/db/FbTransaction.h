#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace Firebird {
class ITransaction;
}

namespace db {
namespace fb {
class Status;
}

class FbConnection;
class FbQuery;

enum class Isolation {
    ReadCommitted,          // sees what others committed (record versions)
    Snapshot,               // "concurrency": one stable view for the whole transaction
    SnapshotTableStability, // "consistency"
};

// Seconds a waiting transaction waits for a row another one holds. Not for ever: the holder may
// be another transaction of this program on the same thread (an open editor's), which cannot
// end while this one waits.
inline constexpr int DefaultLockTimeout = 5;

// Milliseconds an auto-committing transaction stays open after its last use: long enough that one
// step of the user's work runs in it, short enough that the engine can soon clean up behind it.
inline constexpr int IdleEndMs = 1000;

struct TransactionOptions
{
    Isolation isolation = Isolation::ReadCommitted;
    bool wait = true; // false: a row another transaction holds fails at once (lock conflict)
    int lockTimeout = DefaultLockTimeout; // seconds to wait for a lock, 0: as long as it takes
    bool readOnly = false;
    // A write outside an explicitly started transaction is committed at once (commit retaining).
    bool autoCommit = false;
    // Read committed only: read the last committed version of a row another transaction changes;
    // off, such a read waits for that transaction (and a no-wait read meets a lock conflict).
    bool recordVersion = true;
};

// A transaction on one connection. Queries start it when they need it; with auto-commit on and
// no explicit start, each write is committed at once, as the user interface's main transaction
// does it.
class FbTransaction : public QObject
{
    Q_OBJECT
public:
    explicit FbTransaction(FbConnection *connection = nullptr, const TransactionOptions &options = {},
                           QObject *parent = nullptr);
    ~FbTransaction() override;

    FbConnection *connection() const { return m_connection; }
    void setConnection(FbConnection *connection);
    const TransactionOptions &options() const { return m_options; }
    void setOptions(const TransactionOptions &options); // takes effect at the next start
    bool autoCommit() const { return m_options.autoCommit; }
    void setAutoCommit(bool on) { m_options.autoCommit = on; }

    // Starts it explicitly (ends auto-commit until commit or rollback); an implicitly running
    // transaction becomes explicit.
    void start();
    void commit();
    // A commit in two halves, so that its wait for the disk overlaps the caller's own work:
    // startCommit() hands the engine's commit to a worker thread, finishCommit() waits for it and
    // ends as commit() would (a commit that failed throws and leaves the transaction active).
    // Until then the transaction counts as active and every other call on it waits first. The
    // worker calls the client library alone: the library serialises the calls on one attachment,
    // and none of this layer's objects is touched off the caller's thread.
    void startCommit();
    void finishCommit();
    bool commitPending() const { return m_pending != nullptr; }
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    bool isActive() const { return m_handle != nullptr; }
    // Started by start() rather than by a query.
    bool isExplicit() const { return m_explicit; }

    // Savepoints by name ("SAVEPOINT X", "ROLLBACK TO X", "RELEASE SAVEPOINT X"); the name must be
    // a plain identifier.
    void savepoint(const QString &name);
    void rollbackToSavepoint(const QString &name);
    void releaseSavepoint(const QString &name);

    // Work outside the database done inside this transaction (a file moved, a file removed): its
    // way back runs when the transaction or a savepoint set before it is rolled back, newest
    // first; a commit drops it. Only the savepoints set through savepoint() count.
    void beimRollback(std::function<void()> undo);

    // Ends a transaction that queries started implicitly and that no open cursor uses any more,
    // so a long idle session does not hold back the engine's garbage collection. An auto-committing
    // one does so by itself when its thread's event loop has run IdleEndMs (at most twice that)
    // after its last use with no cursor open in it.
    void endIfIdle();

    // --- used by the layer's own classes
    // The running transaction, started implicitly when needed.
    Firebird::ITransaction *handle();
    // After a write: commits when auto-commit applies.
    void afterWrite();
    void registerQuery(FbQuery *query);
    void unregisterQuery(FbQuery *query);
    // The connection is going away.
    void connectionClosing();

signals:
    void started();
    void committed();
    void rolledBack();

private:
    void startHandle();
    void endQueries();
    void finish(bool commit);
    void ended(fb::Status &status, bool commit);
    void savepointStatement(const char *prefix, const QString &name);
    void endWhenIdle();

    FbConnection *m_connection = nullptr;
    TransactionOptions m_options;
    Firebird::ITransaction *m_handle = nullptr;
    bool m_explicit = false;
    bool m_endQueued = false;
    bool m_usedSinceQueued = false;
    std::vector<FbQuery *> m_queries; // queries with an open result set in this transaction
    struct PendingCommit;
    std::unique_ptr<PendingCommit> m_pending;
    struct UndoEntry
    {
        QString savepoint;           // a marker when set
        std::function<void()> undo;  // else the way back
    };
    std::vector<UndoEntry> m_undo;
    void runUndo(size_t from);
};

} // namespace db
