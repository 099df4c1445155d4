/*
 * Saves workbooks as .xls and lets independent readers judge the result: xlrd, olefile and
 * msoffcrypto in Python scripts, and libfreexl called directly. All but one of the fixture tests
 * start from the same sample workbook, save it and compare what comes back with the values that
 * were set. Rows and columns count from 0, so the key "1,2" in the xlrd dump is the cell reached
 * by GetCell(1, 2), which A1 notation calls C2. The rest covers date serials, a full disk, refused
 * saves and saving to a stream.
 */
#include "ExternalTools.h"
#include "SmallDisk.h"
#include "TestFiles.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSRegional.h"
#include "platform/workbook/XLSText.h"
#include "platform/workbook/XLSWorkbook.h"
#include "platform/workbook/XLSWriter.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <freexl.h>
#include <gtest/gtest.h>

using namespace xls;
using namespace workbooktest;

namespace {
// Reads a workbook with xlrd and prints what the tests look at as JSON.
const char *kXlrdDump = R"PY(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
out = {'sheets': []}
for sh in book.sheets():
    cells = {}
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            fmt = book.format_map[xf.format_key].format_str
            value = cell.value
            if cell.ctype == xlrd.XL_CELL_DATE:
                value = list(xlrd.xldate_as_tuple(value, book.datemode))
            cells['%d,%d' % (r, c)] = {'type': cell.ctype, 'value': value, 'weight': font.weight,
                                       'fill': xf.background.pattern_colour_index, 'pattern': xf.background.fill_pattern,
                                       'format': fmt, 'font': font.name, 'wrap': xf.alignment.text_wrapped,
                                       'halign': xf.alignment.hor_align}
    out['sheets'].append({'name': sh.name, 'cells': cells,
        'widths': {str(k): v.width for k, v in sh.colinfo_map.items()},
        'heights': {str(k): v.height for k, v in sh.rowinfo_map.items()},
        'merged': [list(m) for m in sh.merged_cells],
        'links': [[h.frowx, h.fcolx, h.type, h.url_or_path or h.textmark] for h in sh.hyperlink_list],
        'notes': {'%d,%d' % k: [n.author, n.text] for k, n in sh.cell_note_map.items()},
        'runs': {'%d,%d' % k: [[p, book.font_list[f].weight] for p, f in v] for k, v in sh.rich_text_runlist_map.items()},
        'frozen': [sh.panes_are_frozen, sh.horz_split_pos, sh.vert_split_pos]})
out['names'] = [[n.name, n.scope, list(n.area2d()[1:])] for n in book.name_obj_list if not n.builtin]
print(json.dumps(out))
)PY";

