/*
 * Loads .xlsx, .ods and .xls workbooks into a common list of sheets and serves their rows as
 * import tables. Each load parses its format completely into m_sheets, storing just the cells that
 * have text, notes the active sheet, and then calls publish to derive the table list. Rows are
 * later replayed from memory through m_tableSheet, which leads from a table back to its sheet. A
 * cell carries the text shown to the user and, where the format gives one, the held number or date
 * in a neutral form. The number of stored cells is counted across the whole workbook, and passing
 * the bound ends the load with TooLarge.
 */
#include "import/readers/WorkbookReaders.h"
#include "import/readers/MdbSourceReader.h"
#include "import/readers/ZipArchive.h"

#include "platform/workbook/XLSCells.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSReader.h"
#include "platform/workbook/XLSRegional.h"
#include "platform/workbook/XLSValueFormatter.h"
#include "platform/workbook/XLSWorkbook.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <cmath>

namespace ferolt::import {

namespace {

// Cells kept of one workbook; a sheet that repeats rows shares them, so this bounds what the file
// can make us hold.
constexpr qint64 maxStoredCells = 16 * 1024 * 1024;

SourceError tooLarge() { return SourceError::make(SourceErrorKind::TooLarge, workbookTooLargeMessage()); }

// Below 1e15 a whole double is exact and fits qint64. Other values are cut to 15 significant
// digits, and germanNumber removes any exponent: 1e20 becomes "1e+20" and then a 1 with twenty
// zeros.
QString generalText(double v)
{
    // Whole numbers in full: an EAN must keep all its digits.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return germanNumber(QString::number(v, 'g', 15));
}

// Type is a URI of which callers compare just the ending, such as "/worksheet", so differing
// prefixes do not matter.
struct Relation
{
    QString type, target;
};

// An entry's path from a relation's target, relative to the folder of the part that names it.
QString partPath(const QString &folder, const QString &target)
{
    // A leading slash means the archive's root. With folder "xl", "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml", while "/xl/styles.xml" becomes "xl/styles.xml".
    QString p = target.startsWith(QLatin1Char('/')) ? target.mid(1) : (folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
    p = QDir::cleanPath(p);
    // After cleaning, ".." can remain only at the front, where the target climbs out of the
    // archive. The empty result makes callers treat the part as missing.
    return p.startsWith(QLatin1String("..")) ? QString() : p;
}

QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// Refuses document type definitions, whose entities could blow up the text.
bool refusedToken(const QXmlStreamReader &x) { return x.tokenType() == QXmlStreamReader::DTD || x.tokenType() == QXmlStreamReader::EntityReference; }

// Relations by their Id; a repeated Id keeps the last one. A refused token gives an empty map,
// whereas malformed XML ends the loop and keeps what was read up to there.
QHash<QString, Relation> relations(const QByteArray &bytes)
{
    QHash<QString, Relation> r;
    QXmlStreamReader x(bytes);
    while (!x.atEnd()) {
        x.readNext();
        if (refusedToken(x))
            return {};
        if (x.isStartElement() && x.name() == QLatin1String("Relationship")) {
            const auto a = x.attributes();
            r.insert(a.value(QLatin1String("Id")).toString(), {a.value(QLatin1String("Type")).toString(), a.value(QLatin1String("Target")).toString()});
        }
    }
    return r;
}

// Text of an si or is element: runs joined, phonetic runs left out.
QString richText(QXmlStreamReader &x)
{
    // The reader must stand on the start tag and is left on the matching end tag, so the caller's
    // loop goes on with whatever follows. An XML error also ends the loop, and the caller finds it
    // through hasError.
    QString text;
    // Copied to a string because name() is a view that changes with the next token.
    const QString end = x.name().toString();
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (x.name() == QLatin1String("t") && !phonetic)
                text += x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh"))
                --phonetic;
            else if (x.name() == end)
                break;
        }
    }
    return text;
}

// Reads the letters of a reference such as "AB12" as a base-26 number with digits 1 to 26: A is 1,
// AB is 1 * 26 + 2 = 28, so the column is 27 counted from 0. The row digits are ignored, and
// column stays untouched on failure.
bool cellColumn(QStringView ref, int &column)
{
    int c = 0, n = 0;
    for (QChar ch : ref) {
        if (!ch.isLetter())
            break;
        const char16_t u = ch.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            return false;
        c = c * 26 + (u - 'A' + 1);
        // Three letters reach past the widest sheet (XFD is 16384), and the limit keeps c from
        // overflowing on long input.
        if (++n > 3)
            return false;
    }
    if (n == 0 || c > SourceLimits::maxColumns)
        return false;
    column = c - 1;
    return true;
}

// Midnight is taken to mean a date without a time: "2024-03-05T00:00:00" gives "05.03.2024". Text
// that does not parse is returned as it came.
QString isoDateText(const QString &v)
{
    QDateTime dt = QDateTime::fromString(v, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(v, Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : v;
    }
    return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                    : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// An ISO date or date-time in the value form of the readers; empty when it is none.
QString isoDateValue(const QString &v)
{
    // Follows the same midnight rule as isoDateText, so the shown text and the held value agree on
    // whether there is a time.
    const QDateTime dt = QDateTime::fromString(v, Qt::ISODate);
    const QDate d = dt.isValid() ? dt.date() : QDate::fromString(v, Qt::ISODate);
    if (!d.isValid())
        return {};
    return !dt.isValid() || dt.time() == QTime(0, 0) ? d.toString(Qt::ISODate) : dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// A number format that shows its number as a percentage: a "%" of the first section outside
// quotes, escapes and brackets.
bool percentFormat(const QString &code)
{
    // A backslash, an underscore or an asterisk takes the next character with it, so 0\% is no
    // percentage, and neither is 0" %". The scan ends at the first semicolon because the later
    // sections serve other signs or texts.
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i;
        else if (c == QLatin1Char('[')) {
            // Jumps over a colour, condition or locale in brackets; a bracket left open ends the
            // scan.
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char(';'))
            return false;
        else if (c == QLatin1Char('%'))
            return true;
    }
    return false;
}

// An office program saves an encrypted workbook as a compound file.
SourceError openWorkbookZip(const QByteArray &data, const QString &format, ZipArchive &zip)
{
    // Tested before the archive is opened, so an encrypted workbook is reported as such and not by
    // whatever the archive code makes of it.
    if (isCompoundFile(data))
        return SourceError::make(SourceErrorKind::Encrypted, workbookEncryptedMessage());
    return zip.open(data, format);
}

} // namespace

// The inverse of cellColumn. There is no letter for zero, hence the c - 1 in both steps: 25 gives
// "Z", 26 gives "AA" and 27 gives "AB".
QString columnLetters(int column)
{
    QString s;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(char16_t('A' + (c - 1) % 26)));
    return s;
}

// An empty formatCode means a built-in format, looked up by its id. Both callers hold German
// regional settings in scope while they format, and a new caller should do the same to get the
// same texts.
QString workbookNumberText(double value, int formatId, const QString &formatCode)
{
    const QString f = formatCode.isEmpty() ? xls::LocalBuiltInFormat(formatId) : formatCode;
    const QByteArray kind = xls::FormatKind(f);
    if (kind == "general" || kind == "text" || !std::isfinite(value))
        return generalText(value);
    return xls::FormatValueAsText(QVariant(value), formatId, formatCode);
}

QString workbookDateValue(double serial)
{
    // Serials without a calendar date give an empty held value; the cell's shown text is made
    // separately and is not affected.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.99999) // up to 31.12.9999
        return {};
    const QDateTime dt = xls::SerialToDateTime(serial);
    return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate) : dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Has to run after m_sheets and m_activeSheet are final. Without empty sheets the table numbers
// shift against the sheet numbers: of three sheets with an empty second one, m_tableSheet becomes
// {0, 2}, and rows finds the third sheet under table 1.
void WorkbookReader::publish(bool withEmpty)
{
    m_tables.clear();
    m_tableSheet.clear();
    for (int i = 0; i < m_sheets.size(); ++i) {
        const Sheet &s = m_sheets.at(i);
        if (!withEmpty && s.columns == 0)
            continue;
        SourceTable t;
        t.name = s.name;
        t.columnCount = s.columns;
        for (int c = 0; c < s.columns; ++c)
            t.captions << columnLetters(c);
        // Cuts off widths given for columns behind the last filled one. The list may also be
        // shorter than the column count.
        t.columnWidths = s.widths.mid(0, s.columns);
        t.rowHeights = s.heights;
        t.hidden = s.hidden;
        // Compares sheet numbers, not table numbers. If the active sheet is left out for being
        // empty, no table is marked active.
        t.active = i == m_activeSheet;
        m_tables << t;
        m_tableSheet << i;
    }
}

// The table number has been checked by delivered. Stored rows are sparse, so each is spread over a
// full-width list in which cells without text stay empty.
SourceError WorkbookReader::rows(int table, const RawSink &each)
{
    const Sheet &s = m_sheets.at(m_tableSheet.at(table));
    for (const SheetRow &r : s.rows) {
        QStringList cells(s.columns), values;
        for (const SheetCell &c : r.cells) {
            if (c.column >= s.columns)
                continue;
            cells[c.column] = c.text;
            // The value list is sized on the first held value; a row without one hands over an
            // empty list, which delivered pads.
            if (!c.value.isEmpty()) {
                values.resize(s.columns);
                values[c.column] = c.value;
            }
        }
        // Set before the call, because delivered picks the values up as its first step.
        m_rowValues = std::move(values);
        if (!each(r.no, cells, false))
            break;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// .xlsx

SourceError XlsxReader::load(const QByteArray &data)
{
    const QString format = QStringLiteral(".xlsx");
    m_sheets.clear();
    m_activeSheet = -1;
    ZipArchive zip;
    if (SourceError e = openWorkbookZip(data, format, zip); e.failed())
        return e;
    const auto damaged = [&] { return SourceError::make(SourceErrorKind::Damaged, workbookDamagedMessage(format)); };
    QByteArray bytes;

    // The usual place, used when the package has no relation file or names no main document there.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (zip.contains(QStringLiteral("_rels/.rels"))) {
        if (SourceError e = zip.entry(QStringLiteral("_rels/.rels"), bytes); e.failed())
            return e;
        for (const Relation &r : relations(bytes))
            if (r.type.endsWith(QLatin1String("/officeDocument")))
                workbookPart = partPath(QString(), r.target);
    }
    if (workbookPart.isEmpty() || !zip.contains(workbookPart))
        return damaged();
    const QString folder = folderOf(workbookPart);
    // A part's relations lie in a _rels folder beside it: "xl/workbook.xml" leads to
    // "xl/_rels/workbook.xml.rels".
    const QString relsPart = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") +
                             workbookPart.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QStringLiteral(".rels");
    QHash<QString, Relation> rels;
    if (zip.contains(relsPart)) {
        if (SourceError e = zip.entry(relsPart, bytes); e.failed())
            return e;
        rels = relations(bytes);
    }

    // The sheets in workbook order.
    struct SheetRef
    {
        QString name, part;
    };
    QList<SheetRef> refs;
    QList<bool> hiddenRefs;
    // activeTab counts every sheet element, chart sheets included, while refs holds worksheets
    // alone. With a chart first, then two worksheets and activeTab 2, activeRef becomes 1. It
    // stays -1 when the active tab is a chart.
    int activeTab = 0, sheetElements = 0, activeRef = -1;
    bool date1904 = false;
    if (SourceError e = zip.entry(workbookPart, bytes); e.failed())
        return e;
    {
        QXmlStreamReader x(bytes);
        while (!x.atEnd()) {
            x.readNext();
            if (refusedToken(x))
                return damaged();
            if (!x.isStartElement())
                continue;
            const auto a = x.attributes();
            if (x.name() == QLatin1String("workbookPr")) {
                const QStringView v = a.value(QLatin1String("date1904"));
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (x.name() == QLatin1String("workbookView")) {
                activeTab = a.value(QLatin1String("activeTab")).toInt();
            } else if (x.name() == QLatin1String("sheet")) {
                const int element = sheetElements++;
                QString id;
                // Matched by local name, so the namespace and prefix of the relation id do not
                // matter; sheetId is a different name and is not caught.
                for (const QXmlStreamAttribute &at : a)
                    if (at.name() == QLatin1String("id"))
                        id = at.value().toString();
                const Relation r = rels.value(id);
                // Chart sheets hold no cells.
                if (!r.type.endsWith(QLatin1String("/worksheet")))
                    continue;
                if (element == activeTab)
                    activeRef = int(refs.size());
                refs.append({a.value(QLatin1String("name")).toString(), partPath(folder, r.target)});
                // Any state other than "visible" hides the sheet, which covers both "hidden" and
                // "veryHidden".
                hiddenRefs.append(!a.value(QLatin1String("state")).isEmpty() && a.value(QLatin1String("state")) != QLatin1String("visible"));
            }
        }
        if (x.hasError())
            return damaged();
    }

    // Both lists are addressed by position: a cell of type "s" holds an index into shared, and its
    // s attribute an index into xfFormat. Nothing may be left out while filling them, not even an
    // empty string.
    QStringList shared;
    QList<int> xfFormat;
    QHash<int, QString> formatCodes;
    // The map gives its relations in no fixed order, which does no harm since strings and styles
    // fill separate containers. Both must be complete before the first sheet is read.
    for (const Relation &r : rels) {
        const bool strings = r.type.endsWith(QLatin1String("/sharedStrings"));
        const bool styles = r.type.endsWith(QLatin1String("/styles"));
        if (!strings && !styles)
            continue;
        const QString part = partPath(folder, r.target);
        if (!zip.contains(part))
            continue;
        if (SourceError e = zip.entry(part, bytes); e.failed())
            return e;
        QXmlStreamReader x(bytes);
        // Elements named xf also occur in cellStyleXfs. Counting those too would shift the
        // positions that the cells refer to.
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (refusedToken(x))
                return damaged();
            if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = false;
            if (!x.isStartElement())
                continue;
            if (strings && x.name() == QLatin1String("si"))
                shared << richText(x);
            else if (styles && x.name() == QLatin1String("numFmt"))
                formatCodes.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                                   x.attributes().value(QLatin1String("formatCode")).toString());
            else if (styles && x.name() == QLatin1String("cellXfs"))
                inXfs = true;
            else if (styles && inXfs && x.name() == QLatin1String("xf"))
                xfFormat << x.attributes().value(QLatin1String("numFmtId")).toInt();
        }
        if (x.hasError())
            return damaged();
    }

    // Lives until load returns, so number texts made below come out in German form whatever the
    // system's settings are.
    xls::TScopedRegionalSettings german(xls::TRegionalSettings::German());
    // Declared outside the sheet loop, so the bound holds for the workbook and not per sheet.
    qint64 stored = 0;
    for (const SheetRef &ref : refs) {
        if (ref.part.isEmpty() || !zip.contains(ref.part))
            return damaged();
        if (SourceError e = zip.entry(ref.part, bytes); e.failed())
            return e;
        Sheet sheet;
        sheet.name = ref.name;
        // Each pass either returns or appends one sheet, so m_sheets.size() is the index of the
        // current ref. The same pairing lets activeRef serve as a sheet number later.
        sheet.hidden = hiddenRefs.value(m_sheets.size());
        QXmlStreamReader x(bytes);
        int rowNo = 0, column = -1, style = 0;
        QString type, value, inlineText;
        SheetRow row;
        while (!x.atEnd()) {
            x.readNext();
            if (refusedToken(x))
                return damaged();
            if (x.isStartElement()) {
                const auto a = x.attributes();
                const QStringView n = x.name();
                if (n == QLatin1String("row")) {
                    bool ok = false;
                    const int r = a.value(QLatin1String("r")).toInt(&ok);
                    // A row without a number follows the one before it. The range check after this
                    // applies to given and counted numbers alike.
                    rowNo = ok ? r : rowNo + 1;
                    if (rowNo < 1 || rowNo > SourceLimits::maxRows)
                        return damaged();
                    row = SheetRow{rowNo, {}};
                    column = -1;
                    // Heights are in points and are stored at 96 pixels to 72 points: 15 points
                    // become 20 pixels.
                    if (a.hasAttribute(QLatin1String("ht")) && a.value(QLatin1String("customHeight")) != QLatin1String("0"))
                        sheet.heights.insert(rowNo, int(std::lround(a.value(QLatin1String("ht")).toDouble() * 96.0 / 72.0)));
                } else if (n == QLatin1String("c")) {
                    const QStringView ref = a.value(QLatin1String("r"));
                    // A cell without a reference stands right of the one before it; column starts
                    // each row at -1, so the first becomes 0. The check below is needed for
                    // columns counted this way, since cellColumn limits the written ones itself.
                    if (ref.isEmpty())
                        ++column;
                    else if (!cellColumn(ref, column))
                        return damaged();
                    if (column >= SourceLimits::maxColumns)
                        return damaged();
                    // Everything about the previous cell is replaced here, so a cell without a
                    // value element cannot take over its neighbour's content.
                    type = a.value(QLatin1String("t")).toString();
                    style = a.value(QLatin1String("s")).toInt();
                    value.clear();
                    inlineText.clear();
                } else if (n == QLatin1String("v")) {
                    value = x.readElementText(QXmlStreamReader::SkipChildElements);
                } else if (n == QLatin1String("is")) {
                    inlineText = richText(x);
                } else if (n == QLatin1String("f")) {
                    // Formulas are passed over; the result stored beside them in the v element is
                    // what counts.
                    x.skipCurrentElement();
                } else if (n == QLatin1String("col")) {
                    const int min = a.value(QLatin1String("min")).toInt(), max = a.value(QLatin1String("max")).toInt();
                    const double w = a.value(QLatin1String("width")).toDouble();
                    // Character widths in pixels of the default font, as the office program converts them.
                    const int px = int(std::floor((256.0 * w + std::floor(128.0 / 7)) / 256.0 * 7));
                    // The clamped range keeps the index valid and a huge max from growing the list
                    // beyond the sheet's limit. Columns nobody mentions get 0, the default. A
                    // width of 10 gives 70 pixels by the formula above.
                    for (int c = qMax(1, min); c <= qMin(max, SourceLimits::maxColumns); ++c) {
                        while (sheet.widths.size() < c)
                            sheet.widths << 0;
                        sheet.widths[c - 1] = px;
                    }
                }
            } else if (x.isEndElement()) {
                const QStringView n = x.name();
                if (n == QLatin1String("c") && rowNo > 0) {
                    QString text, held;
                    if (type == QLatin1String("s")) {
                        bool ok = false;
                        const int i = value.toInt(&ok);
                        // An index outside the shared strings cannot be shown as anything
                        // sensible, so the whole file counts as damaged.
                        if (!ok || i < 0 || i >= shared.size())
                            return damaged();
                        text = shared.at(i);
                    } else if (type == QLatin1String("inlineStr")) {
                        text = inlineText;
                    } else if (type == QLatin1String("b")) {
                        // Booleans take the contract's form, -1 for true and 0 for false; one
                        // without a value stays empty.
                        text = value.trimmed().isEmpty() ? QString() : (value.trimmed() == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("-1"));
                    } else if (type == QLatin1String("e")) {
                        // Error results such as #N/A are imported as empty cells.
                        text.clear();
                    } else if (type == QLatin1String("str")) {
                        text = value;
                    } else if (type == QLatin1String("d")) {
                        text = isoDateText(value.trimmed());
                        held = isoDateValue(value.trimmed());
                    } else if (!value.isEmpty()) {
                        bool ok = false;
                        double v = value.toDouble(&ok);
                        if (ok && std::isfinite(v)) {
                            // A style index out of range falls back to format 0. An id without a
                            // code of its own leaves code empty, which stands for a built-in
                            // format.
                            const int id = style >= 0 && style < xfFormat.size() ? xfFormat.at(style) : 0;
                            const QString code = formatCodes.value(id);
                            const bool isDate = xls::FormatKind(code.isEmpty() ? xls::LocalBuiltInFormat(id) : code) == "date";
                            // The 1904 calendar starts 1462 days later than the usual one: its
                            // serial 0 is 1 January 1904, which is 1462 here. Plain numbers must
                            // not be shifted, hence the test for a date.
                            if (date1904 && isDate)
                                v += 1462;
                            // The text may be rounded by its format, while a number's held value
                            // reuses the digits in the file: 0.12 in a percentage format is held
                            // as "0.12%". Dates are held from the shifted serial.
                            text = workbookNumberText(v, id, code);
                            // The number the cell holds, not the one its format shows.
                            held = isDate ? workbookDateValue(v)
                                          : value.trimmed() + (percentFormat(code.isEmpty() ? xls::LocalBuiltInFormat(id) : code)
                                                                   ? QStringLiteral("%")
                                                                   : QString());
                        } else {
                            text = value;
                        }
                    }
                    // A cell whose text is empty is dropped together with its held value and does
                    // not widen the sheet.
                    if (!text.isEmpty()) {
                        if (++stored > maxStoredCells)
                            return tooLarge();
                        row.cells.append({column, text, held});
                        sheet.columns = qMax(sheet.columns, column + 1);
                    }
                } else if (n == QLatin1String("row")) {
                    // Empty rows are not stored; the numbers kept in the others preserve the gaps.
                    if (!row.cells.isEmpty())
                        sheet.rows.append(row);
                    row = SheetRow{};
                }
            }
        }
        if (x.hasError())
            return damaged();
        m_sheets.append(sheet);
    }
    m_activeSheet = activeRef;
    // Worksheets without a single stored cell are not offered as tables here, unlike in the other
    // two formats.
    publish(false);
    return {};
}

// ---------------------------------------------------------------------------------------------
// .ods

namespace {
// Elements and attributes are matched by namespace URI, so the prefixes a file chooses make no
// difference.
const QLatin1String odsTable("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QLatin1String odsText("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QLatin1String odsOffice("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QLatin1String odsStyle("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QLatin1String odsConfig("urn:oasis:names:tc:opendocument:xmlns:config:1.0");

// The sheet the file was saved on, by name; empty when the settings do not say.
QString odsActiveTable(const QByteArray &settings)
{
    QXmlStreamReader x(settings);
    while (!x.atEnd()) {
        x.readNext();
        if (refusedToken(x))
            return {};
        if (x.isStartElement() && x.namespaceUri() == odsConfig && x.name() == QLatin1String("config-item") &&
            x.attributes().value(odsConfig, QLatin1String("name")) == QLatin1String("ActiveTable"))
            return x.readElementText(QXmlStreamReader::SkipChildElements);
    }
    return {};
}

bool is(const QXmlStreamReader &x, QLatin1String ns, const char *name) { return x.namespaceUri() == ns && x.name() == QLatin1String(name); }

// A missing, unreadable, zero or negative count means once. The count is read as 64 bits and
// capped before it is narrowed, so a huge number cannot wrap around.
int repeats(const QXmlStreamReader &x, const char *attribute, int cap)
{
    bool ok = false;
    const qint64 n = x.attributes().value(odsTable, QLatin1String(attribute)).toLongLong(&ok);
    return ok && n > 1 ? int(qMin<qint64>(n, cap)) : 1;
}

// The paragraphs of a cell joined by line breaks; annotations left out.
QString odsCellText(QXmlStreamReader &x)
{
    QString text;
    bool firstParagraph = true;
    // Counts the elements open inside the cell. An end tag at depth 0 is the cell's own and ends
    // the loop, and characters at depth 0 are white space between the paragraphs.
    int depth = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (is(x, odsOffice, "annotation")) {
                // Skipping consumes the annotation's end tag as well, so depth must not be raised
                // for it.
                x.skipCurrentElement();
                continue;
            }
            ++depth;
            if (is(x, odsText, "p") || is(x, odsText, "h")) {
                if (!firstParagraph)
                    text += QLatin1Char('\n');
                firstParagraph = false;
            } else if (is(x, odsText, "s")) {
                bool ok = false;
                const int c = x.attributes().value(odsText, QLatin1String("c")).toInt(&ok);
                // The format writes runs of spaces as one element with a count. The cap keeps a
                // tiny element from producing an enormous text.
                text += QString(ok && c > 0 ? qMin(c, 1024) : 1, QLatin1Char(' '));
            } else if (is(x, odsText, "tab")) {
                text += QLatin1Char('\t');
            } else if (is(x, odsText, "line-break")) {
                text += QLatin1Char('\n');
            }
        } else if (x.isEndElement()) {
            if (depth == 0)
                break;
            --depth;
        } else if (x.isCharacters() && depth > 0) {
            text += x.text();
        }
        // Tested after each piece is added, so the text returned can exceed the limit by the last
        // piece.
        if (text.size() > SourceLimits::maxCellBytes)
            break;
    }
    return text;
}
} // namespace

SourceError OdsReader::load(const QByteArray &data)
{
    const QString format = QStringLiteral(".ods");
    m_sheets.clear();
    m_activeSheet = -1;
    ZipArchive zip;
    if (SourceError e = openWorkbookZip(data, format, zip); e.failed())
        return e;
    const auto damaged = [&] { return SourceError::make(SourceErrorKind::Damaged, workbookDamagedMessage(format)); };
    QByteArray bytes;
    if (zip.contains(QStringLiteral("META-INF/manifest.xml"))) {
        if (SourceError e = zip.entry(QStringLiteral("META-INF/manifest.xml"), bytes); e.failed())
            return e;
        // Such a file is still an ordinary archive, and the manifest is where the encryption
        // shows. A search for the element's name is enough, and it comes before the content is
        // touched.
        if (bytes.contains("encryption-data"))
            return SourceError::make(SourceErrorKind::Encrypted, workbookEncryptedMessage());
    }
    if (!zip.contains(QStringLiteral("content.xml")))
        return damaged();
    // Needed before the content is read, where each finished sheet is compared with it. If it
    // stays empty, no sheet is marked active.
    QString activeName;
    if (zip.contains(QStringLiteral("settings.xml"))) {
        if (SourceError e = zip.entry(QStringLiteral("settings.xml"), bytes); e.failed())
            return e;
        activeName = odsActiveTable(bytes);
    }
    if (SourceError e = zip.entry(QStringLiteral("content.xml"), bytes); e.failed())
        return e;

    QXmlStreamReader x(bytes);
    // Sheets refer to their styles by name, and the styles stand before the tables in content.xml,
    // so the set is complete when the first sheet looks itself up.
    QSet<QString> hiddenStyles;
    QString tableStyle; // the table style being read
    Sheet sheet;
    bool inTable = false;
    int rowNo = 0, column = 0;
    int rowRepeat = 1;
    SheetRow row;
    qint64 stored = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (refusedToken(x))
            return damaged();
        if (x.isStartElement()) {
            if (!inTable && is(x, odsStyle, "style")) {
                // Emptied for styles of other families, so that table-properties count only inside
                // a table style.
                tableStyle = x.attributes().value(odsStyle, QLatin1String("family")) == QLatin1String("table")
                                 ? x.attributes().value(odsStyle, QLatin1String("name")).toString()
                                 : QString();
            } else if (!inTable && is(x, odsStyle, "table-properties")) {
                if (!tableStyle.isEmpty() && x.attributes().value(odsTable, QLatin1String("display")) == QLatin1String("false"))
                    hiddenStyles.insert(tableStyle);
            } else if (is(x, odsTable, "table")) {
                sheet = Sheet{};
                sheet.name = x.attributes().value(odsTable, QLatin1String("name")).toString();
                sheet.hidden = hiddenStyles.contains(x.attributes().value(odsTable, QLatin1String("style-name")).toString());
                inTable = true;
                rowNo = 0;
            } else if (inTable && is(x, odsTable, "table-row")) {
                // The repetition is applied at the row's end tag, when its cells are known.
                rowRepeat = repeats(x, "number-rows-repeated", SourceLimits::maxRows);
                row = SheetRow{rowNo + 1, {}};
                column = 0;
            } else if (inTable && (is(x, odsTable, "table-cell") || is(x, odsTable, "covered-table-cell"))) {
                // All attributes must be fetched before odsCellText runs, because it moves the
                // reader to the cell's end tag, where they are gone.
                const bool covered = x.name() == QLatin1String("covered-table-cell");
                const int n = repeats(x, "number-columns-repeated", SourceLimits::maxColumns);
                const QString type = x.attributes().value(odsOffice, QLatin1String("value-type")).toString();
                const QString boolean = x.attributes().value(odsOffice, QLatin1String("boolean-value")).toString();
                const QString number = x.attributes().value(odsOffice, QLatin1String("value")).toString();
                const QString date = x.attributes().value(odsOffice, QLatin1String("date-value")).toString();
                QString text = odsCellText(x);
                // The value the cell holds, not the text its format shows.
                QString held;
                if (type == QLatin1String("float") || type == QLatin1String("percentage") || type == QLatin1String("currency")) {
                    bool ok = false;
                    const double v = number.toDouble(&ok);
                    if (ok && std::isfinite(v))
                        held = number.trimmed() + (type == QLatin1String("percentage") ? QStringLiteral("%") : QString());
                } else if (type == QLatin1String("date")) {
                    held = isoDateValue(date.trimmed());
                }
                // A covered cell lies under a merged one. Its content is discarded, but it still
                // moves the column on.
                if (covered) {
                    text.clear();
                    held.clear();
                } else if (type == QLatin1String("boolean")) {
                    // Replaces the displayed word, which depends on the file's language, with the
                    // contract's form.
                    text = boolean == QLatin1String("true") ? QStringLiteral("-1") : QStringLiteral("0");
                } else if (text.isEmpty() && !number.isEmpty()) {
                    // A number stored without a text paragraph would otherwise be taken for an
                    // empty cell.
                    text = germanNumber(number);
                }
                // Empty cells repeated to the sheet's end cost nothing; filled ones are capped.
                if (!text.isEmpty()) {
                    for (int k = 0; k < n && column + k < SourceLimits::maxColumns; ++k) {
                        if (++stored > maxStoredCells)
                            return tooLarge();
                        row.cells.append({column + k, text, held});
                        sheet.columns = qMax(sheet.columns, column + k + 1);
                    }
                }
                // Added in 64 bits and held at the sheet's limit, so cells beyond it move nothing
                // and store nothing.
                column = int(qMin<qint64>(qint64(column) + n, SourceLimits::maxColumns));
            }
        } else if (x.isEndElement()) {
            if (inTable && is(x, odsTable, "table-row")) {
                if (row.cells.isEmpty()) {
                    // A long run of empty rows costs a single addition. Both numbers are at most
                    // 1048576 and the sum is clamped below, so it cannot overflow.
                    rowNo += rowRepeat;
                } else {
                    // Repeated filled rows share their cells.
                    for (int k = 0; k < rowRepeat && rowNo < SourceLimits::maxRows; ++k) {
                        ++rowNo;
                        // Copies of a row share their cell list, so each is charged a sixteenth of
                        // its cells plus one: a row of 32 cells costs 3 per repetition. The cells
                        // themselves were counted when they were read.
                        stored += row.cells.size() / 16 + 1;
                        if (stored > maxStoredCells)
                            return tooLarge();
                        row.no = rowNo;
                        sheet.rows.append(row);
                    }
                }
                rowNo = qMin(rowNo, SourceLimits::maxRows);
            } else if (is(x, odsTable, "table")) {
                // Taken before the append, when the size of the list is the number this sheet is
                // about to get.
                if (sheet.name == activeName && !activeName.isEmpty())
                    m_activeSheet = int(m_sheets.size());
                m_sheets.append(sheet);
                inTable = false;
            }
        }
    }
    if (x.hasError())
        return damaged();
    publish(true);
    return {};
}

