// The assignment actions of the payment editor: they write and remove the payment's lines at once
// in the editor's transaction; "Speichern" or cancelling the editor keeps or undoes them.

#include "uFO_ZahlungseingangNeuBearbeiten01.h"

#include "ZahlungsTexte.h"
#include "uFO_ZahlungsZuordnungsOptionen01.h"
#include "uFR_ZahlungenZuVorgangVerwalten01.h"
#include "uUN_ZahlungenBuchen.h"
#include "uUN_ZahlungenLoeschen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"

#include <QLineEdit>

#include <algorithm>

namespace ferolt::payments {

namespace {

TFO_HauptdatenModulDM &hdmZahlungseingangNeuBearbeiten01Zuordnung() { return *TFO_HauptdatenModulDM::instance(); }

// Anything that is not an invoice maps to the credit note table, the -1 used for lines without a
// document included, so callers must sort that case out first.
QString tabelleZu(TVorgangsArt Art) { return Art == VorgangsArtRechnung ? QStringLiteral("MOV_INVOICES") : QStringLiteral("MOV_CREDITS"); }

// The document's lock while an action writes for it; given back on every way out.
struct VorgangsSperre
{
    QString tabelle;
    std::int32_t id = 0;
    // True between a successful nehmen and the next freigeben, so a lock that was refused is not
    // given back here.
    bool gehalten = false;
    bool nehmen(db::FbTransaction *t, TVorgangsArt Art, std::int32_t ID, const QString &Meldung)
    {
        // Stored before the lock is tried, because the refusal message and the later release both
        // use them.
        tabelle = tabelleZu(Art);
        id = ID;
        if (hdmZahlungseingangNeuBearbeiten01Zuordnung().DatenSatzInBearbeitung(t, tabelle, id, false, false) != 0) {
            MeldungDatensatzGesperrt(Meldung, tabelle, id, false);
            return false;
        }
        gehalten = true;
        return true;
    }
    void freigeben()
    {
        if (gehalten)
            hdmZahlungseingangNeuBearbeiten01Zuordnung().LoescheSperrDatensatz(tabelle, id);
        // Clearing the flag lets an action release early: the destructor then does nothing, and
        // the same object can take the lock again.
        gehalten = false;
    }
    ~VorgangsSperre() { freigeben(); }
};

// Whether offsets against invoices were drawn from one of these credit lines.
bool guthabenVerrechnet(db::FbTransaction *t, const QList<std::int32_t> &PositionsIDs)
{
    // One count query runs for each line and the first hit ends the search. An empty list gives
    // false.
    for (std::int32_t id : PositionsIDs) {
        TempCursor c = hdmZahlungseingangNeuBearbeiten01Zuordnung().HoleFreienTEMPCursor(t);
        c->sql() << QStringLiteral("select count(*) from MOV_PAYMENT_POSITIONS where CLEARED_BALANCE_ID = :ID");
        c->param(QStringLiteral("ID")).setInteger(id);
        c->open();
        if (!c->eof() && c->fieldByIndex(0).asInteger() > 0)
            return true;
    }
    return false;
}

// The status is worked out again through the transaction when this runs, so call it after the
// document's lines have been deleted, not before.
void zustandSchreiben(db::FbTransaction *t, TVorgangsArt Art, std::int32_t ID, bool Ignorieren)
{
    const std::uint8_t status = ErmittleZahlungsStatus(t, Art, ID);
    if (Art == VorgangsArtRechnung)
        ZahlungsStatusRechnungSchreiben(t, ID, status, Ignorieren);
    else
        ZahlungsStatusGutschriftSchreiben(t, ID, status, Ignorieren);
}

} // namespace

// Gate for the actions that write or delete lines. Write protection is tested first, so the user's
// right is not checked at all while the payment is read-only.
bool TFO_ZahlungseingangNeuBearbeiten01::zuordnenErlaubt()
{
    return !dm->SchreibschutzAktiv && ZahlungsRechtPruefen(QStringLiteral("xZahlungen_Zuordnen"));
}

bool TFO_ZahlungseingangNeuBearbeiten01::vorgangAusZeile(TZuordnungsvorgangFuerZahlungen &Vorgang) const
{
    const int zeile = vorgangsIndex();
    if (zeile < 0)
        return false;
    // The caller gets a copy, which stays usable when the list of open documents is refilled
    // during the action. Without a focused row Vorgang is left untouched.
    Vorgang = dm->OffeneVorgaenge.at(zeile).Vorgang;
    return true;
}

void TFO_ZahlungseingangNeuBearbeiten01::textEntfernen(const QString &Text)
{
    // The match ignores case, and what stands around the removed sentence stays: taking "abc" out
    // of "ABC rent" leaves "rent".
    dm->Kopf.Text = dm->Kopf.Text.remove(Text, Qt::CaseInsensitive).trimmed();
    dm->KopfGeaendert();
}

// The voucher number and the payer the assignment took from a document go with its lines; what the
// person typed there stays, and so does a payer another remaining line's document gives as well.
void TFO_ZahlungseingangNeuBearbeiten01::vorgangsAngabenEntfernen(const QString &Nummer, const QString &Empfaenger)
{
    TZahlungseingangKopf &k = dm->Kopf;
    // Compared as a whole, so a number the user has extended or replaced is kept. The customer
    // credit case passes an empty number and skips this step.
    if (!Nummer.isEmpty() && k.Belegnummer == Nummer)
        k.Belegnummer.clear();
    // Looks through dm->Positionen as it stands at this moment, so the removed lines must already
    // have left the list; otherwise they would count as still giving the payer. Lines with neither
    // invoice nor credit note do not count.
    const bool nochGegeben = std::any_of(dm->Positionen.begin(), dm->Positionen.end(), [&](const TZahlungseingangPosition &q) {
        return (q.RechnungsID > 0 && TFO_ZahlungseingangNeuBearbeitenDM::EmpfaengerAusNamen(q.RechnungName1, q.RechnungName2) == Empfaenger)
               || (q.GutschriftsID > 0 && TFO_ZahlungseingangNeuBearbeitenDM::EmpfaengerAusNamen(q.GutschriftName1, q.GutschriftName2) == Empfaenger);
    });
    if (!Empfaenger.isEmpty() && k.Empfaenger == Empfaenger && !nochGegeben)
        k.Empfaenger.clear();
    dm->KopfGeaendert();
}

// The checks run before anything is deleted, so a refusal leaves the lines and the document's
// state as they were. The callers hold the document's lock.
bool TFO_ZahlungseingangNeuBearbeiten01::positionenZuVorgangEntfernen(std::int32_t VorgangsID, TVorgangsArt Art, bool Nachfragen)
{
    db::FbTransaction *t = dm->Transaktion;
    std::int32_t bedingung = 0;
    // Both removal rules hold for every line that goes, not only for the one the user picked.
    for (const TZahlungseingangPosition &p : dm->Positionen) {
        if ((Art == VorgangsArtRechnung ? p.RechnungsID : p.GutschriftsID) != VorgangsID)
            continue;
        if (!ZahlungsPositionLoeschbar(t, VorgangsID, Art, true, p.BetragArt))
            return false;
        // With several lines for the document, the payment terms of the last one in the list go
        // into the check below; with none it stays 0.
        bedingung = p.Zahlungsbedingung;
    }
    const std::uint8_t pruefung = ZahlungsbedingungBeimLoeschenPruefen(t, VorgangsID, bedingung, Art);
    if (pruefung == 3)
        return false;
    // Result 3 has already stopped the removal. Result 2 lets it go on, but without the deletion
    // question, and the flag is handed on to the writing of the state.
    const bool ignorieren = pruefung == 2;
    if (dm->pub_ExistierendePositionenZuVorgangsIDLoeschen(VorgangsID, Art, Nachfragen && !ignorieren) != 0)
        return false;
    // Comes after the deletion so that the status is worked out from the lines that remain.
    zustandSchreiben(t, Art, VorgangsID, ignorieren);
    return true;
}

// Works on the selected document in two locked stages with the options dialog between them. The
// first clears this payment's earlier lines for the document and collects the amounts; the second
// books what the user chose and updates the payment's header and the lists.
void TFO_ZahlungseingangNeuBearbeiten01::ZuordnungDurchfuehren()
{
    if (!zuordnenErlaubt())
        return;
    if (!EingabenPruefen())
        return;
    if (dm->Kopf.Kategorie != 1 && dm->Kopf.Kategorie != 2)
        return;
    TZuordnungsvorgangFuerZahlungen v;
    if (!vorgangAusZeile(v))
        return;
    db::FbTransaction *t = dm->Transaktion;
    VorgangsSperre sperre;
    if (!sperre.nehmen(t, v.Art, v.ID, texte::ZuordnungVorgangGesperrt))
        return;
    if (dm->pub_ExisitiertBereitsEinePositionZuVorgangsIDUndZurAktuellenZahlung(v.ID, v.Art)) {
        if (FrageJaNein(texte::ZuordnungBereitsPositionen) != ferolt::ui::ButtonYes)
            return;
        // No second question, as the user has just agreed to replace the lines.
        if (!positionenZuVorgangEntfernen(v.ID, v.Art, false))
            return;
        positionenAnzeigen();
        OffeneVorgaengeAktualisieren();
        // v was copied before the removal, so its open amount may be out of date. It is taken
        // again from the refreshed list; if the document is not in there, the earlier copy stays.
        for (const TOffenerZahlungsVorgang &o : dm->OffeneVorgaenge)
            if (o.Vorgang.ID == v.ID)
                v = o.Vorgang;
    }
    // Must follow the removal, because the unassigned rest is handed to the dialog below.
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    // Lines deleted above stay deleted when the dialog is cancelled: the rest shown follows them.
    kopfAnzeigen();
    TZahlungsZuordnungsOptionen o;
    o.Initialisieren();
    o.OffenerBetragDesVorgangs = v.OffenerBetrag;
    // The last day counts: with 10 days, a document dated 1 March still qualifies for a payment
    // dated 11 March, but not for one dated 12 March.
    o.SkontoBetragDesVorgangs = v.SkontobetragEigenwaehrung;
    // The Skonto period is judged by the payment's date, not by today.
    o.SkontoZeitraumGueltig = dm->Kopf.Datum.date() <= v.Datum.date().addDays(v.SkontoVerfuegbarkeitInTagen);
    o.NichtZugeordneterBetragDerZahlung = dm->pub_NichtZugeordneterBetragDerZahlung;
    o.KontaktInStammdatenGespeichert = v.KontaktID > 0;
    o.ZahlungsHerkunft_Abfragen = false;
    ZahlungsZuordnungsArtErmitteln(o, v.Art, v.OffenerBetrag, o.NichtZugeordneterBetragDerZahlung);
    // Not held while the dialog is open.
    sperre.freigeben();
    TZahlung zahlung;
    ZahlungInitialisieren(zahlung);
    // This record is for the dialog; the booking further down works from v and o.
    zahlung.ID = dm->Kopf.ID;
    zahlung.BankKontoID = dm->Kopf.KontoID;
    zahlung.ZahlungsArtID = v.Zahlungsbedingung;
    if (ZahlungsZuordnungsOptionenAnzeigen(o, zahlung, false) != 0)
        return;
    // The lock was free while the dialog was open, so another user may hold the document by now.
    // In that case nothing is booked.
    if (!sperre.nehmen(t, v.Art, v.ID, texte::ZuordnungVorgangGesperrt))
        return;
    if (dm->pub_ZahlungsrecordFuellenUndZahlungEintragen(v, o) <= 0)
        return;
    TZahlungseingangKopf &k = dm->Kopf;
    // Only empty fields are filled, so the user's own entries survive. vorgangsAngabenEntfernen
    // and textEntfernen later look for these same values when the lines are deleted.
    if (k.Belegnummer.isEmpty())
        k.Belegnummer = v.Nummer;
    if (k.Empfaenger.isEmpty())
        k.Empfaenger = v.EmpfaengerAuftraggeber;
    if (k.Text.isEmpty())
        k.Text = (v.Art == VorgangsArtRechnung ? texte::ZahlungZuRechnung : texte::ZahlungZuGutschrift).arg(v.Nummer);
    // State and rest come from the dialog's result, not from a new calculation.
    k.Zustand = o.NeuerZahlungsZuordnungsStatus;
    k.NichtZugeordnet = o.NeuerNichtZugeordneterBetragDerZahlung;
    dm->KopfGeaendert();
    positionenAnzeigen();
    OffeneVorgaengeAktualisieren();
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    // With nothing left to assign the inputs are closed; any rest keeps them open for a further
    // document.
    if (dm->pub_NichtZugeordneterBetragDerZahlung == 0)
        ZuordnungsEingabenFreigeben(false);
    kopfAnzeigen();
}

void TFO_ZahlungseingangNeuBearbeiten01::KundeWaehlen()
{
    if (!zuordnenErlaubt())
        return;
    TKunde k;
    k.Initialisieren();
    // The callback is tested before the call because calling an empty std::function throws. A pick
    // without a valid contact ID counts as cancelled.
    if (KundenAuswahl && KundenAuswahl(dm->Transaktion, k) && k.GemeinsameKontaktdaten.ID > 0) {
        priv_KundenDatensatz = k;
        EditKunde->setText(TFO_ZahlungseingangNeuBearbeitenDM::pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(k, true));
        GuthabenPositionEintragen();
    } else {
        EditKunde->clear();
    }
}

// Turns the payment's unassigned rest into credit for the chosen customer. An earlier credit line
// of the same customer is replaced after a question, not added to.
void TFO_ZahlungseingangNeuBearbeiten01::GuthabenPositionEintragen()
{
    const std::int32_t kunde = priv_KundenDatensatz.GemeinsameKontaktdaten.ID;
    if (kunde <= 0 || !zuordnenErlaubt())
        return;
    dm->KopfPosten();
    if (dm->pub_ExisitiertBereitsEinePositionZuKundenIDUndZurAktuellenZahlung(kunde)) {
        if (FrageJaNein(texte::ZuordnungBereitsKunde) != ferolt::ui::ButtonYes)
            return;
        QList<std::int32_t> ids;
        // Lines tied to an invoice or credit note can carry a contact too, but they are not credit
        // and are left out.
        for (const TZahlungseingangPosition &p : dm->Positionen)
            if (p.KontaktID == kunde && p.RechnungsID == 0 && p.GutschriftsID == 0)
                ids << p.ID;
        if (guthabenVerrechnet(dm->Transaktion, ids)) {
            MeldungHinweis(texte::ZuordnungGuthabenVerrechnet);
            return;
        }
        dm->pub_ExistierendePositionenZuKundenIDLoeschen(kunde, false);
        positionenAnzeigen();
    }
    // Has to run after the old credit is deleted: the amount it freed belongs to the rest again
    // and goes into the new line.
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    TZahlungsPosition p;
    ZahlungsPositionInitialisieren(p);
    p.ZahlungsID = dm->Kopf.ID;
    p.KontaktID = kunde;
    // If 30 of a payment of 100 is already assigned, the credit line gets 70.
    p.Betrag.Eigenwaehrung = p.Betrag.Fremdwaehrung = dm->pub_NichtZugeordneterBetragDerZahlung;
    p.BetragArt = zbaGuthaben;
    if (ZahlungsPositionSpeichern(dm->Transaktion, p) != 0)
        return;
    dm->pub_ZahlungspositionenAktualisieren();
    positionenAnzeigen();
    // The new line changes sum and rest, and the state chosen below depends on both.
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    if (dm->pub_SummeDerZahlungspositionen > 0) {
        TZahlungseingangKopf &k = dm->Kopf;
        k.Zustand = dm->pub_NichtZugeordneterBetragDerZahlung <= 0 ? zsVollstaendigZugeordnet : zsTeilweiseZugeordnet;
        if (k.Text.isEmpty())
            k.Text = texte::GuthabenDesKunden.arg(
                TFO_ZahlungseingangNeuBearbeitenDM::pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(priv_KundenDatensatz, true));
        if (k.Empfaenger.isEmpty())
            k.Empfaenger =
                TFO_ZahlungseingangNeuBearbeitenDM::pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(priv_KundenDatensatz, false);
        k.NichtZugeordnet = dm->pub_NichtZugeordneterBetragDerZahlung;
        dm->KopfGeaendert();
    }
    if (dm->pub_NichtZugeordneterBetragDerZahlung == 0)
        ZuordnungsEingabenFreigeben(false);
    kopfAnzeigen();
}

std::uint8_t TFO_ZahlungseingangNeuBearbeiten01::SonstigePositionEintragen()
{
    // Saving writes the line: without the right the window stays open.
    if (!zuordnenErlaubt())
        return 254;
    dm->KopfPosten();
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    TZahlungsPosition p;
    ZahlungsPositionInitialisieren(p);
    const int zeile = positionsIndex();
    if (zeile >= 0 && dm->Positionen.at(zeile).ID > 0)
        p.ID = dm->Positionen.at(zeile).ID; // the line follows the amount instead of a second one
    p.ZahlungsID = dm->Kopf.ID;
    // Takes the payment's whole amount, where a customer credit takes just the unassigned rest.
    p.Betrag.Eigenwaehrung = p.Betrag.Fremdwaehrung = KR(dm->Kopf.Betrag);
    p.BetragArt = zbaKeineAngabe;
    if (ZahlungsPositionSpeichern(dm->Transaktion, p) != 0)
        return 254;
    dm->pub_ZahlungspositionenAktualisieren();
    positionenAnzeigen();
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    // The line was saved, but the lines add up to nothing positive, so the header keeps its state
    // and texts.
    if (dm->pub_SummeDerZahlungspositionen <= 0)
        return 255;
    TZahlungseingangKopf &k = dm->Kopf;
    k.Zustand = dm->pub_NichtZugeordneterBetragDerZahlung <= 0 ? zsVollstaendigZugeordnet : zsTeilweiseZugeordnet;
    if (k.Text.isEmpty())
        k.Text = k.Kategorie == 3 ? texte::KategorieSonstigeEinnahme : texte::KategorieSonstigeAusgabe;
    k.NichtZugeordnet = dm->pub_NichtZugeordneterBetragDerZahlung;
    dm->KopfGeaendert();
    if (dm->pub_NichtZugeordneterBetragDerZahlung == 0)
        ZuordnungsEingabenFreigeben(false);
    kopfAnzeigen();
    return 0;
}

// Removes more than the selected line: the payment's lines for the same document go together, and
// so do a customer's credit lines. A line of the "other" kind goes alone and takes the category
// with it.
void TFO_ZahlungseingangNeuBearbeiten01::ZahlungspositionLoeschen()
{
    if (!zuordnenErlaubt())
        return;
    const int zeile = positionsIndex();
    if (zeile < 0)
        return;
    // A copy, because the list is refilled during the removal while number, names and contact are
    // still needed afterwards.
    const TZahlungseingangPosition p = dm->Positionen.at(zeile);
    db::FbTransaction *t = dm->Transaktion;
    // -1 marks a line with no document. The tests for art > 0 then skip the lock and lead to the
    // credit and "other" branches.
    const TVorgangsArt art = p.RechnungsID >= 1 ? VorgangsArtRechnung : p.GutschriftsID > 0 ? VorgangsArtGutschrift : TVorgangsArt(-1);
    const std::int32_t vorgang = art == VorgangsArtRechnung ? p.RechnungsID : art == VorgangsArtGutschrift ? p.GutschriftsID : 0;
    VorgangsSperre sperre;
    if (art > 0 && !sperre.nehmen(t, art, vorgang, texte::ZuordnungLoeschenGesperrt))
        return;
    bool geloescht = false;
    if (art > 0) {
        if (positionenZuVorgangEntfernen(vorgang, art, true)) {
            geloescht = true;
            const bool rechnung = art == VorgangsArtRechnung;
            const QString nummer = rechnung ? p.RechnungsNummer : p.GutschriftsNummer;
            // Rebuilds the sentence the assignment wrote into an empty text, so that it can be
            // found and taken out.
            textEntfernen((rechnung ? texte::ZahlungZuRechnung : texte::ZahlungZuGutschrift).arg(nummer));
            vorgangsAngabenEntfernen(nummer, TFO_ZahlungseingangNeuBearbeitenDM::EmpfaengerAusNamen(
                                                 rechnung ? p.RechnungName1 : p.GutschriftName1, rechnung ? p.RechnungName2 : p.GutschriftName2));
            OffeneVorgaengeAktualisieren();
        }
    } else if (p.BetragArt != zbaKeineAngabe && p.KontaktID > 0) {
        // Credit already offset against invoices goes only with its offsets ("Zuordnung zurücksetzen").
        QList<std::int32_t> ids;
        for (const TZahlungseingangPosition &q : dm->Positionen)
            if (q.KontaktID == p.KontaktID && q.RechnungsID == 0 && q.GutschriftsID == 0)
                ids << q.ID;
        if (guthabenVerrechnet(t, ids)) {
            MeldungHinweis(texte::ZuordnungGuthabenVerrechnet);
            return;
        }
        if (dm->pub_ExistierendePositionenZuKundenIDLoeschen(p.KontaktID, true) == 0) {
            geloescht = true;
            TKunde k;
            k.Initialisieren();
            // The customer is read to rebuild the name used in the credit's text and payer. If
            // reading fails, both stay as they are.
            const bool gelesen = ferolt::contacts::HoleKundendatenZuKontaktID(t, p.KontaktID, k, false);
            if (dm->Kopf.Kategorie == 5)
                EditKunde->clear();
            else
                priv_KundenDatensatz = k;
            if (gelesen) {
                textEntfernen(texte::GuthabenDesKunden.arg(
                    TFO_ZahlungseingangNeuBearbeitenDM::pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(k, true)));
                // Else the next customer's credit would keep this customer as its payer.
                vorgangsAngabenEntfernen(QString(),
                                         TFO_ZahlungseingangNeuBearbeitenDM::pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(k, false));
            }
        }
    } else if (p.BetragArt == zbaKeineAngabe) {
        if (dm->pub_ExistierendePositionLoeschen(p.ID, true) == 0) {
            geloescht = true;
            // An "other" line exists because of its category, so the category is cleared as well
            // and the list and page follow.
            dm->Kopf.Kategorie = 0;
            dm->KopfGeaendert();
            KategorienFuellen();
            KategorieWechseln(false);
        }
    }
    if (!geloescht)
        return;
    positionenAnzeigen();
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    // The deleted amount can be assigned again, so the inputs open even if the payment was fully
    // assigned before.
    ZuordnungsEingabenFreigeben(true);
    kopfAnzeigen();
}

int TFO_ZahlungseingangNeuBearbeiten01::ZahlungszuordnungZuruecksetzen(bool Nachfragen, bool KategorieZuruecksetzen)
{
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    // With nothing assigned there is nothing to delete: the category is cleared without a question
    // or a check of the right, and this counts as done.
    if (dm->pub_SummeDerZahlungspositionen <= 0) {
        dm->Kopf.Kategorie = 0;
        KategorienFuellen();
        return 0;
    }
    if (!zuordnenErlaubt())
        return 254;
    if (Nachfragen && FrageJaNein(texte::ZuordnungZuruecksetzenFrage) != ferolt::ui::ButtonYes)
        return 254;
    dm->KopfPosten();
    // Runs before the header is reset, so a failed deletion leaves category and texts in place.
    if (ZahlungLoeschen(dm->Transaktion, dm->Kopf.ID, 0) != 0)
        return -1;
    ZuordnungsEingabenFreigeben(true);
    dm->pub_ZahlungskopfZuruecksetzen(KategorieZuruecksetzen);
    KategorienFuellen();
    // Reload, show and recalculate in this order, so that the header shown last carries the rest
    // without the deleted lines.
    dm->pub_ZahlungspositionenAktualisieren();
    positionenAnzeigen();
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    kopfAnzeigen();
    return 0;
}

void TFO_ZahlungseingangNeuBearbeiten01::ZuordnungZuruecksetzen()
{
    // The page changes only after a completed reset; a refusal or a failed deletion leaves the
    // user where they were.
    if (ZahlungszuordnungZuruecksetzen(true, true) == 0)
        KategorieWechseln(false);
}

} // namespace ferolt::payments
