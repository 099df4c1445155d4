/*
 * Tests the table of number formats, the sorting of formats into kinds and the rendering of values
 * as text. FormatValueAsText takes a built-in format number and a format string; where the string
 * is empty the number decides. Separators, date order and currency come from the regional
 * settings, which are global, so the fixture sets English ones before each test and the last test
 * can change them freely.
 */
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSRegional.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace xls;

namespace {
class NumberFormats : public ::testing::Test
{
protected:
    void SetUp() override { SetRegionalSettings(TRegionalSettings::English()); }
};
} // namespace

TEST_F(NumberFormats, TableOfBuiltInsAndUserFormats)
{
    TFormatStrings formats;
    EXPECT_EQ(formats.FormatsCount(), 36);
    EXPECT_EQ(formats.GetFormat(22).FormatString, QStringLiteral("_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)"));
    // The escaped question mark keeps the compiler from reading a trigraph, which would stand for
    // a backslash.
    EXPECT_EQ(formats.GetFormatByIfmt(13), QStringLiteral("# ?\?/??"));
    // Position and format number are two things: the first user format lies at position 36, right
    // behind the built-in ones, but its number is FirstUserFormatIndex.
    EXPECT_EQ(formats.AddFormat(QStringLiteral("0.000")), 36);
    EXPECT_EQ(formats.GetFormat(36).ifmt, FirstUserFormatIndex);
    EXPECT_EQ(formats.GetFormat(formats.AddFormat(QStringLiteral("0.0000"))).ifmt, 165);
    EXPECT_EQ(formats.AddOrFindFormat(QStringLiteral("0.00")), 2);
    EXPECT_EQ(formats.AddOrFindFormat(QStringLiteral("0.000")), 36);
    EXPECT_EQ(formats.GetIndexByIfmt(300), -1);

    TFormatStrings read;
    read.AddFormatAndIfmt(QStringLiteral("0.0"), 200);
    // New numbers continue behind the highest one read: after 200 comes 201.
    EXPECT_EQ(read.GetFormat(read.AddFormat(QStringLiteral("x"))).ifmt, 201);
    // A number that is already there gets the new string in its old place, so the position is
    // still 36.
    EXPECT_EQ(read.AddFormatAndIfmt(QStringLiteral("0.00000"), 200), 36);
    EXPECT_EQ(read.GetFormatByIfmt(200), QStringLiteral("0.00000"));
}

TEST_F(NumberFormats, Kinds)
{
    // A digit placeholder does not decide the kind alone: "mm:ss.0" remains a date. A locale
    // prefix such as [$-407] is passed over, and an empty format counts as general.
    struct Case { const char *format; const char *kind; } cases[] = {
        {"[$-407]dd.mm.yyyy", "date"}, {"#,##0.00 \xE2\x82\xAC", "double"}, {"0", "integer"}, {"", "general"},
        {"GENERAL", "general"}, {"@", "text"}, {"mm:ss.0", "date"}, {"hh:mm", "date"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatKind(QString::fromUtf8(c.format)), QByteArray(c.kind)) << c.format;
    // 50 is not a built-in number, and the answer is empty rather than a guess.
    EXPECT_EQ(BuiltInFormatKind(50), QByteArray());
    EXPECT_EQ(BuiltInFormatKind(14), QByteArray("date"));
    EXPECT_EQ(BuiltInFormatKind(48), QByteArray("double"));
    EXPECT_TRUE(IsUserFormatIndex(164));
    EXPECT_FALSE(IsUserFormatIndex(163));
}

TEST_F(NumberFormats, RenderingNumbers)
{
    // A second section replaces the minus sign, so -5 shows as (5), while a single section keeps
    // the sign. In "# ?/?" a whole part of zero prints nothing but the blank after it stays, which
    // gives " 1/2". "?/4" fixes the denominator, and 3.5 is rounded up to 4.
    struct Case { double value; const char *format; const char *text; } cases[] = {
        {0.25, "0%", "25%"},
        {0.1234, "0.00%", "12.34%"},
        {-5, "0;(0)", "(5)"},
        {-5, "0", "-5"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1.75, "# ?/4", "1 3/4"},
        {0.5, "# ?/?", " 1/2"},
        {12345.678, "0.00E+00", "1.23E+04"},
        {3.5, "0", "4"},
        {7, "0.00 \"EUR\"", "7.00 EUR"},
        {2.5, "", "2.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatValueAsText(c.value, 0, QString::fromUtf8(c.format)), QString::fromUtf8(c.text)) << c.format;
    EXPECT_EQ(FormatValueAsText(0.25, 9, QString()), QStringLiteral("25%"));
    EXPECT_EQ(FormatValueAsText(1234.5, 4, QString()), QStringLiteral("1,234.50"));
}

TEST_F(NumberFormats, RenderingOtherKinds)
{
    EXPECT_EQ(FormatValueAsText(QVariant(), 0, QString()), QString());
    // Text ignores the number format.
    EXPECT_EQ(FormatValueAsText(QStringLiteral("Text"), 2, QString()), QStringLiteral("Text"));
    EXPECT_EQ(FormatValueAsText(true, 0, QString()), QStringLiteral("TRUE"));
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The letters mm mean the month after dd but the minutes after hh, here 03 and 07.
    EXPECT_EQ(FormatValueAsText(when, 0, QStringLiteral("dd.mm.yyyy hh:mm:ss")), QStringLiteral("05.03.2024 14:07:09"));
    EXPECT_EQ(FormatValueAsText(when, 14, QString()), QStringLiteral("3/5/2024"));
    EXPECT_EQ(FormatValueAsText(when, 15, QString()), QStringLiteral("05/Mar/24"));
    EXPECT_EQ(FormatValueAsText(when, 18, QString()), QStringLiteral("2:07 PM"));
    // A date under a number format shows as a short date.
    EXPECT_EQ(FormatValueAsText(when, 2, QString()), QStringLiteral("3/5/2024"));
    // The value counts days, and h in brackets does not start again at 24: 1.5 days are 36 hours.
    EXPECT_EQ(FormatValueAsText(1.5, 0, QStringLiteral("[h]:mm")), QStringLiteral("36:00"));
}

TEST_F(NumberFormats, LocalCurrencyFormats)
{
    TRegionalSettings german = TRegionalSettings::English();
    german.CurrencyString = QStringLiteral("€");
    // 3 puts the symbol behind the number with a blank between, and 8 does the same for negative
    // amounts with the minus sign in front.
    german.CurrencyFormat = 3;
    german.NegCurrFormat = 8;
    german.DecimalSeparator = QLatin1Char(',');
    german.ThousandSeparator = QLatin1Char('.');
    SetRegionalSettings(german);
    // The format string itself keeps comma and point in their English roles; the German separators
    // appear only when a value is rendered.
    EXPECT_EQ(LocalBuiltInFormat(7), QStringLiteral("#,##0.00 \"€\"_;-#,##0.00 \"€\""));
    EXPECT_EQ(LocalBuiltInFormat(37), QStringLiteral("#,##0_;#,##0"));
    EXPECT_EQ(FormatValueAsText(-1234.5, 7, QString()), QStringLiteral("-1.234,50 €"));
    EXPECT_EQ(LocalBuiltInFormat(60), QString());
}
