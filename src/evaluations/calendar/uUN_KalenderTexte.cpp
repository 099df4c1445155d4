/*
 * Turns due reminders and recurrence rules into German text. SerienBeschreibung parses the rule of
 * a series and joins fragments from the helpers: the pattern, the period and the time of day. The
 * fragments for period and time begin with a space, so they can be appended directly and may be
 * empty. Nothing here keeps state apart from the constant German locale, which makes day and month
 * names independent of the system language.
 */
#include "uUN_KalenderTexte.h"

#include "platform/scheduler/RecurrencePattern.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerReminders.h"

#include <QLocale>
#include <QStringList>

namespace ferolt::calendar {

using namespace scheduler;

QString ErinnerungsZeitText(const DueReminder &f)
{
    if (f.kind == DueKind::Now)
        return QStringLiteral("Jetzt");
    // Both tables are indexed by the unit, so its values must run from 0 to 3 in the order minute,
    // hour, day, week. Count 3 with days gives "3" + "Tag" + "e" = "3 Tage"; count 1 takes no
    // ending.
    static const char *const woerter[] = {"Minute", "Stunde", "Tag", "Woche"};
    static const char *const endungen[] = {"n", "n", "e", "n"};
    const int u = int(f.unit);
    QString text = QStringLiteral("%1 %2%3").arg(f.count).arg(QLatin1String(woerter[u]),
                                                            f.count > 1 ? QLatin1String(endungen[u]) : QLatin1String(""));
    if (f.kind == DueKind::Overdue)
        text += QStringLiteral(" überfällig");
    return text;
}

namespace {

const QLocale &deutsch()
{
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// The chosen weekdays from Sunday to Saturday: "Montag", "Montag und Freitag", "Montag, Mittwoch und Freitag".
QString WochentageText(int tage)
{
    // Bit 0 is Monday and bit 6 Sunday, following Qt's day numbers 1 to 7: a mask of 17 (1 + 16)
    // gives "Montag und Freitag". An empty mask gives an empty text.
    QStringList namen;
    for (int qt : {7, 1, 2, 3, 4, 5, 6})
        if (tage & (1 << (qt - 1)))
            namen << deutsch().dayName(qt, QLocale::LongFormat);
    if (namen.size() <= 1)
        return namen.value(0);
    const QString letzter = namen.takeLast();
    return namen.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
}

QString TagNummerUndTagTypText(int position, DayKind art)
{
    static const char *const nummern[] = {"ersten", "zweiten", "dritten", "vierten", "letzten"};
    // Any negative position means the last one; the others are limited to 1 to 4, so 0 reads
    // "ersten" and 5 "vierten".
    const int n = position < 0 ? 4 : std::clamp(position, 1, 4) - 1;
    QString wort;
    switch (art) {
    case DayKind::Day: wort = QStringLiteral("Tag"); break;
    case DayKind::Weekday: wort = QStringLiteral("Wochentag"); break;
    case DayKind::WeekendDay: wort = QStringLiteral("Wochenendtag"); break;
    // The single weekdays must follow DayKind::Monday in order: Monday gives 0 + 1 = 1, Qt's
    // number for Monday.
    default: wort = deutsch().dayName(int(art) - int(DayKind::Monday) + 1, QLocale::LongFormat);
    }
    return QLatin1String(nummern[n]) + QLatin1Char(' ') + wort;
}

QString MusterText(const RecurrencePattern &m)
{
    const int p = m.interval;
    switch (m.frequency) {
    case Frequency::Daily:
        if (m.everyWeekday)
            return QStringLiteral("jeden Wochentag");
        return p == 1 ? QStringLiteral("jeden Tag") : QStringLiteral("alle %1 Tage").arg(p);
    case Frequency::Weekly:
        return p == 1 ? QStringLiteral("jeden ") + WochentageText(m.weekDays)
                      : QStringLiteral("alle %1 Wochen am %2").arg(p).arg(WochentageText(m.weekDays));
    case Frequency::Monthly:
        if (m.position != 0) {
            const QString t = TagNummerUndTagTypText(m.position, m.kind);
            return p == 1 ? QStringLiteral("Den %1 von jedem Monat").arg(t) : QStringLiteral("Den %1 von jedem %2 Monat").arg(t).arg(p);
        }
        return p == 1 ? QStringLiteral("Tag %1 von jedem Monat").arg(m.dayOfMonth)
                      : QStringLiteral("Tag %1 von jedem %2 Monat").arg(m.dayOfMonth).arg(p);
    case Frequency::Yearly: {
        const QString monat = m.month >= 1 && m.month <= 12 ? deutsch().monthName(m.month, QLocale::LongFormat) : QString();
        if (m.position != 0)
            return QStringLiteral("den ") + TagNummerUndTagTypText(m.position, m.kind) + QStringLiteral(" von ") + monat;
        return QStringLiteral("jeden %1 %2").arg(monat).arg(m.dayOfMonth);
    }
    }
    return {};
}

// Uses the largest unit that divides the duration without remainder: 2880 gives "2 Tage", 120 "2
// Stunden", but 90 stays "90 Minuten".
QString DauerText(qint64 minuten)
{
    if (minuten % (24 * 60) == 0) {
        const qint64 t = minuten / (24 * 60);
        return t == 1 ? QStringLiteral("1 Tag") : QStringLiteral("%1 Tage").arg(t);
    }
    if (minuten % 60 == 0)
        return minuten == 60 ? QStringLiteral("1 Stunde") : QStringLiteral("%1 Stunden").arg(minuten / 60);
    return minuten == 1 ? QStringLiteral("1 Minute") : QStringLiteral("%1 Minuten").arg(minuten);
}

// An all-day entry of exactly one day needs no time. Below 24 hours the end time is named; from 24
// hours on the duration is, since a bare clock time would not tell the day: 26 hours from 09:00
// give " von 09:00 für 26 Stunden".
QString TerminZeitText(const SchedulerEvent &e)
{
    const qint64 minuten = e.start.secsTo(e.finish) / 60;
    if (e.allDay && minuten == 24 * 60)
        return {};
    QString t = QStringLiteral(" von ") + e.start.toString(QStringLiteral("HH:mm"));
    if (minuten < 24 * 60)
        return t + QStringLiteral(" bis ") + e.finish.toString(QStringLiteral("HH:mm"));
    return t + QStringLiteral(" für ") + DauerText(minuten);
}

} // namespace

QString SerienBeschreibung(const SchedulerEvent &e, bool vollstaendig)
{
    if (e.type != EventType::Pattern || e.rule.isEmpty())
        return {};
    // A rule that cannot be parsed yields an empty text, just like an entry without a series.
    const auto m = RecurrencePattern::fromRule(e.rule);
    if (!m)
        return {};
    const QString muster = MusterText(*m);
    if (!vollstaendig)
        return muster + TerminZeitText(e);
    QString zeitraum = QStringLiteral(" beginnend am ") + e.start.date().toString(QStringLiteral("dd.MM.yyyy"));
    if (m->range == RangeKind::Until) {
        zeitraum += QStringLiteral(" bis ") + m->until.toString(QStringLiteral("dd.MM.yyyy"));
    } else if (m->range == RangeKind::Count) {
        // A counted series has no end date of its own, so its starts are walked and the last one
        // kept: five daily entries from 01.03. end "bis 05.03.". Without any start the first day
        // stands.
        QDate letzter = e.start.date();
        forEachStart(e.rule, e.start, [&](int, const QDateTime &s) {
            letzter = s.date();
            return true;
        });
        zeitraum += QStringLiteral(" bis ") + letzter.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return QStringLiteral("Dieser Termin steht ") + muster + zeitraum + TerminZeitText(e) + QStringLiteral(" an.");
}

} // namespace ferolt::calendar
