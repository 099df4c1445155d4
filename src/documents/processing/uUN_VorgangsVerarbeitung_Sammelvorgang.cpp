// Collective documents, which gather chosen positions of several saved documents into one saved
// document of their contact, and the dunning letters made from invoices and dunning letters.

#include "ConversionRun.h"

#include "DunningConversionFactory.h"
#include "uUN_VorgangsHistorie.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "documents/model/DocumentDataSets.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "platform/db/FbQuery.h"

#include <QStringList>
#include <algorithm>

namespace ferolt::processing {

using namespace documents;

namespace {

// The number of a chosen source: as the choice names it, else as its head row holds it.
QString QuellNummer(db::FbTransaction *t, const TVorgangsEintrag &e)
{
    if (!e.VorgangsNummer.isEmpty())
        return e.VorgangsNummer;
    const DocumentKindTraits *traits = VorgangsArtTraits(e.VorgangsArt);
    if (!traits || !traits->HatNummer())
        return QString();
    return FeldwertLesen(t, traits->VorgangsNummerFeldname, traits->VorgangsKopfTabelle, QStringLiteral("ID = %1").arg(e.VorgangsID));
}

// Whether a chosen chain position leads from one of the loaded source's positions.
bool HatGewaehltePositionen(const PositionDocument &quelle, const TVorgangskettenPositionen &ketten)
{
    return std::any_of(ketten.cbegin(), ketten.cend(), [&quelle](const TVorgangskettenPosition &k) {
        return k.QuellVorgangsArt == quelle.VorgangsArt() && quelle.PositionsIDVorhanden(k.QuellPositionsID);
    });
}

} // namespace

int TVorgangsUmwandlung::SammelVorgangErstellen(TVorgangsArt ZielVorgangsArt, db::FbTransaction *Transaktion,
                                                TVorgangsVerarbeitungsAktion VorgangsVerarbeitungsAktion, std::int32_t VorgangsID,
                                                TUmwandlungsArt &UmwandlungsArt, TVorgangsEintraege &AusgewaehlteQuellVorgaenge,
                                                const TErstellteVorgangsListe &BereistGesperrteVorgaenge,
                                                bool BearbeitungsOptionenNachUmwandlungAnzeigen,
                                                bool AufrufErfolgtAusUebersichtsListe)
{
    AusgewaehlteQuellVorgaenge.clear();
    vuTransaktion = Transaktion;
    vuVorgangsVerarbeitungsAktion = VorgangsVerarbeitungsAktion;
    vuQuellID = VorgangsID;
    vuQuellVorgang = KeineVorgangsArt;
    vuZielVorgang = ZielVorgangsArt;
    vuBearbeitungsOptionenNachUmwandlungAnzeigen = BearbeitungsOptionenNachUmwandlungAnzeigen;
    LaufVorbereiten(BereistGesperrteVorgaenge);

    // Every source is copied under the collective document's own contact.
    TKunde &kunde = vuAusgewaehlterKundeBeiUmwandlungAusEKVorgaengen;
    TLieferant &lieferant = vuAusgewaehlterLieferantBeiUmwandlungAusVKVorgaengen;
    if (ZielVorgangsArt == 7 || ZielVorgangsArt == 8) {
        if (!contacts::HoleLieferantendatenZuVorgangsID(Transaktion, VorgangsID, ZielVorgangsArt, lieferant, false))
            lieferant.GemeinsameKontaktdaten.ID = 0;
        kunde.GemeinsameKontaktdaten.ID = 0;
    } else {
        if (!contacts::HoleKundendatenZuVorgangsID(Transaktion, VorgangsID, ZielVorgangsArt, kunde, false))
            kunde.GemeinsameKontaktdaten.ID = 0;
        lieferant.GemeinsameKontaktdaten.ID = 0;
    }

    if (OptionenAbfragen() != 0)
        return -2;

    Lauf lauf(*this);
    VorgangsObjekteErzeugen();
    lauf.sanduhr.emplace();
    PositionDocument *ziel = Objekt(ZielVorgangsArt);
    if (!ziel)
        return -1;

    // The collective document's currency and rate, which each source's rows are brought into.
    const auto kursVon = [](std::int32_t waehrung, double kurs) { return waehrung < 1 || kurs <= 0 ? 1.0 : kurs; };
    double zielKurs = 1.0;
    {
        db::FbQuery k(vuTransaktion->connection(), vuTransaktion);
        k.sql() << QStringLiteral("select CURRENCY, EXCHANGERATE from %1 where ID = :ID").arg(ziel->Traits().VorgangsKopfTabelle);
        k.param(QStringLiteral("ID")).setInteger(VorgangsID);
        k.open();
        if (!k.eof())
            zielKurs = kursVon(k.fieldByIndex(0).asInteger(), k.fieldByIndex(1).asDouble());
    }
    // One failed take-over would leave a half-collected document: then nothing is saved.
    bool uebernommen = false;
    for (const TVorgangsEintrag &e : vuListeDerAusgewaehltenQuellVorgaenge) {
        PositionDocument *quelle = e.VorgangsArt == ZielVorgangsArt ? nullptr : Objekt(e.VorgangsArt);
        if (!quelle || quelle->HoleDaten(e.VorgangsID) != 0 || !HatGewaehltePositionen(*quelle, vuVorgangskettenPositionen))
            continue;
        // The take-over matches chain positions by position ID alone, and IDs of different
        // position tables coincide: it sees only the positions of this source's kind.
        TVorgangskettenPositionen eigene;
        QList<int> index;
        for (int i = 0; i < vuVorgangskettenPositionen.size(); ++i)
            if (vuVorgangskettenPositionen.at(i).QuellVorgangsArt == e.VorgangsArt) {
                eigene << vuVorgangskettenPositionen.at(i);
                index << i;
            }
        const int ab = ziel->AnzahlPositionen();
        if (DatenUebernehmen(*ziel, *quelle, eigene, kunde, lieferant) != 0)
            return -1;
        // Copied rows come in the source's currency, rows priced anew in the one the take-over set.
        if (kursVon(quelle->WaehrungsID(), quelle->WechselKurs()) != zielKurs || kursVon(ziel->WaehrungsID(), ziel->WechselKurs()) != zielKurs)
            ziel->PositionenInVorgangswaehrung(ab, zielKurs);
        for (int i = 0; i < index.size(); ++i)
            if (eigene.at(i).ZielPositionsID > 0)
                vuVorgangskettenPositionen[index.at(i)].ZielPositionsID = eigene.at(i).ZielPositionsID;
        uebernommen = true;
    }
    if (!uebernommen)
        return -1;

    // The positions go into the collective document; its head stays as its editor saved it.
    const DocumentKindTraits &traits = ziel->Traits();
    // The rows bring their sources' places, which repeat from source to source and clash with the
    // document's own rows: they follow its last row, in the order they were collected.
    {
        db::FbQuery q(vuTransaktion->connection(), vuTransaktion);
        q.sql() << QStringLiteral("select max(POSID) from %1 where %2 = :ID").arg(traits.VorgangsPositionsTabelle, traits.VorgangsIDFeldname);
        q.param(QStringLiteral("ID")).setInteger(VorgangsID);
        q.open();
        int platz = q.eof() ? 0 : std::max(q.fieldByIndex(0).asInteger(), 0);
        for (int i = 0; i < ziel->AnzahlPositionen(); ++i)
            ziel->svpHolePosition(i)->setPositionsNummerIntern(++platz);
    }
    ziel->setVorgangsID(VorgangsID);
    ziel->setVorgangsNummer(FeldwertLesen(vuTransaktion, traits.VorgangsNummerFeldname, traits.VorgangsKopfTabelle,
                                          QStringLiteral("ID = %1").arg(VorgangsID)));
    AusgewaehlteQuellVorgaenge = vuListeDerAusgewaehltenQuellVorgaenge;
    // The save and its chain rows touch the same positions: their process information once.
    documents::ProzessInfoAmEnde prozessInfo(vuTransaktion);
    int status = ziel->VorgangSpeichern(false);
    UmwandlungsArt = vuUmwandlungsArt;
    if (status != 0)
        return status;
    if (KettenPositionenSchreiben({{ZielVorgangsArt, VorgangsID}}) == std::int8_t(254))
        status = 254;
    prozessInfo.beenden();
    if (AufrufErfolgtAusUebersichtsListe)
        ziel->TextvariablenErsetzen();

    if (ZielVorgangsArt == 3 || ZielVorgangsArt == 4) {
        QStringList quellen;
        for (const TVorgangsEintrag &e : vuListeDerAusgewaehltenQuellVorgaenge)
            if (e.VorgangsID > 0)
                if (const DocumentKindTraits *t = VorgangsArtTraits(e.VorgangsArt))
                    quellen << VorgangsBezeichnungMitNummer(t->Kuerzel, QuellNummer(vuTransaktion, e));
        VorgangshistorieEintragSchreiben({ZielVorgangsArt, VorgangsID, ziel->VorgangsNummer(), etvhSammelVorgangAus,
                                          quellen.join(QStringLiteral("; ")).trimmed()},
                                         vuTransaktion);
    }
    return status;
}

FEROLT_CONVERSION_ENTRY(SammelAngebotErstellen, 0, TVorgangsEintraege, SammelVorgangErstellen)
FEROLT_CONVERSION_ENTRY(SammelAuftragErstellen, 1, TVorgangsEintraege, SammelVorgangErstellen)
FEROLT_CONVERSION_ENTRY(SammelLieferscheinErstellen, 2, TVorgangsEintraege, SammelVorgangErstellen)
FEROLT_CONVERSION_ENTRY(SammelRechnungErstellen, 3, TVorgangsEintraege, SammelVorgangErstellen)
FEROLT_CONVERSION_ENTRY(SammelGutschriftErstellen, 4, TVorgangsEintraege, SammelVorgangErstellen)
FEROLT_CONVERSION_ENTRY(SammelPreisanfrageErstellen, 8, TVorgangsEintraege, SammelVorgangErstellen)
FEROLT_CONVERSION_ENTRY(SammelBestellungErstellen, 7, TVorgangsEintraege, SammelVorgangErstellen)

// ---------------------------------------------------------------- dunning letters

int TVorgangsUmwandlung::MahnungErstellen(db::FbTransaction *Transaktion, std::int32_t VorgangsID, std::int32_t &ZielVorgangsID,
                                          const TMahnOptionen &MitMahnOptionen, bool AusMahnung)
{
    vuTransaktion = Transaktion;
    vuVorgangskettenPositionen.clear();
    vuListeDerZuErzeugendenVorgaenge = TZuErzeugendeVorgaenge{};
    vuListeDerZuErzeugendenVorgaenge.Rechnung = vuListeDerZuErzeugendenVorgaenge.RechnungBereitsAngelegt = !AusMahnung;
    vuListeDerZuErzeugendenVorgaenge.Mahnung = true;

    std::unique_ptr<DunningDocument> mahnung = MahnungsVorgangErzeugen(Transaktion);
    if (!mahnung)
        return -1;
    std::int8_t uebernahme;
    if (AusMahnung) {
        std::unique_ptr<DunningDocument> vorige = MahnungsVorgangErzeugen(Transaktion);
        if (!vorige || vorige->HoleDaten(VorgangsID) != 0)
            return -1;
        uebernahme = mahnung->UebernehmeDatenAusVorgang(vorige.get(), MitMahnOptionen);
        if (uebernahme != 0)
            return uebernahme;
    } else {
        TRechnungsVorgang rechnung(Transaktion);
        if (rechnung.HoleDaten(VorgangsID) != 0)
            return -1;
        uebernahme = mahnung->UebernehmeDatenAusVorgang(&rechnung, MitMahnOptionen);
        if (uebernahme != 0)
            return -1;
    }
    const int status = mahnung->VorgangSpeichern(true);
    // Only a saved letter is handed back: a failed save leaves no row under its ID.
    if (status == 0) {
        ZielVorgangsID = mahnung->VorgangsID();
        mahnung->TextvariablenErsetzen();
    }
    return status;
}

int TVorgangsUmwandlung::RechnungUmwandelnInMahnung(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                                    std::int32_t &ZielVorgangsID, const TMahnOptionen &MitMahnOptionen)
{
    return MahnungErstellen(Transaktion, VorgangsID, ZielVorgangsID, MitMahnOptionen, false);
}

int TVorgangsUmwandlung::MahnungUmwandelnInNeueMahnung(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                                       std::int32_t &ZielVorgangsID, const TMahnOptionen &MitMahnOptionen)
{
    return MahnungErstellen(Transaktion, VorgangsID, ZielVorgangsID, MitMahnOptionen, true);
}

} // namespace ferolt::processing
