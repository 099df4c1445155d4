/*
 * Checks the routines for stored documents: copying them, finding the period a kind covers,
 * building number-and-date texts, and answering questions about amounts, deletion and
 * cancellation. The database tests share one fixture: they write rows into the MOV_ tables, call a
 * routine, mostly with the fixture's transaction, and compare its result or the rows it left.
 * Invoices to be copied are saved through the document class, which gives them a number the copy
 * can follow on from. The empty-row test needs no database and works on a grid filled in memory.
 */
#include "DocumentFixture.h"

#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace ferolt::documents;
using namespace documenttest;

namespace {

class Routinen : public Documents
{
protected:
    // A null or non-numeric value also becomes 0, so a check for 0 cannot tell a null column from
    // a stored zero. Where that matters, the condition belongs in the SQL, as in the count of
    // positions with CANCELLED = 0.
    int zahl(const QString &select) { return wert(select).toInt(); }

    // An invoice saved through its class, with three positions.
    int rechnung(int positionen = 3)
    {
        // The positions refer to products 10, 11, 12 and so on, so a test that asks for positions
        // calls produkte() first.
        TRechnungsVorgang r(trans.get());
        TVorgangsKontakt k;
        InitialisiereVorgangsKontakt(k);
        k.ID = 17;
        k.Land = QStringLiteral("DE");
        r.setKontakt(k);
        // A fixed past date, so the copy test can tell a date taken over from the source from one
        // set while copying.
        r.setVorgangsDatum(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        for (int i = 0; i < positionen; ++i) {
            TStandardVorgangsPosition &p = *r.svpHolePosition(r.NeuePositionAnhaengen());
            p.setProduktID(10 + i);
            p.setMenge(1);
            p.setPositionsNummerIntern(i + 1);
            p.ProduktBeschreibung().Sprache(1) = rt(QStringLiteral("Teil %1").arg(i));
        }
        // EXPECT, not ASSERT: the ASSERT macros return without a value and do not compile in a
        // function returning int. A failed save is reported, but the ID is still returned and the
        // test goes on.
        EXPECT_EQ(r.VorgangSpeichern(true), 0);
        return r.VorgangsID();
    }
};

} // namespace

// ---------------------------------------------------------------- empty rows

TEST(VorgangsPositionen, EmptyRowsByTypeKindAndCurrency)
{
    grid::GridControl g;
    grid::UnboundTableModel model({"POSTYPE", "PRODUCTID", "AMOUNT", "PRICENET_LC", "PRICEGROSS_LC", "PRICENET_FC",
                                   "PRICEGROSS_FC", "PRODUCT_DESCRIPTION_L01", "PRODUCT_DESCRIPTION_L05"});
    const QVariant n;
    struct Fall
    {
        // Cell values in the order of the model's columns; n is a null QVariant, which is not the
        // same as an empty text.
        QVariantList zeile;
        // Expected emptiness for invoices, for offers, and for purchase orders when the last
        // argument asks for foreign prices.
        bool rechnung, angebot, bestellungFremd;
    };
    // Which price counts depends on the routine: row 0 with only PRICENET_LC is filled for an
    // invoice but empty for a foreign purchase order, and row 1 with only PRICENET_FC is the
    // reverse. Types differ too: free text is filled once a description is not null, even if it is
    // ""; an alternative needs a product besides its price; a free alternative with a description
    // is filled for offers but not for invoices; a page break is empty even with all cells set.
    const Fall faelle[] = {
        {{0, 1, 2, 9.5, n, n, n, "A", n}, false, false, true},   // normal, own price only
        {{0, 1, 2, n, n, 9.5, n, "A", n}, true, true, false},    // normal, foreign price only
        {{0, 1, n, 9.5, n, 9.5, n, "A", n}, true, true, true},   // no quantity
        {{n, 1, 2, 9.5, n, 9.5, n, n, n}, false, false, false},  // a null type is normal
        {{2, n, n, n, n, n, n, n, ""}, false, false, false},     // free text, empty text in language 5
        {{1, n, n, n, n, n, n, n, n}, true, true, true},         // free product without description
        {{3, n, 1, 1, n, 1, n, "A", n}, true, true, true},       // alternative without product
        {{3, 4, 1, 1, n, 1, n, "A", n}, false, false, false},
        {{4, n, n, n, n, n, n, "A", n}, true, false, true},      // free alternative
        {{5, 1, 1, 1, 1, 1, 1, "A", "B"}, true, true, true},     // page break
    };
    QVector<QVector<QVariant>> rows;
    for (const Fall &f : faelle)
        rows << QVector<QVariant>(f.zeile.begin(), f.zeile.end());
    model.setRows(rows);
    EXPECT_TRUE(IstRechnungsPositionLeer(&g, 0)); // no view yet
    grid::GridView *v = g.addView(grid::ViewKind::DBTable, "tvPositionen");
    v->setDataModel(&model);
    for (const char *f : {"POSTYPE", "PRODUCTID", "AMOUNT", "PRICENET_LC", "PRICEGROSS_LC", "PRICENET_FC", "PRICEGROSS_FC",
                          "PRODUCT_DESCRIPTION_L01", "PRODUCT_DESCRIPTION_L05"})
        v->addColumn(QStringLiteral("col") + QLatin1String(f), QLatin1String(f));
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IstRechnungsPositionLeer(&g, i), faelle[i].rechnung);
        EXPECT_EQ(IstAngebotsPositionLeer(&g, i), faelle[i].angebot);
        EXPECT_EQ(IstBestellungsPositionLeer(&g, i, true), faelle[i].bestellungFremd);
        // With the last argument false the inquiry goes by the own-currency price, so it answers
        // like an offer in each row, free alternative included.
        EXPECT_EQ(IstPreisanfragePositionLeer(&g, i, false), faelle[i].angebot);
    }
    // The last row is the page break, hence empty.
    EXPECT_TRUE(IstLetzteGutschriftsPositionLeer(&g));
    // The gross price counts where the net price column is hidden.
    v->columnByFieldName(QStringLiteral("PRICENET_LC"))->setVisible(false);
    // With the net column hidden, row 0 has only its net price of 9.5 and becomes empty, while row
    // 1 is filled through its gross price of 9.5.
    model.setRows({{0, 1, 2, 9.5, n, n, n, "A", n}, {0, 1, 2, n, 9.5, n, n, "A", n}});
    EXPECT_TRUE(IstAuftragsPositionLeer(&g, 0));
    EXPECT_FALSE(IstLieferscheinPositionLeer(&g, 1));
    EXPECT_FALSE(IstLetzteRechnungsPositionLeer(&g));
    // No rows and no grid give different answers: an empty model returns false, a null grid true.
    // False therefore does not prove that a filled last row exists.
    model.setRows({});
    EXPECT_FALSE(IstLetzteRechnungsPositionLeer(&g));
    EXPECT_TRUE(IstLetzteAngebotsPositionLeer(nullptr));
    EXPECT_TRUE(IstBestellungsPositionLeer(nullptr, 0, false));
}

