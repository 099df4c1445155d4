/*
 * Checks the sheet model in memory: sizes of rows and columns, deleting and inserting, automatic
 * widths, links and ranges. Rows and columns count from 0, while A1 references count rows from 1,
 * so A13 is row 12. GetCell, GetRow and GetColumn return an object even for an unused position
 * without storing it, whereas FindCell gives null there. The tests use this difference to see what
 * an operation has really created.
 */
#include "platform/workbook/XLSHyperlinks.h"
#include "platform/workbook/XLSPalette.h"
#include "platform/workbook/XLSWorkbook.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace xls;

namespace {
// Each test gets its own workbook, which already has a first sheet when it is created.
class RowsColumns : public ::testing::Test
{
protected:
    void SetUp() override { SetScreenPixelsPerInch(96); }
    TSheet &sheet() { return *book.Sheets().Item(0); }
    TWorkbook book;
};
} // namespace

TEST_F(RowsColumns, SizesInPixelsAndUnits)
{
    TRow *row = sheet().Rows().GetRow(3);
    EXPECT_EQ(row->HeightPx(), 17);
    // At 96 dpi a pixel is 0.75 points, so 17 pixels are 12.75 points and 40 pixels are 30.
    EXPECT_DOUBLE_EQ(row->Height(), 12.75);
    EXPECT_FALSE(row->Stored());
    row->SetHeightPx(40);
    EXPECT_TRUE(row->Stored());
    EXPECT_DOUBLE_EQ(row->Height(), 30);
    EXPECT_TRUE(row->SizeChanged());
    row->SetHidden(true);
    EXPECT_EQ(row->VisibleHeightPx(), 0);
    TColumn *column = sheet().Columns().GetColumn(1);
    EXPECT_EQ(column->WidthPx(), 64);
    EXPECT_NEAR(column->Width(), 8.43, 0.01);
    column->SetWidth(10);
    // 10 characters of 7 pixels plus 5 pixels of padding make 75.
    EXPECT_EQ(column->WidthPx(), 75);
    EXPECT_THROW(sheet().Columns().GetColumn(256), EXLSError);
}

TEST_F(RowsColumns, DeletingRowsMovesCellsAndMergedAreas)
{
    TCells &cells = sheet().Cells();
    cells.GetCell(4, 0)->SetValue(QStringLiteral("stays"));
    cells.GetCell(7, 0)->SetValue(QStringLiteral("deleted"));
    cells.GetCell(12, 1)->SetValue(QStringLiteral("moves up"));
    sheet().Rows().GetRow(12)->SetHeightPx(30);
    TRange *deleted = sheet().Ranges().AddFromA1Ref("A7:B9");
    deleted->MergeCells();
    TRange *moved = sheet().Ranges().AddFromA1Ref("A13:B14");
    moved->MergeCells();
    // Both arguments are row indexes and the last one is included, so five rows go and row 12
    // becomes row 7. The range A7:B9 covers rows 6 to 8 and loses its whole area; A13:B14 moves to
    // rows 7 and 8 and stays merged.
    sheet().Rows().DeleteRows(5, 9);
    EXPECT_EQ(cells.GetCell(4, 0)->Value().toString(), QStringLiteral("stays"));
    EXPECT_EQ(cells.GetCell(7, 1)->Value().toString(), QStringLiteral("moves up"));
    EXPECT_FALSE(cells.GetCell(12, 1)->Stored());
    // The stayed cell and the four cells of the moved merge.
    EXPECT_EQ(cells.Count(), 5);
    EXPECT_EQ(sheet().Rows().GetRow(7)->HeightPx(), 30);
    // The range object outlives the deletion of its rows and is left without rectangles.
    EXPECT_TRUE(deleted->Empty());
    ASSERT_EQ(moved->RectsCount(), 1);
    EXPECT_EQ(moved->GetRect(0).RowFrom, 7);
    EXPECT_EQ(moved->GetRect(0).RowTo, 8);
    EXPECT_TRUE(moved->Merged());
    EXPECT_TRUE(cells.GetCell(8, 0)->Merged());
    TRangeRect found;
    EXPECT_TRUE(sheet().FindMergedRectContainingCellCoord(8, 1, found));
    EXPECT_EQ(found.RowFrom, 7);

    // Unlike in DeleteRows, the second argument is a count: two rows are put in before row 0, so
    // row 4 becomes 6 and the merged area starts at 9.
    sheet().Rows().InsertRows(0, 2);
    EXPECT_EQ(cells.GetCell(6, 0)->Value().toString(), QStringLiteral("stays"));
    EXPECT_EQ(moved->GetRect(0).RowFrom, 9);
    EXPECT_TRUE(cells.GetCell(10, 1)->Merged());

    cells.GetCell(0, 5)->SetValue(1);
    // Columns 2 and 3 are removed, again with the last one included, so column 5 becomes 3.
    sheet().Columns().DeleteColumns(2, 3);
    EXPECT_EQ(cells.GetCell(0, 3)->Value(), QVariant(1));
}

