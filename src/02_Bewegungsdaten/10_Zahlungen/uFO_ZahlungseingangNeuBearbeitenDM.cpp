/*
 * Keeps one payment in memory, its header in Kopf and its lines in Positionen, and stores it in
 * MOV_PAYMENTS and MOV_PAYMENT_POSITIONS. NeuAnlegen or Oeffnen comes first; a new payment has ID
 * 0 until KopfPosten draws one, and the lines hang on that ID. Lines are stored or deleted in the
 * table and the list is then read again. Sum, rest and state do not follow by themselves:
 * pub_RelevanteBetraegeDerZahlungErmitteln has to run after a change of lines or amount.
 * Statements use the transaction given to the constructor, which TZahlungsTransaktion can supply
 * and finally keep or undo.
 */
#include "uFO_ZahlungseingangNeuBearbeitenDM.h"

#include "uUN_ZahlungenBuchen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbTransaction.h"

namespace ferolt::payments {

namespace {

// Looked up at each use and dereferenced without a check, so the main data module has to exist
// before anything here touches the database.
TFO_HauptdatenModulDM &hdmZahlungseingangNeuBearbeitenDM() { return *TFO_HauptdatenModulDM::instance(); }

// Serves both as the key under which the error is registered and as the result of
// DatensatzPruefung, so the two cannot differ.
const QString FeldBetragZahlungseingangNeuBearbeitenDM = QStringLiteral("MOV_PAYMENTS.AMOUNT_LC");

// An invalid date is written as SQL null instead of some substitute date.
void datumSetzen(db::Param &p, const QDateTime &d)
{
    if (d.isValid())
        p.setDateTime(d);
    else
        p.clear();
}

// The header fields both the editor's and the header dialog's statements write.
void kopfParameterSetzen(db::FbCursor &c, const TZahlungseingangKopf &k)
{
    // A statement passed in here has to name each of these placeholders; amount, type, category
    // and account are left to the caller because the two writers treat them differently.
    c.param(QStringLiteral("ID")).setInteger(k.ID);
    // NUTZER is the user logged on now and goes into the edit stamp; USERID below is the clerk
    // chosen in the header and may be somebody else.
    c.param(QStringLiteral("NUTZER")).setInteger(currentuser::id());
    c.param(QStringLiteral("JETZT")).setDateTime(ZahlungsJetzt());
    c.param(QStringLiteral("USERID")).setInteger(k.BenutzerID);
    datumSetzen(c.param(QStringLiteral("DATUM")), k.Datum);
    c.param(QStringLiteral("TEXT")).setString(k.Text);
    c.param(QStringLiteral("BELEG")).setString(k.Belegnummer);
    c.param(QStringLiteral("EMPFAENGER")).setString(k.Empfaenger);
    c.param(QStringLiteral("ZUSTAND")).setInteger(k.Zustand);
    c.param(QStringLiteral("REST")).setDouble(KR(k.NichtZugeordnet));
}

// A document's payment may be in its foreign currency: the foreign half follows the rate.
double fremdBetrag(const TZahlungseingangKopf &k) { return k.Wechselkurs > 0 ? KR(k.Betrag * k.Wechselkurs) : KR(k.Betrag); }

} // namespace

// Both parts are trimmed and then the whole, so a missing name leaves no blank at either end: "B"
// and "A" give "A B", "B" and "" give "B".
QString TFO_ZahlungseingangNeuBearbeitenDM::EmpfaengerAusNamen(const QString &Name1, const QString &Name2)
{
    // "NAME2 NAME1", NAME1 alone when there is no NAME2.
    return (Name2.trimmed() + QLatin1Char(' ') + Name1.trimmed()).trimmed();
}

// With a caller's transaction a savepoint marks the point to return to, so that work the caller
// did earlier survives an undo. Without one a transaction is started here and belongs to this
// object.
TZahlungsTransaktion::TZahlungsTransaktion(db::FbTransaction *Aufrufer, const QString &Sicherungspunkt)
    : m_aufrufer(Aufrufer), m_punkt(Sicherungspunkt)
{
    if (!m_aufrufer) {
        db::TransactionOptions o;
        // Snapshot isolation gives the window one unchanging view of the data for as long as it is
        // open, so lists and sums read at different moments fit together.
        o.isolation = db::Isolation::Snapshot;
        // A conflict with another transaction's lock is reported at once; the window does not hang
        // until the other one ends.
        o.wait = false;
        m_eigene = std::make_unique<db::FbTransaction>(&hdmZahlungseingangNeuBearbeitenDM().IB_ConnectionMain, o);
        m_eigene->start();
    } else if (!m_aufrufer->options().readOnly) {
        // A read-only transaction gets no savepoint, as there is nothing to undo in it. Beenden
        // tests the same condition, and the two have to stay in step.
        m_aufrufer->savepoint(m_punkt);
    }
}

TZahlungsTransaktion::~TZahlungsTransaktion()
{
    // An exception on the way: nothing of the window stays.
    if (m_offen)
        Beenden(false);
}

// The caller's transaction has precedence; the own one exists only when there was none. The
// pointer stays owned by the caller or by this object, so whoever uses it must not outlive them.
db::FbTransaction *TZahlungsTransaktion::get() const { return m_aufrufer ? m_aufrufer : m_eigene.get(); }

// Ends the window's share of the work. For a caller's transaction that means the savepoint only:
// the commit stays with the caller, and what is kept here is still lost if the caller rolls back.
void TZahlungsTransaktion::Beenden(bool Behalten)
{
    // A second call does nothing, which lets the destructor run after an explicit Beenden.
    if (!m_offen)
        return;
    // Cleared before the database is touched: if the commit or the release throws, the destructor
    // does not try to end the same work again.
    m_offen = false;
    if (m_aufrufer) {
        if (m_aufrufer->options().readOnly || !m_aufrufer->isActive())
            return;
        if (!Behalten)
            m_aufrufer->rollbackToSavepoint(m_punkt);
        // Runs in both cases. Rolling back to a savepoint undoes the changes after it but leaves
        // the savepoint itself in place, so it has to be released as well.
        m_aufrufer->releaseSavepoint(m_punkt);
    } else if (m_eigene->isActive()) {
        // Only the transaction started here is really committed or rolled back.
        if (Behalten)
            m_eigene->commit();
        else
            m_eigene->rollback();
    }
}

TFO_ZahlungseingangNeuBearbeitenDM::TFO_ZahlungseingangNeuBearbeitenDM(db::FbTransaction *Transaktion_)
    : Transaktion(Transaktion_)
{
    // Brings the record to its initial values, since the struct is otherwise filled only when a
    // payment is assigned to a document.
    ZahlungInitialisieren(pub_Zahlungsrecord);
}

// Discount, bank fee and commission lines settle part of a document without using money of the
// payment. With a payment of 98 and lines of 98 plus 2 Skonto the assigned sum is 98, not 100, and
// the rest is 0.
bool TFO_ZahlungseingangNeuBearbeitenDM::ZaehltZumZugeordnetenBetrag(std::int32_t BetragArt)
{
    return BetragArt != zbaSkonto && BetragArt != zbaBankgebuehr && BetragArt != zbaProvision;
}

// Touches memory only. No row and no ID exist until KopfPosten runs, so a new payment that is
// given up at this point leaves nothing in the table.
void TFO_ZahlungseingangNeuBearbeitenDM::NeuAnlegen(std::int32_t KontoID, TBankkontoTyp KontoTyp)
{
    priv_NeueZahlung = true;
    pub_BankkontoID = KontoID;
    pub_BankkontoTyp = KontoTyp;
    // Replacing the whole header sets ID back to 0, which is what makes the next KopfPosten insert
    // instead of update.
    Kopf = TZahlungseingangKopf{};
    Kopf.KontoID = KontoID;
    Kopf.BenutzerID = currentuser::id();
    Kopf.Datum = ZahlungsJetzt();
    Positionen.clear();
    DatenWurdenGeaendert = false;
}

// The header is collected in a local copy and taken over only when the row was found; after false,
// Kopf and Positionen still hold what they held before.
bool TFO_ZahlungseingangNeuBearbeitenDM::Oeffnen(std::int32_t ZahlungsID)
{
    priv_NeueZahlung = false;
    TempCursor c = hdmZahlungseingangNeuBearbeitenDM().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select ID, PAYMENT_TYPE, CATEGORY, BANKING_ACCOUNTID, USERID, ASSIGNEMENT_STATE, AMOUNT_LC,")
             << QStringLiteral("UNASSIGNED_AMOUNT, PAYMENT_DATE, DOCUMENTNO, RECIPIENT_CONTRACTEE, PAYMENT_TEXT, EXCHANGERATE")
             << QStringLiteral("from MOV_PAYMENTS where ID = :ID");
    c->param(QStringLiteral("ID")).setInteger(ZahlungsID);
    c->open();
    if (c->eof())
        return false;
    TZahlungseingangKopf k;
    k.ID = c->field(QStringLiteral("ID")).asInteger();
    k.Typ = IntZuZahlungsTyp(qint16(c->field(QStringLiteral("PAYMENT_TYPE")).asInteger()));
    k.Kategorie = IntZuZahlungsKategorie(c->field(QStringLiteral("CATEGORY")).asInteger());
    k.KontoID = c->field(QStringLiteral("BANKING_ACCOUNTID")).asInteger();
    k.BenutzerID = c->field(QStringLiteral("USERID")).asInteger();
    k.Zustand = std::uint8_t(c->field(QStringLiteral("ASSIGNEMENT_STATE")).asInteger());
    // Remembers whether the column was null, because the number in Betrag alone cannot tell a
    // missing amount from 0. KopfPosten writes null back when this is false.
    k.BetragGesetzt = !c->field(QStringLiteral("AMOUNT_LC")).isNull();
    k.Betrag = KR(c->field(QStringLiteral("AMOUNT_LC")).asDouble());
    k.NichtZugeordnet = KR(c->field(QStringLiteral("UNASSIGNED_AMOUNT")).asDouble());
    k.Wechselkurs = c->field(QStringLiteral("EXCHANGERATE")).asDouble();
    k.Datum = c->field(QStringLiteral("PAYMENT_DATE")).asDateTime();
    k.Belegnummer = c->field(QStringLiteral("DOCUMENTNO")).asString();
    k.Empfaenger = c->field(QStringLiteral("RECIPIENT_CONTRACTEE")).asString();
    k.Text = c->field(QStringLiteral("PAYMENT_TEXT")).asString();
    c->close();
    Kopf = k;
    // Needs the new Kopf.ID, so it follows the assignment of Kopf. The sums are not worked out
    // here; the caller does that.
    pub_ZahlungspositionenAktualisieren();
    DatenWurdenGeaendert = false;
    return true;
}

// Under write protection the flag stays false, so closing does not lead to a question about
// saving.
void TFO_ZahlungseingangNeuBearbeitenDM::KopfGeaendert()
{
    if (!SchreibschutzAktiv)
        DatenWurdenGeaendert = true;
}

// Inserts or updates depending on Kopf.ID. It stores rest and state as they stand in Kopf without
// working them out, and it does not clear DatenWurdenGeaendert.
void TFO_ZahlungseingangNeuBearbeitenDM::KopfPosten()
{
    if (SchreibschutzAktiv)
        return;
    // Decided before the ID is drawn; afterwards Kopf.ID is above 0 and the new case could no
    // longer be recognised further down.
    const bool neu = Kopf.ID <= 0;
    if (neu)
        Kopf.ID = std::int32_t(NaechstenGeneratorWertHolen(Transaktion, QStringLiteral("MOV_PAYMENTS_PRIMARYKEY")));
    TempCursor c = hdmZahlungseingangNeuBearbeitenDM().HoleFreienTEMPCursor(Transaktion);
    // A new payment is stored with rate 1 and the same value in AMOUNT_LC and AMOUNT_FC. The
    // update does not name EXCHANGERATE, so a rate already stored with the payment is kept.
    if (neu) {
        c->sql() << QStringLiteral("insert into MOV_PAYMENTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, USERID,")
                 << QStringLiteral("PAYMENT_TYPE, CATEGORY, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, EXCHANGERATE, PAYMENT_DATE,")
                 << QStringLiteral("PAYMENT_TEXT, DOCUMENTNO, RECIPIENT_CONTRACTEE, ASSIGNEMENT_STATE, UNASSIGNED_AMOUNT,")
                 << QStringLiteral("DELETE_FROM_INSTANCE) values (:ID, :LOCATION, :NUTZER, :JETZT, :NUTZER, :JETZT, :USERID,")
                 << QStringLiteral(":TYP, :KATEGORIE, :KONTO, :BETRAG, :BETRAG, 1, :DATUM, :TEXT, :BELEG, :EMPFAENGER, :ZUSTAND,")
                 << QStringLiteral(":REST, 0)");
        // Only the insert has this placeholder: the location is set once and later edits leave it
        // alone.
        c->param(QStringLiteral("LOCATION")).setInteger(companycontext::installationId());
    } else {
        c->sql() << QStringLiteral("update MOV_PAYMENTS set EDITUSER = :NUTZER, EDITDATE = :JETZT, USERID = :USERID,")
                 << QStringLiteral("PAYMENT_TYPE = :TYP, CATEGORY = :KATEGORIE, BANKING_ACCOUNTID = :KONTO, AMOUNT_LC = :BETRAG,")
                 << QStringLiteral("AMOUNT_FC = :FREMD, PAYMENT_DATE = :DATUM, PAYMENT_TEXT = :TEXT, DOCUMENTNO = :BELEG,")
                 << QStringLiteral("RECIPIENT_CONTRACTEE = :EMPFAENGER, ASSIGNEMENT_STATE = :ZUSTAND, UNASSIGNED_AMOUNT = :REST,")
                 << QStringLiteral("DELETE_FROM_INSTANCE = 0 where ID = :ID");
    }
    kopfParameterSetzen(*c, Kopf);
    c->param(QStringLiteral("TYP")).setInteger(Kopf.Typ);
    c->param(QStringLiteral("KATEGORIE")).setInteger(Kopf.Kategorie);
    c->param(QStringLiteral("KONTO")).setInteger(Kopf.KontoID);
    // A missing amount goes in as null and not as 0, so that it is still seen as missing after the
    // next Oeffnen.
    if (Kopf.BetragGesetzt)
        c->param(QStringLiteral("BETRAG")).setDouble(KR(Kopf.Betrag));
    else
        c->param(QStringLiteral("BETRAG")).clear();
    // A payment kept at a document's rate keeps its foreign amount with it, as the header dialog does.
    if (!neu && Kopf.BetragGesetzt)
        c->param(QStringLiteral("FREMD")).setDouble(fremdBetrag(Kopf));
    else if (!neu)
        c->param(QStringLiteral("FREMD")).clear();
    // Runs in Transaktion, so the row becomes final only when that transaction is committed.
    c->execute();
}

// Works on a stored payment only and leaves type, category and account as they are in the table.
// Without an ID there is no row to update and the call ends silently.
void TFO_ZahlungseingangNeuBearbeitenDM::KopfFelderPosten()
{
    if (SchreibschutzAktiv || Kopf.ID <= 0)
        return;
    // The amount in Kopf may just have been changed, so rest and state are worked out again before
    // they are bound. With lines of 60 and an amount lowered from 100 to 60, the rest goes from 40
    // to 0 and the state to fully assigned.
    pub_RelevanteBetraegeDerZahlungErmitteln();
    TempCursor c = hdmZahlungseingangNeuBearbeitenDM().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("update MOV_PAYMENTS set EDITUSER = :NUTZER, EDITDATE = :JETZT, USERID = :USERID,")
             << QStringLiteral("AMOUNT_LC = :BETRAG, AMOUNT_FC = :FREMD, PAYMENT_DATE = :DATUM, PAYMENT_TEXT = :TEXT,")
             << QStringLiteral("DOCUMENTNO = :BELEG, RECIPIENT_CONTRACTEE = :EMPFAENGER, ASSIGNEMENT_STATE = :ZUSTAND,")
             << QStringLiteral("UNASSIGNED_AMOUNT = :REST where ID = :ID");
    kopfParameterSetzen(*c, Kopf);
    c->param(QStringLiteral("BETRAG")).setDouble(KR(Kopf.Betrag));
    // At a rate of 1.25 an amount of 100 gives 125 here; with a rate of 0 or below the amount
    // itself is used.
    c->param(QStringLiteral("FREMD")).setDouble(fremdBetrag(Kopf));
    c->execute();
}

// Returns the name of the field in error and registers it in SteuerElementZuordnung; an empty
// result means no error.
QString TFO_ZahlungseingangNeuBearbeitenDM::DatensatzPruefung()
{
    // Entries of an earlier check are dropped first, or a field corrected meanwhile would still
    // count as wrong.
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    // Compared after rounding, so an amount that vanishes in cents, such as 0.001, is refused like
    // 0.
    if (!Kopf.BetragGesetzt || KR(Kopf.Betrag) == 0) {
        SteuerElementZuordnung.AddFehler(FeldBetragZahlungseingangNeuBearbeitenDM);
        return FeldBetragZahlungseingangNeuBearbeitenDM;
    }
    return QString();
}

// Rebuilds the list from the table, including lines written but not yet committed in the same
// transaction. Objects taken from the old list are outdated afterwards, and
// pub_SummeDerZahlungspositionen keeps its former value until it is worked out again.
void TFO_ZahlungseingangNeuBearbeitenDM::pub_ZahlungspositionenAktualisieren()
{
    Positionen.clear();
    // A payment not yet written cannot have lines; the list has been emptied already and stays
    // empty.
    if (Kopf.ID <= 0)
        return;
    TempCursor c = hdmZahlungseingangNeuBearbeitenDM().HoleFreienTEMPCursor(Transaktion);
    // Left joins, because a line belongs to an invoice, to a credit note or to neither; inner
    // joins would drop lines from the list and so from the sum.
    c->sql() << QStringLiteral("select L.ID, L.AMOUNT_TYPE, L.AMOUNT, L.PAYMENT_DATE, L.USERNAME, L.PAYCONDITION, L.INVOICEID,")
             << QStringLiteral("L.CREDITID, L.CONTACTID, L.NOTES, I.INVOICENO, I.NAME1 as INVOICE_NAME1, I.NAME2 as INVOICE_NAME2,")
             << QStringLiteral("C.CREDITNO, C.NAME1 as CREDIT_NAME1, C.NAME2 as CREDIT_NAME2 from MOV_PAYMENT_POSITIONS L")
             << QStringLiteral("left join MOV_INVOICES I on I.ID = L.INVOICEID left join MOV_CREDITS C on C.ID = L.CREDITID")
             << QStringLiteral("where L.PAYMENTID = :PAYMENTID order by L.ID");
    c->param(QStringLiteral("PAYMENTID")).setInteger(Kopf.ID);
    c->open();
    for (; !c->eof(); c->next()) {
        auto text = [&](const char *f) { return c->field(QString::fromLatin1(f)).asString(); };
        auto zahl = [&](const char *f) { return c->field(QString::fromLatin1(f)).asInteger(); };
        TZahlungseingangPosition p;
        p.ID = zahl("ID");
        p.BetragArt = IntZuBetragsTyp(zahl("AMOUNT_TYPE"));
        p.Betrag = KR(c->field(QStringLiteral("AMOUNT")).asDouble());
        p.Datum = c->field(QStringLiteral("PAYMENT_DATE")).asDateTime();
        p.BenutzerName = text("USERNAME");
        p.Zahlungsbedingung = zahl("PAYCONDITION");
        p.RechnungsID = zahl("INVOICEID");
        p.GutschriftsID = zahl("CREDITID");
        p.KontaktID = zahl("CONTACTID");
        p.Anmerkungen = text("NOTES");
        p.RechnungsNummer = text("INVOICENO");
        p.RechnungName1 = text("INVOICE_NAME1");
        p.RechnungName2 = text("INVOICE_NAME2");
        p.GutschriftsNummer = text("CREDITNO");
        p.GutschriftName1 = text("CREDIT_NAME1");
        p.GutschriftName2 = text("CREDIT_NAME2");
        Positionen.append(p);
    }
}

void TFO_ZahlungseingangNeuBearbeitenDM::pub_AusgangsrechnungenHolen()
{
    OffeneVorgaengeArt = VorgangsArtRechnung;
    OffeneVorgaengeAktualisieren();
}

void TFO_ZahlungseingangNeuBearbeitenDM::pub_GutschriftenHolen()
{
    OffeneVorgaengeArt = VorgangsArtGutschrift;
    OffeneVorgaengeAktualisieren();
}

// Fills the list for the kind set in OffeneVorgaengeArt, so calling it again refreshes whichever
// list is showing.
void TFO_ZahlungseingangNeuBearbeitenDM::OffeneVorgaengeAktualisieren()
{
    OffeneVorgaenge.clear();
    const bool rechnung = OffeneVorgaengeArt == VorgangsArtRechnung;
    // Any other kind, including the initial -1, ends with an empty list and no query.
    if (!rechnung && OffeneVorgaengeArt != VorgangsArtGutschrift)
        return;
    TempCursor c = hdmZahlungseingangNeuBearbeitenDM().HoleFreienTEMPCursor(Transaktion);
    // Both selects deliver the same column names, which lets one loop read either. What a credit
    // note has no value for is filled with typed nulls or 0; a column added to one branch has to
    // be added to the other.
    if (rechnung)
        c->sql() << QStringLiteral("select ID, INVOICENO as NR, INVOICE_DATE as DATUM, DUE_DATE, TRADE_DISCOUNT_DATE, PAYDAYS,")
                 << QStringLiteral("PROCESS_STATE_CREDITS,");
    else
        c->sql() << QStringLiteral("select ID, CREDITNO as NR, CREDIT_DATE as DATUM, cast(null as timestamp) as DUE_DATE,")
                 << QStringLiteral("cast(null as timestamp) as TRADE_DISCOUNT_DATE, 0 as PAYDAYS, 0 as PROCESS_STATE_CREDITS,");
    c->sql() << QStringLiteral("PAYMENT_STATE, CONTACTID, NAME1, NAME2, PAYMENT_CONDITIONID, TRADE_DISCOUNT_PERCENTAGE,")
             << QStringLiteral("TRADE_DISCOUNT_DAYS, TRADE_DISCOUNT_AMOUNT_LC, CURRENCY, EXCHANGERATE, TOTALGROSS_REDUCED_LC,")
             << QStringLiteral("PAID_AMOUNT_LC, UNPAID_AMOUNT_LC")
             << (rechnung ? QStringLiteral("from UNPAID_INVOICES where (ID > 0) and (INVOICE_STATE = 0) order by ID")
                          : QStringLiteral("from UNPAID_CREDITS order by ID"));
    c->open();
    for (; !c->eof(); c->next()) {
        auto zahl = [&](const char *f) { return c->field(QString::fromLatin1(f)).asInteger(); };
        auto betrag = [&](const char *f) { return KR(c->field(QString::fromLatin1(f)).asDouble()); };
        TOffenerZahlungsVorgang o;
        TZuordnungsvorgangFuerZahlungen &v = o.Vorgang;
        // Gives the fields not assigned below, such as discount and payment term of a credit note,
        // their initial values.
        v.Initialisieren();
        v.ID = zahl("ID");
        // The document carries its own kind, so it can later be assigned without asking which list
        // it came from.
        v.Art = OffeneVorgaengeArt;
        v.Nummer = c->field(QStringLiteral("NR")).asString();
        v.Datum = c->field(QStringLiteral("DATUM")).asDateTime();
        v.KontaktID = zahl("CONTACTID");
        v.EmpfaengerAuftraggeber = EmpfaengerAusNamen(c->field(QStringLiteral("NAME1")).asString(), c->field(QStringLiteral("NAME2")).asString());
        v.Zahlungsbedingung = zahl("PAYMENT_CONDITIONID");
        // Discount and term are taken over for invoices only, although the shared part of the
        // select reads discount columns for credit notes as well.
        if (rechnung) {
            v.SkontoInProzent = c->field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).asDouble();
            v.SkontoVerfuegbarkeitInTagen = qint16(zahl("TRADE_DISCOUNT_DAYS"));
            v.SkontobetragEigenwaehrung = betrag("TRADE_DISCOUNT_AMOUNT_LC");
            v.ZahlungszielInTagen = qint16(zahl("PAYDAYS"));
        }
        v.Zahlungsstatus = qint16(zahl("PAYMENT_STATE"));
        v.Waehrung = qint8(zahl("CURRENCY"));
        v.Wechselkurs = c->field(QStringLiteral("EXCHANGERATE")).asDouble();
        v.BruttoZahlbetragEigenwaehrung = betrag("TOTALGROSS_REDUCED_LC");
        v.BereitsBezahlterBetrag = betrag("PAID_AMOUNT_LC");
        v.OffenerBetrag = betrag("UNPAID_AMOUNT_LC");
        o.Name1 = c->field(QStringLiteral("NAME1")).asString();
        o.Name2 = c->field(QStringLiteral("NAME2")).asString();
        o.Faellig = c->field(QStringLiteral("DUE_DATE")).asDateTime().date();
        o.SkontoBis = c->field(QStringLiteral("TRADE_DISCOUNT_DATE")).asDateTime().date();
        o.UmwandlungsStatus = zahl("PROCESS_STATE_CREDITS");
        OffeneVorgaenge.append(o);
    }
}

