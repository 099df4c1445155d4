#pragma once

// Document chains: which position a position came from and went to. A chain head
// (MOV_INSTANCECHAINS) is made for the position that starts it; each passing-on of a position
// is a link row (MOV_INSTANCECHAINS_POSITIONS). Everything runs in the transaction given to
// the constructor (none: the main transaction); nothing here commits.

#include "uUN_VorgangsTypen.h"

#include <cstdint>
#include <optional>

namespace db { class FbTransaction; }

namespace ferolt::documents {

class TVorgangskettenVerwaltung
{
public:
    explicit TVorgangskettenVerwaltung(db::FbTransaction *Transaktion) : vkvTransaktion(Transaktion) {}

    // The new chain's ID; 0 when its row could not be posted. Database errors are raised.
    std::int32_t ErzeugeNeueVorgangskette(TVorgangsArt StartVorgangsArt, std::int32_t StartVorgangsID,
                                          std::int32_t StartPositionsID);
    // 0 every link written; 254 an error occurred, and no link of this call stays; 255 the
    // list was empty (nothing shown).
    std::int8_t VorgangskettenPositionenSpeichern(const TVorgangskettenPositionen &VorgangskettenPositionen,
                                                  bool FortschrittAnzeigen);
    // 0 the chain exists; 253 no such chain; 254 an ID below 1.
    std::int8_t HoleKopfDaten(std::int32_t ZuKettenID);
    // Whether a position's type or product may change: not for the source of a link (after the
    // hint), for a mere target only when the user answers yes.
    bool PositionsAenderungMoeglich(TVorgangsArt VorgangsArt, std::int32_t PositionsID);

private:
    std::int32_t KettenKopfAnlegen(TVorgangsArt StartVorgangsArt, std::int32_t StartVorgangsID,
                                   std::int32_t StartPositionsID);
    void KettenPositionenEintragen(const TVorgangskettenPositionen &VorgangskettenPositionen, bool FortschrittAnzeigen);
    std::int8_t KettenKopfPruefen(std::int32_t ZuKettenID);
    bool PositionsAenderungPruefen(TVorgangsArt VorgangsArt, std::int32_t PositionsID);
    // The document column of the stored target row; none without a row.
    std::optional<int> zielDokument(const TVorgangskettenPosition &p) const;

    db::FbTransaction *vkvTransaktion;
};

} // namespace ferolt::documents
