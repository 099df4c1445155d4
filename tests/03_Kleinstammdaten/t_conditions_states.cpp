/*
 * Checks the lookup lists for delivery and payment conditions, price lists, document categories
 * and document states against a real test database. The tests write rows with labelRow() or plain
 * SQL, call the list's reload method and then compare its table, default records, pick lists and
 * ID lookups. The order matters: a list shows what was stored at its last reload, so a row changed
 * later needs another one. Reloads and fillers return 0 on success and 254 on failure. Loaded rows
 * come after a block of special rows such as "create new" or a dashed separator, and many expected
 * counts and indexes below include that block.
 */
#include "LookupTestDatabase.h"

#include "03_Kleinstammdaten/uUN_Konditionen.h"
#include "03_Kleinstammdaten/uUN_Preislisten.h"
#include "03_Kleinstammdaten/uUN_VorgangsListen.h"

using namespace ferolt::lookups;

namespace {

class ConditionsAndStates : public lookuptest::LookupTestDatabase
{
protected:
    void SetUp() override { logon(); }
};

TEST_F(ConditionsAndStates, DeliveryConditionDefaultsPerKind)
{
    // The last two arguments pair column names with values by position. A flag is stored as -1 for
    // true and 0 for false, so row 1 is the default for invoices and deliveries, while row 2 names
    // the offers column but does not set it.
    labelRow("SUP_DELIVERY_CONDITIONS", 1, "Frei Haus", "DEFAULT_FOR_INVOICES, DEFAULT_FOR_DELIVERIES", "-1, -1");
    labelRow("SUP_DELIVERY_CONDITIONS", 2, "Ab Werk", "DEFAULT_FOR_OFFERS", "0");
    TLieferkonditionen k;
    ASSERT_EQ(k.LieferkonditionenlisteAktualisieren(nullptr), 0);
    // The first index is the row. Row 2 is the separator, one of the special rows that stand ahead
    // of the loaded ones.
    EXPECT_EQ(k.LieferkonditionenTabelle()[2][1].lknBezeichnung, QString(42, QLatin1Char('-')));
    EXPECT_EQ(k.StandardLieferKonditionFuerRechnungen().slknID, 1);
    EXPECT_EQ(k.StandardLieferKonditionFuerRechnungen().slknBezeichnung, QStringLiteral("Frei Haus"));
    EXPECT_EQ(k.StandardLieferKonditionFuerLieferscheine().slknID, 1);
    EXPECT_EQ(k.StandardLieferKonditionFuerAngebote().slknID, -1); // no condition flagged for quotes
    EXPECT_EQ(k.StandardLieferKonditionFuerBestellungen().slknID, -1);
    // An unknown ID is no error: the caller gets a record with ID -1, an empty label and cleared
    // flags, and has to test the ID.
    const TLieferkondition none = k.KonditionZuID(99);
    EXPECT_EQ(none.lknID, -1);
    EXPECT_TRUE(none.lknBezeichnung.isEmpty());
    EXPECT_FALSE(none.lknStandardFuerRechnungen);
    EXPECT_TRUE(k.KonditionZuID(1).lknStandardFuerLieferscheine);
}

TEST_F(ConditionsAndStates, PaymentConditionsCopyTermsAndDefaults)
{
    labelRow("SUP_PAYMENT_CONDITIONS", 1, "Sofort",
             "CATEGORY, BANKING_ACCOUNT_TYPE, SET_AS_PAYED, CASHDISCOUNT_PERC, PAYDAYS, DEFAULT_FOR_INVOICES, DEFAULT_FOR_CREDITS, PAYMENT_SOURCEID",
             "0, 2, 0, 2.5, 14, -1, -1, 7");
    labelRow("SUP_PAYMENT_CONDITIONS", 2, "Vorkasse", "CATEGORY, BANKING_ACCOUNT_TYPE, SET_AS_PAYED, DEFAULT_FOR_INVOICES",
             "4, 7, -1, -1");
    TZahlungskonditionen z;
    // Before the first load the default record has ID 0. After a load in which no row carries the
    // flag it is -1, as for offers further down, so the two situations can be told apart.
    EXPECT_EQ(z.StandardZahlungsKonditionFuerRechnungen().szknID, 0);
    ASSERT_EQ(z.ZahlungskonditionenlisteAktualisieren(nullptr), 0);
    const TZahlungskondition sofort = z.KonditionZuID(1);
    // The category field is the stored number plus one: 0 reads as 1 here, and "Vorkasse" with 4
    // reads as 5.
    EXPECT_EQ(sofort.zknKategorie, 1);
    EXPECT_EQ(sofort.zknKontoTyp, bktOnlinekonto);
    EXPECT_FALSE(sofort.zknGiltAlsBezahlt);
    EXPECT_DOUBLE_EQ(sofort.zknSkontoInProzent, 2.5);
    EXPECT_EQ(sofort.zknZahlungsZiel, 14);
    const TZahlungskondition vorkasse = z.KonditionZuID(2);
    EXPECT_EQ(vorkasse.zknKategorie, 5);
    // The stored account type 7 reads as bktKeineAngabe, whereas 2 in the first row gave
    // bktOnlinekonto.
    EXPECT_EQ(vorkasse.zknKontoTyp, bktKeineAngabe);
    EXPECT_TRUE(vorkasse.zknGiltAlsBezahlt);

    // Flagged for invoices and credit notes: the default of both; "Vorkasse" comes later in label order.
    EXPECT_EQ(z.StandardZahlungsKonditionFuerGutschriften().szknID, 1);
    EXPECT_EQ(z.StandardZahlungsKonditionFuerGutschriften().szknHerkunft, 7);
    // Both rows carry the invoice flag. The later one replaces the earlier one while loading:
    // "Sofort" sets 1, then "Vorkasse" overwrites it with 2. Changing the sort order of the load
    // would therefore change the default.
    EXPECT_EQ(z.StandardZahlungsKonditionFuerRechnungen().szknID, 2);
    EXPECT_EQ(z.StandardZahlungskonditionFuerAngebote().szknID, -1);
    EXPECT_EQ(z.StandardZahlungskonditionFuerAngebote().szknHerkunft, -1);

    EXPECT_EQ(z.KonditionZuID(99).zknID, -1);
    EXPECT_EQ(z.KonditionZuID(99).zknHerkunft, -1);
    // The special rows can be looked up by ID as well. ID -2 is the separator, 32 dashes long here
    // against 42 in the delivery list, and ID 0 has category 5.
    EXPECT_EQ(z.KonditionZuID(-2).zknBezeichnung, QString(32, QLatin1Char('-')));
    EXPECT_EQ(z.KonditionZuID(0).zknKategorie, 5);
}

TEST_F(ConditionsAndStates, NullColumnsReadAsZeroAndEachColumnLandsInItsField)
{
    TZahlungskonditionen z;
    ASSERT_EQ(z.ZahlungskonditionenlisteAktualisieren(nullptr), 0);
    // The addresses can be taken because the accessors return references; one that returned by
    // value would no longer compile here. With no flagged row, all eight defaults must carry -1
    // both as ID and as origin.
    for (const TStandardZahlungskondition *s :
         {&z.StandardZahlungskonditionFuerAngebote(), &z.StandardZahlungsKonditionFuerAuftraege(),
          &z.StandardZahlungsKonditionFuerLieferscheine(), &z.StandardZahlungsKonditionFuerRechnungen(),
          &z.StandardZahlungsKonditionFuerGutschriften(), &z.StandardZahlungsKonditionFuerMahnungen(),
          &z.StandardZahlungsKonditionFuerPreisanfragen(), &z.StandardZahlungsKonditionFuerBestellungen()}) {
        EXPECT_EQ(s->szknID, -1);
        EXPECT_EQ(s->szknHerkunft, -1);
    }

    // One flag is 0 and its neighbour -1, so a load that mixed up the offer and order columns
    // would be noticed.
    labelRow("SUP_DELIVERY_CONDITIONS", 1, "Ab Werk", "DEFAULT_FOR_OFFERS, DEFAULT_FOR_ORDERS", "0, -1");
    TLieferkonditionen k;
    ASSERT_EQ(k.LieferkonditionenlisteAktualisieren(nullptr), 0);
    EXPECT_EQ(k.StandardLieferKonditionFuerAngebote().slknID, -1);
    EXPECT_EQ(k.StandardLieferKonditionFuerAuftraege().slknID, 1);
    EXPECT_FALSE(k.KonditionZuID(1).lknStandardFuerAngebote);

    // The NULLs are written out so that no column default can take their place. They read as 0,
    // which makes the category 1 (0 plus one) and the account type bktKeineAngabe.
    labelRow("SUP_PAYMENT_CONDITIONS", 1, "Leer",
             "CATEGORY, BANKING_ACCOUNT_TYPE, PAYDAYS, CASHDISCOUNT_DAYS, CASHDISCOUNT_PERC, PAYMENT_SOURCEID",
             "NULL, NULL, NULL, NULL, NULL, NULL");
    // The day counts 7, 14, 21, 28 and 10 all differ, so any two swapped columns change a result.
    // The dunning flag is stored as 0 and must not produce a default, while the order flag must.
    labelRow("SUP_PAYMENT_CONDITIONS", 2, "Mahnstufen",
             "CATEGORY, BANKING_ACCOUNT_TYPE, SET_AS_PAYED, DEFAULT_FOR_DUNNINGS, DEFAULT_FOR_ORDERS, "
             "DAYS_DUNNING1, DAYS_DUNNING2, DAYS_DUNNING3, DAYS_DUNNING4, CASHDISCOUNT_DAYS",
             "3, 4, 0, 0, -1, 7, 14, 21, 28, 10");
    ASSERT_EQ(z.ZahlungskonditionenlisteAktualisieren(nullptr), 0);
    const TZahlungskondition leer = z.KonditionZuID(1);
    EXPECT_EQ(leer.zknKategorie, 1);
    EXPECT_EQ(leer.zknKontoTyp, bktKeineAngabe);
    EXPECT_FALSE(leer.zknGiltAlsBezahlt);
    EXPECT_EQ(leer.zknZahlungsZiel, 0);
    EXPECT_EQ(leer.zknSkontoAnzahlTage, 0);
    EXPECT_EQ(leer.zknSkontoInProzent, 0.0);
    EXPECT_EQ(leer.zknHerkunft, 0);
    const TZahlungskondition stufen = z.KonditionZuID(2);
    EXPECT_EQ(stufen.zknKategorie, 4);
    EXPECT_EQ(stufen.zknKontoTyp, bktZwischenkonto);
    EXPECT_FALSE(stufen.zknGiltAlsBezahlt);
    EXPECT_FALSE(stufen.zknStandardFuerMahnungen);
    EXPECT_EQ(z.StandardZahlungsKonditionFuerMahnungen().szknID, -1);
    // Each day count lands in its own field, in the default record too.
    const TStandardZahlungskondition &auftrag = z.StandardZahlungsKonditionFuerAuftraege();
    EXPECT_EQ(auftrag.szknID, 2);
    EXPECT_EQ(auftrag.szknBezeichnung, QStringLiteral("Mahnstufen"));
    // Column and field numbers are shifted by one: DAYS_DUNNING1 is the payment reminder, so
    // DAYS_DUNNING2 fills level 1, DAYS_DUNNING3 level 2 and DAYS_DUNNING4 level 3.
    EXPECT_EQ(auftrag.szknTageBisZahlungsErinnerung, 7);
    EXPECT_EQ(auftrag.szknTageBisMahnStufe1, 14);
    EXPECT_EQ(auftrag.szknTageBisMahnStufe2, 21);
    EXPECT_EQ(auftrag.szknTageBisMahnStufe3, 28);
    EXPECT_EQ(auftrag.szknSkontoAnzahlTage, 10);
    EXPECT_EQ(auftrag.szknKategorie, 4);
    EXPECT_EQ(auftrag.szknKontoTyp, bktZwischenkonto);
}

TEST_F(ConditionsAndStates, PriceListsByTypeAndAnOutOfRangeTypeIsSkipped)
{
    // Removing the existing lists frees the IDs 1 to 3 and makes the counts below exact.
    sql("delete from SUP_PRICELISTS");
    sql("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (1, 'EK Standard', 1, 0, -1)");
    sql("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (2, 'EK Aktion', 1, 0, 0)");
    sql("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (3, 'VK Handel', 2, -1, 0)");
    TPreislisten p;
    ASSERT_EQ(p.PreislistenlisteAktualisieren(nullptr), 0);
    // Index 3 is the first loaded row. "EK Aktion" stands there although its ID is higher than
    // that of "EK Standard", because the label decides the order and not the ID.
    EXPECT_EQ(p.PreislistenTabelle()[3][7].prlBezeichnung, QStringLiteral("EK Aktion"));
    EXPECT_EQ(p.StandardPreisListeVerkauf().prlID, 3);
    // Neither purchase list is flagged as default. The record then has ID -1 but still states its
    // price type.
    EXPECT_EQ(p.StandardPreisListeEinkauf().prlID, -1);
    EXPECT_EQ(p.StandardPreisListeEinkauf().prlPreistyp, pptEinkaufspreise);

    ferolt::ui::PickItemList items;
    QString sought;
    struct Case { bool onlyExisting; bool grid; int count; };
    // Two purchase lists exist. The plain fill adds the three special rows and gives 5,
    // onlyExisting leaves just the 2 lists, and grid adds a single "(keine Angabe)" entry and
    // gives 3. The grid case has to stay last, since the check after the loop reads the items it
    // leaves behind.
    for (const Case c : {Case{false, false, 5}, Case{true, false, 2}, Case{false, true, 3}}) {
        ASSERT_EQ(p.ComboboxFuellen(items, pptEinkaufspreise, c.onlyExisting, sought, 3, c.grid), 0);
        EXPECT_EQ(items.count(), c.count) << c.onlyExisting << c.grid;
        // The text for ID 3 is found although that list is a sales list and is not among the
        // purchase items offered.
        EXPECT_EQ(sought, QStringLiteral("VK Handel"));
    }
    EXPECT_EQ(items.at(0).description, QStringLiteral("(keine Angabe)"));

    CheckPickList check;
    // With pptKeineAngabe the type does not filter: lists of both types appear, each label
    // prefixed with its type.
    ASSERT_EQ(p.CheckListBoxFuellen(check, pptKeineAngabe, true, false, false), 0);
    EXPECT_EQ(check.items.descriptions(), (QStringList{QStringLiteral("EK-Preisliste: EK Aktion"), QStringLiteral("EK-Preisliste: EK Standard"),
                                                       QStringLiteral("VK-Preisliste: VK Handel")}));
    ASSERT_EQ(p.CheckComboBoxFuellen(check, pptVerkaufspreise, false, false), 0);
    EXPECT_EQ(check.items.count(), 1);

    EXPECT_EQ(p.SystemPreislistenIDZuPreistyp(pptEinkaufspreise), 1);
    EXPECT_EQ(p.SystemPreislistenIDZuPreistyp(pptKeineAngabe), 0); // special rows carry the flag but never count
    // The label comparison ignores case, but the price type has to match too: the same text gives
    // 0 for purchase and 3 for sales.
    EXPECT_EQ(p.IDZuBezeichnungUndPreisTyp(QStringLiteral("vk handel"), pptEinkaufspreise), 0);
    EXPECT_EQ(p.IDZuBezeichnungUndPreisTyp(QStringLiteral("vk handel"), pptVerkaufspreise), 3);
    EXPECT_EQ(p.IDalsZahlZuIDalsTextUndPreisTyp(QStringLiteral("2"), pptEinkaufspreise), 2);
    EXPECT_EQ(p.PreistypZuID(3), pptVerkaufspreise);

    // Price type 3 makes the reload return 254, yet the table is still usable: the bad row is left
    // out, and three special plus three valid rows remain.
    sql("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE) values (4, 'Kaputt', 3)");
    EXPECT_EQ(p.PreislistenlisteAktualisieren(nullptr), 254);
    EXPECT_EQ(p.PreislistenTabelle().size(), 3 + 3);
    EXPECT_EQ(p.NameZuID(4), QStringLiteral("(nicht gefunden)"));
    EXPECT_EQ(p.NameZuID(3), QStringLiteral("VK Handel"));
}

TEST_F(ConditionsAndStates, CategoriesLeaveTheSystemRowOutOfEveryPickList)
{
    labelRow("SUP_OFFER_CATEGORIES", 1, "Inland");
    labelRow("SUP_OFFER_CATEGORIES", 2, "Export", "DEFAULT_CATEGORY", "-1");
    labelRow("SUP_OFFER_CATEGORIES", -12000, "- System -");
    TAngebotsKategorien k;
    ASSERT_EQ(k.AngebotsKategorienAktualisieren(nullptr), 0);
    const auto &t = k.AngebotsKategorienListe();
    ASSERT_EQ(t.size(), 6);
    // The system row sorts first among the loaded rows by its label, then "Export", then "Inland".
    // With the three special rows this makes 6.
    EXPECT_EQ(t[3][1].akID, -12000);
    EXPECT_EQ(t[4][1].akID, 2);
    EXPECT_EQ(k.StandardAngebotsKategorie().akID, 2);

    ferolt::ui::PickItemList items;
    QString sought;
    ASSERT_EQ(k.ComboboxFuellen(items, sought, -12000, false), 0);
    EXPECT_EQ(items.count(), 5);
    // The system row is missing from the 5 items, but its text is still returned, so a record that
    // already uses it can be displayed.
    EXPECT_EQ(sought, QStringLiteral("- System -"));
    ASSERT_EQ(k.ComboboxFuellen(items, sought, -100, true), 0);
    EXPECT_EQ(items.count(), 3);
    CheckPickList check;
    ASSERT_EQ(k.CheckListBoxFuellen(check, false, false), 0);
    // The check list has neither special rows nor the system row, just the two categories.
    EXPECT_EQ(check.items.count(), 2);
    EXPECT_EQ(k.NameZuID(-12000), QStringLiteral("- System -"));
}

TEST_F(ConditionsAndStates, StatesOrderManualBeforeTimedAndOfferTimedOnlyToTheirDocument)
{
    labelRow("SUP_OFFER_STATES", 1, "Offen", "DURATION", "0");
    labelRow("SUP_OFFER_STATES", 2, "Abgelaufen", "DURATION, DEFAULT_STATE", "30, 0");
    labelRow("SUP_OFFER_STATES", 3, "Erinnert", "DURATION, DEFAULT_STATE", "7, 0");
    labelRow("SUP_OFFER_STATES", 4, "Angenommen", "DURATION, DEFAULT_STATE", "0, 0");
    labelRow("SUP_OFFER_STATES", -12000, "- System -", "DURATION", "0");
    TAngebotsStatuus s;
    ASSERT_EQ(s.AngebotsStatuusAktualisieren(nullptr), 0);
    QList<int> ids;
    for (const auto &l : s.AngebotsStatusListe())
        ids << l[1].asID;
    // Special rows come first, then states with duration 0 by label ("- System -", "Angenommen",
    // "Offen"), then the timed ones by days: 3 with 7 days before 2 with 30, although "Abgelaufen"
    // would precede "Erinnert" by label.
    EXPECT_EQ(ids, (QList<int>{0, -1, -2, -12000, 4, 1, 3, 2}));
    EXPECT_EQ(s.AngebotsStatusListe()[1][1].asBezeichnung, QStringLiteral("<neuen Status anlegen...>"));
    EXPECT_EQ(s.AngebotsStatusListe()[6][10].asAnzahlTage, 7);
    EXPECT_EQ(s.StandardAngebotsStatus().asID, -1);

    ferolt::ui::PickItemList items;
    QString sought;
    // For a document in manual state 1 the timed states are held back: three special rows plus
    // states 4 and 1. A document already in timed state 3 gets that one as a sixth item at the
    // end, so its own state stays selectable.
    ASSERT_EQ(s.ComboboxFuellen(items, sought, 1, false), 0);
    EXPECT_EQ(items.count(), 5);
    ASSERT_EQ(s.ComboboxFuellen(items, sought, 3, false), 0);
    ASSERT_EQ(items.count(), 6);
    EXPECT_EQ(items.at(5).value.toInt(), 3);
    ASSERT_EQ(s.ComboboxFuellen(items, sought, 2, true), 0);
    EXPECT_EQ(items.count(), 5);
    EXPECT_EQ(sought, QStringLiteral("Abgelaufen"));
    CheckPickList check;
    ASSERT_EQ(s.CheckComboBoxFuellen(check, false, false), 0);
    // The check list, unlike the combo box above, contains the timed states too; just the system
    // row is absent.
    EXPECT_EQ(check.items.count(), 4);
    EXPECT_EQ(s.NameZuID(-12000), QStringLiteral("- System -"));

    sql("update SUP_OFFER_STATES set DEFAULT_STATE = -1 where ID = 2");
    sql("update SUP_OFFER_STATES set DURATION = 14 where ID = 2");
    ASSERT_EQ(s.AngebotsStatuusAktualisieren(nullptr), 0);
    // The default record takes its day count from the reloaded row, so both updates must show: the
    // new flag and 14 instead of 30 days.
    EXPECT_EQ(s.StandardAngebotsStatus().asAnzahlTage, 14);
}

TEST_F(ConditionsAndStates, AStateListReadsOnAConnectionOfItsOwn)
{
    labelRow("SUP_ORDER_STATES", 1, "Erledigt", "DURATION", "60");
    // As the periodic state task does: its own copy, on its own connection.
    TAuftragsStatuus s;
    ASSERT_EQ(s.reloadOn(&inst.mainConnection(), &inst.mainTransaction()), 0);
    // With the fixed state 5 "storniert" (no duration) before it.
    ASSERT_EQ(s.AuftragsStatusListe().size(), 5);
    // Index 4 is the added row: three special rows, then the fixed state, which sorts ahead
    // because it has no duration.
    EXPECT_EQ(s.AuftragsStatusListe()[4][1].asAnzahlTage, 60);
    // Without a connection the reload fails and also empties the list, so the five rows from the
    // successful load are gone.
    EXPECT_EQ(s.reloadOn(nullptr, nullptr), 254);
    EXPECT_TRUE(s.AuftragsStatusListe().isEmpty());
}

TEST_F(ConditionsAndStates, EveryDocumentListLoadsItsTable)
{
    // One row in each table: each list reads its own.
    const char *tables[] = {"SUP_ORDER_CATEGORIES", "SUP_ORDER_STATES", "SUP_DELIVERY_CATEGORIES", "SUP_DELIVERY_STATES",
                            "SUP_INVOICE_CATEGORIES", "SUP_CREDIT_CATEGORIES", "SUP_PRICE_INQUIRY_CATEGORIES",
                            "SUP_PRICE_INQUIRY_STATES", "SUP_PURCHASE_ORDER_CATEGORIES", "SUP_PURCHASE_ORDER_STATES",
                            "SUP_LETTER_CATEGORIES", "SUP_LETTER_STATES"};
    // Every row has ID 7 and its own table's name as label, so a list that read the wrong table
    // would return a different name.
    for (const char *t : tables)
        labelRow(QString::fromLatin1(t), 7, QString::fromLatin1(t));
    // The reload method has a different name in each class and is therefore passed as a member
    // pointer. EXPECT is needed here, as the ASSERT macros do not compile in a function that
    // returns a value.
    auto name = [](auto &list, auto reload) {
        EXPECT_EQ((list.*reload)(nullptr), 0);
        return list.NameZuID(7);
    };
    TAuftragsKategorien a1; TAuftragsStatuus a2; TLieferscheinKategorien l1; TLieferscheinStatuus l2;
    TRechnungsKategorien r1; TGutschriftsKategorien g1; TPreisanfrageKategorien p1; TPreisanfrageStatuus p2;
    TBestellKategorien b1; TBestellStatuus b2; TBriefKategorien k1; TBriefStatuus k2;
    // The order must match the tables array, because the results are compared by position.
    const QStringList got{name(a1, &TAuftragsKategorien::AuftragsKategorienAktualisieren),
                          name(a2, &TAuftragsStatuus::AuftragsStatuusAktualisieren),
                          name(l1, &TLieferscheinKategorien::LieferscheinKategorienAktualisieren),
                          name(l2, &TLieferscheinStatuus::LieferscheinStatuusAktualisieren),
                          name(r1, &TRechnungsKategorien::RechnungsKategorienAktualisieren),
                          name(g1, &TGutschriftsKategorien::GutschriftsKategorienAktualisieren),
                          name(p1, &TPreisanfrageKategorien::PreisanfrageKategorienAktualisieren),
                          name(p2, &TPreisanfrageStatuus::PreisanfrageStatuusAktualisieren),
                          name(b1, &TBestellKategorien::BestellKategorienAktualisieren),
                          name(b2, &TBestellStatuus::BestellStatuusAktualisieren),
                          name(k1, &TBriefKategorien::BriefKategorienAktualisieren),
                          name(k2, &TBriefStatuus::BriefStatuusAktualisieren)};
    for (int i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], QString::fromLatin1(tables[i]));
}

} // namespace
