#pragma once

// The plain routines of each kind that editors, list pages and period filters call without a
// document object: whether a row of an editor's position grid counts as empty, the copy of a
// whole document with a new number and new chains, the period the kind's documents cover and
// the two-line number-and-date text. Written once by kind; the kinds' names are thin calls.

#include "uUN_VorgangsTypen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }
namespace grid { class GridControl; }

namespace ferolt::documents {

// The row (as the active view shows it) counts as empty; true without a grid or a database
// table view. Fremdwaehrung chooses the _FC price columns (purchase order and price request).
bool IstVorgangsPositionLeer(TVorgangsArt VorgangsArt, grid::GridControl *Grid, int Zeile, bool Fremdwaehrung = false);
// The same for the last row; false for a view without rows.
bool IstLetzteVorgangsPositionLeer(TVorgangsArt VorgangsArt, grid::GridControl *Grid, bool Fremdwaehrung = false);

// Copies the document with a new number (rule NummernKreisID, or with 0 or less the rule that
// numbered the source) and every position starting a new chain, into the writing transaction:
// the new ID, or -1 when the source does not exist. A failure undoes every row of the copy and
// raises. Letters (kind 6) copy the head only, without number.
std::int32_t VorgangKopieren(TVorgangsArt VorgangsArt, db::FbTransaction *LeseTransaktion,
                             db::FbTransaction *SchreibTransaktion, std::int32_t QuellVorgangsID, TKontaktArt KontaktArt,
                             std::int32_t NummernKreisID);

// First and last year and date of the kind's documents in the main transaction; with GanzeTage
// the dates are widened to whole days. Bedingung is a program fragment (a list's status
// condition), never user text; for quotes, orders, delivery notes and price requests it may
// use the process states. 0, or 254 when the query gave no row (the values stay untouched).
std::uint8_t ErmittleVorgangsZeitraum(TVorgangsArt VorgangsArt, std::int16_t &ErstesJahr, std::int16_t &LetztesJahr,
                                      QDateTime &ErstesDatum, QDateTime &LetztesDatum, bool GanzeTage,
                                      const QString &Bedingung);

// "Rechnungsnummer: ..." CR LF "Rechnungsdatum:     ..." (letters: recipient and date); empty
// for a document that does not exist.
void HoleVorgangsNummerUndDatumAlsText(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                       QString &Text);

// Sets every field of the totals record to 0.
void InitialisiereGesamtWerte(TGesamtWerte &GesamtWerte);

// ---------------------------------------------------------------- the kinds' names

#define FEROLT_VORGANGS_ROUTINEN(Art, Zeile, LetzteZeile, Kopieren, Zeitraum)                                           \
    inline bool Zeile(grid::GridControl *Grid, int Index) { return IstVorgangsPositionLeer(Art, Grid, Index); }         \
    inline bool LetzteZeile(grid::GridControl *Grid) { return IstLetzteVorgangsPositionLeer(Art, Grid); }               \
    inline std::int32_t Kopieren(db::FbTransaction *Lesen, db::FbTransaction *Schreiben, std::int32_t ID,                 \
                                 TKontaktArt KontaktArt, std::int32_t NummernKreisID)                                     \
    {                                                                                                                    \
        return VorgangKopieren(Art, Lesen, Schreiben, ID, KontaktArt, NummernKreisID);                                   \
    }                                                                                                                    \
    inline std::uint8_t Zeitraum(std::int16_t &ErstesJahr, std::int16_t &LetztesJahr, QDateTime &ErstesDatum,             \
                                 QDateTime &LetztesDatum, bool GanzeTage, const QString &Bedingung)                      \
    {                                                                                                                    \
        return ErmittleVorgangsZeitraum(Art, ErstesJahr, LetztesJahr, ErstesDatum, LetztesDatum, GanzeTage, Bedingung); \
    }

FEROLT_VORGANGS_ROUTINEN(0, IstAngebotsPositionLeer, IstLetzteAngebotsPositionLeer, AngebotKopieren,
                         ErmittleAngebotsZeitraum)
FEROLT_VORGANGS_ROUTINEN(1, IstAuftragsPositionLeer, IstLetzteAuftragsPositionLeer, AuftragKopieren,
                         ErmittleAuftragsZeitraum)
FEROLT_VORGANGS_ROUTINEN(2, IstLieferscheinPositionLeer, IstLetzteLieferscheinPositionLeer, LieferscheinKopieren,
                         ErmittleLieferscheinZeitraum)
FEROLT_VORGANGS_ROUTINEN(3, IstRechnungsPositionLeer, IstLetzteRechnungsPositionLeer, RechnungKopieren,
                         ErmittleRechnungsZeitraum)
FEROLT_VORGANGS_ROUTINEN(4, IstGutschriftsPositionLeer, IstLetzteGutschriftsPositionLeer, GutschriftKopieren,
                         ErmittleGutschriftsZeitraum)
#undef FEROLT_VORGANGS_ROUTINEN

// The number-and-date texts of quotes, orders and delivery notes read in the main transaction.
inline void HoleAngebotsNummerUndDatumAlsText(std::int32_t ID, QString &Text) { HoleVorgangsNummerUndDatumAlsText(0, nullptr, ID, Text); }
inline void HoleAuftragsNummerUndDatumAlsText(std::int32_t ID, QString &Text) { HoleVorgangsNummerUndDatumAlsText(1, nullptr, ID, Text); }
inline void HoleLieferscheinNummerUndDatumAlsText(std::int32_t ID, QString &Text) { HoleVorgangsNummerUndDatumAlsText(2, nullptr, ID, Text); }

// The invoice and credit-note texts read in the transaction given.
inline void HoleRechnungsNummerUndDatumAlsText(db::FbTransaction *Transaktion, std::int32_t ID, QString &Text)
{
    HoleVorgangsNummerUndDatumAlsText(3, Transaktion, ID, Text);
}
inline void HoleGutschriftsNummerUndDatumAlsText(db::FbTransaction *Transaktion, std::int32_t ID, QString &Text)
{
    HoleVorgangsNummerUndDatumAlsText(4, Transaktion, ID, Text);
}

// Purchase order and price request: the price columns by currency.
#define FEROLT_EINKAUFS_ROUTINEN(Art, Zeile, LetzteZeile, Kopieren, Zeitraum, Text)                                     \
    inline bool Zeile(grid::GridControl *Grid, int Index, bool Fremdwaehrung)                                           \
    {                                                                                                                    \
        return IstVorgangsPositionLeer(Art, Grid, Index, Fremdwaehrung);                                                 \
    }                                                                                                                    \
    inline bool LetzteZeile(grid::GridControl *Grid, bool Fremdwaehrung)                                                 \
    {                                                                                                                    \
        return IstLetzteVorgangsPositionLeer(Art, Grid, Fremdwaehrung);                                                  \
    }                                                                                                                    \
    inline std::int32_t Kopieren(db::FbTransaction *Lesen, db::FbTransaction *Schreiben, std::int32_t ID,                 \
                                 TKontaktArt KontaktArt, std::int32_t NummernKreisID)                                     \
    {                                                                                                                    \
        return VorgangKopieren(Art, Lesen, Schreiben, ID, KontaktArt, NummernKreisID);                                   \
    }                                                                                                                    \
    inline std::uint8_t Zeitraum(std::int16_t &ErstesJahr, std::int16_t &LetztesJahr, QDateTime &ErstesDatum,             \
                                 QDateTime &LetztesDatum, bool GanzeTage, const QString &Bedingung)                      \
    {                                                                                                                    \
        return ErmittleVorgangsZeitraum(Art, ErstesJahr, LetztesJahr, ErstesDatum, LetztesDatum, GanzeTage, Bedingung); \
    }                                                                                                                    \
    inline void Text(std::int32_t ID, QString &Ergebnis) { HoleVorgangsNummerUndDatumAlsText(Art, nullptr, ID, Ergebnis); }

FEROLT_EINKAUFS_ROUTINEN(7, IstBestellungsPositionLeer, IstLetzteBestellungsPositionLeer, BestellungKopieren,
                         ErmittleBestellungsZeitraum, HoleBestellungsNummerUndDatumAlsText)
FEROLT_EINKAUFS_ROUTINEN(8, IstPreisanfragePositionLeer, IstLetztePreisanfragePositionLeer, PreisanfrageKopieren,
                         ErmittlePreisanfrageZeitraum, HolePreisanfrageNummerUndDatumAlsText)
#undef FEROLT_EINKAUFS_ROUTINEN

// Letters: head only, no number.
inline std::int32_t BriefKopieren(db::FbTransaction *Lesen, db::FbTransaction *Schreiben, std::int32_t ID, TKontaktArt KontaktArt)
{
    return VorgangKopieren(6, Lesen, Schreiben, ID, KontaktArt, 0);
}
inline std::uint8_t ErmittleBriefZeitraum(std::int16_t &ErstesJahr, std::int16_t &LetztesJahr, QDateTime &ErstesDatum,
                                          QDateTime &LetztesDatum, bool GanzeTage, const QString &Bedingung)
{
    return ErmittleVorgangsZeitraum(6, ErstesJahr, LetztesJahr, ErstesDatum, LetztesDatum, GanzeTage, Bedingung);
}
inline void HoleBriefEmpfaengerUndDatumAlsText(std::int32_t ID, QString &Text) { HoleVorgangsNummerUndDatumAlsText(6, nullptr, ID, Text); }

} // namespace ferolt::documents
