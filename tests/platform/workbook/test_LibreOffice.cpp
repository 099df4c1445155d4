// Conversions by LibreOffice, run only where soffice is installed (ctest label "libreoffice").
#include "ExternalTools.h"
#include "TestFiles.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSPalette.h"
#include "platform/workbook/XLSReader.h"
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
// Empty when no soffice is found on the search path; the tests below take that as their sign to
// skip.
QString soffice() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

// Converts a file in its folder; the result has the same base name and the new extension.
QString convert(const QString &path, const QString &filter)
{
    // The output goes into a subfolder "out" beside the source, so a result with the source's own
    // extension cannot overwrite it. The profile folder lies beside the source too, which keeps
    // the run apart from the user's own LibreOffice settings and from an instance already running
    // on them.
    const QFileInfo info(path);
    const QString outDir = info.absolutePath() + QStringLiteral("/out");
    QDir().mkpath(outDir);
    const ToolResult r = runTool(soffice(), {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                             QStringLiteral("-env:UserInstallation=file://") + info.absolutePath() + QStringLiteral("/profile"),
                                             QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir, path});
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and so need a void
    // function. After a failed run the path is still returned, and the caller's next step meets a
    // file that may not be there.
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // A filter may carry a name and options after a colon, and the part before the first colon is
    // the extension: "xls:MS Excel 97" applied to out/quelle.ods gives out/out/quelle.xls.
    return outDir + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + filter.section(QLatin1Char(':'), 0, 0);
}

// Puts one of each feature the conversions must carry over on the first sheet: text, numbers, a
// formula, a merged block and a picture. The picture is written to picturePath first, because
// Images().Add takes a path, so the folder has to exist already.
void fill(TXLSFile &file, const QString &picturePath)
{
    TSheet *sheet = file.Workbook().Sheets().Item(0);
    TCells &cells = sheet->Cells();
    cells.GetCell(0, 0)->SetValue(QStringLiteral("Menge"));
    cells.GetCell(1, 0)->SetValue(3);
    cells.GetCell(2, 0)->SetValue(4);
    cells.GetCell(3, 0)->SetFormula("SUM(A2:A3)");
    // The formula's result, 3 + 4, is given by hand. It stands beside the formula and does not
    // replace it: both tests that use this sheet find SUM(A2:A3) again.
    cells.GetCell(3, 0)->SetValue(7);
    cells.GetCell(5, 0)->SetValue(QStringLiteral("Block"));
    // In zero-based terms A6:C7 is rows 5 to 6 and columns 0 to 2, so "Block" in cell (5, 0) sits
    // in the top left corner of the merged area.
    sheet->Ranges().AddFromA1Ref("A6:C7")->MergeCells();
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(picturePath);
    sheet->Images().Add(picturePath, 2, 1);
}
} // namespace

// Checks the conversion without our own reader: an xlsx file is a zip archive of XML parts, so a
// short Python script can look for the formula, the merged area and a media entry directly.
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
    // Stops here if the script failed, so that its error text is reported and not a comparison
    // with missing output.
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Python prints the three findings on one line separated by spaces, in the order formula,
    // merge, picture; a single False shows which one was lost.
    EXPECT_EQ(r.out.trimmed(), QByteArray("True True True"));
}

// Sends the workbook from our writer through LibreOffice to ods and back to xls, then opens the
// result with our reader. This tests the reader on records that our writer did not lay out.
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
    // The ods file already lies in "out", so this result goes to "out/out". It bears the name
    // quelle.xls like our own file, yet the two stay apart.
    const QString theirs = convert(ods, QStringLiteral("xls:MS Excel 97"));
    TXLSFile read;
    read.OpenFile(theirs);
    TSheet *sheet = read.Workbook().Sheets().Item(0);
    EXPECT_EQ(sheet->Cells().GetCell(0, 0)->Value().toString(), QStringLiteral("Menge"));
    EXPECT_EQ(sheet->Cells().GetCell(3, 0)->Value().toDouble(), 7);
    EXPECT_EQ(sheet->Cells().GetCell(3, 0)->Formula(), QByteArray("SUM(A2:A3)"));
    TRangeRect merged;
    // Cell (5, 1) is B6, inside A6:C7 but not its first cell, so the lookup has to test the whole
    // area and not just its corner.
    EXPECT_TRUE(sheet->FindMergedRectContainingCellCoord(5, 1, merged));
    EXPECT_EQ(sheet->Images().Count(), 1);
}

