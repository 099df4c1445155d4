/*
 * Holds the values of a colour scheme as plain data, with no behaviour but comparison. Parts such
 * as fonts, pens, fills and menu sections are records without Tag or ClassName, nested by value in
 * the records of the component kinds, which end with those two fields. Copying a record therefore
 * copies all its parts. Comparison is defaulted throughout, so it descends into nested parts,
 * includes Tag and ClassName, and picks up a newly added field by itself. Colours start at 0,
 * which is black and not clNone (0x1FFFFFFF).
 */
#pragma once

// The item records of the colour scheme: one record type per themed component kind, filled from
// the colour file and copied onto components by Tag. Colours are colour values as the files write
// them (0x00BBGGRR, or a system-colour constant 0xFF0000nn, clNone, clDefault).

#include "StyleNames.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"

#include <QString>
#include <cstdint>

// Nested wherever a kind holds a whole font. Several kinds spell their font out in single fields
// instead, so a field added here does not reach those.
struct TFontItem
{
    TColor Color = 0, ColorDisabled = 0;
    QString Name;
    // Size and Height describe the same extent in two units: at 96 pixels per inch, 9 points are a
    // character height of 12 pixels, written as -12. Nothing in the record keeps the two in step,
    // so code that changes one has to see to the other.
    int Size = 0;   // points
    int Height = 0; // pixels, negative for the character height
    TFontStyles Style;
    bool operator==(const TFontItem &) const = default;
};

// The full style of an edit control in its normal state; TcxEditStyleControllerItem pairs it with
// the shorter TItemStyleSpecial for the other states.
struct TItemStyle
{
    TColor BorderColor = 0;
    // Kept as text, not converted to an enumeration, so comparison is by exact spelling: two names
    // that differ only in case make the records unequal.
    QString BorderStyle, ButtonStyle;
    TColor Color = 0, Font_Color = 0;
    QString Font_Name;
    int Font_Size = 0, Font_Height = 0;
    QString Font_Style;
    bool Gradient = false;
    QString GradientDirection;
    bool HotTrack = false;
    QString PopupBorderStyle;
    bool Shadow = false;
    // Separate from Font_Color above. The record stores both and sets no precedence between them.
    TColor TextColor = 0;
    bool TransparentBorder = false;
    bool operator==(const TItemStyle &) const = default;
};

// Its five fields have the names and types of their counterparts in TItemStyle, but the types are
// unrelated, so values must be copied field by field.
struct TItemStyleSpecial
{
    TColor BorderColor = 0;
    QString BorderStyle, ButtonStyle;
    TColor Color = 0, TextColor = 0;
    bool operator==(const TItemStyleSpecial &) const = default;
};

struct TItemPen
{
    TColor Color = 0, ColorDisabled = 0;
    // The empty braces value-initialise the member. Without them a fresh record could hold an
    // indeterminate style, and comparing two fresh records would read it.
    TPenStyle Style{};
    int Width = 0;
    bool operator==(const TItemPen &) const = default;
};

struct TItemBrush
{
    TColor Color = 0, ColorDisabled = 0;
    TAdvShapeGradientDirection Direction{};
    // The pen has colours of its own, so a shape carries both Brush.Color and Brush.Pen.Color,
    // each with a disabled counterpart.
    TItemPen Pen;
    int Steps = 0;
    TColor URLColor = 0, URLColorDisabled = 0;
    bool operator==(const TItemBrush &) const = default;
};

// Holds two fonts in two forms: the caption font in single fields with its style as text, the
// other as a TFontItem with its style as a set. One cannot be assigned to the other; the style
// needs converting.
struct TRzGroupItem
{
    TColor BorderColor = 0, BorderColorDisabled = 0, CaptionColor = 0, CaptionColorDisabled = 0, CaptionColorStart = 0,
           CaptionColorStartDisabled = 0, CaptionColorStop = 0, CaptionColorStopDisabled = 0, CaptionFont_Color = 0;
    QString CaptionFont_Name;
    int CaptionFont_Size = 0, CaptionFont_Height = 0;
    QString CaptionFont_Style;
    TColor CaptionHotColor = 0, Color = 0, ColorDisabled = 0, SelectionColor = 0, SelectionShadowColor = 0,
           SelectionFrameColor = 0;
    TFontItem Font;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TRzGroupItem &) const = default;
};

