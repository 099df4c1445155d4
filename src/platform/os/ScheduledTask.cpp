/*
 * Translates a scheduled task between its crontab lines and a ScheduledTask, and works out on
 * which days its trigger falls. fromLines and toLines are counterparts: the comment lines carry
 * name, program, trigger and settings, while the action line carries folder, arguments and the
 * enabled state. ZeitplanZuCron writes the time fields of the action line, but falls back to a
 * daily run for triggers that cron cannot express; ZeitplanFaellig then decides from the full
 * trigger whether a day counts. For that reason the trigger is read from its own line and not from
 * the cron fields.
 */
#include "ScheduledTask.h"

#include "ScheduledTaskFormat.h"

#include <QRegularExpression>

#include <algorithm>

namespace ferolt::os {

namespace F = ScheduledTaskFormat;

namespace {

// Indexed by TaskTrigger::Kind when writing and counted through when reading, so the order must
// match the enum exactly.
const char *const KindNames[] = {F::TriggerDaily, F::TriggerWeekly, F::TriggerMonthlyDate, F::TriggerMonthlyDow};

QByteArray field(const char *key, const QString &value) { return QByteArray(key) + '=' + value.toUtf8(); }
QByteArray field(const char *key, qint64 value) { return QByteArray(key) + '=' + QByteArray::number(value); }

QString text(const QByteArray &line, const char *key) { return QString::fromUtf8(F::fieldValue(line, key)); }
// A field that is absent, empty, negative or too large for unsigned gives the fallback.
unsigned number(const QByteArray &line, const char *key, unsigned fallback = 0)
{
    bool ok = false;
    const unsigned n = F::fieldValue(line, key).toUInt(&ok);
    return ok ? n : fallback;
}

// The numbers of the set bits, from first + 0.
QString list(unsigned bits, int count, int first)
{
    // Bits 34 (2 + 32) with count 7 and first 0 give "1,5", Monday and Friday in cron's numbering.
    // Month days and months pass first = 1, since their bit 0 stands for 1.
    QStringList l;
    for (int i = 0; i < count; ++i)
        if (bits & (1u << i))
            l << QString::number(i + first);
    return l.join(QLatin1Char(','));
}

// Qt counts Monday 1 to Sunday 7; the remainder turns Sunday into 0, so Sunday is bit value 1 and
// Saturday 64, as in the weekdays mask.
unsigned weekdayBit(const QDate &d) { return 1u << (d.dayOfWeek() % 7); }

} // namespace

// Only the first line is tied to its place; reading ends at the next task line, so a longer list
// may be passed. Lines that are not recognised are skipped, and fields without a line keep their
// defaults.
std::optional<ScheduledTask> ScheduledTask::fromLines(const QByteArrayList &lines)
{
    if (lines.isEmpty() || !lines.first().startsWith(F::TaskPrefix))
        return std::nullopt;
    ScheduledTask t;
    t.name = QString::fromUtf8(F::valueAfter(lines.first(), F::TaskPrefix));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &l = lines[i];
        if (l.startsWith(F::TaskPrefix))
            break;
        if (l.startsWith(F::ProgramPrefix)) {
            t.program = QString::fromUtf8(F::valueAfter(l, F::ProgramPrefix));
        } else if (l.startsWith(F::TriggerPrefix)) {
            TaskTrigger &g = t.trigger;
            const QByteArray kind = F::fieldValue(l, F::KeyKind);
            // A kind that matches none of the names leaves the trigger Daily.
            int k = 0;
            for (const char *n : KindNames) {
                if (kind == n)
                    g.kind = TaskTrigger::Kind(k);
                ++k;
            }
            g.start = QDateTime::fromString(text(l, F::KeyStart), QString::fromLatin1(F::StartFormat));
            // The intervals fall back to 1, every day or every week, while the masks below fall
            // back to 0, nothing chosen.
            g.days = int(number(l, F::KeyDays, 1));
            g.weeks = int(number(l, F::KeyWeeks, 1));
            g.weekdays = number(l, F::KeyWeekdays);
            g.monthdays = number(l, F::KeyMonthdays);
            g.weeksOfMonth = number(l, F::KeyWeeksOfMonth);
            g.months = number(l, F::KeyMonths);
        } else if (l.startsWith(F::SettingsPrefix)) {
            TaskSettings &s = t.settings;
            s.flags = number(l, F::KeyFlags);
            s.limit = text(l, F::KeyLimit);
            s.restart = text(l, F::KeyRestart);
            s.count = int(number(l, F::KeyCount));
            s.expire = text(l, F::KeyExpire);
            s.idleWait = text(l, F::KeyIdleWait);
            s.idle = text(l, F::KeyIdle);
        } else if (!l.startsWith('#') || l.startsWith(F::DisabledPrefix)) {
            // A disabled action line begins with "#" like a comment, so it is let through by its
            // prefix and then read like an active one.
            const bool disabled = l.startsWith(F::DisabledPrefix);
            const QString action = QString::fromUtf8(disabled ? F::valueAfter(l, F::DisabledPrefix) : l);
            // Five time fields, then: cd '<folder>' && QT_QPA_PLATFORM=offscreen '<program>' '<word>' ...
            const QStringList words = WoerterLesen(action.section(QLatin1Char(' '), 5));
            // The words are cd, folder, &&, the platform setting, program, then the arguments from
            // index 5. A line of another shape changes nothing, and without a fitting line the
            // task stays disabled.
            if (words.size() >= 5 && words[0] == QLatin1String("cd") && words[2] == QLatin1String("&&")) {
                t.enabled = !disabled;
                t.workingFolder = words[1];
                // The program line has precedence; the word from the action line only fills a gap.
                if (t.program.isEmpty())
                    t.program = words[4];
                t.arguments = words.mid(5);
            }
        }
    }
    return t;
}

