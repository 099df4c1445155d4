// Look-ups over saved documents: their chains, details, counts and column names.
#include "VorgangskettenFixture.h"

#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"

#include <QSet>

using namespace ferolt::documents;
using namespace ferolt::processing;

namespace {

using Abfragen = VorgangskettenTest;

// Reduces a list to its pairs of document kind and link kind, so a test can compare it without
// fixing an order. A set swallows repeats, so callers check the list's size first.
QSet<QPair<int, int>> arten(const TVorgangsEintraege &liste)
{
    QSet<QPair<int, int>> s;
    for (const TVorgangsEintrag &e : liste)
        s << qMakePair(int(e.VorgangsArt), int(e.VerknuepfungsArt));
    return s;
}

} // namespace

TEST_F(Abfragen, AnOrderSeesItsQuoteAsSourceAndItsTargetsOnceEach)
{
    // The quote's two positions of 10 and 5 pass to the order in full. The delivery note then
    // takes 4 of the 10 and all 5, the invoice takes everything, so the order has one source and
    // two targets.
    const Beleg angebot = speichern(0, {{ptNormal, 10, P}, {ptNormal, 5, P}});
    const Beleg auftrag = weitergeben(angebot, 1, {10, 5});
    const Beleg lieferschein = weitergeben(auftrag, 2, {4, 5});
    const Beleg rechnung = weitergeben(auftrag, 3, {10, 5});

    TVorgangsEintraege liste;
    EXPECT_EQ(HoleVerknuepfteVorgaenge(trans.get(), 1, auftrag.id, liste), 0);
    // Both positions of the order link to the same three documents. A look-up that listed links
    // per position would return more than three entries, and the set in the next check would hide
    // that.
    ASSERT_EQ(liste.size(), 3);
    EXPECT_EQ(arten(liste), (QSet<QPair<int, int>>{{0, vvaQuelle}, {2, vvaZiel}, {3, vvaZiel}}));
    for (const TVorgangsEintrag &e : liste) {
        EXPECT_TRUE(e.VorgangsNummer.isEmpty());
        // The plain look-up is not held to an order here, so the expected ID is picked by the
        // entry's kind instead of by its index.
        EXPECT_EQ(e.VorgangsID, e.VorgangsArt == 0 ? angebot.id : e.VorgangsArt == 2 ? lieferschein.id : rechnung.id);
    }

    // With number and date, in the order of kind and date; one position reaches the same documents.
    for (int position : {0, auftrag.pos[1]}) {
        // The second position, 5 pieces, came from the quote and went into both the delivery note
        // and the invoice. Its chain alone therefore reaches the same three documents as the call
        // with 0.
        SCOPED_TRACE(position);
        EXPECT_EQ(HoleVerknuepfteVorgaengeMitNummerUndDatum(trans.get(), 1, auftrag.id, liste, position), 0);
        ASSERT_EQ(liste.size(), 3);
        EXPECT_EQ(liste[0].VorgangsArt, 0);
        EXPECT_EQ(liste[0].VerknuepfungsArt, vvaQuelle);
        EXPECT_EQ(liste[0].VorgangsNummer, angebot.nummer);
        EXPECT_EQ(liste[0].VorgangsDatum.date(), QDate(2026, 3, 10));
        EXPECT_EQ(liste[1].VorgangsArt, 2);
        EXPECT_EQ(liste[1].VerknuepfungsArt, vvaZiel);
        EXPECT_EQ(liste[1].VorgangsNummer, lieferschein.nummer);
        EXPECT_EQ(liste[2].VorgangsArt, 3);
        EXPECT_EQ(liste[2].VorgangsID, rechnung.id);
    }
}

TEST_F(Abfragen, ADocumentWithoutChainsHasNoLinks)
{
    const Beleg angebot = speichern(0, {{ptNormal, 3, P}}, {0});
    // The list starts with a dummy entry, so an empty list afterwards proves that the look-up
    // clears what the caller left in it. It is refilled before the second look-up for the same
    // reason.
    TVorgangsEintraege liste{TVorgangsEintrag{}};
    EXPECT_EQ(HoleVerknuepfteVorgaenge(trans.get(), 0, angebot.id, liste), 0);
    EXPECT_TRUE(liste.isEmpty());
    liste << TVorgangsEintrag{};
    EXPECT_EQ(HoleVerknuepfteVorgaengeMitNummerUndDatum(trans.get(), 0, angebot.id, liste), 0);
    EXPECT_TRUE(liste.isEmpty());
}

