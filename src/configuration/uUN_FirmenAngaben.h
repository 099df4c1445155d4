#pragma once

// The company data and the bank accounts, read from their own tables.
// Their rows and checks are not built yet: the sections exist so the root holds its full
// roster, and load and store do nothing.

#include <cstdint>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

class TFirmenAngaben
{
public:
    std::uint8_t FirmenAngabenAusDatenbankHolen(db::FbTransaction *) { return 0; }
};

class TBankKonten
{
public:
    std::uint8_t BankKontenAusDatenbankHolen(db::FbTransaction *) { return 0; }
};

} // namespace ferolt::configuration
