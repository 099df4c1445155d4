/*
 * Turns a source file, or bytes in memory, into tables whose rows reach callers in one cleaned
 * form, and holds the text decoders and the number formatter used on the way. Both entry points
 * end in loadData, which resets the state, has the concrete reader's load fill m_tables and turns
 * a lack of memory into an error value. Preview, counting and both kinds of reading pass through
 * delivered, which wraps the reader's rows with trimming, padding and the dropping of empty rows.
 * A row's cells and its separate values travel side by side through m_rowValues and
 * m_deliveredValues, so a table has to be loaded before it is read.
 */
#include "SourceReader.h"

#include <QFile>
#include <QFileInfo>
#include <utility>
#include <QRegularExpression>
#include <cmath>

namespace ferolt::import {

namespace {

// 0x80 to 0x9F; above them Windows-1252 is Latin-1.
const char16_t windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// 0x80 to 0xFF, indexed by the byte less 0x80. The whole upper half is needed because this code
// page departs from Latin-1 throughout: byte 0x84 is entry 4, U+00E4.
const char16_t ibm850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

} // namespace

QString textEncodingName(TextEncoding e)
{
    switch (e) {
    case TextEncoding::Automatic: return QStringLiteral("automatisch");
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16BE");
    case TextEncoding::Windows1252: return QStringLiteral("Windows-1252");
    case TextEncoding::Iso8859_15: return QStringLiteral("ISO-8859-15");
    case TextEncoding::Ibm850: return QStringLiteral("IBM850");
    }
    return QString();
}

// Checks the bytes by hand before converting, since QString::fromUtf8 puts replacement characters
// in place of invalid input instead of failing. On failure text is left as it was.
bool decodeUtf8Strict(const QByteArray &bytes, QString &text, int *badLine)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    int line = 1;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c == '\n')
            ++line;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        char32_t min = 0;
        // The gaps in these ranges are refused as lead bytes: 0x80 to 0xBF are continuation bytes,
        // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards would pass U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) { more = 1; min = 0x80; }
        else if (c >= 0xE0 && c <= 0xEF) { more = 2; min = 0x800; }
        else if (c >= 0xF0 && c <= 0xF4) { more = 3; min = 0x10000; }
        else { if (badLine) *badLine = line; return false; }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes. E2 82 AC gives 2, then 0x82, then 0x20AC, the euro sign.
        char32_t cp = c & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) { if (badLine) *badLine = line; return false; }
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // A value below min was written with more bytes than it needs, as E0 80 80 for zero.
        // Surrogate halves are no characters of their own in UTF-8.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { if (badLine) *badLine = line; return false; }
        i += more + 1;
    }
    text = QString::fromUtf8(bytes);
    return true;
}

// Each byte gives exactly one UTF-16 unit, so the text can be sized beforehand and filled in
// place. Bytes no branch maps keep their value, which is their Latin-1 character.
QString decodeSingleByte(const QByteArray &bytes, TextEncoding e)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        char16_t u = c;
        if (c >= 0x80 && e == TextEncoding::Ibm850)
            u = ibm850[c - 0x80];
        else if (c >= 0x80 && c < 0xA0 && e == TextEncoding::Windows1252)
            u = windows1252[c - 0x80];
        else if (e == TextEncoding::Iso8859_15)
            // Latin-1 but for the euro sign and seven letters.
            switch (c) {
            case 0xA4: u = 0x20AC; break;
            case 0xA6: u = 0x0160; break;
            case 0xA8: u = 0x0161; break;
            case 0xB4: u = 0x017D; break;
            case 0xB8: u = 0x017E; break;
            case 0xBC: u = 0x0152; break;
            case 0xBD: u = 0x0153; break;
            case 0xBE: u = 0x0178; break;
            default: break;
            }
        out[i] = QChar(u);
    }
    return text;
}

