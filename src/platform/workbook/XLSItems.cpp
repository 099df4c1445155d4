/*
 * Gives cells, rows and columns their formats and keeps the items worth storing in a keyed list.
 * An item holds one index into the shared XF table; a setter loads that record, changes it, saves
 * it and takes the index it gets back. Setting something other than the default also puts the item
 * into its owner's store, which then owns it. Until then the owner may hold an item as its single
 * temporary, which the next temporary replaces. Keys come from the derived store's GetItemKey, so
 * a stored item's position must not change without telling the list.
 */
#include "XLSItems.h"

#include "XLSNumberFormats.h"

namespace xls {

// A new item has the default format and is not stored. The common tables are used without a null
// check and must outlive the item.
TCustomXLSItem::TCustomXLSItem(TCustomXLSItems *owner, TCommonWorkbookCellData *common)
    : FOwner(owner), FCommon(common), FXFIndex(common->XFTable->DefaultIndex())
{
}

TXFData TCustomXLSItem::XF() const { return FCommon->XFTable->XF(FXFIndex); }

TFontData TCustomXLSItem::Font() const { return FCommon->FontTable->Font(XF().FontIndex); }

// An item without an owner can still be formatted; it just lands in no store.
void TCustomXLSItem::storeSelf()
{
    if (FOwner)
        FOwner->StoreItem(this);
}

// Defined in this source file, so other source files cannot call it with lambdas of their own;
// they have to go through the setters.
template <class Change>
void TCustomXLSItem::changeXF(Change change, bool store)
{
    TVirtualXFTable &table = *FCommon->XFTable;
    TXFData &buffer = table.LoadXFToBuffer(FXFIndex);
    // The change writes into the buffer itself, so the old image must be taken first. An equal
    // image ends the call before a record is saved or the item is stored.
    const QByteArray before = buffer.Image();
    change(buffer);
    if (buffer.Image() == before)
        return;
    // The index moves even when store is false, so setting a default value does change the item.
    // It merely does not bring an unstored item into the store; a stored one stays there.
    FXFIndex = table.SaveChangedBuffer();
    if (store)
        storeSelf();
}

template <class Change>
void TCustomXLSItem::changeFont(Change change)
{
    TVirtualFontTable &fonts = *FCommon->FontTable;
    TFontData &buffer = fonts.LoadFontToBuffer(XF().FontIndex);
    const QByteArray before = buffer.Image();
    change(buffer);
    if (buffer.Image() == before)
        return;
    const int font = fonts.SaveChangedBuffer();
    // The font must be saved first, because the XF record refers to it by the index that
    // SaveChangedBuffer returns.
    changeXF([font](TXFData &x) { x.FontIndex = quint16(font); }, true);
    // Needed when the saved font has the index the XF record already holds: changeXF then sees no
    // change and returns without storing. Otherwise the item is stored by now and this call does
    // nothing.
    storeSelf();
}

// Unlike the setters for single properties, this stores the item for any new index, the default
// one included.
void TCustomXLSItem::SetXFTableIndex(int index)
{
    if (index == FXFIndex)
        return;
    if (index < 0 || index >= FCommon->XFTable->Count())
        throw EListError(index);
    FXFIndex = index;
    storeSelf();
}

TXLColor TCustomXLSItem::FillPatternBGColorRGB() const { return FCommon->Palette->XLSColorIndexToColorRGB(FillPatternBGColorIndex()); }
TXLColor TCustomXLSItem::FillPatternFGColorRGB() const { return FCommon->Palette->XLSColorIndexToColorRGB(FillPatternFGColorIndex()); }
TXLColor TCustomXLSItem::FontColorRGB() const { return FCommon->Palette->XLSColorIndexToColorRGB(FontColorIndex()); }

// Answers for one edge at a time; xlBorderAll has no single colour and gets the fallback.
TXLColorIndex TCustomXLSItem::BorderColorIndex(TCellBorderIndex edge) const
{
    const TXFData x = XF();
    switch (edge) {
    case xlBorderLeft: return x.LeftBorderColor;
    case xlBorderRight: return x.RightBorderColor;
    case xlBorderTop: return x.TopBorderColor;
    case xlBorderBottom: return x.BottomBorderColor;
    default: return xlColorAutomaticBackground;
    }
}

TXLColor TCustomXLSItem::BorderColorRGB(TCellBorderIndex edge) const
{
    return FCommon->Palette->XLSColorIndexToColorRGB(BorderColorIndex(edge));
}

TXLBorderStyle TCustomXLSItem::BorderStyle(TCellBorderIndex edge) const
{
    const TXFData x = XF();
    switch (edge) {
    case xlBorderLeft: return x.LeftBorderStyle;
    case xlBorderRight: return x.RightBorderStyle;
    case xlBorderTop: return x.TopBorderStyle;
    case xlBorderBottom: return x.BottomBorderStyle;
    default: return bsNone;
    }
}

void TCustomXLSItem::SetFillPatternBGColorIndex(TXLColorIndex v)
{
    changeXF([v](TXFData &x) { x.BgColor = v; }, v != xlColorAutomaticBackground);
}

void TCustomXLSItem::SetFillPatternFGColorIndex(TXLColorIndex v)
{
    changeXF([v](TXFData &x) { x.FgColor = v; }, v != xlColorAutomaticText);
}

// Goes through the virtual index setter, so a class that overrides that one catches colours given
// as RGB too. The border and font colours work the same way.
void TCustomXLSItem::SetFillPatternBGColorRGB(TXLColor v) { SetFillPatternBGColorIndex(FCommon->Palette->ColorToXLSColorIndex(v)); }
void TCustomXLSItem::SetFillPatternFGColorRGB(TXLColor v) { SetFillPatternFGColorIndex(FCommon->Palette->ColorToXLSColorIndex(v)); }

void TCustomXLSItem::SetFillPattern(TXLPattern v)
{
    changeXF([v](TXFData &x) { x.FillPattern = v; }, v != xlPatternNone);
}

void TCustomXLSItem::SetHAlign(TCellHAlignment v)
{
    changeXF([v](TXFData &x) { x.HAlign = v; }, v != xlHAlignGeneral);
}

void TCustomXLSItem::SetVAlign(TCellVAlignment v)
{
    // Any alignment other than the default bottom is a format of its own (top included).
    changeXF([v](TXFData &x) { x.VAlign = v; }, v != xlVAlignBottom);
}

void TCustomXLSItem::SetMerged(bool v)
{
    changeXF([v](TXFData &x) { x.Merge = v; }, v);
}

void TCustomXLSItem::SetWrap(bool v)
{
    changeXF([v](TXFData &x) { x.Wrap = v; }, v);
}

// The value must fit in one byte: 300 would be kept as 44.
void TCustomXLSItem::SetRotation(int v)
{
    changeXF([v](TXFData &x) { x.Rotation = quint8(v); }, v != 0);
}

void TCustomXLSItem::SetIndent(int v)
{
    // Limits the indent to 0 to 15, so 20 becomes 15 and -3 becomes 0. The store decision uses the
    // limited value, so -3 does not store the item.
    const quint8 capped = quint8(qBound(0, v, 15));
    changeXF([capped](TXFData &x) { x.Indent = capped; }, capped != 0);
}

void TCustomXLSItem::SetLocked(bool v)
{
    // The test is reversed because locked is the default here: unlocking is what makes an item
    // worth storing.
    changeXF([v](TXFData &x) { x.Locked = v; }, !v);
}

void TCustomXLSItem::SetBorderColorIndex(TCellBorderIndex edge, TXLColorIndex v)
{
    // xlBorderAll sets the four edges in one change, so a single record is saved and not one per
    // edge. An edge that matches no line leaves the image equal, and nothing is stored.
    changeXF(
        [edge, v](TXFData &x) {
            if (edge == xlBorderLeft || edge == xlBorderAll) x.LeftBorderColor = v;
            if (edge == xlBorderRight || edge == xlBorderAll) x.RightBorderColor = v;
            if (edge == xlBorderTop || edge == xlBorderAll) x.TopBorderColor = v;
            if (edge == xlBorderBottom || edge == xlBorderAll) x.BottomBorderColor = v;
        },
        true);
}

void TCustomXLSItem::SetBorderColorRGB(TCellBorderIndex edge, TXLColor v)
{
    SetBorderColorIndex(edge, FCommon->Palette->ColorToXLSColorIndex(v));
}

void TCustomXLSItem::SetBorderStyle(TCellBorderIndex edge, TXLBorderStyle v)
{
    changeXF(
        [edge, v](TXFData &x) {
            if (edge == xlBorderLeft || edge == xlBorderAll) x.LeftBorderStyle = v;
            if (edge == xlBorderRight || edge == xlBorderAll) x.RightBorderStyle = v;
            if (edge == xlBorderTop || edge == xlBorderAll) x.TopBorderStyle = v;
            if (edge == xlBorderBottom || edge == xlBorderAll) x.BottomBorderStyle = v;
        },
        true);
}

void TCustomXLSItem::SetFormatStringIndex(int v)
{
    // Checked before the cast to 16 bits, which would otherwise turn -1 into 65535.
    if (v < 0 || v >= FCommon->FormatStringsTable->FormatsCount())
        throw EListError(v);
    changeXF([v](TXFData &x) { x.FormatIndex = quint16(v); }, true);
}

void TCustomXLSItem::SetFontBold(bool v) { changeFont([v](TFontData &f) { f.Bold = v; }); }
void TCustomXLSItem::SetFontItalic(bool v) { changeFont([v](TFontData &f) { f.Italic = v; }); }
void TCustomXLSItem::SetFontUnderline(bool v) { changeFont([v](TFontData &f) { f.Underline = v; }); }
void TCustomXLSItem::SetFontStrikeOut(bool v) { changeFont([v](TFontData &f) { f.StrikeOut = v; }); }
void TCustomXLSItem::SetFontUnderlineStyle(TXLFontUnderlineStyle v) { changeFont([v](TFontData &f) { f.UnderlineStyle = v; }); }
void TCustomXLSItem::SetFontSSStyle(TXLFontSSStyle v) { changeFont([v](TFontData &f) { f.SSStyle = v; }); }
// The xls:: prefix is needed because the member of the same name hides the free function.
void TCustomXLSItem::SetFontName(const QString &v) { changeFont([&v](TFontData &f) { xls::SetFontName(f, v); }); }
void TCustomXLSItem::SetFontColorIndex(TXLColorIndex v) { changeFont([v](TFontData &f) { f.ColorIndex = v; }); }
void TCustomXLSItem::SetFontColorRGB(TXLColor v) { SetFontColorIndex(FCommon->Palette->ColorToXLSColorIndex(v)); }
void TCustomXLSItem::SetFontHeight(int v) { changeFont([v](TFontData &f) { f.Height = quint16(v); }); }

// Low byte first: 258 gives the bytes 2 and 1. Just 16 bits go in, so 65536 would get the key of
// 0.
QByteArray WordKey(int value)
{
    QByteArray key(2, '\0');
    key[0] = char(value & 0xFF);
    key[1] = char((value >> 8) & 0xFF);
    return key;
}

// Row first, then column, each low byte first: row 258, column 3 gives 2, 1, 3, 0. Both must lie
// in 0 to 65535 for keys to stay distinct.
QByteArray CellKey(int row, int column)
{
    const char bytes[4] = {char(row & 0xFF), char((row >> 8) & 0xFF), char(column & 0xFF), char((column >> 8) & 0xFF)};
    return QByteArray(bytes, 4);
}

// The key function calls a method that is pure virtual in this class, so the list must not need a
// key before the derived constructor has begun.
TCustomXLSItems::TCustomXLSItems(TSheet *owner, TCommonWorkbookCellData *common)
    : FOwner(owner), FCommon(common), FItems(kBuckets, [this](const TCustomXLSItem *item) { return GetItemKey(item); })
{
}

// The derived part is gone by now and GetItemKey with it, so clearing must not look up items by
// key.
TCustomXLSItems::~TCustomXLSItems() { ClearItems(); }

void TCustomXLSItems::ClearItems()
{
    for (int i = 0; i < FItems.Count(); ++i)
        delete FItems.Item(i);
    FItems.Clear();
    FTemporary.reset();
}

void TCustomXLSItems::RebuildItems(const std::function<bool(TCustomXLSItem *)> &step)
{
    // Works from a copy of the pointers, as the list is emptied before the first step. While a
    // step runs, lookups find just the items already added again.
    std::vector<TCustomXLSItem *> items;
    items.reserve(size_t(FItems.Count()));
    for (int i = 0; i < FItems.Count(); ++i)
        items.push_back(FItems.Item(i));
    FItems.Clear();
    for (TCustomXLSItem *item : items) {
        if (step(item))
            FItems.Add(item);
        else
            delete item;
    }
}

TCustomXLSItem *TCustomXLSItems::ItemAt(int index) const
{
    if (index < 0 || index >= FItems.Count())
        throw EListError(index);
    return FItems.Item(index);
}

void TCustomXLSItems::StoreItem(TCustomXLSItem *item)
{
    if (FPreventStore || item->FStored)
        return;
    // Gives up the temporary's ownership before the list takes the item; otherwise the next
    // keepTemporary would free an item that is still in the list.
    if (FTemporary.get() == item)
        (void)FTemporary.release();
    FItems.Add(item);
    item->FStored = true;
}

int TCustomXLSItems::IndexOfItem(const TCustomXLSItem *item)
{
    const int index = FItems.IndexByKey(GetItemKey(item));
    // The pointer is compared too, since an unstored item can have the same key as a stored one.
    return index >= 0 && FItems.Item(index) == item ? index : -1;
}

void TCustomXLSItems::DeleteItem(TCustomXLSItem *item)
{
    // An item that is not stored is left alone and not freed. For a stored one the key has to be
    // current, and it is built before the delete because it reads the item.
    if (!item->FStored)
        return;
    FItems.RemoveItemByKey(GetItemKey(item));
    delete item;
}

void TCustomXLSItems::ItemKeyChanged(TCustomXLSItem *item, const QByteArray &oldKey)
{
    // The list still files the item under its old key, so the search uses that. If another item
    // sits there, nothing is changed.
    const int index = FItems.IndexByKey(oldKey);
    if (index >= 0 && FItems.Item(index) == item)
        FItems.ItemKeyChanged(index, oldKey);
}

// Frees the temporary before it, so a pointer from an earlier call is dead unless that item was
// stored in the meantime.
TCustomXLSItem *TCustomXLSItems::keepTemporary(std::unique_ptr<TCustomXLSItem> item)
{
    FTemporary = std::move(item);
    return FTemporary.get();
}

} // namespace xls
