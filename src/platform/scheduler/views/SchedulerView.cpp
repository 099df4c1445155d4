/*
 * Shows the calendar as day columns with time rows, as a month grid or as a year, and turns mouse
 * and keys into selections, moves and requests. The mode and date give visibleDays(), from which
 * come the range read by ensureLoaded(), the cells of columns() and the rectangles layoutEntries()
 * puts in m_drawn. Painting and hit testing share these rectangles. Loading and layout are lazy:
 * setters and storage signals clear m_layoutValid or set m_stale, and the next use rebuilds.
 * Changes of entries go to the storage, whose changed signal marks the view stale.
 */
#include "SchedulerView.h"

#include "platform/scheduler/SchedulerStorage.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

namespace scheduler {

namespace {

constexpr int RulerWidth = 50;
constexpr int HeaderLine = 20;
constexpr int BandLine = 20;
constexpr int MonthLine = 16;

// dayOfWeek() is 1 for Monday and 7 for Sunday, so a Monday gives itself.
QDate mondayOf(const QDate &d) { return d.addDays(1 - d.dayOfWeek()); }

// Entries of 24 hours or more go to the band at the top even without the all-day flag; as timed
// entries they would fill whole columns.
bool isAllDayLike(const SchedulerEvent &e) { return e.allDay || e.durationSecs() >= 24 * 3600; }

// The day's part of an entry that may run over several days.
bool onDay(const SchedulerEvent &e, const QDate &day)
{
    const QDateTime from(day, QTime(0, 0)), to(day.addDays(1), QTime(0, 0));
    // The day is half open: an entry that ends at 00:00 doesn't touch the day that begins then.
    // The second part keeps entries without length, which would otherwise be lost when they start
    // exactly at midnight.
    return e.start < to && (e.finish > from || (e.start >= from && e.start == e.finish));
}

} // namespace

QColor labelColour(int value)
{
    // Zero and below mean no label colour. The invalid colour returned makes paintEntry() take its
    // default fill.
    if (value <= 0)
        return {};
    // Red is in the lowest byte: 255 gives pure red, 0xff0000 pure blue.
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

SchedulerView::SchedulerView(QWidget *parent) : QWidget(parent), m_date(QDate::currentDate())
{
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a pressed button are needed too, to follow the resource under the mouse.
    setMouseTracking(true);
    // Qt then doesn't clear the background, so paintEvent() has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    today = [] { return QDate::currentDate(); };
}

SchedulerView::~SchedulerView() = default;

void SchedulerView::setStorage(SchedulerStorage *storage)
{
    // The storage isn't owned; it must still exist when it is replaced here.
    if (m_storage)
        disconnect(m_storage, nullptr, this, nullptr);
    m_storage = storage;
    if (m_storage)
        connect(m_storage, &SchedulerStorage::changed, this, &SchedulerView::markStale);
    reload();
}

void SchedulerView::setViewMode(ViewMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    reload();
    emit rangeChanged();
}

void SchedulerView::setDate(const QDate &date)
{
    if (!date.isValid())
        return;
    // Taken before m_date changes, to tell whether the visible range really moves. In the month
    // view a step from 3 to 20 May keeps the range, so a repaint is enough.
    const QDateTime before = rangeStart(), beforeEnd = rangeEnd();
    m_date = date;
    // A list of single days can't be carried to another date. It becomes a run of as many days
    // from the new date, five at most.
    if (!m_days.isEmpty()) {
        const int n = int(m_days.size());
        m_days.clear();
        m_dayCount = std::clamp(n, 1, 5);
    }
    if (before != rangeStart() || beforeEnd != rangeEnd()) {
        reload();
        emit rangeChanged();
    } else {
        update();
    }
}

void SchedulerView::setDayCount(int days)
{
    m_days.clear();
    m_dayCount = std::clamp(days, 1, 5);
    reload();
    emit rangeChanged();
}

void SchedulerView::setDays(const QList<QDate> &days)
{
    m_days = days;
    // visibleDays() returns this list as it is, and the range is taken from its first and last
    // day, so it has to be in order.
    std::sort(m_days.begin(), m_days.end());
    if (!m_days.isEmpty())
        m_date = m_days.front();
    reload();
    emit rangeChanged();
}

void SchedulerView::setWorkWeekDays(int mask)
{
    // Bit 0 is Monday and bit 6 Sunday. An empty mask would leave no column, so it falls back to
    // 0x1f, Monday to Friday.
    m_workDays = mask ? mask : 0x1f;
    reload();
}

void SchedulerView::setWorkingHours(const QTime &from, const QTime &to)
{
    m_workFrom = from;
    m_workTo = to;
    update();
}

void SchedulerView::setFirstVisibleTime(const QTime &time)
{
    // The position is kept as a row number for each view mode, rounded down: with 30-minute rows
    // 08:15 is 495 / 30 = row 16, which is 08:00.
    m_scrollRow[size_t(m_mode)] = (time.hour() * 60 + time.minute()) / rowMinutes();
    m_layoutValid = false;
    update();
}

QTime SchedulerView::firstVisibleTime() const
{
    return QTime(0, 0).addSecs(m_scrollRow[size_t(m_mode)] * rowMinutes() * 60);
}

void SchedulerView::setHourRuler(bool wholeHours)
{
    // Read before the switch: the row number stands for another time once the row length changes.
    const QTime first = firstVisibleTime();
    m_wholeHours = wholeHours;
    setFirstVisibleTime(first);
}

void SchedulerView::setResources(const QList<SchedulerResource> &resources)
{
    // No reload is needed, as the occurrences are read for all resources and divided among the
    // columns in the layout.
    m_resources = resources;
    m_layoutValid = false;
    update();
}

void SchedulerView::setResourceVisible(int id, bool visible)
{
    for (SchedulerResource &r : m_resources)
        if (r.id == id)
            r.visible = visible;
    m_layoutValid = false;
    update();
}

void SchedulerView::setGrouping(Grouping grouping)
{
    m_grouping = grouping;
    m_layoutValid = false;
    update();
}

QList<QDate> SchedulerView::visibleDays() const
{
    QList<QDate> days;
    switch (m_mode) {
    case ViewMode::Day:
        if (!m_days.isEmpty())
            return m_days;
        for (int i = 0; i < m_dayCount; ++i)
            days << m_date.addDays(i);
        break;
    case ViewMode::WorkWeek: {
        // The days come out in order from Monday, since the bits are tested from the lowest up.
        const QDate monday = mondayOf(m_date);
        for (int i = 0; i < 7; ++i)
            if (m_workDays & (1 << i))
                days << monday.addDays(i);
        break;
    }
    case ViewMode::Week:
        for (int i = 0; i < 7; ++i)
            days << mondayOf(m_date).addDays(i);
        break;
    case ViewMode::Month: {
        const QDate first(m_date.year(), m_date.month(), 1);
        const QDate last = first.addDays(first.daysInMonth() - 1);
        // Filled up to whole weeks: May 2024 runs from Monday 29 April to Sunday 2 June, 35 days.
        // columns() relies on a multiple of seven.
        for (QDate d = mondayOf(first); d <= last.addDays(7 - last.dayOfWeek()); d = d.addDays(1))
            days << d;
        break;
    }
    case ViewMode::Year:
        for (QDate d(m_date.year(), 1, 1); d.year() == m_date.year(); d = d.addDays(1))
            days << d;
        break;
    }
    return days;
}

QDateTime SchedulerView::rangeStart() const
{
    const QList<QDate> d = visibleDays();
    return d.isEmpty() ? QDateTime(m_date, QTime(0, 0)) : QDateTime(d.front(), QTime(0, 0));
}

QDateTime SchedulerView::rangeEnd() const
{
    const QList<QDate> d = visibleDays();
    // The end is exclusive, midnight after the last day. For a list of single days the range spans
    // the gaps too; onDay() then sorts the entries into the days shown.
    return d.isEmpty() ? QDateTime(m_date.addDays(1), QTime(0, 0)) : QDateTime(d.back().addDays(1), QTime(0, 0));
}

void SchedulerView::markStale()
{
    // Reading the rows moves the query's cursor, which signals again: not a change.
    if (m_loading)
        return;
    // Nothing is read yet, so several signals in a row cost one read at the next paint or query.
    m_stale = true;
    m_layoutValid = false;
    update();
}

void SchedulerView::reload()
{
    markStale();
    ensureLoaded();
}

void SchedulerView::ensureLoaded() const
{
    // Called from nearly every query, so it has to be cheap when nothing changed. The m_loading
    // test stops a nested call from starting a second read.
    if (!m_stale || m_loading)
        return;
    m_loading = true;
    m_occurrences = m_storage ? m_storage->occurrences(rangeStart(), rangeEnd()) : std::vector<Occurrence>();
    m_loading = false;
    m_stale = false;
    m_layoutValid = false;
    // A selected entry is kept by its row and index; one that went is dropped.
    std::vector<Occurrence> kept;
    for (const Occurrence &s : m_selected)
        for (const Occurrence &o : m_occurrences)
            if (o.rowId == s.rowId && o.index == s.index && o.patternId == s.patternId) {
                // The fresh copy is kept, not the old one, so a selected entry carries its current
                // times and text.
                kept.push_back(o);
                break;
            }
    const bool selectionLost = kept.size() != m_selected.size();
    m_selected = std::move(kept);
    // Queued, because this may run in the middle of painting or of a const query, where a receiver
    // must not change the view.
    if (selectionLost)
        QMetaObject::invokeMethod(const_cast<SchedulerView *>(this), &SchedulerView::selectionChanged, Qt::QueuedConnection);
}

void SchedulerView::step(int direction)
{
    switch (m_mode) {
    case ViewMode::Day:
        // A step moves by as many days as are shown: a view of three days from the 6th goes on to
        // the 9th.
        setDate(m_date.addDays(direction * (m_days.isEmpty() ? m_dayCount : int(m_days.size()))));
        break;
    case ViewMode::WorkWeek:
    case ViewMode::Week:
        setDate(m_date.addDays(7 * direction));
        break;
    case ViewMode::Month:
        setDate(m_date.addMonths(direction));
        break;
    case ViewMode::Year:
        setDate(m_date.addYears(direction));
        break;
    }
}

bool SchedulerView::dayHasEntries(const QDate &day) const
{
    ensureLoaded();
    return std::any_of(m_occurrences.begin(), m_occurrences.end(), [&](const Occurrence &o) { return onDay(o.event, day); });
}

QList<int> SchedulerView::shownResources() const
{
    QList<int> ids;
    // Resource 0 stands for a column that takes the entries of every resource.
    if (m_grouping == Grouping::None)
        return {0};
    for (const SchedulerResource &r : m_resources)
        if (r.visible)
            ids << r.id;
    // Grouped with no resource visible, one common column remains. The list is therefore never
    // empty, and columns() can divide by its size.
    if (ids.isEmpty())
        ids << 0;
    return ids;
}

int SchedulerView::timeTop() const
{
    ensureLoaded();
    // One line is kept even without all-day entries, so the band can still be clicked. Three
    // entries on the fullest day without grouping give 20 + 3 * 20 + 4 = 84.
    int lanes = 1;
    for (const Column &c : columns()) {
        int n = 0;
        for (const Occurrence &o : m_occurrences)
            if (isAllDayLike(o.event) && onDay(o.event, c.date) && (c.resourceId == 0 || o.event.resourceId == c.resourceId))
                ++n;
        lanes = std::max(lanes, n);
    }
    const int header = HeaderLine * (m_grouping == Grouping::None ? 1 : 2);
    return header + BandLine * lanes + 4;
}

std::vector<SchedulerView::Column> SchedulerView::columns() const
{
    std::vector<Column> out;
    const QList<QDate> days = visibleDays();
    const QList<int> res = shownResources();
    if (dayLike()) {
        const int n = int(days.size() * res.size());
        if (!n)
            return out;
        // Whole pixels: 750 wide with 7 days and 2 resources gives 700 / 14 = 50 for each column.
        // A remainder stays free at the right edge.
        const int w = std::max(1, (width() - RulerWidth) / n);
        int i = 0;
        auto add = [&](const QDate &d, int r) {
            // The rectangle covers the full height, headers included. Callers separate band and
            // time rows by timeTop().
            out.push_back({d, r, QRect(RulerWidth + i * w, 0, w, height())});
            ++i;
        };
        if (m_grouping == Grouping::ByDate)
            for (const QDate &d : days)
                for (int r : res)
                    add(d, r);
        else
            for (int r : res)
                for (const QDate &d : days)
                    add(d, r);
    } else if (m_mode == ViewMode::Month) {
        const int weeks = int(days.size() / 7);
        const int n = int(7 * res.size());
        const int w = std::max(1, width() / n);
        const int h = std::max(1, (height() - HeaderLine * (res.size() > 1 || m_grouping != Grouping::None ? 2 : 1)) / std::max(1, weeks));
        // The grid is aligned to the bottom, so pixels left over by the division go to the header:
        // a height of 523 with one header line and 5 weeks gives rows of 100 and a top of 23.
        const int top = height() - h * weeks;
        for (int week = 0; week < weeks; ++week)
            for (int c = 0; c < n; ++c) {
                // With two resources, cell 5 of a week is the second resource on Wednesday when
                // grouped by date (5 % 2 and 5 / 2), but the first resource on Saturday when
                // grouped by resource.
                const int r = m_grouping == Grouping::ByDate ? c % int(res.size()) : c / 7;
                const int wd = m_grouping == Grouping::ByDate ? c / int(res.size()) : c % 7;
                out.push_back({days[week * 7 + wd], res[r], QRect(c * w, top + week * h, w, h)});
            }
    }
    // The year view has no columns, so slotAt() and pointOf() find nothing there.
    return out;
}

void SchedulerView::layoutEntries() const
{
    // Comes before the test below, since a fresh read clears m_layoutValid.
    ensureLoaded();
    if (m_layoutValid)
        return;
    m_layoutValid = true;
    m_drawn.clear();
    const std::vector<Column> cols = columns();
    if (dayLike()) {
        // timeTop() is not used here (it calls back); the band height is counted the same way.
        int lanesBand = 1;
        // The pointers lead into m_occurrences, which must not be reloaded before m_drawn is
        // filled.
        std::vector<std::vector<const Occurrence *>> band(cols.size());
        for (size_t c = 0; c < cols.size(); ++c) {
            for (const Occurrence &o : m_occurrences)
                if (isAllDayLike(o.event) && onDay(o.event, cols[c].date) &&
                    (cols[c].resourceId == 0 || o.event.resourceId == cols[c].resourceId))
                    band[c].push_back(&o);
            lanesBand = std::max(lanesBand, int(band[c].size()));
        }
        const int header = HeaderLine * (m_grouping == Grouping::None ? 1 : 2);
        const int top = header + BandLine * lanesBand + 4;
        const int scroll = m_scrollRow[size_t(m_mode)];
        // Pixels per minute; with rows of 30 minutes and 20 pixels, an entry at 09:00 in a view
        // scrolled to 08:00 lies 40 pixels below the top.
        const double perMinute = double(rowHeight()) / rowMinutes();
        for (size_t c = 0; c < cols.size(); ++c) {
            const Column &col = cols[c];
            for (size_t k = 0; k < band[c].size(); ++k)
                m_drawn.push_back({*band[c][k], QRect(col.rect.x() + 1, header + int(k) * BandLine + 1, col.rect.width() - 2, BandLine - 2),
                                   col.resourceId});
            // Timed entries of the column: overlapping ones share its width in lanes.
            std::vector<const Occurrence *> timed;
            for (const Occurrence &o : m_occurrences)
                if (!isAllDayLike(o.event) && onDay(o.event, col.date) &&
                    (col.resourceId == 0 || o.event.resourceId == col.resourceId))
                    timed.push_back(&o);
            // Each entry takes the first lane that is free at its start. 09:00-10:00, 09:30-10:30
            // and 10:00-11:00 get lanes 0, 1 and 0, so two lanes are enough.
            std::vector<QDateTime> laneEnds;
            std::vector<int> laneOf;
            for (const Occurrence *o : timed) {
                size_t lane = 0;
                while (lane < laneEnds.size() && laneEnds[lane] > o->event.start)
                    ++lane;
                if (lane == laneEnds.size())
                    laneEnds.push_back({});
                // A lane is taken for at least one row, the smallest height drawn, so a very short
                // entry isn't covered by the next one.
                laneEnds[lane] = std::max(o->event.finish, o->event.start.addSecs(rowMinutes() * 60));
                laneOf.push_back(int(lane));
            }
            // The number of lanes holds for the whole column, so entries that overlap nothing are
            // narrowed as well.
            const int lanes = std::max<int>(1, int(laneEnds.size()));
            const QDateTime dayStart(col.date, QTime(0, 0));
            for (size_t k = 0; k < timed.size(); ++k) {
                const SchedulerEvent &e = timed[k]->event;
                // The rows are the clock's hours: on the days summer time begins or ends an entry
                // sat an hour off its row.
                const qint64 from = std::max<qint64>(0, wallClockSecs(dayStart, e.start) / 60);
                // Cut to the day: 22:00 to 02:00 is drawn as minutes 1320 to 1440 in the first
                // column and 0 to 120 in the next.
                const qint64 to = std::min<qint64>(24 * 60, std::max(from + rowMinutes(), wallClockSecs(dayStart, e.finish) / 60));
                // May lie above the top when the view is scrolled; the header painted later covers
                // that part.
                const int y1 = top + int((from - scroll * rowMinutes()) * perMinute);
                const int y2 = top + int((to - scroll * rowMinutes()) * perMinute);
                const int w = (col.rect.width() - 8) / lanes;
                m_drawn.push_back({*timed[k], QRect(col.rect.x() + 6 + laneOf[k] * w, y1 + 1, w - 1, y2 - y1 - 2), col.resourceId});
            }
        }
    } else if (m_mode == ViewMode::Month) {
        for (const Column &col : cols) {
            int line = 0;
            for (const Occurrence &o : m_occurrences)
                if (onDay(o.event, col.date) && (col.resourceId == 0 || o.event.resourceId == col.resourceId)) {
                    // The first line starts one line down, leaving room for the day's number.
                    const QRect r(col.rect.x() + 2, col.rect.y() + MonthLine + line * MonthLine, col.rect.width() - 4, MonthLine - 1);
                    // Lines that don't fit in the cell are left out of m_drawn, so they are
                    // neither painted nor hit.
                    if (r.bottom() <= col.rect.bottom())
                        m_drawn.push_back({o, r, col.resourceId});
                    ++line;
                }
        }
    }
}

std::optional<Occurrence> SchedulerView::occurrenceAt(const QPoint &point) const
{
    layoutEntries();
    // Above the time rows only the all-day band is hit (timed entries scroll under it).
    const bool band = dayLike() && point.y() < timeTop();
    // Searched from the back, because what is painted last lies on top.
    for (auto it = m_drawn.rbegin(); it != m_drawn.rend(); ++it)
        if (it->rect.contains(point) && (!dayLike() || band == isAllDayLike(it->occurrence.event)))
            return it->occurrence;
    return std::nullopt;
}

QRect SchedulerView::occurrenceRect(int rowId, int index) const
{
    layoutEntries();
    // A negative index takes any occurrence of the row. For an entry over several days the first
    // rectangle found is returned.
    for (const Drawn &d : m_drawn)
        if (d.occurrence.rowId == rowId && (index < 0 || d.occurrence.index == index))
            return d.rect;
    return {};
}

QPoint SchedulerView::pointOf(const QDateTime &time, int resourceId) const
{
    for (const Column &c : columns()) {
        // Resource 0 on either side matches everything, so a call without a resource gets the
        // day's first column.
        if (c.date != time.date() || (c.resourceId != 0 && resourceId != 0 && c.resourceId != resourceId))
            continue;
        if (!dayLike())
            return c.rect.center();
        const int minutes = time.time().hour() * 60 + time.time().minute();
        const double perMinute = double(rowHeight()) / rowMinutes();
        // The middle of the row that starts at this time. It isn't limited to the visible rows and
        // can lie above or below them after scrolling.
        return {c.rect.center().x(),
                timeTop() + int((minutes - m_scrollRow[size_t(m_mode)] * rowMinutes()) * perMinute) + rowHeight() / 2};
    }
    return {-1, -1};
}

QPoint SchedulerView::allDayPointOf(const QDate &day, int resourceId) const
{
    for (const Column &c : columns())
        if (c.date == day && (c.resourceId == 0 || resourceId == 0 || c.resourceId == resourceId))
            return {c.rect.center().x(), HeaderLine * (m_grouping == Grouping::None ? 1 : 2) + BandLine / 2};
    return {-1, -1};
}

SchedulerView::Slot SchedulerView::slotAt(const QPoint &point) const
{
    Slot s;
    for (const Column &c : columns()) {
        // In the day views x alone decides the column. The ruler at the left belongs to none, so
        // the slot stays invalid there.
        if (point.x() < c.rect.left() || point.x() > c.rect.right())
            continue;
        if (!dayLike()) {
            if (!c.rect.contains(point))
                continue;
            // A month cell stands for a whole day, so its slot counts as all-day.
            s = {true, true, QDateTime(c.date, QTime(0, 0)), c.resourceId};
            return s;
        }
        s.valid = true;
        s.resourceId = c.resourceId;
        const int top = timeTop();
        if (point.y() < top) {
            s.allDay = true;
            s.start = QDateTime(c.date, QTime(0, 0));
            return s;
        }
        // Clamped to the day's rows, 0 to 47 with rows of 30 minutes, so a drag past the end stays
        // on the last one.
        const int row = std::clamp((point.y() - top) / rowHeight() + m_scrollRow[size_t(m_mode)], 0, 24 * 60 / rowMinutes() - 1);
        // Counted in clock time, so the row labelled 08:00 gives 08:00 also on the days when
        // summer time begins or ends.
        s.start = addWallClockSecs(QDateTime(c.date, QTime(0, 0)), qint64(row) * rowMinutes() * 60);
        return s;
    }
    return s;
}

void SchedulerView::selectTime(const QDateTime &start, const QDateTime &finish, int resourceId)
{
    // A time range counts as selected only while no entry is; elsewhere an empty m_selected
    // together with a valid m_selStart is the test for it.
    m_selected.clear();
    m_selStart = start;
    m_selFinish = finish;
    m_selResource = resourceId;
    update();
    emit selectionChanged();
}

void SchedulerView::selectOccurrences(const std::vector<Occurrence> &occurrences)
{
    m_selected = occurrences;
    // The time fields follow the first entry. An empty list leaves them alone, and an earlier time
    // range is then the selection again.
    if (!occurrences.empty()) {
        m_selStart = occurrences.front().event.start;
        m_selFinish = occurrences.front().event.finish;
        m_selResource = occurrences.front().event.resourceId;
    }
    update();
    emit selectionChanged();
}

void SchedulerView::clearSelection()
{
    m_selected.clear();
    // The resource is left as it was, and the arrow keys go on using it.
    m_selStart = m_selFinish = {};
    update();
    emit selectionChanged();
}

bool SchedulerView::isSelected(const Occurrence &o) const
{
    return std::any_of(m_selected.begin(), m_selected.end(), [&](const Occurrence &s) {
        // Compared by identity, not by content, with the same three fields ensureLoaded() uses, so
        // a reread copy still counts as selected.
        return s.rowId == o.rowId && s.index == o.index && s.patternId == o.patternId;
    });
}

// ---- painting

void SchedulerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (dayLike())
        paintDayLike(p);
    else if (m_mode == ViewMode::Month)
        paintMonth(p);
    else
        paintYear(p);
}

void SchedulerView::paintEntry(QPainter &p, const Drawn &d) const
{
    const SchedulerEvent &e = d.occurrence.event;
    QColor fill = labelColour(e.labelColor);
    if (!fill.isValid())
        fill = QColor(0xe8, 0xf0, 0xfc);
    p.fillRect(d.rect, fill);
    p.setPen(isSelected(d.occurrence) ? QPen(palette().highlight().color(), 2) : QPen(QColor(0x5b, 0x7f, 0xb8)));
    p.drawRect(d.rect.adjusted(0, 0, -1, -1));
    QString text;
    // Entries in the band because of their length, but without the flag, still show their start
    // time.
    if (!e.allDay)
        text = e.start.toString(QStringLiteral("HH:mm")) + QLatin1Char(' ');
    text += e.caption;
    if (!e.location.isEmpty())
        text += QStringLiteral(" (") + e.location + QLatin1Char(')');
    // Series sign and bell at the right end.
    p.setPen(palette().text().color());
    // The space left for the text. Bell and series sign each cut their part off its right end, so
    // they have to be drawn before the text.
    QRect tr = d.rect.adjusted(3, 1, -3, -1);
    if (e.reminder && tr.width() > 30) {
        // A small bell: dome, rim and clapper.
        const QRect b(tr.right() - 9, tr.top() + 2, 9, 10);
        // Brush and antialiasing are for the bell alone; left set, they would change the frames of
        // the entries that follow.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0xe0, 0xb0, 0x30));
        QPainterPath bell;
        bell.moveTo(b.left(), b.bottom() - 2);
        bell.quadTo(b.left() + 1, b.top(), b.center().x(), b.top());
        bell.quadTo(b.right() - 1, b.top(), b.right(), b.bottom() - 2);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QPoint(b.center().x(), b.bottom()), 1, 1);
        p.restore();
        tr.setRight(b.left() - 2);
    }
    if (d.occurrence.patternId && tr.width() > 30) {
        const QString sign(QChar(0x21bb));
        p.drawText(tr, Qt::AlignRight | Qt::AlignTop, sign);
        tr.setRight(tr.right() - p.fontMetrics().horizontalAdvance(sign) - 2);
    }
    p.drawText(tr, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

void SchedulerView::paintDayLike(QPainter &p)
{
    // The order of painting matters: rows, selection and ruler first, then the timed entries, then
    // the header area, which hides what was scrolled under it, and last the band entries,
    // headings, dragged entry and focus frame.
    layoutEntries();
    const QLocale de(QLocale::German);
    const int top = timeTop();
    const int rows = 24 * 60 / rowMinutes();
    const int scroll = m_scrollRow[size_t(m_mode)];
    const std::vector<Column> cols = columns();
    const bool grouped = m_grouping != Grouping::None;
    const QColor line(0xd5, 0xd5, 0xd5), workFill(0xff, 0xff, 0xf0), freeFill(0xf2, 0xf2, 0xf2);
    // Time rows: working hours of working days light, the rest shaded.
    for (const Column &c : cols) {
        const bool workDay = m_workDays & (1 << (c.date.dayOfWeek() - 1));
        for (int r = scroll; r < rows; ++r) {
            const int y = top + (r - scroll) * rowHeight();
            if (y > height())
                break;
            const QTime t = QTime(0, 0).addSecs(r * rowMinutes() * 60);
            // The end is exclusive: with working hours up to 17:00 the row that starts at 17:00 is
            // shaded.
            const bool work = workDay && t >= m_workFrom && t < m_workTo;
            p.fillRect(QRect(c.rect.x(), y, c.rect.width(), rowHeight()), work ? workFill : freeFill);
            p.setPen(line);
            p.drawLine(c.rect.x(), y, c.rect.right(), y);
        }
        if (m_selStart.isValid() && m_selected.empty() && (c.resourceId == 0 || c.resourceId == m_selResource)) {
            const QDateTime ds(c.date, QTime(0, 0));
            // The selection is cut to each column's day. On days outside it b isn't greater than a
            // and nothing is drawn, so a range over several days needs no special case.
            const qint64 a = std::max<qint64>(0, wallClockSecs(ds, m_selStart) / 60), b = std::min<qint64>(24 * 60, wallClockSecs(ds, m_selFinish) / 60);
            if (b > a) {
                const double pm = double(rowHeight()) / rowMinutes();
                QColor sel = palette().highlight().color();
                sel.setAlpha(60);
                p.fillRect(QRect(c.rect.x(), top + int((a - scroll * rowMinutes()) * pm), c.rect.width(), int((b - a) * pm)), sel);
            }
        }
        p.setPen(line.darker(120));
        p.drawLine(c.rect.x(), 0, c.rect.x(), height());
    }
    // Ruler.
    p.fillRect(QRect(0, top, RulerWidth, height() - top), palette().window());
    p.setPen(palette().text().color());
    for (int r = scroll; r < rows; ++r) {
        const int y = top + (r - scroll) * rowHeight();
        if (y > height())
            break;
        const QTime t = QTime(0, 0).addSecs(r * rowMinutes() * 60);
        if (t.minute() == 0 || m_wholeHours)
            p.drawText(QRect(2, y, RulerWidth - 6, rowHeight()), Qt::AlignRight | Qt::AlignVCenter, t.toString(QStringLiteral("HH:mm")));
    }
    for (const Drawn &d : m_drawn)
        if (!isAllDayLike(d.occurrence.event))
            paintEntry(p, d);
    // Headers and the all-day band over the scrolled rows.
    const int header = HeaderLine * (grouped ? 2 : 1);
    p.fillRect(QRect(0, 0, width(), top), palette().window());
    for (const Drawn &d : m_drawn)
        if (isAllDayLike(d.occurrence.event))
            paintEntry(p, d);
    for (const Column &c : cols) {
        p.setPen(line.darker(120));
        p.drawRect(QRect(c.rect.x(), 0, c.rect.width(), header));
        // The function may be unset; no day is then marked as today.
        const bool isToday = today && c.date == today();
        QFont f = p.font();
        f.setBold(isToday);
        p.setFont(f);
        p.setPen(palette().text().color());
        const QString kopf = de.toString(c.date, QStringLiteral("ddd dd.MM."));
        p.drawText(QRect(c.rect.x(), 0, c.rect.width(), HeaderLine), Qt::AlignCenter,
                   p.fontMetrics().horizontalAdvance(kopf) + 4 <= c.rect.width() ? kopf : c.date.toString(QStringLiteral("dd.")));
        f.setBold(false);
        p.setFont(f);
        if (grouped)
            for (const SchedulerResource &r : m_resources)
                if (r.id == c.resourceId)
                    p.drawText(QRect(c.rect.x(), HeaderLine, c.rect.width(), HeaderLine), Qt::AlignCenter,
                               p.fontMetrics().elidedText(r.name, Qt::ElideRight, c.rect.width() - 4));
    }
    if (m_drag && m_dragMoved) {
        // The entry's new place while it is dragged.
        Drawn ghost = *m_drag;
        ghost.occurrence.event.start = m_dragStart;
        ghost.occurrence.event.finish = m_dragFinish;
        const QPoint a = pointOf(m_dragStart, m_dragResource);
        // Negative when the new day isn't among the columns; there is then no place to draw it.
        if (a.x() >= 0) {
            const double pm = double(rowHeight()) / rowMinutes();
            // Centred on the target column. pointOf() gives the middle of a row, so half a row is
            // taken off to reach its top.
            ghost.rect = QRect(ghost.rect.x() - ghost.rect.center().x() + a.x(), a.y() - rowHeight() / 2,
                               ghost.rect.width(), int(m_dragStart.secsTo(m_dragFinish) / 60 * pm));
            p.setOpacity(0.6);
            paintEntry(p, ghost);
            p.setOpacity(1);
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void SchedulerView::paintMonth(QPainter &p)
{
    layoutEntries();
    const QLocale de(QLocale::German);
    const std::vector<Column> cols = columns();
    const QColor line(0xd5, 0xd5, 0xd5);
    // The grid's top is also the height of the header, as columns() aligns the cells to the
    // bottom.
    p.fillRect(QRect(0, 0, width(), cols.empty() ? 0 : cols.front().rect.top()), palette().window());
    for (const Column &c : cols) {
        const bool inMonth = c.date.month() == m_date.month();
        p.fillRect(c.rect, inMonth ? palette().base().color() : QColor(0xf2, 0xf2, 0xf2));
        if (m_selStart.isValid() && m_selected.empty() && c.date == m_selStart.date() &&
            (c.resourceId == 0 || c.resourceId == m_selResource))
            p.fillRect(c.rect, palette().highlight().color().lighter(170));
        p.setPen(line);
        p.drawRect(c.rect);
        p.setPen(palette().text().color());
        QFont f = p.font();
        f.setBold(today && c.date == today());
        p.setFont(f);
        p.drawText(c.rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignTop,
                   c.date.day() == 1 ? de.toString(c.date, QStringLiteral("d. MMM")) : QString::number(c.date.day()));
        f.setBold(false);
        p.setFont(f);
        if (c.date.dayOfWeek() == 1 || c.rect.top() == cols.front().rect.top()) {
            // Weekday names stand above the first week only.
            if (c.rect.top() == cols.front().rect.top())
                p.drawText(QRect(c.rect.x(), c.rect.top() - HeaderLine, c.rect.width(), HeaderLine), Qt::AlignCenter,
                           de.dayName(c.date.dayOfWeek()));
        }
    }
    if (m_grouping != Grouping::None && !cols.empty())
        for (const Column &c : cols)
            if (c.rect.top() == cols.front().rect.top() && (m_grouping == Grouping::ByDate || c.date.dayOfWeek() == 1))
                for (const SchedulerResource &r : m_resources)
                    if (r.id == c.resourceId)
                        p.drawText(QRect(c.rect.x(), 0, m_grouping == Grouping::ByDate ? c.rect.width() : c.rect.width() * 7, HeaderLine),
                                   Qt::AlignCenter, r.name);
    for (const Drawn &d : m_drawn)
        paintEntry(p, d);
}

QList<QRect> SchedulerView::yearMonthRects() const
{
    QList<QRect> r;
    const int w = width() / 4, h = height() / 3;
    // Four months across and three down: June (5) is in column 1, row 1. The mouse handler uses
    // the same rectangles, so clicks match the picture.
    for (int m = 0; m < 12; ++m)
        r << QRect((m % 4) * w, (m / 4) * h, w, h);
    return r;
}

void SchedulerView::paintYear(QPainter &p)
{
    const QLocale de(QLocale::German);
    const QList<QRect> months = yearMonthRects();
    for (int m = 0; m < 12; ++m) {
        const QRect box = months[m].adjusted(4, 4, -4, -4);
        const QDate first(m_date.year(), m + 1, 1);
        p.setPen(palette().text().color());
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(box.x(), box.y(), box.width(), 18), Qt::AlignCenter, de.standaloneMonthName(m + 1));
        // 36 is the title and the weekday line at 18 each. Six rows are enough for any month,
        // since at most 6 leading cells and 31 days make 37 of 42.
        const int cw = box.width() / 7, ch = std::max(1, (box.height() - 36) / 6);
        f.setBold(false);
        p.setFont(f);
        for (int i = 1; i <= 7; ++i)
            p.drawText(QRect(box.x() + (i - 1) * cw, box.y() + 18, cw, 18), Qt::AlignCenter, de.dayName(i, QLocale::ShortFormat));
        const int lead = first.dayOfWeek() - 1;
        for (int d = 0; d < first.daysInMonth(); ++d) {
            const QDate day = first.addDays(d);
            // 1 June 2024 is a Saturday, so 5 cells stay empty; the 15th is cell 5 + 14 = 19,
            // column 5 in row 2.
            const int cell = lead + d;
            const QRect cr(box.x() + (cell % 7) * cw, box.y() + 36 + (cell / 7) * ch, cw, ch);
            // The entries are read at the first day at the latest; the other calls just search
            // them.
            f.setBold(dayHasEntries(day));
            p.setFont(f);
            if (today && day == today())
                p.fillRect(cr, palette().highlight().color().lighter(170));
            p.drawText(cr, Qt::AlignCenter, QString::number(day.day()));
        }
        f.setBold(false);
        p.setFont(f);
    }
}

// ---- mouse and keys

void SchedulerView::mousePressEvent(QMouseEvent *e)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint pt = e->position().toPoint();
    const Slot s = slotAt(pt);
    m_mouseResource = s.resourceId;
    if (m_mode == ViewMode::Year) {
        const QList<QRect> months = yearMonthRects();
        for (int m = 0; m < 12; ++m)
            if (months[m].contains(pt)) {
                const QDate first(m_date.year(), m + 1, 1);
                // A click on a month selects its first day, whichever day was hit.
                selectTime(QDateTime(first, QTime(0, 0)), QDateTime(first.addDays(1), QTime(0, 0)), 0);
            }
        return;
    }
    layoutEntries();
    std::optional<Drawn> hit;
    if (const auto o = occurrenceAt(pt))
        for (const Drawn &d : m_drawn)
            if (d.occurrence.rowId == o->rowId && d.occurrence.index == o->index && d.rect.contains(pt)) {
                // occurrenceAt() gives the occurrence alone. The drag also needs the rectangle
                // under the mouse, as an entry over several days has one for each day.
                hit = d;
                break;
            }
    if (hit) {
        if (e->modifiers() & Qt::ControlModifier) {
            // A press on an entry that is already selected keeps the whole selection, so a context
            // menu can act on all of it.
            if (!isSelected(hit->occurrence))
                m_selected.push_back(hit->occurrence);
        } else if (!isSelected(hit->occurrence)) {
            m_selected = {hit->occurrence};
        }
        m_selStart = hit->occurrence.event.start;
        m_selFinish = hit->occurrence.event.finish;
        m_selResource = hit->occurrence.event.resourceId;
        // Entries in the band can be selected but not dragged.
        if (e->button() == Qt::LeftButton && !isAllDayLike(hit->occurrence.event)) {
            m_drag = hit;
            m_pressPoint = pt;
            // The last four pixels at the bottom change the finish; anywhere else the whole entry
            // moves.
            m_resize = dayLike() && pt.y() >= hit->rect.bottom() - 3;
            m_dragMoved = false;
        }
        update();
        emit selectionChanged();
        return;
    }
    if (!s.valid)
        return;
    if (e->button() == Qt::RightButton && m_selStart.isValid() && m_selected.empty() && s.start >= m_selStart &&
        s.start < m_selFinish)
        return; // the context menu acts on the selected time
    const QDateTime finish = s.allDay ? s.start.addDays(1) : s.start.addSecs(rowMinutes() * 60);
    if ((e->modifiers() & Qt::ShiftModifier) && m_selStart.isValid() && m_selected.empty())
        selectTime(std::min(m_selStart, s.start), std::max(m_selFinish, finish), m_selResource);
    else
        selectTime(s.start, finish, s.resourceId ? s.resourceId : m_mouseResource);
}

void SchedulerView::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pt = e->position().toPoint();
    if (!m_drag) {
        m_mouseResource = slotAt(pt).resourceId;
        return;
    }
    // Small movements during a click must not start a drag.
    if (!m_dragMoved && (pt - m_pressPoint).manhattanLength() < 5)
        return;
    m_dragMoved = true;
    const Slot from = slotAt(m_pressPoint), to = slotAt(pt);
    // The month view's cells are whole days: a drag there moves by days; in the day views a
    // drop on the all-day band does not move the time.
    if (!from.valid || !to.valid || (to.allDay && dayLike()))
        return;
    const SchedulerEvent &ev = m_drag->occurrence.event;
    if (m_resize) {
        m_dragStart = ev.start;
        // The entry ends with the row under the mouse, not at its start: with 30-minute rows,
        // releasing in the 10:00 row gives 10:30. It can't become shorter than one row.
        m_dragFinish = std::max(ev.start.addSecs(rowMinutes() * 60), to.start.addSecs(rowMinutes() * 60));
    } else {
        // Moved by the distance between the two slots, not set to the slot itself, so length and
        // odd minutes stay: 09:10 to 10:00, taken at the 09:30 row and moved to 11:00, becomes
        // 10:40 to 11:30.
        const qint64 delta = from.start.secsTo(to.start);
        m_dragStart = ev.start.addSecs(delta);
        m_dragFinish = ev.finish.addSecs(delta);
    }
    // A common column says nothing about the resource, so the entry keeps its own.
    m_dragResource = to.resourceId ? to.resourceId : ev.resourceId;
    update();
}

void SchedulerView::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_drag)
        return;
    // Copied and cleared before anything is called, so a repaint caused by the handler or the
    // storage finds no drag in progress.
    const Drawn d = *m_drag;
    const bool moved = m_dragMoved;
    m_drag.reset();
    m_dragMoved = false;
    const SchedulerEvent &ev = d.occurrence.event;
    // An entry brought back to its old place writes nothing.
    if (!moved || !m_storage || (m_dragStart == ev.start && m_dragFinish == ev.finish && m_dragResource == ev.resourceId)) {
        update();
        return;
    }
    // The handler can refuse the move; without one, moves are accepted.
    if (moveRequest && !moveRequest(d.occurrence, m_dragStart, m_dragFinish, m_dragResource)) {
        update();
        return;
    }
    SchedulerEvent changed = ev;
    changed.start = m_dragStart;
    changed.finish = m_dragFinish;
    changed.resourceId = m_dragResource;
    // An occurrence of a series moves alone: a changed occurrence of its pattern.
    if (d.occurrence.patternId)
        m_storage->changeOccurrence(d.occurrence.patternId, d.occurrence.index, changed);
    else
        m_storage->updateEvent(changed);
}

