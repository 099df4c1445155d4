/*
 * Checks two kinds of numbered settings: the captions of custom fields, and the default print
 * templates and letter papers per language and document kind. Custom field rows go into
 * SYS_INDIVIDUAL_FIELDS, are loaded through the configuration and are then read by index or
 * through static lookups. Those lookups work on the configuration held in the global object, so it
 * has to be installed and loaded first. The print defaults are computed from the row ID, which is
 * why the tests seed single rows and check which language and kind they turn up under.
 */
#include "SettingsFixture.h"

#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "platform/db/FbQuery.h"

#include <gtest/gtest.h>

using namespace ferolt::configuration;
using testsupport::SettingsFixture;

namespace {

TEST(CustomFields, CaptionsByKindInIdOrder)
{
    SettingsFixture f;
    auto feld = [&](int id, int typ, const char *label, int aktiv) {
        f.inst.ownerExecute(0, QStringLiteral("insert into SYS_INDIVIDUAL_FIELDS (ID, FIELD_TYPE, LABEL, ISACTIVE) values (%1, %2, '%3', %4)")
                                   .arg(id).arg(typ).arg(QString::fromUtf8(label)).arg(aktiv));
    };
    // Only the rows of the test: a new company has twenty per kind.
    f.inst.ownerExecute(0, QStringLiteral("delete from SYS_INDIVIDUAL_FIELDS"));
    // ID 9 is inserted before ID 3 on purpose: "Erstes" at index 0 then shows that the order comes
    // from the ID and not from the insertion.
    feld(9, 2, "Zweites", 0);
    feld(3, 2, "Erstes", -1);
    feld(4, 13, "Anfrage", -1);
    feld(5, 15, "Keins", -1);
    feld(6, 0, "Keins", -1);
    // A row with a negative ID must not count as a field; the customers still have none below.
    feld(-1, 1, "System", -1);
    // Has to come before the next line, which dereferences the global configuration pointer.
    installConfiguration(f.inst.global());
    TKonfiguration &k = *f.inst.global().glKonfiguration;
    k.HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    const TIndividuelleFelder &i = *k.IndividuelleFelder();
    EXPECT_EQ(i.AnzahlFelderLieferanten(), 2);
    EXPECT_EQ(i.AnzahlAktivierteFelderLieferanten(), 1);
    EXPECT_EQ(i.Lieferanten(0).Beschriftung, QStringLiteral("Erstes")); // INDIVIDUAL01 is the lower ID
    EXPECT_EQ(i.AnzahlFelderKunden(), 0);
    EXPECT_EQ(i.AnzahlFelderLieferscheine(), 0);
    // With two fields, 2 is the first index past the end. Such an index and -1 give an empty,
    // inactive entry instead of reaching outside the list.
    EXPECT_EQ(i.Lieferanten(2).Beschriftung, QString());
    EXPECT_FALSE(i.Lieferanten(-1).Aktiviert);
    EXPECT_TRUE(TIndividuelleFelder::IstIndividuellesFeldAktiviert(0, daPreisanfragen));
    EXPECT_FALSE(TIndividuelleFelder::IstIndividuellesFeldAktiviert(0, daZahlungen));
    // Field numbers start at 0, so 1 is the row with ID 9. Its caption is found although the field
    // is inactive.
    EXPECT_EQ(TIndividuelleFelder::HoleFeldBeschriftungZuFeldnummerUndDatenart(1, daLieferanten), QStringLiteral("Zweites"));

    // A marked change reloads the captions; nothing is held twice.
    f.inst.ownerExecute(0, QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Neu' where ID = 3"));
    // The mark is set on a second configuration, yet i, which belongs to k, shows the new caption.
    // The captions are shared by all configuration objects.
    TKonfiguration privat;
    privat.AenderungRegistrieren(kfaIndividuelleFelderAktualisieren);
    privat.GeaenderteKonfigurationsDatenAktualisieren(nullptr);
    EXPECT_EQ(i.Lieferanten(0).Beschriftung, QStringLiteral("Neu"));
    EXPECT_EQ(i.AnzahlFelderLieferanten(), 2);

    // The lookup-list holder's reload of changed data reaches the configuration's marks.
    f.inst.ownerExecute(0, QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Neuer' where ID = 3"));
    k.AenderungRegistrieren(kfaIndividuelleFelderAktualisieren);
    f.inst.global().glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(nullptr);
    EXPECT_EQ(i.Lieferanten(0).Beschriftung, QStringLiteral("Neuer"));
    // The reload must also clear the mark, or the same data would be loaded again the next time.
    EXPECT_FALSE(k.kfAenderungsListe[kfaIndividuelleFelderAktualisieren]);
}

TEST(CustomFields, FieldNumberFromColumnName)
{
    struct Case { const char *name; int nummer; };
    // The number is what follows INDIVIDUAL: "07" gives 7. Without digits, with letters or with a
    // blank before the digit the result is -1, so the conversion must not skip white space.
    const Case cases[] = {{"INDIVIDUAL07", 7}, {"INDIVIDUAL", -1}, {"   ", -1}, {"INDIVIDUALXY", -1}, {"INDIVIDUAL20", 20},
                          {"INDIVIDUAL 7", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(TIndividuelleFelder::HoleFeldNummerVonFeldNamen(QString::fromLatin1(c.name)), c.nummer) << c.name;
    EXPECT_FALSE(TIndividuelleFelder::IstIndividuellesFeldAktiviert(0, daKunden)); // no configuration
}

TEST(PrintDefaults, RowsByLanguageAndKind)
{
    // Row ID = base + 10 * language + offset, with base 2000 for templates and 2500 for letter
    // papers. Up to kind 5 the offset is the kind; from 6 on it is one higher, because offset 6
    // belongs to IDMahnungenKundenKonto. So German kind 7 is row 2008, and English letter paper of
    // kind 6 is 2500 + 10 + 7 = 2517.
    SettingsFixture f; // the settings tables are emptied: the fixed rows are gone
    f.global(2003, QStringLiteral("42"));
    f.global(2008, QStringLiteral("8"));
    f.global(2009, QStringLiteral("9"));
    f.global(2517, QStringLiteral("17"));
    f.global(2516, QStringLiteral("16"));
    // Not a number: kind 4 reads as 0, the same as a missing row.
    f.global(2004, QStringLiteral("x"));
    TDruckUndExportOptionen o;
    o.DruckUndExportOptionenAusDatenbankHolen(nullptr);
    EXPECT_EQ(o.StandardDruckVorlagenID(spDeutsch, 3), 42);
    // spAlle reads the same row as spDeutsch, and writing with it further down reaches the German
    // value too.
    EXPECT_EQ(o.StandardDruckVorlagenID(spAlle, 3), 42);
    EXPECT_EQ(o.StandardDruckVorlagenID(spDeutsch, 7), 8);
    EXPECT_EQ(o.StandardDruckVorlagenID(spDeutsch, 8), 9);
    EXPECT_EQ(o.StandardDruckVorlagenID(spDeutsch, 4), 0);
    EXPECT_EQ(o.StandardBriefpapierID(spEnglisch, 6), 17);
    EXPECT_EQ(o.StandardBriefpapiere(spEnglisch).IDMahnungenKundenKonto, 16);
    EXPECT_EQ(o.StandardDruckVorlagenID(spDeutsch, 9), 0);

    o.SetzeStandardDruckvorlagenIDInDatenBank(nullptr, spAlle, 5, 17); // no row 2005: nothing written, memory kept
    EXPECT_EQ(o.StandardDruckVorlagenID(spDeutsch, 5), 0);
    f.global(2005, QStringLiteral("0"));
    o.SetzeStandardDruckvorlagenIDInDatenBank(nullptr, spAlle, 5, 17);
    EXPECT_EQ(o.StandardDruckVorlagenID(spDeutsch, 5), 17);
    o.SetzeStandardDruckvorlagenIDInDatenBank(nullptr, spDeutsch, 3, 43);
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 2003")), QStringLiteral("43"));
    // A negative ID is ignored, so 43 stays in place.
    o.SetzeStandardDruckvorlagenIDInDatenBank(nullptr, spDeutsch, 3, -1);
    o.SetzeStandardBriefpapierID(spItalienisch, 9, 5); // no such kind
    EXPECT_EQ(o.StandardDruckVorlagenID(spDeutsch, 3), 43);

    TKonfiguration k;
    *k.DruckUndExportOptionen() = o;
    k.VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_StandardBriefpapiere);
    k.SpeichereAlleEinstellungenInDatenbank(nullptr);
    // Marking the letter papers alone writes the templates too: 2 groups * 8 languages * 10
    // offsets = 160 rows, including those that did not exist before.
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where CATEGORY = 'Druck- und Exportoptionen'")), 160);
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_LABEL from SYS_SETTINGS_GLOBAL where ID = 2021")),
              QStringLiteral("Standarddruckvorlage Aufträge (franzoesisch)"));
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_LABEL from SYS_SETTINGS_GLOBAL where ID = 2579")),
              QStringLiteral("Standardbriefpapier Preisanfragen (italienisch)"));
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 2005")), QStringLiteral("17"));
}

TEST(PrintDefaults, AFreshDatabaseHasTheRows)
{
    // SettingsFixture would empty the settings tables, so this test sets up a company of its own
    // and sees the rows that a new database brings along.
    testsupport::CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
    ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0));
    db::FbQuery q(&inst.mainConnection(), nullptr);
    q.sql() << QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where (ID between 2000 and 2079) or (ID between 2500 and 2579)");
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 160);
}

} // namespace
