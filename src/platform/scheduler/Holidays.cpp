/*
 * Builds a year's holiday list from fixed dates and from offsets to a computed Easter Sunday, then
 * sorts it by date. The country is matched by its exact name, and another name gives an empty
 * list.
 */
#include "Holidays.h"

#include <algorithm>

namespace scheduler {

QStringList holidayCountries() { return {QStringLiteral("Deutschland")}; }

QDate easterSunday(int year)
{
    // The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h is 4, l is 5 and m is 0, so the sum is 123: 123 / 31 is month 3 and 123 % 31 + 1
    // is day 31.
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QList<Holiday> holidays(const QString &country, int year)
{
    if (country != QLatin1String("Deutschland"))
        return {};
    const QDate easter = easterSunday(year);
    // In 2008 Easter is 23 March and 39 days later is 1 May; the stable sort then keeps "Tag der
    // Arbeit" first.
    QList<Holiday> days{
        {QDate(year, 1, 1), QStringLiteral("Neujahr")},
        {easter.addDays(-2), QStringLiteral("Karfreitag")},
        {easter.addDays(1), QStringLiteral("Ostermontag")},
        {QDate(year, 5, 1), QStringLiteral("Tag der Arbeit")},
        {easter.addDays(39), QStringLiteral("Christi Himmelfahrt")},
        {easter.addDays(50), QStringLiteral("Pfingstmontag")},
        {QDate(year, 10, 3), QStringLiteral("Tag der Deutschen Einheit")},
        {QDate(year, 12, 25), QStringLiteral("1. Weihnachtstag")},
        {QDate(year, 12, 26), QStringLiteral("2. Weihnachtstag")},
    };
    // Ascension may fall on the first of May or before it.
    std::stable_sort(days.begin(), days.end(), [](const Holiday &a, const Holiday &b) { return a.date < b.date; });
    return days;
}

} // namespace scheduler
