// The worksheet substream and the cell records of the BIFF8 writer.
#include "XLSWriter.h"
#include "XLSRecordTypes.h"
#include "XLSBytes.h"

#include "BIFFStream.h"
#include "CompoundFile.h"
#include "XLSDrawing.h"
#include "XLSFormulaParser.h"
#include "XLSHyperlinks.h"
#include "XLSPalette.h"
#include "XLSRichText.h"
#include "XLSText.h"
#include "XLSValueFormatter.h"
#include "XLSWorkbook.h"

#include <QtEndian>
#include <cmath>

namespace xls {

namespace {

// The eight bytes of an IEEE double in the file's little-endian order, whatever the byte order of
// the host.
QByteArray f64(double v)
{
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Joins the filled sections behind their position codes: left "A" and right "B" with no centre
// give "&LA&RB". The body is the character count, a flag byte for 16-bit characters, and the text.
// An empty result tells writeSheet to leave the record out.
QByteArray headerFooter(const QString &left, const QString &centre, const QString &right)
{
    QString text;
    if (!left.isEmpty())
        text += QStringLiteral("&L") + left;
    if (!centre.isEmpty())
        text += QStringLiteral("&C") + centre;
    if (!right.isEmpty())
        text += QStringLiteral("&R") + right;
    if (text.isEmpty())
        return QByteArray();
    // The limit counts the section codes as well, and the cut falls on the end of the joined text,
    // so the right section is shortened first.
    text = text.left(255);
    return le16(quint16(text.size())) + QByteArray(1, '\1') + WideToBytes(text);
}

enum class Kind { Empty, Number, Date, Text, Boolean, Other };

Kind kindOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return Kind::Empty;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Float:
    case QMetaType::Double: return Kind::Number;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: return Kind::Date;
    case QMetaType::QString:
    case QMetaType::QByteArray: return Kind::Text;
    case QMetaType::Bool: return Kind::Boolean;
    default: return Kind::Other;
    }
}

// The cell and anchor units where a walk of the given pixels from a row (column) ends.
struct WalkEnd
{
    int index;
    int units;
};

// Adds up row or column sizes until the one that contains the wanted pixel. With rows of 20
// pixels, 50 pixels from row 0 pass rows 0 and 1 and end 10 pixels into row 2. A distance that
// ends exactly on an edge stays in the earlier row: 40 pixels give row 1 at its full height.
WalkEnd pixelWalk(TSheet &sheet, bool rows, int start, int pixels)
{
    // The last zero-based row and column of a BIFF8 sheet.
    const int limit = rows ? 65535 : 255;
    auto visible = [&](int i) {
        // Rows and columns without an entry of their own have the default size, and the find calls
        // do not have to create them.
        if (rows) {
            const TRow *r = sheet.Rows().FindRow(i);
            return r ? r->VisibleHeightPx() : ScreenMetrics().DefaultRowHeightPx;
        }
        const TColumn *c = sheet.Columns().FindColumn(i);
        return c ? c->VisibleWidthPx() : ScreenMetrics().DefaultColumnWidthPx;
    };
    int r = qBound(0, start, limit), sum = 0;
    for (;;) {
        const int h = visible(r);
        if (sum + h < pixels) {
            if (r + 1 <= limit) {
                sum += h;
                ++r;
                continue;
            }
            // The walk has run off the sheet, so it ends at the far edge of the last row or
            // column.
            return {r, rows ? PixelsToRowUnits(h, h) : PixelsToColumnUnits(h, h)};
        }
        const int fraction = h < 1 ? 0 : pixels - sum;
        return {r, rows ? PixelsToRowUnits(fraction, h) : PixelsToColumnUnits(fraction, h)};
    }
}

// QVariant would decode a byte array as UTF-8, so ANSI text needs its own conversion.
QString textOf(const QVariant &v)
{
    return v.typeId() == QMetaType::QByteArray ? AnsiToWide(v.toByteArray()) : v.toString();
}
} // namespace

