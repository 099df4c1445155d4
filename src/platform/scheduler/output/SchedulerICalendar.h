#pragma once

// The calendar exchanged as an RFC 5545 file, which desktop calendars read and write: read and
// written with libical. Entries are matched by their UID (OUTLOOKENTRYID); nothing is deleted on
// import. The import runs in one transaction: a file that is not valid or a cancel writes nothing.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace scheduler {

class SchedulerStorage;
struct SchedulerEvent;

// One VEVENT as read, times in local time.
struct ICalEvent
{
    QString uid;
    QString summary, location, description;
    QDateTime start, finish;
    bool allDay = false;
    QString rule;                // RRULE
    QList<QDateTime> exdates;    // deleted occurrences
    QDateTime recurrenceId;      // set: a changed occurrence of the series with that UID
};

// The VEVENTs of a file; none (and the reason) for a file that is not valid iCalendar.
std::optional<std::vector<ICalEvent>> parseICalendar(const QByteArray &data, QString *error = nullptr);

// Every single and series of the storage as one file (a changed occurrence as a VEVENT with
// RECURRENCE-ID, a deleted one as EXDATE). An entry without UID gets one, stored back. With
// visible, only the entries it accepts (those the user may see) are written or given a UID.
QByteArray exportICalendar(SchedulerStorage &storage, const std::function<bool(const SchedulerEvent &)> &visible = {});

struct ICalImport
{
    // Fills the program's fields of a new entry (user, links, audit).
    std::function<void(SchedulerEvent &)> prepareNew;
    // Called per item with its number and the count; false cancels.
    std::function<bool(int done, int total)> progress;
    // Whether the user may change that existing entry (a series for its occurrences); an item of
    // the file naming one he may not is left out and handed to refused.
    std::function<bool(const SchedulerEvent &)> mayChange;
    std::function<void(const SchedulerEvent &)> refused;
};
// The count of entries added or changed; -1 when nothing was written (invalid file, cancelled or a
// database error: the reason in error, empty for a cancel).
int importICalendar(SchedulerStorage &storage, const QByteArray &data, const ICalImport &options, QString *error = nullptr);

} // namespace scheduler
