/*
 * Shows the payments booked to one invoice or credit note and lets the user record, offset or
 * delete them. The data module loads the document's totals and payment lines into memory, and the
 * frame draws from that copy. The frame also keeps a record of the document from which each new
 * payment is preset, so it has to be refilled after a reload. A change runs in a fixed order:
 * write, reload, recompute and store the payment state, redraw, then tell the host through a
 * callback. The functions at the end build, refresh and free module and frame together.
 */
#include "uFR_ZahlungenZuVorgangVerwalten01.h"

#include "ZahlungsTexte.h"
#include "uFO_ZahlungsZuordnungsOptionen01.h"
#include "uUN_ZahlungenBuchen.h"
#include "uUN_ZahlungenLoeschen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/ui/HeaderCaptions.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::payments {

namespace {

// The main data module must exist before the first query here, because its pointer is dereferenced
// without a test.
TFO_HauptdatenModulDM &hauptModul() { return *TFO_HauptdatenModulDM::instance(); }

// Two ways to ask for a right: the silent one while drawing, the one with a message when the user
// starts an action.
bool rechtStill(const QString &recht) { return ZahlungsRechtPruefen(recht, false); }
bool recht(const QString &name) { return ZahlungsRechtPruefen(name, true); }

QString kontoName(std::int32_t id)
{
    // Tested before the configuration, so the offset account gets its fixed name even when no bank
    // accounts are configured.
    if (id == GuthabenverrechnungsKontoID)
        return texte::KontoGuthabenverrechnung;
    const TGlobal *g = Global();
    if (id > 0 && g && g->glKonfiguration && g->glKonfiguration->BankKonten()) {
        const auto k = g->glKonfiguration->BankKonten()->bkHoleBankKontoZuID(id);
        // The answer counts only if it carries the ID asked for. Any other record falls through to
        // the placeholder text below.
        if (k.Id == id)
            return k.Bezeichnung;
    }
    // Reached for an ID of 0 or less (unless it is the offset account), a missing configuration
    // and an unknown account alike.
    return texte::ZuordnungKontoAuswaehlen;
}

} // namespace

bool ZahlungsRechtPruefen(const QString &Recht, bool MeldungZeigen)
{
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    // Without an installed service the right counts as denied, so a host that sets none up gets
    // masked amounts and refused actions.
    if (erteilt && erteilt(Recht))
        return true;
    if (MeldungZeigen)
        MeldungFehlendeRechte();
    return false;
}

// ---------------------------------------------------------------- data module

TFR_ZahlungenZuVorgangVerwaltenDM::TFR_ZahlungenZuVorgangVerwaltenDM(db::FbTransaction *Transaktion_, TVorgangsArt VorgangsArt,
                                                                     std::int32_t VorgangsID, bool AufrufAusDerVorgangsmaske,
                                                                     bool Schreibschutz, QObject *parent)
    : QObject(parent)
    , Transaktion(Transaktion_)
    , SchreibschutzAktiv(Schreibschutz)
    , pub_ZuVerwendendeVorgangsArt(VorgangsArt)
    , pub_ZuVerwendendeVorgangsID(VorgangsID)
    , pub_AufrufAusDerVorgangsmaske(AufrufAusDerVorgangsmaske)
{
    ZahlungInitialisieren(pub_Zahlungsrecord);
}