// Runs the script above with the workbook's path as sys.argv[1]. The script opens the file with
// formatting_info=True because xlrd otherwise does not load the fonts, cell formats and merged
// ranges it prints. Empty cells are left out of the dump. The script prints only at its end, so a
// run that fails earlier gives an empty object besides the failed expectation.
QJsonObject xlrdDump(const QString &path)
{
    const ToolResult r = runPython(QString::fromLatin1(kXlrdDump), {path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return QJsonDocument::fromJson(r.out).object();
}

class Writer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These settings are fixed because expected values rest on them: 40 pixels are 30 points
        // only at 96 pixels per inch.
        SetRegionalSettings(TRegionalSettings::English());
        SetScreenPixelsPerInch(96);
        file.SetListSeparator(',');
    }

    // The checks below depend on this layout. The cells run from row 0 to row 8 and from column 0
    // to column 3, which gives the 9 rows and 4 columns expected from FreeXL; a cell added outside
    // that area changes those numbers.
    void fill()
    {
        TSheet *sheet = file.Workbook().Sheets().Item(0);
        TCells &cells = sheet->Cells();
        const char *captions[] = {"Artikel", "Menge", "Preis", "Datum"};
        for (int c = 0; c < 4; ++c) {
            TCell *cell = cells.GetCell(0, c);
            cell->SetValue(QString::fromLatin1(captions[c]));
            cell->SetFontBold(true);
            cell->SetFillPattern(xlPatternSolid);
            cell->SetFillPatternBGColorIndex(15);
        }
        // The dash lies outside Latin-1, so this text cannot be stored with one byte per
        // character.
        cells.GetCell(1, 0)->SetValue(QStringLiteral("Schraube M4 – verzinkt"));
        cells.GetCell(1, 1)->SetValue(12);
        TCell *price = cells.GetCell(1, 2);
        // The format text is registered with the workbook first; the cell is then given only the
        // index that comes back.
        price->SetFormatStringIndex(file.Workbook().FormatStrings().AddFormat(QStringLiteral("#,##0.00 \"EUR\"")));
        price->SetValue(1234.5);
        cells.GetCell(1, 3)->SetValue(QDate(2024, 1, 1));
        TCell *wrapped = cells.GetCell(2, 0);
        // With 9001 characters the text is larger than the 8224 bytes a BIFF8 record can hold, so
        // it has to go on in CONTINUE records. The different last letter shows that the end of the
        // text survives.
        wrapped->SetValue(QString(9000, QLatin1Char('x')) + QStringLiteral("ä"));
        wrapped->SetWrap(true);
        wrapped->SetHAlign(xlHAlignRight);
        cells.GetCell(2, 1)->SetValue(true);
        TCell *sum = cells.GetCell(3, 1);
        sum->SetFormula("SUM(B2:B3)*2");
        // The result is supplied by hand. xlrd does not calculate formulas, so it reports this
        // stored 26.
        sum->SetValue(26);
        sheet->Columns().GetColumn(0)->SetWidthPx(200);
        sheet->Rows().GetRow(2)->SetHeightPx(40);
        sheet->Ranges().AddFromA1Ref("A6:C7")->MergeCells();
        cells.GetCell(4, 0)->SetHyperlink(QStringLiteral("https://example.org/katalog"));
        cells.GetCell(4, 1)->SetHyperlink(QStringLiteral("Sheet1!A1"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString png = folder.file(QStringLiteral("bild.png"));
        picture.save(png);
        sheet->Images().Add(png, 5, 1);
        sheet->CellComments().Comment(1, 1)->Assign(QStringLiteral("Bitte prüfen"), QStringLiteral("Anna"), QByteArray(), true);
        TCell *rich = cells.GetCell(8, 0);
        rich->SetValue(QStringLiteral("fett und normal"));
        // Positions count from 1 and include the end, so 1-4 covers the word "fett".
        rich->SetRichFormat("1-4(style:b;);");
        TRange *named = sheet->Ranges().AddFromA1Ref("B2:B3");
        named->SetName(QStringLiteral("Mengen"));
        sheet->Freeze(1, 0);
        // This is a byte string, not a QString. Byte E4 has to come back as ä, its meaning in
        // Latin-1 and Windows-1252; as UTF-8 it would be invalid.
        file.Workbook().Sheets().Add(QStringLiteral("Zweite Seite"))->Cells().GetCell(0, 0)->SetValue(QByteArray("8bit \xE4"));
    }

    testsupport::TempFolder folder;
    TXLSFile file;
};
} // namespace

TEST(XLSWriterDates, SerialsOfThe1900System)
{
    // Counts days from 30 December 1899 and adds the elapsed part of the day, out of 86400000
    // milliseconds: noon gives 0.5. DateSerialForWorkbook turns this count into the one the file
    // uses.
    auto serial = [](const QDateTime &dt) { return DateSerialForWorkbook(QDate(1899, 12, 30).daysTo(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0); };
    EXPECT_EQ(serial(QDateTime(QDate(1899, 12, 30), QTime(12, 0))), 0.5);
    // The day before 1 January 1900 is the format's day 0.
    EXPECT_EQ(serial(QDateTime(QDate(1899, 12, 31), QTime(0, 0))), 0);
    // The plain count is 1.5 here and drops to 0.5, the same serial as noon on the day before.
    EXPECT_EQ(serial(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), 0.5);
    EXPECT_EQ(serial(QDateTime(QDate(1900, 1, 1), QTime(0, 0))), 1);
    // 28 February 1900 is day 60 of the plain count and becomes 59, while 1 March is day 61 and
    // stays 61. Serial 60 is left free because the 1900 system counts a 29 February 1900 that
    // never existed.
    EXPECT_EQ(serial(QDateTime(QDate(1900, 2, 28), QTime(0, 0))), 59);
    EXPECT_EQ(serial(QDateTime(QDate(1900, 3, 1), QTime(0, 0))), 61);
    EXPECT_EQ(serial(QDateTime(QDate(2024, 1, 1), QTime(12, 0))), 45292.5);
}

TEST_F(Writer, AFullDiskLeavesTheOldFileAndNoEmptyOne)
{
    testsupport::SmallDisk disk(1);
    // Without the mounted disk nothing can be shown, so the test is skipped and not failed.
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs can only be mounted as root";
    fill();
    const QString old = disk.folder() + QStringLiteral("alt.xls");
    file.SaveAs(old);
    const QByteArray before = testsupport::readFile(old);
    // If this were empty, the comparison at the end would also pass for a file that had been lost.
    ASSERT_FALSE(before.isEmpty());
    disk.fill(0);
    // Covers both ways to fail: replacing an existing file and creating a new one.
    for (const QString &name : {QStringLiteral("alt.xls"), QStringLiteral("neu.xls")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_ANY_THROW(file.SaveAs(disk.folder() + name));
    }
    EXPECT_EQ(testsupport::readFile(old), before);
    // Besides the filler only the old workbook may remain, so a failed save must leave neither an
    // empty neu.xls nor a temporary file.
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files), (QStringList{QStringLiteral("alt.xls"), QStringLiteral("fuellung")}));
}

TEST_F(Writer, XlrdReadsWhatWasWritten)
{
    fill();
    const QString path = folder.file(QStringLiteral("export.xls"));
    file.SaveAs(path);
    const QJsonObject dump = xlrdDump(path);
    const QJsonArray sheets = dump.value("sheets").toArray();
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject first = sheets[0].toObject();
    EXPECT_EQ(first.value("name").toString(), QStringLiteral("Sheet1"));
    EXPECT_EQ(sheets[1].toObject().value("name").toString(), QStringLiteral("Zweite Seite"));
    const QJsonObject cells = first.value("cells").toObject();
    const QJsonObject header = cells.value("0,0").toObject();
    EXPECT_EQ(header.value("value").toString(), QStringLiteral("Artikel"));
    // 700 is the font weight for bold and 400 the one for normal text. The first and last captions
    // are checked, and a plain cell is checked for 400.
    EXPECT_EQ(header.value("weight").toInt(), 700);
    EXPECT_EQ(header.value("pattern").toInt(), 1);
    // Colour numbers in the file start their palette at 8, so entry 15, counted from 1, is 8 + 14
    // = 22.
    EXPECT_EQ(header.value("fill").toInt(), 22); // silver
    EXPECT_EQ(cells.value("0,3").toObject().value("weight").toInt(), 700);
    EXPECT_EQ(cells.value("1,0").toObject().value("value").toString(), QStringLiteral("Schraube M4 – verzinkt"));
    EXPECT_EQ(cells.value("1,0").toObject().value("weight").toInt(), 400);
    EXPECT_EQ(cells.value("1,1").toObject().value("value").toDouble(), 12);
    const QJsonObject price = cells.value("1,2").toObject();
    EXPECT_EQ(price.value("value").toDouble(), 1234.5);
    EXPECT_EQ(price.value("format").toString(), QStringLiteral("#,##0.00 \"EUR\""));
    const QJsonObject date = cells.value("1,3").toObject();
    // xlrd's type 3 is a date and type 4, further down, a boolean. The file stores a date as a
    // plain number, and xlrd recognises it by the cell's number format. The test sets no format,
    // so setting a QDate value has to bring one along; otherwise the type would be 2, a number.
    EXPECT_EQ(date.value("type").toInt(), 3);
    EXPECT_EQ(date.value("value").toArray(), (QJsonArray{2024, 1, 1, 0, 0, 0}));
    const QJsonObject wrapped = cells.value("2,0").toObject();
    EXPECT_EQ(wrapped.value("value").toString(), QString(9000, QLatin1Char('x')) + QStringLiteral("ä"));
    EXPECT_EQ(wrapped.value("wrap").toInt(), 1);
    // 3 is the file format's code for right alignment.
    EXPECT_EQ(wrapped.value("halign").toInt(), 3);
    EXPECT_EQ(cells.value("2,1").toObject().value("type").toInt(), 4);
    EXPECT_EQ(cells.value("3,1").toObject().value("value").toDouble(), 26);
    // The expected width comes from the library's own conversion functions, so this shows that the
    // column's width reaches the file, not how 200 pixels are converted.
    EXPECT_EQ(first.value("widths").toObject().value("0").toInt(), ColumnCharsToWidthUnits(PixelsToColumnChars(200)));
    // Heights are stored in twentieths of a point: 40 pixels * 72 / 96 = 30 points, and 30 * 20 =
    // 600.
    EXPECT_EQ(first.value("heights").toObject().value("2").toInt(), 600);
    // xlrd gives the first row, the row after the last, and the same for columns. A6:C7 covers
    // rows 5 to 6 and columns 0 to 2, hence 5, 7, 0, 3.
    EXPECT_EQ(first.value("merged").toArray(), (QJsonArray{QJsonArray{5, 7, 0, 3}}));
    const QJsonArray links = first.value("links").toArray();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].toArray(), (QJsonArray{4, 0, "url", "https://example.org/katalog"}));
    // A target without a scheme is written as a place in the workbook, not as a URL.
    EXPECT_EQ(links[1].toArray(), (QJsonArray{4, 1, "workbook", "Sheet1!A1"}));
    // The sample sets no value in this cell; the link's address has become its text.
    EXPECT_EQ(cells.value("4,0").toObject().value("value").toString(), QStringLiteral("https://example.org/katalog"));
    EXPECT_EQ(sheets[1].toObject().value("cells").toObject().value("0,0").toObject().value("value").toString(),
              QStringLiteral("8bit ä"));
    // The note's text in the file begins with the author and a line break, although author and
    // text were passed separately.
    EXPECT_EQ(first.value("notes").toObject().value("1,1").toArray(),
              (QJsonArray{"Anna", QStringLiteral("Anna:\nBitte prüfen")}));
    EXPECT_EQ(cells.value("8,0").toObject().value("value").toString(), QStringLiteral("fett und normal"));
    // Each run is a start position counted from 0 and the weight from there on: bold from 0,
    // normal again from 4, just behind "fett".
    EXPECT_EQ(first.value("runs").toObject().value("8,0").toArray(), (QJsonArray{QJsonArray{0, 700}, QJsonArray{4, 400}}));
    // The panes are frozen, with one row above the split and no column beside it, as Freeze(1, 0)
    // asked.
    EXPECT_EQ(first.value("frozen").toArray(), (QJsonArray{1, 1, 0}));
    // Scope -1 means that the name is valid in the whole workbook. The script cuts off the first
    // item of area2d() because it is a sheet object, which JSON cannot hold. B2:B3 is left as rows
    // 1 up to 3 and columns 1 up to 2, both ends exclusive.
    EXPECT_EQ(dump.value("names").toArray(), (QJsonArray{QJsonArray{"Mengen", -1, QJsonArray{1, 3, 1, 2}}}));

    // The picture: one PNG blob in the drawing group, and the sheet's drawing with a picture shape.
    const ToolResult pictures = runPython(QStringLiteral(
        "import sys, struct, olefile\n"
        "data = olefile.OleFileIO(sys.argv[1]).openstream('Workbook').read()\n"
        "at, group, drawings, objs = 0, b'', 0, []\n"
        "while at + 4 <= len(data):\n"
        "    t, n = struct.unpack_from('<HH', data, at)\n"
        "    body = data[at + 4:at + 4 + n]\n"
        "    if t == 0xEB: group += body\n"
        "    if t == 0xEC: drawings += 1\n"
        "    if t == 0x5D: objs.append(struct.unpack_from('<H', body, 4)[0])\n"
        "    at += 4 + n\n"
        "print(group.count(b'\\x89PNG'), drawings, sorted(objs))\n"), {path});
    ASSERT_EQ(pictures.exitCode, 0) << pictures.err.constData();
    // The script steps through the Workbook stream record by record: two bytes of type, two of
    // length, then the body. It joins the drawing group's bodies before counting, so a PNG
    // signature split between two records is still found. Object type 8 is the picture and 25 the
    // cell note.
    EXPECT_EQ(pictures.out.trimmed(), QByteArray("1 3 [8, 25]"));
}

