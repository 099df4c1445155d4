#pragma once

// The stock figures the product windows show and the manual booking their stock page opens. Stock
// is the processing library's: it fills these at program start; while they are empty the windows
// show 0 and the booking actions stay off.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <cstdint>
#include <functional>

class QWidget;
namespace db { class FbTransaction; }

namespace ferolt::products {

// (transaction, product, figures out) gives 0 when the figures were read.
using ProduktBestandsInformationen = std::function<int(db::FbTransaction *, std::int32_t, TBestandsInformationen &)>;
ProduktBestandsInformationen &produktBestandsInformationen();

// (transaction, purchase value out, sale value out) over every stock-kept product and storage
// area; 0 when the values were read.
using ProduktLagerwert = std::function<int(db::FbTransaction *, double &, double &)>;
ProduktLagerwert &produktLagerwert();

// The manual stock booking of a product: (parent, transaction, product, booking or 0 for a new
// one) gives the booking's ID, or below 1 when cancelled. Empty: the booking actions stay off.
using ProduktWarenbuchung = std::function<int(QWidget *, db::FbTransaction *, int, int)>;
ProduktWarenbuchung &produktWarenbuchung();

} // namespace ferolt::products
