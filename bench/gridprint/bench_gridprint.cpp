// The PDF of a grid of 10,000 rows and 8 columns at natural size, beside a bare loop that
// paints the same texts at the same positions with QPdfWriter.

#include "TestFiles.h"
#include "ui/grids/GridPrint.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace grid;

namespace {

// Fixes the data of both cases: the grid's model is filled with this many rows, and bareLoop works
// out its pages from the same number.
constexpr int Rows = 10000;
constexpr int Columns = 8;
// Width of a column in grid pixels and, in bareLoop, in units of 1/96 inch. Both use this one
// constant, so the text starts at the same distances: column 3 of the bare page begins at 2 * 110
// + 2 = 222.
constexpr int Width = 110;

struct Page
{
    Page()
    {
        QStringList fields;
        for (int c = 0; c < Columns; ++c)
            fields << QStringLiteral("F%1").arg(c);
        model = std::make_unique<UnboundTableModel>(fields);
        QVector<QVector<QVariant>> rows;
        rows.reserve(Rows);
        for (int r = 0; r < Rows; ++r) {
            QVector<QVariant> row;
            // Numbered from 1, so the first cell is "Wert 1/1". bareLoop builds the same text from
            // its own counters; change both together.
            for (int c = 0; c < Columns; ++c)
                row << QVariant(QStringLiteral("Wert %1/%2").arg(r + 1).arg(c + 1));
            rows << row;
        }
        model->setRows(std::move(rows));
        view = grid.addView(ViewKind::Table, QStringLiteral("tv"));
        view->setDataModel(model.get());
        for (int c = 0; c < Columns; ++c)
            view->addColumn(QStringLiteral("col%1").arg(c), fields[c], QStringLiteral("Spalte %1").arg(c + 1))
                ->setWidth(Width);
        grid.resize(1000, 600);
    }
    // Declared before the grid and so destroyed after it: the view is given only the bare pointer
    // and must not outlive the model.
    std::unique_ptr<UnboundTableModel> model;
    GridControl grid;
    GridView *view;
};

// The same texts at the same places: header row and data rows of 96-dpi units, page breaks
// where the grid print makes them, page header and footer lines.
void bareLoop(const QString &file, const QFont &font, double rowHeight, int rowsPerPage, int columns)
{
    // At 96 dpi a painter unit is 1/96 inch, so grid pixel sizes can be used as they are. The
    // margins of 12.7 mm are half an inch, 48 units; an A4 page of 297 mm, about 1122 units, keeps
    // about 1026 in height, the figure BM_BarePdf reckons with.
    QPdfWriter w(file);
    w.setResolution(96);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
                                QPageLayout::Millimeter));
    QPainter p(&w);
    QFont kopf(QStringLiteral("Calibri"));
    kopf.setPixelSize(12);
    kopf.setStyleStrategy(QFont::PreferNoShaping);
    // Division rounded up, so a partly filled last page counts: with 48 rows a page, 10,000 rows
    // need 209 pages, the last with 16 rows. rowsPerPage must be at least 1. The total has to be
    // known beforehand because every footer prints it.
    const int pages = (Rows + rowsPerPage - 1) / rowsPerPage;
    for (int page = 0; page < pages; ++page) {
        // The painter already starts on a first page; calling newPage there too would leave an
        // empty one in front.
        if (page)
            w.newPage();
        p.setFont(kopf);
        p.drawText(QRectF(0, 0, 600, 16), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Liste"));
        p.drawText(QRectF(0, 1000, 600, 16), Qt::AlignRight | Qt::AlignTop, QStringLiteral("Seite %1 von %2").arg(page + 1).arg(pages));
        p.setFont(font);
        // Moves the origin below the page header for the table only. Without the restore at the
        // end, the next page's header and footer would be shifted by 24 units, and more with each
        // page.
        p.save();
        p.translate(0, 24);
        for (int c = 0; c < columns; ++c)
            p.drawText(QRectF(c * Width + 2, 0, Width - 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Spalte %1").arg(c + 1));
        double y = rowHeight;
        // The upper bound is cut to Rows for the last page, which may hold fewer rows than the
        // others.
        for (int r = page * rowsPerPage; r < std::min(Rows, (page + 1) * rowsPerPage); ++r) {
            for (int c = 0; c < columns; ++c)
                p.drawText(QRectF(c * Width + 2, y, Width - 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Wert %1/%2").arg(r + 1).arg(c + 1));
            y += rowHeight;
        }
        p.restore();
    }
}

void BM_BarePdf(benchmark::State &state)
{
    Page page;
    testsupport::TempFolder folder;
    QFont font = page.grid.font();
    // Points to pixels at 96 dpi: 9 pt gives 9 * 96 / 72 = 12. A font set in pixels reports a
    // point size of -1, and the lower limit of 1 keeps the size valid in that case.
    font.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() * 96.0 / 72.0))));
    font.setStyleStrategy(QFont::PreferNoShaping);
    const double rowHeight = std::max<double>(page.grid.rowHeight(), QFontMetricsF(font).height() + 6);
    // How many data rows go on a page; the 1 taken off is the column header row, repeated on every
    // page. With a row height of 20: 986 / 20 = 49 whole rows, less one makes 48.
    const int rowsPerPage = int((1026 - 40) / rowHeight) - 1;
    for (auto _ : state)
        bareLoop(folder.file(QStringLiteral("bare.pdf")), font, rowHeight, rowsPerPage, Columns);
}

void BM_GridPdf(benchmark::State &state)
{
    Page page;
    testsupport::TempFolder folder;
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonNo);
    for (auto _ : state) {
        // Fresh options for every pass, so nothing the export may write into them reaches the next
        // one. The table name is the text bareLoop prints as its page header.
        TGridDruckOptionen o;
        o.TabellenName = QStringLiteral("Liste");
        o.DateiName = folder.file(QStringLiteral("PDF/grid.pdf"));
        GridNachPDFExportieren(&page.grid, o);
        answers.clear();
    }
}

} // namespace

BENCHMARK(BM_BarePdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Set ahead of QApplication, which chooses the platform plugin while it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
