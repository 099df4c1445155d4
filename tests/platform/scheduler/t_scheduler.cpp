/*
 * Checks recurrence rules, calendar storage, reminders and German holidays against fixed expected
 * dates. The rule tests need no database: a pattern becomes text through toRule, comes back
 * through fromRule and is expanded by forEachStart. The storage and reminder tests build a
 * Calendar on its own fresh database, write events through SchedulerStorage and ask it for the
 * occurrences of a time window, in several tests again after refreshing the query, so that the
 * stored rows are tested too. The reminder tests pass the current time in as an argument and so
 * need no waiting; only the test with a second connection waits for real events.
 */
#include "FreshDatabase.h"
#include "LocalTimeZone.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbEvents.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/scheduler/Holidays.h"
#include "platform/scheduler/RecurrencePattern.h"
#include "platform/scheduler/SchedulerReminders.h"
#include "platform/scheduler/SchedulerStorage.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace scheduler;

namespace {

// The text must match the format exactly, otherwise Qt returns an invalid QDateTime and nothing
// here reports it. The result is in local time, so a test that depends on a zone must set the zone
// before its first call.
QDateTime at(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm")); }
QDate day(const char *text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy")); }

// Lists the dates of the starts in the half-open window from `from` up to but not including `to`.
// The callback's return value steers forEachStart: true asks for the next start, false ends the
// walk. Stopping at the first start past the window relies on starts arriving in ascending order,
// and it is what ends an open rule here.
QStringList startsOf(const QString &rule, const QDateTime &first, const QDateTime &from, const QDateTime &to)
{
    QStringList out;
    forEachStart(rule, first, [&](int, const QDateTime &s) {
        if (s >= to)
            return false;
        // Starts before the window are passed over but still walked, because a series is expanded
        // from its first start, not from the window.
        if (s >= from)
            out << s.toString(QStringLiteral("dd.MM.yyyy"));
        return true;
    });
    return out;
}

// A position counts the matching days of the month from the front, or from the end when negative:
// 1 with Monday is the first Monday, -1 with Weekday the last working day. Position 0 is left for
// patterns that go by dayOfMonth.
RecurrencePattern monthly(int position, DayKind kind)
{
    RecurrencePattern p;
    p.frequency = Frequency::Monthly;
    p.position = position;
    p.kind = kind;
    return p;
}

// The calendar rows of a fresh company database through a live query, as the pages hold them.
struct Calendar
{
    // The order of the members matters: the query needs the connection of db and the storage needs
    // the query. Destruction runs in reverse, so neither outlives what it points to.
    testsupport::FreshDatabase db;
    db::FbQuery query{&db.connection()};
    std::unique_ptr<SchedulerStorage> storage;

    Calendar()
    {
        query.sql() << QStringLiteral("select * from MOV_CALENDAR_ENTRIES");
        query.setLive(true);
        // The storage is built on the query while that is still closed, and open() comes last; the
        // second workstation further down keeps the same order.
        storage = std::make_unique<SchedulerStorage>(&query);
        query.open();
    }
    // Builds a series that is not stored yet; insertEvent gives it its id. The finish is the start
    // plus elapsed minutes and describes the first occurrence only, from which the length of the
    // later ones follows.
    static SchedulerEvent pattern(const QString &rule, const QDateTime &start, int minutes = 60)
    {
        SchedulerEvent e;
        e.type = EventType::Pattern;
        e.resourceId = -102;
        e.caption = QStringLiteral("Serie");
        e.rule = rule;
        e.start = start;
        e.finish = start.addSecs(60 * minutes);
        return e;
    }
    // Counts rows with SQL on the table itself instead of asking the storage, so it shows what was
    // really written. The argument must be a complete condition; "1 = 1" counts the whole table.
    int count(const QString &where)
    {
        return int(db::Field::toInt64(firstValue(&db.connection(), nullptr, "select count(*) from MOV_CALENDAR_ENTRIES where " + where), QString()));
    }
};

} // namespace

// Each pattern goes through its rule text before it is expanded, so an error in writing or in
// reading the rule shows up as wrong dates or as an unequal pattern.
TEST(RecurrencePattern, ExpandsTheDialogsPatterns)
{
    RecurrencePattern sunday;
    // Bit 0 of weekDays is Monday and bit 6 Sunday. The frequency stays at its default, which has
    // to be weekly for the expected Sundays to come out.
    sunday.weekDays = 1 << 6;
    RecurrencePattern lastFridayOfDecember = monthly(-1, DayKind::Friday);
    // The helper's monthly pattern becomes a yearly one; position and kind then apply within the
    // given month, here the last Friday of December.
    lastFridayOfDecember.frequency = Frequency::Yearly;
    lastFridayOfDecember.month = 12;
    RecurrencePattern day31;
    day31.frequency = Frequency::Monthly;
    day31.dayOfMonth = 31;
    RecurrencePattern monWedFri;
    monWedFri.interval = 2;
    // Monday, Wednesday and Friday are bits 0, 2 and 4. With an interval of 2 the weeks of 2 May
    // and 16 May count; the fifth start is 18 May, so Friday 20 May is no longer part of the
    // series.
    monWedFri.weekDays = 1 | 4 | 16;
    monWedFri.range = RangeKind::Count;
    monWedFri.count = 5;
    RecurrencePattern every3;
    every3.frequency = Frequency::Daily;
    every3.interval = 3;
    every3.range = RangeKind::Until;
    // The end date is inclusive: steps of three days from 1 May give 4, 7 and 10 May, and the
    // start at 09:00 on the 10th still belongs to the series.
    every3.until = day("10.05.2016");
    RecurrencePattern day1 = day31;
    day1.dayOfMonth = 1;
    day1.range = RangeKind::Count;
    day1.count = 1;
    RecurrencePattern workdays;
    workdays.frequency = Frequency::Daily;
    workdays.everyWeekday = true;

    // `first` is where the series begins, `from` and `to` are the window looked at. They differ on
    // purpose, as for Sunday, which starts in April and is viewed on one day in May. In May 2016
    // the 1st is a Sunday and so the first weekend day, which makes Saturday the 7th the second.
    // July 2016 ends on a Sunday, so its last weekday is Friday the 29th.
    struct Case
    {
        const char *what;
        RecurrencePattern pattern;
        const char *first, *from, *to;
        QStringList expected;
    } cases[] = {
        {"weekly on Sunday", sunday, "17.04.2016 09:00", "15.05.2016 00:00", "16.05.2016 00:00", {"15.05.2016"}},
        {"first Monday", monthly(1, DayKind::Monday), "01.01.2016 09:00", "01.05.2016 00:00", "01.08.2016 00:00",
         {"02.05.2016", "06.06.2016", "04.07.2016"}},
        {"last weekday", monthly(-1, DayKind::Weekday), "01.05.2016 09:00", "01.05.2016 00:00", "01.08.2016 00:00",
         {"31.05.2016", "30.06.2016", "29.07.2016"}},
        {"second weekend day", monthly(2, DayKind::WeekendDay), "01.05.2016 09:00", "01.05.2016 00:00",
         "01.06.2016 00:00", {"07.05.2016"}},
        {"day 31", day31, "31.01.2016 09:00", "01.01.2016 00:00", "01.06.2016 00:00",
         {"31.01.2016", "29.02.2016", "31.03.2016", "30.04.2016", "31.05.2016"}},
        {"last Friday of December", lastFridayOfDecember, "30.12.2016 09:00", "01.01.2016 00:00",
         "01.01.2018 00:00", {"30.12.2016", "29.12.2017"}},
        {"every 2 weeks Mon/Wed/Fri, 5 times", monWedFri, "02.05.2016 09:00", "01.05.2016 00:00",
         "01.01.2017 00:00", {"02.05.2016", "04.05.2016", "06.05.2016", "16.05.2016", "18.05.2016"}},
        {"every 3 days until 10.05.", every3, "01.05.2016 09:00", "01.05.2016 00:00", "01.01.2017 00:00",
         {"01.05.2016", "04.05.2016", "07.05.2016", "10.05.2016"}},
        {"day 1, once", day1, "01.02.2016 09:00", "01.01.2016 00:00", "01.01.2017 00:00", {"01.02.2016"}},
        {"every weekday", workdays, "13.05.2016 09:00", "13.05.2016 00:00", "18.05.2016 00:00",
         {"13.05.2016", "16.05.2016", "17.05.2016"}},
    };
    for (const Case &c : cases) {
        const QString rule = c.pattern.toRule();
        EXPECT_EQ(startsOf(rule, at(c.first), at(c.from), at(c.to)), c.expected) << c.what << ": " << rule.toStdString();
        const auto back = RecurrencePattern::fromRule(rule);
        // ASSERT leaves the test here, since the next line dereferences the optional.
        ASSERT_TRUE(back) << c.what;
        EXPECT_EQ(*back, c.pattern) << c.what << ": " << rule.toStdString();
    }
    int sundayIndex = -1;
    // The index handed to the callback counts occurrences from 0 at the first start: 17 April is
    // 0, then 24 April, 1 May, 8 May, and 15 May is 4. Stored exceptions name their occurrence by
    // this number.
    forEachStart(sunday.toRule(), at("17.04.2016 09:00"), [&](int i, const QDateTime &s) {
        if (s == at("15.05.2016 09:00"))
            sundayIndex = i;
        return s < at("15.05.2016 09:00");
    });
    EXPECT_EQ(sundayIndex, 4);
}

// "Am 29.", "Am 30." or "Am 31." every month falls on the last day of a month without that day, as
// people expect of a monthly date: the series skipped February and the 30-day months. The rule says
// so in RFC 5545 terms (the last of the days from the 28th on), so other calendars read it alike.
TEST(RecurrencePattern, ADayBeyondAShorterMonthFallsOnItsLastDay)
{
    // BYSETPOS=-1 takes the last of the listed days that exists in the month: of 28,29,30,31
    // February 2027 has only the 28th, April ends at the 30th. Day 29 appears twice to show a leap
    // year (29.02.2028) and a common one (28.02.2027). Day 28 exists in every month and so gets
    // the plain rule without a position.
    struct Case
    {
        int day, interval;
        const char *rule, *first, *to;
        QStringList expected;
    } cases[] = {
        {31, 1, "FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1", "31.01.2027 09:00", "01.06.2027 00:00",
         {"31.01.2027", "28.02.2027", "31.03.2027", "30.04.2027", "31.05.2027"}},
        {31, 3, "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=28,29,30,31;BYSETPOS=-1", "31.01.2027 09:00", "01.01.2028 00:00",
         {"31.01.2027", "30.04.2027", "31.07.2027", "31.10.2027"}},
        {30, 1, "FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYSETPOS=-1", "30.01.2027 09:00", "01.05.2027 00:00",
         {"30.01.2027", "28.02.2027", "30.03.2027", "30.04.2027"}},
        {29, 1, "FREQ=MONTHLY;BYMONTHDAY=28,29;BYSETPOS=-1", "29.01.2028 09:00", "01.04.2028 00:00",
         {"29.01.2028", "29.02.2028", "29.03.2028"}},
        {29, 1, "FREQ=MONTHLY;BYMONTHDAY=28,29;BYSETPOS=-1", "29.01.2027 09:00", "01.04.2027 00:00",
         {"29.01.2027", "28.02.2027", "29.03.2027"}},
        {28, 1, "FREQ=MONTHLY;BYMONTHDAY=28", "28.01.2027 09:00", "01.04.2027 00:00", {"28.01.2027", "28.02.2027", "28.03.2027"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        RecurrencePattern p;
        p.frequency = Frequency::Monthly;
        p.dayOfMonth = c.day;
        p.interval = c.interval;
        EXPECT_EQ(p.toRule().toStdString(), c.rule);
        EXPECT_EQ(startsOf(p.toRule(), at(c.first), at(c.first), at(c.to)), c.expected);
        const auto back = RecurrencePattern::fromRule(QString::fromLatin1(c.rule));
        ASSERT_TRUE(back);
        // The list of days must be read back as the one day the user chose. Position 0 shows that
        // BYSETPOS=-1 was not taken for "the last weekday of a kind".
        EXPECT_EQ(back->dayOfMonth, c.day);
        EXPECT_EQ(back->position, 0);
    }
    // A stored or imported rule of one day keeps its meaning: months without the day are skipped.
    EXPECT_EQ(startsOf(QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=31"), at("31.01.2027 09:00"), at("31.01.2027 09:00"),
                       at("01.06.2027 00:00")),
              QStringList({"31.01.2027", "31.03.2027", "31.05.2027"}));
}

// A single weekday carries its position as a prefix, as in 3TU. A set of days cannot: 2SA,2SU
// would mean both the second Saturday and the second Sunday, while BYSETPOS=2 picks the second day
// out of the whole set.
TEST(RecurrencePattern, SetsOfDaysAreStoredWithTheirPosition)
{
    EXPECT_EQ(monthly(2, DayKind::WeekendDay).toRule().toStdString(), "FREQ=MONTHLY;BYDAY=SA,SU;BYSETPOS=2");
    EXPECT_EQ(monthly(-1, DayKind::Day).toRule().toStdString(), "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR,SA,SU;BYSETPOS=-1");
    EXPECT_EQ(monthly(3, DayKind::Tuesday).toRule().toStdString(), "FREQ=MONTHLY;BYDAY=3TU");
    EXPECT_EQ(monthly(-1, DayKind::Friday).toRule().toStdString(), "FREQ=MONTHLY;BYDAY=-1FR");
    EXPECT_EQ(startsOf(monthly(-1, DayKind::Day).toRule(), at("29.02.2016 10:00"), at("01.01.2016 00:00"),
                       at("01.05.2016 00:00")),
              QStringList({"29.02.2016", "31.03.2016", "30.04.2016"}));
}

// fromRule sees only the text and no start date, so without BYMONTHDAY or BYDAY it has to settle
// on a day itself. Without COUNT or UNTIL the range is open.
TEST(RecurrencePattern, ABareMonthlyRuleIsReadAsDayOne)
{
    const auto p = RecurrencePattern::fromRule(QStringLiteral("FREQ=MONTHLY"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->position, 0);
    EXPECT_EQ(p->dayOfMonth, 1);
    EXPECT_EQ(p->range, RangeKind::Open);
}

// Reading such a rule fails with a message, yet expanding it still gives one start, so an
// appointment with a damaged rule stays visible on its first day instead of vanishing.
TEST(RecurrencePattern, AnUnreadableRuleGivesTheFirstStartOnly)
{
    for (const char *rule : {"FREQ=SOMETIMES", "", "FREQ=WEEKLY;BYDAY=XX;COUNT=", "\xff\xfe"}) {
        QString error;
        EXPECT_FALSE(RecurrencePattern::fromRule(QString::fromUtf8(rule), &error)) << rule;
        EXPECT_FALSE(error.isEmpty());
        // The window reaches to 2030, so a rule that was wrongly repeated would show up as further
        // dates.
        EXPECT_EQ(startsOf(QString::fromUtf8(rule), at("01.05.2016 09:00"), at("01.01.2016 00:00"),
                           at("01.01.2030 00:00")),
                  QStringList{"01.05.2016"})
            << rule;
    }
}

// The Mondays of May 2016 are 2, 9, 16, 23 and 30 May with the indexes 0 to 4. Index 1 is deleted
// and index 2 moved from the 16th to Tuesday the 17th.
TEST(SchedulerStorage, ExceptionsMoveAndHideOccurrences)
{
    Calendar cal;
    RecurrencePattern monday;
    monday.weekDays = 1;
    SchedulerEvent series = Calendar::pattern(monday.toRule(), at("02.05.2016 09:00"));
    const int id = cal.storage->insertEvent(series);
    ASSERT_GT(id, 0);
    EXPECT_EQ(cal.storage->deleteOccurrence(id, 1) > 0, true);
    SchedulerEvent moved = series;
    moved.start = at("17.05.2016 11:00");
    moved.finish = at("17.05.2016 12:00");
    cal.storage->changeOccurrence(id, 2, moved);

    QStringList got;
    QList<int> indexes;
    for (const Occurrence &o : cal.storage->occurrences(at("01.05.2016 00:00"), at("01.06.2016 00:00"))) {
        got << o.event.start.toString(QStringLiteral("dd.MM. HH:mm"));
        indexes << o.index;
        // The moved occurrence also reports the series as its pattern, although its changed data
        // is stored separately.
        EXPECT_EQ(o.patternId, id);
    }
    EXPECT_EQ(got, QStringList({"02.05. 09:00", "17.05. 11:00", "23.05. 09:00", "30.05. 09:00"}));
    // Exceptions do not renumber the series: index 1 is missing and the moved occurrence keeps 2,
    // so the following Mondays remain 3 and 4.
    EXPECT_EQ(indexes, QList<int>({0, 2, 3, 4}));

    // The stored rows read back through a fresh query the same.
    cal.query.refresh();
    EXPECT_EQ(cal.storage->occurrences(at("01.05.2016 00:00"), at("01.06.2016 00:00")).size(), 4u);
    // A deleted occurrence is not an absent row but one of its own, tied to the series by PARENTID
    // and to its place by RECURRENCEINDEX.
    EXPECT_EQ(cal.count("PARENTID = " + QString::number(id) + " and EVENTTYPE = 2 and RECURRENCEINDEX = 1"), 1);

    // Deleting the pattern takes its exceptions.
    cal.storage->removeEvent(id);
    EXPECT_EQ(cal.count("1 = 1"), 0);
    EXPECT_TRUE(cal.storage->events().empty());
}

// Changing a series keeps its exceptions on their days: the deleted Monday stays away, the moved
// one stays where it was moved to, also when the new series no longer holds its day.
TEST(SchedulerStorage, AChangedSeriesKeepsItsExceptionsOnTheirDays)
{
    Calendar cal;
    RecurrencePattern monday;
    monday.weekDays = 1;
    SchedulerEvent series = Calendar::pattern(monday.toRule(), at("02.05.2016 09:00"));
    const int id = cal.storage->insertEvent(series);
    cal.storage->deleteOccurrence(id, 2); // 16.05.
    SchedulerEvent moved = series;
    moved.caption = QStringLiteral("Verlegt");
    moved.start = at("24.05.2016 11:00");
    moved.finish = at("24.05.2016 12:00");
    cal.storage->changeOccurrence(id, 3, moved); // 23.05.
    // Gives the starts in May as one line of text and marks the moved occurrence, recognised by
    // its caption, with a star.
    auto may = [&] {
        QStringList got;
        for (const Occurrence &o : cal.storage->occurrences(at("01.05.2016 00:00"), at("01.06.2016 00:00")))
            got << o.event.start.toString(QStringLiteral("dd.MM.")) + (o.event.caption == QLatin1String("Verlegt") ? "*" : "");
        return got.join(QLatin1Char(' ')).toStdString();
    };
    ASSERT_EQ(may(), "02.05. 09.05. 24.05.* 30.05.");

    // The steps build on each other: each changes the series as the previous one left it.
    // Exceptions are stored by index, so keeping their days means giving them new indexes. With
    // Monday and Wednesday from 2 May, 16 May goes from index 2 to 4 and 23 May from 3 to 6;
    // starting from 9 May they become 2 and 4. On Tuesdays neither day exists, so no exception
    // rows remain, and 24 May shows both a series start and the moved appointment.
    struct Step
    {
        const char *what;
        int days;
        const char *first;
        const char *expected;
        int exceptionRows;
    } steps[] = {
        {"Monday and Wednesday", 1 | 4, "02.05.2016 09:00", "02.05. 04.05. 09.05. 11.05. 18.05. 24.05.* 25.05. 30.05.", 2},
        {"from the second week on", 1 | 4, "09.05.2016 09:00", "09.05. 11.05. 18.05. 24.05.* 25.05. 30.05.", 2},
        {"Tuesdays: the days are gone", 2, "03.05.2016 09:00", "03.05. 10.05. 17.05. 24.05. 24.05.* 31.05.", 0},
    };
    for (const Step &st : steps) {
        // A copy of the stored event is edited, so it keeps its id and updateEvent can find the
        // row.
        SchedulerEvent e = *cal.storage->event(id);
        RecurrencePattern p;
        p.weekDays = st.days;
        e.rule = p.toRule();
        e.start = at(st.first);
        e.finish = e.start.addSecs(3600);
        cal.storage->updateEvent(e);
        EXPECT_EQ(may(), st.expected) << st.what;
        cal.query.refresh();
        // The same text is expected before and after the refresh, so the storage's state in memory
        // and the rows it wrote must agree.
        EXPECT_EQ(may(), st.expected) << st.what << ", read back";
        EXPECT_EQ(cal.count("PARENTID = " + QString::number(id)), st.exceptionRows) << st.what;
    }
    // The moved occurrence lost its place in the series but not its content: it is now an ordinary
    // row of type 0 without the series as its parent.
    EXPECT_EQ(cal.count("EVENTTYPE = 0 and CAPTION = 'Verlegt' and S_START = '2016-05-24 11:00'"), 1)
        << "the moved occurrence is an appointment of its own";
}

TEST(SchedulerStorage, SeriesKeepTheirWallClockAcrossSummerTime)
{
    // This must come before the first date is made, since the dates are local times and the result
    // would otherwise depend on the machine's zone.
    const testsupport::LocalTimeZone germany("Europe/Berlin");
    Calendar cal;
    RecurrencePattern sunday;
    sunday.weekDays = 1 << 6;
    // The all-day duty lasts 24 hours on its first Sunday, but 28 March 2027 has 23 hours and 31
    // October 25. The expected texts still run from midnight to midnight, so the length of all-day
    // events must be counted in days.
    SchedulerEvent allDay = Calendar::pattern(sunday.toRule(), at("21.03.2027 00:00"), 24 * 60);
    allDay.allDay = true;
    allDay.caption = QStringLiteral("Sonntagsdienst");
    cal.storage->insertEvent(allDay);
    RecurrencePattern nightly;
    nightly.frequency = Frequency::Daily;
    nightly.range = RangeKind::Count;
    nightly.count = 3;
    // Three nights from 27 March put the second one on the change to summer time. The shift to
    // 03:30 holds for that night only and keeps the 30 minutes; on the 29th the series is back at
    // 02:30.
    SchedulerEvent backup = Calendar::pattern(nightly.toRule(), at("27.03.2027 02:30"), 30);
    backup.caption = QStringLiteral("Sicherung");
    cal.storage->insertEvent(backup);
    cal.query.refresh();

    struct Case
    {
        const char *day;
        QStringList expected;
    } cases[] = {
        {"27.03.2027 00:00", {"Sicherung 27.03. 02:30-03:00"}},
        // 02:30 does not exist that night: the clock shows 03:30 then.
        {"28.03.2027 00:00", {"Sonntagsdienst 28.03. 00:00-29.03. 00:00", "Sicherung 28.03. 03:30-04:00"}},
        {"29.03.2027 00:00", {"Sicherung 29.03. 02:30-03:00"}},
        {"31.10.2027 00:00", {"Sonntagsdienst 31.10. 00:00-01.11. 00:00"}},
    };
    for (const Case &c : cases) {
        QStringList got;
        const QDateTime from = at(c.day);
        // addDays moves by calendar days and lands on midnight again on the days of 23 and 25
        // hours, which adding 86400 seconds would not. The finish is printed with its date only
        // when it falls on another day.
        for (const Occurrence &o : cal.storage->occurrences(from, from.addDays(1)))
            got << o.event.caption + o.event.start.toString(QStringLiteral(" dd.MM. HH:mm-")) +
                       o.event.finish.toString(o.event.finish.date() == o.event.start.date() ? QStringLiteral("HH:mm")
                                                                                          : QStringLiteral("dd.MM. HH:mm"));
        EXPECT_EQ(got.join(QStringLiteral(" | ")).toStdString(), c.expected.join(QStringLiteral(" | ")).toStdString()) << c.day;
    }
}

// An event that ends exactly where the range begins is outside it, but one without length at that
// same moment is inside. A plain test for finish > from would lose the second kind.
TEST(SchedulerStorage, RangeBordersAndTheOrderOfEqualStarts)
{
    Calendar cal;
    SchedulerEvent a;
    a.resourceId = -102;
    a.caption = QStringLiteral("A");
    a.start = a.finish = at("14.05.2016 00:00"); // no length, at the range's start
    cal.storage->insertEvent(a);
    // `a` already carries the id of its row, and the copy takes it along. insertEvent must still
    // add a new row, which the three events at the end confirm.
    SchedulerEvent b = a;
    b.caption = QStringLiteral("B");
    cal.storage->insertEvent(b);
    SchedulerEvent c = a;
    c.caption = QStringLiteral("C");
    c.start = at("13.05.2016 23:00"); // ends where the range begins
    cal.storage->insertEvent(c);
    QStringList got;
    for (const Occurrence &o : cal.storage->occurrences(at("14.05.2016 00:00"), at("15.05.2016 00:00")))
        got << o.event.caption;
    // A and B start at the same moment, so their order has to come from a second criterion; here
    // the one inserted first comes first.
    EXPECT_EQ(got, QStringList({"A", "B"}));
    // An unknown row is no error.
    cal.storage->removeEvent(9999);
    EXPECT_EQ(cal.storage->events().size(), 3u);
}

TEST(SchedulerStorage, APatternWithEveryFieldReadsBackEqual)
{
    Calendar cal;
    RecurrencePattern p = monthly(-1, DayKind::Weekday);
    p.range = RangeKind::Count;
    p.count = 3;
    SchedulerEvent e = Calendar::pattern(p.toRule(), at("31.05.2016 14:00"), 90);
    e.caption = QStringLiteral("Prüfung Größe");
    e.location = QStringLiteral("Lager Süd");
    e.message = QStringLiteral("Zeile 1\nZeile 2");
    e.reminder = true;
    e.reminderMinutes = 30;
    e.reminderDate = at("30.06.2016 13:30");
    e.labelColor = 0x00ff8040;
    e.state = ShowTimeAs::Tentative;
    // A link of 0 stands for no link. READONLY is put in to show that a value without a place in
    // the table does not come back.
    e.custom = {{"CONTACTID", 2}, {"CONTACTTYPE", 1}, {"CREDITID", 0}, {"DELIVERYID", 0}, {"DUNNINGID", 0},
                {"INVOICEID", 0}, {"LETTERID", 0}, {"OFFERID", 0}, {"ORDERID", 0}, {"PAYMENTID", 0},
                {"OUTLOOKENTRYID", "abc-1"}, {"READONLY", true}};
    cal.storage->insertEvent(e);

    cal.query.refresh();
    const SchedulerEvent *back = cal.storage->event(e.id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, EventType::Pattern);
    EXPECT_EQ(back->caption, e.caption);
    EXPECT_EQ(back->location, e.location);
    EXPECT_EQ(back->message, e.message);
    EXPECT_EQ(back->start, e.start);
    EXPECT_EQ(back->finish, e.finish);
    EXPECT_EQ(back->reminder, true);
    EXPECT_EQ(back->allDay, false);
    EXPECT_EQ(back->reminderMinutes, 30);
    EXPECT_EQ(back->reminderDate, e.reminderDate);
    EXPECT_EQ(back->labelColor, 0x00ff8040);
    EXPECT_EQ(back->state, ShowTimeAs::Tentative);
    EXPECT_EQ(RecurrencePattern::fromRule(back->rule), p);
    // Compared as text, so the type a value has after reading does not matter. The links of 0 are
    // NULL in the table and yet have to read back as 0.
    for (const char *name : {"CONTACTID", "CONTACTTYPE", "CREDITID", "DELIVERYID", "DUNNINGID", "INVOICEID",
                             "LETTERID", "OFFERID", "ORDERID", "PAYMENTID", "OUTLOOKENTRYID"})
        EXPECT_EQ(back->custom.value(name).toString(), e.custom.value(name).toString()) << name;
    EXPECT_FALSE(back->custom.contains("READONLY"));
    // No link is NULL, the columns their keys guard; first start and last finish are kept.
    const QString row = "ID = " + QString::number(e.id);
    // OPTIONS = 2 is the stored form of a reminder that is on together with all-day off.
    EXPECT_EQ(cal.count(row + " and OFFERID is null and ORDERID is null and DELIVERYID is null and INVOICEID is null"
                              " and CREDITID is null and LETTERID is null and OPTIONS = 2 and S_STATE = 1"),
              1);
    // The last finish is worked out from the rule: the last weekdays of three months from 31 May
    // are 31 May, 30 June and 29 July, and 14:00 plus 90 minutes is 15:30.
    EXPECT_EQ(cal.count(row + " and ACTUALSTART = '31.05.2016 14:00' and ACTUALFINISH = '29.07.2016 15:30'"), 1);
    // An open series has no last finish.
    SchedulerEvent open = Calendar::pattern(monthly(1, DayKind::Monday).toRule(), at("02.05.2016 09:00"));
    cal.storage->insertEvent(open);
    EXPECT_EQ(cal.count("ID = " + QString::number(open.id) + " and ACTUALFINISH is null"), 1);
}

// The path under test: an insert on a second connection raises a database event, its handler
// refreshes the first query, and the storage on that query takes in the row and emits changed.
TEST(SchedulerStorage, AnotherWorkstationsInsertRefreshesTheQuery)
{
    Calendar cal;
    int changes = 0;
    QObject::connect(cal.storage.get(), &SchedulerStorage::changed, [&] { ++changes; });
    db::FbEvents &events = cal.db.connection().events();
    events.setNames({QStringLiteral("MOV_CALENDAR_ENTRIES")});
    // The handler is connected before registerEvents, so no event can arrive unheard. Naming the
    // query as context ends the connection when the query is destroyed.
    QObject::connect(&events, &db::FbEvents::eventReceived, &cal.query, [&](const QString &, int) { cal.query.refresh(); });
    events.registerEvents();

    auto other = cal.db.attachAnother();
    db::FbQuery q2(other.get());
    q2.sql() << QStringLiteral("select * from MOV_CALENDAR_ENTRIES");
    q2.setLive(true);
    SchedulerStorage second(&q2);
    q2.open();
    // The registration's first answer only sets the base counts: write until one is heard.
    int written = 0;
    QElapsedTimer sinceWrite;
    // qWaitFor keeps the event loop running, which the delivery needs, and calls the lambda again
    // and again for up to 8 seconds. The first call writes at once because the timer is not yet
    // valid; after that a row follows about every half second until the first storage shows one.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (!sinceWrite.isValid() || sinceWrite.elapsed() > 500) {
            SchedulerEvent e;
            e.resourceId = -102;
            e.caption = QStringLiteral("Von nebenan");
            e.start = at("14.05.2016 10:00");
            e.finish = at("14.05.2016 11:00");
            second.insertEvent(e);
            ++written;
            sinceWrite.start();
        }
        return !cal.storage->events().empty();
    }, 8000));
    EXPECT_GT(changes, 0);
    EXPECT_EQ(cal.storage->events().front().caption, QStringLiteral("Von nebenan"));
    // More than one row may have been written by then, so the number of occurrences is compared
    // with the number of events and not with 1.
    EXPECT_EQ(cal.storage->occurrences(at("14.05.2016 00:00"), at("15.05.2016 00:00")).size(),
              cal.storage->events().size());
}

// Asking for due reminders changes nothing, so the test can call due repeatedly and with any time.
// Only snooze and dismiss move a reminder on.
TEST(SchedulerReminders, DueTimesKindsAndUnits)
{
    Calendar cal;
    RecurrencePattern saturday;
    saturday.weekDays = 1 << 5;
    SchedulerEvent e = Calendar::pattern(saturday.toRule(), at("14.05.2016 10:00"));
    e.reminder = true;
    e.reminderMinutes = 15;
    cal.storage->insertEvent(e);
    SchedulerReminders reminders(*cal.storage);

    EXPECT_TRUE(reminders.due(at("14.05.2016 09:44")).empty());
    struct Case
    {
        const char *now;
        DueKind kind;
        DueUnit unit;
        int count;
    } cases[] = {
        {"14.05.2016 09:45", DueKind::Ahead, DueUnit::Minute, 15},
        {"14.05.2016 10:00", DueKind::Now, DueUnit::Minute, 0},
        {"14.05.2016 10:03", DueKind::Overdue, DueUnit::Minute, 3},
    };
    // The reminder falls due at 09:45, 15 minutes before the start, and remains due after the
    // start until it is dismissed. The count is the distance to the start without a sign; the kind
    // tells the direction.
    for (const Case &c : cases) {
        const auto due = reminders.due(at(c.now));
        ASSERT_EQ(due.size(), 1u) << c.now;
        EXPECT_EQ(due[0].kind, c.kind) << c.now;
        EXPECT_EQ(due[0].unit, c.unit) << c.now;
        EXPECT_EQ(due[0].count, c.count) << c.now;
        EXPECT_EQ(due[0].start, at("14.05.2016 10:00"));
    }
    // Snoozed five minutes at 09:45: due again at 09:50.
    reminders.snooze(reminders.due(at("14.05.2016 09:45")).front(), 5, at("14.05.2016 09:45"));
    EXPECT_TRUE(reminders.due(at("14.05.2016 09:49")).empty());
    ASSERT_EQ(reminders.due(at("14.05.2016 09:50")).size(), 1u);
    EXPECT_EQ(reminders.due(at("14.05.2016 09:50")).front().index, 0);
    // Dismissed: the following week's occurrence at 09:45.
    reminders.dismiss(reminders.due(at("14.05.2016 10:03")).front());
    // For a series, dismissing stores the time of the next reminder in the event: the following
    // Saturday at 10:00 less 15 minutes.
    EXPECT_EQ(cal.storage->event(e.id)->reminderDate, at("21.05.2016 09:45"));
    EXPECT_TRUE(reminders.due(at("14.05.2016 10:30")).empty());
    EXPECT_TRUE(reminders.due(at("21.05.2016 09:44")).empty());
    const auto next = reminders.due(at("21.05.2016 09:45"));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].index, 1);
    EXPECT_EQ(next[0].count, 15);

    // A dismissed single stays quiet.
    SchedulerEvent single;
    single.resourceId = -102;
    single.start = at("16.05.2016 08:00");
    single.finish = at("16.05.2016 09:00");
    single.reminder = true;
    // With 0 minutes the reminder falls due at the start itself. The series is quiet until 21 May,
    // so the one result is the single appointment.
    single.reminderMinutes = 0;
    cal.storage->insertEvent(single);
    EXPECT_EQ(reminders.due(at("16.05.2016 08:00")).size(), 1u);
    reminders.dismiss(reminders.due(at("16.05.2016 08:00")).front());
    EXPECT_TRUE(reminders.due(at("16.05.2016 08:00")).empty());
}

