#include "ReportError.h"

namespace report {

ReportError::ReportError(const QString &message) : FeroltException(message, Deferred{})
{
    record();
}

ReportError::ReportError(const QString &message, Deferred) : FeroltException(message, Deferred{}) {}

DefinitionFormatError::DefinitionFormatError(const QString &message) : ReportError(message, Deferred{})
{
    record();
}

} // namespace report