// Collects the pictures and comments of all sheets into a fresh FMSOData, which writeSheet later
// asks for one sheet's part. It must therefore run before the first writeSheet, and the sheet
// numbers must stay the same in between.
void TXLSWriter::prepareDrawings()
{
    FMSOData = std::make_unique<TMSOData>();
    TSheets &sheets = FWorkbook->Sheets();
    for (int s = 0; s < sheets.Count(); ++s) {
        TSheet &sheet = *sheets.Item(s);
        for (int i = 0; i < sheet.Images().Count(); ++i) {
            TXLSImage &image = *sheet.Images().Item(i);
            int width = 0, height = 0;
            const int blip = FMSOData->AddBLIPData(image.HasImageData() ? QString() : image.FileName(), image.Bytes(), width, height);
            TMSOClientAnchor a;
            const WalkEnd top = pixelWalk(sheet, true, image.TopRow(), image.TopRowOffsetPx());
            const WalkEnd left = pixelWalk(sheet, false, image.LeftColumn(), image.LeftColumnOffsetPx());
            a.RowFrom = top.index;
            a.RowFromAddition = top.units;
            a.ColumnFrom = left.index;
            a.ColumnFromAddition = left.units;
            // With neither end cell set, the size decides the end: the stretch size where given,
            // otherwise the picture's own. Each direction chooses separately, so a stretched width
            // may go with the natural height.
            if (image.BottomRow() == -1 && image.RightColumn() == -1) {
                const int h = image.StretchToHeightPx() >= 1 ? image.StretchToHeightPx() : height;
                const int w = image.StretchToWidthPx() > 0 ? image.StretchToWidthPx() : width;
                // The walk begins at the edge of the top row, not at the picture, so the offset is
                // included. Offset 5 and height 100 end 105 pixels below that edge.
                const WalkEnd bottom = pixelWalk(sheet, true, image.TopRow(), image.TopRowOffsetPx() + h);
                const WalkEnd right = pixelWalk(sheet, false, image.LeftColumn(), image.LeftColumnOffsetPx() + w);
                a.RowTo = bottom.index;
                a.RowToAddition = bottom.units;
                a.ColumnTo = right.index;
                a.ColumnToAddition = right.units;
            } else {
                // The end index is one beyond the given cell, so that the picture reaches across
                // that cell and not just up to it.
                a.RowTo = qMax(0, image.BottomRow() + 1);
                a.ColumnTo = qMax(0, image.RightColumn() + 1);
            }
            FMSOData->AddShapeImage(s, blip, a);
        }
        TCellComments &comments = sheet.CellComments();
        for (int i = 0; i < comments.Count(); ++i) {
            const TCellComment &c = *comments.Item(i);
            // The box starts one row above and one column right of its cell, so a comment at row
            // 5, column 2 starts at row 4, column 3. Near the far edges it moves back to leave
            // room: row 65530 gives 65520 and column 253 gives 247. Row 0 has no row above and
            // stays.
            const int baseRow = c.Row() == 0 ? 0 : (c.Row() >= 65527 ? c.Row() - 10 : c.Row() - 1);
            const int baseColumn = c.Column() >= 251 ? c.Column() - 6 : c.Column() + 1;
            const WalkEnd top = pixelWalk(sheet, true, baseRow, 10);
            const WalkEnd left = pixelWalk(sheet, false, baseColumn, 15);
            // Again measured from the row's edge, hence the 10 pixels of the box's own offset are
            // added to its height.
            const WalkEnd bottom = pixelWalk(sheet, true, top.index, c.HeightPx() + 10);
            const WalkEnd right = pixelWalk(sheet, false, left.index, c.WidthPx() + 15);
            // The members go left, top, right, bottom, each as index then units, so columns come
            // before rows.
            const TMSOClientAnchor a{left.index, left.units, top.index, top.units, right.index, right.units, bottom.index, bottom.units};
            QByteArray runs;
            if (!c.Text().isEmpty()) {
                const QString text = c.Text().left(4000);
                runs = MarkupToTextBoxRuns(c.RichFormat(), 0, FWorkbook->FontTable());
                // A run takes 8 bytes and starts with its character position. An unformatted
                // comment of 5 characters gets a run at 0 and a closing one at 5, 16 bytes in all.
                // Markup that already ends in the closing run does not get it twice.
                QByteArray closing(8, '\0');
                qToLittleEndian(quint16(text.size()), closing.data());
                // A text box always carries its runs, ending on the base font.
                if (runs.isEmpty())
                    runs = QByteArray(8, '\0');
                if (!runs.endsWith(closing))
                    runs += closing;
            }
            FMSOData->AddShapeComment(s, c.Row(), c.Column(), c.Text(), c.Author(), runs, a);
        }
    }
    // Comes after the loops because it works on the complete set of shapes.
    FMSOData->PrepareWriteMSOData();
}

