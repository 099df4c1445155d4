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

// Raised when a script of a report fails or runs beyond its time budget: the run stops. Names the
// calculation or event (its component's name, or the handler's name) and the line (0: unknown).
class ReportScriptError : public ReportError
{
public:
    ReportScriptError(const QString &message, const QString &scriptName, int line, bool timedOut);
    QString className() const override { return QStringLiteral("EReportScriptError"); }
    const QString &scriptName() const { return m_scriptName; }
    int line() const { return m_line; }
    bool timedOut() const { return m_timedOut; }

private:
    QString m_scriptName;
    int m_line;
    bool m_timedOut;
};

} // namespace report
