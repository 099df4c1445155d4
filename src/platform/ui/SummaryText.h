#pragma once

#include <QStringList>

class QTextEdit;

namespace ferolt::ui {

// Shows a wizard's summary lines with one column of values: a label's run of tabs ends where the
// widest label's does, whatever the font and the number of tabs the line was written with.
void setSummaryLines(QTextEdit *memo, const QStringList &lines);

} // namespace ferolt::ui
