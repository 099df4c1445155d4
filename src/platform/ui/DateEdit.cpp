/*
 * Reads a typed date as a whole by matching it against three patterns, and shows the smallest date
 * as blank where empty is allowed. parse() and typedValue() share teile(), which checks only the
 * form of the text; whether the day exists is decided afterwards by QDate.
 */
#include "DateEdit.h"

#include "platform/format/CalendarDays.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace ferolt::ui {


DateEdit::DateEdit(QWidget *parent) : WholeTypedEdit<QDateEdit>(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
}

QCalendarWidget *DateEdit::preparedCalendar()
{
    QCalendarWidget *k = calendarWidget();
    // Without a calendar popup there is no widget; the flag then stays false and a later call
    // tries again.
    if (k && !m_calendarPrepared)
        k->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendarPrepared = k != nullptr;
    return k;
}

void DateEdit::setEmptyAllowed(bool allowed)
{
    m_empty = allowed;
    // Qt shows the special text in place of the minimum date, but an empty one turns this off,
    // hence the single blank.
    setSpecialValueText(allowed ? QStringLiteral(" ") : QString());
}

std::function<QDate()> DateEdit::heute;

namespace {

// Day, month and year of a text written as a whole date; false for anything else.
bool teile(const QString &text, int &tag, int &monat, int &jahr)
{
    static const QRegularExpression mitPunkten(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    static const QRegularExpression ohne(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    // "31.12." or "1.1": this year's, but across the turn of the year the day meant.
    static const QRegularExpression ohneJahr(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.?$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = mitPunkten.match(t);
    if (!m.hasMatch())
        m = ohne.match(t);
    if (!m.hasMatch()) {
        m = ohneJahr.match(t);
        if (!m.hasMatch())
            return false;
        tag = m.captured(1).toInt();
        monat = m.captured(2).toInt();
        const QDate heute = DateEdit::heute ? DateEdit::heute() : QDate::currentDate();
        const QDate naechstes = format::dateWithoutYear(tag, monat, heute);
        // A day that gives no valid date takes the current year, so the text still counts as a
        // written date and fails later in QDate.
        jahr = naechstes.isValid() ? naechstes.year() : heute.year();
        return true;
    }
    tag = m.captured(1).toInt();
    monat = m.captured(2).toInt();
    jahr = m.captured(3).toInt();
    // The number of digits typed decides, not the value: "27" is completed to a full year, "0027"
    // stays the year 27.
    if (m.captured(3).size() == 2)
        jahr = format::yearOfTwoDigits(jahr);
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
    // True with an invalid value means a date was written that does not exist, such as
    // "31.02.2027"; false means the text is no date at all. A valid date keeps the field's time of
    // day.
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
    // Has to come before the base class handles the click, as that may open the popup.
    if (calendarPopup())
        preparedCalendar();
    WholeTypedEdit<QDateEdit>::mousePressEvent(event);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    // Delete empties the whole field here and does not reach the base class, which would remove
    // single characters.
    if (event->key() == Qt::Key_Delete && m_empty && !isReadOnly()) {
        m_tracking = false;
        setDate(minimumDate());
        return;
    }
    WholeTypedEdit<QDateEdit>::keyPressEvent(event);
}

} // namespace ferolt::ui
