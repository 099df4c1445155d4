/*
 * Opens one stored dunning letter for editing, recomputes its amounts and saves or discards it.
 * Bearbeiten settles the write lock, loads the row with its invoice and payments, and builds the
 * frame when a host is given. A recomputation reads the row's fields, passes plain numbers to two
 * free functions and writes the results back into the same row without posting it. Speichern posts
 * that row and commits only a transaction the module owns. Abbrechen rolls such a transaction
 * back, and otherwise relies on the copy made at opening.
 */
#include "uFR_MahnungBearbeitenFrameDM.h"

#include "uFR_MahnungBearbeitenFrame01.h"
#include "uUN_Mahnungen.h"
#include "uUN_MahnungsVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "documents/processing/DocumentRemarks.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QWidget>

namespace ferolt::dunning {

namespace {

constexpr TVorgangsArt ArtMahnung = 5;


// Rounds to cents, so 12.346 becomes 12.35. Fees and interest pass through here before they are
// added, which keeps the total equal to the amounts shown beside it.
double KRMahnung(double v) { return documents::KaufmaennischRunden(-2, v); }

db::FbConnection *verbindungMahnung()
{
    // Without a main data module the result is null, and the constructor passes it on to its query
    // as it is.
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    return dm ? &dm->IB_ConnectionMain : nullptr;
}

} // namespace

// Settles the interest alone and leaves the adding up to MahnungsSummenBerechnen, so a fresh
// interest and a stored one share the same rounding. With ZinsAktiv false the interest is 0 and
// neither the rate nor the dates matter.
TMahnungsBetraege MahnungsBetraegeBerechnen(double Rechnungsbetrag, double Bezahlt, double Gebuehr, double FruehereGebuehren,
                                            bool ZinsAktiv, float Zinssatz, const QDateTime &FaelligAm, const QDateTime &Jetzt)
{
    // Interest runs on what is open only: paid money earns none.
    const double zins = ZinsAktiv ? VerzugszinsBerechnen(Rechnungsbetrag - Bezahlt, Zinssatz, FaelligAm, Jetzt) : 0.0;
    return MahnungsSummenBerechnen(Rechnungsbetrag, Bezahlt, Gebuehr, FruehereGebuehren, zins);
}

TMahnungsBetraege MahnungsSummenBerechnen(double Rechnungsbetrag, double Bezahlt, double Gebuehr, double FruehereGebuehren, double Zins)
{
    TMahnungsBetraege b;
    b.Zins = KRMahnung(Zins);
    // Payments lower NochZuZahlen but not Gesamt. Invoice 1000, paid 400, fee 5, earlier fees 2.50
    // and interest 10 give Gesamt 1017.50 and NochZuZahlen 617.50.
    b.Gesamt = KRMahnung(Rechnungsbetrag + KRMahnung(Gebuehr) + KRMahnung(FruehereGebuehren) + b.Zins);
    b.NochZuZahlen = KRMahnung(b.Gesamt - Bezahlt);
    return b;
}

TFR_MahnungBearbeitenFrameDM::TFR_MahnungBearbeitenFrameDM(QObject *parent)
    : HeadDocumentModule(ArtMahnung, parent)
{
    // The invoice's details are read in the module's own snapshot, as the editor opened them.
    m_rechnung = std::make_unique<db::FbQuery>(verbindungMahnung());
    // INVOICE_DATE and PAYDAYS feed RechnungFaelligAm, and TOTALGROSS_REDUCED_LC is the base of
    // the recomputation, so these columns must stay in the select.
    m_rechnung->sql() << QStringLiteral("select ID, INVOICENO, INVOICE_DATE, TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, CURRENCY,")
                      << QStringLiteral("  PAYMENT_CONDITIONID, PAYDAYS from MOV_INVOICES where (ID = :ID)");
    DatenmengeRegistrieren(m_rechnung.get(), false);
    setObjectName(QStringLiteral("FR_MahnungBearbeitenFrameDM"));
}

// m_frame is a QPointer: if the host has already destroyed the frame, it holds null and the delete
// does nothing.
TFR_MahnungBearbeitenFrameDM::~TFR_MahnungBearbeitenFrameDM()
{
    // The frame goes first: its controls still point at the datasets.
    delete m_frame.data();
}

// Null when the letter was opened without a host or the frame is gone already, so callers have to
// test the result.
processing::DocumentEditingFrame *TFR_MahnungBearbeitenFrameDM::Frame() const
{
    return qobject_cast<TFR_MahnungBearbeitenFrame01 *>(m_frame.data());
}

std::int8_t TFR_MahnungBearbeitenFrameDM::Bearbeiten(const processing::BearbeitenOptionen &Optionen)
{
    NeuAnlage = false;
    VorgangsStatus = documents::vsNormal;
    ZuVerwendendeSprache = spDeutsch;
    EigeneAenderungen eigene(*this);
    TransaktionBinden(Optionen.Transaktion);

    // -2 gives up before any dataset is opened, and 1 continues read-only. In the read-only case
    // Bearbeiten still returns 0.
    const std::int8_t sperre = SperrEntscheidung(Optionen, QStringLiteral("MOV_DUNNINGS"),
                                                 [&] { return HoleMahnungsInfoText(Optionen.BearbeitungsID); });
    if (sperre == -2)
        return -2;
    if (sperre == 1)
        SchreibschutzAktivieren();

    Bearbeitung = true;
    DatensatzID = Optionen.BearbeitungsID;
    // Read before the head row can be edited, so the copy holds the stored state that Abbrechen
    // may put back.
    m_kopie = std::make_unique<TMahnungsVorgang>(ZuVerwendendeTransaktion);
    m_kopie->HoleDaten(Optionen.BearbeitungsID);
    InstanzenIndex = Optionen.ListenIndex;
    EindeutigeFrameNummer = Optionen.EindeutigeNummer;

    m_kopf->param(QStringLiteral("ID")).setInteger(Optionen.BearbeitungsID);
    m_kopf->open();
    NummerZumVorgangLaden(Optionen.BearbeitungsID);
    // The clerk and the invoice are found through USERID and INVOICEID of the head row, so the
    // head must be open before either of them.
    m_sachbearbeiter->param(QStringLiteral("ID")).setInteger(m_kopf->field(QStringLiteral("USERID")).asInteger());
    m_sachbearbeiter->open();
    m_rechnung->param(QStringLiteral("ID")).setInteger(m_kopf->field(QStringLiteral("INVOICEID")).asInteger());
    m_rechnung->open();
    // The invoice's details: what its payments leave open of it, as the letter reckons it; this
    // letter's fee and interest are no part of it.
    TPreis bezahlt;
    // Without an invoice row nothing is looked up and the open amount is 0. With a reduced gross
    // of 1000 and payments of 400 it is 600.
    if (!m_rechnung->eof())
        payments::HoleBereitsGezahltenBetragZuRechnung(ZuVerwendendeTransaktion, m_rechnung->field(QStringLiteral("ID")).asInteger(), bezahlt);
    m_rechnungOffen =
        m_rechnung->eof() ? 0.0 : KRMahnung(m_rechnung->field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble() - bezahlt.Eigenwaehrung);
    // Replaces the German default set at the start. It needs CONTACTID and therefore the open head
    // row.
    ZuVerwendendeSprache = contacts::HoleVorlagenSprache(ZuVerwendendeTransaktion, m_kopf->field(QStringLiteral("CONTACTID")).asInteger());
    // The notes table is named per letter: the prefix of this document kind followed by the
    // letter's ID.
    m_anmerkungen->TabelleBenennen(documents::VorgangsArtTraits(ArtMahnung)->AnmerkungsTabellenPraefix + QString::number(DatensatzID));
    m_anmerkungen->HinweiseAnzeigen(false);
    pub_KontaktBzwProduktAnmerkungenLaden();
    m_anmerkungen->HinweiseAnzeigen(true);

    if (Optionen.EingebettetIn) {
        auto *frame = new TFR_MahnungBearbeitenFrame01(Optionen.EingebettetIn, *this);
        frame->setObjectName(QStringLiteral("FR_MahnungBearbeitenFrame%1").arg(Optionen.EindeutigeNummer));
        // Stored before AktualisierenNachCreate runs, so code reached from there already gets this
        // frame from Frame().
        m_frame = frame;
        frame->AktualisierenNachCreate();
    }
    m_tabTitel = processing::DokumentTabTitel(documents::VorgangsArtTraits(ArtMahnung)->Texte.TabTitel,
                                              m_kopf->field(QStringLiteral("NAME1")).asString());
    if (Optionen.EingebettetIn)
        Optionen.EingebettetIn->setWindowTitle(m_tabTitel);
    // A change to any field of the head is reported, whatever its name. Connecting only now keeps
    // the loading above from being reported this way, and the flag then starts out false.
    connect(m_kopf.get(), &db::DataSet::fieldChanged, this, [this](const QString &) { AenderungMelden(); });
    DatenWurdenGeaendert = false;
    return 0;
}

QDateTime TFR_MahnungBearbeitenFrameDM::RechnungFaelligAm() const
{
    if (!m_rechnung->isOpen() || m_rechnung->eof())
        return {};
    // The invoice date is a typed timestamp; it is never parsed from text.
    const QDateTime datum = m_rechnung->field(QStringLiteral("INVOICE_DATE")).asDateTime();
    // The due date is the invoice date plus the payment days: 10 March with 14 days gives 24
    // March. A missing invoice or an invalid date yields an invalid QDateTime.
    return datum.isValid() ? datum.addDays(m_rechnung->field(QStringLiteral("PAYDAYS")).asInteger()) : QDateTime();
}

QString TFR_MahnungBearbeitenFrameDM::DatensatzPruefung()
{
    processing::KopfPruefungEintragen(*m_kopf, m_sachbearbeiter.get());
    return {};
}

void TFR_MahnungBearbeitenFrameDM::VerzugszinsenNeuBerechnen() { betraegeNeuBerechnen(true); }

void TFR_MahnungBearbeitenFrameDM::GesamtBetragDerMahnungNeuBerechnen() { betraegeNeuBerechnen(false); }

// With ZinsNeu the interest is computed afresh up to now, otherwise the stored amount is kept and
// only the totals follow. The row is put into edit and stays there, as posting is left to
// Speichern. Read-only or empty data are left untouched.
void TFR_MahnungBearbeitenFrameDM::betraegeNeuBerechnen(bool ZinsNeu)
{
    db::DataSet &k = *m_kopf;
    if (SchreibschutzAktiv || !k.isOpen() || k.eof())
        return;
    if (!k.isEditing())
        k.edit();
    const bool rechnungDa = m_rechnung->isOpen() && !m_rechnung->eof();
    const std::int32_t rechnungsID = k.field(QStringLiteral("INVOICEID")).asInteger();
    // If the invoice row cannot be found, the gross amount stored in the letter itself stands in
    // for it.
    const double rechnung = rechnungDa ? m_rechnung->field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble()
                                       : k.field(QStringLiteral("TOTALGROSS_INVOICE_LC")).asDouble();
    TPreis bezahlt;
    if (rechnungsID > 0)
        payments::HoleBereitsGezahltenBetragZuRechnung(ZuVerwendendeTransaktion, rechnungsID, bezahlt);
    // The fees of the lower levels stay owed with this letter.
    double frueher = 0;
    TMahnungsListe andere;
    // For a letter of level 3, other letters of level 1 with no fee and level 2 with a fee of 5
    // add 5. Letters of the same or a higher level add nothing, and a failed lookup leaves the sum
    // at 0.
    if (rechnungsID > 0 && HoleAndereMahnungenZuRechnung(ZuVerwendendeTransaktion, DatensatzID, rechnungsID, andere) == 0)
        for (const MahnungsItem &m : andere)
            if (m.Mahnstufe < k.field(QStringLiteral("DUNNING_LEVEL")).asInteger())
                frueher += m.Mahngebuehr.Eigenwaehrung;
    // Without the invoice row there is no due date to count from, so the interest becomes 0 even
    // if the letter has it switched on.
    const bool zinsAktiv = k.field(QStringLiteral("DEFAULT_INTEREST_ACTIVE")).asInteger() != 0 && rechnungDa;
    const double gebuehr = k.field(QStringLiteral("DUNNING_FEE_LC")).asDouble();
    // A new interest is the interest of today: its date says which day the amount covers.
    const QDateTime jetzt = MahnungsJetzt();
    const TMahnungsBetraege b =
        ZinsNeu ? MahnungsBetraegeBerechnen(rechnung, bezahlt.Eigenwaehrung, gebuehr, frueher, zinsAktiv,
                                            float(k.field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).asDouble()), RechnungFaelligAm(), jetzt)
                : MahnungsSummenBerechnen(rechnung, bezahlt.Eigenwaehrung, gebuehr, frueher,
                                          zinsAktiv ? k.field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble() : 0.0);
    if (ZinsNeu && zinsAktiv)
        k.field(QStringLiteral("DEFAULT_INTEREST_DATE")).setDateTime(jetzt);
    // Must be read before the total is overwritten below, because the difference carries the net
    // amounts along.
    const double altGesamt = k.field(QStringLiteral("TOTALGROSS_LC")).asDouble();
    const double differenz = b.Gesamt - altGesamt;
    // Without a foreign currency both halves are the same.
    const bool fremd = k.field(QStringLiteral("CURRENCY")).asInteger() > 0;
    // A missing, zero or negative rate counts as 1, so the foreign half is never wiped out by the
    // multiplication.
    const double kurs = fremd && k.field(QStringLiteral("EXCHANGERATE")).asDouble() > 0 ? k.field(QStringLiteral("EXCHANGERATE")).asDouble() : 1.0;
    // Writes both halves of an amount: 100 at a rate of 1.1 is stored as 100 in _LC and 110 in
    // _FC.
    const auto paar = [&](const char *basis, double lc) {
        k.field(QLatin1String(basis) + QStringLiteral("_LC")).setDouble(lc);
        k.field(QLatin1String(basis) + QStringLiteral("_FC")).setDouble(fremd ? KRMahnung(lc * kurs) : lc);
    };
    paar("DEFAULT_INTEREST_AMOUNT", b.Zins);
    if (!rechnungDa)
        k.field(QStringLiteral("DEFAULT_INTEREST_DATE")).clear();
    paar("TOTALGROSS", b.Gesamt);
    paar("TOTALGROSS_REDUCED", b.Gesamt);
    paar("TOTALGROSS_TRADE_REDUCED", b.Gesamt);
    // Net and zero-rated net are shifted by the change of the total instead of being computed
    // anew, so the invoice's own tax share stays as it was. A total rising from 1005 to 1015 adds
    // 10 to each. Running again with unchanged input gives a difference of 0, so nothing piles up.
    paar("TOTALNET", KRMahnung(k.field(QStringLiteral("TOTALNET_LC")).asDouble() + differenz));
    paar("VAT0_AMOUNT_NET", KRMahnung(k.field(QStringLiteral("VAT0_AMOUNT_NET_LC")).asDouble() + differenz));
    // The one total that takes the payments into account; the gross fields above hold the full
    // sum.
    paar("TOTALGROSS_DEPOSIT_REDUCED", b.NochZuZahlen);
    // The fee is entered in the own currency; this rounds it and brings the foreign half into
    // line.
    paar("DUNNING_FEE", KRMahnung(k.field(QStringLiteral("DUNNING_FEE_LC")).asDouble()));
}