// Derives everything from Positionen and Kopf.Betrag, so both have to be current. Amount 100 with
// lines of 60 gives sum 60, rest 40 and partly assigned; lines of 110 give rest -10 and still
// count as fully assigned.
void TFO_ZahlungseingangNeuBearbeitenDM::pub_RelevanteBetraegeDerZahlungErmitteln()
{
    double summe = 0;
    for (const TZahlungseingangPosition &p : Positionen)
        if (ZaehltZumZugeordnetenBetrag(p.BetragArt))
            summe += p.Betrag;
    // In cents: a sum of cent amounts must not leave a residue that keeps the payment open.
    pub_SummeDerZahlungspositionen = KR(summe);
    pub_NichtZugeordneterBetragDerZahlung = KR(Kopf.Betrag - pub_SummeDerZahlungspositionen);
    // Under write protection the two sums are available for display, but the header keeps the
    // stored rest and state.
    if (SchreibschutzAktiv)
        return;
    // The sum is tested first: a payment of 0 without lines has rest 0 too and would otherwise
    // pass for fully assigned.
    const std::uint8_t zustand = pub_SummeDerZahlungspositionen <= 0       ? zsNichtZugeordnet
                                 : pub_NichtZugeordneterBetragDerZahlung <= 0 ? zsVollstaendigZugeordnet
                                                                              : zsTeilweiseZugeordnet;
    // Compared before the header is overwritten, so the change flag is set only when rest or state
    // really differ from what Kopf held.
    if (zustand != Kopf.Zustand || pub_NichtZugeordneterBetragDerZahlung != Kopf.NichtZugeordnet)
        KopfGeaendert();
    Kopf.Zustand = zustand;
    Kopf.NichtZugeordnet = pub_NichtZugeordneterBetragDerZahlung;
}

