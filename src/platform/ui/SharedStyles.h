#pragma once

// The display styles that many windows share (the main data module owns them): edit style
// controllers, the pager and menu stylers and the scheduler's content style. A widget takes a
// controller by its dynamic property "StyleController" (the controller's name); the controllers
// and the menu styler become fragments of the application's style sheet.

#include <QColor>
#include <QFont>
#include <QString>
#include <array>

namespace ferolt::ui {

// Colours of one state of an edit (normal, disabled, focused, hot).
struct EditStateLook
{
    QColor color, textColor, borderColor;
    int borderStyle = -1; // TcxEditBorderStyle order; 0 none, -1 unset
    int buttonStyle = -1;
    bool operator==(const EditStateLook &) const = default;
};

struct EditStyleController
{
    QString name;
    int tag = 0;
    EditStateLook style, disabled, focused, hot;
    QFont font;
    bool fontSet = false;
    // Kept as the colour scheme gives them; Qt's style sheets have no such settings.
    bool gradient = false, hotTrack = false, shadow = false, transparentBorder = false;
    int gradientDirection = 0, popupBorderStyle = -1;
    bool operator==(const EditStyleController &) const = default;

    // The rules for the widgets that carry this controller's name; empty while nothing is set.
    QString styleSheet() const;
};

struct PagerStyler
{
    QString name;
    int tag = 0;
    QColor pageColor, pageBorderColor, tabColor, tabColorSelected, tabColorHot, tabBorderColor, textColor,
        textColorSelected, textColorDisabled;
    QFont tabFont;
    bool fontSet = false;
    bool operator==(const PagerStyler &) const = default;
};

// The text colour of a disabled control on a background: half way between the two, so a
// coloured scheme still shows what cannot be used.
QColor disabledTextColour(const QColor &text, const QColor &background);

// The contrast of two colours as the accessibility guidelines measure it (1 to 21).
double contrastRatio(const QColor &a, const QColor &b);
// The rule for the caption of a button: its text colour while that stands out from the body
// (contrast 4.5 or more), else black or white, whichever stands out more. A scheme's or an
// inherited palette's dark body under dark text left buttons without a readable caption.
QColor legibleTextColour(const QColor &text, const QColor &background);

struct MenuStyler
{
    QString name;
    int tag = 0;
    QColor background, borderColor, selectedColor, selectedTextColor, separatorColor, textColor;
    QFont font;
    bool fontSet = false;
    bool operator==(const MenuStyler &) const = default;

    // Rules for every drop-down menu; empty while nothing is set.
    QString styleSheet() const;
};

struct CellStyle
{
    QString name;
    int tag = 0;
    QColor color;
    QFont font;
    bool fontSet = false;
    bool operator==(const CellStyle &) const = default;
};

struct SharedStyles
{
    static constexpr int ControllerCount = 7;
    // The seven controllers; their unscaled twins carry the name with this ending.
    static constexpr const char *TwinSuffix = "NichtSkalierbar";

    SharedStyles();

    std::array<EditStyleController, ControllerCount> controllers;
    std::array<EditStyleController, ControllerCount> unscaledTwins;
    PagerStyler pagerVorgaenge;
    MenuStyler menuDropDown;
    CellStyle contentScheduler;

    // The controller of a name, scaled or twin; null for any other name.
    EditStyleController *controller(const QString &name);
    // The twin's name for a scaled controller's name; empty for any other name.
    QString twinName(const QString &name) const;
    bool isTwinName(const QString &name) const;

    QString styleSheet() const;
    bool operator==(const SharedStyles &) const = default;
};

} // namespace ferolt::ui
