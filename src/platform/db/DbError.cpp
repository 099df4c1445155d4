/*
 * The public constructor calls record() itself; the protected one leaves that out.
 */
#include "DbError.h"

namespace db {

DbError::DbError(const QString &message) : FeroltException(message, Deferred{}) { record(); }

DbError::DbError(const QString &message, Deferred) : FeroltException(message, Deferred{}) {}

} // namespace db
