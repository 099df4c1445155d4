/*
 * Turns the rows of a query into events and writes events back as rows. Reads go through a cache:
 * events() fills it on demand, and signals from the query mark it stale, except those that arise
 * while the rows are being read. Writes run inside write(), which holds back changed() until the
 * change is done or has failed. Series are expanded on the fly from the rule, with the exception
 * rows laid over the generated starts by index, so a new rule or start day means finding new
 * indexes for the exceptions.
 */
#include "SchedulerStorage.h"

#include "RecurrencePattern.h"

#include "platform/db/DbError.h"
#include "platform/db/FbQuery.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace scheduler {

namespace {

// The columns the event's own members stand for.
const QSet<QString> &standardColumns()
{
    // Names listed without a member here, such as the TASK columns, are neither read as custom
    // fields nor written back, so an edit leaves their stored values alone.
    static const QSet<QString> c{
        "ID", "EVENTTYPE", "PARENTID", "RECURRENCEINDEX", "USERID", "CAPTION", "S_LOCATION", "S_MESSAGE",
        "S_START", "FINISH", "ACTUALSTART", "ACTUALFINISH", "OPTIONS", "REMINDERDATE",
        "REMINDERMINUTESBEFORESTART", "LABELCOLOR", "S_STATE", "RECURRENCEINFO",
        "REMINDERRESOURCESDATA", "TASKCOMPLETEFIELD", "TASKINDEXFIELD", "TASKLINKSFIELD", "TASKSTATUSFIELD"};
    return c;
}

// Document links whose foreign keys refuse 0: none is written as NULL.
const QSet<QString> &nullWhenZero()
{
    static const QSet<QString> c{"OFFERID", "ORDERID", "DELIVERYID", "INVOICEID", "CREDITID", "LETTERID"};
    return c;
}

QVariant nullable(const QDateTime &t) { return t.isValid() ? QVariant(t) : QVariant(); }
QVariant nullable(int v) { return v ? QVariant(v) : QVariant(); }

// First start and last finish of a pattern (the last one null while the series has no end).
std::pair<QDateTime, QDateTime> actualSpan(const SchedulerEvent &e)
{
    if (e.type != EventType::Pattern)
        return {e.start, e.finish};
    // A rule that can't be read has no pattern and falls through to the walk, which then yields
    // the first start only.
    const auto pattern = RecurrencePattern::fromRule(e.rule);
    if (pattern && pattern->range == RangeKind::Open)
        return {e.start, {}};
    // A bounded series is walked to its end: three daily entries from 1 March, 09:00 to 10:00,
    // give 3 March 10:00 as the last finish.
    QDateTime last = e.start;
    forEachStart(e.rule, e.start, [&](int, const QDateTime &s) {
        last = s;
        return true;
    });
    return {e.start, addWallClockSecs(last, e.durationSecs())};
}

} // namespace

SchedulerStorage::SchedulerStorage(db::FbQuery *query, QObject *parent) : QObject(parent), m_query(query)
{
    // insertEvent reads the ID right after append, before the post, so the query must draw it from
    // the generator by then; a query that already has the link doesn't get a second one.
    if (!m_query->generatorLinks().join(';').contains(QLatin1String("MOV_CAL_ENTRIES_PRIMARYKEY")))
        m_query->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("MOV_CAL_ENTRIES_PRIMARYKEY"));
    for (auto signal : {&db::DataSet::afterOpen, &db::DataSet::afterClose, &db::DataSet::afterPost,
                        &db::DataSet::afterDelete, &db::DataSet::dataChanged})
        connect(m_query, signal, this, &SchedulerStorage::invalidate);
}

void SchedulerStorage::invalidate()
{
    // Reading moves the query's cursor and back, which the query signals: not a change.
    if (m_reading)
        return;
    m_valid = false;
    if (!m_writing)
        emit changed();
}

