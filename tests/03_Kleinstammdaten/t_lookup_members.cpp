/*
 * Tests what sets the single lookup lists apart: units with a system row, contact categories split
 * by type, languages that need no database, and the month and day fillers. Further tests check the
 * German sort order across several lists. The last two build a LookupLists set on the session's
 * holder, which loads the lists together, reloads those marked as changed and serves the
 * background tasks through callbacks. The set lasts as long as its block, and its end unregisters
 * the lists.
 */
#include "LookupTestDatabase.h"

#include "03_Kleinstammdaten/uUN_KleinstammdatenBereitstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "platform/ui/PickListWidgets.h"

using namespace ferolt::lookups;

namespace {

class LookupMembers : public lookuptest::LookupTestDatabase
{
};

TEST_F(LookupMembers, UnitsLoadTheSystemRowButNeverOfferIt)
{
    sql("delete from SUP_PRODUCT_ENTITIES");
    labelRow("SUP_PRODUCT_ENTITIES", -12000, "Bauteil", "DEFAULT_ENTITY", "0", true);
    labelRow("SUP_PRODUCT_ENTITIES", 1, "Stück", "DEFAULT_ENTITY", "0", true);
    labelRow("SUP_PRODUCT_ENTITIES", 2, "Meter", "DEFAULT_ENTITY", "-1", true);
    labelRow("SUP_PRODUCT_ENTITIES", 3, "Liter", "DEFAULT_ENTITY", "0", true);
    logon();
    TProduktEinheiten e;
    ASSERT_EQ(e.ProduktEinheitenAktualisieren(nullptr), 0);
    // Three special rows and all four units: unlike the product categories, this table keeps the
    // row -12000.
    EXPECT_EQ(e.ProduktEinheitenTabelle().size(), 7);
    EXPECT_EQ(e.ProduktEinheitenTabelle()[3][1].peID, -12000); // "Bauteil" sorts first
    EXPECT_EQ(e.StandardProduktEinheit().peID, 2);

    ferolt::ui::PickItemList items;
    QString sought;
    // The system row's label can still be asked for by ID, although the row is missing from the
    // items: three special rows and three units make 6.
    ASSERT_EQ(e.ComboboxFuellen(items, sought, -12000, false), 0);
    EXPECT_EQ(items.count(), 6);
    EXPECT_EQ(items.indexOfValue(-12000), -1);
    EXPECT_EQ(sought, QStringLiteral("Bauteil"));
    ASSERT_EQ(e.ComboboxFuellen(items, sought, 0, true), 0);
    EXPECT_EQ(items.count(), 4);
    CheckPickList check;
    ASSERT_EQ(e.CheckListBoxFuellen(check, false, false), 0);
    EXPECT_EQ(check.items.count(), 3);

    // By name the system row looks like no unit at all, the same text as for ID 0. An unknown ID
    // gives an empty string here, not "(nicht gefunden)".
    EXPECT_EQ(e.NameZuIDUndSprache(-12000, spDeutsch), QStringLiteral("(keine Angabe)"));
    EXPECT_EQ(e.NameZuIDUndSprache(0, spDeutsch), QStringLiteral("(keine Angabe)"));
    EXPECT_EQ(e.NameZuIDUndSprache(77, spDeutsch), QString());
    EXPECT_EQ(e.NameZuIDUndSprache(2, spEnglisch), QStringLiteral("Meter L2"));
    // The label of the system row resolves to 0, while the text "-12000" below is still accepted
    // as its ID.
    EXPECT_EQ(e.IDZuBezeichnungUndSprache(QStringLiteral("Bauteil"), spDeutsch), 0);
    EXPECT_EQ(e.IDZuBezeichnungUndSprache(QStringLiteral("LITER"), spDeutsch), 3);
    // Each language searches its own label column: "liter l8" matches "Liter L8" in slot 8, again
    // without regard to case.
    EXPECT_EQ(e.IDZuBezeichnungUndSprache(QStringLiteral("liter l8"), spItalienisch), 3);
    EXPECT_EQ(e.IDalsZahlZuIDalsText(QStringLiteral("-12000")), -12000);
}

TEST_F(LookupMembers, ContactCategoriesByType)
{
    sql("delete from SUP_CONTACT_CATEGORIES");
    labelRow("SUP_CONTACT_CATEGORIES", 1, "Großkunde", "CONTACTTYPE, DEFAULT_CATEGORY", "1, -1");
    labelRow("SUP_CONTACT_CATEGORIES", 2, "Stammkunde", "CONTACTTYPE, DEFAULT_CATEGORY", "1, -1");
    labelRow("SUP_CONTACT_CATEGORIES", 3, "Hersteller", "CONTACTTYPE, DEFAULT_CATEGORY", "2, 0");
    labelRow("SUP_CONTACT_CATEGORIES", 4, "Händler", "CONTACTTYPE, DEFAULT_CATEGORY", "2, 0");
    // Type 7 belongs to none of the three kinds of contact checked below. The row is loaded, but
    // its default flag must not make it the default of any of them.
    labelRow("SUP_CONTACT_CATEGORIES", 5, "Sonstige", "CONTACTTYPE, DEFAULT_CATEGORY", "7, -1");
    logon();
    TKontaktkategorien k;
    ASSERT_EQ(k.KontaktkategorienlisteAktualisieren(nullptr), 0);
    EXPECT_EQ(k.KontaktkategorienTabelle()[2][1].ktkBezeichnung, QString(42, QLatin1Char('-')));
    // Special rows carry the type -1, yet the combo filler offers them for each type asked for in
    // its normal mode.
    EXPECT_EQ(k.KontaktkategorienTabelle()[0][1].ktkTyp, -1);
    EXPECT_EQ(k.StandardKundenKategorie().ktkID, 2); // the later one in label order
    EXPECT_EQ(k.StandardLieferantenKategorie().ktkID, -1);
    EXPECT_EQ(k.StandardAllgemeineKontakteKategorie().ktkID, -1);

    ferolt::ui::PickItemList items;
    QString sought;
    ASSERT_EQ(k.ComboboxFuellen(items, ktLieferanten, sought, 1, false), 0);
    // German order: "Händler" before "Hersteller".
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("(Kategorie auswählen)"), QStringLiteral("<neue Kategorie anlegen...>"),
                                                 QString(42, QLatin1Char('-')), QStringLiteral("Händler"), QStringLiteral("Hersteller")}));
    EXPECT_EQ(sought, QStringLiteral("Großkunde")); // the sought label comes from any type
    // Grid mode again replaces the three special rows by "(keine Angabe)"; the filter by type
    // stays the same.
    ASSERT_EQ(k.ComboboxFuellen(items, ktLieferanten, sought, 0, true), 0);
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("(keine Angabe)"), QStringLiteral("Händler"), QStringLiteral("Hersteller")}));

    CheckPickList check;
    ASSERT_EQ(k.CheckListBoxFuellen(check, ktKunden, false, true), 0);
    // "(keine Angabe)" plus the two customer categories; the entry for no restriction was not
    // asked for.
    EXPECT_EQ(check.items.count(), 3);

    EXPECT_EQ(k.IDZuBezeichnungUndKontaktTyp(QStringLiteral("GROßKUNDE"), ktKunden), 1);
    // The stored "Händler" matches "HäNDLER" because the letters A to Z are folded. "HÄNDLER"
    // fails on the capital Ä alone.
    EXPECT_EQ(k.IDZuBezeichnungUndKontaktTyp(QStringLiteral("HäNDLER"), ktLieferanten), 4);
    EXPECT_EQ(k.IDZuBezeichnungUndKontaktTyp(QStringLiteral("HÄNDLER"), ktLieferanten), 0);
    EXPECT_EQ(k.IDZuBezeichnungUndKontaktTyp(QStringLiteral("Großkunde"), ktLieferanten), 0);
    // The result 0 is ambiguous: here it is the ID of the special row, in the line above it means
    // that no category of that type has the label.
    EXPECT_EQ(k.IDZuBezeichnungUndKontaktTyp(QStringLiteral("(Kategorie auswählen)"), ktKunden), 0);
    EXPECT_EQ(k.IDalsZahlZuIDalsTextUndKontaktTyp(QStringLiteral("3"), ktLieferanten), 3);
    // Category 3 exists but belongs to the suppliers, so asking for it as a customer category
    // gives 0. NameZuID takes no type and finds it.
    EXPECT_EQ(k.IDalsZahlZuIDalsTextUndKontaktTyp(QStringLiteral("3"), ktKunden), 0);
    EXPECT_EQ(k.NameZuID(3), QStringLiteral("Hersteller"));
}

