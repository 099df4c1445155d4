#include "DateEdit.h"

#include "DialogSeam.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpression>

namespace ferolt::ui {

template <class Edit>
WholeTypedEdit<Edit>::WholeTypedEdit(QWidget *parent) : Edit(parent)
{
}

template <class Edit>
QString WholeTypedEdit<Edit>::shownText() const
{
    return this->textFromDateTime(this->dateTime());
}

template <class Edit>
void WholeTypedEdit<Edit>::typeOverAll()
{
    m_typed.clear();
    m_tracking = true;
}

template <class Edit>
bool WholeTypedEdit<Edit>::takeTyped()
{
    const QString typed = m_typed;
    m_typed.clear();
    QDateTime value;
    // Only a whole value typed over the field is read here; a digit typed into its section is the
    // field's own editing.
    if (!m_tracking || !typedValue(typed, value))
        return true;
    if (value.isValid() && value >= this->minimumDateTime() && value <= this->maximumDateTime()) {
        this->setDateTime(value);
        this->lineEdit()->setText(shownText());
        return true;
    }
    // The field shows its value again, not the one the sectioned editing made of the text.
    this->setDateTime(m_before);
    this->lineEdit()->setText(shownText());
    DialogRequest r;
    r.owner = this;
    r.icon = DialogIcon::Warning;
    r.text = refusal(typed.trimmed());
    r.buttons = {ButtonOk};
    showDialog(r);
    return false;
}

template <class Edit>
void WholeTypedEdit<Edit>::focusInEvent(QFocusEvent *event)
{
    typeOverAll();
    Edit::focusInEvent(event);
}

template <class Edit>
void WholeTypedEdit<Edit>::mousePressEvent(QMouseEvent *event)
{
    // A click places the cursor inside the text: what is typed then is no longer the whole value.
    m_tracking = false;
    Edit::mousePressEvent(event);
}

template <class Edit>
bool WholeTypedEdit<Edit>::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::FocusOut) {
        takeTyped();
        m_tracking = true;
    }
    return Edit::eventFilter(watched, event);
}

template <class Edit>
bool WholeTypedEdit<Edit>::event(QEvent *event)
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
    return Edit::event(event);
}

template <class Edit>
void WholeTypedEdit<Edit>::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (event->matches(QKeySequence::SelectAll)) {
        // Everything selected: what follows is typed over the whole text.
        typeOverAll();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        takeTyped();
        m_tracking = true;
    } else if (key == Qt::Key_Backspace) {
        m_typed.chop(1);
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        if (m_typed.isEmpty()) {
            m_before = this->dateTime();
            // Ahead of the field binding's own filter, so that a refused text is never written.
            this->installEventFilter(this);
        }
        m_typed += event->text();
    } else if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt) {
        // Arrows, stepping and the like edit the value section by section.
        m_tracking = false;
        m_typed.clear();
    }
    Edit::keyPressEvent(event);
}

template class WholeTypedEdit<QDateEdit>;
template class WholeTypedEdit<QTimeEdit>;

DateEdit::DateEdit(QWidget *parent) : WholeTypedEdit<QDateEdit>(parent)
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

QDate DateEdit::parse(const QString &text)
{
    int tag = 0, monat = 0, jahr = 0;
    return teile(text, tag, monat, jahr) ? QDate(jahr, monat, tag) : QDate();
}

bool DateEdit::typedValue(const QString &text, QDateTime &value) const
{
    int tag = 0, monat = 0, jahr = 0;
    if (!teile(text, tag, monat, jahr))
        return false;
    const QDate d(jahr, monat, tag);
    value = d.isValid() ? QDateTime(d, dateTime().time()) : QDateTime();
    return true;
}

QString DateEdit::refusal(const QString &text) const { return QStringLiteral("\"%1\" ist kein gültiges Datum.").arg(text); }

QString DateEdit::shownText() const
{
    return m_empty && date() == minimumDate() ? specialValueText() : textFromDateTime(dateTime());
}

void DateEdit::mousePressEvent(QMouseEvent *event)
{
    if (calendarPopup())
        preparedCalendar();
    WholeTypedEdit<QDateEdit>::mousePressEvent(event);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && m_empty && !isReadOnly()) {
        m_tracking = false;
        setDate(minimumDate());
        return;
    }
    WholeTypedEdit<QDateEdit>::keyPressEvent(event);
}

TimeEdit::TimeEdit(QWidget *parent) : WholeTypedEdit<QTimeEdit>(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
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