void SchedulerStorage::readRows() const
{
    m_events.clear();
    // Set before the open check, so a closed query counts as read with no rows until a signal
    // invalidates it.
    m_valid = true;
    db::FbQuery &q = *m_query;
    if (!q.isOpen())
        return;
    // Clears the flag on each way out, an exception included; left set, it would make invalidate()
    // ignore real changes for good.
    struct Reading
    {
        bool &flag;
        ~Reading() { flag = false; }
    };
    m_reading = true;
    const Reading reading{m_reading};
    // The grids keep their row: reading moves the cursor and comes back to it.
    const bool onRow = !q.isEmpty() && !q.eof();
    const db::Bookmark mark = onRow ? q.bookmark() : db::Bookmark();
    q.disableControls();
    QStringList customNames;
    for (const QString &name : q.fieldNames())
        if (!standardColumns().contains(name.toUpper()))
            customNames << name.toUpper();
    for (q.first(); !q.eof(); q.next()) {
        SchedulerEvent e;
        e.id = q.field("ID").asInteger();
        e.type = EventType(qBound(0, q.field("EVENTTYPE").asInteger(), 3));
        e.parentId = q.field("PARENTID").asInteger();
        // NULL becomes -1, because 0 is the first occurrence of a series.
        e.recurrenceIndex = q.field("RECURRENCEINDEX").isNull() ? -1 : q.field("RECURRENCEINDEX").asInteger();
        e.resourceId = q.field("USERID").asInteger();
        e.caption = q.field("CAPTION").asString();
        e.location = q.field("S_LOCATION").asString();
        e.message = q.field("S_MESSAGE").asString();
        e.start = q.field("S_START").asDateTime();
        e.finish = q.field("FINISH").asDateTime();
        const int options = q.field("OPTIONS").asInteger();
        e.allDay = options & SchedulerEvent::OptionAllDay;
        e.reminder = options & SchedulerEvent::OptionReminder;
        e.reminderMinutes = q.field("REMINDERMINUTESBEFORESTART").asInteger();
        e.reminderDate = q.field("REMINDERDATE").asDateTime();
        e.labelColor = q.field("LABELCOLOR").asInteger();
        e.state = ShowTimeAs(qBound(0, q.field("S_STATE").asInteger(), 3));
        e.rule = QString::fromUtf8(q.field("RECURRENCEINFO").asBytes());
        for (const QString &name : std::as_const(customNames)) {
            const db::Field &f = q.field(name);
            // A NULL link reads as 0 and writeRow turns it back into NULL; other columns keep
            // their null value.
            e.custom.insert(name, f.isNull() && nullWhenZero().contains(name) ? QVariant(0) : f.value());
        }
        m_events.push_back(std::move(e));
    }
    try {
        if (onRow)
            q.gotoBookmark(mark);
        else
            q.first();
    } catch (const db::DbError &) {
        q.first(); // the row went with a refresh
    }
    q.enableControls();
}

const std::vector<SchedulerEvent> &SchedulerStorage::events() const
{
    if (!m_valid)
        readRows();
    return m_events;
}

// The pointer is into the cached rows and dangles once they are read again, so take a copy of the
// row before writing.
const SchedulerEvent *SchedulerStorage::event(int id) const
{
    for (const SchedulerEvent &e : events())
        if (e.id == id)
            return &e;
    return nullptr;
}

Occurrence SchedulerStorage::occurrenceOf(const SchedulerEvent &pattern, int index, const QDateTime &start) const
{
    Occurrence o;
    o.event = pattern;
    o.event.start = start;
    o.event.finish = addWallClockSecs(start, pattern.durationSecs());
    o.rowId = pattern.id;
    o.patternId = pattern.id;
    o.index = index;
    return o;
}

void SchedulerStorage::forEachOccurrence(const SchedulerEvent &pattern,
                                         const std::function<bool(const Occurrence &)> &visit) const
{
    // These point into the cached rows, so visit must not write to this storage during the walk.
    // Of two rows for one index the later one wins.
    QHash<int, const SchedulerEvent *> exceptions;
    for (const SchedulerEvent &e : events())
        if ((e.type == EventType::Deleted || e.type == EventType::Changed) && e.parentId == pattern.id)
            exceptions.insert(e.recurrenceIndex, &e);
    forEachStart(pattern.rule, pattern.start, [&](int index, const QDateTime &start) {
        const SchedulerEvent *x = exceptions.value(index);
        if (!x)
            return visit(occurrenceOf(pattern, index, start));
        // A deleted occurrence still uses up its index: with 2 deleted, visit sees 0, 1, 3.
        if (x->type == EventType::Deleted)
            return true;
        Occurrence o;
        o.event = *x;
        o.rowId = x->id;
        o.patternId = pattern.id;
        o.index = index;
        return visit(o);
    });
}

