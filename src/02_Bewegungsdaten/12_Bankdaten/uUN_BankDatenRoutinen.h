#pragma once

// Looks a German bank up in SYS_BANKCODES by name, bank code or BIC and, when the lookup is
// ambiguous or the caller asks for it, lets the user pick it from the list "BLZ-Suche". The
// program's instance is glBankDaten of TGlobal.

#include <QString>
#include <cstdint>

namespace db {
class FbTransaction;
}

class TBankDaten
{
public:
    // 1: exactly one row matched, the values now hold its BANKNAME, BANKCODE and BIC;
    // 2: the list was shown and the user took a row (its values);
    // 0: no row matched (list not forced), the values are unchanged;
    // -3: the list was cancelled: BankName and SWIFT_BIC empty, BLZ unchanged.
    // Only values not blank after trimming count as criteria; they are used untrimmed.
    std::int8_t BankdatenErmitteln(db::FbTransaction *Transaktion, QString &BankName, QString &BLZ, QString &SWIFT_BIC,
                                   bool AuswahlMaskeErzwingen);
};

namespace ferolt::bankdata {
// Lets TGlobal make glBankDaten, and makes it for a TGlobal that exists already.
void installBankDaten();
} // namespace ferolt::bankdata
