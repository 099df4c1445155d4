/*
 * Exercises the cells of a sheet through a fresh workbook for each test: when a cell is stored,
 * which values it takes, and how formats are shared, inherited and moved. GetCell hands out a
 * temporary cell for a place that holds nothing; it joins the stored ones once it gets a value or
 * a format that differs from what it would have anyway. Count and Item cover the stored cells
 * alone. A pointer to a temporary cell is good just until the next unstored cell is requested, so
 * the tests store a cell or fetch it again before going on.
 */
#include "platform/workbook/XLSError.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSRegional.h"
#include "platform/workbook/XLSWorkbook.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace xls;

namespace {
// Gtest builds a new object of this class for each test, so book starts empty and no test sees
// another's cells.
class Cells : public ::testing::Test
{
protected:
    // The regional settings belong to the library and not to the workbook; the expected texts
    // "3/5/2024" and "2.3 kg" need the English ones.
    void SetUp() override { SetRegionalSettings(TRegionalSettings::English()); }
    TSheet &sheet() { return *book.Sheets().Item(0); }
    TCells &cells() { return sheet().Cells(); }
    TWorkbook book;
};

// Red is in the lowest byte, the reverse of the usual RRGGBB notation.
constexpr TXLColor kRed = 0x0000FF;
} // namespace

TEST_F(Cells, OnlyChangedCellsAreStored)
{
    TCell *first = cells().GetCell(3, 4);
    EXPECT_FALSE(first->Stored());
    cells().GetCell(3, 4);
    EXPECT_EQ(cells().Count(), 0);
    TCell *cell = cells().GetCell(1, 1);
    // An empty variant and a null pointer both mean no value, so the cell stays temporary.
    cell->SetValue(QVariant());
    cell->SetValue(QVariant::fromValue(nullptr));
    EXPECT_EQ(cells().Count(), 0);
    cell->SetValue(QStringLiteral("x"));
    EXPECT_EQ(cells().Count(), 1);
    cell->SetValue(QStringLiteral("x"));
    EXPECT_EQ(cells().Count(), 1);
    EXPECT_EQ(cells().GetCell(1, 1), cell);
    EXPECT_EQ(cells().GetCellByA1Ref("b2"), cell);
    EXPECT_THROW(cells().GetCellByA1Ref("IW1"), EXLSError);
    // Columns run from 0 to 255, so 256 is the first one refused.
    EXPECT_THROW(cells().GetCell(0, 256), EXLSError);
    try {
        // With one stored cell the sole valid index is 0.
        cells().Item(1);
        FAIL();
    } catch (const EListError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("List index (1) out of bounds"));
    }
    // Clearing takes the cell out of the stored ones, so the pointer is not used after this.
    cell->Clear();
    EXPECT_EQ(cells().Count(), 0);
}

TEST_F(Cells, ValuesAndTheirLimits)
{
    TCell *cell = cells().GetCell(0, 0);
    EXPECT_NO_THROW(cell->SetValue(QString(kMaxCellTextLength, QLatin1Char('a'))));
    try {
        cell->SetValue(QString(kMaxCellTextLength + 1, QLatin1Char('a')));
        FAIL();
    } catch (const EXLSError &e) {
        EXPECT_EQ(e.ErrorCode(), EXLS_BADCELLVALUE);
    }
    // The refused text left the earlier value in place: a failed SetValue changes nothing here.
    EXPECT_EQ(cell->Value().toString().size(), kMaxCellTextLength);
    EXPECT_THROW(cell->SetValue(QVariant(QStringList{"a"})), EXLSError);
    // Unsigned 64-bit numbers are refused, although the signed ones in the list below are taken.
    EXPECT_THROW(cell->SetValue(QVariant(quint64(1))), EXLSError);
    for (const QVariant &v : {QVariant(short(1)), QVariant(2.5f), QVariant(true), QVariant(qint64(7)), QVariant(QByteArray("8bit"))})
        EXPECT_NO_THROW(cell->SetValue(v)) << v.typeName();
}