// Takes bytes that already include the record header. The count must grow with them, since
// writeSheet uses it as the start position of the next sheet.
void TXLSWriter::writeRaw(const char *data, int size)
{
    FCurrentStream->WriteBytes(data, size);
    FBytesWrote += size;
}

// Writes one complete worksheet substream from BOF to EOF. Readers expect the records in a fixed
// order: page settings, columns, rows, cells, drawings, window, merges, links and validations. New
// records have to go in at their proper place.
void TXLSWriter::writeSheet(int sheetIndex)
{
    TSheet *sheet = FWorkbook->Sheets().Item(sheetIndex);
    // The start of the sheet is known only now, so it is filled into the slot reserved earlier.
    // This must come before BOF is written, because the position has to point at that record.
    patchDWord(FSheetsOffsets[size_t(sheetIndex)], quint32(FBytesWrote));
    writeRecord(BOF, le16(0x0600) + le16(0x0010) + le16(6214) + le16(1997) + le32(0x40C1) + le32(0x0106));
    writeRecord(INDEX, le32(0) + le32(0) + le32(65535) + le32(0));
    TCellCoords &breaks = sheet->PageBreaks();
    // One list feeds both records: each item gives a horizontal break at its row and a vertical
    // break at its column, both across the full sheet. Both counts are therefore equal.
    QByteArray horizontal = le16(quint16(breaks.ItemsCount())), vertical = horizontal;
    for (int i = 0; i < breaks.ItemsCount(); ++i) {
        horizontal += le16(breaks.Item(i).Row) + le16(0) + le16(255);
        vertical += le16(breaks.Item(i).Column) + le16(0) + le16(65535);
    }
    writeRecord(HPAGEBREAKS, horizontal);
    writeRecord(VPAGEBREAKS, vertical);
    const TPageSetup &p = sheet->PageSetup();
    quint16 options = 0;
    if (p.PrintPagesOrder == xlOverDown) options |= 0x01;
    if (p.Orientation == xlPortrait) options |= 0x02;
    if (p.BlackAndWhite) options |= 0x08;
    if (p.Draft) options |= 0x10;
    // 65535 stands for no chosen first page; with any other value the bit tells the reader to use
    // the number.
    if (p.StartPageNum != 65535) options |= 0x80;
    writeRecord(SETUP, le16(quint16(p.PaperSize)) + le16(p.Scale) + le16(p.StartPageNum) +
                           le16(p.Zoom ? 1 : p.FitPagesWidth) + le16(p.Zoom ? 1 : p.FitPagesHeight) + le16(options) +
                           le16(0) + le16(0) + f64(p.HeaderMargin) + f64(p.FooterMargin) + le16(0));
    quint16 wsbool = 0x0400;
    // Scaling is either by percentage or by fitting to pages. Without Zoom this bit selects
    // fitting, and SETUP above carries the real page counts instead of 1.
    if (!p.Zoom) wsbool |= 0x0100;
    // The file's flags mean summary rows below and summary columns to the right, so both model
    // values are inverted.
    if (!p.RowGroupAtTop) wsbool |= 0x0040;
    if (!p.ColumnGroupAtLeft) wsbool |= 0x0080;
    writeRecord(WSBOOL, le16(wsbool));
    writeRecord(PRINTHEADERS, le16(p.PrintRowColLabels ? 1 : 0));
    writeRecord(PRINTGRIDLINES, le16(p.PrintGrid ? 1 : 0));
    int rowLevel = 0, columnLevel = 0;
    for (int i = 0; i < sheet->Rows().Count(); ++i)
        rowLevel = qMax(rowLevel, sheet->Rows().Item(i)->OutlineLevel());
    for (int i = 0; i < sheet->Columns().Count(); ++i)
        columnLevel = qMax(columnLevel, sheet->Columns().Item(i)->OutlineLevel());
    // The gutters must hold the deepest outline level. A deepest row level of 2 gives a size of 58
    // and a level count of 3, and a sheet without outlines gives zeros.
    writeRecord(GUTS, le16(quint16(rowLevel * 29)) + le16(quint16(columnLevel * 29)) +
                          le16(quint16(rowLevel ? rowLevel + 1 : 0)) + le16(quint16(columnLevel ? columnLevel + 1 : 0)));
    writeRecord(TOPMARGIN, f64(p.TopMargin));
    writeRecord(BOTTOMMARGIN, f64(p.BottomMargin));
    writeRecord(LEFTMARGIN, f64(p.LeftMargin));
    writeRecord(RIGHTMARGIN, f64(p.RightMargin));
    writeRecord(HCENTER, le16(p.CenterHorizontally ? 1 : 0));
    writeRecord(VCENTER, le16(p.CenterVertically ? 1 : 0));
    const QByteArray header = headerFooter(p.HeaderTextLeft, p.HeaderText, p.HeaderTextRight);
    if (!header.isEmpty())
        writeRecord(HEADER, header);
    const QByteArray footer = headerFooter(p.FooterTextLeft, p.FooterText, p.FooterTextRight);
    if (!footer.isEmpty())
        writeRecord(FOOTER, footer);
    // A hash of 0 means the sheet is not protected, and the whole group of records is left out.
    if (sheet->ProtectPasswordHash() != 0) {
        writeRecord(PROTECT, le16(1));
        writeRecord(SCENPROTECT, le16(1));
        writeRecord(OBJPROTECT, le16(1));
        writeRecord(PASSWORD, le16(sheet->ProtectPasswordHash()));
        writeRecord(FEATHEADR, le16(FEATHEADR) + le16(0) + QByteArray(8, '\0') + le16(2) + QByteArray(1, '\1') +
                                   le32(0xFFFFFFFF) + le16(sheet->ProtectMode()) + le16(0));
    }
    for (int i = 0; i < sheet->Columns().Count(); ++i) {
        const TColumn *c = sheet->Columns().Item(i);
        // The outline level sits in bits 8 to 10 and the hidden flag in bit 0, so a hidden column
        // at level 2 gives 0x0201.
        const quint16 columnOptions = quint16(((c->OutlineLevel() << 8) & 0x0700) | (c->Hidden() ? 1 : 0));
        writeRecord(COLINFO, le16(quint16(c->Column())) + le16(quint16(c->Column())) +
                                 le16(quint16(ColumnCharsToWidthUnits(c->Width()))) +
                                 le16(quint16(FDefaultXFCount + c->XFTableIndex())) + le16(columnOptions) + QByteArray(1, '\0'));
    }
    TRangeRect used;
    // The end values are one past the last used cell: rows 0 to 9 are written as 0 and 10. An
    // empty sheet gets no record.
    if (sheet->GetUsedRect(used))
        writeRecord(DIMENSIONS, le32(used.RowFrom) + le32(used.RowTo + 1u) + le16(used.ColumnFrom) +
                                    le16(quint16(used.ColumnTo + 1)) + le16(0));
    writeRecord(DEFAULTROWHEIGHT, le16(0) + le16(255));
    for (int i = 0; i < sheet->Rows().Count(); ++i) {
        const TRow *r = sheet->Rows().Item(i);
        quint16 rowOptions = 0x0180 | quint16(r->OutlineLevel() & 7);
        if (r->SizeChanged()) rowOptions |= 0x0040;
        if (r->Hidden()) rowOptions |= 0x0020;
        // Heights are stored in twentieths of a point, so 12.75 points become 255.
        writeRecord(ROW, le16(quint16(r->Row())) + le16(0) + le16(0) + le16(quint16(std::nearbyint(r->Height() * 20))) +
                             le16(0) + le16(0) + le16(rowOptions) + le16(quint16(FDefaultXFCount + r->XFTableIndex())));
    }
    TCells &cells = sheet->Cells();
    // Runs parallel to the cell list: entry i belongs to cell i. Adding, removing or reordering
    // cells after the index was built would give texts to the wrong cells.
    const std::vector<quint32> &sst = FSSTIndex[size_t(sheetIndex)];
    char record[18];
    for (int i = 0; i < cells.Count(); ++i) {
        const TCell *cell = cells.Item(i);
        // Formulas are looked up only for cells that have string data, which spares the lookup for
        // the rest.
        const bool plain = cell->StringData().isEmpty() || cell->Formula().isEmpty();
        const Kind kind = kindOf(cell->Value());
        // The frequent records go straight into the stream without building a body.
        if (plain && (kind == Kind::Text || kind == Kind::Number || kind == Kind::Date)) {
            const bool text = kind == Kind::Text;
            // Both records share the layout of type, body size, row, column and XF. A 4-byte
            // string index then makes 14 bytes in all, and an 8-byte double makes 18, the size of
            // the buffer.
            qToLittleEndian(text ? LABELSST : NUMBER, record);
            qToLittleEndian(quint16(text ? 10 : 14), record + 2);
            qToLittleEndian(quint16(cell->Row()), record + 4);
            qToLittleEndian(quint16(cell->Col()), record + 6);
            qToLittleEndian(quint16(FDefaultXFCount + cell->XFTableIndex()), record + 8);
            if (text) {
                qToLittleEndian(sst[size_t(i)], record + 10);
            } else {
                const double v = kind == Kind::Number ? cell->Value().toDouble()
                                                      : DateSerialForWorkbook(DateTimeToSerial(cell->Value()));
                qToLittleEndian(v, record + 10);
            }
            writeRaw(record, text ? 14 : 18);
        } else {
            writeCell(*cell);
        }
        if (OnProgress) {
            FProgressRate += FProgressForOneCell;
            report();
        }
    }
    const QByteArray drawing = FMSOData->WriteMSODataSheet(sheetIndex);
    if (!drawing.isEmpty())
        writeBytes(drawing);
    const TSheetWindowOptions &w = sheet->WindowOptions();
    const bool frozen = w.FreezePoint.Row != 0 || w.FreezePoint.Column != 0;
    quint16 window = 0x04A0;
    // Freezing needs these bits as well as the PANE record further down, so both depend on the
    // same flag.
    if (frozen) window |= 0x0108;
    if (sheet->Selected()) window |= 0x0200;
    if (w.DisplayGrids) window |= 0x0002;
    if (w.DisplayRowColHeaders) window |= 0x0004;
    if (w.DisplayZero) window |= 0x0010;
    if (w.DisplayRightToLeft) window |= 0x0040;
    if (w.PageBreakPreview) window |= 0x0800;
    writeRecord(WINDOW2, le16(window) + le16(0) + le16(0) + QByteArray(12, '\0'));
    // The zoom is a fraction, 150 percent being 150 over 100, and without the record the sheet
    // shows at full size.
    if (w.ZoomPercent != 100)
        writeRecord(SCL, le16(w.ZoomPercent) + le16(100));
    if (frozen) {
        // The active pane is the one that scrolls: 0 is bottom right, 1 top right and 2 bottom
        // left. Freezing only the top row gives 2.
        const quint16 pane = (w.FreezePoint.Row && w.FreezePoint.Column) ? 0 : (w.FreezePoint.Column ? 1 : 2);
        // The first pair is the number of frozen columns and rows, the second the first row and
        // column shown beyond them. They are equal because the frozen part starts at row and
        // column 0.
        writeRecord(PANE, le16(w.FreezePoint.Column) + le16(w.FreezePoint.Row) + le16(w.FreezePoint.Row) +
                              le16(w.FreezePoint.Column) + le16(pane));
    }
    TRangeRects merged;
    for (int i = 0; i < sheet->Ranges().RangesCount(); ++i)
        if (sheet->Ranges().Range(i)->Merged())
            merged.AddRangeRects(*sheet->Ranges().Range(i));
    // Split so that each body fits into one BIFF8 record of at most 8224 bytes: 1024 rectangles
    // take 2 + 1024 * 8 = 8194. A sheet with 2500 merges gets records of 1024, 1024 and 452.
    for (int start = 0; start < merged.RectsCount(); start += 1024) {
        const int count = qMin(1024, merged.RectsCount() - start);
        QByteArray body = le16(quint16(count));
        for (int i = start; i < start + count; ++i) {
            const TRangeRect r = merged.GetRect(i);
            body += le16(r.RowFrom) + le16(r.RowTo) + le16(r.ColumnFrom) + le16(r.ColumnTo);
        }
        writeRecord(MERGECELLS, body);
    }
    // Links have their own place after the cell table, which takes a second pass over the cells.
    // Each record covers a single cell, so its first and last row and column are the same.
    for (int i = 0; i < cells.Count(); ++i) {
        const TCell *cell = cells.Item(i);
        if (cell->StringData().isEmpty())
            continue;
        const QString link = cell->Hyperlink();
        if (link.isEmpty())
            continue;
        const QByteArray body = BuildHLinkBody(link, cell->HyperlinkType());
        const QByteArray range = le16(quint16(cell->Row())) + le16(quint16(cell->Row())) + le16(quint16(cell->Col())) +
                                 le16(quint16(cell->Col()));
        writeRecord(HLINK, range + body);
    }
    TCellValidations &validations = sheet->CellValidations();
    if (validations.Count() > 0) {
        // The count announces how many DV records follow, so the loop must write exactly one for
        // each validation.
        writeRecord(DVAL, le16(4) + le32(0) + le32(0) + le32(0xFFFFFFFF) + le32(quint32(validations.Count())));
        for (int i = 0; i < validations.Count(); ++i)
            writeRecord(DV, BuildDVBody(*validations.Item(i), *FFormulaParser));
    }
    writeRecord(EOFREC, QByteArray());
}

