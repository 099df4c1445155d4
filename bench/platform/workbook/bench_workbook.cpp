/*
 * Writes the same list of 65,000 rows by 10 columns once as .xls through TXLSFile and once as
 * .xlsx through libxlsxwriter, and times both. Row 0 holds bold, filled headings; the rows below
 * take their text, numbers and dates from the same formulas in both benchmarks, so a change to one
 * loop must be made in the other too. Each iteration builds a new workbook and saves it over the
 * previous file in a temporary folder, so building and saving are measured together.
 */
#include "platform/workbook/XLSWorkbook.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {
// The heading row is included, so 64,999 rows carry data. The .xls format ends at 65,536 rows, so
// the count can't grow much.
constexpr int kRows = 65000;
constexpr int kColumns = 10;

// Column kinds of the list: text, number, date in turn.
int kindOf(int column) { return column % 3; }

// Row and column make each text different (row 7, column 3 gives "Artikel 7-3"), so a writer gains
// nothing from storing equal strings once.
QString textOf(int row, int column) { return QStringLiteral("Artikel %1-%2").arg(row).arg(column); }

void ourWriter(benchmark::State &state)
{
    // Lives outside the loop, so creating and removing the folder isn't measured.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xls"));
    const QDate start(2024, 1, 1);
    for (auto _ : state) {
        xls::TXLSFile file;
        // No sheet is added beforehand: the code relies on a new TXLSFile already having one at
        // index 0.
        xls::TCells &cells = file.Workbook().Sheets().Item(0)->Cells();
        for (int c = 0; c < kColumns; ++c) {
            xls::TCell *cell = cells.GetCell(0, c);
            cell->SetValue(QStringLiteral("Spalte %1").arg(c));
            cell->SetFontBold(true);
            cell->SetFillPattern(xls::xlPatternSolid);
            cell->SetFillPatternBGColorIndex(15);
        }
        for (int r = 1; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                xls::TCell *cell = cells.GetCell(r, c);
                switch (kindOf(c)) {
                case 0: cell->SetValue(textOf(r, c)); break;
                case 1: cell->SetValue(r * 1.25 + c); break;
                // The dates start over every 3000 rows: row 1 gives 2 January 2024, row 3000 the
                // first again.
                default: cell->SetValue(start.addDays(r % 3000)); break;
                }
            }
        file.SaveAs(path);
    }
}

void libxlsxwriter(benchmark::State &state)
{
    QTemporaryDir dir;
    // Kept in a variable because the C interface takes a bare character pointer, which must stay
    // valid while it is used.
    const QByteArray path = dir.filePath(QStringLiteral("list.xlsx")).toLocal8Bit();
    for (auto _ : state) {
        lxw_workbook *book = workbook_new(path.constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        lxw_format *header = workbook_add_format(book);
        format_set_bold(header);
        format_set_pattern(header, LXW_PATTERN_SOLID);
        format_set_bg_color(header, LXW_COLOR_SILVER);
        lxw_format *date = workbook_add_format(book);
        // A date is stored as a plain number in .xlsx, and only a number format makes it show as a
        // date.
        format_set_num_format(date, "mm/dd/yy");
        for (int c = 0; c < kColumns; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), QStringLiteral("Spalte %1").arg(c).toUtf8().constData(), header);
        for (int r = 1; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                switch (kindOf(c)) {
                case 0: worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), textOf(r, c).toUtf8().constData(), nullptr); break;
                case 1: worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), r * 1.25 + c, nullptr); break;
                default: {
                    const QDate d = QDate(2024, 1, 1).addDays(r % 3000);
                    lxw_datetime when = {d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(sheet, lxw_row_t(r), lxw_col_t(c), &when, date);
                    break;
                }
                }
            }
        // Writes the file and frees the workbook with its sheets and formats, so none of these
        // pointers may be used afterwards or kept for the next iteration.
        workbook_close(book);
    }
}
} // namespace

BENCHMARK(ourWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(libxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
