/*
 * Builds spreadsheet files for import tests in several ways: ZIP and ODS archives through libzip,
 * XLSX through libxlsxwriter, XLS through the xls classes, and two containers assembled byte by
 * byte. The functions share no state and can be called in any order; writers take a target path,
 * while rawZip and biff5Workbook return the bytes instead. The XLSX writers follow one path:
 * create a workbook, hang sheets and formats on it, then close it, which is when the file is
 * written. savedByLibreOffice takes such a finished file and has it saved again in three formats.
 * Errors detected here are thrown as std::runtime_error.
 */
#include "WorkbookFiles.h"

#include "platform/workbook/CompoundFile.h"
#include "platform/workbook/XLSCells.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSWorkbook.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <stdexcept>
#include <xlsxwriter.h>
#include <zip.h>

namespace importtest {

// Replaces whatever archive is at the path and adds the entries in list order. libzip reads the
// entry data only in zip_close, so a write error can surface there rather than when the entry is
// added.
void writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        throw std::runtime_error("zip_open");
    // zip_source_buffer gets 0 as its last argument, so libzip neither copies nor frees the data.
    // This list shares ownership of each buffer and must live until zip_close has run. Growing the
    // list moves the QByteArray objects but not the bytes they point to.
    QList<QByteArray> keep;
    for (const ZipEntry &e : entries) {
        keep << e.bytes;
        zip_source_t *s = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t i = zip_file_add(z, e.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        if (i < 0)
            throw std::runtime_error("zip_file_add");
        // The compression level 9 matters for deflated entries only; stored ones go in byte for
        // byte.
        zip_set_file_compression(z, zip_uint64_t(i), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(z) != 0)
        throw std::runtime_error("zip_close");
}

// Builds an archive with a single entry by hand, because libzip would compute size and checksum
// itself. declaredSize and crc are written unchecked into both headers, so a caller can declare
// values that do not match the data. The data must already be a raw deflate stream, as the method
// field is fixed at 8.
QByteArray rawZip(const QString &name, const QByteArray &deflated, quint32 declaredSize, quint32 crc)
{
    const QByteArray n = name.toUtf8();
    auto u16 = [](QByteArray &b, quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); };
    auto u32 = [](QByteArray &b, quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); };
    QByteArray out;
    u32(out, 0x04034b50);
    u16(out, 20), u16(out, 0), u16(out, 8), u16(out, 0), u16(out, 0);
    u32(out, crc), u32(out, quint32(deflated.size())), u32(out, declaredSize);
    u16(out, quint16(n.size())), u16(out, 0);
    out += n + deflated;
    // The end record needs the offset of the central directory, so it is taken before that is
    // appended. With a 5-byte name and 10 bytes of data it is 30 + 5 + 10 = 45.
    const quint32 central = quint32(out.size());
    u32(out, 0x02014b50);
    u16(out, 20), u16(out, 20), u16(out, 0), u16(out, 8), u16(out, 0), u16(out, 0);
    u32(out, crc), u32(out, quint32(deflated.size())), u32(out, declaredSize);
    u16(out, quint16(n.size())), u16(out, 0), u16(out, 0), u16(out, 0), u16(out, 0);
    // The second zero is the offset of the local header, which starts the output.
    u32(out, 0), u32(out, 0);
    out += n;
    // Measured after the name has been added, since the name counts as part of the directory: 46 +
    // 5 = 51 bytes for a 5-byte name.
    const quint32 centralSize = quint32(out.size()) - central;
    u32(out, 0x06054b50);
    u16(out, 0), u16(out, 0), u16(out, 1), u16(out, 1);
    u32(out, centralSize), u32(out, central);
    u16(out, 0);
    return out;
}

