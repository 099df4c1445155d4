/*
 * Tests the product-category cache as an example of how the lookup lists behave: load, combo and
 * check-list fillers, and lookups by ID, label and text. A test writes rows, logs on and loads,
 * and everything after that reads the loaded table, in which three special rows with the IDs 0, -1
 * and -2 come before the data. The last test uses no database and shows what the same calls return
 * when nothing could be loaded.
 */
#include "LookupTestDatabase.h"

#include "03_Kleinstammdaten/uUN_ProduktListen.h"
#include "platform/ui/PickListWidgets.h"

using namespace ferolt::lookups;

namespace {

class LookupFamily : public lookuptest::LookupTestDatabase
{
protected:
    // Replaces the whole table, so it can run again with another count in the same test. The
    // number is padded to three digits to make label order equal ID order: 2 becomes "Kategorie
    // 002" and sorts before "Kategorie 010".
    void categories(int n)
    {
        sql(QStringLiteral("delete from SUP_PRODUCT_CATEGORIES"));
        for (int i = 1; i <= n; ++i)
            labelRow(QStringLiteral("SUP_PRODUCT_CATEGORIES"), i, QStringLiteral("Kategorie %1").arg(i, 3, 10, QLatin1Char('0')));
    }
    TProduktKategorien k;
};

TEST_F(LookupFamily, LoadGivesSpecialRowsThenRowsByLabel)
{
    sql("delete from SUP_PRODUCT_CATEGORIES");
    // With the last argument true the other label columns get texts of their own, such as "Bücher
    // L3", which the slot checks below rely on.
    labelRow("SUP_PRODUCT_CATEGORIES", 7, "Zubehör", "DEFAULT_CATEGORY", "-1", true);
    labelRow("SUP_PRODUCT_CATEGORIES", 3, "Bücher", "DEFAULT_CATEGORY", "-1", true);
    labelRow("SUP_PRODUCT_CATEGORIES", 5, "Audio", "DEFAULT_CATEGORY", "0", true);
    labelRow("SUP_PRODUCT_CATEGORIES", -12000, "System");
    logon();

    // ID 0 marks a default that was never loaded; after a load that finds no default row it is -1,
    // as checked at the end.
    EXPECT_EQ(k.StandardProduktKategorie().pkID, 0); // nothing loaded yet
    ASSERT_EQ(k.ProduktKategorienAktualisieren(nullptr), 0);
    const auto &t = k.ProduktKategorieTabelle();
    // Three special rows and three categories; the row -12000 is left out of this table.
    ASSERT_EQ(t.size(), 6);
    // After the special rows come Audio (5), Bücher (3) and Zubehör (7), so the order follows the
    // labels and not the IDs.
    const int ids[] = {0, -1, -2, 5, 3, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t[i][1].pkID, ids[i]) << i;
    EXPECT_EQ(t[0][1].pkBezeichnung, QStringLiteral("(Produktkategorie auswählen)"));
    EXPECT_EQ(t[1][1].pkBezeichnung, QStringLiteral("<neue Produktkategorie anlegen...>"));
    EXPECT_EQ(t[2][1].pkBezeichnung, QString(32, QLatin1Char('-')));
    EXPECT_EQ(t[0][10].pkDBFeldName, QStringLiteral("LABEL_L10"));
    // Every slot carries the row's ID with its own label and column.
    EXPECT_EQ(t[4][3].pkID, 3);
    EXPECT_EQ(t[4][3].pkBezeichnung, QStringLiteral("Bücher L3"));
    EXPECT_EQ(t[4][3].pkDBFeldName, QStringLiteral("LABEL_L03"));
    EXPECT_TRUE(t[4][10].pkStandard);
    // Two default rows: the later one in label order wins.
    EXPECT_EQ(k.StandardProduktKategorie().pkID, 7);
    EXPECT_EQ(k.StandardProduktKategorie().pkDBFeldName, QStringLiteral("LABEL_L01"));

    // Clears the flag on all rows. The reload must then reset the default and not keep ID 7 from
    // the load before.
    sql("update SUP_PRODUCT_CATEGORIES set DEFAULT_CATEGORY = 0");
    ASSERT_EQ(k.ProduktKategorienAktualisieren(nullptr), 0);
    EXPECT_EQ(k.StandardProduktKategorie().pkID, -1);
    EXPECT_TRUE(k.StandardProduktKategorie().pkDBFeldName.isEmpty());
}

TEST_F(LookupFamily, ComboInBothModesAndTheSoughtLabel)
{
    categories(3);
    logon();
    ASSERT_EQ(k.ProduktKategorienAktualisieren(nullptr), 0);

    ferolt::ui::PickItemList items;
    QString sought = QStringLiteral("unverändert");
    ASSERT_EQ(k.ComboboxFuellen(items, sought, 0, false), 0);
    EXPECT_EQ(items.count(), 6);
    EXPECT_EQ(sought, QStringLiteral("(Produktkategorie auswählen)"));
    EXPECT_EQ(items.at(1).value.toInt(), -1);

    // Put back to a known text, so that the next check can tell an untouched variable from one
    // that was written. No row has the ID 99.
    sought = QStringLiteral("unverändert");
    ASSERT_EQ(k.ComboboxFuellen(items, sought, 99, true), 0);
    EXPECT_EQ(sought, QStringLiteral("unverändert"));
    // Grid mode swaps the three special rows for a single "(keine Angabe)" with the value 0: 1 + 3
    // = 4.
    ASSERT_EQ(items.count(), 4);
    EXPECT_EQ(items.at(0).description, QStringLiteral("(keine Angabe)"));
    EXPECT_EQ(items.at(0).value.toInt(), 0);
    EXPECT_EQ(items.at(3).description, QStringLiteral("Kategorie 003"));

    // The separator gives its label though grid mode leaves it out.
    ASSERT_EQ(k.ComboboxFuellen(items, sought, -2, true), 0);
    EXPECT_EQ(sought, QString(32, QLatin1Char('-')));

    // The box shows the choose text once the caller selects the value 0.
    ASSERT_EQ(k.ComboboxFuellen(items, sought, 0, false), 0);
    ferolt::ui::ImageComboBox box;
    box.setItems(items);
    ASSERT_TRUE(box.setValue(0));
    EXPECT_EQ(box.currentText(), QStringLiteral("(Produktkategorie auswählen)"));
}

TEST_F(LookupFamily, CheckListsSwitchToStatesAbove64Lists)
{
    struct Case { int rows; bool states; };
    // The special rows count too: 62 + 3 = 65 lists need the states format, 61 + 3 = 64 do not.
    // The case with 62 rows has to stay first, because the logon in the loop depends on it.
    for (const Case c : {Case{62, true}, Case{61, false}}) {
        categories(c.rows);
        if (c.rows == 62)
            logon();
        ASSERT_EQ(k.ProduktKategorienAktualisieren(nullptr), 0);
        CheckPickList list;
        ASSERT_EQ(k.CheckListBoxFuellen(list, true, true), 0);
        EXPECT_EQ(list.format == CheckValueFormat::StatesString, c.states) << c.rows;
        ASSERT_EQ(list.items.count(), c.rows + 2);
        EXPECT_EQ(list.items.at(0).description, QStringLiteral("(keine Einschränkung)"));
        // Tags tell the two leading entries apart: -1 for no restriction, 0 for no value. After
        // them the tag is the category's ID.
        EXPECT_EQ(list.items.at(0).tag, -1);
        EXPECT_EQ(list.items.at(1).description, QStringLiteral("(keine Angabe)"));
        EXPECT_EQ(list.items.at(1).tag, 0);
        EXPECT_EQ(list.items.at(2).tag, 1);
        EXPECT_FALSE(list.items.at(2).checked);

        CheckPickList combo;
        ASSERT_EQ(k.CheckComboBoxFuellen(combo, false, false), 0);
        EXPECT_EQ(combo.items.count(), c.rows);
        // This list has no leading entries, so 62 items still get the states format: the size of
        // the loaded table decides, not the number of items.
        EXPECT_EQ(combo.format == CheckValueFormat::StatesString, c.states);
    }
}

TEST_F(LookupFamily, Lookups)
{
    categories(2);
    labelRow("SUP_PRODUCT_CATEGORIES", 12, "Ärmel");
    labelRow("SUP_PRODUCT_CATEGORIES", -12000, "System");
    logon();
    ASSERT_EQ(k.ProduktKategorienAktualisieren(nullptr), 0);

    EXPECT_EQ(k.NameZuID(-2), QString(32, QLatin1Char('-')));
    EXPECT_EQ(k.NameZuID(0), QStringLiteral("(Produktkategorie auswählen)"));
    EXPECT_EQ(k.NameZuID(77), QStringLiteral("(nicht gefunden)"));
    EXPECT_EQ(k.NameZuID(-12000), QStringLiteral("(nicht gefunden)")); // categories skip the system row

    EXPECT_EQ(k.IDZuBezeichnung(QStringLiteral("KATEGORIE 002")), 2);
    // Case is ignored for A to Z but not for umlauts: "KATEGORIE 002" matches, while "ärmel" does
    // not find "Ärmel".
    EXPECT_EQ(k.IDZuBezeichnung(QStringLiteral("ärmel")), 0);
    EXPECT_EQ(k.IDZuBezeichnung(QStringLiteral("Ärmel")), 12);
    EXPECT_EQ(k.IDZuBezeichnung(QStringLiteral("<NEUE Produktkategorie anlegen...>")), -1);
    EXPECT_EQ(k.IDZuBezeichnung(QString()), 0);

    struct Case { const char *text; int id; };
    // The whole text must be a number that fits and belongs to a loaded row. A sign is accepted, a
    // leading blank or trailing letter is not. The result 0 covers both bad text and an unknown ID
    // such as 13.
    for (const Case c : {Case{"12", 12}, Case{"13", 0}, Case{"12a", 0}, Case{"", 0}, Case{"-1", -1},
                         Case{" 12", 0}, Case{"+2", 2}, Case{"99999999999", 0}})
        EXPECT_EQ(k.IDalsZahlZuIDalsText(QString::fromUtf8(c.text)), c.id) << c.text;
}

TEST(LookupFamilyWithoutDatabase, EmptyOrFailedTablesMakeFillersReport254)
{
    TProduktKategorien k;
    ferolt::ui::PickItemList items;
    // An old item shows that the filler empties the list even when it fails.
    items.add(QStringLiteral("alt"), 1);
    QString sought;
    EXPECT_EQ(k.ComboboxFuellen(items, sought, 0, false), 254);
    EXPECT_TRUE(items.isEmpty());
    CheckPickList list;
    EXPECT_EQ(k.CheckListBoxFuellen(list, true, true), 254);
    EXPECT_EQ(k.NameZuID(0), QStringLiteral("(nicht gefunden)"));

    // The query never opened: no rows at all, the default reset.
    EXPECT_EQ(k.ProduktKategorienAktualisieren(nullptr), 254);
    EXPECT_TRUE(k.ProduktKategorieTabelle().isEmpty());
    // The failed load moves the default from ID 0, its state before any load, to -1.
    EXPECT_EQ(k.StandardProduktKategorie().pkID, -1);
    EXPECT_EQ(k.CheckComboBoxFuellen(list, false, false), 254);
}

} // namespace
