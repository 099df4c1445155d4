/*
 * Drives the scheduler's storage, views, date navigator, reminders, printing, iCalendar exchange
 * and file exports against a fresh Firebird database, with real mouse and key events and real
 * output files. Entries go in through SchedulerStorage, which sits on a live query. The view and
 * the navigator draw from that storage, and the tests find pixels by asking them where a time or
 * day lies. Results are checked at the far end: through a second database connection, in the text
 * of a printed PDF, or in a spreadsheet read back by Python. Dates cluster around May 2016, so
 * many expected values depend on that month's weekdays and holidays.
 */
#include "FreshDatabase.h"
#include "LocalTimeZone.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbEvents.h"
#include "platform/db/FbQuery.h"
#include "TestFiles.h"
#include "platform/scheduler/RecurrencePattern.h"
#include "platform/scheduler/output/SchedulerExport.h"
#include "platform/scheduler/output/SchedulerICalendar.h"
#include "platform/scheduler/output/SchedulerPrint.h"
#include "platform/scheduler/output/SchedulerReminderWindow.h"
#include "platform/scheduler/SchedulerReminders.h"
#include <QTreeWidget>
#include <QPushButton>
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/views/SchedulerDateNavigator.h"
#include "platform/scheduler/views/SchedulerView.h"

#include <QElapsedTimer>
#include <ctime>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace scheduler;

namespace {

// Times are written as local clock time. Text that does not fit the pattern gives an invalid
// QDateTime and no error, so a typing mistake shows up only in a later comparison.
QDateTime when(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm")); }
QDate onDate(const char *text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy")); }

// Resource ids. The storage writes them to the USERID column, which is where the drag test looks
// for them.
constexpr int Admin = -102;
constexpr int Lager = 2;

// A calendar of a fresh database shown in a view: the clock stands on Saturday 14.05.2016.
struct Views : ::testing::Test
{
    // Members are destroyed from the bottom up: the view goes before the storage it points to, the
    // storage before its query, and the query before the connection. Keep this order when adding
    // members.
    testsupport::FreshDatabase db;
    db::FbQuery query{&db.connection()};
    std::unique_ptr<SchedulerStorage> storage;
    SchedulerView view;
    int meeting = 0;

    // Leaves three entries of the Admin resource: a one-hour meeting, an all-day entry and a
    // monthly series. Several tests count on exactly these three, for instance the cancelled
    // import, which expects a total of 3.
    void SetUp() override
    {
        // All setups here keep the same order: the SQL text, the live flag, the storage on top of
        // the query, and only then open().
        query.sql() << QStringLiteral("select * from MOV_CALENDAR_ENTRIES");
        query.setLive(true);
        storage = std::make_unique<SchedulerStorage>(&query);
        query.open();
        meeting = add("Teambesprechung", "17.05.2016 11:00", "17.05.2016 12:00");
        SchedulerEvent allDay;
        allDay.resourceId = Admin;
        allDay.caption = QStringLiteral("Messe");
        allDay.allDay = true;
        // An all-day entry runs from midnight to the next midnight with the finish excluded, so
        // 17.05. to 18.05. covers one day.
        allDay.start = when("17.05.2016 00:00");
        allDay.finish = when("18.05.2016 00:00");
        storage->insertEvent(allDay);
        RecurrencePattern firstMonday;
        firstMonday.frequency = Frequency::Monthly;
        // Position 1 with kind Monday means the first Monday of a month. The series starts on
        // 04.01.2016, itself such a Monday; the following dates include 02.05. and 06.06.
        firstMonday.position = 1;
        firstMonday.kind = DayKind::Monday;
        SchedulerEvent series;
        series.type = EventType::Pattern;
        series.resourceId = Admin;
        series.caption = QStringLiteral("Monatsabschluss");
        series.rule = firstMonday.toRule();
        series.start = when("04.01.2016 09:00");
        series.finish = when("04.01.2016 10:00");
        storage->insertEvent(series);
        // The view asks this function for the current day. A fixed answer keeps the tests
        // independent of the day they run on; the Home key test relies on it.
        view.today = [] { return QDate(2016, 5, 14); };
        view.resize(900, 700);
        view.setResources({{Admin, QStringLiteral("Administrator")}, {Lager, QStringLiteral("Lager")}});
        view.setStorage(storage.get());
        view.setDate(onDate("17.05.2016"));
        view.setFirstVisibleTime(QTime(8, 0));
        view.show();
    }
    // A non-empty rule turns the entry into the pattern of a series, with start and finish giving
    // its first occurrence. Returns the id of the new row, which the tests use for SQL conditions
    // and for occurrenceRect().
    int add(const char *caption, const char *start, const char *finish, int resource = Admin, const QString &rule = {})
    {
        SchedulerEvent e;
        e.resourceId = resource;
        // Captions are decoded as UTF-8 because some contain umlauts, such as "Frühschicht"; the
        // date texts are plain ASCII.
        e.caption = QString::fromUtf8(caption);
        e.start = when(start);
        e.finish = when(finish);
        if (!rule.isEmpty()) {
            e.type = EventType::Pattern;
            e.rule = rule;
        }
        return storage->insertEvent(e);
    }
    // Reads through a connection of its own, so it sees only what has been committed. A change
    // that lives merely in the view, or in a transaction still open, does not appear here. Both
    // arguments are pasted into the statement as SQL, so an aggregate such as count(*) works as
    // the column.
    QVariant stored(const QString &column, const QString &where)
    {
        auto other = db.attachAnother();
        return firstValue(other.get(), nullptr, "select " + column + " from MOV_CALENDAR_ENTRIES where " + where);
    }
    // An empty result means that no entry lies at the point. It would also be the answer for an
    // entry without a caption, so test entries need one.
    QString captionAt(const QPoint &p)
    {
        const auto o = view.occurrenceAt(p);
        return o ? o->event.caption : QString();
    }
    // Sends the press, a small move of 8 pixels and then the move to the target, so the view sees
    // the pointer leave the press point before it arrives and is released.
    void drag(const QPoint &from, const QPoint &to)
    {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, from + QPoint(0, 8));
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    }
};

} // namespace

TEST_F(Views, TheDayViewPlacesEntriesInTheirRowsAndSelectsTime)
{
    // Grouped by resource, the day has one column for Admin and one for Lager, so a point needs
    // both a time and a resource.
    view.setGrouping(Grouping::ByResource);
    ASSERT_EQ(view.visibleDays(), QList<QDate>{onDate("17.05.2016")});
    EXPECT_EQ(view.firstVisibleTime(), QTime(8, 0));
    EXPECT_EQ(captionAt(view.pointOf(when("17.05.2016 11:00"), Admin)), QStringLiteral("Teambesprechung"));
    EXPECT_EQ(captionAt(view.pointOf(when("17.05.2016 11:30"), Admin)), QStringLiteral("Teambesprechung"));
    // Entries are half-open: 11:00 to 12:00 fills the rows of 11:00 and 11:30, and the 12:00 row
    // is free again.
    EXPECT_EQ(captionAt(view.pointOf(when("17.05.2016 12:00"), Admin)), QString()) << "the end is not part of it";
    EXPECT_EQ(captionAt(view.pointOf(when("17.05.2016 11:00"), Lager)), QString()) << "another resource's column";
    EXPECT_EQ(captionAt(view.allDayPointOf(onDate("17.05.2016"), Admin)), QStringLiteral("Messe"));
    // The all-day entry is not in the time rows.
    EXPECT_EQ(captionAt(view.pointOf(when("17.05.2016 09:00"), Admin)), QString());

    QSignalSpy changed(&view, &SchedulerView::selectionChanged);
    // A click on free time selects one row of half an hour, here 14:30 to 15:00, and leaves no
    // entry selected.
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.pointOf(when("17.05.2016 14:30"), Lager));
    EXPECT_EQ(view.selectionStart(), when("17.05.2016 14:30"));
    EXPECT_EQ(view.selectionFinish(), when("17.05.2016 15:00"));
    EXPECT_EQ(view.selectionResource(), Lager);
    EXPECT_TRUE(view.selectedOccurrences().empty());
    EXPECT_GE(changed.count(), 1);

