#pragma once

// The pick of the products an inventory counts: the stock-kept products of a storage area (all
// areas for -1) that are not in the inventory yet, several at once, with their individual
// valuation prices.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QList>
#include <cstdint>

class QWidget;
namespace db { class FbTransaction; }

namespace ferolt::processing {

// The products a user may choose from, in product-number order.
TProduktStapel InventurfaehigeProdukte(db::FbTransaction *Transaktion, std::int32_t LagerortID,
                                        const QList<std::int32_t> &OhneProduktIDs);
// The modal pick; empty when cancelled or nothing was checked.
TProduktStapel InventurProdukteAuswaehlen(QWidget *Eltern, std::int32_t LagerortID, const QList<std::int32_t> &OhneProduktIDs);

} // namespace ferolt::processing
