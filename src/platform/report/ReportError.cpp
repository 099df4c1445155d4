/*
 * Each class's public constructor hands Deferred to its base, which then only stores the message,
 * and calls record() in its own body, where virtual calls such as className() already reach that
 * class.
 */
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

ReportScriptError::ReportScriptError(const QString &message, const QString &scriptName, int line, bool timedOut)
    : ReportError(message, Deferred{}), m_scriptName(scriptName), m_line(line), m_timedOut(timedOut)
{
    record();
}

} // namespace report
