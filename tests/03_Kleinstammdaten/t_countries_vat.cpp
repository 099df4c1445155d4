/*
 * Checks the country list, the regions of a country and the VAT rates, both as a configuration
 * table and as a pick list. The country tests start from the rows already in the database, while
 * the VAT tests insert their own rows after resolving the country IDs. Default-country changes are
 * verified twice, directly in the database and through the list, which has to be reloaded before
 * it shows them. The installation's own country affects the result in several places, so some
 * tests change it in the global installation record.
 */
#include "LookupTestDatabase.h"

#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"

#include <QDate>

using namespace ferolt::lookups;

namespace {

class Countries : public lookuptest::LookupTestDatabase
{
protected:
    void SetUp() override { logon(); }
    // Counts in the database rather than through the list, so it shows what was really stored even
    // while the list is out of date.
    int defaultRows() { return scalar(QStringLiteral("select count(*) from SUP_COUNTRIES where DEFAULT_COUNTRY = -1")); }
    // Constructed with the fixture, before SetUp() logs on. It is filled by the explicit reload in
    // each test.
    TLaender l;
};

TEST_F(Countries, SeedCountriesWithoutDefaultRowGiveTheInstallationCountry)
{
    ASSERT_EQ(l.LaenderlisteAktualisieren(nullptr), 0);
    // No row is flagged as default, so the list falls back to the country of the installation. The
    // cleared lStandard tells this fallback from a stored default.
    EXPECT_EQ(l.StandardLand().lISOCodeAlpha2, QStringLiteral("DE"));
    EXPECT_FALSE(l.StandardLand().lStandard);
    // The argument is a position and not an ID: position 1 holds the special row with ID -1. A
    // position past the end returns a record with ID 0.
    const TLand neu = l.ldHoleEintrag(1);
    EXPECT_EQ(neu.lID, -1);
    EXPECT_EQ(neu.lISOCodeAlpha2, QStringLiteral("-n-"));
    EXPECT_EQ(l.ldHoleEintrag(2).lVorwahl, QStringLiteral("-t-"));
    EXPECT_EQ(l.ldHoleEintrag(9999).lID, 0);

    // The code stored in lower case still matches.
    sql("update SUP_COUNTRIES set ALPHA_2 = 'de' where ALPHA_3 = 'DEU'");
    ASSERT_EQ(l.LaenderlisteAktualisieren(nullptr), 0);
    EXPECT_EQ(l.StandardLand().lISOCodeAlpha3, QStringLiteral("DEU"));

    // Another installation country.
    inst.global().glInstallation->isLand = QStringLiteral("AT");
    // The reload is what picks up the changed installation country.
    ASSERT_EQ(l.LaenderlisteAktualisieren(nullptr), 0);
    EXPECT_EQ(l.StandardLand().lISOCodeAlpha2, QStringLiteral("AT"));
}

// The countries read in German order: a vowel with umlaut sorts as the vowel, not after "Z".
TEST_F(Countries, TheListReadsInGermanOrder)
{
    ASSERT_EQ(l.LaenderlisteAktualisieren(nullptr), 0);
    ferolt::ui::PickItemList items;
    QString sought;
    ASSERT_EQ(l.ComboboxFuellen(items, sought, 0, false, true), 0);
    const QStringList namen = items.descriptions();
    EXPECT_EQ(namen.value(1), QStringLiteral("<neues Land anlegen...>")) << "the special rows stay first";
    // Each triple surrounds a critical spot. Compared by character code, "Österreich" would come
    // after "Z" and "Türkei" after "Tu". In the third triple the blank after "Vereinigte" has to
    // rank before the "s" of "Vereinigtes".
    const QStringList folgen[] = {{QStringLiteral("Norwegen"), QStringLiteral("Österreich"), QStringLiteral("Polen")},
                                  {QStringLiteral("Tschechien"), QStringLiteral("Türkei"), QStringLiteral("Ungarn")},
                                  {QStringLiteral("Ungarn"), QStringLiteral("Vereinigte Staaten"), QStringLiteral("Vereinigtes Königreich")}};
    for (const QStringList &folge : folgen) {
        // Taking as many names as the triple has, from its first one on, checks that they are
        // direct neighbours and not just in the right order. A country inserted between them would
        // fail here.
        const qsizetype i = namen.indexOf(folge.first());
        ASSERT_GE(i, 0) << folge.first().toStdString();
        EXPECT_EQ(namen.mid(i, folge.size()), folge) << namen.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(Countries, ComboCarriesTheCodesAndLookupsAreExact)
{
    ASSERT_EQ(l.LaenderlisteAktualisieren(nullptr), 0);
    const std::int32_t at = l.IDZuISOCodeAlpha2Holen(QStringLiteral("AT"), spDeutsch);
    // Real countries have positive IDs; 0 means not found, and the special rows are not positive
    // either.
    ASSERT_GT(at, 0);
    ferolt::ui::PickItemList items;
    QString sought;
    ASSERT_EQ(l.ComboboxFuellen(items, sought, at, false, false), 0);
    // In this list the sought value is the two-letter code, not the name, because the code is what
    // the items carry as their value.
    EXPECT_EQ(sought, QStringLiteral("AT"));
    EXPECT_FALSE(items.at(0).value.isValid());
    EXPECT_EQ(items.at(1).value.toString(), QStringLiteral("-n-"));
    EXPECT_EQ(items.at(2).value.toString(), QStringLiteral("-t-"));
    // Positions 0 to 2 are special rows. The bound also rejects the -1 for a value that is not in
    // the list.
    EXPECT_GE(items.indexOfValue(QStringLiteral("AT")), 3);
    ASSERT_EQ(l.ComboboxFuellen(items, sought, 0, true, false), 0);
    EXPECT_EQ(items.at(0).description, QString());
    // Two of the three special rows are dropped; the remaining one is the empty entry at the top,
    // or "(keine Angabe)" with the last argument set.
    EXPECT_EQ(items.count(), l.LaenderTabelle().size() - 2);
    ASSERT_EQ(l.ComboboxFuellen(items, sought, 0, true, true), 0);
    EXPECT_EQ(items.at(0).description, QStringLiteral("(keine Angabe)"));

    std::int32_t id = 5;
    ASSERT_EQ(l.ComboboxFuellenMitIDAlsWert(items, id), 0);
    // This variant carries the ID as value, so the same special row gives -1 here and "-n-" above.
    EXPECT_EQ(items.at(1).value.toInt(), -1);

    // With Germany as the installation country the name comes back in capitals; with Switzerland,
    // set below, it keeps its normal spelling.
    EXPECT_EQ(l.BezeichnungZuISOCodeAlpha2Holen(QStringLiteral("AT"), spDeutsch), QStringLiteral("ÖSTERREICH"));
    // The lookup by code respects case, unlike the search for the default country, so "at" finds
    // nothing and gives an empty text.
    EXPECT_EQ(l.BezeichnungZuISOCodeAlpha2Holen(QStringLiteral("at"), spDeutsch), QString());
    EXPECT_EQ(l.BezeichnungZuISOCodeAlpha2Holen(QStringLiteral("AT"), spEnglisch), QStringLiteral("AUSTRIA"));
    inst.global().glInstallation->isLand = QStringLiteral("CH");
    EXPECT_EQ(l.BezeichnungZuISOCodeAlpha2Holen(QStringLiteral("AT"), spDeutsch), QStringLiteral("Österreich"));

    // The special codes cannot be turned into an ID, although the opposite direction does give
    // "-n-" for -1 below.
    EXPECT_EQ(l.IDZuISOCodeAlpha2Holen(QStringLiteral("-n-"), spDeutsch), 0);
    EXPECT_EQ(l.IDZuISOCodeAlpha2Holen(QStringLiteral("at"), spDeutsch), 0);
    EXPECT_EQ(l.IDZuISOCodeAlpha3Holen(QStringLiteral("AUT"), spDeutsch), at);
    EXPECT_EQ(l.IDZuBezeichnungHolen(QStringLiteral("Österreich"), spDeutsch), at);
    EXPECT_EQ(l.IDZuBezeichnungHolen(QStringLiteral("Austria"), spEnglisch), at);
    EXPECT_EQ(l.ISOCodeZuIDHolen(at, spDeutsch), QStringLiteral("AT"));
    EXPECT_EQ(l.ISOCodeZuIDHolen(-1, spDeutsch), QStringLiteral("-n-"));

    CheckPickList check;
    ASSERT_EQ(l.CheckListBoxFuellen(check, true), 0);
    // All three special rows are left out and one general entry with tag -1 is put in front.
    EXPECT_EQ(check.items.count(), l.LaenderTabelle().size() - 3 + 1);
    EXPECT_EQ(check.items.at(0).tag, -1);
}

TEST_F(Countries, SetDefaultCountryInOneStatement)
{
    ASSERT_EQ(l.LaenderlisteAktualisieren(nullptr), 0);
    const std::int32_t de = l.IDZuISOCodeAlpha2Holen(QStringLiteral("DE"), spDeutsch);
    const std::int32_t at = l.IDZuISOCodeAlpha2Holen(QStringLiteral("AT"), spDeutsch);

    // Unknown, empty and special codes return 0 like a success but set no flag. The return value
    // alone does not tell whether a default was set.
    EXPECT_EQ(l.SetzeStandardLand(nullptr, QStringLiteral("XX")), 0);
    EXPECT_EQ(l.SetzeStandardLand(nullptr, QString()), 0);
    EXPECT_EQ(l.SetzeStandardLand(nullptr, QStringLiteral("-n-")), 0);
    EXPECT_EQ(defaultRows(), 0);

    // Here the case of the code does not matter: "de" sets Germany.
    EXPECT_EQ(l.SetzeStandardLand(nullptr, QStringLiteral("de")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select ID from SUP_COUNTRIES where DEFAULT_COUNTRY = -1")), de);
    EXPECT_EQ(defaultRows(), 1);
    ASSERT_EQ(l.LaenderlisteAktualisieren(nullptr), 0);
    EXPECT_EQ(l.StandardLand().lID, de);
    EXPECT_TRUE(l.StandardLand().lStandard);

    EXPECT_EQ(l.SetzeStandardLand(nullptr, QStringLiteral("AT")), 0);
    // Still one flagged row: setting Austria must also clear Germany.
    EXPECT_EQ(defaultRows(), 1);
    ASSERT_EQ(l.LaenderlisteAktualisieren(nullptr), 0);
    EXPECT_EQ(l.StandardLand().lID, at);
}

// Has no SetUp() with a logon, so that the test can create the exception and trigger first and log
// on afterwards.
class RefusedCountries : public lookuptest::LookupTestDatabase
{
};

TEST_F(RefusedCountries, RefusedDefaultChangeIsReportedAndChangesNothing)
{
    // France (5) refuses to become the default.
    sql("create exception E_GESPERRT 'gesperrt'");
    // The right to use the exception goes to everybody, so the update can raise it whichever
    // database user performs it.
    sql("grant usage on exception E_GESPERRT to public");
    // Fires just when row 5 receives the flag. Setting Germany, or writing row 5 without the flag,
    // still works.
    sql("create trigger SUP_COUNTRIES_GESPERRT for SUP_COUNTRIES before update as begin "
        "if ((new.ID = 5) and (new.DEFAULT_COUNTRY = -1)) then exception E_GESPERRT; end");
    logon();
    TLaender l;
    ASSERT_EQ(l.LaenderlisteAktualisieren(nullptr), 0);
    // The trigger has the ID 5 written into it, so the test stops if France has another ID.
    ASSERT_EQ(l.IDZuISOCodeAlpha2Holen(QStringLiteral("FR"), spDeutsch), 5);
    // Germany is made the default first, so that there is an old value that the refused change
    // could lose.
    ASSERT_EQ(l.SetzeStandardLand(nullptr, QStringLiteral("DE")), 0);
    const int de = l.IDZuISOCodeAlpha2Holen(QStringLiteral("DE"), spDeutsch);
    ASSERT_EQ(l.LaenderlisteAktualisieren(nullptr), 0);
    EXPECT_EQ(l.SetzeStandardLand(nullptr, QStringLiteral("FR")), 254);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUP_COUNTRIES where DEFAULT_COUNTRY = -1")), 1);
    // Clearing the old default and setting the new one must fail together. Done in separate,
    // individually committed steps, a refusal could leave no default at all.
    EXPECT_EQ(scalar(QStringLiteral("select ID from SUP_COUNTRIES where DEFAULT_COUNTRY = -1")), de);
}

TEST_F(Countries, RegionsOfOneCountry)
{
    TBundeslaender b;
    ASSERT_EQ(b.BundeslaenderListeAktualisieren(nullptr), 0);
    // This table starts with two special rows, IDs 0 and -2, so the first real region is at
    // position 2.
    EXPECT_EQ(b.BundeslaenderTabelle()[0][1].blID, 0);
    EXPECT_EQ(b.BundeslaenderTabelle()[1][1].blID, -2);
    EXPECT_EQ(b.BundeslaenderTabelle()[1][1].blLand, QStringLiteral("-t-"));

    ferolt::ui::PickItemList items;
    QString sought;
    ASSERT_EQ(b.ComboboxFuellen(items, sought, 0, QStringLiteral("DE")), 0);
    // Two special rows and the 16 German states.
    ASSERT_EQ(items.count(), 2 + 16);
    EXPECT_EQ(items.at(0).description, QStringLiteral("(Bundesland auswählen)"));
    EXPECT_FALSE(items.at(0).value.isValid());
    EXPECT_EQ(items.at(2).description, QStringLiteral("Baden-Württemberg"));
    for (int i = 2; i < items.count(); ++i) {
        TBundesland r;
        // Returns 1 when the region was found. The record is declared inside the loop, so data of
        // the previous region cannot pass the check by accident.
        ASSERT_EQ(b.RegiondatenZuIDHolen(nullptr, items.at(i).value.toInt(), r, spDeutsch), 1);
        EXPECT_EQ(r.blLand, QStringLiteral("DE")) << r.blBezeichnung.toStdString();
    }
    EXPECT_EQ(sought, QStringLiteral("0"));

    // An empty country code switches the filter off; the labels then carry the country code, as in
    // "Tirol (AT)".
    ASSERT_EQ(b.ComboboxFuellen(items, sought, 0, QString()), 0);
    EXPECT_EQ(items.count(), b.BundeslaenderTabelle().size());
    EXPECT_TRUE(items.descriptions().contains(QStringLiteral("Tirol (AT)")));

    TBundesland r;
    r.blBezeichnung = QStringLiteral("unverändert");
    // A miss returns -1 and leaves the record as it was, so a caller must look at the result
    // before using the record.
    EXPECT_EQ(b.RegiondatenZuIDHolen(nullptr, 9999, r, spDeutsch), -1);
    EXPECT_EQ(r.blBezeichnung, QStringLiteral("unverändert"));
    EXPECT_EQ(b.BezeichnungZuCodeHolen(-2, spDeutsch), QString(32, QLatin1Char('-')));
}

class VatRates : public lookuptest::LookupTestDatabase
{
protected:
    void SetUp() override
    {
        logon();
        // The countries come first because the VAT rows refer to their IDs, and the rate lists
        // need the codes behind those IDs.
        ASSERT_EQ(lists.ksdLaender.LaenderlisteAktualisieren(nullptr), 0);
        de = lists.ksdLaender.IDZuISOCodeAlpha2Holen(QStringLiteral("DE"), spDeutsch);
        at = lists.ksdLaender.IDZuISOCodeAlpha2Holen(QStringLiteral("AT"), spDeutsch);
        const int year = QDate::currentDate().year();
        vat(1, de, 2007, 2019, "19, 7, 0, 0", 1);
        vat(2, de, 2020, 2020, "16, 5, 0, 0", 1);
        vat(3, de, 2021, 2100, "19, 7, 0, 0", 1);
        vat(4, at, 2016, 2100, "20, 10, 13, 0", 3);
        // Ends last year whatever the date of the run, so this row must be missing from the list
        // of the current year.
        vat(5, at, 2000, year - 1, "5.5, 0, 0, 0", 1);
    }
    // The text with the four rates goes into the statement as it is, so it must hold exactly four
    // comma-separated numbers. The last argument is the number of the standard rate: 3 in the
    // Austrian row selects 13.
    void vat(int id, int land, int from, int until, const char *rates, int standard)
    {
        sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, "
                           "VAT3_PERCENT, VAT4_PERCENT, STANDARD_VATCODE) values (%1, %2, %3, %4, %5, %6)")
                .arg(id).arg(land).arg(from).arg(until).arg(QString::fromLatin1(rates)).arg(standard));
    }
    // Built along with the fixture, so the object behind glKleinstammdaten must exist before
    // SetUp() runs.
    LookupLists lists{*inst.global().glKleinstammdaten};
    std::int32_t de = 0;
    std::int32_t at = 0;
};

TEST_F(VatRates, ConfigurationTableByCountryAndYear)
{
    ferolt::configuration::TMehrwertSteuerSaetze t;
    struct Case { int year; const char *code; double r1; double r2; int standard; };
    // A year before the first range, an unknown code and an empty code all give zero rates and
    // standard 0. For Austria in 2005 just the row starting in 2000 applies, hence 5.5.
    for (const Case c : {Case{2019, "DE", 19, 7, 1}, Case{2020, "DE", 16, 5, 1}, Case{2021, "DE", 19, 7, 1},
                         Case{2006, "DE", 0, 0, 0}, Case{2020, "XX", 0, 0, 0}, Case{2020, "", 0, 0, 0},
                         Case{2005, "AT", 5.5, 0, 1}}) {
        const auto s = t.MehrWertSteuerSaetzeFuerJahrUndLaenderCode(nullptr, c.year, QString::fromLatin1(c.code));
        EXPECT_DOUBLE_EQ(s.MwStSatz1, c.r1) << c.year << c.code;
        EXPECT_DOUBLE_EQ(s.MwStSatz2, c.r2) << c.year << c.code;
        EXPECT_EQ(t.HoleStandardMehrwertSteuersatzZuJahrUndLaenderCode(nullptr, c.year, QString::fromLatin1(c.code)), c.standard);
    }
    const auto leer = t.MehrWertSteuerSaetzeFuerJahrUndLaenderCode(nullptr, 2006, QStringLiteral("DE"));
    // The record for a miss has -1 as country and standard rate, whereas the separate query for
    // the standard rate returns 0.
    EXPECT_EQ(leer.LandID, -1);
    EXPECT_EQ(leer.StandardSatz, -1);
    EXPECT_EQ(t.MehrWertSteuerSaetzeFuerJahrUndLaenderCode(nullptr, 2020, QStringLiteral("DE")).LandID, de);
    // The row valid for 2030 has standard rate 3, and its third rate is 13.
    EXPECT_FLOAT_EQ(t.HoleStandardMehrwertSteuersatzProzentZuJahrUndLaenderCode(nullptr, 2030, QStringLiteral("AT")), 13.0f);
    EXPECT_FLOAT_EQ(t.HoleStandardMehrwertSteuersatzProzentZuJahrUndLaenderCode(nullptr, 2006, QStringLiteral("DE")), 0.0f);
    // There are four rates per row, so number 7 points at none of them and the percentage becomes
    // 0. No reload lies between the update and the query, so the query sees the changed row
    // directly.
    sql("update SUP_VATCODES set STANDARD_VATCODE = 7 where ID = 3");
    EXPECT_FLOAT_EQ(t.HoleStandardMehrwertSteuersatzProzentZuJahrUndLaenderCode(nullptr, 2030, QStringLiteral("DE")), 0.0f);

    // Loading twice must leave five entries: the second load replaces the first instead of adding
    // to it.
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_EQ(t.MehrwertSteuerSaetzeAusDatenbankHolen(nullptr), 0);
    EXPECT_EQ(t.Anzahl(), 5);
    // Positions on either side of the valid range return the record for a miss.
    EXPECT_EQ(t.Eintraege(-1).LandID, -1);
    EXPECT_EQ(t.Eintraege(t.Anzahl()).LandID, -1);
    bool found = false;
    for (int i = 0; i < t.Anzahl(); ++i)
        found = found || t.Eintraege(i).MwStSatz1 == 5.5;
    EXPECT_TRUE(found);
}

TEST_F(VatRates, PickListOfTheCurrentYear)
{
    auto &v = lists.ksdMehrwertSteuerSaetze;
    ASSERT_EQ(v.MehrwertSteuerSatzListeAktualisieren(nullptr), 0);
    // Special entries, then the German 19/7 and the Austrian 20/10/13; last year's row is gone.
    ASSERT_EQ(v.MehrwertSteuerSatzListe().size(), 3 + 2 + 3);
    EXPECT_EQ(v.MehrwertSteuerSatzListe().at(0).msID, -1);
    // The 0 % entry belongs to the special rows. Rates stored as 0, such as the third and fourth
    // German ones, therefore add no entries of their own.
    EXPECT_EQ(v.MehrwertSteuerSatzListe().at(2).msBezeichnung, QStringLiteral("0,00 %"));

    ferolt::ui::PickItemList items;
    QString sought;
    ASSERT_EQ(v.ComboboxFuellen(items, sought, 1, QStringLiteral("DE"), false), 0);
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("<neuen MwSt-Satz anlegen...>"), QString(42, QLatin1Char('-')),
                                                 QStringLiteral("0,00 %"), QStringLiteral("19,00 %"), QStringLiteral("7,00 %")}));
    EXPECT_EQ(sought, QStringLiteral("19,00 %")); // the German code 1, not the Austrian one after it
    ASSERT_EQ(v.ComboboxFuellen(items, sought, -100, QStringLiteral("DE"), true), 0);
    // The short form keeps the 0 % entry with value 0 and the two German rates. For an unknown
    // country just the 0 % entry is left.
    EXPECT_EQ(items.count(), 3);
    EXPECT_EQ(items.at(0).value.toInt(), 0);
    ASSERT_EQ(v.ComboboxFuellen(items, sought, -100, QStringLiteral("XX"), true), 0);
    EXPECT_EQ(items.count(), 1);

