/*
 * Declares the cell and rectangle records, the two list classes that hold them by value, and the
 * free functions that convert them to text, test them and shift them. The lists are filled through
 * int arguments or ready records, while the parsers produce the same records from text.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

namespace xls {

struct TCellCoord
{
    // Zero-based, so row 0 is written as 1 and the largest value, 65535, as 65536.
    quint16 Row = 0;
    quint8 Column = 0;
    quint8 RelativeFlags = 0; // 1 column absolute, 2 row absolute
};

// Not normalised: "from" beyond "to" leaves a part out (printing uses it).
struct TRangeRect
{
    quint16 RowFrom = 0;
    quint16 RowTo = 0;
    quint8 ColumnFrom = 0;
    quint8 ColumnTo = 0;
    quint8 RelativeFlags = 0; // 1/2 first column/row absolute, 4/8 last column/row absolute
};

// The flags count as well: "A1:B2" and "$A$1:B2" cover the same cells but are not equal.
inline bool operator==(const TRangeRect &a, const TRangeRect &b)
{
    return a.RowFrom == b.RowFrom && a.RowTo == b.RowTo && a.ColumnFrom == b.ColumnFrom &&
           a.ColumnTo == b.ColumnTo && a.RelativeFlags == b.RelativeFlags;
}

class TCellCoords
{
public:
    void Add(int row, int column);
    void Remove(int index);
    void AddCellCoords(const TCellCoords &other);
    int ItemsCount() const { return int(FItems.size()); }
    const TCellCoord &Item(int index) const;

private:
    QList<TCellCoord> FItems;
};

// Keeps insertion order and does not merge duplicates or overlaps; the order decides which
// rectangle a cell lookup finds.
class TRangeRects
{
public:
    void AddRect(int rowFrom, int rowTo, int columnFrom, int columnTo);
    void AddRectRec(const TRangeRect &rect);
    void AddRangeRects(const TRangeRects &other);
    TRangeRect GetRect(int index) const;
    void SetRect(int index, int rowFrom, int rowTo, int columnFrom, int columnTo);
    void SetRectRec(int index, const TRangeRect &rect);
    void DeleteRect(int index);
    void Clear() { FRects.clear(); }
    int RectsCount() const { return int(FRects.size()); }
    bool FindRectContainingCellCoord(int row, int column, TRangeRect &rect) const;
    void InternalShift(int topRow, int bottomRow, int leftColumn, int rightColumn, int destTopRow,
                       int destLeftColumn, bool moveCells);

private:
    QList<TRangeRect> FRects;
};

// The functions here that return bool for a text leave their output argument alone on failure.
// CellRefToCoord and RangeListToRects wrap two of them and throw EXLS_BADROWCOL instead.
bool ColumnLettersToIndex(const QByteArray &letters, int &index);
QByteArray ColumnIndexToLetters(int index);
bool ParseCellRef(const QByteArray &text, TCellCoord &coord);
TCellCoord CellRefToCoord(const QByteArray &text);
bool ParseRangeRef(const QByteArray &text, TRangeRect &rect);
bool ParseRangeList(const QByteArray &text, std::unique_ptr<TRangeRects> &rects);
std::unique_ptr<TRangeRects> RangeListToRects(const QByteArray &text);
QByteArray CellCoordToText(int row, int column, bool rowAbsolute, bool columnAbsolute);
QByteArray RangeRectToText(const TRangeRect &rect);
bool RectContains(int row, int column, const TRangeRect &rect);
bool RectInsideArea(const TRangeRect &rect, int top, int bottom, int left, int right);

// Both change the list in place and may shorten it, so indexes taken before the call can be stale.
void ShiftRowsInRects(TRangeRects &rects, int firstRow, int lastRow, int destRow);
void ShiftColumnsInRects(TRangeRects &rects, int firstColumn, int lastColumn, int destColumn);

} // namespace xls
