#pragma once

// The rules of the small lookup tables and the bank tables that edit dialogs test before they
// save: a label is unique within its table, scope and language slot; at most one row per scope
// is the default; conditions, exemption reasons and calculation templates in use stay.
// No transaction means the main one. Texts are compared trimmed, with only a to z folded.

#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }
using db::FbTransaction;

// Uniqueness: true when no row with another ID has the same text; a database error reads as
// not unique, except for the two members that say otherwise.
bool IstKontaktKategorieEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache, int KontaktTyp);
bool IstLandEindeutig(FbTransaction *t, int ID, const QString &Name);
bool IstLaenderKuerzelEindeutig(FbTransaction *t, int ID, const QString &Kuerzel, int Art);
bool IstWaehrungsNameEindeutig(FbTransaction *t, int ID, const QString &Name);
bool IstWaehrungsCodeEindeutig(FbTransaction *t, int ID, const QString &Code);
bool IstLieferkonditionEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstAuftragsKategorieEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstAuftragsStatusEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstAuftragsStatusDauerEindeutig(FbTransaction *t, int ID, std::int16_t Dauer);
bool IstAngebotsKategorieEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstAngebotsStatusEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstAngebotsStatusDauerEindeutig(FbTransaction *t, int ID, std::int16_t Dauer);
bool IstBriefKategorieEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstBriefStatusEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstBriefStatusDauerEindeutig(FbTransaction *t, int ID, std::int16_t Dauer);
bool IstPreislisteEindeutig(FbTransaction *t, int PreisTyp, int ID, const QString &Bezeichnung);
bool IstProduktKategorieEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstProduktEinheitEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstAnredeEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstTitelEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstZahlungsBedingungEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstTextBausteinEindeutig(FbTransaction *t, int ID, int Art, const QString &Bezeichnung, std::int8_t Sprache);
bool IstLieferscheinKategorieEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstRechnungsKategorieEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
// Database errors pass to the caller.
bool IstDokumentenKategorieEindeutig(FbTransaction *t, const QString &Kategorie, int ID, int KategorieTyp);
// Database errors pass to the caller.
bool IstLieferscheinStatusEindeutig(FbTransaction *t, const QString &Bezeichnung, int ID, std::int8_t Sprache);
bool IstLieferscheinStatusDauerEindeutig(FbTransaction *t, int ID, std::int16_t Dauer);
bool IstGutschriftsKategorieEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstBriefAnredeEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstUmsatzsteuerBefreiungEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstKalkulationsvorlageEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache, int KalkulationsTyp);
bool IstPreisanfrageKategorieEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstPreisanfrageStatusEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstPreisanfrageStatusDauerEindeutig(FbTransaction *t, int ID, std::int16_t Dauer);
bool IstBestellKategorieEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstBestellStatusEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache);
bool IstBankKontoBezeichnungEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, int KontaktID);
bool IstMandatsReferenzEindeutig(FbTransaction *t, int ID, const QString &MandatsReferenz);