    // The spies are created after the click above, so they count only the double clicks.
    QSignalSpy edit(&view, &SchedulerView::editRequested);
    QSignalSpy neu(&view, &SchedulerView::newRequested);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, view.pointOf(when("17.05.2016 11:00"), Admin));
    ASSERT_EQ(edit.count(), 1);
    EXPECT_EQ(edit.front().front().value<Occurrence>().rowId, meeting);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, view.pointOf(when("17.05.2016 16:00"), Admin));
    // One request after two double clicks also shows that the first one, on the meeting, did not
    // ask for a new entry as well.
    ASSERT_EQ(neu.count(), 1);
    EXPECT_EQ(neu.front()[0].toDateTime(), when("17.05.2016 16:00"));
    // The signal's arguments begin with the start; the resource is at index 2.
    EXPECT_EQ(neu.front()[2].toInt(), Admin);
}

// The rows are the clock's hours also on the days summer time begins (28.03.2027, the clock skips
// from 02:00 to 03:00) and ends (31.10.2027, 03:00 comes twice): an entry sat an hour above or below
// its row, and a click into a row chose the time of the next or the one before.
TEST_F(Views, OnTheDaysOfSummerTimeEntriesAndClicksKeepTheClocksRows)
{
    // The two dates have a clock change only in a zone such as Berlin's, so the zone is fixed for
    // the whole test whatever the machine uses.
    const testsupport::LocalTimeZone berlin("Europe/Berlin");
    for (const char *tag : {"28.03.2027", "31.10.2027"}) {
        SCOPED_TRACE(tag);
        const auto zeit = [&](const char *uhr) { return when((std::string(tag) + " " + uhr).c_str()); };
        // Both entries lie after the clock change, where hours elapsed since midnight and the
        // clock disagree. On 28.03. 05:00 is only four hours after midnight, on 31.10. it is six.
        // Rows counted from elapsed time would put this entry at 04:00 or 06:00, so the checks
        // below probe the rows just before and after it as well.
        add("Frühschicht", (std::string(tag) + " 05:00").c_str(), (std::string(tag) + " 06:00").c_str());
        add("Teamrunde", (std::string(tag) + " 09:00").c_str(), (std::string(tag) + " 10:00").c_str());
        view.setDate(QDate::fromString(QString::fromLatin1(tag), QStringLiteral("dd.MM.yyyy")));
        view.setFirstVisibleTime(QTime(4, 0));
        EXPECT_EQ(captionAt(view.pointOf(zeit("05:00"), Admin)), QStringLiteral("Frühschicht"));
        EXPECT_EQ(captionAt(view.pointOf(zeit("05:30"), Admin)), QStringLiteral("Frühschicht"));
        EXPECT_EQ(captionAt(view.pointOf(zeit("04:30"), Admin)), QString());
        EXPECT_EQ(captionAt(view.pointOf(zeit("06:00"), Admin)), QString());
        EXPECT_EQ(captionAt(view.pointOf(zeit("09:30"), Admin)), QStringLiteral("Teamrunde"));
        EXPECT_EQ(captionAt(view.pointOf(zeit("08:30"), Admin)), QString());
        // The opposite direction, from pixel to time: the row drawn as 07:00 must give 07:00 and
        // not 06:00 or 08:00.
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.pointOf(zeit("07:00"), Admin));
        EXPECT_EQ(view.selectionStart(), zeit("07:00"));
        EXPECT_EQ(view.selectionFinish(), zeit("07:30"));
    }
}

