/*
 * Turns a calendar text into plain event records, writes the storage's entries as such a text, and
 * merges records read from a file into the storage. Import parses the whole text before it touches
 * the database, then matches each record to a stored entry by UID and inserts, updates or skips
 * it. Series tie the two directions together: a row for one occurrence knows only its index in the
 * series, while the file names it by its start, so two helpers walk the recurrence rule to
 * translate between them. Export must write a series before its changed occurrences, because
 * import looks the series up in the storage as it goes.
 */
#include "SchedulerICalendar.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/scheduler/RecurrencePattern.h"
#include "platform/scheduler/SchedulerStorage.h"

#include <QHash>
#include <QTimeZone>
#include <QUuid>

extern "C" {
#include <libical/ical.h>
}

#include <memory>

namespace scheduler {

namespace {

// Frees the root and with it the whole tree; components and properties added to the root must not
// be freed on their own.
struct ComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The libical getters return null for a property the component does not have, which becomes an
// empty string here.
QString text(const char *s) { return s ? QString::fromUtf8(s) : QString(); }

// A property's time in local time: UTC ("Z") and TZID times converted, floating ones as they are.
QDateTime localTime(icalproperty *p, icaltimetype t, bool *isDate = nullptr)
{
    if (isDate)
        *isDate = t.is_date;
    const QDate d(t.year, t.month, t.day);
    // A date without a time becomes midnight of that day, so it equals the start of a series only
    // when that also lies at midnight.
    if (t.is_date)
        return QDateTime(d, QTime(0, 0));
    const QTime time(t.hour, t.minute, t.second);
    // For example, 20240701T100000Z read on a computer set to German time becomes 12:00, as summer
    // time is two hours ahead of UTC.
    if (icaltime_is_utc(t))
        return QDateTime(d, time, QTimeZone::utc()).toLocalTime();
    // The TZID is looked up as a zone name known to Qt; a name Qt does not know falls through, and
    // the clock time is taken as it stands.
    if (icalparameter *tz = p ? icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER) : nullptr) {
        const QTimeZone zone(QByteArray(icalparameter_get_tzid(tz)));
        if (zone.isValid())
            return QDateTime(d, time, zone).toLocalTime();
    }
    return QDateTime(d, time);
}

// The clock time is copied without a zone, so the file holds floating times, which localTime reads
// back unchanged. With date, the time of day is dropped and the value is written as a plain date.
icaltimetype icalTime(const QDateTime &t, bool date)
{
    icaltimetype r = icaltime_null_time();
    r.year = t.date().year();
    r.month = t.date().month();
    r.day = t.date().day();
    if (date) {
        r.is_date = 1;
    } else {
        r.hour = t.time().hour();
        r.minute = t.time().minute();
        r.second = t.time().second();
    }
    return r;
}

QString uidOf(const SchedulerEvent &e) { return e.custom.value(QStringLiteral("OUTLOOKENTRYID")).toString(); }

// The start of a pattern's occurrence by its index, and the index of a start.
QDateTime startOf(const SchedulerEvent &pattern, int index)
{
    // The callback returns true to go on and false to stop. The result stays an invalid QDateTime
    // when the series ends before the index is reached.
    QDateTime found;
    forEachStart(pattern.rule, pattern.start, [&](int i, const QDateTime &s) {
        if (i < index)
            return true;
        found = s;
        return false;
    });
    return found;
}

int indexOf(const SchedulerEvent &pattern, const QDateTime &start)
{
    // Relies on the starts coming in ascending order: the first one not before the wanted start
    // ends the walk. In a daily series at 09:00, Wednesday 10:00 passes Wednesday 09:00, stops at
    // Thursday 09:00 and gives -1, as only an exact match counts.
    int found = -1;
    forEachStart(pattern.rule, pattern.start, [&](int i, const QDateTime &s) {
        if (s < start)
            return true;
        if (s == start)
            found = i;
        return false;
    });
    return found;
}

} // namespace

