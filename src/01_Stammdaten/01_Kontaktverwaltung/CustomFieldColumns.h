#pragma once

// The user-defined field columns of a grid, captioned and switched as the configuration says,
// and the lookup texts of a contact list.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

namespace grid {
class GridView;
}

namespace ferolt::contacts {

void KonfigurierteIndividuelleFelderEinrichten(grid::GridView *view, TDatenArt datenArt);

// The texts of the ID columns of a contact list (category, language, conditions, price list,
// tax exemption) from the cached lookup lists; columns the view does not offer stay as they are.
void KontaktLookupSpaltenFuellen(grid::GridView *view, TKontaktTyp typ);

} // namespace ferolt::contacts
