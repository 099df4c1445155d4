// The backup task in memory: its cron fields, its due test and its lines in the crontab block.

#include "platform/os/Crontab.h"
#include "platform/os/CrontabTasks.h"
#include "platform/os/ScheduledTask.h"
#include "platform/os/ScheduledTaskFormat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ferolt::os;

namespace {

// Fills in only the kind and the start; the intervals and the bit fields keep the defaults of
// TaskTrigger until a test sets them.
TaskTrigger trigger(TaskTrigger::Kind kind, const QDate &beginn, const QTime &zeit)
{
    TaskTrigger t;
    t.kind = kind;
    t.start = QDateTime(beginn, zeit);
    return t;
}

} // namespace

// ZeitplanZuCron gives the five cron fields, ZeitplanFaellig tells whether a date belongs to the
// schedule. The two work as a pair: where cron cannot express a rule, the fields fire every day
// and the date test picks out the right days.
TEST(ScheduledTask, CronFieldsAndTheDueTest)
{
    // Cron puts the minute before the hour, so 22:30 reads "30 22".
    TaskTrigger taeglich = trigger(TaskTrigger::Daily, QDate(2026, 1, 1), QTime(22, 30));
    EXPECT_EQ(ZeitplanZuCron(taeglich), QStringLiteral("30 22 * * *"));

    TaskTrigger woechentlich = trigger(TaskTrigger::Weekly, QDate(2026, 1, 5), QTime(6, 0));
    // Bit 0 is Sunday, so 34 = 2 + 32 means Monday and Friday, which cron numbers 1 and 5.
    woechentlich.weekdays = 34;
    EXPECT_EQ(ZeitplanZuCron(woechentlich), QStringLiteral("0 6 * * 1,5"));

    TaskTrigger monatlich = trigger(TaskTrigger::MonthlyDate, QDate(2026, 1, 1), QTime(3, 0));
    // Bit 0 stands for the 1st of the month: 16385 = 1 + 16384 sets bits 0 and 14, the 1st and the
    // 15th.
    monatlich.monthdays = 16385;
    // Months count from bit 0 as well: 65 = 1 + 64 is January and July. With 4095 all twelve bits
    // are set and the list turns into a star.
    monatlich.months = 65;
    EXPECT_EQ(ZeitplanZuCron(monatlich), QStringLiteral("0 3 1,15 1,7 *"));
    monatlich.months = 4095;
    EXPECT_EQ(ZeitplanZuCron(monatlich), QStringLiteral("0 3 1,15 * *"));

    TaskTrigger letzter = trigger(TaskTrigger::MonthlyDow, QDate(2026, 1, 1), QTime(3, 0));
    // 16 is the last week of the month and 32 is Friday. The five fields have no place for "last
    // Friday", so they say daily at 3:00 and leave the choice of the day to ZeitplanFaellig.
    letzter.weeksOfMonth = 16;
    letzter.weekdays = 32;
    letzter.months = 4095;
    EXPECT_EQ(ZeitplanZuCron(letzter), QStringLiteral("0 3 * * *"));

    TaskTrigger dreiTage = trigger(TaskTrigger::Daily, QDate(2026, 1, 1), QTime(22, 0));
    dreiTage.days = 3;
    EXPECT_EQ(ZeitplanZuCron(dreiTage), QStringLiteral("0 22 * * *"));

    TaskTrigger zweiWochen = trigger(TaskTrigger::Weekly, QDate(2026, 1, 5), QTime(22, 0));
    // Every second Monday: the weekday is not put into the fields either once the interval is
    // longer than one week.
    zweiWochen.weeks = 2;
    zweiWochen.weekdays = 2;
    EXPECT_EQ(ZeitplanZuCron(zweiWochen), QStringLiteral("0 22 * * *"));

    TaskTrigger letzterSamstag = letzter;
    // The copy keeps the last week and all twelve months. January 2026 ends on a Saturday, so the
    // 24th is the closest wrong answer: one more Saturday follows in the same month.
    letzterSamstag.weekdays = 64;
    // Fields of another kind left in a trigger say nothing.
    TaskTrigger reste = taeglich;
    reste.monthdays = 1;
    reste.months = 1;
    reste.weekdays = 2;
    EXPECT_EQ(ZeitplanZuCron(reste), QStringLiteral("30 22 * * *"));
    // The table below reads the triggers through pointers after all changes, and monatlich has
    // every month by then. This one keeps January and July, so that a month left out can be
    // tested.
    TaskTrigger halbjahr = trigger(TaskTrigger::MonthlyDate, QDate(2026, 1, 1), QTime(3, 0));
    halbjahr.monthdays = 16385;
    halbjahr.months = 65;
    TaskTrigger sonntags = trigger(TaskTrigger::Weekly, QDate(2026, 1, 5), QTime(6, 0));
    sonntags.weekdays = 1;
    EXPECT_EQ(ZeitplanZuCron(sonntags), QStringLiteral("0 6 * * 0"));
    // Without a start there is no time of day to take, and the fields fall back to midnight every
    // day.
    TaskTrigger ohneStart;
    EXPECT_EQ(ZeitplanZuCron(ohneStart), QStringLiteral("0 0 * * *"));

    // Bit 1 of the weeks is the second week, 4 is Tuesday, and 1 | 4 is January and March. March
    // 2026 has Tuesdays on the 3rd and the 10th, so only the 10th is due; 10 February is a second
    // Tuesday too, but its month is not set.
    TaskTrigger zweiterDienstag = trigger(TaskTrigger::MonthlyDow, QDate(2026, 1, 1), QTime(3, 0));
    zweiterDienstag.weeksOfMonth = 2;
    zweiterDienstag.weekdays = 4;
    zweiterDienstag.months = 1 | 4;

    // One date asked of one trigger. The start date is both the lower bound and the origin of the
    // intervals: every 3 days from 1 January gives the 4th but not the 2nd, every 2 weeks from
    // Monday the 5th gives the 19th but not the 12th.
    struct Fall
    {
        const char *was;
        const TaskTrigger *t;
        QDate tag;
        bool faellig;
    };
    const Fall faelle[] = {
        {"last Friday", &letzter, QDate(2026, 1, 30), true},
        {"last Friday", &letzter, QDate(2026, 2, 27), true},
        {"a Friday not the last", &letzter, QDate(2026, 1, 23), false},
        {"last Thursday", &letzter, QDate(2026, 1, 29), false},
        {"last Saturday, a week before the month's last day", &letzterSamstag, QDate(2026, 1, 24), false},
        {"last Saturday", &letzterSamstag, QDate(2026, 1, 31), true},
        {"every 3 days", &dreiTage, QDate(2026, 1, 1), true},
        {"every 3 days", &dreiTage, QDate(2026, 1, 4), true},
        {"every 3 days", &dreiTage, QDate(2026, 1, 2), false},
        {"before the begin", &dreiTage, QDate(2025, 12, 31), false},
        {"every 2 weeks", &zweiWochen, QDate(2026, 1, 5), true},
        {"every 2 weeks", &zweiWochen, QDate(2026, 1, 19), true},
        {"every 2 weeks", &zweiWochen, QDate(2026, 1, 12), false},
        {"every 2 weeks, a Tuesday", &zweiWochen, QDate(2026, 1, 6), false},
        {"Monday and Friday", &woechentlich, QDate(2026, 1, 9), true},
        {"Monday and Friday", &woechentlich, QDate(2026, 1, 7), false},
        {"by date", &monatlich, QDate(2026, 7, 15), true},
        {"by date", &monatlich, QDate(2026, 7, 16), false},
        {"second Tuesday", &zweiterDienstag, QDate(2026, 3, 10), true},
        {"second Tuesday", &zweiterDienstag, QDate(2026, 3, 3), false},
        {"second Tuesday, a month not chosen", &zweiterDienstag, QDate(2026, 2, 10), false},
        {"daily", &taeglich, QDate(2026, 5, 17), true},
        {"daily, the next day", &taeglich, QDate(2026, 1, 2), true},
        {"by date, a month chosen", &halbjahr, QDate(2026, 7, 15), true},
        {"by date, a month not chosen", &halbjahr, QDate(2026, 8, 15), false},
        {"by date, June", &halbjahr, QDate(2026, 6, 1), false},
        {"daily, before the begin", &taeglich, QDate(2025, 12, 31), false},
        {"no day", &taeglich, QDate(), false},
        {"Sunday", &sonntags, QDate(2026, 1, 11), true},
        {"Sunday, a Saturday", &sonntags, QDate(2026, 1, 10), false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ZeitplanFaellig(*f.t, f.tag), f.faellig) << f.was << " " << f.tag.toString(Qt::ISODate).toStdString();
}

TEST(ScheduledTask, ATaskComesBackEqualFromItsLines)
{
    // The values hold what breaks quoting: blanks, an apostrophe that ends a shell string, a
    // percent sign that cron reads as a line break, and an empty argument that must not get lost.
    ScheduledTask t;
    t.name = QStringLiteral("Automatisches Backup 2");
    t.program = QStringLiteral("/opt/Fer olt/Ferolt");
    t.workingFolder = QStringLiteral("/home/u/it's 100%/");
    t.arguments = {QStringLiteral("-ap_StartBackup=true"), QStringLiteral("-bp_BackupPath=/tmp/a b/it's 100%"), QString()};
    t.enabled = true;
    t.trigger = trigger(TaskTrigger::Weekly, QDate(2026, 1, 5), QTime(6, 0));
    // The cron fields of a two-week interval only say "daily", so the interval and the weekdays
    // can come back equal only from what the other lines store.
    t.trigger.weeks = 2;
    t.trigger.weekdays = 34;
    t.settings.flags = ScheduledTaskFormat::AllowDemandStart | ScheduledTaskFormat::AllowHardTerminate | ScheduledTaskFormat::Enabled;
    t.settings.limit = QStringLiteral("PT8H");
    t.settings.restart = QStringLiteral("PT15M");
    t.settings.count = 3;
    t.settings.expire = QStringLiteral("P30D");
    t.settings.idleWait = QStringLiteral("PT0M");
    t.settings.idle = QStringLiteral("PT10M");
    const QByteArrayList zeilen = t.toLines();
    ASSERT_EQ(zeilen.size(), 5);
    // isTaskLine has to recognise each written line, given the program's path as it stands, blank
    // included.
    for (const QByteArray &z : zeilen)
        EXPECT_TRUE(ScheduledTaskFormat::isTaskLine(z, t.program.toUtf8())) << z.toStdString();
    const auto zurueck = ScheduledTask::fromLines(zeilen);
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(*zurueck, t);

    // Switched off: the same line behind the marker; empty durations stay empty.
    t.enabled = false;
    t.settings = TaskSettings();
    const QByteArrayList aus = t.toLines();
    EXPECT_TRUE(aus.last().startsWith(ScheduledTaskFormat::DisabledPrefix));
    EXPECT_TRUE(ScheduledTaskFormat::isTaskLine(aus.last(), t.program.toUtf8()));
    EXPECT_EQ(*ScheduledTask::fromLines(aus), t);
    // A cron line alone, with no task or program line before it, makes no task.
    EXPECT_FALSE(ScheduledTask::fromLines({QByteArray("0 1 * * * true")}));
    // A line of someone else's inside the task is no action line of ours.
    const auto fremd = ScheduledTask::fromLines({QByteArray("# task: X"), QByteArray("# program: /opt/Ferolt"), QByteArray("0 1 * * * cd /tmp; run it now")});
    // The task and program lines are enough for a task. Its command was not recognised, so it
    // counts as switched off and takes over nothing from the line, not even the folder after cd.
    ASSERT_TRUE(fremd);
    EXPECT_FALSE(fremd->enabled);
    EXPECT_TRUE(fremd->workingFolder.isEmpty());
    EXPECT_TRUE(fremd->arguments.isEmpty());
    // Every kind comes back as itself.
    for (TaskTrigger::Kind k : {TaskTrigger::Daily, TaskTrigger::Weekly, TaskTrigger::MonthlyDate, TaskTrigger::MonthlyDow}) {
        t.trigger.kind = k;
        EXPECT_EQ(ScheduledTask::fromLines(t.toLines())->trigger.kind, k);
    }
}

// The schedule alone, as the program keeps it beside its other settings: trigger and settings
// come back into another task; what holds no trigger line changes nothing.
TEST(ScheduledTask, TheScheduleAloneComesBackIntoATask)
{
    // The source has a kind, week, weekday and month mask that differ from a plain daily trigger,
    // so a field dropped on the way shows in the comparison.
    ScheduledTask t;
    t.name = QStringLiteral("Automatisches Backup 1");
    t.program = QStringLiteral("/opt/Ferolt");
    t.trigger = trigger(TaskTrigger::MonthlyDow, QDate(2026, 2, 3), QTime(6, 30));
    t.trigger.weeksOfMonth = 16;
    t.trigger.weekdays = 32;
    t.trigger.months = 4095;
    t.settings.flags = ScheduledTaskFormat::AllowDemandStart;
    t.settings.limit = QStringLiteral("PT8H");
    const QByteArray zeitplan = t.scheduleLines();
    // One line break means two lines: the trigger first, the settings second. The cuts at the line
    // break further down rely on this order.
    EXPECT_EQ(zeitplan.count('\n'), 1);
    EXPECT_FALSE(zeitplan.contains("/opt/Ferolt")) << "no program, no command";

    ScheduledTask neu;
    neu.name = QStringLiteral("Automatisches Backup 1");
    // The path differs on purpose: takeSchedule brings trigger and settings but leaves the program
    // of the receiving task alone.
    neu.program = QStringLiteral("/usr/bin/Ferolt");
    ASSERT_TRUE(neu.takeSchedule(zeitplan));
    EXPECT_EQ(neu.trigger, t.trigger);
    EXPECT_EQ(neu.settings, t.settings);
    EXPECT_EQ(neu.program, QStringLiteral("/usr/bin/Ferolt"));

    // Nothing kept, or only settings: the task stays as it was.
    ScheduledTask vorher = neu;
    // The kind now differs from the kept schedule, so a trigger taken by mistake would show in the
    // comparison with vorher.
    vorher.trigger.kind = TaskTrigger::Daily;
    for (const QByteArray &text : {QByteArray(), zeitplan.mid(zeitplan.indexOf('\n') + 1)}) {
        ScheduledTask u = vorher;
        EXPECT_FALSE(u.takeSchedule(text)) << text.toStdString();
        EXPECT_EQ(u, vorher);
    }
    // A trigger without settings keeps the task's settings.
    ScheduledTask nurZeit = vorher;
    // Back to the defaults, which differ from the kept limit of PT8H; settings that came along
    // with the trigger line would be noticed.
    nurZeit.settings = TaskSettings();
    ASSERT_TRUE(nurZeit.takeSchedule(zeitplan.left(zeitplan.indexOf('\n'))));
    EXPECT_EQ(nurZeit.trigger, t.trigger);
    EXPECT_EQ(nurZeit.settings, TaskSettings());
}

TEST(ScheduledTask, DurationsAndWords)
{
    // Days stand before the T, hours, minutes and seconds after it, and the parts add up: P1DT2H
    // is 86400 + 7200 = 93600 seconds.
    const std::pair<const char *, qint64> dauern[] = {{"PT8H", 8 * 3600}, {"PT15M", 900}, {"P30D", 30 * 86400}, {"PT0S", 0}, {"PT72H", 72 * 3600},
                                                      {"P1DT2H", 93600}, {"PT2S", 2}};
    for (const auto &[d, s] : dauern)
        EXPECT_EQ(DauerSekunden(QString::fromLatin1(d)), s) << d;
    // Refused are a missing P, a P or PT with no number after it, and an unknown unit.
    for (const char *falsch : {"", "P", "PT", "8H", "PT8X"})
        EXPECT_FALSE(DauerSekunden(QString::fromLatin1(falsch))) << falsch;
    // Quotes are removed, '\'' inside a quoted word gives one apostrophe, and \% gives the plain
    // percent sign that cron would otherwise turn into a line break. The && stays a word of its
    // own, and '' yields an empty word instead of none.
    EXPECT_EQ(WoerterLesen(QStringLiteral("cd '/a b/' && X=y 'it'\\''s 100\\%' ''")),
              (QStringList{"cd", "/a b/", "&&", "X=y", "it's 100%", ""}));
}

// ---- the program's task in the crontab block

namespace {

// The name stays empty, because AufgabeEintragen is to choose it.
ScheduledTask aufgabe(const QString &programm)
{
    ScheduledTask t;
    t.program = programm;
    t.workingFolder = QStringLiteral("/home/u/");
    t.arguments = {QStringLiteral("-ap_StartBackup=true")};
    t.trigger = trigger(TaskTrigger::Daily, QDate(2026, 1, 1), QTime(22, 0));
    return t;
}

// A switched-off task of another installation as literal text, without trigger or settings lines.
// The number it holds in its name counts as taken all the same.
QByteArray fremdeAufgabe(const char *name, const char *programm)
{
    return QByteArray("# task: ") + name + "\n# program: " + programm + "\n#disabled# 0 22 * * * cd '/x/' && QT_QPA_PLATFORM=offscreen '" +
           programm + "'\n";
}

} // namespace

TEST(CrontabTasks, ANewTaskTakesTheLowestFreeNumberAndOnlyItsLinesChange)
{
    const QByteArray vorher = "MAILTO=u\n5 4 * * * backup-mine\n";
    ScheduledTask t = aufgabe(QStringLiteral("/opt/Ferolt"));
    // AufgabeEintragen returns the new crontab text and writes the chosen name into the task it is
    // given. The old text stays in front, and the block with its markers is added at the end.
    const QByteArray erst = AufgabeEintragen(vorher, t);
    EXPECT_EQ(t.name, QStringLiteral("Automatisches Backup 1"));
    EXPECT_TRUE(erst.startsWith(vorher));
    EXPECT_TRUE(erst.contains("\n# >>> Ferolt Warenwirtschaft\n# task: Automatisches Backup 1\n# program: /opt/Ferolt\n"));
    EXPECT_TRUE(erst.endsWith("'-ap_StartBackup=true'\n# <<< Ferolt Warenwirtschaft\n")) << erst.toStdString();
    EXPECT_EQ(*AufgabeFinden(erst, QStringLiteral("/opt/Ferolt")), t);

    // Written again: the same task, changed in place.
    t.enabled = true;
    // The new time must reach the cron line as "15 23". The task is found again by its program, so
    // no second one appears and the name keeps its number.
    t.trigger.start.setTime(QTime(23, 15));
    const QByteArray zweit = AufgabeEintragen(erst, t);
    EXPECT_EQ(t.name, QStringLiteral("Automatisches Backup 1"));
    EXPECT_EQ(zweit.count("# task:"), 1);
    EXPECT_TRUE(zweit.contains("\n15 23 * * * cd '/home/u/'"));
    // Compared as a whole text, so a stray blank line or a doubled marker would fail too.
    EXPECT_EQ(zweit, vorher + "# >>> Ferolt Warenwirtschaft\n" + t.toLines().join('\n') + "\n# <<< Ferolt Warenwirtschaft\n");

    // A line of the user's own inside the task stays, after the task's lines; a block on the
    // first line is found.
    const QByteArray eigene = "# >>> Ferolt Warenwirtschaft\n" + t.toLines().join('\n') + "\n5 5 * * * mine\n# <<< Ferolt Warenwirtschaft\n";
    EXPECT_EQ(*AufgabeFinden(eigene, QStringLiteral("/opt/Ferolt")), t);
    // Fewer arguments shorten the command line. The old one must be replaced whole, while the
    // user's line after it is left untouched.
    t.arguments.clear();
    const QByteArray dritt = AufgabeEintragen(eigene, t);
    EXPECT_EQ(dritt, "# >>> Ferolt Warenwirtschaft\n" + t.toLines().join('\n') + "\n5 5 * * * mine\n# <<< Ferolt Warenwirtschaft\n");
    EXPECT_EQ(AufgabeFinden(dritt, QStringLiteral("/opt/Ferolt"))->arguments, QStringList());
    EXPECT_EQ(AufgabeFinden(dritt, QStringLiteral("/opt/Ferolt"))->workingFolder, QStringLiteral("/home/u/"));

    struct Fall
    {
        const char *was;
        QByteArray block;
        const char *name;
    };
    // The lowest free number wins, not the highest plus one: with only 2 taken the new task gets
    // 1. Paths are compared with case, so /opt/ferolt is a different program and keeps its number
    // 1.
    const Fall faelle[] = {
        {"1 and 2 of others", fremdeAufgabe("Automatisches Backup 1", "/a/Ferolt") + fremdeAufgabe("Automatisches Backup 2", "/b/Ferolt"),
         "Automatisches Backup 3"},
        {"only 2", fremdeAufgabe("Automatisches Backup 2", "/b/Ferolt"), "Automatisches Backup 1"},
        {"a path differing in case", fremdeAufgabe("Automatisches Backup 1", "/opt/ferolt"), "Automatisches Backup 2"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const QByteArray text = "# mine\n# >>> Ferolt Warenwirtschaft\n" + f.block + "# <<< Ferolt Warenwirtschaft\n# after\n";
        ScheduledTask n = aufgabe(QStringLiteral("/opt/Ferolt"));
        const QByteArray danach = AufgabeEintragen(text, n);
        EXPECT_EQ(n.name, QString::fromLatin1(f.name));
        // Everything that was there stays, in its order.
        QByteArray ohne = danach;
        // The task carries its chosen name by now, so toLines gives exactly the lines that were
        // inserted; without them the old text must remain.
        for (const QByteArray &z : n.toLines())
            ohne.replace(z + '\n', QByteArray());
        EXPECT_EQ(ohne, text);
        EXPECT_FALSE(AufgabeFinden(text, QStringLiteral("/opt/Ferolt")));
    }
    // A block that opens and never closes has no known end, so nothing is written and an exception
    // tells the caller.
    EXPECT_THROW(AufgabeEintragen("# >>> Ferolt Warenwirtschaft\n", t), CrontabError);
}

TEST(CrontabTasks, TheCrontabFileStandsForTheUsersCrontab)
{
    QTemporaryDir d;
    const QString datei = d.filePath(QStringLiteral("crontab"));
    // The variable redirects reading and writing to this file, which keeps the test away from the
    // real crontab of the user.
    qputenv(ScheduledTaskFormat::CrontabFileVariable, datei.toUtf8());
    // The file does not exist yet, which counts as an empty crontab and not as an error.
    EXPECT_EQ(Crontab::read(), QByteArray());
    Crontab::write("1 2 * * * x\n");
    EXPECT_EQ(Crontab::read(), QByteArray("1 2 * * * x\n"));
    // The folder is missing, so the file cannot be created and write has to throw.
    qputenv(ScheduledTaskFormat::CrontabFileVariable, d.filePath(QStringLiteral("fehlt/crontab")).toUtf8());
    EXPECT_THROW(Crontab::write("x\n"), CrontabError);
    // The environment belongs to the whole process; left set, the variable would point later tests
    // into a folder that is already deleted.
    qunsetenv(ScheduledTaskFormat::CrontabFileVariable);
}
