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

QDate nearestDate(int day, int month, const QDate &today)
{
    QDate best;
    for (int year = today.year() - 1; year <= today.year() + 1; ++year) {
        const QDate d(year, month, day);
        if (d.isValid() && (!best.isValid() || std::abs(today.daysTo(d)) < std::abs(today.daysTo(best))))
            best = d;
    }
    return best;
}

} // namespace ferolt::format
