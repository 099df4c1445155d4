/*
 * Carries a credit note through creating, opening, saving and cancelling as the hooks of the
 * shared position document module. The head record is the common state: defaults and payment
 * condition are written into it, the save checks read it, and the payment step books what is open
 * and stores the resulting state in it. The queries, bookings and history entries use the
 * document's own transaction. The number remembered on creating or opening lets a later save
 * record that it was changed.
 */
#include "uFR_GutschriftNeuBearbeitenFrameDM.h"

#include "uFR_GutschriftNeuBearbeitenFrame01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/editors/DocumentRichTextHints.h"
#include "documents/editors/PositionsBereich.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/PositionDocument.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/model/uUN_StandardVorgang.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "platform/db/FbQuery.h"

using namespace ferolt;
using processing::PositionDocumentModule;

namespace {

// The document kind of this module, used alike for the base class, the default condition, the
// payments, the history and the factory; all of them have to name the same kind.
constexpr TVorgangsArt Art = 4;

// Null as long as the main data module does not exist.
db::FbConnection *verbindung()
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    return dm ? &dm->IB_ConnectionMain : nullptr;
}

double KR(double Wert) { return documents::KaufmaennischRunden(-2, Wert); }

// What the save takes of a payment condition.
struct Kondition
{
    // Tells a condition that does not exist from one whose values are merely zero or empty. The
    // save check refuses only the former.
    bool vorhanden = false;
    bool giltAlsBezahlt = false;
    std::int32_t herkunft = 0;
    QString bezeichnung;
};