TEST_F(Writer, FreexlOpensTheFile)
{
    fill();
    // libfreexl 1.0 loses its place in the string table behind a string continued over two
    // CONTINUE records (xlrd reads those); one continuation is enough here.
    file.Workbook().Sheets().Item(0)->Cells().GetCell(2, 0)->SetValue(QString(5000, QLatin1Char('x')));
    const QString path = folder.file(QStringLiteral("freexl.xls"));
    file.SaveAs(path);
    const void *handle = nullptr;
    ASSERT_EQ(freexl_open(path.toLocal8Bit().constData(), &handle), FREEXL_OK);
    unsigned int sheets = 0;
    ASSERT_EQ(freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets), FREEXL_OK);
    EXPECT_EQ(sheets, 2u);
    // Dimensions and cell values below refer to the sheet selected here; index 0 is the first one.
    ASSERT_EQ(freexl_select_active_worksheet(handle, 0), FREEXL_OK);
    unsigned int rows = 0;
    unsigned short columns = 0;
    ASSERT_EQ(freexl_worksheet_dimensions(handle, &rows, &columns), FREEXL_OK);
    EXPECT_EQ(rows, 9u);
    EXPECT_EQ(columns, 4);
    FreeXL_CellValue value;
    ASSERT_EQ(freexl_get_cell_value(handle, 0, 0, &value), FREEXL_OK);
    EXPECT_STREQ(value.value.text_value, "Artikel");
    ASSERT_EQ(freexl_get_cell_value(handle, 1, 2, &value), FREEXL_OK);
    EXPECT_EQ(value.value.double_value, 1234.5);
    ASSERT_EQ(freexl_get_cell_value(handle, 2, 0, &value), FREEXL_OK);
    EXPECT_EQ(strlen(value.value.text_value), 5000u);
    ASSERT_EQ(freexl_get_cell_value(handle, 1, 3, &value), FREEXL_OK);
    // FreeXL hands a date over as text in year-month-day form, so the text member is compared, not
    // the number.
    EXPECT_EQ(value.type, FREEXL_CELL_DATE);
    EXPECT_STREQ(value.value.text_value, "2024-01-01");
    freexl_close(handle);
}

