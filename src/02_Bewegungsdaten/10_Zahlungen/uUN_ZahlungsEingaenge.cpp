/*
 * Works out and writes the payment state of invoices and credits, prefills a payment from a
 * document, and sums payments per document, payment and bank account. The invoice and credit
 * variants go through one shared routine each, and the document kind passed in picks the table or
 * column. A state is first derived from rounded sums and then written in a second call, both on
 * the caller's transaction, so lines must be booked or deleted before the state is derived.
 * Account totals come either from the payments themselves or from the kept sums in
 * MOV_PAYMENT_ACCOUNT_SUMS, and the period function combines the two. Failures are mostly reported
 * as codes near 255, with 0 for success.
 */
#include "uUN_ZahlungsEingaenge.h"

#include "ZahlungsTexte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/db/DbError.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/PickList.h"

#include <QTime>
#include <array>

namespace ferolt::payments {

namespace {

// Throws instead of returning null, so callers use the reference without a check. As the error is
// a DbError, the functions here that catch that type turn a missing data module into their
// ordinary result: ErmittleZahlungsStatus into psInPruefung, the document state write into 254.
TFO_HauptdatenModulDM &dmZahlungsEingaenge()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw db::DbError(QStringLiteral("Das Hauptdatenmodul fehlt."));
    return *m;
}

// Handing the caller's transaction on matters: the sums then include lines the caller has booked
// or deleted but not yet committed.
TempCursor cursorZahlungsEingaenge(db::FbTransaction *t) { return dmZahlungsEingaenge().HoleFreienTEMPCursor(t); }

// The replaceable clock, built on first use. It stays empty until setzeZahlungsUhr fills it, and
// empty means the system time.
std::function<QDateTime()> &uhr()
{
    static std::function<QDateTime()> u;
    return u;
}

// Every kind other than VorgangsArtRechnung counts as a credit, here and in vorgangsSpalte; the
// two must agree, because one names the document's table and the other the column by which payment
// lines point to it. The names are static, so the returned reference stays valid.
const QString &kopfTabelleZahlungsEingaenge(TVorgangsArt art)
{
    static const QString rechnungen = QStringLiteral("MOV_INVOICES"), gutschriften = QStringLiteral("MOV_CREDITS");
    return art == VorgangsArtRechnung ? rechnungen : gutschriften;
}
const QString &vorgangsSpalte(TVorgangsArt art)
{
    static const QString rechnung = QStringLiteral("INVOICEID"), gutschrift = QStringLiteral("CREDITID");
    return art == VorgangsArtRechnung ? rechnung : gutschrift;
}

// One rounded sum of a statement with the parameter ID; a row always comes back.
double summe(db::FbTransaction *t, const QStringList &sql, std::int32_t id)
{
    TempCursor c = cursorZahlungsEingaenge(t);
    for (const QString &z : sql)
        c->sql() << z;
    // The statement may hold no parameter but ID, since nothing else is bound before it is opened.
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    return c->eof() ? 0.0 : KR(c->fieldByIndex(0).asDouble());
}

std::uint8_t gesamtbetrag(db::FbTransaction *t, TVorgangsArt art, std::int32_t id, TPreis &betrag)
{
    TempCursor c = cursorZahlungsEingaenge(t);
    c->sql() << QStringLiteral("select sum(TOTALGROSS_REDUCED_LC) as SUMME_LC, sum(TOTALGROSS_REDUCED_FC) as SUMME_FC")
             << QStringLiteral("from ") + kopfTabelleZahlungsEingaenge(art) << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    if (c->eof())
        return 254;
    betrag.Eigenwaehrung = KR(c->field(QStringLiteral("SUMME_LC")).asDouble());
    betrag.Fremdwaehrung = KR(c->field(QStringLiteral("SUMME_FC")).asDouble());
    return 0;
}

// There is no filter on AMOUNT_TYPE, so discount, bank fee and commission lines count toward the
// document as well; HoleZugeordnetenBetragZuZahlung leaves these out. Both halves of betrag get
// the same sum without conversion, and the payment state is derived from the own-currency half.
std::uint8_t gezahlt(db::FbTransaction *t, TVorgangsArt art, std::int32_t id, TPreis &betrag)
{
    const double s = summe(t, {QStringLiteral("select sum(AMOUNT) as SUMME from MOV_PAYMENT_POSITIONS"),
                               QStringLiteral("where (") + vorgangsSpalte(art) + QStringLiteral(" = :ID)")},
                           id);
    betrag.Eigenwaehrung = betrag.Fremdwaehrung = s;
    return 0;
}

std::uint8_t vorbelegen(db::FbTransaction *t, TVorgangsArt art, std::int32_t id, TZahlung &z)
{
    // The reset comes before the checks, so on 255 (no valid ID) or 254 (no such document) the
    // caller holds an emptied payment and not its former values.
    ZahlungInitialisieren(z);
    if (id <= 0)
        return 255;
    const bool rechnung = art == VorgangsArtRechnung;
    // Invoices and credits name their date and number columns differently while the other columns
    // match; the two names are used both in the select and when the fields are read below.
    const QString datum = rechnung ? QStringLiteral("INVOICE_DATE") : QStringLiteral("CREDIT_DATE");
    const QString nummer = rechnung ? QStringLiteral("INVOICENO") : QStringLiteral("CREDITNO");
    TempCursor c = cursorZahlungsEingaenge(t);
    c->sql() << QStringLiteral("select ID, ") + datum + QStringLiteral(", ") + nummer
                    + QStringLiteral(", USERID, USER_NAME1, USER_NAME2, CONTACTID, NAME1, NAME2, CURRENCY, EXCHANGERATE,")
             << QStringLiteral("TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, PAYMENT_CONDITIONID")
             << QStringLiteral("from ") + kopfTabelleZahlungsEingaenge(art) << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    if (c->eof())
        return 254;
    auto text = [&](const QString &f) { return c->field(f).asString(); };
    const QString nr = text(nummer);
    z.VorgangsID = id;
    z.VorgangsArt = art;
    z.VorgangsDatum = c->field(datum).asDateTime();
    z.BankKontoID = -1;
    z.BenutzerID = c->field(QStringLiteral("USERID")).asInteger();
    // The join always puts a space between the two names; trimmed() removes it when one of them is
    // empty, so an empty USER_NAME2 with "Nord" gives "Nord" and not " Nord".
    z.BenutzerName = (text(QStringLiteral("USER_NAME2")) + QLatin1Char(' ') + text(QStringLiteral("USER_NAME1"))).trimmed();
    z.KontaktID = c->field(QStringLiteral("CONTACTID")).asInteger();
    z.FremdWaehrungsID = c->field(QStringLiteral("CURRENCY")).asInteger();
    z.WechselKurs = c->field(QStringLiteral("EXCHANGERATE")).asDouble();
    // This is the document's whole reduced total; amounts already booked on it are not taken off.
    z.ZahlungsBetrag.Eigenwaehrung = KR(c->field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble());
    z.ZahlungsBetrag.Fremdwaehrung = KR(c->field(QStringLiteral("TOTALGROSS_REDUCED_FC")).asDouble());
    z.ZahlungsArtID = c->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger();
    // Taken from the replaceable clock, so a clock set through setzeZahlungsUhr also decides the
    // date of a prefilled payment.
    z.Datum = ZahlungsJetzt();
    z.Text = (rechnung ? texte::ZahlungZuRechnung : texte::ZahlungZuGutschrift).arg(nr);
    z.BelegNummer = nr;
    z.EmpfaengerAuftraggeber = (text(QStringLiteral("NAME2")) + QLatin1Char(' ') + text(QStringLiteral("NAME1"))).trimmed();
    z.FiBuKonto = 0;
    return 0;
}

// How the state write treats the document's "ignore when paid" flag.
enum class Merker { Setzen, Loeschen, Behalten };

// 254 stands both for an ID without a row and for any DbError. The exception does not leave this
// function, so the code is the only sign of failure and the caller has to look at it before going
// on with the transaction.
std::uint8_t statusSchreibenZahlungsEingaenge(db::FbTransaction *t, TVorgangsArt art, std::int32_t id, std::uint8_t status, Merker merker)
{
    const QString &tabelle = kopfTabelleZahlungsEingaenge(art);
    // One parameterised statement: a row another workstation holds fails it as a lock conflict
    // (254) just as a separate probe did, and its text stays the same for every document, so it
    // is prepared once. The probe and the flag read it replaces were texts of their own per ID.
    try {
        TempCursor c = cursorZahlungsEingaenge(t);
        // With Behalten the old flag is settled inside the statement: -1 stays -1, and anything
        // else, null included, becomes 0, because a comparison with null is not true and falls to
        // the else branch.
        c->sql() << QStringLiteral("update ") + tabelle << QStringLiteral("set PAYMENT_STATE = :STATE,")
                 << (merker == Merker::Behalten ? QStringLiteral("IGNORE_SET_AS_PAYED = case when IGNORE_SET_AS_PAYED = -1 then -1 else 0 end")
                                                : QStringLiteral("IGNORE_SET_AS_PAYED = :IGNORE"))
                 << QStringLiteral("where (ID = :ID)");
        c->param(QStringLiteral("STATE")).setInteger(status);
        // The IGNORE parameter exists only in the text of the other two cases, so it may be bound
        // only there.
        if (merker != Merker::Behalten)
            c->param(QStringLiteral("IGNORE")).setInteger(merker == Merker::Setzen ? -1 : 0);
        c->param(QStringLiteral("ID")).setInteger(id);
        c->execute();
        return c->rowsAffected() > 0 ? 0 : 254;
    } catch (const db::DbError &) {
        return 254;
    }
}

// tagesBeginn and tagesEnde keep the date and replace the time. The end is the day's last
// millisecond, so that an inclusive comparison with it takes in the whole day.
QDateTime tagesBeginn(const QDateTime &d) { return QDateTime(d.date(), QTime(0, 0)); }
QDateTime tagesEnde(const QDateTime &d) { return QDateTime(d.date(), QTime(23, 59, 59, 999)); }

} // namespace

