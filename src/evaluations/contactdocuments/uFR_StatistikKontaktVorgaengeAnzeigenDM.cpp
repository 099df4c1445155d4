/*
 * Loads the documents of one contact and the list of document kinds that its page shows. The
 * contact editor reaches this through the callback that KontaktVorgaengeSeiteRegistrieren
 * installs: it creates a data module, opens it for the contact and builds the page over it.
 * Oeffnen stores the contact, runs the customer or supplier query and then has pub_MemTableFuellen
 * count each kind and sort it by the user's rights into visible rows or hidden names. Both queries
 * and the counts share the module's transaction, which stays open until Schliessen.
 */
#include "uFR_StatistikKontaktVorgaengeAnzeigenDM.h"
#include "uFR_StatistikKontaktVorgaengeAnzeigen01.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"
#include "evaluations/uFO_ListenUndAuswertungenDM.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QLayout>

namespace ferolt::contactdocuments {

namespace {

// A row's position equals its Typ, and the same number is cast to documents::TVorgangsArt and
// indexes VorgangsArtNamen. Reordering rows would check the rights of one kind against the count
// and name of another.
const TKontaktVorgangsArt kArten[9] = {
    {0, "xAngebote_ListeAnzeigen", "xAngebote_Ausgabe", "xAngebote_VorschauAnzeigen", daAngebote},
    {1, "xAuftraege_ListeAnzeigen", "xAuftraege_Ausgabe", "xAuftraege_VorschauAnzeigen", daAuftraege},
    {2, "xLieferscheine_ListeAnzeigen", "xLieferscheine_Ausgabe", "xLieferscheine_VorschauAnzeigen", daLieferscheine},
    {3, "xRechnungen_ListeAnzeigen", "xRechnungen_Ausgabe", "xRechnungen_VorschauAnzeigen", daRechnungen},
    {4, "xGutschriften_ListeAnzeigen", "xGutschriften_Ausgabe", "xGutschriften_VorschauAnzeigen", daGutschriften},
    {5, "xMahnungen_ListeAnzeigen", "xMahnungen_Ausgabe", "xMahnungen_VorschauAnzeigen", daMahnungen},
    {6, "xBriefe_ListeAnzeigen", "xBriefe_Ausgabe", "xBriefe_VorschauAnzeigen", daBriefe},
    {7, "xBestellungen_ListeAnzeigen", "xBestellungen_Ausgabe", "xBestellungen_VorschauAnzeigen", daBestellungen},
    {8, "xPreisanfragen_ListeAnzeigen", "xPreisanfragen_Ausgabe", "xPreisanfragen_VorschauAnzeigen", daPreisanfragen},
};

} // namespace

// A number outside 0 to 8 falls back to row 0, so -1 and 9 both give the xAngebote row.
const TKontaktVorgangsArt &KontaktVorgangsArt(int typ) { return kArten[typ < 0 || typ > 8 ? 0 : typ]; }

bool RechtErteilt(const char *recht)
{
    // Without an installed callback the right counts as not granted.
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    return erteilt && erteilt(QLatin1String(recht));
}

TFR_StatistikKontaktVorgaengeAnzeigenDM::TFR_StatistikKontaktVorgaengeAnzeigenDM(QObject *parent)
    : QObject(parent)
{
    db::FbConnection *verbindung = companycontext::active(nullptr).connection;
    db::TransactionOptions o;
    // Read committed lets a later count in the same open transaction see what others have
    // committed meanwhile.
    o.isolation = db::Isolation::ReadCommitted;
    IB_TransactionStatistikKontaktVorgaengeAnzeigen = std::make_unique<db::FbTransaction>(verbindung, o);
    IBOQueryStatistikKundenVorgaengeAnzeigen =
        std::make_unique<db::FbQuery>(verbindung, IB_TransactionStatistikKontaktVorgaengeAnzeigen.get());
    IBOQueryStatistikLieferantenVorgaengeAnzeigen =
        std::make_unique<db::FbQuery>(verbindung, IB_TransactionStatistikKontaktVorgaengeAnzeigen.get());
}

// Closes while all members still exist; the queries are then destroyed before the transaction,
// being declared after it.
TFR_StatistikKontaktVorgaengeAnzeigenDM::~TFR_StatistikKontaktVorgaengeAnzeigenDM() { Schliessen(); }

void TFR_StatistikKontaktVorgaengeAnzeigenDM::Schliessen()
{
    IBOQueryStatistikKundenVorgaengeAnzeigen->close();
    IBOQueryStatistikLieferantenVorgaengeAnzeigen->close();
    // The check covers a module that is destroyed without Oeffnen having started the transaction.
    if (IB_TransactionStatistikKontaktVorgaengeAnzeigen->isActive())
        IB_TransactionStatistikKontaktVorgaengeAnzeigen->rollback();
}

void TFR_StatistikKontaktVorgaengeAnzeigenDM::Oeffnen(TKontaktTyp KontaktTyp, std::int32_t KontaktID)
{
    // Reset here because pub_MemTableFuellen only switches the legend flags on.
    pub_ZahlungsstatusLegendeAnzeigen = false;
    pub_LieferstatusLegendeAnzeigen = false;
    pub_ZuVerwendenderKontaktTyp = KontaktTyp;
    pub_ZuVerwendendeKontaktID = KontaktID;
    pub_AufgrundVonBenutzerrechtenAusgeblendeteVorgaenge.clear();
    db::FbTransaction *t = IB_TransactionStatistikKontaktVorgaengeAnzeigen.get();
    if (!t->isActive())
        t->start();
    // Any type other than ktLieferanten reads through the customer query.
    pub_ZuVerwendendeQuery = KontaktTyp == ktLieferanten ? IBOQueryStatistikLieferantenVorgaengeAnzeigen.get()
                                                         : IBOQueryStatistikKundenVorgaengeAnzeigen.get();
    // Its own error message has been shown; the page shows what the query holds.
    KontaktInstanzenErmitteln(t, *pub_ZuVerwendendeQuery, KontaktTyp == ktLieferanten ? 2 : 1, KontaktID);
    // KontaktInstanzenErmitteln returns before binding the transaction when the ID is below 1.
    pub_ZuVerwendendeQuery->setTransaction(t);
    pub_MemTableFuellen();
}

void TFR_StatistikKontaktVorgaengeAnzeigenDM::pub_MemTableFuellen()
{
    SQLMemTableStatistikKontaktVorgaengeMaster.clear();
    pub_AufgrundVonBenutzerrechtenAusgeblendeteVorgaenge.clear();
    db::FbTransaction *t = IB_TransactionStatistikKontaktVorgaengeAnzeigen.get();
    for (int i = 0; i <= 8; ++i) {
        // Customers have kinds 0 to 6 and suppliers 6 to 8, so kind 6 belongs to both. Any other
        // contact type gets no kinds and runs no count.
        const bool zaehlt = pub_ZuVerwendenderKontaktTyp == ktKunden ? i <= 6 : pub_ZuVerwendenderKontaktTyp == ktLieferanten && i >= 6;
        const int anzahl = zaehlt ? processing::HoleAnzahlVorgaengeZuKontakt(t, documents::TVorgangsArt(i), pub_ZuVerwendendeKontaktID) : 0;
        // Checked before the rights, so a kind without documents is not reported as hidden either.
        if (anzahl <= 0)
            continue;
        const QString name = VorgangsArtNamen[size_t(i)];
        if (RechtErteilt(kArten[i].RechtListe)) {
            // For kind 3 with 12 documents the row holds 3 and the name followed by " (12)";
            // hidden kinds are listed below without their count.
            SQLMemTableStatistikKontaktVorgaengeMaster.append({i, name + QStringLiteral(" (") + QString::number(anzahl) + QLatin1Char(')')});
            // Only a kind the user may see switches on its legend.
            if (pub_ZuVerwendenderKontaktTyp == ktKunden && (i == 3 || i == 4))
                pub_ZahlungsstatusLegendeAnzeigen = true;
            if (pub_ZuVerwendenderKontaktTyp == ktLieferanten && i == 7)
                pub_LieferstatusLegendeAnzeigen = true;
        } else {
            if (!pub_AufgrundVonBenutzerrechtenAusgeblendeteVorgaenge.isEmpty())
                pub_AufgrundVonBenutzerrechtenAusgeblendeteVorgaenge += QStringLiteral(", ");
            pub_AufgrundVonBenutzerrechtenAusgeblendeteVorgaenge += name;
        }
    }
}

QString TFR_StatistikKontaktVorgaengeAnzeigenDM::pub_ErmittleUeberschriftZuKontaktID()
{
    return contacts::HoleKontaktBezeichnung(IB_TransactionStatistikKontaktVorgaengeAnzeigen.get(), pub_ZuVerwendendeKontaktID, false,
                                            true, pub_GemeinsameKontaktdaten);
}

QWidget *KontaktVorgaengeSeiteAnzeigen(db::FbTransaction *, QWidget *TabSheet, int KontaktTyp, bool SchreibschutzAktiv,
                                       std::int32_t KontaktID)
{
    // One data module per page (two open editors do not share one); it goes with the page.
    auto *dm = new TFR_StatistikKontaktVorgaengeAnzeigenDM;
    // Opened first, so the page is built over a module that already has its query and kinds.
    dm->Oeffnen(TKontaktTyp(KontaktTyp), KontaktID);
    auto *seite = new TFR_StatistikKontaktVorgaengeAnzeigen01(*dm, TabSheet);
    // Qt deletes children in the base destructor, so the module outlives the page's own destructor
    // body.
    dm->setParent(seite);
    // Set after construction, so the page's constructor cannot read it yet.
    seite->setProperty("SchreibschutzAktiv", SchreibschutzAktiv);
    return seite;
}

void KontaktVorgaengeSeiteRegistrieren()
{
    contacts::setKontaktSeitenAnbieter(contacts::KontaktSeite::ErstellteVorgaenge,
                                       [](QWidget *parent, db::FbTransaction *t, int typ, int id, bool schreibschutz) {
                                           // The callback and the function order their parameters
                                           // differently. The ID and the write-protection flag
                                           // convert into each other implicitly, so swapping them
                                           // would still compile.
                                           return KontaktVorgaengeSeiteAnzeigen(t, parent, typ, schreibschutz, id);
                                       });
}

// The empty provider replaces the callback installed under the same page key.
void KontaktVorgaengeSeiteAbmelden() { contacts::setKontaktSeitenAnbieter(contacts::KontaktSeite::ErstellteVorgaenge, {}); }

} // namespace ferolt::contactdocuments
