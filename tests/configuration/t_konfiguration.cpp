/*
 * Runs TKonfiguration against a database of settings rows and checks what a load, a store and a
 * reload do. A test seeds rows through SettingsFixture or changes the section objects, calls the
 * service and then reads the outcome from the sections or with SQL, so a value that merely stayed
 * in memory does not pass for a stored one. A changed area is registered before the store, which
 * writes the marked areas and clears the marks. The last test ties the installed service to the
 * currency list, whose refresh rebuilds the amount formats.
 */
#include "SettingsFixture.h"

#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "configuration/uUN_GridEinstellungen.h"
#include "configuration/uUN_TabellenFilterEinstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/uUN_Waehrungen.h"
#include "platform/format/NumberFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"

#include <gtest/gtest.h>

using namespace ferolt::configuration;
using testsupport::SettingsFixture;

namespace {

// The database fixture is declared before the configuration, so it is ready when k is constructed
// and still there when k is destroyed. Swapping the two members would reverse that.
class Configuration : public ::testing::Test
{
protected:
    SettingsFixture f;
    TKonfiguration k;
};

// User 7 has no rows here, so the expected values are built-in defaults. They differ by field: 300
// ppi but a depth of 24, the smart focus on while the other flags are off, and a date filter that
// depends on the list.
TEST_F(Configuration, UserWithoutRowsGetsTheDefaults)
{
    f.local(0, 7, QStringLiteral("5"));  // another user's rows are never defaults
    f.local(0, 86, QStringLiteral("0"));
    f.local(0, 63, QStringLiteral("Fax"));
    // The second argument has to be 0 for the rows to be read. With 1 the call succeeds without
    // reading them, as OtherCallKindLoadsNothingButCountsAsLoaded shows.
    ASSERT_EQ(k.HoleAlleEinstellungenAusDatenbank(nullptr, 0), 0);
    EXPECT_TRUE(k.KonfigurationGeladen());
    EXPECT_EQ(k.kfBenutzerID, SettingsFixture::User);

    const TAnzahlKopien &c = *k.AnzahlKopien();
    for (int art = 0; art <= 8; ++art)
        EXPECT_EQ(c.HoleAnzahlKopienZuVorgangsArt(art), 1) << art;
    const TPDFErstellung &p = *k.PDFErstellung();
    // 300 ppi in 24 bits, not 1 and 1: those left no picture of a PDF usable.
    EXPECT_EQ(p.peAF_PDFExport.PixelPerInch, 300);
    EXPECT_EQ(p.peAF_EmailVersand.PixelPerInch, 300);
    EXPECT_EQ(p.peAF_EmailVersand.IndexFarbtiefe, 24);
    EXPECT_EQ(p.peAF_RechnungsArchiv.IndexFarbtiefe, 24);
    EXPECT_EQ(p.ErzeugungsArt(), peaEDocEngine);
    // 300 dpi, not 1: a page scanned at 1 dpi is a few pixels.
    EXPECT_EQ(k.ScannerEinstellungen()->StandardAufloesungHoehe(), 300);
    EXPECT_EQ(k.ScannerEinstellungen()->StandardAufloesungBreite(), 300);
    EXPECT_FALSE(k.ScannerEinstellungen()->ScannerDialogAnzeigen());
    EXPECT_FALSE(k.ProformaRechnungsdruck()->Aktiviert());
    EXPECT_FALSE(k.ProformaGutschriftenDruck()->Aktiviert());
    EXPECT_TRUE(k.SmartFokus()->Aktiviert());
    EXPECT_TRUE(k.FaxDruckerTreiber()->DruckerName().isEmpty());
    // The table view has seven switches, 0 to 6. Index 7 is ignored by the setter and reads as
    // false.
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(k.GridEinstellungen()->DBTableViewEinstellungen(i));
    const TTabellenFilterEinstellungen &t = *k.TabellenFilterEinstellungen();
    EXPECT_EQ(t.tfeRechnungen.AnsichtsOption, tfzaoAusgeblendet);
    EXPECT_EQ(t.tfeRechnungen.DatumsOption, tfzdoAktuellerMonat);
    EXPECT_EQ(t.tfeInventuren.DatumsOption, tfzdoUneingeschraenkt);
    EXPECT_EQ(t.tfeWarenbuchungen.DatumsOption, tfzdoAktuellesJahr);
    EXPECT_EQ(k.GrundEinstellungen()->StandardLieferzeitInTagen, 30);
    EXPECT_TRUE(k.PfadEinstellungen()->Dokumente().isEmpty());
}

// Three areas are registered one by one. The network rows are written without a mark, while areas
// left unmarked add nothing, which is why the exact row counts below matter.
TEST_F(Configuration, StoringAMarkedSectionWritesItsRowsForTheUser)
{
    k.HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    // The setter counts in the dialog's order, the getter takes the kind of document: index 4 here
    // is kind 5 when it is read back below. The row type follows the setter. Offers have index 0
    // and type 7, so dunning letters get 7 + 4 = 11.
    k.AnzahlKopien()->SetzeAnzahlKopien(3, 4); // index 4: dunning letters
    // Switch 3 ends up in row 42 with the text -1, the stored form of true.
    k.GridEinstellungen()->geSetzeDBTableViewEinstellungen(3, true);
    k.VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_AnzahlKopienBeimAusdruck);
    k.VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_Gridspeicherung);
    k.VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Grundeinstellungen);
    ASSERT_EQ(k.SpeichereAlleEinstellungenInDatenbank(nullptr), 0);
    // The pointer to the writer is null again once the store is done, and the store has used up
    // the marks. A mark left standing would make the next store write that area once more.
    EXPECT_EQ(k.kfDatenSchreiber, nullptr);
    for (bool m : k.kfVeraenderteKonfigurationsBereiche)
        EXPECT_FALSE(m);

    // 9 copy rows, 19 grid rows and the 2 always written network rows, all of user 7, keys from
    // the generator, audit columns set.
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL where USERID = 7")), 30);
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL where USERID <> 7")), 0);
    EXPECT_EQ(f.scalar(QStringLiteral("select count(distinct ID) from SYS_SETTINGS_LOCAL")), 30);
    // gen_id with a step of 0 reads the generator without advancing it. Its value must not lie
    // below the highest ID, or a later insert would draw a key that is already taken.
    EXPECT_GE(f.scalar(QStringLiteral("select gen_id(SYS_SETTINGS_LOCAL_PRIMARYKEY, 0) from RDB$DATABASE")),
              f.scalar(QStringLiteral("select max(ID) from SYS_SETTINGS_LOCAL")));
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL where INSERTUSER = 7 and EDITUSER = 7")), 30);
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_LABEL from SYS_SETTINGS_LOCAL where SETTING_TYPE = 11")),
              QStringLiteral("Anzahl Kopien für Mahnungen"));
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where SETTING_TYPE = 11")), QStringLiteral("3"));
    EXPECT_EQ(f.text(QStringLiteral("select coalesce(CATEGORY, '') from SYS_SETTINGS_LOCAL where SETTING_TYPE = 11")), QString());
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where SETTING_TYPE = 42")), QStringLiteral("-1"));
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_LABEL from SYS_SETTINGS_LOCAL where SETTING_TYPE = 46")),
              QStringLiteral("DBBandedTableView-Sortierungsebene"));
    // The basic settings go to the global table, 48 rows with 15 of them for dunning, and
    // therefore do not count among the 30 local rows.
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where CATEGORY = 'Mahnwesen'")), 15);
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL")), 48);

    // Storing again edits the same rows.
    k.VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_AnzahlKopienBeimAusdruck);
    k.AnzahlKopien()->SetzeAnzahlKopien(2, 4);
    // The first store cleared the grid mark, so this one covers the copy rows and the network
    // rows. The total stays at 30 because a row that exists for the user and type is updated, not
    // inserted again.
    k.SpeichereAlleEinstellungenInDatenbank(nullptr);
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL")), 30);

    // A second object knows nothing of the changes made in k, so the 2 copies under kind 5 must
    // come from the table. Kind 4 still gives 1, which shows that the two numberings are not mixed
    // up.
    TKonfiguration r;
    r.HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    EXPECT_EQ(r.AnzahlKopien()->HoleAnzahlKopienZuVorgangsArt(5), 2);
    EXPECT_EQ(r.AnzahlKopien()->HoleAnzahlKopienZuVorgangsArt(4), 1);
    EXPECT_TRUE(r.GridEinstellungen()->DBTableViewEinstellungen(3));
}

