#pragma once

// Public holidays for the calendar's day cells.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace scheduler {

struct Holiday
{
    QDate date;
    QString name;
};

// The countries the calendar offers.
QStringList holidayCountries();
// The national holidays of the country in the year, by date; none for an unknown country.
QList<Holiday> holidays(const QString &country, int year);
// Easter Sunday (Gregorian).
QDate easterSunday(int year);

} // namespace scheduler