// Every colour but Font_Color has a disabled counterpart.
struct TRzGroupBoxItem
{
    TColor Color = 0, ColorDisabled = 0, GradientColorStart = 0, GradientColorStartDisabled = 0, GradientColorStop = 0,
           GradientColorStopDisabled = 0, BorderColor = 0, BorderColorDisabled = 0, FlatColor = 0, FlatColorDisabled = 0,
           Font_Color = 0;
    QString Font_Name;
    int Font_Size = 0, Font_Height = 0;
    QString Font_Style;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TRzGroupBoxItem &) const = default;
};

// The font here has a name and sizes only; this record has no field for its colour or style.
struct TRzPageControlItem
{
    TColor Color = 0, ColorDisabled = 0, BackgroundColor = 0, BackgroundColorDisabled = 0, FlatColor = 0,
           FlatColorDisabled = 0;
    QString Font_Name;
    int Font_Size = 0, Font_Height = 0;
    bool ShowFullFrame = false, ShowCardFrame = false;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TRzPageControlItem &) const = default;
};

// Eleven colours, each directly followed by its disabled counterpart. Keep the pairs together when
// adding one, as the names alone link them.
struct TRzSplitterItem
{
    TColor Color = 0, ColorDisabled = 0, FlatColor = 0, FlatColorDisabled = 0, BorderShadow = 0, BorderShadowDisabled = 0,
           LowerRightColor = 0, LowerRightColorDisabled = 0, UpperLeftColor = 0, UpperLeftColorDisabled = 0,
           GradientColorStart = 0, GradientColorStartDisabled = 0, GradientColorStop = 0, GradientColorStopDisabled = 0,
           HotSpotColor = 0, HotSpotColorDisabled = 0, HotSpotDotColor = 0, HotSpotDotColorDisabled = 0,
           HotSpotFrameColor = 0, HotSpotFrameColorDisabled = 0, HotSpotHighlight = 0, HotSpotHighlightDisabled = 0;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TRzSplitterItem &) const = default;
};

// The record of the thirteen kinds that carry only colours or label font sizes.
struct TBaseItem
{
    TColor Color = 0, ColorDisabled = 0;
    int Font_Size = 0, Font_Height = 0;
    int Tag = 0;
    // Several kinds share this record type, so this name is what tells them apart: without it, a
    // record of one kind would equal one of another with the same Tag and values.
    QString ClassName;
    bool operator==(const TBaseItem &) const = default;
};

// Only BackColor and the two border colours have a disabled counterpart; the font and the glow,
// shine and focus colours have a single value for all states.
struct TAdvGlassButtonFeroltItem
{
    TColor BackColor = 0, BackColorDisabled = 0, BackGroundSymbolColor = 0, FocusedColor = 0, Font_Color = 0;
    QString Font_Name;
    int Font_Size = 0, Font_Height = 0;
    QString Font_Style;
    TColor ForeColor = 0, GlowColor = 0, InnerBorderColor = 0, InnerBorderColorDisabled = 0, OuterBorderColor = 0,
           OuterBorderColorDisabled = 0, ShineColor = 0;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TAdvGlassButtonFeroltItem &) const = default;
};

// The font, gradient and shadow settings exist once, in Style. The disabled, focused and hot
// states can vary only borders, button style and the two colours.
struct TcxEditStyleControllerItem
{
    TItemStyle Style;
    TItemStyleSpecial StyleDisabled, StyleFocused, StyleHot;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TcxEditStyleControllerItem &) const = default;
};

// Carries no colours, just a name; the record neither opens nor checks anything under it.
struct TcxSkinItem
{
    QString DateiName;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TcxSkinItem &) const = default;
};

