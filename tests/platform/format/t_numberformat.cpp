/*
 * Pins how numbers become text and text becomes numbers, with the German decimal comma and
 * grouping point as the default. Tables of pattern, value and expected text run through one shared
 * test body for each formatter, and every named table is an instantiation of it. Plain tests loop
 * over cases for fixed decimals, pattern helpers and the two parsers. The quoting and escaping
 * helpers are checked by sending their result through the formatter, the parsers by value and
 * success flag together.
 */
#include "platform/format/NumberFormat.h"

#include "platform/core/FeroltException.h"

#include <gtest/gtest.h>

using namespace ferolt::format;

namespace {

struct FloatCase
{
    const char *pattern;
    double value;
    const char *expected;
};

class FloatPatternTable : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatPatternTable, FormatsAsExpected)
{
    const FloatCase &c = GetParam();
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
        << "pattern " << c.pattern << " value " << c.value;
}

// Semicolons separate the sections for positive, negative and zero values. The choice follows the
// rounded value: -0.001 at two places is zero and takes the first section. A negative section
// brings its own sign or brackets, so -2 under (0.00) has no minus; only the fallback to the first
// section adds one.
INSTANTIATE_TEST_SUITE_P(
    Sections, FloatPatternTable,
    ::testing::Values(
        FloatCase{"#,0.00 EUR;-#,0.00 EUR", -1234.5, "-1.234,50 EUR"},
        FloatCase{"#,0.00 EUR;-#,0.00 EUR", 1234567.891, "1.234.567,89 EUR"},
        FloatCase{"#,0.00 EUR;-#,0.00 EUR", 0.0, "0,00 EUR"},
        // rounds to zero: the positive section, no "-0"
        FloatCase{"#,0.00 EUR;-#,0.00 EUR", -0.001, "0,00 EUR"},
        FloatCase{"\"EUR\" #,0.00;\"EUR\" -#,0.00", -5.0, "EUR -5,00"},
        FloatCase{"0.00;(0.00);'null'", -2.0, "(2,00)"},
        FloatCase{"0.00;(0.00);'null'", 0.0, "null"},
        // an empty negative section falls back to the first one with a minus sign
        FloatCase{"0.00;", -2.0, "-2,00"},
        FloatCase{"0.00", -2.0, "-2,00"},
        FloatCase{",0.00 %;-,0.00 %", -3.0, "-3,00 %"}));

// A 0 forces a digit, a # shows one only where needed: 42 under 0000 gives 0042, while 0 under #
// gives nothing. Without a comma in the pattern there is no grouping, so 999.999 under 0.00 rounds
// up to 1000,00. Surplus integer digits are kept, as 123456 under a single 0 shows, and a literal
// between places stays there: 1234 under 00-00 gives 12-34.
INSTANTIATE_TEST_SUITE_P(
    DigitsAndGrouping, FloatPatternTable,
    ::testing::Values(
        FloatCase{",0.## %", 12.5, "12,5 %"},
        FloatCase{",0.## %", 12.0, "12 %"},
        FloatCase{",0.## %", 0.125, "0,13 %"},
        FloatCase{"#,##0", 1234567.0, "1.234.567"},
        FloatCase{"#,0.", 1234.6, "1.235"},
        FloatCase{"#,0.000", 2.0005, "2,001"},
        FloatCase{"0.00", 2.675, "2,68"},
        FloatCase{"0.00", 999.999, "1000,00"},
        FloatCase{"#", 0.0, ""},
        FloatCase{"0000", 42.0, "0042"},
        FloatCase{"00-00", 1234.0, "12-34"},
        FloatCase{"0", 123456.0, "123456"},
        FloatCase{"0.00E+00", 12345.0, "1,23E+04"},
        FloatCase{"0.0E-00", 0.00012, "1,2E-04"}));

// Quotes of either kind take their content out of the pattern's syntax. In '#0;'0.0 the quoted
// semicolon starts no second section and the quoted # and 0 are no digit places, so 1.25 gives #0;
// followed by 1,3.
INSTANTIATE_TEST_SUITE_P(
    QuotedLiterals, FloatPatternTable,
    ::testing::Values(
        FloatCase{"#,0.00 \"Fr.\"", 3.5, "3,50 Fr."},
        FloatCase{"#,0.00 'kr.'", 1000.0, "1.000,00 kr."},
        FloatCase{"'#0;'0.0", 1.25, "#0;1,3"},
        // unquoted, the point of "Fr." would be taken for a second decimal point
        FloatCase{"#,0.00 Fr.", 3.5, "3,50 Fr"}));

