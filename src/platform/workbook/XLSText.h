#pragma once

#include <QByteArray>
#include <QString>

// Text forms of the workbook library: wide text (QString), 8-bit text in the library code page
// (QByteArray), flagged text (a BIFF8 option byte plus characters) and unicode bytes (UTF-16LE).
namespace xls {

// Windows code page numbers the library converts with. Other numbers fall back to 1252.
constexpr int CP_WINDOWS_LATIN1 = 1252;
constexpr int CP_ISO_LATIN1 = 28591;
constexpr int CP_UTF8 = 65001;

// The code page of storage element names and the default library code page.
int SystemAnsiCodePage();

// Process-wide settings of the library; the workbook file object sets them.
int LibraryCodePage();
void SetLibraryCodePage(int codePage);
char LibraryListSeparator();
void SetLibraryListSeparator(char separator);

bool CheckWordRange(qint64 value);
bool CheckByteRange(qint64 value);

QString CodePageToWide(const QByteArray &text, int codePage);
QByteArray WideToCodePage(const QString &text, int codePage);

QString AnsiToWide(const QByteArray &text);
QByteArray WideToAnsi(const QString &text);
QByteArray AnsiToXLSString(const QByteArray &text);
// Leaves target unchanged for an empty input or a flag other than 1.
void XLSStringToWide(const QByteArray &flagged, QString &target);
QByteArray ExpandCompressed(const QByteArray &bytes);
QByteArray WideToBytes(const QString &text);
QString BytesToWide(const QByteArray &bytes);
QByteArray AnsiToUnicodeBytes(const QByteArray &text);
QByteArray UnicodeBytesToAnsi(const QByteArray &bytes);

QString ReplaceAll(const QString &text, const QString &pattern, const QString &replacement);
QByteArray ReplaceAll(const QByteArray &text, const QByteArray &pattern, const QByteArray &replacement);
// Case folding for comparisons; Unicode-aware rather than byte by byte.
QString LowerCaseBytes(const QString &text);
QByteArray UpperCaseAnsi(const QByteArray &text);

// Tagged key/value store: marker, key, marker, value, marker per entry.
QByteArray TaggedMarker();
QByteArray SetTaggedValue(const QByteArray &store, const QByteArray &key, const QByteArray &value);
QByteArray GetTaggedValue(const QByteArray &store, const QByteArray &key);

} // namespace xls
