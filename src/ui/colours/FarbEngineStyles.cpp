// The shared styles of the main data module and the user skin.

#include "uUN_FarbEngine.h"

#include "ColourValues.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/ui/SharedStyles.h"

#include <QDir>
#include <QFile>

namespace fc = ferolt::colours;
using ferolt::ui::EditStateLook;

namespace {

// Overwrites the whole look: a value that gives no colour replaces an earlier colour with an
// invalid one, and an unknown border or button name becomes position 0 of its list.
void zustand(EditStateLook &l, const TItemStyleSpecial &s)
{
    l.borderStyle = int(TextZucxEditBorderStyle(s.BorderStyle));
    l.buttonStyle = int(TextZucxEditButtonStyle(s.ButtonStyle));
    l.color = fc::farbe(s.Color);
    l.textColor = fc::farbe(s.TextColor);
}

// Style flags are set and cleared alike, so a font that was bold loses it when fi.Style lacks
// fsBold. fi.Color is not used here; a caller that needs it converts it itself, as the menu styler
// does.
void schrift(QFont &f, const TFontItem &fi, bool skaliert)
{
    fc::schriftName(f, fi.Name);
    fc::schriftGroesse(f, skaliert, fi.Size, fi.Height);
    fc::schriftStil(f, fi.Style);
}

} // namespace

// Returns -1 for a null controller and 0 otherwise, also when no entry matches the tag. In that
// last case the controller stays untouched, so the result does not tell whether anything was
// applied.
std::int8_t TFarbEngine::cxEditStyleControllerAktualisieren(ferolt::ui::EditStyleController *c, bool skaliert) const
{
    if (!c)
        return -1;
    const auto item = cxEditStyleControllerVonTagHolen(c->tag);
    if (!item)
        return 0;
    const TItemStyle &s = item->Style;
    c->style.borderColor = fc::farbe(s.BorderColor);
    c->style.borderStyle = int(TextZucxEditBorderStyle(s.BorderStyle));
    c->style.buttonStyle = int(TextZucxEditButtonStyle(s.ButtonStyle));
    c->style.color = fc::farbe(s.Color);
    // First choice of the text colour; a valid TextColor replaces it further down. With Font_Color
    // 0x000000FF and TextColor clNone the text stays red.
    c->style.textColor = fc::farbe(s.Font_Color);
    fc::schriftGroesse(c->font, skaliert, s.Font_Size, s.Font_Height);
    fc::schriftName(c->font, s.Font_Name);
    // Only the exact text makes the font bold; otherwise the style stays as designed.
    if (s.Font_Style == QLatin1String("fsBold"))
        c->font.setBold(true);
    // Reached just when an entry was found, even if its name and size fields left the font as it
    // was.
    c->fontSet = true;
    c->gradient = s.Gradient;
    // An unknown or empty direction gives dirNone, as TextZucxDirection maps a miss to 0.
    c->gradientDirection = int(TextZucxDirection(s.GradientDirection));
    c->hotTrack = s.HotTrack;
    c->popupBorderStyle = int(TextZucxEditPopupBorderStyle(s.PopupBorderStyle));
    c->shadow = s.Shadow;
    const QColor text = fc::farbe(s.TextColor);
    // Has to come after the assignment from Font_Color, or that one would win over TextColor.
    if (text.isValid())
        c->style.textColor = text;
    c->transparentBorder = s.TransparentBorder;
    // The sub-styles' border colours are not applied.
    zustand(c->disabled, item->StyleDisabled);
    // The state looks are filled from their own sub-entries and take nothing over from the base
    // style.
    zustand(c->focused, item->StyleFocused);
    zustand(c->hot, item->StyleHot);
    return 0;
}