// The state functions compare amounts exactly, for instance with 0 or with each other. That works
// only on values rounded here, since sums of doubles carry small residues: 0.1 + 0.2 is not equal
// to 0.3.
double KR(double Wert) { return documents::KaufmaennischRunden(-2, Wert); }

// An empty function brings the system time back, because ZahlungsJetzt tests the stored one before
// calling it. The clock acts on prefilled payment dates and on the default year of the account
// movements; the EDITDATE of a payment takes the system time directly.
void setzeZahlungsUhr(std::function<QDateTime()> Uhr) { uhr() = std::move(Uhr); }
QDateTime ZahlungsJetzt() { return uhr() ? uhr()() : QDateTime::currentDateTime(); }

// Assigning a newly built value puts every field back to its default, so a field added to the type
// later is covered without a change here. The same holds for the two functions below.
void ZahlungInitialisieren(TZahlung &Zahlung) { Zahlung = TZahlung{}; }
void ZahlungsPositionInitialisieren(TZahlungsPosition &Position) { Position = TZahlungsPosition{}; }
void ZahlungsbestandSummenInitialisieren(TZahlungsbestandSummen &Summen) { Summen = TZahlungsbestandSummen{}; }

std::uint8_t ZahlungZuRechnungVorbelegen(db::FbTransaction *Transaktion, std::int32_t RechnungsID, TZahlung &Zahlung)
{
    return vorbelegen(Transaktion, VorgangsArtRechnung, RechnungsID, Zahlung);
}
std::uint8_t ZahlungZuGutschriftVorbelegen(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, TZahlung &Zahlung)
{
    return vorbelegen(Transaktion, VorgangsArtGutschrift, GutschriftsID, Zahlung);
}

std::uint8_t HoleGesamtbetragZuRechnung(db::FbTransaction *Transaktion, std::int32_t ID, TPreis &Betrag)
{
    return gesamtbetrag(Transaktion, VorgangsArtRechnung, ID, Betrag);
}
std::uint8_t HoleGesamtbetragZuGutschrift(db::FbTransaction *Transaktion, std::int32_t ID, TPreis &Betrag)
{
    return gesamtbetrag(Transaktion, VorgangsArtGutschrift, ID, Betrag);
}
std::uint8_t HoleBereitsGezahltenBetragZuRechnung(db::FbTransaction *Transaktion, std::int32_t ID, TPreis &Betrag)
{
    return gezahlt(Transaktion, VorgangsArtRechnung, ID, Betrag);
}
std::uint8_t HoleBereitsGezahltenBetragZuGutschrift(db::FbTransaction *Transaktion, std::int32_t ID, TPreis &Betrag)
{
    return gezahlt(Transaktion, VorgangsArtGutschrift, ID, Betrag);
}