Kondition konditionLesen(db::FbTransaction *t, std::int32_t id)
{
    Kondition k;
    // IDs below 1 mean no condition and are answered without a query.
    if (id < 1)
        return k;
    db::FbQuery q(verbindung(), t);
    q.sql() << QStringLiteral("select SET_AS_PAYED, PAYMENT_SOURCEID, LABEL_L01 from SUP_PAYMENT_CONDITIONS where (ID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return k;
    k.vorhanden = true;
    k.giltAlsBezahlt = q.field(QStringLiteral("SET_AS_PAYED")).asInteger() != 0;
    k.herkunft = q.field(QStringLiteral("PAYMENT_SOURCEID")).asInteger();
    k.bezeichnung = q.field(QStringLiteral("LABEL_L01")).asString();
    return k;
}

// Builds numbered column names with two digits: TEXT_CREDITS_L and 1 give TEXT_CREDITS_L01, and 10
// gives TEXT_CREDITS_L10.
QString slot(const char *praefix, int n) { return QStringLiteral("%1%2").arg(QLatin1String(praefix)).arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

TFR_GutschriftNeuBearbeitenFrameDM::TFR_GutschriftNeuBearbeitenFrameDM(QObject *parent) : PositionDocumentModule(Art, parent)
{
    setRichViewController(std::make_unique<editors::DocumentRichTextHints>());
}

std::int8_t TFR_GutschriftNeuBearbeitenFrameDM::Neu(const processing::NeuOptionen &Optionen)
{
    // Kept before the base call because afterCreated ignores its own options and picks the history
    // entry by this member.
    m_ausMaske = Optionen.NeuErstellungAusMaske;
    return PositionDocumentModule::Neu(Optionen);
}

std::int8_t TFR_GutschriftNeuBearbeitenFrameDM::Bearbeiten(const processing::BearbeitenOptionen &Optionen)
{
    const std::int8_t r = PositionDocumentModule::Bearbeiten(Optionen);
    // A refused opening leaves status, reference number and history untouched.
    if (r < 0)
        return r;
    VorgangsStatus = deriveStatus();
    m_referenzNummer = KopfDaten()->field(Traits().VorgangsNummerFeldname).asString();
    // A document that came from a conversion or a copy gets no entry for editing here.
    if (!Optionen.WurdeUmgewandelt && !Optionen.WurdeKopiert)
        Historie(etvhBearbeitung);
    return r;
}

std::int8_t TFR_GutschriftNeuBearbeitenFrameDM::Abbrechen(bool GespeicherteVersionWiederherstellen)
{
    // Taken before the base call, so the decision rests on the state the user cancelled from and
    // not on what the base leaves behind.
    const bool gespeichert = !NeuAnlage && DatensatzID > 0;
    const std::int8_t r = PositionDocumentModule::Abbrechen(GespeicherteVersionWiederherstellen);
    // A new credit note is gone with its head; its history would name a vanished document.
    if (gespeichert)
        Historie(etvhAbbruch);
    return r;
}

// Writes one history entry in the document's transaction, so it is kept or rolled back together
// with the change it describes. The number is the one in the head at this moment, which may
// already differ from m_referenzNummer.
void TFR_GutschriftNeuBearbeitenFrameDM::Historie(TEintragsTypVorgangsHistorie Typ, const QString &Grund)
{
    processing::TVorgangshistorieEintrag e;
    e.VorgangsArt = Art;
    e.VorgangsID = DatensatzID;
    e.VorgangsNummer = KopfDaten()->field(Traits().VorgangsNummerFeldname).asString();
    e.EintragsTyp = Typ;
    e.EintragsGrund = Grund;
    processing::VorgangshistorieEintragSchreiben(e, ZuVerwendendeTransaktion);
}

void TFR_GutschriftNeuBearbeitenFrameDM::newHeadDefaults(db::DataSet &Kopf)
{
    // Condition, category, currency, country and VAT exemption follow in the family's defaults;
    // here what the first post of the head needs and the family does not set.
    const std::int32_t kondition = documents::StandardZahlungsKonditionIDZuVorgangsArt(Art);
    // A missing default is stored as 0. The first post then works, but kindSaveChecks refuses the
    // save with -5 until a condition is chosen.
    Kopf.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(kondition > 0 ? kondition : 0);
    ZahlungsKonditionUebernehmen(kondition);
    Kopf.field(QStringLiteral("CONTACT_KIND")).setInteger(0);
    Kopf.field(QStringLiteral("CURRENCY")).setInteger(0);
    Kopf.field(QStringLiteral("EXCHANGERATE")).setDouble(1.0);
    Kopf.field(QStringLiteral("ARCHIV")).setInteger(0);
    Kopf.field(QStringLiteral("LOCKED")).setInteger(0);
    Kopf.field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(0);
    Kopf.field(QStringLiteral("LASTPRINTTEMPLATEID")).setInteger(0);
    Kopf.field(QStringLiteral("LASTPRINTLAYOUTID")).setInteger(0);
}

TFR_GutschriftNeuBearbeitenFrameDM::NeuVorgaben TFR_GutschriftNeuBearbeitenFrameDM::newDocumentDefaults(const TKunde &Kunde) const
{
    NeuVorgaben v;
    v.Zahlungskondition = documents::StandardZahlungsKonditionIDZuVorgangsArt(Art);
    v.Kategorie = StandardKategorie();
    v.KundenZahlungskondition = Kunde.StandardZahlungsbedingungFuerGutschriften;
    return v;
}

std::int32_t TFR_GutschriftNeuBearbeitenFrameDM::StandardKategorie() const
{
    db::FbQuery kat(verbindung(), ZuVerwendendeTransaktion);
    // If several categories are flagged, the lowest ID wins: of 3 and 7 it is 3. IDs of 0 and
    // below are left out, so the result 0 clearly means that there is no default.
    kat.sql() << QStringLiteral("select first 1 ID from SUP_CREDIT_CATEGORIES where (DEFAULT_CATEGORY <> 0) and (ID > 0) order by ID");
    kat.open();
    return kat.eof() ? 0 : kat.fieldByIndex(0).asInteger();
}

// Copies the condition's values into the head, so the credit note holds its own copy of them.
// PAYMENT_CONDITIONID is not touched and remains the caller's job. The head must already be in
// insert or edit state, since no edit is started here.
void TFR_GutschriftNeuBearbeitenFrameDM::ZahlungsKonditionUebernehmen(std::int32_t KonditionsID)
{
    db::DataSet &k = *KopfDaten();
    QStringList spalten{QStringLiteral("CASHDISCOUNT_PERC"), QStringLiteral("CASHDISCOUNT_DAYS"), QStringLiteral("SET_AS_PAYED")};
    for (int n = 1; n <= 10; ++n)
        spalten << slot("TEXT_CREDITS_L", n);
    db::FbQuery q(verbindung(), ZuVerwendendeTransaktion);
    q.sql() << QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from SUP_PAYMENT_CONDITIONS where (ID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(KonditionsID);
    q.open();
    // For an unknown condition all target fields are reset, so that no discount or text of the
    // previous condition remains.
    const bool da = !q.eof();
    k.field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).setDouble(da ? q.field(QStringLiteral("CASHDISCOUNT_PERC")).asDouble() : 0.0);
    k.field(QStringLiteral("TRADE_DISCOUNT_DAYS")).setInteger(da ? q.field(QStringLiteral("CASHDISCOUNT_DAYS")).asInteger() : 0);
    for (int n = 1; n <= 10; ++n) {
        db::Field &text = k.field(slot("PAYMENT_CONDITION_TEXT_L", n));
        if (da)
            text.setValue(q.field(slot("TEXT_CREDITS_L", n)).value());
        else
            text.clear();
    }
    // A first state only: 30 for a condition that counts as paid, otherwise 10. Nothing is booked
    // here; afterNumberSecured sets the state again from the actual payments when saving.
    k.field(QStringLiteral("PAYMENT_STATE")).setInteger(da && q.field(QStringLiteral("SET_AS_PAYED")).asInteger() != 0 ? 30 : 10);
}

void TFR_GutschriftNeuBearbeitenFrameDM::afterCreated(const processing::NeuOptionen &)
{
    m_referenzNummer = KopfDaten()->field(Traits().VorgangsNummerFeldname).asString();
    Historie(m_ausMaske ? etvhNeuerstellungMaske : etvhNeuerstellungListe);
}

// Write protection goes before the lock: a locked credit note opened write-protected counts as
// write-protected. A head that is missing, closed or empty counts as normal.
documents::TVorgangsStatus TFR_GutschriftNeuBearbeitenFrameDM::deriveStatus() const
{
    if (SchreibschutzAktiv)
        return documents::vsSchreibgeschuetzt;
    db::DataSet *k = KopfDaten();
    if (k && k->isOpen() && !k->isEmpty() && k->field(QStringLiteral("LOCKED")).asInteger() != 0)
        return documents::vsGesperrt;
    return documents::vsNormal;
}

// A locked (output) credit note gets no empty row and no restored version: it is not edited.
bool TFR_GutschriftNeuBearbeitenFrameDM::mayAppendEmptyRow() const { return deriveStatus() == documents::vsNormal; }

bool TFR_GutschriftNeuBearbeitenFrameDM::mayRestoreStoredVersion() const { return deriveStatus() == documents::vsNormal; }

std::int8_t TFR_GutschriftNeuBearbeitenFrameDM::kindSaveChecks()
{
    db::DataSet &k = *KopfDaten();
    // Cleared first so that the field of an earlier refusal does not remain after a save that
    // passes or fails for another reason.
    m_fehlerFeld.clear();
    if (SindPositionenLeer())
        return -3;
    if (k.field(QStringLiteral("NAME1")).asString().trimmed().isEmpty())
        return -4;
    // The row itself is looked up, so an ID whose condition no longer exists is refused just like
    // 0.
    if (!konditionLesen(ZuVerwendendeTransaktion, k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger()).vorhanden) {
        m_fehlerFeld = QStringLiteral("PAYMENT_CONDITIONID");
        return -5;
    }
    // Judged on the rounded amount: a binary rest below a cent is no negative credit note.
    if (KR(k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble()) < 0)
        return -6;
    return 0;
}

std::int8_t TFR_GutschriftNeuBearbeitenFrameDM::DatensatzPruefungVorVorschau()
{
    db::DataSet &k = *KopfDaten();
    return konditionLesen(ZuVerwendendeTransaktion, k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger()).vorhanden ? 0 : -1;
}

std::int8_t TFR_GutschriftNeuBearbeitenFrameDM::DatensatzPruefungVorAusgabe() { return DatensatzPruefungVorUmwandlung(); }

// Settles the payment side of a save and writes state and flag into the head. There are three
// cases: the condition does not count as paid, the user has set the credit note open against it,
// or the open rest has to be booked. It returns 0 in every case, so a failed booking does not stop
// the save.
std::int8_t TFR_GutschriftNeuBearbeitenFrameDM::afterNumberSecured()
{
    db::DataSet &k = *KopfDaten();
    const std::int32_t id = k.field(QStringLiteral("ID")).asInteger();
    documents::DocumentPayments *zahlungen = documents::documentPayments();
    const Kondition kondition = konditionLesen(ZuVerwendendeTransaktion, k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger());
    const double gesamt = KR(k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble());
    bool ignorieren = k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).asInteger() != 0;
    // A total of 0 counts as settled (30) without asking for payments. Without a payment service
    // any other total is open (10).
    auto zustand = [&]() -> int {
        if (gesamt == 0)
            return 30;
        return zahlungen ? zahlungen->paymentState(ZuVerwendendeTransaktion, Art, id) : 10;
    };
    int status = 10;
    // The flag has a meaning only against a condition that counts as paid, so it is dropped here.
    if (!kondition.giltAlsBezahlt || !zahlungen) {
        status = zustand();
        ignorieren = false;
    } else if (ignorieren) {
        // The user set it open against the condition: it stays so until it is settled.
        status = zustand();
        if (status == 30)
            ignorieren = false;
    } else {
        // Only what is still open is booked: the booking gets the whole total and settles the
        // rest beside the other payments; a settled credit note books nothing.
        const TPreis bezahlt = zahlungen->paidAmount(ZuVerwendendeTransaktion, Art, id);
        std::uint8_t gebucht = 0;
        // The difference is rounded so that a binary rest does not trigger a booking. With a total
        // of 100.00 and 40.00 paid, 60.00 is open and a booking is made whose amount is still
        // 100.00. A credit note paid in full or overpaid gives 0 or less and is skipped.
        if (KR(gesamt - bezahlt.Eigenwaehrung) > 0) {
            documents::TVorgangsZahlungsBuchung z;
            z.VorgangsArt = Art;
            z.VorgangsID = id;
            z.VorgangsNummer = k.field(Traits().VorgangsNummerFeldname).asString();
            z.VorgangsDatum = k.field(Traits().VorgangsDatumFeldname).asDateTime();
            z.BenutzerID = k.field(QStringLiteral("USERID")).asInteger();
            z.KontaktID = k.field(QStringLiteral("CONTACTID")).asInteger();
            z.EmpfaengerAuftraggeber = (k.field(QStringLiteral("NAME2")).asString() + QLatin1Char(' ') +
                                        k.field(QStringLiteral("NAME1")).asString()).trimmed();
            z.FremdWaehrungsID = k.field(QStringLiteral("CURRENCY")).asInteger();
            z.WechselKurs = k.field(QStringLiteral("EXCHANGERATE")).asDouble();
            z.ZahlungsBetrag = {gesamt, KR(k.field(QStringLiteral("TOTALGROSS_REDUCED_FC")).asDouble())};
            z.ZahlungsArtID = k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger();
            z.KonditionsBezeichnung = kondition.bezeichnung;
            z.Herkunft = kondition.herkunft;
            z.Text = QStringLiteral("Zahlung zu Gutschrift %1").arg(z.VorgangsNummer);
            // The booking is told not to write the state, because it goes into the head below.
            z.StatusSchreiben = false;
            gebucht = zahlungen->bookPaidDocument(ZuVerwendendeTransaktion, z);
        }
        // 0 stands for a successful booking as well as for none being needed; the state is then
        // read again from the payments. Any other result leaves the credit note open with 10.
        status = gebucht == 0 ? zustand() : 10;
    }
    // The head may be out of edit state here, and fields can be set only while it is editing.
    if (!k.isEditing())
        k.edit();
    k.field(QStringLiteral("PAYMENT_STATE")).setInteger(status);
    k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(ignorieren ? -1 : 0);
    return 0;
}

std::int8_t TFR_GutschriftNeuBearbeitenFrameDM::beforeCommit()
{
    // The lock stored after an output and a locked document kept on "Abbrechen" are no save of
    // the user's (a locked one cannot be edited).
    if (SpeichernNachAusgabe || (SpeichernBeimVerwerfen && VorgangsStatus == documents::vsGesperrt))
        return 0;
    const QString jetzt = KopfDaten()->field(Traits().VorgangsNummerFeldname).asString();
    // The reason is filled only if the number differs from the reference. That reference is set on
    // creating and opening and not here, so a change from 100 to 105 is named by each later save
    // of the same session too.
    const QString grund = jetzt != m_referenzNummer
                              ? QStringLiteral("Nummer geändert von \"%1\" zu \"%2\"").arg(m_referenzNummer, jetzt)
                              : QString();
    Historie(pub_AutoSpeicherungVorAusgabeDurchgefuehrt ? etvhAutoSpeicherungVorAusgabe : etvhSpeicherung, grund);
    return 0;
}

void TFR_GutschriftNeuBearbeitenFrameDM::onNumberChanged(const QString &Alt, const QString &Neu)
{
    // With no later credit notes a changed number leaves no gap behind it, so there is neither a
    // warning nor an entry.
    if (documents::AnzahlSpaetererGutschriften(ZuVerwendendeTransaktion, DatensatzID, {}) <= 0)
        return;
    // The detail needs both numbers. If one is empty, the warning and the history entry go without
    // it.
    const QString t = !Alt.isEmpty() && !Neu.isEmpty() ? QStringLiteral("Nummer geändert von \"%1\" zu \"%2\"").arg(Alt, Neu) : QString();
    QString text = QStringLiteral("Achtung: dadurch, dass nach der ausgewählten Gutschrift weitere Gutschriften erstellt wurden, "
                                  "kann es durch diese Aktion zu Lücken in den Gutschriftsnummern kommen.");
    if (!t.isEmpty())
        text += QStringLiteral("\n\r") + t;
    MeldungWarnung(text);
    Historie(etvhWarnungNummernkreisLuecken,
             QStringLiteral("Mögliche Lücken im Nummernkreis") + (t.isEmpty() ? QString() : QStringLiteral("; ") + t));
}

void TFR_GutschriftNeuBearbeitenFrameDM::afterSave(bool)
{
    // An empty result means that no gap was found, and then nothing is written.
    if (const QString fehlend = NummernkreisLueckenNachSpeichern(); !fehlend.isEmpty())
        Historie(etvhWarnungNummernkreisLuecken, fehlend);
}

QWidget *TFR_GutschriftNeuBearbeitenFrameDM::createFrame(QWidget *host)
{
    if (!host)
        return nullptr;
    auto *frame = new TFR_GutschriftNeuBearbeitenFrame01(host, *this);
    frame->Positionen = editors::PositionsBereichInFrameEinsetzen(*frame);
    // Comes last because the frame and its positions area must both be in place before the first
    // refresh.
    frame->AktualisierenNachCreate();
    return frame;
}

void TFR_GutschriftNeuBearbeitenFrameDM::ZahlungsStatusEintragen(std::uint8_t ZahlungsStatus)
{
    db::DataSet &k = *KopfDaten();
    const bool bezahltKondition = konditionLesen(ZuVerwendendeTransaktion, k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger()).giltAlsBezahlt;
    if (!k.isEditing())
        k.edit();
    k.field(QStringLiteral("PAYMENT_STATE")).setInteger(ZahlungsStatus);
    // With a condition that counts as paid, state 10 or 20 sets the flag to -1 and 30 clears it.
    // Without the flag the next save would book the open rest in afterNumberSecured and undo what
    // the user did on the payments page.
    k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(bezahltKondition && (ZahlungsStatus == 10 || ZahlungsStatus == 20) ? -1 : 0);
}

void GutschriftsBearbeitungRegistrieren()
{
    // Each call makes a module of its own and hands its ownership to the caller, so credit notes
    // open side by side do not share their state.
    processing::setDocumentEditingModuleFactory(Art, [] { return std::make_unique<TFR_GutschriftNeuBearbeitenFrameDM>(); });
}
