/*
 * Turns run markup into font positions, BIFF run bytes and text widths, and BIFF runs back into
 * markup. One walker splits the markup into entries and hands each to a handler; to build runs or
 * measure text, the handler applies the entry's properties to the base font and goes on with the
 * resulting font position. The way back reads the runs in turn and writes one entry for each run
 * it keeps. Positions are 1-based and inclusive in markup but 0-based in runs, hence the shifts by
 * one. A malformed number throws and ends the whole conversion.
 */
#include "XLSRichText.h"
#include "XLSBytes.h"

#include "XLSError.h"
#include "XLSFontXF.h"
#include "XLSPalette.h"

#include <QtEndian>
#include <cmath>

namespace xls {

namespace {
struct Entry
{
    int from;
    int to;
    QByteArray properties;
};

int toInt(const QByteArray &text, int base = 10)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, base);
    if (!ok)
        throw EXLSPlainError(QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(text)));
    return value;
}

// Calls handle for the entries in text order. An entry without a dash covers one character:
// "5(style:b;);" gives from 5 and to 5. The properties keep their parentheses and closing ";", so
// ShiftMarkup can copy them unchanged.
template <class Handle>
void walkMarkup(const QByteArray &markup, Handle handle)
{
    // Completes a last entry written without its ";". If it had one, the leftover ";" contains no
    // ");" and the loop ends.
    const QByteArray m = markup.trimmed() + ';';
    qsizetype pos = 0;
    for (;;) {
        const qsizetype end = m.indexOf(");", pos);
        if (end < 0)
            return;
        const QByteArray entry = m.mid(pos, end + 2 - pos);
        pos = end + 2;
        const qsizetype paren = entry.indexOf('(');
        const QByteArray range = paren < 0 ? entry.left(entry.size() - 2) : entry.left(paren);
        const QByteArray properties = paren < 0 ? QByteArray() : entry.mid(paren);
        const qsizetype dash = range.indexOf('-');
        const int from = toInt(dash < 0 ? range : range.left(dash));
        const int to = toInt(dash < 0 ? range : range.mid(dash + 1));
        handle(Entry{from, to, properties});
    }
}

// The value after key up to the next ";", or a null array when the key is absent.
QByteArray valueOf(const QByteArray &properties, const char *key)
{
    const qsizetype at = properties.indexOf(key);
    if (at < 0)
        return QByteArray();
    const qsizetype start = at + qsizetype(qstrlen(key));
    const qsizetype end = properties.indexOf(';', start);
    QByteArray value = properties.mid(start, end < 0 ? -1 : end - start).trimmed();
    // A key that is present with an empty value must not give null, because callers take null as
    // absent.
    return value.isNull() ? QByteArray("") : value;
}

} // namespace

// Starts from the base font on each call, so nothing carries over between entries. Style letters
// only switch attributes on: "style:i;" on a bold base gives bold italic. When no known key is
// found, the base position comes back and the buffer is not saved.
int ApplyMarkupProperties(const QByteArray &properties, int baseFont, TVirtualFontTable &fonts)
{
    TFontData &font = fonts.LoadFontToBuffer(baseFont);
    QByteArray p = properties;
    p.replace('(', QByteArray()).replace(')', QByteArray());
    p = p.trimmed() + ';';
    bool found = false;
    const QByteArray style = valueOf(p, "style:");
    if (!style.isNull()) {
        found = true;
        const QByteArray v = style.toLower();
        if (v.contains('b')) font.Bold = true;
        if (v.contains('i')) font.Italic = true;
        if (v.contains('u')) font.Underline = true;
    }
    const QByteArray script = valueOf(p, "script:");
    if (!script.isNull()) {
        found = true;
        const QByteArray v = script.toLower();
        if (v.contains("sub")) font.SSStyle = xlFontSSSub;
        if (v.contains("super")) font.SSStyle = xlFontSSSuper;
    }
    const QByteArray colour = valueOf(p, "color:");
    if (!colour.isNull()) {
        found = true;
        QByteArray v = colour.toLower();
        if (v.startsWith('$'))
            v = v.mid(1);
        // The font holds a palette index, so the hexadecimal colour is reduced to the nearest
        // default entry.
        font.ColorIndex = NearestDefaultColorIndex(TXLColor(toInt(v, 16)));
    }
    const QByteArray size = valueOf(p, "size:");
    if (!size.isNull()) {
        found = true;
        font.Height = quint16(toInt(size));
    }
    const QByteArray name = valueOf(p, "font:");
    if (!name.isNull()) {
        found = true;
        font.Name = QString::fromLatin1(name);
    }
    return found ? fonts.SaveChangedBuffer() : baseFont;
}

