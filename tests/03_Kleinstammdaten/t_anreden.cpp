/*
 * Checks the lookup lists for salutations, titles and letter salutations against a test database.
 * Each test inserts its rows first, then calls logon(), and then fills the list object through its
 * Aktualisieren method, which must return 0 before anything is looked up. The queries after that
 * run on the loaded list in both directions: from an ID or a German text to another language, and
 * from a foreign text back to German or to an ID. The pick lists are checked by position, because
 * fixed entries stand before the database rows.
 */
#include "LookupTestDatabase.h"

#include "03_Kleinstammdaten/uUN_Anreden.h"

using namespace ferolt::lookups;

namespace {

class Salutations : public lookuptest::LookupTestDatabase
{
protected:
    // A row with its texts of the slots 1, 2 and 3 (German, English, French).
    void texts(const char *table, int id, const char *de, const char *en, const char *fr, const QString &extraCols = {},
               const QString &extraVals = {})
    {
        // The arg() calls use up the placeholders in ascending order: table and extra columns take
        // %1 and %2, the ID %3, the texts and extra values %4 to %7. Extra columns and values
        // bring their own leading comma only when given, so a plain call yields "(ID, LABEL_L01,
        // LABEL_L02, LABEL_L03) values (1, 'Dr.', 'Dr', 'Docteur')". The texts go between the
        // quotes unchanged and must therefore contain no apostrophe.
        sql(QStringLiteral("insert into %1 (ID, LABEL_L01, LABEL_L02, LABEL_L03%2) values (%3, '%4', '%5', '%6'%7)")
                .arg(QLatin1String(table), extraCols.isEmpty() ? QString() : QStringLiteral(", ") + extraCols)
                .arg(id)
                .arg(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr),
                     extraVals.isEmpty() ? QString() : QStringLiteral(", ") + extraVals));
    }
    void letter(int id, const char *de, const char *en, bool personal, bool isDefault)
    {
        // The test's own letter salutations in place of the schema's four.
        if (!m_eigeneBriefanreden) {
            // Runs on the first call in a test only; a delete on every call would leave just the
            // row inserted last.
            sql(QStringLiteral("delete from SUP_SALUTATORY_ADDRESSES"));
            m_eigeneBriefanreden = true;
        }
        // Truth values are stored as -1 and 0. The French text stays empty, so letter salutations
        // can be tested in German and English only.
        texts("SUP_SALUTATORY_ADDRESSES", id, de, en, "", QStringLiteral("IS_PERSONAL, DEFAULT_SALUT_ADDRESS"),
              QStringLiteral("%1, %2").arg(personal ? -1 : 0).arg(isDefault ? -1 : 0));
    }
    // GoogleTest builds a new fixture object for each test, so this starts as false every time and
    // the schema's rows are removed again.
    bool m_eigeneBriefanreden = false;
};

