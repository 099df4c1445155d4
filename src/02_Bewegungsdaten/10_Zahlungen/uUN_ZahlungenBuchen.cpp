/*
 * Books payments against invoices and credit notes as one header row in MOV_PAYMENTS with lines in
 * MOV_PAYMENT_POSITIONS that tie its amount to the document. A whole payment goes through
 * ganzeZahlungBuchen, an amount split by options through ZahlungNachZuordnungsOptionenSpeichern,
 * and a customer's credit through GuthabenMitRechnungVerrechnen. The order matters: the own
 * account is settled first, then the header is written because its ID goes into the lines, and a
 * status worked out from the lines is determined after them. The statements run on the transaction
 * handed in, which this code neither commits nor rolls back, so the caller must end it for header,
 * lines and status together.
 */
#include "uUN_ZahlungenBuchen.h"

#include "ZahlungsTexte.h"
#include "uFO_HerkunftZahlungsEingangAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "platform/format/NumberFormat.h"

namespace ferolt::payments {

namespace {

TempCursor cursor(db::FbTransaction *t) { return TFO_HauptdatenModulDM::instance()->HoleFreienTEMPCursor(t); }

const TGlobal *global() { return Global(); }

// Declared ahead because kursdifferenzSchreiben calls it, while the body stands further down in
// the second unnamed namespace.
std::int32_t positionSchreiben(db::FbTransaction *Transaktion, const TZahlungsPosition &Position);

int standort()
{
    const TGlobal *g = global();
    // Without a loaded installation 1000 is used; the value goes into LOCATION of headers and
    // lines alike.
    return g && g->glInstallation ? g->glInstallation->isID : 1000;
}

// First and last name of a user of the user list; empty when the list does not hold the ID.
QString benutzerName(std::int32_t id)
{
    const TGlobal *g = global();
    const TBenutzer *b = g && g->glBenutzerListe ? g->glBenutzerListe->blHoleBenutzerdatenZuID(id) : nullptr;
    // The outer trim matters when one name is missing: a user with just a last name would
    // otherwise start with a blank.
    return b ? (b->bnVorname.trimmed() + QLatin1Char(' ') + b->bnNachName.trimmed()).trimmed() : QString();
}

// The account preset in a payment condition. 0 stands for none, also when the lookup lists are not
// loaded or the condition ID is not positive, so callers test for a value above 0.
std::int32_t herkunftDerKondition(std::int32_t konditionID)
{
    ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current();
    return l && konditionID > 0 ? l->ksdZahlungskonditionen.KonditionZuID(konditionID).zknHerkunft : 0;
}

// The foreign half of an own-currency amount: at the rate when the payment is in a foreign
// currency, else the amount itself.
double fremdBetrag(const TZahlung &z, double eigen)
{
    const TGlobal *g = global();
    // Stays 0 while no configuration is loaded; the test below then treats no payment as foreign
    // and the amount is taken over unconverted.
    const int eigeneWaehrung = g && g->glKonfiguration && g->glKonfiguration->GrundEinstellungen()
                                   ? g->glKonfiguration->GrundEinstellungen()->WaehrungsID
                                   : 0;
    // The rate multiplies, it is foreign units per own unit: 100 at 1.25 gives 125. With the own
    // currency's ID in FremdWaehrungsID, or a rate of 0, the result stays 100.
    const bool fremd = z.FremdWaehrungsID > 0 && eigeneWaehrung > 0 && z.FremdWaehrungsID != eigeneWaehrung && z.WechselKurs > 0;
    return fremd ? KR(eigen * z.WechselKurs) : KR(eigen);
}

// The header values that do not come straight from TZahlung. The defaults describe a fully
// assigned payment with no remainder, so a caller that books the whole amount need not touch
// status and rest.
struct Kopf
{
    // -1 means not given and is stored as null by setzeOptional.
    std::int16_t typ = -1, kategorie = -1;
    std::int32_t konto = 0;
    double eigen = 0, fremd = 0;
    std::uint8_t status = zsVollstaendigZugeordnet;
    double rest = 0;
    // Stored as -1 or 0 in DELETE_FROM_INSTANCE. eigenesPaar finds just payments with -1 there, so
    // a header written without this flag is never rewritten as the document's own payment.
    bool ausVorgang = false;
};

// Type and category follow the kind of document; for a payment of any other kind both stay -1 and
// are stored as null.
void kopfArt(const TZahlung &z, Kopf &k)
{
    if (z.VorgangsArt == VorgangsArtRechnung)
        k.typ = k.kategorie = 1;
    else if (z.VorgangsArt == VorgangsArtGutschrift)
        k.typ = k.kategorie = 2;
}

// A date not given is stored as null.
void setzeDatum(db::Param &p, const QDateTime &datum)
{
    if (datum.isValid())
        p.setDateTime(datum);
    else
        p.clear();
}

// Negative values count as not given, whereas 0 is a real value and is stored.
void setzeOptional(db::Param &p, std::int16_t wert)
{
    if (wert < 0)
        p.clear();
    else
        p.setInteger(wert);
}

// Inserts the header and returns its ID. It writes no lines: the caller has to add them with this
// ID, and amount, status and remainder in the Kopf must already match what those lines will
// assign.
std::int32_t kopfSchreiben(db::FbTransaction *t, const TZahlung &z, const Kopf &k)
{
    // Drawn before the insert so that the ID is known for the lines without reading the row back.
    const std::int32_t id = std::int32_t(NaechstenGeneratorWertHolen(t, QStringLiteral("MOV_PAYMENTS_PRIMARYKEY")));
    TempCursor c = cursor(t);
    c->sql() << QStringLiteral("insert into MOV_PAYMENTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, USERID,")
             << QStringLiteral("PAYMENT_TYPE, CATEGORY, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, CURRENCY, EXCHANGERATE, PAYMENT_DATE,")
             << QStringLiteral("PAYMENT_TEXT, DOCUMENTNO, RECIPIENT_CONTRACTEE, ASSIGNEMENT_STATE, UNASSIGNED_AMOUNT, DELETE_FROM_INSTANCE)")
             << QStringLiteral("values (:ID, :LOCATION, :USERID, :JETZT, :USERID, :JETZT, :USERID, :PAYMENT_TYPE, :CATEGORY,")
             << QStringLiteral(":KONTO, :AMOUNT_LC, :AMOUNT_FC, :CURRENCY, :EXCHANGERATE, :PAYMENT_DATE, :TEXT, :DOCUMENTNO,")
             << QStringLiteral(":RECIPIENT, :STATE, :REST, :DELETE_FROM_INSTANCE)");
    c->param(QStringLiteral("ID")).setInteger(id);
    c->param(QStringLiteral("LOCATION")).setInteger(standort());
    // Fills INSERTUSER, EDITUSER and USERID at once, so a new header is stamped with the payment's
    // user; positionSchreiben stamps its lines with the logged-in user instead.
    c->param(QStringLiteral("USERID")).setInteger(z.BenutzerID);
    setzeDatum(c->param(QStringLiteral("JETZT")), ZahlungsJetzt());
    setzeOptional(c->param(QStringLiteral("PAYMENT_TYPE")), k.typ);
    setzeOptional(c->param(QStringLiteral("CATEGORY")), k.kategorie);
    c->param(QStringLiteral("KONTO")).setInteger(k.konto);
    c->param(QStringLiteral("AMOUNT_LC")).setDouble(KR(k.eigen));
    c->param(QStringLiteral("AMOUNT_FC")).setDouble(KR(k.fremd));
    c->param(QStringLiteral("CURRENCY")).setInteger(z.FremdWaehrungsID);
    c->param(QStringLiteral("EXCHANGERATE")).setDouble(z.WechselKurs);
    setzeDatum(c->param(QStringLiteral("PAYMENT_DATE")), z.Datum);
    c->param(QStringLiteral("TEXT")).setString(z.Text);
    c->param(QStringLiteral("DOCUMENTNO")).setString(z.BelegNummer);
    c->param(QStringLiteral("RECIPIENT")).setString(z.EmpfaengerAuftraggeber);
    c->param(QStringLiteral("STATE")).setInteger(k.status);
    c->param(QStringLiteral("REST")).setDouble(KR(k.rest));
    // Truth values are stored as -1 in this column, and eigenesPaar compares with exactly that.
    c->param(QStringLiteral("DELETE_FROM_INSTANCE")).setInteger(k.ausVorgang ? -1 : 0);
    c->execute();
    return id;
}

// A line of the payment for the record's document (kind 5: for none).
TZahlungsPosition positionZu(const TZahlung &z, std::int32_t zahlungsID, std::int8_t art, double betrag)
{
    TZahlungsPosition p;
    ZahlungsPositionInitialisieren(p);
    p.ZahlungsID = zahlungsID;
    p.ZahlungsArtID = z.ZahlungsArtID;
    p.BenutzerID = z.BenutzerID;
    p.KontaktID = z.KontaktID;
    // Both halves receive the own-currency amount; positionSchreiben stores just that one, the
    // foreign amount is kept in the header.
    p.Betrag.Eigenwaehrung = p.Betrag.Fremdwaehrung = KR(betrag);
    p.BetragArt = art;
    p.FiBuKonto = z.FiBuKonto;
    p.Anmerkungen = z.Anmerkungen;
    // A credit line belongs to the contact, not to the document. With the document's ID in it, its
    // amount would count in the sum paid on that document.
    if (art != zbaGuthaben) {
        p.RechnungsID = z.VorgangsArt == VorgangsArtRechnung ? z.VorgangsID : 0;
        p.GutschriftsID = z.VorgangsArt == VorgangsArtGutschrift ? z.VorgangsID : 0;
    }
    return p;
}

// Account 0 is no account either: a whole payment on it would belong to no account.
std::int32_t kontoErmitteln(std::int32_t konto)
{
    // The query can itself come back with -1 or 0, so callers test the result again before they
    // write anything.
    return konto == -1 || konto == 0 ? ZahlungsHerkunftAbfragen() : konto;
}

// A line and its header that are rewritten together. IDs of 0 mean that the document has no such
// pair yet.
struct Paar
{
    std::int32_t positionsID = 0, zahlungsID = 0;
    double betrag = 0;
};

// The document's own whole payment: its first kind-7 line whose payment was made from a
// document and carries no line of another document.
Paar eigenesPaar(db::FbTransaction *t, const TZahlung &z)
{
    // The kind of document decides the column; anything that is not an invoice is looked up as a
    // credit note.
    const QString spalte = z.VorgangsArt == VorgangsArtRechnung ? QStringLiteral("INVOICEID") : QStringLiteral("CREDITID");
    TempCursor c = cursor(t);
    c->sql() << QStringLiteral("select first 1 L.ID, L.PAYMENTID, L.AMOUNT from MOV_PAYMENT_POSITIONS L")
             << QStringLiteral("join MOV_PAYMENTS P on (P.ID = L.PAYMENTID)")
             << QStringLiteral("where (L.") + spalte + QStringLiteral(" = :DOC) and (L.AMOUNT_TYPE = 7) and (P.DELETE_FROM_INSTANCE = -1)")
             << QStringLiteral("and not exists (select 1 from MOV_PAYMENT_POSITIONS O where (O.PAYMENTID = L.PAYMENTID)")
             << QStringLiteral("and ((coalesce(O.INVOICEID, 0) <> :INV) or (coalesce(O.CREDITID, 0) <> :CRED)))")
             << QStringLiteral("order by L.ID");
    c->param(QStringLiteral("DOC")).setInteger(z.VorgangsID);
    // Both columns are compared, the unused one with 0. For invoice 12 every line of the payment
    // must carry 12 and 0, so a line of no document, such as an exchange difference or a credit,
    // also rules the payment out. Rewriting such a payment to one amount would leave its other
    // lines behind.
    c->param(QStringLiteral("INV")).setInteger(z.VorgangsArt == VorgangsArtRechnung ? z.VorgangsID : 0);
    c->param(QStringLiteral("CRED")).setInteger(z.VorgangsArt == VorgangsArtGutschrift ? z.VorgangsID : 0);
    c->open();
    Paar p;
    if (!c->eof()) {
        p.positionsID = c->fieldByIndex(0).asInteger();
        p.zahlungsID = c->fieldByIndex(1).asInteger();
        p.betrag = KR(c->fieldByIndex(2).asDouble());
    }
    return p;
}

// The own-currency amount already paid on the document, read in the same transaction. It includes
// the document's own pair, which ganzeZahlungBuchen therefore takes off again.
double bezahlt(db::FbTransaction *t, const TZahlung &z)
{
    TPreis p;
    if (z.VorgangsArt == VorgangsArtRechnung)
        HoleBereitsGezahltenBetragZuRechnung(t, z.VorgangsID, p);
    else
        HoleBereitsGezahltenBetragZuGutschrift(t, z.VorgangsID, p);
    return p.Eigenwaehrung;
}

// Puts new values into an existing pair instead of booking a second payment. Line and header must
// get the same amount, since the header is marked as having nothing unassigned. The line's
// document and kind and the insert stamps of both rows stay as they were.
void paarNeuSchreiben(db::FbTransaction *t, const TZahlung &z, const Paar &paar, std::int32_t konto, double betrag, double fremd)
{
    TempCursor c = cursor(t);
    c->sql() << QStringLiteral("update MOV_PAYMENT_POSITIONS set EDITUSER = :USERID, EDITDATE = :JETZT, PAYCONDITION = :COND,")
             << QStringLiteral("USERID = :USERID, USERNAME = :USERNAME, PAYMENT_DATE = :PAYMENT_DATE, CONTACTID = :CONTACTID,")
             << QStringLiteral("AMOUNT = :AMOUNT, ACCOUNTNO = :ACCOUNTNO, NOTES = :NOTES where (ID = :ID)");
    c->param(QStringLiteral("USERID")).setInteger(z.BenutzerID);
    setzeDatum(c->param(QStringLiteral("JETZT")), ZahlungsJetzt());
    c->param(QStringLiteral("COND")).setInteger(z.ZahlungsArtID);
    c->param(QStringLiteral("USERNAME")).setString(z.BenutzerName.left(100));
    setzeDatum(c->param(QStringLiteral("PAYMENT_DATE")), z.Datum);
    c->param(QStringLiteral("CONTACTID")).setInteger(z.KontaktID);
    c->param(QStringLiteral("AMOUNT")).setDouble(betrag);
    c->param(QStringLiteral("ACCOUNTNO")).setInteger(z.FiBuKonto);
    c->param(QStringLiteral("NOTES")).setString(z.Anmerkungen.left(255));
    c->param(QStringLiteral("ID")).setInteger(paar.positionsID);
    c->execute();
    // The header follows with the same amount; state 30 and a remainder of 0 are set outright
    // because the one line uses up the payment.
    TempCursor k = cursor(t);
    k->sql() << QStringLiteral("update MOV_PAYMENTS set EDITUSER = :USERID, EDITDATE = :JETZT, USERID = :USERID,")
             << QStringLiteral("BANKING_ACCOUNTID = :KONTO, AMOUNT_LC = :AMOUNT_LC, AMOUNT_FC = :AMOUNT_FC, CURRENCY = :CURRENCY,")
             << QStringLiteral("EXCHANGERATE = :EXCHANGERATE, PAYMENT_DATE = :PAYMENT_DATE, PAYMENT_TEXT = :TEXT,")
             << QStringLiteral("DOCUMENTNO = :DOCUMENTNO, RECIPIENT_CONTRACTEE = :RECIPIENT, ASSIGNEMENT_STATE = 30,")
             << QStringLiteral("UNASSIGNED_AMOUNT = 0 where (ID = :ID)");
    k->param(QStringLiteral("USERID")).setInteger(z.BenutzerID);
    setzeDatum(k->param(QStringLiteral("JETZT")), ZahlungsJetzt());
    k->param(QStringLiteral("KONTO")).setInteger(konto);
    k->param(QStringLiteral("AMOUNT_LC")).setDouble(betrag);
    k->param(QStringLiteral("AMOUNT_FC")).setDouble(fremd);
    k->param(QStringLiteral("CURRENCY")).setInteger(z.FremdWaehrungsID);
    k->param(QStringLiteral("EXCHANGERATE")).setDouble(z.WechselKurs);
    setzeDatum(k->param(QStringLiteral("PAYMENT_DATE")), z.Datum);
    k->param(QStringLiteral("TEXT")).setString(z.Text);
    k->param(QStringLiteral("DOCUMENTNO")).setString(z.BelegNummer);
    k->param(QStringLiteral("RECIPIENT")).setString(z.EmpfaengerAuftraggeber.left(EmpfaengerLaenge));
    k->param(QStringLiteral("ID")).setInteger(paar.zahlungsID);
    k->execute();
}

// Settles the document through its own pair; the payment ID, 0 when nothing was booked.
std::int32_t ganzeZahlungBuchen(db::FbTransaction *t, const TZahlung &z, std::int32_t konto)
{
    // The payment amount passed in is the total to be settled, not an increase. With a total of
    // 119, a pair of 50 and 20 on other lines, 70 is paid, 20 of it outside the pair, and the pair
    // is rewritten from 50 to 99. Calling again with the same total gives 99 again, so repeating
    // it does not pile up payments.
    const Paar paar = eigenesPaar(t, z);
    const double ausserhalb = KR(bezahlt(t, z) - paar.betrag);
    const double gesamt = KR(z.ZahlungsBetrag.Eigenwaehrung);
    const double betrag = KR(gesamt - ausserhalb);
    // Nothing is booked when the other lines settle the document already; the pair stays as it is.
    if (betrag <= 0)
        return paar.zahlungsID;
    // Where nothing was paid outside the pair, the caller's own foreign amount is kept as given. A
    // reduced amount has no foreign counterpart yet and is converted at the payment's rate.
    const double fremd = betrag == gesamt ? KR(z.ZahlungsBetrag.Fremdwaehrung) : fremdBetrag(z, betrag);
    if (paar.positionsID > 0) {
        paarNeuSchreiben(t, z, paar, konto, betrag, fremd);
        return paar.zahlungsID;
    }
    // No pair yet: a header and one line of the same amount are created, marked as made from the
    // document, so that the next call finds them as the pair.
    Kopf k;
    kopfArt(z, k);
    k.konto = konto;
    k.eigen = betrag;
    k.fremd = fremd;
    k.ausVorgang = true;
    const std::int32_t id = kopfSchreiben(t, z, k);
    // The line comes after the header because it needs the payment ID; ZahlungsPositionSpeichern
    // refuses a line whose payment ID is not positive.
    TZahlungsPosition p = positionZu(z, id, zbaSchlusszahlung, betrag);
    p.Datum = z.Datum;
    p.BenutzerName = z.BenutzerName;
    ZahlungsPositionSpeichern(t, p);
    return id;
}

// The exchange difference of a payment at its own rate: a line of no document (the document
// settles at its own rate), linked to the document line it belongs to, so that the payment is
// used up and the difference is found beside the line.
void kursdifferenzSchreiben(db::FbTransaction *t, const TZahlung &z, std::int32_t zahlungsID, std::int32_t zeile,
                            const QString &name, const QDateTime &datum)
{
    TZahlungsPosition p = positionZu(z, zahlungsID, zbaKursdifferenz, z.Kursdifferenz);
    // positionZu has filled in the document; the reference is taken out again, or the difference
    // would be added to the sum paid on it.
    p.RechnungsID = p.GutschriftsID = 0;
    p.BenutzerName = name;
    p.Datum = datum;
    // A note entered by the user takes precedence; the standard text with the document number is
    // used when there is none.
    if (p.Anmerkungen.isEmpty())
        p.Anmerkungen = (z.VorgangsArt == VorgangsArtGutschrift ? texte::KursdifferenzZuGutschrift : texte::KursdifferenzZuRechnung)
                            .arg(z.BelegNummer);
    const std::int32_t id = positionSchreiben(t, p);
    // The link needs a statement of its own because positionSchreiben does not write
    // CLEARED_BALANCE_ID. The same column links an offset to its credit line in
    // GuthabenMitRechnungVerrechnen.
    TempCursor c = cursor(t);
    c->sql() << QStringLiteral("update MOV_PAYMENT_POSITIONS set CLEARED_BALANCE_ID = :ZEILE where (ID = :ID)");
    c->param(QStringLiteral("ZEILE")).setInteger(zeile);
    c->param(QStringLiteral("ID")).setInteger(id);
    c->execute();
}

// Reads the status from the database as it stands in this transaction, so it has to be called
// after the lines are written.
std::uint8_t statusErmitteln(db::FbTransaction *t, const TZahlung &z)
{
    return ErmittleZahlungsStatus(t, z.VorgangsArt, z.VorgangsID);
}

} // namespace

double BetragInVorgangswaehrung(double Eigenwaehrung, double VorgangsKurs)
{
    // Without a positive rate the own-currency amount is returned. The amount passes through KR
    // before the multiplication as well, so that equal open amounts give equal foreign amounts:
    // 100 at 1.2 gives 120.
    return VorgangsKurs > 0 ? KR(KR(Eigenwaehrung) * VorgangsKurs) : KR(Eigenwaehrung);
}

// Compares a payment at its own rate with the document's rate. Open 100 at 1.2 and 120 foreign
// paid at 1.25: 96 came in, 100 is assigned, and the difference is 96 - 100 = -4. A negative
// difference is thus a loss against the document's rate, a positive one a gain.
TZahlungInVorgangswaehrung ZahlungInVorgangswaehrung(double Betrag, bool BetragInFremdwaehrung, double Kurs,
                                                     double VorgangsKurs, double OffenerBetrag)
{
    TZahlungInVorgangswaehrung r;
    // Without both rates nothing can be converted; the dialog refuses such a rate before this.
    if (Kurs <= 0 || VorgangsKurs <= 0)
        return r;
    // The amount as entered is kept and the other currency derived from it, by multiplying or
    // dividing with the payment's rate.
    r.Fremdwaehrung = BetragInFremdwaehrung ? KR(Betrag) : KR(Betrag * Kurs);
    r.Eigenwaehrung = BetragInFremdwaehrung ? KR(Betrag / Kurs) : KR(Betrag);
    // A payment that meets the open amount exactly in the document's currency is assigned the open
    // amount itself. Converting it there and back need not return the same figure and could leave
    // a small remainder on a settled document.
    r.Zuzuordnen = r.Fremdwaehrung == BetragInVorgangswaehrung(OffenerBetrag, VorgangsKurs) ? KR(OffenerBetrag)
                                                                                          : KR(r.Fremdwaehrung / VorgangsKurs);
    r.Kursdifferenz = KR(r.Eigenwaehrung - r.Zuzuordnen);
    return r;
}

// Derives the kind of assignment and the options on offer from the two amounts. Against 100 open,
// 80 is an underpayment, 100 matches and 120 is an overpayment. It sets availability alone; which
// parts are entered, and with what amounts, is left untouched, so it can be called again when the
// amount changes.
void ZahlungsZuordnungsArtErmitteln(TZahlungsZuordnungsOptionen &Optionen, TVorgangsArt VorgangsArt, double OffenerBetrag,
                                    double ZuzuordnenderBetrag)
{
    const bool rechnung = VorgangsArt == VorgangsArtRechnung;
    // Both sides go through KR first, so that stray digits of a double do not turn a matching
    // payment into an under- or overpayment.
    const double offen = KR(OffenerBetrag), betrag = KR(ZuzuordnenderBetrag);
    Optionen.ZahlungsZuordnungsArt = offen > betrag ? zzaMinderbetragZuordnung
                                     : offen < betrag ? zzaMehrbetragZuordnung
                                                      : zza1zu1Zuordnung;
    // Credit and surcharge need money that reaches the open amount, so an underpayment excludes
    // them; an exact match still allows them. Credit notes offer neither, nor discount or
    // commission.
    const bool minder = Optionen.ZahlungsZuordnungsArt == zzaMinderbetragZuordnung;
    Optionen.RegulaereZahlung_OptionVerfuegbar = true;
    Optionen.Skonto_OptionVerfuegbar = rechnung;
    Optionen.Bankgebuehr_OptionVerfuegbar = true;
    Optionen.Provision_OptionVerfuegbar = rechnung;
    Optionen.Guthaben_OptionVerfuegbar = rechnung && !minder;
    Optionen.Zuschlag_OptionVerfuegbar = rechnung && !minder;
}

// Fills the options with a proposal for one open document. If the document is not found, is in
// payment state 30 or, for an invoice, has no row in MOV_PROCESS_INFO_INVOICES, the options stay
// as Initialisieren leaves them.
void ZahlungsZuordnungsOptionenVorbelegen(db::FbTransaction *Transaktion, TZahlungsZuordnungsOptionen &Optionen,
                                          std::int32_t VorgangsID, TVorgangsArt VorgangsArt, bool ZahlungsHerkunft_Abfragen,
                                          const QDateTime &Zahlungsdatum)
{
    Optionen.Initialisieren();
    const bool rechnung = VorgangsArt == VorgangsArtRechnung;
    TempCursor c = cursor(Transaktion);
    // The open-document list's row of this one document, read directly: the selectable procedure
    // would walk every open document before its rows are filtered.
    const QString kopf = rechnung ? QStringLiteral("MOV_INVOICES") : QStringLiteral("MOV_CREDITS");
    const QString spalte = rechnung ? QStringLiteral("INVOICEID") : QStringLiteral("CREDITID");
    // The paid sum goes into the select twice, as the paid amount and inside the open amount. A
    // document without lines gives a null sum, which coalesce turns into 0; otherwise its open
    // amount would be null too.
    const QString bezahlt = QStringLiteral("coalesce((select sum(P.AMOUNT) from MOV_PAYMENT_POSITIONS P where (P.%1 = V.ID)), 0)").arg(spalte);
    const QString datumsSpalte = rechnung ? QStringLiteral("INVOICE_DATE") : QStringLiteral("CREDIT_DATE");
    // Only the columns read below: the whole row would carry the texts of the head along.
    c->sql() << QStringLiteral("select V.%1, V.TRADE_DISCOUNT_AMOUNT_LC, V.TRADE_DISCOUNT_DAYS, V.TOTALGROSS_TRADE_REDUCED_LC,").arg(datumsSpalte)
             << QStringLiteral("V.CONTACTID, V.PAYMENT_CONDITIONID,")
             << QStringLiteral("%1 as PAID_AMOUNT_LC, V.TOTALGROSS_REDUCED_LC - %1 as UNPAID_AMOUNT_LC").arg(bezahlt)
             << QStringLiteral("from %1 V").arg(kopf)
             << (rechnung ? QStringLiteral("inner join MOV_PROCESS_INFO_INVOICES PH on (PH.INSTANCE_ID = V.ID)") : QString())
             << QStringLiteral("where (V.ID = :ID) and (V.ID > 0) and (V.PAYMENT_STATE <> 30)");
    c->param(QStringLiteral("ID")).setInteger(VorgangsID);
    c->open();
    if (c->eof())
        return;
    Optionen.OffenerBetragDesVorgangs = KR(c->field(QStringLiteral("UNPAID_AMOUNT_LC")).asDouble());
    Optionen.SkontoBetragDesVorgangs = KR(c->field(QStringLiteral("TRADE_DISCOUNT_AMOUNT_LC")).asDouble());
    // The discount period is checked against the payment's date; without a valid one the current
    // time is taken.
    const QDateTime datum = Zahlungsdatum.isValid() ? Zahlungsdatum : ZahlungsJetzt();
    if (Optionen.SkontoBetragDesVorgangs > 0) {
        // Whole days are compared and the last day still counts: dated 1 March with 14 days, a
        // payment at any time on 15 March is in time.
        const QDate vorgang = c->field(datumsSpalte).asDateTime().date();
        Optionen.SkontoZeitraumGueltig =
            datum.date() <= vorgang.addDays(c->field(QStringLiteral("TRADE_DISCOUNT_DAYS")).asInteger());
    }
    // Within the discount period the proposal is the reduced total less what was paid. With 100
    // gross, 97 after discount and 20 paid, 77 is proposed while 80 stays open, which the call at
    // the end classes as an underpayment. Outside the period the whole open amount is proposed.
    Optionen.NichtZugeordneterBetragDerZahlung =
        Optionen.SkontoZeitraumGueltig
            ? KR(KR(c->field(QStringLiteral("TOTALGROSS_TRADE_REDUCED_LC")).asDouble()) - c->field(QStringLiteral("PAID_AMOUNT_LC")).asDouble())
            : Optionen.OffenerBetragDesVorgangs;
    Optionen.KontaktInStammdatenGespeichert = c->field(QStringLiteral("CONTACTID")).asInteger() > 0;
    Optionen.ZahlungsHerkunft_Abfragen = ZahlungsHerkunft_Abfragen;
    const std::int32_t herkunft = herkunftDerKondition(c->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger());
    // The condition's account replaces the preset one when it names one; otherwise the value from
    // Initialisieren remains.
    if (herkunft > 0)
        Optionen.ZahlungsHerkunft_KontenID = herkunft;
    // Comes last because it compares the open amount with the proposal, both set above.
    ZahlungsZuordnungsArtErmitteln(Optionen, VorgangsArt, Optionen.OffenerBetragDesVorgangs,
                                   Optionen.NichtZugeordneterBetragDerZahlung);
}

// Saves a payment as the options split it; header, lines and status can each be switched off.
// Returns the payment's ID, or -1 when no account was found, in which case nothing is written. The
// account is required even if no header is to be created.
std::int32_t ZahlungNachZuordnungsOptionenSpeichern(db::FbTransaction *Transaktion, TZahlung Zahlung,
                                                    TZahlungsZuordnungsOptionen Optionen, bool KopfAnlegen,
                                                    bool PositionenSchreiben, bool StatusSchreiben,
                                                    bool ZahlungsdatumVerwenden)
{
    // The payment's own account goes first, then the one from the options; the user is asked when
    // neither is given. Both -1 and 0 count as not given.
    std::int32_t konto = Zahlung.BankKontoID;
    if (konto == -1 || konto == 0)
        konto = Optionen.ZahlungsHerkunft_KontenID != -1 && Optionen.ZahlungsHerkunft_KontenID != 0
                    ? Optionen.ZahlungsHerkunft_KontenID
                    : ZahlungsHerkunftAbfragen();
    if (konto == -1 || konto == 0)
        return -1;
    // Without a new header the lines go to the existing payment. If its ID is not positive the
    // lines are skipped, but the status is still written when asked for.
    std::int32_t zahlungsID = Zahlung.ID;
    if (KopfAnlegen) {
        Kopf k;
        kopfArt(Zahlung, k);
        k.konto = konto;
        k.eigen = KR(Optionen.NichtZugeordneterBetragDerZahlung);
        // A foreign-currency payment keeps its foreign amount, not the own one twice.
        k.fremd = fremdBetrag(Zahlung, k.eigen);
        // At a rate of its own: the money as it came in, in both currencies.
        if (Zahlung.VorgangsWechselKurs > 0) {
            // Replaces the amounts set above: they come from the assignment at the document's
            // rate, while the account received the amount at the payment's rate. The line of the
            // exchange difference makes up the gap between the two.
            k.eigen = KR(Zahlung.ZahlungsBetrag.Eigenwaehrung);
            k.fremd = KR(Zahlung.ZahlungsBetrag.Fremdwaehrung);
        }
        k.status = Optionen.NeuerZahlungsZuordnungsStatus;
        k.rest = Optionen.NeuerNichtZugeordneterBetragDerZahlung;
        k.ausVorgang = Zahlung.AngelegtAusVorgangHeraus;
        zahlungsID = kopfSchreiben(Transaktion, Zahlung, k);
    }
    if (PositionenSchreiben && zahlungsID > 0) {
        // The order of the entries is the order of the lines, and it decides which document line
        // an exchange difference is linked to: with a final payment and a discount it is the final
        // payment.
        const struct
        {
            bool eintragen;
            double betrag;
            std::int8_t art;
        } teile[] = {
            {Optionen.Schlusszahlung_Eintragen, Optionen.Schlusszahlung_Betrag, zbaSchlusszahlung},
            {Optionen.Anzahlung_Eintragen, Optionen.Anzahlung_Betrag, zbaAnzahlung},
            {Optionen.Skonto_Eintragen, Optionen.Skonto_Betrag, zbaSkonto},
            {Optionen.Bankgebuehr_Eintragen, Optionen.Bankgebuehr_Betrag, zbaBankgebuehr},
            {Optionen.Provision_Eintragen, Optionen.Provision_Betrag, zbaProvision},
            {Optionen.Guthaben_Eintragen, Optionen.Guthaben_Betrag, zbaGuthaben},
            {Optionen.Zuschlag_Eintragen, Optionen.Zuschlag_Betrag, zbaZuschlag},
        };
        const QString name = benutzerName(Zahlung.BenutzerID);
        std::int32_t ersteZeile = 0;
        for (const auto &teil : teile) {
            // An option that is ticked without an amount leaves no line; a negative amount is
            // written.
            if (!teil.eintragen || KR(teil.betrag) == 0)
                continue;
            TZahlungsPosition p = positionZu(Zahlung, zahlungsID, teil.art, teil.betrag);
            p.BenutzerName = name;
            p.Datum = ZahlungsdatumVerwenden ? Zahlung.Datum : ZahlungsJetzt();
            const std::int32_t id = positionSchreiben(Transaktion, p);
            // A credit line is passed over, since it carries no document to which the difference
            // could belong.
            if (ersteZeile == 0 && teil.art != zbaGuthaben)
                ersteZeile = id;
        }
        // With no document line written there is nothing to link to, and the difference is not
        // booked.
        if (ersteZeile > 0 && KR(Zahlung.Kursdifferenz) != 0)
            kursdifferenzSchreiben(Transaktion, Zahlung, zahlungsID, ersteZeile, name,
                                   ZahlungsdatumVerwenden ? Zahlung.Datum : ZahlungsJetzt());
    }
    // This status is the one the caller put into the options; it is not worked out from the lines
    // just written.
    if (StatusSchreiben)
        ZahlungsStatusNachBuchungSchreiben(Transaktion, Zahlung.VorgangsArt, Zahlung.VorgangsID,
                                           Optionen.NeuerZahlungsStatusDesVorgangs);
    return zahlungsID;
}

// Settles a document with one whole payment. Returns -1 without an account and 0 when other lines
// already cover the total and no own pair exists; the status is written in that last case as well.
std::int32_t ZahlungZuVorgangAnlegen(db::FbTransaction *Transaktion, TZahlung Zahlung, bool StatusSchreiben)
{
    const std::int32_t konto = kontoErmitteln(Zahlung.BankKontoID);
    if (konto == -1 || konto == 0)
        return -1;
    const std::int32_t id = ganzeZahlungBuchen(Transaktion, Zahlung, konto);
    // The status is determined after the booking, so that it takes the new or rewritten line into
    // account.
    if (StatusSchreiben)
        ZahlungsStatusNachBuchungSchreiben(Transaktion, Zahlung.VorgangsArt, Zahlung.VorgangsID, statusErmitteln(Transaktion, Zahlung));
    return id;
}

// Like ZahlungZuVorgangAnlegen, but for a document that already has payment lines: without any it
// returns -2 and books nothing. The status is always written.
std::int32_t ZahlungZuVorgangAktualisieren(db::FbTransaction *Transaktion, TZahlung Zahlung)
{
    const std::int32_t konto = kontoErmitteln(Zahlung.BankKontoID);
    if (konto == -1 || konto == 0)
        return -1;
    if (!ZahlungsPositionenZuVorgangVorhanden(Transaktion, Zahlung.VorgangsID, Zahlung.VorgangsArt))
        return -2;
    const std::int32_t id = ganzeZahlungBuchen(Transaktion, Zahlung, konto);
    const std::uint8_t status = statusErmitteln(Transaktion, Zahlung);
    if (Zahlung.VorgangsArt == VorgangsArtRechnung)
        ZahlungsStatusRechnungSchreiben(Transaktion, Zahlung.VorgangsID, status, false);
    else
        ZahlungsStatusGutschriftSchreiben(Transaktion, Zahlung.VorgangsID, status, false);
    return id;
}

// Saves one line and answers with a code: 255 for a line without a payment, else 0. The ID of a
// new line is not passed on; code that needs it for a link calls positionSchreiben.
std::uint8_t ZahlungsPositionSpeichern(db::FbTransaction *Transaktion, const TZahlungsPosition &Position)
{
    if (Position.ZahlungsID <= 0)
        return 255;
    positionSchreiben(Transaktion, Position);
    return 0;
}

namespace {

// Updates the line if its ID exists, otherwise inserts it, and returns the ID it has in the table.
// An ID that is not found is not reused: the row gets a new key, so callers must go on with the
// returned value.
std::int32_t positionSchreiben(db::FbTransaction *Transaktion, const TZahlungsPosition &Position)
{
    const QDateTime jetzt = ZahlungsJetzt();
    const int benutzer = currentuser::id();
    bool vorhanden = false;
    if (Position.ID > 0) {
        TempCursor c = cursor(Transaktion);
        c->sql() << QStringLiteral("select ID from MOV_PAYMENT_POSITIONS where ID = :ID");
        c->param(QStringLiteral("ID")).setInteger(Position.ID);
        c->open();
        vorhanden = !c->eof();
    }
    TempCursor c = cursor(Transaktion);
    // The update leaves the insert stamps alone and turns a null BALANCE_CLEARED into 0. The
    // credit queries test for = 0, which a null would not meet, and the line would be missing from
    // the open credit.
    if (vorhanden)
        c->sql() << QStringLiteral("update MOV_PAYMENT_POSITIONS set LOCATION = :LOCATION, EDITUSER = :EDITUSER, EDITDATE = :JETZT,")
                 << QStringLiteral("PAYMENTID = :PAYMENTID, PAYCONDITION = :PAYCONDITION, USERID = :USERID, USERNAME = :USERNAME,")
                 << QStringLiteral("PAYMENT_DATE = :PAYMENT_DATE, INVOICEID = :INVOICEID, CREDITID = :CREDITID, CONTACTID = :CONTACTID,")
                 << QStringLiteral("AMOUNT = :AMOUNT, AMOUNT_TYPE = :AMOUNT_TYPE, ACCOUNTNO = :ACCOUNTNO, VATCODE = :VATCODE,")
                 << QStringLiteral("VATPERC = :VATPERC, NOTES = :NOTES, BALANCE_CLEARED = coalesce(BALANCE_CLEARED, 0) where (ID = :ID)");
    else
        c->sql() << QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE,")
                 << QStringLiteral("PAYMENTID, PAYCONDITION, USERID, USERNAME, PAYMENT_DATE, INVOICEID, CREDITID, CONTACTID, AMOUNT,")
                 << QStringLiteral("AMOUNT_TYPE, ACCOUNTNO, VATCODE, VATPERC, NOTES, BALANCE_CLEARED) values")
                 // The key drawn in the insert itself: no statement of its own before each line.
                 << QStringLiteral("(gen_id(MOV_PAYMENT_POS_PRIMARYKEY, 1), :LOCATION, :EDITUSER,")
                 << QStringLiteral(":JETZT, :EDITUSER, :JETZT, :PAYMENTID, :PAYCONDITION, :USERID, :USERNAME, :PAYMENT_DATE, :INVOICEID,")
                 << QStringLiteral(":CREDITID, :CONTACTID, :AMOUNT, :AMOUNT_TYPE, :ACCOUNTNO, :VATCODE, :VATPERC, :NOTES, 0) returning ID");
    // The ID parameter exists in the update alone; the insert draws its key itself.
    if (vorhanden)
        c->param(QStringLiteral("ID")).setInteger(Position.ID);
    c->param(QStringLiteral("LOCATION")).setInteger(standort());
    c->param(QStringLiteral("EDITUSER")).setInteger(benutzer);
    setzeDatum(c->param(QStringLiteral("JETZT")), jetzt);
    c->param(QStringLiteral("PAYMENTID")).setInteger(Position.ZahlungsID);
    c->param(QStringLiteral("PAYCONDITION")).setInteger(Position.ZahlungsArtID);
    // The line can be credited to another user than the one saving it; without a valid user ID it
    // falls to the logged-in one.
    c->param(QStringLiteral("USERID")).setInteger(Position.BenutzerID >= 1 ? Position.BenutzerID : benutzer);
    c->param(QStringLiteral("USERNAME")).setString((Position.BenutzerName.isEmpty() ? benutzerName(benutzer) : Position.BenutzerName).left(100));
    // A line without a date gets the time of saving, unlike the header, whose missing date is
    // stored as null.
    setzeDatum(c->param(QStringLiteral("PAYMENT_DATE")), Position.Datum.isValid() ? Position.Datum : jetzt);
    // A line belongs to one document at most, and the invoice wins: with RechnungsID 5 and
    // GutschriftsID 7, INVOICEID is 5 and CREDITID 0. Were both stored, the amount would count as
    // paid on both.
    const bool rechnung = Position.RechnungsID >= 1, gutschrift = !rechnung && Position.GutschriftsID >= 1;
    c->param(QStringLiteral("INVOICEID")).setInteger(rechnung ? Position.RechnungsID : 0);
    c->param(QStringLiteral("CREDITID")).setInteger(gutschrift ? Position.GutschriftsID : 0);
    c->param(QStringLiteral("CONTACTID")).setInteger(Position.KontaktID);
    c->param(QStringLiteral("AMOUNT")).setDouble(KR(Position.Betrag.Eigenwaehrung));
    c->param(QStringLiteral("AMOUNT_TYPE")).setInteger(Position.BetragArt);
    c->param(QStringLiteral("ACCOUNTNO")).setInteger(Position.FiBuKonto);
    c->param(QStringLiteral("VATCODE")).setInteger(Position.MwStCode);
    c->param(QStringLiteral("VATPERC")).setDouble(Position.MwStSatz);
    c->param(QStringLiteral("NOTES")).setString(Position.Anmerkungen.left(255));
    c->execute();
    // After an insert the first field is the key that the statement returned.
    return vorhanden ? Position.ID : c->fieldByIndex(0).asInteger();
}

} // namespace

// The contact's credit still available: all credit lines less all offsets. Returns 1 if an open
// credit line exists, even when the balance is 0 or below, so callers must check the amount too.
// For a contact ID that is not positive the output stays untouched; in the other cases it is reset
// first.
std::uint8_t HoleKundenGuthaben(db::FbTransaction *Transaktion, std::int32_t KontaktID, TPreis &Guthaben)
{
    if (KontaktID <= 0)
        return 0;
    // Counts open lines or sums all lines of up to two kinds; passing one kind twice asks for that
    // kind alone. A sum over no rows is null, which the callers below tell apart from 0.
    auto summe = [&](int a, int b, bool nurOffene) -> QVariant {
        TempCursor c = cursor(Transaktion);
        c->sql() << (nurOffene ? QStringLiteral("select count(*) from MOV_PAYMENT_POSITIONS")
                               : QStringLiteral("select sum(AMOUNT) from MOV_PAYMENT_POSITIONS"))
                 << QStringLiteral("where (CONTACTID = :CONTACTID) and ((AMOUNT_TYPE = :AMOUNT_TYPE1) or (AMOUNT_TYPE = :AMOUNT_TYPE2))");
        if (nurOffene)
            c->sql() << QStringLiteral("and (BALANCE_CLEARED = 0)");
        c->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
        c->param(QStringLiteral("AMOUNT_TYPE1")).setInteger(a);
        c->param(QStringLiteral("AMOUNT_TYPE2")).setInteger(b);
        c->open();
        return c->eof() ? QVariant() : c->fieldByIndex(0).value();
    };
    Guthaben = TPreis{};
    if (summe(zbaGuthaben, zbaGuthaben, true).toInt() == 0)
        return 0;
    // Closed credit lines are summed too, because the offsets drawn from them are subtracted
    // below. Credits of 50 (closed) and 30 (open) with offsets of 50 and 10 leave 80 - 60 = 20;
    // counting the open line alone would give -30.
    const QVariant gegeben = summe(zbaGuthaben, zbaGuthaben, false);
    if (gegeben.isNull())
        return 0;
    double guthaben = KR(gegeben.toDouble());
    const QVariant verrechnet = summe(zbaVerrechnetesGuthaben, zbaSchlusszahlungGuthabenverrechnung, false);
    if (!verrechnet.isNull())
        guthaben = KR(guthaben - verrechnet.toDouble());
    Guthaben.Eigenwaehrung = Guthaben.Fremdwaehrung = guthaben;
    return 1;
}

// Pays an invoice from the contact's credit. Returns 0 on success; 254 without a contact, 253
// without credit, 252 when the user declines, 251 or 250 when the amount cannot be read and 249
// when the payment cannot be prefilled. These exits all lie before the first insert.
std::uint8_t GuthabenMitRechnungVerrechnen(db::FbTransaction *Transaktion, std::int32_t RechnungsID, std::int32_t KontaktID,
                                           bool Nachfragen, bool StatusSchreiben)
{
    if (KontaktID <= 0)
        return 254;
    TPreis guthaben;
    // Credit used up to 0 (or below) has nothing to offer: stop before anything is written.
    if (HoleKundenGuthaben(Transaktion, KontaktID, guthaben) == 0 || guthaben.Eigenwaehrung <= 0)
        return 253;
    if (Nachfragen) {
        // Any answer other than 6 ends the offset.
        if (FrageJaNein(texte::GuthabenVerrechnenFrage.arg(standardmeldungen::BetragText(guthaben.Eigenwaehrung))) != 6)
            return 252;
    }
    TPreis offen;
    const std::uint8_t r = HoleOffenenBetragZuRechnung(Transaktion, RechnungsID, offen);
    // On 254 the invoice's total is taken in place of the open amount; any other code but 0 ends
    // the offset.
    if (r == 254) {
        if (HoleGesamtbetragZuRechnung(Transaktion, RechnungsID, offen) != 0)
            return 251;
    } else if (r != 0) {
        return 250;
    }
    TZahlung z;
    if (ZahlungZuRechnungVorbelegen(Transaktion, RechnungsID, z) != 0)
        return 249;
    // Set after the prefilling, so that the logged-in user and the fixed offset account hold
    // whatever was filled in.
    z.BenutzerID = currentuser::id();
    z.BankKontoID = GuthabenverrechnungsKontoID;
    // The credit is in euros; against a foreign invoice its foreign half is at the invoice's rate.
    z.ZahlungsBetrag = guthaben.Eigenwaehrung >= offen.Eigenwaehrung ? offen : TPreis{guthaben.Eigenwaehrung, fremdBetrag(z, guthaben.Eigenwaehrung)};
    z.AngelegtAusVorgangHeraus = true;
    // What is still to be spread over the credit lines. It starts at the smaller of credit and
    // open amount: 50 for a credit of 80 against 50 open, 30 for a credit of 30.
    double rest = KR(z.ZahlungsBetrag.Eigenwaehrung);
    Kopf k;
    k.typ = ztGuthabenverrechnung;
    k.kategorie = 1;
    k.konto = GuthabenverrechnungsKontoID;
    k.eigen = z.ZahlungsBetrag.Eigenwaehrung;
    k.fremd = z.ZahlungsBetrag.Fremdwaehrung;
    k.ausVorgang = true;
    // The header carries the whole offset before its lines exist, and by default counts as fully
    // assigned; the loop below has to use the amount up.
    const std::int32_t zahlungsID = kopfSchreiben(Transaktion, z, k);

    struct Offen
    {
        std::int32_t id;
        QDateTime datum;
        double rest;
    };
    // Collected completely before the loop, which inserts into and updates the very table this
    // query reads.
    QList<Offen> offene;
    {
        // Each credit line gives only what earlier offsets have not drawn from it yet.
        TempCursor c = cursor(Transaktion);
        c->sql() << QStringLiteral("select G.ID, G.PAYMENT_DATE, G.AMOUNT - coalesce((select sum(V.AMOUNT) from MOV_PAYMENT_POSITIONS V")
                 << QStringLiteral("where (V.CLEARED_BALANCE_ID = G.ID) and (V.AMOUNT_TYPE in (8, 9))), 0) as REST")
                 << QStringLiteral("from MOV_PAYMENT_POSITIONS G where (G.CONTACTID = :CONTACTID) and (G.AMOUNT_TYPE = :AMOUNT_TYPE)")
                 << QStringLiteral("and (G.BALANCE_CLEARED = 0) order by G.ID");
        c->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
        c->param(QStringLiteral("AMOUNT_TYPE")).setInteger(zbaGuthaben);
        c->open();
        for (; !c->eof(); c->next())
            offene.append({c->fieldByIndex(0).asInteger(), c->fieldByIndex(1).asDateTime(), KR(c->fieldByIndex(2).asDouble())});
    }
    const QString name = benutzerName(z.BenutzerID);
    for (const Offen &o : offene) {
        // Credits are used in the order of their IDs until the amount is spent. For 50 against
        // credits of 30 and 40, the first gives 30 and is closed, the second gives 20 and stays
        // open with 20 left.
        if (rest <= 0)
            break;
        // A used-up line that is still marked open has nothing to give; it is passed over without
        // an empty offset line.
        if (o.rest <= 0)
            continue;
        const double betrag = rest > o.rest ? o.rest : rest;
        // The exact comparison holds because betrag is a copy of one of the two values, not the
        // result of a calculation.
        const bool geschlossen = betrag == o.rest;
        rest = KR(rest - betrag);
        TZahlungsPosition p = positionZu(z, zahlungsID, zbaVerrechnetesGuthaben, betrag);
        p.BenutzerName = name;
        p.Datum = z.Datum;
        // Inserted first as an ordinary offset: the status read next must include this line to
        // show whether it completes the invoice.
        const std::int32_t positionsID = positionSchreiben(Transaktion, p);
        const std::uint8_t status = ErmittleZahlungsStatusRechnung(Transaktion, RechnungsID);
        TempCursor u = cursor(Transaktion);
        u->sql() << QStringLiteral("update MOV_PAYMENT_POSITIONS set CLEARED_BALANCE_ID = :GID, CLEARED_BALANCE_DATE = :GDATUM,")
                 << QStringLiteral("AMOUNT_TYPE = :AMOUNT_TYPE where (ID = :ID)");
        // This link is what the REST query above subtracts by; without it the credit line would be
        // offered in full again. The date stored beside it is the credit line's, not that of the
        // offset.
        u->param(QStringLiteral("GID")).setInteger(o.id);
        setzeDatum(u->param(QStringLiteral("GDATUM")), o.datum);
        // The offset that makes the invoice fully paid becomes the closing one; those before it
        // keep the ordinary kind.
        u->param(QStringLiteral("AMOUNT_TYPE")).setInteger(status == psVollstaendigBezahlt ? zbaSchlusszahlungGuthabenverrechnung
                                                                                           : zbaVerrechnetesGuthaben);
        u->param(QStringLiteral("ID")).setInteger(positionsID);
        u->execute();
        // A closed line drops out of the next offset and of the count of open lines in
        // HoleKundenGuthaben, but still counts in the sum there.
        if (geschlossen) {
            TempCursor g = cursor(Transaktion);
            g->sql() << QStringLiteral("update MOV_PAYMENT_POSITIONS set BALANCE_CLEARED = -1 where (ID = :ID)");
            g->param(QStringLiteral("ID")).setInteger(o.id);
            g->execute();
        }
    }
    // Determined once more after the loop, when all offset lines are in place.
    if (StatusSchreiben)
        ZahlungsStatusNachBuchungSchreiben(Transaktion, VorgangsArtRechnung, RechnungsID,
                                           ErmittleZahlungsStatusRechnung(Transaktion, RechnungsID));
    return 0;
}

} // namespace ferolt::payments