QByteArray ScheduledTask::actionLine() const
{
    // Joined by single blanks, because fromLines counts exactly five blanks to get past the time
    // fields.
    QStringList words{ZeitplanZuCron(trigger), QStringLiteral("cd"), F::quotedWord(workingFolder), QStringLiteral("&&"),
                      QStringLiteral("QT_QPA_PLATFORM=offscreen"), F::quotedWord(program)};
    for (const QString &a : arguments)
        words << F::quotedWord(a);
    const QByteArray line = words.join(QLatin1Char(' ')).toUtf8();
    return enabled ? line : QByteArray(F::DisabledPrefix) + line;
}

namespace {

// Writes every field whatever the kind, so values the current kind does not use survive a round
// trip. The start is kept to the minute. No value may hold a blank, since fieldValue splits the
// line at blanks.
QByteArray triggerLine(const TaskTrigger &g)
{
    const QByteArrayList fields{field(F::KeyKind, QString::fromLatin1(KindNames[g.kind])),
                                field(F::KeyStart, g.start.toString(QString::fromLatin1(F::StartFormat))),
                                field(F::KeyDays, g.days),
                                field(F::KeyWeeks, g.weeks),
                                field(F::KeyWeekdays, g.weekdays),
                                field(F::KeyMonthdays, g.monthdays),
                                field(F::KeyWeeksOfMonth, g.weeksOfMonth),
                                field(F::KeyMonths, g.months)};
    return QByteArray(F::TriggerPrefix) + fields.join(' ');
}

QByteArray settingsLine(const TaskSettings &s)
{
    const QByteArrayList fields{field(F::KeyFlags, s.flags),      field(F::KeyLimit, s.limit),       field(F::KeyRestart, s.restart),
                                field(F::KeyCount, s.count),      field(F::KeyExpire, s.expire),     field(F::KeyIdleWait, s.idleWait),
                                field(F::KeyIdle, s.idle)};
    return QByteArray(F::SettingsPrefix) + fields.join(' ');
}

} // namespace

QByteArrayList ScheduledTask::toLines() const
{
    // The task line must come first: fromLines refuses a list that begins with anything else.
    return {QByteArray(F::TaskPrefix) + name.toUtf8(), QByteArray(F::ProgramPrefix) + program.toUtf8(), triggerLine(trigger),
            settingsLine(settings), actionLine()};
}

QByteArray ScheduledTask::scheduleLines() const
{
    return triggerLine(trigger) + '\n' + settingsLine(settings);
}

bool ScheduledTask::takeSchedule(const QByteArray &lines)
{
    // Puts the task's own name line in front so that fromLines accepts the list; this also means
    // the result below is never nullopt. Other lines of the input are dropped.
    QByteArrayList l{QByteArray(F::TaskPrefix) + name.toUtf8()};
    for (const QByteArray &z : lines.split('\n'))
        if (z.startsWith(F::TriggerPrefix) || z.startsWith(F::SettingsPrefix))
            l << z;
    if (std::none_of(l.cbegin(), l.cend(), [](const QByteArray &z) { return z.startsWith(F::TriggerPrefix); }))
        return false;
    const std::optional<ScheduledTask> t = fromLines(l);
    trigger = t->trigger;
    // Without a settings line the present settings stay, instead of being reset to defaults.
    if (std::any_of(l.cbegin(), l.cend(), [](const QByteArray &z) { return z.startsWith(F::SettingsPrefix); }))
        settings = t->settings;
    return true;
}

