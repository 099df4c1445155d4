/*
 * Checks how texts such as "$B$3" or "A1:B2;D4" become zero-based coordinates and back, and how
 * lists of rectangles change when rows, columns or blocks move. The Parse functions report bad
 * text by returning false, while CellRefToCoord and RangeListToRects throw EXLSError. Rectangles
 * are given as first row, last row, first column, last column, with both ends included. The list
 * separator is a setting of the library, so it has to be set before a list is parsed.
 */
#include "platform/workbook/XLSCellRefs.h"
#include "platform/workbook/XLSError.h"
#include "platform/workbook/XLSText.h"

#include <gtest/gtest.h>

using namespace xls;

TEST(XLSCellRefs, ParsingCellReferences)
{
    // The flags record the dollar signs: 1 for the column and 2 for the row, so "B$3" gives 2 and
    // "$B$3" gives 3. IV65536 is the last cell of a sheet; IW and row 65537 lie one step beyond.
    struct Case { const char *text; bool ok; int row; int column; int flags; } cases[] = {
        {"A1", true, 0, 0, 0},      {"IV65536", true, 65535, 255, 0}, {"iv65536", true, 65535, 255, 0},
        {"$B$3", true, 2, 1, 3},    {"B$3", true, 2, 1, 2},          {"IW1", false, 0, 0, 0},
        {"A0", false, 0, 0, 0},     {"A65537", false, 0, 0, 0},      {"1A", false, 0, 0, 0},
        {"A", false, 0, 0, 0},      {"", false, 0, 0, 0},            {"A1B", false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        TCellCoord coord;
        ASSERT_EQ(ParseCellRef(c.text, coord), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(coord.Row, c.row) << c.text;
            EXPECT_EQ(coord.Column, c.column) << c.text;
            EXPECT_EQ(coord.RelativeFlags, c.flags) << c.text;
        }
    }
    try {
        CellRefToCoord("IW1");
        // Reached if nothing was thrown; FAIL ends the test.
        FAIL();
    } catch (const EXLSError &e) {
        EXPECT_EQ(e.ErrorCode(), EXLS_BADROWCOL);
    }
}

TEST(XLSCellRefs, ColumnLetters)
{
    EXPECT_EQ(ColumnIndexToLetters(0), QByteArray("A"));
    EXPECT_EQ(ColumnIndexToLetters(25), QByteArray("Z"));
    EXPECT_EQ(ColumnIndexToLetters(26), QByteArray("AA"));
    EXPECT_EQ(ColumnIndexToLetters(51), QByteArray("AZ"));
    EXPECT_EQ(ColumnIndexToLetters(255), QByteArray("IV"));
    int index = -1;
    EXPECT_TRUE(ColumnLettersToIndex("iv", index));
    EXPECT_EQ(index, 255);
    EXPECT_FALSE(ColumnLettersToIndex("A1", index));
}

TEST(XLSCellRefs, RangesAndLists)
{
    TRangeRect r;
    ASSERT_TRUE(ParseRangeRef("$B$2:C3", r));
    EXPECT_EQ(r.RelativeFlags, 3);
    EXPECT_EQ(RangeRectToText(r), QByteArray("$B$2:C3"));
    ASSERT_TRUE(ParseRangeRef("B2", r));
    EXPECT_EQ(RangeRectToText(r), QByteArray("B2:B2"));
    // The corners stay as written and are not sorted, so a range may have RowFrom above RowTo.
    ASSERT_TRUE(ParseRangeRef("C3:A1", r));
    EXPECT_EQ(r.RowFrom, 2);
    EXPECT_EQ(r.RowTo, 0);

    SetLibraryListSeparator(';');
    std::unique_ptr<TRangeRects> rects;
    ASSERT_TRUE(ParseRangeList("A1:B2;D4", rects));
    ASSERT_EQ(rects->RectsCount(), 2);
    EXPECT_EQ(rects->GetRect(1).RowFrom, 3);
    // One bad entry fails the list, even after a good one.
    EXPECT_FALSE(ParseRangeList("A1:B2;X", rects));
    EXPECT_THROW(RangeListToRects("A1;;"), EXLSError);
    // The setting outlives this test, so later tests in the same process start from the comma.
    SetLibraryListSeparator(',');

    TRangeRects overlapping;
    overlapping.AddRect(0, 10, 0, 10);
    overlapping.AddRect(5, 6, 5, 6);
    // Both rectangles hold (5, 5); the one added later is found, as its first row is 5 and not 0.
    ASSERT_TRUE(overlapping.FindRectContainingCellCoord(5, 5, r));
    EXPECT_EQ(r.RowFrom, 5);
    EXPECT_FALSE(overlapping.FindRectContainingCellCoord(11, 0, r));
}

TEST(XLSCellRefs, DeletingRowsMovesAndDropsAreas)
{
    TRangeRects merged;
    merged.AddRect(6, 8, 0, 1);
    merged.AddRect(12, 13, 0, 1);
    merged.AddRect(0, 2, 0, 1);
    // Rows 5 to 9 go away: rows 10 and below move up to row 5.
    ShiftRowsInRects(merged, 10, 65535, 5);
    // Rows 6 to 8 lay in the deleted part and are dropped; 12 to 13 become 7 to 8; 0 to 2 lie
    // above and stay.
    ASSERT_EQ(merged.RectsCount(), 2);
    EXPECT_EQ(merged.GetRect(0).RowFrom, 7);
    EXPECT_EQ(merged.GetRect(0).RowTo, 8);
    EXPECT_EQ(merged.GetRect(1).RowFrom, 0);

    TRangeRects columns;
    columns.AddRect(0, 0, 3, 4);
    // The last argument is the new place of the first column, not a distance: columns 3 to 4 move
    // by two to 5 to 6.
    ShiftColumnsInRects(columns, 3, 255, 5);
    EXPECT_EQ(columns.GetRect(0).ColumnFrom, 5);
    EXPECT_EQ(columns.GetRect(0).ColumnTo, 6);
}

TEST(XLSCellRefs, MovingAndCopyingBlocks)
{
    TRangeRects rects;
    rects.AddRect(1, 2, 1, 2);
    rects.AddRect(0, 9, 0, 9);
    // Copies what lies wholly in rows and columns 0 to 3. The first rectangle gains a copy at row
    // 1 + 10 = 11; the second reaches beyond the block and gains none.
    rects.InternalShift(0, 3, 0, 3, 10, 0, false);
    ASSERT_EQ(rects.RectsCount(), 3);
    EXPECT_EQ(rects.GetRect(2).RowFrom, 11);
    rects.InternalShift(10, 12, 0, 3, 65534, 0, true);
    // Shifted beyond the last row, the rectangle is cut at 65535.
    EXPECT_EQ(rects.GetRect(2).RowFrom, 65535);
    EXPECT_EQ(rects.GetRect(2).RowTo, 65535);
}
