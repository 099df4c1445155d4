#pragma once

// A list page with the shared period filter: the strip embedded into the page's period panel,
// the page's reopen as the strip's start event, and the bounds in force when the page opens.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <functional>

class ListPageFrame;
struct TZeitraumGrenzen;

namespace ferolt::processing {

// The bounds of the kind's current criteria (unrestricted without a period filter).
TZeitraumGrenzen PeriodenfilterEinbetten(ListPageFrame &Seite, TUebersichtsArt UebersichtsArt,
                                          std::function<void(const TZeitraumGrenzen &)> FilterungStarten);
void PeriodenfilterFreigeben(ListPageFrame &Seite);
// After the period changed: the grid's filter reset, the page reopened by `oeffnen`, sorting,
// heading and actions set up again and the first row focused.
void PeriodeNeuOeffnen(ListPageFrame &Seite, const std::function<void()> &oeffnen);

} // namespace ferolt::processing