// Page colours come from VistaBackgroundItem, tab colours and the tab font from TabAppearanceItem.
// Results follow the same rule as in cxEditStyleControllerAktualisieren: -1 for null, 0 otherwise.
std::int8_t TFarbEngine::AdvOfficePagerOfficeStylerAktualisieren(ferolt::ui::PagerStyler *p, bool skaliert) const
{
    if (!p)
        return -1;
    const auto item = AdvOfficePagerOfficeStylerVonTagHolen(p->tag);
    if (!item)
        return 0;
    const TTabAppearanceItem &t = item->TabAppearanceItem;
    p->pageColor = fc::farbe(item->VistaBackgroundItem.Color);
    p->pageBorderColor = fc::farbe(item->VistaBackgroundItem.BorderColor);
    p->tabColor = fc::farbe(t.Color);
    p->tabColorSelected = fc::farbe(t.ColorSelected);
    p->tabColorHot = fc::farbe(t.ColorHot);
    p->tabBorderColor = fc::farbe(t.BorderColor);
    p->textColor = fc::farbe(t.TextColor);
    p->textColorSelected = fc::farbe(t.TextColorSelected);
    p->textColorDisabled = fc::farbe(t.TextColorDisabled);
    schrift(p->tabFont, t.Font, skaliert);
    p->fontSet = true;
    return 0;
}

// The second parameter has no name because scaling plays no part here: the size in points is never
// read.
std::int8_t TFarbEngine::cxStyleAktualisieren(ferolt::ui::CellStyle *c, bool) const
{
    if (!c)
        return -1;
    const auto item = cxStyleVonTagHolen(c->tag);
    if (!item)
        return 0;
    c->color = fc::farbe(item->Color);
    // Always the pixel height, also on a scaled start.
    schrift(c->font, item->Font, false);
    c->fontSet = true;
    return 0;
}

std::int8_t TFarbEngine::AdvMenuFantasyStylerAktualisieren(ferolt::ui::MenuStyler *m, bool skaliert) const
{
    if (!m)
        return -1;
    const auto item = AdvMenuFantasyStylerVonTagHolen(m->tag);
    if (!item)
        return 0;
    schrift(m->font, item->Font, skaliert);
    m->fontSet = true;
    m->textColor = fc::farbe(item->Font.Color);
    m->background = fc::farbe(item->Background.Color);
    m->selectedColor = fc::farbe(item->SelectedItem.Color);
    // The selected text colour is read from RootItem, while its background comes from
    // SelectedItem.
    m->selectedTextColor = fc::farbe(item->RootItem.SelectedTextColor);
    m->separatorColor = fc::farbe(item->Separator.Color);
    m->borderColor = fc::farbe(item->MenuBorderColor);
    return 0;
}

void TFarbEngine::UserSkinLaden()
{
    TGlobal *g = Global();
    // Without the global object or its paths, the skin flag and the sheet keep their present
    // values.
    if (!g || !g->glPfade)
        return;
    UserSkinLaden(g->glPfade->iniDateiName(), g->glPfade->pfSkins);
}

// Ends in one of three states: switched off by the ini value, switched off because the file did
// not open, or on with the sheet loaded. The first two leave the sheet empty.
void TFarbEngine::UserSkinLaden(const QString &iniDatei, const QString &skinOrdner)
{
    const QString wert = IniWertLesen(iniDatei, QStringLiteral("System Configuration"), QStringLiteral("GUILayout"));
    // Cleared before any decision, so that a repeated call which ends early does not keep the
    // sheet of an earlier one.
    feUserSkinSheet.clear();
    // Only the exact text "-1" turns the skin off; any other value, an empty one included, goes on
    // to load the file.
    if (wert == QLatin1String("-1")) {
        feUserSkinNutzen = false;
        return;
    }
    feUserSkinNutzen = true;
    QFile f(QDir(skinOrdner).filePath(QString::fromLatin1(UserSkinDatei)));
    if (!f.open(QIODevice::ReadOnly)) {
        // The skin is looks only: the program goes on in the native look.
        feUserSkinNutzen = false;
        MeldungWarnung(QStringLiteral("Die Oberfläche \"%1\" konnte nicht geladen werden.\n"
                                      "Das Programm wird ohne sie fortgesetzt.")
                           .arg(QString::fromLatin1(UserSkinDatei)));
        return;
    }
    feUserSkinSheet = QString::fromUtf8(f.readAll());
}
