#pragma once

// The stock figures the product windows show. Stock is the processing library's: it fills these
// at program start; while they are empty the windows show 0.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }

namespace ferolt::products {

// (transaction, product, figures out) gives 0 when the figures were read.
using ProduktBestandsInformationen = std::function<int(db::FbTransaction *, std::int32_t, TBestandsInformationen &)>;
ProduktBestandsInformationen &produktBestandsInformationen();

// (transaction, purchase value out, sale value out) over every stock-kept product and storage
// area; 0 when the values were read.
using ProduktLagerwert = std::function<int(db::FbTransaction *, double &, double &)>;
ProduktLagerwert &produktLagerwert();

} // namespace ferolt::products
