#pragma once

// Colour values and font fields of the colour scheme as Qt takes them.

#include "StyleNames.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"

#include <QColor>
#include <QPalette>

class QFont;
class QWidget;

namespace ferolt::colours {

// A colour value as a colour: a system-colour constant (0xFF0000nn) is the colour of the palette
// role that stands for it in the running style; clNone and clDefault give no colour (the
// component keeps its own).
QColor farbe(TColor wert, const QPalette &palette);
QColor farbe(TColor wert);

// Font fields of an entry; an empty name and a size or height of 0 (a key the file lacks) leave
// the font as it is.
void schriftName(QFont &schrift, const QString &name);
void schriftHoehe(QFont &schrift, int hoehe);
// Points on scaled windows, pixels otherwise.
void schriftGroesse(QFont &schrift, bool skaliert, int groesse, int hoehe);
void schriftStil(QFont &schrift, const TFontStyles &stil);

// Sets one palette role of a widget; nothing without a colour.
void rolleSetzen(QWidget *w, QPalette::ColorRole rolle, const QColor &farbe);

} // namespace ferolt::colours