// Writes the keys that ApplyMarkupProperties reads, for example
// "1-3(style:b;color:0000FF;size:200;font:Arial;);". Style and script appear only when the font
// has them.
QByteArray MarkupEntry(int from, int to, int fontPosition, const TVirtualFontTable &fonts)
{
    if (fontPosition < 0 || fontPosition >= fonts.Count())
        return QByteArray();
    const TFontData font = fonts.Font(fontPosition);
    QByteArray p;
    if (font.Bold || font.Italic || font.Underline) {
        p += "style:";
        if (font.Bold) p += 'b';
        if (font.Italic) p += 'i';
        if (font.Underline) p += 'u';
        p += ';';
    }
    p += "color:" + QByteArray::number(DefaultColorOfIndex(font.ColorIndex) & 0xFFFFFF, 16).toUpper().rightJustified(6, '0') + ';';
    p += "size:" + QByteArray::number(font.Height) + ';';
    p += "font:" + font.Name.toLatin1() + ';';
    if (font.SSStyle == xlFontSSSuper) p += "script:super;";
    if (font.SSStyle == xlFontSSSub) p += "script:sub;";
    return QByteArray::number(from) + '-' + QByteArray::number(to) + '(' + p + ");";
}

QByteArray MarkupToStringRuns(const QByteArray &markup, int baseFont, TVirtualFontTable &fonts)
{
    QByteArray runs;
    walkMarkup(markup, [&](const Entry &e) {
        const int font = ApplyMarkupProperties(e.properties, baseFont, fonts);
        // The inclusive 1-based end is also the 0-based position just behind the entry, where the
        // base font resumes: 2-4 gives runs at 1 and 4.
        runs += le16(e.from - 1) + le16(FontToBIFF(font)) + le16(e.to) + le16(FontToBIFF(baseFont));
    });
    return runs;
}

// Holds back the return to the base font until the next entry is known, and drops it when that
// entry follows directly. 1-3 and 4-6 give runs at 0, 3 and 6; 1-3 and 6-8 give 0, 3, 5 and 8.
QByteArray MarkupToTextBoxRuns(const QByteArray &markup, int baseFont, TVirtualFontTable &fonts)
{
    QByteArray runs, pending;
    int previousTo = -1;
    bool first = true;
    walkMarkup(markup, [&](const Entry &e) {
        const int font = ApplyMarkupProperties(e.properties, baseFont, fonts);
        if (first || previousTo != e.from - 1)
            runs += pending;
        runs += le16(e.from - 1) + le16(FontToBIFF(font)) + QByteArray(4, '\0');
        pending = le16(e.to) + le16(FontToBIFF(baseFont)) + QByteArray(4, '\0');
        previousTo = e.to;
        first = false;
    });
    return runs + pending;
}

QByteArray ShiftMarkup(const QByteArray &markup, int offset)
{
    QByteArray out;
    walkMarkup(markup, [&](const Entry &e) {
        out += QByteArray::number(e.from + offset) + '-' + QByteArray::number(e.to + offset) + e.properties;
    });
    return out;
}

// Measures the text piece by piece, adding the widths and keeping the greatest height; gaps
// between entries and the tail use the base font. Empty text gives 0, not the minimum of 12, which
// also keeps n from being zero in the division below.
int MeasureMarkedText(const QString &text, int rotation, const QByteArray &markup, TVirtualFontTable &fonts, int baseFont)
{
    if (text.isEmpty())
        return 0;
    const int n = int(text.size());
    int w = 0, h = 0;
    int done = 0; // characters measured so far
    auto measure = [&](int from, int to, int font) {
        // Clipping to the unmeasured part counts no character twice when entries overlap or run
        // past the text.
        from = qMax(from, done + 1);
        to = qMin(to, n);
        if (to < from)
            return;
        const QSize s = MeasureText(text.mid(from - 1, to - from + 1), font, fonts);
        w += s.width();
        h = qMax(h, s.height());
        done = to;
    };
    walkMarkup(markup, [&](const Entry &e) {
        if (e.from - 1 > done)
            measure(done + 1, e.from - 1, baseFont);
        measure(e.from, e.to, ApplyMarkupProperties(e.properties, baseFont, fonts));
    });
    if (done < n)
        measure(done + 1, n, baseFont);
    // Allowance on top of the measured size: a width of 100 over 10 characters gives 103.5466 + 6,
    // rounded to 110.
    const double W = std::nearbyint(w * 1.035466 + w * 0.6 / n);
    const double H = std::nearbyint(h * 1.5);
    double result;
    if (rotation == 90)
        result = H;
    else if (rotation == 0)
        result = W;
    else {
        // Horizontal extent of the turned text: at 45 degrees, W 110 and H 30 give 98.99, rounded
        // to 99.
        const double theta = rotation * M_PI / 180.0;
        result = std::nearbyint(std::cos(theta) * W + std::sin(theta) * H);
    }
    return qMax(12, int(result));
}

QByteArray RunsToMarkup(const QByteArray &runs, int runSize, int textLength, const TVirtualFontTable &fonts)
{
    QByteArray markup;
    const int count = int(runs.size()) / runSize;
    for (int i = 0; i < count; ++i) {
        const int start = qFromLittleEndian<quint16>(runs.constData() + i * runSize);
        const int font = BIFFToFont(qFromLittleEndian<quint16>(runs.constData() + i * runSize + 2));
        // The next run's 0-based start equals this run's inclusive 1-based end, so only the start
        // is raised by one: runs at 1 and 4 give 2-4 for the first.
        const int end = i + 1 < count ? qFromLittleEndian<quint16>(runs.constData() + (i + 1) * runSize) : textLength;
        if (font == 0 || end <= start)
            continue;
        markup += MarkupEntry(start + 1, qMin(end, textLength), font, fonts);
    }
    return markup;
}

} // namespace xls