TEST_F(Views, EachViewShowsItsRangeAndTheSeriesSign)
{
    // Switches the mode and condenses the range to one text, "first-last count". The view's date
    // stays 17.05.2016, a Tuesday, so the ranges below are those around that day.
    auto days = [&](ViewMode m) {
        view.setViewMode(m);
        const QList<QDate> d = view.visibleDays();
        return d.front().toString(QStringLiteral("dd.MM.")) + "-" + d.back().toString(QStringLiteral("dd.MM.")) + " " +
               QString::number(d.size());
    };
    EXPECT_EQ(days(ViewMode::WorkWeek), QStringLiteral("16.05.-20.05. 5"));
    EXPECT_EQ(days(ViewMode::Week), QStringLiteral("16.05.-22.05. 7"));
    // Bit 0 of the mask is Monday: 0x1f covers Monday to Friday and 0x20 adds Saturday. The work
    // week therefore grows from five days to six and ends on 21.05.
    view.setWorkWeekDays(0x1f | 0x20);
    EXPECT_EQ(days(ViewMode::WorkWeek), QStringLiteral("16.05.-21.05. 6"));
    // 1 May 2016 is a Sunday, so the first row already starts on Monday 25.04. Six full weeks from
    // there make 42 days and end on 05.06.
    EXPECT_EQ(days(ViewMode::Month), QStringLiteral("25.04.-05.06. 42"));
    // The "first Monday" series on 02.05., drawn as an occurrence of its pattern.
    const auto first = std::find_if(view.visibleOccurrences().begin(), view.visibleOccurrences().end(),
                                    [](const Occurrence &o) { return o.event.caption == QLatin1String("Monatsabschluss"); });
    // The iterator points into the view's own list, so it is used before the mode changes again.
    // Only 02.05. can match: the next first Monday, 06.06., lies one day after the range shown.
    ASSERT_NE(first, view.visibleOccurrences().end());
    EXPECT_EQ(first->event.start, when("02.05.2016 09:00"));
    // Goes from the occurrence to its rectangle and back from the centre of that rectangle to an
    // occurrence, so drawing and hit testing have to agree.
    const QRect r = view.occurrenceRect(first->rowId, first->index);
    ASSERT_TRUE(r.isValid());
    const auto hit = view.occurrenceAt(r.center());
    ASSERT_TRUE(hit);
    EXPECT_NE(hit->patternId, 0) << "an occurrence of a pattern carries the series sign";
    EXPECT_EQ(hit->event.start.date(), onDate("02.05.2016"));
    view.setViewMode(ViewMode::Year);
    // 2016 is a leap year. The year view still marks days that a series reaches only by its rule,
    // such as 06.06.
    EXPECT_EQ(view.visibleDays().size(), 366);
    EXPECT_TRUE(view.dayHasEntries(onDate("02.05.2016")));
    EXPECT_TRUE(view.dayHasEntries(onDate("06.06.2016")));
    EXPECT_FALSE(view.dayHasEntries(onDate("03.05.2016")));
    // Paging moves by the view's span.
    view.setViewMode(ViewMode::Week);
    // One step in the week view is seven days: from the week starting 16.05. to the one starting
    // 23.05.
    view.step(1);
    EXPECT_EQ(view.visibleDays().front(), onDate("23.05.2016"));
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.visibleDays().front(), onDate("09.05.2016")) << "Home: the week of today, 14.05.";
}

TEST_F(Views, ResourceColumnsFollowGroupingAndVisibility)
{
    const int lagerId = add("Wareneingang", "17.05.2016 14:00", "17.05.2016 15:00", Lager);
    view.setViewMode(ViewMode::Week);
    view.setGrouping(Grouping::None);
    // Without grouping a week has one column per day. With two visible resources each grouping
    // doubles this to 14.
    EXPECT_EQ(view.columns().size(), 7u);
    view.setGrouping(Grouping::ByResource);
    auto cols = view.columns();
    ASSERT_EQ(cols.size(), 14u);
    // By resource, a column's index is resource * 7 + day: 0 to 6 are Admin's days and 7 is
    // Lager's Monday. By date it is day * 2 + resource, so columns 0 and 1 share the Monday and
    // column 1 belongs to Lager.
    EXPECT_EQ(cols[0].resourceId, Admin);
    EXPECT_EQ(cols[1].resourceId, Admin) << "by resource: one resource's days side by side";
    EXPECT_EQ(cols[7].resourceId, Lager);
    view.setGrouping(Grouping::ByDate);
    cols = view.columns();
    ASSERT_EQ(cols.size(), 14u);
    EXPECT_EQ(cols[0].date, cols[1].date) << "by date: the days first";
    EXPECT_EQ(cols[1].resourceId, Lager);
    EXPECT_EQ(captionAt(view.pointOf(when("17.05.2016 14:00"), Lager)), QStringLiteral("Wareneingang"));

    // Hiding a resource takes away its columns, and its entries have no valid rectangle until it
    // is shown again. Nothing in the storage changes.
    view.setResourceVisible(Lager, false);
    EXPECT_EQ(view.columns().size(), 7u);
    EXPECT_FALSE(view.occurrenceRect(lagerId).isValid());
    view.setResourceVisible(Lager, true);
    EXPECT_EQ(view.columns().size(), 14u);
    EXPECT_TRUE(view.occurrenceRect(lagerId).isValid()) << "its entries reappear";
}