std::int32_t TFO_ZahlungseingangNeuBearbeitenDM::pub_ZahlungsrecordFuellenUndZahlungEintragen(
    const TZuordnungsvorgangFuerZahlungen &V, const TZahlungsZuordnungsOptionen &Optionen)
{
    // Has to come first: it gives a new payment its ID, and the lines stored below refer to that
    // ID.
    KopfPosten();
    TZahlung &z = pub_Zahlungsrecord;
    // The record is reused for each document, so values of the previous one are cleared before it
    // is filled.
    ZahlungInitialisieren(z);
    z.ID = Kopf.ID;
    z.VorgangsID = V.ID;
    z.VorgangsArt = V.Art;
    z.VorgangsDatum = V.Datum;
    z.BankKontoID = Kopf.KontoID;
    z.BenutzerID = Kopf.BenutzerID;
    z.KontaktID = V.KontaktID;
    z.FremdWaehrungsID = V.Waehrung;
    z.WechselKurs = V.Wechselkurs;
    // Both currency fields receive the header's amount unconverted; the document's currency and
    // rate travel beside it in the record.
    z.ZahlungsBetrag.Eigenwaehrung = z.ZahlungsBetrag.Fremdwaehrung = KR(Kopf.Betrag);
    z.ZahlungsArtID = V.Zahlungsbedingung;
    z.Datum = Kopf.Datum;
    z.Text = Kopf.Text;
    z.BelegNummer = Kopf.Belegnummer;
    // The payer comes from the document here, not from the header.
    z.EmpfaengerAuftraggeber = V.EmpfaengerAuftraggeber;
    const std::int32_t id = ZahlungNachZuordnungsOptionenSpeichern(Transaktion, z, Optionen, false, true, true, priv_NeueZahlung);
    // Shows the lines just stored. Rest and state of the header are still those from before and
    // need pub_RelevanteBetraegeDerZahlungErmitteln.
    pub_ZahlungspositionenAktualisieren();
    return id;
}

