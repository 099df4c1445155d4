/*
 * Checks the company-wide basic settings and the routines around them: defaults, storing and
 * reloading, document store options, VAT years, legal forms, installation paths and the pick list
 * of dunning levels. Settings are rows of SYS_SETTINGS_GLOBAL with a fixed ID and a text value, so
 * the tests cover missing, unreadable and out-of-range text as well as good values. Saving goes
 * through a writer that the caller prepares, passes in and finishes; only then are the rows
 * counted and read by a second object. Display formats are derived from the decimal places and the
 * currency list and have to be refreshed when that list changes.
 */
#include "CompanyInstallation.h"

#include "configuration/uUN_DokumentenVerwaltung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "03_Kleinstammdaten/uUN_Waehrungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenSchreiber.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/PickList.h"

#include <gtest/gtest.h>

using namespace ferolt::configuration;
using ferolt::lookups::TWaehrungen;
using testsupport::CompanyInstallation;

namespace {

// Starts each test with an empty settings table and three known currencies, of which ID 1 is the
// default. The settings objects get a pointer to waehrungen, so the list has to live longer than
// they do; as a fixture member it outlives the locals of a test.
class BasicSettings : public ::testing::Test
{
protected:
    BasicSettings() : inst({{0, QStringLiteral("Demodaten")}})
    {
        // Both tables are changed before the logon, so whatever the logon reads already finds the
        // test data.
        inst.ownerExecute(0, QStringLiteral("delete from SYS_SETTINGS_GLOBAL"));
        inst.ownerExecute(0, QStringLiteral("delete from SUP_CURRENCIES"));
        for (int id : {1, 2, 3})
            inst.ownerExecute(0, QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, "
                                                "CURRENCY_FORMAT, DEFAULT_CURRENCY) values (%1, 'C%1', 'Name %1', 'C%1', 1, %2)")
                                     .arg(id).arg(id == 1 ? -1 : 0));
        // EXPECT and not ASSERT: the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(inst.global().glDatenbanken->Anmelden(0));
    }

    int scalar(const QString &sql)
    {
        return int(db::Field::toInt64(firstValue(&inst.mainConnection(), nullptr, sql), QString()));
    }

    CompanyInstallation inst;
    TWaehrungen waehrungen;
};

TEST_F(BasicSettings, EmptyTableGivesDefaults)
{
    TGrundEinstellungen g;
    g.setWaehrungen(&waehrungen);
    // Missing rows are no error: the load answers 0 and fills in the defaults.
    ASSERT_EQ(g.GrundEinstellungenAusDatenbankHolen(nullptr), 0);
    EXPECT_EQ(g.StandardLieferzeitInTagen, 30);
    // Currency 1 is marked as default in SUP_CURRENCIES, but the ID comes from the settings rows
    // alone, and there is none.
    EXPECT_EQ(g.WaehrungsID, 0);
    EXPECT_EQ(g.NachkommaStellenEinzelpreis, 2);
    EXPECT_EQ(g.NachkommaStellenMengen, 2);
    EXPECT_EQ(g.PreisArtVorgang, paBrutto);
    EXPECT_DOUBLE_EQ(g.MahnStufen.Stufe1.Gebuehr, 5.0);
    EXPECT_DOUBLE_EQ(g.MahnStufen.Stufe2.Gebuehr, 10.0);
    EXPECT_DOUBLE_EQ(g.MahnStufen.Stufe3.Gebuehr, 15.0);
    EXPECT_DOUBLE_EQ(g.MahnStufen.Stufe4.Gebuehr, 20.0);
    EXPECT_DOUBLE_EQ(g.Verzugszinsen.ZinssatzPrivatkunden, 5.0);
    EXPECT_DOUBLE_EQ(g.Verzugszinsen.ZinssatzGeschaeftskunden, 5.0);
    EXPECT_FALSE(g.Verzugszinsen.Aktiv);
    EXPECT_FALSE(g.MahnStufen.Stufe1.Aktiv);
    EXPECT_EQ(g.StandardKundenart, kaGeschaeftlich);
    EXPECT_EQ(g.StandardLieferantenArt, kaGeschaeftlich);
    EXPECT_EQ(g.StandardKontoartFuerZahlungsuebersicht, bktOfflinekonto);
    EXPECT_EQ(g.SchriftArtTextbausteine(), QStringLiteral("Arial"));
    EXPECT_EQ(g.SchriftGroesseProduktbeschreibungen, 10);
    // The levels have default fees but start inactive, so there is no highest active level.
    EXPECT_EQ(g.HoechsteAktiveMahnstufe(), 0);
    // Both formats follow from NachkommaStellenMengen = 2: two zeros after the point here, and the
    // precision 2 in the next one.
    EXPECT_EQ(g.AnzeigeFormatMengen, QStringLiteral("#,0.00;-#,0.00"));
    EXPECT_EQ(g.FormatierungsFormatMengen, QStringLiteral("%2.2f"));
}

