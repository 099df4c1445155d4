/*
 * Checks TTextBausteine, which holds the text modules of one kind at a time and offers them in
 * pick lists. SetUp writes nine rows of four kinds and logs on; each test then loads a kind and
 * looks at the table, the combo box items or the default ID. Loading a kind replaces the previous
 * table, and asking for a kind's default loads that kind too, so the order of calls within a test
 * matters.
 */
#include "LookupTestDatabase.h"

#include "03_Kleinstammdaten/uUN_TextBausteine.h"

using namespace ferolt::lookups;

namespace {

class TextModules : public lookuptest::LookupTestDatabase
{
protected:
    // Writes one template row through the base class. The level is stored for every kind, also for
    // those that do not use it, and a default is stored as -1.
    void module(int id, const char *label, int kind, int level, bool isDefault)
    {
        labelRow(QStringLiteral("SUP_TEXT_TEMPLATES"), id, QString::fromUtf8(label),
                 QStringLiteral("KIND, DUNNING_LEVEL, DEFAULT_TEMPLATE"),
                 QStringLiteral("%1, %2, %3").arg(kind).arg(level).arg(isDefault ? -1 : 0), true);
    }
    void SetUp() override
    {
        // Empties the table first, because the tests below count rows and expect fixed positions.
        sql(QStringLiteral("delete from SUP_TEXT_TEMPLATES"));
        module(1, "Brief A", tbaBriefe, 0, false);
        module(2, "Brief B", tbaBriefe, 0, false);
        module(3, "Rechnung A", tbaRechnungen, 2, true);
        module(4, "Rechnung B", tbaRechnungen, 1, false);
        module(5, "Rechnung C", tbaRechnungen, 0, true);
        module(6, "Mahnung 1a", tbaMahnungen, 1, false);
        module(7, "Mahnung 1b", tbaMahnungen, 1, true);
        module(8, "Mahnung 2", tbaMahnungen, 2, false);
        module(9, "Proforma", tbaProformaRechnungen, 0, true);
        logon();
    }
    TTextBausteine tb;
};

TEST_F(TextModules, OneKindAtATime)
{
    ASSERT_EQ(tb.TextBausteineAktualisieren(nullptr, tbaBriefe), 0);
    EXPECT_EQ(tb.TextBausteinArt(), tbaBriefe);
    ASSERT_EQ(tb.TextBausteinTabelle().size(), 5);
    // Three special entries come first, so index 3 is the first real row. The second index is the
    // language slot, here 2.
    EXPECT_EQ(tb.TextBausteinTabelle().at(3)[2].tbBezeichnung, QStringLiteral("Brief A L2"));

    ASSERT_EQ(tb.TextBausteineAktualisieren(nullptr, tbaRechnungen), 0);
    ASSERT_EQ(tb.TextBausteinTabelle().size(), 6);
    // Rows 3 and 4 store levels 2 and 1, yet each slot has to read -1: outside the dunning kind
    // the level is dropped on loading.
    for (const TTextBausteinListe &l : tb.TextBausteinTabelle())
        for (int slot = 1; slot <= 10; ++slot)
            EXPECT_EQ(l[slot].tbMahnStufe, -1);
    EXPECT_TRUE(tb.TextBausteinTabelle().at(3)[1].tbIstStandard);

    // Setting the kind does not reload.
    tb.setTextBausteinArt(tbaBriefe);
    EXPECT_EQ(tb.TextBausteinTabelle().size(), 6);
}

TEST_F(TextModules, DunningModulesOfOneLevel)
{
    ASSERT_EQ(tb.TextBausteineAktualisieren(nullptr, tbaMahnungen), 0);
    ferolt::ui::PickItemList items;
    QString gesucht;
    // Seeks ID 8 but offers level 1: three special entries plus modules 6 and 7 make five.
    ASSERT_EQ(tb.ComboboxFuellen(items, gesucht, 8, false, 1), 0);
    ASSERT_EQ(items.count(), 5);
    EXPECT_EQ(items.descriptions().mid(3), (QStringList{QStringLiteral("Mahnung 1a"), QStringLiteral("Mahnung 1b")}));
    // The sought name is taken from every row, offered or not.
    EXPECT_EQ(gesucht, QStringLiteral("Mahnung 2"));
    // No module has level 3, so just the three special entries remain and the call still returns
    // 0.
    ASSERT_EQ(tb.ComboboxFuellen(items, gesucht, 0, false, 3), 0);
    EXPECT_EQ(items.count(), 3);
    // With the flag set, a single "(keine Angabe)" replaces the three special entries.
    ASSERT_EQ(tb.ComboboxFuellen(items, gesucht, 0, true, 2), 0);
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("(keine Angabe)"), QStringLiteral("Mahnung 2")}));
    EXPECT_EQ(tb.TextBausteinTabelle().at(5)[1].tbMahnStufe, 2);
}

TEST_F(TextModules, DefaultModuleOfAKind)
{
    ASSERT_EQ(tb.TextBausteineAktualisieren(nullptr, tbaBriefe), 0);
    // Several defaults: the first in label order.
    EXPECT_EQ(tb.StandardTextbausteinIDZuTextbausteinArt(nullptr, tbaRechnungen), 3);
    // Asking for the default has switched the object from letters to invoices.
    EXPECT_EQ(tb.TextBausteinArt(), tbaRechnungen);
    EXPECT_EQ(tb.StandardTextbausteinIDZuTextbausteinArt(nullptr, tbaMahnungen), 7);
    // No letter is a default, so the result is 0. The letters are loaded all the same: three
    // special entries plus two rows give five.
    EXPECT_EQ(tb.StandardTextbausteinIDZuTextbausteinArt(nullptr, tbaBriefe), 0);
    EXPECT_EQ(tb.TextBausteinArt(), tbaBriefe);
    EXPECT_EQ(tb.TextBausteinTabelle().size(), 5);
    EXPECT_EQ(tb.StandardTextbausteinIDZuTextbausteinArt(nullptr, tbaProformaRechnungen), 9);
}

TEST(TextModulesEmpty, BeforeTheFirstLoad)
{
    TTextBausteine tb;
    EXPECT_EQ(tb.TextBausteinArt(), tbaKeineAngabe);
    ferolt::ui::PickItemList items;
    // An old item is put in first, to show that the list is emptied even when the call fails with
    // 254.
    items.add(QStringLiteral("alt"), 1);
    QString gesucht;
    EXPECT_EQ(tb.ComboboxFuellen(items, gesucht, 0, false, -1), 254);
    EXPECT_TRUE(items.isEmpty());
}

} // namespace
