/*
 * Carries the data of one invoice through the shared document module: defaults, status, checks
 * before saving, the bookings a save brings with it, and the history. A created invoice goes
 * through afterCreated and an opened one through mitDerSperrZeile and afterOpened; on saving,
 * kindSaveChecks judges the rows, afterNumberSecured books payment and credit, and afterSave
 * writes the entries. Head, payments and credit use ZuVerwendendeTransaktion, so that they are
 * kept or undone together. Results below 0 name the reason a step gave, and the 3 passed to the
 * services is the document kind of invoices.
 */
#include "uFR_RechnungNeuBearbeitenFrameDM.h"

#include "platform/db/FbConnection.h"

#include <QHash>
#include "uFR_RechnungNeuBearbeitenFrame01.h"

#include "documents/editors/PositionsBereich.h"
#include "documents/processing/PositionDocumentWalk.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "documents/editors/DocumentRichTextHints.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/model/uUN_StandardVorgang.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"

#include <QSet>
#include <cmath>

using namespace ferolt;
using processing::TVorgangshistorieEintrag;

namespace {

const QString KopfFehler = QStringLiteral("Fehler beim Speichern der Rechnungsdaten aufgetreten. [%s]");
const QString StatusFehler = QStringLiteral("Fehler beim Aktualisieren des Zahlungsstatus aufgetreten. [%s]");
const QString ErfassungsFehler = QStringLiteral("Fehler beim Erfassen der Zahlung aufgetreten. [%s]");

// Without current lookup lists a default-constructed condition comes back, so callers can read its
// fields without a check.
lookups::TZahlungskondition kondition(std::int32_t id)
{
    lookups::LookupLists *l = lookups::LookupLists::current();
    return l ? l->ksdZahlungskonditionen.KonditionZuID(id) : lookups::TZahlungskondition{};
}

double runden2(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

TFR_RechnungNeuBearbeitenFrameDM::TFR_RechnungNeuBearbeitenFrameDM(QObject *parent) : PositionDocumentModule(3, parent)
{
    setRichViewController(std::make_unique<editors::DocumentRichTextHints>());
}

// True when the entry was written. It takes DatensatzID and m_referenzNummer from the module, so
// both must be set before the first call; the number is the one found at opening, not one typed
// since.
bool TFR_RechnungNeuBearbeitenFrameDM::historie(TEintragsTypVorgangsHistorie Typ, const QString &Grund, db::FbTransaction *Transaktion)
{
    TVorgangshistorieEintrag e;
    e.VorgangsArt = 3;
    e.VorgangsID = DatensatzID;
    e.VorgangsNummer = m_referenzNummer;
    e.EintragsTyp = Typ;
    e.EintragsGrund = Grund;
    return processing::VorgangshistorieEintragSchreiben(e, Transaktion) == 0;
}

// Turns the posting routine's 0 for success into true; Format is the message for the step that
// failed.
bool TFR_RechnungNeuBearbeitenFrameDM::kopfGepostet(const QString &Format)
{
    return DatensatzPostenMitWiederholung(KopfDaten(), Format, true) == 0;
}

// Fills the row without posting it.
void TFR_RechnungNeuBearbeitenFrameDM::newHeadDefaults(db::DataSet &k)
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    k.field(QStringLiteral("INVOICE_DATE")).setDateTime(jetzt);
    k.field(QStringLiteral("DELIVERY_DATE")).setDateTime(jetzt);
    k.field(QStringLiteral("INVOICE_STATE")).setInteger(0);
    k.field(QStringLiteral("IGNORE_INVOICE_LIMIT")).setInteger(0);
    lookups::LookupLists *l = lookups::LookupLists::current();
    // A negative category, from missing lists or from the lookup, is stored as 0.
    const std::int32_t kategorie = l ? l->ksdRechnungsKategorien.StandardRechnungsKategorie().rkID : -1;
    k.field(QStringLiteral("INVOICE_CATEGORY")).setInteger(kategorie >= 0 ? kategorie : 0);
    k.field(QStringLiteral("PAYMENT_STATE")).setInteger(10);
    k.field(QStringLiteral("DUNNING_INACTIVE")).setInteger(0);
    k.field(QStringLiteral("CANCELLED")).setInteger(0);
    // The condition comes last because takeOverPaymentCondition writes PAYMENT_STATE as well; the
    // 10 set above would otherwise replace the 30 of a condition that counts as paid.
    const std::int32_t zahlung = documents::StandardZahlungsKonditionIDZuVorgangsArt(3);
    k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(zahlung > 0 ? zahlung : 0);
    if (zahlung > 0)
        pub_EinstellungDerZahlungsArtUebernehmen(zahlung);
}

// Only collects: the general standards stand beside the customer's own values, and which of them
// wins is not decided here.
TFR_RechnungNeuBearbeitenFrameDM::NeuVorgaben TFR_RechnungNeuBearbeitenFrameDM::newDocumentDefaults(const TKunde &Kunde) const
{
    NeuVorgaben v;
    if (lookups::LookupLists *l = lookups::LookupLists::current()) {
        v.Kategorie = l->ksdRechnungsKategorien.StandardRechnungsKategorie().rkID;
        v.Lieferkondition = l->ksdLieferkonditionen.StandardLieferKonditionFuerRechnungen().slknID;
    }
    v.Zahlungskondition = documents::StandardZahlungsKonditionIDZuVorgangsArt(3);
    v.KundenZahlungskondition = Kunde.StandardZahlungsbedingungFuerRechnungen;
    v.KundenLieferkondition = Kunde.StandardLieferbedingungFuerRechnungen;
    return v;
}

// Writes into the head without calling edit(), so the caller must have it in edit or insert mode.
void TFR_RechnungNeuBearbeitenFrameDM::takeOverPaymentCondition(std::int32_t ZahlungsArtID)
{
    const lookups::TZahlungskondition z = kondition(ZahlungsArtID);
    db::DataSet &k = *KopfDaten();
    k.field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).setDouble(z.zknSkontoInProzent);
    k.field(QStringLiteral("TRADE_DISCOUNT_DAYS")).setInteger(z.zknSkontoAnzahlTage);
    // The columns are one ahead of the levels: DAYS_DUNNING1 takes the reminder, and DAYS_DUNNING2
    // to 4 take dunning levels 1 to 3.
    k.field(QStringLiteral("DAYS_DUNNING1")).setInteger(z.zknTageBisZahlungsErinnerung);
    k.field(QStringLiteral("DAYS_DUNNING2")).setInteger(z.zknTageBisMahnStufe1);
    k.field(QStringLiteral("DAYS_DUNNING3")).setInteger(z.zknTageBisMahnStufe2);
    k.field(QStringLiteral("DAYS_DUNNING4")).setInteger(z.zknTageBisMahnStufe3);
    k.field(QStringLiteral("PAYDAYS")).setInteger(z.zknZahlungsZiel);
    // Provisional: 30 stands for paid, 10 for open. On saving, ZahlungBeimSpeichernErfassen
    // replaces it by the state the payments give.
    k.field(QStringLiteral("PAYMENT_STATE")).setInteger(z.zknGiltAlsBezahlt ? 30 : 10);
}

