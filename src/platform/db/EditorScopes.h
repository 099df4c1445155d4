#pragma once

// What every editor does around its dialog: work in the caller's transaction or in a snapshot
// of its own, mark a savepoint in a borrowed one, and hold a record lock while the dialog is
// open. Each scope undoes itself on every path out (return or exception) unless kept.

#include <QString>
#include <functional>
#include <memory>

namespace db {

class FbConnection;
class FbTransaction;

// The caller's transaction, or (without one) a snapshot transaction of the editor's own that
// is rolled back unless committed.
class EditorTransaction
{
public:
    EditorTransaction(FbConnection *connection, FbTransaction *borrowed);
    ~EditorTransaction();
    EditorTransaction(const EditorTransaction &) = delete;
    EditorTransaction &operator=(const EditorTransaction &) = delete;

    FbTransaction *get() const { return m_transaction; }
    FbTransaction *operator->() const { return m_transaction; }
    bool owned() const { return m_own != nullptr; }
    // The own transaction; null when borrowed.
    FbTransaction *own() const { return m_own.get(); }
    // The caller's; null when the editor has its own.
    FbTransaction *borrowed() const { return m_own ? nullptr : m_transaction; }
    // Commits the own transaction; a borrowed one is the caller's to commit.
    void commitOwn();
    // Rolls the own transaction back when it runs.
    void rollbackOwn();

private:
    std::unique_ptr<FbTransaction> m_own;
    FbTransaction *m_transaction;
};

// A savepoint in a borrowed transaction: the scope's changes are undone (rolled back to the
// savepoint) unless keep() is called; the savepoint is released either way. Without a
// transaction it does nothing.
class SavepointScope
{
public:
    SavepointScope(FbTransaction *transaction, const QString &name);
    ~SavepointScope();
    SavepointScope(const SavepointScope &) = delete;
    SavepointScope &operator=(const SavepointScope &) = delete;

    // The changes stay; the savepoint is released.
    void keep();
    // The changes go now; the savepoint is released.
    void undo();

private:
    void finish(bool undoChanges);

    FbTransaction *m_transaction;
    QString m_name;
};

// A record lock taken for an editor: released when the scope ends, if it was taken.
class RecordLockScope
{
public:
    using Release = std::function<void()>;
    RecordLockScope() = default;
    explicit RecordLockScope(Release release) : m_release(std::move(release)) {}
    ~RecordLockScope();
    RecordLockScope(const RecordLockScope &) = delete;
    RecordLockScope &operator=(const RecordLockScope &) = delete;

    // Takes the lock over (after a successful lock test).
    void hold(Release release);
    bool held() const { return bool(m_release); }
    // Releases it now.
    void release() noexcept;

private:
    Release m_release;
};

} // namespace db