// Snoozed past the end of its occurrence, a series' reminder comes back for that occurrence.
TEST(SchedulerReminders, ASeriesSnoozedPastItsEndRemindsAgain)
{
    Calendar cal;
    RecurrencePattern saturday;
    saturday.weekDays = 1 << 5;
    SchedulerEvent e = Calendar::pattern(saturday.toRule(), at("14.05.2016 10:00"), 30);
    e.reminder = true;
    e.reminderMinutes = 15;
    cal.storage->insertEvent(e);
    SchedulerReminders reminders(*cal.storage);
    // The occurrence ends at 10:30, and 60 minutes from 09:45 lead to 10:45. A search for
    // occurrences that are still running would no longer find it then, so the snoozed one has to
    // be remembered.
    reminders.snooze(reminders.due(at("14.05.2016 09:45")).front(), 60, at("14.05.2016 09:45"));
    EXPECT_TRUE(reminders.due(at("14.05.2016 10:44")).empty());
    const auto again = reminders.due(at("14.05.2016 10:45"));
    ASSERT_EQ(again.size(), 1u) << "due again an hour later, though the occurrence ended at 10:30";
    EXPECT_EQ(again[0].index, 0);
    EXPECT_EQ(again[0].start, at("14.05.2016 10:00"));
    EXPECT_EQ(again[0].kind, DueKind::Overdue);
    // Dismissed then: quiet until the next Saturday's.
    reminders.dismiss(again[0]);
    EXPECT_TRUE(reminders.due(at("14.05.2016 11:00")).empty());
    ASSERT_EQ(reminders.due(at("21.05.2016 09:45")).size(), 1u);
    EXPECT_EQ(reminders.due(at("21.05.2016 09:45")).front().index, 1);
}