std::int32_t TFR_RechnungNeuBearbeitenFrameDM::pub_ZuVerwendendeLieferanschriftErmitteln()
{
    // One address for every filled position, or none; from the rows just read, not a second
    // read of the positions.
    db::DataSet &p = *PositionsDaten();
    QSet<std::int32_t> ids;
    if (p.isOpen()) {
        // Resolved once before the walk, so that the names are not searched again for every row.
        const int produkt = p.fieldIndex(QStringLiteral("PRODUCTID")), menge = p.fieldIndex(QStringLiteral("AMOUNT")),
                  anschrift = p.fieldIndex(QStringLiteral("DELIVERY_ADDRESSID"));
        processing::detail::UeberAlleZeilen(p, [&] {
            for (p.first(); !p.eof(); p.next()) {
                const db::Field &pr = p.fieldByIndex(produkt), &m = p.fieldByIndex(menge);
                // The empty row at the end and rows with amount 0 have no say, or their missing
                // address would spoil an otherwise common one.
                if (!pr.isNull() && pr.asInteger() > 0 && !m.isNull() && m.asDouble() != 0)
                    ids.insert(p.fieldByIndex(anschrift).asInteger());
            }
        });
    }
    // A filled row without an address counts as address 0. Rows with 7 and 7 give 7, rows with 7
    // and 0 give two different IDs and so 0, and no filled row gives 0 as well.
    pub_LieferAnschriftID = ids.size() == 1 && *ids.cbegin() > 0 ? *ids.cbegin() : 0;
    return pub_LieferAnschriftID;
}