TEST(LibreOffice, AFixedDropDownListShowsEachItemOnItsOwn)
{
    if (soffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    testsupport::TempFolder folder;
    TXLSFile file;
    // The file's list separator differs on purpose from the '|' that parts the items in the call
    // below. The writer must therefore split the items by the separator it is handed.
    file.SetListSeparator(';');
    TSheet *sheet = file.Workbook().Sheets().Item(0);
    sheet->Cells().GetCell(0, 0)->SetValue(QStringLiteral("Farbe"));
    // \xFC is the single byte for ü in Latin-1, as the validation takes its items as 8-bit text.
    // The escape ends before the n, which is no hex digit.
    sheet->CellValidations().AddExplicitListValidation("rot|gr\xFCn|blau", '|', true, true, false, true, cveStop, {},
                                                       1, 9, 0, 0);
    const QString path = folder.file(QStringLiteral("farben.xls"));
    file.SaveAs(path);
    // In the ods file the rule is an XML attribute of content.xml, so its quotes are escaped
    // there. The script cuts out what stands between the brackets and unescapes it, or prints
    // "none" if there is no such rule.
    const QString ods = convert(path, QStringLiteral("ods"));
    // LibreOffice names each item of the list it read as a text of its own.
    const ToolResult r = runPython(QStringLiteral(
        "import sys, zipfile, re, html\n"
        "content = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode()\n"
        "m = re.search(r'cell-content-is-in-list\\((.*?)\\)\"', content)\n"
        "print(html.unescape(m.group(1)) if m else 'none')\n"),
        {ods});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Three quoted texts parted by semicolons prove three entries. Had the separators been lost on
    // the way, the list would show up as one long quoted text.
    EXPECT_EQ(QString::fromUtf8(r.out.trimmed()), QStringLiteral("\"rot\";\"grün\";\"blau\""));
    // Our own reader gives the items joined by the library separator again.
    TXLSFile read;
    // Set before the file is opened, to the same separator as in the writing file; the items below
    // are expected to be joined by it.
    read.SetListSeparator(';');
    read.OpenFile(path);
    const TCellValidations &back = read.Workbook().Sheets().Item(0)->CellValidations();
    // Item(0) is used next, so the test must end here if the validation was not read.
    ASSERT_EQ(back.Count(), 1);
    // What went in with '|' comes back with ';', and ü is again the one byte FC, not its two bytes
    // in UTF-8.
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
    // An ordinary time and both ends of the day: midnight has the serial number 0, which could be
    // mistaken for an empty value, and 23:59 lies just below the next whole day.
    const QTime times[] = {QTime(8, 30), QTime(0, 0), QTime(23, 59)};
    for (int r = 0; r < 3; ++r) {
        TCell *cell = sheet->Cells().GetCell(r, 0);
        // The format is set ahead of the value, so the time arrives in a cell that already has a
        // format of its own.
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
    // Trimming drops the last line end, which would otherwise yield a fourth, empty line after the
    // split.
    const QList<QByteArray> lines = csv.readAll().replace("\r", "").trimmed().split('\n');
    // The loop below indexes lines[r] and then fields[1], so both counts are asserted before use.
    ASSERT_EQ(lines.size(), 3);
    for (int r = 0; r < 3; ++r) {
        const QList<QByteArray> fields = lines[r].split(',');
        ASSERT_EQ(fields.size(), 2) << lines[r].constData();
        // LibreOffice writes the time in its own locale's form.
        QTime shown;
        // The forms are tried in turn until one fits. The 12-hour form reads "12:00:00 AM" as
        // midnight; a text without AM or PM fails it and falls through to the 24-hour forms. If
        // none fits, shown stays invalid and equals none of the expected times.
        for (const char *form : {"hh:mm:ss AP", "hh:mm:ss", "hh:mm"})
            if (!shown.isValid())
                shown = QTime::fromString(QString::fromLatin1(fields[0]), QLatin1String(form));
        EXPECT_EQ(shown, times[r]) << fields[0].constData();
        // A day has 86,400,000 milliseconds: 8:30 is 30,600,000 of them, or about 0.354167.
        EXPECT_NEAR(fields[1].toDouble(), times[r].msecsSinceStartOfDay() / 86400000.0, 1e-6) << fields[1].constData();
    }
    // Our reader gives back the time of the day, on no day of its own.
    TXLSFile read;
    read.OpenFile(path);
    for (int r = 0; r < 3; ++r) {
        const QVariant back = read.Workbook().Sheets().Item(0)->Cells().GetCell(r, 0)->Value();
        EXPECT_EQ(back.toDateTime().time(), times[r]) << r;
        // Comparing time() alone would miss a wrong date. The serial number counts days, so a day
        // added by the reader would show here as a difference of a whole number.
        EXPECT_EQ(DateTimeToSerial(back), DateTimeToSerial(times[r])) << r;
    }
}

namespace {
// Opens a workbook in LibreOffice through its UNO bridge (python3-uno) with the given password and
// prints the lines the checks below read: whether it opened, cell A1, and what the first sheet's
// protection accepts.
const char *kUnoProbe =
    "import sys, os, time, subprocess, uno\n"
    "from com.sun.star.beans import PropertyValue\n"
    "soffice, profile, path, password, sheetpw, wrongpw = sys.argv[1:7]\n"
    "pipe = 'ferolt%d' % os.getpid()\n"
    "proc = subprocess.Popen([soffice, '--headless', '--invisible', '--norestore', '--nologo',\n"
    "    '-env:UserInstallation=file://' + profile, '--accept=pipe,name=%s;urp;' % pipe])\n"
    "local = uno.getComponentContext()\n"
    "resolver = local.ServiceManager.createInstanceWithContext('com.sun.star.bridge.UnoUrlResolver', local)\n"
    "ctx = None\n"
    "for _ in range(240):\n"
    "    try:\n"
    "        ctx = resolver.resolve('uno:pipe,name=%s;urp;StarOffice.ComponentContext' % pipe)\n"
    "        break\n"
    "    except Exception:\n"
    "        time.sleep(0.5)\n"
    "desktop = ctx.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', ctx)\n"
    "def prop(name, value):\n"
    "    p = PropertyValue(); p.Name = name; p.Value = value; return p\n"
    "props = [prop('Hidden', True)]\n"
    "if password:\n"
    "    props.append(prop('Password', password))\n"
    "try:\n"
    "    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), '_blank', 0, tuple(props))\n"
    "except Exception:\n"
    "    doc = None\n"
    "if doc is None:\n"
    "    print('refused')\n"
    "else:\n"
    "    sheet = doc.Sheets.getByIndex(0)\n"
    "    print('opened', sheet.getCellByPosition(0, 0).getString())\n"
    "    print('protected', sheet.isProtected())\n"
    "    try:\n"
    "        sheet.unprotect(wrongpw); print('wrong accepted')\n"
    "    except Exception:\n"
    "        print('wrong refused')\n"
    "    try:\n"
    "        sheet.unprotect(sheetpw); print('right', not sheet.isProtected())\n"
    "    except Exception:\n"
    "        print('right refused')\n"
    "    doc.close(True)\n"
    "try:\n"
    "    desktop.terminate()\n"
    "except Exception:\n"
    "    pass\n"
    "proc.wait(60)\n";

// Convert() uses "csv" before the first colon as the extension and hands the whole text to
// LibreOffice. The options after the last colon begin with the character codes of comma (44) and
// double quote (34). The output has to be UTF-8 for "Geschützt" to match byte for byte.
const QString kCsvUtf8 = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76");

// Python may lack the uno module even where soffice is installed. In that case just the password
// probes are left out, and the CSV checks still run.
bool unoAvailable() { return runPython(QStringLiteral("import uno")).exitCode == 0; }

// Runs the script once and returns its lines: "refused" alone if the file did not open, otherwise
// four lines. The script tries the wrong sheet password before the right one, because the right
// one lifts the protection and would leave nothing to refuse.
QList<QByteArray> probe(const testsupport::TempFolder &folder, const QString &path, const QString &password,
                        const QString &sheetPassword, const QString &wrongPassword)
{
    // The arguments follow the order in which the script unpacks its six values, so an empty
    // password is passed as an empty argument and not dropped; the script then loads the file
    // without a Password property. It retries the connection up to 240 times at half-second steps,
    // about two minutes, while LibreOffice starts.
    const ToolResult r = runPython(QString::fromLatin1(kUnoProbe),
                                   {soffice(), folder.file(QStringLiteral("uno-profile")), path, password,
                                    sheetPassword, wrongPassword});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return QByteArray(r.out).replace("\r", "").trimmed().split('\n');
}

// A1 holds an umlaut, so that a wrong character set shows up as well as a wrong password. With 42
// below it, the CSV text of this sheet is "Geschützt" and "42" on two lines.
void fillProtected(TXLSFile &file, const QByteArray &sheetPassword)
{
    TSheet *sheet = file.Workbook().Sheets().Item(0);
    sheet->Cells().GetCell(0, 0)->SetValue(QStringLiteral("Geschützt"));
    sheet->Cells().GetCell(1, 0)->SetValue(42);
    sheet->Protect(sheetPassword);
}
} // namespace

// LibreOffice accepts the protection hash and the cipher of our files as Excel's own.
TEST(LibreOffice, ProtectedSheetsAndEncryptedWorkbooksOpenWithTheirPasswords)
{
    if (soffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    testsupport::TempFolder folder;
    // Fifteen characters, the most a sheet password holds. (LibreOffice hashes characters beyond
    // ASCII from UTF-8, Excel from the system code page: only ASCII means the same to both.)
    const QByteArray sheetPassword("Blatt-15Zeichen");
    // A protected sheet: the CSV conversion reads it, and LibreOffice's protection takes the
    // password and no other.
    {
        TXLSFile file;
        fillProtected(file, sheetPassword);
        const QString path = folder.file(QStringLiteral("blatt.xls"));
        file.SaveAs(path);
        QFile csv(convert(path, kCsvUtf8));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        EXPECT_EQ(csv.readAll().replace("\r", "").trimmed(), QByteArray("Geschützt\n42"));
        if (unoAvailable()) {
            // No password is needed to open this file, so that argument is empty. The wrong sheet
            // password differs from the right one just in the case of its first letter, so a check
            // that ignored case would be caught.
            const QList<QByteArray> lines = probe(folder, path, QString(), QString::fromLatin1(sheetPassword),
                                                  QStringLiteral("blatt-15Zeichen"));
            // The extra round brackets keep the commas of the list from being read as separators
            // of macro arguments.
            EXPECT_EQ(lines, (QList<QByteArray>{"opened Geschützt", "protected True", "wrong refused", "right True"}));
        }
    }
    // A protected workbook is enciphered with the format's default password, which LibreOffice
    // uses on its own: the CSV conversion needs no password.
    {
        TXLSFile file;
        fillProtected(file, sheetPassword);
        // This comes on top of the sheet's protection and has a password of its own, which the
        // conversion below is not given.
        file.Workbook().Protect("Mappe");
        const QString path = folder.file(QStringLiteral("mappe.xls"));
        file.SaveAs(path);
        QFile csv(convert(path, kCsvUtf8));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        EXPECT_EQ(csv.readAll().replace("\r", "").trimmed(), QByteArray("Geschützt\n42"));
    }
    // A workbook saved with a password of 15 characters opens with it and with no other.
    if (unoAvailable()) {
        TXLSFile file;
        fillProtected(file, sheetPassword);
        // Unlike the sheet password this one has a letter beyond ASCII, so the probe also shows
        // that both programs derive the same key from ö.
        const QString password = QStringLiteral("Kennwört15Zchn!");
        const QString path = folder.file(QStringLiteral("kennwort.xls"));
        file.SaveAsProtected(path, password);
        // Checked before LibreOffice starts: a file saved without the expected protection ends the
        // test here, instead of opening below with a meaningless success.
        ASSERT_EQ(TXLSReader::GetFileProtectionMethod(path), 10);
        EXPECT_EQ(probe(folder, path, password, QString::fromLatin1(sheetPassword), QStringLiteral("x")),
                  (QList<QByteArray>{"opened Geschützt", "protected True", "wrong refused", "right True"}));
        // The password differs in one letter, o for ö. The file must not open at all, so the
        // script does not reach the sheet and the two sheet passwords can stay empty.
        EXPECT_EQ(probe(folder, path, QStringLiteral("Kennwort15Zchn!"), QString(), QString()),
                  (QList<QByteArray>{"refused"}));
    }
}
