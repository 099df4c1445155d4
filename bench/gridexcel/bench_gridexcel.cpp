// The spreadsheet export of 65,000 rows and 10 columns (texts, a number with a display format,
// a date; grouped so that a bold shaded group row comes every 100 rows) from a Firebird table,
// beside writing the same cells with the workbook library directly from the same query.

#include "FreshDatabase.h"
#include "ui/grids/GridExportExcel.h"
#include "ui/grids/GridExportFrame.h"
#include "platform/workbook/XLSCells.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSWorkbook.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

using namespace grid;

namespace {

// The rows do not all fit the sheet: 1 header, 650 group rows and 65,000 records make 65,651 rows
// against the 65,536 the bare loop fills. Each group takes 101 rows, so 648 whole groups fill
// 65,448 of the 65,535 rows below the header, and group 649 gets its group row and 86 records.
constexpr int Rows = 65000;
const QString Select = QStringLiteral(
    "select ID, GRP, NAME, NOTE, COUNTRY, PRICE, QTY, CREATED, CODE, CITY from XLS_ITEMS order by ID");
const char *const Fields[] = {"ID", "GRP", "NAME", "NOTE", "COUNTRY", "PRICE", "QTY", "CREATED", "CODE", "CITY"};

// Built on the first call and then shared, so whichever benchmark runs first creates and fills the
// table, and the other reads the same rows. Both call it ahead of their loop, which keeps the
// filling out of the timing.
testsupport::FreshDatabase &database()
{
    static std::unique_ptr<testsupport::FreshDatabase> db;
    if (!db) {
        // GRP comes from an integer division: IDs 1 to 100 give 0, ID 101 gives 1. It therefore
        // never falls as ID rises, which the group change in the bare loop relies on. The
        // terminator is switched to ^ because the block has semicolons of its own.
        const QString script = QStringLiteral(
            "CREATE TABLE XLS_ITEMS (ID INTEGER NOT NULL PRIMARY KEY, GRP INTEGER, NAME VARCHAR(60), NOTE VARCHAR(100),\n"
            "  COUNTRY VARCHAR(2), PRICE DOUBLE PRECISION, QTY INTEGER, CREATED TIMESTAMP, CODE VARCHAR(10), CITY VARCHAR(40));\n"
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
            "  WHILE (I <= %1) DO BEGIN\n"
            "    INSERT INTO XLS_ITEMS VALUES (:I, (:I - 1) / 100, 'Artikel ' || :I, 'Bemerkung zu ' || :I,\n"
            "      CASE MOD(:I, 3) WHEN 0 THEN 'DE' WHEN 1 THEN 'AT' ELSE 'CH' END, MOD(:I, 100) + 0.5, MOD(:I, 50),\n"
            "      DATEADD(MOD(:I, 30) DAY TO TIMESTAMP '2024-01-01 10:00:00'), 'C' || MOD(:I, 7), 'Ort ' || MOD(:I, 13));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n"
            "COMMIT;\n").arg(Rows);
        db = std::make_unique<testsupport::FreshDatabase>(QList<db::SqlScript>{{QStringLiteral("xls.sql"), script}});
    }
    return *db;
}

void BM_BareWorkbook(benchmark::State &state)
{
    auto &db = database();
    testsupport::TempFolder folder;
    for (auto _ : state) {
        // A new cursor in every pass, so running the query and fetching its records count towards
        // the bare time.
        db::FbCursor q(&db.connection());
        q.sql().setText(Select);
        q.open();
        xls::TXLSFile file;
        xls::TSheet &sheet = *file.Workbook().Sheets().Item(0);
        const int format = file.Workbook().FormatStrings().AddFormat(QStringLiteral("#,0.00"));
        // Nine headings for ten fields: GRP has no column of its own. Column 0 takes Fields[0],
        // and from column 1 on the index moves up by one to pass over it, so column 1 gets
        // Fields[2], NAME.
        for (int c = 0; c < 9; ++c)
            sheet.Cells().GetCell(0, c)->SetValue(QString::fromLatin1(Fields[c == 0 ? 0 : c + 1]));
        int row = 1;
        // GRP starts at 0, so -1 differs from the first record's group and makes it write a group
        // row.
        int group = -1;
        for (; !q.eof(); q.next()) {
            const int g = q.fieldByIndex(1).asInteger();
            // The row limit is tested here as well, because the increment at the end of the last
            // pass can have brought row to 65536, and the check below comes only after the group
            // row is written.
            if (g != group && row < 65536) {
                group = g;
                xls::TCell *first = sheet.Cells().GetCell(row, 0);
                first->SetFontBold(true);
                first->SetValue(QStringLiteral("GRP : %1").arg(g));
                for (int c = 0; c < 9; ++c) {
                    sheet.Cells().GetCell(row, c)->SetFillPattern(xls::xlPatternSolid);
                    sheet.Cells().GetCell(row, c)->SetFillPatternBGColorIndex(15);
                }
                ++row;
            }
            // Tested again because a group row may just have taken the last row, index 65535,
            // leaving no room for its first record.
            if (row >= 65536)
                break;
            int c = 0;
            for (int f = 0; f < 10; ++f) {
                // f counts the query's fields and c the sheet's columns; they part at GRP, after
                // which c is one behind f.
                if (f == 1)
                    continue;
                xls::TCell *cell = sheet.Cells().GetCell(row, c);
                cell->SetValue(q.fieldByIndex(f).value());
                // Field 5 is PRICE, the one column with a display format; changing the order of
                // the select list moves this index.
                if (f == 5)
                    cell->SetFormatStringIndex(format);
                cell->SetVAlign(xls::xlVAlignTop);
                ++c;
            }
            ++row;
        }
        QFile out(folder.file(QStringLiteral("bare.xls")));
        out.open(QIODevice::WriteOnly);
        file.SaveToStream(out);
    }
}

void BM_GridWorkbook(benchmark::State &state)
{
    auto &db = database();
    // Both openers are replaced by functions that do nothing, so an export does not bring up a
    // folder or a file on the desktop.
    setExportOrdnerOeffner([](const QString &) {});
    setExcelDateiOeffner([](const QString &) {});
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonNo);
    testsupport::TempFolder folder;
    // Query, model and grid are declared in the order they depend on each other, so they are
    // destroyed the other way round and none outlives what it reads from.
    db::FbCursor query(&db.connection());
    query.sql().setText(Select);
    DatasetModel model;
    model.setDataSet(&query);
    GridControl grid;
    GridView *view = grid.addView(ViewKind::DBTable, QStringLiteral("tv"));
    view->setDataModel(&model);
    GridColumn *grp = nullptr;
    for (const char *f : Fields) {
        GridColumn *c = view->addColumn(QStringLiteral("col") + QLatin1String(f), QLatin1String(f), QLatin1String(f));
        if (QLatin1String(f) == QLatin1String("GRP"))
            grp = c;
        if (QLatin1String(f) == QLatin1String("PRICE"))
            c->editor().displayFormat = QStringLiteral("#,0.00");
    }
    // Opening, fetching, grouping and expanding happen once, ahead of the loop. The time of this
    // case is thus the export alone, while the bare loop's also holds the query; keep that in mind
    // when comparing the two.
    model.open();
    model.fetchAll();
    view->groupBy(grp);
    view->expandAll();
    for (auto _ : state) {
        GridNachExcelExportieren(&grid, folder.file(QStringLiteral("XLS/grid.xls")), daKeineAngabe);
        answers.clear();
    }
}

} // namespace

BENCHMARK(BM_BareWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GridWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin in the QApplication constructor, so the variable has to be set
    // before it. A value already given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