TEST_F(RowsColumns, AutoFitWidensToTheTextAndLeavesEmptyColumns)
{
    TCells &cells = sheet().Cells();
    cells.GetCell(0, 0)->SetValue(QStringLiteral("Eine recht lange Artikelbezeichnung"));
    cells.GetCell(0, 1)->SetValue(QString());
    sheet().Columns().GetColumn(1)->SetWidthPx(90);
    TCell *wrapped = cells.GetCell(0, 2);
    wrapped->SetValue(QStringLiteral("Eine recht lange Artikelbezeichnung"));
    wrapped->SetWrap(true);
    // The wrapped text is as long as the first one but does not widen its column, which keeps the
    // default 64 pixels. Empty text does not shrink a width that was set.
    sheet().Columns().AutoFit();
    EXPECT_GT(sheet().Columns().GetColumn(0)->WidthPx(), 150);
    EXPECT_EQ(sheet().Columns().GetColumn(1)->WidthPx(), 90);
    EXPECT_EQ(sheet().Columns().GetColumn(2)->WidthPx(), 64);
    // The third argument limits the width; the text needs more than 150 pixels, so the column ends
    // at exactly 100.
    sheet().Columns().AutoFit(0, 0, 100);
    EXPECT_EQ(sheet().Columns().GetColumn(0)->WidthPx(), 100);
}

TEST(XLSHyperlinksTest, KindsAndBodies)
{
    struct Case { const char *text; TCellHyperlinkType type; quint32 flags; } cases[] = {
        {"www", hltURL, 0x03},
        {"https://example.org", hltURL, 0x03},
        {"info@example.org", hltURL, 0x03},
        {"C:\\Daten\\liste.xls", hltFile, 0x03},
        {"Daten\\liste.xls", hltFile, 0x01},
        {"\\\\server\\share\\a.xls", hltUNC, 0x103},
        {"Tabelle1!A1", hltCurrentWorkbook, 0x08},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ResolveHyperlinkType(text, hltAuto), c.type) << c.text;
        const QByteArray body = BuildHLinkBody(text, hltAuto);
        // The flags follow a 16-byte identifier and a 4-byte version, hence offset 20.
        EXPECT_EQ(qFromLittleEndian<quint32>(body.constData() + 20), c.flags) << c.text;
        // The built body lacks the cell area that the parser expects in front. These 8 bytes
        // supply it as four little-endian words: rows 3 to 3 and columns 2 to 2.
        const THLinkData back = ParseHLinkBody(QByteArray::fromHex("0300030002000200") + body);
        EXPECT_EQ(back.Text, text) << c.text;
        EXPECT_EQ(back.Type, c.type) << c.text;
        EXPECT_EQ(back.RowFirst, 3);
        EXPECT_EQ(back.ColumnLast, 2);
    }
    // The 10 characters and a terminator take 22 bytes as UTF-16, after 24 bytes up to the flags,
    // a 16-byte identifier and a 4-byte length.
    EXPECT_EQ(BuildHLinkBody(QStringLiteral("0123456789"), hltURL).size(), 66);
    try {
        // The area, identifier, version and flags need 8 + 16 + 4 + 4 = 32 bytes, so this input is
        // one byte short.
        ParseHLinkBody(QByteArray(31, '\0'));
        FAIL();
    } catch (const EXLSError &e) {
        EXPECT_EQ(e.ErrorCode(), EXLS_INVALIDHLINK);
    }
}

TEST(XLSRangesTest, ValuesBordersAndNames)
{
    TWorkbook book;
    TSheet &sheet = *book.Sheets().Item(0);
    TRange *merged = sheet.Ranges().AddFromA1Ref("A1:C3");
    merged->MergeCells();
    // A merged range puts the value into its top left cell and leaves the others stored but
    // without a value. An unmerged range, as below, sets it in all its cells.
    merged->SetValue(QStringLiteral("oben links"));
    EXPECT_EQ(sheet.Cells().FindCell(0, 0)->Value().toString(), QStringLiteral("oben links"));
    EXPECT_FALSE(sheet.Cells().FindCell(1, 1)->Value().isValid());
    TRange *plain = sheet.Ranges().AddFromA1Ref("E1:G3");
    plain->SetValue(7);
    EXPECT_EQ(sheet.Cells().FindCell(2, 6)->Value(), QVariant(7));

    TRange *box = sheet.Ranges().AddFromA1Ref("A5:C7");
    box->BordersOutline(8, bsThin);
    TCells &cells = sheet.Cells();
    // The outline touches the edge cells only, so the cell in the middle is not even created.
    EXPECT_EQ(cells.FindCell(5, 1), nullptr);
    EXPECT_EQ(cells.FindCell(4, 0)->BorderStyle(xlBorderTop), bsThin);
    EXPECT_EQ(cells.FindCell(4, 0)->BorderStyle(xlBorderLeft), bsThin);
    EXPECT_EQ(cells.FindCell(6, 2)->BorderStyle(xlBorderBottom), bsThin);
    EXPECT_EQ(cells.FindCell(6, 2)->BorderStyle(xlBorderRight), bsThin);

    EXPECT_THROW(box->SetName(QStringLiteral("Summe Netto")), EXLSError);
    // A rejected name must leave the range as it was.
    EXPECT_TRUE(box->Name().isEmpty());
    box->SetName(QStringLiteral("Summe_Netto"));
    EXPECT_EQ(sheet.Ranges().RangeByName(QStringLiteral("Summe_Netto")), box);
    TRangeRect found;
    EXPECT_FALSE(sheet.FindMergedRectContainingCellCoord(5, 1, found));
    EXPECT_TRUE(sheet.FindMergedRectContainingCellCoord(2, 2, found));
}
