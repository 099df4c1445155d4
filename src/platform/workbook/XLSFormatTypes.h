#pragma once

// Vocabulary of cell formats, fonts and page setup; each ordinal is the BIFF8 code.
namespace xls {

enum TCellHAlignment {
    xlHAlignGeneral, xlHAlignLeft, xlHAlignCenter, xlHAlignRight, xlHAlignFill, xlHAlignJustify,
    xlHAlignCenterAcrossSelection
};

enum TCellVAlignment { xlVAlignTop, xlVAlignCenter, xlVAlignBottom, xlVAlignJustify };

enum TCellBorderIndex { xlBorderLeft, xlBorderRight, xlBorderTop, xlBorderBottom, xlBorderAll };

enum TXLBorderStyle {
    bsNone, bsThin, bsMedium, bsDashed, bsDotted, bsThick, bsDouble, bsHair, bsMediumDashed, bsDashDot,
    bsMediumDashDot, bsDashDotDot, bsMediumDashDotDot, bsSlantedDashDot
};

enum TXLPattern {
    xlPatternNone, xlPatternSolid, xlPatternGray50, xlPatternGray75, xlPatternGray25, xlPatternHorizontal,
    xlPatternVertical, xlPatternDown, xlPatternUp, xlPatternCrissCross, xlPatternChecker,
    xlPatternLightHorizontal, xlPatternLightVertical, xlPatternLightDown, xlPatternLightUp, xlPatternGrid,
    xlPatternSemiGray75, xlPatternGray16, xlPatternGray8
};

enum TXLFontUnderlineStyle {
    xlFontUnderlineNone, xlFontUnderlineSingle, xlFontUnderlineDouble, xlFontUnderlineSingleAcc,
    xlFontUnderlineDoubleAcc
};

enum TXLFontSSStyle { xlFontSSNone, xlFontSSSuper, xlFontSSSub };

enum TXLSPageOrientation { xlLandscape, xlPortrait };
enum TXLSPrintOrder { xlDownOver, xlOverDown };

enum TXLPaperSize {
    xlPaperDefault, xlPaperLetter, xlPaperLetterSmall, xlPaperTabloid, xlPaperLedger, xlPaperLegal,
    xlPaperStatement, xlPaperExecutive, xlPaperA3, xlPaperA4, xlPaperA4Small, xlPaperA5, xlPaperB4, xlPaperB5,
    xlPaperFolio, xlPaperQuarto, xlPaper10x14, xlPaper11x17, xlPaperNote, xlPaperEnvelope9, xlPaperEnvelope10,
    xlPaperEnvelope11, xlPaperEnvelope12, xlPaperEnvelope14, xlPaperCsheet, xlPaperDsheet, xlPaperEsheet,
    xlPaperEnvelopeDL, xlPaperEnvelopeC3, xlPaperEnvelopeC4, xlPaperEnvelopeC5, xlPaperEnvelopeC6,
    xlPaperEnvelopeC65, xlPaperEnvelopeB4, xlPaperEnvelopeB5, xlPaperEnvelopeB6, xlPaperEnvelopeItaly,
    xlPaperEnvelopeMonarch, xlPaperEnvelopePersonal, xlPaperFanfoldUS, xlPaperFanfoldStdGerman,
    xlPaperFanfoldLegalGerman
};

// Palette position 1..56, 57 automatic text colour, 58 window background.
using TXLColorIndex = int;
constexpr TXLColorIndex xlColorAutomaticText = 57;
constexpr TXLColorIndex xlColorAutomaticBackground = 58;

} // namespace xls
