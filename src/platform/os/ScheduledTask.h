#pragma once

// One scheduled task in memory (the program's automatic backup): what it starts, its one trigger
// and its settings, read from and written to its lines of the crontab block
// (ScheduledTaskFormat.h). Plus what cron makes of the trigger and the test whether a day is one
// of the trigger's days, for the triggers cron cannot say.

#include <QByteArrayList>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace ferolt::os {

struct TaskTrigger
{
    enum Kind { Daily, Weekly, MonthlyDate, MonthlyDow };
    Kind kind = Daily;
    // Begin date and start time.
    QDateTime start;
    int days = 1;                // every n days
    int weeks = 1;               // every n weeks
    unsigned weekdays = 0;       // 1 Sunday, 2 Monday .. 64 Saturday
    unsigned monthdays = 0;      // bit 0 day 1 .. bit 30 day 31
    unsigned weeksOfMonth = 0;   // 1 first, 2 second, 4 third, 8 fourth, 16 last
    unsigned months = 0;         // bit n-1 month n

    bool operator==(const TaskTrigger &) const = default;
};

struct TaskSettings
{
    unsigned flags = 0; // ScheduledTaskFormat::TaskFlag bits
    // ISO 8601 durations (PT8H, P30D); empty when not set.
    QString limit, restart, expire, idleWait, idle;
    int count = 0;

    bool operator==(const TaskSettings &) const = default;
};

struct ScheduledTask
{
    QString name;
    QString program;
    QStringList arguments;
    QString workingFolder;
    bool enabled = false;
    TaskTrigger trigger;
    TaskSettings settings;

    bool operator==(const ScheduledTask &) const = default;

    // One task's lines (without "\n"), from its "# task:" line on; nullopt without one.
    static std::optional<ScheduledTask> fromLines(const QByteArrayList &lines);
    QByteArrayList toLines() const;
    // The action line alone (with "#disabled# " when not enabled).
    QByteArray actionLine() const;
    // The trigger and settings lines alone, joined by "\n", as the program keeps them beside its
    // other settings; takeSchedule reads them back into trigger and settings (false, nothing
    // changed, without a trigger line).
    QByteArray scheduleLines() const;
    bool takeSchedule(const QByteArray &lines);
};

// The five time fields of the cron line; a trigger cron cannot say runs daily at its time.
QString ZeitplanZuCron(const TaskTrigger &trigger);
// The trigger names the day (never before its begin date).
bool ZeitplanFaellig(const TaskTrigger &trigger, const QDate &tag);

// An ISO 8601 duration (PT8H, P3D, PT15M, PT0S) in seconds; nullopt when it is not one.
std::optional<qint64> DauerSekunden(const QString &dauer);

// The words of a shell line as quotedWord writes them ('...', '\'' and "\%" undone).
QStringList WoerterLesen(const QString &zeile);

} // namespace ferolt::os
