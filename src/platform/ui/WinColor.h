#pragma once

#include <QColor>

class QWidget;

namespace ferolt::ui {

// The program stores colours as integers 0x00BBGGRR (red in the low byte).
inline QColor fromWinColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int toWinColor(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Gives a control the colour of its editing area (edits, combo and list boxes) or, for other
// controls, of its background.
void setControlColor(QWidget *control, const QColor &color);
// The colour setControlColor() would change.
QColor controlColor(const QWidget *control);

} // namespace ferolt::ui
