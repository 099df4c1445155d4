#pragma once

// Document processing routines of the editors: the price determination of one position.
// installProcessingServices() makes it the routine the document classes call.

#include "documents/model/PositionPriceHook.h"

namespace ferolt::processing {

// Prices, discount, VAT code, purchase price and gross profit of one position, from the
// product's price row, the entered price and discount, the minimum-quantity surcharge, the VAT
// rate of the country and year and the currencies of price and document. Writes back only the
// discount (when reset) and, when the user decides so, the document's currency. 0; database
// errors pass to the caller.
std::uint8_t PositionsPreisErmitteln(db::FbTransaction *Transaktion, db::DataSet *KopfDaten, db::DataSet *PositionsDaten,
                                     documents::TWaehrungsbehandlungVorgaenge &WaehrungsEntscheidung,
                                     const QVariant &MehrwertSteuerCode, bool NettoPreise,
                                     bool PositionsWaehrungVerwenden, bool MwStTrotzBefreiung, bool NullPreisBeibehalten,
                                     bool RabattZuruecksetzen, double Rabatt, double Preis,
                                     documents::TPositionsPreisErgebnis &Ergebnis, TProduktPreistyp PreisTyp,
                                     documents::TStandardVorgangsPosition *Position, documents::TStandardVorgang *Vorgang);

// Installs what this library serves the lower ones (the model's price routine).
void installProcessingServices();

} // namespace ferolt::processing
