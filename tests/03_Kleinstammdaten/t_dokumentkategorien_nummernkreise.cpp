/*
 * Checks the document categories and the number ranges, two lists that are loaded for one kind at
 * a time. The tests replace the standard rows of a new company with their own, load the list for a
 * kind and compare its order, combo box and check list. Loading another kind replaces the content.
 * A final test without a database shows that the fillers refuse to work before a first load.
 */
#include "LookupTestDatabase.h"

#include "03_Kleinstammdaten/CheckPickList.h"
#include "03_Kleinstammdaten/uUN_DokumentKategorien.h"
#include "03_Kleinstammdaten/uUN_NummernKreise.h"
#include "platform/ui/PickList.h"

using namespace ferolt::lookups;

namespace {

class DocumentCategories : public lookuptest::LookupTestDatabase
{
protected:
    // The first call in a test clears the table and later ones just add, so a test can call this
    // repeatedly without losing its earlier rows.
    void category(int id, const char *name, int type, int folder, bool active = true)
    {
        // The standard categories of a new company would share the folder numbers used here.
        if (!m_ohneStandard) {
            sql(QStringLiteral("delete from SUP_DOCUMENT_CATEGORIES"));
            m_ohneStandard = true;
        }
        sql(QStringLiteral("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE, CATEGORY_FOLDERNO, ISACTIVE) "
                           "values (%1, '%2', %3, %4, %5)")
                .arg(id).arg(QString::fromUtf8(name)).arg(type).arg(folder).arg(active ? -1 : 0));
    }
    TDokumentKategorien dk;
    bool m_ohneStandard = false;
};

TEST_F(DocumentCategories, ActiveCategoriesOfTheKindByFolderNumber)
{
    category(1, "Verträge", dkaKunden, 12);
    category(2, "Schriftverkehr", dkaKunden, 3);
    category(3, "Alt", dkaKunden, 1, false);
    category(4, "Datenblätter", dkaProdukte, 5);
    logon();
    ASSERT_EQ(dk.DokumentKategorienListeAktualisieren(nullptr, dkaKunden), 0);
    const auto &l = dk.DokumentKategorienListe();
    // Three special rows and two categories: the inactive one and the product category are left
    // out. Folder 3 comes before folder 12, against the order of the IDs.
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l.at(0).dkID, 0);
    EXPECT_EQ(l.at(1).dkOrdnernummer, -1);
    EXPECT_EQ(l.at(2).dkBezeichnung, QString(42, QLatin1Char('-')));
    EXPECT_EQ(l.at(3).dkID, 2);
    EXPECT_EQ(l.at(4).dkID, 1);

    ferolt::ui::PickItemList items;
    QString name;
    std::int32_t ordner = 0;
    ASSERT_EQ(dk.ComboboxFuellen(items, name, 1, ordner), 0);
    ASSERT_EQ(items.count(), 5);
    // The folder number is padded to four digits in the label and is also the item's value. The
    // category is requested by its ID, 1, but the last argument returns folder 12.
    EXPECT_EQ(items.at(4).description, QStringLiteral("(0012) Verträge"));
    EXPECT_EQ(items.at(4).value.toInt(), 12);
    EXPECT_EQ(items.at(1).description, QStringLiteral("<neue Kategorie anlegen...>"));
    EXPECT_EQ(items.at(1).value.toInt(), -1);
    EXPECT_EQ(name, QStringLiteral("Verträge"));
    EXPECT_EQ(ordner, 12);
    ASSERT_EQ(dk.ComboboxFuellen(items, name, -1, ordner), 0);
    EXPECT_EQ(name, QStringLiteral("<neue Kategorie anlegen...>"));
    EXPECT_EQ(ordner, -1);

    CheckPickList check;
    ASSERT_EQ(dk.CheckListBoxFuellen(check, true), 0);
    // The check list shows the names without folder numbers, after one entry for no restriction.
    EXPECT_EQ(check.items.descriptions(), (QStringList{QStringLiteral("(keine Einschränkung)"),
                                                       QStringLiteral("Schriftverkehr"), QStringLiteral("Verträge")}));

    ASSERT_EQ(dk.DokumentKategorienListeAktualisieren(nullptr, dkaRechnungen), 0);
    // A kind without categories still has its three special rows.
    EXPECT_EQ(dk.DokumentKategorienListe().size(), 3);
    // Four digits are a minimum width; a longer number is not cut off.
    EXPECT_EQ(KategorieOrdnernummerFormatieren(12345), QStringLiteral("12345"));
}

class NumberRanges : public lookuptest::LookupTestDatabase
{
protected:
    void rule(int id, const char *label, int kind, bool isDefault = false)
    {
        sql(QStringLiteral("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE) "
                           "values (%1, '%2', %3, 40, 7, %4)")
                .arg(id).arg(QString::fromUtf8(label)).arg(kind).arg(isDefault ? -1 : 0));
    }
    void SetUp() override
    {
        // Without the fixed rules of the document kinds, whose IDs would collide.
        sql(QStringLiteral("delete from SUP_NUMERATION_RULES"));
        rule(7, "Kunden B", nkaKunden);
        rule(9, "Kunden A", nkaKunden, true);
        // The built-in rules have no kind of their own (0) and are recognised by their ID: -100
        // appears for customers and -104 for products.
        rule(-100, "Kunden Standard", 0);
        rule(-104, "Produkte Standard", 0);
        rule(11, "Rechnungen", nkaRechnungen);
        logon();
    }
    TNummernKreise nk;
};

