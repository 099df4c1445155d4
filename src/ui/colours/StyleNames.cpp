/*
 * Converts the names found in colour files into enumeration values. Nearly all functions hand a
 * list of names to named, which looks up the position without regard to ASCII case and casts it to
 * the enumeration; the order of each list is therefore the mapping itself. A text that matches
 * nothing raises no error but yields the fallback, which is position 0 unless a function passes
 * another. Font styles and TcxDirection call nameIndex directly, since they must tell a miss from
 * the first name.
 */
#include "StyleNames.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AsciiCase.h"

#include <QStringList>
#include <initializer_list>

namespace {

// Position of the name in the list (the enumeration's order), or the fallback. A null entry holds
// the place of a member that has no accepted name.
int nameIndex(const QString &text, std::initializer_list<const char *> names, int fallback)
{
    int i = 0;
    for (const char *name : names) {
        // The null test comes first, so a place holder is never compared.
        if (name && equalsIgnoringAsciiCase(text, QLatin1String(name)))
            return i;
        // Counts null entries too, which keeps later names in place: in the hatch list
        // HatchStyleHorizontalBrick gets 39 because the null entry before it takes up 38.
        ++i;
    }
    return fallback;
}

// The cast is unchecked. A name inserted or moved in a list shifts the values of those after it,
// so lists and enumerations have to change together.
template <class E>
E named(const QString &text, std::initializer_list<const char *> names, int fallback = 0)
{
    return E(nameIndex(text, names, fallback));
}

TFontStyles singleFontStyle(const QString &text)
{
    // The fallback is -1 because 0 already means fsBold; an unknown name must add no style.
    switch (nameIndex(text, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, -1)) {
    case 0: return TFontStyle::fsBold;
    case 1: return TFontStyle::fsItalic;
    case 2: return TFontStyle::fsUnderline;
    case 3: return TFontStyle::fsStrikeOut;
    default: return {};
    }
}

} // namespace

TFontStyles TextZuFontStyles(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Without a comma the text is looked up as passed, not in its trimmed form.
    if (!text.contains(QLatin1Char(',')))
        return singleFontStyle(text);
    // The parts are not trimmed: "fsBold, fsItalic" is bold only.
    TFontStyles styles;
    // Unknown parts add nothing: "fsBold,fsUnderline" gives both flags, "fsBold,abc" gives bold
    // alone.
    for (const QString &part : trimmed.split(QLatin1Char(',')))
        styles |= singleFontStyle(part);
    return styles;
}

// An unknown name gives ebsNone, the first in the list, so it cannot be told apart from an
// explicit "ebsNone".
TcxEditBorderStyle TextZucxEditBorderStyle(const QString &text)
{
    return named<TcxEditBorderStyle>(text, {"ebsNone", "ebsSingle", "ebsThick", "ebsFlat", "ebs3D", "ebsUltraFlat", "ebsOffice11"});
}

TcxEditButtonStyle TextZucxEditButtonStyle(const QString &text)
{
    return named<TcxEditButtonStyle>(text, {"btsDefault", "bts3D", "btsFlat", "btsSimple", "btsHotFlat", "btsUltraFlat", "btsOffice11"});
}

TcxDirection TextZucxDirection(const QString &text)
{
    // dirNone (0) has no name in the files.
    const int i = nameIndex(text, {"dirLeft", "dirRight", "dirUp", "dirDown"}, -1);
    // Shifts the positions past dirNone: "dirLeft" is found at 0 and becomes 1, while a miss at -1
    // becomes 0, which is dirNone.
    return TcxDirection(i + 1);
}

// gdHorizontal is 0 here, whereas TextZuMenuGradientDirection has gdVertical at 0; the lists are
// not interchangeable although they share their names.
TAdvShapeGradientDirection TextZuAdvShapeGradientDirection(const QString &text)
{
    return named<TAdvShapeGradientDirection>(text, {"gdHorizontal", "gdVertical"});
}

