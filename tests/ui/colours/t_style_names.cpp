/*
 * Checks the functions that turn a style name into an enumeration value by comparing the number
 * they give with a literal. Tables of names and expected numbers run through one template helper,
 * so adding a case means adding a table entry. Font styles give a set of flags instead of a single
 * value and therefore have their own table and loop. Names outside an enumeration stand beside the
 * valid ones, because the value they fall back to differs from function to function.
 */
#include "ui/colours/StyleNames.h"

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char *text;
    int expected;
};

// E is deduced from the function passed in, so one helper serves all the enumerations. The numbers
// are ordinals: inserting or reordering an enumerator fails here even though the names still
// convert.
template <class E>
void expectCases(E (*conversion)(const QString &), std::initializer_list<NameCase> cases)
{
    // A failing entry does not stop the ones after it, and the quotes in the message make leading
    // and trailing blanks visible.
    for (const NameCase &c : cases)
        EXPECT_EQ(int(conversion(QString::fromLatin1(c.text))), c.expected) << "'" << c.text << "'";
}

TEST(StyleNames, NamesIgnoreCaseButNotBlanks)
{
    expectCases(TextZucxEditBorderStyle, {{"ebsFlat", 3}, {"EBSFLAT", 3}, {"ebsflat", 3}, {"eBsFlAt", 3}, {"ebsOffice11", 6},
                                          {"ebsFlat ", 0}, {" ebsFlat", 0}, {"", 0}});
    expectCases(TextZucxEditButtonStyle, {{"btsDefault", 0}, {"btsHotFlat", 4}, {"btsOffice11", 6}, {"x", 0}});
    expectCases(TextZucxEditPopupBorderStyle, {{"epbsFrame3D", 2}, {"epbsFlat", 3}, {"", 0}});
    expectCases(TextZuFrameStyleEx, {{"fsnone", 0}, {"fsFlatRounded", 11}, {"fsButtonUp", 7}, {"?", 0}});
}

TEST(StyleNames, EachConversionFollowsItsOwnEnumerationAndDefault)
{
    // The shape and the pager order their directions horizontal first, the menu styler the other way.
    expectCases(TextZuAdvShapeGradientDirection, {{"gdHorizontal", 0}, {"gdVertical", 1}, {"", 0}});
    expectCases(TextZuAdvOfficePagerGradientDirection, {{"gdHorizontal", 0}, {"gdVertical", 1}, {"gdDiagonal", 0}});
    // An unknown name means horizontal here as it does in the two tables above, but the number is
    // 1 instead of 0.
    expectCases(TextZuMenuGradientDirection, {{"gdHorizontal", 1}, {"gdVertical", 0}, {"", 1}});
    // dirNone has no name: a name outside the table gives it.
    expectCases(TextZucxDirection, {{"dirLeft", 1}, {"dirDown", 4}, {"dirNone", 0}, {"", 0}});
    // "None" is a name of its own with the value 0, while a name outside the table gives 3, so the
    // two must not be merged.
    expectCases(TextZuFillRoundingType, {{"None", 0}, {"right", 5}, {"", 3}, {"Rund", 3}});
    // "Angel" and "Angle" are two different names with the values 6 and 2; the fallback equals
    // "Angle".
    expectCases(TextZuAdvGradientType, {{"Angel", 6}, {"Angle", 2}, {"Solid", 0}, {"None", 10}, {"", 2}});
    expectCases(TextZuPenStyle, {{"psClear", 5}, {"psAlternate", 8}, {"", 0}});
    expectCases(TextZuGDIPGradient, {{"ggDiagonalBackward", 3}, {"ggRadial", 0}, {"gg", 0}});
    expectCases(TextZucxControlBorderStyle, {{"cxcbsNone", 0}, {"cxcbsDefault", 1}, {"", 1}});
    expectCases(TextZuRzVisualStyle, {{"vsClassic", 0}, {"vsWinXP", 1}, {"", 2}});
    expectCases(TextZuRzGradientColorStyle, {{"gcsSystem", 0}, {"gcsMSOffice", 1}, {"", 2}});
    expectCases(TextZuRzGradientDirection, {{"gdDiagonalUp", 0}, {"gdBigSquareBox", 9}, {"", 5}});
    expectCases(TextZuBackgroundPosition, {{"bpTopLeft", 0}, {"bpXY", 9}, {"", 8}});
    expectCases(TextZuMenuGradientType, {{"gtLeft", 0}, {"gtRight", 1}, {"", 2}});
    expectCases(TextZuSideBarVisibleIn, {{"viAnyLevel", 2}, {"", 0}});
    expectCases(TextZuAlignment, {{"taCenter", 2}, {"taRightJustify", 1}, {"", 0}});
    expectCases(TextZuMenuDirection, {{"dUpToDown", 1}, {"", 0}});
    expectCases(TextZuFantasyStyle, {{"fsArctic", 0}, {"fsWhidbey", 9}, {"", 10}});
}

TEST(StyleNames, HatchStylesSkipTheTwoUnacceptedNames)
{
    // The two names that fall back to 0 still keep their places in the numbering: 38 stays free
    // between HatchStyleWave (37) and HatchStyleHorizontalBrick (39), and 48 between
    // HatchStyleSphere (47) and HatchStyleSmallCheckerBoard (49).
    expectCases(TextZuHatchStyle, {{"HatchStyleHorizontal", 0}, {"HatchStyleVertical", 1}, {"HatchStyle05Percent", 6},
                                   {"HatchStyleWave", 37}, {"HatchStyleDiagonalBrick", 0}, {"HatchStyleHorizontalBrick", 39},
                                   {"HatchStyleSphere", 47}, {"HatchStyleSmallGrid", 0}, {"HatchStyleSmallCheckerBoard", 49},
                                   {"HatchStyleSolidDiamond", 52}, {"HatchStyleTotal", 53}, {"", 0}});
}

TEST(StyleNames, FontStyles)
{
    using S = TFontStyle;
    // Unknown and empty parts add nothing and leave the other parts in force. Blanks around a
    // comma list are dropped, but a single name with a blank before or after it gives the empty
    // set.
    const struct
    {
        const char *text;
        TFontStyles expected;
    } cases[] = {
        {"fsBold", S::fsBold},
        {"FSITALIC", S::fsItalic},
        {"fsBold,fsItalic", S::fsBold | S::fsItalic},
        {"fsBold, fsItalic", S::fsBold}, // the second part begins with a blank
        {"fsBold,fsStrikeOut,fsUnderline", S::fsBold | S::fsStrikeOut | S::fsUnderline},
        {"fsBold,,", S::fsBold},
        {" fsBold,fsItalic ", S::fsBold | S::fsItalic}, // the whole text is trimmed before it is split
        {",", {}},
        {"   ", {}},
        {"", {}},
        {" fsBold", {}},
        {"fsBold ", {}},
        {"fsFett,fsUnderline", S::fsUnderline},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextZuFontStyles(QString::fromLatin1(c.text)), c.expected) << "'" << c.text << "'";
}

} // namespace
