#pragma once

#include <QStringList>

class QWidget;

namespace testsupport {

// Renders a shown window (QWidget::grab) and lists what a person could not read in it, one line
// per fault: every visible label, button, header section, group-box title and tab title whose
// text does not fit its rectangle (measured with the font's metrics, with word wrap where the
// widget wraps) or that its container cuts, a tab only a scroll arrow reaches, and every enabled
// button whose caption stands out from its body by a contrast of less than 4.5. Empty when all
// is legible.
QStringList unreadableTexts(QWidget *window);

} // namespace testsupport