// A larger unit is used only when nothing is left over: 1500 minutes are 25 hours but no whole
// number of days, and 1530 are 25 and a half hours and so stay minutes. For -180 the count is 3,
// without the sign.
TEST(SchedulerReminders, TheLargestUnitThatDividesEvenly)
{
    struct Case
    {
        int minutes;
        DueUnit unit;
        int count;
    } cases[] = {{15, DueUnit::Minute, 15}, {60, DueUnit::Hour, 1}, {90, DueUnit::Minute, 90},
                 {120, DueUnit::Hour, 2}, {1440, DueUnit::Day, 1}, {2880, DueUnit::Day, 2},
                 {10080, DueUnit::Week, 1}, {1530, DueUnit::Minute, 1530}, {1500, DueUnit::Hour, 25}, {-180, DueUnit::Hour, 3}};
    for (const Case &c : cases) {
        DueReminder item;
        // The first time is the start, the second the current time, so positive minutes mean that
        // the start is still ahead.
        describeDistance(at("14.05.2016 10:00").addSecs(60 * c.minutes), at("14.05.2016 10:00"), item);
        EXPECT_EQ(item.unit, c.unit) << c.minutes;
        EXPECT_EQ(item.count, c.count) << c.minutes;
        EXPECT_EQ(item.kind, c.minutes > 0 ? DueKind::Ahead : DueKind::Overdue) << c.minutes;
    }
}