// Reads the document, its exchange differences and its lines afresh. False means no row has this
// ID; the values loaded before then stay as they were, since members are assigned only after the
// row was found. Every kind other than an invoice is read as a credit note.
bool TFR_ZahlungenZuVorgangVerwaltenDM::Laden()
{
    const bool rechnung = pub_ZuVerwendendeVorgangsArt == VorgangsArtRechnung;
    TempCursor c = hauptModul().HoleFreienTEMPCursor(Transaktion);
    // Table and column names differ by kind and cannot be bound as SQL parameters, so they are put
    // into the text from fixed literals; the ID is bound. The aliases INSTANCENO, INSTANCE_DATE
    // and PAYDAYS let the code below read both kinds alike.
    c->sql() << QStringLiteral("select D.ID, D.%1 as INSTANCENO, cast(D.%2 as date) as INSTANCE_DATE, D.IGNORE_SET_AS_PAYED,")
                    .arg(rechnung ? "INVOICENO" : "CREDITNO", rechnung ? "INVOICE_DATE" : "CREDIT_DATE")
             << QStringLiteral("D.CONTACTID, D.NAME1, D.NAME2, D.PAYMENT_CONDITIONID, D.TRADE_DISCOUNT_PERCENTAGE, D.TRADE_DISCOUNT_DAYS,")
             << QStringLiteral("D.TRADE_DISCOUNT_AMOUNT_LC, D.TRADE_DISCOUNT_AMOUNT_FC, %1 as PAYDAYS, D.PAYMENT_STATE, D.CURRENCY,")
                    .arg(rechnung ? "D.PAYDAYS" : "0")
             << QStringLiteral("D.EXCHANGERATE, D.TOTALGROSS_REDUCED_LC, D.TOTALGROSS_REDUCED_FC,")
             << QStringLiteral("(select sum(P.AMOUNT) from MOV_PAYMENT_POSITIONS P where P.%1 = D.ID) as PAID")
                    .arg(rechnung ? "INVOICEID" : "CREDITID")
             << QStringLiteral("from %1 D where (D.ID = :ID)").arg(rechnung ? "MOV_INVOICES" : "MOV_CREDITS");
    c->param(QStringLiteral("ID")).setInteger(pub_ZuVerwendendeVorgangsID);
    c->open();
    if (c->eof())
        return false;
    auto zahl = [&](const char *f) { return c->field(QString::fromLatin1(f)).asInteger(); };
    auto betrag = [&](const char *f) { return KR(c->field(QString::fromLatin1(f)).asDouble()); };
    // Collected in a local first and handed to the member in one assignment further down.
    Vorgang v;
    v.Name1 = c->field(QStringLiteral("NAME1")).asString();
    v.Name2 = c->field(QStringLiteral("NAME2")).asString();
    v.Zahlungsbedingung = zahl("PAYMENT_CONDITIONID");
    v.Zahltage = zahl("PAYDAYS");
    v.SkontoTage = zahl("TRADE_DISCOUNT_DAYS");
    v.Waehrung = zahl("CURRENCY");
    v.SkontoProzent = betrag("TRADE_DISCOUNT_PERCENTAGE");
    v.SkontoEigen = betrag("TRADE_DISCOUNT_AMOUNT_LC");
    v.SkontoFremd = betrag("TRADE_DISCOUNT_AMOUNT_FC");
    v.BruttoEigen = betrag("TOTALGROSS_REDUCED_LC");
    v.BruttoFremd = betrag("TOTALGROSS_REDUCED_FC");
    v.Bezahlt = betrag("PAID");
    const double offen = KR(v.BruttoEigen - v.Bezahlt);
    // An overpaid document has nothing open: gross 100,00 with 120,00 paid gives -20,00 and is
    // kept as 0.
    v.Offen = offen > 0 ? offen : 0.0;
    // The rate as the document has it: rounded to cents it would book 1,0856 as 1,09.
    v.Wechselkurs = c->field(QStringLiteral("EXCHANGERATE")).asDouble();
    {
        TempCursor k = hauptModul().HoleFreienTEMPCursor(Transaktion);
        // A difference line is found through the payment line its CLEARED_BALANCE_ID points to. It
        // is the document of that line (L) that is compared, not the columns of the difference
        // line itself.
        k->sql() << QStringLiteral("select sum(K.AMOUNT) from MOV_PAYMENT_POSITIONS K")
                 << QStringLiteral("join MOV_PAYMENT_POSITIONS L on (L.ID = K.CLEARED_BALANCE_ID)")
                 << QStringLiteral("where (K.AMOUNT_TYPE = :ART) and (L.INVOICEID = :INVOICEID) and (L.CREDITID = :CREDITID)");
        k->param(QStringLiteral("ART")).setInteger(zbaKursdifferenz);
        // A payment line names its document in one of two columns and holds 0 in the other. Both
        // are compared, here and in the queries below, so an invoice and a credit note with the
        // same ID are not mixed up.
        k->param(QStringLiteral("INVOICEID")).setInteger(rechnung ? pub_ZuVerwendendeVorgangsID : 0);
        k->param(QStringLiteral("CREDITID")).setInteger(rechnung ? 0 : pub_ZuVerwendendeVorgangsID);
        k->open();
        v.Kursdifferenz = k->eof() ? 0.0 : KR(k->fieldByIndex(0).asDouble());
    }
    v.Zahlungsstatus = std::int16_t(zahl("PAYMENT_STATE"));
    const QDate datum = c->field(QStringLiteral("INSTANCE_DATE")).asDateTime().date();
    if (rechnung) {
        // An invoice of 10.03. with 30 days to pay falls due on 09.04. A credit note gets no due
        // date, and its query delivers 0 days.
        v.Faellig = datum.addDays(v.Zahltage);
        // With no discount days the date stays invalid, which statusAnzeigen shows as an empty
        // field and not as the invoice date.
        if (v.SkontoTage > 0)
            v.SkontoBis = datum.addDays(v.SkontoTage);
    }
    vorgang = v;
    pub_ZuVerwendendeKontaktID = zahl("CONTACTID");
    pub_ZuVerwendendeVorgangsNummer = c->field(QStringLiteral("INSTANCENO")).asString();
    pub_ZuVerwendendesVorgangsDatum = QDateTime(datum, QTime(0, 0));
    pub_GesamtBetragDesVorgangs = v.BruttoEigen;
    // Only -1 counts as set; any other stored value, 1 included, reads as not set.
    pub_GiltAlsBezahltOptionIgnorieren = zahl("IGNORE_SET_AS_PAYED") == -1;
    // Needs the document's ID and kind only, but runs here so that totals and lines come from the
    // same reload.
    zeilenLaden();
    DatenWurdenGeaendert = false;
    return true;
}

// Rebuilds the list from the database. The position in the list is also the row in the grid, and
// PositionsgruppeLoeschen relies on that to find the selected line.
void TFR_ZahlungenZuVorgangVerwaltenDM::zeilenLaden()
{
    zeilen.clear();
    const bool rechnung = pub_ZuVerwendendeVorgangsArt == VorgangsArtRechnung;
    TempCursor c = hauptModul().HoleFreienTEMPCursor(Transaktion);
    // The account stands in the payment header, hence the join; a line without a header would not
    // appear. The order by ID matters to ZahlungErfassen, which searches from the end for the last
    // account used and selects the last row after booking.
    c->sql() << QStringLiteral("select L.ID, L.PAYMENTID, L.AMOUNT_TYPE, L.AMOUNT, L.PAYMENT_DATE, L.USERNAME, L.PAYCONDITION,")
             << QStringLiteral("L.INVOICEID, L.CREDITID, P.BANKING_ACCOUNTID from MOV_PAYMENT_POSITIONS L")
             << QStringLiteral("join MOV_PAYMENTS P on (P.ID = L.PAYMENTID)")
             << QStringLiteral("where (L.INVOICEID = :INVOICEID) and (L.CREDITID = :CREDITID) order by L.ID");
    c->param(QStringLiteral("INVOICEID")).setInteger(rechnung ? pub_ZuVerwendendeVorgangsID : 0);
    c->param(QStringLiteral("CREDITID")).setInteger(rechnung ? 0 : pub_ZuVerwendendeVorgangsID);
    c->open();
    for (; !c->eof(); c->next()) {
        TVorgangsZahlungsZeile z;
        z.ID = c->field(QStringLiteral("ID")).asInteger();
        z.ZahlungsID = c->field(QStringLiteral("PAYMENTID")).asInteger();
        z.BetragArt = IntZuBetragsTyp(c->field(QStringLiteral("AMOUNT_TYPE")).asInteger());
        z.Betrag = KR(c->field(QStringLiteral("AMOUNT")).asDouble());
        z.Datum = c->field(QStringLiteral("PAYMENT_DATE")).asDateTime();
        z.BenutzerName = c->field(QStringLiteral("USERNAME")).asString();
        z.Zahlungsbedingung = c->field(QStringLiteral("PAYCONDITION")).asInteger();
        z.RechnungsID = c->field(QStringLiteral("INVOICEID")).asInteger();
        z.GutschriftsID = c->field(QStringLiteral("CREDITID")).asInteger();
        z.KontoID = c->field(QStringLiteral("BANKING_ACCOUNTID")).asInteger();
        zeilen.append(z);
    }
}

