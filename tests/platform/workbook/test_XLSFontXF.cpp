/*
 * Tests the font and cell format tables, their records and text measuring. Both tables are edited
 * through a buffer: it is loaded or cleared, changed, and saved, and saving returns the index of
 * an equal entry if there is one. Records are compared byte by byte where the layout matters and
 * read back for the rest.
 */
#include "platform/workbook/XLSFontXF.h"
#include "platform/workbook/XLSPalette.h"

#include <gtest/gtest.h>

using namespace xls;

TEST(XLSFontXF, TablesDeduplicateThroughTheBuffer)
{
    TVirtualFontTable fonts;
    EXPECT_EQ(fonts.Count(), 1);
    EXPECT_EQ(fonts.Font(0).Name, QStringLiteral("Arial"));
    fonts.LoadFontToBuffer(0);
    EXPECT_EQ(fonts.SaveChangedBuffer(), 0);
    // The call returns the buffer, not the stored font, so entry 0 stays as it was and the change
    // becomes entry 1.
    fonts.LoadFontToBuffer(0).Bold = true;
    EXPECT_EQ(fonts.SaveChangedBuffer(), 1);
    fonts.LoadFontToBuffer(0).Bold = true;
    EXPECT_EQ(fonts.SaveChangedBuffer(), 1);
    // Font 1 without bold equals font 0 again, so its index comes back and the count stays at 2.
    fonts.LoadFontToBuffer(1).Bold = false;
    EXPECT_EQ(fonts.SaveChangedBuffer(), 0);
    EXPECT_EQ(fonts.Count(), 2);
    fonts.ClearBuffer();
    // This way of saving does not search; it appends behind entries 0 and 1.
    EXPECT_EQ(fonts.SaveChangedBufferWithDuplicates(), 2);

    TVirtualXFTable xfs;
    EXPECT_EQ(xfs.DefaultIndex(), 0);
    xfs.LoadXFToBuffer(0);
    EXPECT_EQ(xfs.SaveChangedBuffer(), 0);
    xfs.Clear();
    xfs.ClearBuffer().Wrap = true;
    xfs.SaveChangedBufferWithDuplicates();
    // The format just saved has wrapping on; the default index settles on 1, a locked format.
    xfs.UpdateDefaultIndex();
    EXPECT_EQ(xfs.DefaultIndex(), 1);
    EXPECT_TRUE(xfs.XF(1).Locked);
}

TEST(XLSFontXF, FontRecords)
{
    TFontData font;
    font.Bold = true;
    font.Italic = true;
    font.UnderlineStyle = xlFontUnderlineDoubleAcc;
    font.ColorIndex = 3;
    font.Height = 12;
    font.Name = QStringLiteral("Tahoma");
    const QByteArray body = FontToRecord(font);
    // Height is in twentieths of a point: 12 * 20 = 240 = f000. Then come the italic bit 0200,
    // colour 0a00, bold weight 700 as bc02 and double accounting underline 22. The last two bytes
    // say six characters, 16 bits each.
    EXPECT_EQ(body.left(16).toHex(), QByteArray("f00002000a00bc020000220001000601"));
    TFontData back;
    RecordToFont(body, back);
    // The record stores only the underline style, so reading it also sets the Underline flag,
    // which the expected font must therefore have.
    EXPECT_EQ(back.Image(), [&] { TFontData f = font; f.Underline = true; return f.Image(); }());

    // Bytes 6 and 7 hold the weight. 600 does not count as bold, and reading must clear the flag
    // left in back by the record before.
    QByteArray semiBold = body;
    semiBold[6] = char(600 & 0xFF);
    semiBold[7] = char(600 >> 8);
    RecordToFont(semiBold, back);
    EXPECT_FALSE(back.Bold);

    // Name stored in the 8-bit form.
    QByteArray narrow = body.left(14) + QByteArray("\x05\x00", 2) + "Arial";
    // Length 5 and flag 0 take the place of bytes 14 and 15.
    RecordToFont(narrow, back);
    EXPECT_EQ(back.Name, QStringLiteral("Arial"));

    TFontData longName;
    SetFontName(longName, QString(120, QLatin1Char('n')));
    EXPECT_EQ(longName.Name.size(), 100);
}

TEST(XLSFontXF, XFRecords)
{
    TXFData xf;
    xf.FillPattern = xlPatternSolid;
    xf.BgColor = 3; // red background of a solid fill
    xf.HAlign = xlHAlignRight;
    xf.VAlign = xlVAlignTop;
    xf.Wrap = true;
    xf.LeftBorderStyle = bsThin;
    xf.LeftBorderColor = 5;
    const QByteArray body = XFToRecord(xf);
    ASSERT_EQ(body.size(), 20);
    EXPECT_EQ(quint8(body[4]), 1);                      // locked cell XF
    EXPECT_EQ(quint8(body[6]), 0x03 | 0x08);             // right, wrap, top
    // Colours take seven bits, and the mask drops the bit of the neighbouring field.
    EXPECT_EQ(quint8(body[18]) & 0x7F, ColorIndexToBIFF(3)); // red as pattern foreground
    EXPECT_EQ(quint8(body[12]) & 0x7F, ColorIndexToBIFF(5));
    TXFData back;
    RecordToXF(body, back);
    EXPECT_EQ(back.BgColor, 3);
    // Reading undoes the exchange of colours for a solid fill; the colour such a fill does not use
    // comes back as 57.
    EXPECT_EQ(back.FgColor, 57);
    EXPECT_EQ(back.LeftBorderColor, 5);
    EXPECT_EQ(back.HAlign, xlHAlignRight);
    EXPECT_TRUE(back.Wrap);

    TXFData style;
    style.StyleXF = true;
    // 0xFFF5 is locked (1) plus style (4), with all twelve parent bits set.
    EXPECT_EQ(XFToRecord(style).mid(4, 2).toHex(), QByteArray("f5ff"));
    EXPECT_TRUE(IsPlainXF(TXFData()));
    EXPECT_FALSE(IsPlainXF(xf));
}

TEST(XLSFontXF, MeasuringText)
{
    // Fixes the resolution; widths still depend on the fonts installed, so only relations are
    // checked.
    SetScreenPixelsPerInch(96);
    TVirtualFontTable fonts;
    EXPECT_EQ(MeasureText(QString(), 0, fonts), QSize(0, 0));
    const QSize one = MeasureText(QStringLiteral("Width"), 0, fonts);
    const QSize two = MeasureText(QStringLiteral("WidthWidth"), 0, fonts);
    EXPECT_GT(one.width(), 0);
    EXPECT_GT(two.width(), one.width());
    EXPECT_GT(one.height(), 0);
}
