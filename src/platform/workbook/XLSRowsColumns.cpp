/*
 * Keeps the sizes, flags and formats of rows and columns, and moves, copies, clears and fits them
 * together with the sheet's cells. The stores hold only some of the indexes; for the others, the
 * getters create a temporary item with default values, and a setter that changes something stores
 * it. Deleting and inserting are both built on moving the block behind the affected place, which
 * shifts items, then cells, then ranges. Rows run from 0 to 65535 and columns from 0 to 255.
 */
#include "XLSRowsColumns.h"

#include "XLSRichText.h"
#include "XLSWorkbook.h"

#include <cmath>

namespace xls {

namespace {
// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double v) { return int(std::nearbyint(v)); }
} // namespace

TCustomRowCol::TCustomRowCol(TCustomXLSItems *owner, TCommonWorkbookCellData *common, int index, bool isRow)
    : TCustomXLSItem(owner, common), FIndex(quint16(index)), FIsRow(isRow)
{
    const TScreenMetrics &m = ScreenMetrics();
    FSizePx = isRow ? m.DefaultRowHeightPx : m.DefaultColumnWidthPx;
    FSize = isRow ? PixelsToPoints(FSizePx) : PixelsToColumnChars(FSizePx);
}

// Writes the fields directly instead of using the setters, so no change flag is set and the store
// is not touched. The clear methods call this while looping over the store.
void TCustomRowCol::ResetToDefaults()
{
    const TScreenMetrics &m = ScreenMetrics();
    FSizePx = FIsRow ? m.DefaultRowHeightPx : m.DefaultColumnWidthPx;
    FSize = FIsRow ? PixelsToPoints(FSizePx) : PixelsToColumnChars(FSizePx);
    FHidden = false;
    FXFIndex = FCommon->XFTable->DefaultIndex();
}

// Returning early on an unchanged value keeps a temporary item from being stored without need. The
// outline and size setters follow the same pattern.
void TCustomRowCol::SetHidden(bool hidden)
{
    if (hidden == FHidden)
        return;
    FHidden = hidden;
    FChanged = true;
    storeSelf();
}

// Levels stay within 0..7; a call at either end does nothing.
void TCustomRowCol::IncOutlineLevel()
{
    if (FOutlineLevel >= 7)
        return;
    ++FOutlineLevel;
    FChanged = true;
    storeSelf();
}

void TCustomRowCol::DecOutlineLevel()
{
    if (FOutlineLevel == 0)
        return;
    --FOutlineLevel;
    FChanged = true;
    storeSelf();
}

// Takes both units from the caller, so the one that was set stays exact and only the other is
// converted.
void TCustomRowCol::setSize(double size, int pixels)
{
    FSize = size;
    FSizePx = pixels;
    FChanged = FSizeChanged = true;
    storeSelf();
}

TRow::TRow(TCustomXLSItems *owner, TCommonWorkbookCellData *common, int row) : TCustomRowCol(owner, common, row, true) {}

// Compares in points, so two heights that round to the same pixel count still count as a change.
void TRow::SetHeight(double points)
{
    if (points != FSize)
        setSize(points, roundHalfEven(PointsToPixels(points)));
}

void TRow::SetHeightPx(int pixels)
{
    if (pixels != FSizePx)
        setSize(PixelsToPoints(pixels), pixels);
}

TColumn::TColumn(TCustomXLSItems *owner, TCommonWorkbookCellData *common, int column)
    : TCustomRowCol(owner, common, column, false)
{
}

void TColumn::SetWidth(double characters)
{
    if (characters != FSize)
        setSize(characters, roundHalfEven(ColumnCharsToPixels(characters)));
}

void TColumn::SetWidthPx(int pixels)
{
    if (pixels != FSizePx)
        setSize(PixelsToColumnChars(pixels), pixels);
}

// Must build the key exactly as FindRow does, or stored rows would not be found.
QByteArray TRows::GetItemKey(const TCustomXLSItem *item) const { return WordKey(static_cast<const TRow *>(item)->Row()); }

TRow *TRows::FindRow(int row) { return static_cast<TRow *>(findByKey(WordKey(row))); }

// Throws for an index outside 0..65535. A row that is not stored comes back as a temporary with
// default size, so use FindRow to tell whether a row is stored.
TRow *TRows::GetRow(int row)
{
    if (row < 0 || row > 65535)
        throw EXLSError::Create(EXLS_BADROWCOL);
    if (TRow *stored = FindRow(row))
        return stored;
    return static_cast<TRow *>(keepTemporary(std::make_unique<TRow>(this, FCommon, row)));
}

QByteArray TColumns::GetItemKey(const TCustomXLSItem *item) const
{
    return WordKey(static_cast<const TColumn *>(item)->Column());
}

TColumn *TColumns::FindColumn(int column) { return static_cast<TColumn *>(findByKey(WordKey(column))); }

TColumn *TColumns::GetColumn(int column)
{
    if (column < 0 || column > 255)
        throw EXLSError::Create(EXLS_BADROWCOL);
    if (TColumn *stored = FindColumn(column))
        return stored;
    return static_cast<TColumn *>(keepTemporary(std::make_unique<TColumn>(this, FCommon, column)));
}

namespace {
// Moves the stored items of first..last so that first lands on dest; items overwritten or pushed
// beyond the limit go.
void moveItems(TCustomXLSItems &store, int first, int last, int dest, int limit)
{
    const int shift = dest - first;
    const int destLast = dest + (last - first);
    // The callback returns whether an item stays. The source test comes first, so an overlapping
    // move does not drop its own items: moving 5..7 to 6 removes a stored 8, then 5, 6 and 7
    // become 6, 7 and 8.
    store.RebuildItems([&](TCustomXLSItem *item) {
        auto *rc = static_cast<TCustomRowCol *>(item);
        const int index = rc->Index();
        if (index < first || index > last)
            return !(index >= dest && index <= destLast);
        const int moved = index + shift;
        if (moved < 0 || moved > limit)
            return false;
        rc->SetIndexForMove(moved);
        return true;
    });
}
// Ranges move with the block: merged ones are unmerged, shifted and merged again.
void shiftRanges(TSheet &sheet, bool rows, int first, int last, int dest)
{
    TRanges &ranges = sheet.Ranges();
    for (int i = 0; i < ranges.RangesCount(); ++i) {
        TRange *range = ranges.Range(i);
        const bool merged = range->Merged();
        if (merged)
            range->UnMergeCells();
        if (rows)
            ShiftRowsInRects(*range, first, last, dest);
        else
            ShiftColumnsInRects(*range, first, last, dest);
        if (merged)
            range->MergeCells();
    }
}

// Copies the items of first..last to dest (height or width, hidden flag, format); the other
// items stay.
template <class Store, class Get, class SetSize, class Size>
void copyItems(Store &store, int first, int last, int dest, int limit, Get get, SetSize setSize, Size size)
{
    struct Snapshot
    {
        int index;
        double size;
        bool hidden;
        int xf;
    };
    // All sources are read before anything is written. Copying 1..3 to 2 would otherwise read row
    // 2 after row 1 had overwritten it, and storing targets changes the store being looped over.
    std::vector<Snapshot> sources;
    for (int i = 0; i < store.Count(); ++i) {
        auto *item = store.Item(i);
        if (item->Index() >= first && item->Index() <= last)
            sources.push_back({item->Index() + dest - first, size(item), item->Hidden(), item->XFTableIndex()});
    }
    for (const Snapshot &s : sources) {
        // Checked here because the getter throws for an index out of range; such items are
        // skipped.
        if (s.index < 0 || s.index > limit)
            continue;
        auto *target = get(s.index);
        setSize(target, s.size);
        if (s.hidden)
            target->SetHidden(true);
        target->SetXFTableIndex(s.xf);
        // The setters may have returned early on equal values, so the target is stored explicitly.
        store.StoreItem(target);
    }
}
} // namespace

// Copies the items first, then the cells over the full column width. Unlike MoveRows, it does not
// shift the sheet's ranges.
void TRows::CopyRows(int top, int bottom, int destTop)
{
    if (bottom < top || destTop == top)
        return;
    copyItems(*this, top, bottom, destTop, 65535, [this](int i) { return GetRow(i); },
              [](TRow *r, double v) { r->SetHeight(v); }, [](TRow *r) { return r->Height(); });
    FOwner->Cells().CopyCellsRange(top, bottom, 0, 255, destTop, 0);
}

void TColumns::CopyColumns(int left, int right, int destLeft)
{
    if (right < left || destLeft == left)
        return;
    copyItems(*this, left, right, destLeft, 255, [this](int i) { return GetColumn(i); },
              [](TColumn *c, double v) { c->SetWidth(v); }, [](TColumn *c) { return c->Width(); });
    FOwner->Cells().CopyCellsRange(0, 65535, left, right, 0, destLeft);
}

// Stored rows are reset but remain in the store; rows that are not stored need nothing, as they
// already read as defaults.
void TRows::ClearRows(int top, int bottom)
{
    if (bottom < top)
        return;
    for (int i = 0; i < Count(); ++i)
        if (Item(i)->Row() >= top && Item(i)->Row() <= bottom)
            Item(i)->ResetToDefaults();
    FOwner->Cells().ClearCellsRange(top, bottom, 0, 255);
}

void TRows::MoveRows(int top, int bottom, int destTop)
{
    if (bottom < top || destTop == top)
        return;
    moveItems(*this, top, bottom, destTop, 65535);
    FOwner->Cells().MoveCellsRange(top, bottom, 0, 255, destTop, 0);
    shiftRanges(*FOwner, true, top, bottom, destTop);
}

// Clears the block, then moves everything below it up: deleting 3..5 moves row 6 to 3. A block
// that reaches the last row has nothing below it, so clearing is enough.
void TRows::DeleteRows(int top, int bottom)
{
    if (bottom < top)
        return;
    ClearRows(top, bottom);
    if (bottom < 65535)
        MoveRows(bottom + 1, 65535, top);
}

// With rowAfter 4 and count 2, row 5 moves to 7, and stored rows 65534 and 65535 drop off the end.
// A rowAfter of -1 inserts above the first row.
void TRows::InsertRows(int rowAfter, int count)
{
    if (count > 0 && rowAfter + 1 <= 65535)
        MoveRows(rowAfter + 1, 65535, rowAfter + count + 1);
}

void TColumns::ClearColumns(int left, int right)
{
    if (right < left)
        return;
    for (int i = 0; i < Count(); ++i)
        if (Item(i)->Column() >= left && Item(i)->Column() <= right)
            Item(i)->ResetToDefaults();
    FOwner->Cells().ClearCellsRange(0, 65535, left, right);
}

void TColumns::MoveColumns(int left, int right, int destLeft)
{
    if (right < left || destLeft == left)
        return;
    moveItems(*this, left, right, destLeft, 255);
    FOwner->Cells().MoveCellsRange(0, 65535, left, right, 0, destLeft);
    shiftRanges(*FOwner, false, left, right, destLeft);
}

// Collects the widest text for each column first and sets the widths afterwards, so the wrap test
// sees the old widths throughout. Merged cells and empty texts do not count.
void TColumns::AutoFit(int left, int right, int topRow, int bottomRow, int maxWidthPx)
{
    int current[256], found[256];
    for (int c = 0; c < 256; ++c) {
        // FindColumn avoids creating an item just to read a width.
        const TColumn *column = FindColumn(c);
        current[c] = column ? column->WidthPx() : ScreenMetrics().DefaultColumnWidthPx;
        found[c] = 0;
    }
    TCells &cells = FOwner->Cells();
    TVirtualFontTable &fonts = *FCommon->FontTable;
    for (int i = 0; i < cells.Count(); ++i) {
        const TCell *cell = cells.Item(i);
        const int c = cell->Col();
        if (c < left || c > right || cell->Row() < topRow || cell->Row() > bottomRow || cell->Merged())
            continue;
        const QString text = cell->ValueAsString();
        if (text.isEmpty())
            continue;
        const QByteArray markup = cell->StringData().isEmpty() ? QByteArray() : cell->RichFormat();
        const int width = MeasureMarkedText(text, cell->Rotation(), markup, fonts, cell->FontTableIndex());
        // A wrapped text wider than its column does not widen it. In a 64 pixel column, a wrapped
        // text of 200 is skipped, while one of 40 counts and may narrow the column.
        if (cell->Wrap() && current[c] < width)
            continue;
        found[c] = qMax(found[c], qMin(width, maxWidthPx));
    }
    // Zero means that no text counted, and such a column keeps its width.
    for (int c = qMax(0, left); c <= qMin(255, right); ++c)
        if (found[c] > 0)
            GetColumn(c)->SetWidthPx(found[c]);
}

void TColumns::DeleteColumns(int left, int right)
{
    if (right < left)
        return;
    ClearColumns(left, right);
    if (right < 255)
        MoveColumns(right + 1, 255, left);
}

// Same scheme as InsertRows: columns pushed beyond 255 are dropped, and a columnAfter of 255 does
// nothing.
void TColumns::InsertColumns(int columnAfter, int count)
{
    if (count > 0 && columnAfter + 1 <= 255)
        MoveColumns(columnAfter + 1, 255, columnAfter + count + 1);
}

} // namespace xls