TEST_F(Cells, DateValuesTakeTheDateFormat)
{
    TCell *cell = cells().GetCell(0, 0);
    cell->SetValue(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // A date put into a cell without a format of its own brings format 13 with it; the cell
    // further down, already set to format 2, keeps that one.
    EXPECT_EQ(cell->FormatStringIndex(), 13);
    EXPECT_EQ(book.FormatStrings().GetFormat(13).FormatString, QStringLiteral("mm/dd/yy"));
    // The shown text does not follow the stored string to the letter: there is no leading zero,
    // and the year has four digits.
    EXPECT_EQ(cell->ValueAsString(), QStringLiteral("3/5/2024"));
    cell->SetValue(QDate(2024, 3, 6));
    EXPECT_EQ(cell->FormatStringIndex(), 13);

    TCell *formatted = cells().GetCell(0, 1);
    formatted->SetFormatStringIndex(2);
    formatted->SetValue(QDate(2024, 3, 5));
    EXPECT_EQ(formatted->FormatStringIndex(), 2);

    TCell *number = cells().GetCell(0, 2);
    number->SetFormatStringIndex(book.FormatStrings().AddFormat(QStringLiteral("0.0 \"kg\"")));
    number->SetValue(2.25);
    // 2.25 is exact in binary, so this is a true tie, and it is rounded up to 2.3, not to the even
    // digit 2.2.
    EXPECT_EQ(number->ValueAsString(), QStringLiteral("2.3 kg"));
}

TEST_F(Cells, TaggedTextsAndHyperlinks)
{
    TCell *cell = cells().GetCell(2, 2);
    // On an empty cell the address also becomes the value, and the cell takes the look of a link,
    // colour 5 and underlined.
    cell->SetHyperlink(QStringLiteral("https://example.org/ä"));
    EXPECT_TRUE(cell->Stored());
    EXPECT_EQ(cell->Value().toString(), QStringLiteral("https://example.org/ä"));
    EXPECT_EQ(cell->FontColorIndex(), 5);
    EXPECT_TRUE(cell->FontUnderline());
    cell->SetFormula("SUM(A1:A3)");
    cell->SetHyperlinkType(hltURL);
    EXPECT_EQ(cell->Formula(), QByteArray("SUM(A1:A3)"));
    EXPECT_EQ(cell->Hyperlink(), QStringLiteral("https://example.org/ä"));
    EXPECT_EQ(cell->HyperlinkType(), hltURL);
    // An empty formula removes the formula and leaves the link alone.
    cell->SetFormula(QByteArray());
    EXPECT_TRUE(cell->Formula().isEmpty());
    EXPECT_EQ(cell->HyperlinkType(), hltURL);
}

TEST_F(Cells, EqualFormatsShareOneXF)
{
    // A temporary cell lives until the next request for an unstored one.
    TCell *a = cells().GetCell(0, 0);
    // Bold makes the cell a stored one, so a stays valid when b is requested next.
    a->SetFontBold(true);
    TCell *b = cells().GetCell(5, 7);
    b->SetFontBold(true);
    EXPECT_TRUE(a->Stored());
    EXPECT_TRUE(b->Stored());
    EXPECT_EQ(a->XFTableIndex(), b->XFTableIndex());
    EXPECT_NE(a->XFTableIndex(), book.XFTable().DefaultIndex());
    const int boldFont = a->FontTableIndex();
    a->SetFontBold(false);
    EXPECT_EQ(a->FontTableIndex(), 0);
    EXPECT_EQ(a->XFTableIndex(), book.XFTable().DefaultIndex());
    // The font table keeps the bold font after a has let go of it. That matters here, because b
    // still uses it.
    EXPECT_EQ(book.FontTable().Font(boldFont).Bold, true);
}

TEST_F(Cells, FormatPropertiesAndTheirStoreRules)
{
    TCell *cell = cells().GetCell(0, 0);
    // These three settings match the defaults, so they give no reason to store the cell.
    cell->SetLocked(true);
    cell->SetFillPatternBGColorIndex(58);
    cell->SetVAlign(xlVAlignBottom);
    EXPECT_FALSE(cell->Stored());
    cell = cells().GetCell(0, 0);
    cell->SetVAlign(xlVAlignTop);
    EXPECT_TRUE(cell->Stored());

    TCell *locked = cells().GetCell(1, 0);
    locked->SetLocked(false);
    EXPECT_TRUE(locked->Stored());

    TCell *indent = cells().GetCell(2, 0);
    indent->SetIndent(20);
    // An indent above 15 is cut to 15 and not refused.
    EXPECT_EQ(indent->Indent(), 15);

    TCell *borders = cells().GetCell(3, 0);
    borders->SetBorderColorIndex(xlBorderAll, 3);
    EXPECT_EQ(borders->BorderColorIndex(xlBorderLeft), 3);
    EXPECT_EQ(borders->BorderColorIndex(xlBorderBottom), 3);
    // xlBorderAll is meant for setting. Reading with it gives the default 58 although each side
    // has 3, and likewise bsNone below although the top is double.
    EXPECT_EQ(borders->BorderColorIndex(xlBorderAll), 58);
    borders->SetBorderStyle(xlBorderTop, bsDouble);
    EXPECT_EQ(borders->BorderStyle(xlBorderTop), bsDouble);
    EXPECT_EQ(borders->BorderStyle(xlBorderAll), bsNone);

    TCell *red = cells().GetCell(4, 0);
    red->SetFontColorRGB(kRed);
    // The colour is kept as a palette index, and reading it as RGB looks it up again.
    EXPECT_EQ(red->FontColorIndex(), 3);
    EXPECT_EQ(red->FontColorRGB(), kRed);
    red->SetFillPattern(xlPatternSolid);
    red->SetFillPatternBGColorIndex(15);
    red->SetWrap(true);
    red->SetHAlign(xlHAlignRight);
    EXPECT_EQ(red->FillPatternBGColorIndex(), 15);
    EXPECT_EQ(red->HAlign(), xlHAlignRight);

    TCell *format = cells().GetCell(5, 0);
    const int count = book.FormatStrings().FormatsCount();
    try {
        // The count is one past the last valid index. The call throws and leaves the format at 0,
        // while count - 1 is accepted.
        format->SetFormatStringIndex(count);
        FAIL();
    } catch (const EListError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("List index (%1) out of bounds").arg(count));
    }
    EXPECT_EQ(format->FormatStringIndex(), 0);
    format->SetFormatStringIndex(count - 1);
    EXPECT_EQ(format->FormatStringIndex(), count - 1);
}

