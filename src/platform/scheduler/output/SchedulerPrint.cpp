/*
 * Draws the appointments of a period onto a paged device as day, week, month or year pages, either
 * for a print preview or straight into a PDF. One object holds the painter, the printable area and
 * the line height, all in device pixels, and has to be started before a page is drawn. The chosen
 * style decides how the period is cut into pages; each page starts with a heading and then asks
 * the storage for the entries of its days. The week and month layouts share one box routine, while
 * the day and year pages draw their own grids.
 */
#include "SchedulerPrint.h"

#include "platform/scheduler/SchedulerStorage.h"
#include "platform/ui/DialogSeam.h"

#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace scheduler {

namespace {

// Qt counts Monday as 1 and Sunday as 7, so a Wednesday goes back 2 days, a Sunday 6 and a Monday
// none.
QDate mondayOf(const QDate &d) { return d.addDays(1 - d.dayOfWeek()); }

// Gives German day and month names whatever the language of the system.
const QLocale &de()
{
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// Keeps references to the storage, options and device, which must outlive it.
struct Printer
{
    const SchedulerStorage &storage;
    const PrintOptions &options;
    QPagedPaintDevice &device;
    QPainter p;
    // Pages started so far; also tells page() whether a new sheet is needed.
    int pages = 0;
    QRectF area;
    // Height of one text line in device pixels, the unit for headings and gaps in all layouts.
    double line = 0;

    Printer(const SchedulerStorage &s, const PrintOptions &o, QPagedPaintDevice &d) : storage(s), options(o), device(d) {}

    bool begin()
    {
        // The layout is set before painting starts, and the area is measured after it, because
        // width and height of the device follow from paper and margins. It replaces whatever paper
        // or orientation the device had.
        device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                         QPageLayout::Millimeter));
        if (!p.begin(&device))
            return false;
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8);
        p.setFont(f);
        const double dpi = device.logicalDpiY();
        area = QRectF(0, 0, device.width(), device.height());
        // 8 points are 8/72 inch, with half as much again for spacing: at 600 dpi that is 600 * 8
        // / 72 * 1.5 = 100 pixels.
        line = dpi * 8.0 / 72.0 * 1.5;
        return true;
    }
    void page(const QString &heading)
    {
        // Starting the painter already opened the first sheet, so only later pages ask for a new
        // one; otherwise the print would begin with a blank page.
        if (pages++ > 0)
            device.newPage();
        QFont f = p.font();
        f.setBold(true);
        f.setPointSizeF(12);
        // Saved and restored so that the large bold font does not carry over into the entries.
        p.save();
        p.setFont(f);
        p.drawText(QRectF(area.left(), area.top(), area.width(), line * 2), Qt::AlignLeft | Qt::AlignVCenter, heading);
        p.restore();
    }
    // The entries of a day from 00:00 to 23:59:59, those of the chosen resources.
    std::vector<Occurrence> ofDay(const QDate &day) const
    {
        // An empty list of chosen resources means no filter.
        std::vector<Occurrence> out;
        for (const Occurrence &o : storage.occurrences(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)).addMSecs(999)))
            if (options.resources.isEmpty() || options.resources.contains(o.event.resourceId))
                out.push_back(o);
        return out;
    }
    static QString entryText(const Occurrence &o)
    {
        // Gives for example "09:00-10:30 Besprechung (Raum 2)", or "Ganztägig Urlaub" for an
        // all-day entry without location.
        const SchedulerEvent &e = o.event;
        QString t = e.allDay ? QStringLiteral("Ganztägig") : e.start.toString(QStringLiteral("HH:mm")) + QLatin1Char('-') +
                                                                 e.finish.toString(QStringLiteral("HH:mm"));
        t += QLatin1Char(' ') + e.caption;
        if (!e.location.isEmpty())
            t += QStringLiteral(" (") + e.location + QLatin1Char(')');
        return t;
    }
    // A box with the day's heading and its entries one per line.
    void dayBox(const QRectF &box, const QDate &day, const QString &heading)
    {
        p.drawRect(box);
        p.fillRect(QRectF(box.left(), box.top(), box.width(), line), QColor(0xe8, 0xe8, 0xe8));
        p.drawText(QRectF(box.left() + 4, box.top(), box.width() - 8, line), Qt::AlignLeft | Qt::AlignVCenter, heading);
        double y = box.top() + line;
        // Narrow boxes (month cells, day columns) wrap the entry's text instead of cutting it.
        const bool narrow = box.width() < device.logicalDpiX() * 2.5;
        for (const Occurrence &o : ofDay(day)) {
            // Entries that no longer find room for a line are left out; the box does not grow.
            if (y + line > box.bottom())
                break;
            QString text = entryText(o);
            // In narrow boxes a timed entry loses its end and location.
            if (narrow && !o.event.allDay)
                text = o.event.start.toString(QStringLiteral("HH:mm")) + QLatin1Char(' ') + o.event.caption;
            const QRectF r(box.left() + 4, y, box.width() - 8, box.bottom() - y);
            const QRectF used = p.boundingRect(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            // Moves on by the wrapped height, so a text of three lines does not run into the next
            // entry.
            y += std::max(line, used.height());
        }
    }
    void daily(const QDate &day)
    {
        page(de().toString(day, QStringLiteral("dddd, d. MMMM yyyy")));
        const double top = area.top() + line * 3;
        const std::vector<Occurrence> list = ofDay(day);
        double y = top;
        // All-day entries come first, one line each; the time grid starts below them and shrinks
        // with their number.
        for (const Occurrence &o : list)
            if (o.event.allDay) {
                p.drawText(QRectF(area.left() + line * 3, y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, entryText(o));
                y += line;
            }
        const double gridTop = y + line * 0.5;
        // The rest of the page is shared by 48 rows of half an hour.
        const double row = (area.bottom() - gridTop) / 48.0;
        for (int r = 0; r < 48; ++r) {
            const double ry = gridTop + r * row;
            p.setPen(r % 2 ? QColor(0xd0, 0xd0, 0xd0) : QColor(0x80, 0x80, 0x80));
            p.drawLine(QPointF(area.left() + line * 3, ry), QPointF(area.right(), ry));
            // Only full hours get a label and the darker line: row 18 is "09:00".
            if (r % 2 == 0) {
                p.setPen(Qt::black);
                p.drawText(QRectF(area.left(), ry, line * 2.8, row), Qt::AlignRight | Qt::AlignTop,
                           QStringLiteral("%1:00").arg(r / 2, 2, 10, QLatin1Char('0')));
            }
        }
        // The grid leaves a grey pen behind, which would colour the frames and texts of the
        // entries.
        p.setPen(Qt::black);
        for (const Occurrence &o : list) {
            if (o.event.allDay)
                continue;
            const QDateTime dayStart(day, QTime(0, 0));
            // Positions count in half hours from midnight: 09:15 is 33300 / 1800 = 18.5. An entry
            // begun the day before starts at 0.
            const double from = std::max<qint64>(0, dayStart.secsTo(o.event.start)) / 1800.0;
            // A box is at least one row high so its text can be read, and ends at the bottom of
            // the grid: 09:15 to 09:20 runs from 18.5 to 19.5, while an entry at 23:45 stops at
            // 48.
            const double to = std::min<double>(48, std::max(from + 1, dayStart.secsTo(o.event.finish) / 1800.0));
            const QRectF box(area.left() + line * 3.2, gridTop + from * row, area.width() - line * 3.4, (to - from) * row);
            p.fillRect(box, QColor(0xe8, 0xf0, 0xfc));
            p.drawRect(box);
            p.drawText(box.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignTop, entryText(o));
        }
    }
    void weekTopToBottom(const QDate &monday)
    {
        page(QStringLiteral("%1 - %2").arg(de().toString(monday, QStringLiteral("d. MMMM yyyy")),
                                            de().toString(monday.addDays(6), QStringLiteral("d. MMMM yyyy"))));
        const double top = area.top() + line * 3;
        const double h = (area.bottom() - top) / 7.0;
        for (int i = 0; i < 7; ++i) {
            const QDate d = monday.addDays(i);
            dayBox(QRectF(area.left(), top + i * h, area.width(), h - 2), d, de().toString(d, QStringLiteral("dddd, d. MMMM")));
        }
    }
    void weekLeftToRight(const QDate &monday)
    {
        QList<QDate> days;
        for (int i = 0; i < 7; ++i)
            if (options.weekends || i < 5)
                days << monday.addDays(i);
        // The days are split over two pages, the larger half first: seven become Monday to
        // Thursday and Friday to Sunday, five become 3 and 2.
        const int first = int((days.size() + 1) / 2);
        for (const QList<QDate> &part : {days.mid(0, first), days.mid(first)}) {
            if (part.isEmpty())
                continue;
            page(QStringLiteral("%1 - %2").arg(de().toString(part.front(), QStringLiteral("d. MMMM yyyy")),
                                                de().toString(part.back(), QStringLiteral("d. MMMM yyyy"))));
            const double top = area.top() + line * 3;
            // Divided by the first page's count on both pages, so the columns are equally wide and
            // the shorter second page keeps space at the right.
            const double w = area.width() / first;
            for (int i = 0; i < part.size(); ++i)
                dayBox(QRectF(area.left() + i * w, top, w - 2, area.bottom() - top), part[i],
                       de().toString(part[i], QStringLiteral("ddd d. MMM")));
        }
    }
    void month(const QDate &first)
    {
        page(de().toString(first, QStringLiteral("MMMM yyyy")));
        const QDate last = first.addDays(first.daysInMonth() - 1);
        const QDate start = mondayOf(first);
        // Whole weeks from the Monday on or before the 1st to the Sunday on or after the last day.
        // May 2024 runs from 29 April to 2 June: 34 + 1 = 35 days, 5 weeks.
        const int weeks = int(start.daysTo(last.addDays(7 - last.dayOfWeek())) + 1) / 7;
        // One line more than in the other layouts, for the weekday names above the cells.
        const double top = area.top() + line * 4;
        const double w = area.width() / 7, h = (area.bottom() - top) / weeks;
        for (int d = 1; d <= 7; ++d)
            p.drawText(QRectF(area.left() + (d - 1) * w, top - line, w, line), Qt::AlignCenter, de().dayName(d));
        for (int i = 0; i < weeks * 7; ++i) {
            // Days of the neighbouring months fill up the weeks with their entries too; their
            // label names the month to tell them apart.
            const QDate d = start.addDays(i);
            dayBox(QRectF(area.left() + (i % 7) * w, top + (i / 7) * h, w - 1, h - 1), d,
                   d.month() == first.month() ? QString::number(d.day()) : de().toString(d, QStringLiteral("d. MMM")));
        }
    }
    void year(int y)
    {
        page(QString::number(y));
        const double top = area.top() + line * 3;
        const double w = area.width() / 3, h = (area.bottom() - top) / 4;
        for (int m = 1; m <= 12; ++m) {
            // Three months side by side in four rows: May (m = 5) lands in the second column of
            // the second row.
            const QRectF box(area.left() + ((m - 1) % 3) * w, top + ((m - 1) / 3) * h, w - 6, h - 6);
            p.drawText(QRectF(box.left(), box.top(), box.width(), line), Qt::AlignCenter, de().standaloneMonthName(m));
            const QDate first(y, m, 1);
            // Six rows of days are reserved, the most a month can touch; the two lines taken off
            // hold the month's name and the weekday letters.
            const double cw = box.width() / 7, ch = (box.height() - line * 2) / 6;
            for (int d = 1; d <= 7; ++d)
                p.drawText(QRectF(box.left() + (d - 1) * cw, box.top() + line, cw, line), Qt::AlignCenter,
                           de().dayName(d, QLocale::NarrowFormat));
            for (int d = 0; d < first.daysInMonth(); ++d) {
                const QDate day = first.addDays(d);
                // Cells count from the Monday of the first row. In May 2024, which starts on a
                // Wednesday, the 1st is cell 2 and the 31st cell 32, so row 4, column 4, a Friday.
                const int cell = first.dayOfWeek() - 1 + d;
                QFont f = p.font();
                // Days with entries are bold. This asks the storage once for each day of the year.
                f.setBold(!ofDay(day).empty());
                p.save();
                p.setFont(f);
                p.drawText(QRectF(box.left() + (cell % 7) * cw, box.top() + line * 2 + (cell / 7) * ch, cw, ch), Qt::AlignCenter,
                           QString::number(day.day()));
                p.restore();
            }
        }
    }
};

} // namespace