// Takes what writeSheet does not write directly, above all formulas, blanks and booleans. A
// formula is written with its last known value as the cached result.
void TXLSWriter::writeCell(const TCell &cell)
{
    const QByteArray position = le16(quint16(cell.Row())) + le16(quint16(cell.Col())) +
                                le16(quint16(FDefaultXFCount + cell.XFTableIndex()));
    const QVariant &value = cell.Value();
    const Kind kind = kindOf(value);
    const QByteArray formula = cell.Formula();
    if (!formula.isEmpty()) {
        const QByteArray tokens = FFormulaParser->Parse(formula);
        QByteArray result;
        QString text;
        // The cached result is 8 bytes, either a double or a special value. Ending in FFFF marks
        // the special ones, since no ordinary number has those top bytes. Their first byte then
        // tells the type: 0 for text, 1 for a boolean held in the third byte, 3 for empty.
        switch (kind) {
        case Kind::Empty: result = QByteArray::fromHex("030000000000FFFF"); break;
        case Kind::Number: result = f64(value.toDouble()); break;
        case Kind::Date: result = f64(DateSerialForWorkbook(DateTimeToSerial(value))); break;
        case Kind::Text:
            text = textOf(value);
            // Type 0 promises a STRING record with the text. Empty text gets none below, so it has
            // to use type 3.
            result = QByteArray::fromHex(text.isEmpty() ? "030000000000FFFF" : "000000000000FFFF");
            break;
        case Kind::Boolean:
            result = QByteArray::fromHex("010000000000FFFF");
            result[2] = char(value.toBool() ? 1 : 0);
            break;
        case Kind::Other:
            result = value.typeId() == QMetaType::ULongLong ? f64(double(value.toULongLong())) : QByteArray(8, '\0');
            break;
        }
        writeRecord(FORMULA, position + result + le16(0x0002) + le32(0) + le16(quint16(tokens.size())) + tokens);
        if (!text.isEmpty()) {
            // The length word and the flag byte take 3 bytes and each character 2, so the cut
            // keeps the text within one record.
            text = text.left((TBIFFStream::MaxRecordData - 3) / 2);
            // Must directly follow its FORMULA record, because readers link the two by position
            // alone.
            writeRecord(STRING, le16(quint16(text.size())) + QByteArray(1, '\1') + WideToBytes(text));
        }
        return;
    }
    // Reached only without a formula. A blank cell still needs its record, as that is what carries
    // its format.
    switch (kind) {
    case Kind::Empty: writeRecord(BLANK, position); break;
    case Kind::Number: writeRecord(NUMBER, position + f64(value.toDouble())); break;
    case Kind::Date: writeRecord(NUMBER, position + f64(DateSerialForWorkbook(DateTimeToSerial(value)))); break;
    case Kind::Boolean: writeRecord(BOOLERR, position + QByteArray(1, char(value.toBool() ? 1 : 0)) + QByteArray(1, '\0')); break;
    case Kind::Text:
    case Kind::Other: break;
    }
}

} // namespace xls