TEST_F(Cells, NewCellsTakeRowAndColumnFormats)
{
    TRow *row = sheet().Rows().GetRow(4);
    row->SetFillPattern(xlPatternSolid);
    row->SetFillPatternBGColorIndex(15);
    ASSERT_TRUE(row->Stored());
    TCell *below = cells().GetCell(4, 9);
    // The temporary cell already points to its row's format, and taking that over does not store
    // it.
    EXPECT_EQ(below->XFTableIndex(), row->XFTableIndex());
    EXPECT_FALSE(below->Stored());

    // Taking back the background does not store the temporary cell; a colour of its own does.
    below->SetFillPatternBGColorIndex(58);
    EXPECT_FALSE(below->Stored());
    below = cells().GetCell(4, 9);
    TCell *plain = cells().GetCell(6, 9);
    plain->SetFillPatternBGColorIndex(15);
    EXPECT_TRUE(plain->Stored());

    TColumn *column = sheet().Columns().GetColumn(2);
    column->SetFontBold(true);
    column->SetHAlign(xlHAlignCenter);
    // Where row 4 and column 2 cross, the cell combines both formats: the fill from the row, bold
    // and centring from the column.
    TCell *both = cells().GetCell(4, 2);
    EXPECT_FALSE(both->Stored());
    EXPECT_TRUE(both->FontBold());
    EXPECT_EQ(both->FillPatternBGColorIndex(), 15);
    EXPECT_EQ(both->HAlign(), xlHAlignCenter);
}

TEST_F(Cells, MovingAndCopyingBlocks)
{
    for (int r = 0; r < 3; ++r)
        cells().GetCell(r, 0)->SetValue(r);
    // Source rows 0 to 2 and target rows 1 to 3 overlap. Copying from the top down in place would
    // spread the 0 of the first row over the rest; the expected result is 0, 0, 1, 2.
    cells().CopyCellsRange(0, 2, 0, 0, 1, 0);
    EXPECT_EQ(cells().GetCell(0, 0)->Value(), QVariant(0));
    EXPECT_EQ(cells().GetCell(1, 0)->Value(), QVariant(0));
    EXPECT_EQ(cells().GetCell(2, 0)->Value(), QVariant(1));
    EXPECT_EQ(cells().GetCell(3, 0)->Value(), QVariant(2));

    cells().GetCell(10, 5)->SetValue(QStringLiteral("old"));
    cells().GetCell(0, 5)->SetValue(QStringLiteral("moved"));
    cells().MoveCellsRange(0, 0, 5, 5, 10, 5);
    EXPECT_EQ(cells().GetCell(10, 5)->Value().toString(), QStringLiteral("moved"));
    EXPECT_FALSE(cells().GetCell(0, 5)->Stored());
    // GetCell would return one cell even if the overwritten "old" were still in the list, so the
    // stored cells at this place are counted one by one.
    int atTen = 0;
    for (int i = 0; i < cells().Count(); ++i)
        atTen += cells().Item(i)->Row() == 10 && cells().Item(i)->Col() == 5;
    EXPECT_EQ(atTen, 1);

    // Moved beyond the last row, a cell goes.
    cells().GetCell(65535, 0)->SetValue(1);
    const int before = cells().Count();
    // Moves one column to the right within the last row, so the cell stays on the sheet and the
    // count holds.
    cells().MoveCellsRange(65535, 65535, 0, 0, 65535, 1);
    EXPECT_EQ(cells().Count(), before);
    // The block moves down by four rows, which would put its one cell at row 65539, so it is
    // dropped.
    cells().MoveCellsRange(65530, 65535, 1, 1, 65534, 1);
    EXPECT_EQ(cells().Count(), before - 1);

    const int count = cells().Count();
    cells().ClearCellsRange(20000, 20010, 0, 10);
    EXPECT_EQ(cells().Count(), count);
    cells().ClearCellsRange(0, 3, 0, 0);
    // The copying above left values in rows 0 to 3 of this column, hence four cells fewer.
    EXPECT_EQ(cells().Count(), count - 4);
}