TEST_F(LookupMembers, ContactCheckListCountsAllTypesForTheStatesSwitch)
{
    sql("delete from SUP_CONTACT_CATEGORIES");
    // 40 categories of type 1 and 30 of type 2. The 40 customer items alone would stay below the
    // limit of 64, but the loaded table as a whole is above it, and that sets the format.
    for (int i = 1; i <= 70; ++i)
        labelRow("SUP_CONTACT_CATEGORIES", i, QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')), "CONTACTTYPE",
                 i <= 40 ? "1" : "2");
    logon();
    TKontaktkategorien k;
    ASSERT_EQ(k.KontaktkategorienlisteAktualisieren(nullptr), 0);
    CheckPickList check;
    ASSERT_EQ(k.CheckListBoxFuellen(check, ktKunden, false, false), 0);
    EXPECT_EQ(check.items.count(), 40);
    EXPECT_EQ(check.format, CheckValueFormat::StatesString);
}

TEST(Languages, NamesFillersAndLookups)
{
    TSprachen s;
    ferolt::ui::PickItemList items;
    // Before SprachenAktualisieren the filler still returns 0 and adds items with empty texts, so
    // the result does not tell whether the names are there. The lists read from the database
    // report 254 in that state.
    ASSERT_EQ(s.ComboboxFuellen(items, spEnglisch, true), 0);
    EXPECT_TRUE(items.at(0).description.isEmpty()); // nothing before the first fill
    ASSERT_EQ(s.SprachenAktualisieren(), 0);
    ASSERT_EQ(s.ComboboxFuellen(items, spEnglisch, true), 0);
    // Eight languages and the leading "All" with the value 0. With that entry present, an item's
    // index equals its language number; without it, French (3) moves to index 2.
    ASSERT_EQ(items.count(), 9);
    EXPECT_EQ(items.descriptions().mid(0, 3), (QStringList{QStringLiteral("All"), QStringLiteral("German"), QStringLiteral("English")}));
    EXPECT_EQ(items.at(8).value.toInt(), 8);
    EXPECT_EQ(items.at(8).imageIndex, 8);
    ASSERT_EQ(s.ComboboxFuellen(items, spDeutsch, false), 0);
    EXPECT_EQ(items.count(), 8);
    EXPECT_EQ(items.at(2).description, QStringLiteral("Französisch"));

    CheckPickList check;
    ASSERT_EQ(s.CheckListBoxFuellen(check, spDeutsch, true, true), 0);
    ASSERT_EQ(check.items.count(), 9);
    for (const auto &item : check.items.items())
        EXPECT_TRUE(item.checked);

    // The search uses the German names, whatever language a combo was filled with: "englisch"
    // gives 2, "English" gives 0.
    EXPECT_EQ(s.IDZuBezeichnung(QStringLiteral("englisch")), 2);
    EXPECT_EQ(s.IDZuBezeichnung(QStringLiteral("English")), 0);
    EXPECT_EQ(s.IDZuBezeichnung(QStringLiteral("TÜRKISCH")), 0); // Ü is not folded
    EXPECT_EQ(s.IDalsZahlZuIDalsText(QStringLiteral("8")), 8);
    // Language numbers end at 8, so 9 falls back to 0 just like text that is no number.
    EXPECT_EQ(s.IDalsZahlZuIDalsText(QStringLiteral("9")), 0);
    EXPECT_EQ(s.IDalsZahlZuIDalsText(QStringLiteral("x")), 0);

    // The offscreen combo shows the English names.
    ASSERT_EQ(s.ComboboxFuellen(items, spEnglisch, true), 0);
    ferolt::ui::ImageComboBox box;
    box.setItems(items);
    ASSERT_TRUE(box.setValue(1));
    EXPECT_EQ(box.currentText(), QStringLiteral("German"));
}