std::optional<std::vector<ICalEvent>> parseICalendar(const QByteArray &data, QString *error)
{
    // A file cut off before its end is not a calendar, even when its first events can be read.
    const QByteArray trimmed = data.trimmed();
    // Checked on the trimmed text, so blank lines around the calendar do no harm.
    if (!trimmed.startsWith("BEGIN:VCALENDAR") || !trimmed.endsWith("END:VCALENDAR")) {
        if (error)
            *error = QStringLiteral("Das Ende des Kalenders fehlt.");
        return std::nullopt;
    }
    Component root(icalparser_parse_string(trimmed.constData()));
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
        if (error)
            *error = QStringLiteral("Kein Kalender gefunden.");
        return std::nullopt;
    }
    // Events are collected here and handed over only when all of them could be read; a single bad
    // one gives up the whole file.
    std::vector<ICalEvent> out;
    for (icalcomponent *c = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
        ICalEvent e;
        e.uid = text(icalcomponent_get_uid(c));
        e.summary = text(icalcomponent_get_summary(c));
        e.location = text(icalcomponent_get_location(c));
        e.description = text(icalcomponent_get_description(c));
        icalproperty *ps = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
        if (!ps) {
            if (error)
                *error = QStringLiteral("Ein Termin hat keinen Beginn.");
            return std::nullopt;
        }
        e.start = localTime(ps, icalproperty_get_dtstart(ps), &e.allDay);
        // The end comes from DTEND, else from the start plus DURATION (PT1H30M adds 5400 seconds),
        // else from the kind of start. An all-day event on 10 May with neither ends on 11 May
        // 00:00, since the end is exclusive; a timed one ends when it starts.
        if (icalproperty *pe = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY))
            e.finish = localTime(pe, icalproperty_get_dtend(pe));
        else if (icalproperty *pd = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY))
            e.finish = e.start.addSecs(icaldurationtype_as_int(icalproperty_get_duration(pd)));
        else
            e.finish = e.allDay ? e.start.addDays(1) : e.start;
        if (!e.start.isValid() || !e.finish.isValid()) {
            if (error)
                *error = QStringLiteral("Ein Termin hat keine gültige Zeit.");
            return std::nullopt;
        }
        if (icalproperty *pr = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY))
            e.rule = text(icalproperty_get_value_as_string(pr));
        // EXDATE may occur several times in one event, so all its properties are walked.
        for (icalproperty *px = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); px;
             px = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY))
            e.exdates << localTime(px, icalproperty_get_exdate(px));
        if (icalproperty *pi = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            e.recurrenceId = localTime(pi, icalproperty_get_recurrenceid(pi));
        out.push_back(std::move(e));
    }
    return out;
}