// ---------------------------------------------------------------------------------------------
// .xls

SourceError XlsReader::load(const QByteArray &data)
{
    m_sheets.clear();
    m_activeSheet = -1;
    if (!isCompoundFile(data))
        return SourceError::make(SourceErrorKind::Damaged, workbookDamagedMessage(QStringLiteral(".xls")));
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // Version 8 streams are read in this process; other versions go to the helper. Both ways fill
    // m_sheets alone, and publish follows here once they succeed.
    SourceError e = xls::TXLSReader::GetStreamVersion(buffer) == 8 ? loadBiff8(data) : loadOlder(data);
    if (!e.failed())
        publish(true);
    return e;
}

SourceError XlsReader::loadBiff8(const QByteArray &data)
{
    const SourceError damaged = SourceError::make(SourceErrorKind::Damaged, workbookDamagedMessage(QStringLiteral(".xls")));
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        // A workbook only "protected" by the format's default password reads; one of the user's does not.
        const int protection = xls::TXLSReader::GetStreamProtectionMethod(buffer);
        // Both refusals carry the same message, so a caller tells them apart by their kind.
        if (protection == 10)
            return SourceError::make(SourceErrorKind::PasswordRequired, workbookEncryptedMessage());
        if (protection != 0)
            return SourceError::make(SourceErrorKind::Encrypted, workbookEncryptedMessage());
        xls::TXLSFile file;
        // The protection check read from the same buffer, so the position is put back to the
        // start.
        buffer.seek(0);
        file.OpenStream(buffer);
        xls::TScopedRegionalSettings german(xls::TRegionalSettings::German());
        xls::TWorkbook &book = file.Workbook();
        for (int i = 0; i < book.Sheets().Count(); ++i) {
            xls::TSheet *s = book.Sheets().Item(i);
            Sheet sheet;
            sheet.name = s->Name();
            sheet.hidden = !s->Visible();
            // Several sheets can be selected as a group; the first visible one is taken. Each
            // sheet of the book is appended below, so i is also its place in m_sheets.
            if (m_activeSheet < 0 && s->Selected() && !sheet.hidden)
                m_activeSheet = i;
            // Sorted by row and then by column, so the order in which the store lists its cells
            // does not matter.
            QMap<int, QMap<int, std::pair<QString, QString>>> cells; // shown text, held value
            xls::TCells &store = s->Cells();
            for (int k = 0; k < store.Count(); ++k) {
                const xls::TCell *cell = store.Item(k);
                const QVariant &v = cell->Value();
                QString text, held;
                if (!v.isValid() || v.isNull())
                    continue;
                if (v.typeId() == QMetaType::Bool) {
                    text = v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
                } else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
                    text = cell->ValueAsString();
                } else {
                    // The cell's format is a position in the workbook's table of formats.
                    const xls::TNumberFormat format = book.FormatStrings().GetFormat(cell->FormatStringIndex());
                    const int id = format.ifmt;
                    // For a built-in format the code stays empty and the id decides, as in the
                    // .xlsx reader.
                    const QString code = xls::IsUserFormatIndex(id) ? format.FormatString : QString();
                    // Dates come as date variants rather than serials, so they go straight to the
                    // formatter and skip workbookNumberText.
                    const bool isDate = v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
                    text = isDate ? xls::FormatValueAsText(v, id, code) : workbookNumberText(v.toDouble(), id, code);
                    // The number or date the cell holds, as the other workbooks give it: its shown
                    // text may be rounded ("#,##0.00") or in another country's order ("mm/dd/yy").
                    if (isDate)
                        held = isoDateValue(v.toDateTime().toString(Qt::ISODate));
                    else if (std::isfinite(v.toDouble()))
                        held = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest)
                               + (percentFormat(code.isEmpty() ? xls::LocalBuiltInFormat(id) : code) ? QStringLiteral("%") : QString());
                }
                if (text.isEmpty())
                    continue;
                cells[cell->Row()][cell->Col()] = {text, held};
                sheet.columns = qMax(sheet.columns, cell->Col() + 1);
            }
            for (auto r = cells.cbegin(); r != cells.cend(); ++r) {
                // Map keys count from 0 and row numbers from 1. Rows without text are not in the
                // map: keys 0 and 4 give rows 1 and 5.
                SheetRow row{r.key() + 1, {}};
                for (auto c = r->cbegin(); c != r->cend(); ++c)
                    row.cells.append({c.key(), c.value().first, c.value().second});
                sheet.rows.append(row);
            }
            m_sheets.append(sheet);
        }
    } catch (const std::bad_alloc &) {
        // Passed on so that loadData reports TooLarge; the handler below would turn it into a
        // damaged file.
        throw;
    } catch (...) {
        // Drops the sheets already read, so a failure halfway leaves no partial workbook.
        m_sheets.clear();
        return damaged;
    }
    return {};
}