TEST_F(Abfragen, NegativeIDsGiveTheSampleChainOfTemplatePreviews)
{
    // The row's date is the base of the sample dates checked in the loop: entry i is numbered i -
    // 7 and dated i - 7 days from it. The first entry has number -7 and 3 March, the last number
    // -2 and 8 March.
    ausfuehren(QStringLiteral("insert into MOV_ORDERS (ID, ORDERNO, ORDER_DATE) values (-5, 'Muster', '2026-03-10')"));
    TVorgangsEintraege liste;
    EXPECT_EQ(HoleVerknuepfteVorgaengeMitNummerUndDatum(trans.get(), 1, -1, liste), 0);
    EXPECT_TRUE(liste.isEmpty()) << "-1 is not below -1";
    EXPECT_EQ(HoleVerknuepfteVorgaengeMitNummerUndDatum(trans.get(), 1, -5, liste), 0);
    ASSERT_EQ(liste.size(), 6);
    // Kinds 4, 5 and 6 have no place in the sample chain. All six entries carry the requested ID
    // and count as sources, even the one of the order's own kind.
    const int art[6] = {0, 1, 2, 3, 7, 8};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(liste[i].VorgangsArt, art[i]);
        EXPECT_EQ(liste[i].VorgangsID, -5);
        EXPECT_EQ(liste[i].VerknuepfungsArt, vvaQuelle);
        EXPECT_EQ(liste[i].VorgangsNummer, QString::number(i - 7));
        EXPECT_EQ(liste[i].VorgangsDatum.date(), QDate(2026, 3, 10).addDays(i - 7));
    }
}

TEST_F(Abfragen, DetailsCountsAndColumnNames)
{
    // The document date, 1 March, differs from the insert date set below, 2 March, so a mix-up of
    // the two columns would show.
    const Beleg auftrag = speichern(1, {{ptNormal, 2, P}}, {}, QStringLiteral("Kunde"), K, QDate(2026, 3, 1));
    ausfuehren(QStringLiteral("update MOV_ORDERS set NAME2 = 'Karl', USER_NAME1 = 'Huber', USER_NAME2 = 'Hans', "
                              "INSERTDATE = '2026-03-02 10:00' where ID = %1").arg(auftrag.id));
    TDetailEintrag d;
    ASSERT_EQ(HoleDetailEintragZuVorgang(trans.get(), auftrag.id, 1, d), 0);
    EXPECT_EQ(d.VorgangsArt, 1);
    EXPECT_EQ(d.VorgangsID, auftrag.id);
    EXPECT_EQ(d.VorgangsNummer, auftrag.nummer);
    // The detail entry holds its dates as text, day first, and drops the time of 10:00 from the
    // insert date. DatumAusText turns such a text back into a date at midnight.
    EXPECT_EQ(d.VorgangsDatum, QStringLiteral("01.03.2026"));
    EXPECT_EQ(d.KontaktName, QStringLiteral("Karl Kunde"));
    EXPECT_EQ(d.InsertUser, QStringLiteral("Hans Huber"));
    EXPECT_EQ(d.InsertDate, QStringLiteral("02.03.2026"));
    EXPECT_EQ(DatumAusText(d.VorgangsDatum), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));

    // The letter exists and still yields 255, the same result as an order ID that is not stored.
    // Callers can't tell the two cases apart by the code.
    ausfuehren(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE) values (77, '2026-03-01')"));
    EXPECT_EQ(HoleDetailEintragZuVorgang(trans.get(), 77, 6, d), 255);
    EXPECT_EQ(HoleDetailEintragZuVorgang(trans.get(), 424242, 1, d), 255);

    // Kind and contact must both match: the one order counts for K as kind 1, but neither for S
    // nor for K as kind 3.
    EXPECT_EQ(HoleAnzahlVorgaengeZuKontakt(trans.get(), 1, K), 1);
    EXPECT_EQ(HoleAnzahlVorgaengeZuKontakt(trans.get(), 1, S), 0);
    EXPECT_EQ(HoleAnzahlVorgaengeZuKontakt(trans.get(), 3, K), 0);

    struct Fall { TVorgangsArt art; const char *nummer, *datum; };
    const Fall faelle[] = {{0, "OFFERNO", "OFFER_DATE"},           {3, "INVOICENO", "INVOICE_DATE"},
                           {6, "", "LETTER_DATE"},                 {7, "PURCHASE_ORDERNO", "PURCHASE_ORDER_DATE"},
                           {8, "PRICEINQUIRYNO", "PRICEINQUIRY_DATE"}, {9, "", ""}, {-1, "", ""}};
    for (const Fall &f : faelle) {
        // Both names start as "x", so kinds without a column must overwrite them with an empty
        // text. Kind 6 has a date column but no number column; 9 and -1 have neither.
        QString nummer = QStringLiteral("x"), datum = QStringLiteral("x");
        HoleVorgangsNummernFeldname(f.art, nummer);
        HoleVorgangsDatumsFeldname(f.art, datum);
        EXPECT_EQ(nummer, QLatin1String(f.nummer)) << int(f.art);
        EXPECT_EQ(datum, QLatin1String(f.datum)) << int(f.art);
    }
}

