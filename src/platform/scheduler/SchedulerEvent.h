#pragma once

// One row of the calendar: a single appointment, a series pattern, or an exception of a
// pattern's occurrence (deleted, or changed to another time or text).

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace scheduler {

// The calendar keeps wall-clock times: an appointment from 09:00 to 10:00 lasts an hour on every
// day of its series, and an all-day one ends at midnight, also across a change of summer time.
qint64 wallClockSecs(const QDateTime &from, const QDateTime &to);
QDateTime addWallClockSecs(const QDateTime &from, qint64 secs);
// The local date-time of a day and time; a time that the change to summer time skips is read
// with the offset before the change (02:30 becomes 03:30), as RFC 5545 has it.
QDateTime localDateTime(const QDate &day, const QTime &time);
// The local date-time of a day and time as a person typed it; a time that the change to summer
// time skips becomes the first one the clock shows after it (02:30 becomes 03:00).
QDateTime nextClockDateTime(const QDate &day, const QTime &time);

enum class EventType { Single = 0, Pattern = 1, Deleted = 2, Changed = 3 };

// How the time is shown to others.
enum class ShowTimeAs { Free = 0, Tentative = 1, Busy = 2, OutOfOffice = 3 };

struct SchedulerEvent
{
    static constexpr int OptionAllDay = 1;
    static constexpr int OptionReminder = 2;

    int id = 0;
    EventType type = EventType::Single;
    // Exceptions: the pattern and the occurrence's index in generation order (from 0).
    int parentId = 0;
    int recurrenceIndex = -1;
    int resourceId = 0; // the user the appointment belongs to
    QString caption;
    QString location;
    QString message;
    QDateTime start; // a pattern: its first occurrence
    QDateTime finish;
    bool allDay = false;
    bool reminder = false;
    int reminderMinutes = 15;
    QDateTime reminderDate; // the next due time, when dismissed or snoozed
    int labelColor = 0;     // 0x00BBGGRR
    ShowTimeAs state = ShowTimeAs::Busy;
    QString rule; // a pattern's RRULE text
    // The further columns by name (CONTACTID ... OUTLOOKENTRYID, the audit columns) and READONLY,
    // which has no column. Document links of 0 mean none.
    QVariantMap custom;

    bool isRecurring() const { return type == EventType::Pattern; }
    int durationSecs() const { return int(wallClockSecs(start, finish)); }
};

// One appearance of an appointment in the calendar.
struct Occurrence
{
    SchedulerEvent event; // the row's data at the occurrence's time
    int rowId = 0;        // the row holding the data (the pattern, or its changed occurrence)
    int patternId = 0;    // 0 for a single appointment
    int index = -1;       // the occurrence's index in its pattern
};

} // namespace scheduler
