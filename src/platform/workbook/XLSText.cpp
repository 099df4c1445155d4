/*
 * Converts text between code page bytes, QString and little-endian UTF-16 bytes, and keeps keyed
 * values in a single byte array. The functions without a code page parameter read the process-wide
 * library code page on each call, so changing it affects later conversions but not bytes already
 * produced. Strings with a leading flag byte use 0 for one byte per character and 1 for two. The
 * tagged store frames keys and values with a fixed marker, and setting a value returns a new
 * array.
 */
#include "XLSText.h"

#include <atomic>

namespace xls {

namespace {

// Atomic, so threads can read the settings while another one changes them.
std::atomic<int> libraryCodePage{CP_WINDOWS_LATIN1};
std::atomic<char> libraryListSeparator{','};

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unused bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// An unused byte becomes the character of the same number, 0x81 giving U+0081, which charToCp1252
// turns back into that byte.
QChar cp1252ToChar(uchar b)
{
    if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0)
        return QChar(kCp1252High[b - 0x80]);
    return QChar(b);
}

// Most characters map to their own number; the others are searched in the table, so U+20AC at
// index 0 gives 0x80. When nothing fits, ok is false and the result is "?".
char charToCp1252(QChar c, bool &ok)
{
    ok = true;
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u && u != 0)
            return char(0x80 + i);
    // Unused bytes 81, 8D, 8F, 90, 9D round-trip as themselves.
    if (u >= 0x80 && u <= 0x9F && kCp1252High[u - 0x80] == 0)
        return char(u);
    ok = false;
    return '?';
}

} // namespace

int SystemAnsiCodePage() { return CP_WINDOWS_LATIN1; }

int LibraryCodePage() { return libraryCodePage.load(); }
void SetLibraryCodePage(int codePage) { libraryCodePage.store(codePage); }
char LibraryListSeparator() { return libraryListSeparator.load(); }
void SetLibraryListSeparator(char separator) { libraryListSeparator.store(separator); }

bool CheckWordRange(qint64 value) { return value >= 0 && value <= 65535; }
bool CheckByteRange(qint64 value) { return value >= 0 && value <= 255; }

// Any code page other than UTF-8 and Latin-1 is decoded as Windows-1252.
QString CodePageToWide(const QByteArray &text, int codePage)
{
    if (codePage == CP_UTF8)
        return QString::fromUtf8(text);
    if (codePage == CP_ISO_LATIN1)
        return QString::fromLatin1(text);
    QString out;
    out.reserve(text.size());
    for (char c : text)
        out.append(cp1252ToChar(uchar(c)));
    return out;
}

QByteArray WideToCodePage(const QString &text, int codePage)
{
    if (codePage == CP_UTF8)
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (codePage == CP_ISO_LATIN1) {
            out.append(c.unicode() < 256 ? char(c.unicode()) : '?');
        } else {
            bool ok;
            out.append(charToCp1252(c, ok));
        }
    }
    return out;
}

QString AnsiToWide(const QByteArray &text) { return CodePageToWide(text, LibraryCodePage()); }
QByteArray WideToAnsi(const QString &text) { return WideToCodePage(text, LibraryCodePage()); }

// A single character above U+00FF switches the whole string to two bytes per character. Under
// Windows-1252, the bytes 41 80 ("A" and the euro sign) become 01 41 00 AC 20.
QByteArray AnsiToXLSString(const QByteArray &text)
{
    const QString wide = AnsiToWide(text);
    bool compressed = true;
    for (QChar c : wide)
        if (c.unicode() > 0xFF) {
            compressed = false;
            break;
        }
    if (compressed)
        return QByteArray(1, '\0') + text;
    return QByteArray(1, '\1') + WideToBytes(wide);
}

// Writes target only when the flag is exactly 1. For other flags and empty input it stays as it
// was, so the caller must give it a meaningful value beforehand.
void XLSStringToWide(const QByteArray &flagged, QString &target)
{
    if (flagged.isEmpty() || flagged.at(0) != '\1')
        return;
    target = BytesToWide(flagged.mid(1));
}

// Adds a zero high byte to each byte without consulting a code page: 41 becomes 41 00.
QByteArray ExpandCompressed(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        out.append(c);
        out.append('\0');
    }
    return out;
}

