/*
 * Keeps a button's colour as an integer property and paints it through a style sheet. Choosing
 * reads the property, passes the colour through the replaceable chooser and stores the result the
 * same way.
 */
#include "ColourSwatch.h"

#include "WinColor.h"

#include <QApplication>
#include <QColorDialog>
#include <QToolButton>

namespace ferolt::ui {

ColourChooser &colourChooser()
{
    // The chooser is returned by reference, so assigning to colourChooser() replaces it for the
    // whole program.
    static ColourChooser chooser = [](QColor &colour) {
        const QColor chosen = QColorDialog::getColor(colour, QApplication::activeWindow());
        if (!chosen.isValid())
            return false;
        colour = chosen;
        return true;
    };
    return chooser;
}

void showSwatchColour(QToolButton *swatch, int winColour)
{
    swatch->setProperty("farbe", winColour);
    swatch->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid #808080; border-radius: 5px; }")
                              .arg(fromWinColor(winColour).name()));
}

int swatchColour(const QToolButton *swatch) { return swatch->property("farbe").toInt(); }

bool chooseSwatchColour(QToolButton *swatch)
{
    QColor colour = fromWinColor(swatchColour(swatch));
    // An empty chooser counts as a cancelled choice, since calling an empty std::function throws.
    if (!colourChooser() || !colourChooser()(colour))
        return false;
    showSwatchColour(swatch, toWinColor(colour));
    return true;
}

} // namespace ferolt::ui
