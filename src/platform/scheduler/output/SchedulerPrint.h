#pragma once

// The calendar printed with QPainter on A4 portrait pages: daily (a page per day), weekly top to
// bottom (a page per week), weekly left to right (two pages per week, weekends optional), monthly
// (a page per month) and yearly (one page). Each day is printed from 00:00 to 23:59:59.

#include <QDate>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace scheduler {

class SchedulerStorage;

enum class PrintStyle { Daily, WeeklyTopToBottom, WeeklyLeftToRight, Monthly, Yearly };

struct PrintOptions
{
    PrintStyle style = PrintStyle::Daily;
    QDate from, to;       // the days to print (the style widens them to whole weeks, months, years)
    bool weekends = true; // weekly left to right: Saturday and Sunday printed
    QList<int> resources; // empty: every resource
    QString title = QStringLiteral("Kalender");
};

// Paints the pages on the device (starting on its current page); the number of pages.
int printSchedule(const SchedulerStorage &storage, const PrintOptions &options, QPagedPaintDevice &device);

// The print preview (QPrintPreviewDialog: printing through the system and saving PDF). A dialog
// responder (the tests) answers it instead; a file name in its answer prints to that PDF file.
void showSchedulePreview(const SchedulerStorage &storage, const PrintOptions &options, QWidget *owner);

} // namespace scheduler
