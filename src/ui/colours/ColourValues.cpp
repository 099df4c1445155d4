/*
 * Turns stored colour numbers into QColor and writes font fields and palette roles where the input
 * holds a usable value. An invalid QColor is the signal for "no colour": farbe returns it and
 * rolleSetzen stops on it, so the two can be chained without a test between them. The font helpers
 * change a QFont the caller holds, which takes effect once the caller sets it on a widget.
 */
#include "ColourValues.h"

#include "platform/ui/SharedStyles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DPIAwareness.h"

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <array>

namespace ferolt::colours {

namespace {

constexpr std::uint32_t kSystemFlag = 0xFF000000u;
constexpr TColor kClNone = 0x1FFFFFFF;
constexpr TColor kClDefault = 0x20000000;

// The palette role of each system-colour index (COLOR_SCROLLBAR 0 to COLOR_MENUBAR 30).
constexpr std::array<QPalette::ColorRole, 31> kRollen{{
    QPalette::Button,          QPalette::Window,          QPalette::Highlight,      QPalette::Mid,
    QPalette::Window,          QPalette::Base,            QPalette::Shadow,         QPalette::WindowText,
    QPalette::Text,            QPalette::HighlightedText, QPalette::Window,         QPalette::Window,
    QPalette::Dark,            QPalette::Highlight,       QPalette::HighlightedText, QPalette::Button,
    QPalette::Dark,            QPalette::PlaceholderText, QPalette::ButtonText,     QPalette::WindowText,
    QPalette::Light,           QPalette::Shadow,          QPalette::Midlight,       QPalette::ToolTipText,
    QPalette::ToolTipBase,     QPalette::Window,          QPalette::Link,           QPalette::Highlight,
    QPalette::Mid,             QPalette::Highlight,       QPalette::Window,
}};

} // namespace

QColor farbe(TColor wert, const QPalette &palette)
{
    if (wert == kClNone || wert == kClDefault)
        return QColor();
    const auto u = std::uint32_t(wert);
    if ((u & 0xFF000000u) == kSystemFlag) {
        // Just the low byte counts as the index: 0xFF000005 gives 5, which is QPalette::Base.
        // Indexes from 31 up have no role and give no colour, and the size test keeps the array
        // access in range.
        const std::uint32_t index = u & 0xFFu;
        return index < kRollen.size() ? palette.color(QPalette::Active, kRollen[index]) : QColor();
    }
    if (u & 0xFF000000u)
        return QColor();
    // Red sits in the lowest byte and blue in the third: 0x00FF8000 becomes red 0, green 128, blue
    // 255.
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

QColor farbe(TColor wert) { return farbe(wert, QApplication::palette()); }

void schriftName(QFont &schrift, const QString &name)
{
    // Trimming serves the test alone; the family is set with the name as it was passed.
    if (!name.trimmed().isEmpty())
        schrift.setFamily(name);
}

void schriftHoehe(QFont &schrift, int hoehe)
{
    if (hoehe != 0)
        setFontHeight(schrift, hoehe);
}

void schriftGroesse(QFont &schrift, bool skaliert, int groesse, int hoehe)
{
    if (skaliert) {
        // A scaled call without a positive size leaves the font alone and does not fall back to
        // the height.
        if (groesse > 0)
            schrift.setPointSize(groesse);
    } else {
        schriftHoehe(schrift, hoehe);
    }
}

void schriftStil(QFont &schrift, const TFontStyles &stil)
{
    schrift.setBold(stil.testFlag(TFontStyle::fsBold));
    schrift.setItalic(stil.testFlag(TFontStyle::fsItalic));
    schrift.setUnderline(stil.testFlag(TFontStyle::fsUnderline));
    schrift.setStrikeOut(stil.testFlag(TFontStyle::fsStrikeOut));
}

void rolleSetzen(QWidget *w, QPalette::ColorRole rolle, const QColor &farbe)
{
    if (!w || !farbe.isValid())
        return;
    QPalette p = w->palette();
    // An equal colour that is merely inherited is still written, because WA_SetPalette is missing
    // then; this pins it to the widget.
    if (p.color(rolle) == farbe && w->testAttribute(Qt::WA_SetPalette))
        return;
    p.setColor(QPalette::Active, rolle, farbe);
    p.setColor(QPalette::Inactive, rolle, farbe);
    // A text colour in the disabled group too would draw disabled controls like enabled ones.
    const bool text = rolle == QPalette::WindowText || rolle == QPalette::Text || rolle == QPalette::ButtonText;
    // The background on which each text role is drawn, passed on for working out the disabled text
    // colour.
    const QPalette::ColorRole grund = rolle == QPalette::Text ? QPalette::Base : rolle == QPalette::ButtonText ? QPalette::Button : QPalette::Window;
    p.setColor(QPalette::Disabled, rolle, text ? ferolt::ui::disabledTextColour(farbe, p.color(QPalette::Active, grund)) : farbe);
    w->setPalette(p);
}

} // namespace ferolt::colours
