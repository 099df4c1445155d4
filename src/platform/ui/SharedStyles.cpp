/*
 * Turns colours and fonts held as plain values into the text of a Qt style sheet. The helpers
 * write a declaration only for a value that is set, and rule() drops a selector left without any,
 * so an untouched style adds nothing to the sheet. A controller's rules reach a widget through the
 * name in its StyleController property, which makes the names given in the constructor the link
 * between widget, lookup and sheet. The colour functions work on their arguments alone.
 */
#include "SharedStyles.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace ferolt::ui {

namespace {

// The position here is the index in both controllers and unscaledTwins, so equal indices form a
// pair.
const char *const kControllerNames[SharedStyles::ControllerCount] = {
    "cxEditStyleControllerCheckboxen",        "cxEditStyleControllerDBEdits",
    "cxEditStyleControllerRadioGroups",       "cxEditStyleControllerGroupsKonfiguration",
    "cxEditStyleControllerDBEditsReadOnly",   "cxEditStyleControllerLabelsNormal",
    "cxEditStyleControllerLabelsFett"};

// A QFont holds its size in pixels or in points and reports -1 for the other, hence the two
// branches. A bold font of 12 pixels yields "font-weight: bold; font-size: 12px;" and then its
// family.
QString fontRule(const QFont &f)
{
    QStringList parts;
    if (f.bold())
        parts << QStringLiteral("font-weight: bold;");
    if (f.italic())
        parts << QStringLiteral("font-style: italic;");
    if (f.pixelSize() > 0)
        parts << QStringLiteral("font-size: %1px;").arg(f.pixelSize());
    else if (f.pointSize() > 0)
        parts << QStringLiteral("font-size: %1pt;").arg(f.pointSize());
    if (!f.family().isEmpty())
        parts << QStringLiteral("font-family: \"%1\";").arg(f.family());
    return parts.join(QLatin1Char(' '));
}

// Border style 0 wins over a border colour: with 0 and red the result is "border: none;". With any
// other style, -1 included, a valid colour draws a solid line of one pixel, and without a colour
// no border is declared.
QString lookRule(const EditStateLook &l)
{
    QStringList parts;
    if (l.color.isValid())
        parts << QStringLiteral("background-color: %1;").arg(l.color.name());
    if (l.textColor.isValid())
        parts << QStringLiteral("color: %1;").arg(l.textColor.name());
    if (l.borderStyle == 0)
        parts << QStringLiteral("border: none;");
    else if (l.borderColor.isValid())
        parts << QStringLiteral("border: 1px solid %1;").arg(l.borderColor.name());
    return parts.join(QLatin1Char(' '));
}

// An empty body gives an empty string, so callers can join the rules of all states without testing
// each one.
QString rule(const QString &selector, const QString &body)
{
    return body.isEmpty() ? QString() : selector + QStringLiteral(" { ") + body + QStringLiteral(" }\n");
}

} // namespace

// Averages each channel in whole numbers. An unset text counts as black and an unset background as
// white, so two unset colours give 127 in each channel, #7f7f7f.
QColor disabledTextColour(const QColor &text, const QColor &background)
{
    const QColor t = text.isValid() ? text : QColor(Qt::black);
    const QColor b = background.isValid() ? background : QColor(Qt::white);
    return QColor((t.red() + b.red()) / 2, (t.green() + b.green()) / 2, (t.blue() + b.blue()) / 2);
}