TEST_F(NumberRanges, UserRulesWithTheBuiltInRuleOfTheKind)
{
    ASSERT_EQ(nk.NummernkreisListeAktualisieren(nullptr, nkaKunden), 0);
    const auto &l = nk.NummernKreisListe();
    // Three special rows, two customer rules and the built-in one. The label decides the order, so
    // rule 9, "Kunden A", precedes rule 7, and "Kunden Standard" follows both.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l.at(3).nkID, 9);
    EXPECT_TRUE(l.at(3).nkIstStandard);
    EXPECT_EQ(l.at(3).nkKontaktID, 40);
    EXPECT_EQ(l.at(3).nkBenutzerID, 7);
    EXPECT_EQ(l.at(4).nkID, 7);
    EXPECT_EQ(l.at(5).nkID, -100);

    ferolt::ui::PickItemList items;
    QString gesucht;
    ASSERT_EQ(nk.ComboboxFuellen(items, gesucht, 7, false), 0);
    ASSERT_EQ(items.count(), 5);
    EXPECT_EQ(items.at(0).description, QStringLiteral("<neuen Nummernkreis anlegen...>"));
    EXPECT_EQ(items.at(1).description, QString(42, QLatin1Char('-')));
    EXPECT_EQ(gesucht, QStringLiteral("Kunden B"));
    ASSERT_EQ(nk.ComboboxFuellen(items, gesucht, 0, true), 0);
    // The last argument adds the "please select" entry at the top, which makes 6 instead of 5. It
    // is also the entry found for ID 0.
    EXPECT_EQ(items.count(), 6);
    EXPECT_EQ(gesucht, QStringLiteral("(Nummernkreis auswählen)"));

    CheckPickList check;
    ASSERT_EQ(nk.CheckListBoxFuellen(check, false), 0);
    // Neither special rows nor the built-in rule can be ticked, just the two user rules.
    ASSERT_EQ(check.items.count(), 2);
    EXPECT_EQ(check.items.at(0).tag, 9);
    EXPECT_EQ(check.items.at(1).tag, 7);

    ASSERT_EQ(nk.NummernkreisListeAktualisieren(nullptr, nkaRechnungen), 0);
    ASSERT_EQ(nk.NummernKreisListe().size(), 4);
    EXPECT_EQ(nk.NummernKreisListe().at(3).nkID, 11);
    ASSERT_EQ(nk.NummernkreisListeAktualisieren(nullptr, nkaProdukte), 0);
    ASSERT_EQ(nk.NummernKreisListe().size(), 4);
    EXPECT_EQ(nk.NummernKreisListe().at(3).nkID, -104);
}

// The rules read in German order: "Überweisungen" before "Versand", "kunden 2026" among the others.
TEST_F(NumberRanges, RulesReadInGermanOrder)
{
    rule(12, "Versand", nkaKunden);
    rule(13, "Überweisungen", nkaKunden);
    rule(14, "kunden 2026", nkaKunden);
    ASSERT_EQ(nk.NummernkreisListeAktualisieren(nullptr, nkaKunden), 0);
    QStringList namen;
    // Skips the special rows 0, -1 and -2 but keeps the built-in rule with its ID of -100.
    for (const TNummernkreisDaten &n : nk.NummernKreisListe())
        if (n.nkID > 0 || n.nkID < -2)
            namen << n.nkBezeichnung;
    // Case is ignored and digits rank before letters, so "kunden 2026" precedes "Kunden A".
    EXPECT_EQ(namen, (QStringList{"kunden 2026", "Kunden A", "Kunden B", "Kunden Standard", "Überweisungen", "Versand"}));
}

TEST_F(NumberRanges, DefaultRuleFromTheDatabase)
{
    // A static query that needs no loaded list. It returns 0 when no rule of the kind is marked as
    // default.
    EXPECT_EQ(TNummernKreise::StandardNummernKreisIDZuNummernKreisArt(nullptr, nkaKunden), 9);
    EXPECT_EQ(TNummernKreise::StandardNummernKreisIDZuNummernKreisArt(nullptr, nkaRechnungen), 0);
}

TEST(NumberRangesEmpty, FillersBeforeTheFirstLoad)
{
    TNummernKreise nk;
    ferolt::ui::PickItemList items;
    QString gesucht;
    // Without a load there are not even special rows to offer, so the fillers return 254.
    EXPECT_EQ(nk.ComboboxFuellen(items, gesucht, 0, true), 254);
    CheckPickList check;
    EXPECT_EQ(nk.CheckListBoxFuellen(check, true), 254);
    TDokumentKategorien dk;
    std::int32_t ordner = 5;
    EXPECT_EQ(dk.ComboboxFuellen(items, gesucht, 0, ordner), 254);
    // The failed call leaves the caller's folder number untouched.
    EXPECT_EQ(ordner, 5);
}

} // namespace
