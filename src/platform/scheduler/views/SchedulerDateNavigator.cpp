/*
 * Draws month calendars stacked one below the other and turns clicks and drags on them into a
 * range of days. m_first and m_months fix what is shown; gridStart() and dayRect() map days to
 * cells, and both painting and hit testing go through them. readEntryDays() fills the sets of
 * entry days and holidays that look() consults, and has to run after each change of month, month
 * count, country or storage. Paging emits rangeShown, and a finished drag emits daysSelected.
 */
#include "SchedulerDateNavigator.h"

#include "platform/scheduler/Holidays.h"
#include "platform/scheduler/SchedulerStorage.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace scheduler {

namespace {
constexpr int Cell = 22;
constexpr int WeekColumn = 26;
constexpr int Title = 22;
constexpr int Names = 18;
// 26 + 7 * 22 + 8 = 188 pixels wide; the height below is 22 + 18 + 6 * 22 + 6 = 178.
constexpr int MonthWidth = WeekColumn + 7 * Cell + 8;
constexpr int MonthHeight = Title + Names + 6 * Cell + 6;
} // namespace

SchedulerDateNavigator::SchedulerDateNavigator(QWidget *parent) : QWidget(parent)
{
    const QDate t = QDate::currentDate();
    m_first = QDate(t.year(), t.month(), 1);
    setMouseTracking(false);
}

void SchedulerDateNavigator::setStorage(SchedulerStorage *storage)
{
    // The storage isn't owned. It has to outlive the navigator or be replaced here first, since
    // the old pointer is used to disconnect.
    if (m_storage)
        disconnect(m_storage, nullptr, this, nullptr);
    m_storage = storage;
    if (m_storage)
        connect(m_storage, &SchedulerStorage::changed, this, &SchedulerDateNavigator::readEntryDays);
    readEntryDays();
}

void SchedulerDateNavigator::setHolidayCountry(const QString &country)
{
    m_country = country;
    readEntryDays();
}

void SchedulerDateNavigator::setMonthCount(int months)
{
    // At least one month, because lastShown() and the grid's end are computed from the count.
    m_months = std::max(1, months);
    readEntryDays();
    updateGeometry();
}

void SchedulerDateNavigator::showMonth(int year, int month)
{
    const QDate first(year, month, 1);
    // An impossible month such as 13 is ignored. The month already shown is ignored too, so a
    // receiver of rangeShown may call back without starting a loop.
    if (!first.isValid() || first == m_first)
        return;
    m_first = first;
    readEntryDays();
    emit rangeShown(firstShown(), lastShown());
}

QDate SchedulerDateNavigator::firstShown() const { return m_first; }

// Two months from 1 June: 1 August less a day is 31 July.
QDate SchedulerDateNavigator::lastShown() const { return m_first.addMonths(m_months).addDays(-1); }

void SchedulerDateNavigator::setSelection(const QDate &from, const QDate &to)
{
    // Ordered here, so a drag backwards in time needs no special case.
    m_from = std::min(from, to);
    m_to = std::max(from, to);
    update();
}

QDate SchedulerDateNavigator::gridStart(int index) const
{
    const QDate first = m_first.addMonths(index);
    // The Monday on or before the first: 1 May 2024 is a Wednesday (3), so the grid starts two
    // days earlier, on 29 April. A month that begins on a Monday gets no leading days.
    return first.addDays(1 - first.dayOfWeek());
}

void SchedulerDateNavigator::readEntryDays()
{
    // Leading and trailing days belong to the shown grid too.
    const QDate from = gridStart(0), to = gridStart(m_months - 1).addDays(42);
    if (m_reading)
        return; // reading moves the query's cursor, which signals again
    m_reading = true;
    m_entryDays.clear();
    if (m_storage)
        for (const Occurrence &o : m_storage->occurrences(QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))))
            for (QDate d = std::max(from, o.event.start.date()); d <= o.event.finish.date() && d < to; d = d.addDays(1)) {
                // An entry that ends at midnight doesn't mark the day it ends on: 3 May 22:00 to 4
                // May 00:00 marks 3 May. One without length at midnight keeps its day, as its
                // finish isn't after its start.
                if (d == o.event.finish.date() && o.event.finish.time() == QTime(0, 0) && o.event.finish > o.event.start)
                    break;
                m_entryDays.insert(d);
            }
    m_reading = false;
    m_holidays.clear();
    // The grid can touch two years, for instance around December and January.
    for (int y = from.year(); y <= to.year(); ++y)
        for (const Holiday &h : holidays(m_country, y))
            m_holidays.insert(h.date);
    update();
}

SchedulerDateNavigator::DayLook SchedulerDateNavigator::look(const QDate &day, int monthIndex) const
{
    DayLook l;
    l.holiday = m_holidays.contains(day);
    l.bold = m_entryDays.contains(day);
    // The month number is enough: six weeks can't reach the same month of another year.
    l.otherMonth = day.month() != m_first.addMonths(monthIndex).month();
    // Holiday comes before other month, so a holiday among the leading or trailing days is still
    // red.
    l.colour = l.holiday ? QColor(Qt::red) : l.otherMonth ? QColor(Qt::gray) : palette().text().color();
    return l;
}