// Each channel is made linear before the weighted sum, as screen values do not grow evenly with
// light. Taking the larger luminance on top makes the order of the arguments irrelevant: black and
// white give 1.05 / 0.05 = 21, two equal colours 1.
double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An unset text colour skips the test and goes straight to black or white. On #808080 black
// reaches about 5.3 and white about 3.9, so black is returned; a tie also goes to black.
QColor legibleTextColour(const QColor &text, const QColor &background)
{
    constexpr double Legible = 4.5;
    if (text.isValid() && contrastRatio(text, background) >= Legible)
        return text;
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

// The font stands in the base rule alone, so the states change just colours and borders. Hover
// follows focus on purpose of order: both selectors weigh the same and the later one wins where a
// widget is in both states.
QString EditStyleController::styleSheet() const
{
    const QString sel = QStringLiteral("*[StyleController=\"%1\"]").arg(name);
    QString body = lookRule(style);
    if (fontSet) {
        const QString f = fontRule(font);
        body = body.isEmpty() ? f : body + QLatin1Char(' ') + f;
    }
    return rule(sel, body) + rule(sel + QStringLiteral(":disabled"), lookRule(disabled))
        + rule(sel + QStringLiteral(":focus"), lookRule(focused)) + rule(sel + QStringLiteral(":hover"), lookRule(hot));
}

// Gathers one list of declarations for each part of the menu. The colour of disabled items is
// derived, not stored: black text on a white background gives #7f7f7f, and without a text colour
// there is no such rule.
QString MenuStyler::styleSheet() const
{
    QStringList menu;
    if (background.isValid())
        menu << QStringLiteral("background-color: %1;").arg(background.name());
    if (textColor.isValid())
        menu << QStringLiteral("color: %1;").arg(textColor.name());
    if (borderColor.isValid())
        menu << QStringLiteral("border: 1px solid %1;").arg(borderColor.name());
    if (fontSet)
        menu << fontRule(font);
    QStringList selected;
    if (selectedColor.isValid())
        selected << QStringLiteral("background-color: %1;").arg(selectedColor.name());
    if (selectedTextColor.isValid())
        selected << QStringLiteral("color: %1;").arg(selectedTextColor.name());
    QString sep;
    if (separatorColor.isValid())
        sep = QStringLiteral("height: 1px; background: %1;").arg(separatorColor.name());
    // A colour for all items would draw disabled ones like enabled ones.
    const QString disabled = textColor.isValid()
                                 ? QStringLiteral("color: %1;").arg(disabledTextColour(textColor, background).name())
                                 : QString();
    return rule(QStringLiteral("QMenu"), menu.join(QLatin1Char(' ')))
        + rule(QStringLiteral("QMenu::item:selected"), selected.join(QLatin1Char(' ')))
        + rule(QStringLiteral("QMenu::item:disabled"), disabled)
        + rule(QStringLiteral("QMenu::separator"), sep);
}

// Index 1 becomes "cxEditStyleControllerDBEdits", its twin
// "cxEditStyleControllerDBEditsNichtSkalierbar".
SharedStyles::SharedStyles()
{
    for (int i = 0; i < ControllerCount; ++i) {
        controllers[size_t(i)].name = QString::fromLatin1(kControllerNames[i]);
        unscaledTwins[size_t(i)].name = QString::fromLatin1(kControllerNames[i]) + QLatin1String(TwinSuffix);
    }
    pagerVorgaenge.name = QStringLiteral("AdvOfficePagerOfficeStylerVorgaenge");
    menuDropDown.name = QStringLiteral("AdvMenuFantasyStylerDropDownMenues");
    contentScheduler.name = QStringLiteral("cxStyleContentScheduler");
}

// The pointer leads into this object's own arrays: a change made through it shows in the next
// styleSheet(), and it must not outlive the object.
EditStyleController *SharedStyles::controller(const QString &name)
{
    for (auto *set : {&controllers, &unscaledTwins})
        for (EditStyleController &c : *set)
            if (c.name == name)
                return &c;
    return nullptr;
}

// Searches the scaled set only, so a twin's name gives an empty string and the ending is not added
// twice.
QString SharedStyles::twinName(const QString &name) const
{
    for (const EditStyleController &c : controllers)
        if (c.name == name)
            return name + QLatin1String(TwinSuffix);
    return QString();
}

// Compares whole names; a foreign name that merely has the same ending is no twin.
bool SharedStyles::isTwinName(const QString &name) const
{
    for (const EditStyleController &c : unscaledTwins)
        if (c.name == name)
            return true;
    return false;
}

QString SharedStyles::styleSheet() const
{
    QString sheet;
    for (auto *set : {&controllers, &unscaledTwins})
        for (const EditStyleController &c : *set)
            sheet += c.styleSheet();
    return sheet + menuDropDown.styleSheet();
}

} // namespace ferolt::ui
