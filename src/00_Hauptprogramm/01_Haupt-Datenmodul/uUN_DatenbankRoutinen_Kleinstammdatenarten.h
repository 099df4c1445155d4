#pragma once

// Fixed tables of the small-master-data window (the link label and navigation group of each
// kind of lookup table) and the currency row of a country.

#include <QString>

// Kind of lookup table shown in the small-master-data window, 0 to 57.
using TKleinstammdatenArt = int;
constexpr TKleinstammdatenArt KleinstammdatenArtLetzte = 57;

// The link label's component name; a kind outside 0 to 57 raises "Assertion fehlgeschlagen".
QString KleinstammdatenLabelNameHolen(TKleinstammdatenArt Art);
// The navigation group's component name; any kind outside the other groups is a base kind.
QString KleinstammdatenNavigationsGruppeHolen(TKleinstammdatenArt Art);
// ID of the SUP_CURRENCIES row of the country's currency (code in capitals), or -1.
int WaehrungZuLaenderCodeHolen(const QString &LaenderCode);
