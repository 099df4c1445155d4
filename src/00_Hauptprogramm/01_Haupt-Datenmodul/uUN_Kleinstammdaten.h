#pragma once

// The holder of the lookup-list caches. Each cache registers itself under its slot (the holder's
// field names) with its reload operation; the holder loads them in the fixed order after a
// logon and reloads only the flagged ones when an editor asks.

#include "VocabularyEnums.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }
namespace ferolt::ui { class PickItemList; }

class TKleinstammdaten
{
public:
    // The caches in the holder's order.
    enum Slot : std::uint8_t {
        ksdLaender, ksdBundeslaender, ksdAnreden, ksdBriefanreden, ksdTitel, ksdKontaktkategorien,
        ksdLieferkonditionen, ksdLieferscheinKategorien, ksdLieferscheinStatuus, ksdRechnungsKategorien,
        ksdGutschriftsKategorien, ksdZahlungskonditionen, ksdPreislisten, ksdProduktEinheiten,
        ksdDokumentKategorien, ksdNummernKreise, ksdMehrwertSteuerSaetze, ksdProduktKategorien,
        ksdTextBausteine, ksdAngebotsKategorien, ksdAngebotsStatuus, ksdAuftragsKategorien,
        ksdAuftragsStatuus, ksdPreisanfrageKategorien, ksdPreisanfrageStatuus, ksdBestellKategorien,
        ksdBestellStatuus, ksdStandardText, ksdWaehrungen, ksdSprachen, ksdBriefKategorien, ksdBriefStatuus,
        ksdTextvariablen, ksdUmsatzSteuerBefreiung, ksdKalkulationsvorlagen,
        ksdAnzahlSlots
    };
    static constexpr int AnzahlAenderungsBereiche = 33;

    // The reload operation of one cache: 0 loaded, else its failure code.
    using NeuLaden = std::function<std::uint8_t(db::FbTransaction *)>;

    TKleinstammdaten();

    bool ksdKleinstammdatenGeladen = false;
    std::array<bool, AnzahlAenderungsBereiche> ksdAenderungsListe{};

    // Installs the reload operation of a cache (the lookup lists do this as they are created).
    void CacheRegistrieren(Slot slot, NeuLaden neuLaden);
    bool CacheRegistriert(Slot slot) const { return bool(m_neuLaden[slot]); }
    // Runs after the changed caches were reloaded (the configuration's own reload of what changed).
    void setKonfigurationAktualisieren(std::function<void(db::FbTransaction *)> f) { m_konfigurationAktualisieren = std::move(f); }

    // Loads every cache in order while each succeeds; the result of the last one run.
    std::uint8_t AlleKleinstammdatenHolen(db::FbTransaction *Transaktion);
    std::uint8_t AenderungRegistrieren(TKleinstammdatenAenderungen AktuellerBereich);
    // Reloads the flagged caches, always the languages, then the changed configuration; clears
    // every flag. Returns the languages' result.
    std::uint8_t GeaenderteKleinstammDatenAktualisieren(db::FbTransaction *Transaktion);
    void AenderungsListeZuruecksetzen();
    // The table chooser of the translation editor.
    void ComboboxFuellenFuerUebersetzungsMaske(ferolt::ui::PickItemList &items) const;

private:
    std::uint8_t laden(Slot slot, db::FbTransaction *t);

    std::array<NeuLaden, ksdAnzahlSlots> m_neuLaden;
    std::function<void(db::FbTransaction *)> m_konfigurationAktualisieren;
};
