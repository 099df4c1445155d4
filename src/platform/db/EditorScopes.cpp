#include "EditorScopes.h"

#include "FbTransaction.h"

namespace db {

EditorTransaction::EditorTransaction(FbConnection *connection, FbTransaction *borrowed) : m_transaction(borrowed)
{
    if (!borrowed) {
        TransactionOptions o;
        o.isolation = Isolation::Snapshot;
        m_own = std::make_unique<FbTransaction>(connection, o);
        m_transaction = m_own.get();
    }
}

EditorTransaction::~EditorTransaction()
{
    try {
        rollbackOwn();
    } catch (...) {
        // A failing rollback at the end loses nothing that was not lost already.
    }
}

void EditorTransaction::commitOwn()
{
    if (m_own)
        m_own->commit();
}

void EditorTransaction::rollbackOwn()
{
    if (m_own && m_own->isActive())
        m_own->rollback();
}

SavepointScope::SavepointScope(FbTransaction *transaction, const QString &name) : m_transaction(transaction), m_name(name)
{
    if (m_transaction)
        m_transaction->savepoint(m_name);
}

SavepointScope::~SavepointScope()
{
    try {
        finish(true);
    } catch (...) {
        // Left by an exception: the caller's transaction reports its state on its next statement.
    }
}

void SavepointScope::keep() { finish(false); }

void SavepointScope::undo() { finish(true); }

void SavepointScope::finish(bool undoChanges)
{
    FbTransaction *t = m_transaction;
    m_transaction = nullptr;
    if (!t || !t->isActive())
        return;
    if (undoChanges)
        t->rollbackToSavepoint(m_name);
    t->releaseSavepoint(m_name);
}

RecordLockScope::~RecordLockScope() { release(); }

void RecordLockScope::hold(Release release)
{
    this->release();
    m_release = std::move(release);
}

void RecordLockScope::release() noexcept
{
    Release r = std::move(m_release);
    m_release = nullptr;
    if (!r)
        return;
    try {
        r();
    } catch (...) {
        // A lock that cannot be released ends with the connection.
    }
}

} // namespace db