// Used by both smooth-control records below, so a change here alters the two alike.
struct TAdvFill
{
    TColor BorderColor = 0;
    // Eight bits and signed, unlike the other opacities, which are int. KeyReader::integer8()
    // stores 200 as -56; masking with 0xFF gives 200 again.
    std::int8_t BorderOpacity = 0;
    int BorderWidth = 0;
    TFillRoundingType BorderRoundingType{};
    int BorderRounding = 0;
    TColor ShadowColor = 0, ShadowColor_Disabled = 0;
    int ShadowSize = 0;
    // Two gradients, the background and its mirror, with a start and an end each. That makes four
    // colours, and each has a disabled counterpart.
    TColor BackgroundStartColor = 0, BackgroundStartColor_Disabled = 0, BackgroundEndColor = 0,
           BackgroundEndColor_Disabled = 0, BackgroundMirrorStartColor = 0, BackgroundMirrorStartColor_Disabled = 0,
           BackgroundMirrorEndColor = 0, BackgroundMirrorEndColor_Disabled = 0;
    // Plain integers without a range check, so 200 stays 200 here.
    int BackgroundStartOpacity = 0, BackgroundEndOpacity = 0, BackgroundMirrorStartOpacity = 0,
        BackgroundMirrorEndOpacity = 0, BackgroundAngel = 0;
    TAdvGradientType BackgroundGradientType{}, BackgroundMirrorGradientType{};
    HatchStyle BackgroundHatchStyle{}, BackgroundMirrorHatchStyle{};
    bool operator==(const TAdvFill &) const = default;
};

// The caption and its HTML form have separate fonts, each spelled out in five fields, with the
// style as a set and no disabled colour.
struct TAdvSmoothPanelItem
{
    TColor CaptionColorStart = 0, CaptionColorEnd = 0;
    QString CaptionFontName;
    int CaptionFontSize = 0, CaptionFontHeight = 0;
    TColor CaptionFontColor = 0;
    TFontStyles CaptionFontStyle;
    QString CaptionHTMLFontName;
    int CaptionHTMLFontSize = 0, CaptionHTMLFontHeight = 0;
    TColor CaptionHTMLFontColor = 0;
    TFontStyles CaptionHTMLFontStyle;
    TAdvFill Fill;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TAdvSmoothPanelItem &) const = default;
};

// Has the same layout of spelled-out fonts as the panel above, here for header and footer. The
// types are distinct, so only Fill can be assigned between them as a whole.
struct TAdvSmoothListBoxInstance
{
    QString HeaderCaptionFontName;
    int HeaderCaptionFontSize = 0, HeaderCaptionFontHeight = 0;
    TColor HeaderCaptionFontColor = 0;
    TFontStyles HeaderCaptionFontStyle;
    QString FooterCaptionFontName;
    int FooterCaptionFontSize = 0, FooterCaptionFontHeight = 0;
    TColor FooterCaptionFontColor = 0;
    TFontStyles FooterCaptionFontStyle;
    TAdvFill Fill;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TAdvSmoothListBoxInstance &) const = default;
};

// The font holds the same data as a TFontItem under other names: FontColorDisabled here is
// ColorDisabled there.
struct TJvWizardInteriorPageItem
{
    TColor Color = 0, Color_Disabled = 0;
    QString FontName;
    int FontSize = 0, FontHeight = 0;
    TColor FontColor = 0, FontColorDisabled = 0;
    TFontStyles FontStyle;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TJvWizardInteriorPageItem &) const = default;
};

// Two independent sets of colours: those of the brush with its pen, and the Appearance pair with
// its disabled counterparts. Setting one leaves the other unchanged.
struct TAdvShapeItem
{
    TItemBrush Brush;
    TColor Appearance_Color = 0, Appearance_ColorDisabled = 0, Appearance_ColorTo = 0, Appearance_ColorToDisabled = 0;
    QString FontName;
    int FontSize = 0, FontHeight = 0;
    TColor FontColor = 0;
    TFontStyles FontStyle;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TAdvShapeItem &) const = default;
};