TEST_F(BasicSettings, StoreAndReloadKeepsValuesAndOneDefaultCurrency)
{
    TGrundEinstellungen g;
    g.setWaehrungen(&waehrungen);
    g.GrundEinstellungenAusDatenbankHolen(nullptr);
    g.WaehrungsID = 3;
    g.MahnStufen.Stufe2.Gebuehr = 7.5;
    // Levels 1, 2 and 4 are active, 3 is not. The highest active level is therefore 2 after the
    // reload: counting stops at the first gap and never reaches 4.
    g.MahnStufen.Stufe1.Aktiv = true;
    g.MahnStufen.Stufe2.Aktiv = true;
    g.MahnStufen.Stufe4.Aktiv = true;
    g.MahnStufen.Stufe1.Name = QStringLiteral("Zahlungserinnerung");
    g.NachkommaStellenMengen = 0;
    g.geStandardvorgangBedarfsgenerierung = 2;

    // Without a writer nothing can be stored and the answer is 255. The caller has to prepare one
    // for the right table.
    EXPECT_EQ(g.GrundEinstellungenInDatenbankSpeichern(nullptr, nullptr), 255);
    auto writer = TDatenSchreiber::BereiteDatenSchreiberVor(nullptr, QStringLiteral("SYS_SETTINGS_GLOBAL"));
    ASSERT_EQ(g.GrundEinstellungenInDatenbankSpeichern(nullptr, writer.get()), 0);
    // Finishes the write and takes over the writer. The counts below rely on this having happened.
    TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(writer));

    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL")), 48);
    // The default mark has to move from currency 1 to 3. Setting the new one without clearing the
    // old would give 2 here.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUP_CURRENCIES where DEFAULT_CURRENCY = -1")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select ID from SUP_CURRENCIES where DEFAULT_CURRENCY = -1")), 3);

    TGrundEinstellungen r;
    r.setWaehrungen(&waehrungen);
    r.GrundEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_EQ(r.WaehrungsID, 3);
    EXPECT_DOUBLE_EQ(r.MahnStufen.Stufe2.Gebuehr, 7.5);
    EXPECT_EQ(r.HoechsteAktiveMahnstufe(), 2);
    EXPECT_EQ(r.MahnStufen.Stufe1.Name, QStringLiteral("Zahlungserinnerung"));
    EXPECT_EQ(r.geStandardvorgangBedarfsgenerierung, 2);
    // With no decimal places the point stays in the display format, while the other format becomes
    // "%2.0f".
    EXPECT_EQ(r.AnzeigeFormatMengen, QStringLiteral("#,0.;-#,0."));
    EXPECT_EQ(r.FormatierungsFormatMengen, QStringLiteral("%2.0f"));
    EXPECT_EQ(r.MahnOptionen(2).MahnGebuehr, 7.5);
    EXPECT_FALSE(r.HoleMahnStufeZuNummer(3).Aktiv);
    // There is no level 5; the lookup gives an inactive level instead of failing.
    EXPECT_FALSE(r.HoleMahnStufeZuNummer(5).Aktiv);

    // The amount formats follow the currency list's base currency.
    ASSERT_EQ(waehrungen.WaehrungsListeAktualisieren(nullptr), 0);
    // Loading the currency list does not change formats that r has already built, so they are
    // derived again here. Currency 3 then supplies the sign "C3", and the format without currency
    // stays free of it.
    r.FormateAktualisieren();
    EXPECT_EQ(r.AnzeigeFormatBetraege, QStringLiteral("#,0.00 \"C3\";-#,0.00 \"C3\""));
    EXPECT_EQ(r.AnzeigeFormatGesamtBetraegeOhneWaehrung, QStringLiteral("#,0.00;-#,0.00"));
}

TEST_F(BasicSettings, OutOfRangeAndLocaleValues)
{
    // The constructor emptied the table before the logon. Doing it again after the logon makes
    // sure that the fixed IDs below can't meet existing rows.
    inst.ownerExecute(0, QStringLiteral("delete from SYS_SETTINGS_GLOBAL"));
    // 517 is the price format, 9 and 10 are the active flags of levels 1 and 2, and 5 and 6 their
    // fees.
    for (auto [id, value] : {std::pair{517, "2"}, {9, "1"}, {10, "-1"}, {6, "12,5"}, {5, "x"}})
        inst.ownerExecute(0, QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (%1, '%2')")
                                 .arg(id).arg(QString::fromLatin1(value)));
    TGrundEinstellungen g;
    g.setWaehrungen(&waehrungen);
    // Set to the other value first, so the check shows that the load really puts the default in
    // place and does not just leave the old value.
    g.PreisFormat = pfWaehrungszeichenAngehaengt;
    g.GrundEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_EQ(g.PreisFormat, pfWaehrungsZeichenVorangestellt); // 2 is out of range: the default
    EXPECT_FALSE(g.MahnStufen.Stufe1.Aktiv);                // only -1 is true
    EXPECT_TRUE(g.MahnStufen.Stufe2.Aktiv);
    EXPECT_DOUBLE_EQ(g.MahnStufen.Stufe2.Gebuehr, 12.5);     // the locale form still reads
    // "x" can't be read as a number, so level 1 keeps the default fee.
    EXPECT_DOUBLE_EQ(g.MahnStufen.Stufe1.Gebuehr, 5.0);
}