// One default per scope: the test (another row of the scope is the default) and the reset
// (every other default row of the scope gets 0, true). The reset changes nothing and gives false
// when another user has one of those rows open in an editor (the lock message names the holder):
// the caller then takes its own row's default flag back. Database errors pass on.
bool AndereStandardPreislisteVorhanden(FbTransaction *t, int PreisTyp, int ID);
// The same reset for a table kept elsewhere (number ranges): Bereich an " and (...)" line with its
// values written in.
bool AndereStandardsZuruecksetzen(FbTransaction *t, const char *Tabelle, const QString &Spalte, int ID, const QString &Bereich);
bool AndereStandardPreislistenZuruecksetzen(FbTransaction *t, int PreisTyp, int ID);
bool AndereStandardDokumentenKategorieVorhanden(FbTransaction *t, int ID, int KategorieTyp);
bool AndereStandardDokumentenKategorienZuruecksetzen(FbTransaction *t, int ID, int KategorieTyp);
bool AndererStandardTextBausteinVorhanden(FbTransaction *t, int ID, int Art, int MahnStufe);
bool AndereStandardTextBausteineZuruecksetzen(FbTransaction *t, int ID, int Art, int MahnStufe);
bool AndereStandardKontaktKategorieVorhanden(FbTransaction *t, int ID, int KontaktTyp);
bool AndereStandardKontaktKategorienZuruecksetzen(FbTransaction *t, int ID, int KontaktTyp);
bool AnderesStandardLandVorhanden(FbTransaction *t, int ID);
bool AndereStandardLaenderZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardLieferkonditionVorhanden(FbTransaction *t, int ID, const QString &StandardFeld);
bool AndereStandardLieferkonditionenZuruecksetzen(FbTransaction *t, int ID, const QString &StandardFeld);
bool AndereStandardAuftragsKategorieVorhanden(FbTransaction *t, int ID);
bool AndereStandardAuftragsKategorienZuruecksetzen(FbTransaction *t, int ID);
bool AndererStandardAuftragsStatusVorhanden(FbTransaction *t, int ID);
bool AndereStandardAuftragsStatusZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardAngebotsKategorieVorhanden(FbTransaction *t, int ID);
bool AndereStandardAngebotsKategorienZuruecksetzen(FbTransaction *t, int ID);
bool AndererStandardAngebotsStatusVorhanden(FbTransaction *t, int ID);
bool AndereStandardAngebotsStatusZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardBriefKategorieVorhanden(FbTransaction *t, int ID);
bool AndereStandardBriefKategorienZuruecksetzen(FbTransaction *t, int ID);
bool AndererStandardBriefStatusVorhanden(FbTransaction *t, int ID);
bool AndereStandardBriefStatusZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardZahlungsBedingungVorhanden(FbTransaction *t, int ID, const QString &StandardFeld);
bool AndereStandardZahlungsBedingungenZuruecksetzen(FbTransaction *t, int ID, const QString &StandardFeld);
bool AndereStandardProduktKategorieVorhanden(FbTransaction *t, int ID);
bool AndereStandardProduktKategorienZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardProduktEinheitVorhanden(FbTransaction *t, int ID);
bool AndereStandardProduktEinheitenZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardLieferscheinKategorieVorhanden(FbTransaction *t, int ID);
bool AndereStandardLieferscheinKategorienZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardRechnungsKategorieVorhanden(FbTransaction *t, int ID);
bool AndereStandardRechnungsKategorienZuruecksetzen(FbTransaction *t, int ID);
bool AnderesStandardBankKontoVorhanden(FbTransaction *t, int ID, int Art, int KontaktID);
bool AndereStandardBankKontenZuruecksetzen(FbTransaction *t, int ID, int Art, int KontaktID);
bool AndererStandardLieferscheinStatusVorhanden(FbTransaction *t, int ID);
bool AndereStandardLieferscheinStatusZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardGutschriftsKategorieVorhanden(FbTransaction *t, int ID);
bool AndereStandardGutschriftsKategorienZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardBriefAnredeVorhanden(FbTransaction *t, int ID);
bool AndereStandardBriefAnredenZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardUmsatzsteuerBefreiungVorhanden(FbTransaction *t, int ID);
bool AndereStandardUmsatzsteuerBefreiungenZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardKalkulationsvorlageVorhanden(FbTransaction *t, int ID, int KalkulationsTyp);
bool AndereStandardKalkulationsvorlagenZuruecksetzen(FbTransaction *t, int ID, int KalkulationsTyp);
bool AndereStandardBestellKategorieVorhanden(FbTransaction *t, int ID);
bool AndereStandardBestellKategorienZuruecksetzen(FbTransaction *t, int ID);
bool AndereStandardPreisanfrageKategorieVorhanden(FbTransaction *t, int ID);
bool AndereStandardPreisanfrageKategorienZuruecksetzen(FbTransaction *t, int ID);
bool AndererStandardPreisanfrageStatusVorhanden(FbTransaction *t, int ID);
bool AndereStandardPreisanfrageStatusZuruecksetzen(FbTransaction *t, int ID);

// The default price list of a price type, 1 when there is none.
int StandardPreislisteHolen(FbTransaction *t, int PreisTyp);
// The folder number of the default document category of a type, 0 when there is none.
int StandardDokumentenKategorieOrdnerHolen(FbTransaction *t, int KategorieTyp);

// In use: database errors pass to the caller.
bool ZahlungsBedingungInVerwendung(FbTransaction *t, int ID);
bool UmsatzsteuerBefreiungInVerwendung(FbTransaction *t, int ID);
bool KalkulationsvorlageInVerwendung(FbTransaction *t, int ID);
// A price, a purchase condition or a document in the currency.
bool WaehrungInVerwendung(FbTransaction *t, int ID);
// A document or contact with the delivery term.
bool LieferKonditionInVerwendung(FbTransaction *t, int ID);
// A product, purchase condition or document row in the unit.
bool ProduktEinheitInVerwendung(FbTransaction *t, int ID);
// A contact or product price in the price list.
bool PreislisteInVerwendung(FbTransaction *t, int ID);
// An address or a contact person's private address in the country (by its ISO code).
bool LandInVerwendung(FbTransaction *t, int ID);
// A contact, product or document carrying the row of a contact, product or document kind's category
// or state list.
bool KategorieOderStatusInVerwendung(FbTransaction *t, const QString &tabelle, int ID);