// Serves twice, as a kind of its own and as a part of TAdvOfficePagerOfficeStylerItem, so a new
// field appears in both.
struct TAdvGlowButtonItem
{
    TFontItem Font;
    // Five states (normal, checked, disabled, down, hot) each have a border and four fill colours:
    // Color, ColorTo, ColorMirror and ColorMirrorTo with the state's name inserted. That is 5 + 5
    // x 4 = 25 colours, and the gradients below follow with 5 x 2 = 10.
    TColor BorderColor = 0, BorderColorChecked = 0, BorderColorDisabled = 0, BorderColorDown = 0, BorderColorHot = 0,
           Color = 0, ColorChecked = 0, ColorCheckedTo = 0, ColorDisabled = 0, ColorDisabledTo = 0, ColorDown = 0,
           ColorDownTo = 0, ColorHot = 0, ColorHotTo = 0, ColorMirror = 0, ColorMirrorChecked = 0,
           ColorMirrorCheckedTo = 0, ColorMirrorDisabled = 0, ColorMirrorDisabledTo = 0, ColorMirrorDown = 0,
           ColorMirrorDownTo = 0, ColorMirrorHot = 0, ColorMirrorHotTo = 0, ColorMirrorTo = 0, ColorTo = 0;
    TGDIPGradient Gradient{}, GradientChecked{}, GradientDisabled{}, GradientDown{}, GradientHot{}, GradientMirror{},
        GradientMirrorChecked{}, GradientMirrorDisabled{}, GradientMirrorDown{}, GradientMirrorHot{};
    bool SystemFont = false;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TAdvGlowButtonItem &) const = default;
};

// Apart from Steps, these are the fields a glow button has for its normal state, under the same
// names.
struct TVistaBackgroundItem
{
    TColor BorderColor = 0, Color = 0, ColorMirror = 0, ColorMirrorTo = 0, ColorTo = 0;
    TGDIPGradient Gradient{}, GradientMirror{};
    int Steps = 0;
    bool operator==(const TVistaBackgroundItem &) const = default;
};

struct TGradientBackgroundItem
{
    TColor Color = 0, ColorTo = 0;
    // A type of its own, distinct from the gradient directions of shapes, toolbars and menus, so
    // it needs its own name conversion.
    TAdvOfficePagerGradientDirection Direction{};
    int Steps = 0;
    bool operator==(const TGradientBackgroundItem &) const = default;
};

// Normal, disabled, hot and selected have full fills: 4 states x 4 colours = 16, and 4 x 2 = 8
// gradients. Down and selected-hot have only a border and a highlight colour.
struct TTabAppearanceItem
{
    TGradientBackgroundItem GradientBackground;
    TColor BorderColor = 0, BorderColorDisabled = 0, BorderColorDown = 0, BorderColorHot = 0, BorderColorSelected = 0,
           BorderColorSelectedHot = 0, Color = 0, ColorDisabled = 0, ColorDisabledTo = 0, ColorHot = 0, ColorHotTo = 0,
           ColorMirror = 0, ColorMirrorDisabled = 0, ColorMirrorDisabledTo = 0, ColorMirrorHot = 0, ColorMirrorHotTo = 0,
           ColorMirrorSelected = 0, ColorMirrorSelectedTo = 0, ColorMirrorTo = 0, ColorSelected = 0,
           ColorSelectedTo = 0, ColorTo = 0;
    TFontItem Font;
    TGDIPGradient Gradient{}, GradientDisabled{}, GradientHot{}, GradientMirror{}, GradientMirrorDisabled{},
        GradientMirrorHot{}, GradientMirrorSelected{}, GradientSelected{};
    TColor HighlightColor = 0, HighlightColorDown = 0, HighlightColorHot = 0, HighlightColorSelected = 0,
           HighlightColorSelectedHot = 0, ShadowColor = 0, TextColor = 0, TextColorDisabled = 0, TextColorHot = 0,
           TextColorSelected = 0;
    bool operator==(const TTabAppearanceItem &) const = default;
};

struct TAdvOfficePagerOfficeStylerItem
{
    TAdvGlowButtonItem AdvGlowButtonItem; // its font, Tag and ClassName have no key
    TVistaBackgroundItem VistaBackgroundItem;
    TTabAppearanceItem TabAppearanceItem;
    // This Tag identifies the record. AdvGlowButtonItem.Tag is a different field, left at its
    // default, and must not be used for matching.
    int Tag = 0;
    QString ClassName;
    bool operator==(const TAdvOfficePagerOfficeStylerItem &) const = default;
};