// Sets the header to unassigned without looking at the lines and without deleting any. Amount,
// date, account and clerk stay.
void TFO_ZahlungseingangNeuBearbeitenDM::pub_ZahlungskopfZuruecksetzen(bool KategorieZuruecksetzen)
{
    Kopf.NichtZugeordnet = KR(Kopf.Betrag);
    Kopf.Zustand = zsNichtZugeordnet;
    Kopf.Belegnummer.clear();
    Kopf.Empfaenger.clear();
    Kopf.Text.clear();
    if (KategorieZuruecksetzen)
        Kopf.Kategorie = 0;
    KopfGeaendert();
    KopfPosten();
}

// Counts in the table, not in Positionen. The condition has to contain :A and :B, as both are
// bound unconditionally; :C is optional.
int TFO_ZahlungseingangNeuBearbeitenDM::anzahl(const QString &Bedingung, std::int32_t a, std::int32_t b, std::int32_t c) const
{
    TempCursor q = hdmZahlungseingangNeuBearbeitenDM().HoleFreienTEMPCursor(Transaktion);
    q->sql() << QStringLiteral("select count(*) from MOV_PAYMENT_POSITIONS where (PAYMENTID = :PAYMENTID) and ") + Bedingung;
    q->param(QStringLiteral("PAYMENTID")).setInteger(Kopf.ID);
    q->param(QStringLiteral("A")).setInteger(a);
    q->param(QStringLiteral("B")).setInteger(b);
    // The test is a plain text search, so a condition must not use other placeholders beginning
    // with :C.
    if (Bedingung.contains(QStringLiteral(":C")))
        q->param(QStringLiteral("C")).setInteger(c);
    q->open();
    return q->eof() ? 0 : q->fieldByIndex(0).asInteger();
}