// The reference number is set first because historie() writes it into the entry.
void TFR_RechnungNeuBearbeitenFrameDM::afterCreated(const processing::NeuOptionen &Optionen)
{
    m_referenzNummer = ZuVerwendendeNummer();
    BereitsGezahlterRechnungsBetrag = {};
    pub_ZuVerwendendeLieferanschriftErmitteln();
    // With the invoice or not at all: a new invoice that is never committed leaves no entry.
    historie(Optionen.NeuErstellungAusMaske ? etvhNeuerstellungMaske : etvhNeuerstellungListe, QString(), ZuVerwendendeTransaktion);
}

// Brings the figures kept in the module up to the invoice just read; the lock row's step may
// already have written the editing entry.
void TFR_RechnungNeuBearbeitenFrameDM::afterOpened(const processing::BearbeitenOptionen &Optionen)
{
    RechnungsLimitFrageSchonGestellt = false;
    m_referenzNummer = ZuVerwendendeNummer();
    if (documents::DocumentPayments *z = documents::documentPayments()) {
        BereitsGezahlterRechnungsBetrag = z->paidAmount(ZuVerwendendeTransaktion, 3, DatensatzID);
    } else {
        // Without the payments subsystem the booked amounts are summed directly. The coalesce
        // turns "no payments" into 0 instead of null.
        db::FbQuery q(Sachbearbeiter().connection(), ZuVerwendendeTransaktion);
        q.sql() << QStringLiteral("select coalesce(sum(AMOUNT), 0) from MOV_PAYMENT_POSITIONS where (INVOICEID = :ID)");
        q.param(QStringLiteral("ID")).setInteger(DatensatzID);
        q.open();
        const double bezahlt = runden2(q.fieldByIndex(0).asDouble());
        // Only one amount column was summed, so both parts of the price get the same value.
        BereitsGezahlterRechnungsBetrag = {bezahlt, bezahlt};
    }
    pub_ZuVerwendendeLieferanschriftErmitteln();
    // The entry is written here only if the lock row's step could not do it; without the flag
    // every opening would be recorded twice. A converted or copied invoice gets no editing entry.
    if (!Optionen.WurdeUmgewandelt && !Optionen.WurdeKopiert && !m_bearbeitungVermerkt)
        historie(etvhBearbeitung);
}

// Returns work to be done inside the transaction that stores the lock row, or an empty function
// when there is none.
std::function<void(db::FbTransaction &)> TFR_RechnungNeuBearbeitenFrameDM::mitDerSperrZeile(const processing::BearbeitenOptionen &Optionen)
{
    // Reset on each opening, also before the early return: a true left from the previous invoice
    // would suppress the entry in afterOpened.
    m_bearbeitungVermerkt = false;
    if (Optionen.WurdeUmgewandelt || Optionen.WurdeKopiert)
        return {};
    // The entry is committed with the lock row: one commit at the opening instead of two. The
    // head is not read yet, so the number comes from the stored row, as the head will show it.
    return [this, id = Optionen.BearbeitungsID](db::FbTransaction &t) {
        try {
            db::FbQuery q(t.connection(), &t);
            q.sql() << QStringLiteral("select INVOICENO from MOV_INVOICES where (ID = :ID)");
            q.param(QStringLiteral("ID")).setInteger(id);
            q.open();
            // The row is gone: nothing is recorded, and the flag stays false.
            if (q.eof())
                return;
            m_referenzNummer = q.fieldByIndex(0).asString();
        } catch (const FeroltException &) {
            // The lock is taken all the same; the opening writes the entry on its own.
            return;
        }
        // historie() reads the ID from the module, and at this point the opening has not
        // necessarily set it.
        DatensatzID = id;
        // If writing fails the flag stays false, and afterOpened makes up for the entry.
        m_bearbeitungVermerkt = historie(etvhBearbeitung, QString(), &t);
    };
}

