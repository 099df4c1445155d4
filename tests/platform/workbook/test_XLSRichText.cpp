/*
 * Checks the markup that describes fonts for parts of a text, and the comments that use it. An
 * entry such as 1-3(style:b;) counts characters from 1 and includes the end, while the binary runs
 * count from 0 and mark where a font starts. A font table links the two: applying properties to a
 * base font gives the index of a matching font, and a run stores that index in the file's
 * numbering.
 */
#include "platform/workbook/XLSComments.h"
#include "platform/workbook/XLSFontXF.h"
#include "platform/workbook/XLSPalette.h"
#include "platform/workbook/XLSRichText.h"

#include "platform/core/FeroltException.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace xls;

namespace {
struct TextRun
{
    int position;
    int font;
};

// Reads position and font from the first four bytes of each entry and skips the rest, so one
// function serves the 4-byte runs of strings and the 8-byte runs of text boxes. An incomplete
// entry at the end is ignored.
std::vector<TextRun> runs(const QByteArray &bytes, int size)
{
    std::vector<TextRun> out;
    for (qsizetype at = 0; at + size <= bytes.size(); at += size)
        out.push_back({qFromLittleEndian<quint16>(bytes.constData() + at), qFromLittleEndian<quint16>(bytes.constData() + at + 2)});
    return out;
}

// Comparing vectors finds this operator through the namespace of TextRun, so it has to stay in the
// same one.
bool operator==(const TextRun &a, const TextRun &b) { return a.position == b.position && a.font == b.font; }
} // namespace

