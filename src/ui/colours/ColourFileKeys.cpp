/*
 * Turns the keys of one colour file entry into one new item in the list that belongs to its class
 * name. Control enters at readKind, which compares the name and picks a list; append then adds an
 * empty item to that list, has a reader fill it through the KeyReader, and sets the class name
 * last. Readers are chosen either by overload on the item type or by passing one of the shared
 * table readers. Nothing here keeps state between calls: results go only into the TFarbListen the
 * caller passes in. The key strings are the contract with the file, so renaming a C++ field is
 * harmless while changing a key's text alters what is looked up.
 */
#include "ColourFileKeys.h"

#include "ColourFileValues.h"
#include "uUN_FarbEngine.h"

#include <initializer_list>
#include <utility>

namespace colourfile {

namespace {

using Colours = std::initializer_list<std::pair<const char *, TColor *>>;

// Lets a reader list its colours as a table of key and field address instead of one call per
// colour. The pointers are dereferenced without a test, so each has to point at a live field. The
// braced list exists only until the call returns and must not be stored.
void colours(const KeyReader &r, Colours keys)
{
    // Every entry has the same TColor pointer type, so the compiler cannot notice a key paired
    // with the wrong field. Check both halves of a pair by eye when adding one; "Color" next to
    // the address of ColorDisabled would build without complaint.
    for (const auto &[key, field] : keys)
        r.colour(key, *field);
}

// Table A: the kinds that carry two colours.
void readA(const KeyReader &r, TBaseItem &it)
{
    // Works on TBaseItem, so one reader serves many lists. Anything an item type holds beyond
    // these two colours and the tag stays as the freshly added item had it.
    colours(r, {{"Color", &it.Color}, {"ColorDisabled", &it.ColorDisabled}});
    r.integer("Tag", it.Tag, 0);
}

// Table B: the label kinds, font sizes only.
void readB(const KeyReader &r, TBaseItem &it, int size, int height)
{
    // Size and height come from the caller because the label kinds differ: readKind passes 0 and 0
    // for TRzLabel, TLabel and TcxListView, but 10 and -13 for TcxLabel. No colour is read for
    // these kinds.
    r.integer("Font_Size", it.Font_Size, size);
    r.integer("Font_Height", it.Font_Height, height);
    r.integer("Tag", it.Tag, 0);
}

// Deals with two fonts that are stored differently: the caption's font lies in flat CaptionFont_
// fields of the item, while the body font is the nested Font member. The keys follow the same
// split, CaptionFont_Size for the one and Font_Size for the other.
void read(const KeyReader &r, TRzGroupItem &it)
{
    colours(r, {{"BorderColor", &it.BorderColor}, {"BorderColorDisabled", &it.BorderColorDisabled},
                {"CaptionColor", &it.CaptionColor}, {"CaptionColorDisabled", &it.CaptionColorDisabled},
                {"CaptionColorStart", &it.CaptionColorStart}, {"CaptionColorStartDisabled", &it.CaptionColorStartDisabled},
                {"CaptionColorStop", &it.CaptionColorStop}, {"CaptionColorStopDisabled", &it.CaptionColorStopDisabled},
                {"CaptionFont_Color", &it.CaptionFont_Color}});
    r.text("CaptionFont_Name", it.CaptionFont_Name);
    r.integer("CaptionFont_Size", it.CaptionFont_Size, 0);
    r.integer("CaptionFont_Height", it.CaptionFont_Height, 0);
    // This style goes through text, as the field holds it in that form. The kinds further down
    // that use fontStyles take another route, so the two calls cannot be swapped without changing
    // the field as well.
    r.text("CaptionFont_Style", it.CaptionFont_Style);
    colours(r, {{"CaptionHotColor", &it.CaptionHotColor}, {"Color", &it.Color}, {"ColorDisabled", &it.ColorDisabled},
                {"SelectionColor", &it.SelectionColor}, {"SelectionShadowColor", &it.SelectionShadowColor},
                {"SelectionFrameColor", &it.SelectionFrameColor}});
    // Only size and height of the nested font are read here; its name, colour and style are not
    // touched. The pair 10 and -13 belongs together and differs from the caption font above, which
    // passes 0 for both.
    r.integer("Font_Size", it.Font.Size, 10);
    r.integer("Font_Height", it.Font.Height, -13);
    r.integer("Tag", it.Tag, 0);
}

// The font is held in flat fields, and its colour is read with the other colours in the table
// rather than next to the font name. Size and height both pass 0 here, unlike the 10 and -13 of
// the kinds that use readFont.
void read(const KeyReader &r, TRzGroupBoxItem &it)
{
    colours(r, {{"Color", &it.Color}, {"ColorDisabled", &it.ColorDisabled}, {"GradientColorStart", &it.GradientColorStart},
                {"GradientColorStartDisabled", &it.GradientColorStartDisabled}, {"GradientColorStop", &it.GradientColorStop},
                {"GradientColorStopDisabled", &it.GradientColorStopDisabled}, {"BorderColor", &it.BorderColor},
                {"BorderColorDisabled", &it.BorderColorDisabled}, {"FlatColor", &it.FlatColor},
                {"FlatColorDisabled", &it.FlatColorDisabled}, {"Font_Color", &it.Font_Color}});
    r.text("Font_Name", it.Font_Name);
    r.integer("Font_Size", it.Font_Size, 0);
    r.integer("Font_Height", it.Font_Height, 0);
    r.text("Font_Style", it.Font_Style);
    r.integer("Tag", it.Tag, 0);
}

// The font is read without a colour or a style, so those two have no key for this kind.
void read(const KeyReader &r, TRzPageControlItem &it)
{
    colours(r, {{"Color", &it.Color}, {"ColorDisabled", &it.ColorDisabled}, {"BackgroundColor", &it.BackgroundColor},
                {"BackgroundColorDisabled", &it.BackgroundColorDisabled}, {"FlatColor", &it.FlatColor},
                {"FlatColorDisabled", &it.FlatColorDisabled}});
    r.text("Font_Name", it.Font_Name);
    r.integer("Font_Size", it.Font_Size, 0);
    r.integer("Font_Height", it.Font_Height, 0);
    // flag takes just a key and a field. The edit style controller uses flagNumber instead, which
    // is given a further value, so choose the call by how the key is meant to be read and not
    // merely because the field is a bool.
    r.flag("ShowFullFrame", it.ShowFullFrame);
    r.flag("ShowCardFrame", it.ShowCardFrame);
    r.integer("Tag", it.Tag, 0);
}

// Each of the eleven colours has a twin for the disabled state, which makes 22 keys. The twin's
// key is the plain key with Disabled at the end, for example HotSpotDotColor and
// HotSpotDotColorDisabled; a new colour should come with both.
void read(const KeyReader &r, TRzSplitterItem &it)
{
    colours(r, {{"FlatColor", &it.FlatColor}, {"FlatColorDisabled", &it.FlatColorDisabled}, {"Color", &it.Color},
                {"ColorDisabled", &it.ColorDisabled}, {"BorderShadow", &it.BorderShadow},
                {"BorderShadowDisabled", &it.BorderShadowDisabled}, {"LowerRightColor", &it.LowerRightColor},
                {"LowerRightColorDisabled", &it.LowerRightColorDisabled}, {"UpperLeftColor", &it.UpperLeftColor},
                {"UpperLeftColorDisabled", &it.UpperLeftColorDisabled}, {"GradientColorStart", &it.GradientColorStart},
                {"GradientColorStartDisabled", &it.GradientColorStartDisabled}, {"GradientColorStop", &it.GradientColorStop},
                {"GradientColorStopDisabled", &it.GradientColorStopDisabled}, {"HotSpotColor", &it.HotSpotColor},
                {"HotSpotColorDisabled", &it.HotSpotColorDisabled}, {"HotSpotDotColor", &it.HotSpotDotColor},
                {"HotSpotDotColorDisabled", &it.HotSpotDotColorDisabled}, {"HotSpotFrameColor", &it.HotSpotFrameColor},
                {"HotSpotFrameColorDisabled", &it.HotSpotFrameColorDisabled}, {"HotSpotHighlight", &it.HotSpotHighlight},
                {"HotSpotHighlightDisabled", &it.HotSpotHighlightDisabled}});
    r.integer("Tag", it.Tag, 0);
}

// Only the back colour and the inner and outer border colours have a disabled twin. The font's
// colour is read in the first table, ahead of the rest of the font.
void read(const KeyReader &r, TAdvGlassButtonFeroltItem &it)
{
    colours(r, {{"BackColor", &it.BackColor}, {"BackColorDisabled", &it.BackColorDisabled},
                {"BackGroundSymbolColor", &it.BackGroundSymbolColor}, {"FocusedColor", &it.FocusedColor},
                {"Font_Color", &it.Font_Color}});
    r.text("Font_Name", it.Font_Name);
    r.integer("Font_Size", it.Font_Size, 0);
    r.integer("Font_Height", it.Font_Height, 0);
    r.text("Font_Style", it.Font_Style);
    colours(r, {{"ForeColor", &it.ForeColor}, {"GlowColor", &it.GlowColor}, {"InnerBorderColor", &it.InnerBorderColor},
                {"InnerBorderColorDisabled", &it.InnerBorderColorDisabled}, {"OuterBorderColor", &it.OuterBorderColor},
                {"OuterBorderColorDisabled", &it.OuterBorderColorDisabled}, {"ShineColor", &it.ShineColor}});
    r.integer("Tag", it.Tag, 0);
}

// Reads the reduced style of one state of an edit control: two border and button texts and three
// colours, with no font and no flags. The prefix carries its own underscore, so "StyleHot_" and
// "BorderColor" give the key "StyleHot_BorderColor".
void readSpecial(const KeyReader &r, const QString &prefix, TItemStyleSpecial &s)
{
    // Returns the key as a QByteArray by value. The constData pointer taken from it in the calls
    // below is valid until the end of that statement, which covers the call; keeping the pointer
    // in a variable for a later line would leave it dangling.
    auto key = [&](const char *rest) { return (prefix + QLatin1String(rest)).toLatin1(); };
    r.colour(key("BorderColor").constData(), s.BorderColor);
    // The texts ebsNone and btsDefault are the same ones the main style passes for its Style_
    // keys, so change both places together if they are to stay alike.
    r.text(key("BorderStyle").constData(), s.BorderStyle, "ebsNone");
    r.text(key("ButtonStyle").constData(), s.ButtonStyle, "btsDefault");
    r.colour(key("Color").constData(), s.Color);
    r.colour(key("TextColor").constData(), s.TextColor);
}

// Reads the full style first and then the three reduced ones for disabled, focused and hot. The
// state lies in the key prefix: Style_Color fills the full style and StyleHot_Color the hot one.
void read(const KeyReader &r, TcxEditStyleControllerItem &it)
{
    // A reference, not a copy: writes through s land in the item itself. Dropping the ampersand
    // would read everything below into a temporary and lose it.
    TItemStyle &s = it.Style;
    r.colour("Style_BorderColor", s.BorderColor);
    r.text("Style_BorderStyle", s.BorderStyle, "ebsNone");
    r.text("Style_ButtonStyle", s.ButtonStyle, "btsDefault");
    colours(r, {{"Style_Color", &s.Color}, {"Style_Font_Color", &s.Font_Color}});
    r.text("Style_Font_Name", s.Font_Name);
    r.integer("Style_Font_Size", s.Font_Size, 0);
    r.integer("Style_Font_Height", s.Font_Height, 0);
    r.text("Style_Font_Style", s.Font_Style);
    // The four flagNumber calls do not all pass the same value: gradient, hot track and shadow
    // pass false, but the transparent border further down passes true.
    r.flagNumber("Style_Gradient", s.Gradient, false);
    // Passes no third argument, unlike the border and button styles above and the popup border
    // style below, which each name a text of their own.
    r.text("Style_GradientDirection", s.GradientDirection);
    r.flagNumber("Style_HotTrack", s.HotTrack, false);
    r.text("Style_PopupBorderStyle", s.PopupBorderStyle, "epbsDefault");
    r.flagNumber("Style_Shadow", s.Shadow, false);
    r.colour("Style_TextColor", s.TextColor);
    r.flagNumber("Style_TransparentBorder", s.TransparentBorder, true);
    // Each of these calls reads five keys, fifteen in all. The prefixes must keep the trailing
    // underscore, since readSpecial joins the parts without adding one.
    readSpecial(r, QStringLiteral("StyleDisabled_"), it.StyleDisabled);
    readSpecial(r, QStringLiteral("StyleFocused_"), it.StyleFocused);
    readSpecial(r, QStringLiteral("StyleHot_"), it.StyleHot);
    r.integer("Tag", it.Tag, 0);
}

// The only kind here that reads neither a colour nor a font, just a file name and the tag. The key
// is FileName while the field is called DateiName.
void read(const KeyReader &r, TcxSkinItem &it)
{
    r.text("FileName", it.DateiName);
    r.integer("Tag", it.Tag, 0);
}

// The keys Border_*, Shadow_* and Background_* of the smooth panel and list box.
void readFill(const KeyReader &r, TAdvFill &f)
{
    // The keys have no prefix for the owner, so panel and list box use exactly the same names. An
    // owner that calls readFill should therefore not use a Border_, Shadow_ or Background_ key for
    // something else.
    r.colour("Border_Color", f.BorderColor);
    // Goes through integer8, whereas the four background opacities below go through integer. The
    // call has to suit the type of the field, so do not unify them without looking at the fields
    // in TAdvFill. All five pass 100.
    r.integer8("Border_Opacity", f.BorderOpacity, 100);
    r.integer("Border_Width", f.BorderWidth, 2);
    // name is handed the function that turns the text into the enumeration value. Main and mirror
    // fields of one sort share a function: both gradient types use TextZuAdvGradientType and both
    // hatch styles TextZuHatchStyle.
    r.name("Border_RoundingType", f.BorderRoundingType, TextZuFillRoundingType);
    r.integer("Border_Rounding", f.BorderRounding, 3);
    r.colour("Shadow_Color", f.ShadowColor);
    r.integer("Shadow_Size", f.ShadowSize, 0);
    colours(r, {{"Background_StartColor", &f.BackgroundStartColor}, {"Background_EndColor", &f.BackgroundEndColor},
                {"Background_MirrorStartColor", &f.BackgroundMirrorStartColor},
                {"Background_MirrorEndColor", &f.BackgroundMirrorEndColor}});
    r.integer("Background_StartOpacity", f.BackgroundStartOpacity, 100);
    r.integer("Background_EndOpacity", f.BackgroundEndOpacity, 100);
    r.integer("Background_MirrorStartOpacity", f.BackgroundMirrorStartOpacity, 100);
    r.integer("Background_MirrorEndOpacity", f.BackgroundMirrorEndOpacity, 100);
    // The key is spelt like this on purpose of lookup: it has to equal the name in the file letter
    // by letter, so respelling it here alone would address a different key.
    r.integer("Background_Angel", f.BackgroundAngel, 0);
    r.name("Background_GradientType", f.BackgroundGradientType, TextZuAdvGradientType);
    r.name("Background_MirrorGradientType", f.BackgroundMirrorGradientType, TextZuAdvGradientType);
    r.name("Background_HatchStyle", f.BackgroundHatchStyle, TextZuHatchStyle);
    r.name("Background_MirrorHatchStyle", f.BackgroundMirrorHatchStyle, TextZuHatchStyle);
}

// Reads two separate caption fonts, the plain one and the one for HTML text, each with its own set
// of keys. They have the same five parts, so a change to the handling of one usually concerns the
// other too.
void read(const KeyReader &r, TAdvSmoothPanelItem &it)
{
    colours(r, {{"Caption_ColorStart", &it.CaptionColorStart}, {"Caption_ColorEnd", &it.CaptionColorEnd}});
    r.text("Caption_FontName", it.CaptionFontName);
    r.integer("Caption_FontSize", it.CaptionFontSize, 10);
    r.integer("Caption_FontHeight", it.CaptionFontHeight, -13);
    r.colour("Caption_FontColor", it.CaptionFontColor);
    r.fontStyles("Caption_FontStyle", it.CaptionFontStyle);
    r.text("Caption_HTMLFontName", it.CaptionHTMLFontName);
    r.integer("Caption_HTMLFontSize", it.CaptionHTMLFontSize, 10);
    r.integer("Caption_HTMLFontHeight", it.CaptionHTMLFontHeight, -13);
    r.colour("Caption_HTMLFontColor", it.CaptionHTMLFontColor);
    r.fontStyles("Caption_HTMLFontStyle", it.CaptionHTMLFontStyle);
    // Fills the nested Fill with the unprefixed keys. The list box makes the same call, so a
    // change in readFill reaches both kinds.
    readFill(r, it.Fill);
    r.integer("Tag", it.Tag, 0);
}

// Header and footer captions repeat the same five font keys under different prefixes. They lie in
// flat fields of the item, not in a TFontItem, which is why readFont cannot be used for them.
void read(const KeyReader &r, TAdvSmoothListBoxInstance &it)
{
    r.text("Header_Caption_FontName", it.HeaderCaptionFontName);
    r.integer("Header_Caption_FontSize", it.HeaderCaptionFontSize, 10);
    r.integer("Header_Caption_FontHeight", it.HeaderCaptionFontHeight, -13);
    r.colour("Header_Caption_FontColor", it.HeaderCaptionFontColor);
    r.fontStyles("Header_Caption_FontStyle", it.HeaderCaptionFontStyle);
    r.text("Footer_Caption_FontName", it.FooterCaptionFontName);
    r.integer("Footer_Caption_FontSize", it.FooterCaptionFontSize, 10);
    r.integer("Footer_Caption_FontHeight", it.FooterCaptionFontHeight, -13);
    r.colour("Footer_Caption_FontColor", it.FooterCaptionFontColor);
    r.fontStyles("Footer_Caption_FontStyle", it.FooterCaptionFontStyle);
    readFill(r, it.Fill);
    r.integer("Tag", it.Tag, 0);
}

// Key and field differ in one place: ColorDisabled fills Color_Disabled. The font keys have no
// underscore here, FontSize and not Font_Size, and size and height pass 9 and -12 instead of the
// 10 and -13 of the smooth panel.
void read(const KeyReader &r, TJvWizardInteriorPageItem &it)
{
    colours(r, {{"Color", &it.Color}, {"ColorDisabled", &it.Color_Disabled}});
    r.text("FontName", it.FontName);
    r.integer("FontSize", it.FontSize, 9);
    r.integer("FontHeight", it.FontHeight, -12);
    colours(r, {{"FontColor", &it.FontColor}, {"FontColorDisabled", &it.FontColorDisabled}});
    r.fontStyles("FontStyle", it.FontStyle);
    r.integer("Tag", it.Tag, 0);
}

void read(const KeyReader &r, TAdvShapeItem &it)
{
    // The pen is nested inside the brush in memory, yet its keys start with Pen_ and not with
    // Brush_Pen_. The reference makes both parts write straight into the item.
    TItemBrush &b = it.Brush;
    colours(r, {{"Pen_Color", &b.Pen.Color}, {"Pen_ColorDisabled", &b.Pen.ColorDisabled}});
    r.name("Pen_Style", b.Pen.Style, TextZuPenStyle);
    r.integer("Pen_Width", b.Pen.Width, 1);
    colours(r, {{"Brush_Color", &b.Color}, {"Brush_ColorDisabled", &b.ColorDisabled}});
    r.name("Brush_GradientDirection", b.Direction, TextZuAdvShapeGradientDirection);
    r.integer("Brush_Steps", b.Steps, 64);
    // The URL colours belong to the brush, but the appearance colours lie directly in the item.
    // One table can mix them, because it needs nothing but the address of each field.
    colours(r, {{"Brush_URLColor", &b.URLColor}, {"Brush_URLColorDisabled", &b.URLColorDisabled},
                {"Appearance_Color", &it.Appearance_Color}, {"Appearance_ColorDisabled", &it.Appearance_ColorDisabled},
                {"Appearance_ColorTo", &it.Appearance_ColorTo}, {"Appearance_ColorToDisabled", &it.Appearance_ColorToDisabled}});
    r.text("FontName", it.FontName);
    r.integer("FontSize", it.FontSize, 10);
    r.integer("FontHeight", it.FontHeight, -13);
    r.colour("FontColor", it.FontColor);
    r.fontStyles("FontStyle", it.FontStyle);
    r.integer("Tag", it.Tag, 0);
}

// A font of the menu styler, the pager's tabs and the grids: "<prefix>Color" ... "<prefix>Style".
void readFont(const KeyReader &r, const char *prefix, TFontItem &f, int size, int height, bool withDisabled = false)
{
    // Joins prefix and part without a separator, so the prefix has to end in its underscore:
    // "RootItem_Font_" and "Size" give "RootItem_Font_Size". The result is a temporary that lives
    // until the end of the statement using it.
    auto key = [&](const char *rest) { return QByteArray(prefix) + rest; };
    // Off unless asked for. Only the pager's tab font and TcxStyle pass true; for the other
    // callers the field ColorDisabled is left as it was and no key is looked up.
    if (withDisabled)
        r.colour(key("ColorDisabled").constData(), f.ColorDisabled);
    r.colour(key("Color").constData(), f.Color);
    r.text(key("Name").constData(), f.Name);
    // Size and height are given by the caller as a pair, 10 with -13 or 9 with -12 in the calls
    // below. Change them together, as nothing here derives the one from the other.
    r.integer(key("Size").constData(), f.Size, size);
    r.integer(key("Height").constData(), f.Height, height);
    r.fontStyles(key("Style").constData(), f.Style);
}

// The counterpart of colours for gradient fields, with the same conditions on the pointers and the
// list. Every entry is converted by the same function, so it suits TGDIPGradient fields only; the
// menu styler's directions and the other gradient enumerations need their own calls.
void readGradients(const KeyReader &r, std::initializer_list<std::pair<const char *, TGDIPGradient *>> keys)
{
    for (const auto &[key, field] : keys)
        r.name(key, *field, TextZuGDIPGradient);
}

// Fills three nested parts one after the other, each under its own prefix: GlowButtonAppearance_
// for the button, PageAppearance_ for the page background and TabAppearance_ for the tabs. The
// prefix is what keeps equal names apart, since all three have a Color and a Gradient.
void read(const KeyReader &r, TAdvOfficePagerOfficeStylerItem &it)
{
    // Uses the same type as the stand-alone TAdvGlowButton kind, whose reader looks for the same
    // colour and gradient names without the prefix. A field added to that type needs a key in both
    // readers. The font of the nested button is not read here.
    TAdvGlowButtonItem &g = it.AdvGlowButtonItem;
    colours(r, {{"GlowButtonAppearance_BorderColor", &g.BorderColor},
                {"GlowButtonAppearance_BorderColorChecked", &g.BorderColorChecked},
                {"GlowButtonAppearance_BorderColorDisabled", &g.BorderColorDisabled},
                {"GlowButtonAppearance_BorderColorDown", &g.BorderColorDown},
                {"GlowButtonAppearance_BorderColorHot", &g.BorderColorHot},
                {"GlowButtonAppearance_Color", &g.Color},
                {"GlowButtonAppearance_ColorChecked", &g.ColorChecked},
                {"GlowButtonAppearance_ColorCheckedTo", &g.ColorCheckedTo},
                {"GlowButtonAppearance_ColorDisabled", &g.ColorDisabled},
                {"GlowButtonAppearance_ColorDisabledTo", &g.ColorDisabledTo},
                {"GlowButtonAppearance_ColorDown", &g.ColorDown},
                {"GlowButtonAppearance_ColorDownTo", &g.ColorDownTo},
                {"GlowButtonAppearance_ColorHot", &g.ColorHot},
                {"GlowButtonAppearance_ColorHotTo", &g.ColorHotTo},
                {"GlowButtonAppearance_ColorMirror", &g.ColorMirror},
                {"GlowButtonAppearance_ColorMirrorChecked", &g.ColorMirrorChecked},
                {"GlowButtonAppearance_ColorMirrorCheckedTo", &g.ColorMirrorCheckedTo},
                {"GlowButtonAppearance_ColorMirrorDisabled", &g.ColorMirrorDisabled},
                {"GlowButtonAppearance_ColorMirrorDisabledTo", &g.ColorMirrorDisabledTo},
                {"GlowButtonAppearance_ColorMirrorDown", &g.ColorMirrorDown},
                {"GlowButtonAppearance_ColorMirrorDownTo", &g.ColorMirrorDownTo},
                {"GlowButtonAppearance_ColorMirrorHot", &g.ColorMirrorHot},
                {"GlowButtonAppearance_ColorMirrorHotTo", &g.ColorMirrorHotTo},
                {"GlowButtonAppearance_ColorMirrorTo", &g.ColorMirrorTo},
                {"GlowButtonAppearance_ColorTo", &g.ColorTo}});
    readGradients(r, {{"GlowButtonAppearance_Gradient", &g.Gradient},
                      {"GlowButtonAppearance_GradientChecked", &g.GradientChecked},
                      {"GlowButtonAppearance_GradientDisabled", &g.GradientDisabled},
                      {"GlowButtonAppearance_GradientDown", &g.GradientDown},
                      {"GlowButtonAppearance_GradientHot", &g.GradientHot},
                      {"GlowButtonAppearance_GradientMirror", &g.GradientMirror},
                      {"GlowButtonAppearance_GradientMirrorChecked", &g.GradientMirrorChecked},
                      {"GlowButtonAppearance_GradientMirrorDisabled", &g.GradientMirrorDisabled},
                      {"GlowButtonAppearance_GradientMirrorDown", &g.GradientMirrorDown},
                      {"GlowButtonAppearance_GradientMirrorHot", &g.GradientMirrorHot}});
    r.flag("GlowButtonAppearance_SystemFont", g.SystemFont);

    TVistaBackgroundItem &p = it.VistaBackgroundItem;
    colours(r, {{"PageAppearance_BorderColor", &p.BorderColor}, {"PageAppearance_Color", &p.Color},
                {"PageAppearance_ColorMirror", &p.ColorMirror}, {"PageAppearance_ColorMirrorTo", &p.ColorMirrorTo},
                {"PageAppearance_ColorTo", &p.ColorTo}});
    readGradients(r, {{"PageAppearance_Gradient", &p.Gradient}, {"PageAppearance_GradientMirror", &p.GradientMirror}});
    r.integer("PageAppearance_Steps", p.Steps, 64);

    // The tabs hold a further nested part, the background gradient, whose keys have a second level
    // such as TabAppearance_Background_ColorTo. Without that level it would collide with the tab's
    // own TabAppearance_ColorTo.
    TTabAppearanceItem &t = it.TabAppearanceItem;
    colours(r, {{"TabAppearance_Background_Color", &t.GradientBackground.Color},
                {"TabAppearance_Background_ColorTo", &t.GradientBackground.ColorTo}});
    // The direction has its own conversion function for the pager; the shape's brush and the menu
    // styler each use a different one, so the accepted names are settled per kind.
    r.name("TabAppearance_Background_Direction", t.GradientBackground.Direction, TextZuAdvOfficePagerGradientDirection);
    r.integer("TabAppearance_Background_Steps", t.GradientBackground.Steps, 64);
    colours(r, {{"TabAppearance_BorderColor", &t.BorderColor},
                {"TabAppearance_BorderColorDisabled", &t.BorderColorDisabled},
                {"TabAppearance_BorderColorDown", &t.BorderColorDown},
                {"TabAppearance_BorderColorHot", &t.BorderColorHot},
                {"TabAppearance_BorderColorSelected", &t.BorderColorSelected},
                {"TabAppearance_BorderColorSelectedHot", &t.BorderColorSelectedHot},
                {"TabAppearance_Color", &t.Color},
                {"TabAppearance_ColorDisabled", &t.ColorDisabled},
                {"TabAppearance_ColorDisabledTo", &t.ColorDisabledTo},
                {"TabAppearance_ColorHot", &t.ColorHot},
                {"TabAppearance_ColorHotTo", &t.ColorHotTo},
                {"TabAppearance_ColorMirror", &t.ColorMirror},
                {"TabAppearance_ColorMirrorDisabled", &t.ColorMirrorDisabled},
                {"TabAppearance_ColorMirrorDisabledTo", &t.ColorMirrorDisabledTo},
                {"TabAppearance_ColorMirrorHot", &t.ColorMirrorHot},
                {"TabAppearance_ColorMirrorSelected", &t.ColorMirrorSelected},
                {"TabAppearance_ColorMirrorSelectedTo", &t.ColorMirrorSelectedTo},
                {"TabAppearance_ColorMirrorTo", &t.ColorMirrorTo},
                {"TabAppearance_ColorSelected", &t.ColorSelected},
                {"TabAppearance_ColorSelectedTo", &t.ColorSelectedTo},
                {"TabAppearance_ColorTo", &t.ColorTo}});
    // The last argument adds the key TabAppearance_Font_ColorDisabled to the five ordinary font
    // keys.
    readFont(r, "TabAppearance_Font_", t.Font, 10, -13, true);
    readGradients(r, {{"TabAppearance_Gradient", &t.Gradient},
                      {"TabAppearance_GradientDisabled", &t.GradientDisabled},
                      {"TabAppearance_GradientHot", &t.GradientHot},
                      {"TabAppearance_GradientMirror", &t.GradientMirror},
                      {"TabAppearance_GradientMirrorDisabled", &t.GradientMirrorDisabled},
                      {"TabAppearance_GradientMirrorHot", &t.GradientMirrorHot},
                      {"TabAppearance_GradientMirrorSelected", &t.GradientMirrorSelected},
                      {"TabAppearance_GradientSelected", &t.GradientSelected}});
    colours(r, {{"TabAppearance_HighlightColor", &t.HighlightColor},
                {"TabAppearance_HighlightColorDown", &t.HighlightColorDown},
                {"TabAppearance_HighlightColorHot", &t.HighlightColorHot},
                {"TabAppearance_HighlightColorSelected", &t.HighlightColorSelected},
                {"TabAppearance_HighlightColorSelectedHot", &t.HighlightColorSelectedHot},
                {"TabAppearance_ShadowColor", &t.ShadowColor},
                {"TabAppearance_TextColor", &t.TextColor},
                {"TabAppearance_TextColorDisabled", &t.TextColorDisabled},
                {"TabAppearance_TextColorHot", &t.TextColorHot},
                {"TabAppearance_TextColorSelected", &t.TextColorSelected}});
    r.integer("Tag", it.Tag, 0);
}

// Reads no colour of its own; the single colour of a grid entry is the one in its font, under
// Font_Color.
void read(const KeyReader &r, TcxGridItem &it)
{
    r.name("BorderStyle", it.BorderStyle, TextZucxControlBorderStyle);
    readFont(r, "Font_", it.Font, 10, -13);
    r.integer("Tag", it.Tag, 0);
}

// Two disabled colours are found at different levels: ColorDisabled belongs to the item and
// Font_ColorDisabled to its font, which is read because of the true in the readFont call.
void read(const KeyReader &r, TcxStyleItem &it)
{
    colours(r, {{"Color", &it.Color}, {"ColorDisabled", &it.ColorDisabled}});
    readFont(r, "Font_", it.Font, 9, -12, true);
    colours(r, {{"TextColor", &it.TextColor}, {"TextColorDisabled", &it.TextColorDisabled}});
    r.integer("Tag", it.Tag, 0);
}

void read(const KeyReader &r, TRzToolBarItem &it)
{
    r.colour("BorderColor", it.BorderColor);
    // Inner and outer border share one conversion function, so both accept the same names.
    r.name("BorderInner", it.BorderInner, TextZuFrameStyleEx);
    r.name("BorderOuter", it.BorderOuter, TextZuFrameStyleEx);
    r.name("VisualStyle", it.VisualStyle, TextZuRzVisualStyle);
    readFont(r, "Font_", it.Font, 9, -12);
    r.colour("FlatColor", it.FlatColor);
    r.integer("FlatColorAdjustment", it.FlatColorAdjustment, 30);
    r.name("GradientColorStyle", it.GradientColorStyle, TextZuRzGradientColorStyle);
    r.colour("GradientColorStart", it.GradientColorStart);
    // The key ends in End but the field in Stop. The group box and the splitter use
    // GradientColorStop for key and field alike, so this name cannot be carried over from them.
    r.colour("GradientColorEnd", it.GradientColorStop);
    r.name("GradientDirection", it.GradientDirection, TextZuRzGradientDirection);
    r.integer("Tag", it.Tag, 0);
}

// Uses the same conversion functions as the toolbar for gradient style and visual style, and the
// same 9 and -12 for the font.
void read(const KeyReader &r, TRzToolButtonItem &it)
{
    r.name("GradientColorStyle", it.GradientColorStyle, TextZuRzGradientColorStyle);
    r.name("VisualStyle", it.VisualStyle, TextZuRzVisualStyle);
    colours(r, {{"Color", &it.Color}, {"SelectionColorStart", &it.SelectionColorStart},
                {"SelectionColorStop", &it.SelectionColorStop}, {"SelectionFrameColor", &it.SelectionFrameColor}});
    readFont(r, "Font_", it.Font, 9, -12);
    r.integer("Tag", it.Tag, 0);
}

// Fixes the conversion function in one place for the many gradient directions of the menu styler,
// so that all of them accept the same names.
void menuDirection(const KeyReader &r, const char *key, TMenuGradientDirection &field)
{
    r.name(key, field, TextZuMenuGradientDirection);
}

// Goes through the styler part by part, with one reference and one key prefix for each nested
// part, and reads the styler's own settings at the end. All seven fonts pass 10 and -13. When
// adding a key, put it in the block whose reference it writes to, since several parts have fields
// with equal names.
void read(const KeyReader &r, TAdvMenuFantasyStylerItem &it)
{
    readFont(r, "NotesFont_", it.NotesFont, 10, -13);
    readFont(r, "Font_", it.Font, 10, -13);

    TAdvBackgroundItem &bg = it.Background;
    colours(r, {{"Background_Color", &bg.Color}, {"Background_ColorTo", &bg.ColorTo}});
    menuDirection(r, "Background_GradientDirection", bg.GradientDirection);
    r.integer("Background_MarginX", bg.MarginX, 0);
    r.integer("Background_MarginY", bg.MarginY, 0);
    r.integer("Background_OffsetX", bg.OffsetX, 0);
    r.integer("Background_OffsetY", bg.OffsetY, 0);
    r.name("Background_Position", bg.Position, TextZuBackgroundPosition);

    TAdvButtonAppearance &ba = it.ButtonAppearance;
    r.colour("ButtonAppearance_BorderColor", ba.BorderColor);
    readFont(r, "ButtonAppearance_CaptionFont_", ba.CaptionFont, 10, -13);
    colours(r, {{"ButtonAppearance_Color", &ba.Color}, {"ButtonAppearance_ColorTo", &ba.ColorTo},
                {"ButtonAppearance_DownBorderColor", &ba.DownBorderColor}, {"ButtonAppearance_DownColor", &ba.DownColor},
                {"ButtonAppearance_DownColorTo", &ba.DownColorTo}});
    menuDirection(r, "ButtonAppearance_GradientDirection", ba.GradientDirection);
    colours(r, {{"ButtonAppearance_HoverBorderColor", &ba.HoverBorderColor}, {"ButtonAppearance_HoverColor", &ba.HoverColor},
                {"ButtonAppearance_HoverColorTo", &ba.HoverColorTo}});
    // The key ends in a plural s that the field lacks. The same holds for RootItem_UseSystemFonts
    // and for UseSystemFonts, whereas SelectedItem_UseSystemFont has no s, so the names cannot be
    // made uniform here without changing which key is read.
    r.flag("ButtonAppearance_UseSystemFonts", ba.UseSystemFont);

    TAdvIconBarItem &ib = it.IconBar;
    colours(r, {{"IconBar_CheckBorder", &ib.CheckBorder}, {"IconBar_CheckColor", &ib.CheckColor},
                {"IconBar_CheckColorTo", &ib.CheckColorTo}});
    menuDirection(r, "IconBar_CheckGradientDirection", ib.CheckGradientDirection);
    colours(r, {{"IconBar_Color", &ib.Color}, {"IconBar_ColorTo", &ib.ColorTo}});
    menuDirection(r, "IconBar_GradientDirection", ib.GradientDirection);
    colours(r, {{"IconBar_RadioBorder", &ib.RadioBorder}, {"IconBar_RadioColor", &ib.RadioColor},
                {"IconBar_RadioColorTo", &ib.RadioColorTo}});
    menuDirection(r, "IconBar_RadioGradientDirection", ib.RadioGradientDirection);
    r.colour("IconBar_SeparatorColor", ib.SeparatorColor);
    r.integer("IconBar_Size", ib.Size, 24);

    // Normal, hover and selected state lie side by side in the same part and are told apart by a
    // word in the key: RootItem_Color, RootItem_HoverColor and RootItem_SelectedColor.
    TAdvRootItem &ri = it.RootItem;
    colours(r, {{"RootItem_Color", &ri.Color}, {"RootItem_ColorTo", &ri.ColorTo}});
    readFont(r, "RootItem_Font_", ri.Font, 10, -13);
    menuDirection(r, "RootItem_GradientDirection", ri.GradientDirection);
    colours(r, {{"RootItem_HoverBorderColor", &ri.HoverBorderColor}, {"RootItem_HoverColor", &ri.HoverColor},
                {"RootItem_HoverColorMirror", &ri.HoverColorMirror}, {"RootItem_HoverColorMirrorTo", &ri.HoverColorMirrorTo},
                {"RootItem_HoverColorTo", &ri.HoverColorTo}});
    menuDirection(r, "RootItem_HoverGradientDirection", ri.HoverGradientDirection);
    colours(r, {{"RootItem_HoverTextColor", &ri.HoverTextColor}, {"RootItem_SelectedBorderColor", &ri.SelectedBorderColor},
                {"RootItem_SelectedColor", &ri.SelectedColor}, {"RootItem_SelectedColorMirror", &ri.SelectedColorMirror},
                {"RootItem_SelectedColorMirrorTo", &ri.SelectedColorMirrorTo}, {"RootItem_SelectedColorTo", &ri.SelectedColorTo}});
    menuDirection(r, "RootItem_SelectedGradientDirection", ri.SelectedGradientDirection);
    r.colour("RootItem_SelectedTextColor", ri.SelectedTextColor);
    r.flag("RootItem_UseSystemFonts", ri.UseSystemFont);

    TAdvSelectedItem &si = it.SelectedItem;
    colours(r, {{"SelectedItem_BorderColor", &si.BorderColor}, {"SelectedItem_CheckBorder", &si.CheckBorder},
                {"SelectedItem_CheckColor", &si.CheckColor}, {"SelectedItem_CheckColorTo", &si.CheckColorTo}});
    menuDirection(r, "SelectedItem_CheckGradientDirection", si.CheckGradientDirection);
    colours(r, {{"SelectedItem_Color", &si.Color}, {"SelectedItem_ColorMirror", &si.ColorMirror},
                {"SelectedItem_ColorMirrorTo", &si.ColorMirrorTo}, {"SelectedItem_ColorTo", &si.ColorTo}});
    readFont(r, "SelectedItem_Font_", si.Font, 10, -13);
    menuDirection(r, "SelectedItem_GradientDirection", si.GradientDirection);
    // A second font of the selected item, separate from the NotesFont_ keys read at the start,
    // which fill the styler's own notes font.
    readFont(r, "SelectedItem_NotesFont_", si.NotesFont, 10, -13);
    colours(r, {{"SelectedItem_RadioBorder", &si.RadioBorder}, {"SelectedItem_RadioColor", &si.RadioColor},
                {"SelectedItem_RadioColorTo", &si.RadioColorTo}});
    menuDirection(r, "SelectedItem_RadioGradientDirection", si.RadioGradientDirection);
    r.flag("SelectedItem_UseSystemFont", si.UseSystemFont);

    TAdvSeparatorItem &se = it.Separator;
    colours(r, {{"Separator_Color", &se.Color}, {"Separator_ColorTo", &se.ColorTo}});
    // The separator and the side bar's splitter have a gradient type and not a direction, so they
    // use TextZuMenuGradientType and do not go through menuDirection.
    r.name("Separator_GradientType", se.GradientType, TextZuMenuGradientType);
    r.integer("Separator_GradientWidth", se.GradientWidth, 0);
    r.integer("Separator_Margin", se.Margin, 2);
    r.integer("Separator_Width", se.Width, 1);

    TAdvSidebarItem &sb = it.SideBar;
    r.name("SideBar_Alignment", sb.Alignment, TextZuAlignment);
    // The side bar's background is one more nested part with a prefix of its own, distinct from
    // the Background_ keys of the menu read above.
    colours(r, {{"SideBar_Background_Color", &sb.Background.Color}, {"SideBar_Background_ColorTo", &sb.Background.ColorTo}});
    menuDirection(r, "SideBar_Background_GradientDirection", sb.Background.GradientDirection);
    r.integer("SideBar_Background_MarginX", sb.Background.MarginX, 0);
    r.integer("SideBar_Background_MarginY", sb.Background.MarginY, 0);
    r.integer("SideBar_Background_OffsetX", sb.Background.OffsetX, 0);
    r.name("SideBar_Background_Position", sb.Background.Position, TextZuBackgroundPosition);
    r.colour("SideBar_BorderColor", sb.BorderColor);
    // The one free text of the styler that is not part of a font; it is taken through text,
    // without a conversion function.
    r.text("SideBar_Caption", sb.Caption);
    r.integer("SideBar_Depth", sb.Depth, 1);
    r.name("SideBar_Direction", sb.Direction, TextZuMenuDirection);
    readFont(r, "SideBar_Font_", sb.Font, 10, -13);
    r.colour("SideBar_ShadowColor", sb.ShadowColor);
    r.integer("SideBar_Size", sb.Size, 24);
    colours(r, {{"SideBar_SplitterColor", &sb.SplitterColor}, {"SideBar_SplitterColorTo", &sb.SplitterColorTo}});
    r.name("SideBar_SplitterGradientType", sb.SplitterGradientType, TextZuMenuGradientType);
    r.integer("SideBar_SplitterGradientWidth", sb.SplitterGradientWidth, 0);
    r.integer("SideBar_SplitterMargin", sb.SplitterMargin, 0);
    r.integer("SideBar_SplitterWidth", sb.SplitterWidth, 1);
    r.flag("SideBar_Visible", sb.Visible);
    r.name("SideBar_VisibleIn", sb.VisibleIn, TextZuSideBarVisibleIn);

    // These keys have no prefix because they belong to the styler as a whole. Style therefore must
    // not be confused with the Style keys of the fonts, which always carry the font's prefix.
    r.name("Style", it.Style, TextZuFantasyStyle);
    r.flag("UseSystemFonts", it.UseSystemFont);
    r.colour("MenuBorderColor", it.MenuBorderColor);
    r.integer("Tag", it.Tag, 0);
}

// Looks for the bare names, for example ColorHot, where the pager looks for
// GlowButtonAppearance_ColorHot. In addition it reads a font, which the pager's nested button does
// without.
void read(const KeyReader &r, TAdvGlowButtonItem &it)
{
    readFont(r, "Font_", it.Font, 9, -12);
    colours(r, {{"BorderColor", &it.BorderColor}, {"BorderColorChecked", &it.BorderColorChecked},
                {"BorderColorDisabled", &it.BorderColorDisabled}, {"BorderColorDown", &it.BorderColorDown},
                {"BorderColorHot", &it.BorderColorHot}, {"Color", &it.Color}, {"ColorChecked", &it.ColorChecked},
                {"ColorCheckedTo", &it.ColorCheckedTo}, {"ColorDisabled", &it.ColorDisabled},
                {"ColorDisabledTo", &it.ColorDisabledTo}, {"ColorDown", &it.ColorDown}, {"ColorDownTo", &it.ColorDownTo},
                {"ColorHot", &it.ColorHot}, {"ColorHotTo", &it.ColorHotTo}, {"ColorMirror", &it.ColorMirror},
                {"ColorMirrorChecked", &it.ColorMirrorChecked}, {"ColorMirrorCheckedTo", &it.ColorMirrorCheckedTo},
                {"ColorMirrorDisabled", &it.ColorMirrorDisabled}, {"ColorMirrorDisabledTo", &it.ColorMirrorDisabledTo},
                {"ColorMirrorDown", &it.ColorMirrorDown}, {"ColorMirrorDownTo", &it.ColorMirrorDownTo},
                {"ColorMirrorHot", &it.ColorMirrorHot}, {"ColorMirrorHotTo", &it.ColorMirrorHotTo},
                {"ColorMirrorTo", &it.ColorMirrorTo}, {"ColorTo", &it.ColorTo}});
    readGradients(r, {{"Gradient", &it.Gradient}, {"GradientChecked", &it.GradientChecked},
                      {"GradientDisabled", &it.GradientDisabled}, {"GradientDown", &it.GradientDown},
                      {"GradientHot", &it.GradientHot}, {"GradientMirror", &it.GradientMirror},
                      {"GradientMirrorChecked", &it.GradientMirrorChecked},
                      {"GradientMirrorDisabled", &it.GradientMirrorDisabled},
                      {"GradientMirrorDown", &it.GradientMirrorDown}, {"GradientMirrorHot", &it.GradientMirrorHot}});
    r.flag("SystemFont", it.SystemFont);
    r.integer("Tag", it.Tag, 0);
}

void read(const KeyReader &r, TdxNavBarGroupControlItem &it)
{
    r.colour("Color", it.Color);
    r.integer("Tag", it.Tag, 0);
}

// Works through a table of twenty elements with three keys for each, so sixty font keys and the
// tag. A new element needs only a new line in the table, provided its key follows the same
// pattern.
void read(const KeyReader &r, TdxNavBarItem &it)
{
    const std::pair<const char *, TFontItem *> fonts[] = {
        {"Background", &it.DefaultStyle_Background_Font},
        {"Button", &it.DefaultStyle_Button_Font},
        {"ButtonHotTracked", &it.DefaultStyle_ButtonHotTracked_Font},
        {"ButtonPressed", &it.DefaultStyle_ButtonPressed_Font},
        {"DropTargetGroup", &it.DefaultStyle_DropTargetGroup_Font},
        {"DropTargetLink", &it.DefaultStyle_DropTargetLink_Font},
        {"GroupBackground", &it.DefaultStyle_GroupBackground_Font},
        {"GroupControl", &it.DefaultStyle_GroupControl_Font},
        {"GroupHeader", &it.DefaultStyle_GroupHeader_Font},
        {"GroupHeaderActive", &it.DefaultStyle_GroupHeaderActive_Font},
        {"GroupHeaderActiveHotTracked", &it.DefaultStyle_GroupHeaderActiveHotTracked_Font},
        {"GroupHeaderActivePressed", &it.DefaultStyle_GroupHeaderActivePressed_Font},
        {"GroupHeaderHotTracked", &it.DefaultStyle_GroupHeaderHotTracked_Font},
        {"GroupHeaderPressed", &it.DefaultStyle_GroupHeaderPressed_Font},
        {"Hint", &it.DefaultStyle_Hint_Font},
        {"Item", &it.DefaultStyle_Item_Font},
        {"ItemDisabled", &it.DefaultStyle_ItemDisabled_Font},
        {"ItemHotTracked", &it.DefaultStyle_ItemHotTracked_Font},
        {"ItemPressed", &it.DefaultStyle_ItemPressed_Font},
        {"NavigationPaneHeader", &it.DefaultStyle_NavigationPaneHeader_Font},
    };
    for (const auto &[element, font] : fonts) {
        // For the element Hint this gives DefaultStyle_Hint_Font_, and with the endings below
        // DefaultStyle_Hint_Font_Name and so on. The array is a named variable because it is used
        // three times in one pass.
        const QByteArray prefix = QByteArray("DefaultStyle_") + element + "_Font_";
        // The header of the navigation pane is the one element with a larger pair, 12 and -16; the
        // other nineteen pass 10 and -13. The comparison is with the text in the table, so
        // renaming that entry means changing it here as well.
        const bool header = qstrcmp(element, "NavigationPaneHeader") == 0;
        // Only name, size and height are read. readFont is not used, as it would also look for a
        // colour and a style for each element.
        r.text((prefix + "Name").constData(), font->Name);
        r.integer((prefix + "Size").constData(), font->Size, header ? 12 : 10);
        r.integer((prefix + "Height").constData(), font->Height, header ? -16 : -13);
    }
    r.integer("Tag", it.Tag, 0);
}

// Adds one item per call and never looks for an existing one, so a second entry of the same class
// becomes a second item behind the first. Growing the vector may move its items, so references or
// pointers to earlier items must not be held across a call.
template <class Item, class Reader>
void append(std::vector<Item> &list, const KeyReader &keys, const QString &className, Reader reader)
{
    list.emplace_back();
    // The item is filled in place at the end of the list, not built outside and moved in, so field
    // addresses taken by the readers point at the final item. The reader must not add to the same
    // list, since that could move the item while it is being filled.
    reader(keys, list.back());
    // Set after the reader has run, so no key can override it. The name is the one readKind
    // matched, not a value read from the entry.
    list.back().ClassName = className;
}

// The short form for kinds with a reader of their own: the item type of the list selects the read
// overload at compile time. A new overload has to be declared above this template to be found.
// Kinds that share a table use the longer form and pass the reader.
template <class Item>
void append(std::vector<Item> &list, const KeyReader &keys, const QString &className)
{
    append(list, keys, className, [](const KeyReader &r, Item &it) { read(r, it); });
}

} // namespace

// Returns true when the name was known and exactly one item was added. For an unknown or empty
// name it returns false, with no list changed and no key read, so the caller can tell the two
// cases apart. The comparison is exact, including upper and lower case. A new kind needs a list in
// TFarbListen, a reader and a line here.
bool readKind(const QString &className, const KeyReader &k, TFarbListen &l)
{
    // Takes TBaseItem by reference, so it fits any list whose items are of that type or derived
    // from it. The derived item is filled in place and not sliced.
    const auto tableA = [](const KeyReader &r, TBaseItem &it) { readA(r, it); };
    // Passes 0 and 0 for size and height. TcxLabel does not use this reader but has its own lambda
    // in its branch, because it needs 10 and -13.
    const auto tableB = [](const KeyReader &r, TBaseItem &it) { readB(r, it, 0, 0); };
    const QString &c = className;
    // The branches are tried in order and the first match ends the chain. As whole names are
    // compared, TRzGroup does not catch TRzGroupBar or TRzGroupBox, and the order has no influence
    // on the result. The list must be the one for the class: several lists accept the same table
    // reader, so a mix-up need not show when compiling.
    if (c == QLatin1String("TRzGroup")) append(l.feRzGroupListe, k, c);
    else if (c == QLatin1String("TRzGroupBar")) append(l.feRzGroupBarListe, k, c, tableA);
    else if (c == QLatin1String("TRzPanel")) append(l.feRzPanelListe, k, c, tableA);
    else if (c == QLatin1String("TRzLabel")) append(l.feRzLabelListe, k, c, tableB);
    else if (c == QLatin1String("TLabel")) append(l.feLabelListe, k, c, tableB);
    else if (c == QLatin1String("TcxLabel"))
        append(l.fecxLabelListe, k, c, [](const KeyReader &r, TBaseItem &it) { readB(r, it, 10, -13); });
    else if (c == QLatin1String("TcxListView")) append(l.fecxListViewListe, k, c, tableB);
    else if (c == QLatin1String("TRzGroupBox")) append(l.feRzGroupBoxListe, k, c);
    else if (c == QLatin1String("TRzTabSheet")) append(l.feRzTabSheetListe, k, c, tableA);
    else if (c == QLatin1String("TRzPageControl")) append(l.feRzPageControlListe, k, c);
    else if (c == QLatin1String("TRzSplitter")) append(l.feRzSplitterListe, k, c);
    else if (c == QLatin1String("TcxPageControl")) append(l.fecxPageControlListe, k, c, tableA);
    else if (c == QLatin1String("TcxTabSheet")) append(l.fecxTabSheetListe, k, c, tableA);
    else if (c == QLatin1String("TAdvGlassButtonFerolt")) append(l.feAdvGlassButtonFeroltListe, k, c);
    else if (c == QLatin1String("TForm")) append(l.feFormListe, k, c, tableA);
    else if (c == QLatin1String("TcxEditStyleController")) append(l.fecxEditStyleControllerListe, k, c);
    else if (c == QLatin1String("TcxSkin")) append(l.fecxSkinListe, k, c);
    else if (c == QLatin1String("TAdvSmoothPanel")) append(l.feAdvSmoothPanelListe, k, c);
    else if (c == QLatin1String("TAdvSmoothListBox")) append(l.feAdvSmoothListBoxListe, k, c);
    else if (c == QLatin1String("TJvWizard")) append(l.feJvWizardListe, k, c, tableA);
    else if (c == QLatin1String("TJvWizardInteriorPage")) append(l.feJvWizardInteriorPageListe, k, c);
    else if (c == QLatin1String("TcxImage")) append(l.fecxImageListe, k, c, tableA);
    else if (c == QLatin1String("TAdvShape")) append(l.feAdvShapeListe, k, c);
    else if (c == QLatin1String("TcxGroupBox")) append(l.fecxGroupBoxListe, k, c, tableA);
    else if (c == QLatin1String("TAdvOfficePagerOfficeStyler")) append(l.feAdvOfficePagerOfficeStylerListe, k, c);
    else if (c == QLatin1String("TcxGrid")) append(l.fecxGridListe, k, c);
    else if (c == QLatin1String("TcxStyle")) append(l.fecxStyleListe, k, c);
    else if (c == QLatin1String("TRzToolBar")) append(l.feRzToolbarListe, k, c);
    else if (c == QLatin1String("TRzToolButton")) append(l.feRzToolButtonListe, k, c);
    else if (c == QLatin1String("TAdvMenuFantasyStyler")) append(l.feAdvMenuFantasyStylerListe, k, c);
    else if (c == QLatin1String("TAdvGlowButton")) append(l.feAdvGlowButtonListe, k, c);
    else if (c == QLatin1String("TdxNavBarGroupControl")) append(l.fedxNavBarGroupControlListe, k, c);
    else if (c == QLatin1String("TdxNavBar")) append(l.fedxNavBarListe, k, c);
    else return false;
    return true;
}

} // namespace colourfile
