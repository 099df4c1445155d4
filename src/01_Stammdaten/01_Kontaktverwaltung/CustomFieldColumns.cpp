#include "CustomFieldColumns.h"

#include "configuration/uUN_IndividuelleFelder.h"
#include "ui/grids/GridColumnSetup.h"

namespace ferolt::contacts {

void KonfigurierteIndividuelleFelderEinrichten(grid::GridView *view, TDatenArt datenArt)
{
    IndividuelleFelderZugriff felder;
    felder.IstIndividuellesFeldAktiviert = &configuration::TIndividuelleFelder::IstIndividuellesFeldAktiviert;
    felder.HoleFeldBeschriftungZuFeldnummerUndDatenart = &configuration::TIndividuelleFelder::HoleFeldBeschriftungZuFeldnummerUndDatenart;
    IndividuelleFelderSpaltenEinrichten(view, datenArt, felder);
}

} // namespace ferolt::contacts