void SchedulerView::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (const auto o = occurrenceAt(e->position().toPoint())) {
        emit editRequested(*o);
        return;
    }
    const Slot s = slotAt(e->position().toPoint());
    if (!s.valid)
        return;
    // A new entry for the selected time when the click lies in it, else for the clicked row.
    const bool inSelection = m_selected.empty() && m_selStart.isValid() && s.start >= m_selStart && s.start < m_selFinish &&
                             (s.resourceId == 0 || s.resourceId == m_selResource);
    if (!inSelection)
        selectTime(s.start, s.allDay ? s.start.addDays(1) : s.start.addSecs(rowMinutes() * 60), s.resourceId);
    emit newRequested(m_selStart, m_selFinish, m_selResource, s.allDay);
}

// Passed in screen coordinates, as a popup menu needs them.
void SchedulerView::contextMenuEvent(QContextMenuEvent *e) { emit contextMenuRequested(e->globalPos()); }

void SchedulerView::keyPressEvent(QKeyEvent *e)
{
    const qint64 row = qint64(rowMinutes()) * 60;
    // True for a selected time range, false while entries are selected.
    const bool range = m_selStart.isValid() && m_selected.empty();
    const int resource = m_selResource;
    auto move = [&](qint64 secs) {
        // The range moves as a whole and keeps its length: 09:00 to 10:00 becomes 09:30 to 10:30
        // with a 30-minute row. Without a range, the keys start at 08:00 on the view's date.
        const QDateTime s = range ? m_selStart.addSecs(secs) : QDateTime(m_date, QTime(8, 0));
        const qint64 len = range ? m_selStart.secsTo(m_selFinish) : row;
        if (s.date() < rangeStart().date() || s >= rangeEnd())
            setDate(s.date());
        selectTime(s, s.addSecs(len), resource);
    };
    switch (e->key()) {
    case Qt::Key_Up:
        // In the month view up and down go by a week, which is the next line of cells.
        move(dayLike() ? -row : -7 * 86400);
        break;
    case Qt::Key_Down:
        move(dayLike() ? row : 7 * 86400);
        break;
    case Qt::Key_Left:
        move(-86400);
        break;
    case Qt::Key_Right:
        move(86400);
        break;
    case Qt::Key_PageUp:
        step(-1);
        break;
    case Qt::Key_PageDown:
        step(1);
        break;
    case Qt::Key_Home: {
        const QDate t = today ? today() : QDate::currentDate();
        setDate(t);
        selectTime(QDateTime(t, QTime(0, 0)), QDateTime(t.addDays(1), QTime(0, 0)), resource);
        break;
    }
    case Qt::Key_Delete:
        if (!m_selected.empty())
            emit deleteRequested();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_selected.empty())
            emit editRequested(m_selected.front());
        else if (m_selStart.isValid())
            emit newRequested(m_selStart, m_selFinish, m_selResource, false);
        break;
    default:
        // Keys not handled here go to the base class, so that parent widgets can still get them.
        QWidget::keyPressEvent(e);
    }
}

