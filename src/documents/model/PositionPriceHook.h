#pragma once

// The price determination of one position, which the document classes call when they re-price
// a position without a window. Document processing installs the routine at program start;
// without one the result stays cleared and 255 is answered.

#include "uUN_VorgangsTypen.h"

#include <QVariant>
#include <cstdint>

namespace db {
class DataSet;
class FbTransaction;
}

namespace ferolt::documents {

class TStandardVorgang;
class TStandardVorgangsPosition;

// The arguments in the order of the routine: the head and position datasets, or none and the
// document and position objects; WaehrungsEntscheidung is kept by the caller per document (0
// not asked yet, 1 switch the document's currency, 2 decided); MehrwertSteuerCode null takes
// the position's; Rabatt -1 and Preis 0 mean none entered. 0 when the result is filled.
using PositionsPreisRoutine = std::uint8_t (*)(db::FbTransaction *Transaktion, db::DataSet *KopfDaten,
                                               db::DataSet *PositionsDaten,
                                               TWaehrungsbehandlungVorgaenge &WaehrungsEntscheidung,
                                               const QVariant &MehrwertSteuerCode, bool NettoPreise,
                                               bool PositionsWaehrungVerwenden, bool MwStTrotzBefreiung,
                                               bool NullPreisBeibehalten, bool RabattZuruecksetzen, double Rabatt,
                                               double Preis, TPositionsPreisErgebnis &Ergebnis,
                                               TProduktPreistyp PreisTyp, TStandardVorgangsPosition *Position,
                                               TStandardVorgang *Vorgang);

void setPositionsPreisRoutine(PositionsPreisRoutine Routine);

std::uint8_t PositionsPreisErmitteln(db::FbTransaction *Transaktion, db::DataSet *KopfDaten, db::DataSet *PositionsDaten,
                                     TWaehrungsbehandlungVorgaenge &WaehrungsEntscheidung,
                                     const QVariant &MehrwertSteuerCode, bool NettoPreise,
                                     bool PositionsWaehrungVerwenden, bool MwStTrotzBefreiung, bool NullPreisBeibehalten,
                                     bool RabattZuruecksetzen, double Rabatt, double Preis,
                                     TPositionsPreisErgebnis &Ergebnis, TProduktPreistyp PreisTyp,
                                     TStandardVorgangsPosition *Position, TStandardVorgang *Vorgang);

} // namespace ferolt::documents