// The first match wins: opened read-only, cancelled, credited, locked. An output invoice that was
// cancelled later is therefore reported as cancelled, not as locked.
documents::TVorgangsStatus TFR_RechnungNeuBearbeitenFrameDM::deriveStatus() const
{
    db::DataSet *k = KopfDaten();
    if (SchreibschutzAktiv)
        return documents::vsSchreibgeschuetzt;
    // With no row to judge, the status is left as it is.
    if (!k->isOpen() || k->isEmpty())
        return VorgangsStatus;
    if (k->field(QStringLiteral("CANCELLED")).asInteger() == -1)
        return documents::vsStorniert;
    // Only a 3 lets the test go on to the lock; every other result counts as credited.
    if (documents::HoleGutschriftsBearbeitungsStatusZuRechnung(ZuVerwendendeTransaktion, DatensatzID) != 3)
        return documents::vsGutgeschrieben;
    if (k->field(QStringLiteral("LOCKED")).asInteger() == -1)
        return documents::vsGesperrt;
    // None of the marks applies, so the status already held is kept instead of being forced to
    // vsNormal.
    return VorgangsStatus;
}

bool TFR_RechnungNeuBearbeitenFrameDM::mayAppendEmptyRow() const { return VorgangsStatus == documents::vsNormal; }

bool TFR_RechnungNeuBearbeitenFrameDM::mayRestoreStoredVersion() const { return VorgangsStatus == documents::vsNormal; }

// Given no transaction, so that the entry does not depend on the one the user has just abandoned.
void TFR_RechnungNeuBearbeitenFrameDM::afterCancelled() { historie(etvhAbbruch); }

// A new position joins the common delivery address. If the existing ones differ,
// pub_LieferAnschriftID is 0 and the new one starts without.
void TFR_RechnungNeuBearbeitenFrameDM::extraPositionDefaults(db::DataSet &p)
{
    p.field(QStringLiteral("CANCELLED")).setInteger(0);
    p.field(QStringLiteral("DELIVERY_ADDRESSID")).setInteger(pub_LieferAnschriftID > 0 ? pub_LieferAnschriftID : 0);
}

// Unlike the frame's warning, which uses kept figures, this reads limit and open amount afresh at
// the moment of saving. It ignores IGNORE_INVOICE_LIMIT; kindSaveChecks looks at that.
bool TFR_RechnungNeuBearbeitenFrameDM::IstRechnungsLimitUeberschritten()
{
    db::DataSet &k = *KopfDaten();
    const double gesamt = k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble();
    const std::int32_t kontakt = k.field(QStringLiteral("CONTACTID")).asInteger();
    if (gesamt <= 0 || kontakt < 1 || kondition(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger()).zknGiltAlsBezahlt)
        return false;
    // The cheap tests on the head come first, so that a free customer or a condition that counts
    // as paid costs no query.
    const double limit = contacts::HoleRechnungsLimit(ZuVerwendendeTransaktion, kontakt);
    if (limit <= 0)
        return false;
    // The other invoices count after cash discount, this one before (both bases kept).
    return limit < documents::ErmittleOffenenRechnungsBetragDesKunden(ZuVerwendendeTransaktion, kontakt, DatensatzID) + gesamt;
}

// A preview asks for a payment condition alone; the stricter tests wait for the save.
std::int8_t TFR_RechnungNeuBearbeitenFrameDM::DatensatzPruefungVorVorschau()
{
    return KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger() > 0 ? 0 : -1;
}

// The first failure ends the checks, and its code tells the caller which: -3 no positions, -4 no
// name, -5 no payment condition, -6 negative total, -7 limit question answered with no.
std::int8_t TFR_RechnungNeuBearbeitenFrameDM::kindSaveChecks()
{
    db::DataSet &k = *KopfDaten();
    if (SindPositionenLeer())
        return -3;
    if (k.field(QStringLiteral("NAME1")).asString().trimmed().isEmpty())
        return -4;
    if (k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger() <= 0)
        return -5;
    if (k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble() < 0)
        return -6;
    // A cancelled invoice is saved when its window closes: it is not asked about again.
    if (k.field(QStringLiteral("CANCELLED")).asInteger() == -1)
        return 0;
    if (!RechnungsLimitFrageSchonGestellt && IstRechnungsLimitUeberschritten()) {
        // The question is left out if the limit was waived earlier or the invoice is locked; in
        // both cases the waiver below is still written.
        if (k.field(QStringLiteral("IGNORE_INVOICE_LIMIT")).asInteger() != -1 && k.field(QStringLiteral("LOCKED")).asInteger() != -1) {
            const QString limit = processing::BetragNachGrundeinstellung(contacts::HoleRechnungsLimit(ZuVerwendendeTransaktion, k.field(QStringLiteral("CONTACTID")).asInteger()));
            if (FrageJaNein(QStringLiteral("Das Limit von %1 für offene Rechnungen zu diesem Kunden wurde überschritten. Soll die "
                                           "Rechnung trotzdem gespeichert werden?")
                                .arg(limit),
                            QStringLiteral("Rechnungslimit...")) != ui::ButtonYes)
                return -7;
        }
        if (!k.isEditing())
            k.edit();
        // The consent is stored with the invoice: later saves do not ask again, and the frame's
        // RechnungsLimitUeberschritten returns false from then on.
        k.field(QStringLiteral("IGNORE_INVOICE_LIMIT")).setInteger(-1);
    }
    return 0;
}

