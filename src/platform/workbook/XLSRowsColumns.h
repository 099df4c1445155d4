#pragma once

#include "XLSItems.h"

namespace xls {

// A row or column with a size, format, outline level or hidden flag of its own.
class TCustomRowCol : public TCustomXLSItem
{
public:
    TCustomRowCol(TCustomXLSItems *owner, TCommonWorkbookCellData *common, int index, bool isRow);
    int Index() const { return FIndex; }
    int OutlineLevel() const { return FOutlineLevel; }
    bool Hidden() const { return FHidden; }
    void SetHidden(bool hidden);
    bool Changed() const { return FChanged; }
    bool SizeChanged() const { return FSizeChanged; }
    void IncOutlineLevel();
    void DecOutlineLevel();

    // Back to the default size, no hidden flag, default format; outline level and flags stay.
    void ResetToDefaults();
    // Used by the stores when whole rows or columns move; the store hashes the item again.
    void SetIndexForMove(int index) { FIndex = quint16(index); }

protected:
    friend class TRows;
    friend class TColumns;
    void setSize(double size, int pixels);
    quint16 FIndex;
    bool FIsRow;
    quint8 FOutlineLevel = 0;
    double FSize;
    int FSizePx;
    bool FHidden = false;
    bool FChanged = false;
    bool FSizeChanged = false;
};

class TRow : public TCustomRowCol
{
public:
    TRow(TCustomXLSItems *owner, TCommonWorkbookCellData *common, int row);
    int Row() const { return FIndex; }
    double Height() const { return FSize; }
    void SetHeight(double points);
    int HeightPx() const { return FSizePx; }
    void SetHeightPx(int pixels);
    double VisibleHeight() const { return FHidden ? 0 : FSize; }
    int VisibleHeightPx() const { return FHidden ? 0 : FSizePx; }
    void AutoFit() { FSizeChanged = false; }
};

class TColumn : public TCustomRowCol
{
public:
    TColumn(TCustomXLSItems *owner, TCommonWorkbookCellData *common, int column);
    int Column() const { return FIndex; }
    double Width() const { return FSize; }
    void SetWidth(double characters);
    int WidthPx() const { return FSizePx; }
    void SetWidthPx(int pixels);
    double VisibleWidth() const { return FHidden ? 0 : FSize; }
    int VisibleWidthPx() const { return FHidden ? 0 : FSizePx; }
};

class TRows : public TCustomXLSItems
{
public:
    using TCustomXLSItems::TCustomXLSItems;
    TRow *GetRow(int row);
    // The stored row, or nullptr.
    TRow *FindRow(int row);
    TRow *Item(int index) const { return static_cast<TRow *>(ItemAt(index)); }
    QByteArray GetItemKey(const TCustomXLSItem *item) const override;
    void ClearRows(int top, int bottom);
    void DeleteRows(int top, int bottom);
    void InsertRows(int rowAfter, int count);
    // Rows top..bottom land on destTop, with their cells and merged areas.
    void MoveRows(int top, int bottom, int destTop);
    void CopyRows(int top, int bottom, int destTop);
};

class TColumns : public TCustomXLSItems
{
public:
    using TCustomXLSItems::TCustomXLSItems;
    TColumn *GetColumn(int column);
    TColumn *FindColumn(int column);
    TColumn *Item(int index) const { return static_cast<TColumn *>(ItemAt(index)); }
    QByteArray GetItemKey(const TCustomXLSItem *item) const override;
    void ClearColumns(int left, int right);
    void DeleteColumns(int left, int right);
    void InsertColumns(int columnAfter, int count);
    void MoveColumns(int left, int right, int destLeft);
    void CopyColumns(int left, int right, int destLeft);
    // Widens (or narrows) columns to the measured texts of their cells, capped at maxWidthPx.
    void AutoFit(int left, int right, int topRow, int bottomRow, int maxWidthPx);
    void AutoFit(int left, int right, int maxWidthPx) { AutoFit(left, right, 0, 65535, maxWidthPx); }
    void AutoFit(int left, int right) { AutoFit(left, right, 0, 65535, 10000); }
    void AutoFit() { AutoFit(0, 255, 0, 65535, 10000); }
};

} // namespace xls
