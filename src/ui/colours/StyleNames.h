#pragma once

// The enumerated style properties a colour file writes as names, and the conversions from a name
// to the enumeration's value. Names are compared ignoring ASCII case and are never trimmed.

#include <QFlags>
#include <QString>

enum class TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

enum class TcxEditBorderStyle { ebsNone, ebsSingle, ebsThick, ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11 };
enum class TcxEditButtonStyle { btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat, btsOffice11 };
enum class TcxDirection { dirNone, dirLeft, dirRight, dirUp, dirDown };
// Gradient direction of the shape brush and of the pager's tab background.
enum class TAdvShapeGradientDirection { gdHorizontal, gdVertical };
enum class TAdvOfficePagerGradientDirection { gdHorizontal, gdVertical };
enum class TcxEditPopupBorderStyle { epbsDefault, epbsSingle, epbsFrame3D, epbsFlat };
enum class TFillRoundingType { None, Top, Bottom, Both, Left, Right };
enum class TAdvGradientType { Solid, Radial, Vertical, Horizontal, ForwardDiagonal, BackwardDiagonal, Angel, Hatch, Path, Texture, None };
// The 54 hatch styles, HatchStyleHorizontal (0) to HatchStyleTotal (53).
enum class HatchStyle : int {};
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum class TGDIPGradient { ggRadial, ggVertical, ggDiagonalForward, ggDiagonalBackward };
enum class TcxControlBorderStyle { cxcbsNone, cxcbsDefault };
enum class TFrameStyleEx { fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp, fsStatus, fsPopup, fsFlatBold, fsFlatRounded };
enum class TRzVisualStyle { vsClassic, vsWinXP, vsGradient };
enum class TRzGradientColorStyle { gcsSystem, gcsMSOffice, gcsCustom };
enum class TRzGradientDirection { gdDiagonalUp, gdDiagonalDown, gdHorizontalEnd, gdHorizontalCenter, gdHorizontalBox, gdVerticalEnd, gdVerticalCenter, gdVerticalBox, gdSquareBox, gdBigSquareBox };
enum class TBackgroundPosition { bpTopLeft, bpTopRight, bpBottomLeft, bpBottomRight, bpTopCenter, bpBottomCenter, bpTiled, bpStretched, bpCenter, bpXY };
enum class TMenuGradientType { gtLeft, gtRight, gtBoth };
enum class TSideBarVisibleIn { viFirstVisible, viFirstLevel, viAnyLevel };
// The menu styler orders its gradient directions the other way round than the shape and pager.
enum class TMenuGradientDirection { gdVertical, gdHorizontal };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TMenuDirection { dDownToUp, dUpToDown };
enum class TFantasyStyle { fsArctic, fsAquaBlue, fsChocolate, fsMacOS, fsSilverFox, fsSoftSand, fsTerminalGreen, fsTextured, fsWindowsClassic, fsWhidbey, fsCustom };

// A name outside a conversion's names gives its default; the conversions without one of their
// own give the enumeration's first member.
TFontStyles TextZuFontStyles(const QString &text);
TcxEditBorderStyle TextZucxEditBorderStyle(const QString &text);
TcxEditButtonStyle TextZucxEditButtonStyle(const QString &text);
TcxDirection TextZucxDirection(const QString &text);
TAdvShapeGradientDirection TextZuAdvShapeGradientDirection(const QString &text);
TAdvOfficePagerGradientDirection TextZuAdvOfficePagerGradientDirection(const QString &text);
TcxEditPopupBorderStyle TextZucxEditPopupBorderStyle(const QString &text);
TFillRoundingType TextZuFillRoundingType(const QString &text);
TAdvGradientType TextZuAdvGradientType(const QString &text);
HatchStyle TextZuHatchStyle(const QString &text);
TPenStyle TextZuPenStyle(const QString &text);
TGDIPGradient TextZuGDIPGradient(const QString &text);
TcxControlBorderStyle TextZucxControlBorderStyle(const QString &text);
TFrameStyleEx TextZuFrameStyleEx(const QString &text);
TRzVisualStyle TextZuRzVisualStyle(const QString &text);
TRzGradientColorStyle TextZuRzGradientColorStyle(const QString &text);
TRzGradientDirection TextZuRzGradientDirection(const QString &text);
TBackgroundPosition TextZuBackgroundPosition(const QString &text);
TMenuGradientType TextZuMenuGradientType(const QString &text);
TSideBarVisibleIn TextZuSideBarVisibleIn(const QString &text);
TMenuGradientDirection TextZuMenuGradientDirection(const QString &text);
TAlignment TextZuAlignment(const QString &text);
TMenuDirection TextZuMenuDirection(const QString &text);
TFantasyStyle TextZuFantasyStyle(const QString &text);
