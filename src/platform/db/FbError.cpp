/*
 * Classifies engine errors by their codes and announces those that point to a damaged database.
 * The counter is atomic, while the single observer is guarded by a mutex, so errors may be noted
 * from several threads.
 */
#include "FbError.h"

#include <QMutex>

#include <atomic>

namespace db {

namespace {
QMutex observerMutex;
ConsistencyErrorObserver observerOf;
std::atomic<quint64> consistencyErrors{0};

// bug check, database corrupt, file not a database, corrupted, checksum on a page, damaged file,
// wrong page type
constexpr qint64 ConsistencyCodes[] = {335544333, 335544335, 335544323, 335544404, 335544405, 335544649, 335544650};
} // namespace

bool FbError::isConsistencyError() const
{
    for (qint64 code : ConsistencyCodes)
        if (hasCode(code))
            return true;
    return false;
}

// Replaces the observer set before; an empty one ends the notifications, while counting goes on.
void setConsistencyErrorObserver(ConsistencyErrorObserver observer)
{
    QMutexLocker lock(&observerMutex);
    observerOf = std::move(observer);
}

quint64 consistencyErrorCount() { return consistencyErrors.load(); }

void noteConsistencyError(const FbError &error)
{
    ++consistencyErrors;
    // Copied under the lock but called outside it, as an observer that set a new one would
    // otherwise block on the mutex.
    ConsistencyErrorObserver observer;
    {
        QMutexLocker lock(&observerMutex);
        observer = observerOf;
    }
    if (observer)
        observer(error);
}

FbError::FbError(const QString &message, const QList<qint64> &codes, const QStringList &arguments, int sqlCode,
                 const QString &sqlState)
    : DbError(message, Deferred{}), m_codes(codes), m_arguments(arguments), m_sqlCode(sqlCode), m_sqlState(sqlState)
{
}

// An empty name accepts any constraint; otherwise one error argument must equal it entirely,
// ignoring case.
bool FbError::isUniqueViolation(const QString &constraint) const
{
    if (!hasCode(UniqueKeyViolation) && !hasCode(NoDuplicates))
        return false;
    return constraint.isEmpty() || m_arguments.contains(constraint, Qt::CaseInsensitive);
}

bool FbError::isForeignKeyViolation(const QString &constraint) const
{
    if (!hasCode(ForeignKeyViolation))
        return false;
    return constraint.isEmpty() || m_arguments.contains(constraint, Qt::CaseInsensitive);
}

} // namespace db
