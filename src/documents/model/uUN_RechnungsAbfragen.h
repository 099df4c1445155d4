#pragma once

// Questions about single invoices, credit notes and purchase orders that editors, output,
// conversion and lists ask before they act. Each reads in the transaction given (none: the main
// transaction) and writes nothing; a missing row is no error but the answer named. With
// MitMeldung the unwelcome answer is shown as a hint first.

#include "uUN_VorgangsTypen.h"

#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }

namespace ferolt::documents {

// The number; empty without a row.
void HoleRechnungsNummerZuID(db::FbTransaction *Transaktion, std::int32_t RechnungsID, QString &Nummer);
void HoleGutschriftsNummerZuID(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, QString &Nummer);
// The cash-discounted total, rounded, below 0; false without a row.
bool IstRechnungsBetragNegativ(db::FbTransaction *Transaktion, std::int32_t RechnungsID, bool MitMeldung);
bool IstGutschriftsBetragNegativ(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, bool MitMeldung);
// The output's names of the same checks.
inline bool HoleRechnungsBetragNachSkonto(db::FbTransaction *Transaktion, std::int32_t RechnungsID, bool MitMeldung)
{
    return IstRechnungsBetragNegativ(Transaktion, RechnungsID, MitMeldung);
}
inline bool HoleGutschriftsBetragNachSkonto(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, bool MitMeldung)
{
    return IstGutschriftsBetragNegativ(Transaktion, GutschriftsID, MitMeldung);
}
// The gross total after discounts, rounded, not 0; true without a row.
bool IstRechnungsBetragUngleichNull(db::FbTransaction *Transaktion, std::int32_t RechnungsID, bool MitMeldung);
// A payment condition is named; true without a row.
bool HatRechnungZahlungskondition(db::FbTransaction *Transaktion, std::int32_t RechnungsID, bool MitMeldung);
bool HatGutschriftZahlungskondition(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, bool MitMeldung);
inline bool HoleZahlungskonditionZuRechnung(db::FbTransaction *Transaktion, std::int32_t RechnungsID, bool MitMeldung)
{
    return HatRechnungZahlungskondition(Transaktion, RechnungsID, MitMeldung);
}
inline bool HoleZahlungskonditionZuGutschrift(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, bool MitMeldung)
{
    return HatGutschriftZahlungskondition(Transaktion, GutschriftsID, MitMeldung);
}
// Documents of the kind created after this one (higher ID), the listed ones not counted.
std::int32_t AnzahlSpaetererRechnungen(db::FbTransaction *Transaktion, std::int32_t RechnungsID,
                                       const TVorgangsEintraege &AuszulassendeVorgaenge);
std::int32_t AnzahlSpaetererGutschriften(db::FbTransaction *Transaktion, std::int32_t GutschriftsID,
                                         const TVorgangsEintraege &AuszulassendeVorgaenge);
// What the customer still owes on the unsettled, uncancelled invoices other than the one left
// out, less what is assigned of payments to the customer's unsettled invoices.
double ErmittleOffenenRechnungsBetragDesKunden(db::FbTransaction *Transaktion, std::int32_t KontaktID,
                                               std::int32_t AuszulassendeRechnungsID);
// 2 completely credited, 4 partly, 3 nothing (also without a process-information row).
std::uint8_t HoleGutschriftsBearbeitungsStatusZuRechnung(db::FbTransaction *Transaktion, std::int32_t RechnungsID);
// What may be done with a linked invoice when a chain is undone: 0 nothing, 1 only cancel,
// 3 delete and cancel.
std::uint8_t ErmittleLoeschModusDerRechnung(db::FbTransaction *Transaktion, std::int32_t RechnungsID);
// False as soon as a document linked through the chains is of the same kind again.
bool RechnungsStornierungAufhebenMoeglich(db::FbTransaction *Transaktion, std::int32_t RechnungsID);
bool BestellungsStornierungAufhebenMoeglich(db::FbTransaction *Transaktion, std::int32_t BestellungsID);
// Whether a chain of the credit note's positions holds a step from a document of another kind.
bool IstGutschriftKorrekturrechnung(db::FbTransaction *Transaktion, std::int32_t GutschriftsID);

} // namespace ferolt::documents