// Here only :A is required, which allows deleting by line ID alone. The payment ID is part of the
// statement, so lines of other payments are not reached even with a foreign ID.
void TFO_ZahlungseingangNeuBearbeitenDM::loeschen(const QString &Bedingung, std::int32_t a, std::int32_t b, std::int32_t c)
{
    TempCursor q = hdmZahlungseingangNeuBearbeitenDM().HoleFreienTEMPCursor(Transaktion);
    q->sql() << QStringLiteral("delete from MOV_PAYMENT_POSITIONS where (PAYMENTID = :PAYMENTID) and ") + Bedingung;
    q->param(QStringLiteral("PAYMENTID")).setInteger(Kopf.ID);
    q->param(QStringLiteral("A")).setInteger(a);
    if (Bedingung.contains(QStringLiteral(":B")))
        q->param(QStringLiteral("B")).setInteger(b);
    if (Bedingung.contains(QStringLiteral(":C")))
        q->param(QStringLiteral("C")).setInteger(c);
    q->execute();
    // Keeps the list in step with the table; the sums still have to be worked out by the caller.
    pub_ZahlungspositionenAktualisieren();
}

namespace {
// A line names its document in one of two columns and has 0 in the other. Invoice 815 is searched
// with A = 815 and B = 0, credit note 815 with A = 0 and B = 815, so equal numbers are not mixed
// up.
const QString ZuVorgang = QStringLiteral("(INVOICEID = :A) and (CREDITID = :B)");
// Used with 0 for :B and :C, it finds lines booked on the contact itself; lines of the same
// contact that name a document are left out.
const QString ZuKunde = QStringLiteral("(CONTACTID = :A) and (INVOICEID = :B) and (CREDITID = :C)");
const QString ZuID = QStringLiteral("(ID = :A)");
} // namespace

