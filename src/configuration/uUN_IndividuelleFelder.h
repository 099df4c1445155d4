#pragma once

// The captions of the custom fields of master data and documents.
// Their rows and checks are not built yet: the sections exist so the root holds its full
// roster, and load and store do nothing.

#include <cstdint>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

class TIndividuelleFelder
{
public:
    std::uint8_t IndividuelleFelderAusDatenbankHolen(db::FbTransaction *) { return 0; }
};

} // namespace ferolt::configuration
