#pragma once

// The default print templates and letterheads of print and export.
// Their rows and checks are not built yet: the sections exist so the root holds its full
// roster, and load and store do nothing.

#include <cstdint>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

class TDruckUndExportOptionen
{
public:
    std::uint8_t DruckUndExportOptionenAusDatenbankHolen(db::FbTransaction *) { return 0; }
    std::uint8_t DruckUndExportOptionenInDatenbankSpeichern(db::FbTransaction *, TDatenSchreiber *DatenSchreiber) { return DatenSchreiber ? 0 : 255; }
};

} // namespace ferolt::configuration