// Its only colours are the two inside Font.
struct TcxGridItem
{
    TcxControlBorderStyle BorderStyle{};
    TFontItem Font;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TcxGridItem &) const = default;
};

// Font.Color and TextColor stand side by side, each with a disabled counterpart, and may differ.
struct TcxStyleItem
{
    TColor Color = 0, ColorDisabled = 0;
    TFontItem Font;
    TColor TextColor = 0, TextColorDisabled = 0;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TcxStyleItem &) const = default;
};

struct TRzToolBarItem
{
    TColor BorderColor = 0;
    // Inner and outer frame share a type but are set independently.
    TFrameStyleEx BorderInner{}, BorderOuter{};
    TRzVisualStyle VisualStyle{};
    TFontItem Font;
    TColor FlatColor = 0;
    int FlatColorAdjustment = 0;
    TRzGradientColorStyle GradientColorStyle{};
    TColor GradientColorStart = 0, GradientColorStop = 0;
    TRzGradientDirection GradientDirection{};
    int Tag = 0;
    QString ClassName;
    bool operator==(const TRzToolBarItem &) const = default;
};

// Uses the gradient and visual style types of TRzToolBarItem, so one name conversion per type
// serves both records.
struct TRzToolButtonItem
{
    TRzGradientColorStyle GradientColorStyle{};
    TRzVisualStyle VisualStyle{};
    TColor Color = 0, SelectionColorStart = 0, SelectionColorStop = 0, SelectionFrameColor = 0;
    TFontItem Font;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TRzToolButtonItem &) const = default;
};

// One GradientDirection covers the normal, down and hover colours, whereas TAdvRootItem has a
// direction for each state.
struct TAdvButtonAppearance
{
    TColor BorderColor = 0;
    TFontItem CaptionFont;
    TColor Color = 0, ColorTo = 0, DownBorderColor = 0, DownColor = 0, DownColorTo = 0;
    TMenuGradientDirection GradientDirection{};
    TColor HoverBorderColor = 0, HoverColor = 0, HoverColorTo = 0;
    bool UseSystemFont = false;
    bool operator==(const TAdvButtonAppearance &) const = default;
};

// The bar, its check marks and its radio marks each have a colour pair and a gradient direction of
// their own.
struct TAdvIconBarItem
{
    TColor CheckBorder = 0, CheckColor = 0, CheckColorTo = 0;
    TMenuGradientDirection CheckGradientDirection{};
    TColor Color = 0, ColorTo = 0;
    TMenuGradientDirection GradientDirection{};
    TColor RadioBorder = 0, RadioColor = 0, RadioColorTo = 0;
    TMenuGradientDirection RadioGradientDirection{};
    TColor SeparatorColor = 0;
    int Size = 0;
    bool operator==(const TAdvIconBarItem &) const = default;
};

// Hover and selected have mirror colours and a text colour; the normal state has neither, and its
// only text colours are those in Font.
struct TAdvRootItem
{
    TColor Color = 0, ColorTo = 0;
    TFontItem Font;
    TMenuGradientDirection GradientDirection{};
    TColor HoverBorderColor = 0, HoverColor = 0, HoverColorMirror = 0, HoverColorMirrorTo = 0, HoverColorTo = 0;
    TMenuGradientDirection HoverGradientDirection{};
    TColor HoverTextColor = 0, SelectedBorderColor = 0, SelectedColor = 0, SelectedColorMirror = 0,
           SelectedColorMirrorTo = 0, SelectedColorTo = 0;
    TMenuGradientDirection SelectedGradientDirection{};
    TColor SelectedTextColor = 0;
    bool UseSystemFont = false;
    bool operator==(const TAdvRootItem &) const = default;
};

// Repeats the check and radio fields of TAdvIconBarItem under the same names. They are separate
// values, so a change to the icon bar's marks does not carry over to the selected item's.
struct TAdvSelectedItem
{
    TColor BorderColor = 0, CheckBorder = 0, CheckColor = 0, CheckColorTo = 0;
    TMenuGradientDirection CheckGradientDirection{};
    TColor Color = 0, ColorMirror = 0, ColorMirrorTo = 0, ColorTo = 0;
    TFontItem Font;
    TMenuGradientDirection GradientDirection{};
    TFontItem NotesFont;
    TColor RadioBorder = 0, RadioColor = 0, RadioColorTo = 0;
    TMenuGradientDirection RadioGradientDirection{};
    bool UseSystemFont = false;
    bool operator==(const TAdvSelectedItem &) const = default;
};

