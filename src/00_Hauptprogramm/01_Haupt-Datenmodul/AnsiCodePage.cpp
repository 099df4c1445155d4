/*
 * Converts between Unicode and the 8-bit code page through one table for bytes 0x80 to 0x9F, used
 * in both directions; other bytes equal their code point.
 */
#include "AnsiCodePage.h"

#include <QStringDecoder>

namespace {
// Bytes 0x80..0x9F; the rest of the page is Latin-1.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QChar AnsiZeichenZuUnicode(quint8 zeichen)
{
    if (zeichen >= 0x80 && zeichen <= 0x9F)
        return QChar(high[zeichen - 0x80]);
    return QChar(zeichen);
}

char UnicodeZuAnsiZeichen(QChar zeichen)
{
    const char16_t u = zeichen.unicode();
    // The table is searched first: U+2026 at index 5 becomes byte 0x85. U+0085 itself is not in
    // the table, and the range check below turns it into "?".
    for (int i = 0; i < 32; ++i)
        if (high[i] == u)
            return char(0x80 + i);
    if (u <= 0xFF && !(u >= 0x80 && u <= 0x9F))
        return char(u);
    return '?';
}

QString AnsiZuText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes)
        text += AnsiZeichenZuUnicode(quint8(c));
    return text;
}

QString Utf8OderAnsiZuText(const QByteArray &bytes)
{
    // Stateless, so a sequence cut off at the end counts as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? AnsiZuText(bytes) : text;
}
