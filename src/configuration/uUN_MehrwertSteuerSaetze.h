#pragma once

// The configuration's table of VAT rates by country and year.
// Their rows and checks are not built yet: the sections exist so the root holds its full
// roster, and load and store do nothing.

#include <cstdint>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

class TMehrwertSteuerSaetze
{
public:
    std::uint8_t MehrwertSteuerSaetzeAusDatenbankHolen(db::FbTransaction *) { return 0; }
};

} // namespace ferolt::configuration
