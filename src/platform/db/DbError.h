#pragma once

#include "platform/core/FeroltException.h"

namespace db {

// Errors of the data layer that are not reported by a database engine: an unknown field or
// parameter name, a dataset in the wrong state, a value that does not convert.
class DbError : public FeroltException
{
public:
    explicit DbError(const QString &message);
    QString className() const override { return QStringLiteral("EDatabaseError"); }

protected:
    DbError(const QString &message, Deferred);
};

} // namespace db
