#include "XLSCells.h"

#include "XLSCellRefs.h"
#include "XLSNumberFormats.h"
#include "XLSText.h"
#include "XLSWorkbook.h"

namespace xls {

namespace {
bool acceptedKind(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

bool isDateTime(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime;
}

bool isNullOrEmpty(const QVariant &v) { return !v.isValid() || v.typeId() == QMetaType::Nullptr; }

// Format position of the built-in date format of code 14 ("mm/dd/yy").
constexpr int kDateFormatPosition = 13;
// Palette position of blue, the colour of links.
constexpr TXLColorIndex kLinkColour = 5;
} // namespace

TCell::TCell(TCells *owner, TCommonWorkbookCellData *common, int row, int column)
    : TCustomXLSItem(owner, common), FRow(quint16(row)), FCol(quint16(column))
{
}

void TCell::SetValue(const QVariant &value)
{
    if (!acceptedKind(value))
        throw EXLSError::Create(EXLS_BADCELLVALUE);
    if ((value.typeId() == QMetaType::QString && value.toString().size() > kMaxCellTextLength) ||
        (value.typeId() == QMetaType::QByteArray && value.toByteArray().size() > kMaxCellTextLength))
        throw EXLSError::Create(EXLS_BADCELLVALUE);
    if (isDateTime(value) && !isDateTime(FValue) && FormatStringIndex() == 0)
        SetFormatStringIndex(kDateFormatPosition);
    if (value.typeId() != FValue.typeId() || value != FValue)
        FValue = value;
    if (!isNullOrEmpty(value))
        storeSelf();
}

void TCell::setTagged(const QByteArray &key, const QByteArray &value)
{
    if (GetTaggedValue(FStringData, key) == value)
        return;
    FStringData = SetTaggedValue(FStringData, key, value);
    storeSelf();
}

QByteArray TCell::Formula() const { return GetTaggedValue(FStringData, "F"); }
void TCell::SetFormula(const QByteArray &formula) { setTagged("F", formula); }

QString TCell::Hyperlink() const { return BytesToWide(GetTaggedValue(FStringData, "H")); }

void TCell::SetHyperlink(const QString &link)
{
    if (link == Hyperlink())
        return;
    FStringData = SetTaggedValue(FStringData, "H", WideToBytes(link));
    SetFontColorIndex(kLinkColour);
    SetFontUnderline(true);
    if (isNullOrEmpty(FValue))
        SetValue(link);
    storeSelf();
}

TCellHyperlinkType TCell::HyperlinkType() const
{
    const QByteArray v = GetTaggedValue(FStringData, "L");
    return v.isEmpty() ? hltAuto : TCellHyperlinkType(quint8(v[0]));
}

void TCell::SetHyperlinkType(TCellHyperlinkType type)
{
    // The ordinal 0 is stored as one byte like the others, so the entry is never empty.
    setTagged("L", QByteArray(1, char(type)));
}

QByteArray TCell::RichFormat() const { return GetTaggedValue(FStringData, "R"); }
void TCell::SetRichFormat(const QByteArray &markup) { setTagged("R", markup); }

QString TCell::ValueAsString() const
{
    const TNumberFormat format = FCommon->FormatStringsTable->GetFormat(FormatStringIndex());
    QString text;
    if (FCommon->ProcessingState == psDataFromFile || IsUserFormatIndex(format.ifmt))
        text = format.FormatString;
    return FormatValueAsText(FValue, format.ifmt, text);
}

void TCell::Clear()
{
    if (FStored && FOwner)
        FOwner->DeleteItem(this);
}

void TCell::CopyContentFrom(const TCell &source)
{
    FValue = source.FValue;
    FStringData = source.FStringData;
    FXFIndex = source.FXFIndex;
}

QByteArray TCells::GetItemKey(const TCustomXLSItem *item) const
{
    const auto *cell = static_cast<const TCell *>(item);
    return CellKey(cell->Row(), cell->Col());
}

TCell *TCells::FindCell(int row, int column)
{
    // The lookup key lives on the stack: no allocation for a look-up.
    const char key[4] = {char(row & 0xFF), char((row >> 8) & 0xFF), char(column & 0xFF), char((column >> 8) & 0xFF)};
    return static_cast<TCell *>(findByKey(QByteArray::fromRawData(key, 4)));
}

TCell *TCells::GetCell(int row, int column)
{
    if (row < 0 || row > 65535 || column < 0 || column > 255)
        throw EXLSError::Create(EXLS_BADROWCOL);
    if (TCell *stored = FindCell(row, column))
        return stored;
    auto *cell = static_cast<TCell *>(keepTemporary(std::make_unique<TCell>(this, FCommon, row, column)));
    takeOverRowAndColumnFormats(*cell);
    return cell;
}

void TCells::takeOverRowAndColumnFormats(TCell &cell)
{
    if (FCommon->ProcessingState == psReading || !FOwner)
        return;
    const int defaultXF = FCommon->XFTable->DefaultIndex();
    const TRow *row = FOwner->Rows().FindRow(cell.Row());
    const TColumn *column = FOwner->Columns().FindColumn(cell.Col());
    const int rowXF = row ? row->XFTableIndex() : defaultXF;
    const int columnXF = column ? column->XFTableIndex() : defaultXF;
    if (rowXF == defaultXF || columnXF == defaultXF) {
        cell.FXFIndex = rowXF == defaultXF ? columnXF : rowXF;
        return;
    }
    const TXFData r = row->XF(), c = column->XF();
    const TFontData rf = row->Font(), cf = column->Font();
    auto pick = [](auto rowValue, auto columnValue, auto unset) { return rowValue != unset ? rowValue : columnValue; };
    FPreventStore = true;
    cell.SetBorderColorIndex(xlBorderLeft, pick(r.LeftBorderColor, c.LeftBorderColor, xlColorAutomaticBackground));
    cell.SetBorderColorIndex(xlBorderRight, pick(r.RightBorderColor, c.RightBorderColor, xlColorAutomaticBackground));
    cell.SetBorderColorIndex(xlBorderTop, pick(r.TopBorderColor, c.TopBorderColor, xlColorAutomaticBackground));
    cell.SetBorderColorIndex(xlBorderBottom, pick(r.BottomBorderColor, c.BottomBorderColor, xlColorAutomaticBackground));
    cell.SetBorderStyle(xlBorderLeft, pick(r.LeftBorderStyle, c.LeftBorderStyle, bsNone));
    cell.SetBorderStyle(xlBorderRight, pick(r.RightBorderStyle, c.RightBorderStyle, bsNone));
    cell.SetBorderStyle(xlBorderTop, pick(r.TopBorderStyle, c.TopBorderStyle, bsNone));
    cell.SetBorderStyle(xlBorderBottom, pick(r.BottomBorderStyle, c.BottomBorderStyle, bsNone));
    cell.SetFillPatternBGColorIndex(pick(r.BgColor, c.BgColor, xlColorAutomaticBackground));
    cell.SetFillPatternFGColorIndex(pick(r.FgColor, c.FgColor, xlColorAutomaticText));
    cell.SetFillPattern(pick(r.FillPattern, c.FillPattern, xlPatternNone));
    cell.SetFormatStringIndex(pick(r.FormatIndex, c.FormatIndex, quint16(0)));
    cell.SetHAlign(pick(r.HAlign, c.HAlign, xlHAlignGeneral));
    cell.SetVAlign(pick(r.VAlign, c.VAlign, xlVAlignTop));
    cell.SetRotation(pick(r.Rotation, c.Rotation, quint8(0)));
    cell.SetIndent(pick(r.Indent, c.Indent, quint8(0)));
    cell.SetFontUnderlineStyle(pick(rf.UnderlineStyle, cf.UnderlineStyle, xlFontUnderlineNone));
    cell.SetFontSSStyle(pick(rf.SSStyle, cf.SSStyle, xlFontSSNone));
    cell.SetFontName(pick(rf.Name, cf.Name, QStringLiteral("Arial")));
    cell.SetFontColorIndex(pick(rf.ColorIndex, cf.ColorIndex, xlColorAutomaticText));
    cell.SetFontHeight(pick(rf.Height, cf.Height, quint16(10)));
    cell.SetWrap(r.Wrap || c.Wrap);
    cell.SetFontBold(rf.Bold || cf.Bold);
    cell.SetFontItalic(rf.Italic || cf.Italic);
    cell.SetFontUnderline(rf.Underline || cf.Underline);
    cell.SetFontStrikeOut(rf.StrikeOut || cf.StrikeOut);
    FPreventStore = false;
}

TCell *TCells::GetCellByA1Ref(const QByteArray &reference)
{
    const TCellCoord c = CellRefToCoord(UpperCaseAnsi(reference));
    return GetCell(c.Row, c.Column);
}

void TCells::ClearCellsRange(int top, int bottom, int left, int right)
{
    bool any = false;
    for (int i = 0; i < Count() && !any; ++i) {
        const TCell *c = Item(i);
        any = c->Row() >= top && c->Row() <= bottom && c->Col() >= left && c->Col() <= right;
    }
    if (!any)
        return;
    RebuildItems([&](TCustomXLSItem *item) {
        const auto *c = static_cast<TCell *>(item);
        return !(c->Row() >= top && c->Row() <= bottom && c->Col() >= left && c->Col() <= right);
    });
}

void TCells::MoveCellsRange(int top, int bottom, int left, int right, int destTop, int destLeft)
{
    if (bottom < top || right < left || (destTop == top && destLeft == left))
        return;
    const int dr = destTop - top, dc = destLeft - left;
    auto inSource = [&](const TCell *c) { return c->Row() >= top && c->Row() <= bottom && c->Col() >= left && c->Col() <= right; };
    auto inDestination = [&](const TCell *c) {
        return c->Row() >= destTop && c->Row() <= destTop + (bottom - top) && c->Col() >= destLeft &&
               c->Col() <= destLeft + (right - left);
    };
    RebuildItems([&](TCustomXLSItem *item) {
        auto *c = static_cast<TCell *>(item);
        if (!inSource(c))
            return !inDestination(c); // overwritten by the moved block
        const int row = c->Row() + dr, column = c->Col() + dc;
        if (row < 0 || row > 65535 || column < 0 || column > 255)
            return false;
        c->FRow = quint16(row);
        c->FCol = quint16(column);
        return true;
    });
}

void TCells::CopyCellsRange(int top, int bottom, int left, int right, int destTop, int destLeft)
{
    if (bottom < top || right < left || (destTop == top && destLeft == left))
        return;
    struct Snapshot
    {
        int row, column;
        QVariant value;
        QByteArray data;
        int xf;
    };
    // Every source is read before any target is written, so overlapping blocks copy correctly.
    std::vector<Snapshot> sources;
    for (int i = 0; i < Count(); ++i) {
        const TCell *c = Item(i);
        if (c->Row() >= top && c->Row() <= bottom && c->Col() >= left && c->Col() <= right)
            sources.push_back({c->Row() + destTop - top, c->Col() + destLeft - left, c->Value(), c->StringData(), c->XFTableIndex()});
    }
    for (const Snapshot &s : sources) {
        if (s.row < 0 || s.row > 65535 || s.column < 0 || s.column > 255)
            continue;
        TCell *target = GetCell(s.row, s.column);
        target->FValue = s.value;
        target->FStringData = s.data;
        target->FXFIndex = s.xf;
        StoreItem(target);
    }
}

} // namespace xls