TEST_F(BasicSettings, DocumentStoreSettings)
{
    TDokumentenVerwaltung d;
    d.DokumentenVerwaltungsEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_FALSE(d.KundenAktiv);
    EXPECT_EQ(d.StandardImportOption, dioKeineAngabe);
    d.BestellungenAktiv = true;
    d.StandardImportOption = dioKopieren;
    EXPECT_EQ(d.DokumentenVerwaltungsEinstellungenInDatenbankSpeichern(nullptr, nullptr), 255);
    auto writer = TDatenSchreiber::BereiteDatenSchreiberVor(nullptr, QStringLiteral("SYS_SETTINGS_GLOBAL"));
    ASSERT_EQ(d.DokumentenVerwaltungsEinstellungenInDatenbankSpeichern(nullptr, writer.get()), 0);
    TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(writer));
    // All 18 rows are written, not only the two values changed above.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID between 1500 and 1517")), 18);
    // SETTING_VALUE holds text; the cast makes it a short string that scalar() can turn into a
    // number.
    EXPECT_EQ(scalar(QStringLiteral("select cast(SETTING_VALUE as varchar(5)) from SYS_SETTINGS_GLOBAL where ID = 1517")), -1);

    TDokumentenVerwaltung r;
    r.DokumentenVerwaltungsEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_TRUE(r.BestellungenAktiv);
    EXPECT_EQ(r.StandardImportOption, dioKopieren);
}

TEST_F(BasicSettings, VatValidityYearsAreChained)
{
    // The IDs are deliberately not in the order of the years, since the chain has to follow
    // YEAR_FROM.
    for (auto [id, year] : {std::pair{1, 2010}, {2, 2007}, {3, 2020}})
        inst.ownerExecute(0, QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM) values (%1, 'DE', %2)").arg(id).arg(year));
    inst.ownerExecute(0, QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM) values (4, 'AT', 2015)"));
    EXPECT_EQ(MehrwertSteuerGueltigkeitenAktualisieren(nullptr, QStringLiteral("DE")), 0);
    EXPECT_EQ(MehrwertSteuerGueltigkeitenAktualisieren(nullptr, QStringLiteral("AT")), 0);
    // Each rate ends the year before the next one of the same country starts: 2007 runs to 2010 -
    // 1 = 2009, 2010 to 2019, and the last one to 2100. The Austrian 2015 must not cut the German
    // chain, or ID 1 would end in 2014.
    EXPECT_EQ(scalar(QStringLiteral("select YEAR_UNTIL from SUP_VATCODES where ID = 2")), 2009);
    EXPECT_EQ(scalar(QStringLiteral("select YEAR_UNTIL from SUP_VATCODES where ID = 1")), 2019);
    EXPECT_EQ(scalar(QStringLiteral("select YEAR_UNTIL from SUP_VATCODES where ID = 3")), 2100);
    EXPECT_EQ(scalar(QStringLiteral("select YEAR_UNTIL from SUP_VATCODES where ID = 4")), 2100);
    EXPECT_TRUE(MehrwertSteuerJahrBereitsVorhanden(nullptr, 9, 2010, QStringLiteral("DE")));
    // The row with the given ID is left out of the search, so a record being edited does not
    // collide with its own year. ID 9 above is a different record and does collide.
    EXPECT_FALSE(MehrwertSteuerJahrBereitsVorhanden(nullptr, 1, 2010, QStringLiteral("DE")));
}

// A new company database starts its demand generation and stock-level check from delivery notes.
TEST(BasicSettingsNewCompany, StockDefaultsComeFromTheSchema)
{
    // Set up without the BasicSettings fixture, which would delete the very rows that are checked
    // here.
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
    ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0));
    TWaehrungen waehrungen;
    TGrundEinstellungen g;
    g.setWaehrungen(&waehrungen);
    ASSERT_EQ(g.GrundEinstellungenAusDatenbankHolen(nullptr), 0);
    EXPECT_EQ(g.geStandardvorgangBedarfsgenerierung, 2);
    EXPECT_EQ(g.geStandardvorgangBestandslevelPruefung, 2);
}