TEST_F(Salutations, EnglishPickListCarriesTheEnglishTexts)
{
    texts("SUP_SALUTATIONS", 1, "Herr", "Mr", "Monsieur");
    texts("SUP_SALUTATIONS", 2, "Frau", "Mrs", "Madame");
    texts("SUP_SALUTATIONS", 3, "Firma", "", "");
    logon();
    TAnreden a;
    ASSERT_EQ(a.AnredenlisteAktualisieren(nullptr), 0);
    // Three rows from the database plus three fixed entries at positions 0 to 2.
    ASSERT_EQ(a.AnredenTabelle().size(), 6);

    ferolt::ui::PickItemList items;
    QString gesucht;
    // The ID 2 picks the row whose text comes back in gesucht, in the language of the list: "Mrs"
    // and not "Frau".
    ASSERT_EQ(a.ComboboxFuellen(items, gesucht, 2, spEnglisch), 0);
    EXPECT_EQ(gesucht, QStringLiteral("Mrs"));
    ASSERT_EQ(items.count(), 6);
    // Rows in German label order: Firma, Frau, Herr.
    EXPECT_EQ(items.at(3).description, QString());
    // A row without an English text stays in the list with a valid but empty string. The prompt at
    // position 0 differs from it by having an invalid value.
    EXPECT_EQ(items.at(3).value, QVariant(QString()));
    EXPECT_EQ(items.at(4).description, QStringLiteral("Mrs"));
    EXPECT_EQ(items.at(4).value, QVariant(QStringLiteral("Mrs")));
    EXPECT_EQ(items.at(5).value, QVariant(QStringLiteral("Mr")));
    // Each row carries its ID, so an editor selects the row it just created.
    EXPECT_EQ(items.at(4).tag, 2);
    EXPECT_EQ(items.at(5).tag, 1);
    EXPECT_FALSE(items.at(0).value.isValid());
    EXPECT_EQ(items.at(1).value, QVariant(QStringLiteral("-n-")));
    EXPECT_EQ(items.at(2).value, QVariant(QStringLiteral("-t-")));
    // The family rule: a language outside 1 to 8 reads German.
    ASSERT_EQ(a.ComboboxFuellen(items, gesucht, 0, 9), 0);
    // Position 5 is the same row that read "Mr" above. The ID 0 stands for no selection and
    // returns the prompt in gesucht.
    EXPECT_EQ(items.at(5).description, QStringLiteral("Herr"));
    EXPECT_EQ(gesucht, QStringLiteral("(Anrede auswählen)"));

    // Without a language the search covers the foreign texts and ignores case, so the French
    // "madame" leads to "Frau". Surrounding blanks are not trimmed: " Mr " finds nothing, although
    // "Mr" exists.
    EXPECT_EQ(a.HoleDeutscheAnredeZuAnrede(QStringLiteral("madame")), QStringLiteral("Frau"));
    EXPECT_EQ(a.HoleDeutscheAnredeZuAnrede(QStringLiteral("   ")), QString());
    EXPECT_EQ(a.HoleDeutscheAnredeZuAnrede(QStringLiteral(" Mr ")), QString());
    EXPECT_EQ(a.HoleDeutscheAnredeZuAnredeUndSprache(QStringLiteral("Mr"), spEnglisch), QStringLiteral("Herr"));
    // With a language given, only that language counts; "Mr" is no French text.
    EXPECT_EQ(a.HoleDeutscheAnredeZuAnredeUndSprache(QStringLiteral("Mr"), spFranzoesisch), QString());
    EXPECT_EQ(a.HoleAnredeZurDeutschenAnredeUndSprache(QStringLiteral("HERR"), spFranzoesisch), QStringLiteral("Monsieur"));
    // A missing translation comes back empty and does not fall back to the German text.
    EXPECT_EQ(a.HoleAnredeZurDeutschenAnredeUndSprache(QStringLiteral("Firma"), spEnglisch), QString());
    EXPECT_EQ(a.BezeichnungZuID(1), QStringLiteral("Herr"));
    EXPECT_EQ(a.BezeichnungZuID(99), QStringLiteral("(nicht gefunden)"));
    EXPECT_EQ(a.IDZuBezeichnung(QStringLiteral("frau")), 2);
    EXPECT_EQ(a.IDalsZahlZuIDalsText(QStringLiteral("3")), 3);
}

TEST_F(Salutations, TitlesTranslateBothWays)
{
    texts("SUP_TITLES", 1, "Dr.", "Dr", "Docteur");
    logon();
    TTitel t;
    ASSERT_EQ(t.TitellisteAktualisieren(nullptr), 0);
    EXPECT_EQ(t.TitelTabelle().at(1)[1].ttlBezeichnung, QStringLiteral("<neuen Titel anlegen...>"));
    EXPECT_EQ(t.HoleDeutschenTitelZuTitel(QStringLiteral("docteur")), QStringLiteral("Dr."));
    EXPECT_EQ(t.HoleTitelZumDeutschenTitelUndSprache(QStringLiteral("Dr."), spFranzoesisch), QStringLiteral("Docteur"));
    ferolt::lookups::CheckPickList check;
    // One entry precedes the only title, which is why the title with ID 1 is at position 1.
    ASSERT_EQ(t.CheckListBoxFuellen(check, false, true), 0);
    ASSERT_EQ(check.items.count(), 2);
    EXPECT_EQ(check.items.at(1).tag, 1);
}