// ---------------------------------------------------------------- copy

TEST_F(Routinen, CopyOfAnInvoiceGetsANewNumberResetStatesAndNewChains)
{
    produkte(1, 399); // invoice and delivery-note positions need their products
    const int quelle = rechnung();
    // The states that a copy must reset are first set to other values; -1 is the stored true.
    // PAYMENT_STATE 20 is the counter-example, which the copy keeps.
    exec(QStringLiteral("update MOV_INVOICES set CANCELLED = -1, CANCELLATION_CAUSE = 'Irrtum', INVOICE_STATE = 1, LOCKED = -1, "
                        "IGNORE_SET_AS_PAYED = -1, PAYMENT_STATE = 20 where ID = %1").arg(quelle));
    exec(QStringLiteral("update MOV_INVOICES_POSITIONS set CANCELLED = -1 where INVOICEID = %1").arg(quelle));
    const QString nummer = wert(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = %1").arg(quelle)).toString();

    // One second of slack, so a DELIVERY_DATE stored with coarser precision than the clock does
    // not fall just before the limit.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    const int kopie = RechnungKopieren(trans.get(), trans.get(), quelle, kaGeschaeftlich, 0);
    ASSERT_GT(kopie, quelle);
    const QString neu = wert(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = %1").arg(kopie)).toString();
    EXPECT_EQ(neu, QString::number(nummer.toInt() + 1)); // the rule that numbered the source
    const QString kopf = QStringLiteral(" from MOV_INVOICES where ID = %1").arg(kopie);
    EXPECT_EQ(zahl(QStringLiteral("select CANCELLED") + kopf), 0);
    EXPECT_TRUE(wert(QStringLiteral("select CANCELLATION_CAUSE") + kopf).isNull());
    EXPECT_EQ(zahl(QStringLiteral("select INVOICE_STATE") + kopf), 0);
    EXPECT_EQ(zahl(QStringLiteral("select LOCKED") + kopf), 0);
    EXPECT_EQ(zahl(QStringLiteral("select IGNORE_SET_AS_PAYED") + kopf), 0);
    // Not reset, unlike the flags above. CONTACT_KIND comes from the argument of the call, the
    // delivery date is set anew, and the invoice date stays that of the source.
    EXPECT_EQ(zahl(QStringLiteral("select PAYMENT_STATE") + kopf), 20);
    EXPECT_EQ(zahl(QStringLiteral("select CONTACT_KIND") + kopf), int(kaGeschaeftlich));
    EXPECT_GE(wert(QStringLiteral("select DELIVERY_DATE") + kopf).toDateTime(), vorher);
    EXPECT_EQ(wert(QStringLiteral("select INVOICE_DATE") + kopf).toDateTime(), QDateTime(QDate(2024, 6, 1), QTime(9, 0)));

    const QString pos = QStringLiteral(" from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(kopie);
    EXPECT_EQ(zahl(QStringLiteral("select count(*)") + pos), 3);
    // Tested in SQL, so a null CANCELLED would lower the count. Each copied position must also
    // carry the number of the new head.
    EXPECT_EQ(zahl(QStringLiteral("select count(*)") + pos + QStringLiteral(" and CANCELLED = 0 and INVOICENO = '%1'").arg(neu)), 3);
    // Three different chains for three positions. Chains kept from the source could still pass
    // this count, so the next query also checks where each chain starts.
    EXPECT_EQ(zahl(QStringLiteral("select count(distinct INSTANCECHAIN_ID)") + pos + QStringLiteral(" and INSTANCECHAIN_ID > 0")), 3);
    // Each chain starts at its new position.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_INSTANCECHAINS c join MOV_INVOICES_POSITIONS p on p.INSTANCECHAIN_ID = c.ID "
                                  "where p.INVOICEID = %1 and c.STARTING_INSTANCE_POSID = p.ID and c.STARTING_INSTANCE_ID = %1 "
                                  "and c.STARTING_INSTANCE_TYPE = 3").arg(kopie)),
              3);
    // An unknown source gives -1 instead of an exception, so check the result before using it as
    // an ID.
    EXPECT_EQ(RechnungKopieren(trans.get(), trans.get(), 987654, kaPrivat, 0), -1);
}