// Payment first, credit second: GuthabenVerrechnen reads the PAYMENT_STATE that the payment step
// has just stored.
std::int8_t TFR_RechnungNeuBearbeitenFrameDM::afterNumberSecured()
{
    db::DataSet &k = *KopfDaten();
    // A cancelled invoice books no payment and offsets no credit.
    if (k.field(QStringLiteral("CANCELLED")).asInteger() == -1)
        return 0;
    // Only -8, a head that could not be posted, stops the save. The -1 for "nothing left to book"
    // is no failure.
    if (const std::int8_t r = ZahlungBeimSpeichernErfassen(); r == -8)
        return r;
    // "Abbrechen" keeps an output invoice as it was output, and an output invoice saved again
    // (before another print or export) stays as the customer has it: neither offsets credit.
    if (kondition(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger()).zknGiltAlsBezahlt || SpeichernBeimVerwerfen
        || k.field(QStringLiteral("LOCKED")).asInteger() == -1)
        return 0;
    return GuthabenVerrechnen();
}

// Three ways: without a paid condition only the state is renewed, with IGNORE_SET_AS_PAYED the
// user's own payments stand, and otherwise the open rest is booked. Returns 0 when done, -1 when
// nothing was left to book and -8 when posting the head failed.
std::int8_t TFR_RechnungNeuBearbeitenFrameDM::ZahlungBeimSpeichernErfassen()
{
    db::DataSet &k = *KopfDaten();
    documents::DocumentPayments *zahlungen = documents::documentPayments();
    auto bearbeiten = [&] {
        if (!k.isEditing())
            k.edit();
    };
    // The state the payments give; without the payments subsystem a total of 0 counts as paid.
    auto status = [&]() -> int {
        if (zahlungen)
            return zahlungen->paymentState(ZuVerwendendeTransaktion, 3, DatensatzID);
        return k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble() == 0 ? 30 : 10;
    };
    const std::int32_t konditionsID = k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger();
    const lookups::TZahlungskondition z = kondition(konditionsID);
    const double gesamt = k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble();
    if (!z.zknGiltAlsBezahlt || !zahlungen) {
        bearbeiten();
        // A total of 0 counts as paid whatever the payments say; there is nothing to collect.
        k.field(QStringLiteral("PAYMENT_STATE")).setInteger(gesamt == 0 ? 30 : status());
        k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(0);
        return kopfGepostet(StatusFehler) ? 0 : -8;
    }
    // Set when a payment was changed by hand under a condition that counts as paid. Booking the
    // rest here would undo that choice.
    if (k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).asInteger() == -1) {
        bearbeiten();
        const int s = status();
        k.field(QStringLiteral("PAYMENT_STATE")).setInteger(s);
        // The exception ends by itself once the payments reach 30; in state 20, for example, it
        // stays at -1 for the next save.
        k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(s != 30 ? -1 : 0);
        return kopfGepostet(StatusFehler) ? 0 : -8;
    }
    const TPreis bezahlt = zahlungen->paidAmount(ZuVerwendendeTransaktion, 3, DatensatzID);
    // In whole cents, so that a rest from adding doubles does not lead to another booking. Saving
    // a paid invoice again with an unchanged total ends here.
    if (runden2(gesamt) == runden2(bezahlt.Eigenwaehrung))
        return -1;
    bearbeiten();
    // The payment refers to the head row, so this is posted before the booking, as open for the
    // time being.
    k.field(QStringLiteral("PAYMENT_STATE")).setInteger(10);
    if (!kopfGepostet(ErfassungsFehler))
        return -8;
    documents::TVorgangsZahlungsBuchung b;
    b.VorgangsArt = 3;
    b.VorgangsID = DatensatzID;
    b.VorgangsNummer = k.field(QStringLiteral("INVOICENO")).asString();
    b.VorgangsDatum = k.field(QStringLiteral("INVOICE_DATE")).asDateTime();
    b.BenutzerID = currentuser::id();
    b.KontaktID = k.field(QStringLiteral("CONTACTID")).asInteger();
    // The trim removes the leading blank when NAME2 is empty: "" and "Meier" give "Meier", not "
    // Meier".
    b.EmpfaengerAuftraggeber =
        (k.field(QStringLiteral("NAME2")).asString() + QLatin1Char(' ') + k.field(QStringLiteral("NAME1")).asString()).trimmed();
    b.FremdWaehrungsID = k.field(QStringLiteral("CURRENCY")).asInteger();
    b.WechselKurs = k.field(QStringLiteral("EXCHANGERATE")).asDouble();
    // The whole total: the booking settles what is still open.
    b.ZahlungsBetrag = {gesamt, k.field(QStringLiteral("TOTALGROSS_REDUCED_FC")).asDouble()};
    b.ZahlungsArtID = konditionsID;
    b.KonditionsBezeichnung = z.zknBezeichnung;
    b.Herkunft = z.zknHerkunft;
    b.Text = QStringLiteral("Zahlung zu Rechnung %1").arg(b.VorgangsNummer);
    // The head is open in this module's data set, so the state is written through it below and not
    // by the booking.
    b.StatusSchreiben = false;
    zahlungen->bookPaidDocument(ZuVerwendendeTransaktion, b);
    // The posting before the booking ended the edit mode, so it has to be entered again.
    bearbeiten();
    k.field(QStringLiteral("PAYMENT_STATE")).setInteger(status());
    k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(0);
    return kopfGepostet(StatusFehler) ? 0 : -8;
}