QRect SchedulerDateNavigator::monthRect(int index) const { return QRect(0, index * MonthHeight, MonthWidth, MonthHeight); }

QRect SchedulerDateNavigator::dayRect(const QDate &day, int monthIndex) const
{
    // For May 2024, the 15th is 16 days after 29 April: column 2, row 2, so x = 26 + 44 = 70 and y
    // = 22 + 18 + 44 = 84 in the first block. A day can lie in two neighbouring grids, which is
    // why the month index is needed.
    const int n = int(gridStart(monthIndex).daysTo(day));
    if (n < 0 || n >= 42)
        return {};
    const QRect m = monthRect(monthIndex);
    return QRect(m.x() + WeekColumn + (n % 7) * Cell, m.y() + Title + Names + (n / 7) * Cell, Cell, Cell);
}

QRect SchedulerDateNavigator::previousButton() const { return QRect(2, 2, 18, Title - 4); }

QRect SchedulerDateNavigator::nextButton() const { return QRect(MonthWidth - 20, 2, 18, Title - 4); }

QSize SchedulerDateNavigator::sizeHint() const { return QSize(MonthWidth, MonthHeight * m_months); }

QDate SchedulerDateNavigator::dayAt(const QPoint &point) const
{
    for (int i = 0; i < m_months; ++i)
        for (int n = 0; n < 42; ++n) {
            const QDate d = gridStart(i).addDays(n);
            if (dayRect(d, i).contains(point))
                return d;
        }
    // Titles, day names and week numbers belong to no day and give an invalid date.
    return {};
}

void SchedulerDateNavigator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QLocale de(QLocale::German);
    for (int i = 0; i < m_months; ++i) {
        const QRect m = monthRect(i);
        const QDate first = m_first.addMonths(i);
        p.fillRect(QRect(m.x(), m.y(), m.width(), Title), palette().window());
        p.setPen(palette().text().color());
        p.drawText(QRect(m.x(), m.y(), m.width(), Title), Qt::AlignCenter, de.toString(first, QStringLiteral("MMMM yyyy")));
        // The arrows stand in the first title and page all the months together.
        if (i == 0) {
            p.drawText(previousButton(), Qt::AlignCenter, QStringLiteral("◀"));
            p.drawText(nextButton(), Qt::AlignCenter, QStringLiteral("▶"));
        }
        for (int d = 1; d <= 7; ++d)
            p.drawText(QRect(m.x() + WeekColumn + (d - 1) * Cell, m.y() + Title, Cell, Names), Qt::AlignCenter,
                       de.dayName(d, QLocale::NarrowFormat));
        for (int w = 0; w < 6; ++w) {
            const QDate monday = gridStart(i).addDays(7 * w);
            p.setPen(Qt::gray);
            p.drawText(QRect(m.x(), m.y() + Title + Names + w * Cell, WeekColumn - 4, Cell), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(monday.weekNumber()));
            for (int d = 0; d < 7; ++d) {
                const QDate day = monday.addDays(d);
                const QRect r = dayRect(day, i);
                const DayLook l = look(day, i);
                if (m_from.isValid() && day >= m_from && day <= m_to)
                    p.fillRect(r, palette().highlight().color().lighter(160));
                QFont f = font();
                f.setBold(l.bold);
                p.setFont(f);
                p.setPen(l.colour);
                p.drawText(r, Qt::AlignCenter, QString::number(day.day()));
                if (day == QDate::currentDate()) {
                    p.setPen(Qt::darkRed);
                    p.drawRect(r.adjusted(0, 0, -1, -1));
                }
            }
        }
        // The last day drawn may have been bold; the next month's title must not inherit that.
        p.setFont(font());
    }
}

void SchedulerDateNavigator::mousePressEvent(QMouseEvent *e)
{
    const QPoint pt = e->position().toPoint();
    if (previousButton().contains(pt)) {
        const QDate d = m_first.addMonths(-1);
        showMonth(d.year(), d.month());
        return;
    }
    if (nextButton().contains(pt)) {
        const QDate d = m_first.addMonths(1);
        showMonth(d.year(), d.month());
        return;
    }
    // The fixed end of the drag. It stays invalid after a press on an arrow or beside the days,
    // and the move and release handlers then do nothing.
    m_press = dayAt(pt);
    if (m_press.isValid())
        setSelection(m_press, m_press);
}

void SchedulerDateNavigator::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_press.isValid())
        return;
    const QDate d = dayAt(e->position().toPoint());
    // Outside the days the last valid selection stays.
    if (d.isValid())
        setSelection(m_press, d);
}

void SchedulerDateNavigator::mouseReleaseEvent(QMouseEvent *e)
{
    if (!m_press.isValid())
        return;
    const QDate d = dayAt(e->position().toPoint());
    if (d.isValid())
        setSelection(m_press, d);
    m_press = {};
    // Copies: a receiver that moves the view makes the navigator follow, which changes m_from and m_to.
    const QDate von = m_from, bis = m_to;
    // Both ends count: 6 to 10 May is 4 days apart, so 5 days are reported.
    emit daysSelected(von, bis, int(von.daysTo(bis)) + 1);
}

} // namespace scheduler
