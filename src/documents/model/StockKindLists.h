#pragma once

// The pick lists of stock kinds that the stock functions and the product editor both show: the
// demand-generation kinds of a product, the kinds, source documents and storage areas of stock bookings.

#include <cstdint>

namespace ferolt::ui { class PickItemList; }

namespace ferolt::documents {

// 0, 254 on error. Modus of the booking kinds: 0 all, 1 incoming, 2 outgoing.
std::uint8_t BedarfsgenerierungsArtenFuellen(ui::PickItemList &Liste);
std::uint8_t BuchungsArtenFuellen(ui::PickItemList &Liste, bool OhneKeineAngabe, int Modus);
std::uint8_t BuchungsVorgangsArtenFuellen(ui::PickItemList &Liste);
// The storage areas a booking names by ID: the table's fixed rows "(alle)", "(keine Angabe)", "Hauptlager".
std::uint8_t LagerorteFuellen(ui::PickItemList &Liste);

} // namespace ferolt::documents
