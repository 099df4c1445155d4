/*
 * Keeps the state behind a document preview and decides what an output leaves behind in the
 * database. The host binds its transaction, if it has one, and hands over kind, ID, list and flags
 * in one call; titles and invoice limit are then worked out from these. The lock state is read
 * through Transaktion(), while the single write, made when an output is reported, does not use it
 * and happens just when no host handler took the event. Kinds without a head table are passed over
 * both in the lock check and in the write.
 */
#include "uFR_VorgangsVorschauAnzeigenDM.h"

#include "DruckTabelle.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbTransaction.h"
#include "reporting/documentstore/VorgangsAuswahlListe.h"

namespace ferolt::reporting {

namespace {

// Empty for a kind above 8 or one without traits; both callers take the empty name as "no table"
// and stop before any SQL is built.
QString kopfTabelle(TVorgangsArt art)
{
    const documents::DocumentKindTraits *t = art <= 8 ? documents::VorgangsArtTraits(documents::TVorgangsArt(art)) : nullptr;
    return t ? t->VorgangsKopfTabelle : QString();
}

} // namespace

TFR_VorgangsVorschauAnzeigenDM::TFR_VorgangsVorschauAnzeigenDM()
    : m_liste(std::make_unique<TVorgangsAuswahlTabelle>(QStringLiteral("VorgangsListe")))
{
    setObjectName(QStringLiteral("FR_VorgangsVorschauAnzeigenDM"));
    if (TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance()) {
        db::TransactionOptions o;
        // Read committed lets a later query see what other workstations have committed meanwhile,
        // although this transaction may stay open for as long as the module lives.
        o.isolation = db::Isolation::ReadCommitted;
        o.readOnly = true;
        m_eigene = std::make_unique<db::FbTransaction>(&haupt->IB_ConnectionMain, o);
        m_eigene->setObjectName(QStringLiteral("IB_TransactionVorgangsVorschauAnzeigen"));
    }
}

TFR_VorgangsVorschauAnzeigenDM::~TFR_VorgangsVorschauAnzeigenDM()
{
    // An exception that leaves a destructor ends the program, so a commit that fails, say on a
    // lost connection, is swallowed here.
    if (m_eigene && m_eigene->isActive()) {
        try {
            m_eigene->commit();
        } catch (...) {
        }
    }
}

// Just the pointer is kept, not ownership: the host's transaction must outlive its use here, or be
// replaced by binding none.
void TFR_VorgangsVorschauAnzeigenDM::TransaktionBinden(db::FbTransaction *Transaktion) { m_uebergeben = Transaktion; }

db::FbTransaction *TFR_VorgangsVorschauAnzeigenDM::Transaktion()
{
    if (m_uebergeben)
        return m_uebergeben;
    // The module's own transaction starts at the first request, not in the constructor. Without a
    // main data module at construction there is none, and the result is null.
    if (m_eigene && !m_eigene->isActive())
        m_eigene->start();
    return m_eigene.get();
}

void TFR_VorgangsVorschauAnzeigenDM::ZustandSetzen(TVorgangsArt Art, std::int32_t ID, const TVorschauVorgangsListe &Liste, bool Gemischt,
                                                   bool Bearbeitungsspalte, bool AusgabeNichtMoeglich)
{
    ZuVerwendendeVorgangsArt = Art;
    UebergebeneVorgangsID = ID;
    GemischteVorgangsAnsicht = Gemischt;
    AnzahlVorgaenge = int(Liste.size());
    SollBearbeitungsSpalteAngezeigtWerden = Bearbeitungsspalte;
    IstInDerVorschauListeEinProformaVorgangEnthalten = false;
    // One invoice or credit note (kinds 3 and 4) anywhere in the list is enough; an empty list
    // leaves the flag off.
    for (const TVorschauVorgaenge &v : Liste)
        IstInDerVorschauListeEinProformaVorgangEnthalten = IstInDerVorschauListeEinProformaVorgangEnthalten || v.Art == 3 || v.Art == 4;
    pub_RechnungslimitOptionenSetzen(Liste, ID);
    pub_AusgabeWegenLeererVorgaengeNichtMoeglich = AusgabeNichtMoeglich;
}

void TFR_VorgangsVorschauAnzeigenDM::pub_RechnungslimitOptionenSetzen(const TVorschauVorgangsListe &AktuelleListe, std::int32_t VorgangsID)
{
    pub_RechnungslimitHinweisAnzeigen = true;
    pub_RechnungslimitBetrag = 0;
    // Kind and ID must both match, as a mixed list can hold another kind under the same number.
    // With ID 12 shown, an entry of kind 1 and ID 12 is skipped and the defaults stay unless one
    // of kind 3 and ID 12 follows.
    for (const TVorschauVorgaenge &v : AktuelleListe)
        if (v.Art == 3 && v.ID == VorgangsID) {
            pub_RechnungslimitHinweisAnzeigen = v.RechnungslimitHinweisAnzeigen;
            pub_RechnungslimitBetrag = v.RechnungslimitBetrag;
            return;
        }
}

QString TFR_VorgangsVorschauAnzeigenDM::AuswahlTitel() const
{
    // A kind above 8 has no wording of its own and gets that of the mixed view.
    const bool gemischt = GemischteVorgangsAnsicht || ZuVerwendendeVorgangsArt > 8;
    if (!gemischt && ZuVerwendendeVorgangsArt == 6)
        return QStringLiteral("Wählen Sie hier den Vorgang aus, den Sie anzeigen möchten.");
    const TVorgangsAuswahlWortlaut &w = VorgangsAuswahlWortlaut(ZuVerwendendeVorgangsArt, gemischt);
    return QStringLiteral("Wählen Sie hier %1 aus, %2 Sie anzeigen möchten.").arg(QString::fromUtf8(w.Objekt), QString::fromUtf8(w.Artikel));
}

QString TFR_VorgangsVorschauAnzeigenDM::NummernSpaltenTitel() const
{
    return QString::fromUtf8(VorgangsAuswahlWortlaut(ZuVerwendendeVorgangsArt, GemischteVorgangsAnsicht).Nummer);
}

bool TFR_VorgangsVorschauAnzeigenDM::VorgangGesperrt(TVorgangsArt Art, std::int32_t ID)
{
    const QString tabelle = kopfTabelle(Art);
    if (tabelle.isEmpty() || !TFO_HauptdatenModulDM::instance())
        return false;
    bool gesperrt = false;
    // Any other value and a missing row count as not locked.
    detail::Lesen::zeile(Transaktion(), QStringLiteral("LOCKED"), tabelle, ID,
                         [&](db::DataSet &d) { gesperrt = d.field(QStringLiteral("LOCKED")).asString() == QLatin1String("-1"); });
    return gesperrt;
}

void TFR_VorgangsVorschauAnzeigenDM::VorlagenGewechselt(TVorgangsArt Art, std::int32_t ID, std::int32_t VorlagenID,
                                                        std::int32_t BriefpapierID)
{
    if (ZeileVorlagenSchreiben)
        ZeileVorlagenSchreiben(VorlagenID, BriefpapierID);
    if (VorlagenWechselEvent)
        VorlagenWechselEvent(this, Art, ID, VorlagenID, BriefpapierID);
}

void TFR_VorgangsVorschauAnzeigenDM::VorgangAusgegeben(QObject *Sender, TVorgangsArt Art, std::int32_t ID, std::int32_t BriefpapierID,
                                                       std::int32_t VorlagenID, bool Ausgegeben, bool Proforma)
{
    // A host handler replaces the write below completely. Letterhead comes before template here,
    // the reverse of VorlagenGewechselt; both are plain integers, so the compiler does not notice
    // a swap.
    if (VorgangSperrEvent) {
        VorgangSperrEvent(Sender, Art, ID, BriefpapierID, VorlagenID, Ausgegeben, Proforma);
        return;
    }
    const QString tabelle = kopfTabelle(Art);
    if (!Sender || ID <= 0 || tabelle.isEmpty())
        return;
    // Quotes, orders, delivery notes, purchase orders and price requests lock on every output;
    // invoices and credit notes not as pro forma. Dunning letters and letters have the columns
    // too, so they count as output from here the same way.
    const bool sperren = Ausgegeben && !((Art == 3 || Art == 4) && Proforma);
    // Letterhead 5 and template 12 give "LASTPRINTLAYOUTID = 5, LASTPRINTTEMPLATEID = 12". A
    // finished invoice adds ", LOCKED = -1", the value VorgangGesperrt looks for; a pro forma one
    // does not.
    QString setzen = QStringLiteral("LASTPRINTLAYOUTID = %1, LASTPRINTTEMPLATEID = %2").arg(BriefpapierID).arg(VorlagenID);
    if (sperren)
        setzen += QStringLiteral(", LOCKED = -1");
    // A row another user holds stays as it is; the lock message names it by its number.
    try {
        // No transaction is handed over: the module's own is read-only and could not carry this
        // update.
        DatensaetzeAktualisieren(nullptr, tabelle, setzen, QStringLiteral("ID = %1").arg(ID), VorgangsNummerInSperrMeldung(Art));
    } catch (...) {
    }
}

} // namespace ferolt::reporting
