#pragma once

// The month and day pick lists of the period filters; they keep no cache.

#include "CheckPickList.h"

#include <cstdint>

namespace db { class FbTransaction; }

namespace ferolt::lookups {

// The months of SYS_MONTHS in ID order; with the flag a leading "(keine Einschränkung)" with
// tag 0. No month rows leave the list empty. Database errors are raised to the caller.
std::uint8_t FuelleMonatsCheckComboBox(db::FbTransaction *Transaktion, CheckPickList &CheckComboBox,
                                       bool Eintrag_KeineEinschraenkung_Hinzufuegen);
// The same months with "(alle)" (value 0) in front when asked for and rows exist.
std::uint8_t FuelleMonatsComboBox(db::FbTransaction *Transaktion, ui::PickItemList &ImageComboBox,
                                  bool Eintrag_Alle_Hinzufuegen);
// "(alle)" when asked for, then the days "01" .. of the month; none for an invalid year or month.
std::uint8_t FuelleZahlenComboBox(ui::PickItemList &ImageComboBox, std::int16_t Jahr, std::int16_t Monat,
                                  bool Eintrag_Alle_Hinzufuegen);

} // namespace ferolt::lookups