// No pattern means as many digits as the value needs, without grouping. Very large and very small
// values switch to an exponent, written without a plus sign or leading zeros.
INSTANTIATE_TEST_SUITE_P(
    EmptyPattern, FloatPatternTable,
    ::testing::Values(
        FloatCase{"", 1234.5, "1234,5"},
        FloatCase{"", 0.1, "0,1"},
        FloatCase{"", -7.0, "-7"},
        FloatCase{"", 0.0, "0"},
        FloatCase{"", 1e20, "1E20"},
        FloatCase{"", 0.00001, "1E-5"}));

// Amounts put on screen round half up on their decimal value, though the stored double of 98,175
// (82,50 net at 19 %), 2,675 or 1,005 lies just below the half.
TEST(FixedDecimals, AmountsAtAHalfCentRoundUpCommercially)
{
    // Halves go away from zero, so -2.675 becomes -2,68. -0.004 rounds to zero and loses its
    // minus. Trailing zeros stay: 0.1 + 0.2 at three places is 0,300.
    const struct {
        double value;
        int decimals;
        bool grouped;
        const char *expected;
    } cases[] = {
        {82.50 * 1.19, 2, true, "98,18"}, {98.175, 2, true, "98,18"}, {0.005, 2, true, "0,01"},
        {2.675, 2, true, "2,68"},         {1.005, 2, true, "1,01"},   {-2.675, 2, true, "-2,68"},
        {1234.565, 2, true, "1.234,57"},  {1234.565, 2, false, "1234,57"}, {-0.004, 2, true, "0,00"},
        {0.1 + 0.2, 3, true, "0,300"},    {12.5, 0, true, "13"},      {1.0005, 3, true, "1,001"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals, c.grouped), QString::fromUtf8(c.expected)) << c.value;
    // A currency pattern rounds the same way.
    EXPECT_EQ(formatFloat(QStringLiteral("#,0.00 $"), 98.175), QStringLiteral("98,18 $"));
}

TEST(FloatPattern, DecimalPlacesPatternKeepsOnlyTheDigitPlaces)
{
    // Only the first section counts, and grouping, literals and currency signs drop out: #,0.0#
    // becomes 0.0#. An exponent pattern yields an empty one.
    const std::pair<const char *, const char *> cases[] = {
        {"#,0.00 €", "0.00"}, {",0.## %;-,0.## %", "0.##"}, {"#,0.0#", "0.0#"}, {"0.0", "0.0"}, {"#,0", "0"},
        {"\"Fr.\" 0.000", "0.000"}, {"0.00E+00", ""}, {"", ""}};
    for (const auto &[pattern, plain] : cases)
        EXPECT_EQ(ferolt::format::decimalPlacesPattern(QString::fromUtf8(pattern)), QString::fromUtf8(plain)) << pattern;
}

TEST(FloatPattern, QuotedUserTextKeepsEveryCharacter)
{
    // Unquoted, the symbol 0#,; would add digit places, grouping and a new section. The last two
    // symbols contain a quote character themselves, so wrapping them in that same kind of quote
    // would end the literal early.
    for (const QString &symbol : {QStringLiteral("Fr."), QStringLiteral("0#,;"), QStringLiteral("a\"b"),
                                 QStringLiteral("it's")}) {
        EXPECT_EQ(formatFloat(QStringLiteral("0.00 ") + quoteLiteral(symbol), 1.0), QStringLiteral("1,00 ") + symbol);
    }
    // Empty text gives no pair of quotes, just nothing.
    EXPECT_EQ(quoteLiteral(QString()), QString());
}

TEST(FloatPattern, OtherSymbols)
{
    // The decimal sign comes first, the grouping sign second. The pattern itself keeps its comma
    // and point whatever symbols are printed.
    const NumberSymbols english{QLatin1Char('.'), QLatin1Char(',')};
    EXPECT_EQ(formatFloat(QStringLiteral("#,0.00"), 1234.5, english), QStringLiteral("1,234.50"));
}

struct PrintfCase
{
    const char *pattern;
    QVariantList arguments;
    const char *expected;
};

class PrintfPatternTable : public ::testing::TestWithParam<PrintfCase> {};