std::vector<Occurrence> SchedulerStorage::occurrences(const QDateTime &from, const QDateTime &to) const
{
    std::vector<Occurrence> result;
    // For 1 March 00:00 to 2 March 00:00, an entry that ends at 00:00 on 1 March stays out, while
    // one that both starts and ends there is in by the second test.
    const auto inRange = [&](const SchedulerEvent &e) {
        return e.start < to && (e.finish > from || e.start >= from);
    };
    for (const SchedulerEvent &e : events()) {
        if (e.type == EventType::Single) {
            if (inRange(e)) {
                Occurrence o;
                o.event = e;
                o.rowId = e.id;
                result.push_back(std::move(o));
            }
        } else if (e.type == EventType::Pattern) {
            if (e.start >= to)
                continue;
            // A changed occurrence may have moved out of its pattern's order by a few days.
            const QDateTime stop = to.addDays(31);
            forEachOccurrence(e, [&](const Occurrence &o) {
                // This also ends the walk of a series without end, which would otherwise run to
                // forEachStart's step limit.
                if (o.event.start >= stop)
                    return false;
                if (inRange(o.event))
                    result.push_back(o);
                return true;
            });
        }
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const Occurrence &a, const Occurrence &b) { return a.event.start < b.event.start; });
    return result;
}

bool SchedulerStorage::locateRow(int id) { return m_query->locate(QStringLiteral("ID"), id); }

// Fills the current record, which must already be in append or edit mode; posting is left to the
// caller. ID isn't written: it comes from the generator or belongs to the located row.
void SchedulerStorage::writeRow(const SchedulerEvent &e)
{
    db::FbQuery &q = *m_query;
    q.field("EVENTTYPE").setValue(int(e.type));
    q.field("PARENTID").setValue(nullable(e.parentId));
    // Not through nullable(), which would store index 0, the first occurrence, as NULL.
    q.field("RECURRENCEINDEX").setValue(e.recurrenceIndex >= 0 ? QVariant(e.recurrenceIndex) : QVariant());
    q.field("USERID").setValue(e.resourceId);
    q.field("CAPTION").setValue(e.caption);
    q.field("S_LOCATION").setValue(e.location);
    q.field("S_MESSAGE").setValue(e.message);
    q.field("S_START").setValue(nullable(e.start));
    q.field("FINISH").setValue(nullable(e.finish));
    const auto [actualStart, actualFinish] = actualSpan(e);
    q.field("ACTUALSTART").setValue(nullable(actualStart));
    q.field("ACTUALFINISH").setValue(nullable(actualFinish));
    q.field("OPTIONS").setValue((e.allDay ? SchedulerEvent::OptionAllDay : 0) |
                                (e.reminder ? SchedulerEvent::OptionReminder : 0));
    q.field("REMINDERMINUTESBEFORESTART").setValue(e.reminderMinutes);
    q.field("REMINDERDATE").setValue(nullable(e.reminderDate));
    q.field("LABELCOLOR").setValue(e.labelColor);
    q.field("S_STATE").setValue(int(e.state));
    q.field("RECURRENCEINFO").setValue(e.type == EventType::Pattern ? QVariant(e.rule.toUtf8()) : QVariant());
    for (auto it = e.custom.cbegin(); it != e.custom.cend(); ++it) {
        const QString name = it.key().toUpper();
        db::Field *f = standardColumns().contains(name) || name == QLatin1String("ID") ? nullptr : q.findField(name);
        if (!f)
            continue; // READONLY and the like live in the event only
        const bool none = nullWhenZero().contains(name) && it.value().toInt() == 0;
        f->setValue(none ? QVariant() : it.value());
    }
}

// One change through the query, announced once; a refused post leaves the query browsing.
void SchedulerStorage::write(const std::function<void()> &change)
{
    // Held during the change so that signals the query sends meanwhile mark the cache stale
    // without telling listeners of a half-done write.
    m_writing = true;
    try {
        change();
    } catch (...) {
        if (m_query->isEditing())
            m_query->cancel();
        // Cleared before invalidate(), or changed() would not be sent; listeners are told after a
        // failure too.
        m_writing = false;
        invalidate();
        throw;
    }
    m_writing = false;
    invalidate();
}

int SchedulerStorage::insertEvent(SchedulerEvent &e)
{
    write([&] {
        m_query->append();
        e.id = m_query->field("ID").asInteger();
        writeRow(e);
        m_query->post();
    });
    return e.id;
}