// Every PDF and scanner value has a row of its own and comes back after a restart.
TEST_F(Configuration, PdfAndScannerValuesComeBackFromTheirOwnRows)
{
    k.HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    TPDFErstellung &p = *k.PDFErstellung();
    // The values are unusual and nearly all different, so fields that swapped their rows would be
    // noticed. 255 is the largest depth that is accepted.
    p.peAF_PDFExport = {301, 8};
    p.peAF_EmailVersand = {151, 16};
    p.peAF_RechnungsArchiv = {601, 255};
    TScannerEinstellungen &s = *k.ScannerEinstellungen();
    s.seStandardAufloesungHoehe = 201;
    s.seStandardAufloesungBreite = 202;
    s.seIndexFarbtiefe = 255;
    k.VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_PDFErstellung);
    k.VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_ScannEinstellungen);
    ASSERT_EQ(k.SpeichereAlleEinstellungenInDatenbank(nullptr), 0);
    // Pairs of row type and expected text. The PDF uses store resolution before depth: 14 and 15
    // for the export, 16 and 17 for e-mail, 18 and 19 for the archive. The scanner stores height,
    // width and depth in 22 to 24; 20 and 21 are absent because they hold its flags.
    const std::pair<int, const char *> zeilen[] = {{14, "301"}, {15, "8"},   {16, "151"}, {17, "16"},
                                                  {18, "601"}, {19, "255"}, {22, "201"}, {23, "202"}, {24, "255"}};
    for (const auto &[typ, wert] : zeilen)
        EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 7 and SETTING_TYPE = %1").arg(typ)),
                  QLatin1String(wert))
            << typ;
    TKonfiguration r;
    r.HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    const TPDFErstellung &q = *r.PDFErstellung();
    EXPECT_EQ(q.peAF_PDFExport.PixelPerInch, 301);
    EXPECT_EQ(q.peAF_PDFExport.IndexFarbtiefe, 8);
    EXPECT_EQ(q.peAF_EmailVersand.PixelPerInch, 151);
    EXPECT_EQ(q.peAF_EmailVersand.IndexFarbtiefe, 16);
    EXPECT_EQ(q.peAF_RechnungsArchiv.PixelPerInch, 601);
    EXPECT_EQ(q.peAF_RechnungsArchiv.IndexFarbtiefe, 255);
    EXPECT_EQ(r.ScannerEinstellungen()->StandardAufloesungHoehe(), 201);
    EXPECT_EQ(r.ScannerEinstellungen()->StandardAufloesungBreite(), 202);
    EXPECT_EQ(r.ScannerEinstellungen()->IndexFarbtiefe(), 255);
    // 256 does not fit a depth: the row's default.
    f.inst.ownerExecute(0, QStringLiteral("update SYS_SETTINGS_LOCAL set SETTING_VALUE = '256' where SETTING_TYPE in (19, 24)"));
    // r loaded before the update and still holds 255, so a new object is needed to see the changed
    // rows. The fallback depends on the row: 256 becomes 24 for the archive but 1 for the scanner.
    TKonfiguration n;
    n.HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    EXPECT_EQ(n.PDFErstellung()->peAF_RechnungsArchiv.IndexFarbtiefe, 24);
    EXPECT_EQ(n.ScannerEinstellungen()->IndexFarbtiefe(), 1);
}

