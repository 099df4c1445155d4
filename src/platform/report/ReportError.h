#pragma once

#include "platform/core/FeroltException.h"

namespace report {

// Raised by the report model: an unknown property or kind, a value that does not fit, a name
// already taken.
class ReportError : public FeroltException
{
public:
    explicit ReportError(const QString &message);
    QString className() const override { return QStringLiteral("EReportError"); }

protected:
    ReportError(const QString &message, Deferred);
};

// Raised when a definition body is not in this program's format (or is damaged). Nothing of it
// has been taken into the report.
class DefinitionFormatError : public ReportError
{
public:
    explicit DefinitionFormatError(const QString &message);
    QString className() const override { return QStringLiteral("EReportDefinitionError"); }
};

} // namespace report