// If the source is number 100 and another row already has 101, the copy gets 102. For purchase
// orders the lock is cleared as for invoices, but CANCELLED stays -1, so the reset of states is
// not the same for each kind.
TEST_F(Routinen, ACopyTakesTheNextNumberWhenItsNumberIsTakenAndPurchaseOrdersKeepTheirCancellation)
{
    // A source without positions needs no products and is copied as a bare head.
    const int quelle = rechnung(0);
    const QString nummer = wert(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = %1").arg(quelle)).toString();
    const QString besetzt = QString::number(nummer.toInt() + 1);
    // Written straight into the head table, past the document class. The negative ID keeps clear
    // of the ID of the copy, which must be above 0.
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO) values (-700, '%1')").arg(besetzt));
    const int kopie = RechnungKopieren(trans.get(), trans.get(), quelle, kaPrivat, 0);
    ASSERT_GT(kopie, 0);
    EXPECT_EQ(wert(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = %1").arg(kopie)).toString(),
              QString::number(nummer.toInt() + 2));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(kopie)), 0);

    exec(QStringLiteral("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CANCELLED, CANCELLATION_CAUSE, LOCKED) "
                        "values (40, 'B-40', -1, 'storniert', -1)"));
    const int bestellung = BestellungKopieren(trans.get(), trans.get(), 40, kaPrivat, 0);
    ASSERT_GT(bestellung, 0);
    EXPECT_EQ(zahl(QStringLiteral("select CANCELLED from MOV_PURCHASE_ORDERS where ID = %1").arg(bestellung)), -1);
    EXPECT_EQ(zahl(QStringLiteral("select LOCKED from MOV_PURCHASE_ORDERS where ID = %1").arg(bestellung)), 0);
}