QByteArray exportICalendar(SchedulerStorage &storage, const std::function<bool(const SchedulerEvent &)> &visible)
{
    // The rows the user may see; the occurrences of a series go with it.
    const auto shown = [&] {
        std::vector<SchedulerEvent> rows = storage.events();
        if (visible)
            std::erase_if(rows, [&](const SchedulerEvent &e) { return !visible(e); });
        return rows;
    };
    // Entries without UID get one first (stored back, so a later import matches them).
    std::vector<SchedulerEvent> rows = shown();
    // Only singles and series get a UID of their own; a changed occurrence is written with that of
    // its series. As the rows are already filtered, hidden entries are not touched.
    for (SchedulerEvent &e : rows)
        if ((e.type == EventType::Single || e.type == EventType::Pattern) && uidOf(e).isEmpty()) {
            e.custom.insert(QStringLiteral("OUTLOOKENTRYID"), QUuid::createUuid().toString(QUuid::WithoutBraces));
            storage.updateEvent(e);
        }
    // Read again so that what is written matches the storage after the updates. The map below
    // points into this vector, which must not change from here on.
    rows = shown();
    QHash<int, const SchedulerEvent *> byId;
    for (const SchedulerEvent &e : rows)
        byId.insert(e.id, &e);

    Component cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//Ferolt//Kalender//DE"));
    // Adds one VEVENT to the calendar, which then owns it; the returned pointer only serves to add
    // further properties while cal lives.
    auto addEvent = [&](const SchedulerEvent &e, const QString &uid) {
        icalcomponent *ev = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(ev, icalproperty_new_uid(uid.toUtf8().constData()));
        icalcomponent_add_property(ev, icalproperty_new_summary(e.caption.toUtf8().constData()));
        if (!e.location.isEmpty())
            icalcomponent_add_property(ev, icalproperty_new_location(e.location.toUtf8().constData()));
        if (!e.message.isEmpty())
            icalcomponent_add_property(ev, icalproperty_new_description(e.message.toUtf8().constData()));
        icalcomponent_add_property(ev, icalproperty_new_dtstart(icalTime(e.start, e.allDay)));
        icalcomponent_add_property(ev, icalproperty_new_dtend(icalTime(e.finish, e.allDay)));
        icalcomponent_add_component(cal.get(), ev);
        return ev;
    };
    for (const SchedulerEvent &e : rows) {
        if (e.type == EventType::Single) {
            addEvent(e, uidOf(e));
        } else if (e.type == EventType::Pattern) {
            icalcomponent *ev = addEvent(e, uidOf(e));
            // A rule libical cannot read comes back with no frequency, and the entry is then
            // written without RRULE.
            const icalrecurrencetype r = icalrecurrencetype_from_string(e.rule.toUtf8().constData());
            if (r.freq != ICAL_NO_RECURRENCE)
                icalcomponent_add_property(ev, icalproperty_new_rrule(r));
            // A deleted row carries its index, not its date, so the EXDATE is worked out from the
            // rule of the series.
            for (const SchedulerEvent &x : rows)
                if (x.parentId == e.id && x.type == EventType::Deleted)
                    icalcomponent_add_property(ev, icalproperty_new_exdate(icalTime(startOf(e, x.recurrenceIndex), e.allDay)));
        }
    }
    // A second pass, so that each series stands in the file before its changed occurrences. One
    // whose series is not among the rows is left out.
    for (const SchedulerEvent &x : rows)
        if (x.type == EventType::Changed)
            if (const SchedulerEvent *pattern = byId.value(x.parentId)) {
                // The UID of the series and the RECURRENCE-ID together name the occurrence. If the
                // one at 09:00 was moved to 11:00, DTSTART says 11:00 and RECURRENCE-ID still says
                // 09:00.
                icalcomponent *ev = addEvent(x, uidOf(*pattern));
                icalcomponent_add_property(ev, icalproperty_new_recurrenceid(icalTime(startOf(*pattern, x.recurrenceIndex), pattern->allDay)));
            }
    // The _r call returns a buffer the caller owns; it is copied into the byte array before it is
    // freed.
    char *s = icalcomponent_as_ical_string_r(cal.get());
    const QByteArray out(s);
    free(s);
    return out;
}