TAdvOfficePagerGradientDirection TextZuAdvOfficePagerGradientDirection(const QString &text)
{
    return named<TAdvOfficePagerGradientDirection>(text, {"gdHorizontal", "gdVertical"});
}

TcxEditPopupBorderStyle TextZucxEditPopupBorderStyle(const QString &text)
{
    return named<TcxEditPopupBorderStyle>(text, {"epbsDefault", "epbsSingle", "epbsFrame3D", "epbsFlat"});
}

// Fallback 3 is "Both", so an unknown or empty text does not mean "None", which has to be written
// out.
TFillRoundingType TextZuFillRoundingType(const QString &text)
{
    return named<TFillRoundingType>(text, {"None", "Top", "Bottom", "Both", "Left", "Right"}, 3);
}

// Fallback 2 is "Vertical". "None" stands last, at position 10, and is likewise reached just by
// its name.
TAdvGradientType TextZuAdvGradientType(const QString &text)
{
    return named<TAdvGradientType>(text, {"Solid", "Radial", "Vertical", "Horizontal", "ForwardDiagonal", "BackwardDiagonal",
                                          "Angel", "Hatch", "Path", "Texture", "None"},
                                   2);
}

// A miss gives position 0, HatchStyleHorizontal, and so does a name whose place is held by a null
// entry.
HatchStyle TextZuHatchStyle(const QString &text)
{
    // DiagonalBrick (38) and SmallGrid (48) hold a place but are not accepted.
    return named<HatchStyle>(
        text, {"HatchStyleHorizontal", "HatchStyleVertical", "HatchStyleForwardDiagonal", "HatchStyleBackwardDiagonal",
               "HatchStyleCross", "HatchStyleDiagonalCross", "HatchStyle05Percent", "HatchStyle10Percent",
               "HatchStyle20Percent", "HatchStyle25Percent", "HatchStyle30Percent", "HatchStyle40Percent",
               "HatchStyle50Percent", "HatchStyle60Percent", "HatchStyle70Percent", "HatchStyle75Percent",
               "HatchStyle80Percent", "HatchStyle90Percent", "HatchStyleLightDownwardDiagonal",
               "HatchStyleLightUpwardDiagonal", "HatchStyleDarkDownwardDiagonal", "HatchStyleDarkUpwardDiagonal",
               "HatchStyleWideDownwardDiagonal", "HatchStyleWideUpwardDiagonal", "HatchStyleLightVertical",
               "HatchStyleLightHorizontal", "HatchStyleNarrowVertical", "HatchStyleNarrowHorizontal",
               "HatchStyleDarkVertical", "HatchStyleDarkHorizontal", "HatchStyleDashedDownwardDiagonal",
               "HatchStyleDashedUpwardDiagonal", "HatchStyleDashedHorizontal", "HatchStyleDashedVertical",
               "HatchStyleSmallConfetti", "HatchStyleLargeConfetti", "HatchStyleZigZag", "HatchStyleWave", nullptr,
               "HatchStyleHorizontalBrick", "HatchStyleWeave", "HatchStylePlaid", "HatchStyleDivot",
               "HatchStyleDottedGrid", "HatchStyleDottedDiamond", "HatchStyleShingle", "HatchStyleTrellis",
               "HatchStyleSphere", nullptr, "HatchStyleSmallCheckerBoard", "HatchStyleLargeCheckerBoard",
               "HatchStyleOutlinedDiamond", "HatchStyleSolidDiamond", "HatchStyleTotal"});
}

// Unknown text gives psSolid, a visible line; to get psClear the text has to name it.
TPenStyle TextZuPenStyle(const QString &text)
{
    return named<TPenStyle>(text, {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame",
                                   "psUserStyle", "psAlternate"});
}

TGDIPGradient TextZuGDIPGradient(const QString &text)
{
    return named<TGDIPGradient>(text, {"ggRadial", "ggVertical", "ggDiagonalForward", "ggDiagonalBackward"});
}