TEST_F(Views, DraggingAsksTheOwnerAndWritesThroughTheStorage)
{
    view.setGrouping(Grouping::ByResource);
    bool accept = false;
    int asked = 0;
    // The owner is asked before a move is written, and its answer decides. The lambda holds accept
    // by reference, so the same callback first refuses and later agrees.
    view.moveRequest = [&](const Occurrence &, const QDateTime &, const QDateTime &, int) {
        ++asked;
        return accept;
    };
    drag(view.pointOf(when("17.05.2016 11:00"), Admin), view.pointOf(when("17.05.2016 15:00"), Admin));
    EXPECT_EQ(asked, 1);
    // After the refusal both the database and the drawing must still have the old time; the next
    // line checks the view.
    EXPECT_EQ(stored("S_START", QStringLiteral("ID = %1").arg(meeting)).toDateTime(), when("17.05.2016 11:00"));
    EXPECT_EQ(captionAt(view.pointOf(when("17.05.2016 11:00"), Admin)), QStringLiteral("Teambesprechung"));

    accept = true;
    // Dragging to another resource's column changes time and owner together. The length is kept:
    // one hour from 15:00 ends at 16:00.
    drag(view.pointOf(when("17.05.2016 11:00"), Admin), view.pointOf(when("17.05.2016 15:00"), Lager));
    EXPECT_EQ(stored("S_START", QStringLiteral("ID = %1").arg(meeting)).toDateTime(), when("17.05.2016 15:00"));
    EXPECT_EQ(stored("FINISH", QStringLiteral("ID = %1").arg(meeting)).toDateTime(), when("17.05.2016 16:00"));
    EXPECT_EQ(stored("USERID", QStringLiteral("ID = %1").arg(meeting)).toInt(), Lager);
    EXPECT_EQ(captionAt(view.pointOf(when("17.05.2016 15:00"), Lager)), QStringLiteral("Teambesprechung"));

    // An occurrence of a weekly series moves alone.
    RecurrencePattern tuesday;
    // Weekday bits count from Monday = bit 0, so 1 << 1 is Tuesday.
    tuesday.weekDays = 1 << 1;
    const int series = add("Jour fixe", "03.05.2016 09:00", "03.05.2016 10:00", Admin, tuesday.toRule());
    view.setViewMode(ViewMode::Week);
    drag(view.pointOf(when("17.05.2016 09:00"), Admin), view.pointOf(when("18.05.2016 13:00"), Admin));
    // Moving one occurrence adds a row of its own, with the series as PARENTID and event type 3,
    // and leaves the pattern row in place.
    EXPECT_EQ(stored("count(*)", QStringLiteral("PARENTID = %1 and EVENTTYPE = 3").arg(series)).toInt(), 1);
    EXPECT_EQ(stored("S_START", QStringLiteral("PARENTID = %1").arg(series)).toDateTime(), when("18.05.2016 13:00"));
    QStringList starts;
    for (const Occurrence &o : storage->occurrences(when("01.05.2016 00:00"), when("01.06.2016 00:00")))
        if (o.patternId == series)
            starts << o.event.start.toString(QStringLiteral("dd.MM. HH:mm"));
    // The moved row replaces the occurrence of 17.05. If it did not, that week would appear twice,
    // at 17.05. 09:00 and at 18.05. 13:00. The other Tuesdays keep their time.
    EXPECT_EQ(starts, (QStringList{"03.05. 09:00", "10.05. 09:00", "18.05. 13:00", "24.05. 09:00", "31.05. 09:00"}));

    // In the month view an entry dragged onto another day moves there by whole days, its time kept.
    view.setGrouping(Grouping::None);
    // Continues with the meeting as the second drag left it, at 15:00 on 17.05., and with accept
    // still true.
    view.setViewMode(ViewMode::Month);
    const QRect r = view.occurrenceRect(meeting);
    ASSERT_TRUE(r.isValid());
    ASSERT_EQ(captionAt(r.center()), QStringLiteral("Teambesprechung"));
    // The target is given as midnight, but only its day counts: three days later the meeting still
    // runs from 15:00 to 16:00. Without grouping there is no resource column, hence resource 0.
    drag(r.center(), view.pointOf(when("20.05.2016 00:00"), 0));
    EXPECT_EQ(stored("S_START", QStringLiteral("ID = %1").arg(meeting)).toDateTime(), when("20.05.2016 15:00"));
    EXPECT_EQ(stored("FINISH", QStringLiteral("ID = %1").arg(meeting)).toDateTime(), when("20.05.2016 16:00"));
}

TEST_F(Views, AnotherConnectionsInsertIsDrawnWithoutAReloadCall)
{
    db::FbEvents &events = db.connection().events();
    events.setNames({QStringLiteral("MOV_CALENDAR_ENTRIES")});
    // The only link between the other connection's write and this view: the database event
    // refreshes the query, and the view is expected to follow through the storage. Connecting
    // before registerEvents() means that no event can arrive without a listener.
    QObject::connect(&events, &db::FbEvents::eventReceived, &query, [&](const QString &, int) { query.refresh(); });
    events.registerEvents();
    auto other = db.attachAnother();
    db::FbQuery q2(other.get());
    q2.sql() << QStringLiteral("select * from MOV_CALENDAR_ENTRIES");
    q2.setLive(true);
    // A second storage on a second connection plays the other user, so the row reaches the view
    // only by way of the database.
    SchedulerStorage second(&q2);
    q2.open();
    QElapsedTimer sinceWrite;
    // qWaitFor() keeps the event loop running, which is needed for the event to be delivered. The
    // insert is repeated about every 500 ms, because one made before the registration takes effect
    // could go unnoticed. Several equal entries may pile up at 13:00; the check only needs the
    // caption.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (!sinceWrite.isValid() || sinceWrite.elapsed() > 500) {
            SchedulerEvent e;
            e.resourceId = Admin;
            e.caption = QStringLiteral("Von nebenan");
            e.start = when("17.05.2016 13:00");
            e.finish = when("17.05.2016 13:30");
            second.insertEvent(e);
            sinceWrite.start();
        }
        return !captionAt(view.pointOf(when("17.05.2016 13:00"), Admin)).isEmpty();
    }, 8000));
    EXPECT_EQ(captionAt(view.pointOf(when("17.05.2016 13:00"), Admin)), QStringLiteral("Von nebenan"));
}

