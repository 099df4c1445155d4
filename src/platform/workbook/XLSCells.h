#pragma once

#include "XLSItems.h"

#include <QVariant>

namespace xls {

enum TCellHyperlinkType { hltAuto, hltURL, hltFile, hltUNC, hltCurrentWorkbook };

// The longest text a cell holds.
constexpr int kMaxCellTextLength = 65535;

class TCells;

class TCell : public TCustomXLSItem
{
public:
    TCell(TCells *owner, TCommonWorkbookCellData *common, int row, int column);

    int Row() const { return FRow; }
    int Col() const { return FCol; }
    const QVariant &Value() const { return FValue; }
    void SetValue(const QVariant &value);
    QByteArray Formula() const;
    void SetFormula(const QByteArray &formula);
    QString Hyperlink() const;
    void SetHyperlink(const QString &link);
    TCellHyperlinkType HyperlinkType() const;
    void SetHyperlinkType(TCellHyperlinkType type);
    QByteArray RichFormat() const;
    void SetRichFormat(const QByteArray &markup);
    const QByteArray &StringData() const { return FStringData; }
    QString ValueAsString() const;
    // A stored cell leaves its store and is freed; do not use the object afterwards.
    void Clear();

    // The value, tagged texts and format of another cell; the position stays.
    void CopyContentFrom(const TCell &source);

private:
    friend class TCells;
    void setTagged(const QByteArray &key, const QByteArray &value);

    QVariant FValue;
    QByteArray FStringData;
    quint16 FRow;
    quint16 FCol;
};

class TCells : public TCustomXLSItems
{
public:
    using TCustomXLSItems::TCustomXLSItems;
    TCell *GetCell(int row, int column);
    TCell *Cell(int row, int column) { return GetCell(row, column); }
    TCell *Item(int index) const { return static_cast<TCell *>(ItemAt(index)); }
    // The stored cell at a position, or nullptr.
    TCell *FindCell(int row, int column);
    TCell *GetCellByA1Ref(const QByteArray &reference);
    void ClearCellsRange(int top, int bottom, int left, int right);
    void MoveCellsRange(int top, int bottom, int left, int right, int destTop, int destLeft);
    void CopyCellsRange(int top, int bottom, int left, int right, int destTop, int destLeft);
    QByteArray GetItemKey(const TCustomXLSItem *item) const override;

private:
    void takeOverRowAndColumnFormats(TCell &cell);
};

} // namespace xls
