/*
 * Converts between the pattern's fields and the text of a recurrence rule, and expands a rule into
 * start times. Both directions go through libical's icalrecurrencetype: toRule() fills one and has
 * it printed, while fromRule(), ruleIsReadable() and forEachStart() share parse(). The BY arrays
 * in it end at ICAL_RECURRENCE_ARRAY_MAX, so code that fills one must write that mark after the
 * last entry. Expansion works on the rule text itself, so parts that the pattern cannot hold still
 * take effect.
 */
#include "RecurrencePattern.h"
#include "SchedulerEvent.h"

#include <QLoggingCategory>

#include <libical/ical.h>

#include <cstdlib>

namespace scheduler {

namespace {

Q_LOGGING_CATEGORY(lcRule, "ferolt.scheduler.rule")

// libical's weekdays: 1 Sunday .. 7 Saturday; ours follow Qt: 1 Monday .. 7 Sunday.
icalrecurrencetype_weekday icalDay(int qtDay) { return icalrecurrencetype_weekday(qtDay % 7 + 1); }
// Monday is 2 there and 1 here. Sunday needs its own case, as 1 - 1 would give 0.
int qtDay(icalrecurrencetype_weekday d) { return d == ICAL_SUNDAY_WEEKDAY ? 7 : int(d) - 1; }

// libical 3.0 keeps a BYDAY entry as (|position| * 8 + weekday) with the position's sign and
// has no encoder of its own.
short encodeDay(icalrecurrencetype_weekday d, int position)
{
    // The last Friday, position -1 and weekday 6, gives 1 * 8 + 6 = 14 and is stored as -14.
    // Position 0 leaves the bare weekday.
    const int v = (position < 0 ? -position : position) * 8 + int(d);
    return short(position < 0 ? -v : v);
}

// Bit 0 is Monday and bit 6 Sunday: bits 0 to 4 are the working days, 5 and 6 the weekend.
constexpr int workDays = 0x1f;
constexpr int weekendDays = 0x60;
constexpr int allDays = 0x7f;

void setDays(icalrecurrencetype &r, int mask, int position = 0)
{
    int n = 0;
    for (int d = 1; d <= 7; ++d)
        if (mask & (1 << (d - 1)))
            r.by_day[n++] = encodeDay(icalDay(d), position);
    // An empty mask writes just the end mark, which leaves BYDAY out of the rule.
    r.by_day[n] = ICAL_RECURRENCE_ARRAY_MAX;
}

// The days of BYDAY as a mask, with the position they share (0 when none or mixed).
int dayMask(const icalrecurrencetype &r, int *position)
{
    int mask = 0;
    *position = 0;
    // Tells the first entry's position from the starting 0. Once two entries differ the position
    // becomes 0 and stays so.
    bool first = true;
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        mask |= 1 << (qtDay(icalrecurrencetype_day_day_of_week(r.by_day[i])) - 1);
        const int pos = icalrecurrencetype_day_position(r.by_day[i]);
        *position = first ? pos : (*position == pos ? pos : 0);
        first = false;
    }
    return mask;
}

bool hasValue(const short *array) { return array[0] != ICAL_RECURRENCE_ARRAY_MAX; }

// The position-th kind of day, written as RFC 5545 has it: one weekday with its position,
// the sets of days with BYSETPOS.
void setKind(icalrecurrencetype &r, DayKind kind, int position)
{
    switch (kind) {
    case DayKind::Day:
        setDays(r, allDays);
        break;
    case DayKind::Weekday:
        setDays(r, workDays);
        break;
    case DayKind::WeekendDay:
        setDays(r, weekendDays);
        break;
    default:
        // Relies on the weekdays following DayKind::Monday in order, as readKind() does in
        // reverse.
        setDays(r, 1 << (int(kind) - int(DayKind::Monday)), position);
        return;
    }
    // BYSETPOS picks from the whole set: the working days with position 1 mean the first working
    // day, not the first of each weekday.
    r.by_set_pos[0] = short(position);
    r.by_set_pos[1] = ICAL_RECURRENCE_ARRAY_MAX;
}

void readKind(const icalrecurrencetype &r, RecurrencePattern &p)
{
    int position = 0;
    const int mask = dayMask(r, &position);
    // Without BYDAY the rule means a day of the month, which position 0 marks. Returning here also
    // keeps a zero mask from __builtin_ctz, whose result is undefined for 0.
    if (!mask) {
        p.position = 0;
        p.dayOfMonth = hasValue(r.by_month_day) ? r.by_month_day[0] : 1;
        // The last of several days (a day beyond the end of shorter months, see toRule): the greatest.
        if (hasValue(r.by_set_pos) && r.by_set_pos[0] == -1)
            for (int i = 1; i < ICAL_BY_MONTHDAY_SIZE && r.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
                p.dayOfMonth = qMax(p.dayOfMonth, int(r.by_month_day[i]));
        return;
    }
    if (hasValue(r.by_set_pos)) {
        p.position = r.by_set_pos[0];
        p.kind = mask == allDays ? DayKind::Day : mask == workDays ? DayKind::Weekday
               : mask == weekendDays ? DayKind::WeekendDay : DayKind(int(DayKind::Monday) + __builtin_ctz(mask));
        return;
    }
    // BYDAY=2TU arrives here with position 2 and mask 2; the lowest set bit is 1, one after
    // Monday, so Tuesday.
    p.position = position;
    p.kind = DayKind(int(DayKind::Monday) + __builtin_ctz(mask));
}

struct Parsed
{
    icalrecurrencetype rule;
    bool ok;
};

Parsed parse(const QString &text, QString *error)
{
    // Runs once, at the first parse. With fatal errors on, libical would abort the program on a
    // malformed rule.
    static const bool quiet = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)quiet;
    // An error left by an earlier call would otherwise make a good rule look unreadable.
    icalerror_clear_errno();
    const QByteArray utf8 = text.trimmed().toUtf8();
    Parsed p{icalrecurrencetype_from_string(utf8.constData()), false};
    p.ok = !utf8.isEmpty() && p.rule.freq != ICAL_NO_RECURRENCE && icalerrno == ICAL_NO_ERROR;
    if (!p.ok && error)
        *error = QStringLiteral("Die Serienregel \"%1\" ist nicht lesbar.").arg(text.left(200));
    icalerror_clear_errno();
    return p;
}

icaltimetype icalTime(const QDateTime &t)
{
    // Only the wall-clock fields are copied and no zone is set, so libical steps through the rule
    // without converting times.
    icaltimetype r = icaltime_null_time();
    const QDate d = t.date();
    const QTime c = t.time();
    r.year = d.year();
    r.month = d.month();
    r.day = d.day();
    r.hour = c.hour();
    r.minute = c.minute();
    r.second = c.second();
    r.is_date = 0;
    return r;
}

QDateTime qtTime(const icaltimetype &t)
{
    return localDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

} // namespace

QString RecurrencePattern::toRule() const
{
    icalrecurrencetype r;
    icalrecurrencetype_clear(&r);
    r.interval = short(qMax(1, interval));
    r.week_start = ICAL_MONDAY_WEEKDAY;
    switch (frequency) {
    case Frequency::Daily:
        r.freq = ICAL_DAILY_RECURRENCE;
        if (everyWeekday) {
            // "Every weekday" leaves the interval field aside; fromRule() knows the form by its
            // five-day mask.
            r.interval = 1;
            setDays(r, workDays);
        }
        break;
    case Frequency::Weekly:
        r.freq = ICAL_WEEKLY_RECURRENCE;
        setDays(r, weekDays & allDays);
        break;
    case Frequency::Monthly:
    case Frequency::Yearly:
        r.freq = frequency == Frequency::Monthly ? ICAL_MONTHLY_RECURRENCE : ICAL_YEARLY_RECURRENCE;
        if (frequency == Frequency::Yearly) {
            r.by_month[0] = short(qBound(1, month, 12));
            r.by_month[1] = ICAL_RECURRENCE_ARRAY_MAX;
        }
        if (position == 0 && frequency == Frequency::Monthly && dayOfMonth > 28) {
            // A month without the day takes its last day, as people expect of "Am 31.": the last
            // of the days from the 28th to that day that the month has (RFC 5545 would skip it).
            int n = 0;
            // For day 31 the rule lists 28, 29, 30 and 31 and takes the last: 30 in April, 28 or
            // 29 in February. readKind() gets the 31 back as the greatest.
            for (int d = 28; d <= qMin(dayOfMonth, 31); ++d)
                r.by_month_day[n++] = short(d);
            r.by_month_day[n] = ICAL_RECURRENCE_ARRAY_MAX;
            r.by_set_pos[0] = -1;
            r.by_set_pos[1] = ICAL_RECURRENCE_ARRAY_MAX;
        } else if (position == 0) {
            r.by_month_day[0] = short(qBound(1, dayOfMonth, 31));
            r.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        } else {
            // Any negative position means the last one; positive ones are held to 1 to 4.
            setKind(r, kind, position < 0 ? -1 : qBound(1, position, 4));
        }
        break;
    }
    // The end date counts in full, up to 23:59:59. An invalid date writes no end, and the rule
    // runs on.
    if (range == RangeKind::Count)
        r.count = qMax(1, count);
    else if (range == RangeKind::Until && until.isValid())
        r.until = icalTime(QDateTime(until, QTime(23, 59, 59)));
    // The _r form hands over memory that the caller must free, so the text is copied into the
    // QString first.
    char *text = icalrecurrencetype_as_string_r(&r);
    const QString result = QString::fromUtf8(text ? text : "");
    free(text);
    return result;
}

std::optional<RecurrencePattern> RecurrencePattern::fromRule(const QString &text, QString *error)
{
    const Parsed parsed = parse(text, error);
    if (!parsed.ok)
        return std::nullopt;
    const icalrecurrencetype &r = parsed.rule;
    RecurrencePattern p;
    p.interval = qMax(1, int(r.interval));
    int position = 0;
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        p.frequency = Frequency::Daily;
        p.everyWeekday = dayMask(r, &position) == workDays;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        p.frequency = Frequency::Weekly;
        p.weekDays = dayMask(r, &position);
        break;
    case ICAL_MONTHLY_RECURRENCE:
        p.frequency = Frequency::Monthly;
        readKind(r, p);
        break;
    case ICAL_YEARLY_RECURRENCE:
        p.frequency = Frequency::Yearly;
        p.month = hasValue(r.by_month) ? qBound(1, int(r.by_month[0]), 12) : 1;
        readKind(r, p);
        break;
    default:
        // Hourly and finer: not a pattern of the dialog; shown as daily, expanded as stored.
        p.frequency = Frequency::Daily;
        break;
    }
    // A count goes before an end date. Of the end only the date is kept; toRule() adds the last
    // second of the day again.
    if (r.count > 0) {
        p.range = RangeKind::Count;
        p.count = r.count;
    } else if (!icaltime_is_null_time(r.until)) {
        p.range = RangeKind::Until;
        p.until = QDate(r.until.year, r.until.month, r.until.day);
    }
    return p;
}

