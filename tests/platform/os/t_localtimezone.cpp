/*
 * Checks that reading the zone once sets TZ to the system's zone file without shifting local time,
 * and that a TZ set beforehand is left as it is.
 */
#include "platform/os/LocalTimeZone.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <ctime>

namespace {

struct Ortszeit
{
    int winter, sommer; // offsets from UTC in seconds
    QByteArray zone;
    bool operator==(const Ortszeit &) const = default;
};

Ortszeit ortszeit()
{
    return {QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(), QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc(),
            QTimeZone::systemTimeZoneId()};
}

class Zeitzone : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (vorher.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", vorher);
        ::tzset();
    }
    // Null stands for a TZ that was not set, which TearDown() restores by removing the variable.
    QByteArray vorher = qEnvironmentVariableIsSet("TZ") ? qgetenv("TZ") : QByteArray();
};

TEST_F(Zeitzone, TheZoneReadOnceIsTheSystemsAndATzTheUserSetStays)
{
    qunsetenv("TZ");
    ::tzset();
    const Ortszeit ohne = ortszeit();
    ferolt::os::readLocalTimeZoneOnce();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(ortszeit(), ohne);

    qputenv("TZ", "Pacific/Auckland");
    ::tzset();
    ferolt::os::readLocalTimeZoneOnce();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("Pacific/Auckland"));
    // January is summer time in Auckland: 12 hours ahead of UTC plus one.
    EXPECT_EQ(QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(), 13 * 3600);
}

} // namespace