// Expects a decimal point and no grouping. Text that is no finite number comes back trimmed but
// otherwise unchanged, with ok set to false, so the caller still has something to show.
QString germanNumber(const QString &cNumber, bool *ok)
{
    const QString text0 = cNumber.trimmed();
    // Whole numbers stay as written: a double would round a long key.
    static const QRegularExpression ganz(QStringLiteral("^-?[0-9]+$"));
    if (ganz.match(text0).hasMatch()) {
        if (ok)
            *ok = true;
        return text0 == QLatin1String("-0") ? QStringLiteral("0") : text0;
    }
    bool good = false;
    const double v = text0.toDouble(&good);
    if (ok)
        *ok = good && std::isfinite(v);
    if (!good || !std::isfinite(v))
        return cNumber.trimmed();
    // At most 15 significant digits, no exponent, no grouping, no trailing zeros.
    const double betrag = std::fabs(v);
    // Digits before the decimal point: 1234.5 has 4, which leaves 11 decimals. Values below 1
    // count as one digit, which also keeps zero away from the logarithm.
    const int vorKomma = betrag < 1 ? 1 : int(std::floor(std::log10(betrag))) + 1;
    QString text = QString::number(v, 'f', qMax(0, 15 - vorKomma));
    // Zeros are stripped only behind a point; 1e15 is printed without decimals and would otherwise
    // shrink to 1. For 0.30000000000000004 the 14 decimals round to zeros after the 3, leaving
    // "0.3".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative value such as -1e-20 rounds to nothing but zeros and would keep its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString tooLargeMessage(const QString &what) { return QStringLiteral("Die Datei ist zu groß: %1").arg(what); }

SourceReader::~SourceReader() = default;

SourceError SourceReader::open(const QString &path, const SourceOptions &options)
{
    // Cleared before the checks, so a failed open does not leave the tables of an earlier file
    // standing.
    m_tables.clear();
    QFileInfo info(path);
    if (!info.isFile())
        return SourceError::make(SourceErrorKind::NotFound,
                                 QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(path));
    if (info.size() > SourceLimits::maxFileBytes)
        return SourceError::make(SourceErrorKind::TooLarge,
                                 tooLargeMessage(QStringLiteral("mehr als %1 MB").arg(SourceLimits::maxFileBytes >> 20)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SourceError::make(SourceErrorKind::NotFound,
                                 QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden (%2).").arg(path, file.errorString()));
    // Asks for one byte more than allowed: the file may have grown since its size was taken, and
    // the extra byte tells a file of exactly the limit from a longer one.
    const QByteArray data = file.read(SourceLimits::maxFileBytes + 1);
    if (data.size() > SourceLimits::maxFileBytes)
        return SourceError::make(SourceErrorKind::TooLarge,
                                 tooLargeMessage(QStringLiteral("mehr als %1 MB").arg(SourceLimits::maxFileBytes >> 20)));
    // Set before loading, so that load can already find the file's path in m_path.
    m_path = info.absoluteFilePath();
    return loadData(data, options);
}

SourceError SourceReader::openData(const QByteArray &data, const SourceOptions &options)
{
    m_path.clear();
    return loadData(data, options);
}

SourceError SourceReader::loadData(const QByteArray &data, const SourceOptions &options)
{
    m_options = options;
    m_tables.clear();
    m_warnings.clear();
    m_encodingName.clear();
    if (data.size() > SourceLimits::maxFileBytes)
        return SourceError::make(SourceErrorKind::TooLarge,
                                 tooLargeMessage(QStringLiteral("mehr als %1 MB").arg(SourceLimits::maxFileBytes >> 20)));
    try {
        SourceError e = load(data);
        // A reader may fail after filling part of the list; callers then see no tables rather than
        // some of them.
        if (e.failed())
            m_tables.clear();
        return e;
    } catch (const std::bad_alloc &) {
        m_tables.clear();
        return SourceError::make(SourceErrorKind::TooLarge, tooLargeMessage(QStringLiteral("zu wenig Arbeitsspeicher")));
    }
}

// The caller's sink runs inside this try block too, so memory running out there also comes back as
// TooLarge. Returning true from the wrapper goes on to the next row, false ends the reading.
SourceError SourceReader::delivered(int table, bool skipFirst, const std::function<bool(int, QStringList &, bool)> &each)
{
    // The readers' rows can index by table without a check of their own because of this one. The
    // message counts tables from 1.
    if (table < 0 || table >= m_tables.size())
        return SourceError::make(SourceErrorKind::NotFound, QStringLiteral("Die Tabelle %1 gibt es in der Datei nicht.").arg(table + 1));
    const int width = m_tables.at(table).columnCount;
    bool skip = skipFirst;
    m_rowValues.clear();
    try {
        return rows(table, [&](int rowNo, QStringList &cells, bool deleted) {
            // Takes the values and leaves m_rowValues empty, so a row for which the reader sets
            // none cannot inherit those of the row before. It comes before the early returns so
            // that dropped rows are cleared as well.
            m_deliveredValues = std::exchange(m_rowValues, {});
            bool leer = true;
            for (QString &c : cells) {
                c = c.trimmed();
                leer = leer && c.isEmpty();
            }
            if (leer)
                return true;
            // Tested after the empty rows are gone: with rows 1 and 2 empty, the row skipped is
            // row 3, the first one with content.
            if (skip) {
                skip = false;
                return true;
            }
            while (cells.size() < width)
                cells.append(QString());
            // Keeps values and cells index for index; missing entries become empty strings. Rows
            // wider than the table keep their extra cells.
            m_deliveredValues.resize(cells.size());
            return each(rowNo, cells, deleted);
        });
    } catch (const std::bad_alloc &) {
        return SourceError::make(SourceErrorKind::TooLarge, tooLargeMessage(QStringLiteral("zu wenig Arbeitsspeicher")));
    }
}

SourceError SourceReader::preview(int table, int maxRows, QList<PreviewRow> &out)
{
    out.clear();
    return delivered(table, false, [&](int, QStringList &cells, bool deleted) {
        // Covers a maxRows of zero or less, where the test after the append would come one row too
        // late. That second test stops at the last wanted row without fetching another.
        if (out.size() >= maxRows)
            return false;
        out.append({cells, deleted});
        return out.size() < maxRows;
    });
}

SourceError SourceReader::dataRowCount(int table, bool skipFirst, qint64 &count)
{
    count = 0;
    return delivered(table, skipFirst, [&](int, QStringList &, bool deleted) {
        count += deleted ? 0 : 1;
        return true;
    });
}

SourceError SourceReader::read(int table, bool skipFirst, const RowSink &sink)
{
    // A deleted row yields true without reaching the sink, so reading goes on past it; for other
    // rows the sink's own answer decides.
    return delivered(table, skipFirst, [&](int rowNo, QStringList &cells, bool deleted) { return deleted || sink(rowNo, cells); });
}

SourceError SourceReader::readWithValues(int table, bool skipFirst, const ValueRowSink &sink)
{
    // The values passed are the member itself, replaced when the next row arrives, so a sink that
    // wants to keep them has to copy them.
    return delivered(table, skipFirst,
                     [&](int rowNo, QStringList &cells, bool deleted) { return deleted || sink(rowNo, cells, m_deliveredValues); });
}

} // namespace ferolt::import