TEST(ConfigurationRoutines, LegalFormsNavigationAndFormats)
{
    // The match is exact: the dot in "Co." keeps the long form from being found, which leaves
    // "GmbH", and the lower case "gmbh" finds nothing. Where the long form does match, it wins
    // over the shorter one inside it. "UG" is returned in its full wording.
    struct { const char *name; const char *form; } cases[] = {
        {"Muster GmbH & Co. KG", "GmbH"}, {"Muster GmbH & Co KG", "GmbH & Co KG"}, {"Bäckerei Korn UG", "UG (haftungsbeschränkt)"},
        {"Muster gmbh", ""}, {"Holz OHG", "OHG"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RechtsformAusFirmenNamenErmitteln(QString::fromUtf8(c.name)), QString::fromUtf8(c.form)) << c.name;
    EXPECT_EQ(KonfigurationsNavigationsGruppeHolen(9, 1), QStringLiteral("dxNavBarGlobaleGruppe7GroupDateiIcons"));
    // A pair of numbers without a navigation group gives an empty string.
    EXPECT_EQ(KonfigurationsNavigationsGruppeHolen(11, 1), QString());
    EXPECT_EQ(KonfigurationsNavigationsGruppeHolen(8, 12), QStringLiteral("dxNavBarGlobaleGruppe3GroupPreisanfragen"));
    TWaehrungen leer;
    // ID 7 is not in the empty list, so there is no sign to show, but the blank that separates it
    // stays: in front with true, behind with false.
    EXPECT_EQ(WaehrungsAnzeigeFormatErzeugen(leer, 7, true), QStringLiteral(" #,0.00; -#,0.00"));
    EXPECT_EQ(WaehrungsAnzeigeFormatErzeugen(leer, 7, false), QStringLiteral("#,0.00 ;-#,0.00 "));
}

TEST(ConfigurationRoutines, InstallationPathsAndSubfolders)
{
    testsupport::TempFolder dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // The file does not exist yet; that gives an empty path and no error.
    EXPECT_EQ(InstallationsPfadHolen(3, folder), QString());
    QFile f(folder + QStringLiteral("Ferolt.fip"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[InstallPaths]\nRoot=/opt/ferolt\nArchive=/srv/archiv/\n");
    f.close();
    // The path always comes back with a closing separator: it is added to Root here and not
    // doubled for Archive below.
    EXPECT_EQ(InstallationsPfadHolen(0, folder), QStringLiteral("/opt/ferolt/"));
    EXPECT_EQ(InstallationsPfadHolen(12, folder), QStringLiteral("/srv/archiv/"));
    EXPECT_EQ(InstallationsPfadHolen(3, folder), QString()); // missing key: no lone separator
    EXPECT_EQ(InstallationsPfadHolen(16, folder), QString());

    // The parent folder has to exist already. It is not created on the way; the answer is 254.
    EXPECT_EQ(MandantenUnterordnerAnlegen(folder + QStringLiteral("fehlt")), 254);
    EXPECT_EQ(MandantenUnterordnerAnlegen(dir.path()), 0);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("9")).isDir());
}

TEST(BasicSettingsDunning, LevelPickList)
{
    TGrundEinstellungen g;
    ferolt::ui::PickItemList items;
    // An old entry, to show that filling empties the list first, even when no level is active and
    // nothing is added.
    items.add(QStringLiteral("alt"), 9);
    EXPECT_EQ(g.MahnstufenComboboxFuellen(items, QString(), false), 0);
    EXPECT_TRUE(items.isEmpty());
    g.MahnStufen.Stufe1 = {QStringLiteral("Zahlungserinnerung"), 5.0, true};
    // The name contains "%" and "%d" on purpose. It has to be treated as plain text; used as a
    // format string, the level number would land inside the name.
    g.MahnStufen.Stufe3 = {QStringLiteral("100 % (Stufe %d)"), 15.0, true};
    EXPECT_EQ(g.MahnstufenComboboxFuellen(items, QString(), true), 0);
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("Mahnstufe um eine Stufe erhöhen"),
                                                 QStringLiteral("Zahlungserinnerung (Stufe 1)"),
                                                 QStringLiteral("100 % (Stufe %d) (Stufe 3)")}));
    // The entry for raising the level is only there because the last argument is true; -1 sets it
    // apart from real levels.
    EXPECT_EQ(items.at(0).value.toInt(), -1);
    // The value is the level number and not the position: inactive level 2 is skipped, so position
    // 2 holds level 3.
    EXPECT_EQ(items.at(2).value.toInt(), 3);
    // Level 3 is active and listed, but the gap at 2 ends the count at 1.
    EXPECT_EQ(g.HoechsteAktiveMahnstufe(), 1);
}

} // namespace