TEST_F(LookupMembers, MonthsAndDays)
{
    logon();
    CheckPickList check;
    ASSERT_EQ(FuelleMonatsCheckComboBox(nullptr, check, true), 0);
    ASSERT_EQ(check.items.count(), 13);
    EXPECT_EQ(check.items.at(0).description, QStringLiteral("(keine Einschränkung)"));
    // The leading entry has the tag 0 here, not -1 as in the category check lists. The months keep
    // their numbers 1 to 12 as tags.
    EXPECT_EQ(check.items.at(0).tag, 0);
    EXPECT_EQ(check.items.at(3).description, QStringLiteral("März"));
    EXPECT_EQ(check.items.at(12).tag, 12);

    ferolt::ui::PickItemList items;
    ASSERT_EQ(FuelleMonatsComboBox(nullptr, items, true), 0);
    ASSERT_EQ(items.count(), 13);
    EXPECT_EQ(items.at(0).description, QStringLiteral("(alle)"));
    EXPECT_EQ(items.at(0).value.toInt(), 0);
    EXPECT_EQ(items.at(1).description, QStringLiteral("Januar"));

    struct Case { int year; int month; int days; };
    // February follows the leap year, 29 days in 2024 and 28 in 2023. A month outside 1 to 12 or a
    // year below 1 gives an empty list, and the call still returns 0.
    for (const Case c : {Case{2024, 2, 29}, Case{2023, 2, 28}, Case{2023, 4, 30}, Case{2023, 12, 31}, Case{2023, 0, 0},
                         Case{2023, 13, 0}, Case{0, 5, 0}, Case{-3, 5, 0}}) {
        ASSERT_EQ(FuelleZahlenComboBox(items, std::int16_t(c.year), std::int16_t(c.month), false), 0);
        EXPECT_EQ(items.count(), c.days) << c.year << "-" << c.month;
    }
    ASSERT_EQ(FuelleZahlenComboBox(items, 2024, 2, true), 0);
    // The leading entry takes index 0, so the day number and the index agree: "01" is at 1 and the
    // value 29 at 29.
    EXPECT_EQ(items.at(0).description, QStringLiteral("(alle)"));
    EXPECT_EQ(items.at(1).description, QStringLiteral("01"));
    EXPECT_EQ(items.at(29).value.toInt(), 29);

    // No month rows: the leading entry stays away too.
    sql("delete from SYS_MONTHS");
    ASSERT_EQ(FuelleMonatsComboBox(nullptr, items, true), 0);
    EXPECT_TRUE(items.isEmpty());
    // The list still holds 13 entries from above, so this also shows that the filler clears it
    // when there are no months.
    ASSERT_EQ(FuelleMonatsCheckComboBox(nullptr, check, true), 0);
    EXPECT_TRUE(check.items.isEmpty());
}

