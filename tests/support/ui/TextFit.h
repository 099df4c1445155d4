#pragma once

#include <QStringList>

class QImage;
class QRect;
class QWidget;

namespace testsupport {

// Renders a shown window (QWidget::grab) and lists what a person could not read in it, one line
// per fault: every visible label, button, header section, group-box title and tab title whose
// text does not fit its rectangle (measured with the font's metrics, with word wrap where the
// widget wraps) or that its container cuts, a tab only a scroll arrow reaches, and every enabled
// button whose caption stands out from its body by a contrast of less than 4.5. Empty when all
// is legible.
QStringList unreadableTexts(QWidget *window);

// The contrast of a text on its body in a rectangle of a rendered image: the body is the
// rectangle's commonest colour, the text the colour that stands out from it most.
double renderedContrast(const QImage &image, const QRect &r);

} // namespace testsupport
