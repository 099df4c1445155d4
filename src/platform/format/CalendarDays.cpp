#include "CalendarDays.h"

#include <cmath>
#include <cstdlib>

namespace ferolt::format {

double calendarDays(const QDateTime &from, const QDateTime &to)
{
    return double(from.date().daysTo(to.date())) + double(from.time().msecsTo(to.time())) / 86400000.0;
}

int wholeCalendarDays(const QDateTime &from, const QDateTime &to) { return int(std::trunc(calendarDays(from, to))); }

int yearOfTwoDigits(int twoDigits) { return twoDigits + (twoDigits <= 29 ? 2000 : 1900); }

QDate dateWithoutYear(int day, int month, const QDate &today)
{
    // Ten months either way: far enough that only the turn of the year moves a typed day.
    constexpr int weit = 300;
    const QDate hier(today.year(), month, day);
    if (!hier.isValid()) {
        // A leap day outside a leap year: the nearer leap year beside this one, if any.
        const QDate vorher(today.year() - 1, month, day), nachher(today.year() + 1, month, day);
        return vorher.isValid() ? vorher : nachher;
    }
    const qint64 abstand = today.daysTo(hier);
    if (std::abs(abstand) <= weit)
        return hier;
    const QDate nachbar(today.year() + (abstand > 0 ? -1 : 1), month, day);
    return nachbar.isValid() ? nachbar : hier;
}

} // namespace ferolt::format
