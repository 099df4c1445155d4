/*
 * Carries out a range's work on the cells of its rectangles: running a step on each cell, marking
 * merges, drawing borders and clearing. Each operation walks the rectangles in order and fetches
 * cells from the sheet by row and column. The merged flag decides whether values, formulas and
 * links go to every cell or just to the first one. Rectangles must be in place before a range is
 * merged, because merging marks only the cells it covers at that moment.
 */
#include "XLSRanges.h"

#include "XLSWorkbook.h"

namespace xls {

TRange::TRange(TSheet *sheet, const QByteArray &reference) : FSheet(sheet)
{
    // A reference that ParseRangeList turns down leaves the range without rectangles instead of
    // throwing here; Empty() tells the two outcomes apart.
    std::unique_ptr<TRangeRects> rects;
    if (ParseRangeList(reference, rects) && rects)
        AddRangeRects(*rects);
}

void TRange::SetName(const QString &name)
{
    // Checked before the assignment, so a refused name leaves the old one in place.
    if (name.contains(QLatin1Char(' ')))
        throw EXLSError::CreateFmt(EXLS_INVALIDNAME, name);
    FName = name;
}

void TRange::ForEachCell(const std::function<void(TCell &)> &step)
{
    TCells &cells = FSheet->Cells();
    // Rectangles are not checked for overlap: a cell lying in two of them gets the step twice.
    for (int i = 0; i < RectsCount(); ++i) {
        const TRangeRect r = GetRect(i);
        for (int row = r.RowFrom; row <= r.RowTo; ++row)
            for (int column = r.ColumnFrom; column <= r.ColumnTo; ++column)
                step(*cells.GetCell(row, column));
    }
}

void TRange::setMergedFlag(bool merged)
{
    FMerged = merged;
    ForEachCell([merged](TCell &c) { c.SetMerged(merged); });
}

void TRange::MergeCells() { setMergedFlag(true); }
void TRange::UnMergeCells() { setMergedFlag(false); }

void TRange::forFirstOrAll(const std::function<void(TCell &)> &step)
{
    if (!FMerged) {
        ForEachCell(step);
        return;
    }
    // A merged range may have no rectangles, and then there is no first cell to write to.
    if (RectsCount() == 0)
        return;
    const TRangeRect r = GetRect(0);
    step(*FSheet->Cells().GetCell(r.RowFrom, r.ColumnFrom));
}

void TRange::SetValue(const QVariant &value) { forFirstOrAll([&](TCell &c) { c.SetValue(value); }); }
void TRange::SetFormula(const QByteArray &formula) { forFirstOrAll([&](TCell &c) { c.SetFormula(formula); }); }
void TRange::SetHyperlink(const QString &link) { forFirstOrAll([&](TCell &c) { c.SetHyperlink(link); }); }
void TRange::SetHyperlinkType(TCellHyperlinkType type) { forFirstOrAll([&](TCell &c) { c.SetHyperlinkType(type); }); }

void TRange::BordersOutline(TXLColorIndex colour, TXLBorderStyle style)
{
    TCells &cells = FSheet->Cells();
    for (int i = 0; i < RectsCount(); ++i) {
        const TRangeRect r = GetRect(i);
        for (int row = r.RowFrom; row <= r.RowTo; ++row)
            for (int column = r.ColumnFrom; column <= r.ColumnTo; ++column) {
                // Fetches the cell only when an edge applies, so inner cells are not touched: in
                // B2:D4 the cell C3 is left alone. A rectangle of one cell gets all four borders.
                auto edge = [&](TCellBorderIndex e) {
                    TCell *cell = cells.GetCell(row, column);
                    cell->SetBorderStyle(e, style);
                    cell->SetBorderColorIndex(e, colour);
                };
                if (row == r.RowFrom) edge(xlBorderTop);
                if (row == r.RowTo) edge(xlBorderBottom);
                if (column == r.ColumnFrom) edge(xlBorderLeft);
                if (column == r.ColumnTo) edge(xlBorderRight);
            }
    }
}

void TRange::BordersOutlineRGB(TXLColor colour, TXLBorderStyle style)
{
    // The colour becomes the nearest entry of the workbook's palette, so the border may show a
    // slightly different shade.
    BordersOutline(FSheet->Workbook()->Palette().ColorToXLSColorIndex(colour), style);
}

void TRange::BordersEdge(TXLColorIndex colour, TXLBorderStyle style, TCellBorderIndex edge)
{
    if (edge == xlBorderAll) {
        BordersOutline(colour, style);
        return;
    }
    TCells &cells = FSheet->Cells();
    for (int i = 0; i < RectsCount(); ++i) {
        const TRangeRect r = GetRect(i);
        for (int row = r.RowFrom; row <= r.RowTo; ++row)
            for (int column = r.ColumnFrom; column <= r.ColumnTo; ++column) {
                // An edge value other than these four sides matches no cell, and the call then
                // changes nothing.
                const bool along = (edge == xlBorderLeft && column == r.ColumnFrom) ||
                                   (edge == xlBorderRight && column == r.ColumnTo) ||
                                   (edge == xlBorderTop && row == r.RowFrom) || (edge == xlBorderBottom && row == r.RowTo);
                if (!along)
                    continue;
                TCell *cell = cells.GetCell(row, column);
                cell->SetBorderStyle(edge, style);
                cell->SetBorderColorIndex(edge, colour);
            }
    }
}

void TRange::BordersEdgeRGB(TXLColor colour, TXLBorderStyle style, TCellBorderIndex edge)
{
    BordersEdge(FSheet->Workbook()->Palette().ColorToXLSColorIndex(colour), style, edge);
}

void TRange::Clear()
{
    TCells &cells = FSheet->Cells();
    for (int i = 0; i < RectsCount(); ++i) {
        const TRangeRect r = GetRect(i);
        // Uses FindCell, which may return null, and passes over positions without a cell.
        for (int row = r.RowFrom; row <= r.RowTo; ++row)
            for (int column = r.ColumnFrom; column <= r.ColumnTo; ++column)
                if (TCell *cell = cells.FindCell(row, column))
                    cell->Clear();
    }
}

TRange *TRanges::Add()
{
    // The vector holds pointers to the ranges, so the returned pointer stays valid while the
    // vector grows, until this range is deleted.
    FRanges.push_back(std::make_unique<TRange>(FSheet));
    return FRanges.back().get();
}

TRange *TRanges::AddFromA1Ref(const QByteArray &reference)
{
    FRanges.push_back(std::make_unique<TRange>(FSheet, reference));
    return FRanges.back().get();
}

TRange *TRanges::Range(int index) const
{
    if (index < 0 || index >= RangesCount())
        throw EListError(index);
    return FRanges[size_t(index)].get();
}

TRange *TRanges::RangeByName(const QString &name) const
{
    // Compares names exactly, case included, and returns the first match; an empty name finds the
    // first unnamed range.
    for (const auto &r : FRanges)
        if (r->Name() == name)
            return r.get();
    return nullptr;
}

void TRanges::Delete(int index)
{
    // Called only for its bounds check, which throws before erase could get a bad iterator.
    Range(index);
    FRanges.erase(FRanges.begin() + index);
}

} // namespace xls