TEST(XLSRichText, EntriesAndProperties)
{
    TVirtualFontTable fonts;
    TFontData &f = fonts.ClearBuffer();
    f.Bold = f.Italic = true;
    f.Name = QStringLiteral("Arial");
    f.Height = 10;
    f.ColorIndex = NearestDefaultColorIndex(0);
    const int position = fonts.SaveChangedBuffer();
    EXPECT_EQ(MarkupEntry(1, 5, position, fonts), QByteArray("1-5(style:bi;color:000000;size:10;font:Arial;);"));
    // Count is one past the last font, and an unknown font gives an empty entry.
    EXPECT_TRUE(MarkupEntry(1, 5, fonts.Count(), fonts).isEmpty());

    const int bold = ApplyMarkupProperties("(style:B;)", 0, fonts);
    EXPECT_TRUE(fonts.Font(bold).Bold);
    const int red = ApplyMarkupProperties("color:0000FF;size:12;font:Tahoma;script:sub super;", 0, fonts);
    // The lowest byte is red here too, so 0000FF in markup means red and not blue.
    EXPECT_EQ(DefaultColorOfIndex(fonts.Font(red).ColorIndex) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(fonts.Font(red).Height, 12);
    EXPECT_EQ(fonts.Font(red).Name, QStringLiteral("Tahoma"));
    // With both sub and super given, super is kept.
    EXPECT_EQ(fonts.Font(red).SSStyle, xlFontSSSuper);
    // Text without a known property leaves the base font, while a size that is not a number is an
    // error.
    EXPECT_EQ(ApplyMarkupProperties("nothing", 0, fonts), 0);
    EXPECT_THROW(ApplyMarkupProperties("size:zehn;", 0, fonts), FeroltException);
}

TEST(XLSRichText, RunsOfStringsAndTextBoxes)
{
    TVirtualFontTable fonts;
    const QByteArray markup = "1-3(style:b;);4-6(style:i;);";
    // The expected indexes are fetched first, so the test relies on the table returning the same
    // index for equal fonts.
    const int f1 = ApplyMarkupProperties("style:b;", 0, fonts);
    const int f2 = ApplyMarkupProperties("style:i;", 0, fonts);
    const std::vector<TextRun> string = runs(MarkupToStringRuns(markup, 0, fonts), 4);
    // Each entry in a string makes two runs, its start and the return to the base font, so
    // position 3 appears twice. The text box form drops the return where the next entry follows
    // directly, leaving 3 runs of 8 bytes.
    EXPECT_EQ(string, (std::vector<TextRun>{{0, FontToBIFF(f1)}, {3, 0}, {3, FontToBIFF(f2)}, {6, 0}}));
    const QByteArray box = MarkupToTextBoxRuns(markup, 0, fonts);
    EXPECT_EQ(box.size(), 24);
    EXPECT_EQ(runs(box, 8), (std::vector<TextRun>{{0, FontToBIFF(f1)}, {3, FontToBIFF(f2)}, {6, 0}}));
    // The file format leaves out font number 4, so indexes from 4 on move up by one.
    EXPECT_EQ(FontToBIFF(4), 5);
    EXPECT_EQ(FontToBIFF(3), 3);
    EXPECT_EQ(ShiftMarkup("1-5(font:Tahoma;size:8);", 6), QByteArray("7-11(font:Tahoma;size:8);"));
    EXPECT_TRUE(MarkupToStringRuns("no entry", 0, fonts).isEmpty());
    // Back from runs: the bold run alone is an entry.
    const QByteArray back = RunsToMarkup(MarkupToStringRuns("1-3(style:b;);", 0, fonts), 4, 8, fonts);
    EXPECT_TRUE(back.startsWith("1-3(style:b;")) << back.constData();
}

TEST(XLSRichText, Measuring)
{
    SetScreenPixelsPerInch(96);
    TVirtualFontTable fonts;
    EXPECT_EQ(MeasureMarkedText(QString(), 0, QByteArray(), fonts, 0), 0);
    // Glyph widths depend on the installed fonts, so the checks use bounds and comparisons instead
    // of exact widths. At 90 degrees the line height counts, which is less than the length of this
    // word.
    EXPECT_GE(MeasureMarkedText(QStringLiteral("i"), 0, QByteArray(), fonts, 0), 12);
    const int plain = MeasureMarkedText(QStringLiteral("Rechnungsbetrag"), 0, QByteArray(), fonts, 0);
    const int bigger = MeasureMarkedText(QStringLiteral("Rechnungsbetrag"), 0, "1-15(size:20;);", fonts, 0);
    EXPECT_GT(bigger, plain);
    EXPECT_LT(MeasureMarkedText(QStringLiteral("Rechnungsbetrag"), 90, QByteArray(), fonts, 0), plain);
}

TEST(XLSComments, StoringAndAssign)
{
    SetScreenPixelsPerInch(96);
    TCellComments comments;
    // Asking for a comment returns an object that is not counted until it gets text. Empty text
    // does not store it, and later calls for a stored position return the same object.
    TCellComment *c = comments.Comment(3, 2);
    EXPECT_FALSE(c->Stored());
    EXPECT_EQ(comments.Count(), 0);
    EXPECT_EQ(c->WidthPx(), 128);
    EXPECT_EQ(c->HeightPx(), 75);
    c->SetText(QStringLiteral("Hallo"));
    EXPECT_EQ(comments.Count(), 1);
    EXPECT_EQ(comments.Comment(3, 2), c);
    comments.Comment(4, 4)->SetText(QString());
    EXPECT_EQ(comments.Count(), 1);
    EXPECT_THROW(comments.Comment(0, 256), FeroltException);

    c->Assign(QStringLiteral("Hallo"), QStringLiteral("Anna"), QByteArray(), true);
    EXPECT_EQ(c->Text(), QStringLiteral("Anna:\nHallo"));
    // "Anna:" and the line break are 6 characters and set in bold; the 5 letters of the text
    // follow as 7-11.
    EXPECT_EQ(c->RichFormat(), QByteArray("1-6(style:b;font:Tahoma;size:8);7-11(font:Tahoma;size:8);"));
    c->Clear();
    EXPECT_EQ(comments.Count(), 0);
}