std::int8_t TFR_MahnungBearbeitenFrameDM::Speichern(bool AutoSpeicherungVorAusgabe)
{
    // Once a save before an output has set this flag, a later ordinary save does not clear it.
    if (!pub_AutoSpeicherungVorAusgabeDurchgefuehrt)
        pub_AutoSpeicherungVorAusgabeDurchgefuehrt = AutoSpeicherungVorAusgabe;
    if (SchreibschutzAktiv)
        return 0;
    processing::DocumentEditingFrame *f = Frame();
    if (f)
        f->EditValueChangedEventsEntfernen();
    // Puts the frame's change events back on every way out, including the early returns with an
    // error code.
    struct Wieder
    {
        processing::DocumentEditingFrame *f;
        ~Wieder()
        {
            if (f)
                f->EditValueChangedEventsSetzen();
        }
    } wieder{f};
    EigeneAenderungen eigene(*this);
    DatensatzPruefung();
    if (m_kopf->field(QStringLiteral("NAME1")).asString().trimmed().isEmpty())
        return -3;
    if (!TexteFuerSpeichernPassen())
        return SpeichernTextZuLang;
    // A number another workstation took meanwhile makes the next one; no free number, or a
    // post that fails otherwise (reported by the checked post after the number is recorded), is
    // a result: the row stays in edit and nothing counts as saved.
    if (KopfMitFreierNummerPosten() < 0)
        return -4;
    NummerAlsVerwendetSpeichern(DatensatzID);
    // Recording the number may leave the row in edit again, hence the second, conditional post.
    if (m_kopf->isEditing() && DatensatzPostenMitWiederholung(m_kopf.get(), m_traits->Texte.KopfSpeichernFehler, true) != 0)
        return -4;
    // Runs after the number is settled, because DUNNINGNO goes into the texts and may have changed
    // while a free number was sought. The replaced texts then need a post of their own.
    TextvariablenImVorgangskopfErsetzen();
    if (m_kopf->isEditing() && DatensatzPostenMitWiederholung(m_kopf.get(), m_traits->Texte.KopfSpeichernFehler, true) != 0)
        return -4;
    // commitRetaining makes the save permanent while the open datasets keep their transaction
    // context. A transaction handed in by the caller is left for the caller to commit.
    if (ZuVerwendendeTransaktion && ZuVerwendendeTransaktion == EigeneTransaktion() && ZuVerwendendeTransaktion->isActive())
        ZuVerwendendeTransaktion->commitRetaining();
    DatenWurdenGeaendert = false;
    return 0;
}

