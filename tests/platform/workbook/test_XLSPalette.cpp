/*
 * Checks colour lookup in the palette and the conversions between pixels, points, characters and
 * file units. The conversions depend on a screen resolution that is shared state, so the fixture
 * sets 96 before and after its tests; otherwise the 120 used in one of them would carry over into
 * later ones.
 */
#include "platform/workbook/XLSPalette.h"

#include <gtest/gtest.h>

using namespace xls;

namespace {
class XLSUnits : public ::testing::Test
{
protected:
    void SetUp() override { SetScreenPixelsPerInch(96); }
    void TearDown() override { SetScreenPixelsPerInch(96); }
};

// Red goes into the lowest byte, so pure red is 0x0000FF and pure blue is 0xFF0000.
constexpr TXLColor rgb(int r, int g, int b) { return TXLColor(r | (g << 8) | (b << 16)); }
} // namespace

TEST(XLSPaletteTest, NearestColourIndexes)
{
    TXLPalette palette;
    EXPECT_EQ(palette.ColorCount(), 57);
    struct Case { TXLColor colour; int index; } cases[] = {
        {rgb(255, 0, 0), 3},
        {rgb(0, 0, 0), 1},
        {rgb(255, 255, 255), 2},
        {rgb(192, 192, 192), 15},
        {rgb(250, 5, 5), 3},
        // Between black (1) and grey 0x333333 (56): the earlier entry wins.
        {rgb(26, 25, 25), 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(palette.ColorToXLSColorIndex(c.colour), c.index) << std::hex << c.colour;
    EXPECT_EQ(palette.XLSColorIndexToColorRGB(3), rgb(255, 0, 0));
    EXPECT_EQ(NearestDefaultColorIndex(rgb(0, 0, 255)), 5);
    EXPECT_EQ(DefaultColorOfIndex(5), rgb(0, 0, 255));
}

TEST(XLSPaletteTest, ColourIndexMapping)
{
    // The two numberings differ by 7: 64 - 7 = 57 and 65 - 7 = 58. File values outside the mapped
    // range, here 7 and 66, fall back to index 1.
    EXPECT_EQ(BIFFToColorIndex(64), 57);
    EXPECT_EQ(BIFFToColorIndex(65), 58);
    EXPECT_EQ(BIFFToColorIndex(7), 1);
    EXPECT_EQ(BIFFToColorIndex(66), 1);
    EXPECT_EQ(ColorIndexToBIFF(1), 8);
    EXPECT_EQ(ColorIndexToBIFF(57), 64);
    EXPECT_EQ(BorderWidthGroup(bsThick), 2);
    EXPECT_EQ(BorderWidthGroup(bsMediumDashDotDot), 2);
    EXPECT_EQ(BorderWidthGroup(bsMedium), 1);
}

TEST_F(XLSUnits, ColumnWidthsAt96Dpi)
{
    EXPECT_NEAR(PixelsToColumnChars(64), 8.428571, 1e-6);
    EXPECT_NEAR(ColumnCharsToPixels(8.43), 64.01, 1e-9);
    // Below one character the linear rule (pixels - 5) / 7 does not hold; it would give 0.714
    // here.
    EXPECT_NEAR(PixelsToColumnChars(10), 0.834, 1e-9);
    EXPECT_NEAR(ColumnCharsToPixels(0.834), 10, 1e-9);
    // 8.43 characters are 64.01 pixels, and 64.01 / 7 * 256 rounds to 2341.
    EXPECT_EQ(ColumnCharsToWidthUnits(8.43), 2341);
    EXPECT_NEAR(WidthUnitsToColumnChars(2341), 8.43, 0.01);
    EXPECT_DOUBLE_EQ(PixelsToPoints(20), 15);
    EXPECT_EQ(ScreenMetrics().DefaultCommentWidthPx, 128);
    EXPECT_EQ(ScreenMetrics().DefaultCommentHeightPx, 75);
}

TEST_F(XLSUnits, OtherResolutions)
{
    SetScreenPixelsPerInch(120);
    EXPECT_NEAR(PointsToPixels(20), 33.33, 0.01);
    EXPECT_EQ(ScreenMetrics().DefaultColumnWidthPx, 80);
    // At 120 dpi the padding is 7 pixels and a character takes 9, against 5 and 7 at 96 dpi.
    EXPECT_NEAR(PixelsToColumnChars(80), (80 - 7) / 9.0, 1e-9);
}