TEST_F(Writer, PasswordProtectedFileDecryptsWithTheSamePassword)
{
    fill();
    // This copy is the yardstick for size: the workbook does not change between the saves, so the
    // difference in length comes from the protection alone.
    const QString unprotected = folder.file(QStringLiteral("unprotected.xls"));
    file.SaveAs(unprotected);
    // The system's salt, and one whose cipher stream once made the filler behind the last record
    // read as a FILEPASS record: the decrypted copy came out longer than the stream.
    const QByteArray salts[] = {QByteArray(), QByteArray::fromHex("40afad0df4bbaf0fc23c1a6ced38de6faf34d444036b899f7489936a3b628a20")};
    // The random source is shared by the whole process. The guard resets it even when an ASSERT
    // leaves the test early.
    const auto back = qScopeGuard([] { SetFilePassRandom({}); });
    for (const QByteArray &salt : salts) {
        SCOPED_TRACE(salt.toHex().constData());
        // The empty salt has to stay first in the list: it installs nothing, and no pass of the
        // loop removes a source set before it. A given salt needs at least the 32 bytes that are
        // copied; this one has exactly 32.
        if (!salt.isEmpty())
            SetFilePassRandom([salt](std::array<quint8, 32> &r) { memcpy(r.data(), salt.constData(), r.size()); });
        const QString path = folder.file(QStringLiteral("secret.xls"));
        file.SaveAsProtected(path, QStringLiteral("Geheim123"));
        const QString plain = folder.file(QStringLiteral("plain.xls"));
        const ToolResult r = runPython(QStringLiteral(
            "import sys, msoffcrypto, olefile\n"
            "f = msoffcrypto.OfficeFile(open(sys.argv[1], 'rb'))\n"
            "print(f.is_encrypted())\n"
            "f.load_key(password=sys.argv[2])\n"
            "f.decrypt(open(sys.argv[3], 'wb'))\n"
            "print(olefile.OleFileIO(sys.argv[3]).get_size('Workbook') - olefile.OleFileIO(sys.argv[4]).get_size('Workbook'))\n"),
            {path, QStringLiteral("Geheim123"), plain, unprotected});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        // The encrypted stream holds the unprotected one's records and its FILEPASS (4 + 54 bytes), nothing more.
        EXPECT_EQ(r.out.simplified(), QByteArray("True 58"));
        const QJsonObject dump = xlrdDump(plain);
        const QJsonObject cells = dump.value("sheets").toArray()[0].toObject().value("cells").toObject();
        EXPECT_EQ(cells.value("0,0").toObject().value("value").toString(), QStringLiteral("Artikel"));
        EXPECT_EQ(cells.value("1,2").toObject().value("value").toDouble(), 1234.5);

        const ToolResult wrong = runPython(QStringLiteral(
            "import sys, msoffcrypto\n"
            "f = msoffcrypto.OfficeFile(open(sys.argv[1], 'rb'))\n"
            "f.load_key(password='falsch')\n"), {path});
        // load_key raises an exception for a wrong password, which ends the script with a non-zero
        // code. The same file was decrypted just before, so the file itself is not the cause.
        EXPECT_NE(wrong.exitCode, 0);
    }
}

