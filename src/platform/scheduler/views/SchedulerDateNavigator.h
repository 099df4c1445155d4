#pragma once

// The calendar's date navigator: one or more month calendars with week numbers, day names and the
// leading and trailing days; holidays in red, days with entries bold. A drag over days reports
// the selection (the page chooses the view); paging reports the range shown.

#include <QDate>
#include <QSet>
#include <QWidget>

namespace scheduler {

class SchedulerStorage;

class SchedulerDateNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit SchedulerDateNavigator(QWidget *parent = nullptr);

    // The days with entries come from the storage (reread on its change signal).
    void setStorage(SchedulerStorage *storage);
    void setHolidayCountry(const QString &country);
    void setMonthCount(int months);
    // The first month shown.
    void showMonth(int year, int month);
    QDate firstShown() const; // the first day of the first month
    QDate lastShown() const;  // the last day of the last month
    // The marked days (a view's range).
    void setSelection(const QDate &from, const QDate &to);
    QDate selectionFrom() const { return m_from; }
    QDate selectionTo() const { return m_to; }

    struct DayLook
    {
        bool holiday = false;
        bool bold = false;
        bool otherMonth = false;
        QColor colour;
    };
    DayLook look(const QDate &day, int monthIndex = 0) const;
    // Where a day is drawn in the month block (invalid outside it).
    QRect dayRect(const QDate &day, int monthIndex = 0) const;
    QRect previousButton() const;
    QRect nextButton() const;

    QSize sizeHint() const override;

signals:
    void daysSelected(const QDate &from, const QDate &to, int days);
    void rangeShown(const QDate &first, const QDate &last);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    QRect monthRect(int index) const;
    QDate dayAt(const QPoint &point) const;
    QDate gridStart(int index) const;
    void readEntryDays();

    SchedulerStorage *m_storage = nullptr;
    QString m_country = QStringLiteral("Deutschland");
    int m_months = 1;
    QDate m_first;
    QDate m_from, m_to, m_press;
    QSet<QDate> m_entryDays;
    QSet<QDate> m_holidays;
    bool m_reading = false;
};

} // namespace scheduler
