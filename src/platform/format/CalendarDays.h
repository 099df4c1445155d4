#pragma once

#include <QDateTime>

namespace ferolt::format {

// Days from one local date-time to another as the calendar and the wall clock count them: a day
// across a change of summer time is one day, not 23 or 25 hours. Negative when `to` lies before.
double calendarDays(const QDateTime &from, const QDateTime &to);
// Its whole part, truncated toward zero.
int wholeCalendarDays(const QDateTime &from, const QDateTime &to);

// The year a two-digit year names, as the regional setting reads it: 00-29 this century, 30-99
// the last (a birthday of 45 is 1945). Typed dates and imported files take the same rule.
int yearOfTwoDigits(int twoDigits);
// The date of a day and month typed without a year: the one of this year, unless that lies more
// than ten months away, so "31.12." typed on 3 January is the day just past, "2.1." typed on
// 30 December the day ahead and "1.8." typed in January the coming August. Invalid when the day
// and month name no date in the years around today.
QDate dateWithoutYear(int day, int month, const QDate &today);

} // namespace ferolt::format
