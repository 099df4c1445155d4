#include "uUN_Kleinstammdaten.h"

#include "platform/ui/PickList.h"

namespace {

using S = TKleinstammdaten::Slot;

// The order of the full load; the document categories and number ranges are not loaded here.
constexpr S kLadeReihenfolge[] = {
    S::ksdLaender, S::ksdBundeslaender, S::ksdAnreden, S::ksdBriefanreden, S::ksdTitel,
    S::ksdKontaktkategorien, S::ksdLieferkonditionen, S::ksdZahlungskonditionen, S::ksdPreislisten,
    S::ksdProduktEinheiten, S::ksdMehrwertSteuerSaetze, S::ksdProduktKategorien, S::ksdTextBausteine,
    S::ksdAngebotsKategorien, S::ksdAngebotsStatuus, S::ksdAuftragsKategorien, S::ksdAuftragsStatuus,
    S::ksdPreisanfrageKategorien, S::ksdPreisanfrageStatuus, S::ksdBestellKategorien, S::ksdBestellStatuus,
    S::ksdStandardText, S::ksdLieferscheinKategorien, S::ksdLieferscheinStatuus, S::ksdRechnungsKategorien,
    S::ksdWaehrungen, S::ksdSprachen, S::ksdGutschriftsKategorien, S::ksdBriefKategorien, S::ksdBriefStatuus,
    S::ksdTextvariablen, S::ksdUmsatzSteuerBefreiung, S::ksdKalkulationsvorlagen,
};

// The change area of a cache; -1 for the caches no area reloads (languages are always reloaded).
int aenderungsBereich(S slot)
{
    switch (slot) {
    case S::ksdLaender: return ksdaLaenderAktualisieren;
    case S::ksdBundeslaender: return ksdaBundeslaenderAktualisieren;
    case S::ksdAnreden: return ksdaAnredenAktualisieren;
    case S::ksdBriefanreden: return ksdaBriefanredenAktualisieren;
    case S::ksdTitel: return ksdaTitelAktualisieren;
    case S::ksdKontaktkategorien: return ksdaKontaktkategorienAktualisieren;
    case S::ksdLieferkonditionen: return ksdaLieferkonditionenAktualisieren;
    case S::ksdZahlungskonditionen: return ksdaZahlungskonditionenAktualisieren;
    case S::ksdPreislisten: return ksdaPreislistenAktualisieren;
    case S::ksdProduktEinheiten: return ksdaProduktEinheitenAktualisieren;
    case S::ksdMehrwertSteuerSaetze: return ksdaMehrwertSteuerSaetzeAktualisieren;
    case S::ksdProduktKategorien: return ksdaProduktKategorienAktualisieren;
    case S::ksdTextBausteine: return ksdaTextBausteineAktualisieren;
    case S::ksdAngebotsKategorien: return ksdaAngebotsKategorienAktualisieren;
    case S::ksdAngebotsStatuus: return ksdaAngebotsStatuusAktualisieren;
    case S::ksdAuftragsKategorien: return ksdaAuftragsKategorienAktualisieren;
    case S::ksdAuftragsStatuus: return ksdaAuftragsStatuusAktualisieren;
    case S::ksdPreisanfrageKategorien: return ksdaPreisanfrageKategorienAktualisieren;
    case S::ksdPreisanfrageStatuus: return ksdaPreisanfrageStatuusAktualisieren;
    case S::ksdBestellKategorien: return ksdaBestellKategorienAktualisieren;
    case S::ksdBestellStatuus: return ksdaBestellStatuusAktualisieren;
    case S::ksdStandardText: return ksdaTexteAktualisieren;
    case S::ksdLieferscheinKategorien: return ksdaLieferscheinKategorienAktualisieren;
    case S::ksdLieferscheinStatuus: return ksdaLieferscheinStatuusAktualisieren;
    case S::ksdRechnungsKategorien: return ksdaRechnungsKategorienAktualisieren;
    case S::ksdWaehrungen: return ksdaWaehrungenAktualisieren;
    case S::ksdGutschriftsKategorien: return ksdaGutschriftsKategorienAktualisieren;
    case S::ksdBriefKategorien: return ksdaBriefKategorienAktualisieren;
    case S::ksdBriefStatuus: return ksdaBriefStatuusAktualisieren;
    case S::ksdTextvariablen: return ksdaTextvariablenAktualisieren;
    case S::ksdUmsatzSteuerBefreiung: return ksdaUmsatzSteuerBefreiungAktualisieren;
    case S::ksdKalkulationsvorlagen: return ksdaKalkulationsvorlagenAktualisieren;
    default: return -1;
    }
}

} // namespace

