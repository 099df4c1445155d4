/*
 * Builds workbooks and damaged files and checks what the XLSX, ODS and XLS readers, and the zip
 * layer tested beside them, make of them. A test writes a file or a byte array, opens it, and then
 * takes rows through lies, or through readWithValues where the cell values are wanted beside the
 * texts. Table numbers follow the order of tables(), which namen makes visible. Two tests need an
 * installed LibreOffice and are skipped without it; the test of older XLS files changes the path
 * of a helper program, which is set outside the reader.
 */
#include "import/readers/MdbSourceReader.h"
#include "import/readers/WorkbookReaders.h"
#include "import/readers/ZipArchive.h"

#include "TestFiles.h"
#include "WorkbookFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace ferolt::import;
using namespace importtest;

namespace {

QString t8(const char *t) { return QString::fromUtf8(t); }

// Both lists are filled by the same callback, so nummern[i] is the sheet row of zeilen[i].
struct Blatt
{
    QList<QStringList> zeilen;
    QList<int> nummern;
};

// A failed read is recorded with EXPECT and the rows delivered up to then are returned. Callers
// therefore check the size with ASSERT before they index into the result.
Blatt lies(SourceReader &r, int tabelle, bool skipFirst = false)
{
    Blatt b;
    const SourceError e = r.read(tabelle, skipFirst, [&](int nr, const QStringList &z) {
        b.zeilen << z;
        b.nummern << nr;
        return true;
    });
    EXPECT_FALSE(e.failed()) << e.message.toStdString();
    return b;
}

// The position of a name in this list is the number that read, lies and dataRowCount take as the
// table.
QStringList namen(const SourceReader &r)
{
    QStringList n;
    for (const SourceTable &t : r.tables())
        n << t.name;
    return n;
}

// Column B of the prices sheet by the label in column A.
QHash<QString, QString> werte(SourceReader &r, int tabelle)
{
    QHash<QString, QString> w;
    // insert replaces an earlier entry, so a label that occurs twice keeps its last row. value()
    // gives an empty string where a row has no second cell.
    for (const QStringList &z : lies(r, tabelle).zeilen)
        w.insert(z.value(0), z.value(1));
    return w;
}

// Both parts are put into the XML as they are, without escaping. The two-argument arg replaces %1
// and %2 in one pass, so a percent sign within zeilen is not taken for a place marker.
QString tabelle(const QString &name, const QString &zeilen)
{
    return QStringLiteral("<table:table table:name=\"%1\">%2</table:table>").arg(name, zeilen);
}

// The text goes in unescaped; it has to be valid XML content already.
QString zelle(const QString &text) { return QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>").arg(text); }

} // namespace

TEST(XlsxReader, DisplayTextsAsTheCellsShowThem)
{
    testsupport::TempFolder ordner;
    const QString pfad = ordner.file(QStringLiteral("mappe.xlsx"));
    writeXlsxFixture(pfad);
    XlsxReader r;
    const SourceError e = r.open(pfad, {});
    ASSERT_FALSE(e.failed()) << e.message.toStdString();
    // "Leer" has no cell and is no table; the hidden sheet is one.
    EXPECT_EQ(namen(r), (QStringList{"Artikel", "Preise", "Versteckt"}));

    const QHash<QString, QString> w = werte(r, 1);
    // The expected texts follow German rules: "1.234,50" with grouping, "12,50%" with two places,
    // "00123" with the leading zeros of its format. The 13-digit EAN must not turn into exponent
    // notation, and truth values are -1 and 0.
    const struct
    {
        const char *label, *text;
    } faelle[] = {{"tausend", "1.234,50"}, {"prozent", "5%"},        {"prozent2", "12,50%"},
                  {"datum", "31.12.2024"}, {"nullen", "00123"},      {"ean", "4006381333931"},
                  {"bruch", "5,125"},      {"datum14", "31.12.2024"}, {"datum22", "31.12.2024 12:00"},
                  {"formel", "42"},        {"wahr", "-1"},           {"falsch", "0"}};
    for (const auto &f : faelle)
        EXPECT_EQ(w.value(QString::fromLatin1(f.label)), t8(f.text)) << f.label;
    // The empty third row is not delivered; the others keep their numbers.
    const Blatt preise = lies(r, 1);
    // The gap between 2 and 4 is the point: numbers are those of the sheet and are not counted up
    // over the delivered rows.
    EXPECT_EQ(preise.nummern.mid(0, 4), (QList<int>{1, 2, 4, 5}));
    // Workbook columns are captioned by their letters, where the CSV reader uses numbers.
    EXPECT_EQ(r.tables()[1].captions, (QStringList{"A", "B"}));

    // Headings in row 1 and data in rows 2 to 5: four data rows; row 3 has no EAN, row 4 its own.
    const Blatt artikel = lies(r, 0, true);
    ASSERT_EQ(artikel.zeilen.size(), 4);
    qint64 n = 0;
    // The count has to agree with the number of rows that read delivers for the same skipFirst.
    r.dataRowCount(0, true, n);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(artikel.zeilen[0], (QStringList{"1", t8("Größe 1 Müller"), "1,5", "4006381333931"}));
    EXPECT_EQ(artikel.zeilen[1].value(3), "");
    EXPECT_EQ(artikel.zeilen[2].value(3), "4006381333948");
    // Skipping the first row does not renumber the others; the first data row is still row 2.
    EXPECT_EQ(artikel.nummern, (QList<int>{2, 3, 4, 5}));
    // Sizes for the preview: column B set wide, row 2 high.
    const SourceTable &t = r.tables()[0];
    // The two sizes are addressed differently: columnWidths by a position from 0, so B is 1, and
    // rowHeights by the row number of the sheet, so row 2 is 2.
    ASSERT_GE(t.columnWidths.size(), 2);
    EXPECT_GT(t.columnWidths[1], 150);
    EXPECT_EQ(t.rowHeights.value(2), 40);
}

TEST(XlsxReader, InlineAndRichStringsAndBrokenFiles)
{
    testsupport::TempFolder ordner;
    // The literal is split after \x9F because the following "e" is a hexadecimal digit and would
    // be read as part of the escape. The last two cells of row 1 have no reference and take the
    // places after C1, that is D and E. There is no row 2.
    const QByteArray sheet =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Stra\xC3\x9F" "e</t></is></c>"
        "<c r=\"C1\" t=\"s\"><v>0</v></c><c t=\"e\"><v>#DIV/0!</v></c><c t=\"str\"><f>A1</f><v>Text</v></c></row>"
        "<row r=\"3\"><c r=\"B3\" t=\"d\"><v>2024-12-31T00:00:00</v></c></row></sheetData></worksheet>";
    // The runs of a rich string are joined into one text, with the leading blank that xml:space
    // preserves. The phonetic text in rPh must not be added to it.
    const QByteArray strings =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><r><t>fett</t></r><r><t xml:space=\"preserve\"> und normal</t></r>"
        "<rPh><t>FURIGANA</t></rPh></si></sst>";
    // The chart sheet comes first in the workbook. Its relationship type tells it from a
    // worksheet; it is no table, so "Eins" becomes table 0.
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Diagramm\" sheetId=\"2\" r:id=\"rId2\"/><sheet name=\"Eins\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet\" Target=\"chartsheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "</Relationships>";
    const QString pfad = ordner.file(QStringLiteral("inline.xlsx"));
    writeZip(pfad, {{QStringLiteral("xl/workbook.xml"), workbook},
                    {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                    {QStringLiteral("xl/sharedStrings.xml"), strings},
                    {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
    XlsxReader r;
    const SourceError e = r.open(pfad, {});
    ASSERT_FALSE(e.failed()) << e.message.toStdString();
    EXPECT_EQ(namen(r), (QStringList{"Eins"}));
    const Blatt b = lies(r, 0);
    ASSERT_EQ(b.zeilen.size(), 2);
    // A1 is the inline string, B1 does not exist and is filled in as empty, C1 is shared string 0,
    // the error cell D is empty, and E gives the stored result "Text" and not the formula.
    EXPECT_EQ(b.zeilen[0], (QStringList{t8("Straße"), "", "fett und normal", "", "Text"}));
    // An ISO date cell needs no number format to be shown as a date; its midnight is left out.
    EXPECT_EQ(b.zeilen[1].value(1), "31.12.2024");

    // Cut in half, a workbook is no zip any more.
    const QByteArray ganz = testsupport::readFile(pfad);
    XlsxReader kaputt;
    // The directory of a zip file stands at its end, so the first half has lost it.
    SourceError f = kaputt.open(ordner.write(QStringLiteral("halb.xlsx"), ganz.left(ganz.size() / 2)), {});
    EXPECT_EQ(f.kind, SourceErrorKind::Damaged);
    EXPECT_EQ(f.message, t8("Die Datei ist keine gültige Arbeitsmappe im Format .xlsx."));
    EXPECT_TRUE(kaputt.tables().isEmpty());

    // An office program's encrypted workbook is a compound file.
    f = kaputt.open(ordner.write(QStringLiteral("geheim.xlsx"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(1024, '\0')), {});
    // Behind the eight signature bytes there is nothing but zeros, so the head of the file is
    // enough to tell this case from a damaged workbook.
    EXPECT_EQ(f.kind, SourceErrorKind::Encrypted);
    EXPECT_EQ(f.message, t8("Die Arbeitsmappe ist mit einem Kennwort verschlüsselt und kann nicht gelesen werden. "
                           "Bitte speichern Sie sie ohne Kennwort."));
}

TEST(XlsxReader, Dates1904ColumnsAndBadReferences)
{
    testsupport::TempFolder ordner;
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><workbookPr date1904=\"1\"/><sheets>"
        "<sheet name=\"Eins\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // The two targets are written in different ways: "/xl/worksheets/sheet1.xml" counts from the
    // root of the package, "styles.xml" from the folder of the workbook.
    const QByteArray rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "</Relationships>";
    // The s of a cell is an index into cellXfs alone. If the entry in cellStyleXfs were counted as
    // well, s="1" would be the plain format and s="0" the date, just the wrong way round.
    const QByteArray styles =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    // Wraps the given row XML into a complete workbook. Each call writes the same m.xlsx, so a
    // returned path stands for the latest content and has to be opened before the next call.
    auto mappe = [&](const QByteArray &zellen) {
        const QString pfad = ordner.file(QStringLiteral("m.xlsx"));
        writeZip(pfad, {{QStringLiteral("_rels/.rels"),
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"r\" "
                         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
                        {QStringLiteral("xl/workbook.xml"), workbook},
                        {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                        {QStringLiteral("xl/styles.xml"), styles},
                        {QStringLiteral("xl/worksheets/sheet1.xml"),
                         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><cols><col min=\"1\" max=\"1\" width=\"20\" customWidth=\"1\"/></cols>"
                         "<sheetData>" + zellen + "</sheetData></worksheet>"}});
        return pfad;
    };
    XlsxReader r;
    // Z1 is the 26th column and AA1 the 27th, so the 24 columns between A and Z have to be filled
    // with empty cells. 44195 days after 1 January 1904 is 31 December 2024.
    SourceError e = r.open(mappe("<row r=\"1\"><c r=\"A1\"><v>7</v></c><c r=\"Z1\" s=\"1\"><v>44195</v></c><c r=\"AA1\" s=\"0\"><v>1</v></c></row>"), {});
    ASSERT_FALSE(e.failed()) << e.message.toStdString();
    QList<QStringList> z = lies(r, 0).zeilen;
    ASSERT_EQ(z.size(), 1);
    ASSERT_EQ(z[0].size(), 27);
    // Day 0 of the 1904 system is 1 January 1904.
    EXPECT_EQ(z[0][25], "31.12.2024");
    // The style with index 0 has no date format, so the 1 stays a number.
    EXPECT_EQ(z[0][26], "1");
    EXPECT_EQ(r.tables()[0].captions.mid(24), (QStringList{"Y", "Z", "AA"}));
    ASSERT_FALSE(r.tables()[0].columnWidths.isEmpty());
    // The width of 20 in the file is expected as 140, seven times the number.
    EXPECT_EQ(r.tables()[0].columnWidths[0], 140);

    // A shared string that is not there, or a cell reference that is none, makes the file damaged.
    for (const QByteArray &falsch : {QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>"),
                                     QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>x</v></c></row>"),
                                     QByteArray("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>"),
                                     QByteArray("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"),
                                     QByteArray("<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>")}) {
        // The workbook has no shared strings, so index 3 points nowhere and "x" is no index at
        // all. "1A" has its parts in the wrong order. XFE is one column past the last, XFD, which
        // is number 16384, and row 1048577 is one past the last row, 1048576. Each must fail in
        // open, before a row is delivered.
        e = r.open(mappe(falsch), {});
        EXPECT_EQ(e.kind, SourceErrorKind::Damaged) << falsch.constData();
    }
}

TEST(ZipArchive, OversizedEntriesAreRefusedBeforeInflating)
{
    testsupport::TempFolder ordner;
    // 4 GiB declared behind a few bytes.
    const QByteArray deflated("\x03\x00", 2);
    // The third argument is the size the entry declares, here 256 bytes short of 4 GiB, and the
    // fourth its check sum.
    const QByteArray riesig = rawZip(QStringLiteral("xl/workbook.xml"), deflated, 0xFFFFFF00u, 0);
    XlsxReader r;
    // openData takes the bytes from memory; the limits have to hold there just as for a file
    // opened by path.
    SourceError e = r.openData(riesig, {});
    EXPECT_EQ(e.kind, SourceErrorKind::TooLarge);
    EXPECT_EQ(e.message, t8("Die Datei ist beschädigt oder zu groß und wird nicht gelesen."));

    // Two megabytes of blanks deflate about 1,000 : 1.
    const QString pfad = ordner.file(QStringLiteral("bombe.xlsx"));
    writeZip(pfad, {{QStringLiteral("xl/workbook.xml"), QByteArray(2 << 20, ' ')}});
    e = r.open(pfad, {});
    EXPECT_EQ(e.kind, SourceErrorKind::TooLarge);

    ZipArchive zip;
    // Opening the archive succeeds. The ratio is judged when the entry is asked for, and nothing
    // is handed out then.
    ASSERT_FALSE(zip.open(testsupport::readFile(pfad), QStringLiteral(".xlsx")).failed());
    QByteArray bytes;
    EXPECT_EQ(zip.entry(QStringLiteral("xl/workbook.xml"), bytes).kind, SourceErrorKind::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
    // An entry that is not in the archive counts as damage of the file, not as NotFound.
    EXPECT_EQ(zip.entry(QStringLiteral("fehlt.xml"), bytes).kind, SourceErrorKind::Damaged);

    // 200 : 1 is allowed, more is not (the bytes are too few either way: damaged, not too large).
    ASSERT_FALSE(zip.open(rawZip(QStringLiteral("r.xml"), QByteArray("\x03\x00\x00", 3), 600, 0), QStringLiteral(".xlsx")).failed());
    EXPECT_EQ(zip.entry(QStringLiteral("r.xml"), bytes).kind, SourceErrorKind::Damaged);
    // 600 declared over three bytes is exactly 200 : 1, 601 is just above it. The stream itself
    // holds no data, so the first case passes the ratio and fails on its content.
    ASSERT_FALSE(zip.open(rawZip(QStringLiteral("r.xml"), QByteArray("\x03\x00\x00", 3), 601, 0), QStringLiteral(".xlsx")).failed());
    EXPECT_EQ(zip.entry(QStringLiteral("r.xml"), bytes).kind, SourceErrorKind::TooLarge);

    // More than 10,000 entries: refused when opened.
    QList<ZipEntry> viele;
    // The loop includes 10000 and makes 10,001 entries, the smallest number that is refused.
    for (int i = 0; i <= 10000; ++i)
        viele.append({QStringLiteral("e%1").arg(i), QByteArray("x"), true});
    const QString vielePfad = ordner.file(QStringLiteral("viele.xlsx"));
    writeZip(vielePfad, viele);
    EXPECT_EQ(zip.open(testsupport::readFile(vielePfad), QStringLiteral(".xlsx")).kind, SourceErrorKind::TooLarge);
    // One entry fewer is exactly 10,000, and that opens.
    viele.removeLast();
    writeZip(vielePfad, viele);
    EXPECT_FALSE(zip.open(testsupport::readFile(vielePfad), QStringLiteral(".xlsx")).failed());

    // A declared size smaller than the data: inflation stops there and the entry is damaged.
    const QByteArray text(300, 'x');
    QByteArray komprimiert(compressBound(uLong(text.size())), '\0');
    // compress2 reads the size of the buffer from laenge and writes the compressed length back to
    // it. compressBound gives room for the worst case, so the buffer is longer than the data and
    // must not be stored whole.
    uLongf laenge = uLongf(komprimiert.size());
    compress2(reinterpret_cast<Bytef *>(komprimiert.data()), &laenge, reinterpret_cast<const Bytef *>(text.constData()), uLong(text.size()), 9);
    // Raw deflate: without zlib's two-byte head and four-byte check.
    const QByteArray roh = komprimiert.mid(2, qsizetype(laenge) - 6);
    // A zip entry carries the CRC of its uncompressed bytes, so it is taken from text and not from
    // roh.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(text.constData()), uInt(text.size())));
    // The entry with its true size has to read first. This shows that roh and crc are right, so
    // that the next case differs in the declared size alone.
    ASSERT_FALSE(zip.open(rawZip(QStringLiteral("a.xml"), roh, 300, crc), QStringLiteral(".xlsx")).failed());
    ASSERT_FALSE(zip.entry(QStringLiteral("a.xml"), bytes).failed());
    EXPECT_EQ(bytes, text);
    ASSERT_FALSE(zip.open(rawZip(QStringLiteral("a.xml"), roh, 100, crc), QStringLiteral(".xlsx")).failed());
    // bytes still holds the 300 characters of the call before. The limit of 100 is kept only if
    // this call replaces them and stops inflating in time.
    zip.entry(QStringLiteral("a.xml"), bytes);
    EXPECT_LE(bytes.size(), 100);
}

TEST(OdsReader, RepeatsParagraphsAndCoveredCells)
{
    testsupport::TempFolder ordner;
    // The sheet has rows 1, 2 to 3 as one repeated row, 4 and 5, then an empty row repeated to the
    // end. The 1,020 empty cells after the sevens and the empty tail are formatting without
    // content and must neither widen nor lengthen the table.
    const QString erste = tabelle(
        QStringLiteral("Kunden"),
        QStringLiteral("<table:table-column table:number-columns-repeated=\"3\"/>"
                       "<table:table-row>%1%2</table:table-row>"
                       "<table:table-row table:number-rows-repeated=\"2\">"
                       "<table:table-cell office:value-type=\"float\" office:value=\"7\" table:number-columns-repeated=\"2\"><text:p>7</text:p></table:table-cell>"
                       "<table:table-cell table:number-columns-repeated=\"1020\"/></table:table-row>"
                       "<table:table-row><table:table-cell table:number-columns-spanned=\"2\" office:value-type=\"string\"><text:p>breit</text:p></table:table-cell>"
                       "<table:covered-table-cell office:value-type=\"string\"><text:p>verdeckt</text:p></table:covered-table-cell>"
                       "<table:table-cell office:value-type=\"string\"><text:p>zwei</text:p><text:p>Zeilen<text:s text:c=\"3\"/>mit<text:tab/>Tab"
                       "<text:line-break/><text:span>Span</text:span> <text:a>Link</text:a></text:p>"
                       "<office:annotation><text:p>Notiz</text:p></office:annotation></table:table-cell></table:table-row>"
                       "<table:table-row><table:table-cell office:value-type=\"percentage\" office:value=\"0.05\"><text:p>5 %</text:p></table:table-cell>"
                       "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"><text:p>WAHR</text:p></table:table-cell>"
                       "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"false\"><text:p>FALSCH</text:p></table:table-cell></table:table-row>"
                       "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>")
            .arg(zelle(t8("Müller")), zelle(QStringLiteral("Ort"))));
    const QString pfad = ordner.file(QStringLiteral("mappe.ods"));
    // The sheet without rows stands between two filled ones, so it shows whether the third keeps
    // its number 2.
    writeOds(pfad, erste + tabelle(QStringLiteral("Leer"), QString()) + tabelle(QStringLiteral("Dritte"), QStringLiteral("<table:table-row>%1</table:table-row>").arg(zelle("x"))));
    OdsReader r;
    // The repeated empty row stands for a billion cells: a reader that made them rows would hold
    // gigabytes; the filled rows alone come.
    const SourceError e = r.open(pfad, {});
    ASSERT_FALSE(e.failed()) << e.message.toStdString();
    const Blatt b = lies(r, 0);
    // Every sheet a table, the empty one too.
    EXPECT_EQ(namen(r), (QStringList{"Kunden", "Leer", "Dritte"}));
    ASSERT_EQ(b.zeilen.size(), 5);
    // Three columns come from the widest rows with content, 4 and 5. Counting the repeated empty
    // cells would give 1,022.
    EXPECT_EQ(r.tables()[0].columnCount, 3);
    EXPECT_EQ(b.zeilen[0], (QStringList{t8("Müller"), "Ort", ""}));
    EXPECT_EQ(b.zeilen[1], (QStringList{"7", "7", ""}));
    // A repeated row with content is delivered once for each repeat, with a number of its own: 2
    // and 3.
    EXPECT_EQ(b.nummern, (QList<int>{1, 2, 3, 4, 5}));
    // The covered cell keeps its place but its text is not shown. Paragraphs and the line break
    // element give a newline, text:s with c="3" gives three blanks, and the texts of span and link
    // are taken over. The annotation is no part of the cell text.
    EXPECT_EQ(b.zeilen[3], (QStringList{"breit", "", t8("zwei\nZeilen   mit\tTab\nSpan Link")}));
    // The percentage is given as the text stored in the file, with its blank. For truth values the
    // boolean-value attribute decides and not the word WAHR or FALSCH.
    EXPECT_EQ(b.zeilen[4], (QStringList{"5 %", "-1", "0"}));
    qint64 n = 0;
    r.dataRowCount(0, false, n);
    EXPECT_EQ(n, 5);
    // An empty sheet can be read like any other and simply delivers no row.
    EXPECT_TRUE(lies(r, 1).zeilen.isEmpty());
    EXPECT_EQ(lies(r, 2).zeilen, (QList<QStringList>{{"x"}}));
}

TEST(OdsReader, EncryptedAndDamagedFiles)
{
    testsupport::TempFolder ordner;
    OdsReader r;
    const QString geheim = ordner.file(QStringLiteral("geheim.ods"));
    writeOds(geheim, tabelle(QStringLiteral("A"), QString()), true);
    SourceError e = r.open(geheim, {});
    EXPECT_EQ(e.kind, SourceErrorKind::Encrypted);
    EXPECT_EQ(e.message, t8("Die Arbeitsmappe ist mit einem Kennwort verschlüsselt und kann nicht gelesen werden. "
                           "Bitte speichern Sie sie ohne Kennwort."));
    const QString gut = ordner.file(QStringLiteral("gut.ods"));
    writeOds(gut, tabelle(QStringLiteral("A"), QString()));
    const QByteArray ganz = testsupport::readFile(gut);
    // The closing record of a zip file is at least 22 bytes long, so cutting 30 bytes from the end
    // removes it.
    e = r.open(ordner.write(QStringLiteral("halb.ods"), ganz.left(ganz.size() - 30)), {});
    EXPECT_EQ(e.kind, SourceErrorKind::Damaged);
    EXPECT_EQ(e.message, t8("Die Datei ist keine gültige Arbeitsmappe im Format .ods."));
    e = r.open(ordner.write(QStringLiteral("text.ods"), "kein zip"), {});
    EXPECT_EQ(e.kind, SourceErrorKind::Damaged);
}

TEST(XlsReader, SheetsFormatsAndPasswords)
{
    testsupport::TempFolder ordner;
    const QString pfad = ordner.file(QStringLiteral("mappe.xls"));
    writeXlsFixture(pfad);
    XlsReader r;
    SourceError e = r.open(pfad, {});
    ASSERT_FALSE(e.failed()) << e.message.toStdString();
    EXPECT_EQ(namen(r), (QStringList{"Artikel", "Preise", "Lager"}));
    const Blatt artikel = lies(r, 0);
    // The heading row has one cell and is padded to the two columns of the sheet.
    EXPECT_EQ(artikel.zeilen, (QList<QStringList>{{"Bezeichnung", ""}, {t8("Größe Müller"), "10"}}));
    EXPECT_EQ(artikel.nummern, (QList<int>{1, 2}));
    const Blatt preise = lies(r, 1);
    // The values stand in column A of this sheet, so the first cells in row order show how each
    // format is applied.
    QStringList spalte;
    for (const QStringList &z : preise.zeilen)
        spalte << z.value(0);
    EXPECT_EQ(spalte, (QStringList{"5%", "31.12.2024", "1.234,50", "-1", "42"}));
    // Its one filled cell is in column C. The columns A and B before it still count, so captions
    // and cells keep the positions of the sheet.
    const Blatt lager = lies(r, 2);
    EXPECT_EQ(r.tables()[2].captions, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(lager.zeilen, (QList<QStringList>{{"", "", "Regal"}}));

    // The format's default password reads; one of the user's is asked for by kind.
    writeXlsFixture(pfad, QStringLiteral("VelvetSweatshop"));
    e = r.open(pfad, {});
    ASSERT_FALSE(e.failed()) << e.message.toStdString();
    EXPECT_EQ(r.tables().size(), 3);
    // Writes over the same file. The message is the one of the other formats, but the kind here is
    // PasswordRequired and not Encrypted, so a caller has to look at the kind to tell them apart.
    writeXlsFixture(pfad, QStringLiteral("geheim"));
    e = r.open(pfad, {});
    EXPECT_EQ(e.kind, SourceErrorKind::PasswordRequired);
    EXPECT_EQ(e.message, t8("Die Arbeitsmappe ist mit einem Kennwort verschlüsselt und kann nicht gelesen werden. "
                           "Bitte speichern Sie sie ohne Kennwort."));
    // The open before had filled three tables; a failed open must not leave them behind.
    EXPECT_TRUE(r.tables().isEmpty());

    e = r.open(ordner.write(QStringLiteral("text.xls"), "Nr;Name\n1;x\n"), {});
    EXPECT_EQ(e.kind, SourceErrorKind::Damaged);
    EXPECT_EQ(e.message, t8("Die Datei ist keine gültige Arbeitsmappe im Format .xls."));
    // mappe.xls is the file at pfad, by now the copy written with the password "geheim". Cut to
    // 1,600 bytes, it is expected as damaged and no longer as asking for a password.
    const QByteArray ganz = testsupport::readFile(ordner.file(QStringLiteral("mappe.xls")));
    e = r.open(ordner.write(QStringLiteral("halb.xls"), ganz.left(1600)), {});
    EXPECT_EQ(e.kind, SourceErrorKind::Damaged);
}

// LibreOffice reads but no longer saves BIFF5 ("MS Excel 95"), so the test writes such a file itself.
// The sheet an .xls workbook was saved on is known, the first of several selected ones; without a
// selected sheet the workbook library saves its first as selected.
TEST(XlsReader, TheSheetItWasSavedOnIsTheActiveOne)
{
    testsupport::TempFolder ordner;
    // gewaehlt names the sheets saved as selected; aktiv holds the expected flag for each sheet in
    // table order. With "Zweite" and "Dritte" selected, only the second flag is true.
    const struct
    {
        const char *name;
        QStringList gewaehlt;
        QList<bool> aktiv;
    } faelle[] = {{"second", {"Zweite"}, {false, true, false}},
                  {"second and third", {"Zweite", "Dritte"}, {false, true, false}},
                  {"first and third", {"Erste", "Dritte"}, {true, false, false}},
                  {"none", {}, {true, false, false}}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner.path() + QStringLiteral("/blaetter.xls");
        writeXlsSheets(pfad, {QStringLiteral("Erste"), QStringLiteral("Zweite"), QStringLiteral("Dritte")}, f.gewaehlt);
        // A new reader for each case, so that no flag can be left over from the file before.
        XlsReader r;
        ASSERT_FALSE(r.open(pfad, {}).failed());
        QList<bool> aktiv;
        for (const SourceTable &t : r.tables())
            aktiv << t.active;
        // Comparing the whole list checks both that the right sheet is marked and that no other
        // one is.
        EXPECT_EQ(aktiv, f.aktiv);
    }
}

TEST(XlsReader, OlderWorkbooksReadThroughFreexl)
{
    // The path is set outside the reader and lasts beyond it, so it is set before the first read,
    // changed for the last case and passed as an empty string at the end. FEROLT_XLS_READER has to
    // be defined as a string literal, because QStringLiteral accepts nothing else.
    setHelperPath(QStringLiteral("ferolt-xls-reader"), QStringLiteral(FEROLT_XLS_READER));
    XlsReader r;
    const SourceError e = r.openData(biff5Workbook(), {});
    ASSERT_FALSE(e.failed()) << e.message.toStdString();
    EXPECT_EQ(namen(r), (QStringList{"Alt", "Zweite"}));
    // libfreexl knows no number formats: the 5 % cell reads as its value.
    EXPECT_EQ(lies(r, 0).zeilen, (QList<QStringList>{{t8("Müller"), "0,05", "10"}}));
    EXPECT_EQ(lies(r, 1).zeilen, (QList<QStringList>{{"x"}}));

    // Cut short, libfreexl refuses it and the reader names it damaged.
    const QByteArray ganz = biff5Workbook();
    // A reader that has just read this workbook in full must refuse it without its last 700 bytes.
    EXPECT_EQ(r.openData(ganz.left(ganz.size() - 700), {}).kind, SourceErrorKind::Damaged);
    const SourceError ohneHandle = r.openData(biff5Workbook(true), {});
    EXPECT_EQ(ohneHandle.kind, SourceErrorKind::Damaged);
    EXPECT_EQ(ohneHandle.message, t8("Die Datei ist keine gültige Arbeitsmappe im Format .xls."));
    // The tables "Alt" and "Zweite" of the first openData are gone after the failed ones.
    EXPECT_TRUE(r.tables().isEmpty());

    // A file on which libfreexl once overran a buffer: the helper takes the fault, the program a German text.
    const SourceError kaputt = r.open(QStringLiteral(FEROLT_IMPORT_CORPUS "/xls/freexl_stapel.xls"), {});
    // Either outcome is accepted: tables, or a failure with the usual message. What has to hold is
    // that open returns and the test program goes on running.
    EXPECT_TRUE(kaputt.failed() || !r.tables().isEmpty());
    if (kaputt.failed())
        EXPECT_EQ(kaputt.message, t8("Die Datei ist keine gültige Arbeitsmappe im Format .xls."));

    // Without the helper the older workbook is named damaged, nothing is read in the program.
    setHelperPath(QStringLiteral("ferolt-xls-reader"), QStringLiteral("/nicht/da"));
    // The same bytes opened above, so the difference lies in the helper path alone.
    EXPECT_EQ(r.openData(biff5Workbook(), {}).kind, SourceErrorKind::Damaged);
    setHelperPath(QStringLiteral("ferolt-xls-reader"), QString());
}

// LibreOffice reads our BIFF5 file as we do.
TEST(LibreOffice, Excel95WorkbookAsLibreOfficeReadsIt)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    testsupport::TempFolder ordner;
    const QString xls = ordner.write(QStringLiteral("alt.xls"), biff5Workbook());
    QProcess p;
    // The profile inside the temporary folder keeps this run apart from the user's own profile and
    // from an office already running with it.
    p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("-env:UserInstallation=file://") + ordner.path() + QStringLiteral("/profil"),
                      QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), ordner.path() + QStringLiteral("/aus"), xls});
    // Waits up to three minutes. It is false as well if the program could not be started, and then
    // there is no CSV file to look at.
    ASSERT_TRUE(p.waitForFinished(180000));
    const QByteArray csv = testsupport::readFile(ordner.path() + QStringLiteral("/aus/alt.csv"));
    // The character set of the CSV file is left open, so "ü" may be two bytes of UTF-8 or the
    // single byte FC. The second cell is "5%" here, because LibreOffice applies the number format
    // that our reader does not get from libfreexl.
    EXPECT_TRUE(csv.startsWith(QStringLiteral("Müller,5%,10").toUtf8()) || csv.startsWith("M\xFCller,5%,10")) << csv.constData();
}

// A cell is a percentage where its format shows the number as one: a "%" of the first section,
// not one quoted, escaped, standing for a space or only in the negative section.
TEST(XlsxReader, APercentageFormatMarksTheValueItHolds)
{
    testsupport::TempFolder ordner;
    const QString pfad = ordner.file(QStringLiteral("prozente.xlsx"));
    // The first three formats have a percent sign in their first section. In the others it is
    // escaped by a backslash, quoted, the measure for a space after "_", the fill character after
    // "*", or in the negative section; the last format has none.
    const QStringList formate{"0%", "[Red]0.0%", "0.00%;[Red]-0.00%", "0\\%", "\"%\"0", "0_%", "0*%", "0;0%", "0.00"};
    writeFormattedNumbers(pfad, 0.5, formate);
    XlsxReader r;
    ASSERT_FALSE(r.open(pfad, {}).failed());
    // Hides the helper function of the same name for the rest of this test. The callback assigns
    // instead of appending, so this is the value list of one row.
    QStringList werte;
    ASSERT_FALSE(r.readWithValues(0, false, [&](int, const QStringList &, const QStringList &w) {
                      werte = w;
                      return true;
                  }).failed());
    // The mark is added to the value as the cell holds it: "0.5%" stands for the fraction 0.5,
    // shown as 50 %, and not for half a percent.
    EXPECT_EQ(werte, (QStringList{"0.5%", "0.5%", "0.5%", "0.5", "0.5", "0.5", "0.5", "0.5", "0.5"})) << formate.join(' ').toStdString();
}

// Files LibreOffice saved with English formats: number and date cells hand on the values they
// hold beside the texts they show, the hidden first sheet is marked and the saved-on one is known.
TEST(LibreOffice, NumberAndDateCellsHandOnTheirValuesAndTheHiddenSheetIsMarked)
{
    testsupport::TempFolder ordner;
    writeEnglishProducts(ordner.path() + QStringLiteral("/produkte.xlsx"));
    writeEnglishCustomers(ordner.path() + QStringLiteral("/kunden.xlsx"));
    // Gives the paths of the same workbook in three formats. An empty ODS path is taken as the
    // sign that there is no LibreOffice.
    const OfficeFiles produkte = savedByLibreOffice(ordner.path() + QStringLiteral("/produkte.xlsx"), ordner.path() + QStringLiteral("/lo"));
    if (produkte.ods.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    const OfficeFiles kunden = savedByLibreOffice(ordner.path() + QStringLiteral("/kunden.xlsx"), ordner.path() + QStringLiteral("/lo"));

    struct Fall
    {
        const char *art;
        // Makes Fall movable but not copyable, which is why the loop below takes each case by
        // reference.
        std::unique_ptr<SourceReader> leser;
        QString produkte, kunden;
        // The texts shown: the ODS file keeps the program's, the XLSX and XLS readers format by German rules.
        QStringList zeile, tage;
    };
    // The XLSX and XLS readers turn the separators into German ones but keep the order of the
    // format: 1 February 1980 under a month-first format reads "02.01.80", which looks like 2
    // January. The text alone is therefore not enough to get the date back.
    Fall faelle[] = {{"ods", std::make_unique<OdsReader>(), produkte.ods, kunden.ods, {"A-1", "Schraube", "2.500", "14.988", "22.48"},
                      {"02/01/80", "02/29/00", "01.02.1980", "29.02.2000"}},
                     {"xlsx", std::make_unique<XlsxReader>(), produkte.xlsx, kunden.xlsx, {"A-1", "Schraube", "2,500", "14,988", "22,48"},
                      {"02.01.80", "02.29.00", "01.02.1980", "29.02.2000"}},
                     {"xls", std::make_unique<XlsReader>(), produkte.xls, kunden.xls, {"A-1", "Schraube", "2,500", "14,988", "22,48"},
                      {"02.01.80", "02.29.00", "01.02.1980", "29.02.2000"}}};
    for (Fall &f : faelle) {
        SCOPED_TRACE(f.art);
        SourceReader &r = *f.leser;
        ASSERT_FALSE(r.open(f.produkte, {}).failed());
        ASSERT_EQ(namen(r), (QStringList{"Alt", "Artikel"}));
        // A hidden sheet is listed and keeps its number, so the visible one is table 1 in the
        // calls below.
        EXPECT_TRUE(r.tables().at(0).hidden);
        EXPECT_FALSE(r.tables().at(1).hidden);
        EXPECT_FALSE(r.tables().at(0).active);
        QList<QStringList> texte, werte;
        ASSERT_FALSE(r.readWithValues(1, true, [&](int, const QStringList &z, const QStringList &w) {
                          texte << z;
                          werte << w;
                          return true;
                      }).failed());
        ASSERT_EQ(texte.size(), 4);
        // The texts as the formats show them, the values as the cells hold them.
        EXPECT_EQ(texte.at(0), f.zeile);
        // Text cells have no value and give an empty string, so both lists keep the same
        // positions. The value has a decimal point and the full precision of the cell: 22.482
        // where the text shows 22,48.
        EXPECT_EQ(werte.at(0), (QStringList{"", "", "2.5", "14.988", "22.482"}));
        EXPECT_EQ(werte.at(1), (QStringList{"", "", "10", "2.17", "5.425"}));
        EXPECT_EQ(werte.at(2).mid(2, 2), (QStringList{"0.75", "1"}));
        // Reading without values gives the texts alone, as before.
        EXPECT_EQ(lies(r, 1, true).zeilen, texte);

        // The same reader goes on to the second workbook, whose tables replace those of the first.
        ASSERT_FALSE(r.open(f.kunden, {}).failed());
        QStringList tage, gezeigt, rabatte;
        ASSERT_FALSE(r.readWithValues(1, true, [&](int, const QStringList &z, const QStringList &w) {
                          gezeigt << z.value(4);
                          tage << w.value(4);
                          // Column 5 mixes both kinds of cell: "0.12%" is the fraction 0.12, that
                          // is 12 percent, while a plain "12" is the number itself. Whoever uses
                          // the value has to look for the mark before comparing or converting it.
                          rabatte << w.value(5);
                          return true;
                      }).failed());
        EXPECT_EQ(gezeigt, f.tage);
        // The values are ISO dates whatever the format shows, so rows 1 and 3 agree although their
        // texts are "02/01/80" and "01.02.1980" in the ODS file.
        EXPECT_EQ(tage, (QStringList{"1980-02-01", "2000-02-29", "1980-02-01", "2000-02-29"}));
        // A percentage cell hands on its fraction, marked as one; a plain number cell its number.
        EXPECT_EQ(rabatte, (QStringList{"0.12%", "0.125%", "12", "12.5"}));
    }
}
