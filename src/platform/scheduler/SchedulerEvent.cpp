#include "SchedulerEvent.h"

#include <QTimeZone>

namespace scheduler {

namespace {
QDateTime onTheWall(const QDateTime &t) { return QDateTime(t.date(), t.time(), QTimeZone::utc()); }
} // namespace

qint64 wallClockSecs(const QDateTime &from, const QDateTime &to) { return onTheWall(from).secsTo(onTheWall(to)); }

QDateTime addWallClockSecs(const QDateTime &from, qint64 secs)
{
    const QDateTime wall = onTheWall(from).addSecs(secs);
    return localDateTime(wall.date(), wall.time());
}

QDateTime localDateTime(const QDate &day, const QTime &time)
{
    const QDateTime local(day, time);
    if (local.isValid() || !day.isValid() || !time.isValid())
        return local;
    // A skipped time: a day earlier the clock still showed the offset before the change.
    const QDateTime wall(day, time, QTimeZone::utc());
    const int before = wall.addDays(-1).toLocalTime().offsetFromUtc();
    return wall.addSecs(-before).toLocalTime();
}

QDateTime nextClockDateTime(const QDate &day, const QTime &time)
{
    QDateTime local(day, time);
    if (local.isValid() || !day.isValid() || !time.isValid())
        return local;
    // The skipped hour ends on a whole minute of the same day.
    QTime t(time.hour(), time.minute());
    while (!local.isValid() && t < QTime(23, 59)) {
        t = t.addSecs(60);
        local = QDateTime(day, t);
    }
    return local;
}

} // namespace scheduler