// The pick lists read in German order: a vowel with umlaut sorts as the vowel and a label in small
// letters among the others, not after "Z"; with two default rows the later in that order wins.
TEST_F(LookupMembers, ListsReadInGermanOrder)
{
    // The rows are written out of order on purpose. By character code "Überwachung", "Öle" and
    // "elektro" would all come after "Zubehör".
    sql("delete from SUP_PRODUCT_CATEGORIES");
    labelRow("SUP_PRODUCT_CATEGORIES", 1, "Zubehör", "DEFAULT_CATEGORY", "-1");
    labelRow("SUP_PRODUCT_CATEGORIES", 2, "Überwachung", "DEFAULT_CATEGORY", "-1");
    labelRow("SUP_PRODUCT_CATEGORIES", 3, "Akkus");
    labelRow("SUP_PRODUCT_CATEGORIES", 4, "elektro");
    labelRow("SUP_PRODUCT_CATEGORIES", 5, "Öle");
    labelRow("SUP_PRODUCT_CATEGORIES", 6, "Elektro");
    sql("delete from SUP_PRODUCT_ENTITIES");
    labelRow("SUP_PRODUCT_ENTITIES", 1, "Stunde");
    // Reading ü as u puts "Stück" before "Stunde", since c comes before n; by character code it
    // would be the other way round.
    labelRow("SUP_PRODUCT_ENTITIES", 2, "Stück");
    labelRow("SUP_PRODUCT_ENTITIES", 3, "Ösen");
    sql("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (50, 'Ärzte', 2, 0, 0)");
    logon();

    TProduktKategorien k;
    ASSERT_EQ(k.ProduktKategorienAktualisieren(nullptr), 0);
    QStringList kategorien;
    // The special rows have IDs of 0 or less, so this keeps just the categories.
    for (const TProduktKategorieListe &l : k.ProduktKategorieTabelle())
        if (l[1].pkID > 0)
            kategorien << l[1].pkBezeichnung;
    // Labels that differ only in capitals keep the query's order.
    EXPECT_EQ(kategorien, (QStringList{"Akkus", "Elektro", "elektro", "Öle", "Überwachung", "Zubehör"}));
    // Both "Überwachung" (2) and "Zubehör" (1) are marked as default. A sort by character code
    // would put "Überwachung" last and make 2 the default.
    EXPECT_EQ(k.StandardProduktKategorie().pkID, 1);
    // The special rows keep their places before the rows.
    EXPECT_EQ(k.ProduktKategorieTabelle()[0][1].pkID, 0);
    EXPECT_EQ(k.ProduktKategorieTabelle()[2][1].pkID, -2);

    TProduktEinheiten e;
    ASSERT_EQ(e.ProduktEinheitenAktualisieren(nullptr), 0);
    ferolt::ui::PickItemList items;
    QString gesucht;
    ASSERT_EQ(e.ComboboxFuellen(items, gesucht, 0, true), 0);
    QStringList einheiten;
    for (const ferolt::ui::PickItem &i : items.items())
        einheiten << i.description;
    EXPECT_EQ(einheiten, (QStringList{"(keine Angabe)", "Ösen", "Stück", "Stunde"}));

    TPreislisten p;
    ASSERT_EQ(p.PreislistenlisteAktualisieren(nullptr), 0);
    ASSERT_EQ(p.ComboboxFuellen(items, pptVerkaufspreise, true, gesucht, 0, false), 0);
    // More than one price list has to be there, or the first place would say nothing about the
    // order.
    ASSERT_GT(items.count(), 1);
    EXPECT_EQ(items.items().first().description, QStringLiteral("Ärzte"));
}