SourceError XlsReader::loadOlder(const QByteArray &data)
{
    const QString damaged = workbookDamagedMessage(QStringLiteral(".xls"));
    // libfreexl has faulted on crafted files, so it runs in a helper; that opens files by name only.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ferolt-import-XXXXXX.xls"));
    // The helper opens the file by name, so the bytes must have left this object's buffer before
    // it starts. The temporary file lives until this function returns, which is after the helper
    // has ended.
    if (!file.open() || file.write(data) != data.size() || !file.flush())
        return SourceError::make(SourceErrorKind::NotFound, QStringLiteral("Die Datei kann nicht zwischengespeichert werden."));
    qint64 stored = 0;
    bool tooMany = false;
    const SourceError e = runHelperStream(
        helperBesideProgram(QStringLiteral("ferolt-xls-reader")), {file.fileName()}, 60000, [&](const QString &) { return damaged; },
        [&](const MdbFrame &f) {
            if (f.type == 'T') {
                // A table frame opens a sheet, and the row frames after it belong to that sheet
                // until the next one.
                m_sheets.append(Sheet{});
                m_sheets.last().name = f.text;
                return true;
            }
            if (f.type != 'R' || m_sheets.isEmpty() || f.cells.isEmpty())
                return true;
            Sheet &sheet = m_sheets.last();
            // The first cell of a row frame is the row number and the rest start at column 0. From
            // {"7", "", "x"} comes row 7 with "x" in column 1, and the sheet is then 2 columns
            // wide, which is c itself.
            SheetRow row{f.cells.first().toInt(), {}};
            for (int c = 1; c < f.cells.size(); ++c) {
                if (f.cells.at(c).isEmpty())
                    continue;
                if (++stored > maxStoredCells) {
                    tooMany = true;
                    return false;
                }
                // The frames carry texts alone, so there is no held value to pass on.
                row.cells.append({c - 1, f.cells.at(c), QString()});
                sheet.columns = qMax(sheet.columns, c);
            }
            if (!row.cells.isEmpty())
                sheet.rows.append(row);
            return true;
        });
    // Checked first, because stopping the helper from the callback does not say why; the flag
    // carries the reason out.
    if (tooMany)
        return tooLarge();
    if (e.failed())
        m_sheets.clear();
    return e;
}

} // namespace ferolt::import
