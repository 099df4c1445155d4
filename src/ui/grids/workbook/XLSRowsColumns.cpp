/*
 * Keeps size, visibility and outline level of rows and columns, and looks both up by number in
 * their collections. Sizes are held in the file's unit and in pixels, and each setter derives one
 * from the other. A setter that really changes something marks the item as changed and calls
 * storeSelf.
 */
#include "XLSRowsColumns.h"

#include <cmath>

namespace xls {

namespace {
// Ties go to the even number in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int roundHalfEven(double v) { return int(std::nearbyint(v)); }
} // namespace

// Takes the default size directly rather than through setSize, so a new item is neither marked as
// changed nor stored.
TCustomRowCol::TCustomRowCol(TCustomXLSItems *owner, TCommonWorkbookCellData *common, int index, bool isRow)
    : TCustomXLSItem(owner, common), FIndex(quint16(index))
{
    const TScreenMetrics &m = ScreenMetrics();
    FSizePx = isRow ? m.DefaultRowHeightPx : m.DefaultColumnWidthPx;
    FSize = isRow ? PixelsToPoints(FSizePx) : PixelsToColumnChars(FSizePx);
}

void TCustomRowCol::SetHidden(bool hidden)
{
    if (hidden == FHidden)
        return;
    FHidden = hidden;
    FChanged = true;
    storeSelf();
}

// The level stays within 0..7; at either end the call does nothing.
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

void TCustomRowCol::setSize(double size, int pixels)
{
    FSize = size;
    FSizePx = pixels;
    FChanged = FSizeChanged = true;
    storeSelf();
}

TRow::TRow(TCustomXLSItems *owner, TCommonWorkbookCellData *common, int row) : TCustomRowCol(owner, common, row, true) {}

void TRow::SetHeight(double points)
{
    if (points != FSize)
        setSize(points, roundHalfEven(PointsToPixels(points)));
}

// Keeps the given pixels exactly and derives the points, the reverse of SetHeight.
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

// Must build the key just as FindRow does, or stored rows are not found.
QByteArray TRows::GetItemKey(const TCustomXLSItem *item) const { return WordKey(static_cast<const TRow *>(item)->Row()); }

TRow *TRows::FindRow(int row) { return static_cast<TRow *>(findByKey(WordKey(row))); }

TRow *TRows::GetRow(int row)
{
    // Checked before the number is narrowed to 16 bits, where 65536 would turn into 0.
    if (row < 0 || row > 65535)
        throw EXLSError::Create(EXLS_BADROWCOL);
    if (TRow *stored = FindRow(row))
        return stored;
    // A row that is not stored is handed out as a temporary with default size.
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

} // namespace xls