TEST_F(Configuration, UnmarkedAndDialogOnlyAreasWriteOnlyTheAlwaysWrittenParts)
{
    for (auto b : {vkfb_G_Firmenangaben, vkfb_G_FirmenBankverbindungen, vkfb_G_Steuersaetze})
        k.VeraenderteKonfigurationsBereichRegistrieren(b);
    EXPECT_EQ(k.SpeichereAlleEinstellungenInDatenbank(nullptr), 0);
    // Types 33 and 34 are the network rows. Two rows of these types and two rows in total together
    // prove that the registered areas added nothing.
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL where SETTING_TYPE in (33, 34)")), 2);
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL")), 2);
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL")), 0);
}

TEST_F(Configuration, OtherCallKindLoadsNothingButCountsAsLoaded)
{
    f.local(SettingsFixture::User, 7, QStringLiteral("4"));
    // Set by hand to show that a call which reads no rows still resets the flag and takes over the
    // user.
    k.kfEinstellungenGeaendert = true;
    EXPECT_EQ(k.HoleAlleEinstellungenAusDatenbank(nullptr, 1), 0);
    EXPECT_TRUE(k.KonfigurationGeladen());
    EXPECT_FALSE(k.EinstellungenGeaendert());
    EXPECT_EQ(k.kfBenutzerID, SettingsFixture::User);
    // 0 is neither the stored 4 nor the default 1: the section was not touched at all.
    EXPECT_EQ(k.AnzahlKopien()->Angebote(), 0);
}

