#pragma once

#include <QMap>
#include <QStringList>

class QTextEdit;

namespace testsupport {

// The x positions at which the values of a shown summary start (the first character after a
// line's run of tabs), each with the labels of its lines: one key when every value stands in
// one column.
QMap<int, QStringList> summaryValueColumns(QTextEdit *summary);
// The same as one line per column, for a failure's message.
QString describeColumns(const QMap<int, QStringList> &columns);

} // namespace testsupport