// Puts the given table markup into a minimal ODS frame. The text is inserted unescaped, so it must
// be well-formed XML and may use only the prefixes office, table and text, which the root element
// declares.
void writeOds(const QString &path, const QString &tables, bool encryptedManifest)
{
    // The flag only adds an encryption element to the entry for content.xml. The content itself is
    // written as plain XML either way.
    const QByteArray manifest =
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
                   "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
                   "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">") +
        (encryptedManifest ? QByteArray("<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" manifest:checksum=\"AAAA\">"
                                        "<manifest:algorithm manifest:algorithm-name=\"Blowfish CFB\" manifest:initialisation-vector=\"AAAA\"/>"
                                        "</manifest:encryption-data>")
                           : QByteArray()) +
        "</manifest:file-entry></manifest:manifest>";
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:spreadsheet>" +
        tables.toUtf8() + "</office:spreadsheet></office:body></office:document-content>";
    // OpenDocument wants mimetype as the first entry and uncompressed, so that the type can be
    // read at a fixed place in the file. Keep it at the head of this list.
    writeZip(path, {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", true},
                    {QStringLiteral("META-INF/manifest.xml"), manifest},
                    {QStringLiteral("content.xml"), content}});
}

// Writes four sheets: a product table, an empty sheet, a sheet of formatted values and a hidden
// one. Rows and columns in the library calls count from 0, so row 1 in the code is row 2 in the
// sheet.
void writeXlsxFixture(const QString &path)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *artikel = workbook_add_worksheet(wb, "Artikel");
    workbook_add_worksheet(wb, "Leer");
    lxw_worksheet *preise = workbook_add_worksheet(wb, "Preise");
    lxw_worksheet *versteckt = workbook_add_worksheet(wb, "Versteckt");
    // This works without activating another sheet because the first sheet is the active one by
    // default.
    worksheet_hide(versteckt);
    worksheet_write_string(versteckt, 0, 0, "verborgen", nullptr);

    // Headings in row 1, data in rows 2 to 5; row 3 has no EAN, row 4 has one.
    const char *koepfe[] = {"Nr", "Bezeichnung", "Preis", "EAN"};
    for (int c = 0; c < 4; ++c)
        worksheet_write_string(artikel, 0, lxw_col_t(c), koepfe[c], nullptr);
    worksheet_set_column(artikel, 1, 1, 30, nullptr);
    worksheet_set_row(artikel, 1, 30, nullptr);
    // The price is 1.5 times the row index, giving 1.5, 3, 4.5 and 6.
    for (int r = 1; r <= 4; ++r) {
        worksheet_write_number(artikel, lxw_row_t(r), 0, r, nullptr);
        worksheet_write_string(artikel, lxw_row_t(r), 1, QString::fromUtf8("Größe %1 Müller").arg(r).toUtf8().constData(), nullptr);
        worksheet_write_number(artikel, lxw_row_t(r), 2, 1.5 * r, nullptr);
    }
    worksheet_write_number(artikel, 1, 3, 4006381333931.0, nullptr);
    worksheet_write_number(artikel, 3, 3, 4006381333948.0, nullptr);

    // Each call adds a new format that belongs to the workbook and is released with it, so nothing
    // here frees it.
    auto fmt = [&](const char *code) {
        lxw_format *f = workbook_add_format(wb);
        format_set_num_format(f, code);
        return f;
    };
    // Sets the format by its built-in number instead of a code string, so a reader has to know the
    // meaning of the number itself.
    auto builtin = [&](int id) {
        lxw_format *f = workbook_add_format(wb);
        format_set_num_format_index(f, uint8_t(id));
        return f;
    };
    // Column A the label, B the value; row 3 stays empty.
    struct
    {
        // A null label marks a row that is left out but still counted.
        const char *label;
        // Dates are given as serial day numbers: 45657 is 31 December 2024, and the .5 in 45657.5
        // makes it noon. Percentages are fractions, so 0.05 shows as 5%.
        double value;
        lxw_format *format;
    } werte[] = {{"tausend", 1234.5, fmt("#,##0.00")},
                 {"prozent", 0.05, fmt("0%")},
                 {nullptr, 0, nullptr},
                 {"prozent2", 0.125, fmt("0.00%")},
                 {"datum", 45657, fmt("dd.mm.yyyy")},
                 {"nullen", 123, fmt("00000")},
                 {"ean", 4006381333931.0, nullptr},
                 {"bruch", 5.125, nullptr},
                 {"datum14", 45657, builtin(14)},
                 {"datum22", 45657.5, builtin(22)}};
    int r = 0;
    for (const auto &w : werte) {
        if (w.label) {
            worksheet_write_string(preise, lxw_row_t(r), 0, w.label, nullptr);
            worksheet_write_number(preise, lxw_row_t(r), 1, w.value, w.format);
        }
        // Advances for the skipped entry too, which is what leaves the gap. After the ten entries
        // r is 10, so the formula lands in sheet row 11 and the two booleans in rows 12 and 13.
        ++r;
    }
    worksheet_write_string(preise, lxw_row_t(r), 0, "formel", nullptr);
    // The library does not calculate, so the result 42 is passed along and stored beside the
    // formula. The r++ sits in the second call of each pair, keeping label and value in one row.
    worksheet_write_formula_num(preise, lxw_row_t(r++), 1, "=40+2", nullptr, 42);
    worksheet_write_string(preise, lxw_row_t(r), 0, "wahr", nullptr);
    worksheet_write_boolean(preise, lxw_row_t(r++), 1, 1, nullptr);
    worksheet_write_string(preise, lxw_row_t(r), 0, "falsch", nullptr);
    worksheet_write_boolean(preise, lxw_row_t(r++), 1, 0, nullptr);
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw std::runtime_error("workbook_close");
}