TEST_F(Configuration, StoredValuesAreReadStrictly)
{
    struct Row { int type; const char *value; };
    const Row rows[] = {
        {20, "1"},    // a flag holding 1 is false
        {21, "-1"},   // only -1 is true
        {86, "x"},    // no number: the default (on)
        {7, "300"},   // a count above 255: the default
        {8, " 4 "},   // blanks around a number are fine
        {9, "0"},     // below 1: the default
        {15, "300"},  // a colour depth above 255: the default
        {87, "7"},    // an unknown creation kind
        {66, "4"},    // display option out of range
        {72, "7"},    // date option out of range
        {73, "0"},
        {74, "-1"},
        {67, "3"},
        {24, "0"},    // a scanner depth of 0 is kept
    };
    // The texts go straight into the table, past the range checks of the setters, so the checks
    // made while loading are what is tested.
    for (const Row &r : rows)
        f.local(SettingsFixture::User, r.type, QString::fromLatin1(r.value));
    k.HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    EXPECT_FALSE(k.ScannerEinstellungen()->ScannerDialogAnzeigen());
    EXPECT_TRUE(k.ScannerEinstellungen()->DokumentInvertieren());
    EXPECT_TRUE(k.SmartFokus()->Aktiviert());
    EXPECT_EQ(k.AnzahlKopien()->Angebote(), 1);
    EXPECT_EQ(k.AnzahlKopien()->Auftraege(), 4);
    EXPECT_EQ(k.AnzahlKopien()->Lieferscheine(), 1);
    EXPECT_EQ(k.PDFErstellung()->peAF_PDFExport.IndexFarbtiefe, 24);
    // An unknown number is not treated like a missing row: 7 gives peaKeineAngabe, while a user
    // without this row gets peaEDocEngine.
    EXPECT_EQ(k.PDFErstellung()->ErzeugungsArt(), peaKeineAngabe);
    const TTabellenFilterEinstellungen &t = *k.TabellenFilterEinstellungen();
    // Types 66 and 72 belong to the offers, 67 and 73 to the orders, 74 to the delivery notes.
    // Display option 4 and date options 7 and -1 are out of range and give the defaults; display
    // option 3 and date option 0 are valid and are taken over.
    EXPECT_EQ(t.tfeAngebote.AnsichtsOption, tfzaoAusgeblendet);
    EXPECT_EQ(t.tfeAngebote.DatumsOption, tfzdoAktuellerMonat);
    EXPECT_EQ(t.tfeAuftraege.DatumsOption, tfzdoAktuellesJahr);
    EXPECT_EQ(t.tfeLieferscheine.DatumsOption, tfzdoAktuellerMonat);
    EXPECT_EQ(t.tfeAuftraege.AnsichtsOption, tfzaoSchnellauswahl);
    EXPECT_EQ(k.ScannerEinstellungen()->IndexFarbtiefe(), 0);
}

TEST_F(Configuration, TableFilterStoreLeavesTheFixedListsOut)
{
    k.HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    // The filter of the inventories is fixed: this pair is not written, and the reload below
    // replaces tfzdoGestern with tfzdoUneingeschraenkt. The price enquiries are stored, their date
    // option as the number 6 in row 91.
    k.TabellenFilterEinstellungen()->tfeInventuren = {tfzaoDetails, tfzdoGestern};
    k.TabellenFilterEinstellungen()->tfePreisanfragen = {tfzaoKomplett, tfzdoZeitraumVonBis};
    k.VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_TabellenfilterWerte);
    k.SpeichereAlleEinstellungenInDatenbank(nullptr);
    // The network rows are excluded because a store adds them whatever is marked.
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL where SETTING_TYPE not in (33, 34)")), 20);
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where SETTING_TYPE = 91")), QStringLiteral("6"));
    k.HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    EXPECT_EQ(k.TabellenFilterEinstellungen()->tfeInventuren.DatumsOption, tfzdoUneingeschraenkt);
    EXPECT_EQ(k.TabellenFilterEinstellungen()->tfePreisanfragen.AnsichtsOption, tfzaoKomplett);
}

