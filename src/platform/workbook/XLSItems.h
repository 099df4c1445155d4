#pragma once

#include "XLSContainers.h"
#include "XLSError.h"
#include "XLSFontXF.h"
#include "XLSPalette.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace xls {

class TFormatStrings;
class TSheet;
class TCustomXLSItems;

// The tables a workbook shares with every sheet, store and item.
struct TCommonWorkbookCellData
{
    TVirtualFontTable *FontTable = nullptr;
    TVirtualXFTable *XFTable = nullptr;
    TFormatStrings *FormatStringsTable = nullptr;
    TXLPalette *Palette = nullptr;
    TXLSProcessingState ProcessingState = psNothing;
};

// A cell, row or column: its format is one index into the workbook's XF table, and every format
// property is a read-modify-write of that record, so equal formats share one entry.
class TCustomXLSItem
{
public:
    TCustomXLSItem(TCustomXLSItems *owner, TCommonWorkbookCellData *common);
    virtual ~TCustomXLSItem() = default;

    bool Stored() const { return FStored; }
    TCustomXLSItems *Owner() const { return FOwner; }
    int XFTableIndex() const { return FXFIndex; }
    int FormatIndex() const { return FXFIndex; }
    void SetXFTableIndex(int index);
    // The item's XF record and font record as they are now.
    TXFData XF() const;
    TFontData Font() const;

    TXLColorIndex FillPatternBGColorIndex() const { return XF().BgColor; }
    TXLColorIndex FillPatternFGColorIndex() const { return XF().FgColor; }
    TXLColor FillPatternBGColorRGB() const;
    TXLColor FillPatternFGColorRGB() const;
    TXLPattern FillPattern() const { return XF().FillPattern; }
    TCellHAlignment HAlign() const { return XF().HAlign; }
    TCellVAlignment VAlign() const { return XF().VAlign; }
    bool Merged() const { return XF().Merge; }
    bool Wrap() const { return XF().Wrap; }
    int Rotation() const { return XF().Rotation; }
    int Indent() const { return XF().Indent; }
    bool Locked() const { return XF().Locked; }
    TXLColorIndex BorderColorIndex(TCellBorderIndex edge) const;
    TXLColor BorderColorRGB(TCellBorderIndex edge) const;
    TXLBorderStyle BorderStyle(TCellBorderIndex edge) const;
    int FormatStringIndex() const { return XF().FormatIndex; }
    bool FontBold() const { return Font().Bold; }
    bool FontItalic() const { return Font().Italic; }
    bool FontUnderline() const { return Font().Underline; }
    bool FontStrikeOut() const { return Font().StrikeOut; }
    TXLFontUnderlineStyle FontUnderlineStyle() const { return Font().UnderlineStyle; }
    TXLFontSSStyle FontSSStyle() const { return Font().SSStyle; }
    QString FontName() const { return Font().Name; }
    TXLColorIndex FontColorIndex() const { return Font().ColorIndex; }
    TXLColor FontColorRGB() const;
    int FontHeight() const { return Font().Height; }
    int FontTableIndex() const { return XF().FontIndex; }

    // Virtual, so that rows and columns can pass changes on to their cells.
    virtual void SetFillPatternBGColorIndex(TXLColorIndex value);
    virtual void SetFillPatternFGColorIndex(TXLColorIndex value);
    virtual void SetFillPatternBGColorRGB(TXLColor value);
    virtual void SetFillPatternFGColorRGB(TXLColor value);
    virtual void SetFillPattern(TXLPattern value);
    virtual void SetHAlign(TCellHAlignment value);
    virtual void SetVAlign(TCellVAlignment value);
    virtual void SetMerged(bool value);
    virtual void SetWrap(bool value);
    virtual void SetRotation(int value);
    virtual void SetIndent(int value);
    virtual void SetLocked(bool value);
    virtual void SetBorderColorIndex(TCellBorderIndex edge, TXLColorIndex value);
    virtual void SetBorderColorRGB(TCellBorderIndex edge, TXLColor value);
    virtual void SetBorderStyle(TCellBorderIndex edge, TXLBorderStyle value);
    virtual void SetFormatStringIndex(int value);
    virtual void SetFontBold(bool value);
    virtual void SetFontItalic(bool value);
    virtual void SetFontUnderline(bool value);
    virtual void SetFontStrikeOut(bool value);
    virtual void SetFontUnderlineStyle(TXLFontUnderlineStyle value);
    virtual void SetFontSSStyle(TXLFontSSStyle value);
    virtual void SetFontName(const QString &value);
    virtual void SetFontColorIndex(TXLColorIndex value);
    virtual void SetFontColorRGB(TXLColor value);
    virtual void SetFontHeight(int value);

protected:
    template <class Change>
    void changeXF(Change change, bool store);
    template <class Change>
    void changeFont(Change change);
    void storeSelf();

    friend class TCustomXLSItems;
    bool FStored = false;
    TCustomXLSItems *FOwner;
    TCommonWorkbookCellData *FCommon;
    int FXFIndex;
};

// Keyed store of the items of a sheet that carry a value or a format.
class TCustomXLSItems
{
public:
    static constexpr int kBuckets = 0x1FFFF;

    TCustomXLSItems(TSheet *owner, TCommonWorkbookCellData *common);
    virtual ~TCustomXLSItems();
    TCustomXLSItems(const TCustomXLSItems &) = delete;
    TCustomXLSItems &operator=(const TCustomXLSItems &) = delete;

    int Count() const { return FItems.Count(); }
    TCustomXLSItem *ItemAt(int index) const;
    virtual void StoreItem(TCustomXLSItem *item);
    virtual QByteArray GetItemKey(const TCustomXLSItem *item) const = 0;
    int IndexOfItem(const TCustomXLSItem *item);
    // Removes a stored item from the store and frees it.
    void DeleteItem(TCustomXLSItem *item);
    // After an item's key has changed in place.
    void ItemKeyChanged(TCustomXLSItem *item, const QByteArray &oldKey);
    void ClearItems();
    // Goes once over the stored items in order; an item for which the step returns false is freed,
    // the others are hashed again under their (possibly changed) keys.
    void RebuildItems(const std::function<bool(TCustomXLSItem *)> &step);
    TSheet *Sheet() const { return FOwner; }
    TCommonWorkbookCellData *Common() const { return FCommon; }

    bool FPreventStore = false;

protected:
    TCustomXLSItem *keepTemporary(std::unique_ptr<TCustomXLSItem> item);
    TCustomXLSItem *findByKey(const QByteArray &key) { return FItems.ItemByKey(key); }

    TSheet *FOwner;
    TCommonWorkbookCellData *FCommon;
    std::unique_ptr<TCustomXLSItem> FTemporary;
    THashedList<TCustomXLSItem> FItems;
};

QByteArray WordKey(int value);
QByteArray CellKey(int row, int column);

} // namespace xls
