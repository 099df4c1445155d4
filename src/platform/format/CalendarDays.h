#pragma once

#include <QDateTime>

namespace ferolt::format {

// Days from one local date-time to another as the calendar and the wall clock count them: a day
// across a change of summer time is one day, not 23 or 25 hours. Negative when `to` lies before.
double calendarDays(const QDateTime &from, const QDateTime &to);
// Its whole part, truncated toward zero.
int wholeCalendarDays(const QDateTime &from, const QDateTime &to);

} // namespace ferolt::format
