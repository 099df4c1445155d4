#include "TimeEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ferolt::ui {

TimeEdit::TimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
}

void TimeEdit::keyPressEvent(QKeyEvent *event)
{
    // Typing over the whole text starts again at the hours; the sections then fill as typed.
    const QLineEdit *e = lineEdit();
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isDigit() && e->hasSelectedText() && e->selectedText() == e->text()
        && sectionCount() > 1)
        setSelectedSection(sectionAt(0));
    QTimeEdit::keyPressEvent(event);
}

} // namespace ferolt::ui