TEST_F(LookupMembers, TheSetLoadsThroughTheHolder)
{
    sql("delete from SUP_PRODUCT_CATEGORIES");
    labelRow("SUP_PRODUCT_CATEGORIES", 4, "Werkzeug");
    logon();
    TKleinstammdaten &holder = *inst.global().glKleinstammdaten;
    {
        // The set registers its lists with the holder and becomes the current one. The inner block
        // ends its life before the checks that the holder has let go of them.
        LookupLists lists(holder);
        EXPECT_EQ(LookupLists::current(), &lists);
        // One call on the holder fills the members of lists; none of them is loaded directly in
        // this test.
        ASSERT_EQ(holder.AlleKleinstammdatenHolen(nullptr), 0);
        EXPECT_EQ(lists.ksdProduktKategorien.NameZuID(4), QStringLiteral("Werkzeug"));
        EXPECT_EQ(lists.ksdLaender.StandardLand().lISOCodeAlpha2, QStringLiteral("DE"));
        EXPECT_FALSE(lists.ksdSprachen.SprachenTabelle()[8].isEmpty());
        EXPECT_GE(lists.ksdWaehrungen.WaehrungsListe().size(), 3);
        for (TKleinstammdaten::Slot slot : {TKleinstammdaten::ksdAnreden, TKleinstammdaten::ksdTextBausteine,
                                            TKleinstammdaten::ksdStandardText, TKleinstammdaten::ksdKalkulationsvorlagen,
                                            TKleinstammdaten::ksdBriefStatuus, TKleinstammdaten::ksdMehrwertSteuerSaetze})
            EXPECT_TRUE(holder.CacheRegistriert(slot)) << int(slot);

        // Only the marked list is reloaded.
        sql("update SUP_PRODUCT_CATEGORIES set LABEL_L01 = 'Werkzeuge'");
        // The unit is added to the database but its list is not marked. The empty name for ID 9
        // further down proves that the list was not read again.
        labelRow("SUP_PRODUCT_ENTITIES", 9, "Rolle");
        holder.AenderungRegistrieren(ksdaProduktKategorienAktualisieren);
        ASSERT_EQ(holder.GeaenderteKleinstammDatenAktualisieren(nullptr), 0);
        EXPECT_EQ(lists.ksdProduktKategorien.NameZuID(4), QStringLiteral("Werkzeuge"));
        EXPECT_EQ(lists.ksdProduktEinheiten.NameZuIDUndSprache(9, spDeutsch), QString());
    }
    EXPECT_EQ(LookupLists::current(), nullptr);
    EXPECT_FALSE(holder.CacheRegistriert(TKleinstammdaten::ksdLaender));
}