TEST_F(Routinen, ACopyFailingAtItsThirdPositionLeavesNothingBehind)
{
    produkte(1, 399); // invoice and delivery-note positions need their products
    const int quelle = rechnung(4);
    sql(QStringLiteral("create exception E_DRITTE_POSITION 'dritte Position'"));
    // The trigger spares the source and raises its exception for POSID 3 of another invoice. With
    // four positions in the source, the copy fails in the middle, when it already has rows that
    // must be undone.
    sql(QStringLiteral("create trigger T_DRITTE_POSITION for MOV_INVOICES_POSITIONS before insert as begin "
                       "if (new.POSID = 3 and new.INVOICEID <> %1) then exception E_DRITTE_POSITION; end").arg(quelle));
    // The source is committed before the failing call, so undoing the copy cannot take the source
    // with it. The counts taken after the restart are the state to return to.
    trans->commit();
    trans->start();
    // The number table is counted as well: a failed copy must not leave an entry for the number it
    // was about to use.
    const QStringList zaehler{QStringLiteral("select count(*) from MOV_INVOICES"), QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS"),
                              QStringLiteral("select count(*) from MOV_INSTANCECHAINS"),
                              QStringLiteral("select count(*) from MOV_INVOICES_NUMERATIONS")};
    QList<int> vorher;
    for (const QString &z : zaehler)
        vorher << zahl(z);
    // The failure reaches the caller as an exception, while a missing source gives -1. The test
    // does no rollback of its own before counting again, so the routine has to remove what it
    // wrote.
    EXPECT_ANY_THROW(RechnungKopieren(trans.get(), trans.get(), quelle, kaPrivat, 0));
    for (int i = 0; i < zaehler.size(); ++i)
        EXPECT_EQ(zahl(zaehler[i]), vorher[i]) << zaehler[i].toStdString();
}

TEST_F(Routinen, LetterCopyTakesTheHeadOnly)
{
    // CONTACT_KIND starts as 1, so the 2 expected in the copy comes from the argument
    // kaGeschaeftlich and not from the source.
    exec(QStringLiteral("insert into MOV_LETTERS (ID, NAME1, CONTACT_KIND, LETTER_DATE) values (5, 'Meier', 1, '2024-01-02')"));
    const int kopie = BriefKopieren(trans.get(), trans.get(), 5, kaGeschaeftlich);
    ASSERT_GT(kopie, 0);
    // Rules out that the routine hands back the source ID, which would also satisfy the name
    // check.
    ASSERT_NE(kopie, 5);
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from MOV_LETTERS where ID = %1").arg(kopie)).toString(), QStringLiteral("Meier"));
    EXPECT_EQ(zahl(QStringLiteral("select CONTACT_KIND from MOV_LETTERS where ID = %1").arg(kopie)), 2);
    EXPECT_EQ(BriefKopieren(trans.get(), trans.get(), 6, kaPrivat), -1);
}

// ---------------------------------------------------------------- periods and texts

