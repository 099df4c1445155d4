#pragma once

// Reminder due times of the calendar rows: an appointment with its reminder on is due from its
// start minus the lead minutes, unless REMINDERDATE (dismissed or snoozed) is later.

#include <QDateTime>
#include <QString>
#include <vector>

namespace scheduler {

class SchedulerStorage;
struct SchedulerEvent;

enum class DueKind { Now = 0, Overdue = 1, Ahead = 2 };
enum class DueUnit { Minute, Hour, Day, Week };

struct DueReminder
{
    int eventId = 0;   // the row holding the reminder (a single or a pattern)
    int index = -1;    // the pattern's occurrence
    QString caption;
    QDateTime start;   // the occurrence's start
    QDateTime dueTime;
    DueKind kind = DueKind::Now;
    DueUnit unit = DueUnit::Minute; // the largest unit that divides the distance to the start
    int count = 0;
};

class SchedulerReminders
{
public:
    explicit SchedulerReminders(SchedulerStorage &storage) : m_storage(storage) {}

    std::vector<DueReminder> due(const QDateTime &now) const;
    // Moves the reminder to the next occurrence's due time (a single's reminder goes off).
    void dismiss(const DueReminder &item);
    void snooze(const DueReminder &item, int minutes, const QDateTime &now);

private:
    bool occurrenceFor(const SchedulerEvent &e, const QDateTime &base, DueReminder &out) const;

    SchedulerStorage &m_storage;
};

// Kind, unit and count of a start seen from now, whole minutes.
void describeDistance(const QDateTime &start, const QDateTime &now, DueReminder &item);

} // namespace scheduler