// Like the paid sum of an invoice, but for one amount kind only, so a caller can tell for example
// the discount from the money received.
std::uint8_t HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(db::FbTransaction *Transaktion, std::int32_t ID,
                                                               std::int32_t BetragsArt, TPreis &Betrag)
{
    TempCursor c = cursorZahlungsEingaenge(Transaktion);
    c->sql() << QStringLiteral("select sum(AMOUNT) as SUMME from MOV_PAYMENT_POSITIONS")
             << QStringLiteral("where (INVOICEID = :ID) and (AMOUNT_TYPE = :AMOUNT_TYPE)");
    c->param(QStringLiteral("ID")).setInteger(ID);
    c->param(QStringLiteral("AMOUNT_TYPE")).setInteger(BetragsArt);
    c->open();
    if (c->eof())
        return 254;
    Betrag.Eigenwaehrung = Betrag.Fremdwaehrung = KR(c->field(QStringLiteral("SUMME")).asDouble());
    return 0;
}

// 254 means that the invoice has no row in UNPAID_INVOICES or is missing in MOV_INVOICES, as the
// join needs both. Betrag is then left as the caller passed it.
std::uint8_t HoleOffenenBetragZuRechnung(db::FbTransaction *Transaktion, std::int32_t ID, TPreis &Betrag)
{
    TempCursor c = cursorZahlungsEingaenge(Transaktion);
    c->sql() << QStringLiteral("select U.UNPAID_AMOUNT_LC, I.CURRENCY, I.EXCHANGERATE from UNPAID_INVOICES U")
             << QStringLiteral("join MOV_INVOICES I on I.ID = U.ID where (U.ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(ID);
    c->open();
    if (c->eof())
        return 254;
    Betrag.Eigenwaehrung = KR(c->field(QStringLiteral("UNPAID_AMOUNT_LC")).asDouble());
    // The foreign half in the invoice's currency at its rate: an offset booked from it must not
    // write the euro amount as dollars.
    const std::int32_t waehrung = c->field(QStringLiteral("CURRENCY")).asInteger();
    const double kurs = c->field(QStringLiteral("EXCHANGERATE")).asDouble();
    // The configuration may be absent; ge is then null and the own currency cannot be recognised,
    // so any invoice with a currency and a positive rate is converted.
    const TGrundEinstellungen *ge = Global() && Global()->glKonfiguration ? Global()->glKonfiguration->GrundEinstellungen() : nullptr;
    const bool fremd = waehrung > 0 && kurs > 0 && !(ge && waehrung == ge->WaehrungsID);
    // The rate counts foreign units per unit of the own currency, hence the multiplication: 100.00
    // open at a rate of 1.10 gives 110.00. Without a currency, without a positive rate, or in the
    // own currency both halves stay 100.00.
    Betrag.Fremdwaehrung = fremd ? KR(Betrag.Eigenwaehrung * kurs) : Betrag.Eigenwaehrung;
    return 0;
}

// Gives the lowest line ID of the document, or -1 when it has no lines. The order makes the result
// the same at each call when there are several lines. ZahlungsPositionenZuVorgangVorhanden relies
// on the -1.
std::int32_t HoleZahlungsPositionsIDZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt)
{
    TempCursor c = cursorZahlungsEingaenge(Transaktion);
    c->sql() << QStringLiteral("select first 1 ID from MOV_PAYMENT_POSITIONS")
             << QStringLiteral("where (") + vorgangsSpalte(VorgangsArt) + QStringLiteral(" = :ID) order by ID");
    c->param(QStringLiteral("ID")).setInteger(VorgangsID);
    c->open();
    return c->eof() ? -1 : c->fieldByIndex(0).asInteger();
}

bool ZahlungsPositionenZuVorgangVorhanden(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt)
{
    return HoleZahlungsPositionsIDZuVorgang(Transaktion, VorgangsID, VorgangsArt) != -1;
}

std::uint8_t ErmittleZahlungsStatus(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t ID)
{
    TPreis gesamt, bezahlt;
    try {
        if (gesamtbetrag(Transaktion, VorgangsArt, ID, gesamt) != 0 || gezahlt(Transaktion, VorgangsArt, ID, bezahlt) != 0)
            return psInPruefung;
    } catch (const db::DbError &) {
        return psInPruefung;
    }
    const double summe = gesamt.Eigenwaehrung, paid = bezahlt.Eigenwaehrung;
    // A negative total stays open whatever has been paid; without this test the last comparison
    // would call it fully paid as soon as a positive amount was booked.
    if (summe < 0)
        return psOffen;
    // Has to come before the test of paid: a document with a total of 0 usually has no lines and
    // would otherwise be reported as open.
    if (summe == 0)
        return psVollstaendigBezahlt;
    if (paid == 0)
        return psOffen;
    return summe > paid ? psTeilweiseBezahlt : psVollstaendigBezahlt;
}
std::uint8_t ErmittleZahlungsStatusRechnung(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return ErmittleZahlungsStatus(Transaktion, VorgangsArtRechnung, ID);
}
std::uint8_t ErmittleZahlungsStatusGutschrift(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return ErmittleZahlungsStatus(Transaktion, VorgangsArtGutschrift, ID);
}

// Sets or clears the ignore flag exactly as the caller says, whatever it was before.
// ZahlungsStatusNachBuchungSchreiben is the variant that respects a flag already set.
std::uint8_t ZahlungsStatusRechnungSchreiben(db::FbTransaction *Transaktion, std::int32_t ID, std::uint8_t Status, bool Ignorieren)
{
    return statusSchreibenZahlungsEingaenge(Transaktion, VorgangsArtRechnung, ID, Status, Ignorieren ? Merker::Setzen : Merker::Loeschen);
}
std::uint8_t ZahlungsStatusGutschriftSchreiben(db::FbTransaction *Transaktion, std::int32_t ID, std::uint8_t Status, bool Ignorieren)
{
    return statusSchreibenZahlungsEingaenge(Transaktion, VorgangsArtGutschrift, ID, Status, Ignorieren ? Merker::Setzen : Merker::Loeschen);
}