TEST_F(Routinen, PeriodsOfAKindAndTheNumberAndDateText)
{
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, PAYMENT_STATE) values (1, 'R-1', '2013-03-03 14:30:00', 10)"));
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, PAYMENT_STATE) values (2, 'R-2', '2014-07-01 08:00:00', 30)"));
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, PAYMENT_STATE) values (3, 'R-3', '2015-05-09 10:00:00', 30)"));
    // An undated head and the hidden rows below ID 1 stay out of the period.
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, PAYMENT_STATE) values (4, 'R-4', 10)"));
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, PAYMENT_STATE) values (0, 'R-0', '2010-01-01', 10)"));
    std::int16_t von = -1, bis = -1;
    QDateTime erstes, letztes;
    // True widens the period to full days: 2013-03-03 14:30 becomes 00:00, and 2015-05-09 10:00
    // becomes 23:59:59.999. The two int16 outputs hold only the years.
    ASSERT_EQ(ErmittleRechnungsZeitraum(von, bis, erstes, letztes, true, QString()), 0);
    EXPECT_EQ(von, 2013);
    EXPECT_EQ(bis, 2015);
    EXPECT_EQ(erstes, QDateTime(QDate(2013, 3, 3), QTime(0, 0)));
    EXPECT_EQ(letztes, QDateTime(QDate(2015, 5, 9), QTime(23, 59, 59, 999)));
    // PAYMENT_STATE=10 leaves only invoice 1, as row 4 has no date and row 0 is hidden. First and
    // last date are then the same, and false keeps the time of 14:30.
    ASSERT_EQ(ErmittleRechnungsZeitraum(von, bis, erstes, letztes, false, QStringLiteral("PAYMENT_STATE=10")), 0);
    EXPECT_EQ(bis, 2013);
    EXPECT_EQ(letztes, QDateTime(QDate(2013, 3, 3), QTime(14, 30)));
    // The list compiles because the three routines have the same signature. A kind without
    // documents is no error: the result is 0, the years become 0 and both dates invalid,
    // overwriting the 2013 values from the call above. Check isValid() before using the dates.
    for (auto routine : {&ErmittlePreisanfrageZeitraum, &ErmittleBriefZeitraum, &ErmittleBestellungsZeitraum}) {
        ASSERT_EQ(routine(von, bis, erstes, letztes, true, QString()), 0);
        EXPECT_EQ(von, 0);
        EXPECT_EQ(bis, 0);
        EXPECT_FALSE(erstes.isValid());
        EXPECT_FALSE(letztes.isValid());
    }

    // Prefilled to show that the text is replaced and, for the unknown ID 99, emptied instead of
    // keeping the previous invoice.
    QString text = QStringLiteral("alt");
    HoleRechnungsNummerUndDatumAlsText(trans.get(), 3, text);
    EXPECT_EQ(text, QStringLiteral("Rechnungsnummer: R-3\r\nRechnungsdatum:     09.05.2015"));
    HoleRechnungsNummerUndDatumAlsText(trans.get(), 99, text);
    EXPECT_TRUE(text.isEmpty());
    sql(QStringLiteral("insert into MOV_LETTERS (ID, NAME1, LETTER_DATE) values (8, 'Meier', '2024-01-02')"));
    HoleBriefEmpfaengerUndDatumAlsText(8, text);
    EXPECT_EQ(text, QStringLiteral("Empfänger: Meier\r\nDatum:       02.01.2024"));
    // Without a date the label and its blanks stay, and only the date is left out.
    sql(QStringLiteral("insert into MOV_PRICE_INQUIRIES (ID, PRICEINQUIRYNO) values (4, 'P-4')"));
    HolePreisanfrageNummerUndDatumAlsText(4, text);
    EXPECT_EQ(text, QStringLiteral("Preisanfragenummer: P-4\r\nPreisanfragedatum:     "));
}

// ---------------------------------------------------------------- invoice questions

TEST_F(Routinen, SingleInvoiceQuestionsAndTheirDefaults)
{
    // The two amount columns disagree. The check for a negative amount follows
    // TOTALGROSS_TRADE_REDUCED_LC, the check for a non-zero amount TOTALGROSS_REDUCED_LC, so
    // invoice 1 with -0.01 and 0 is negative and yet counts as zero.
    exec(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, TOTALGROSS_TRADE_REDUCED_LC, TOTALGROSS_REDUCED_LC, PAYMENT_CONDITIONID) "
                        "values (1, 'R-1', -0.01, 0, 0)"));
    exec(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, TOTALGROSS_TRADE_REDUCED_LC, TOTALGROSS_REDUCED_LC, PAYMENT_CONDITIONID) "
                        "values (2, 'R-2', 0, 0.01, 3)"));
    exec(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO, TOTALGROSS_TRADE_REDUCED_LC) values (1, 'G-1', -5)"));
    db::FbTransaction *t = trans.get();
    EXPECT_TRUE(IstRechnungsBetragNegativ(t, 1, false));
    EXPECT_FALSE(IstRechnungsBetragNegativ(t, 2, false));
    // A missing invoice answers false here, but true to the questions about a non-zero amount and
    // a payment condition. True there does not prove that the invoice exists.
    EXPECT_FALSE(IstRechnungsBetragNegativ(t, 99, false));
    EXPECT_TRUE(IstGutschriftsBetragNegativ(t, 1, false));
    EXPECT_FALSE(IstRechnungsBetragUngleichNull(t, 1, false));
    EXPECT_TRUE(IstRechnungsBetragUngleichNull(t, 2, false));
    EXPECT_TRUE(IstRechnungsBetragUngleichNull(t, 99, false));
    // A PAYMENT_CONDITIONID of 0 means none, and so does the unset one of the credit note below.
    EXPECT_FALSE(HatRechnungZahlungskondition(t, 1, false));
    EXPECT_TRUE(HatRechnungZahlungskondition(t, 2, false));
    EXPECT_TRUE(HatRechnungZahlungskondition(t, 99, false));
    EXPECT_FALSE(HatGutschriftZahlungskondition(t, 1, false));
    QString nr;
    HoleRechnungsNummerZuID(t, 2, nr);
    EXPECT_EQ(nr, QStringLiteral("R-2"));
    // nr still holds R-2 here, so the miss must clear it.
    HoleGutschriftsNummerZuID(t, 7, nr);
    EXPECT_TRUE(nr.isEmpty());

    exec(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO) values (3, 'R-3')"));
    // Invoices 2 and 3 follow invoice 1, giving 2; entry 3 in the skip list lowers that to 1.
    TVorgangsEintraege auslassen;
    TVorgangsEintrag e;
    e.VorgangsID = 3;
    auslassen << e;
    EXPECT_EQ(AnzahlSpaetererRechnungen(t, 1, {}), 2);
    EXPECT_EQ(AnzahlSpaetererRechnungen(t, 1, auslassen), 1);
    EXPECT_EQ(AnzahlSpaetererGutschriften(t, 1, {}), 0);
}

