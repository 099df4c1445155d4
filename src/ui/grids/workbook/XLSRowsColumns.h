/*
 * Declares the row and column items of a sheet and the collections that find them by number. The
 * number is an item's identity: GetItemKey turns it into the key for lookups.
 */
#pragma once

#include "XLSItems.h"

namespace xls {

// A formatted row; its key is the row number.
class TRow : public TCustomXLSItem
{
public:
    // The number is narrowed to 16 bits, so it must lie in 0..65535.
    TRow(TCustomXLSItems *owner, TCommonWorkbookCellData *common, int row)
        : TCustomXLSItem(owner, common), FRow(quint16(row))
    {
    }
    int Row() const { return FRow; }

private:
    quint16 FRow;
};

class TColumn : public TCustomXLSItem
{
public:
    TColumn(TCustomXLSItems *owner, TCommonWorkbookCellData *common, int column)
        : TCustomXLSItem(owner, common), FColumn(quint16(column))
    {
    }
    int Column() const { return FColumn; }

private:
    quint16 FColumn;
};

class TRows : public TCustomXLSItems
{
public:
    using TCustomXLSItems::TCustomXLSItems;
    // Never returns nullptr: a missing row comes as a temporary item, and a number out of range
    // throws.
    TRow *GetRow(int row);
    // The stored row, or nullptr.
    TRow *FindRow(int row);
    // Takes a position in the collection, not a row number.
    TRow *Item(int index) const { return static_cast<TRow *>(ItemAt(index)); }
    QByteArray GetItemKey(const TCustomXLSItem *item) const override;
};

class TColumns : public TCustomXLSItems
{
public:
    using TCustomXLSItems::TCustomXLSItems;
    TColumn *GetColumn(int column);
    TColumn *FindColumn(int column);
    TColumn *Item(int index) const { return static_cast<TColumn *>(ItemAt(index)); }
    QByteArray GetItemKey(const TCustomXLSItem *item) const override;
};

} // namespace xls