TEST(DateNavigator, HolidaysEntriesDragsAndPaging)
{
    testsupport::FreshDatabase db;
    db::FbQuery query(&db.connection());
    query.sql() << QStringLiteral("select * from MOV_CALENDAR_ENTRIES");
    query.setLive(true);
    SchedulerStorage storage(&query);
    query.open();
    SchedulerEvent e;
    e.resourceId = Admin;
    e.caption = QStringLiteral("Termin");
    e.start = when("02.05.2016 09:00");
    e.finish = when("02.05.2016 10:00");
    storage.insertEvent(e);

    // Declared after the storage, so it is destroyed before it.
    SchedulerDateNavigator nav;
    nav.setStorage(&storage);
    nav.showMonth(2016, 5);
    nav.resize(nav.sizeHint());
    nav.show();
    struct Case
    {
        const char *date;
        // 05.05.2016 was Ascension Day and 16.05. Whit Monday, both public holidays in Germany.
        // Bold marks a day with entries, here only 02.05.; the two marks are independent.
        bool holiday, bold;
    } cases[] = {{"05.05.2016", true, false}, {"16.05.2016", true, false}, {"02.05.2016", false, true}, {"03.05.2016", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(nav.look(onDate(c.date)).holiday, c.holiday);
        EXPECT_EQ(nav.look(onDate(c.date)).bold, c.bold);
        // Compares two conditions: red must appear on the holidays and must not appear on the
        // other days.
        EXPECT_EQ(nav.look(onDate(c.date)).colour == QColor(Qt::red), c.holiday);
    }
    // May 2016 begins on a Sunday, so its first row is filled up with April days.
    EXPECT_TRUE(nav.look(onDate("30.04.2016")).otherMonth) << "leading days are shown";

    QSignalSpy selected(&nav, &SchedulerDateNavigator::daysSelected);
    // Drags from one day to another and returns the day count, which is argument 2 of the last
    // daysSelected signal. Both ends count: 16.05. to 18.05. gives 3. takeLast() needs at least
    // one recorded signal.
    auto dragDays = [&](const char *from, const char *to) {
        const QPoint a = nav.dayRect(onDate(from)).center(), b = nav.dayRect(onDate(to)).center();
        QTest::mousePress(&nav, Qt::LeftButton, {}, a);
        QTest::mouseMove(&nav, b);
        QTest::mouseRelease(&nav, Qt::LeftButton, {}, b);
        return selected.takeLast()[2].toInt();
    };
    EXPECT_EQ(dragDays("16.05.2016", "18.05.2016"), 3);
    EXPECT_EQ(dragDays("16.05.2016", "21.05.2016"), 6);
    EXPECT_EQ(nav.selectionFrom(), onDate("16.05.2016"));

    // Created after showMonth(), so it records just the click. The signal carries the first and
    // last day of the month shown.
    QSignalSpy shown(&nav, &SchedulerDateNavigator::rangeShown);
    QTest::mouseClick(&nav, Qt::LeftButton, {}, nav.nextButton().center());
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.front()[0].toDate(), onDate("01.06.2016"));
    EXPECT_EQ(shown.front()[1].toDate(), onDate("30.06.2016"));
}

TEST_F(Views, ReadingTheRowsIsNotAChange)
{
    // A listener that reads on every change must not be called back by its own reading.
    int calls = 0;
    QObject::connect(storage.get(), &SchedulerStorage::changed, [&] {
        ++calls;
        // Stops a runaway: if events() emitted changed(), this slot would call itself again and
        // again. From the fifth call on, the assertion returns before the read. A fatal assertion
        // may stand here because the lambda returns nothing.
        ASSERT_LT(calls, 5);
        storage->events();
    });
    query.refresh(); // closing and opening: each is a change, the reads in between are not
    storage->events();
    // At least one call proves that the listener works at all, at most three that the reads added
    // none.
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, 3);
}

