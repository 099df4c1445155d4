#pragma once

// The scheduled tasks of Ferolt as lines of the user's crontab. Written down once here, header
// only, so that the program (which writes the automatic-backup task) and the console tool Jobkehr
// (which removes it, and links nothing of the program) read the same format.
//
// Grammar (every line ends with "\n"; values hold no line break or control character):
//
//   block     = BlockBegin NL { line } BlockEnd NL          the task folder
//   task      = TaskPrefix name NL                          a task begins: its name
//               [ ProgramPrefix path NL ]                   the action's program, absolute, to the end of the line
//               [ TriggerPrefix fields NL ]                 kind=... start=... and the kind's details
//               [ SettingsPrefix fields NL ]                flags=... and the six durations
//               { cron line NL }                            the action line, "#disabled# " in front when not enabled
//   fields    = key "=" value { " " key "=" value }         fixed keys, values without blanks
//
// A task is every line from its TaskPrefix line to the next one or to the block's end. Lines
// outside the block belong to the user and are never touched.
//
// Trigger fields: kind (TriggerDaily, TriggerWeekly, TriggerMonthlyDate, TriggerMonthlyDow),
// start (begin date and start time, yyyy-MM-ddTHH:mm), days (days interval), weeks (weeks
// interval), weekdays (1 Sunday .. 64 Saturday), monthdays (bit 0 = day 1 .. bit 30 = day 31),
// weeksofmonth (1 first .. 8 fourth, 16 last), months (bit n-1 = month n).
// Settings fields: flags (the 13 TaskFlag bits), limit (execution time limit), restart (restart
// interval), count (restart count), expire (delete-expired delay), idlewait (idle wait timeout),
// idle (idle duration); durations in ISO 8601 (PT8H, P3D), empty when not set.
//
// The action line is a cron line: "M H DoM Mon DoW cd '<working folder>' && QT_QPA_PLATFORM=offscreen
// '<program>' '<argument>' ...", every word POSIX single-quoted (quotedWord) and "%" written "\%".
// Where cron cannot say the trigger (every n days or weeks, weekdays of chosen weeks of the month)
// the line runs daily at the start time and the program tests the trigger line first.
//
// The writer finds its task as the first whose program line equals the running program's path and
// names a new one TaskBaseName + the lowest free number.

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

namespace ScheduledTaskFormat {

inline constexpr char BlockBegin[] = "# >>> Ferolt Warenwirtschaft";
inline constexpr char BlockEnd[] = "# <<< Ferolt Warenwirtschaft";
inline constexpr char TaskPrefix[] = "# task: ";
inline constexpr char ProgramPrefix[] = "# program: ";
inline constexpr char TriggerPrefix[] = "# trigger: ";
inline constexpr char SettingsPrefix[] = "# settings: ";
inline constexpr char DisabledPrefix[] = "#disabled# ";
inline constexpr char TaskBaseName[] = "Automatisches Backup ";

// A file standing for the user's crontab (tests); unset means the crontab program.
inline constexpr char CrontabFileVariable[] = "FEROLT_CRONTAB";

inline constexpr char TriggerDaily[] = "daily";
inline constexpr char TriggerWeekly[] = "weekly";
inline constexpr char TriggerMonthlyDate[] = "monthlydate";
inline constexpr char TriggerMonthlyDow[] = "monthlydow";

inline constexpr char KeyKind[] = "kind";
inline constexpr char KeyStart[] = "start";
inline constexpr char KeyDays[] = "days";
inline constexpr char KeyWeeks[] = "weeks";
inline constexpr char KeyWeekdays[] = "weekdays";
inline constexpr char KeyMonthdays[] = "monthdays";
inline constexpr char KeyWeeksOfMonth[] = "weeksofmonth";
inline constexpr char KeyMonths[] = "months";

inline constexpr char KeyFlags[] = "flags";
inline constexpr char KeyLimit[] = "limit";
inline constexpr char KeyRestart[] = "restart";
inline constexpr char KeyCount[] = "count";
inline constexpr char KeyExpire[] = "expire";
inline constexpr char KeyIdleWait[] = "idlewait";
inline constexpr char KeyIdle[] = "idle";

inline constexpr char StartFormat[] = "yyyy-MM-ddTHH:mm";

// Bit i of the flags value.
enum TaskFlag : unsigned {
    AllowDemandStart = 1u << 0,
    AllowHardTerminate = 1u << 1,
    DisallowStartIfOnBatteries = 1u << 2,
    StopIfGoingOnBatteries = 1u << 3,
    Enabled = 1u << 4,
    Hidden = 1u << 5,
    RunOnlyIfIdle = 1u << 6,
    StopOnIdleEnd = 1u << 7,
    RestartOnIdle = 1u << 8,
    RunOnlyIfNetworkAvailable = 1u << 9,
    StartWhenAvailable = 1u << 10,
    WakeToRun = 1u << 11,
    NeedLogon = 1u << 12,
};

// The lines of a crontab text with their "\n", so that untouched lines are written back byte for byte.
inline QByteArrayList splitLines(const QByteArray &text)
{
    QByteArrayList lines;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype nl = text.indexOf('\n', from);
        const qsizetype end = nl < 0 ? text.size() : nl + 1;
        lines.append(text.mid(from, end - from));
        from = end;
    }
    return lines;
}

// A line without its line end.
inline QByteArray bare(const QByteArray &line)
{
    QByteArray s = line;
    while (s.endsWith('\n') || s.endsWith('\r'))
        s.chop(1);
    return s;
}

// The text after a line's prefix; a null array when the line does not begin with it.
inline QByteArray valueAfter(const QByteArray &line, const char *prefix)
{
    return line.startsWith(prefix) ? line.mid(qstrlen(prefix)) : QByteArray();
}

// The value of key in a trigger or settings line ("kind=weekly start=..."); null when absent.
inline QByteArray fieldValue(const QByteArray &line, const QByteArray &key)
{
    for (const QByteArray &field : line.split(' ')) {
        if (field.size() > key.size() && field.startsWith(key) && field.at(key.size()) == '=')
            return field.mid(key.size() + 1);
    }
    return QByteArray();
}

// The folder part of a program path, up to and including its last "/"; empty without one.
inline QByteArray programFolder(const QByteArray &programPath)
{
    const qsizetype slash = programPath.lastIndexOf('/');
    return slash < 0 ? QByteArray() : programPath.left(slash + 1);
}

// A value the format can carry: no line break or other control character.
inline bool isPlainValue(const QString &value)
{
    for (const QChar c : value) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// One word of the action line, POSIX single-quoted, with "%" escaped for cron.
inline QString quotedWord(QString word)
{
    word.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    word.replace(QLatin1Char('%'), QLatin1String("\\%"));
    return QLatin1Char('\'') + word + QLatin1Char('\'');
}

// A line the writer puts into a task (line without its "\n"): the four comment lines, a disabled
// action line, or the action line that starts the task's program. Anything else inside the block
// was written by someone else.
inline bool isTaskLine(const QByteArray &line, const QByteArray &programPath)
{
    for (const char *prefix : {TaskPrefix, ProgramPrefix, TriggerPrefix, SettingsPrefix, DisabledPrefix}) {
        if (line.startsWith(prefix))
            return true;
    }
    if (programPath.isEmpty())
        return false;
    const QByteArray start = "&& QT_QPA_PLATFORM=offscreen " + quotedWord(QString::fromLocal8Bit(programPath)).toLocal8Bit();
    const qsizetype at = line.indexOf(start);
    return at > 0 && (at + start.size() == line.size() || line.at(at + start.size()) == ' ');
}

} // namespace ScheduledTaskFormat