// Every way out without an offset returns 0, a refusal by the user included, since the save goes
// on regardless; only a failed posting gives -8.
std::int8_t TFR_RechnungNeuBearbeitenFrameDM::GuthabenVerrechnen()
{
    db::DataSet &k = *KopfDaten();
    documents::DocumentPayments *zahlungen = documents::documentPayments();
    const std::int32_t kontakt = k.field(QStringLiteral("CONTACTID")).asInteger();
    if (!zahlungen || k.field(QStringLiteral("PAYMENT_STATE")).asInteger() == 30 || kontakt <= 0)
        return 0;
    const double guthaben = zahlungen->customerCredit(ZuVerwendendeTransaktion, kontakt);
    if (guthaben <= 0)
        return 0;
    // Asked once per invoice, customer and credit in a program run: every output saves first (each
    // in a module of its own) and would ask again. A changed credit is asked about anew.
    static QHash<QString, double> gefragt;
    // The database is part of the key because the same invoice ID can occur in another database
    // opened in the same program run.
    const db::FbConnection *verbindung = ZuVerwendendeTransaktion ? ZuVerwendendeTransaktion->connection() : nullptr;
    const QString schluessel = QStringLiteral("%1|%2|%3").arg(verbindung ? verbindung->params().database : QString()).arg(DatensatzID).arg(kontakt);
    // Example: after a no at a credit of 50 the next output stays silent, but at 80 the question
    // returns. qFuzzyCompare is unfit for values around 0, which cannot reach it because credits
    // of 0 or less have left above.
    if (DatensatzID > 0 && gefragt.contains(schluessel) && qFuzzyCompare(gefragt.value(schluessel), guthaben))
        return 0;
    // An invoice without an ID has no usable key, so the module's own member remembers the
    // customer for it.
    if (m_guthabenGefragtFuerKontakt == kontakt && DatensatzID <= 0)
        return 0;
    // Remembered before the question is put, so that a no counts as an answer as much as a yes.
    m_guthabenGefragtFuerKontakt = kontakt;
    if (DatensatzID > 0)
        gefragt.insert(schluessel, guthaben);
    const QString betrag = standardmeldungen::BetragText(guthaben);
    if (FrageKundenguthabenVerrechnen(ZuVerwendendeTransaktion,
                                      QStringLiteral("Der von Ihnen ausgewählte Kunde hat noch ein Guthaben in Höhe von %1. Möchten "
                                                     "Sie dieses Guthaben mit der Rechnung verrechnen?")
                                          .arg(betrag),
                                      kontakt, true) != ui::ButtonYes)
        return 0;
    if (zahlungen->offsetCredit(ZuVerwendendeTransaktion, DatensatzID, kontakt) != 0)
        return 0;
    if (!k.isEditing())
        k.edit();
    // The credit may cover only part of the invoice, so the state is asked for and not assumed to
    // be paid.
    const int s = zahlungen->paymentState(ZuVerwendendeTransaktion, 3, DatensatzID);
    k.field(QStringLiteral("PAYMENT_STATE")).setInteger(s);
    if (k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).asInteger() == -1 && s == 30)
        k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(0);
    return kopfGepostet(KopfFehler) ? 0 : -8;
}

