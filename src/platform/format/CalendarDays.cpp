#include "CalendarDays.h"

#include <cmath>

namespace ferolt::format {

double calendarDays(const QDateTime &from, const QDateTime &to)
{
    return double(from.date().daysTo(to.date())) + double(from.time().msecsTo(to.time())) / 86400000.0;
}

int wholeCalendarDays(const QDateTime &from, const QDateTime &to) { return int(std::trunc(calendarDays(from, to))); }

} // namespace ferolt::format
