/*
 * Groups rectangles of one sheet so that a single call can format, fill, merge or clear all their
 * cells, and keeps a sheet's list of such groups. Formatting setters pass a small step to one cell
 * walker, while value, formula and link setters first look at the merged flag. The list owns its
 * ranges and hands out plain pointers to them. Both types keep a sheet pointer that they do not
 * own, so the sheet must outlive them.
 */
#pragma once

#include "XLSCellRefs.h"
#include "XLSCells.h"
#include "XLSFormatTypes.h"
#include "XLSPalette.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace xls {

class TSheet;

// A named or merged set of rectangles of one sheet; setters reach every cell of every rectangle.
class TRange : public TRangeRects
{
public:
    // Starts without rectangles; they are added through the base class, and before MergeCells if
    // the range is to be merged.
    explicit TRange(TSheet *sheet) : FSheet(sheet) {}
    TRange(TSheet *sheet, const QByteArray &reference);

    TSheet *Sheet() const { return FSheet; }
    bool Empty() const { return RectsCount() == 0; }
    const QString &Name() const { return FName; }
    // A name with a blank is refused.
    void SetName(const QString &name);
    // Tells only what MergeCells or UnMergeCells last set on this object; it does not ask the
    // cells.
    bool Merged() const { return FMerged; }
    void MergeCells();
    void UnMergeCells();

    // Rectangles in order, rows first; a rectangle whose end lies before its start is skipped.
    void ForEachCell(const std::function<void(TCell &)> &step);

    // The setters from here on capture their argument by reference, which works because
    // ForEachCell runs the step before it returns and does not keep it.
    void SetFillPatternBGColorIndex(TXLColorIndex v) { ForEachCell([&](TCell &c) { c.SetFillPatternBGColorIndex(v); }); }
    void SetFillPatternFGColorIndex(TXLColorIndex v) { ForEachCell([&](TCell &c) { c.SetFillPatternFGColorIndex(v); }); }
    void SetFillPatternBGColorRGB(TXLColor v) { ForEachCell([&](TCell &c) { c.SetFillPatternBGColorRGB(v); }); }
    void SetFillPatternFGColorRGB(TXLColor v) { ForEachCell([&](TCell &c) { c.SetFillPatternFGColorRGB(v); }); }
    void SetFillPattern(TXLPattern v) { ForEachCell([&](TCell &c) { c.SetFillPattern(v); }); }
    void SetFontBold(bool v) { ForEachCell([&](TCell &c) { c.SetFontBold(v); }); }
    void SetFontItalic(bool v) { ForEachCell([&](TCell &c) { c.SetFontItalic(v); }); }
    void SetFontUnderline(bool v) { ForEachCell([&](TCell &c) { c.SetFontUnderline(v); }); }
    void SetFontStrikeOut(bool v) { ForEachCell([&](TCell &c) { c.SetFontStrikeOut(v); }); }
    void SetFontUnderlineStyle(TXLFontUnderlineStyle v) { ForEachCell([&](TCell &c) { c.SetFontUnderlineStyle(v); }); }
    void SetFontSSStyle(TXLFontSSStyle v) { ForEachCell([&](TCell &c) { c.SetFontSSStyle(v); }); }
    void SetFontName(const QString &v) { ForEachCell([&](TCell &c) { c.SetFontName(v); }); }
    void SetFontColorIndex(TXLColorIndex v) { ForEachCell([&](TCell &c) { c.SetFontColorIndex(v); }); }
    void SetFontColorRGB(TXLColor v) { ForEachCell([&](TCell &c) { c.SetFontColorRGB(v); }); }
    void SetFontHeight(int v) { ForEachCell([&](TCell &c) { c.SetFontHeight(v); }); }
    void SetFormatStringIndex(int v) { ForEachCell([&](TCell &c) { c.SetFormatStringIndex(v); }); }
    void SetHAlign(TCellHAlignment v) { ForEachCell([&](TCell &c) { c.SetHAlign(v); }); }
    void SetVAlign(TCellVAlignment v) { ForEachCell([&](TCell &c) { c.SetVAlign(v); }); }
    void SetWrap(bool v) { ForEachCell([&](TCell &c) { c.SetWrap(v); }); }
    void SetRotation(int v) { ForEachCell([&](TCell &c) { c.SetRotation(v); }); }
    void SetIndent(int v) { ForEachCell([&](TCell &c) { c.SetIndent(v); }); }
    void SetLocked(bool v) { ForEachCell([&](TCell &c) { c.SetLocked(v); }); }
    void SetBorderColorIndex(TCellBorderIndex e, TXLColorIndex v) { ForEachCell([&](TCell &c) { c.SetBorderColorIndex(e, v); }); }
    // Hands the colour itself to each cell, whereas BordersOutlineRGB and BordersEdgeRGB turn it
    // into a palette index first.
    void SetBorderColorRGB(TCellBorderIndex e, TXLColor v) { ForEachCell([&](TCell &c) { c.SetBorderColorRGB(e, v); }); }
    void SetBorderStyle(TCellBorderIndex e, TXLBorderStyle v) { ForEachCell([&](TCell &c) { c.SetBorderStyle(e, v); }); }

    // On a merged range only the top-left cell of the first rectangle takes these.
    void SetValue(const QVariant &value);
    void SetFormula(const QByteArray &formula);
    void SetHyperlink(const QString &link);
    void SetHyperlinkType(TCellHyperlinkType type);

    // Frames each rectangle on its own, not the outer contour of them all: two adjoining
    // rectangles also get borders along their common side.
    void BordersOutline(TXLColorIndex colour, TXLBorderStyle style);
    void BordersOutlineRGB(TXLColor colour, TXLBorderStyle style);
    // Draws one side of each rectangle; xlBorderAll is passed on to BordersOutline.
    void BordersEdge(TXLColorIndex colour, TXLBorderStyle style, TCellBorderIndex edge);
    void BordersEdgeRGB(TXLColor colour, TXLBorderStyle style, TCellBorderIndex edge);
    void Clear();

private:
    // Runs the step on every cell, or on the top-left cell of the first rectangle when the range
    // is merged.
    void forFirstOrAll(const std::function<void(TCell &)> &step);
    // Sets the flag here and on every cell together, so that the range and its cells agree.
    void setMergedFlag(bool merged);
    TSheet *FSheet;
    QString FName;
    bool FMerged = false;
};

// The ranges of one sheet, in the order they were added; an index shifts down when an earlier
// range is deleted.
class TRanges
{
public:
    explicit TRanges(TSheet *sheet) : FSheet(sheet) {}
    // The list keeps ownership; the pointer is good until Delete removes that range or the list
    // itself goes.
    TRange *Add();
    TRange *AddFromA1Ref(const QByteArray &reference);
    // Throws EListError for an index outside the list, where RangeByName returns null for an
    // unknown name.
    TRange *Range(int index) const;
    int RangesCount() const { return int(FRanges.size()); }
    TRange *RangeByName(const QString &name) const;
    TSheet *Sheet() const { return FSheet; }
    void Delete(int index);

private:
    TSheet *FSheet;
    std::vector<std::unique_ptr<TRange>> FRanges;
};

} // namespace xls
