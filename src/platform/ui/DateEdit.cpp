#include "DateEdit.h"

#include "DialogSeam.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace ferolt::ui {

DateEdit::DateEdit(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
}

QCalendarWidget *DateEdit::preparedCalendar()
{
    QCalendarWidget *k = calendarWidget();
    if (k && !m_calendarPrepared)
        k->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendarPrepared = k != nullptr;
    return k;
}

void DateEdit::setEmptyAllowed(bool allowed)
{
    m_empty = allowed;
    setSpecialValueText(allowed ? QStringLiteral(" ") : QString());
}

namespace {

// Day, month and year of a text written as a whole date; false for anything else.
bool teile(const QString &text, int &tag, int &monat, int &jahr)
{
    static const QRegularExpression mitPunkten(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    static const QRegularExpression ohne(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = mitPunkten.match(t);
    if (!m.hasMatch())
        m = ohne.match(t);
    if (!m.hasMatch())
        return false;
    tag = m.captured(1).toInt();
    monat = m.captured(2).toInt();
    jahr = m.captured(3).toInt() + (m.captured(3).size() == 2 ? 2000 : 0);
    return true;
}

} // namespace

QDate DateEdit::parse(const QString &text)
{
    int tag = 0, monat = 0, jahr = 0;
    return teile(text, tag, monat, jahr) ? QDate(jahr, monat, tag) : QDate();
}

bool DateEdit::takeTyped()
{
    const QString typed = m_typed;
    m_typed.clear();
    int tag = 0, monat = 0, jahr = 0;
    // Only a whole date typed over the field is read here; a day typed into its section is the
    // field's own editing.
    if (!m_tracking || !teile(typed, tag, monat, jahr))
        return true;
    const QDate d(jahr, monat, tag);
    if (d.isValid() && d >= minimumDate() && d <= maximumDate()) {
        setDate(d);
        lineEdit()->setText(textFromDateTime(dateTime()));
        return true;
    }
    // The field shows its date again, not the one the sectioned editing made of the text.
    setDate(m_before);
    lineEdit()->setText(m_empty && date() == minimumDate() ? specialValueText() : textFromDateTime(dateTime()));
    DialogRequest r;
    r.owner = this;
    r.icon = DialogIcon::Warning;
    r.text = QStringLiteral("\"%1\" ist kein gültiges Datum.").arg(typed.trimmed());
    r.buttons = {ButtonOk};
    showDialog(r);
    return false;
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    m_typed.clear();
    m_tracking = true;
    QDateEdit::focusInEvent(event);
}

void DateEdit::mousePressEvent(QMouseEvent *event)
{
    // A click places the cursor inside the text: what is typed then is no longer the whole date.
    m_tracking = false;
    if (calendarPopup())
        preparedCalendar();
    QDateEdit::mousePressEvent(event);
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::FocusOut) {
        takeTyped();
        m_tracking = true;
    }
    return QDateEdit::eventFilter(watched, event);
}

bool DateEdit::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            takeTyped();
            m_tracking = true;
            QWidget::focusNextPrevChild(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDateEdit::event(event);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Delete && m_empty && !isReadOnly()) {
        m_tracking = false;
        setDate(minimumDate());
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        takeTyped();
        m_tracking = true;
    } else if (key == Qt::Key_Backspace) {
        m_typed.chop(1);
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        if (m_typed.isEmpty()) {
            m_before = date();
            // Ahead of the field binding's own filter, so that a refused text is never written.
            installEventFilter(this);
        }
        m_typed += event->text();
    } else if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt) {
        // Arrows, stepping and the like edit the date section by section.
        m_tracking = false;
        m_typed.clear();
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace ferolt::ui