// An entry's transaction must still be one that gets committed, hence the choice in mit.
void TFR_RechnungNeuBearbeitenFrameDM::afterSave(bool AutoSpeicherungVorAusgabe)
{
    // The entries go with the invoice in the transaction still to commit it (one commit for the
    // save, none for an entry of a save that is rolled back); the module's own transaction has
    // committed the invoice already, so they are written at once then.
    db::FbTransaction *mit = ZuVerwendendeTransaktion != EigeneTransaktion() ? ZuVerwendendeTransaktion : nullptr;
    // Stands before the early return, so a gap in the numbers is recorded even when the save
    // itself leaves no entry.
    if (const QString fehlend = NummernkreisLueckenNachSpeichern(); !fehlend.isEmpty())
        historie(etvhWarnungNummernkreisLuecken, fehlend, mit);
    // The lock stored after an output and a locked document kept on "Abbrechen" are no save of
    // the user's (a locked one cannot be edited).
    if (SpeichernNachAusgabe || (SpeichernBeimVerwerfen && VorgangsStatus == documents::vsGesperrt))
        return;
    // Compared with the number held since opening. If it went from "100" to "105", the entry names
    // both; otherwise its reason stays empty.
    const QString nummer = KopfDaten()->field(QStringLiteral("INVOICENO")).asString();
    historie(AutoSpeicherungVorAusgabe ? etvhAutoSpeicherungVorAusgabe : etvhSpeicherung,
             nummer != m_referenzNummer ? QStringLiteral("Nummer geändert von \"%1\" zu \"%2\"").arg(m_referenzNummer, nummer)
                                        : QString(),
             mit);
}

// Only an invoice with later ones behind it can leave a gap, so changing the number of the latest
// brings no warning.
void TFR_RechnungNeuBearbeitenFrameDM::onNumberChanged(const QString &alt, const QString &neu)
{
    if (documents::AnzahlSpaetererRechnungen(ZuVerwendendeTransaktion, DatensatzID, {}) <= 0)
        return;
    // Empty unless both numbers are known; message and entry then do without the "from ... to ..."
    // part.
    const QString t = !alt.isEmpty() && !neu.isEmpty() ? QStringLiteral("Nummer geändert von \"%1\" zu \"%2\"").arg(alt, neu) : QString();
    QString text = QStringLiteral("Achtung: dadurch, dass nach der ausgewählten Rechnung weitere Rechnungen erstellt wurden, kann "
                                  "es durch diese Aktion zu Lücken in den Rechnungsnummern kommen.");
    if (!t.isEmpty())
        text += QStringLiteral("\n\r") + t;
    MeldungWarnung(text);
    historie(etvhWarnungNummernkreisLuecken,
             QStringLiteral("Mögliche Lücken im Nummernkreis") + (t.isEmpty() ? QString() : QStringLiteral("; ") + t));
}

QWidget *TFR_RechnungNeuBearbeitenFrameDM::createFrame(QWidget *host)
{
    // Without a host the module works alone (lists, conversions, the tests of the module).
    if (!host)
        return nullptr;
    // The positions area is put in before AktualisierenNachCreate, so that this first refresh
    // already meets a complete frame.
    auto *frame = new TFR_RechnungNeuBearbeitenFrame01(host, *this);
    ferolt::editors::PositionsBereichInFrameEinsetzen(*frame);
    frame->AktualisierenNachCreate();
    return frame;
}

// Has to run before the shared code is asked for an editing module of kind 3. The factory makes a
// new module on every call, so no two windows share one's state.
void RechnungsBearbeitungRegistrieren()
{
    processing::setDocumentEditingModuleFactory(3, [] { return std::make_unique<TFR_RechnungNeuBearbeitenFrameDM>(); });
}