// The exceptions of a pattern after its series changed: each goes with the day of its occurrence
// to that day's occurrence in the new series. One whose day the new series no longer holds: a
// deleted occurrence has nothing left to hide, a changed one stays as an appointment of its own.
void SchedulerStorage::exceptionsAfterChange(const SchedulerEvent &before, const SchedulerEvent &after,
                                             std::vector<SchedulerEvent> &kept, QList<int> &dropped) const
{
    // Copies, as the caller writes them after the cached rows have gone stale.
    std::vector<SchedulerEvent> exceptions;
    int last = -1;
    for (const SchedulerEvent &x : events())
        if ((x.type == EventType::Deleted || x.type == EventType::Changed) && x.parentId == before.id) {
            exceptions.push_back(x);
            last = std::max(last, x.recurrenceIndex);
        }
    if (exceptions.empty())
        return;
    // The old series is walked up to the highest index an exception uses, which also bounds a
    // series without end.
    QHash<int, QDate> oldDays;
    QDate lastDay;
    forEachStart(before.rule, before.start, [&](int index, const QDateTime &start) {
        oldDays.insert(index, start.date());
        lastDay = std::max(lastDay, start.date());
        return index < last;
    });
    QHash<QDate, int> newIndexes;
    if (after.type == EventType::Pattern)
        forEachStart(after.rule, after.start, [&](int index, const QDateTime &start) {
            // Days after the last one needed can't match, so an open new series stops here.
            if (start.date() > lastDay)
                return false;
            // With several occurrences on one day the first takes the exception.
            if (!newIndexes.contains(start.date()))
                newIndexes.insert(start.date(), index);
            return true;
        });
    // In a daily series from 1 March, index 4 is 5 March; when the series moves to start on 3
    // March, that day is index 2 and the exception follows. If the new row is no pattern,
    // newIndexes is empty and the exceptions become singles or are dropped.
    for (SchedulerEvent &x : exceptions) {
        const QDate day = oldDays.value(x.recurrenceIndex);
        if (day.isValid() && newIndexes.contains(day)) {
            if (newIndexes.value(day) == x.recurrenceIndex)
                continue;
            x.recurrenceIndex = newIndexes.value(day);
        } else if (x.type == EventType::Changed) {
            x.type = EventType::Single;
            x.parentId = 0;
            x.recurrenceIndex = -1;
        } else {
            dropped << x.id;
            continue;
        }
        kept.push_back(x);
    }
}

void SchedulerStorage::updateEvent(const SchedulerEvent &e)
{
    std::vector<SchedulerEvent> kept;
    QList<int> dropped;
    // Must run before the write, while the cache still holds the old series. Only a new type, rule
    // or start day matters: a move from 09:00 to 10:00 leaves the days and indexes as they were.
    if (const SchedulerEvent *before = event(e.id);
        before && before->type == EventType::Pattern &&
        (e.type != EventType::Pattern || before->rule != e.rule || before->start.date() != e.start.date()))
        exceptionsAfterChange(*before, e, kept, dropped);
    if (!locateRow(e.id))
        return;
    write([&] {
        m_query->edit();
        writeRow(e);
        m_query->post();
    });
    // The pattern's own row goes first. The recursion ends one level down, since the stored rows
    // here are exceptions, not patterns.
    for (const SchedulerEvent &x : kept)
        updateEvent(x);
    for (int id : std::as_const(dropped))
        removeEvent(id);
}

void SchedulerStorage::removeEvent(int id)
{
    const SchedulerEvent *e = event(id);
    const bool pattern = e && e->type == EventType::Pattern;
    if (!locateRow(id))
        return;
    write([&] {
        m_query->remove();
        // The database removed the pattern's exceptions with it; the query still holds them.
        if (pattern)
            m_query->refresh();
    });
}

int SchedulerStorage::deleteOccurrence(int patternId, int index)
{
    const SchedulerEvent *pattern = event(patternId);
    if (!pattern)
        return 0;
    SchedulerEvent x = *pattern;
    // Walks the plain rule, not forEachOccurrence, so other exceptions neither hide the index nor
    // move its start.
    forEachStart(pattern->rule, pattern->start, [&](int i, const QDateTime &start) {
        if (i < index)
            return true;
        x.start = start;
        return false;
    });
    x.finish = addWallClockSecs(x.start, pattern->durationSecs());
    x.type = EventType::Deleted;
    x.parentId = patternId;
    x.recurrenceIndex = index;
    x.rule.clear();
    x.reminder = false;
    return insertEvent(x);
}

int SchedulerStorage::changeOccurrence(int patternId, int index, SchedulerEvent changed)
{
    changed.type = EventType::Changed;
    changed.parentId = patternId;
    changed.recurrenceIndex = index;
    changed.rule.clear();
    // An occurrence that already has an exception, deleted or changed, has that row rewritten
    // instead of getting a second.
    for (const SchedulerEvent &e : events())
        if (e.parentId == patternId && e.recurrenceIndex == index && e.type != EventType::Pattern) {
            changed.id = e.id;
            updateEvent(changed);
            // The loop has to end here, as the update makes the rows it runs over stale.
            return changed.id;
        }
    return insertEvent(changed);
}

} // namespace scheduler
