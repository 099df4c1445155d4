/*
 * Runs the calculation-template cache against a test database. Rows go in through templ, logon
 * opens the session, KalkulationenlisteAktualisieren loads the table, and the fillers and lookups
 * then answer from what that load kept. A later change to the table therefore shows after another
 * load. The checks cover filtering by type, the default for a type, the special rows ahead of the
 * data, and a load that skips a row with a bad type.
 */
#include "LookupTestDatabase.h"

#include "03_Kleinstammdaten/uUN_Kalkulationsvorlagen.h"

using namespace ferolt::lookups;

namespace {

class CalculationTemplates : public lookuptest::LookupTestDatabase
{
protected:
    // A default is stored as -1 and any other row as 0. Price kind 0 comes back as paBrutto and 1
    // as paNetto. The \n puts a real line break into PARTS, which the cache must return unchanged.
    void templ(int id, const char *label, int type, bool isDefault, int priceKind = 1)
    {
        labelRow(QStringLiteral("SUP_CALCULATION_TEMPLATES"), id, QString::fromUtf8(label),
                 QStringLiteral("CALCTYPE, DEFAULT_CALCULATION, PRICEKIND, PARTS, FORMULA"),
                 QStringLiteral("%1, %2, %3, 'EK|Einkaufspreis|0\nAUF|Aufschlag|25', '[EK]*(1+[AUF]/100)'")
                     .arg(type)
                     .arg(isDefault ? -1 : 0)
                     .arg(priceKind));
    }
    TKalkulationsvorlagen kv;
};

TEST_F(CalculationTemplates, SalesListOffersSalesAndUntypedTemplates)
{
    templ(1, "A Einkauf", klktEinkaufspreiskalkulation, true, 0);
    templ(2, "B Verkauf", klktVerkaufspreiskalkulation, true);
    templ(3, "C Verkauf", klktVerkaufspreiskalkulation, true);
    templ(4, "D Ohne Typ", klktKeineAngabe, false);
    templ(5, "E Herstellung", klktHerstellkostenkalkulation, true);
    logon();
    ASSERT_EQ(kv.KalkulationenlisteAktualisieren(nullptr), 0);

    ferolt::ui::PickItemList items;
    QString gesucht;
    // The 1 is the ID whose label goes to gesucht. The type limits the items: three special rows,
    // two sales templates and the untyped one.
    ASSERT_EQ(kv.ComboboxFuellen(items, klktVerkaufspreiskalkulation, gesucht, 1, false), 0);
    EXPECT_EQ(items.descriptions(),
              (QStringList{QStringLiteral("(Individuelle Kalkulation)"), QStringLiteral("<neue Kalkulationsvorlage anlegen...>"),
                           QString(42, QLatin1Char('-')), QStringLiteral("B Verkauf"), QStringLiteral("C Verkauf"),
                           QStringLiteral("D Ohne Typ")}));
    // The sought label comes from any row, whatever its type.
    EXPECT_EQ(gesucht, QStringLiteral("A Einkauf"));

    CheckPickList check;
    ASSERT_EQ(kv.CheckListBoxFuellen(check, klktEinkaufspreiskalkulation, true, false), 0);
    EXPECT_EQ(check.items.descriptions(), (QStringList{QStringLiteral("(keine Einschränkung)"), QStringLiteral("A Einkauf"),
                                                       QStringLiteral("D Ohne Typ")}));

    // The last default of a type in label order wins; type 3 keeps none.
    EXPECT_EQ(kv.StandardVerkaufspreiskalkulation().klkID, 3);
    EXPECT_EQ(kv.StandardEinkaufspreiskalkulation().klkID, 1);
    EXPECT_EQ(kv.StandardEinkaufspreiskalkulation().klkPreisart, paBrutto);

    const TKalkulationsvorlage v = kv.VorlageZuID(2);
    EXPECT_EQ(v.klkBestandteile, QStringLiteral("EK|Einkaufspreis|0\nAUF|Aufschlag|25"));
    EXPECT_EQ(v.klkFormel, QStringLiteral("[EK]*(1+[AUF]/100)"));
    EXPECT_EQ(v.klkPreisart, paNetto);
    EXPECT_EQ(v.klkDBFeldName, QStringLiteral("LABEL_L01"));
    // Index 4 is "B Verkauf", because the special rows take 0 to 2 and "A Einkauf" takes 3.
    EXPECT_EQ(kv.KalkulationsvorlagenTabelle().at(4)[7].klkDBFeldName, QStringLiteral("LABEL_L07"));
    EXPECT_EQ(kv.VorlageZuID(0).klkBezeichnung, QStringLiteral("(Individuelle Kalkulation)"));
    // An unknown ID gives a filled-in record with ID -1, so a caller has to test klkID.
    const TKalkulationsvorlage keine = kv.VorlageZuID(99);
    EXPECT_EQ(keine.klkID, -1);
    EXPECT_EQ(keine.klkPreisart, paNetto);
    EXPECT_EQ(kv.NameZuID(99), QStringLiteral("(nicht gefunden)"));
}

TEST_F(CalculationTemplates, DefaultsOfOtherTypesOnlyAndABadType)
{
    templ(1, "A Herstellung", klktHerstellkostenkalkulation, true);
    templ(2, "B Kaputt", 4, false);
    templ(3, "C Verkauf", klktVerkaufspreiskalkulation, true);
    logon();
    // The row with type 4 is left out and reported; the rows after it still load.
    EXPECT_EQ(kv.KalkulationenlisteAktualisieren(nullptr), 254);
    // Three special rows plus templates 1 and 3: a result of 254 can still leave a usable table.
    ASSERT_EQ(kv.KalkulationsvorlagenTabelle().size(), 5);
    EXPECT_EQ(kv.VorlageZuID(2).klkID, -1);
    EXPECT_EQ(kv.StandardEinkaufspreiskalkulation().klkID, -1);
    EXPECT_EQ(kv.StandardVerkaufspreiskalkulation().klkID, 3);
    // Row 4 is a purchase template without the default flag, so the purchase default stays at -1
    // even after a load that returns 0.
    templ(4, "D Einkauf", klktEinkaufspreiskalkulation, false);
    sql(QStringLiteral("delete from SUP_CALCULATION_TEMPLATES where ID = 2"));
    ASSERT_EQ(kv.KalkulationenlisteAktualisieren(nullptr), 0);
    EXPECT_EQ(kv.StandardEinkaufspreiskalkulation().klkID, -1);
}

} // namespace
