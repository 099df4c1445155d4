#pragma once

// Element and attribute names of the stored form and the format readers and writers that the
// document reader and the plain-text reader share. Internal to this library.

#include <QString>
#include <QTextFormat>

class QXmlStreamAttributes;
class QXmlStreamWriter;

namespace ferolt::richtext::detail {

inline constexpr QLatin1StringView RootElement{"ferolt-richtext"};
inline constexpr QLatin1StringView ListElement{"list"};
inline constexpr QLatin1StringView ImageElement{"image"};
inline constexpr QLatin1StringView BlockElement{"block"};
inline constexpr QLatin1StringView BlockCharElement{"char"};
inline constexpr QLatin1StringView RunElement{"run"};
inline constexpr QLatin1StringView PictureElement{"picture"};
inline constexpr QLatin1StringView TableElement{"table"};
inline constexpr QLatin1StringView CellElement{"cell"};
inline constexpr QLatin1StringView FrameElement{"frame"};

inline constexpr QLatin1StringView RuleAttribute{"rule"};
inline constexpr QLatin1StringView BytesAttribute{"bytes"};

// Version 1 knew blocks, lists and runs; version 2 adds tables, frames, pictures and rules.
constexpr int FormatVersion = 2;
// A horizontal rule in plain text.
constexpr int RuleWidthInPlainText = 80;
// Table sizes the readers accept (a table of bytes from outside must not claim a huge grid).
constexpr int MaxTableRows = 10000;
constexpr int MaxTableColumns = 1000;
constexpr int MaxTableCells = 100000;

QString number(double v);

void writeCharFormat(QXmlStreamWriter &w, const QTextCharFormat &f);
// Whether writeCharFormat writes anything for the format.
bool hasStoredCharProperties(const QTextCharFormat &f);
QTextCharFormat readCharFormat(const QXmlStreamAttributes &a);
void writeBlockFormat(QXmlStreamWriter &w, const QTextBlockFormat &f);
QTextBlockFormat readBlockFormat(const QXmlStreamAttributes &a);
// Frames and tables (a table format is a frame format with the table's own properties).
void writeFrameFormat(QXmlStreamWriter &w, const QTextFrameFormat &f);
void readFrameFormat(const QXmlStreamAttributes &a, QTextFrameFormat &f);
// The cell's own properties beside its character format (padding and borders).
void writeCellFormat(QXmlStreamWriter &w, const QTextTableCellFormat &f);
void readCellFormat(const QXmlStreamAttributes &a, QTextTableCellFormat &f);
// Name and display size of a picture.
void writeImageFormat(QXmlStreamWriter &w, const QTextImageFormat &f);
void readImageFormat(const QXmlStreamAttributes &a, QTextImageFormat &f);

// The table size and cell position checks shared by both readers.
bool tableSizeAccepted(int rows, int columns);

// Plain-text form of characters inside a run: line and paragraph separators become line
// breaks, a no-break space a blank; the object character of a picture is left out.
void appendPlainRunText(QString &out, QStringView text);

} // namespace ferolt::richtext::detail