int printSchedule(const SchedulerStorage &storage, const PrintOptions &o, QPagedPaintDevice &device)
{
    Printer pr(storage, o, device);
    if (!pr.begin())
        return 0;
    // Without a valid end only the page or pages covering the start day are printed.
    const QDate from = o.from, to = o.to.isValid() ? o.to : o.from;
    switch (o.style) {
    case PrintStyle::Daily:
        for (QDate d = from; d <= to; d = d.addDays(1))
            pr.daily(d);
        break;
    case PrintStyle::WeeklyTopToBottom:
        // Starts at the Monday on or before the first day, so weeks are printed whole: 8 to 14 May
        // 2024 gives the weeks of 6 and 13 May.
        for (QDate d = mondayOf(from); d <= to; d = d.addDays(7))
            pr.weekTopToBottom(d);
        break;
    case PrintStyle::WeeklyLeftToRight:
        for (QDate d = mondayOf(from); d <= to; d = d.addDays(7))
            pr.weekLeftToRight(d);
        break;
    case PrintStyle::Monthly:
        // Always steps from the 1st, so a period starting on the 31st cannot slip to another day
        // in a shorter month.
        for (QDate d(from.year(), from.month(), 1); d <= to; d = d.addMonths(1))
            pr.month(d);
        break;
    case PrintStyle::Yearly:
        for (int y = from.year(); y <= to.year(); ++y)
            pr.year(y);
        break;
    }
    pr.p.end();
    return pr.pages;
}

void showSchedulePreview(const SchedulerStorage &storage, const PrintOptions &options, QWidget *owner)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(options.title);
    // When a responder is set, it answers in place of the preview window. Its first file becomes a
    // PDF; an OK without a file prints nothing.
    if (ferolt::ui::hasDialogResponder()) {
        ferolt::ui::DialogRequest request;
        request.kind = ferolt::ui::DialogKind::Print;
        request.owner = owner;
        request.caption = QStringLiteral("Seitenvorschau");
        request.instruction = options.title;
        const ferolt::ui::DialogAnswer a = ferolt::ui::showDialog(request);
        if (a.result != ferolt::ui::ButtonOk)
            return;
        if (!a.files.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(a.files.first());
            printSchedule(storage, options, printer);
        }
        return;
    }
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("Seitenvorschau"));
    // The preview asks for the pages whenever it has to redraw them, and the storage is read again
    // each time. Capturing by reference holds because exec() does not return before the window is
    // closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter *p) { printSchedule(storage, options, *p); });
    preview.exec();
}

} // namespace scheduler