TEST_F(Configuration, ChangedDataReloadClearsThePrivateMarks)
{
    installConfiguration(f.inst.global());
    ASSERT_TRUE(f.inst.global().glKonfiguration);
    // The changes are registered with k, not with the installed service, so it is k whose marks
    // the reload has to clear.
    k.AenderungRegistrieren(kfaBankdatenAktualisieren);
    k.AenderungRegistrieren(kfaIndividuelleFelderAktualisieren);
    EXPECT_EQ(k.GeaenderteKonfigurationsDatenAktualisieren(nullptr), 0);
    EXPECT_FALSE(k.kfAenderungsListe[0]);
    EXPECT_FALSE(k.kfAenderungsListe[1]);
}

TEST_F(Configuration, InstalledServiceFollowsTheBaseCurrency)
{
    // Existing currencies are removed first, which leaves EUR, with -1 for true in
    // DEFAULT_CURRENCY, as the one base currency.
    f.inst.ownerExecute(0, QStringLiteral("delete from SUP_CURRENCIES"));
    f.inst.ownerExecute(0, QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, CURRENCY_FORMAT, "
                                          "DEFAULT_CURRENCY) values (1, 'EUR', 'Euro', 'EUR', 1, -1)"));
    ferolt::lookups::TWaehrungen waehrungen;
    // Passing the currency list ties the two together: a later WaehrungsListeAktualisieren renews
    // the formats of the installed service without another load.
    installConfiguration(f.inst.global(), &waehrungen, [] { return QStringList(); });
    TKonfiguration *g = f.inst.global().glKonfiguration.get();
    ASSERT_TRUE(g);
    // The foundation reads the basic settings of the installed service.
    EXPECT_EQ(AktiveGrundEinstellungen(), g->GrundEinstellungen());
    g->HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    EXPECT_TRUE(g->GrundEinstellungen()->AnzeigeFormatBetraege.isEmpty()); // currencies not loaded yet

    ASSERT_EQ(waehrungen.WaehrungsListeAktualisieren(nullptr), 0);
    // The reference stays usable through the refreshes below because the formats are replaced
    // inside the same object.
    const TGrundEinstellungen &ge = *g->GrundEinstellungen();
    // The format has two sections, the second for negative amounts. -1234.5 uses that one: a minus
    // sign, a point between the thousands, a comma with two decimals, then the quoted symbol as
    // plain text.
    EXPECT_EQ(ge.AnzeigeFormatBetraege, QStringLiteral("#,0.00 \"EUR\";-#,0.00 \"EUR\""));
    EXPECT_EQ(ferolt::format::formatFloat(ge.AnzeigeFormatBetraege, -1234.5), QStringLiteral("-1.234,50 EUR"));

    // Row 508 gives the decimals of single amounts. With 3 the next currency refresh produces
    // three zeros, while the totals keep two.
    f.global(508, QStringLiteral("3"));
    waehrungen.WaehrungsListeAktualisieren(nullptr);
    EXPECT_EQ(ge.AnzeigeFormatBetraege, QStringLiteral("#,0.000 \"EUR\";-#,0.000 \"EUR\""));
    EXPECT_EQ(ge.AnzeigeFormatGesamtBetraege, QStringLiteral("#,0.00 \"EUR\";-#,0.00 \"EUR\""));

    // Without a base currency the formats carry no symbol.
    f.inst.ownerExecute(0, QStringLiteral("update SUP_CURRENCIES set DEFAULT_CURRENCY = 0"));
    waehrungen.WaehrungsListeAktualisieren(nullptr);
    EXPECT_EQ(ge.AnzeigeFormatBetraege, QStringLiteral("#,0.000;-#,0.000"));
    // The service was given the address of waehrungen, a local that is destroyed before the
    // fixture, so the service has to go first. From here on g and ge refer to a destroyed object
    // and must not be used.
    f.inst.global().glKonfiguration.reset();
    EXPECT_EQ(AktiveGrundEinstellungen(), nullptr);
    waehrungen.WaehrungsListeAktualisieren(nullptr); // no service: nothing to refresh
}

} // namespace