// Copies the loaded document into the form the booking routines take. It reads no database, so it
// is only as fresh as the last Laden.
void TFR_ZahlungenZuVorgangVerwaltenDM::pub_ZuordnungsvorgangFuerZahlungenFuellen(TZuordnungsvorgangFuerZahlungen &V) const
{
    V.Initialisieren();
    V.ID = pub_ZuVerwendendeVorgangsID;
    V.Art = pub_ZuVerwendendeVorgangsArt;
    V.Nummer = pub_ZuVerwendendeVorgangsNummer;
    V.Datum = pub_ZuVerwendendesVorgangsDatum;
    V.KontaktID = pub_ZuVerwendendeKontaktID;
    // Name2 comes before Name1 here. The outer trim removes the joining space when one of them is
    // empty: an empty Name2 and "Muster" give "Muster".
    V.EmpfaengerAuftraggeber = (vorgang.Name2.trimmed() + QLatin1Char(' ') + vorgang.Name1.trimmed()).trimmed();
    V.Zahlungsbedingung = vorgang.Zahlungsbedingung;
    V.Zahlungsstatus = vorgang.Zahlungsstatus;
    V.Waehrung = qint8(vorgang.Waehrung);
    V.Wechselkurs = vorgang.Wechselkurs;
    V.BruttoZahlbetragEigenwaehrung = vorgang.BruttoEigen;
    V.BruttoZahlbetragFremdwaehrung = vorgang.BruttoFremd;
    V.BereitsBezahlterBetrag = vorgang.Bezahlt;
    V.OffenerBetrag = vorgang.Offen;
    // A credit note has neither discount nor payment term here; those fields keep what
    // Initialisieren gave them.
    if (pub_ZuVerwendendeVorgangsArt == VorgangsArtRechnung) {
        V.SkontoInProzent = vorgang.SkontoProzent;
        V.SkontoVerfuegbarkeitInTagen = qint16(vorgang.SkontoTage);
        V.SkontobetragEigenwaehrung = vorgang.SkontoEigen;
        V.SkontobetragFremdwaehrung = vorgang.SkontoFremd;
        V.ZahlungszielInTagen = qint16(vorgang.Zahltage);
    }
}

// Presets the record for a new payment from the document. Everything left from an earlier payment
// is reset first, so this has to run before each pub_ZahlungEintragen.
void TFR_ZahlungenZuVorgangVerwaltenDM::pub_ZahlungsrecordFuellen(const TZuordnungsvorgangFuerZahlungen &V)
{
    TZahlung &z = pub_Zahlungsrecord;
    ZahlungInitialisieren(z);
    z.ID = -1000;
    z.VorgangsID = V.ID;
    z.VorgangsArt = V.Art;
    z.VorgangsDatum = V.Datum;
    const TGlobal *g = Global();
    // Gives 0 when there is no configuration or no bank accounts, which the next step treats like
    // a missing default account.
    const std::int32_t standard = g && g->glKonfiguration && g->glKonfiguration->BankKonten()
                                      ? g->glKonfiguration->BankKonten()->StandardFirmenKonto().Id
                                      : 0;
    // The record never goes on without an account: with no default of ID 1 or above it takes the
    // offset account.
    z.BankKontoID = standard >= 1 ? standard : GuthabenverrechnungsKontoID;
    z.BenutzerID = currentuser::id();
    z.KontaktID = V.KontaktID;
    z.FremdWaehrungsID = V.Waehrung;
    z.WechselKurs = V.Wechselkurs;
    z.ZahlungsArtID = V.Zahlungsbedingung;
    // The payment is dated now, not with the document's date, which is kept separately in
    // VorgangsDatum.
    z.Datum = ZahlungsJetzt();
    z.Text = (V.Art == VorgangsArtRechnung ? texte::ZahlungZuRechnung : texte::ZahlungZuGutschrift).arg(V.Nummer);
    z.BelegNummer = V.Nummer;
    z.EmpfaengerAuftraggeber = V.EmpfaengerAuftraggeber;
    z.AngelegtAusVorgangHeraus = true;
}

// Books what pub_Zahlungsrecord holds at this moment, so the record must have been filled before.
// The caller takes a result of 0 or less as nothing booked.
std::int32_t TFR_ZahlungenZuVorgangVerwaltenDM::pub_ZahlungEintragen(const TZahlungsZuordnungsOptionen &Optionen)
{
    return ZahlungNachZuordnungsOptionenSpeichern(Transaktion, pub_Zahlungsrecord, Optionen, true, true, true, true);
}

// Recomputes the payment state from the database, stores it on request, and fetches the customer's
// credit. Drawing passes false, so merely opening or refreshing a page changes nothing in the
// document.
void TFR_ZahlungenZuVorgangVerwaltenDM::pub_ZahlungsstatusDesVorgangsUndGuthabenDesKontaktesAktualisieren(bool Eintragen)
{
    // Cleared first because the credit is fetched for invoices only; a credit note must not show
    // an amount left from before.
    pub_GuthabenDesKontaktes = TPreis{};
    const TVorgangsArt art = pub_ZuVerwendendeVorgangsArt;
    pub_ZahlungsStatus = ErmittleZahlungsStatus(Transaktion, art, pub_ZuVerwendendeVorgangsID);
    if (Eintragen) {
        // The flag is written only while something is still open. Once the state is fully paid,
        // false is stored even if the flag was set in memory.
        const bool ignorieren = pub_GiltAlsBezahltOptionIgnorieren && pub_ZahlungsStatus != psVollstaendigBezahlt;
        if (art == VorgangsArtRechnung)
            ZahlungsStatusRechnungSchreiben(Transaktion, pub_ZuVerwendendeVorgangsID, pub_ZahlungsStatus, ignorieren);
        else
            ZahlungsStatusGutschriftSchreiben(Transaktion, pub_ZuVerwendendeVorgangsID, pub_ZahlungsStatus, ignorieren);
    }
    if (art == VorgangsArtRechnung)
        HoleKundenGuthaben(Transaktion, pub_ZuVerwendendeKontaktID, pub_GuthabenDesKontaktes);
}