    CheckPickList check;
    ASSERT_EQ(v.CheckListBoxFuellen(check, false), 0);
    // All five real rates of both countries, without special rows.
    EXPECT_EQ(check.items.count(), 5);

    // The code is the number of the rate within the country's row: 2 is the second German rate. A
    // country without rates gives 0.0 as well, the same as code 0.
    EXPECT_DOUBLE_EQ(v.SteuerSatzZuSteuerCodeUndLaenderCode(2, QStringLiteral("DE")), 7.0);
    EXPECT_DOUBLE_EQ(v.SteuerSatzZuSteuerCodeUndLaenderCode(0, QStringLiteral("DE")), 0.0);
    EXPECT_DOUBLE_EQ(v.SteuerSatzZuSteuerCodeUndLaenderCode(1, QStringLiteral("FR")), 0.0);

    // Loading another year replaces the entries: in 2020 the German rates are 16 and 5.
    ASSERT_EQ(v.MehrwertSteuerSatzListeAktualisierenFuerJahr(nullptr, 2020), 0);
    ASSERT_EQ(v.ComboboxFuellen(items, sought, 1, QStringLiteral("DE"), true), 0);
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("0,00 %"), QStringLiteral("16,00 %"), QStringLiteral("5,00 %")}));
}

} // namespace
