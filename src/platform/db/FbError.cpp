#include "FbError.h"

namespace db {

FbError::FbError(const QString &message, const QList<qint64> &codes, const QStringList &arguments, int sqlCode,
                 const QString &sqlState)
    : DbError(message, Deferred{}), m_codes(codes), m_arguments(arguments), m_sqlCode(sqlCode), m_sqlState(sqlState)
{
}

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