// The movable days hang on Easter Sunday: two days before, one day after, 39 and 50 days after.
// For 27 March 2016 that gives 25 March, 28 March, 5 May and 16 May.
TEST(Holidays, GermanyFromTheEasterDate)
{
    QStringList y2016;
    for (const Holiday &h : holidays(QStringLiteral("Deutschland"), 2016))
        y2016 << h.date.toString(QStringLiteral("dd.MM."));
    EXPECT_EQ(y2016, QStringList({"01.01.", "25.03.", "28.03.", "01.05.", "05.05.", "16.05.", "03.10.", "25.12.", "26.12."}));
    QMap<QString, QDate> y2026;
    for (const Holiday &h : holidays(QStringLiteral("Deutschland"), 2026))
        y2026.insert(h.name, h.date);
    EXPECT_EQ(y2026.value("Karfreitag"), day("03.04.2026"));
    EXPECT_EQ(y2026.value("Ostermontag"), day("06.04.2026"));
    EXPECT_EQ(y2026.value("Christi Himmelfahrt"), day("14.05.2026"));
    EXPECT_EQ(y2026.value("Pfingstmontag"), day("25.05.2026"));
    EXPECT_EQ(holidayCountries(), QStringList{"Deutschland"});
    // An unknown country gives an empty list, not an error.
    EXPECT_TRUE(holidays(QStringLiteral("Atlantis"), 2016).isEmpty());
    // Ascension on the first of May stays in date order.
    EXPECT_EQ(easterSunday(2008), day("23.03.2008"));
    const auto y2008 = holidays(QStringLiteral("Deutschland"), 2008);
    // Easter on 23 March 2008 puts Ascension on 1 May, the same date as the fixed holiday. The
    // comparison looks at the date alone, so either order of the two passes, but a list that
    // merely appends the movable days would not.
    EXPECT_TRUE(std::is_sorted(y2008.begin(), y2008.end(), [](const Holiday &a, const Holiday &b) { return a.date < b.date; }));
}
