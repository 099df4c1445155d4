/*
 * Sets and reads a control's colour through its palette; one type test picks the role for both
 * directions, so the colour set here is the one read back.
 */
#include "WinColor.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace ferolt::ui {

namespace {
bool editsText(const QWidget *w)
{
    // List boxes and multi-line edits match through QAbstractScrollArea.
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}
} // namespace

void setControlColor(QWidget *control, const QColor &color)
{
    if (!control)
        return;
    QPalette p = control->palette();
    if (editsText(control)) {
        p.setColor(QPalette::Base, color);
        if (qobject_cast<QComboBox *>(control))
            p.setColor(QPalette::Button, color);
    } else {
        p.setColor(QPalette::Window, color);
        if (qobject_cast<QAbstractButton *>(control))
            p.setColor(QPalette::Button, color);
        // Without this a plain child widget would not paint its Window colour, and its parent
        // would show through.
        control->setAutoFillBackground(true);
    }
    control->setPalette(p);
}

QColor controlColor(const QWidget *control)
{
    if (!control)
        return QColor();
    return control->palette().color(editsText(control) ? QPalette::Base : QPalette::Window);
}

} // namespace ferolt::ui