bool TFR_ZahlungenZuVorgangVerwaltenDM::pub_ExisitiertBereitsEinePositionZuVorgangsIDUndZurAktuellenZahlung(
    std::int32_t VorgangsID, TVorgangsArt Art, std::int32_t ZahlungsID) const
{
    TempCursor c = hauptModul().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select count(*) as ANZAHL from MOV_PAYMENT_POSITIONS")
             << QStringLiteral("where (PAYMENTID = :PAYMENTID) and (INVOICEID = :INVOICEID) and (CREDITID = :CREDITID)");
    c->param(QStringLiteral("PAYMENTID")).setInteger(ZahlungsID);
    c->param(QStringLiteral("INVOICEID")).setInteger(Art == VorgangsArtRechnung ? VorgangsID : 0);
    c->param(QStringLiteral("CREDITID")).setInteger(Art == VorgangsArtRechnung ? 0 : VorgangsID);
    c->open();
    // A count without grouping returns one row even when nothing matches, so the number decides
    // and not the mere presence of a row.
    return !c->eof() && c->fieldByIndex(0).asInteger() > 0;
}

// Deletes all lines this payment has on the document, not just one. Returns 0 when the delete was
// carried out and 254 when the user declined; in that case nothing has been touched.
std::uint8_t TFR_ZahlungenZuVorgangVerwaltenDM::pub_ExistierendePositionenZuVorgangsIDUndZahlungsIDLoeschen(
    std::int32_t VorgangsID, TVorgangsArt Art, bool Nachfragen, std::int32_t ZahlungsID)
{
    if (Nachfragen && FrageDatenLoeschen() != 6)
        return 254;
    // The exchange differences of these lines go with them.
    KursdifferenzenZuVorgangLoeschen(Transaktion, VorgangsID, Art, ZahlungsID);
    // Comes after the differences, since these rows are what the CLEARED_BALANCE_ID of a
    // difference line refers to.
    TempCursor c = hauptModul().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("delete from MOV_PAYMENT_POSITIONS")
             << QStringLiteral("where (PAYMENTID = :PAYMENTID) and (INVOICEID = :INVOICEID) and (CREDITID = :CREDITID)");
    c->param(QStringLiteral("PAYMENTID")).setInteger(ZahlungsID);
    c->param(QStringLiteral("INVOICEID")).setInteger(Art == VorgangsArtRechnung ? VorgangsID : 0);
    c->param(QStringLiteral("CREDITID")).setInteger(Art == VorgangsArtRechnung ? 0 : VorgangsID);
    c->execute();
    return 0;
}