QByteArray WideToBytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// An odd last byte is ignored. The uchar casts matter where char is signed: E9 00 would otherwise
// sign-extend and give U+FFE9 instead of U+00E9.
QString BytesToWide(const QByteArray &bytes)
{
    const qsizetype n = bytes.size() / 2;
    QString out(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        out[i] = QChar(char16_t(uchar(bytes[2 * i]) | (uchar(bytes[2 * i + 1]) << 8)));
    return out;
}

QByteArray AnsiToUnicodeBytes(const QByteArray &text) { return WideToBytes(AnsiToWide(text)); }
QByteArray UnicodeBytesToAnsi(const QByteArray &bytes) { return WideToAnsi(BytesToWide(bytes)); }

QString ReplaceAll(const QString &text, const QString &pattern, const QString &replacement)
{
    // An empty pattern is caught here because QString::replace would insert the replacement around
    // every character.
    if (text.isEmpty() || pattern.isEmpty())
        return text;
    QString out = text;
    return out.replace(pattern, replacement, Qt::CaseSensitive);
}

QByteArray ReplaceAll(const QByteArray &text, const QByteArray &pattern, const QByteArray &replacement)
{
    if (text.isEmpty() || pattern.isEmpty())
        return text;
    QByteArray out = text;
    return out.replace(pattern, replacement);
}

QString LowerCaseBytes(const QString &text) { return text.toLower(); }

QByteArray UpperCaseAnsi(const QByteArray &text)
{
    // Each byte on its own, so the length never changes (German sharp s stays as it is).
    QByteArray out = text;
    const int cp = LibraryCodePage() == CP_UTF8 ? CP_WINDOWS_LATIN1 : LibraryCodePage();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const uchar b = uchar(out[i]);
        if (b == 0)
            continue;
        if (b < 0x80) {
            if (b >= 'a' && b <= 'z')
                out[i] = char(b - 32);
            continue;
        }
        const QString wide = CodePageToWide(QByteArray(1, char(b)), cp);
        const QString upper = wide.toUpper();
        if (upper.size() == 1 && upper != wide) {
            const QByteArray back = WideToCodePage(upper, cp);
            // The capital must survive the way back to the code page. The micro sign B5 has a
            // Greek capital that Windows-1252 lacks, so it stays, while FF becomes 9F.
            if (back.size() == 1 && CodePageToWide(back, cp) == upper)
                out[i] = back[0];
        }
    }
    return out;
}

// The length is given because the literal contains a zero byte, where a plain C string would end.
QByteArray TaggedMarker() { return QByteArray("\xFF\x00\xFF\x63", 4); }

namespace {
// Start of the entry of key and the end behind its closing marker; start -1 when absent,
// end -1 when the entry lacks its closing marker.
void findTaggedEntry(const QByteArray &store, const QByteArray &key, qsizetype &start, qsizetype &valueStart,
                     qsizetype &end)
{
    const QByteArray marker = TaggedMarker();
    // Having markers on both sides keeps a key from matching as part of a longer one.
    const QByteArray head = marker + key + marker;
    start = store.indexOf(head);
    valueStart = end = -1;
    if (start < 0)
        return;
    valueStart = start + head.size();
    const qsizetype close = store.indexOf(marker, valueStart);
    end = close < 0 ? -1 : close + marker.size();
}
} // namespace

// An existing entry is replaced in place and a new one is appended. An empty value removes the
// entry, or leaves the store as it is when the key is absent. If the entry found has no closing
// marker, the result is an empty store.
QByteArray SetTaggedValue(const QByteArray &store, const QByteArray &key, const QByteArray &value)
{
    const QByteArray marker = TaggedMarker();
    const QByteArray entry = value.isEmpty() ? QByteArray() : marker + key + marker + value + marker;
    qsizetype start, valueStart, end;
    findTaggedEntry(store, key, start, valueStart, end);
    if (start < 0)
        return store + entry;
    if (end < 0)
        return QByteArray();
    QByteArray out = store;
    out.replace(start, end - start, entry);
    return out;
}

QByteArray GetTaggedValue(const QByteArray &store, const QByteArray &key)
{
    if (store.isEmpty())
        return QByteArray();
    qsizetype start, valueStart, end;
    findTaggedEntry(store, key, start, valueStart, end);
    if (start < 0 || end < 0)
        return QByteArray();
    // end lies behind the closing marker, so its 4 bytes are taken off. For key "a" and value
    // "xyz" at the start of the store, valueStart is 9 and end is 16, which leaves 3 bytes.
    return store.mid(valueStart, end - 4 - valueStart);
}

} // namespace xls