int importICalendar(SchedulerStorage &storage, const QByteArray &data, const ICalImport &options, QString *error)
{
    // Parsed in full before the transaction is touched, so an unreadable file leaves it as it was.
    const auto parsed = parseICalendar(data, error);
    if (!parsed)
        return -1;
    db::FbQuery &q = *storage.query();
    // Work already pending on this transaction is committed first, so that undoing the import
    // takes back nothing but the import.
    db::FbTransaction *t = q.transaction() ? q.transaction() : &q.connection()->defaultTransaction();
    if (t->isActive())
        t->commit();
    t->start();
    if (!q.isOpen())
        q.open();
    int written = 0;
    // Rolls back, then closes and reopens the query so that it no longer shows rows the import had
    // written.
    auto undo = [&] {
        if (t->isActive())
            t->rollback();
        if (q.isOpen())
            q.close();
        q.open();
    };
    try {
        int done = 0;
        const int total = int(parsed->size());
        for (const ICalEvent &in : *parsed) {
            const SchedulerEvent *found = nullptr;
            // Searched anew for each item, so an entry inserted by an earlier item of the same
            // file is found too. An empty UID never matches, and the type check keeps rows of
            // single occurrences out, which may carry the UID of their series.
            for (const SchedulerEvent &e : storage.events())
                if ((e.type == EventType::Single || e.type == EventType::Pattern) && !in.uid.isEmpty() && uidOf(e) == in.uid) {
                    found = &e;
                    break;
                }
            if (found && options.mayChange && !options.mayChange(*found)) {
                if (options.refused)
                    options.refused(*found);
            } else if (in.recurrenceId.isValid()) {
                // A changed occurrence of a series of this file or of the calendar.
                if (found && found->type == EventType::Pattern) {
                    // The RECURRENCE-ID is the start the rule gives, not the moved one. If the
                    // series has no such start the index is -1 and the item is skipped.
                    const int index = indexOf(*found, in.recurrenceId);
                    bool same = false;
                    // An occurrence already changed to the same values is not written again, so a
                    // repeated import does not count it.
                    for (const SchedulerEvent &x : storage.events())
                        if (x.parentId == found->id && x.recurrenceIndex == index && x.type == EventType::Changed)
                            same = x.caption == in.summary && x.start == in.start && x.finish == in.finish &&
                                   x.location == in.location && x.message == in.description;
                    if (index >= 0 && !same) {
                        // Starts as a copy of the series, so that fields the file does not supply
                        // keep the values of the series.
                        SchedulerEvent x = *found;
                        x.caption = in.summary;
                        x.location = in.location;
                        x.message = in.description;
                        x.start = in.start;
                        x.finish = in.finish;
                        x.allDay = in.allDay;
                        storage.changeOccurrence(found->id, index, x);
                        ++written;
                    }
                }
            } else {
                SchedulerEvent e = found ? *found : SchedulerEvent();
                const bool isNew = !found;
                // Must be worked out before the assignments below, after which the fields would be
                // equal in any case.
                const bool changed = isNew || e.caption != in.summary || e.location != in.location || e.message != in.description ||
                                     e.start != in.start || e.finish != in.finish || e.allDay != in.allDay || e.rule != in.rule;
                e.caption = in.summary;
                e.location = in.location;
                e.message = in.description;
                e.start = in.start;
                e.finish = in.finish;
                e.allDay = in.allDay;
                e.rule = in.rule;
                e.type = in.rule.isEmpty() ? EventType::Single : EventType::Pattern;
                if (isNew) {
                    // An item without UID gets a fresh one and is added as new.
                    e.custom.insert(QStringLiteral("OUTLOOKENTRYID"), in.uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : in.uid);
                    // Called after the file's values are set, so it sees them and may replace
                    // them.
                    if (options.prepareNew)
                        options.prepareNew(e);
                    storage.insertEvent(e);
                    ++written;
                } else if (changed) {
                    storage.updateEvent(e);
                    ++written;
                }
                if (e.type == EventType::Pattern)
                    for (const QDateTime &x : in.exdates) {
                        // The deletions need the id of the entry, so for a new series insertEvent
                        // must have set it on e by now.
                        const int index = indexOf(e, x);
                        bool known = false;
                        // Any row for this occurrence, changed or deleted, counts as known and is
                        // left alone.
                        for (const SchedulerEvent &r : storage.events())
                            known = known || (r.parentId == e.id && r.recurrenceIndex == index);
                        if (index >= 0 && !known) {
                            storage.deleteOccurrence(e.id, index);
                            ++written;
                        }
                    }
            }
            // Counts skipped and refused items as well, so done reaches total.
            ++done;
            if (options.progress && !options.progress(done, total)) {
                // An empty error tells the caller that this was a cancel and not a failure. It is
                // still possible after the last item, as the commit comes later.
                if (error)
                    error->clear();
                undo();
                return -1;
            }
        }
        t->commit();
        // Either way the query reads the rows anew, so the storage shows the imported entries.
        if (!q.isOpen())
            q.open();
        else
            q.refresh();
    } catch (const std::exception &x) {
        if (error)
            *error = QString::fromUtf8(x.what());
        undo();
        return -1;
    }
    return written;
}

} // namespace scheduler
