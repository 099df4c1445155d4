#pragma once

#include "DbError.h"

#include <QList>

#include <functional>

namespace db {

// An error the Firebird client or server reported, with its status vector: the error codes
// (gds numbers) in order, the string arguments (constraint and table names), the SQL code. The
// message is the engine's text followed by a line "Fehlercode: " with the codes.
class FbError : public DbError
{
public:
    static constexpr qint64 LockConflict = 335544345;   // lock conflict on no wait transaction
    static constexpr qint64 Deadlock = 335544336;       // deadlock / update conflict
    static constexpr qint64 UpdateConflict = 335544451; // update conflicts with concurrent update
    static constexpr qint64 UniqueKeyViolation = 335544665;
    static constexpr qint64 NoDuplicates = 335544349;   // duplicate value in a unique index
    static constexpr qint64 ForeignKeyViolation = 335544466;
    static constexpr qint64 Cancelled = 335544794;      // operation was cancelled
    static constexpr qint64 LoginRefused = 335544472;   // user name and password are not defined

    FbError(const QString &message, const QList<qint64> &codes, const QStringList &arguments, int sqlCode,
            const QString &sqlState);

    QString className() const override { return QStringLiteral("EIB_ISCError"); }

    // The first error code (ERRCODE of the original error events), 0 when none.
    qint64 errorCode() const { return m_codes.isEmpty() ? 0 : m_codes.first(); }
    const QList<qint64> &codes() const { return m_codes; }
    bool hasCode(qint64 code) const { return m_codes.contains(code); }
    const QStringList &arguments() const { return m_arguments; }
    int sqlCode() const { return m_sqlCode; }
    const QString &sqlState() const { return m_sqlState; }

    // A lock the engine could not get at once ("lock conflict on no wait transaction"), as when
    // another transaction holds the table.
    bool isLockConflict() const { return hasCode(LockConflict); }
    // A deadlock or update conflict: the row is held by an uncommitted transaction (met without
    // waiting; Firebird 3 reports that so) or was changed by one that committed after this
    // snapshot began.
    bool isDeadlock() const { return !isLockConflict() && hasCode(Deadlock); }
    // Empty constraint: any unique violation.
    bool isUniqueViolation(const QString &constraint = {}) const;
    bool isForeignKeyViolation(const QString &constraint = {}) const;
    // A post that met a value already taken: the unique key, or another workstation's uncommitted
    // row (lock or update conflict), as when two workstations draw the same number.
    bool isTakenByAnother(const QString &uniqueKey) const
    {
        return isUniqueViolation(uniqueKey) || isLockConflict() || isDeadlock() || hasCode(UpdateConflict);
    }
    // The engine found its own data inconsistent: an internal bug-check, a damaged page or a
    // file that is no sound database. Nothing the user typed causes it; a backup is the remedy.
    bool isConsistencyError() const;

private:
    QList<qint64> m_codes;
    QStringList m_arguments;
    int m_sqlCode;
    QString m_sqlState;
};

// Every consistency error the engine reports passes this observer (on the thread that met it)
// before it is raised, also where a caller later catches and only logs it. Empty: none.
using ConsistencyErrorObserver = std::function<void(const FbError &)>;
void setConsistencyErrorObserver(ConsistencyErrorObserver observer);
// Consistency errors met in this process so far.
quint64 consistencyErrorCount();
void noteConsistencyError(const FbError &error);

} // namespace db
