#pragma once

// The place completion of every address field: TGeoDaten looks a country, postcode and city up
// in SYS_POSTALCODES and takes the only hit over, or lets the user choose in the list dialog
// when there are several. Its one instance is glGeoDaten of TGlobal. The values the user typed
// reach the database as parameters and keep their LIKE meaning ("%" and "_").

#include <QString>
#include <cstdint>

namespace db {
class FbTransaction;
}

class TGeoDaten
{
public:
    // 1 one place matched and was taken over; 2 several, the user chose one in the list; 0 none;
    // -3 several and the list was cancelled; -2 the search failed. Only 1 and 2 change the
    // in-out values (RegionCode receives the place's REGION).
    std::int8_t OrtPLZErmitteln(db::FbTransaction *Transaktion, QString &Land, QString &PLZ, QString &Ort,
                                std::int32_t &RegionCode, std::int32_t RegionID);
};

namespace ferolt::contacts {
// Lets TGlobal make glGeoDaten, and makes it for a TGlobal that exists already.
void installGeoDaten();
// The program's instance (made on first use when TGlobal has none).
TGeoDaten &geoDaten();
} // namespace ferolt::contacts