void TFR_MahnungBearbeitenFrameDM::TextvariablenImVorgangskopfErsetzen()
{
    if (SchreibschutzAktiv)
        return;
    EigeneAenderungen eigene(*this);
    processing::KopfTextvariablenErsetzen(*m_kopf, ArtMahnung, {QStringLiteral("LEADIN_TEXT_L"), QStringLiteral("LEADOUT_TEXT_L")},
                                          m_kopf->isOpen() ? m_kopf->field(QStringLiteral("DUNNINGNO")).asString() : QString());
}

std::int8_t TFR_MahnungBearbeitenFrameDM::Abbrechen(bool GespeicherteVersionWiederherstellen)
{
    if (processing::DocumentEditingFrame *f = Frame())
        f->EditValueChangedEventsEntfernen();
    EigeneAenderungen eigene(*this);
    if (m_kopf->isOpen() && m_kopf->isEditing())
        m_kopf->cancel();
    // A rollback discards everything since the last commit in the module's own transaction. In a
    // caller's transaction it would also undo the caller's work, so there only the copy is
    // restored, and only if this was asked for and the letter is writable.
    if (ZuVerwendendeTransaktion && ZuVerwendendeTransaktion == EigeneTransaktion()) {
        if (ZuVerwendendeTransaktion->isActive())
            ZuVerwendendeTransaktion->rollback();
    } else if (GespeicherteVersionWiederherstellen && !SchreibschutzAktiv && m_kopie) {
        m_kopie->GespeicherteVersionWiederherstellen();
    }
    DatenWurdenGeaendert = false;
    return 0;
}

void MahnungsBearbeitungRegistrieren()
{
    // Each call of the factory builds a new module, so letters open at the same time do not share
    // datasets or frames.
    processing::setDocumentEditingModuleFactory(ArtMahnung, [] { return std::make_unique<TFR_MahnungBearbeitenFrameDM>(); });
}

} // namespace ferolt::dunning