// The open amount is the sum of the customer's uncancelled invoices that are not fully paid, less
// the payments assigned to them. The third argument names an invoice to leave out.
TEST_F(Routinen, OpenAmountOfACustomerCountsEachPaymentOnceInTheCallersTransaction)
{
    // Unsettled 300 and 200, a cancelled and a fully paid one, another customer's and the one left out.
    struct R { int id, kontakt, status, zahlung; double betrag; };
    // The excluded invoices have amounts of their own, so a wrong total points to the row counted
    // by mistake: 550 would mean that invoice 6 was not left out. One arg() call fills both places
    // of %1.
    for (const R &r : {R{1, 5, 0, 10, 300}, R{2, 5, 0, 20, 200}, R{3, 5, 1, 10, 1000}, R{4, 5, 0, 30, 700}, R{5, 6, 0, 10, 90},
                       R{6, 5, 0, 10, 50}})
        exec(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, INVOICE_STATE, PAYMENT_STATE, "
                            "TOTALGROSS_TRADE_REDUCED_LC) values (%1, 'R-%1', %2, %3, %4, %5)")
                 .arg(r.id).arg(r.kontakt).arg(r.status).arg(r.zahlung).arg(r.betrag));
    EXPECT_DOUBLE_EQ(ErmittleOffenenRechnungsBetragDesKunden(trans.get(), 5, 6), 500.0);
    // One payment of 120 split over two invoices; one assigned to the paid invoice.
    exec(QStringLiteral("insert into MOV_PAYMENTS (ID, AMOUNT_LC) values (1, 120)"));
    // 70 + 50 make up the payment of 120, so 500 - 120 = 380. Subtracting AMOUNT_LC once per
    // position would take off 240 and give 260. CREDITID is 0 in one row and null in the other,
    // and both must count as invoice payments.
    exec(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, INVOICEID, CREDITID, AMOUNT) values (1, 1, 1, 0, 70)"));
    exec(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, INVOICEID, CREDITID, AMOUNT) values (2, 1, 2, null, 50)"));
    exec(QStringLiteral("insert into MOV_PAYMENTS (ID, AMOUNT_LC) values (2, 700)"));
    // The 700 belongs to the paid invoice 4, which is not in the sum, so it must not be subtracted
    // either; otherwise the result would be -320.
    exec(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, INVOICEID, CREDITID, AMOUNT) values (3, 2, 4, 0, 700)"));
    EXPECT_DOUBLE_EQ(ErmittleOffenenRechnungsBetragDesKunden(trans.get(), 5, 6), 380.0);
    EXPECT_DOUBLE_EQ(ErmittleOffenenRechnungsBetragDesKunden(trans.get(), 7, 0), 0.0);
}