void SchedulerView::scrollRows(int rows)
{
    const int last = 24 * 60 / rowMinutes() - 1;
    int &s = m_scrollRow[size_t(m_mode)];
    // The last row can be scrolled to the top, but not past it.
    s = std::clamp(s + rows, 0, last);
    // The rectangles contain the scroll position, so they have to be computed again.
    m_layoutValid = false;
    update();
}

void SchedulerView::wheelEvent(QWheelEvent *e)
{
    if (dayLike())
        scrollRows(e->angleDelta().y() > 0 ? -2 : 2);
    else
        step(e->angleDelta().y() > 0 ? -1 : 1);
}

bool SchedulerView::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(e);
        if (const auto o = occurrenceAt(he->pos())) {
            // An unset function or an empty answer falls back to caption and times.
            QString text = toolTipText ? toolTipText(*o) : QString();
            if (text.isEmpty())
                text = o->event.caption + QLatin1Char('\n') + o->event.start.toString(QStringLiteral("dd.MM.yyyy HH:mm")) +
                       QStringLiteral(" - ") + o->event.finish.toString(QStringLiteral("HH:mm"));
            QToolTip::showText(he->globalPos(), text, this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    if (e->type() == QEvent::Resize)
        m_layoutValid = false;
    return QWidget::event(e);
}

} // namespace scheduler