TEST_P(PrintfPatternTable, FormatsAsExpected)
{
    const PrintfCase &c = GetParam();
    EXPECT_EQ(formatPrintf(QString::fromUtf8(c.pattern), c.arguments), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Directives, PrintfPatternTable,
    ::testing::Values(
        PrintfCase{"%2.2f %%", {19.0}, "19,00 %"},
        PrintfCase{"%2.2f EUR", {1234.5}, "1234,50 EUR"},
        PrintfCase{"EUR %2.2f", {-0.125}, "EUR -0,13"},
        PrintfCase{"%2.0f", {2.5}, " 3"},
        PrintfCase{"%.4d", {7}, "0007"},
        PrintfCase{"%.4d", {-7}, "-0007"},
        PrintfCase{"%s%d", {QStringLiteral("/tmp/a/"), 3}, "/tmp/a/3"},
        PrintfCase{"%5d|%-5d|", {42, 42}, "   42|42   |"},
        PrintfCase{"%n", {1234567.5}, "1.234.567,50"},
        PrintfCase{"%.3e", {12345.678}, "1,23E+004"},
        PrintfCase{"%g", {0.5}, "0,5"},
        PrintfCase{"%x", {255}, "FF"},
        PrintfCase{"%1:s-%0:s", {QStringLiteral("a"), QStringLiteral("b")}, "b-a"},
        PrintfCase{"%.2s", {QStringLiteral("abc")}, "ab"}));

// In turn: an argument too few, a fraction for %d, text for %f, an unknown directive and a lone
// percent sign at the end. Nothing is converted to fit; 1.5 is not cut to 1.
TEST(PrintfPattern, BadDirectivesRaise)
{
    EXPECT_THROW(formatPrintf(QStringLiteral("%d %d"), QVariantList{1}), FeroltException);
    EXPECT_THROW(formatPrintf(QStringLiteral("%d"), QVariantList{1.5}), FeroltException);
    EXPECT_THROW(formatPrintf(QStringLiteral("%f"), QVariantList{QStringLiteral("x")}), FeroltException);
    EXPECT_THROW(formatPrintf(QStringLiteral("%q"), QVariantList{1}), FeroltException);
    EXPECT_THROW(formatPrintf(QStringLiteral("100%"), QVariantList{}), FeroltException);
}

TEST(PrintfPattern, EscapedUserTextStaysLiteral)
{
    // Unescaped, the %d in the user's text would ask for a second argument and raise.
    const QString pattern = QStringLiteral("%2.2f ") + escapePercent(QStringLiteral("%d-Satz"));
    EXPECT_EQ(formatPrintf(pattern, 1.0), QStringLiteral("1,00 %d-Satz"));
}

TEST(ParseDecimal, ReadsTypedNumbersAsGermanDoes)
{
    // A lone point groups thousands only with one to three digits before it, not a lone 0, and
    // exactly three behind: 12.500 is 12500, but 1234.567 keeps its fraction. With a comma or
    // several points the groups must be complete, so 1.00,5 is refused. Outer blanks are ignored,
    // inner ones are not.
    struct { const char *text; bool ok; double value; } cases[] = {
        {"5", true, 5.0}, {"5.5", true, 5.5}, {"5,5", true, 5.5}, {"1.234,5", true, 1234.5},
        {" -2.25 ", true, -2.25}, {"", false, 0.0}, {"abc", false, 0.0}, {"5 EUR", false, 0.0},
        // grouping points in groups of three are thousands, with or without the decimal comma
        {"1.000", true, 1000.0}, {"12.500", true, 12500.0}, {"1.000,50", true, 1000.5},
        {"1.234.567", true, 1234567.0}, {"-1.000", true, -1000.0}, {"1.234.567,891", true, 1234567.891},
        {"123.456", true, 123456.0}, {"123.456,5", true, 123456.5}, {"1234.567", true, 1234.567},
        {",5", true, 0.5}, {".5", true, 0.5}, {"5,", true, 5.0}, {",", false, 0.0},
        // a point with other than three digits behind it, or behind a lone 0, is the decimal point
        {"1,5", true, 1.5}, {"2.5", true, 2.5}, {"2.50", true, 2.5}, {"1.5", true, 1.5},
        {"1.2345", true, 1.2345}, {"0.125", true, 0.125}, {"-3", true, -3.0}, {"+4", true, 4.0},
        // mixed or broken groups are refused
        {"1.2.3", false, 0.0}, {"1,000.50", false, 0.0}, {"1.00,5", false, 0.0}, {"12.34.567", false, 0.0},
        {"1,5,0", false, 0.0}, {"1.0000,5", false, 0.0}, {"-", false, 0.0}, {".", false, 0.0},
        {"1e3", false, 0.0}, {"- 3", false, 0.0}, {"1 000", false, 0.0},
    };
    for (const auto &c : cases) {
        // Starts as the opposite of the expected flag, so a parser that never sets it fails the
        // check below.
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(parseDecimal(QString::fromUtf8(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(ParseDecimal, StoredTextKeepsItsPoint)
{
    // Here a point is the decimal sign and a comma is read as one too: 1,000 is 1, where the typed
    // 1.000 above is 1000. Exponents are accepted, which parseDecimal refuses.
    struct { const char *text; bool ok; double value; } cases[] = {
        {"2.125", true, 2.125}, {"1000.5", true, 1000.5}, {"19", true, 19.0}, {"1e-05", true, 1e-05},
        {"5,5", true, 5.5}, {"1,000", true, 1.0}, {"", false, 0.0}, {"x", false, 0.0},
    };
    for (const auto &c : cases) {
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(parseStoredDecimal(QString::fromUtf8(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

} // namespace
