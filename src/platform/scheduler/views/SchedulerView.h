#pragma once

// The calendar's scheduler: day, work-week, week, month and year views over the occurrences of a
// storage, one column per visible resource. Painted as a whole (no item per entry); everything
// it shows comes from the storage, which it reloads on its change signal and on a range change.

#include "platform/scheduler/SchedulerEvent.h"

#include <QDate>
#include <QTime>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace scheduler {

class SchedulerStorage;

enum class ViewMode { Day = 0, WorkWeek = 1, Week = 2, Month = 3, Year = 4 };
// None: one column per day ("Kombiniert"); ByResource: the days of each resource side by side
// ("Nebeneinander"); ByDate: the resources of each day ("Untereinander").
enum class Grouping { None, ByResource, ByDate };

struct SchedulerResource
{
    int id = 0;
    QString name;
    bool visible = true;
};

// The colour of a stored label value (0x00BBGGRR); invalid for none.
QColor labelColour(int value);

class SchedulerView : public QWidget
{
    Q_OBJECT
public:
    explicit SchedulerView(QWidget *parent = nullptr);
    ~SchedulerView() override;

    void setStorage(SchedulerStorage *storage);
    SchedulerStorage *storage() const { return m_storage; }

    void setViewMode(ViewMode mode);
    ViewMode viewMode() const { return m_mode; }
    // The day the views are placed around (the day view's first day).
    void setDate(const QDate &date);
    QDate date() const { return m_date; }
    // The day view's count of days (1 to 5), or its chosen days.
    void setDayCount(int days);
    void setDays(const QList<QDate> &days);
    // Bit (Qt::DayOfWeek - 1) per working day.
    void setWorkWeekDays(int mask);
    int workWeekDays() const { return m_workDays; }
    void setWorkingHours(const QTime &from, const QTime &to);
    // Day-like views: the first time row shown; kept per view.
    void setFirstVisibleTime(const QTime &time);
    QTime firstVisibleTime() const;
    // Half-hour rows, or whole hours.
    void setHourRuler(bool wholeHours);

    void setResources(const QList<SchedulerResource> &resources);
    const QList<SchedulerResource> &resources() const { return m_resources; }
    void setResourceVisible(int id, bool visible);
    void setGrouping(Grouping grouping);
    Grouping grouping() const { return m_grouping; }

    // The days shown, and the range [start, end) that is loaded.
    QList<QDate> visibleDays() const;
    QDateTime rangeStart() const;
    QDateTime rangeEnd() const;
    const std::vector<Occurrence> &visibleOccurrences() const
    {
        ensureLoaded();
        return m_occurrences;
    }
    // Whether an entry falls on the day (the year view's bold days).
    bool dayHasEntries(const QDate &day) const;

    // The columns of day-like and month views: a day and a resource (0 when not grouped).
    struct Column
    {
        QDate date;
        int resourceId = 0;
        QRect rect;
    };
    std::vector<Column> columns() const;

    // Hit tests: the entry drawn at the point, and the point where a time of a resource's column
    // lies (day-like views; the middle of the row).
    std::optional<Occurrence> occurrenceAt(const QPoint &point) const;
    QPoint pointOf(const QDateTime &time, int resourceId = 0) const;
    QPoint allDayPointOf(const QDate &day, int resourceId = 0) const;
    QRect occurrenceRect(int rowId, int index = -1) const;

    // Selection: entries, or a time range of a resource.
    const std::vector<Occurrence> &selectedOccurrences() const { return m_selected; }
    QDateTime selectionStart() const { return m_selStart; }
    QDateTime selectionFinish() const { return m_selFinish; }
    int selectionResource() const { return m_selResource; }
    int resourceUnderMouse() const { return m_mouseResource; }
    void selectTime(const QDateTime &start, const QDateTime &finish, int resourceId);
    void selectOccurrences(const std::vector<Occurrence> &occurrences);
    void clearSelection();

    // Seams of the owner: today, a drag or resize (false refuses it), the tooltip of an entry.
    std::function<QDate()> today;
    std::function<bool(const Occurrence &, const QDateTime &start, const QDateTime &finish, int resourceId)> moveRequest;
    std::function<QString(const Occurrence &)> toolTipText;

    // Reads the range again now (the storage's change signal marks it for the next use).
    void reload();
    // Page Up/Down: the next or previous range of the view.
    void step(int direction);

signals:
    void newRequested(const QDateTime &start, const QDateTime &finish, int resourceId, bool allDay);
    void editRequested(const scheduler::Occurrence &occurrence);
    void contextMenuRequested(const QPoint &globalPos);
    void deleteRequested();
    void selectionChanged();
    void rangeChanged();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;
    void contextMenuEvent(QContextMenuEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void wheelEvent(QWheelEvent *) override;
    bool event(QEvent *) override;

private:
    struct Drawn
    {
        Occurrence occurrence;
        QRect rect;
        int resourceId = 0;
    };
    struct Slot
    {
        bool valid = false;
        bool allDay = false;
        QDateTime start;
        int resourceId = 0;
    };
    void markStale();
    void ensureLoaded() const;
    bool dayLike() const { return m_mode == ViewMode::Day || m_mode == ViewMode::WorkWeek || m_mode == ViewMode::Week; }
    int rowMinutes() const { return m_wholeHours ? 60 : 30; }
    int timeTop() const;
    int rowHeight() const { return 20; }
    QList<int> shownResources() const;
    void layoutEntries() const;
    Slot slotAt(const QPoint &point) const;
    void paintDayLike(QPainter &p);
    void paintMonth(QPainter &p);
    void paintYear(QPainter &p);
    void paintEntry(QPainter &p, const Drawn &d) const;
    QList<QRect> yearMonthRects() const;
    bool isSelected(const Occurrence &o) const;
    void scrollRows(int rows);

    SchedulerStorage *m_storage = nullptr;
    ViewMode m_mode = ViewMode::Day;
    QDate m_date;
    QList<QDate> m_days; // chosen days of the day view (empty: m_dayCount from m_date)
    int m_dayCount = 1;
    int m_workDays = 0x1f;
    QTime m_workFrom{8, 0}, m_workTo{17, 0};
    bool m_wholeHours = false;
    std::array<int, 5> m_scrollRow{16, 16, 16, 0, 0};
    QList<SchedulerResource> m_resources;
    Grouping m_grouping = Grouping::None;
    mutable std::vector<Occurrence> m_occurrences;
    mutable bool m_stale = true;
    mutable bool m_loading = false;
    mutable std::vector<Drawn> m_drawn;
    mutable bool m_layoutValid = false;
    mutable std::vector<Occurrence> m_selected;
    QDateTime m_selStart, m_selFinish;
    int m_selResource = 0;
    int m_mouseResource = 0;
    // A drag in progress: the entry, where it was grabbed, and whether its end is resized.
    std::optional<Drawn> m_drag;
    QPoint m_pressPoint;
    bool m_resize = false;
    bool m_dragMoved = false;
    QDateTime m_dragStart, m_dragFinish;
    int m_dragResource = 0;
};

} // namespace scheduler
Q_DECLARE_METATYPE(scheduler::Occurrence)
