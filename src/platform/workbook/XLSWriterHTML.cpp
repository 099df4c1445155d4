/*
 * Exports a rectangle of a sheet as an HTML table or as delimited text, either to a device or to a
 * file that is replaced only when complete. The HTML path runs over the cells twice: first it
 * turns each cell's format into CSS text and numbers the distinct texts, then it writes the table
 * cells that refer to those numbers. The text path needs no such preparation and writes row by
 * row. Both file variants merely wrap the stream variants between opening and committing the
 * target.
 */
#include "XLSWriterHTML.h"

#include "XLSContainers.h"
#include "XLSText.h"
#include "XLSWorkbook.h"

#include <QFile>
#include <QSaveFile>
#include <vector>

namespace xls {

namespace {
QByteArray colour(TXLColor c)
{
    c = ResolveColor(c);
    // The resolved colour holds red in its lowest byte while HTML wants red first, so the outer
    // bytes swap. For example 0xFF8000 becomes 0x0080FF, and the padding restores the leading
    // zeros to give #0080FF.
    return '#' + QByteArray::number((c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF), 16).toUpper().rightJustified(6, '0');
}

const char *borderName(TXLBorderStyle s)
{
    // CSS has no mixed dash and dot pattern, so such styles fall to the nearer of dashed and
    // dotted. The default also covers bsNone, which styleOf filters out before calling.
    switch (s) {
    case bsDashed:
    case bsMediumDashed:
    case bsDashDot:
    case bsMediumDashDot:
    case bsSlantedDashDot: return "dashed";
    case bsDotted:
    case bsDashDotDot:
    case bsMediumDashDotDot: return "dotted";
    case bsDouble: return "double";
    default: return "solid";
    }
}

int borderWidth(TXLBorderStyle s)
{
    return (s == bsThick || s == bsDouble || s == bsMediumDashed || s == bsMediumDashDot || s == bsMediumDashDotDot) ? 2 : 1;
}

// The returned text is also the key by which SaveToStream recognises equal styles. Anything
// particular to one cell, such as its address, would give that cell a class of its own.
QByteArray styleOf(const TCell &cell)
{
    const TFontData font = cell.Font();
    const TXFData xf = cell.XF();
    QByteArray s;
    auto line = [&s](const QByteArray &text) { s += text + "\r\n"; };
    line("font-family: " + WideToAnsi(font.Name) + ";");
    line("font-size: " + QByteArray::number(font.Height) + "pt;");
    line("color: " + colour(cell.FontColorRGB()) + ";");
    if (font.Bold) line("font-weight: bold;");
    if (font.Italic) line("font-style: italic;");
    if (font.Underline) line("text-decoration: underline;");
    if (font.StrikeOut) line("text-decoration: line-through;");
    switch (xf.HAlign) {
    case xlHAlignLeft: line("text-align: left;"); break;
    case xlHAlignCenter: line("text-align: center;"); break;
    case xlHAlignRight: line("text-align: right;"); break;
    case xlHAlignJustify: line("text-align: justify;"); break;
    // Other alignments set no rule, which leaves the choice to the browser.
    default: line(""); break;
    }
    switch (xf.VAlign) {
    case xlVAlignTop: line("vertical-align:top;"); break;
    case xlVAlignCenter: line("vertical-align:center;"); break;
    case xlVAlignBottom: line("vertical-align:bottom;"); break;
    case xlVAlignJustify: line("vertical-align:justify;"); break;
    }
    // An automatic background writes no rule, so the page shows through instead of a fixed colour.
    if (xf.BgColor != xlColorAutomaticText && xf.BgColor != xlColorAutomaticBackground)
        line("background-color: " + colour(cell.FillPatternBGColorRGB()) + ";");
    const struct
    {
        const char *name;
        TCellBorderIndex edge;
    } edges[] = {{"top", xlBorderTop}, {"left", xlBorderLeft}, {"bottom", xlBorderBottom}, {"right", xlBorderRight}};
    for (const auto &e : edges) {
        const TXLBorderStyle style = cell.BorderStyle(e.edge);
        if (style == bsNone)
            continue;
        const QByteArray prefix = QByteArray("border-") + e.name;
        line(prefix + "-style: " + borderName(style) + ";");
        line(prefix + "-color: " + colour(cell.BorderColorRGB(e.edge)) + ";");
        line(prefix + "-width: " + QByteArray::number(borderWidth(style)) + ";");
    }
    return s;
}

// Table, cell and merged widths all come from this one function, so their sums agree. Three
// columns of 64 visible pixels count as 195, whether merged or not.
int columnWidth(TSheet &sheet, int c) { return sheet.Columns().GetColumn(c)->VisibleWidthPx() + 1; }
int rowHeight(TSheet &sheet, int r) { return sheet.Rows().GetRow(r)->VisibleHeightPx() + 1; }

// Written under a temporary name and renamed when whole, so a full disk leaves no empty file.
void openTarget(QSaveFile &file)
{
    if (!file.open(QIODevice::WriteOnly))
        throw EXLSPlainError(QStringLiteral("Cannot create file \"%1\". %2").arg(file.fileName(), file.errorString()));
}

void commitTarget(QSaveFile &file)
{
    // QSaveFile remembers a failed write and makes commit return false, so this check also catches
    // errors from the unchecked writes in SaveToStream.
    if (!file.commit())
        throw EXLSPlainError(QStringLiteral("Cannot write file \"%1\". %2").arg(file.fileName(), file.errorString()));
}
} // namespace

void TXLSWriterHTML::Save(const QString &fileName, const TRangeRect &rect)
{
    // If SaveToStream throws, the destructor drops the temporary file and an existing target keeps
    // its old content.
    QSaveFile file(fileName);
    openTarget(file);
    SaveToStream(file, rect);
    commitTarget(file);
}

void TXLSWriterHTML::SaveToStream(QIODevice &stream, const TRangeRect &rect)
{
    TSheet &sheet = *FSheet;
    TCells &cells = sheet.Cells();
    QByteArray out = "<html>\r\n";
    THashedStringList css(8191);
    std::vector<int> classes;
    // The style block stands before the table, so all classes must be known before the first cell
    // is written.
    for (int r = rect.RowFrom; r <= rect.RowTo; ++r)
        for (int c = rect.ColumnFrom; c <= rect.ColumnTo; ++c) {
            const QByteArray style = styleOf(*cells.GetCell(r, c));
            int position = css.IndexByKey(style);
            if (position < 0)
                position = css.Add(style);
            // One entry per cell, row by row, including cells hidden by a merge; the table loop
            // relies on this order.
            classes.push_back(position);
        }
    out += "<style>\r\n";
    for (int n = 0; n < css.Count(); ++n)
        out += ".xl" + QByteArray::number(n) + "\r\n {" + css.Item(n) + "}\r\n";
    out += "</style>\r\n";
    int tableWidth = 0;
    for (int c = rect.ColumnFrom; c <= rect.ColumnTo; ++c)
        tableWidth += columnWidth(sheet, c);
    out += "<table cellpadding=0 cellspacing=0 border=0 width=" + QByteArray::number(tableWidth) +
           " style=\"border-collapse:collapse;\">\r\n";
    size_t k = 0;
    for (int r = rect.RowFrom; r <= rect.RowTo; ++r) {
        out += "<tr>\r\n";
        // k advances in the loop header so that it also moves on when a covered cell is skipped
        // with continue. Otherwise later cells would take their neighbours' classes.
        for (int c = rect.ColumnFrom; c <= rect.ColumnTo; ++c, ++k) {
            TCell &cell = *cells.GetCell(r, c);
            TRangeRect merged;
            const bool inMerge = cell.Merged() && sheet.FindMergedRectContainingCellCoord(r, c, merged);
            // Only the top left cell of a merge gets a td. A merge over rows 2 to 3 and columns 1
            // to 2 is written once at (2, 1) with colspan 2 and rowspan 2, and the other three
            // cells are left out.
            if (inMerge && (merged.RowFrom != r || merged.ColumnFrom != c))
                continue;
            out += "<td class=\"xl" + QByteArray::number(classes[k]) + "\"";
            int width, height;
            if (inMerge) {
                out += " colspan=" + QByteArray::number(merged.ColumnTo - merged.ColumnFrom + 1) +
                       " rowspan=" + QByteArray::number(merged.RowTo - merged.RowFrom + 1) + " ";
                width = height = 0;
                for (int mc = merged.ColumnFrom; mc <= merged.ColumnTo; ++mc)
                    width += columnWidth(sheet, mc);
                for (int mr = merged.RowFrom; mr <= merged.RowTo; ++mr)
                    height += rowHeight(sheet, mr);
            } else {
                width = columnWidth(sheet, c);
                height = rowHeight(sheet, r);
            }
            out += " width=" + QByteArray::number(width) + " height=" + QByteArray::number(height) + ">";
            const QString link = cell.Hyperlink();
            if (!link.isEmpty())
                out += "<a href=\"" + WideToAnsi(link) + "\">";
            // Trimming comes first, so a cell holding nothing but blanks also counts as empty and
            // gets the non-breaking space.
            QString text = cell.ValueAsString().trimmed();
            text.replace(QLatin1Char('>'), QLatin1Char('_')).replace(QLatin1Char('<'), QLatin1Char('_'));
            out += text.isEmpty() ? QByteArray("&nbsp;") : WideToAnsi(text);
            if (!link.isEmpty())
                out += "</a>";
            out += "</td>\r\n";
        }
        out += "</tr>\r\n";
    }
    out += "</table>\r\n</html>";
    // The document is built whole in memory and written in one call, so memory use grows with the
    // rectangle.
    stream.write(out);
}

void TXLSWriterTXT::Save(const QString &fileName, TTXTFileType type, const TRangeRect &rect)
{
    QSaveFile file(fileName);
    openTarget(file);
    SaveToStream(file, type, rect);
    commitTarget(file);
}

void TXLSWriterTXT::SaveToStream(QIODevice &stream, TTXTFileType type, const TRangeRect &rect)
{
    TCells &cells = FSheet->Cells();
    for (int r = rect.RowFrom; r <= rect.RowTo; ++r) {
        QByteArray line;
        for (int c = rect.ColumnFrom; c <= rect.ColumnTo; ++c) {
            const QByteArray value = WideToAnsi(cells.GetCell(r, c)->ValueAsString());
            if (type == txtCSV) {
                // The separator goes before each value but the first, so a row never ends in one.
                // Empty cells still yield their field, which keeps the columns aligned.
                if (c > rect.ColumnFrom)
                    line += ',';
                line += '"' + value + '"';
            } else {
                if (c > rect.ColumnFrom)
                    line += '\t';
                line += value;
            }
        }
        // Every row ends in a line break, the last one too.
        stream.write(line + "\r\n");
    }
}

} // namespace xls