// Fallback 1 is cxcbsDefault, so just the text "cxcbsNone" leads to the first value.
TcxControlBorderStyle TextZucxControlBorderStyle(const QString &text)
{
    return named<TcxControlBorderStyle>(text, {"cxcbsNone", "cxcbsDefault"}, 1);
}

// Some names here begin with "fs" like the font styles, but the lists are separate: "fsBold"
// matches nothing in this one and gives fsNone.
TFrameStyleEx TextZuFrameStyleEx(const QString &text)
{
    return named<TFrameStyleEx>(text, {"fsNone", "fsFlat", "fsGroove", "fsBump", "fsLowered", "fsButtonDown", "fsRaised",
                                       "fsButtonUp", "fsStatus", "fsPopup", "fsFlatBold", "fsFlatRounded"});
}

// Fallback 2 is vsGradient, the last name in the list.
TRzVisualStyle TextZuRzVisualStyle(const QString &text)
{
    return named<TRzVisualStyle>(text, {"vsClassic", "vsWinXP", "vsGradient"}, 2);
}

// Fallback 2 is gcsCustom, not the system colours at position 0.
TRzGradientColorStyle TextZuRzGradientColorStyle(const QString &text)
{
    return named<TRzGradientColorStyle>(text, {"gcsSystem", "gcsMSOffice", "gcsCustom"}, 2);
}

// Fallback 5 is gdVerticalEnd. The number counts places in the list, so it has to move along if
// names are put in before it.
TRzGradientDirection TextZuRzGradientDirection(const QString &text)
{
    return named<TRzGradientDirection>(text, {"gdDiagonalUp", "gdDiagonalDown", "gdHorizontalEnd", "gdHorizontalCenter",
                                              "gdHorizontalBox", "gdVerticalEnd", "gdVerticalCenter", "gdVerticalBox",
                                              "gdSquareBox", "gdBigSquareBox"},
                                       5);
}

// Fallback 8 is bpCenter; bpTopLeft at 0 needs its name in the text.
TBackgroundPosition TextZuBackgroundPosition(const QString &text)
{
    return named<TBackgroundPosition>(text, {"bpTopLeft", "bpTopRight", "bpBottomLeft", "bpBottomRight", "bpTopCenter",
                                             "bpBottomCenter", "bpTiled", "bpStretched", "bpCenter", "bpXY"},
                                      8);
}

TMenuGradientType TextZuMenuGradientType(const QString &text)
{
    return named<TMenuGradientType>(text, {"gtLeft", "gtRight", "gtBoth"}, 2);
}

TSideBarVisibleIn TextZuSideBarVisibleIn(const QString &text)
{
    return named<TSideBarVisibleIn>(text, {"viFirstVisible", "viFirstLevel", "viAnyLevel"});
}

// Here the order is vertical first, and fallback 1 is gdHorizontal.
TMenuGradientDirection TextZuMenuGradientDirection(const QString &text)
{
    return named<TMenuGradientDirection>(text, {"gdVertical", "gdHorizontal"}, 1);
}

TAlignment TextZuAlignment(const QString &text)
{
    return named<TAlignment>(text, {"taLeftJustify", "taRightJustify", "taCenter"});
}

TMenuDirection TextZuMenuDirection(const QString &text)
{
    return named<TMenuDirection>(text, {"dDownToUp", "dUpToDown"});
}

// Fallback 10 is fsCustom, the last entry, so an unknown style name does not select one of the ten
// named looks before it.
TFantasyStyle TextZuFantasyStyle(const QString &text)
{
    return named<TFantasyStyle>(text, {"fsArctic", "fsAquaBlue", "fsChocolate", "fsMacOS", "fsSilverFox", "fsSoftSand",
                                       "fsTerminalGreen", "fsTextured", "fsWindowsClassic", "fsWhidbey", "fsCustom"},
                                10);
}
