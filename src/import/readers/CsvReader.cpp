/*
 * Turns a delimited text file into one table, in two passes over the same decoded text. Loading
 * settles the encoding, keeps the text in m_text and runs the parser once, which checks the whole
 * file and finds the widest record. Reading rows runs the same parser again and passes its records
 * to the sink, so loading must have succeeded first. Limits on cell size, columns and rows are
 * enforced in the parser and therefore hold for both passes.
 */
#include "CsvReader.h"

#include <QStringDecoder>

namespace ferolt::import {

namespace {

SourceError encodingError(const QString &text) { return SourceError::make(SourceErrorKind::Encoding, text); }

} // namespace

SourceError CsvReader::load(const QByteArray &data)
{
    m_text.clear();
    const bool utf8Mark = data.startsWith("\xEF\xBB\xBF");
    const bool le = data.startsWith("\xFF\xFE"), be = data.startsWith("\xFE\xFF");
    TextEncoding enc = m_options.encoding;
    // An encoding chosen in the options wins over a byte order mark. Without a mark, Automatic
    // stays and is settled further down by trying UTF-8.
    if (enc == TextEncoding::Automatic)
        enc = utf8Mark ? TextEncoding::Utf8 : le ? TextEncoding::Utf16LE : be ? TextEncoding::Utf16BE : TextEncoding::Automatic;
    if (enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE) {
        // With this flag the decoder passes the mark through as U+FEFF, which is why it is removed
        // by hand afterwards.
        QStringDecoder d(enc == TextEncoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                         QStringConverter::Flag::ConvertInitialBom);
        m_text = d.decode(data);
        if (m_text.startsWith(QChar(0xFEFF)))
            m_text.remove(0, 1);
        if (d.hasError())
            return encodingError(QStringLiteral("Die Datei ist nicht im Zeichensatz %1 gespeichert.").arg(textEncodingName(enc)));
    } else {
        // Single-byte and UTF-8 text holds no zero bytes. UTF-16 without a mark ends here as well
        // unless it was chosen in the options: "a;" is 61 00 3B 00 there.
        if (data.contains('\0'))
            return encodingError(QStringLiteral("Die Datei ist keine Textdatei."));
        const QByteArray body = utf8Mark && (enc == TextEncoding::Utf8) ? data.mid(3) : data;
        if (enc == TextEncoding::Utf8) {
            int line;
            if (!decodeUtf8Strict(body, m_text, &line)) {
                SourceError e = encodingError(
                    QStringLiteral("Die Datei ist nicht im Zeichensatz UTF-8 gespeichert (Zeile %1).").arg(line));
                e.row = line;
                return e;
            }
        } else if (enc == TextEncoding::Automatic) {
            // One invalid sequence makes the whole file Windows-1252. A lone byte FC, the "ü" of
            // that code page, can't occur in UTF-8; pure ASCII counts as UTF-8.
            enc = decodeUtf8Strict(body, m_text) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
            if (enc == TextEncoding::Windows1252)
                m_text = decodeSingleByte(body, enc);
        } else {
            m_text = decodeSingleByte(body, enc);
        }
    }
    m_encoding = enc;
    int width = 0;
    // The callback never stops the parser, so damage or an exceeded limit anywhere shows up here,
    // before a table is published. An empty text gives width 0 and no error.
    const SourceError e = parse([&](int, QStringList &cells) {
        width = qMax(width, int(cells.size()));
        return true;
    });
    if (e.failed())
        return e;
    SourceTable t;
    t.name = QStringLiteral("Blatt 1");
    t.columnCount = width;
    for (int c = 1; c <= width; ++c)
        t.captions << QString::number(c);
    m_tables = {t};
    return {};
}

// There is one table, so its index is ignored. The final false says that the record is not marked
// as deleted, a state CSV doesn't have.
SourceError CsvReader::rows(int, const RawSink &each)
{
    return parse([&](int line, QStringList &cells) { return each(line, cells, false); });
}

SourceError CsvReader::parse(const std::function<bool(int line, QStringList &cells)> &each) const
{
    // A null separator means a semicolon; a null qualifier switches quoting off altogether.
    const QChar sep = m_options.separator.isNull() ? QLatin1Char(';') : m_options.separator;
    const QChar quote = m_options.qualifier;
    const QString &t = m_text;
    const qsizetype n = t.size();
    qsizetype i = 0;
    int line = 1;
    int records = 0;
    const auto tooLarge = [&](const QString &what, int row) {
        SourceError e = SourceError::make(SourceErrorKind::TooLarge, tooLargeMessage(what), row);
        return e;
    };
    while (i < n) {
        const int recordLine = line;
        QStringList cells;
        bool endOfRecord = false;
        while (!endOfRecord) {
            QString cell;
            // Blanks before an opening qualifier belong to no cell.
            qsizetype vor = i;
            while (vor < n && (t.at(vor) == QLatin1Char(' ') || t.at(vor) == QLatin1Char('\t')) && t.at(vor) != sep)
                ++vor;
            // The skipped blanks are given up only when a qualifier follows. Otherwise i stays put
            // and they remain part of the unquoted cell.
            if (!quote.isNull() && vor < n && t.at(vor) == quote)
                i = vor;
            if (!quote.isNull() && i < n && t.at(i) == quote) {
                // A missing closing qualifier is noticed only at the end of the text, so the error
                // names the line where the field opened.
                const int quoteLine = line;
                ++i;
                for (;;) {
                    if (i >= n)
                        return SourceError::make(
                            SourceErrorKind::Damaged,
                            QStringLiteral("Zeile %1: Ein Textfeld ist nicht abgeschlossen (das schließende "
                                           "Anführungszeichen fehlt).").arg(quoteLine),
                            quoteLine);
                    const QChar c = t.at(i);
                    if (c == quote) {
                        // A doubled qualifier stands for one: "a""b" gives a"b.
                        if (i + 1 < n && t.at(i + 1) == quote) {
                            cell += quote;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // CRLF inside quotes counts once, at its LF; a lone CR counts by itself. The
                    // characters stay in the cell.
                    if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && !(i + 1 < n && t.at(i + 1) == QLatin1Char('\n'))))
                        ++line;
                    cell += c;
                    ++i;
                    if (cell.size() > SourceLimits::maxCellBytes)
                        return tooLarge(QStringLiteral("Zeile %1 hat ein Feld mit mehr als 1 MB Text.").arg(recordLine), recordLine);
                }
            }
            // Unquoted text, or what follows a closing qualifier up to the separator.
            const qsizetype start = i;
            // Text after a closing qualifier is appended to the cell, so "a"b becomes ab.
            while (i < n && t.at(i) != sep && t.at(i) != QLatin1Char('\n') && t.at(i) != QLatin1Char('\r'))
                ++i;
            if (i - start + cell.size() > SourceLimits::maxCellBytes)
                return tooLarge(QStringLiteral("Zeile %1 hat ein Feld mit mehr als 1 MB Text.").arg(recordLine), recordLine);
            cell += QStringView(t).mid(start, i - start);
            cells.append(cell);
            // Leaves only the inner loop; the check behind it reports the error and also covers
            // the empty cell added after a trailing separator.
            if (cells.size() > SourceLimits::maxColumns)
                break;
            if (i >= n) {
                endOfRecord = true;
            } else if (t.at(i) == sep) {
                ++i;
                if (i >= n)
                    cells.append(QString()); // a trailing separator ends in an empty cell
                endOfRecord = i >= n;
            } else {
                // CRLF is consumed as one break. A break at the very end starts no further record,
                // while a blank line in between is a record with one empty cell.
                if (t.at(i) == QLatin1Char('\r') && i + 1 < n && t.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                ++i;
                ++line;
                endOfRecord = true;
            }
        }
        if (cells.size() > SourceLimits::maxColumns)
            return tooLarge(QStringLiteral("Zeile %1 hat mehr als %2 Spalten.").arg(recordLine).arg(SourceLimits::maxColumns),
                            recordLine);
        if (++records > SourceLimits::maxRows)
            return tooLarge(QStringLiteral("mehr als %1 Zeilen.").arg(SourceLimits::maxRows), recordLine);
        // A sink that wants no more rows ends the parse without an error.
        if (!each(recordLine, cells))
            return {};
    }
    return {};
}

} // namespace ferolt::import