// The caller does not choose what happens to the ignore flag here; it follows from Status alone.
std::uint8_t ZahlungsStatusNachBuchungSchreiben(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t ID,
                                                std::uint8_t Status)
{
    // A paid document loses the flag; otherwise a set flag stays set.
    return statusSchreibenZahlungsEingaenge(Transaktion, VorgangsArt, ID, Status,
                                            Status == psVollstaendigBezahlt ? Merker::Loeschen : Merker::Behalten);
}

// The amount of the payment header, independent of its lines. 254 means there is no such payment,
// and Betrag is then unchanged.
std::uint8_t HoleBetragZuZahlung(db::FbTransaction *Transaktion, std::int32_t ZahlungsID, TPreis &Betrag)
{
    TempCursor c = cursorZahlungsEingaenge(Transaktion);
    c->sql() << QStringLiteral("select AMOUNT_LC, AMOUNT_FC from MOV_PAYMENTS where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(ZahlungsID);
    c->open();
    if (c->eof())
        return 254;
    Betrag.Eigenwaehrung = KR(c->field(QStringLiteral("AMOUNT_LC")).asDouble());
    Betrag.Fremdwaehrung = KR(c->field(QStringLiteral("AMOUNT_FC")).asDouble());
    return 0;
}

std::uint8_t HoleZugeordnetenBetragZuZahlung(db::FbTransaction *Transaktion, std::int32_t ZahlungsID, TPreis &Betrag)
{
    TempCursor c = cursorZahlungsEingaenge(Transaktion);
    c->sql() << QStringLiteral("select sum(AMOUNT) as SUMME from MOV_PAYMENT_POSITIONS")
             << QStringLiteral("where (PAYMENTID = :ID) and (AMOUNT_TYPE <> :AMOUNT_TYPE_SKONTO)")
             << QStringLiteral("and (AMOUNT_TYPE <> :AMOUNT_TYPE_BANKGEBUEHR) and (AMOUNT_TYPE <> :AMOUNT_TYPE_PROVISION)");
    c->param(QStringLiteral("ID")).setInteger(ZahlungsID);
    c->param(QStringLiteral("AMOUNT_TYPE_SKONTO")).setInteger(zbaSkonto);
    c->param(QStringLiteral("AMOUNT_TYPE_BANKGEBUEHR")).setInteger(zbaBankgebuehr);
    c->param(QStringLiteral("AMOUNT_TYPE_PROVISION")).setInteger(zbaProvision);
    c->open();
    Betrag.Eigenwaehrung = c->eof() ? 0.0 : KR(c->field(QStringLiteral("SUMME")).asDouble());
    // No foreign amount is worked out, so only the own-currency half of the result may be used.
    Betrag.Fremdwaehrung = 0;
    return 0;
}

std::uint8_t ErmittleZuordnungsStatusZahlung(db::FbTransaction *Transaktion, std::int32_t ZahlungsID, double &NichtZugeordnet)
{
    TPreis betrag, zugeordnet;
    // On this return NichtZugeordnet has not been set yet and keeps the caller's value, so callers
    // should start it at 0.
    if (HoleBetragZuZahlung(Transaktion, ZahlungsID, betrag) != 0)
        return zsKeinBetrag;
    HoleZugeordnetenBetragZuZahlung(Transaktion, ZahlungsID, zugeordnet);
    const double a = betrag.Eigenwaehrung, z = zugeordnet.Eigenwaehrung;
    NichtZugeordnet = 0;
    if (a <= 0)
        return zsKeinBetrag;
    if (z == 0) {
        NichtZugeordnet = KR(a);
        return zsNichtZugeordnet;
    }
    if (a <= z)
        return zsVollstaendigZugeordnet;
    NichtZugeordnet = KR(a - z);
    return zsTeilweiseZugeordnet;
}

// 255 no valid ID, 254 the payment is being edited, 253 no row was changed, 0 written. Unlike the
// state write for documents, nothing is caught here: a DbError raised by the update reaches the
// caller.
std::uint8_t ZuordnungsStatusZahlungSchreiben(db::FbTransaction *Transaktion, std::int32_t ZahlungsID, std::uint8_t Status,
                                              double NichtZugeordnet)
{
    if (ZahlungsID <= 0)
        return 255;
    // Asked before the update, so that a payment held elsewhere is reported as 254 and nothing has
    // been changed for it yet.
    if (dmZahlungsEingaenge().DatenSaetzeInBearbeitung(Transaktion, QStringLiteral("MOV_PAYMENTS"), QStringLiteral("ID = %1").arg(ZahlungsID), false))
        return 254;
    TempCursor c = cursorZahlungsEingaenge(Transaktion);
    c->sql() << QStringLiteral("update MOV_PAYMENTS set ASSIGNEMENT_STATE = :STATE, UNASSIGNED_AMOUNT = :REST,");
    if (Status == zsNichtZugeordnet) {
        // A payment typed in the payment editor keeps its own voucher, payer and text; only one made
        // for a document forgets that document's.
        c->sql() << QStringLiteral("PAYMENT_TEXT = iif(DELETE_FROM_INSTANCE = -1, null, PAYMENT_TEXT),")
                 << QStringLiteral("DOCUMENTNO = iif(DELETE_FROM_INSTANCE = -1, null, DOCUMENTNO),")
                 << QStringLiteral("RECIPIENT_CONTRACTEE = iif(DELETE_FROM_INSTANCE = -1, null, RECIPIENT_CONTRACTEE),");
    }
    // Ends the set list. The pieces before it each close with a comma, so a further column has to
    // go in above this line and end in a comma too.
    c->sql() << QStringLiteral("EDITDATE = :JETZT where (ID = :ID)");
    c->param(QStringLiteral("STATE")).setInteger(Status);
    c->param(QStringLiteral("REST")).setDouble(KR(NichtZugeordnet));
    c->param(QStringLiteral("ID")).setInteger(ZahlungsID);
    // The workstation's clock; the server's runs in its own zone.
    c->param(QStringLiteral("JETZT")).setDateTime(QDateTime::currentDateTime());
    c->execute();
    return c->rowsAffected() > 0 ? 0 : 253;
}

// Recomputes the state from the payment's current lines and stores it. It has to run after the
// lines were added or removed, and on the same transaction, or it stores the old state again.
std::uint8_t ZuordnungsStatusZahlungAktualisieren(db::FbTransaction *Transaktion, std::int32_t ZahlungsID)
{
    // Starts at 0 because a payment without an amount leaves it untouched, and the value is
    // written in any case.
    double rest = 0;
    const std::uint8_t status = ErmittleZuordnungsStatusZahlung(Transaktion, ZahlungsID, rest);
    return ZuordnungsStatusZahlungSchreiben(Transaktion, ZahlungsID, status, rest);
}

QString BetragsArtZuText(std::int32_t BetragsArt)
{
    QString text;
    BetragsTypZuText(BetragsArt, text);
    // An empty text is replaced by the wording for "no entry", so lists built from this show no
    // blank row.
    return text.isEmpty() ? texte::BetragsArtKeineAngabe : text;
}

std::int8_t BetragsArtenComboboxFuellen(ferolt::ui::PickItemList *Properties)
{
    if (!Properties)
        return -1;
    Properties->clear();
    // Counts through the amount kinds from 0 to zbaKursdifferenz, which therefore has to remain
    // the highest value; a kind numbered above it would not be offered. Each entry carries its
    // kind number as value, so the selection does not depend on the position in the list.
    for (int i = 0; i <= zbaKursdifferenz; ++i)
        Properties->add(BetragsArtZuText(i), i);
    return 0;
}

// Delivers the first and last payment date with their years. Without payments the dates stay
// invalid, so callers should test them before use.
std::uint8_t HoleJahresBereichZahlungen(std::int16_t &ErsterJahr, std::int16_t &LetzterJahr, QDateTime &ErstesDatum,
                                        QDateTime &LetztesDatum, const QString &ZusatzBedingung, bool GanzeTage)
{
    TempCursor c = cursorZahlungsEingaenge(nullptr);
    c->sql() << QStringLiteral("select min(extract (year from PAYMENT_DATE)) as MIN_JAHR, max(extract (year from PAYMENT_DATE)) as MAX_JAHR, ")
             << QStringLiteral("min(PAYMENT_DATE) as MIN_DATE, max(PAYMENT_DATE) as MAX_DATE ") << QStringLiteral("from MOV_PAYMENTS ")
             << QStringLiteral("where (ID > 0)");
    // The extra condition is inserted as SQL text in brackets of its own. Without them an "or"
    // inside it would undo the ID condition, because "and" binds more tightly.
    if (!ZusatzBedingung.isEmpty())
        c->sql() << QStringLiteral("and (") + ZusatzBedingung + QStringLiteral(")");
    // Firebird accepts a plan only if a condition can use the index it names. The condition on ID
    // above therefore has to stay, even where it excludes no row.
    c->sql() << QStringLiteral("plan (MOV_PAYMENTS index (PK_MOV_PAYMENTS))");
    c->open(); // an aggregate: always one row, nulls without payments
    ErsterJahr = std::int16_t(c->field(QStringLiteral("MIN_JAHR")).asInteger());
    LetzterJahr = std::int16_t(c->field(QStringLiteral("MAX_JAHR")).asInteger());
    const QDateTime von = c->field(QStringLiteral("MIN_DATE")).asDateTime();
    const QDateTime bis = c->field(QStringLiteral("MAX_DATE")).asDateTime();
    // Only a valid date is widened to the whole day, for example 14 March 10:30 to 14 March 00:00
    // here and to 23:59:59.999 for the last date. An invalid one is passed on as it is.
    ErstesDatum = GanzeTage && von.isValid() ? tagesBeginn(von) : von;
    LetztesDatum = GanzeTage && bis.isValid() ? tagesEnde(bis) : bis;
    return 0;
}

// Opens the movements of one bank account in the caller's cursor, which is still open on return
// and is the caller's to close. Each missing bound is filled on its own from the current year of
// the payment clock: with only Von given, the period runs from there to the end of this year.
std::uint8_t KontoBewegungenImZeitraumOeffnen(db::FbCursor &Cursor, QDateTime Von, QDateTime Bis)
{
    const int jahr = ZahlungsJetzt().date().year();
    if (!Von.isValid())
        Von = QDateTime(QDate(jahr, 1, 1), QTime(0, 0));
    if (!Bis.isValid())
        Bis = QDateTime(QDate(jahr, 12, 31), QTime(23, 59, 59, 999));
    // The company's standard account is used when the configuration has one with a positive ID; in
    // every other case, including a missing configuration, it is GuthabenverrechnungsKontoID.
    std::int32_t konto = GuthabenverrechnungsKontoID;
    const TGlobal *g = Global();
    if (g && g->glKonfiguration && g->glKonfiguration->BankKonten()
        && g->glKonfiguration->BankKonten()->StandardFirmenKonto().Id > 0)
        konto = g->glKonfiguration->BankKonten()->StandardFirmenKonto().Id;
    // The caller may hand over a cursor still open with an earlier period, so it is closed and its
    // old text removed before the new statement is added.
    Cursor.close();
    Cursor.sql().clear();
    // The report fills the running balance itself; the column is there for it.
    Cursor.sql() << QStringLiteral("select P.*, cast(0 as double precision) as CURRENTBALANCE from MOV_PAYMENTS P")
                 << QStringLiteral("where (PAYMENT_DATE >= :DATE_FROM) and (PAYMENT_DATE <= :DATE_TO) and (BANKING_ACCOUNTID = :BANKING_ACCOUNTID)")
                 << QStringLiteral("order by PAYMENT_DATE");
    Cursor.param(QStringLiteral("DATE_FROM")).setDateTime(Von);
    Cursor.param(QStringLiteral("DATE_TO")).setDateTime(Bis);
    Cursor.param(QStringLiteral("BANKING_ACCOUNTID")).setInteger(konto);
    Cursor.open();
    return 0;
}

// Income less expense of the account before Datum. The moment itself does not count: with Datum at
// midnight, a payment stored with exactly that time belongs to the period after.
// HoleZeitraumZahlungen falls back on this function whenever its shorter way does not apply.
double HoleKontoSaldoVorDatum(db::FbTransaction *Transaktion, std::int32_t KontoID, const QDateTime &Datum)
{
    // Income and expense in one pass over the account's payments before the day, each rounded.
    TempCursor c = cursorZahlungsEingaenge(Transaktion);
    c->sql() << QStringLiteral("select sum(iif(PAYMENT_TYPE = :EINNAHME, AMOUNT_LC, null)) as EINNAHMEN,")
             << QStringLiteral("sum(iif(PAYMENT_TYPE = :AUSGABE, AMOUNT_LC, null)) as AUSGABEN from MOV_PAYMENTS")
             << QStringLiteral("where (BANKING_ACCOUNTID = :BANKING_ACCOUNTID) and (PAYMENT_DATE < :PAYMENT_DATE)")
             << QStringLiteral("and (PAYMENT_TYPE in (:EINNAHME, :AUSGABE))") << QStringLiteral("plan (MOV_PAYMENTS index (MOV_PAYMENTS_ACC_DATE_ID))");
    c->param(QStringLiteral("PAYMENT_DATE")).setDateTime(Datum);
    // EINNAHME and AUSGABE each occur twice in the text, in the sums and in the filter, and are
    // bound once by name.
    c->param(QStringLiteral("EINNAHME")).setInteger(ztEinnahme);
    c->param(QStringLiteral("AUSGABE")).setInteger(ztAusgabe);
    c->param(QStringLiteral("BANKING_ACCOUNTID")).setInteger(KontoID);
    c->open();
    if (c->eof())
        return 0.0;
    // Both sides are rounded before the subtraction and the difference once more, as the
    // subtraction of two doubles can leave a residue again. HoleZeitraumZahlungen rounds in the
    // same steps, so both ways give the same balance.
    return KR(KR(c->field(QStringLiteral("EINNAHMEN")).asDouble()) - KR(c->field(QStringLiteral("AUSGABEN")).asDouble()));
}

// This and the latest date below mark "all payments". HoleZahlungsbestandSummen compares for exact
// equality with both, so a caller has to pass these very values to be served from the kept sums.
// They are also the limits within which HoleZeitraumZahlungen expects payments to be kept.
QDateTime ZahlungenFruehestesDatum() { return QDateTime(QDate(1900, 1, 1), QTime(0, 0)); }

QDateTime ZahlungenSpaetestesDatum() { return QDateTime(QDate(2500, 12, 31), QTime(23, 59, 59, 999)); }

namespace {

// A row of sums per payment type (PAYMENT_TYPE, SUMME, SUMME_UNASSIGNED) into the income or the
// expense side, each rounded.
void typSummenEintragen(db::FbCursor &c, TZahlungsbestandSummen &Summen)
{
    // The values are assigned, not added, so the statement must deliver one row per type. A type
    // without a row keeps what Summen held before, so the caller resets it first. Everything that
    // is not income lands on the expense side; the statements therefore let only the two types
    // through.
    const double s = KR(c.field(QStringLiteral("SUMME")).asDouble());
    const double n = KR(c.field(QStringLiteral("SUMME_UNASSIGNED")).asDouble());
    if (c.field(QStringLiteral("PAYMENT_TYPE")).asInteger() == ztEinnahme) {
        Summen.SummeEinnahmen = s;
        Summen.SummeEinnahmenNichtZugeordnet = n;
    } else {
        Summen.SummeAusgaben = s;
        Summen.SummeAusgabenNichtZugeordnet = n;
    }
}

} // namespace

// Reads the account's totals from the kept sums and their number of payments into Anzahl. The
// result is true when some type is spread over several rows, which is the sign that
// KontosummenZusammenfassen has something to merge; the sums are right either way, as the rows are
// added up.
bool HoleGehalteneKontosummen(db::FbTransaction *Transaktion, std::int32_t KontoID, TZahlungsbestandSummen &Summen,
                              qint64 &Anzahl)
{
    ZahlungsbestandSummenInitialisieren(Summen);
    Anzahl = 0;
    bool zusammenfassen = false;
    TempCursor c = cursorZahlungsEingaenge(Transaktion);
    c->sql() << QStringLiteral("select PAYMENT_TYPE, sum(AMOUNT) as SUMME, sum(UNASSIGNED) as SUMME_UNASSIGNED, sum(ENTRIES) as ANZAHL,")
             << QStringLiteral("count(*) as ZEILEN")
             << QStringLiteral("from MOV_PAYMENT_ACCOUNT_SUMS where (BANKING_ACCOUNTID = :BANKING_ACCOUNTID) and (PAYMENT_TYPE in (1, 2))")
             << QStringLiteral("group by PAYMENT_TYPE");
    c->param(QStringLiteral("BANKING_ACCOUNTID")).setInteger(KontoID);
    c->open();
    for (; !c->eof(); c->next()) {
        typSummenEintragen(*c, Summen);
        Anzahl += c->field(QStringLiteral("ANZAHL")).asInt64();
        // Once true it stays true: one row for income and three for expense give true, whichever
        // type is read first.
        zusammenfassen = zusammenfassen || c->field(QStringLiteral("ZEILEN")).asInt64() > 1;
    }
    c->close();
    return zusammenfassen;
}

// Works over the connection and not over a caller's transaction. It changes only how many rows the
// sums are spread over, so it may be left out or fail to merge without changing a total.
void KontosummenZusammenfassen(db::FbConnection *Verbindung)
{
    // Alone and without waiting: rows another workstation merges at the same time stay as they
    // are, the sums are the same either way.
    db::executeAloneWithoutWaiting(Verbindung, QStringLiteral("execute procedure SP_PAYMENT_ACCOUNT_SUMS_COMPACT"));
}

std::uint8_t HoleZahlungsbestandSummen(db::FbTransaction *Transaktion, std::int32_t KontoID, TZahlungsbestandSummen &Summen,
                                       const QDateTime &Von, const QDateTime &Bis)
{
    // Every payment's sums read them all: at a million payments a second at each opening.
    if (Von == ZahlungenFruehestesDatum() && Bis == ZahlungenSpaetestesDatum()) {
        qint64 anzahl = 0;
        // Count and merge hint are not needed here and are dropped.
        HoleGehalteneKontosummen(Transaktion, KontoID, Summen, anzahl);
        return 0;
    }
    // Needed because the loop fills only the types that occur: an account with income alone would
    // otherwise keep old expense sums.
    ZahlungsbestandSummenInitialisieren(Summen);
    // Both types in one pass over the period's payments.
    TempCursor c = cursorZahlungsEingaenge(Transaktion);
    c->sql() << QStringLiteral("select PAYMENT_TYPE, sum(AMOUNT_LC) as SUMME, sum(UNASSIGNED_AMOUNT) as SUMME_UNASSIGNED from MOV_PAYMENTS")
             << QStringLiteral("where (BANKING_ACCOUNTID = :BANKING_ACCOUNTID) and (PAYMENT_DATE >= :DATE_FROM) and (PAYMENT_DATE <= :DATE_TO)")
             << QStringLiteral("and (PAYMENT_TYPE in (:EINNAHME, :AUSGABE))") << QStringLiteral("group by PAYMENT_TYPE")
             << QStringLiteral("plan (MOV_PAYMENTS index (MOV_PAYMENTS_ACC_DATE_ID))");
    c->param(QStringLiteral("DATE_FROM")).setDateTime(Von);
    c->param(QStringLiteral("DATE_TO")).setDateTime(Bis);
    c->param(QStringLiteral("EINNAHME")).setInteger(ztEinnahme);
    c->param(QStringLiteral("AUSGABE")).setInteger(ztAusgabe);
    c->param(QStringLiteral("BANKING_ACCOUNTID")).setInteger(KontoID);
    for (c->open(); !c->eof(); c->next()) {
        typSummenEintragen(*c, Summen);
    }
    return 0;
}

namespace {

// A payment amount off the cent, as the kept sums' trigger counts it (OFF_CENT).
const QString AbseitsDesCents = QStringLiteral("(abs(%1 * 100 - round(%1 * 100, 0)) > 0.0001)");

// The figures of one payment type from one source. They have the same form for the kept sums, the
// period, the payments after it and those before the earliest date, so that they can be set off
// against each other.
struct TypWerte
{
    double Summe = 0;  // as the kept sums hold it: each amount to a hundredth of a cent
    qint64 Anzahl = 0;
    // How many amounts are off the cent. 12.34 * 100 is 1234 and equals its rounded value, so it
    // does not count; 12.345 * 100 is 1234.5, half a unit away, and does. The small tolerance in
    // the test absorbs the inexactness of doubles.
    qint64 AbseitsDesCents = 0;
};
using Seiten = std::array<TypWerte, 2>; // income, expense

TypWerte &seite(Seiten &s, db::FbCursor &c)
{
    // Index 0 is income and 1 everything else, so the statements must restrict PAYMENT_TYPE to the
    // two types.
    return s[c.field(QStringLiteral("PAYMENT_TYPE")).asInteger() == ztEinnahme ? 0 : 1];
}

// The current row's kept figures into its type's side.
void typWerteUebernehmen(db::FbCursor &c, Seiten &s)
{
    // The aliases GEHALTEN, GEHALTEN_ANZAHL and UNGERADE must occur in each statement read through
    // here. The figures replace the former ones, so again one row per type is expected.
    TypWerte &w = seite(s, c);
    w.Summe = c.field(QStringLiteral("GEHALTEN")).asDouble();
    w.Anzahl = c.field(QStringLiteral("GEHALTEN_ANZAHL")).asInt64();
    w.AbseitsDesCents = c.field(QStringLiteral("UNGERADE")).asInt64();
}

// The parameters have to be bound before the call, as the cursor is opened here. A type without a
// row keeps its zeros.
void typWerteLesen(db::FbCursor &c, Seiten &s)
{
    for (c.open(); !c.eof(); c.next())
        typWerteUebernehmen(c, s);
    c.close();
}

} // namespace

// Delivers number and sums of the payments from Von to Bis and the account's balance before Von.
// The balance is reached by set-off: kept total, less the period, less what follows it, plus what
// lies before the earliest kept date. Where that would be inexact or slower,
// HoleKontoSaldoVorDatum sums the payments directly.
TZeitraumZahlungen HoleZeitraumZahlungen(db::FbTransaction *Transaktion, std::int32_t KontoID, const QDateTime &Von,
                                         const QDateTime &Bis)
{
    TZeitraumZahlungen z;
    const QDateTime anfang = ZahlungenFruehestesDatum(), ende = ZahlungenSpaetestesDatum();
    // Serves the two statements that contain the text of gehalten; both therefore need the
    // account, ANFANG and ENDE.
    const auto kontoParameter = [&](db::FbCursor &c) {
        c.param(QStringLiteral("BANKING_ACCOUNTID")).setInteger(KontoID);
        c.param(QStringLiteral("ANFANG")).setDateTime(anfang);
        c.param(QStringLiteral("ENDE")).setDateTime(ende);
    };
    // Counts only payments within the kept range and casts them to four decimals, as the kept sums
    // hold them. A payment outside the range is not in the kept total, so taking it off would make
    // the balance wrong.
    const QString gehalten = QStringLiteral("sum(iif(PAYMENT_DATE between :ANFANG and :ENDE, cast(AMOUNT_LC as numeric(18,4)), 0)) as GEHALTEN,"
                                            "sum(iif(PAYMENT_DATE between :ANFANG and :ENDE, 1, 0)) as GEHALTEN_ANZAHL,"
                                            "sum(iif((PAYMENT_DATE between :ANFANG and :ENDE) and %1, 1, 0)) as UNGERADE")
                                 .arg(AbseitsDesCents.arg(QStringLiteral("AMOUNT_LC")));

    // Number and sums of the period in one pass, with what the kept sums hold of it.
    Seiten zeitraum;
    {
        TempCursor c = cursorZahlungsEingaenge(Transaktion);
        c->sql() << QStringLiteral("select PAYMENT_TYPE, count(*) as ANZAHL, sum(AMOUNT_LC) as SUMME, sum(UNASSIGNED_AMOUNT) as SUMME_UNASSIGNED,")
                 << gehalten << QStringLiteral("from MOV_PAYMENTS")
                 << QStringLiteral("where (BANKING_ACCOUNTID = :BANKING_ACCOUNTID) and (PAYMENT_DATE >= :DATE_FROM) and (PAYMENT_DATE <= :DATE_TO)")
                 << QStringLiteral("and (PAYMENT_TYPE in (1, 2)) group by PAYMENT_TYPE")
                 << QStringLiteral("plan (MOV_PAYMENTS index (MOV_PAYMENTS_ACC_DATE_ID))");
        kontoParameter(*c);
        c->param(QStringLiteral("DATE_FROM")).setDateTime(Von);
        c->param(QStringLiteral("DATE_TO")).setDateTime(Bis);
        for (c->open(); !c->eof(); c->next()) {
            // The same row is used twice: rounded for the caller's sums, and unrounded with its
            // counts for the set-off below.
            typSummenEintragen(*c, z.Summen);
            z.Anzahl += c->field(QStringLiteral("ANZAHL")).asInt64();
            typWerteUebernehmen(*c, zeitraum);
        }
        c->close();
    }

    // The balance before: the kept sums less the payments from the period on, which are fewer than
    // those before it for a recent period. Only exact while every payment before the period is on the
    // cent (the program writes them so; an old import may not have): else, or when the payments
    // after the period are the more, the payments before it are summed.
    z.SaldoVor = [&]() -> double {
        // From the earliest date or before it, whatever precedes the period is not in the kept
        // sums, so there is nothing to set off.
        if (Von <= anfang)
            return HoleKontoSaldoVorDatum(Transaktion, KontoID, Von);
        // All start at zero. danach remains so when no payments after the period have to be read,
        // and then drops out of the calculation.
        Seiten gesamt, danach, davor;
        {
            TempCursor c = cursorZahlungsEingaenge(Transaktion);
            c->sql() << QStringLiteral("select PAYMENT_TYPE, sum(AMOUNT) as GEHALTEN, sum(ENTRIES) as GEHALTEN_ANZAHL, sum(OFF_CENT) as UNGERADE")
                     << QStringLiteral("from MOV_PAYMENT_ACCOUNT_SUMS where (BANKING_ACCOUNTID = :BANKING_ACCOUNTID) and (PAYMENT_TYPE in (1, 2))")
                     << QStringLiteral("group by PAYMENT_TYPE");
            c->param(QStringLiteral("BANKING_ACCOUNTID")).setInteger(KontoID);
            typWerteLesen(*c, gesamt);
        }
        // The kept payments outside the period, both types together: 1000 kept and 100 in the
        // period leave 900, some before it and some after.
        const qint64 rest = gesamt[0].Anzahl + gesamt[1].Anzahl - zeitraum[0].Anzahl - zeitraum[1].Anzahl;
        // With Bis at the latest date no kept payment can follow, and with a rest of 0 there is
        // none on either side.
        if (Bis < ende && rest > 0) {
            // Stops once they are more than half of the rest: those before the period are the fewer.
            const qint64 grenze = rest / 2 + 1;
            TempCursor c = cursorZahlungsEingaenge(Transaktion);
            // The limit sits in the inner select, so that reading stops there; on the outer one it
            // would only limit the grouped rows after all payments had been read.
            c->sql() << QStringLiteral("select PAYMENT_TYPE, count(*) as ANZAHL,") << gehalten
                     << QStringLiteral("from (select first (:GRENZE) PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC from MOV_PAYMENTS")
                     << QStringLiteral("where (BANKING_ACCOUNTID = :BANKING_ACCOUNTID) and (PAYMENT_DATE > :DATE_TO) and (PAYMENT_DATE <= :ENDE)")
                     << QStringLiteral("and (PAYMENT_TYPE in (1, 2))) group by PAYMENT_TYPE");
            kontoParameter(*c);
            c->param(QStringLiteral("GRENZE")).setInt64(grenze);
            c->param(QStringLiteral("DATE_TO")).setDateTime(Bis);
            typWerteLesen(*c, danach);
            // Below the limit the inner select was not cut off, so danach is complete and may be
            // subtracted. At the limit it may be partial and must not be used.
            if (danach[0].Anzahl + danach[1].Anzahl >= grenze)
                return HoleKontoSaldoVorDatum(Transaktion, KontoID, Von);
        }
        {
            // Payments dated before the widest period are not kept.
            TempCursor c = cursorZahlungsEingaenge(Transaktion);
            // These payments belong to the balance but are missing from the kept total, so they
            // are added back below. For the same reason their off-cent count is added and not
            // subtracted.
            c->sql() << QStringLiteral("select PAYMENT_TYPE, sum(AMOUNT_LC) as GEHALTEN, count(*) as GEHALTEN_ANZAHL,")
                     << QStringLiteral("sum(iif(%1, 1, 0)) as UNGERADE from MOV_PAYMENTS").arg(AbseitsDesCents.arg(QStringLiteral("AMOUNT_LC")))
                     << QStringLiteral("where (BANKING_ACCOUNTID = :BANKING_ACCOUNTID) and (PAYMENT_DATE < :ANFANG) and (PAYMENT_TYPE in (1, 2))")
                     << QStringLiteral("group by PAYMENT_TYPE plan (MOV_PAYMENTS index (MOV_PAYMENTS_ACC_DATE_ID))");
            c->param(QStringLiteral("BANKING_ACCOUNTID")).setInteger(KontoID);
            c->param(QStringLiteral("ANFANG")).setDateTime(anfang);
            typWerteLesen(*c, davor);
        }
        double seiten[2];
        for (int i = 0; i < 2; ++i) {
            // What remains is the number of off-cent payments before the period. With 3 kept, 1 in
            // the period, 2 after it and 0 before the earliest date it is 0 and the set-off holds;
            // any other result leads to the direct sum.
            if (gesamt[i].AbseitsDesCents - zeitraum[i].AbseitsDesCents - danach[i].AbseitsDesCents + davor[i].AbseitsDesCents != 0)
                return HoleKontoSaldoVorDatum(Transaktion, KontoID, Von);
            // For example 1000.00 kept, 200.00 in the period, 300.00 after it and 50.00 before the
            // earliest date give 550.00 for this type.
            seiten[i] = KR(gesamt[i].Summe - zeitraum[i].Summe - danach[i].Summe + davor[i].Summe);
        }
        return KR(seiten[0] - seiten[1]);
    }();
    return z;
}

} // namespace ferolt::payments