bool TFO_ZahlungseingangNeuBearbeitenDM::pub_ExisitiertBereitsEinePositionZuVorgangsIDUndZurAktuellenZahlung(
    std::int32_t VorgangsID, TVorgangsArt Art) const
{
    const bool r = Art == VorgangsArtRechnung;
    return anzahl(ZuVorgang, r ? VorgangsID : 0, r ? 0 : VorgangsID, 0) > 0;
}

std::uint8_t TFO_ZahlungseingangNeuBearbeitenDM::pub_ExistierendePositionenZuVorgangsIDLoeschen(std::int32_t VorgangsID,
                                                                                                TVorgangsArt Art, bool Nachfragen)
{
    // Any answer but yes counts as no, and nothing has been changed at that point.
    if (Nachfragen && FrageDatenLoeschen() != ferolt::ui::ButtonYes)
        return 254;
    const bool r = Art == VorgangsArtRechnung;
    loeschen(ZuVorgang, r ? VorgangsID : 0, r ? 0 : VorgangsID, 0);
    // Also returned when no line matched: 0 says that the delete ran, not that something was
    // deleted.
    return 0;
}

std::uint8_t TFO_ZahlungseingangNeuBearbeitenDM::pub_ExistierendePositionLoeschen(std::int32_t PositionsID, bool MeldungAnzeigen)
{
    if (MeldungAnzeigen && FrageDatenLoeschen() != ferolt::ui::ButtonYes)
        return 254;
    loeschen(ZuID, PositionsID, 0, 0);
    return 0;
}