namespace {

// The text of a printed PDF, a form feed between its pages.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(Views, PrintStylesAndTheirPages)
{
    // An entry in the last half hour of the day, which a page that ends its hours too early would
    // lose.
    add("Spaetschicht", "16.05.2016 23:30", "16.05.2016 23:59");
    testsupport::TempFolder folder;
    struct Case
    {
        const char *what;
        PrintStyle style;
        bool weekends;
        int pages;
        QStringList shown, hidden;
    } cases[] = {
        {"top to bottom", PrintStyle::WeeklyTopToBottom, true, 1, {"Spaetschicht", "Teambesprechung", "Sonntag"}, {}},
        {"left to right", PrintStyle::WeeklyLeftToRight, true, 2, {"Spaetschicht", "Teambesprechung", "So. 22. Mai"}, {}},
        {"left to right without weekends", PrintStyle::WeeklyLeftToRight, false, 2, {"Fr. 20. Mai"}, {"Sa. 21. Mai", "So. 22. Mai"}},
        {"daily", PrintStyle::Daily, true, 7, {"Spaetschicht", "23:30", "Teambesprechung"}, {}},
        {"monthly", PrintStyle::Monthly, true, 1, {"Mai 2016", "Monatsabschluss", "Spaetschicht"}, {}},
        {"yearly", PrintStyle::Yearly, true, 1, {"2016", "Dezember"}, {}},
    };
    // Each case prints the week from Monday 16.05. to Sunday 22.05. The page count is checked
    // twice, as the value printSchedule() returns and as the pages found in the file. The daily
    // style makes one page per day, hence 7.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = folder.path() + "/" + QString::fromLatin1(c.what) + ".pdf";
        PrintOptions o;
        o.style = c.style;
        o.from = onDate("16.05.2016");
        o.to = onDate("22.05.2016");
        o.weekends = c.weekends;
        {
            // The block ends the writer's life before pdftotext opens the file, so the PDF is
            // complete by then.
            QPdfWriter pdf(file);
            EXPECT_EQ(printSchedule(*storage, o, pdf), c.pages);
        }
        const QString text = pdfText(file);
        EXPECT_EQ(text.count(QLatin1Char('\f')), c.pages);
        for (const QString &s : c.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString();
        for (const QString &s : c.hidden)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
    }
    // The monthly style shows the "first Monday" entry on 02.05.
    PrintOptions m;
    m.style = PrintStyle::Monthly;
    // One day is enough for the monthly style to print its whole month. "Monatsabschluss" belongs
    // to Admin and must be left out when only Lager is chosen.
    m.from = m.to = onDate("02.05.2016");
    m.resources = {Lager};
    const QString file = folder.path() + "/lager.pdf";
    {
        QPdfWriter pdf(file);
        printSchedule(*storage, m, pdf);
    }
    EXPECT_FALSE(pdfText(file).contains("Monatsabschluss")) << "only the chosen resources";
}

TEST_F(Views, TheReminderWindowDismissesAndSnoozesIntoTheDatabase)
{
    RecurrencePattern saturday;
    saturday.weekDays = 1 << 5;
    // Works on a copy of the stored entry and writes it back. The id must exist, as the result is
    // dereferenced at once.
    auto withReminder = [&](int id) {
        SchedulerEvent e = *storage->event(id);
        e.reminder = true;
        e.reminderMinutes = 15;
        storage->updateEvent(e);
    };
    const int series = add("Wochenmarkt", "07.05.2016 10:00", "07.05.2016 11:00", Admin, saturday.toRule());
    const int single = add("Lieferung", "14.05.2016 10:00", "14.05.2016 10:30");
    withReminder(series);
    withReminder(single);
    SchedulerReminders reminders(*storage);
    SchedulerReminderWindow window(reminders);
    // The window reads its clock through this variable, so the test moves time by assigning to it
    // and calling check(); no real waiting is involved.
    QDateTime clock = when("14.05.2016 09:44");
    window.now = [&] { return clock; };
    // Shows the bare number of minutes left, so the texts below do not depend on the window's own
    // wording.
    window.dueText = [](const DueReminder &r) { return QStringLiteral("in %1").arg(r.count); };
    QSignalSpy shown(&window, &SchedulerReminderWindow::shown), hidden(&window, &SchedulerReminderWindow::hidden);
    // Caption and due text of each line, sorted so that the order in the list does not matter.
    auto lines = [&] {
        QStringList l;
        for (int i = 0; i < window.list->topLevelItemCount(); ++i)
            l << window.list->topLevelItem(i)->text(0) + " " + window.list->topLevelItem(i)->text(2);
        l.sort();
        return l;
    };
    // Selects the line with this caption and deselects the others, so a button acts on that one
    // entry.
    auto select = [&](const QString &caption) {
        for (int i = 0; i < window.list->topLevelItemCount(); ++i)
            window.list->topLevelItem(i)->setSelected(window.list->topLevelItem(i)->text(0) == caption);
    };
    window.setActive(true);
    EXPECT_FALSE(window.isVisible()) << "nothing due at 09:44";
    // 15 minutes before 10:00 is 09:45, so both reminders fall due at this very minute; a minute
    // earlier the window stayed hidden.
    clock = when("14.05.2016 09:45");
    window.check();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(lines(), (QStringList{"Lieferung in 15", "Wochenmarkt in 15"}));
    EXPECT_EQ(shown.count(), 1);

    select("Lieferung");
    window.snoozeButton->click(); // the first choice: 5 minutes
    // Snoozing counts from the current time, not from the start of the entry: 09:45 plus 5
    // minutes. The snoozed entry leaves the list at once.
    EXPECT_EQ(stored("REMINDERDATE", QStringLiteral("ID = %1").arg(single)).toDateTime(), when("14.05.2016 09:50"));
    EXPECT_EQ(lines(), QStringList{"Wochenmarkt in 15"});
    select("Wochenmarkt");
    window.dismissButton->click();
    // Dismissing a series moves its reminder on to the next occurrence: Saturday 21.05. at 10:00,
    // less 15 minutes. With the list now empty, the window hides itself.
    EXPECT_EQ(stored("REMINDERDATE", QStringLiteral("ID = %1").arg(series)).toDateTime(), when("21.05.2016 09:45"))
        << "the next week's due time";
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(hidden.count(), 1);
    clock = when("14.05.2016 09:49");
    window.check();
    EXPECT_FALSE(window.isVisible()) << "snoozed until 09:50, dismissed for this week";
    clock = when("14.05.2016 09:50");
    window.check();
    // At 09:50 only the snoozed entry returns, and its text is worked out anew: 10 minutes are
    // left until 10:00.
    EXPECT_EQ(lines(), QStringList{"Lieferung in 10"});
    // "Lieferung" is still due here, so it is the deactivation that closes the window.
    window.setActive(false);
    EXPECT_FALSE(window.isVisible());
}

namespace {

// An empty calendar in a database of its own, the target of the imports. As in the fixture, the
// member order lets the storage and query go before the connection.
struct Fresh
{
    testsupport::FreshDatabase db;
    db::FbQuery query{&db.connection()};
    std::unique_ptr<SchedulerStorage> storage;
    Fresh()
    {
        query.sql() << QStringLiteral("select * from MOV_CALENDAR_ENTRIES");
        query.setLive(true);
        storage = std::make_unique<SchedulerStorage>(&query);
        query.open();
    }
};

// Describes the occurrences of May 2016 as sorted texts with start, finish and caption, plus
// "ganz" for all-day and "S" for a member of a series. Row ids are left out because they differ
// between databases, so two calendars can be compared directly.
QStringList mayOf(const SchedulerStorage &s)
{
    QStringList out;
    for (const Occurrence &o : s.occurrences(when("01.05.2016 00:00"), when("01.06.2016 00:00")))
        out << o.event.start.toString(QStringLiteral("dd.MM. HH:mm-")) + o.event.finish.toString(QStringLiteral("dd.MM. HH:mm ")) +
                   o.event.caption + (o.event.allDay ? " ganz" : "") + (o.patternId ? " S" : "");
    out.sort();
    return out;
}

} // namespace

TEST_F(Views, ICalendarRoundTripAndRepeatedImports)
{
    RecurrencePattern tuesday;
    tuesday.weekDays = 1 << 1;
    const int series = add("Jour fixe", "03.05.2016 09:00", "03.05.2016 10:00", Admin, tuesday.toRule());
    // The series now has both kinds of exception, a deleted occurrence and one moved to another
    // day with a new caption. The export has to express them as EXDATE and RECURRENCE-ID.
    storage->deleteOccurrence(series, 1);
    SchedulerEvent moved = *storage->event(series);
    moved.start = when("18.05.2016 13:00");
    moved.finish = when("18.05.2016 14:00");
    moved.caption = QStringLiteral("Jour fixe verschoben");
    storage->changeOccurrence(series, 2, moved);
    const QByteArray file = exportICalendar(*storage);
    EXPECT_TRUE(file.contains("RRULE:FREQ=WEEKLY"));
    EXPECT_TRUE(file.contains("EXDATE"));
    EXPECT_TRUE(file.contains("RECURRENCE-ID"));
    // An all-day entry is written as a bare date without a time.
    EXPECT_TRUE(file.contains("DTSTART;VALUE=DATE:20160517"));

    Fresh other;
    int prepared = 0;
    ICalImport options;
    // Runs for an entry the import is about to create and fills in what the file does not supply,
    // here the resource and a custom column.
    options.prepareNew = [&](SchedulerEvent &e) {
        ++prepared;
        e.resourceId = Admin;
        e.custom.insert(QStringLiteral("ITEMKIND"), 0);
    };
    QString error;
    EXPECT_GT(importICalendar(*other.storage, file, options, &error), 0) << error.toStdString();
    // The meeting, "Messe" and the two series make four; the moved occurrence belongs to its
    // series and is not prepared separately.
    EXPECT_EQ(prepared, 4);
    EXPECT_EQ(mayOf(*other.storage), mayOf(*storage));
    const int rows = int(other.storage->events().size());
    // The return value counts what was written. A second import recognises its own entries, so it
    // returns 0 and adds no rows.
    EXPECT_EQ(importICalendar(*other.storage, file, options, &error), 0) << "the same file again changes nothing";
    EXPECT_EQ(int(other.storage->events().size()), rows);

    QByteArray changed = file;
    changed.replace("SUMMARY:Messe", "SUMMARY:Messe Halle 3");
    EXPECT_EQ(importICalendar(*other.storage, changed, options, &error), 1);
    QStringList expected = mayOf(*storage);
    // The source calendar is unchanged, so the expected text is derived from it by the same edit.
    // It is sorted again because a caption changed.
    expected.replaceInStrings(QStringLiteral(" Messe ganz"), QStringLiteral(" Messe Halle 3 ganz"));
    expected.sort();
    EXPECT_EQ(mayOf(*other.storage), expected);

    // A moved time or a changed rule updates that entry alone.
    QByteArray later = changed;
    // Only the start moves, so the entry shrinks to 11:30 to 12:00. The changed line keeps its
    // place among the sorted ones, and no new sort is needed.
    later.replace("DTSTART:20160517T110000", "DTSTART:20160517T113000");
    EXPECT_EQ(importICalendar(*other.storage, later, options, &error), 1);
    expected.replaceInStrings(QStringLiteral("17.05. 11:00-17.05. 12:00 Teambesprechung"),
                              QStringLiteral("17.05. 11:30-17.05. 12:00 Teambesprechung"));
    EXPECT_EQ(mayOf(*other.storage), expected);
    QByteArray everyOtherWeek = later;
    everyOtherWeek.replace("RRULE:FREQ=WEEKLY;BYDAY=TU", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU");
    // Makes sure the replacement found its text. Without a match the file would be the same as
    // before, and the next import would have nothing to change.
    ASSERT_NE(everyOtherWeek, later);
    EXPECT_GE(importICalendar(*other.storage, everyOtherWeek, options, &error), 1);
    QStringList rules;
    for (const SchedulerEvent &e : other.storage->events())
        if (e.type == EventType::Pattern)
            rules << e.rule;
    rules.sort();
    // Exactly one rule has the new interval: the series was updated in place and the monthly one
    // left alone.
    EXPECT_TRUE(rules.filter(QStringLiteral("INTERVAL=2")).size() == 1) << rules.join(" | ").toStdString();
}

TEST_F(Views, ICalendarImportWritesNothingOnAFaultOrACancel)
{
    const QByteArray file = exportICalendar(*storage);
    Fresh other;
    QString error;
    // A file cut in the middle is refused as a whole: -1 with an error text, and not even the
    // entries before the cut are stored.
    EXPECT_EQ(importICalendar(*other.storage, file.left(file.size() / 2), {}, &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(other.storage->events().empty());
    ICalImport cancel;
    QList<int> seen;
    // Called with the items done and the total; returning false cancels. The first call reports 1
    // of 3, and 1 < 1 is false, so it stops there.
    cancel.progress = [&](int done, int total) {
        seen << done << total;
        return done < 1;
    };
    EXPECT_EQ(importICalendar(*other.storage, file, cancel, &error), -1);
    EXPECT_EQ(seen, (QList<int>{1, 3})) << "cancelled after the first of three items";
    EXPECT_TRUE(other.storage->events().empty());
    // Counts again on another connection, to show that the database itself has no rows and not
    // just the storage's own list.
    auto again = other.db.attachAnother();
    db::FbQuery q(again.get());
    q.sql() << QStringLiteral("select count(*) from MOV_CALENDAR_ENTRIES");
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 0);
}

TEST(ICalendar, TimeZonesAndUnknownProperties)
{
    // TZ is remembered so that it can be put back at the end. tzset() makes the C library take up
    // the new value.
    const QByteArray tz = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n"
                            "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Mit Zone\r\nDTSTART;TZID=Europe/Berlin:20160514T090000\r\n"
                            "DTEND;TZID=Europe/Berlin:20160514T100000\r\nX-UNBEKANNT:egal\r\nEND:VEVENT\r\n"
                            "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:In UTC mit einer sehr langen Zeile die gefaltet\r\n  ist\r\n"
                            "DTSTART:20160514T070000Z\r\nDTEND:20160514T080000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    QString error;
    const auto events = parseICalendar(file, &error);
    ASSERT_TRUE(events) << error.toStdString();
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[0].start.time(), QTime(9, 0));
    // 07:00 UTC is 09:00 in Berlin, where summer time is two hours ahead in May. Both events
    // therefore start at the same local time.
    EXPECT_EQ((*events)[1].start.time(), QTime(9, 0));
    // A line break followed by a blank folds a long line. Only that one blank is removed, so the
    // second one in the file remains as the space before "ist".
    EXPECT_EQ((*events)[1].summary, QStringLiteral("In UTC mit einer sehr langen Zeile die gefaltet ist"));
    // The closing line lacks its last letter, so the calendar never ends and the parser returns no
    // events.
    EXPECT_FALSE(parseICalendar("BEGIN:VCALENDAR\r\nEND:VCALENDA", &error));
    // A null value means that TZ was not set before; it is then removed again rather than set to
    // an empty text.
    if (tz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tz);
    tzset();
}

TEST_F(Views, ExportsOfAYearInFourKinds)
{
    RecurrencePattern friday;
    friday.weekDays = 1 << 4;
    // Limits the series to two occurrences, Friday 20.05. and 27.05., which the text export must
    // list as two lines.
    friday.range = RangeKind::Count;
    friday.count = 2;
    add("Wochenbericht", "20.05.2016 16:00", "20.05.2016 17:00", Admin, friday.toRule());
    SchedulerEvent e = *storage->event(meeting);
    // Angle brackets and an ampersand have to be escaped in HTML and XML, and the umlauts test the
    // encoding.
    e.caption = QStringLiteral("<Müller & Söhne>");
    storage->updateEvent(e);
    testsupport::TempFolder folder;
    const QDateTime from = when("01.01.2016 00:00"), to = when("01.01.2017 00:00");
    // Opened without the text flag, so the "\r\n" line ends stay as written and can be used for
    // splitting.
    auto read = [](const QString &path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    };
    // Teambesprechung, Messe, eleven "first Monday" dates from May on ... every occurrence of 2016.
    const int count = int(storage->occurrences(from, to).size());
    ASSERT_GT(count, 4);
    const QString txt = folder.path() + "/t.txt";
    ASSERT_TRUE(exportOccurrences(*storage, from, to, ExportKind::Text, txt));
    const QStringList lines = read(txt).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), count + 1) << "a heading line and one per occurrence";
    EXPECT_EQ(lines[0], QStringLiteral("Termin\tBetreff\tOrt\tBeginn\tEnde\tGanztägig\tBenutzer\tNotiz"));
    // Entries are numbered from 1 in the order they are written; index 0 is the heading line.
    for (int i = 1; i <= count; ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("Termin %1\t").arg(i))) << lines[i].toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("\tWochenbericht\t")).size(), 2);

    const QString html = folder.path() + "/t.html", xml = folder.path() + "/t.xml", xls = folder.path() + "/t.xls";
    ASSERT_TRUE(exportOccurrences(*storage, from, to, ExportKind::Html, html));
    ASSERT_TRUE(exportOccurrences(*storage, from, to, ExportKind::Xml, xml));
    ASSERT_TRUE(exportOccurrences(*storage, from, to, ExportKind::Spreadsheet, xls));
    EXPECT_TRUE(read(html).contains(QStringLiteral("<td>&lt;Müller &amp; Söhne&gt;</td>")));
    EXPECT_FALSE(read(html).contains(QStringLiteral("<Müller")));
    EXPECT_TRUE(read(xml).contains(QStringLiteral("<Betreff>&lt;Müller &amp; Söhne&gt;</Betreff>")));
    // The blank after the name keeps longer element names that begin the same way out of the
    // count.
    EXPECT_EQ(read(xml).count(QStringLiteral("<Termin ")), count);

    // The spreadsheet read back by another program holds the text file's rows.
    QProcess py;
    // Needs python3 with the xlrd module. The script joins cells with tabs and rows with "\r\n",
    // the form of the text export, and writes bytes so that neither encoding nor line ends are
    // altered on the way.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral("import sys, xlrd\n"
                                                   "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                                   "sys.stdout.buffer.write('\\r\\n'.join('\\t'.join(str(c.value) for c in s.row(r)) "
                                                   "for r in range(s.nrows)).encode('utf-8'))\n"),
              xls});
    ASSERT_TRUE(py.waitForFinished(30000));
    const QStringList rows = QString::fromUtf8(py.readAllStandardOutput()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(rows, lines) << QString::fromUtf8(py.readAllStandardError()).toStdString();

    const QString none = folder.path() + "/leer.txt";
    // The range ends where 2016 begins, and the earliest entry is on 04.01.2016, so there is
    // nothing to export and the call returns false.
    EXPECT_FALSE(exportOccurrences(*storage, when("01.01.2015 00:00"), when("01.01.2016 00:00"), ExportKind::Text, none));
    EXPECT_FALSE(QFile::exists(none)) << "an empty year writes no file";
}

