#pragma once

// The body of a template file: UTF-8 XML of this program's own, root element "FeroltReport"
// with its format name and version. Every object is written with its kind, names and tag and
// its properties by name (lengths in millimetres, rich text as the rich-text layer's bytes and
// pictures as their PNG or JPEG bytes, both in base64, code as text). Properties this version
// does not know are kept on their object and written back.

#include <QByteArray>

namespace report {

class Report;

inline constexpr const char *DefinitionRootElement = "FeroltReport";
inline constexpr const char *DefinitionFormatName = "Ferolt-Berichtsdefinition";
inline constexpr int DefinitionFormatVersion = 1;

QByteArray writeDefinition(const Report &report);
// Reads a body into an empty report. Raises DefinitionFormatError for anything that is not
// a complete definition of this format; the report may then hold part of it, so callers read
// into a report of their own first (ReportTemplate does).
void readDefinition(const QByteArray &body, Report &into);

} // namespace report