TEST_F(Salutations, LetterSalutationsForContactsAndBySalutation)
{
    letter(1, "Sehr geehrte Damen und Herren", "Dear Sir or Madam", false, true);
    letter(2, "Sehr geehrte Frau", "Dear Mrs", false, false);
    letter(3, "Sehr geehrter Herr", "Dear Mr", false, false);
    letter(4, "Liebe Kollegin", "Dear colleague", true, false);
    logon();
    TBriefanreden b;
    ASSERT_EQ(b.BriefanredenlisteAktualisieren(nullptr), 0);
    // The default comes from the row inserted with isDefault set, here ID 1.
    EXPECT_EQ(b.StandardBriefanrede().banrID, 1);

    ferolt::ui::PickItemList items;
    QString gesucht;
    // With true, the personal row is left out: 4 rows less 1, plus 3 fixed entries, makes 6. Its
    // text is still returned in gesucht, because the ID 4 is resolved independently of what the
    // list shows. With false the count is 7.
    ASSERT_EQ(b.ComboboxFuellen(items, gesucht, 4, true, spDeutsch), 0);
    EXPECT_EQ(gesucht, QStringLiteral("Liebe Kollegin"));
    ASSERT_EQ(items.count(), 6);
    EXPECT_EQ(items.at(0).description, QStringLiteral("(Briefanrede des jeweiligen Ansprechpartners verwenden)"));
    EXPECT_FALSE(items.at(0).value.isValid());
    EXPECT_EQ(items.descriptions().indexOf(QStringLiteral("Liebe Kollegin")), -1);
    ASSERT_EQ(b.ComboboxFuellen(items, gesucht, 4, false, spDeutsch), 0);
    EXPECT_EQ(items.count(), 7);
    EXPECT_EQ(items.at(0).description, QStringLiteral("(Briefanrede auswählen)"));

    // The letter salutation of "Frau" is found, in the language asked for.
    TBriefanrede r;
    ASSERT_TRUE(b.HoleBriefanredeZuAnredeUndSprache(QStringLiteral("Frau"), spDeutsch, r));
    EXPECT_EQ(r.banrID, 2);
    EXPECT_EQ(r.banrBezeichnung, QStringLiteral("Sehr geehrte Frau"));
    // The German salutation remains the search key; the language only decides which text is
    // returned for the row found.
    ASSERT_TRUE(b.HoleBriefanredeZuAnredeUndSprache(QStringLiteral("Frau"), spEnglisch, r));
    EXPECT_EQ(r.banrBezeichnung, QStringLiteral("Dear Mrs"));
    // Other salutations, "herr" in lower case included, fall back to the general one.
    for (const char *anrede : {"Firma", "herr"}) {
        ASSERT_TRUE(b.HoleBriefanredeZuAnredeUndSprache(QLatin1String(anrede), spDeutsch, r));
        EXPECT_EQ(r.banrID, 1) << anrede;
        EXPECT_TRUE(r.banrStandard);
    }

    // The prompt and the entry for a new row are no database rows, so they map to the reserved
    // results 0 and -1. Real texts are compared without regard to case, as "dear mr" shows.
    EXPECT_EQ(b.HoleIDZuBriefanredeUndSprache(QStringLiteral("(Briefanrede auswählen)"), spDeutsch), 0);
    EXPECT_EQ(b.HoleIDZuBriefanredeUndSprache(QStringLiteral("<neue Briefanrede anlegen...>"), spDeutsch), -1);
    EXPECT_EQ(b.HoleIDZuBriefanredeUndSprache(QStringLiteral("dear mr"), spEnglisch), 3);
    EXPECT_EQ(b.HoleBriefanredeZuID(3), QStringLiteral("Sehr geehrter Herr"));
    EXPECT_EQ(b.HoleBriefanredeZuID(0), QString());
    EXPECT_EQ(b.HoleDeutscheBriefanredeZuBriefanrede(QStringLiteral("Dear colleague")), QStringLiteral("Liebe Kollegin"));
    EXPECT_EQ(b.HoleBriefanredeZurDeutschenBriefanredeUndSprache(QStringLiteral("Sehr geehrte Frau"), spEnglisch),
              QStringLiteral("Dear Mrs"));
    // Part of the text is enough and case is ignored: "liebe" matches "Liebe Kollegin", which is
    // personal. "Sehr" matches only rows that are not personal, and an empty text gives false.
    EXPECT_TRUE(b.IstBriefanredePersoenlich(QStringLiteral("liebe")));
    EXPECT_FALSE(b.IstBriefanredePersoenlich(QStringLiteral("Sehr")));
    EXPECT_FALSE(b.IstBriefanredePersoenlich(QString()));
}

TEST_F(Salutations, NoLetterSalutationLeavesTheResultAlone)
{
    letter(1, "Hallo", "Hello", true, false);
    logon();
    TBriefanreden b;
    ASSERT_EQ(b.BriefanredenlisteAktualisieren(nullptr), 0);
    // The only row is not marked as default, so the result carries the ID -1.
    EXPECT_EQ(b.StandardBriefanrede().banrID, -1);
    TBriefanrede r;
    // A marker value: 77 must survive the failed search, which proves that r is written only on
    // success.
    r.banrID = 77;
    EXPECT_FALSE(b.HoleBriefanredeZuAnredeUndSprache(QStringLiteral("Herr"), spDeutsch, r));
    EXPECT_EQ(r.banrID, 77);
}

} // namespace