TKleinstammdaten::TKleinstammdaten()
{
    AenderungsListeZuruecksetzen();
}

void TKleinstammdaten::CacheRegistrieren(Slot slot, NeuLaden neuLaden)
{
    if (slot < ksdAnzahlSlots)
        m_neuLaden[slot] = std::move(neuLaden);
}

std::uint8_t TKleinstammdaten::laden(Slot slot, db::FbTransaction *t)
{
    // A cache whose list has not arrived yet has nothing to load.
    return m_neuLaden[slot] ? m_neuLaden[slot](t) : 0;
}

std::uint8_t TKleinstammdaten::AlleKleinstammdatenHolen(db::FbTransaction *Transaktion)
{
    std::uint8_t ergebnis = 0;
    for (S slot : kLadeReihenfolge) {
        // The languages load without a transaction of the caller.
        ergebnis = laden(slot, slot == S::ksdSprachen ? nullptr : Transaktion);
        if (ergebnis != 0)
            break;
    }
    ksdKleinstammdatenGeladen = true;
    return ergebnis;
}

std::uint8_t TKleinstammdaten::AenderungRegistrieren(TKleinstammdatenAenderungen bereich)
{
    if (int(bereich) < AnzahlAenderungsBereiche)
        ksdAenderungsListe[bereich] = true;
    return 0;
}

std::uint8_t TKleinstammdaten::GeaenderteKleinstammDatenAktualisieren(db::FbTransaction *Transaktion)
{
    for (S slot : kLadeReihenfolge) {
        const int bereich = aenderungsBereich(slot);
        if (bereich >= 0 && ksdAenderungsListe[bereich])
            laden(slot, Transaktion); // a failing cache keeps what it had
    }
    const std::uint8_t ergebnis = laden(S::ksdSprachen, nullptr);
    if (m_konfigurationAktualisieren)
        m_konfigurationAktualisieren(Transaktion);
    AenderungsListeZuruecksetzen();
    return ergebnis;
}

void TKleinstammdaten::AenderungsListeZuruecksetzen()
{
    ksdAenderungsListe.fill(false);
}

void TKleinstammdaten::ComboboxFuellenFuerUebersetzungsMaske(ferolt::ui::PickItemList &items) const
{
    static const struct { const char *text; int wert; } kTabellen[] = {
        {"Kundenkategorien", 0}, {"Lieferantenkategorien", 46}, {"Produktkategorien", 10},
        {"Produkteinheiten", 11}, {"Angebotskategorien", 7}, {"Angebotsstatus", 8},
        {"Auftragskategorien", 5}, {"Auftragsstatus", 6}, {"Lieferscheinkategorien", 37},
        {"Lieferscheinstatus", 39}, {"Rechnungskategorien", 38}, {"Gutschriftskategorien", 40},
        {"Briefkategorien", 41}, {"Briefstatus", 42}, {"Bestellkategorien", 50}, {"Bestellstatus", 51},
        {"Preisanfragekategorien", 54}, {"Preisanfragestatus", 55}, {"Länder", 2}, {"Anreden", 12},
        {"Titel", 13},
    };
    items.clear();
    for (const auto &t : kTabellen)
        items.add(QString::fromUtf8(t.text), t.wert);
}
