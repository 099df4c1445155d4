/*
 * Checks the calendar labels, the working week and the default contacts, each from loading through
 * saving to the stored rows. Labels live in SUP_CALENDAR_LABELS and are also published in a list
 * that KalenderLabels() returns, which is renewed on loading and saving. The working week and the
 * contacts are fixed IDs in SYS_SETTINGS_GLOBAL and are saved through a writer, which the
 * configuration supplies in one case and the test in the other.
 */
#include "SettingsFixture.h"

#include "configuration/Konfiguration.h"
#include "configuration/uUN_KalenderEinstellungen.h"
#include "configuration/uUN_StandardKontakte.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenSchreiber.h"

#include <gtest/gtest.h>

using namespace ferolt::configuration;
using testsupport::SettingsFixture;

namespace {

TEST(CalendarSettings, LabelsLoadOnceAndOnlyPositiveIdsReachTheCalendar)
{
    SettingsFixture f;
    f.inst.ownerExecute(0, QStringLiteral("insert into SUP_CALENDAR_LABELS (ID, BASELABEL, USERLABEL, COLOR) values (0, 'S', 'System', 5)"));
    TKalenderBeschriftung b;
    b.KalenderBeschriftungAusDatenbankHolen(nullptr);
    // The second load has to replace the entries; appending would give 22 instead of 11. Of these,
    // the row with ID 0 is kept in b but does not reach the calendar's list, which has 10.
    b.KalenderBeschriftungAusDatenbankHolen(nullptr);
    EXPECT_EQ(b.Anzahl(), 11);
    EXPECT_EQ(KalenderLabels().size(), 10);
    EXPECT_EQ(b.Beschriftungen(-1).ID, -1);
    EXPECT_EQ(b.Beschriftungen(b.Anzahl()).ID, -1);
    b.kbSetzeBeschriftung(b.Anzahl(), {99, QStringLiteral("x"), QStringLiteral("x"), 1}); // nothing

    // The entry is searched by its ID, so the test does not depend on the order of loading.
    int zehnte = -1;
    for (int i = 0; i < b.Anzahl(); ++i)
        if (b.Beschriftungen(i).ID == 10)
            zehnte = i;
    ASSERT_GE(zehnte, 0);
    TTerminBeschriftung e = b.Beschriftungen(zehnte);
    e.BenutzerBeschriftung = QStringLiteral("Rückruf");
    e.Farbe = 255;
    b.kbSetzeBeschriftung(zehnte, e);
    b.kbBeschriftungsListe.append({77, QStringLiteral("Neu"), QStringLiteral("Neu"), 7}); // no such row: appended
    EXPECT_EQ(b.KalenderBeschriftungInDatenbankSpeichern(nullptr, nullptr), 0);
    EXPECT_EQ(f.text(QStringLiteral("select USERLABEL from SUP_CALENDAR_LABELS where ID = 10")), QStringLiteral("Rückruf"));
    // Only the user's wording changes; the base label of the row stays as it was.
    EXPECT_EQ(f.text(QStringLiteral("select BASELABEL from SUP_CALENDAR_LABELS where ID = 10")), QStringLiteral("Anruf"));
    EXPECT_EQ(f.scalar(QStringLiteral("select COLOR from SUP_CALENDAR_LABELS where ID = 10")), 255);
    // Searched by label, since the new row need not keep the ID 77.
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SUP_CALENDAR_LABELS where BASELABEL = 'Neu' and INSERTUSER = 7")), 1);
    EXPECT_EQ(KalenderLabels().size(), 11);

    // The published list mirrors the object saved last, so saving an empty one clears it.
    TKalenderBeschriftung leer;
    leer.KalenderBeschriftungInDatenbankSpeichern(nullptr, nullptr);
    EXPECT_TRUE(KalenderLabels().isEmpty());
}

TEST(CalendarSettings, WorkingWeek)
{
    SettingsFixture f;
    TKalenderArbeitsWoche w;
    EXPECT_FALSE(w.kawSamstag);
    w.KalenderArbeitswocheAusDatenbankHolen(nullptr);
    EXPECT_TRUE(w.kawSamstag); // no rows: every day a working day
    EXPECT_TRUE(w.kawSonntag);
    // "1" does not count as true, so Sunday becomes a day off, while a missing row means a working
    // day.
    f.global(3006, QStringLiteral("1"));
    w.KalenderArbeitswocheAusDatenbankHolen(nullptr);
    EXPECT_FALSE(w.kawSonntag);
    w.kawMittwoch = false;
    EXPECT_EQ(w.KalenderArbeitswocheInDatenbankSpeichern(nullptr, nullptr), 255);
    TKonfiguration k;
    *k.KalenderArbeitswoche() = w;
    k.VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_KalenderEinstellungen);
    k.SpeichereAlleEinstellungenInDatenbank(nullptr);
    // The days count from Monday = 3000, so Wednesday is 3000 + 2 and Sunday 3006. False is stored
    // as "0".
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 3002")), QStringLiteral("0"));
    EXPECT_EQ(f.text(QStringLiteral("select CATEGORY from SYS_SETTINGS_GLOBAL where ID = 3006")), QStringLiteral("Kalenderoptionen"));
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID between 3000 and 3006")), 7);
}

TEST(DefaultContacts, IdsWithTheirAddressBlocks)
{
    SettingsFixture f;
    // Not a clean number: it is read as 0, meaning no contact, and not as 12.
    f.global(1000, QStringLiteral("12a"));
    f.global(1007, QStringLiteral("5"));
    // The source is static and serves all objects, so it is taken out again below; otherwise it
    // would still answer in later tests.
    TStandardKontakte::setAnschriftQuelle([](db::FbTransaction *, std::int32_t id) { return QStringLiteral("Kontakt %1").arg(id); });
    TStandardKontakte k;
    k.StandardKontakteAusDatenbankHolen(nullptr);
    EXPECT_EQ(k.skAngebote.ID, 0);
    // The source would answer "Kontakt 0" here, so an ID of 0 must not get an address from it.
    EXPECT_TRUE(k.skAngebote.AnschriftKomplett.isEmpty());
    EXPECT_EQ(k.skRechnungen.ID, 0);
    EXPECT_EQ(k.skPreisanfragen.ID, 5);
    EXPECT_EQ(k.skPreisanfragen.AnschriftKomplett, QStringLiteral("Kontakt 5"));
    TStandardKontakte::setAnschriftQuelle({});

    f.inst.ownerExecute(0, QStringLiteral("delete from SYS_SETTINGS_GLOBAL"));
    TStandardKontakte leer;
    auto w = TDatenSchreiber::BereiteDatenSchreiberVor(nullptr, QStringLiteral("SYS_SETTINGS_GLOBAL"));
    EXPECT_EQ(leer.StandardKontakteInDatenbankSpeichern(nullptr, w.get()), 0);
    TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(w));
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where SETTING_VALUE = '0' and CATEGORY = 'StandardKontakte'")), 8);
    // The IDs have a gap: no row is written for 1005, even when all contacts are saved.
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 1005")), 0);
}

} // namespace
