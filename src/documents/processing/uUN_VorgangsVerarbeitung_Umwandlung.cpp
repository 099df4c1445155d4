// Conversions of one saved document into its successors: the options, the locks of the linked
// documents, the targets in the order of the source, the invoice-limit question, the chain
// positions, the delivery-address links, the work a list leaves to the conversion and the
// history entries.

#include "ConversionRun.h"

#include "ConversionOptionsEntry.h"
#include "uUN_VorgangsHistorie.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "documents/model/DocumentDataSets.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "documents/model/uUN_VorgangskettenVerwaltung.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/DialogSeam.h"

#include <QStringList>
#include <algorithm>
#include <set>
#include <vector>

namespace ferolt::processing {

using namespace documents;

// ---------------------------------------------------------------- shared by every run

TVorgangsUmwandlung::Lauf::~Lauf()
{
    umwandlung.vuVorgaenge.clear();
    umwandlung.GesperrteVorgaengeFreigeben();
    sanduhr.reset();
}

bool Angefordert(const TZuErzeugendeVorgaenge &z, TVorgangsArt art)
{
    switch (art) {
    case 0: return z.Angebot;
    case 1: return z.Auftrag;
    case 2: return z.Lieferschein;
    case 3: return z.Rechnung;
    case 4: return z.Gutschrift;
    case 5: return z.Mahnung;
    case 7: return z.Bestellung;
    case 8: return z.Preisanfrage;
    default: return false;
    }
}

bool ZuErzeugen(const TZuErzeugendeVorgaenge &z, TVorgangsArt art)
{
    switch (art) {
    case 0: return z.Angebot && !z.AngeboteBereitsAngelegt;
    case 1: return z.Auftrag && !z.AuftragBereitsAngelegt;
    case 2: return z.Lieferschein && !z.LieferscheinBereitsAngelegt;
    case 3: return z.Rechnung && !z.RechnungBereitsAngelegt;
    case 4: return z.Gutschrift && !z.GutschriftBereitsAngelegt;
    case 5: return z.Mahnung && !z.MahnungBereitsAngelegt;
    case 7: return z.Bestellung && !z.BestellungBereitsAngelegt;
    case 8: return z.Preisanfrage && !z.PreisanfrageBereitsAngelegt;
    default: return false;
    }
}

std::int8_t DatenUebernehmen(PositionDocument &Ziel, const PositionDocument &Quelle, TVorgangskettenPositionen &Ketten,
                             TKunde &Kunde, TLieferant &Lieferant)
{
    switch (Ziel.VorgangsArt()) {
    case 4: return Ziel.UebernehmeDatenAusVorgang(&Quelle, Ketten, nullptr, nullptr);
    case 7:
    case 8: return Ziel.UebernehmeDatenAusVorgang(&Quelle, Ketten, nullptr, &Lieferant);
    default: return Ziel.UebernehmeDatenAusVorgang(&Quelle, Ketten, &Kunde, nullptr);
    }
}

QString VorgangsBezeichnungMitNummer(const QString &NameOderKuerzel, const QString &Nummer)
{
    return NameOderKuerzel + QStringLiteral(" Nr. ") + Nummer;
}

TVorgangsUmwandlung::TVorgangsUmwandlung() = default;
TVorgangsUmwandlung::~TVorgangsUmwandlung() = default;

void TVorgangsUmwandlung::LaufVorbereiten(const TErstellteVorgangsListe &BereistGesperrteVorgaenge)
{
    vuVorgangskettenPositionen.clear();
    vuListeDerZuErzeugendenVorgaenge = TZuErzeugendeVorgaenge{};
    vuListeDerAusgewaehltenQuellVorgaenge.clear();
    vuListeDerVerknuepftenIDs.clear();
    vuBereitsGesperrteVorgaenge = BereistGesperrteVorgaenge;
    vuUmwandlungsArt = uaNurUmwandeln;
    vuAusgewaehlterKundeBeiUmwandlungAusEKVorgaengen.Initialisieren();
    vuAusgewaehlterKundeBeiUmwandlungAusEKVorgaengen.GemeinsameKontaktdaten.ID = KeinWertInteger;
    vuAusgewaehlterLieferantBeiUmwandlungAusVKVorgaengen.Initialisieren();
    vuAusgewaehlterLieferantBeiUmwandlungAusVKVorgaengen.GemeinsameKontaktdaten.ID = KeinWertInteger;
}

std::uint8_t TVorgangsUmwandlung::OptionenAbfragen()
{
    TUmwandlungsArt art = uaNurUmwandeln;
    const bool einzeln = vuVorgangsVerarbeitungsAktion == vvaVorgangUmwandeln;
    // A collective document offers the documents of its own contact.
    const DocumentKindTraits *t = einzeln ? nullptr : VorgangsArtTraits(vuZielVorgang);
    const int kontakt = t ? FeldwertLesenAlsInteger(vuTransaktion, QStringLiteral("CONTACTID"), t->VorgangsKopfTabelle,
                                                    QStringLiteral("ID=%1").arg(vuQuellID))
                          : 0;
    const std::uint8_t antwort = conversionOptionsDialog()(
        vuTransaktion, einzeln ? vuQuellID : 0, einzeln ? vuQuellVorgang : KeineVorgangsArt, kontakt, vuZielVorgang,
        vuListeDerZuErzeugendenVorgaenge, vuListeDerAusgewaehltenQuellVorgaenge, vuVorgangskettenPositionen, art,
        vuBearbeitungsOptionenNachUmwandlungAnzeigen, vuEK_VK_UmwandlungZulassen);
    if (antwort == 0)
        vuUmwandlungsArt = art;
    return antwort;
}

void TVorgangsUmwandlung::VorgangsObjekteErzeugen()
{
    std::set<TVorgangsArt> arten;
    for (TVorgangsArt art : {0, 1, 2, 3, 4, 7, 8})
        if (Angefordert(vuListeDerZuErzeugendenVorgaenge, art))
            arten.insert(art);
    for (const TVorgangsEintrag &e : vuListeDerAusgewaehltenQuellVorgaenge)
        arten.insert(e.VorgangsArt);
    // The source of a conversion and the collective document, whatever the flags say.
    arten.insert(vuQuellVorgang);
    arten.insert(vuZielVorgang);
    for (TVorgangsArt art : arten)
        if (auto objekt = VorgangsObjektErzeugen(art, vuTransaktion))
            vuVorgaenge[art] = std::move(objekt);
}

PositionDocument *TVorgangsUmwandlung::Objekt(TVorgangsArt VorgangsArt) const
{
    const auto it = vuVorgaenge.find(VorgangsArt);
    return it == vuVorgaenge.end() ? nullptr : it->second.get();
}

bool TVorgangsUmwandlung::VerknuepfteVorgaengeSperren()
{
    HoleVerknuepfteVorgaenge(vuTransaktion, vuQuellVorgang, vuQuellID, vuListeDerVerknuepftenIDs);
    for (TVorgangsEintrag &e : vuListeDerVerknuepftenIDs) {
        const bool vomAufruferGehalten =
            std::any_of(vuBereitsGesperrteVorgaenge.cbegin(), vuBereitsGesperrteVorgaenge.cend(), [&e](const TErstellterVorgang &g) {
                return g.VorgangsArt == e.VorgangsArt && g.VorgangsID == e.VorgangsID;
            });
        const DocumentKindTraits *t = VorgangsArtTraits(e.VorgangsArt);
        if (vomAufruferGehalten || !t)
            continue;
        if (editors::recordLockTest(vuTransaktion, t->VorgangsKopfTabelle, e.VorgangsID, false, false) != 0)
            return false;
        e.DatensatzGesperrt = true;
    }
    return true;
}

void TVorgangsUmwandlung::GesperrteVorgaengeFreigeben()
{
    for (TVorgangsEintrag &e : vuListeDerVerknuepftenIDs) {
        if (!e.DatensatzGesperrt)
            continue;
        e.DatensatzGesperrt = false;
        if (const DocumentKindTraits *t = VorgangsArtTraits(e.VorgangsArt))
            editors::recordLockRelease(t->VorgangsKopfTabelle, e.VorgangsID);
    }
}

std::int8_t TVorgangsUmwandlung::KettenPositionenSchreiben(const std::map<TVorgangsArt, std::int32_t> &Gespeichert)
{
    // Only links into saved targets: a link to a target that was skipped or failed would lower
    // the amounts still to be processed.
    TVorgangskettenPositionen ketten;
    for (TVorgangskettenPosition &k : vuVorgangskettenPositionen) {
        const auto it = Gespeichert.find(k.ZielVorgangsArt);
        if (it == Gespeichert.end() || k.ZielPositionsID < 1)
            continue;
        k.ZielVorgangsID = it->second;
        ketten << k;
    }
    if (ketten.isEmpty())
        return std::int8_t(255);
    TVorgangskettenVerwaltung verwaltung(vuTransaktion);
    return verwaltung.VorgangskettenPositionenSpeichern(ketten, false);
}

// ---------------------------------------------------------------- one source

namespace {

// The targets of a source in the order they are made.
std::vector<TVorgangsArt> ZielReihenfolge(TVorgangsArt quelle)
{
    switch (quelle) {
    case 0: return {1, 2, 3, 8, 7};
    case 1: return {0, 2, 3, 8, 7};
    case 2: return {0, 1, 3, 8, 7};
    case 3: return {4, 2, 1, 0, 8, 7};
    case 8: return {0, 1, 2, 3, 7};
    case 7: return {0, 1, 2, 3, 8};
    default: return {};
    }
}

// The conversion marks the target's save evaluates.
void MarkenSetzen(PositionDocument &ziel, TVorgangsArt quelle)
{
    if (quelle == 2) {
        if (auto *a = dynamic_cast<TAngebotsVorgang *>(&ziel))
            a->setLieferscheinUmwandlung(true);
        else if (auto *o = dynamic_cast<TAuftragsVorgang *>(&ziel))
            o->setLieferscheinUmwandlung(true);
        else if (auto *r = dynamic_cast<TRechnungsVorgang *>(&ziel))
            r->setLieferscheinUmwandlung(true);
    } else if (auto *l = dynamic_cast<TLieferscheinVorgang *>(&ziel)) {
        l->setLieferscheinUmwandlung(true);
    }
}

// Whether the invoice is to be made although the customer's limit is exceeded.
bool RechnungTrotzLimitAnlegen(const PositionDocument &quelle, const TRechnungsVorgang &rechnung)
{
    const QString nummer = quelle.VorgangsNummer();
    const QString limit = BetragNachGrundeinstellung(rechnung.RechnungsLimitDesKunden());
    QString zeile;
    switch (quelle.VorgangsArt()) {
    case 0:
        zeile = QStringLiteral("Wenn das Angebot Nr. %1 in eine Rechnung umgewandelt wird, dann wird das Rechnungslimit von %2 "
                               "zum Kunden \"%3\" überschritten.")
                    .arg(nummer, limit, quelle.Kontakt().Nachname);
        break;
    default: {
        // From the purchase side the customer is the one chosen for the new invoice.
        const bool einkauf = quelle.VorgangsArt() == 7 || quelle.VorgangsArt() == 8;
        zeile = QStringLiteral("Wenn der %1 Nr. %2 in eine Rechnung umgewandelt wird, dann wird das Rechnungslimit von %3 zum "
                               "Kunden %4 überschritten.")
                    .arg(quelle.Traits().Bezeichnung, nummer, limit,
                         einkauf ? rechnung.Kontakt().Nachname : quelle.Kontakt().Nachname);
        break;
    }
    }
    return FrageJaNein(zeile + QStringLiteral("\r\n") + QStringLiteral("Möchten Sie die Rechnung trotzdem anlegen?"),
                       QStringLiteral("Rechnungslimit...")) == ferolt::ui::ButtonYes;
}

// The outcome of the saves: the first failure decides; without one, 0 once something was done.
struct SpeicherErgebnis
{
    bool erledigt = false;
    int fehler = 0;
    void melden(int status)
    {
        erledigt = true;
        if (status != 0 && fehler == 0)
            fehler = status;
    }
    int wert() const { return fehler != 0 ? fehler : erledigt ? 0 : -1; }
};

} // namespace

int TVorgangsUmwandlung::VorgangUmwandeln(TVorgangsArt QuellVorgangsArt, db::FbTransaction *Transaktion,
                                          TVorgangsVerarbeitungsAktion VorgangsVerarbeitungsAktion, std::int32_t VorgangsID,
                                          TUmwandlungsArt &UmwandlungsArt, TErstellteVorgangsListe &ErstellteVorgaenge,
                                          const TErstellteVorgangsListe &BereistGesperrteVorgaenge,
                                          bool BearbeitungsOptionenNachUmwandlungAnzeigen, bool AufrufErfolgtAusUebersichtsListe)
{
    ErstellteVorgaenge.clear();
    const TUmwandlungsArt uebergebeneArt = UmwandlungsArt;
    vuTransaktion = Transaktion;
    vuVorgangsVerarbeitungsAktion = VorgangsVerarbeitungsAktion;
    vuQuellID = VorgangsID;
    vuQuellVorgang = QuellVorgangsArt;
    vuZielVorgang = KeineVorgangsArt;
    vuBearbeitungsOptionenNachUmwandlungAnzeigen = BearbeitungsOptionenNachUmwandlungAnzeigen;
    // Purchase and sales side meet only in the source's editor.
    vuEK_VK_UmwandlungZulassen = !AufrufErfolgtAusUebersichtsListe;
    LaufVorbereiten(BereistGesperrteVorgaenge);

    if (OptionenAbfragen() != 0)
        return -2;

    Lauf lauf(*this);
    VorgangsObjekteErzeugen();
    lauf.sanduhr.emplace();
    if (!VerknuepfteVorgaengeSperren())
        return -100;
    PositionDocument *quelle = Objekt(QuellVorgangsArt);
    if (!quelle || quelle->HoleDaten(VorgangsID) != 0)
        return -1;

    SpeicherErgebnis ergebnis;
    std::map<TVorgangsArt, std::int32_t> gespeichert;
    const auto gemacht = [&gespeichert](TVorgangsArt art) { return gespeichert.count(art) > 0; };
    // The targets' saves and their chain rows touch the same positions: their process
    // information is worked out once, when the chain rows are written.
    documents::ProzessInfoAmEnde prozessInfo(vuTransaktion);
    for (TVorgangsArt art : ZielReihenfolge(QuellVorgangsArt)) {
        if (!ZuErzeugen(vuListeDerZuErzeugendenVorgaenge, art))
            continue;
        PositionDocument *ziel = Objekt(art);
        if (ziel && DatenUebernehmen(*ziel, *quelle, vuVorgangskettenPositionen, vuAusgewaehlterKundeBeiUmwandlungAusEKVorgaengen,
                                     vuAusgewaehlterLieferantBeiUmwandlungAusVKVorgaengen) == 0) {
            bool anlegen = true;
            if (auto *rechnung = dynamic_cast<TRechnungsVorgang *>(ziel); rechnung && AufrufErfolgtAusUebersichtsListe
                                                                          && rechnung->WirdRechnungsLimitUeberschritten()) {
                if (uebergebeneArt == uaNurUmwandeln) {
                    lauf.sanduhr.reset();
                    anlegen = RechnungTrotzLimitAnlegen(*quelle, *rechnung);
                    lauf.sanduhr.emplace();
                }
                rechnung->setRechnungsLimitIgnorieren(anlegen);
            }
            if (anlegen) {
                MarkenSetzen(*ziel, QuellVorgangsArt);
                const int status = ziel->VorgangSpeichern(true);
                if (status == 0) {
                    gespeichert[art] = ziel->VorgangsID();
                    TErstellterVorgang e;
                    e.VorgangsID = ziel->VorgangsID();
                    e.VorgangsArt = art;
                    e.Vorgangsnummer = ziel->VorgangsNummer();
                    e.Neu = true;
                    ErstellteVorgaenge << e;
                }
                ergebnis.melden(status);
            } else {
                ergebnis.melden(0);
            }
        }
        // The invoice counts as delivered once a delivery note was asked for, made or not; dated
        // by the workstation's clock (a server in UTC put the invoice's date an hour, or a day, early).
        if (QuellVorgangsArt == 3 && art == 2)
            DatensaetzeAktualisieren(vuTransaktion, QStringLiteral("MOV_INVOICES"), QStringLiteral("DELIVERY_DATE = ") + JetztAlsSqlText(),
                                     QStringLiteral("ID = %1").arg(VorgangsID));
    }

    if (KettenPositionenSchreiben(gespeichert) == std::int8_t(254))
        ergebnis.melden(254);
    prozessInfo.beenden();
    UmwandlungsArt = vuUmwandlungsArt;

    // The delivery address of the delivery note made goes into the positions named by the source.
    if (gemacht(2)) {
        bool ganz = false;
        const int adresse = FeldwertLesen(vuTransaktion, QStringLiteral("ADDRESSID"), QStringLiteral("MOV_DELIVERIES"),
                                          QStringLiteral("ID = %1").arg(gespeichert[2]))
                                .toInt(&ganz);
        const QString setzen = QStringLiteral("DELIVERY_ADDRESSID = %1").arg(ganz ? adresse : 0);
        const auto auftragsPositionen = [&](std::int32_t id) {
            DatensaetzeAktualisieren(vuTransaktion, QStringLiteral("MOV_ORDERS_POSITIONS"), setzen, QStringLiteral("ORDERID = %1").arg(id));
        };
        const auto rechnungsPositionen = [&](std::int32_t id) {
            DatensaetzeAktualisieren(vuTransaktion, QStringLiteral("MOV_INVOICES_POSITIONS"), setzen,
                                     QStringLiteral("INVOICEID = %1").arg(id));
        };
        switch (QuellVorgangsArt) {
        case 0:
            if (gemacht(1))
                auftragsPositionen(gespeichert[1]);
            if (gemacht(3))
                rechnungsPositionen(gespeichert[3]);
            break;
        case 1:
            if (AufrufErfolgtAusUebersichtsListe)
                auftragsPositionen(VorgangsID);
            if (gemacht(3))
                rechnungsPositionen(gespeichert[3]);
            break;
        case 3:
            if (gemacht(1))
                auftragsPositionen(gespeichert[1]);
            rechnungsPositionen(VorgangsID);
            break;
        default:
            break;
        }
    }

    // From a list the conversion does what the editor would do after saving.
    if (AufrufErfolgtAusUebersichtsListe) {
        for (const auto &[art, id] : gespeichert)
            Objekt(art)->TextvariablenErsetzen();
        if (gemacht(2))
            WarenbuchungenZuLieferscheinSchreiben(vuTransaktion, gespeichert[2]);
    }

    // History entries, in the caller's transaction so that they go with a rollback.
    const auto eintragen = [this](TVorgangsArt art, std::int32_t id, const QString &nummer, TEintragsTypVorgangsHistorie typ,
                                  const QString &grund) { VorgangshistorieEintragSchreiben({art, id, nummer, typ, grund}, vuTransaktion); };
    const QString herkunft = VorgangsBezeichnungMitNummer(quelle->Traits().Bezeichnung, quelle->VorgangsNummer());
    const bool einkaufsQuelle = QuellVorgangsArt == 7 || QuellVorgangsArt == 8;
    if (gemacht(3) && (!einkaufsQuelle || AufrufErfolgtAusUebersichtsListe))
        eintragen(3, gespeichert[3], Objekt(3)->VorgangsNummer(), etvhUmgewandeltAus, herkunft);
    if (QuellVorgangsArt == 3) {
        QStringList ziele;
        for (const TErstellterVorgang &e : ErstellteVorgaenge)
            if (e.VorgangsID > 0)
                ziele << VorgangsBezeichnungMitNummer(VorgangsArtTraits(e.VorgangsArt)->Kuerzel, e.Vorgangsnummer);
        eintragen(3, VorgangsID, quelle->VorgangsNummer(), etvhUmgewandeltIn, ziele.join(QStringLiteral("; ")).trimmed());
        if (gemacht(4))
            eintragen(4, gespeichert[4], Objekt(4)->VorgangsNummer(), etvhUmgewandeltAus, herkunft);
    }
    return ergebnis.wert();
}

FEROLT_CONVERSION_ENTRY(AngebotUmwandeln, 0, TErstellteVorgangsListe, VorgangUmwandeln)
FEROLT_CONVERSION_ENTRY(AuftragUmwandeln, 1, TErstellteVorgangsListe, VorgangUmwandeln)
FEROLT_CONVERSION_ENTRY(LieferscheinUmwandeln, 2, TErstellteVorgangsListe, VorgangUmwandeln)
FEROLT_CONVERSION_ENTRY(RechnungUmwandeln, 3, TErstellteVorgangsListe, VorgangUmwandeln)
FEROLT_CONVERSION_ENTRY(PreisanfrageUmwandeln, 8, TErstellteVorgangsListe, VorgangUmwandeln)
FEROLT_CONVERSION_ENTRY(BestellungUmwandeln, 7, TErstellteVorgangsListe, VorgangUmwandeln)

QString BetragNachGrundeinstellung(double betrag) { return standardmeldungen::BetragText(betrag); }

} // namespace ferolt::processing
