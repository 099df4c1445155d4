#pragma once

// A button that shows a stored colour (0x00BBGGRR) and, clicked, lets the user choose another
// through the colour chooser (the system's colour dialog; tests put their own in its place).

#include <QColor>
#include <functional>

class QToolButton;

namespace ferolt::ui {

// True and the colour when one was chosen.
using ColourChooser = std::function<bool(QColor &colour)>;
ColourChooser &colourChooser();

// The button shows the colour and keeps it as its property "farbe".
void showSwatchColour(QToolButton *swatch, int winColour);
int swatchColour(const QToolButton *swatch);

// Asks the chooser, starting at the swatch's colour; true and shown when one was chosen.
bool chooseSwatchColour(QToolButton *swatch);

} // namespace ferolt::ui
