/*
 * Connects the payments library to the document model, the period filter and the payments page,
 * and records payments made from a document. A booking either goes straight to a named account or
 * runs through the assignment dialog, which both the document service and the list functions reach
 * through mitDialogBuchen. The two routes report with different codes, so erfassen translates
 * between them. ZahlungsDiensteRegistrieren installs the service object and two callbacks, and
 * ZahlungsDiensteEntfernen clears the same three places.
 */
#include "ZahlungsDienste.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include "uFO_ZahlungseingangNeuBearbeiten01.h"
#include "uFO_ZahlungsZuordnungsOptionen01.h"
#include "uFR_Zahlungseingaenge01.h"
#include "uUN_ZahlungenBuchen.h"
#include "uUN_ZahlungenLoeschen.h"
#include "uUN_ZahlungsEingaenge.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"

#include <algorithm>

#include "ui/grids/uUN_Tabellenfilter.h"

namespace ferolt::payments {

const configuration::TBankKonten *eigeneBankKonten()
{
    const TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->BankKonten() : nullptr;
}

namespace {

// A payment made for a document through the assignment dialog: 0 booked, 252 the booking failed,
// 253 cancelled or without amount.
std::uint8_t mitDialogBuchen(db::FbTransaction *t, TZahlung &z, bool vollstaendig, bool statusSchreiben)
{
    TZahlungsZuordnungsOptionen o;
    // The fifth argument is true when the payment has no origin account, which both -1 and 0 stand
    // for.
    ZahlungsZuordnungsOptionenVorbelegen(t, o, z.VorgangsID, z.VorgangsArt, z.BankKontoID == -1 || z.BankKontoID == 0, z.Datum);
    // Leaving here means nothing has been saved yet.
    if (ZahlungsZuordnungsOptionenAnzeigen(o, z, vollstaendig) != 0)
        return 253;
    // Only a positive result counts as booked; 0 and negative values both become 252.
    return ZahlungNachZuordnungsOptionenSpeichern(t, z, o, true, true, statusSchreiben, true) > 0 ? 0 : 252;
}

// Any kind other than an invoice is treated as a credit note here, so callers must pass one of
// these two.
std::uint8_t erfassen(db::FbTransaction *t, TVorgangsArt art, std::int32_t id, bool vollstaendig)
{
    TZahlung z;
    if ((art == VorgangsArtRechnung ? ZahlungZuRechnungVorbelegen(t, id, z) : ZahlungZuGutschriftVorbelegen(t, id, z)) != 0)
        return 253;
    // Both routes into the dialog set this ID before calling mitDialogBuchen; the direct booking
    // in bookPaidDocument does not.
    z.ID = -1000;
    z.AngelegtAusVorgangHeraus = true;
    // A user already set by the prefilling is kept; the current user fills in only for 0 or less.
    if (z.BenutzerID <= 0)
        z.BenutzerID = currentuser::id();
    // The dialog helper's codes mean something else to the list callers: its 253 (cancelled)
    // becomes 255, and its 252 (booking failed) becomes 253. Passing them on unchanged would
    // report a cancelled dialog as a failed booking.
    switch (mitDialogBuchen(t, z, vollstaendig, true)) {
    case 0:
        return 0;
    case 253:
        return 255;
    default:
        return 253;
    }
}

} // namespace

std::uint8_t ZahlungsDienste::bookPaidDocument(db::FbTransaction *transaction,
                                               const ferolt::documents::TVorgangsZahlungsBuchung &payment)
{
    TZahlung z;
    // Must come first, as the assignments below overwrite the initial values; fields not named
    // below keep them.
    ZahlungInitialisieren(z);
    z.VorgangsID = payment.VorgangsID;
    z.VorgangsArt = payment.VorgangsArt;
    z.VorgangsDatum = payment.VorgangsDatum;
    z.BenutzerID = payment.BenutzerID;
    z.KontaktID = payment.KontaktID;
    z.FremdWaehrungsID = payment.FremdWaehrungsID;
    z.WechselKurs = payment.WechselKurs;
    z.ZahlungsBetrag = {KR(payment.ZahlungsBetrag.Eigenwaehrung), KR(payment.ZahlungsBetrag.Fremdwaehrung)};
    z.ZahlungsArtID = payment.ZahlungsArtID;
    // The payment is dated now; the document's own date travels separately in VorgangsDatum.
    z.Datum = ZahlungsJetzt();
    z.Text = payment.Text;
    z.BelegNummer = payment.VorgangsNummer;
    z.EmpfaengerAuftraggeber = payment.EmpfaengerAuftraggeber;
    z.AngelegtAusVorgangHeraus = true;
    // A named account needs no questions, so the payment is booked without the dialog.
    if (payment.Herkunft != -1 && payment.Herkunft != 0) {
        z.BankKontoID = payment.Herkunft;
        const std::int32_t r = ZahlungZuVorgangAnlegen(transaction, z, payment.StatusSchreiben);
        // For example, 0 or 12 gives 0, -1 gives 253 and -2 gives 252.
        return r >= 0 ? 0 : r == -1 ? 253 : 252;
    }
    // The condition names no account: the user is told why the assignment dialog asks for one.
    FrageZahlungsherkunftGutschrift(payment.VorgangsArt, payment.VorgangsNummer, payment.KonditionsBezeichnung,
                                    payment.ZahlungsBetrag.Eigenwaehrung);
    z.ID = -1000;
    // The dialog is asked to settle the document in full, and its codes are returned untranslated,
    // unlike in erfassen.
    return mitDialogBuchen(transaction, z, true, payment.StatusSchreiben);
}

std::uint8_t ZahlungZuRechnungErfassen(db::FbTransaction *Transaktion, std::int32_t RechnungsID, bool Vollstaendig)
{
    return erfassen(Transaktion, VorgangsArtRechnung, RechnungsID, Vollstaendig);
}

std::uint8_t ZahlungZuGutschriftErfassen(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, bool Vollstaendig)
{
    return erfassen(Transaktion, VorgangsArtGutschrift, GutschriftsID, Vollstaendig);
}

std::uint8_t ZahlungZuVorgangErfassen(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID, bool Vollstaendig)
{
    // Without this check erfassen would handle a foreign kind as a credit note.
    if (VorgangsArt != VorgangsArtRechnung && VorgangsArt != VorgangsArtGutschrift)
        return 255;
    return erfassen(Transaktion, VorgangsArt, VorgangsID, Vollstaendig);
}

// For a kind that is neither invoice nor credit note no query runs and the price is returned as
// constructed.
TPreis ZahlungsDienste::paidAmount(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id)
{
    TPreis p;
    if (kind == VorgangsArtRechnung)
        HoleBereitsGezahltenBetragZuRechnung(transaction, id, p);
    else if (kind == VorgangsArtGutschrift)
        HoleBereitsGezahltenBetragZuGutschrift(transaction, id, p);
    return p;
}

std::uint8_t ZahlungsDienste::paymentState(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id)
{
    return kind == VorgangsArtRechnung || kind == VorgangsArtGutschrift ? ErmittleZahlungsStatus(transaction, kind, id)
                                                                         : std::uint8_t(psInPruefung);
}

// The amount counts only when the lookup returns 1, and it is the one in the firm's own currency.
// Every other result reads as no credit.
double ZahlungsDienste::customerCredit(db::FbTransaction *transaction, std::int32_t contactId)
{
    TPreis guthaben;
    return HoleKundenGuthaben(transaction, contactId, guthaben) == 1 ? guthaben.Eigenwaehrung : 0.0;
}

std::uint8_t ZahlungsDienste::offsetCredit(db::FbTransaction *transaction, std::int32_t invoiceId, std::int32_t contactId)
{
    // The editor writes the state into its own head row.
    return GuthabenMitRechnungVerrechnen(transaction, invoiceId, contactId, false, false);
}

std::int32_t ZahlungsDienste::firstPaymentLine(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id)
{
    // The called function takes the ID before the kind, the reverse of this method's order.
    return kind == VorgangsArtRechnung || kind == VorgangsArtGutschrift ? HoleZahlungsPositionsIDZuVorgang(transaction, id, kind) : -1;
}

std::uint8_t ZahlungsDienste::deleteDocumentPayments(db::FbTransaction *transaction, std::int32_t id, TVorgangsArt kind,
                                                     bool writeState, std::int32_t &lockedPaymentId, bool checkCondition)
{
    return ZahlungenZuVorgangLoeschen(transaction, id, kind, writeState, lockedPaymentId, checkCondition);
}

void ZahlungsDiensteRegistrieren()
{
    ferolt::documents::setDocumentPayments(std::make_shared<ZahlungsDienste>());
    // The callback hands on the two years; the date range found along with them is dropped.
    setzeJahresbereichErmitteln(uaZahlungseingaenge, [](std::int16_t &erster, std::int16_t &letzter) {
        QDateTime von, bis;
        HoleJahresBereichZahlungen(erster, letzter, von, bis, QString(), true);
    });
    // The payments page opens the editor: a new payment on its account, or the focused one.
    zahlungsEditorAufruf() = [](std::int32_t ZahlungsID, std::int32_t KontoID) -> std::int32_t {
        // Negative results are raised to 0, so the page sees -1 as 0 while an ID such as 17 passes
        // unchanged.
        if (ZahlungsID > 0)
            return std::max(ZahlungseingangBearbeiten(nullptr, ZahlungsID), 0);
        TBankkontoTyp typ = bktKeineAngabe;
        if (const TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->BankKonten()) {
            const configuration::TBankKonto k = g->glKonfiguration->BankKonten()->bkHoleBankKontoZuID(KontoID);
            // The account comes back by value, so a match is recognised by its ID. If it differs,
            // the type stays bktKeineAngabe.
            if (k.Id == KontoID)
                typ = k.Typ;
        }
        return std::max(ZahlungseingangNeu(nullptr, KontoID, typ), 0);
    };
}

// After this the payments page has no editor callback until the services are registered again.
void ZahlungsDiensteEntfernen()
{
    ferolt::documents::setDocumentPayments(nullptr);
    setzeJahresbereichErmitteln(uaZahlungseingaenge, {});
    zahlungsEditorAufruf() = {};
}

} // namespace ferolt::payments