QString ZeitplanZuCron(const TaskTrigger &g)
{
    const QTime zeit = g.start.isValid() ? g.start.time() : QTime(0, 0);
    const QString mh = QStringLiteral("%1 %2 ").arg(zeit.minute()).arg(zeit.hour());
    // Cron can name weekdays but cannot count weeks, so only an interval of 1 fits. Weekdays 34 at
    // 20:30 give "30 20 * * 1,5". An empty mask would leave the last field blank, so it takes the
    // daily line.
    if (g.kind == TaskTrigger::Weekly && g.weeks == 1 && (g.weekdays & 0x7f))
        return mh + QStringLiteral("* * ") + list(g.weekdays, 7, 0);
    // Month days 1 and 15 in all months at 20:30 give "30 20 1,15 * *". The weekday field must
    // stay "*": cron runs when either day field matches once both are restricted.
    if (g.kind == TaskTrigger::MonthlyDate && (g.monthdays & 0x7fffffff) && (g.months & 0xfff))
        return mh + list(g.monthdays & 0x7fffffff, 31, 1) + QLatin1Char(' ') + ((g.months & 0xfff) == 0xfff ? QStringLiteral("*") : list(g.months & 0xfff, 12, 1)) +
               QStringLiteral(" *");
    // Daily, and whatever cron cannot say: daily, with the trigger tested before the run.
    return mh + QStringLiteral("* * *");
}

bool ZeitplanFaellig(const TaskTrigger &g, const QDate &tag)
{
    // Without a valid start the day itself serves as the begin, so the intervals count from it and
    // come out as zero.
    const QDate beginn = g.start.isValid() ? g.start.date() : tag;
    if (!tag.isValid() || tag < beginn)
        return false;
    switch (g.kind) {
    case TaskTrigger::Daily:
        // With days = 3 and a begin on the 1st, the 1st, 4th and 7th are due. The lower bound of 1
        // avoids a division by zero.
        return beginn.daysTo(tag) % std::max(1, g.days) == 0;
    case TaskTrigger::Weekly: {
        if (!(g.weekdays & weekdayBit(tag)))
            return false;
        // Both days are moved back to their Monday, so whole weeks are counted whatever the
        // weekdays. With weeks = 2 and a begin on Wednesday the 5th, Tuesday the 11th is one week
        // on and not due; Tuesday the 18th is two weeks on and due. A Sunday belongs to the week
        // of the Monday before it.
        const QDate wocheBeginn = beginn.addDays(1 - beginn.dayOfWeek());
        const QDate woche = tag.addDays(1 - tag.dayOfWeek());
        return (wocheBeginn.daysTo(woche) / 7) % std::max(1, g.weeks) == 0;
    }
    case TaskTrigger::MonthlyDate:
        return (g.monthdays & (1u << (tag.day() - 1))) && (g.months & (1u << (tag.month() - 1)));
    case TaskTrigger::MonthlyDow: {
        if (!(g.months & (1u << (tag.month() - 1))) || !(g.weekdays & weekdayBit(tag)))
            return false;
        const int woche = (tag.day() - 1) / 7; // 0 .. 4
        // True when the same weekday does not come again this month: of 30 days, the 23rd fails
        // (30 > 30) and the 24th passes. A day can be both fourth and last, such as the 28th here;
        // days from the 29th on match only as last.
        const bool letzte = tag.day() + 7 > tag.daysInMonth();
        return (woche < 4 && (g.weeksOfMonth & (1u << woche))) || (letzte && (g.weeksOfMonth & 16u));
    }
    }
    return false;
}

std::optional<qint64> DauerSekunden(const QString &dauer)
{
    static const QRegularExpression muster(QStringLiteral("^P(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)S)?)?$"));
    const QRegularExpressionMatch m = muster.match(dauer);
    // All parts of the pattern are optional, so a bare "P" or a trailing "T" would match and count
    // as 0 seconds. Weeks, months and years are not accepted.
    if (!m.hasMatch() || dauer == QLatin1String("P") || dauer.endsWith(QLatin1Char('T')))
        return std::nullopt;
    // Parts left out convert to 0: "P1DT2H" gives 86400 + 7200 = 93600.
    return m.captured(1).toLongLong() * 86400 + m.captured(2).toLongLong() * 3600 + m.captured(3).toLongLong() * 60 + m.captured(4).toLongLong();
}

QStringList WoerterLesen(const QString &zeile)
{
    QStringList woerter;
    QString wort;
    // Tells an empty quoted word from no word at all: '' sets it and yields an empty argument,
    // while several blanks in a row yield nothing.
    bool imWort = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (c == QLatin1Char('\'')) {
            imWort = true;
            for (++i; i < zeile.size() && zeile[i] != QLatin1Char('\''); ++i) {
                // Inside quotes only "\%" is undone; any other backslash is kept as it stands. If
                // the closing quote is absent, the word runs to the end of the line.
                if (zeile[i] == QLatin1Char('\\') && i + 1 < zeile.size() && zeile[i + 1] == QLatin1Char('%'))
                    ++i;
                wort += zeile[i];
            }
        } else if (c == QLatin1Char('\\') && i + 1 < zeile.size()) {
            imWort = true;
            // Outside quotes the next character is taken literally. This joins the pieces of
            // 'it'\''s' into the one word it's, because no blank ends the word between them.
            wort += zeile[++i];
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (imWort)
                woerter << wort;
            wort.clear();
            imWort = false;
        } else {
            imWort = true;
            wort += c;
        }
    }
    // The last word has no blank after it to close it.
    if (imWort)
        woerter << wort;
    return woerter;
}

} // namespace ferolt::os