// Writes three sheets with text, number, percentage, date, boolean and formula cells. An empty
// password selects the plain save, any other the protected one.
void writeXlsFixture(const QString &path, const QString &password)
{
    xls::TXLSFile file;
    xls::TWorkbook &book = file.Workbook();
    // A new file already has one sheet, which is renamed here rather than added.
    xls::TSheet *artikel = book.Sheets().Item(0);
    artikel->SetName(QStringLiteral("Artikel"));
    xls::TSheet *preise = book.Sheets().Add(QStringLiteral("Preise"));
    xls::TSheet *lager = book.Sheets().Add(QStringLiteral("Lager"));
    artikel->Cells().GetCell(0, 0)->SetValue(QStringLiteral("Bezeichnung"));
    artikel->Cells().GetCell(1, 0)->SetValue(QStringLiteral("Größe Müller"));
    artikel->Cells().GetCell(1, 1)->SetValue(10);
    xls::TCell *prozent = preise->Cells().GetCell(0, 0);
    prozent->SetValue(0.05);
    // A cell holds only an index; the code itself lives in the format table of the workbook, so it
    // has to be registered there first.
    prozent->SetFormatStringIndex(book.FormatStrings().AddOrFindFormat(QStringLiteral("0%")));
    xls::TCell *datum = preise->Cells().GetCell(1, 0);
    datum->SetValue(QDate(2024, 12, 31));
    datum->SetFormatStringIndex(book.FormatStrings().AddOrFindFormat(QStringLiteral("dd.mm.yyyy")));
    xls::TCell *geld = preise->Cells().GetCell(2, 0);
    geld->SetValue(1234.5);
    geld->SetFormatStringIndex(book.FormatStrings().AddOrFindFormat(QStringLiteral("#,##0.00")));
    preise->Cells().GetCell(3, 0)->SetValue(true);
    xls::TCell *summe = preise->Cells().GetCell(4, 0);
    // The formula is given without the equals sign that the XLSX calls use, and its result 42 is
    // set separately.
    summe->SetFormula("40+2");
    summe->SetValue(42.0);
    // Only C1 is filled, so the data of this sheet does not begin in column A.
    lager->Cells().GetCell(0, 2)->SetValue(QStringLiteral("Regal"));
    if (password.isEmpty())
        file.SaveAs(path);
    else
        file.SaveAsProtected(path, password);
}

