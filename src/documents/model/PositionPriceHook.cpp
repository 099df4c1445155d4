/*
 * Passes a position's price determination on to a routine installed at run time, so the callers
 * depend on this signature alone. PositionsPreisErmitteln hands its arguments over unchanged and
 * returns the routine's own code. The pointer is shared by the whole program, and
 * setPositionsPreisRoutine with null takes the routine out again.
 */
#include "PositionPriceHook.h"

namespace ferolt::documents {

namespace {
PositionsPreisRoutine routine = nullptr;
}

void setPositionsPreisRoutine(PositionsPreisRoutine Routine) { routine = Routine; }

std::uint8_t PositionsPreisErmitteln(db::FbTransaction *Transaktion, db::DataSet *KopfDaten, db::DataSet *PositionsDaten,
                                     TWaehrungsbehandlungVorgaenge &WaehrungsEntscheidung,
                                     const QVariant &MehrwertSteuerCode, bool NettoPreise,
                                     bool PositionsWaehrungVerwenden, bool MwStTrotzBefreiung, bool NullPreisBeibehalten,
                                     bool RabattZuruecksetzen, double Rabatt, double Preis,
                                     TPositionsPreisErgebnis &Ergebnis, TProduktPreistyp PreisTyp,
                                     TStandardVorgangsPosition *Position, TStandardVorgang *Vorgang)
{
    // Ergebnis is cleared here as well, so a caller that reads it despite the 255 finds no
    // leftover amounts.
    if (!routine) {
        InitialisierePositionsPreisErgebnis(Ergebnis);
        return 255;
    }
    return routine(Transaktion, KopfDaten, PositionsDaten, WaehrungsEntscheidung, MehrwertSteuerCode, NettoPreise,
                   PositionsWaehrungVerwenden, MwStTrotzBefreiung, NullPreisBeibehalten, RabattZuruecksetzen, Rabatt,
                   Preis, Ergebnis, PreisTyp, Position, Vorgang);
}

} // namespace ferolt::documents