struct TAdvSeparatorItem
{
    TColor Color = 0, ColorTo = 0;
    TMenuGradientType GradientType{};
    int GradientWidth = 0, Margin = 0, Width = 0;
    bool operator==(const TAdvSeparatorItem &) const = default;
};

// Used for the menu itself and again inside TAdvSidebarItem; the two copies are independent.
struct TAdvBackgroundItem
{
    TColor Color = 0, ColorTo = 0;
    TMenuGradientDirection GradientDirection{};
    int MarginX = 0, MarginY = 0, OffsetX = 0, OffsetY = 0;
    TBackgroundPosition Position{};
    bool operator==(const TAdvBackgroundItem &) const = default;
};

struct TAdvSidebarItem
{
    TAlignment Alignment{};
    TAdvBackgroundItem Background;
    TColor BorderColor = 0;
    QString Caption;
    int Depth = 0;
    TMenuDirection Direction{};
    TFontItem Font;
    TColor ShadowColor = 0;
    int Size = 0;
    // The splitter fields from here on are those of TAdvSeparatorItem with a prefix, spelled out
    // singly, so a field added there has to be added here by hand if the splitter needs it.
    TColor SplitterColor = 0, SplitterColorTo = 0;
    TMenuGradientType SplitterGradientType{};
    int SplitterGradientWidth = 0, SplitterMargin = 0, SplitterWidth = 0;
    bool Visible = false;
    TSideBarVisibleIn VisibleIn{};
    bool operator==(const TAdvSidebarItem &) const = default;
};

// UseSystemFont occurs four times: here and in ButtonAppearance, RootItem and SelectedItem. Each
// flag is stored on its own, and setting this one does not change the nested three. The same holds
// for Font and NotesFont, which SelectedItem has as well.
struct TAdvMenuFantasyStylerItem
{
    TFontItem Font, NotesFont;
    TAdvBackgroundItem Background;
    TAdvButtonAppearance ButtonAppearance;
    TAdvIconBarItem IconBar;
    TAdvRootItem RootItem;
    TAdvSelectedItem SelectedItem;
    TAdvSeparatorItem Separator;
    TAdvSidebarItem SideBar;
    TFantasyStyle Style{};
    bool UseSystemFont = false;
    TColor MenuBorderColor = 0;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TAdvMenuFantasyStylerItem &) const = default;
};

// Twenty fonts of six values each, 120 in all, and no colours outside them. A swapped pair of
// names compiles without complaint, as all have the same type.
struct TdxNavBarItem
{
    TFontItem DefaultStyle_Background_Font, DefaultStyle_Button_Font, DefaultStyle_ButtonHotTracked_Font,
        DefaultStyle_ButtonPressed_Font, DefaultStyle_DropTargetGroup_Font, DefaultStyle_DropTargetLink_Font,
        DefaultStyle_GroupBackground_Font, DefaultStyle_GroupControl_Font, DefaultStyle_GroupHeader_Font,
        DefaultStyle_GroupHeaderActive_Font, DefaultStyle_GroupHeaderActiveHotTracked_Font,
        DefaultStyle_GroupHeaderActivePressed_Font, DefaultStyle_GroupHeaderHotTracked_Font,
        DefaultStyle_GroupHeaderPressed_Font, DefaultStyle_Hint_Font, DefaultStyle_Item_Font,
        DefaultStyle_ItemDisabled_Font, DefaultStyle_ItemHotTracked_Font, DefaultStyle_ItemPressed_Font,
        DefaultStyle_NavigationPaneHeader_Font;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TdxNavBarItem &) const = default;
};

// Unlike TBaseItem, it has neither a disabled colour nor font sizes.
struct TdxNavBarGroupControlItem
{
    TColor Color = 0;
    int Tag = 0;
    QString ClassName;
    bool operator==(const TdxNavBarGroupControlItem &) const = default;
};