// The rows show the precedence for the delete mode: the archived invoice gives 0; credit state 2
// or 4 gives 0, even for the locked invoice 5; otherwise a locked invoice gives 1 and an unlocked
// one 3. An unknown invoice also gives 0.
TEST_F(Routinen, DeleteModesCreditStatesAndCancellations)
{
    struct R { int id, gesperrt, archiv; int kredit; int modus; };
    // kredit -1: no process-information row.
    for (const R &r : {R{1, 0, -1, -1, 0}, R{2, -1, 0, -1, 1}, R{3, 0, 0, 3, 3}, R{4, 0, 0, 4, 0}, R{5, -1, 0, 2, 0}, R{6, 0, 0, 9, 3}}) {
        SCOPED_TRACE(r.id);
        exec(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, LOCKED, ARCHIV) values (%1, 'R-%1', %2, %3)").arg(r.id).arg(r.gesperrt).arg(r.archiv));
        if (r.kredit >= 0)
            exec(QStringLiteral("insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID, PROCESS_STATE_CREDITS) values (%1, %2)").arg(r.id).arg(r.kredit));
        EXPECT_EQ(ErmittleLoeschModusDerRechnung(trans.get(), r.id), r.modus);
        // Only states 2 and 4 are passed on; another value such as 9, or no row at all, is
        // reported as 3.
        EXPECT_EQ(HoleGutschriftsBearbeitungsStatusZuRechnung(trans.get(), r.id), r.kredit == 2 || r.kredit == 4 ? r.kredit : 3);
    }
    EXPECT_EQ(ErmittleLoeschModusDerRechnung(trans.get(), 99), 0);

    // Invoice 1 was credited (chain 10); invoice 2 passed on into another invoice (chain 11).
    for (int kette : {10, 11, 12})
        exec(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, INSERTUSER, EDITUSER) values (%1, -100, -100)").arg(kette));
    // INSTANCECHAIN_ID ties a position to its chain. The rows in MOV_INSTANCECHAINS_POSITIONS then
    // say which document passed into which, with kind 2 for delivery notes, 3 for invoices and 4
    // for credit notes.
    exec(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID) values (1, 1, 10)"));
    exec(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID) values (2, 2, 11)"));
    exec(QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSERTUSER, EDITUSER, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                        "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (1, -100, -100, 10, 3, 1, 4, 1)"));
    exec(QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSERTUSER, EDITUSER, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                        "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (2, -100, -100, 11, 2, 8, 3, 2)"));
    // Both rows of chain 11 start at delivery note 8: one leads to invoice 2, the other to invoice
    // 6. This second invoice blocks undoing the cancellation of invoice 2, while the credit note
    // in chain 10 does not block invoice 1.
    exec(QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSERTUSER, EDITUSER, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                        "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (3, -100, -100, 11, 2, 8, 3, 6)"));
    EXPECT_TRUE(RechnungsStornierungAufhebenMoeglich(trans.get(), 1));
    EXPECT_FALSE(RechnungsStornierungAufhebenMoeglich(trans.get(), 2));
    // Invoice 3 has no positions, and this test adds no purchase order; with nothing passed on,
    // both answers are true.
    EXPECT_TRUE(RechnungsStornierungAufhebenMoeglich(trans.get(), 3));
    EXPECT_TRUE(BestellungsStornierungAufhebenMoeglich(trans.get(), 1));

    // Credit note 1 comes from invoice 1 (a correction invoice); credit note 2 only from credit notes.
    exec(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO) values (1, 'G-1')"));
    exec(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO) values (2, 'G-2')"));
    exec(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO) values (3, 'G-3')"));
    exec(QStringLiteral("insert into MOV_CREDITS_POSITIONS (ID, CREDITID, INSTANCECHAIN_ID) values (1, 1, 10)"));
    // Chain 12 gets a credit note as its source, unlike chain 10, and credit note 3 has no
    // position at all. Both answer false.
    exec(QStringLiteral("insert into MOV_CREDITS_POSITIONS (ID, CREDITID, INSTANCECHAIN_ID) values (2, 2, 12)"));
    exec(QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSERTUSER, EDITUSER, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                        "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (4, -100, -100, 12, 4, 2, 4, 9)"));
    EXPECT_TRUE(IstGutschriftKorrekturrechnung(trans.get(), 1));
    EXPECT_FALSE(IstGutschriftKorrekturrechnung(trans.get(), 2));
    EXPECT_FALSE(IstGutschriftKorrekturrechnung(trans.get(), 3));
}
