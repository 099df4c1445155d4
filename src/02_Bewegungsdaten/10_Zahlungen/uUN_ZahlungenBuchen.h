#pragma once

// The writing half of the payment core: how a payment's unassigned amount is split over one
// invoice or credit note (prefill and the kind rule of the assignment options), writing that
// split, the whole payment of a document whose condition counts as paid, single lines, and the
// customer's credit with its offset against an invoice. Every routine works on the caller's
// transaction and never commits; amounts are rounded to cents before they are written.

#include "uUN_ZahlungsEingaenge.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

namespace ferolt::payments {

// Reset, then filled from the open-invoice or open-credit-note list (a document not listed
// leaves the record reset): open amount, Skonto and its period judged by the payment date (now
// when not given), the amount to split, the condition's origin account and the kind rule.
void ZahlungsZuordnungsOptionenVorbelegen(db::FbTransaction *Transaktion, TZahlungsZuordnungsOptionen &Optionen,
                                          std::int32_t VorgangsID, TVorgangsArt VorgangsArt, bool ZahlungsHerkunft_Abfragen,
                                          const QDateTime &Zahlungsdatum);
// Kind of the split and the parts on offer; a credit note is offered final/down payment and
// bank fee only.
void ZahlungsZuordnungsArtErmitteln(TZahlungsZuordnungsOptionen &Optionen, TVorgangsArt VorgangsArt, double OffenerBetrag,
                                    double ZuzuordnenderBetrag);

// Header (when asked), the lines of the ticked parts in the order 7, 6, 1, 3, 4, 5, 2 and the
// document state (when asked): the payment ID, -1 when no account was found or given.
std::int32_t ZahlungNachZuordnungsOptionenSpeichern(db::FbTransaction *Transaktion, TZahlung Zahlung,
                                                    TZahlungsZuordnungsOptionen Optionen, bool KopfAnlegen,
                                                    bool PositionenSchreiben, bool StatusSchreiben,
                                                    bool ZahlungsdatumVerwenden);
// The whole payment of a document: its own pair (a kind-7 line of a payment made from the
// document and of no other document) is rewritten or appended so that the document is settled;
// lines of other payments are never touched. The payment ID (0 when nothing had to be booked),
// -1 when the account picker was cancelled.
std::int32_t ZahlungZuVorgangAnlegen(db::FbTransaction *Transaktion, TZahlung Zahlung, bool StatusSchreiben);
// The same for a document that has lines already; -2 when it has none. Always writes the state.
std::int32_t ZahlungZuVorgangAktualisieren(db::FbTransaction *Transaktion, TZahlung Zahlung);
// Writes the line (a new one for an ID not found): 0, 255 when the payment ID is not positive.
std::uint8_t ZahlungsPositionSpeichern(db::FbTransaction *Transaktion, const TZahlungsPosition &Position);

// 1 with the contact's credit (given minus offset, also when that is 0), 0 when the contact has
// no open credit line (amount 0); a contact ID not positive gives 0 and leaves the amount alone.
std::uint8_t HoleKundenGuthaben(db::FbTransaction *Transaktion, std::int32_t KontaktID, TPreis &Guthaben);
// Offsets the contact's credit against the invoice: 0 done; 254 contact not positive; 253 no
// credit above 0; 252 declined; 251 neither open amount nor total readable; 250 open amount not
// readable; 249 the invoice could not be read.
std::uint8_t GuthabenMitRechnungVerrechnen(db::FbTransaction *Transaktion, std::int32_t RechnungsID, std::int32_t KontaktID,
                                           bool Nachfragen, bool StatusSchreiben);

} // namespace ferolt::payments
