/*
 * Compares samples of two lookups by kind number, one for a label name and one for a navigation
 * group, with a fixed table, then tries kinds outside it. The second part looks up a currency
 * row's ID from a country code, so it needs a database, which the fixture provides and which the
 * test fills with three currencies.
 */
#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Kleinstammdatenarten.h"

namespace {

TEST(KleinstammdatenArten, LabelsAndGroups)
{
    struct Fall
    {
        int art;
        const char *label;
        const char *gruppe;
    };
    const Fall faelle[] = {
        {0, "RzURLLabelKundenKategorien", "dxNavBarNavigationGroupKategorien"},
        {3, "RzURLLabelWaehrungen", "dxNavBarNavigationGroupBasisStammdaten"},
        {8, "RzURLLabelAngebotsStatus", "dxNavBarNavigationGroupStatus"},
        {15, "RzURLLabelZahlungsBedingungen_Ausgleich", "dxNavBarNavigationGroupZahlungsBedingungen"},
        {23, "RzURLLabelTextBausteineMahnungen", "dxNavBarNavigationGroupTextBausteine"},
        {36, "RzURLLabelDokumentenKategorienGutschriften", "dxNavBarNavigationGroupDokumentenKategorien"},
        {44, "RzURLLabelBriefanreden", "dxNavBarNavigationGroupBasisStammdaten"},
        {49, "RzURLLabelKalkulationsvorlagenVKPreise", "dxNavBarNavigationGroupBasisStammdaten"},
        {54, "RzURLLabelPreisanfrageKategorien", "dxNavBarNavigationGroupKategorien"},
        {56, "RzURLLabelTextBausteinePreisanfragen", "dxNavBarNavigationGroupTextBausteine"},
        {57, "RzURLLabelDokumentenKategorienPreisanfragen", "dxNavBarNavigationGroupDokumentenKategorien"},
    };
    // Streaming the kind into both expectations shows which row of the table failed.
    for (const Fall &f : faelle) {
        EXPECT_EQ(KleinstammdatenLabelNameHolen(f.art), QString::fromLatin1(f.label)) << f.art;
        EXPECT_EQ(KleinstammdatenNavigationsGruppeHolen(f.art), QString::fromLatin1(f.gruppe)) << f.art;
    }
    // The two lookups differ on unknown kinds: the group falls back to the basic master data,
    // while the label lookup throws, here at 58 and at -1.
    EXPECT_EQ(KleinstammdatenNavigationsGruppeHolen(200), QStringLiteral("dxNavBarNavigationGroupBasisStammdaten"));
    EXPECT_THROW(KleinstammdatenLabelNameHolen(58), AssertionFailed);
    EXPECT_THROW(KleinstammdatenLabelNameHolen(-1), AssertionFailed);
}

class WaehrungZuLandTest : public DatenmodulTest
{
};

TEST_F(WaehrungZuLandTest, CountryCodesFindTheirCurrencyRow)
{
    // The IDs have gaps, so 4, 9 or 11 can only come from the matching row and not from a
    // position.
    ausfuehren(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (4, 'EUR')"));
    ausfuehren(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (9, 'CHF')"));
    ausfuehren(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (11, 'TRY')"));
    EXPECT_EQ(WaehrungZuLaenderCodeHolen(QStringLiteral("DE")), 4);
    EXPECT_EQ(WaehrungZuLaenderCodeHolen(QStringLiteral("CY")), 4);
    EXPECT_EQ(WaehrungZuLaenderCodeHolen(QStringLiteral("CH")), 9);
    EXPECT_EQ(WaehrungZuLaenderCodeHolen(QStringLiteral("TR")), 11);
    // The country code is matched by exact case: DE gives 4, de gives -1.
    EXPECT_EQ(WaehrungZuLaenderCodeHolen(QStringLiteral("de")), -1);
    // GB and PL get -1 as well; the test inserts rows for EUR, CHF and TRY only.
    EXPECT_EQ(WaehrungZuLaenderCodeHolen(QStringLiteral("GB")), -1);
    EXPECT_EQ(WaehrungZuLaenderCodeHolen(QStringLiteral("PL")), -1);
}

} // namespace