// Writes every value as text, even if it looks like a number. Empty strings create no cell: {"A",
// "", "C"} fills columns A and C and leaves B untouched. Rows may differ in length.
void writeXlsSheet(const QString &path, const QList<QStringList> &rows)
{
    xls::TXLSFile file;
    xls::TSheet *blatt = file.Workbook().Sheets().Item(0);
    blatt->SetName(QStringLiteral("Kunden"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                blatt->Cells().GetCell(r, c)->SetValue(rows[r][c]);
    file.SaveAs(path);
}

// Creates one sheet per name and puts the name into A1, so a test can tell from the content which
// sheet was read. Selection goes by name; entries in selected that match no sheet have no effect.
void writeXlsSheets(const QString &path, const QStringList &names, const QStringList &selected)
{
    xls::TXLSFile file;
    xls::TSheets &sheets = file.Workbook().Sheets();
    for (int i = 0; i < names.size(); ++i) {
        // The first name takes over the sheet a new file comes with; adding one for it would leave
        // an extra sheet in front.
        xls::TSheet *blatt = i == 0 ? sheets.Item(0) : sheets.Add(names[i]);
        blatt->SetName(names[i]);
        blatt->SetSelected(selected.contains(names[i]));
        blatt->Cells().GetCell(0, 0)->SetValue(names[i]);
    }
    file.SaveAs(path);
}

// Assembles a BIFF5 workbook record by record and wraps it in a compound file held in memory. The
// stream is the globals block followed by the two sheets, and the globals hold the offset of each
// sheet.
QByteArray biff5Workbook(bool wrongDimensions)
{
    // A record is a 16-bit type, a 16-bit body length and the body, all little-endian. The body
    // must therefore stay below 65536 bytes.
    auto record = [](QByteArray &out, quint16 type, const QByteArray &body) {
        char h[4];
        qToLittleEndian(type, h);
        qToLittleEndian(quint16(body.size()), h + 2);
        out.append(h, 4);
        out += body;
    };
    auto le16 = [](quint16 v) { char c[2]; qToLittleEndian(v, c); return QByteArray(c, 2); };
    auto le32 = [](quint32 v) { char c[4]; qToLittleEndian(v, c); return QByteArray(c, 4); };
    auto bof = [&](quint16 kind) { return le16(0x0500) + le16(kind) + le16(0x0DBB) + le16(0x07CC); };
    auto xf = [&](quint16 format, quint16 flags) { return le16(0) + le16(format) + le16(flags) + QByteArray(10, '\0'); };
    auto sheet = [&](const QList<QByteArray> &cells) {
        QByteArray s;
        record(s, 0x0809, bof(0x0010));
        // The flag changes only the record type; the body stays the same.
        record(s, wrongDimensions ? 0x0000 : 0x0200, le16(0) + le16(1) + le16(0) + le16(3) + le16(0));
        for (const QByteArray &c : cells)
            s += c;
        record(s, 0x000A, QByteArray());
        return s;
    };
    auto label = [&](quint16 row, quint16 col, const QByteArray &latin1) {
        QByteArray r;
        // Index 15 refers to the first XF record after the block of fifteen in globals. The text
        // is preceded by its length in bytes, one byte per character.
        record(r, 0x0204, le16(row) + le16(col) + le16(15) + le16(quint16(latin1.size())) + latin1);
        return r;
    };
    auto number = [&](quint16 row, quint16 col, quint16 xfIndex, double v) {
        char d[8];
        qToLittleEndian(v, d);
        QByteArray r;
        record(r, 0x0203, le16(row) + le16(col) + le16(xfIndex) + QByteArray(d, 8));
        return r;
    };
    // The byte FC is ü in code page 1252, which the globals declare. Index 16 picks the XF record
    // with number format 9, index 15 the one with format 0.
    const QByteArray alt = sheet({label(0, 0, "M\xFCller"), number(0, 1, 16, 0.05), number(0, 2, 15, 10)});
    const QByteArray zweite = sheet({label(0, 0, "x")});

    auto globals = [&](quint32 first, quint32 second) {
        QByteArray g;
        record(g, 0x0809, bof(0x0005));
        record(g, 0x0042, le16(1252));
        // The byte before the font name is its length and has to change with it; the same goes for
        // the sheet names further down.
        const QByteArray font = le16(200) + le16(0) + le16(0x7FFF) + le16(400) + le16(0) + QByteArray(4, '\0') + QByteArray(1, 5) + "Arial";
        for (int i = 0; i < 4; ++i)
            record(g, 0x0031, font);
        // Cells refer to XF records by position. These fifteen take 0 to 14, so the next two
        // become 15 and 16; adding or removing one shifts the indexes used by the cells.
        for (int i = 0; i < 15; ++i)
            record(g, 0x00E0, xf(0, 0xFFF5));
        record(g, 0x00E0, xf(0, 0x0001));
        record(g, 0x00E0, xf(9, 0x0001));
        // Padding keeps the stream out of the container's small-stream area.
        for (int i = 0; i < 150; ++i)
            record(g, 0x005C, QByteArray(1, 5) + "Ferolt" + QByteArray(25, ' '));
        record(g, 0x0085, le32(first) + le16(0) + QByteArray(1, 3) + "Alt");
        record(g, 0x0085, le32(second) + le16(0) + QByteArray(1, 6) + "Zweite");
        record(g, 0x000A, QByteArray());
        return g;
    };
    // The offsets depend on the length of the globals, which contain the offsets. Since these are
    // always four bytes wide, a first pass with zeros gives the final length: 5889 bytes, so the
    // first sheet starts at 5889 and the second at 5889 + 84 = 5973. Of that, 5400 bytes are
    // padding; without it the stream would be 616 bytes, under the usual 4096-byte limit for small
    // streams.
    const qsizetype size = globals(0, 0).size();
    const QByteArray book = globals(quint32(size), quint32(size + alt.size())) + alt + zweite;

    xls::TCFile file(xls::cfCreateNewInMemory, QString());
    file.Root()->AddNewStream("Book")->Write(book.constData(), qint32(book.size()));
    return file.BuildImage();
}

namespace {

// Expects a workbook without sheets, as the outdated one must come first. Returns the visible
// second sheet, whose name must not be "Alt".
lxw_worksheet *hiddenFirstSheet(lxw_workbook *wb, const char *name)
{
    lxw_worksheet *alt = workbook_add_worksheet(wb, "Alt");
    worksheet_write_string(alt, 0, 0, "veraltet", nullptr);
    lxw_worksheet *s = workbook_add_worksheet(wb, name);
    // The first sheet is active by default and an active sheet cannot be hidden, so another one
    // has to be activated as well.
    worksheet_activate(s);
    worksheet_hide(alt);
    return s;
}

// The library copies the code into the format, so callers may pass a temporary string.
lxw_format *numberFormat(lxw_workbook *wb, const char *code)
{
    lxw_format *f = workbook_add_format(wb);
    format_set_num_format(f, code);
    return f;
}

void headings(lxw_worksheet *s, const QStringList &texts)
{
    for (int c = 0; c < texts.size(); ++c)
        worksheet_write_string(s, 0, lxw_col_t(c), texts.at(c).toUtf8().constData(), nullptr);
}

} // namespace

// Writes the same value once per format code into row 1, with the code at position c in column c,
// so that differences between cells come from the format alone.
void writeFormattedNumbers(const QString &path, double value, const QStringList &formatCodes)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *s = workbook_add_worksheet(wb, "Zahlen");
    for (int c = 0; c < formatCodes.size(); ++c)
        worksheet_write_number(s, 0, lxw_col_t(c), value, numberFormat(wb, formatCodes.at(c).toUtf8().constData()));
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw std::runtime_error("workbook_close");
}

// Writes products behind a hidden first sheet. Purchase prices have three decimals, and only the
// first two products have a sales price, given as a formula.
void writeEnglishProducts(const QString &path)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *s = hiddenFirstSheet(wb, "Artikel");
    lxw_format *drei = numberFormat(wb, "#,##0.000"), *zwei = numberFormat(wb, "#,##0.00");
    headings(s, {"Nr", "Bezeichnung", "Bestand", "EK", "VK"});
    struct
    {
        const char *nr, *name;
        double bestand, ek;
        // The formulas name their own sheet row, so they depend on the order of the entries: the
        // first entry is in row 2 and uses D2. vkWert must be the matching result, as in 14.988 *
        // 1.5 = 22.482; column E shows it with two decimals.
        const char *vk;
        double vkWert;
    } zeilen[] = {{"A-1", "Schraube", 2.5, 14.988, "=D2*1.5", 22.482},
                  {"A-2", "Mutter", 10, 2.17, "=D3*2.5", 5.425},
                  {"A-3", "Scheibe", 0.75, 1, nullptr, 0},
                  {"A-4", "Dübel", 40, 2, nullptr, 0}};
    int r = 1;
    for (const auto &z : zeilen) {
        worksheet_write_string(s, lxw_row_t(r), 0, z.nr, nullptr);
        worksheet_write_string(s, lxw_row_t(r), 1, z.name, nullptr);
        worksheet_write_number(s, lxw_row_t(r), 2, z.bestand, drei);
        worksheet_write_number(s, lxw_row_t(r), 3, z.ek, drei);
        if (z.vk)
            worksheet_write_formula_num(s, lxw_row_t(r), 4, z.vk, zwei, z.vkWert);
        ++r;
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw std::runtime_error("workbook_close");
}

// Writes four customers that show the same dates and discounts in two notations: rows 2 and 3 with
// month-first dates and percentages, rows 4 and 5 with day-first dates and plain numbers.
void writeEnglishCustomers(const QString &path)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *s = hiddenFirstSheet(wb, "Kunden");
    lxw_format *englisch = numberFormat(wb, "mm/dd/yy"), *deutsch = numberFormat(wb, "dd.mm.yyyy");
    lxw_format *prozent = numberFormat(wb, "0%"), *prozent2 = numberFormat(wb, "0.00%"), *zahl = numberFormat(wb, "0.00");
    headings(s, {"Firma", "Nachname", "Ort", "PLZ", "Geburtstag", "Rabatt"});
    const lxw_datetime tage[] = {{1980, 2, 1, 0, 0, 0}, {2000, 2, 29, 0, 0, 0}};
    for (int r = 1; r <= 4; ++r) {
        worksheet_write_string(s, lxw_row_t(r), 0, QStringLiteral("Firma %1").arg(r).toUtf8().constData(), nullptr);
        worksheet_write_string(s, lxw_row_t(r), 1, "Meier", nullptr);
        worksheet_write_string(s, lxw_row_t(r), 2, "Köln", nullptr);
        worksheet_write_string(s, lxw_row_t(r), 3, "50667", nullptr);
        // Alternates the two dates, so each appears once per notation: 1 February 1980 shows as
        // 02/01/80 in row 2 and as 01.02.1980 in row 4. The copy is needed because the library
        // takes a non-const pointer.
        lxw_datetime tag = tage[(r - 1) % 2];
        worksheet_write_datetime(s, lxw_row_t(r), 4, &tag, r <= 2 ? englisch : deutsch);
        // A discount of 12.5 percent is stored as 0.125 under a percent format in row 3, but as
        // 12.5 in row 5.
        if (r <= 2)
            worksheet_write_number(s, lxw_row_t(r), 5, r % 2 ? 0.12 : 0.125, r % 2 ? prozent : prozent2);
        else
            worksheet_write_number(s, lxw_row_t(r), 5, r % 2 ? 12 : 12.5, zahl);
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw std::runtime_error("workbook_close");
}

OfficeFiles savedByLibreOffice(const QString &xlsx, const QString &folder)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return {};
    QDir().mkpath(folder);
    for (const QString &format : {QStringLiteral("ods"), QStringLiteral("xlsx"), QStringLiteral("xls")}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // A profile of its own keeps the run apart from a LibreOffice the user may have open.
        p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/profil"),
                          QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder, xlsx});
        // Waits up to three minutes per format. The result is also false if the process could not
        // be started.
        if (!p.waitForFinished(180000))
            throw std::runtime_error("soffice");
    }
    // Only the last suffix is dropped, so "a.b.xlsx" leads to "a.b.ods".
    const QString base = folder + QLatin1Char('/') + QFileInfo(xlsx).completeBaseName();
    OfficeFiles f{base + QStringLiteral(".ods"), base + QStringLiteral(".xlsx"), base + QStringLiteral(".xls")};
    if (!QFileInfo::exists(f.ods) || !QFileInfo::exists(f.xlsx) || !QFileInfo::exists(f.xls))
        throw std::runtime_error("soffice wrote no file");
    return f;
}

// Writes one visible sheet with a row for each product, starting below the headings.
void writeProductList(const QString &path, const QList<ProductRow> &rows)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *s = workbook_add_worksheet(wb, "Artikel");
    headings(s, {"Nr", "Bezeichnung", "VK"});
    lxw_format *zwei = numberFormat(wb, "#,##0.00");
    int r = 1;
    for (const ProductRow &z : rows) {
        // An empty number leaves the cell in column A out altogether, while name, price and row
        // count go on as usual.
        if (!z.number.isEmpty())
            worksheet_write_string(s, lxw_row_t(r), 0, z.number.toUtf8().constData(), nullptr);
        worksheet_write_string(s, lxw_row_t(r), 1, z.name.toUtf8().constData(), nullptr);
        worksheet_write_number(s, lxw_row_t(r), 2, z.price, zwei);
        ++r;
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw std::runtime_error("workbook_close");
}

} // namespace importtest