// The background tasks read the set's state lists in the caches' order (days, then label) and
// write the changed rates into its currency cache; without a set they get nothing.
TEST_F(LookupMembers, TheSetGivesTheBackgroundTasksItsStateListsAndCurrencyList)
{
    sql("delete from SUP_OFFER_STATES");
    // The durations are chosen so that the order by days, 5, 3, 2, is the exact reverse of both
    // the label order and the ID order.
    labelRow("SUP_OFFER_STATES", 3, "Nachfassen", "DURATION", "10");
    labelRow("SUP_OFFER_STATES", 2, "Abgelaufen", "DURATION", "60");
    labelRow("SUP_OFFER_STATES", 5, "Offen", "DURATION", "0");
    logon();
    TKleinstammdaten &holder = *inst.global().glKleinstammdaten;
    {
        LookupLists lists(holder);
        ASSERT_EQ(holder.AlleKleinstammdatenHolen(nullptr), 0);
        const TThreadAufgabenCaches &c = ThreadAufgabenCaches();
        // The callback has to be checked before it is called, because it is empty when no set
        // exists.
        ASSERT_TRUE(c.StatusListen);
        QList<qint32> ids;
        QList<int> tage;
        // The lists are a copy; hold it for the loop.
        const auto listen = c.StatusListen();
        // The list at index 1 holds the offer states; the test on the ID drops entries that are
        // not rows of the table.
        for (const TStatusMitTagen &st : listen[1])
            if (st.id > 0) {
                ids << st.id;
                tage << st.tage;
            }
        EXPECT_EQ(ids, (QList<qint32>{5, 3, 2}));
        EXPECT_EQ(tage, (QList<int>{0, 10, 60}));

        TGeaenderterWechselkurs k;
        k.gwkWaehrungsCode = QStringLiteral("USD");
        ASSERT_TRUE(c.GeaendertenWechselkursHinzufuegen && c.GeaenderteWechselkurseInitialisieren);
        // The change goes in through the callback and is read back from the set's own currency
        // list, which shows that both work on the same cache.
        c.GeaendertenWechselkursHinzufuegen(k);
        ASSERT_EQ(lists.ksdWaehrungen.GeaenderteWechselkurse().size(), 1);
        c.GeaenderteWechselkurseInitialisieren();
        EXPECT_TRUE(lists.ksdWaehrungen.GeaenderteWechselkurse().isEmpty());
    }
    // Asks for the callbacks afresh: with the set destroyed, the one for the state lists must be
    // gone too and not point to lists that no longer exist.
    EXPECT_FALSE(ThreadAufgabenCaches().StatusListen);
}

} // namespace