TEST_F(Writer, RefusalsAndStreams)
{
    // Clear leaves no sheet at all, and saving such a workbook is refused with its own error code.
    file.Clear();
    testsupport::TempFolder folder2;
    try {
        file.SaveAs(folder2.file(QStringLiteral("empty.xls")));
        FAIL();
    } catch (const EXLSError &e) {
        EXPECT_EQ(e.ErrorCode(), EXLS_NOSHEETS);
    }
    file.Workbook().Sheets().Add(QStringLiteral("Liste"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    file.SaveToStream(buffer);
    // These eight bytes are the signature of an OLE compound file, the container of the .xls
    // format.
    EXPECT_TRUE(buffer.data().startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));
    // xlrd is given a path, so the stream's bytes go to disk first.
    const QString path = folder2.write(QStringLiteral("stream.xls"), buffer.data());
    const QJsonObject dump = xlrdDump(path);
    EXPECT_EQ(dump.value("sheets").toArray()[0].toObject().value("name").toString(), QStringLiteral("Liste"));

    // A formula too long for one record is refused, not written with a cut length.
    QByteArray formula = "1";
    for (int i = 0; i < 1000; ++i)
        formula += "+1";
    // The text is 1 followed by a thousand "+1", 2001 characters. This call stands outside
    // EXPECT_THROW: the formula has to be accepted here and refused only on saving.
    file.Workbook().Sheets().Item(0)->Cells().GetCell(0, 0)->SetFormula(formula);
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    EXPECT_THROW(file.SaveToStream(again), EXLSError);
}
