#pragma once

// The appointments of a period written to a file: a spreadsheet (BIFF8 through the workbook
// writer), a text (UTF-8, tab separated), an HTML table or XML. Each occurrence is one entry
// headed "Termin 1", "Termin 2", ...; a period without entries writes no file.

#include <QDateTime>
#include <QString>
#include <functional>

namespace scheduler {

class SchedulerStorage;
struct SchedulerEvent;

enum class ExportKind { Spreadsheet = 0, Text = 1, Html = 2, Xml = 3 };

// The file's extension of a kind ("xls", "txt", "html", "xml").
QString exportExtension(ExportKind kind);
// False (and no file) when the period holds no entry or the file cannot be written (the reason in error).
// With visible, only the entries it accepts (those the user may see) are written.
bool exportOccurrences(const SchedulerStorage &storage, const QDateTime &from, const QDateTime &to, ExportKind kind,
                       const QString &fileName, QString *error = nullptr,
                       const std::function<bool(const SchedulerEvent &)> &visible = {});

} // namespace scheduler
