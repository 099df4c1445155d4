/*
 * Keeps lists of cells and rectangles, converts them to and from A1-style text, and adjusts
 * rectangles when blocks of cells move. Rows and columns are zero-based numbers in memory, and the
 * text functions add or subtract one. Parsing is layered: a list is split into ranges, a range
 * into one or two cell references, and a reference into letters and digits. Shifting comes in two
 * kinds, InternalShift for rectangles wholly inside a moved area and the ShiftRowsInRects pair for
 * whole rows or columns that may cut through a rectangle.
 */
#include "XLSCellRefs.h"

#include "XLSError.h"
#include "XLSText.h"

namespace xls {

// The casts do not check anything, so callers must pass rows in 0..65535 and columns in 0..255;
// row 65536 would be stored as 0.
void TCellCoords::Add(int row, int column) { FItems.push_back({quint16(row), quint8(column), 0}); }

// An index out of range is ignored here, whereas Item raises EListError for it.
void TCellCoords::Remove(int index)
{
    if (index >= 0 && index < FItems.size())
        FItems.removeAt(index);
}

void TCellCoords::AddCellCoords(const TCellCoords &other)
{
    // Copying goes through Add, so the new items have RelativeFlags 0 whatever the source held.
    for (const TCellCoord &c : other.FItems)
        Add(c.Row, c.Column);
}

// The reference points into the list and may dangle after the next Add or Remove.
const TCellCoord &TCellCoords::Item(int index) const
{
    if (index < 0 || index >= FItems.size())
        throw EListError(index);
    return FItems.at(index);
}

void TRangeRects::AddRect(int rowFrom, int rowTo, int columnFrom, int columnTo)
{
    FRects.push_back({quint16(rowFrom), quint16(rowTo), quint8(columnFrom), quint8(columnTo), 0});
}

void TRangeRects::AddRectRec(const TRangeRect &rect) { FRects.push_back(rect); }

void TRangeRects::AddRangeRects(const TRangeRects &other)
{
    for (const TRangeRect &r : other.FRects)
        FRects.push_back(r);
}

TRangeRect TRangeRects::GetRect(int index) const
{
    if (index < 0 || index >= FRects.size())
        throw EListError(index);
    return FRects.at(index);
}

void TRangeRects::SetRect(int index, int rowFrom, int rowTo, int columnFrom, int columnTo)
{
    if (index < 0 || index >= FRects.size())
        throw EListError(index);
    // Only the four bounds are replaced and RelativeFlags stays as it was; SetRectRec overwrites
    // the flags too.
    TRangeRect &r = FRects[index];
    r.RowFrom = quint16(rowFrom);
    r.RowTo = quint16(rowTo);
    r.ColumnFrom = quint8(columnFrom);
    r.ColumnTo = quint8(columnTo);
}

void TRangeRects::SetRectRec(int index, const TRangeRect &rect)
{
    if (index < 0 || index >= FRects.size())
        throw EListError(index);
    FRects[index] = rect;
}

void TRangeRects::DeleteRect(int index)
{
    if (index >= 0 && index < FRects.size())
        FRects.removeAt(index);
}

bool TRangeRects::FindRectContainingCellCoord(int row, int column, TRangeRect &rect) const
{
    // Searches from the end, so where rectangles overlap the one added last wins. Without a match
    // rect is left untouched.
    for (qsizetype i = FRects.size() - 1; i >= 0; --i)
        if (RectContains(row, column, FRects.at(i))) {
            rect = FRects.at(i);
            return true;
        }
    return false;
}

namespace {
// Shifts a from..to pair by offset within 0..limit; false when the shift fails.
bool shiftPair(int from, int to, int offset, int limit, int &newFrom, int &newTo)
{
    // A pair that sticks out partly is clipped and one wholly outside fails. With limit 255,
    // 250..254 moved by 3 becomes 253..255, while moving it by 10 starts at 260 and fails.
    newFrom = from + offset;
    newTo = to + offset;
    if (newFrom > limit || newTo < 0)
        return false;
    newFrom = qMax(newFrom, 0);
    newTo = qMin(newTo, limit);
    return true;
}
} // namespace

// Rectangles that only overlap the area stay as they are. With moveCells a rectangle is replaced
// by its shifted form, or removed if that falls off the sheet; without it the original stays and
// the shifted form is added.
void TRangeRects::InternalShift(int topRow, int bottomRow, int leftColumn, int rightColumn, int destTopRow,
                                int destLeftColumn, bool moveCells)
{
    const int dr = destTopRow - topRow, dc = destLeftColumn - leftColumn;
    // Going backwards keeps the remaining indexes valid after removeAt, and copies pushed to the
    // end are not visited again.
    for (qsizetype i = FRects.size() - 1; i >= 0; --i) {
        const TRangeRect r = FRects.at(i);
        if (!RectInsideArea(r, topRow, bottomRow, leftColumn, rightColumn))
            continue;
        int rf = 0, rt = 0, cf = 0, ct = 0;
        const bool ok = shiftPair(r.RowFrom, r.RowTo, dr, 65535, rf, rt) && shiftPair(r.ColumnFrom, r.ColumnTo, dc, 255, cf, ct);
        TRangeRect shifted = r;
        shifted.RowFrom = quint16(rf);
        shifted.RowTo = quint16(rt);
        shifted.ColumnFrom = quint8(cf);
        shifted.ColumnTo = quint8(ct);
        if (moveCells) {
            if (ok)
                FRects[i] = shifted;
            else
                FRects.removeAt(i);
        } else if (ok) {
            FRects.push_back(shifted);
        }
    }
}

bool ColumnLettersToIndex(const QByteArray &letters, int &index)
{
    // Four letters at most keep the value small: "ZZZZ" gives 475254 before the final subtraction.
    // Whether the column exists on a sheet is for the caller to test.
    if (letters.isEmpty() || letters.size() > 4)
        return false;
    const QByteArray upper = UpperCaseAnsi(letters);
    int value = 0;
    for (char c : upper) {
        if (c < 'A' || c > 'Z')
            return false;
        // Base 26 with digits 1 to 26 and no zero: "AB" is 1 * 26 + 2 = 28, hence index 27.
        value = value * 26 + (c - 'A' + 1);
    }
    index = value - 1;
    return true;
}

QByteArray ColumnIndexToLetters(int index)
{
    QByteArray out;
    int n = index + 1;
    while (n > 0) {
        int rem = n % 26;
        n /= 26;
        // There is no zero digit, so a remainder of 0 is written as Z and one is borrowed from the
        // next place. Index 25 gives n = 26, remainder 0, and ends as "Z" instead of going on to a
        // second letter. A negative index yields an empty text.
        if (rem == 0) {
            rem = 26;
            --n;
        }
        out.prepend(char('A' + rem - 1));
    }
    return out;
}

// "$B$7" gives row 6, column 1 and flags 3. The output is written only after every test has
// passed.
bool ParseCellRef(const QByteArray &text, TCellCoord &coord)
{
    qsizetype i = 0;
    quint8 flags = 0;
    if (i < text.size() && text[i] == '$') {
        flags |= 1;
        ++i;
    }
    const qsizetype lettersStart = i;
    // Bytes from 0x80 up end the run of letters, and the digit test below then rejects them.
    while (i < text.size() && QChar::isLetter(uchar(text[i])) && uchar(text[i]) < 0x80)
        ++i;
    const QByteArray letters = text.mid(lettersStart, i - lettersStart);
    if (i < text.size() && text[i] == '$') {
        flags |= 2;
        ++i;
    }
    const QByteArray digits = text.mid(i);
    // Five digits suffice for 65536 and keep toInt from overflowing.
    if (digits.isEmpty() || digits.size() > 5)
        return false;
    for (char c : digits)
        if (c < '0' || c > '9')
            return false;
    int column;
    // Also rejects a reference without letters, such as "7", since empty letters do not convert.
    if (!ColumnLettersToIndex(letters, column) || column > 255)
        return false;
    const int row = digits.toInt();
    if (row < 1 || row > 65536)
        return false;
    coord.Row = quint16(row - 1);
    coord.Column = quint8(column);
    coord.RelativeFlags = flags;
    return true;
}

TCellCoord CellRefToCoord(const QByteArray &text)
{
    TCellCoord c;
    if (!ParseCellRef(text, c))
        throw EXLSError::Create(EXLS_BADROWCOL);
    return c;
}

bool ParseRangeRef(const QByteArray &text, TRangeRect &rect)
{
    const qsizetype colon = text.indexOf(':');
    TCellCoord a, b;
    if (colon < 0) {
        if (!ParseCellRef(text, a))
            return false;
        // A single cell fills both corners but sets only the flags of the first, so "$A$1" yields
        // 3 and not 15.
        rect = {a.Row, a.Row, a.Column, a.Column, quint8(a.RelativeFlags)};
        return true;
    }
    if (!ParseCellRef(text.left(colon), a) || !ParseCellRef(text.mid(colon + 1), b))
        return false;
    // The second corner's flags move up two bits: "A1:$C$5" gives 0 + 4 * 3 = 12. The corners are
    // not swapped, so "C5:A1" keeps RowFrom 4 and RowTo 0.
    rect = {a.Row, b.Row, a.Column, b.Column, quint8(a.RelativeFlags + 4 * b.RelativeFlags)};
    return true;
}

bool ParseRangeList(const QByteArray &text, std::unique_ptr<TRangeRects> &rects)
{
    // Collected in a list of its own, so one bad part leaves the caller's rects unchanged. An
    // empty part, and so an empty text, makes the whole list fail.
    auto list = std::make_unique<TRangeRects>();
    for (const QByteArray &part : text.split(LibraryListSeparator())) {
        TRangeRect r;
        if (!ParseRangeRef(part.trimmed(), r))
            return false;
        list->AddRectRec(r);
    }
    rects = std::move(list);
    return true;
}

std::unique_ptr<TRangeRects> RangeListToRects(const QByteArray &text)
{
    std::unique_ptr<TRangeRects> rects;
    if (!ParseRangeList(text, rects))
        throw EXLSError::Create(EXLS_BADROWCOL);
    return rects;
}

QByteArray CellCoordToText(int row, int column, bool rowAbsolute, bool columnAbsolute)
{
    return (columnAbsolute ? "$" : "") + ColumnIndexToLetters(column) + (rowAbsolute ? "$" : "") +
           QByteArray::number(row + 1);
}

QByteArray RangeRectToText(const TRangeRect &r)
{
    QByteArray out;
    // A reversed pair drops out of the text on both sides of the colon: columns 0..2 with reversed
    // rows give "A:C", rows 0..4 with reversed columns give "1:5". A single cell is still written
    // as a range, "B2:B2".
    const bool columns = r.ColumnTo >= r.ColumnFrom, rows = r.RowTo >= r.RowFrom;
    if (columns)
        out += ((r.RelativeFlags & 1) ? "$" : "") + ColumnIndexToLetters(r.ColumnFrom);
    if (rows)
        out += ((r.RelativeFlags & 2) ? "$" : "") + QByteArray::number(r.RowFrom + 1);
    out += ':';
    if (columns)
        out += ((r.RelativeFlags & 4) ? "$" : "") + ColumnIndexToLetters(r.ColumnTo);
    if (rows)
        out += ((r.RelativeFlags & 8) ? "$" : "") + QByteArray::number(r.RowTo + 1);
    return out;
}

bool RectContains(int row, int column, const TRangeRect &r)
{
    // Bounds are inclusive, and a reversed rectangle contains no cell.
    return r.RowFrom <= row && row <= r.RowTo && r.ColumnFrom <= column && column <= r.ColumnTo;
}

bool RectInsideArea(const TRangeRect &r, int top, int bottom, int left, int right)
{
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    return in(r.RowFrom, top, bottom) && in(r.RowTo, top, bottom) && in(r.ColumnFrom, left, right) &&
           in(r.ColumnTo, left, right);
}

namespace {
// One dimension of the block shift: a..b land on c. False when the rectangle goes.
bool shiftSpan(int &from, int &to, int a, int b, int c, int limit)
{
    const int h = c - a;
    // Both tests are made before either end changes, since each end is then moved on its own.
    const bool fromIn = from >= a && from <= b, toIn = to >= a && to <= b;
    // Only an end inside the block travels with it: 5..10 with block 4..6 moved to 1 becomes
    // 2..10.
    if (fromIn) {
        from += h;
        if (from < 0)
            from = 0;
        else if (from > limit)
            return false;
    }
    if (toIn) {
        to += h;
        if (to < 0)
            return false;
        if (to > limit)
            to = limit;
    }
    if (!fromIn && !toIn) {
        // A block landing on the tail cuts it off: 2..10 with block 20..22 moved to 8 becomes
        // 2..7.
        if (c >= from && c <= to) {
            to = c - 1;
            if (to < 0)
                return false;
        }
        const int end = c + (b - a);
        // Landing on the head cuts that instead: 5..12 with block 0..1 moved to 4 covers 4..5 and
        // leaves 6..12.
        if (end >= from && end <= to) {
            from = end + 1;
            if (from > limit)
                return false;
        }
        const int lo = qMin(a, c), hi = qMax(a, c);
        if (from >= lo && to <= hi)
            return false;
    }
    // Ends that have crossed leave nothing: 5..7 with block 4..5 moved to 9 would run from 10 to
    // 7, so the rectangle goes.
    return to >= from;
}

template <bool Rows>
void shiftInRects(TRangeRects &rects, int a, int b, int c)
{
    // Backwards, because DeleteRect closes the gap. Working on a copy of the rectangle keeps the
    // other axis and the flags, and shiftSpan leaves both ends within the limit, so the casts lose
    // nothing.
    for (int i = rects.RectsCount() - 1; i >= 0; --i) {
        TRangeRect r = rects.GetRect(i);
        int from = Rows ? r.RowFrom : r.ColumnFrom;
        int to = Rows ? r.RowTo : r.ColumnTo;
        if (!shiftSpan(from, to, a, b, c, Rows ? 65535 : 255)) {
            rects.DeleteRect(i);
            continue;
        }
        if (Rows) {
            r.RowFrom = quint16(from);
            r.RowTo = quint16(to);
        } else {
            r.ColumnFrom = quint8(from);
            r.ColumnTo = quint8(to);
        }
        rects.SetRectRec(i, r);
    }
}
} // namespace

// Takes the first and last row of the block and the row where its first one lands; column bounds
// play no part.
void ShiftRowsInRects(TRangeRects &rects, int firstRow, int lastRow, int destRow)
{
    shiftInRects<true>(rects, firstRow, lastRow, destRow);
}

void ShiftColumnsInRects(TRangeRects &rects, int firstColumn, int lastColumn, int destColumn)
{
    shiftInRects<false>(rects, firstColumn, lastColumn, destColumn);
}

} // namespace xls
