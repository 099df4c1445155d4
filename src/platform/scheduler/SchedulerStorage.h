#pragma once

// The calendar rows of a query the caller owns (the calendar page's, the start page's, the
// reminders'), as events: standard fields by column name, every other column as a custom
// field. Writes go through the query; IDs come from MOV_CAL_ENTRIES_PRIMARYKEY.

#include "SchedulerEvent.h"

#include <QList>
#include <QObject>
#include <functional>
#include <vector>

namespace db {
class FbQuery;
}

namespace scheduler {

class SchedulerStorage : public QObject
{
    Q_OBJECT
public:
    explicit SchedulerStorage(db::FbQuery *query, QObject *parent = nullptr);

    db::FbQuery *query() const { return m_query; }

    // The rows of the open query (read once per change of the query).
    const std::vector<SchedulerEvent> &events() const;
    const SchedulerEvent *event(int id) const;

    // Singles and pattern occurrences that lie in [from, to) (a zero-length one starting in
    // it), changed ones at their new time, deleted ones left out; ordered by start.
    std::vector<Occurrence> occurrences(const QDateTime &from, const QDateTime &to) const;
    // A pattern's occurrences in generation order, exceptions applied; visit returns false to stop.
    void forEachOccurrence(const SchedulerEvent &pattern, const std::function<bool(const Occurrence &)> &visit) const;

    // Writes a new row; returns its ID (also set in the event).
    int insertEvent(SchedulerEvent &event);
    // A pattern whose series changes takes its exceptions to the same days of the new series.
    void updateEvent(const SchedulerEvent &event);
    // Removes the row; a pattern takes its exceptions with it.
    void removeEvent(int id);
    // Exceptions of one occurrence of a pattern.
    int deleteOccurrence(int patternId, int index);
    int changeOccurrence(int patternId, int index, SchedulerEvent changed);

signals:
    void changed();

private:
    void invalidate();
    void readRows() const;
    bool locateRow(int id);
    void writeRow(const SchedulerEvent &event);
    void write(const std::function<void()> &change);
    void exceptionsAfterChange(const SchedulerEvent &before, const SchedulerEvent &after, std::vector<SchedulerEvent> &kept,
                               QList<int> &dropped) const;
    Occurrence occurrenceOf(const SchedulerEvent &pattern, int index, const QDateTime &start) const;

    db::FbQuery *m_query;
    mutable std::vector<SchedulerEvent> m_events;
    mutable bool m_valid = false;
    mutable bool m_reading = false;
    bool m_writing = false;
};

} // namespace scheduler
