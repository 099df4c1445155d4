// Conversions by LibreOffice, run only where soffice is installed (ctest label "libreoffice").
#include "ExternalTools.h"
#include "TestFiles.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSPalette.h"
#include "platform/workbook/XLSRegional.h"
#include "platform/workbook/XLSText.h"
#include "platform/workbook/XLSValueFormatter.h"
#include "platform/workbook/XLSWorkbook.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace xls;
using namespace workbooktest;

namespace {
QString soffice() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

// Converts a file in its folder; the result has the same base name and the new extension.
QString convert(const QString &path, const QString &filter)
{
    const QFileInfo info(path);
    const QString outDir = info.absolutePath() + QStringLiteral("/out");
    QDir().mkpath(outDir);
    const ToolResult r = runTool(soffice(), {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                             QStringLiteral("-env:UserInstallation=file://") + info.absolutePath() + QStringLiteral("/profile"),
                                             QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir, path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return outDir + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + filter.section(QLatin1Char(':'), 0, 0);
}

void fill(TXLSFile &file, const QString &picturePath)
{
    TSheet *sheet = file.Workbook().Sheets().Item(0);
    TCells &cells = sheet->Cells();
    cells.GetCell(0, 0)->SetValue(QStringLiteral("Menge"));
    cells.GetCell(1, 0)->SetValue(3);
    cells.GetCell(2, 0)->SetValue(4);
    cells.GetCell(3, 0)->SetFormula("SUM(A2:A3)");
    cells.GetCell(3, 0)->SetValue(7);
    cells.GetCell(5, 0)->SetValue(QStringLiteral("Block"));
    sheet->Ranges().AddFromA1Ref("A6:C7")->MergeCells();
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(picturePath);
    sheet->Images().Add(picturePath, 2, 1);
}
} // namespace

TEST(LibreOffice, ConvertsOurWorkbookWithFormulasPicturesAndMerges)
{
    if (soffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    SetScreenPixelsPerInch(96);
    testsupport::TempFolder folder;
    TXLSFile file;
    fill(file, folder.file(QStringLiteral("bild.png")));
    const QString path = folder.file(QStringLiteral("liste.xls"));
    file.SaveAs(path);
    const QString xlsx = convert(path, QStringLiteral("xlsx"));
    const ToolResult r = runPython(QStringLiteral(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "sheet = z.read('xl/worksheets/sheet1.xml').decode()\n"
        "print('SUM(A2:A3)' in sheet, 'mergeCell ref=\"A6:C7\"' in sheet, any(n.startswith('xl/media/') for n in z.namelist()))\n"),
        {xlsx});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(r.out.trimmed(), QByteArray("True True True"));
}

TEST(LibreOffice, WorkbooksWrittenByLibreOfficeAreRead)
{
    if (soffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    SetRegionalSettings(TRegionalSettings::English());
    SetScreenPixelsPerInch(96);
    testsupport::TempFolder folder;
    TXLSFile file;
    fill(file, folder.file(QStringLiteral("bild.png")));
    const QString ours = folder.file(QStringLiteral("quelle.xls"));
    file.SaveAs(ours);
    // LibreOffice opens our file and writes it again in its own way.
    const QString ods = convert(ours, QStringLiteral("ods"));
    const QString theirs = convert(ods, QStringLiteral("xls:MS Excel 97"));
    TXLSFile read;
    read.OpenFile(theirs);
    TSheet *sheet = read.Workbook().Sheets().Item(0);
    EXPECT_EQ(sheet->Cells().GetCell(0, 0)->Value().toString(), QStringLiteral("Menge"));
    EXPECT_EQ(sheet->Cells().GetCell(3, 0)->Value().toDouble(), 7);
    EXPECT_EQ(sheet->Cells().GetCell(3, 0)->Formula(), QByteArray("SUM(A2:A3)"));
    TRangeRect merged;
    EXPECT_TRUE(sheet->FindMergedRectContainingCellCoord(5, 1, merged));
    EXPECT_EQ(sheet->Images().Count(), 1);
}

TEST(LibreOffice, AFixedDropDownListShowsEachItemOnItsOwn)
{
    if (soffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    testsupport::TempFolder folder;
    TXLSFile file;
    file.SetListSeparator(';');
    TSheet *sheet = file.Workbook().Sheets().Item(0);
    sheet->Cells().GetCell(0, 0)->SetValue(QStringLiteral("Farbe"));
    sheet->CellValidations().AddExplicitListValidation("rot|gr\xFCn|blau", '|', true, true, false, true, cveStop, {},
                                                       1, 9, 0, 0);
    const QString path = folder.file(QStringLiteral("farben.xls"));
    file.SaveAs(path);
    const QString ods = convert(path, QStringLiteral("ods"));
    // LibreOffice names each item of the list it read as a text of its own.
    const ToolResult r = runPython(QStringLiteral(
        "import sys, zipfile, re, html\n"
        "content = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode()\n"
        "m = re.search(r'cell-content-is-in-list\\((.*?)\\)\"', content)\n"
        "print(html.unescape(m.group(1)) if m else 'none')\n"),
        {ods});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(QString::fromUtf8(r.out.trimmed()), QStringLiteral("\"rot\";\"grün\";\"blau\""));
    // Our own reader gives the items joined by the library separator again.
    TXLSFile read;
    read.SetListSeparator(';');
    read.OpenFile(path);
    const TCellValidations &back = read.Workbook().Sheets().Item(0)->CellValidations();
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Item(0)->Expression1, QByteArray("rot;gr\xFCn;blau"));
}

TEST(LibreOffice, ATimeOfDayIsShownAsThatTime)
{
    if (soffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    testsupport::TempFolder folder;
    TXLSFile file;
    TSheet *sheet = file.Workbook().Sheets().Item(0);
    const int hhmm = file.Workbook().FormatStrings().AddFormat(QStringLiteral("hh:mm"));
    const QTime times[] = {QTime(8, 30), QTime(0, 0), QTime(23, 59)};
    for (int r = 0; r < 3; ++r) {
        TCell *cell = sheet->Cells().GetCell(r, 0);
        cell->SetFormatStringIndex(hhmm);
        cell->SetValue(times[r]);
        // The same time as LibreOffice's plain number: the fraction of the day.
        TCell *raw = sheet->Cells().GetCell(r, 1);
        raw->SetFormatStringIndex(file.Workbook().FormatStrings().AddFormat(QStringLiteral("0.0000")));
        raw->SetValue(times[r]);
    }
    const QString path = folder.file(QStringLiteral("termine.xls"));
    file.SaveAs(path);
    QFile csv(convert(path, QStringLiteral("csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().replace("\r", "").trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    for (int r = 0; r < 3; ++r) {
        const QList<QByteArray> fields = lines[r].split(',');
        ASSERT_EQ(fields.size(), 2) << lines[r].constData();
        // LibreOffice writes the time in its own locale's form.
        QTime shown;
        for (const char *form : {"hh:mm:ss AP", "hh:mm:ss", "hh:mm"})
            if (!shown.isValid())
                shown = QTime::fromString(QString::fromLatin1(fields[0]), QLatin1String(form));
        EXPECT_EQ(shown, times[r]) << fields[0].constData();
        EXPECT_NEAR(fields[1].toDouble(), times[r].msecsSinceStartOfDay() / 86400000.0, 1e-6) << fields[1].constData();
    }
    // Our reader gives back the time of the day, on no day of its own.
    TXLSFile read;
    read.OpenFile(path);
    for (int r = 0; r < 3; ++r) {
        const QVariant back = read.Workbook().Sheets().Item(0)->Cells().GetCell(r, 0)->Value();
        EXPECT_EQ(back.toDateTime().time(), times[r]) << r;
        EXPECT_EQ(DateTimeToSerial(back), DateTimeToSerial(times[r])) << r;
    }
}
