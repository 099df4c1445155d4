#pragma once

// What the product pick and the batch pick set up alike in their grids.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>

namespace grid {
class GridView;
}
namespace ferolt::lookups {
class LookupLists;
}

namespace ferolt::products {

// The German name of language 1 (German) to 8 (Italian), for the captions of the language columns.
QString PickSprachName(int n);
// "<praefix>01" .. the numbered field n of a group.
QString PickFeld(const char *praefix, int n);
// The kinds whose documents sell, and those that buy.
bool IstVerkaufsArt(TDatenArt Art);
bool IstEinkaufsArt(TDatenArt Art);
// The fields von to bis of a group, joined by ", " for a select list.
QString PickFeldListe(const char *praefix, int von, int bis);
// Sale documents show the default sale price, purchase documents the default purchase price in
// its place; other kinds leave both as they are.
void PreisSpaltenNachArt(grid::GridView *view, TDatenArt art);
// The units and categories of the lookup lists in their columns.
void EinheitenUndKategorienFuellen(grid::GridView *view, const lookups::LookupLists &listen);
// The same with the VAT rates of the firm's country.
void ProduktLookupSpaltenFuellen(grid::GridView *view, const lookups::LookupLists &listen);

} // namespace ferolt::products