bool ruleIsReadable(const QString &rule, QString *error) { return parse(rule, error).ok; }

// Calls visit with an index from 0 and the start, until it returns false, the rule ends or
// maxSteps is reached. That last bound is what ends a rule without count or end date if the
// visitor goes on.
void forEachStart(const QString &rule, const QDateTime &firstStart,
                  const std::function<bool(int, const QDateTime &)> &visit, int maxSteps)
{
    QString error;
    const Parsed parsed = parse(rule, &error);
    // The iterator can be null even for a rule that parsed. In both cases the event still gets its
    // first start as a single visit, and the warning is logged just for an unreadable rule.
    icalrecur_iterator *it = parsed.ok ? icalrecur_iterator_new(parsed.rule, icalTime(firstStart)) : nullptr;
    if (!it) {
        if (!parsed.ok)
            qCWarning(lcRule) << error;
        visit(0, firstStart);
        icalerror_clear_errno();
        return;
    }
    int index = 0;
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && index < maxSteps;
         t = icalrecur_iterator_next(it)) {
        const QDateTime start = qtTime(t);
        // An invalid start ends the expansion before the visitor sees it.
        if (!start.isValid() || !visit(index++, start))
            break;
    }
    // Reached after a break as well, so the iterator is released however the loop ends.
    icalrecur_iterator_free(it);
    icalerror_clear_errno();
}

} // namespace scheduler