bool TFO_ZahlungseingangNeuBearbeitenDM::pub_ExisitiertBereitsEinePositionZuKundenIDUndZurAktuellenZahlung(std::int32_t KundenID) const
{
    return anzahl(ZuKunde, KundenID, 0, 0) > 0;
}

std::uint8_t TFO_ZahlungseingangNeuBearbeitenDM::pub_ExistierendePositionenZuKundenIDLoeschen(std::int32_t KundenID,
                                                                                             bool MeldungAnzeigen)
{
    if (MeldungAnzeigen && FrageDatenLoeschen() != ferolt::ui::ButtonYes)
        return 254;
    loeschen(ZuKunde, KundenID, 0, 0);
    return 0;
}

// Vorname "A", name "B" and number 12 give "A B, Nr.: 12"; without a first name the blank in front
// is trimmed away.
QString TFO_ZahlungseingangNeuBearbeitenDM::pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(const TKunde &Kunde,
                                                                                                bool MitKontaktnummer)
{
    const TGemeinsameKontaktdaten &k = Kunde.GemeinsameKontaktdaten;
    QString text = (k.Vorname.trimmed() + QLatin1Char(' ') + k.NachnameFirmenname.trimmed()).trimmed();
    if (MitKontaktnummer) {
        // The comma is set only after a name, so a customer without one gives just "Nr.: 12".
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += QStringLiteral("Nr.: ") + k.Nummer_intern;
    }
    return text;
}

} // namespace ferolt::payments
