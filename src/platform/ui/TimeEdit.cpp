#include "TimeEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace ferolt::ui {

namespace {

// Hours and minutes of a text written as a whole time; false for anything else.
bool zeitTeile(const QString &text, int &stunde, int &minute)
{
    static const QRegularExpression mitDoppelpunkt(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    static const QRegularExpression ohne(QStringLiteral("^(\\d{2})(\\d{2})$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = mitDoppelpunkt.match(t);
    if (!m.hasMatch())
        m = ohne.match(t);
    if (!m.hasMatch())
        return false;
    stunde = m.captured(1).toInt();
    minute = m.captured(2).toInt();
    return true;
}

} // namespace

TimeEdit::TimeEdit(QWidget *parent) : WholeTypedEdit<QTimeEdit>(parent)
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
    WholeTypedEdit<QTimeEdit>::keyPressEvent(event);
}

QTime TimeEdit::parse(const QString &text)
{
    int stunde = 0, minute = 0;
    return zeitTeile(text, stunde, minute) ? QTime(stunde, minute) : QTime();
}

bool TimeEdit::typedValue(const QString &text, QDateTime &value) const
{
    int stunde = 0, minute = 0;
    if (!zeitTeile(text, stunde, minute))
        return false;
    const QTime t(stunde, minute);
    value = t.isValid() ? QDateTime(dateTime().date(), t) : QDateTime();
    return true;
}

QString TimeEdit::refusal(const QString &text) const { return QStringLiteral("\"%1\" ist keine gültige Uhrzeit.").arg(text); }

} // namespace ferolt::ui