// Name1 first, and the comma only between two names that are filled: "Muster" with an empty Name2
// stays "Muster".
QString TFR_ZahlungenZuVorgangVerwaltenDM::pub_ReferenzBezeichnungDesKontaktesErmitteln() const
{
    QStringList teile;
    for (const QString &t : {vorgang.Name1.trimmed(), vorgang.Name2.trimmed()})
        if (!t.isEmpty())
            teile << t;
    return teile.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------- frame

TFR_ZahlungenZuVorgangVerwalten01::TFR_ZahlungenZuVorgangVerwalten01(TFR_ZahlungenZuVorgangVerwaltenDM *DatenModul, QWidget *parent)
    : FeroltFrame(parent), dm(DatenModul)
{
    setObjectName(QStringLiteral("FR_ZahlungenZuVorgangVerwalten01"));
    auto *layout = new QHBoxLayout(this);
    auto *status = new QGroupBox(texte::FrameVorgangsstatus, this);
    auto *form = new QFormLayout(status);
    LabelEinleitung = new QLabel(status);
    LabelEinleitung->setWordWrap(true);
    LabelEinleitung->setVisible(false);
    form->addRow(LabelEinleitung);
    // Adds one row and stores its value label in the member passed by reference. The caption is
    // returned because hiding the value alone would leave its caption standing, so rows that can
    // disappear keep both pointers.
    auto zeile = [&](const QString &text, QLabel *&label) {
        label = new QLabel(status);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *beschriftung = new QLabel(text, status);
        form->addRow(beschriftung, label);
        return beschriftung;
    };
    zeileDatum = zeile(texte::FrameDatum, LabelDatum);
    zeile(texte::FrameBrutto, LabelBrutto);
    zeile(texte::FrameBezahlt, LabelBezahlt);
    zeile(texte::FrameOffen, LabelOffen);
    zeileFaellig = zeile(texte::FrameFaellig, LabelFaellig);
    zeileSkonto = zeile(texte::FrameSkonto, LabelSkonto);
    zeileSkontoBis = zeile(texte::FrameSkontoBis, LabelSkontoBis);
    zeile(texte::FrameZahlungsstatus, LabelStatus);
    LabelGuthabenTitel = zeile(texte::FrameKundenguthaben, LabelGuthaben);
    zeile(texte::FrameZahlungsart, LabelZahlungsart);
    LabelKursdifferenzTitel = zeile(texte::FrameKursdifferenz, LabelKursdifferenz);
    LabelKursdifferenz->setObjectName(QStringLiteral("LabelKursdifferenz"));
    LabelOffen->setObjectName(QStringLiteral("LabelOffen"));
    layout->addWidget(status);

    auto *positionen = new QGroupBox(texte::FrameZahlungspositionen, this);
    auto *p = new QVBoxLayout(positionen);
    // The five columns must stay in the order in which zeilenAnzeigen lists its values; nothing
    // else ties them together.
    Grid = new QTableWidget(0, 5, positionen);
    Grid->setObjectName(QStringLiteral("cxGridZahlungspositionen"));
    Grid->setHorizontalHeaderLabels({texte::SpalteArt, texte::SpalteBetrag, texte::SpalteZahlungsdatum, texte::SpalteKonto,
                                     texte::SpalteSBName});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, because deleting works from the current row.
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    ferolt::ui::keepCaptionsWhole(Grid->horizontalHeader());
    // One line per payment line: an account named "Bankkonto Nr. / 1" is not broken in two.
    Grid->setWordWrap(false);
    p->addWidget(Grid);
    auto *leiste = new QHBoxLayout;
    ButtonPositionenLoeschen = new QToolButton(positionen);
    ButtonPositionenLoeschen->setText(texte::FramePositionenLoeschen);
    // The button has no action of its own; a click opens the menu at once.
    ButtonPositionenLoeschen->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(ButtonPositionenLoeschen);
    ActionGruppeLoeschen = menu->addAction(texte::FrameGruppeLoeschen);
    ButtonPositionenLoeschen->setMenu(menu);
    ButtonZahlungBearbeiten = new QPushButton(texte::FrameZahlungBearbeiten, positionen);
    // Kept out of reach: the header dialog behind it is not offered from this page.
    ButtonZahlungBearbeiten->setVisible(false);
    // statusAnzeigen leaves this button out of the list it enables, so it stays disabled after
    // each refresh.
    ButtonZahlungBearbeiten->setEnabled(false);
    ButtonGuthabenVerrechnen = new QPushButton(texte::FrameGuthabenVerrechnen, positionen);
    ButtonAnzahlung = new QPushButton(texte::FrameAnzahlung, positionen);
    ButtonSchlusszahlung = new QPushButton(texte::FrameSchlusszahlung, positionen);
    // The payment buttons to the right, the deleting drop-down after them.
    leiste->addStretch(1);
    leiste->addWidget(ButtonGuthabenVerrechnen);
    leiste->addWidget(ButtonAnzahlung);
    leiste->addWidget(ButtonSchlusszahlung);
    leiste->addWidget(ButtonZahlungBearbeiten);
    leiste->addWidget(ButtonPositionenLoeschen);
    p->addLayout(leiste);
    layout->addWidget(positionen, 1);

    // Part and final payment share one method; the flag decides which amount the dialog proposes.
    connect(ButtonAnzahlung, &QPushButton::clicked, this, [this] { ZahlungErfassen(false); });
    connect(ButtonSchlusszahlung, &QPushButton::clicked, this, [this] { ZahlungErfassen(true); });
    connect(ButtonGuthabenVerrechnen, &QPushButton::clicked, this, [this] { GuthabenVerrechnen(); });
    connect(ActionGruppeLoeschen, &QAction::triggered, this, [this] { PositionsgruppeLoeschen(); });
}

// Returns "---" when the user may not see amounts. betragBeide and statusAnzeigen compare against
// exactly this text, so a different mask has to be changed in all three places.
QString TFR_ZahlungenZuVorgangVerwalten01::betrag(double wert) const
{
    // Each kind by its own right, the lines too: an invoice's payments are no credit-note amounts.
    const QString recht = dm->pub_ZuVerwendendeVorgangsArt == VorgangsArtRechnung ? QStringLiteral("xRechnungen_BetraegeEinsehen")
                                                                                  : QStringLiteral("xGutschriften_BetraegeEinsehen");
    // Asked silently, because this runs for each amount on the page and in the grid, and a message
    // would come up again and again.
    return rechtStill(recht) ? BetragAnzeigen(wert) : QStringLiteral("---");
}

// The two-currency text is built only after betrag has let the amount through; otherwise it would
// show figures that the user has no right to see.
QString TFR_ZahlungenZuVorgangVerwalten01::betragBeide(double eigen) const
{
    const QString allein = betrag(eigen);
    return allein == QStringLiteral("---") ? allein : BetragInBeidenWaehrungen(eigen, dm->vorgang.Waehrung, dm->vorgang.Wechselkurs);
}

// To be called once after construction, with the module already loaded. It does not store the
// payment state.
void TFR_ZahlungenZuVorgangVerwalten01::AktualisierenNachCreate()
{
    dm->pub_ZuordnungsvorgangFuerZahlungenFuellen(priv_ZuordnungsvorgangFuerZahlungen);
    statusAnzeigen(false);
}

void TFR_ZahlungenZuVorgangVerwalten01::FensterModusSetzen()
{
    // Set before the redraw, which reads it for the date row, the credit button and the credit
    // caption.
    m_fenster = true;
    const bool rechnung = dm->pub_ZuVerwendendeVorgangsArt == VorgangsArtRechnung;
    LabelEinleitung->setText((rechnung ? texte::FensterEinleitungRechnung : texte::FensterEinleitungGutschrift)
                                 .arg(dm->pub_ZuVerwendendeVorgangsNummer));
    LabelEinleitung->setVisible(true);
    statusAnzeigen(false);
}

// The window heads its figures with the date; a credit note's page names it after the open amount.
void TFR_ZahlungenZuVorgangVerwalten01::datumsZeileSetzen(bool nachOffenemBetrag)
{
    // Moves the date row without rebuilding the form. It runs on every redraw, and taking the row
    // out and putting it back at the same place does no harm.
    auto *form = qobject_cast<QFormLayout *>(zeileDatum->parentWidget()->layout());
    int zeile = 0, offen = 0;
    QFormLayout::ItemRole rolle;
    form->getWidgetPosition(zeileDatum, &zeile, &rolle);
    const QFormLayout::TakeRowResult r = form->takeRow(zeile);
    // Looked up only after the date row is out, because its removal shifts the rows below. With
    // the date in row 1 the open amount moves from row 4 to row 3, and inserting at 4 puts the
    // date right after it; the old index would put it one row too low.
    form->getWidgetPosition(LabelOffen, &offen, &rolle);
    // Row 0 is the window's introduction.
    form->insertRow(nachOffenemBetrag ? offen + 1 : 1, r.labelItem->widget(), r.fieldItem->widget());
    // takeRow hands over the layout items but leaves the widgets alive. insertRow has made new
    // items for them, so only the old ones are freed.
    delete r.labelItem;
    delete r.fieldItem;
}

// For changes made elsewhere: reloads and redraws, but does not store the state and does not call
// the host back.
void TFR_ZahlungenZuVorgangVerwalten01::FrameAktualisieren()
{
    dm->Laden();
    dm->pub_ZuordnungsvorgangFuerZahlungenFuellen(priv_ZuordnungsvorgangFuerZahlungen);
    statusAnzeigen(false);
}

void TFR_ZahlungenZuVorgangVerwalten01::zeilenAnzeigen()
{
    Grid->setRowCount(int(dm->zeilen.size()));
    for (int r = 0; r < dm->zeilen.size(); ++r) {
        const TVorgangsZahlungsZeile &z = dm->zeilen.at(r);
        const QStringList werte = {BetragsArtZuText(z.BetragArt), betragBeide(z.Betrag), z.Datum.toString(QStringLiteral("dd.MM.yyyy")),
                                   kontoName(z.KontoID), z.BenutzerName};
        // The table takes ownership of the new item and deletes the one that was in the cell
        // before.
        for (int s = 0; s < werte.size(); ++s)
            Grid->setItem(r, s, new QTableWidgetItem(werte.at(s)));
    }
    Grid->resizeColumnsToContents();
    // The first row is selected only when no row is current, so a refresh keeps the user's
    // selection.
    if (Grid->rowCount() > 0 && Grid->currentRow() < 0)
        Grid->selectRow(0);
    ActionGruppeLoeschen->setEnabled(!dm->SchreibschutzAktiv && Grid->rowCount() > 0);
}

// Redraws everything from the loaded module, so Laden has to come first after a change. With
// schreiben set, the recomputed payment state is also stored in the document.
void TFR_ZahlungenZuVorgangVerwalten01::statusAnzeigen(bool schreiben)
{
    // Must run before any label is set: the state text, the credit and the credit button use what
    // it computes.
    dm->pub_ZahlungsstatusDesVorgangsUndGuthabenDesKontaktesAktualisieren(schreiben);
    const auto &v = dm->vorgang;
    const bool rechnung = dm->pub_ZuVerwendendeVorgangsArt == VorgangsArtRechnung;
    const bool fremd = IstFremdwaehrung(v.Waehrung, v.Wechselkurs);
    // The gross as the document holds it in its currency; the rest at the document's rate.
    LabelBrutto->setText(fremd && betrag(v.BruttoEigen) != QStringLiteral("---")
                             ? BetragMitZeichen(v.BruttoEigen, EigenesWaehrungsZeichen()) + QStringLiteral(" / ")
                                   + BetragMitZeichen(v.BruttoFremd, WaehrungsZeichen(v.Waehrung))
                             : betrag(v.BruttoEigen));
    LabelBezahlt->setText(betragBeide(v.Bezahlt));
    LabelOffen->setText(betragBeide(v.Offen));
    // The mask is tested through betrag, since the difference has a text format of its own that
    // would bypass it.
    LabelKursdifferenz->setText(betrag(v.Kursdifferenz) == QStringLiteral("---") ? QStringLiteral("---")
                                                                                 : KursdifferenzAnzeigen(v.Kursdifferenz));
    LabelKursdifferenz->setVisible(fremd);
    LabelKursdifferenzTitel->setVisible(fremd);
    LabelDatum->setText(dm->pub_ZuVerwendendesVorgangsDatum.date().toString(QStringLiteral("dd.MM.yyyy")));
    // The invoice editor's page names no date (the editor shows it); the window and a credit note do.
    LabelDatum->setVisible(!rechnung || m_fenster);
    zeileDatum->setVisible(!rechnung || m_fenster);
    // Only a credit note on the editor's page has its date below the open amount; in all other
    // cases it goes to row 1, hidden or not.
    datumsZeileSetzen(!rechnung && !m_fenster);
    LabelFaellig->setText(rechnung ? v.Faellig.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    LabelSkonto->setText(betragBeide(v.SkontoEigen));
    LabelSkontoBis->setText(v.SkontoBis.isValid() ? v.SkontoBis.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    // Due date, discount and customer credit exist for invoices only. Values and captions are
    // switched together.
    for (QWidget *w : {static_cast<QWidget *>(LabelFaellig), static_cast<QWidget *>(zeileFaellig), static_cast<QWidget *>(LabelSkonto),
                       static_cast<QWidget *>(zeileSkonto), static_cast<QWidget *>(LabelSkontoBis),
                       static_cast<QWidget *>(zeileSkontoBis), static_cast<QWidget *>(LabelGuthaben),
                       static_cast<QWidget *>(LabelGuthabenTitel)})
        w->setVisible(rechnung);
    if (m_fenster)
        LabelGuthabenTitel->setText(texte::FensterGuthabenVon.arg(dm->pub_ReferenzBezeichnungDesKontaktesErmitteln()));
    QString status;
    ZahlungsStatusZuText(dm->pub_ZahlungsStatus, status);
    LabelStatus->setText(status);
    ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current();
    // Without loaded lookup lists the payment type stays empty.
    LabelZahlungsart->setText(l ? l->ksdZahlungskonditionen.NameZuID(v.Zahlungsbedingung) : QString());
    const bool guthaben = rechnung && dm->pub_GuthabenDesKontaktes.Eigenwaehrung > 0;
    // A contact ID below 1 means there is no customer record to hold a credit, which is told apart
    // from a credit of 0.
    LabelGuthaben->setText(dm->pub_ZuVerwendendeKontaktID < 1 ? texte::FrameNichtVerfuegbar
                                                               : betrag(dm->pub_GuthabenDesKontaktes.Eigenwaehrung));
    // In the window the button always stands there for an invoice and is merely grey without
    // credit; on the editor's page it appears only when there is credit to use.
    ButtonGuthabenVerrechnen->setVisible(m_fenster ? rechnung : guthaben);
    ButtonGuthabenVerrechnen->setEnabled(guthaben && !dm->SchreibschutzAktiv);
    for (QWidget *w : {static_cast<QWidget *>(ButtonAnzahlung), static_cast<QWidget *>(ButtonSchlusszahlung),
                       static_cast<QWidget *>(ButtonPositionenLoeschen)})
        w->setEnabled(!dm->SchreibschutzAktiv);
    // Also sets the delete action, which needs the row count of the grid just filled.
    zeilenAnzeigen();
}

// The common end of a booking. The reload comes first so that the redraw shows the new amounts;
// the host is told last and receives the state just computed.
void TFR_ZahlungenZuVorgangVerwalten01::nachAenderung()
{
    dm->Laden();
    statusAnzeigen(true);
    dm->pub_ZuordnungsvorgangFuerZahlungenFuellen(priv_ZuordnungsvorgangFuerZahlungen);
    if (dm->pub_VorgangsdruckAktualisierungsEvent)
        dm->pub_VorgangsdruckAktualisierungsEvent(nullptr, dm->pub_ZahlungsStatus);
}

// Takes a part payment or, with the flag, the final payment. Each refusal, a cancelled dialog
// included, returns before anything is written.
void TFR_ZahlungenZuVorgangVerwalten01::ZahlungErfassen(bool Schlusszahlung)
{
    if (dm->SchreibschutzAktiv)
        return;
    if (dm->pub_ZahlungsStatus == psVollstaendigBezahlt) {
        MeldungHinweis(texte::FrameVollstaendigBezahlt + texte::FrameKeineZahlungen);
        return;
    }
    if (dm->pub_GesamtBetragDesVorgangs <= 0) {
        MeldungHinweis(texte::FrameBruttobetrag.arg(BetragAnzeigen(dm->pub_GesamtBetragDesVorgangs)) + texte::FrameKeineZahlungen);
        return;
    }
    // Asked after the checks on the document, so a paid document gives its own notice and not one
    // about a missing right.
    if (!recht(QStringLiteral("xZahlungen_Zuordnen")))
        return;
    TZahlungsZuordnungsOptionen o;
    o.Initialisieren();
    const TZuordnungsvorgangFuerZahlungen &v = priv_ZuordnungsvorgangFuerZahlungen;
    // The record starts afresh for each attempt, so nothing from a cancelled dialog carries over
    // into the next payment.
    dm->pub_ZahlungsrecordFuellen(v);
    o.OffenerBetragDesVorgangs = v.OffenerBetrag;
    o.SkontoBetragDesVorgangs = v.SkontobetragEigenwaehrung;
    // The last day counts: an invoice of 01.03. with 10 days still earns the discount on 11.03.,
    // but not on 12.03.
    o.SkontoZeitraumGueltig = ZahlungsJetzt().date() <= v.Datum.date().addDays(v.SkontoVerfuegbarkeitInTagen);
    // The amount proposed. With 119,00 open and a discount of 3,57, a final payment starts at
    // 115,43 within the discount period and at 119,00 after it; a part payment starts at 0.
    o.NichtZugeordneterBetragDerZahlung =
        !Schlusszahlung ? 0.0 : o.SkontoZeitraumGueltig ? KR(v.OffenerBetrag - v.SkontobetragEigenwaehrung) : v.OffenerBetrag;
    o.KontaktInStammdatenGespeichert = v.KontaktID > 0;
    o.ZahlungsHerkunft_Abfragen = true;
    // The next payment of the document comes, as a rule, where the last one came.
    for (auto z = dm->zeilen.crbegin(); z != dm->zeilen.crend(); ++z)
        if (z->KontoID > 0) {
            // The search runs from the end and stops at the first line with an account ID above 0.
            // If there is none, the option keeps its initial value.
            o.ZahlungsHerkunft_KontenID = z->KontoID;
            break;
        }
    // Runs before the dialog opens, as it works out the kind of assignment from the open and the
    // proposed amount.
    ZahlungsZuordnungsArtErmitteln(o, dm->pub_ZuVerwendendeVorgangsArt, v.OffenerBetrag, o.NichtZugeordneterBetragDerZahlung);
    if (ZahlungsZuordnungsOptionenAnzeigen(o, dm->pub_Zahlungsrecord, Schlusszahlung) != 0)
        return;
    if (dm->pub_ZahlungEintragen(o) <= 0)
        return;
    nachAenderung();
    Grid->selectRow(Grid->rowCount() - 1);
}

// Pays an invoice from the customer's credit. The state, amount and right are checked here as
// well, whatever the button allows. Only a result of 0 leads to the reload and the callback.
void TFR_ZahlungenZuVorgangVerwalten01::GuthabenVerrechnen()
{
    if (dm->SchreibschutzAktiv || dm->pub_ZuVerwendendeVorgangsArt != VorgangsArtRechnung)
        return;
    if (dm->pub_ZahlungsStatus == psVollstaendigBezahlt) {
        MeldungHinweis(texte::FrameVollstaendigBezahlt + texte::FrameKeineVerrechnung);
        return;
    }
    if (dm->pub_GesamtBetragDesVorgangs <= 0) {
        MeldungHinweis(texte::FrameBruttobetrag.arg(BetragAnzeigen(dm->pub_GesamtBetragDesVorgangs)) + texte::FrameKeineVerrechnung);
        return;
    }
    // It writes an offset payment: the same right as recording one.
    if (!recht(QStringLiteral("xZahlungen_Zuordnen")))
        return;
    if (GuthabenMitRechnungVerrechnen(dm->Transaktion, dm->pub_ZuVerwendendeVorgangsID, dm->pub_ZuVerwendendeKontaktID, false,
                                      !dm->pub_AufrufAusDerVorgangsmaske)
        == 0)
        nachAenderung();
}

// Removes every line that the selected line's payment has on this document, and then sees to the
// payment itself. It repeats the steps of nachAenderung on its own, because a flag has to be
// carried across the reload.
void TFR_ZahlungenZuVorgangVerwalten01::PositionsgruppeLoeschen()
{
    if (dm->SchreibschutzAktiv || !recht(QStringLiteral("xZahlungen_Zuordnen")))
        return;
    const int r = Grid->currentRow();
    if (r < 0 || r >= dm->zeilen.size())
        return;
    // A copy on purpose: Laden clears the list further down, and the payment ID is still needed
    // after that.
    const TVorgangsZahlungsZeile z = dm->zeilen.at(r);
    const TVorgangsArt art = dm->pub_ZuVerwendendeVorgangsArt;
    const std::int32_t vorgang = art == VorgangsArtRechnung ? z.RechnungsID : z.GutschriftsID;
    if (!ZahlungsPositionLoeschbar(dm->Transaktion, vorgang, art, true, z.BetragArt))
        return;
    // Cleared so that only the check below can set it for this deletion; a value loaded earlier
    // would suppress the question before deleting.
    dm->pub_GiltAlsBezahltOptionIgnorieren = false;
    // 3 stops the deletion. 2 sets the flag, and the user is then not asked a second time before
    // the lines go.
    const std::uint8_t bedingung = ZahlungsbedingungBeimLoeschenPruefen(dm->Transaktion, vorgang, z.Zahlungsbedingung, art);
    if (bedingung == 3)
        return;
    if (bedingung == 2)
        dm->pub_GiltAlsBezahltOptionIgnorieren = true;
    // A payment that is being edited elsewhere is not touched; the user is told and nothing has
    // been deleted yet.
    if (hauptModul().DatenSatzInBearbeitung(dm->Transaktion, QStringLiteral("MOV_PAYMENTS"), z.ZahlungsID, false, false) != 0) {
        MeldungDatensatzGesperrt(texte::FrameZahlungGesperrt, QStringLiteral("MOV_PAYMENTS"), z.ZahlungsID, false);
        return;
    }
    hauptModul().LoescheSperrDatensatz(QStringLiteral("MOV_PAYMENTS"), z.ZahlungsID);
    if (dm->pub_ExistierendePositionenZuVorgangsIDUndZahlungsIDLoeschen(vorgang, art, !dm->pub_GiltAlsBezahltOptionIgnorieren,
                                                                       z.ZahlungsID)
        != 0)
        return;
    // Reloading reads the flag as still stored; the confirmed question must reach the state write.
    const bool bedingungAufgegeben = dm->pub_GiltAlsBezahltOptionIgnorieren;
    dm->Laden();
    // Either source is enough: a flag stored as not set and a confirmed question give true, and
    // statusAnzeigen then writes it unless the document is fully paid.
    dm->pub_GiltAlsBezahltOptionIgnorieren = dm->pub_GiltAlsBezahltOptionIgnorieren || bedingungAufgegeben;
    statusAnzeigen(true);
    // Comes after the lines are gone. A result other than 0 means the header was not removed, for
    // instance because the payment also covers another document, so its assignment state is worked
    // out again.
    if (ZahlungskopfOhnePositionenLoeschen(dm->Transaktion, z.ZahlungsID) != 0)
        ZuordnungsStatusZahlungAktualisieren(dm->Transaktion, z.ZahlungsID);
    dm->pub_ZuordnungsvorgangFuerZahlungenFuellen(priv_ZuordnungsvorgangFuerZahlungen);
    if (dm->pub_VorgangsdruckAktualisierungsEvent)
        dm->pub_VorgangsdruckAktualisierungsEvent(nullptr, dm->pub_ZahlungsStatus);
}

// ---------------------------------------------------------------- entry points

void ZahlungenZuVorgangFrameErzeugen(TFR_ZahlungenZuVorgangVerwaltenDM *&DatenModul, TFR_ZahlungenZuVorgangVerwalten01 *&Frame,
                                     db::FbTransaction *Transaktion, QWidget *Parent, std::int32_t VorgangsID,
                                     TVorgangsArt VorgangsArt, bool AufrufAusDerVorgangsmaske, bool Schreibschutz, bool)
{
    // The module is created in every case and belongs to the caller, even when no frame follows
    // because the kind is unsupported or the document was not found. A read-only transaction
    // write-protects the page, whatever the caller asked for.
    DatenModul = new TFR_ZahlungenZuVorgangVerwaltenDM(Transaktion, VorgangsArt, VorgangsID, AufrufAusDerVorgangsmaske,
                                                      Schreibschutz || (Transaktion && Transaktion->options().readOnly));
    if (VorgangsArt != VorgangsArtRechnung && VorgangsArt != VorgangsArtGutschrift)
        return;
    if (!DatenModul->Laden()) {
        MeldungHinweis(texte::FrameNichtGefunden.arg(VorgangsArt == VorgangsArtRechnung ? texte::FrameKeineRechnung : texte::FrameKeineGutschrift)
                           .arg(VorgangsID));
        return;
    }
    // Pass in a null pointer to get a frame; one that is already there is left as it is and not
    // tied to the new module.
    if (!Frame) {
        Frame = new TFR_ZahlungenZuVorgangVerwalten01(DatenModul, Parent);
        Frame->AktualisierenNachCreate();
        if (Parent) {
            // A layout constructed with the widget as its parent installs itself there, so the
            // next step finds it.
            if (!Parent->layout())
                new QVBoxLayout(Parent);
            Parent->layout()->addWidget(Frame);
        }
    }
}

// The frame reloads its module itself; the module is loaded directly only when there is no frame
// to redraw.
void ZahlungenZuVorgangFrameAktualisieren(TFR_ZahlungenZuVorgangVerwaltenDM *DatenModul, TFR_ZahlungenZuVorgangVerwalten01 *Frame)
{
    if (Frame)
        Frame->FrameAktualisieren();
    else if (DatenModul)
        DatenModul->Laden();
}

void ZahlungenZuVorgangFrameFreigeben(TFR_ZahlungenZuVorgangVerwaltenDM *&DatenModul, TFR_ZahlungenZuVorgangVerwalten01 *&Frame, int)
{
    // The frame goes first because it holds a plain pointer to the module. Both pointers are
    // cleared, so a second call does nothing. This is for a module without a parent; one that
    // belongs to the frame is already deleted with it.
    delete Frame;
    Frame = nullptr;
    delete DatenModul;
    DatenModul = nullptr;
}

QWidget *ZahlungsSeiteFuerEditorErzeugen(db::FbTransaction *Transaktion, QWidget *Seite, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                                         bool Schreibschutz, std::function<void(std::uint8_t)> Status)
{
    TFR_ZahlungenZuVorgangVerwaltenDM *dm = nullptr;
    TFR_ZahlungenZuVorgangVerwalten01 *frame = nullptr;
    ZahlungenZuVorgangFrameErzeugen(dm, frame, Transaktion, Seite, VorgangsID, VorgangsArt, true, Schreibschutz, false);
    if (!frame) {
        // No frame means no owner for the module, so it is freed here and the caller just gets
        // null.
        delete dm;
        return nullptr;
    }
    // From here on the frame owns the module. The editor keeps only the widget, and deleting that
    // frees both.
    dm->setParent(frame);
    // Status is copied into the callback, so it outlives this call; an empty function is allowed
    // and simply ignored. It fires after a booking, an offset or a deletion, not on a plain
    // refresh.
    dm->pub_VorgangsdruckAktualisierungsEvent = [Status](QObject *, std::uint8_t z) {
        if (Status)
            Status(z);
    };
    return frame;
}

void ZahlungsSeiteFuerEditorAktualisieren(QWidget *Frame)
{
    // The cast gives null for a null pointer or a different widget, so the editor may pass on
    // whatever it got when the page was created.
    if (auto *f = qobject_cast<TFR_ZahlungenZuVorgangVerwalten01 *>(Frame))
        f->FrameAktualisieren();
}

} // namespace ferolt::payments
