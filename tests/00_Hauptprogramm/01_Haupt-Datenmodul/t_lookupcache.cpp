/*
 * Drives the lookup caches with recording loaders in place of real ones, so no database is needed
 * and the transaction is nullptr throughout. The recorder keeps the order of the loads and can
 * make a chosen slot fail, which shows how a full load and a reload of flagged caches treat order
 * and errors. A last test checks the chooser for translation tables.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"

#include "platform/ui/PickList.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Registers every cache with a loader that records its slot and answers with the given code.
struct Recorder
{
    QList<int> geladen;
    // Return code by slot; a slot without an entry answers 0, which means success.
    QHash<int, std::uint8_t> fehler;

    // The loaders keep a pointer to this recorder, so it must be alive whenever k loads.
    void anmelden(TKleinstammdaten &k)
    {
        for (int s = 0; s < TKleinstammdaten::ksdAnzahlSlots; ++s)
            k.CacheRegistrieren(TKleinstammdaten::Slot(s), [this, s](db::FbTransaction *) {
                geladen << s;
                return fehler.value(s, 0);
            });
    }
};

} // namespace

TEST(LookupCache, FullLoadRunsInOrderAndStopsAtTheFirstFailure)
{
    TKleinstammdaten k;
    Recorder r;
    r.anmelden(k);
    EXPECT_EQ(k.AlleKleinstammdatenHolen(nullptr), 0);
    EXPECT_TRUE(k.ksdKleinstammdatenGeladen);
    ASSERT_EQ(r.geladen.size(), 33); // document categories and number ranges are not loaded
    EXPECT_FALSE(r.geladen.contains(TKleinstammdaten::ksdDokumentKategorien));
    EXPECT_FALSE(r.geladen.contains(TKleinstammdaten::ksdNummernKreise));
    EXPECT_EQ(r.geladen.first(), TKleinstammdaten::ksdLaender);
    EXPECT_EQ(r.geladen.last(), TKleinstammdaten::ksdKalkulationsvorlagen);

    TKleinstammdaten k2;
    Recorder r2;
    r2.fehler.insert(TKleinstammdaten::ksdMehrwertSteuerSaetze, 253);
    r2.anmelden(k2);
    EXPECT_EQ(k2.AlleKleinstammdatenHolen(nullptr), 253);
    // The loaded flag is set even though the load stopped with 253.
    EXPECT_TRUE(k2.ksdKleinstammdatenGeladen);
    // The failing slot is still recorded, because the loader notes its slot before it answers.
    EXPECT_EQ(r2.geladen.last(), TKleinstammdaten::ksdMehrwertSteuerSaetze);
    EXPECT_FALSE(r2.geladen.contains(TKleinstammdaten::ksdProduktKategorien));
}

TEST(LookupCache, ReloadOfChangesTakesFlaggedCachesAndLanguagesAndClearsEveryFlag)
{
    TKleinstammdaten k;
    Recorder r;
    r.anmelden(k);
    int konfiguration = 0;
    k.setKonfigurationAktualisieren([&](db::FbTransaction *) { ++konfiguration; });

    k.AenderungRegistrieren(ksdaWaehrungenAktualisieren);
    EXPECT_EQ(k.GeaenderteKleinstammDatenAktualisieren(nullptr), 0);
    // The languages are loaded last although only the currencies were flagged.
    EXPECT_EQ(r.geladen, (QList<int>{TKleinstammdaten::ksdWaehrungen, TKleinstammdaten::ksdSprachen}));
    EXPECT_EQ(konfiguration, 1);

    r.geladen.clear();
    k.AenderungRegistrieren(ksdaHelpdeskTicketKategorienAktualisieren);
    k.AenderungRegistrieren(ksdaKalkulationsvorlagenAktualisieren);
    k.AenderungRegistrieren(ksdaBestellStatuusAktualisieren);
    k.AenderungRegistrieren(ksdaPreisanfrageStatuusAktualisieren);
    r.fehler.insert(TKleinstammdaten::ksdBestellStatuus, 255); // ignored
    k.GeaenderteKleinstammDatenAktualisieren(nullptr);
    // The loads follow a fixed order and not that of the registrations. The flag for the helpdesk
    // ticket categories causes no load here, so four flags give three caches plus the languages.
    EXPECT_EQ(r.geladen, (QList<int>{TKleinstammdaten::ksdPreisanfrageStatuus, TKleinstammdaten::ksdBestellStatuus,
                                     TKleinstammdaten::ksdKalkulationsvorlagen, TKleinstammdaten::ksdSprachen}));
    for (bool f : k.ksdAenderungsListe)
        EXPECT_FALSE(f);
}

TEST(LookupCache, TranslationTableChooser)
{
    TKleinstammdaten k;
    ferolt::ui::PickItemList items;
    // This old entry must be gone after filling, or the count would be 22.
    items.add(QStringLiteral("alt"), 99);
    k.ComboboxFuellenFuerUebersetzungsMaske(items);
    ASSERT_EQ(items.count(), 21);
    EXPECT_EQ(items.at(0).description, QStringLiteral("Kundenkategorien"));
    // The value is a number of its own and not the position: index 1 carries 46, index 20 carries
    // 13.
    EXPECT_EQ(items.at(1).value.toInt(), 46);
    EXPECT_EQ(items.at(18).description, QStringLiteral("Länder"));
    EXPECT_EQ(items.at(20).value.toInt(), 13);
}
