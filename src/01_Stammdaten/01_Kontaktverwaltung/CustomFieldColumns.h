#pragma once

// The user-defined field columns of a grid, captioned and switched as the configuration says.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

namespace grid {
class GridView;
}

namespace ferolt::contacts {

void KonfigurierteIndividuelleFelderEinrichten(grid::GridView *view, TDatenArt datenArt);

} // namespace ferolt::contacts
