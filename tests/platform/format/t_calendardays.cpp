#include "platform/format/CalendarDays.h"

#include <gtest/gtest.h>

using namespace ferolt::format;

namespace {

// A day and month typed without a year stay in this year unless that day lies more than ten
// months away: across the turn of the year backwards and forwards, a leap day in the leap year
// beside this one, a day no year has invalid.
TEST(TypedDates, ADateWithoutAYearIsThisYearsUnlessItLiesAcrossTheTurnOfTheYear)
{
    const struct
    {
        int tag, monat;
        QDate heute, erwartet;
    } faelle[] = {
        {31, 12, QDate(2027, 1, 3), QDate(2026, 12, 31)},
        {3, 1, QDate(2027, 1, 3), QDate(2027, 1, 3)},
        {3, 7, QDate(2027, 1, 3), QDate(2027, 7, 3)},
        // The coming August, though last August is nearer; November lies ten months ahead.
        {1, 8, QDate(2027, 1, 3), QDate(2027, 8, 1)},
        {1, 10, QDate(2027, 1, 3), QDate(2027, 10, 1)},
        // Ten months are 300 days: the 300th day ahead stays, the 301st is last year's.
        {30, 10, QDate(2027, 1, 3), QDate(2027, 10, 30)},
        {31, 10, QDate(2027, 1, 3), QDate(2026, 10, 31)},
        {1, 11, QDate(2027, 1, 3), QDate(2026, 11, 1)},
        {1, 3, QDate(2026, 12, 30), QDate(2027, 3, 1)},
        {1, 4, QDate(2026, 12, 30), QDate(2026, 4, 1)},
        {2, 1, QDate(2026, 12, 30), QDate(2027, 1, 2)},
        {29, 2, QDate(2027, 1, 3), QDate(2028, 2, 29)},
        {29, 2, QDate(2028, 12, 31), QDate(2028, 2, 29)},
        {29, 2, QDate(2029, 1, 3), QDate(2028, 2, 29)},
        // Half a leap year either way: the day gone by.
        {1, 3, QDate(2027, 8, 31), QDate(2027, 3, 1)},
        // No leap year next to this one: no such day.
        {29, 2, QDate(2026, 1, 3), QDate()},
        {30, 2, QDate(2027, 1, 3), QDate()},
        {1, 13, QDate(2027, 1, 3), QDate()},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(dateWithoutYear(f.tag, f.monat, f.heute), f.erwartet) << f.tag << "." << f.monat << " on " << f.heute.toString().toStdString();
}

TEST(TypedDates, ATwoDigitYearIsOfThisCenturyUpTo29)
{
    for (const auto &[zwei, jahr] : {std::pair{0, 2000}, std::pair{26, 2026}, std::pair{29, 2029}, std::pair{30, 1930}, std::pair{45, 1945}, std::pair{99, 1999}})
        EXPECT_EQ(yearOfTwoDigits(zwei), jahr) << zwei;
}

} // namespace