// C1: an order position of 10 of which a delivery note took 4.
TEST_F(Abfragen, TheProcessableViewOfAnOrderPartlyDelivered)
{
    const Beleg auftrag = speichern(1, {{ptNormal, 10, P}});
    // Deliveries and invoices are counted apart: 10 - 4 = 6 is left to deliver, while the full 10
    // can still be invoiced. State 4 goes with the partly used amount, state 3 with the untouched
    // one.
    weitergeben(auftrag, 2, {4});
    db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
    q.sql() << QStringLiteral("select PROCESSABLE_AMOUNT_DELIVERIES, PROCESS_STATE_DELIVERIES, PROCESSABLE_AMOUNT_INVOICES, "
                              "PROCESS_STATE_INVOICES, INSTANCE_LABEL from VIE_PROCESSABLE_ORD_POSITIONS where INSTANCE_ID = :ID");
    q.param(QStringLiteral("ID")).setInteger(auftrag.id);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_DOUBLE_EQ(q.fieldByIndex(0).asDouble(), 6);
    EXPECT_EQ(q.fieldByIndex(1).asInteger(), 4);
    EXPECT_DOUBLE_EQ(q.fieldByIndex(2).asDouble(), 10);
    EXPECT_EQ(q.fieldByIndex(3).asInteger(), 3);
    EXPECT_EQ(q.fieldByIndex(4).asString(), QStringLiteral("INSTANCE_1_LABEL_WITH_NO %1 DATE_FROM 10.03.2026 FOR_CONTACT Kunde").arg(auftrag.nummer));
}

TEST_F(Abfragen, TheAddressADocumentIsMailedTo)
{
    const Beleg auftrag = speichern(1, {{ptNormal, 2, P}});
    // Address 31 has an empty EMAIL1, so its mail can only come from EMAIL2. It is inserted before
    // address 30, which keeps insertion order from passing as the meaning of "first address"
    // further down.
    ausfuehren(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, EMAIL1, EMAIL2) values (31, 11, 2, '', 'lager@kunde.de')"));
    ausfuehren(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, EMAIL1) values (30, 11, 1, 'haupt@kunde.de')"));
    ausfuehren(QStringLiteral("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, NAME1, EMAIL1) values (41, 11, 'Kern', 'kern@kunde.de')"));
    ausfuehren(QStringLiteral("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, NAME1) values (42, 11, 'Ohne')"));
    struct Fall { int person, anschrift; const char *email; };
    // Person 41 has a mail of her own, which wins over the address. Person 42 has none, so address
    // 31 steps in with its second mail. With neither set, the old text "alt" must be cleared.
    const Fall faelle[] = {{41, 31, "kern@kunde.de"}, {42, 31, "lager@kunde.de"}, {0, 0, ""}};
    for (const Fall &f : faelle) {
        ausfuehren(QStringLiteral("update MOV_ORDERS set PERSONID = %1, ADDRESSID = %2 where ID = %3").arg(f.person).arg(f.anschrift).arg(auftrag.id));
        QString email = QStringLiteral("alt");
        HoleEmailAdresseZuVorgangUndAnschrift(trans.get(), 1, auftrag.id, email);
        EXPECT_EQ(email, QLatin1String(f.email)) << f.person;
    }

    // A stored document's row: the person, else the contact's first address with one.
    QString email = QStringLiteral("alt");
    HoleEmailAdresseZuVorgangUndKontakt(trans.get(), 5, auftrag.id, email);
    EXPECT_TRUE(email.isEmpty()) << "no document store registered";
    // Maps document kind 5 to the orders table. The last case above left PERSONID and ADDRESSID at
    // 0, so the look-up falls through to the contact's addresses and finds address 30.
    referenzTabelleZuDokumentArt() = [](int art) { return art == 5 ? QStringLiteral("MOV_ORDERS") : QString(); };
    HoleEmailAdresseZuVorgangUndKontakt(trans.get(), 5, auftrag.id, email);
    EXPECT_EQ(email, QStringLiteral("haupt@kunde.de"));
    ausfuehren(QStringLiteral("update MOV_ORDERS set PERSONID = 41 where ID = %1").arg(auftrag.id));
    HoleEmailAdresseZuVorgangUndKontakt(trans.get(), 5, auftrag.id, email);
    EXPECT_EQ(email, QStringLiteral("kern@kunde.de"));
    // The mapping outlives this test, so it is emptied again for the tests that expect none.
    referenzTabelleZuDokumentArt() = {};
}
