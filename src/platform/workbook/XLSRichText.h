#pragma once

#include <QByteArray>
#include <QString>

// The run markup of cell and comment texts: entries "from-to(key:value;...);" with 1-based,
// inclusive character positions.
namespace xls {

class TVirtualFontTable;

// The font position of the base font changed by the properties of one entry.
int ApplyMarkupProperties(const QByteArray &properties, int baseFont, TVirtualFontTable &fonts);
// One entry for the characters from..to in the font at that position; empty for a bad position.
QByteArray MarkupEntry(int from, int to, int font, const TVirtualFontTable &fonts);
// Four bytes per run (position, font) for a shared string.
QByteArray MarkupToStringRuns(const QByteArray &markup, int baseFont, TVirtualFontTable &fonts);
// Eight bytes per run (position, font, 4 zero bytes) for a comment's text box.
QByteArray MarkupToTextBoxRuns(const QByteArray &markup, int baseFont, TVirtualFontTable &fonts);
QByteArray ShiftMarkup(const QByteArray &markup, int offset);
// Width in pixels of the marked-up text, at least 12.
int MeasureMarkedText(const QString &text, int rotation, const QByteArray &markup, TVirtualFontTable &fonts,
                      int baseFont);
// Markup from BIFF runs (position, BIFF font) of runSize bytes each; runs on font 0 or covering
// nothing are left out. The last run reaches the text length.
QByteArray RunsToMarkup(const QByteArray &runs, int runSize, int textLength, const TVirtualFontTable &fonts);

// BIFF8 has no font 4: table positions above 3 are written one higher.
inline int FontToBIFF(int position) { return position > 3 ? position + 1 : position; }
inline int BIFFToFont(int index) { return index > 3 ? index - 1 : index; }

} // namespace xls
