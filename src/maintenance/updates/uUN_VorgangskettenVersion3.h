#pragma once

// The old position links of a 2.0.2.8 database (the source document's number and position ID in
// the later position) repaired, completed and turned into document chains, so the version-3 step
// can drop the link columns without losing a link. Each works on the step transaction and gives
// 0 or its status.

#include <cstdint>

namespace db {
class FbTransaction;
}
struct TVersion3Konvertierungen;

// Links to a position of another product moved to the one matching position of the same number.
std::uint8_t VerknuepfungenPruefen(db::FbTransaction &t);
// Links known by number only or by ID only completed, and copied between invoice, delivery and order.
std::uint8_t VerknuepfungenVervollstaendigen(db::FbTransaction &t);
// Positions of a document linked like the other positions of the same document and source number.
std::uint8_t VerknuepfungenJeVorgangErgaenzen(db::FbTransaction &t);
// One chain per position, one chain row per passed-on position: 0, 255 when a chain could not be
// made, else the status of writing the chain rows.
std::uint8_t VorgangskettenErzeugen(db::FbTransaction &t);
// Brief texts of free-text positions from their descriptions.
std::uint8_t KurzbeschreibungenTextpositionenSetzen(db::FbTransaction &t);

TVersion3Konvertierungen Version3KonvertierungenDesProgramms();
