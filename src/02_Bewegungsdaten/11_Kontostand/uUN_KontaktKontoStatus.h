#pragma once

// The description of one row of a customer's account (VIE_CONTACT_ACCOUNTSTATE).

#include "reporting/documents/ZahlungsAbfragen.h"

#include <QString>
#include <cstdint>

namespace ferolt::contactaccount {

// Row kinds (INSTANCETYPE).
enum : std::int16_t { kkRechnung = 0, kkGutschrift = 1, kkMahnung = 2, kkZahlung = 3, kkGuthabenminderung = 4,
                      kkVerrechnetesGuthaben = 5 };

// The account row of the reporting interface, which the lists describe through this unit.
using TKontaktKontoDatensatz = reporting::TKontaktKontoDatensatz;

// Every field to the no-value constants (-1111, -1111.1111, empty, no date).
void KontaktKontoDatensatzInitialisieren(TKontaktKontoDatensatz &Datensatz);
QString KontaktKontoBeschreibungErmitteln(const TKontaktKontoDatensatz &Datensatz);

} // namespace ferolt::contactaccount
