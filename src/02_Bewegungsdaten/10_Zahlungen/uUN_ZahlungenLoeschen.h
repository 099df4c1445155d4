#pragma once

// The removing half of the payment core: all lines of a document, one whole payment (or only its
// lines), a header left without lines, and the two rules that guard every removal: a fully paid
// document gives up its lines only from the final payment on, and a document whose condition
// counts as paid at once is not turned into an unpaid one without the user's consent. All run
// on the caller's transaction; on a failure code the caller rolls back.

#include "uUN_ZahlungsEingaenge.h"

namespace ferolt::payments {

// 0 done; 254 a payment (or a line) of the document is held by another user, its ID in
// GesperrteZahlungsID and nothing counts as done; 253 the user declined the paid-condition
// question (the lines are deleted in the caller's transaction).
std::uint8_t ZahlungenZuVorgangLoeschen(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                                        bool StatusSchreiben, std::int32_t &GesperrteZahlungsID, bool ZahlungsbedingungPruefen);
// Mode 1 lines and header, mode 0 the lines only. 0 done; 254 lines not deleted; 253 header not
// deleted; 252 a line may not leave its fully paid document; 251 the same for an offset drawn
// from the payment's credit; 250 an offset not deleted; 249 a document is held by another user;
// 248 the paid-condition question declined. The caller holds the payment's lock.
std::uint8_t ZahlungLoeschen(db::FbTransaction *Transaktion, std::int32_t ZahlungsID, int Modus);
// 254 the payment still has lines; 1 it stays (typed in the payment editor); 0 deleted; 253 not.
std::uint8_t ZahlungskopfOhnePositionenLoeschen(db::FbTransaction *Transaktion, std::int32_t ZahlungsID);
// Deletes the exchange-difference lines of the document's lines (of that payment only when
// ZahlungsID is positive); they name no document themselves.
void KursdifferenzenZuVorgangLoeschen(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                                      std::int32_t ZahlungsID);
// Whether a line of that amount kind may leave the document (with the hint when not and asked).
bool ZahlungsPositionLoeschbar(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                               bool HinweisZeigen, std::int32_t BetragsArt);
// 0 no condition; 1 it does not count as paid; 2 go on (the state is written with the ignore
// flag); 3 the user declined.
std::uint8_t ZahlungsbedingungBeimLoeschenPruefen(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                                  std::int32_t ZahlungsbedingungID, TVorgangsArt VorgangsArt);

} // namespace ferolt::payments
