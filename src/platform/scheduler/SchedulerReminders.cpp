/*
 * Works out which calendar rows are due for a reminder and moves the due time when one is
 * dismissed or snoozed. due() walks the storage's rows, lets occurrenceFor pick the start a row
 * reminds of, and has describeDistance put the distance into kind, unit and count. dismiss() and
 * snooze() take an item from that list and write the row back through the storage, where the next
 * due() reads it.
 */
#include "SchedulerReminders.h"

#include "SchedulerStorage.h"

namespace scheduler {

void describeDistance(const QDateTime &start, const QDateTime &now, DueReminder &item)
{
    // Division cuts toward zero, so a start less than a minute away on either side counts as Now.
    const qint64 minutes = now.secsTo(start) / 60;
    item.kind = minutes == 0 ? DueKind::Now : minutes > 0 ? DueKind::Ahead : DueKind::Overdue;
    const qint64 m = qAbs(minutes);
    struct Step
    {
        DueUnit unit;
        qint64 minutes;
    };
    static constexpr Step steps[] = {{DueUnit::Week, 7 * 24 * 60}, {DueUnit::Day, 24 * 60}, {DueUnit::Hour, 60}};
    item.unit = DueUnit::Minute;
    item.count = int(m);
    // Zero divides by every step and would come out as 0 weeks.
    if (m == 0)
        return;
    // Largest unit first: 20160 minutes give 2 weeks, 120 give 2 hours, while 90 divide by none
    // and stay minutes.
    for (const Step &s : steps)
        if (m % s.minutes == 0) {
            item.unit = s.unit;
            item.count = int(m / s.minutes);
            return;
        }
}

// The occurrence the reminder stands for. With a stored next due time: the last occurrence due
// by then (a snoozed one stays itself, also when it has ended before the snooze runs out; a
// dismissed one points at the next). Else the first one that has not finished by the base.
bool SchedulerReminders::occurrenceFor(const SchedulerEvent &e, const QDateTime &base, DueReminder &out) const
{
    out = DueReminder{};
    out.eventId = e.id;
    out.caption = e.caption;
    if (e.type == EventType::Single) {
        out.start = e.start;
        return e.start.isValid();
    }
    bool found = false;
    if (e.reminderDate.isValid())
        m_storage.forEachOccurrence(e, [&](const Occurrence &o) {
            if (o.event.start.addSecs(-60 * qint64(e.reminderMinutes)) > e.reminderDate)
                return false;
            out.start = o.event.start;
            out.index = o.index;
            out.caption = o.event.caption;
            found = true;
            return true;
        });
    if (found)
        return true;
    m_storage.forEachOccurrence(e, [&](const Occurrence &o) {
        // The start test keeps a zero-length occurrence that begins exactly at the base.
        if (o.event.finish <= base && o.event.start < base)
            return true;
        out.start = o.event.start;
        out.index = o.index;
        out.caption = o.event.caption;
        found = true;
        return false;
    });
    return found;
}

std::vector<DueReminder> SchedulerReminders::due(const QDateTime &now) const
{
    std::vector<DueReminder> result;
    for (const SchedulerEvent &e : m_storage.events()) {
        if (!e.reminder || (e.type != EventType::Single && e.type != EventType::Pattern))
            continue;
        DueReminder item;
        if (!occurrenceFor(e, e.reminderDate.isValid() ? e.reminderDate : now, item))
            continue;
        item.dueTime = item.start.addSecs(-60 * qint64(e.reminderMinutes));
        // With 15 minutes' lead a 10:00 start is due at 09:45; snoozed until 09:55 it waits for
        // 09:55.
        if (e.reminderDate.isValid() && e.reminderDate > item.dueTime)
            item.dueTime = e.reminderDate;
        if (now < item.dueTime)
            continue;
        describeDistance(item.start, now, item);
        result.push_back(item);
    }
    return result;
}

void SchedulerReminders::dismiss(const DueReminder &item)
{
    const SchedulerEvent *e = m_storage.event(item.eventId);
    if (!e)
        return;
    SchedulerEvent changed = *e;
    QDateTime next;
    if (e->type == EventType::Pattern)
        m_storage.forEachOccurrence(*e, [&](const Occurrence &o) {
            // Compared by index, since a changed occurrence may have been moved to another time.
            if (o.index <= item.index)
                return true;
            next = o.event.start.addSecs(-60 * qint64(e->reminderMinutes));
            return false;
        });
    if (next.isValid())
        changed.reminderDate = next;
    else
        changed.reminder = false; // nothing left to remind of
    m_storage.updateEvent(changed);
}

void SchedulerReminders::snooze(const DueReminder &item, int minutes, const QDateTime &now)
{
    const SchedulerEvent *e = m_storage.event(item.eventId);
    if (!e)
        return;
    SchedulerEvent changed = *e;
    // At least a minute ahead, so 0 or a negative value can't make it due again at once.
    changed.reminderDate = now.addSecs(60 * qint64(qMax(1, minutes)));
    m_storage.updateEvent(changed);
}

} // namespace scheduler
