#pragma once

// A series pattern as the series dialog shows it, and its stored form: an RFC 5545 RRULE text.
// The text is read, written and expanded by libical; this maps the dialog's patterns to it.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace scheduler {

enum class Frequency { Daily, Weekly, Monthly, Yearly };

// What the k-th of a month counts: any day, working days, weekend days, or one weekday.
enum class DayKind { Day, Weekday, WeekendDay, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

enum class RangeKind { Open, Count, Until };

struct RecurrencePattern
{
    Frequency frequency = Frequency::Weekly;
    int interval = 1;
    // Daily: every working day instead of every n days.
    bool everyWeekday = false;
    // Weekly: bit (Qt::DayOfWeek - 1) for each day.
    int weekDays = 0;
    // Monthly and yearly: day d of the month (position 0), or the position-th (1..4, -1 the last)
    // day of the kind.
    int dayOfMonth = 1;
    int position = 0;
    DayKind kind = DayKind::Day;
    // Yearly: the month 1..12.
    int month = 1;
    RangeKind range = RangeKind::Open;
    int count = 0;
    QDate until; // the last day that may hold an occurrence

    QString toRule() const;
    // The pattern of a stored rule; none (and the reason) for a text libical cannot read.
    static std::optional<RecurrencePattern> fromRule(const QString &rule, QString *error = nullptr);

    bool operator==(const RecurrencePattern &) const = default;
};

// Whether libical reads the rule text.
bool ruleIsReadable(const QString &rule, QString *error = nullptr);

// Walks the starts of a rule from its first occurrence in generation order (index 0, 1, ...);
// visit returns false to stop. An unreadable rule yields the first start only. Stops after
// maxSteps occurrences of a rule without end.
void forEachStart(const QString &rule, const QDateTime &firstStart,
                  const std::function<bool(int index, const QDateTime &start)> &visit, int maxSteps = 200000);

} // namespace scheduler