// More appointments than a sheet has rows go on to a second sheet with its own headings; none is lost.
TEST_F(Views, ASpreadsheetExportBeyondASheetsRowsGoesOnToAFurtherSheet)
{
    RecurrencePattern daily;
    daily.frequency = Frequency::Daily;
    // 180 daily series over the 366 days of 2016 give 65,880 appointments. With 179 it would be
    // 65,514, which still fits on one sheet.
    for (int i = 0; i < 180; ++i)
        add("Rundgang", "01.01.2016 06:00", "01.01.2016 06:05", Lager, daily.toRule());
    const QDateTime from = when("01.01.2016 00:00"), to = when("01.01.2017 00:00");
    const int count = int(storage->occurrences(from, to).size());
    // An .xls sheet has 65,536 rows and one is the heading, so 65,535 appointments fit. Checking
    // this first ensures that a second sheet is really needed.
    ASSERT_GT(count, 65535);
    testsupport::TempFolder folder;
    const QString xls = folder.path() + "/viele.xls";
    QString error;
    ASSERT_TRUE(exportOccurrences(*storage, from, to, ExportKind::Spreadsheet, xls, &error)) << error.toStdString();
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral("import sys, xlrd\n"
                                                   "for s in xlrd.open_workbook(sys.argv[1]).sheets():\n"
                                                   "    print(s.name, s.nrows, s.cell_value(0, 1), s.cell_value(1, 0), s.cell_value(s.nrows - 1, 0), sep='|')\n"),
              xls});
    ASSERT_TRUE(py.waitForFinished(120000));
    const QStringList sheets = QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(sheets.size(), 2) << QString::fromUtf8(py.readAllStandardError()).toStdString();
    // Sheet name, number of rows, second heading, first and last entry. The first sheet is filled
    // to its last row.
    EXPECT_EQ(sheets[0], QStringLiteral("Termine|65536|Betreff|Termin 1|Termin 65535"));
    // The numbering runs on across the sheets. For a count of 65,894, say, the second sheet would
    // hold 359 entries and its heading, 360 rows in all.
    EXPECT_EQ(sheets[1], QStringLiteral("Termine 2|%1|Betreff|Termin 65536|Termin %2").arg(count - 65535 + 1).arg(count));
}
