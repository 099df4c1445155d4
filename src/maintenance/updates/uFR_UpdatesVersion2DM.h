#pragma once

// The version-2 steps 2.0.0.1 to 2.0.2.8. 2.0.0.1 only refuses: a database at 2.0.0.0 comes over
// by the version-1 upgrade.

#include "uUN_UpdateSchrittModul.h"
#include "uFR_UpdatesVersion3DM.h"

class TFR_UpdatesVersion2DM : public TUpdateSchrittModulBasis
{
protected:
    void VersionsListeAufbauen() override;
    int UnbekannteVersionSchritte() const override { return 0; }
    // The steps from 2.0.1.0 on grant rights: the logged-on user's are read again.
    void NachDenSchritten(const std::vector<QString> &Gelaufen) override;
};

// A statement on the update transaction, for the conversions.
std::unique_ptr<db::FbQuery> UpdateAbfrage(db::FbTransaction &t, const QString &sql);

// The end of a step of n units: mark n - 1, bank hook, template stamp (unless refused) and version,
// mark n.
std::uint8_t EinheitenAbschliessen(TUpdateSchrittKontext &k, int Einheiten, bool StempelSetzen = true);

// The bodies of the version-2 steps, one registration per group of steps.
void UpdatesVersion2Ab2002Registrieren();
void UpdatesVersion2Ab2010Registrieren();
void UpdatesVersion2Ab2025Registrieren();
void UpdatesVersion2KoerperRegistrieren();

// 2.0.1.0: the positions of purchase orders in delivery state 30 are delivered in full.
void BestellungenGeliefertKennzeichnen(db::FbTransaction &t);
// 2.0.1.2: the stored window states and grid layouts of the file-and-folder dialog, of every user.
void DateiUndOrdnerDialogZustaendeLoeschen();
// The conversions of steps 2.0.2.5 to 2.0.2.8, on the update transaction.
void BestellpositionenOhneWareneingangZuruecksetzen(db::FbTransaction &t);
void AuftragspositionenLieferdatenNachtragen(db::FbTransaction &t);
void LieferpositionenAuftragsbezugNachtragen(db::FbTransaction &t);
void VorgangsHistorieVervollstaendigen(db::FbTransaction &t);
// nurFehlfaelle: only the bookings without a source area, which an earlier run of 2.0.2.8 judged by
// the stock of no area (a later version mends them).
void WarenbuchungenPruefen(db::FbTransaction &t, bool nurFehlfaelle);

// The conversions of steps 2.0.0.2 to 2.0.0.6, on the update transaction; rows they cannot use are
// skipped without a message.
// 2.0.0.2: the purchase currency of conditions, prices and purchase positions from setting 503.
void EinkaufsWaehrungenVorbelegen(db::FbTransaction &t);
// 2.0.0.2: the reference labels of the document stores.
void ReferenzBezeichnungenNachtragen(db::FbTransaction &t);
// 2.0.0.2: customers whose own conditions differ from the standard ones are marked.
void AbweichendeKonditionenKennzeichnen(db::FbTransaction &t);
// 2.0.0.3: the customers' debitor and the suppliers' creditor numbers on their documents.
void DebitorenUndKreditorenNummernNachtragen(db::FbTransaction &t);
// 2.0.0.4: calculated prices rounded to the unit-price decimals, their price rows with them.
void KalkulationsPreiseRunden(db::FbTransaction &t);
// 2.0.0.6: bank accounts get IBAN, bank code, account number, country and BIC.
void BankverbindungenUmstellen(db::FbTransaction &t);

TFR_UpdatesVersion2DM *UpdatesVersion2Vorbereiten(db::FbTransaction *Transaktion);
TFR_UpdatesVersion2DM *FR_UpdatesVersion2DM();
void UpdatesVersion2Freigeben();

// Registers both modules with the database update, version 2 first.
void UpdateModuleRegistrieren();
