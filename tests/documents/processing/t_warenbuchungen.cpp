// Stock bookings of delivery notes, goods receipts and by hand, the stock figures, and the
// manual booking dialog offscreen.
#include "ProcessingFixture.h"

#include "documents/processing/uFO_WarenbuchungNeuBearbeiten01.h"
#include "documents/processing/uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbConnection.h"
#include "platform/format/NumberFormat.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"
#include "platform/ui/PickListWidgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

using namespace ferolt::processing;

namespace {

// Runs the booking routines against a real database inside one open transaction, trans, and reads
// the rows they wrote back with wert. Before each test product 1 is made stock-kept and gets a row
// of 10, so the expected stock figures below start from 10. The helpers build on each other: exec
// works in that same transaction, buchen and the tests' own inserts go through it, and bestand and
// zeilen read the outcome. andererHaelt is the exception, since it commits, so that a second
// connection can see the rows and lock one of them.
class Warenbuchungen : public ProcessingTest
{
protected:
    // The base class has to run first: exec needs the connection and the transaction it provides.
    // The user is inserted before the booking because the rows written later carry that user's
    // number, 7, in their user columns.
    void SetUp() override
    {
        ProcessingTest::SetUp();
        // The workstation's user writes the rows.
        exec("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Huber', 'huber', -3, 0)");
        // Flags in this schema are -1 for yes and 0 for no. Product 2 is left as not stock-kept,
        // which several tests use as the counterpart.
        exec("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1 where ID = 1");
        // The opening stock of 10 in storage area 1 that the sums in the tests start from.
        buchen(1, 10);
        // Grants each right that is asked for, so the dialog tests reach the window.
        // WithoutTheRightNothingOpens replaces this hook to refuse one right at a time.
        warenbuchungRechtPruefung() = [](const QString &) { return true; };
    }
    void TearDown() override
    {
        // Both hooks are reached through functions that return a reference, so what is assigned
        // outlives the test. The window hooks capture locals of the test by reference; left in
        // place, they would point into a finished function when the next test ran.
        warenbuchungRechtPruefung() = {};
        warenbuchungFenster() = {};
        ProcessingTest::TearDown();
    }
    // In the test's transaction, where the routines work.
    void exec(const QString &statement) { dm->IB_ConnectionMain.executeImmediate(statement, trans.get()); }
    // Writes a stock row directly, without the routines under test. RESULTING_AMOUNT is not
    // filled, so such a row counts in the stock sum but says nothing about the stock after it. A
    // positive amount raises the stock; the key comes from the generator and therefore grows from
    // row to row.
    void buchen(int produkt, double menge)
    {
        exec(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, "
                            "INSTANCE_TYPE, AMOUNT, STOCK_RELEVANT) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), %1, 7, 1, 1, -1, %2, -1)")
                 .arg(produkt).arg(menge));
    }
    // The stock in storage area 1 with nothing left out: position 0 with kind -1 names no
    // position, and the last 0 names no row. The tests that leave something out call
    // ErmittleLagerbestand themselves.
    double bestand(int produkt = P) { return ErmittleLagerbestand(trans.get(), produkt, 1, 0, -1, 0); }
    // The condition is pasted behind "where" as it stands, so it has to be complete SQL. "ID > 0"
    // is used to count the whole journal.
    int zeilen(const QString &bedingung) { return wert("select count(*) from MOV_STOCK_RECORDS where " + bedingung).toInt(); }
    // The test's rows committed; then a second workstation runs the statement and does not commit.
    struct Anderer
    {
        // The transaction holds a plain pointer to the connection. Members are destroyed in
        // reverse order of declaration, so the transaction declared second goes first, while its
        // connection still exists.
        std::unique_ptr<db::FbConnection> verbindung;
        std::unique_ptr<db::FbTransaction> transaktion;
        // Gives the locked row free again. Until this runs, or the object goes away, a write to
        // that row from the test's transaction meets a conflict.
        void rollback() { transaktion->rollback(); }
    };
    // The result must be kept in a variable for as long as the row is to stay locked. Since the
    // rows set up so far are committed here, a rollback in the test afterwards returns to this
    // state and not to an empty one.
    Anderer andererHaelt(const QString &statement)
    {
        // Without the commit the second connection would not see the test's rows, and its update
        // would touch none of them and lock nothing. The transaction is started again because exec
        // and the routines go on using it.
        trans->commit();
        trans->start();
        // The transaction stays empty at first, because it needs the address of the connection,
        // which exists once this object has been built.
        Anderer a{datenbank.attachAnother(), nullptr};
        a.transaktion = std::make_unique<db::FbTransaction>(a.verbindung.get());
        a.transaktion->start();
        a.verbindung->executeImmediate(statement, a.transaktion.get());
        return a;
    }
    // A receipt of product P on position 71 of purchase order 7.
    static TWarenbuchung wareneingang(double menge)
    {
        // Fields not set here keep what TWarenbuchung starts with. Tests that need another
        // position, storage area, date or row key change the returned copy.
        TWarenbuchung b;
        b.ProduktID = P;
        b.BuchungsTyp = tbaetWareneingangEinkauf;
        b.VorgangsArt = 7;
        b.VorgangsID = 7;
        b.BestellPosID = 71;
        b.Anzahl = menge;
        b.Bestandsfuehrungsrelevant = true;
        return b;
    }
};

// Saves the same delivery note again and again. A save has to bring the journal in line with the
// note's positions: update the row a position already has, add a missing one, and remove one whose
// product is no longer stock-kept. It must not add a second row for the same position.
TEST_F(Warenbuchungen, ADeliveryNoteBooksItsStockKeptPositions)
{
    exec("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (3, 'L-3')");
    exec("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT, INSERTDATE) values (31, 3, 1, 5, '2026-12-01 10:00')");
    exec("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (32, 3, 2, 7)"); // not stock-kept
    // One save of the note: the statement run before it, if there is one, and then the amount in
    // the position's row, the stock noted in that row, and the total stock afterwards.
    struct Schritt
    {
        const char *was;
        const char *vorher;
        double anzahl;
        std::optional<double> ergebnis;
        double lager;
    };
    // From 10, a delivery of 5 leaves 5. Then 2 come in from elsewhere: the total is 7, but the
    // unchanged row keeps its 5. Changing the position to 3 computes the row anew from the other
    // rows: 10 + 2 - 3 = 9. An amount of 0 leaves 12, and the row stays with amount 0.
    const Schritt schritte[] = {
        {"first save", nullptr, -5, 5, 5},
        {"saved again unchanged, after other stock came in", "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, "
                                                             "AMOUNT, STOCK_RELEVANT) values (900, 1, 1, 2, -1)", -5, 5, 7},
        {"changed to 3", "update MOV_DELIVERIES_POSITIONS set AMOUNT = 3 where ID = 31", -3, 9, 9},
        {"another amount of 0", "update MOV_DELIVERIES_POSITIONS set AMOUNT = 0 where ID = 31", 0, 12, 12},
    };
    int id = 0;
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.was);
        if (s.vorher)
            exec(QLatin1String(s.vorher));
        ASSERT_EQ(WarenbuchungenZuLieferscheinSchreiben(trans.get(), 3), 0);
        ASSERT_EQ(zeilen("INSTANCE_TYPE = 2"), 1) << "one row, the free product's position books nothing";
        // The key is taken from the first save and compared in the later ones; a routine that
        // deleted and inserted again would show up as a new key.
        if (id == 0)
            id = wert("select ID from MOV_STOCK_RECORDS where DELIVERYPOSID = 31").toInt();
        EXPECT_EQ(wert("select ID from MOV_STOCK_RECORDS where DELIVERYPOSID = 31").toInt(), id) << "the same row";
        // Deliveries are stored with a negative amount: 5 delivered becomes -5.
        EXPECT_DOUBLE_EQ(wert("select AMOUNT from MOV_STOCK_RECORDS where ID = " + QString::number(id)).toDouble(), s.anzahl);
        EXPECT_DOUBLE_EQ(wert("select RESULTING_AMOUNT from MOV_STOCK_RECORDS where ID = " + QString::number(id)).toDouble(), *s.ergebnis);
        EXPECT_DOUBLE_EQ(bestand(), s.lager);
    }
    EXPECT_EQ(wert("select RECORD_TYPE from MOV_STOCK_RECORDS where DELIVERYPOSID = 31").toInt(), 4);
    // Goods leave the main storage area and stay booked on it.
    EXPECT_EQ(wert("select STORAGE_AREA_ID_SOURCE from MOV_STOCK_RECORDS where DELIVERYPOSID = 31").toInt(), 1);
    EXPECT_EQ(wert("select STORAGE_AREA_ID_TARGET from MOV_STOCK_RECORDS where DELIVERYPOSID = 31").toInt(), 1);
    // The row is dated by the position's insert time, not by the moment the note was saved.
    EXPECT_EQ(wert("select RECORD_DATE from MOV_STOCK_RECORDS where DELIVERYPOSID = 31").toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(10, 0)));

    // No booking routine runs between this delete and the count, so it is the database itself that
    // removes the stock row together with its position.
    exec("delete from MOV_DELIVERIES_POSITIONS where ID = 31");
    EXPECT_EQ(zeilen("INSTANCE_TYPE = 2"), 0) << "the position's row goes with it";
    EXPECT_DOUBLE_EQ(bestand(), 12);

    // 12 in stock less 4 gives 8.
    exec("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (33, 3, 1, 4)");
    WarenbuchungenZuLieferscheinSchreiben(trans.get(), 3);
    EXPECT_DOUBLE_EQ(bestand(), 8);
    // The row of position 33 already exists. Saving after the flag is gone has to remove it, not
    // merely skip the position, otherwise the 4 would stay deducted.
    exec("update BAS_PRODUCTS set KEEP_STOCK_RECORD = 0 where ID = 1");
    EXPECT_EQ(WarenbuchungenZuLieferscheinSchreiben(trans.get(), 3), 0);
    EXPECT_EQ(zeilen("INSTANCE_TYPE = 2"), 0) << "a product no longer stock-kept books nothing";

    // Two stock-kept positions: a row each, saved once and again.
    exec("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1 where ID = 1");
    exec("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (34, 3, 1, 6)");
    // The second pass saves the unchanged note once more. Still two rows and a stock of 2 mean
    // that nothing was booked twice and that neither position took the other's row.
    for (int mal = 1; mal <= 2; ++mal) {
        EXPECT_EQ(WarenbuchungenZuLieferscheinSchreiben(trans.get(), 3), 0);
        EXPECT_EQ(zeilen("INSTANCE_TYPE = 2"), 2) << mal;
        EXPECT_DOUBLE_EQ(wert("select AMOUNT from MOV_STOCK_RECORDS where DELIVERYPOSID = 33").toDouble(), -4) << mal;
        EXPECT_DOUBLE_EQ(wert("select AMOUNT from MOV_STOCK_RECORDS where DELIVERYPOSID = 34").toDouble(), -6) << mal;
        EXPECT_DOUBLE_EQ(bestand(), 2) << "12 - 4 - 6";
    }
}

// Writes two receipts in one call, one that counts for the stock and one that does not, and checks
// what differs between their rows. Also covers the lookup by document and the refusal of an empty
// list.
TEST_F(Warenbuchungen, GoodsReceipts)
{
    // The initialised record is one without a document: kind -1, as in bookings by hand, and
    // storage area 1 as the source.
    TWarenbuchung b;
    InitialisiereWarenbuchung(b);
    EXPECT_EQ(b.LagerortIDQuelle, 1);
    EXPECT_EQ(b.VorgangsArt, -1);
    b.ProduktID = P;
    b.BuchungsTyp = tbaetWareneingangEinkauf;
    b.VorgangsArt = 7;
    b.VorgangsID = 70;
    b.BestellPosID = 0;
    b.Anzahl = 4;
    b.Bestandsfuehrungsrelevant = true;
    // A copy, so the two bookings differ in just the product, the stock flag and the note.
    TWarenbuchung frei = b;
    frei.ProduktID = Q;
    frei.Bestandsfuehrungsrelevant = false;
    frei.Anmerkungen = QStringLiteral("ohne Lager");
    // No purchase order 70 is inserted in this test. Called with false and without delivery data,
    // the routine still succeeds.
    EXPECT_EQ(WarenbuchungenSchreiben(trans.get(), {b, frei}, false, {}, tlsOffen), 0);
    // 10 at the start plus the 4 received.
    EXPECT_DOUBLE_EQ(wert("select RESULTING_AMOUNT from MOV_STOCK_RECORDS where PRODUCTID = 1 and INSTANCE_TYPE = 7").toDouble(), 14);
    EXPECT_EQ(wert("select STOCK_RELEVANT from MOV_STOCK_RECORDS where PRODUCTID = 2").toInt(), 0);
    EXPECT_EQ(wert("select NOTES from MOV_STOCK_RECORDS where PRODUCTID = 2").toString(), QStringLiteral("ohne Lager"));
    // An empty note is stored as null, not as an empty text.
    EXPECT_TRUE(wert("select NOTES from MOV_STOCK_RECORDS where PRODUCTID = 1 and INSTANCE_TYPE = 7").isNull());
    // A row that does not count for the stock has no stock after it either: the column stays null
    // and not 0, and the product's stock remains 0.
    EXPECT_TRUE(wert("select RESULTING_AMOUNT from MOV_STOCK_RECORDS where PRODUCTID = 2").isNull());
    EXPECT_DOUBLE_EQ(bestand(Q), 0);
    // A document is identified by its kind and its number together; the rows of document 70 do not
    // answer for 71.
    EXPECT_TRUE(WarenbuchungenZuVorgangVorhanden(trans.get(), 7, 70));
    EXPECT_FALSE(WarenbuchungenZuVorgangVorhanden(trans.get(), 7, 71));
    // With no bookings the routine returns -1 and writes nothing. This is a different result from
    // 254, which the tests below get when a row is held by another workstation.
    const int vorher = zeilen("ID > 0");
    EXPECT_EQ(WarenbuchungenSchreiben(trans.get(), {}, true, {}, tlsOffen), -1);
    EXPECT_EQ(zeilen("ID > 0"), vorher);
}

// A receipt with its delivery data: a complete position gets its date, a partial one keeps none,
// and the order takes the state and date passed for it.
TEST_F(Warenbuchungen, AReceiptWritesItsPositionsAndTheOrdersState)
{
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (7, 'E-7')");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, OPEN_AMOUNT, PRODUCT_DESCRIPTION_L01) "
         "values (71, 7, 0, 1, 10, 10, 'Ware')");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, OPEN_AMOUNT, PRODUCT_DESCRIPTION_L01) "
         "values (72, 7, 0, 1, 5, 5, 'Ware')");
    // Position 71 is complete, position 72 partly delivered. The entered, computed and open
    // quantities of the second are 1, 2 and 3, so a value written to the wrong column would be
    // noticed.
    ferolt::documents::TPositionsLieferdaten voll, teil;
    voll.PositionsID = 71;
    voll.Liefermenge_Eingegeben = voll.Liefermenge_Errechnet = 10;
    voll.IstKomplettGeliefert = true;
    teil.PositionsID = 72;
    teil.Liefermenge_Eingegeben = 1;
    teil.Liefermenge_Errechnet = 2;
    teil.NochZuLiefern = 3;
    // The database may store a time with fewer digits than the clock gives, so the window is
    // opened by a second at either end.
    const QDateTime von = QDateTime::currentDateTime().addSecs(-1);
    // The booking says 12 while the delivery data say 10. The two are written independently: the
    // stock rises by 12 to 22, and the position records the 10 it was handed.
    ASSERT_EQ(WarenbuchungenSchreiben(trans.get(), {wareneingang(12)}, true, {voll, teil}, tlsTeilweiseGeliefert), 0);
    const QDateTime bis = QDateTime::currentDateTime().addSecs(1);
    const auto jetzt = [&](const QVariant &v) { return v.toDateTime() >= von && v.toDateTime() <= bis; };
    struct Zeile { int id; bool datum; int komplett; double eingegeben, geliefert, offen; };
    // The partly delivered position has neither a date nor the complete flag, yet its user and
    // edit time are written all the same.
    for (const Zeile &z : {Zeile{71, true, -1, 10, 10, 0}, Zeile{72, false, 0, 1, 2, 3}}) {
        const QString wo = QStringLiteral(" from MOV_PURCHASE_ORDERS_POSITIONS where ID = %1").arg(z.id);
        EXPECT_EQ(!wert("select DELIVERY_DATE" + wo).isNull(), z.datum) << z.id;
        if (z.datum) {
            EXPECT_TRUE(jetzt(wert("select DELIVERY_DATE" + wo))) << z.id;
        }
        EXPECT_EQ(wert("select EDITUSER" + wo).toInt(), 7) << z.id;
        EXPECT_TRUE(jetzt(wert("select EDITDATE" + wo))) << z.id;
        EXPECT_EQ(wert("select DELIVERY_COMPLETE" + wo).toInt(), z.komplett) << z.id;
        EXPECT_DOUBLE_EQ(wert("select DELIVERY_INPUTAMOUNT" + wo).toDouble(), z.eingegeben) << z.id;
        EXPECT_DOUBLE_EQ(wert("select DELIVERY_AMOUNT" + wo).toDouble(), z.geliefert) << z.id;
        EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT" + wo).toDouble(), z.offen) << z.id;
    }
    // 20 is the stored number for partly delivered, 30 the one for completely delivered and 10 the
    // one for open.
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 20);
    // The order itself gets a delivery date with the completing receipt, further down, and not
    // with a partial one.
    EXPECT_TRUE(wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 7").isNull());
    EXPECT_DOUBLE_EQ(bestand(), 22);
    EXPECT_TRUE(WarenbuchungenZuVorgangVorhanden(trans.get(), 7, 7)) << "its one row";
    // Delivery notes and purchase orders number their documents separately, so kind 2 with the
    // same number 7 must not find the receipt.
    EXPECT_FALSE(WarenbuchungenZuVorgangVorhanden(trans.get(), 2, 7)) << "a delivery note 7 has none";

    // No delivery data this time: the state passed in is enough to complete the order, and nothing
    // is derived from the positions, one of which is still open.
    ASSERT_EQ(WarenbuchungenSchreiben(trans.get(), {wareneingang(3)}, true, {}, tlsVollstaendigGeliefert), 0);
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 30);
    EXPECT_FALSE(wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 7").isNull());
}

// A firm in Germany whose Firebird server runs in UTC: the receipt that completes the order dates
// it by the workstation's clock, as every other time the program writes, not an hour (after
// midnight a day) early by the server's.
TEST_F(Warenbuchungen, TheCompletingReceiptDatesTheOrderByTheWorkstationsClockOnAServerInUtc)
{
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (7, 'E-7')");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, OPEN_AMOUNT, PRODUCT_DESCRIPTION_L01) "
         "values (71, 7, 0, 1, 10, 10, 'Ware')");
    // Without an installed server there is nothing to measure, so the test is skipped and does not
    // count as failed.
    if (!amServerInUtc())
        GTEST_SKIP() << "no Firebird server installed";

    // A minute at either end is wide enough for a slow server and still far narrower than the hour
    // by which a time taken from the wrong clock would be off.
    const QDateTime von = QDateTime::currentDateTime().addSecs(-60);
    ASSERT_EQ(WarenbuchungenSchreiben(trans.get(), {wareneingang(10)}, true, {}, tlsVollstaendigGeliefert), 0);
    const QDateTime bis = QDateTime::currentDateTime().addSecs(60);
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 30);
    const QDateTime geliefert = wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 7").toDateTime();
    // The message adds the 60 seconds back, so it shows the clock time at which the measurement
    // began.
    EXPECT_TRUE(geliefert >= von && geliefert <= bis)
        << geliefert.toString(Qt::ISODate).toStdString() << " read on a workstation at " << von.addSecs(60).toString(Qt::ISODate).toStdString();
}

// Books the differences recorded for an inventory. A row is written per position whose difference
// is not 0; it carries the difference as its amount and the counted quantity as the stock after
// it.
TEST_F(Warenbuchungen, InventoryDifferences)
{
    exec("insert into MOV_INVENTORIES (ID, INVENTORYNO, STORAGE_AREA_ID) values (5, 'I-5', 1)");
    // Counted 4 with a difference of 0: the position exists but must not leave a row.
    exec("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, ACTUAL_AMOUNT, DIFFERENCE_AMOUNT, "
         "RECORDED_BY) values (51, 5, 1, 2, 4, 0, 7)");
    EXPECT_EQ(InventurdifferenzenBuchen(trans.get(), 5), 0);
    EXPECT_EQ(zeilen("INSTANCE_TYPE = 10"), 0) << "no difference, no row";
    exec("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, ACTUAL_AMOUNT, DIFFERENCE_AMOUNT, "
         "RECORDED_BY, RECORDED_AT, NOTES) values (52, 5, 1, 1, 8, -2, 7, '2026-12-15 09:00', 'Bruch')");
    // The second run over the same inventory meets the old position without a difference again,
    // and it still adds no row for it.
    EXPECT_EQ(InventurdifferenzenBuchen(trans.get(), 5), 0);
    ASSERT_EQ(zeilen("INSTANCE_TYPE = 10"), 1);
    EXPECT_EQ(wert("select RECORD_TYPE from MOV_STOCK_RECORDS where INVENTORYPOSID = 52").toInt(), 1);
    // Here the counted 8 and the computed 10 - 2 agree. EachWriterFillsEveryColumnOfItsRow has a
    // case in which they differ.
    EXPECT_DOUBLE_EQ(wert("select RESULTING_AMOUNT from MOV_STOCK_RECORDS where INVENTORYPOSID = 52").toDouble(), 8);
    EXPECT_EQ(wert("select NOTES from MOV_STOCK_RECORDS where INVENTORYPOSID = 52").toString(), QStringLiteral("Bruch"));
    EXPECT_DOUBLE_EQ(bestand(), 8);

    // Several differences of one inventory: a row each.
    exec("insert into MOV_INVENTORIES (ID, INVENTORYNO, STORAGE_AREA_ID) values (6, 'I-6', 1)");
    // Product 1 goes from 8 to 11. Product 2 is booked as well although it is not marked as
    // stock-kept, so an inventory difference counts for the stock regardless of that flag.
    exec("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, ACTUAL_AMOUNT, DIFFERENCE_AMOUNT, "
         "RECORDED_BY) values (61, 6, 1, 1, 11, 3, 7)");
    exec("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, ACTUAL_AMOUNT, DIFFERENCE_AMOUNT, "
         "RECORDED_BY) values (62, 6, 1, 2, 4, 4, 7)");
    EXPECT_EQ(InventurdifferenzenBuchen(trans.get(), 6), 0);
    EXPECT_EQ(zeilen("INSTANCE_TYPE = 10 and INSTANCE_ID = 6"), 2);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT from MOV_STOCK_RECORDS where INVENTORYPOSID = 61").toDouble(), 3);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT from MOV_STOCK_RECORDS where INVENTORYPOSID = 62").toDouble(), 4);
    EXPECT_DOUBLE_EQ(bestand(), 11);
    EXPECT_DOUBLE_EQ(bestand(Q), 4);
}

// The state is derived from the positions' ordered and open quantities, and positions without a
// description are passed over. BestellungsLieferstatusSetzen then stores a given state without
// deriving anything.
TEST_F(Warenbuchungen, DeliveryStateOfAPurchaseOrder)
{
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, DELIVERY_DATE) values (7, 'E-7', '2026-12-01 10:00')");
    // One position of the order and the state expected from it. The description is an SQL literal
    // including its quotes, because it is pasted into the insert statement.
    struct Fall
    {
        double gesamt, offen;
        int sprache; // the language whose description the position has
        const char *beschreibung;
        TLieferStatus status;
    };
    // Of 10 ordered, 0 open is complete, 10 open is open, and 4 open is partly delivered. With a
    // blank description the same 10 and 4 give open, because no position is left that counts.
    const Fall faelle[] = {{10, 0, 3, "'Ware'", tlsVollstaendigGeliefert},
                           {10, 10, 3, "'Ware'", tlsOffen},
                           {10, 4, 3, "'Ware'", tlsTeilweiseGeliefert},
                           {10, 4, 3, "'   '", tlsOffen},
                           // Blanks before the text count; an empty description does not.
                           {10, 4, 3, "'  Ware'", tlsTeilweiseGeliefert},
                           {10, 4, 3, "''", tlsOffen},
                           // The first and the last of the ten languages count as well.
                           {10, 4, 1, "'Ware'", tlsTeilweiseGeliefert},
                           {10, 0, 10, "'Ware'", tlsVollstaendigGeliefert},
                           // A single piece ordered counts as much as many.
                           {1, 0, 3, "'Ware'", tlsVollstaendigGeliefert}};
    // The position is inserted anew with the same key 71 in each round, so the previous one has to
    // be deleted first.
    for (const Fall &f : faelle) {
        exec("delete from MOV_PURCHASE_ORDERS_POSITIONS");
        // The chained arg calls fill the lowest remaining marker each time, so the language goes
        // last into %4 although that marker comes first in the text. It is padded to two digits: 3
        // becomes the column ending in L03, 10 the one ending in L10.
        exec(QStringLiteral("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, AMOUNT, OPEN_AMOUNT, "
                            "PRODUCT_DESCRIPTION_L%4) values (71, 7, 0, %1, %2, %3)")
                 .arg(f.gesamt).arg(f.offen).arg(QLatin1String(f.beschreibung)).arg(f.sprache, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(ErmittleBestellungsLieferstatus(trans.get(), 7), f.status) << f.offen << f.beschreibung << " L" << f.sprache;
    }
    // The state alone: the order's delivery date stays what it was.
    for (const auto &[status, zahl] : {std::pair{tlsTeilweiseGeliefert, 20}, std::pair{tlsVollstaendigGeliefert, 30}}) {
        EXPECT_EQ(BestellungsLieferstatusSetzen(trans.get(), 7, status), 0);
        EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), zahl);
        // Even when the state becomes complete the date is left alone; dating the order belongs to
        // WarenbuchungenSchreiben.
        EXPECT_EQ(wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 7").toDateTime(),
                  QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    }
}

// 12 were received on an order of 10. Taking them back must reopen 10 and not 12, and clear what
// marked the position and the order as complete.
TEST_F(Warenbuchungen, UndoingAnOverDelivery)
{
    // Firebird turns the text 'NOW' into the current time when it is assigned to a timestamp
    // column.
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE, DELIVERY_DATE) values (7, 'E-7', 30, 'NOW')");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, DELIVERY_AMOUNT, "
         "DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, DELIVERY_DATE, PRODUCT_DESCRIPTION_L01) "
         "values (71, 7, 0, 1, 10, 12, 12, 0, -1, 'NOW', 'Ware')");
    TWarenbuchung b = wareneingang(12);
    ASSERT_EQ(WarenbuchungenSchreiben(trans.get(), {b}, false, {}, tlsVollstaendigGeliefert), 0);
    // The list handed to the writer holds a copy of b, so b does not learn the key of its row. The
    // reset deletes by key, which is why it is read back from the journal.
    b.ID = wert("select ID from MOV_STOCK_RECORDS where PURCHASEORDERPOSID = 71").toInt();
    EXPECT_DOUBLE_EQ(bestand(), 22);
    // The first 7 is the number of the document, the second its kind. The flag asks for the
    // positions and the order's state to be reset along with the rows.
    EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, true, {b}), 0);
    EXPECT_DOUBLE_EQ(bestand(), 10);
    EXPECT_DOUBLE_EQ(wert("select DELIVERY_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 0);
    // Open was 0 and 12 come back, but the result is held at the 10 ordered.
    EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 10) << "not above the amount";
    EXPECT_EQ(wert("select DELIVERY_COMPLETE from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toInt(), 0);
    EXPECT_TRUE(wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").isNull());
    // With nothing delivered any more the order is open again, state 10, and its delivery date is
    // cleared.
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 10);
    EXPECT_TRUE(wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 7").isNull());

    // All receipts of the document at once.
    ASSERT_EQ(WarenbuchungenSchreiben(trans.get(), {b}, false, {}, tlsOffen), 0);
    // Requests collected so far are dropped, so that the check below sees those of the next call.
    dialoge->clear();
    // An empty list means every receipt of the order, unlike in WarenbuchungenSchreiben, where an
    // empty list is refused.
    EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, true, {}), 0);
    EXPECT_EQ(zeilen("INSTANCE_TYPE = 7"), 0);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "the caller asks before and reports after";
}

// Ten ordered, received as 8, 2 and one more: taking one receipt back leaves what the others delivered.
TEST_F(Warenbuchungen, TakingBackOneReceiptOfAnOverDeliveryLeavesTheOthersDelivered)
{
    // The receipt taken back and what must remain: delivered and open quantity, the position's
    // complete flag, and the state of the order.
    struct Fall
    {
        double zurueck, geliefert, offen;
        int komplett, status;
    };
    // 11 are delivered of 10 ordered. Less 1 leaves 10, so the position stays complete with 0
    // open. Less 2 leaves 9 and 1 open, less 8 leaves 3 and 7 open. Open follows from ordered
    // minus delivered; adding the returned quantity to the old open 0 would give 1, 2 and 8.
    for (const Fall &f : {Fall{1, 10, 0, -1, 30}, Fall{2, 9, 1, 0, 20}, Fall{8, 3, 7, 0, 20}}) {
        SCOPED_TRACE(f.zurueck);
        // The stock rows go first, then the position, then the order, so that each round starts
        // from the same state with the keys 7 and 71 free again.
        exec("delete from MOV_STOCK_RECORDS where INSTANCE_TYPE = 7");
        exec("delete from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71");
        exec("delete from MOV_PURCHASE_ORDERS where ID = 7");
        exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE, DELIVERY_DATE) "
             "values (7, 'E-7', 30, '2026-12-01 10:00')");
        exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, DELIVERY_AMOUNT, "
             "DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, DELIVERY_DATE, PRODUCT_DESCRIPTION_L01) "
             "values (71, 7, 0, 1, 10, 11, 11, 0, -1, '2026-12-01 10:00', 'Ware')");
        TWarenbuchung zurueck;
        // The position was inserted with 11 already delivered, and these calls, made with false
        // and without delivery data, leave it at that. They supply the three stock rows.
        for (const double menge : {8.0, 2.0, 1.0}) {
            TWarenbuchung b = wareneingang(menge);
            ASSERT_EQ(WarenbuchungenSchreiben(trans.get(), {b}, false, {}, tlsVollstaendigGeliefert), 0);
            // Comparing with == is exact here, as both sides are the same small whole numbers.
            if (menge == f.zurueck) {
                zurueck = b;
                // Keys come from a growing generator, so the highest one belongs to the row just
                // written.
                zurueck.ID = wert("select max(ID) from MOV_STOCK_RECORDS").toInt();
            }
        }
        // 10 + 8 + 2 + 1.
        ASSERT_DOUBLE_EQ(bestand(), 21);
        EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, true, {zurueck}), 0);
        EXPECT_DOUBLE_EQ(bestand(), 21 - f.zurueck);
        // The rows that remain and the position's delivered quantity have to tell the same figure.
        EXPECT_DOUBLE_EQ(wert("select sum(AMOUNT) from MOV_STOCK_RECORDS where PURCHASEORDERPOSID = 71").toDouble(), f.geliefert);
        EXPECT_DOUBLE_EQ(wert("select DELIVERY_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), f.geliefert);
        EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), f.offen);
        EXPECT_EQ(wert("select DELIVERY_COMPLETE from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toInt(), f.komplett);
        // The delivery date survives exactly as long as the position is still complete.
        EXPECT_EQ(wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").isNull(), f.komplett == 0);
        EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), f.status);
    }
}

// Ten ordered, two receipts of 3 booked; the list takes one back from a position whose record
// holds less than that: a delivery recorded as 2, or an entered delivery of 0 (rows of older versions).
TEST_F(Warenbuchungen, ATakeBackFromTheListNeverLeavesThePositionBelowNothingDelivered)
{
    struct Fall
    {
        const char *was;
        double geliefert, eingegeben;             // recorded before
        double nachher, eingegebenNachher, offen; // after the take-back
        int status;
    };
    // First case: 2 delivered less 3 stops at 0, and open 8 + 3 stops at the 10 ordered, which
    // makes the order open. Second case: 6 - 3 = 3 delivered and 4 + 3 = 7 open, while the entered
    // quantity stays at 0 and does not become -3; the order is partly delivered.
    for (const Fall &f : {Fall{"delivery above the record", 2, 2, 0, 0, 10, 10}, Fall{"entered delivery of 0", 6, 0, 3, 0, 7, 20}}) {
        SCOPED_TRACE(f.was);
        exec("delete from MOV_STOCK_RECORDS where INSTANCE_TYPE = 7");
        exec("delete from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71");
        exec("delete from MOV_PURCHASE_ORDERS where ID = 7");
        exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE) values (7, 'E-7', 20)");
        exec(QStringLiteral("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, "
                            "DELIVERY_AMOUNT, DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, PRODUCT_DESCRIPTION_L01) "
                            "values (71, 7, 0, 1, 10, %1, %2, %3, 0, 'Ware')")
                 .arg(f.geliefert)
                 .arg(f.eingegeben)
                 .arg(10 - f.geliefert));
        TWarenbuchung zurueck = wareneingang(3);
        // Both receipts are the same booking written twice. The key read after each one leaves
        // that of the second row in zurueck, so this is the one taken back.
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(WarenbuchungenSchreiben(trans.get(), {zurueck}, false, {}, tlsTeilweiseGeliefert), 0);
            zurueck.ID = wert("select max(ID) from MOV_STOCK_RECORDS").toInt();
        }
        EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, true, {zurueck}), 0);
        // 10 + 3 + 3 - 3: the stock follows the real rows, even where the position's record says
        // that less was delivered.
        EXPECT_DOUBLE_EQ(bestand(), 13) << "the stock loses the one receipt";
        EXPECT_DOUBLE_EQ(wert("select DELIVERY_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), f.nachher);
        EXPECT_DOUBLE_EQ(wert("select DELIVERY_INPUTAMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(),
                         f.eingegebenNachher);
        EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), f.offen)
            << "never more open than ordered";
        EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), f.status);
    }
}

// Another workstation holds the order's header. The routines must report this as the return value
// 254, and the caller's rollback must leave neither a stock row nor a changed position.
TEST_F(Warenbuchungen, AHeaderHeldElsewhereFailsTheReceipt)
{
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (7, 'E-7')");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, OPEN_AMOUNT) values (71, 7, 0, 1, 10, 10)");
    // The second workstation edits the header and has not committed.
    Anderer fremd = andererHaelt(QStringLiteral("update MOV_PURCHASE_ORDERS set NOTES = 'x' where ID = 7"));
    // The conflict comes back as a number and not as an exception, so a caller that ignores the
    // result would not notice that the state was not written.
    EXPECT_EQ(BestellungsLieferstatusSetzen(trans.get(), 7, tlsOffen), 254);

    TWarenbuchung b = wareneingang(4);
    ferolt::documents::TPositionsLieferdaten l;
    l.PositionsID = 71;
    l.Liefermenge_Errechnet = 4;
    l.NochZuLiefern = 6;
    // The routine writes stock rows, positions and the header in one transaction. When the header
    // cannot be written, the receipt as a whole counts as failed.
    EXPECT_EQ(WarenbuchungenSchreiben(trans.get(), {b}, true, {l}, tlsTeilweiseGeliefert), 254);
    // The rollback belongs to the caller, and the test takes that part here. The order itself was
    // committed by andererHaelt, so it is still there to be read.
    trans->rollback();
    trans->start();
    EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 0) << "nothing is left after the caller's rollback";
    // The delivery data would have set 6; after the rollback the old 10 stands.
    EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 10);
    fremd.rollback();
}

// The stock rows go, but the order's state cannot be written: a failure the caller rolls back.
TEST_F(Warenbuchungen, AnOrderHeldElsewhereFailsTheReset)
{
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE) values (7, 'E-7', 30)");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, DELIVERY_AMOUNT, OPEN_AMOUNT) "
         "values (71, 7, 0, 1, 10, 10, 0)");
    // The receipt is inserted by hand under a fixed key, so that it can be named in the list and
    // counted afterwards.
    exec("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, PURCHASEORDERPOSID, INSTANCE_TYPE, INSTANCE_ID, AMOUNT, STOCK_RELEVANT) "
         "values (500, 1, 71, 7, 7, 10, -1)");
    TWarenbuchung b = wareneingang(10);
    b.ID = 500;
    // All rows of the order, and the rows named.
    for (const bool liste : {false, true}) {
        SCOPED_TRACE(liste ? "list" : "all");
        // The lock is set up anew in each round, because the previous one was released at the end
        // of its round.
        Anderer fremd = andererHaelt(QStringLiteral("update MOV_PURCHASE_ORDERS set NOTES = 'x' where ID = 7"));
        EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, true, liste ? TWarenbuchungen{b} : TWarenbuchungen{}), 254);
        trans->rollback();
        trans->start();
        fremd.rollback();
        // The rollback brings the row back, which also gives the second round the same starting
        // point.
        EXPECT_EQ(zeilen("ID = 500"), 1);
    }
}

// Here the stock row itself is held, not the header. As the row cannot be deleted, the position
// and the order must stay as they are; otherwise the goods would be open again and still in stock.
TEST_F(Warenbuchungen, AReceiptHeldElsewhereStaysAndNothingIsReset)
{
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE) values (7, 'E-7', 30)");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, DELIVERY_AMOUNT, OPEN_AMOUNT) "
         "values (71, 7, 0, 1, 10, 10, 0)");
    exec("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, PURCHASEORDERPOSID, INSTANCE_TYPE, INSTANCE_ID, AMOUNT, STOCK_RELEVANT) "
         "values (500, 1, 71, 7, 7, 10, -1)");
    Anderer fremd = andererHaelt(QStringLiteral("update MOV_STOCK_RECORDS set NOTES = 'x' where ID = 500"));
    dialoge->clear();
    EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, true, {}), 254);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "the caller reports the failure";
    // No rollback precedes this check: the failed call itself has left the row in place.
    EXPECT_EQ(zeilen("ID = 500"), 1);
    EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 0) << "not reset";
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 30);
    fremd.rollback();
    // The same transaction is used again after the failure. Once the other workstation has let go,
    // the call succeeds without a restart, and the 10 are open.
    EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, true, {}), 0);
    EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 10);
}

// Checks the figures of single products and then the value of the whole stock, at purchase and at
// sale prices, including a purchase price that is derived from the price list.
TEST_F(Warenbuchungen, StockFiguresAndValue)
{
    // Product 2 gets a sale price of its own but no purchase price. Its purchase value is derived
    // at 100 percent from the price of type 1 that is inserted further down.
    exec("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, VALUATION_KIND_PURCHASE = 1, VALUATION_PERCENTAGE_PURCHASE = 100, "
         "VALUATION_PRICE_SALE = 3 where ID = 2");
    // An open position counts as ordered even though it names no order here. The 6 ordered do not
    // raise the stock or the available quantity.
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PRODUCTID, POSTYPE, AMOUNT, OPEN_AMOUNT) values (1, 2, 0, 6, 6)");
    TBestandsInformationen i;
    EXPECT_EQ(HoleBestandsInformationen(trans.get(), Q, i), 0);
    EXPECT_DOUBLE_EQ(i.GesamtBestellt, 6);
    EXPECT_DOUBLE_EQ(i.GesamtAufLager, 0);
    EXPECT_DOUBLE_EQ(i.GesamtReserviert, 0);
    EXPECT_DOUBLE_EQ(i.GesamtVerfuegbar, 0);
    EXPECT_DOUBLE_EQ(i.GesamtVorgemerkt, 0);
    // The same record is filled again; the 10 show that the previous product's 0 was replaced.
    HoleBestandsInformationen(trans.get(), P, i);
    EXPECT_DOUBLE_EQ(i.GesamtAufLager, 10);

    exec("update BAS_PRODUCTS set VALUATION_PRICE_PURCHASE = 2.5, VALUATION_PRICE_SALE = 4 where ID = 1");
    buchen(Q, 5);
    double ek = 0, vk = 0;
    EXPECT_EQ(ErmittleLagerwert(trans.get(), ek, vk), 0);
    // The routine has to agree with the stored procedure whose rows it sums up. The fixed figure
    // below keeps the two from being wrong together.
    EXPECT_DOUBLE_EQ(ek, wert("select sum(STOCKVALUE_P) from SP_PRODUCTS_STOCKINFO_OVERALL(2)").toDouble());
    EXPECT_DOUBLE_EQ(vk, wert("select sum(STOCKVALUE_S) from SP_PRODUCTS_STOCKINFO_OVERALL(2)").toDouble());
    // 40 for product 1 and 15 for product 2 make 55.
    EXPECT_DOUBLE_EQ(vk, 10 * 4 + 5 * 3) << "every product counts, stored prices too";

    // A derived price is rounded to cents, its half cent judged at the places of unit prices: Q's
    // 1.23496 has 0.496 of a cent, half a cent at two places (1.24), less at three (1.23).
    exec("insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, PRICE_NET) values (1, 2, 1, 1.23496)");
    TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
    // The purchase value is 25 for product 1 plus five times the derived price: 25 + 6.20 = 31.20
    // with two places, 25 + 6.15 = 31.15 with three.
    for (const auto &[stellen, soll] : {std::pair{2, 10 * 2.5 + 5 * 1.24}, std::pair{3, 10 * 2.5 + 5 * 1.23}}) {
        g.NachkommaStellenEinzelpreis = stellen;
        EXPECT_EQ(ErmittleLagerwert(trans.get(), ek, vk), 0);
        // A sum of products of decimal fractions is not exact in binary, hence the small
        // tolerance.
        EXPECT_NEAR(ek, soll, 1e-9) << stellen;
    }
    // The settings belong to the whole program and not to this test, so the number of places is
    // put back.
    g.NachkommaStellenEinzelpreis = 2;

    // -1 means yes. Product 99 has no rows anywhere and gives 0.
    EXPECT_EQ(wert("select RET_VALUE from PRODUCT_IN_USE(1)").toInt(), -1) << "a product with stock rows only is in use";
    EXPECT_EQ(wert("select RET_VALUE from PRODUCT_IN_USE(99)").toInt(), 0);
}

// The values and their order are fixed here because the dialog and the journal work with these
// numbers. Filling a list replaces what it held before.
TEST_F(Warenbuchungen, PickLists)
{
    ferolt::ui::PickItemList l;
    // Collects the values in list order, so the comparisons check the order as well as the
    // content.
    const auto werte = [&] {
        QList<int> w;
        for (const auto &e : l.items())
            w << e.value.toInt();
        return w;
    };
    // Direction 0 does not narrow the list. Direction 1 below leaves kind 7, and direction 2
    // leaves 5, 6 and 8 behind the entry 0.
    EXPECT_EQ(BuchungsArtenFuellen(l, false, 0), 0);
    EXPECT_EQ(werte(), (QList<int>{0, 1, 3, 4, 5, 6, 7, 8}));
    BuchungsArtenFuellen(l, true, 1);
    EXPECT_EQ(werte(), (QList<int>{7}));
    BuchungsArtenFuellen(l, false, 2);
    EXPECT_EQ(werte(), (QList<int>{0, 5, 6, 8}));
    // Index 1 is kind 5, since the entry 0 comes before it.
    EXPECT_EQ(l.at(1).description, QStringLiteral("Warenausgang (Eigenbedarf)"));
    BuchungsVorgangsArtenFuellen(l);
    // These are the numbers found in INSTANCE_TYPE: -1 for bookings by hand, 2 delivery notes, 3
    // invoices, 7 purchase orders and 10 inventories.
    EXPECT_EQ(werte(), (QList<int>{-1, 2, 3, 7, 10}));
    BedarfsgenerierungsArtenFuellen(l);
    EXPECT_EQ(l.count(), 5);
    EXPECT_EQ(l.at(4).description, QStringLiteral("Vorgangsbezogen (Direktbestellung)"));
}

// The dialog, driven as the user would: direction, kind, product, quantity, Speichern.
class Buchungsdialog : public Warenbuchungen
{
protected:
    using Schritt = std::function<void(TFO_WarenbuchungNeuBearbeiten01 &)>;
    // Runs a new booking through the real window; the steps end by pressing a button.
    std::int32_t neu(int produkt, Schritt schritte)
    {
        // The hook stands in for showing the window and returns the dialog's result. It captures
        // the steps by reference, which holds because WarenbuchungNeu calls it before it returns.
        warenbuchungFenster() = [&](TFO_WarenbuchungNeuBearbeitenDM &d) {
            TFO_WarenbuchungNeuBearbeiten01 w(d);
            fenster = &w;
            schritte(w);
            fenster = nullptr;
            return w.result();
        };
        // Gives the key of the new row, or -2 when the window was left without saving.
        return WarenbuchungNeu(trans.get(), produkt);
    }
    // setText does not emit textEdited, which Qt reserves for input by the user, so the handler is
    // called by hand. The tests that use real keys need no such call.
    static void menge(TFO_WarenbuchungNeuBearbeiten01 &w, const char *text)
    {
        w.cxTextEditMenge->setText(QLatin1String(text));
        w.AenderungsmengeEingegeben();
    }
    // The counterpart of menge: the stock after the booking is given, and the dialog works out the
    // change.
    static void neuerBestand(TFO_WarenbuchungNeuBearbeiten01 &w, const char *text)
    {
        w.cxTextEditNeuerBestand->setText(QLatin1String(text));
        w.NeuerBestandEingegeben();
    }
    // The list holds the kinds of the current direction, so a direction has to be chosen first. A
    // failing ASSERT leaves just this helper and not the test that called it.
    static void kategorie(TFO_WarenbuchungNeuBearbeiten01 &w, int art)
    {
        ASSERT_TRUE(w.cxComboBoxKategorie->setValue(art));
        w.KategorieGewaehlt();
    }
    // Reads a column as a number. A null also reads as 0, so this cannot tell an empty column from
    // a stored 0.
    double spalte(std::int32_t id, const char *name)
    {
        return wert(QStringLiteral("select %1 from MOV_STOCK_RECORDS where ID = %2").arg(QLatin1String(name)).arg(id)).toDouble();
    }
    TFO_WarenbuchungNeuBearbeiten01 *fenster = nullptr;
};

// The sign of a booking follows from the direction, whatever sign was typed. A new stock, however,
// decides the direction itself and switches it when it contradicts the one chosen.
TEST_F(Buchungsdialog, QuantitiesAndDirections)
{
    // In each case either the change or the new stock is given, and the other one is null. The
    // last two fields are the direction and the kind the dialog ends with.
    struct Fall
    {
        const char *was;
        int richtung, art;
        const char *aenderung, *bestand;
        double anzahl, ergebnis;
        int endRichtung, endArt;
    };
    // The stock is 10. Outgoing 3 books -3. Incoming with a typed -5 books +5. A new stock of 12
    // under outgoing is +2, so the dialog turns to incoming with kind 7. A new stock of 8 under
    // incoming is -2 and turns to outgoing with kind 8.
    const Fall faelle[] = {
        {"Abgang 3", TFO_WarenbuchungNeuBearbeiten01::Abgang, 6, "3", nullptr, -3, 7, TFO_WarenbuchungNeuBearbeiten01::Abgang, 6},
        {"Zugang -5", TFO_WarenbuchungNeuBearbeiten01::Zugang, 7, "-5", nullptr, 5, 15, TFO_WarenbuchungNeuBearbeiten01::Zugang, 7},
        {"new stock 12 under Abgang", TFO_WarenbuchungNeuBearbeiten01::Abgang, 5, nullptr, "12", 2, 12,
         TFO_WarenbuchungNeuBearbeiten01::Zugang, 7},
        {"new stock 8 under Zugang", TFO_WarenbuchungNeuBearbeiten01::Zugang, 7, nullptr, "8", -2, 8,
         TFO_WarenbuchungNeuBearbeiten01::Abgang, 8},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Copied out of the window, which no longer exists when the checks after the call run.
        int richtung = 0;
        const std::int32_t id = neu(P, [&](TFO_WarenbuchungNeuBearbeiten01 &w) {
            // Before a direction is chosen the dialog shows its hint page and cannot be saved.
            // Choosing one switches to the product page.
            EXPECT_EQ(w.PageControlZuordnung->currentWidget(), w.TabSheetHinweis);
            EXPECT_FALSE(w.ButtonSpeichern->isEnabled()) << "no direction yet";
            w.RichtungGeaendert(f.richtung);
            EXPECT_TRUE(w.ButtonSpeichern->isEnabled());
            if (f.richtung == TFO_WarenbuchungNeuBearbeiten01::Abgang)
                kategorie(w, f.art);
            EXPECT_EQ(w.PageControlZuordnung->currentWidget(), w.TabSheetProduktauswahl);
            EXPECT_FALSE(w.cxTextEditProdukt->text().isEmpty()) << "the product handed in";
            if (f.aenderung)
                menge(w, f.aenderung);
            else
                neuerBestand(w, f.bestand);
            richtung = w.AktuelleRichtung();
            EXPECT_EQ(w.cxComboBoxKategorie->value().toInt(), f.endArt) << "the list of the direction shows the kind";
            // The click both writes the row and closes the window. An accepted result therefore
            // means that the checks passed.
            w.ButtonSpeichern->click();
            EXPECT_EQ(w.result(), QDialog::Accepted) << w.cxTextEditMenge->text().toStdString() << " / "
                                                     << w.cxTextEditNeuerBestand->text().toStdString();
        });
        ASSERT_GT(id, 0) << (dialoge->requests().isEmpty() ? std::string() : dialoge->last().text.toStdString());
        EXPECT_DOUBLE_EQ(spalte(id, "AMOUNT"), f.anzahl);
        EXPECT_DOUBLE_EQ(spalte(id, "RESULTING_AMOUNT"), f.ergebnis);
        EXPECT_EQ(int(spalte(id, "RECORD_TYPE")), f.endArt);
        EXPECT_EQ(richtung, f.endRichtung);
        EXPECT_EQ(int(spalte(id, "INSTANCE_TYPE")), -1);
        EXPECT_EQ(int(spalte(id, "STOCK_RELEVANT")), -1);
        // Takes the booking out again, so that the next case starts from 10.
        exec(QStringLiteral("delete from MOV_STOCK_RECORDS where ID = %1").arg(id));
    }
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "no storage settings, no message";
}

// Storage settings lead to two outcomes: reaching the warning level gives a hint and still saves,
// while a negative stock that is not allowed stops the booking.
TEST_F(Buchungsdialog, StorageSettingsAreChecked)
{
    // Minimum and warning level are both 7, and negative stock is forbidden for product 1 in
    // storage area 1.
    exec("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID, MIN_STOCK_LEVEL, WARN_LEVEL_OUTGOING_GOODS, "
         "ALLOW_NEGATIVE_STOCK) values (1, 1, 1, 7, 7, 0)");
    // The returned function is called later, so it keeps its own copy of the pointer to the text.
    const auto abgang = [&](const char *m) {
        return [m](TFO_WarenbuchungNeuBearbeiten01 &w) {
            w.RichtungGeaendert(TFO_WarenbuchungNeuBearbeiten01::Abgang);
            kategorie(w, 5);
            menge(w, m);
            w.ButtonSpeichern->click();
        };
    };
    // 10 - 3 = 7. The warning level counts as reached when the result equals it, the minimum as
    // violated only below it, so one message with one line is expected.
    const std::int32_t id = neu(P, abgang("3"));
    ASSERT_GT(id, 0) << "a hint does not stop the booking";
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Hinweis..."));
    EXPECT_EQ(dialoge->last().text.toStdString(),
              (QStringLiteral("Die aktuelle Warenbuchung führt dazu, dass\n- der Meldebestand in Höhe von %1 erreicht wird")
                   .arg(ferolt::format::formatFloat(AktiveGrundEinstellungen()->AnzeigeFormatMengen, 7)))
                  .toStdString())
        << "the minimum of 7 equals the result and is not reported";
    exec(QStringLiteral("delete from MOV_STOCK_RECORDS where ID = %1").arg(id));

    dialoge->clear();
    const int vorher = zeilen("ID > 0");
    bool offen = false;
    // 10 - 11 = -1. The click on save is refused and the window stays open, so the steps have to
    // close it with cancel.
    const std::int32_t nein = neu(P, [&](TFO_WarenbuchungNeuBearbeiten01 &w) {
        abgang("11")(w);
        // Noted before cancel is pressed, because afterwards the result would be a rejection in
        // either case.
        offen = w.result() != QDialog::Accepted;
        w.ButtonAbbrechen->click();
    });
    EXPECT_EQ(nein, -2);
    EXPECT_TRUE(offen) << "the window stays open";
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->requests().first().caption, QStringLiteral("Fehler..."));
    EXPECT_TRUE(dialoge->requests().first().text.contains(QStringLiteral("- der daraus resultierende Bestand negativ ist")));
    EXPECT_TRUE(dialoge->requests().first().text.contains(QStringLiteral("kann die Warenbuchung nicht gespeichert werden.")));
    EXPECT_EQ(zeilen("ID > 0"), vorher) << "nothing written";
}

// Saving with nothing but a direction has to name all missing fields at once, not just the first.
// The hook is written out here because the error entries belong to the data module d, which neu
// does not pass on.
TEST_F(Buchungsdialog, MissingInputsMarkTheirFields)
{
    QStringList felder;
    bool offen = false;
    warenbuchungFenster() = [&](TFO_WarenbuchungNeuBearbeitenDM &d) {
        TFO_WarenbuchungNeuBearbeiten01 w(d);
        w.RichtungGeaendert(TFO_WarenbuchungNeuBearbeiten01::Abgang);
        w.ButtonSpeichern->click();
        offen = w.result() != QDialog::Accepted;
        for (const auto &e : d.SteuerElementZuordnung.FehlerEintraege())
            felder << e.FeldName;
        w.ButtonAbbrechen->click();
        return w.result();
    };
    const int vorher = zeilen("ID > 0");
    // Product 0 opens the dialog without a product chosen.
    EXPECT_EQ(WarenbuchungNeu(trans.get(), 0), -2);
    EXPECT_TRUE(offen) << "the window stays open";
    EXPECT_EQ(felder, (QStringList{"MOV_STOCK_RECORDS.RECORD_TYPE", "MOV_STOCK_RECORDS.PRODUCTID", "MOV_STOCK_RECORDS.AMOUNT",
                                   "MOV_STOCK_RECORDS.RESULTING_AMOUNT"}));
    EXPECT_EQ(zeilen("ID > 0"), vorher);
}

// A product number is accepted for stock-kept products alone. The quantity is entered before the
// product, so the new stock has to be computed again once the product is known.
TEST_F(Buchungsdialog, TheProductByItsNumber)
{
    exec("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, KEEP_STOCK_RECORD) values (3, 'L-3', 'Lagerware', -1)");
    // A stock of 20, different from product 1, shows whose stock the result was computed from: 20
    // + 2 = 22.
    buchen(3, 20);
    const std::int32_t id = neu(0, [&](TFO_WarenbuchungNeuBearbeiten01 &w) {
        w.RichtungGeaendert(TFO_WarenbuchungNeuBearbeiten01::Zugang);
        menge(w, "2");
        w.cxTextEditProduktnummer->setText(QStringLiteral("Q-1"));
        w.ProduktnummerEingegeben();
        // The number exists, but its product is not stock-kept, so the dialog leaves the product
        // box empty.
        EXPECT_TRUE(w.cxTextEditProdukt->text().isEmpty()) << "not stock-kept";
        w.cxTextEditProduktnummer->setText(QStringLiteral("L-3"));
        w.ProduktnummerEingegeben();
        EXPECT_TRUE(w.cxTextEditProdukt->text().contains(QStringLiteral("Lagerware")));
        w.ButtonSpeichern->click();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(int(spalte(id, "PRODUCTID")), 3);
    EXPECT_DOUBLE_EQ(spalte(id, "RESULTING_AMOUNT"), 22) << "computed again for the product chosen";
}

// When a booking is edited its own old amount must not count in the stock it starts from.
// Otherwise changing 5 to 3 would give 15 + 3 = 18 instead of 13.
TEST_F(Buchungsdialog, EditingLeavesTheBookingItselfOut)
{
    const std::int32_t id = neu(P, [&](TFO_WarenbuchungNeuBearbeiten01 &w) {
        w.RichtungGeaendert(TFO_WarenbuchungNeuBearbeiten01::Zugang);
        menge(w, "5");
        w.ButtonSpeichern->click();
    });
    ASSERT_GT(id, 0);
    warenbuchungFenster() = [&](TFO_WarenbuchungNeuBearbeitenDM &d) {
        TFO_WarenbuchungNeuBearbeiten01 w(d);
        // Unlike a new booking, an edited one opens with its direction set and on the product
        // page.
        EXPECT_EQ(w.AktuelleRichtung(), TFO_WarenbuchungNeuBearbeiten01::Zugang);
        EXPECT_EQ(w.PageControlZuordnung->currentWidget(), w.TabSheetProduktauswahl);
        menge(w, "3");
        w.ButtonSpeichern->click();
        return w.result();
    };
    // The key returned is that of the edited row, so the booking was changed in place.
    EXPECT_EQ(WarenbuchungBearbeiten(trans.get(), id, P), id);
    EXPECT_DOUBLE_EQ(spalte(id, "RESULTING_AMOUNT"), 13) << "10 without the booking, plus 3";
}

// Typed by keys three times into the change quantity, then "Speichern" clicked: each booking books what the box shows, and the
// stock is the shown bookings summed; in a firm without quantity decimals 2,5 books 3.
TEST_F(Buchungsdialog, AQuantityWithMoreDecimalsBooksWhatTheBoxShows)
{
    // A reference to the program's own settings, so changes take effect in the dialog at once. The
    // number of places is kept in stellen and put back at the end.
    TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
    const int stellen = g.NachkommaStellenMengen;
    // The decimals of the firm, the text typed, what both boxes then show, and the amount booked.
    struct Fall
    {
        int stellen;
        const char *getippt, *angezeigt, *neuerBestand;
        double anzahl;
    };
    // 2,555 becomes 2,56, and three of them make 10 + 7.68 = 17,68. Booked unrounded, the sum
    // would be 17.665, and the stock would drift away from what was shown. Without decimals 2,5
    // becomes 3, and 10 + 9 = 19.
    const Fall faelle[] = {{2, "2,555", "2,56", "17,68", 2.56}, {0, "2,5", "3", "19", 3}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.getippt);
        g.NachkommaStellenMengen = f.stellen;
        // The display formats are derived from the number of places and have to be built anew
        // after it changes.
        g.FormateAktualisieren();
        // Removes the opening row of the fixture too, so the 10 are booked again on the next line.
        exec("delete from MOV_STOCK_RECORDS where ID > 0");
        buchen(P, 10);
        QStringList gezeigt;
        std::int32_t id = 0;
        // Three bookings in a row, because a small difference between the booked and the shown
        // quantity adds up.
        for (int i = 0; i < 3; ++i) {
            id = neu(P, [&](TFO_WarenbuchungNeuBearbeiten01 &w) {
                w.show();
                w.activateWindow();
                // Keys and focus reach the boxes reliably only in an active window.
                EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
                // The click goes near the left edge, at half height, where the round button itself
                // is drawn and not the empty space beside its label.
                QTest::mouseClick(w.RadioZugang, Qt::LeftButton, {}, QPoint(8, w.RadioZugang->height() / 2));
                w.cxTextEditMenge->setFocus();
                QTest::keyClicks(w.cxTextEditMenge, QLatin1String(f.getippt));
                // Straight from the quantity to "Speichern", as a person clicks it.
                QTest::mouseClick(w.ButtonSpeichern, Qt::LeftButton);
                // Read after the click, so these are the values as the boxes show them once the
                // booking is saved.
                gezeigt << w.cxTextEditMenge->text() + QLatin1Char('/') + w.cxTextEditNeuerBestand->text();
            });
            ASSERT_GT(id, 0) << gezeigt.join(QLatin1Char(' ')).toStdString()
                             << (dialoge->requests().isEmpty() ? std::string() : dialoge->last().text.toStdString());
            EXPECT_DOUBLE_EQ(spalte(id, "AMOUNT"), f.anzahl) << "booked as shown";
        }
        // Compares figures in the form in which the user sees them, with the number of places of
        // the current case.
        const auto menge = [&](double v) { return ferolt::format::formatFloat(g.AnzeigeFormatMengen, v).toStdString(); };
        EXPECT_EQ(gezeigt.last().toStdString(), std::string(f.angezeigt) + '/' + f.neuerBestand);
        EXPECT_EQ(menge(bestand()), f.neuerBestand) << "the stock is the shown bookings summed";
        EXPECT_EQ(menge(spalte(id, "RESULTING_AMOUNT")), f.neuerBestand);
        // The exact value behind the text: 10 + 3 × 2.56 = 17.68 in the first case, 10 + 3 × 3 =
        // 19 in the second.
        EXPECT_DOUBLE_EQ(spalte(id, "RESULTING_AMOUNT"), 10 + 3 * f.anzahl);
    }
    g.NachkommaStellenMengen = stellen;
    g.FormateAktualisieren();
}

// A box emptied by keys computes nothing: the booking keeps what the other box gave it.
TEST_F(Buchungsdialog, AnEmptiedBoxLeavesTheBooking)
{
    // The two boxes are named by pointers to members, as the window they belong to does not exist
    // yet when the table is built.
    struct Fall
    {
        const char *was;
        QLineEdit *TFO_WarenbuchungNeuBearbeiten01::*getippt, *TFO_WarenbuchungNeuBearbeiten01::*geleert;
        const char *text;
        double anzahl, ergebnis;
    };
    // A change of 3 gives 13. A new stock of 14 gives a change of 4. In both cases the emptied box
    // must not turn the booking into 0.
    const Fall faelle[] = {
        {"change 3, new stock emptied", &TFO_WarenbuchungNeuBearbeiten01::cxTextEditMenge,
         &TFO_WarenbuchungNeuBearbeiten01::cxTextEditNeuerBestand, "3", 3, 13},
        {"new stock 14, change emptied", &TFO_WarenbuchungNeuBearbeiten01::cxTextEditNeuerBestand,
         &TFO_WarenbuchungNeuBearbeiten01::cxTextEditMenge, "14", 4, 14},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const std::int32_t id = neu(P, [&](TFO_WarenbuchungNeuBearbeiten01 &w) {
            w.show();
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            QTest::mouseClick(w.RadioZugang, Qt::LeftButton, {}, QPoint(8, w.RadioZugang->height() / 2));
            // Applies the member pointers to the window that is now open.
            QLineEdit *getippt = w.*f.getippt, *geleert = w.*f.geleert;
            getippt->setFocus();
            QTest::keyClicks(getippt, QLatin1String(f.text));
            geleert->setFocus();
            // Selects the whole text and deletes it by keys, so the box sees the same events as
            // with a user, which setText would not produce.
            QTest::keyClick(geleert, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(geleert, Qt::Key_Delete);
            EXPECT_TRUE(geleert->text().isEmpty());
            QTest::mouseClick(w.ButtonSpeichern, Qt::LeftButton);
        });
        ASSERT_GT(id, 0) << (dialoge->requests().isEmpty() ? std::string() : dialoge->last().text.toStdString());
        EXPECT_DOUBLE_EQ(spalte(id, "AMOUNT"), f.anzahl);
        EXPECT_DOUBLE_EQ(spalte(id, "RESULTING_AMOUNT"), f.ergebnis);
        exec(QStringLiteral("delete from MOV_STOCK_RECORDS where ID = %1").arg(id));
    }
}

// The right is checked before the window opens. A refusal returns -2, the same as cancel, so the
// message is what tells the user the reason.
TEST_F(Buchungsdialog, WithoutTheRightNothingOpens)
{
    warenbuchungRechtPruefung() = [](const QString &recht) { return recht != QLatin1String("xWarenbuchungen_Neu"); };
    bool geoeffnet = false;
    // Would record a window that was opened in spite of the missing right.
    warenbuchungFenster() = [&](TFO_WarenbuchungNeuBearbeitenDM &) {
        geoeffnet = true;
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(WarenbuchungNeu(trans.get(), P), -2);
    EXPECT_FALSE(geoeffnet);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
    // Creating and editing have rights of their own; now the new booking would be allowed and
    // editing is refused.
    warenbuchungRechtPruefung() = [](const QString &recht) { return recht != QLatin1String("xWarenbuchungen_Bearbeiten"); };
    EXPECT_EQ(WarenbuchungBearbeiten(trans.get(), 1, P), -2);
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(dialoge->requests().size(), 2);
}

} // namespace

namespace {

// Several bookings in one list, each with a position of its own or none. The position must be set
// anew for each row and not carried over from the row before.
TEST_F(Warenbuchungen, EachBookingNamesItsOrderPositionAndNoneNamesNone)
{
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (7, 'E-7')");
    for (int pos : {1, 71})
        exec(QStringLiteral("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, OPEN_AMOUNT) "
                            "values (%1, 7, 0, 1, 10, 10)").arg(pos));
    TWarenbuchungen liste;
    // The quantity is the position plus 2, so each row can be recognised by its amount: 3 for
    // position 1, 73 for position 71, and 2 for the booking without a position.
    for (int pos : {1, 71, 0}) {
        TWarenbuchung b = wareneingang(pos + 2);
        b.BestellPosID = pos;
        liste << b;
    }
    ASSERT_EQ(WarenbuchungenSchreiben(trans.get(), liste, false, {}, tlsOffen), 0);
    for (int pos : {1, 71})
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT from MOV_STOCK_RECORDS where PURCHASEORDERPOSID = %1").arg(pos)).toDouble(), pos + 2)
            << pos;
    // Position 0 means none and is stored as null, although the row before it in the list had a
    // position.
    EXPECT_TRUE(wert("select PURCHASEORDERPOSID from MOV_STOCK_RECORDS where INSTANCE_TYPE = 7 and AMOUNT = 2").isNull());
    // Without a list only a purchase order's receipts are reset; another kind keeps them and succeeds.
    EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 2, true, {}), 0);
    EXPECT_EQ(zeilen("INSTANCE_TYPE = 7"), 3);
    // Each row's stock follows from the rows before it: 10, then +3, +73, +2.
    EXPECT_DOUBLE_EQ(wert("select RESULTING_AMOUNT from MOV_STOCK_RECORDS where INSTANCE_TYPE = 7 and AMOUNT = 2").toDouble(), 88);
}

// When a document is saved again, its own earlier booking must not count in the stock. Kind and
// position together choose the column to compare, so the same position number under another kind
// is not affected.
TEST_F(Warenbuchungen, TheStockLeavesOutTheBookingOfTheNamedPositionOfEachKind)
{
    exec("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (3, 'L-3')");
    exec("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (31, 3, 1, 1)");
    exec("insert into MOV_INVOICES (ID) values (5)");
    exec("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, PRODUCTID, AMOUNT) values (51, 5, 1, 2)");
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (7, 'E-7')");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, OPEN_AMOUNT) values (71, 7, 0, 1, 4, 4)");
    // A kind, the column that kind uses for its position, the position, and the amount booked for
    // it.
    struct Fall
    {
        int art;
        const char *spalte;
        int pos;
        double menge;
    };
    exec("insert into MOV_INVENTORIES (ID, INVENTORYNO, STORAGE_AREA_ID) values (5, 'I-5', 1)");
    for (int pos : {1, 2})
        exec(QStringLiteral("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, ACTUAL_AMOUNT, "
                            "DIFFERENCE_AMOUNT) values (%1, 5, 1, 1, 0, 0)").arg(pos));
    // An inventory's position 1 beside its position 2: only the one named is left out.
    const Fall faelle[] = {{2, "DELIVERYPOSID", 31, -1}, {3, "INVOICEPOSID", 51, -2}, {7, "PURCHASEORDERPOSID", 71, 4},
                           {10, "INVENTORYPOSID", 1, 5}, {10, "INVENTORYPOSID", 2, 6}};
    // The rows carry no INSTANCE_TYPE, so the row can be found by its position column alone.
    for (const Fall &f : faelle)
        exec(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, %1, AMOUNT, STOCK_RELEVANT) "
                            "values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 1, 1, %2, %3, -1)")
                 .arg(QLatin1String(f.spalte)).arg(f.pos).arg(f.menge));
    // 10 to begin with, -1, -2, +4, +5 and +6: 22 in all.
    EXPECT_DOUBLE_EQ(bestand(), 22);
    // The stock without one booking is 22 less its amount: 23 without the delivery of 1, 24
    // without the invoiced 2, and 16 without the inventory's 6.
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(ErmittleLagerbestand(trans.get(), 1, 1, f.pos, f.art, 0), 22 - f.menge) << f.spalte << " " << f.pos;
    // A kind without a position column leaves nothing out, nor does a kind without a position.
    EXPECT_DOUBLE_EQ(ErmittleLagerbestand(trans.get(), 1, 1, 51, 4, 0), 22);
    EXPECT_DOUBLE_EQ(ErmittleLagerbestand(trans.get(), 1, 1, 0, 7, 0), 22);
}

// Leaving out one row by its key, the first of the journal too; and counting up to a time.
TEST_F(Warenbuchungen, TheStockLeavesOutTheNamedRowAndEndsAtTheTimeLimit)
{
    // The time limit works on the edit time, so the opening row gets a fixed one that lies before
    // the others.
    exec("update MOV_STOCK_RECORDS set EDITDATE = '2026-12-01 08:00' where PRODUCTID = 1");
    // Each text holds the amount, the edit time and the stock flag, in the order of the last three
    // columns.
    for (const char *zeile : {"2, '2026-12-05 12:00', -1", "-3, '2026-12-09 18:00', -1", "4, '2026-12-02 00:00', 0"})
        exec(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, AMOUNT, EDITDATE, STOCK_RELEVANT) "
                            "values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 1, 1, %1)").arg(QLatin1String(zeile)));
    // 10 + 2 - 3; the 4 does not count for stock.
    ASSERT_DOUBLE_EQ(bestand(), 9);
    // Leaving out 10 gives -1, leaving out 2 gives 7, and leaving out -3 gives 12. The 4 was never
    // part of the 9, so leaving it out changes nothing.
    for (double menge : {10.0, 2.0, -3.0, 4.0}) {
        // The four amounts differ, so each of them finds exactly one row.
        const int id = wert(QStringLiteral("select ID from MOV_STOCK_RECORDS where PRODUCTID = 1 and AMOUNT = %1").arg(menge)).toInt();
        ASSERT_GT(id, 0) << menge;
        EXPECT_DOUBLE_EQ(ErmittleLagerbestand(trans.get(), P, 1, 0, -1, id), menge == 4 ? 9 : 9 - menge) << "without row " << id;
    }
    struct Grenze
    {
        QDateTime bis;
        double bestand;
    };
    // The limit is inclusive: at 11:59 the row of 12:00 is missing and the stock is 10, at 12:00
    // it counts and gives 12. Before the first row the stock is 0, and a late limit includes the
    // -3 as well.
    const Grenze grenzen[] = {{QDateTime(QDate(2026, 11, 30), QTime(0, 0)), 0},
                              {QDateTime(QDate(2026, 12, 1), QTime(8, 0)), 10},
                              {QDateTime(QDate(2026, 12, 5), QTime(11, 59)), 10},
                              {QDateTime(QDate(2026, 12, 5), QTime(12, 0)), 12},
                              {QDateTime(QDate(2026, 12, 31), QTime(0, 0)), 9}};
    for (const Grenze &g : grenzen)
        EXPECT_DOUBLE_EQ(ErmittleLagerbestand(trans.get(), P, 1, 0, -1, 0, g.bis), g.bestand) << g.bis.toString().toStdString();
}

// A list of receipts with one row another user holds: every row stays, nothing is reset.
TEST_F(Warenbuchungen, AListWithARowHeldElsewhereKeepsEveryRowOfIt)
{
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE) values (7, 'E-7', 30)");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, DELIVERY_AMOUNT, "
         "DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, PRODUCT_DESCRIPTION_L01) values (71, 7, 0, 1, 10, 10, 10, 0, -1, 'Ware')");
    TWarenbuchungen liste;
    // Two receipts of 5 on the same position: 10 + 5 + 5 makes the stock of 20 expected below.
    for (int id : {500, 501}) {
        exec(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, PURCHASEORDERPOSID, INSTANCE_TYPE, "
                            "INSTANCE_ID, AMOUNT, STOCK_RELEVANT) values (%1, 1, 1, 71, 7, 7, 5, -1)").arg(id));
        TWarenbuchung b = wareneingang(5);
        b.ID = id;
        liste << b;
    }
    // The second row of the list is held, so the first has already been deleted when the conflict
    // appears.
    Anderer fremd = andererHaelt(QStringLiteral("update MOV_STOCK_RECORDS set NOTES = 'x' where ID = 501"));
    dialoge->clear();
    EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, true, liste), 254);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "the caller reports the failure";
    // The test has rolled nothing back up to here. The routine therefore undoes its own partial
    // work, and the caller's other work in the transaction is kept.
    EXPECT_EQ(zeilen("ID in (500, 501)"), 2) << "the row deleted before the held one is back";
    EXPECT_DOUBLE_EQ(bestand(), 20);
    EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 0) << "not reset";
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 30);

    fremd.rollback();
    // The very same call succeeds as soon as the lock is gone.
    EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, true, liste), 0);
    EXPECT_EQ(zeilen("ID in (500, 501)"), 0);
    EXPECT_DOUBLE_EQ(bestand(), 10);
    // Both receipts come off the one position: 10 - 5 - 5 delivered, 0 + 5 + 5 open again.
    const QString wo = QStringLiteral(" from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71");
    EXPECT_DOUBLE_EQ(wert("select DELIVERY_AMOUNT" + wo).toDouble(), 0);
    EXPECT_DOUBLE_EQ(wert("select DELIVERY_INPUTAMOUNT" + wo).toDouble(), 0);
    EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT" + wo).toDouble(), 10);
    EXPECT_EQ(wert("select DELIVERY_COMPLETE" + wo).toInt(), 0);
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 10);
}

// Each writer's row, column by column: the workstation, who and when, what and where.
TEST_F(Warenbuchungen, EachWriterFillsEveryColumnOfItsRow)
{
    // The workstation number is a setting of the whole program; it is kept here and put back once
    // the three writers have run.
    const int platz = Global()->glInstallation->isID;
    // This number has to turn up in LOCATION of all three rows.
    Global()->glInstallation->isID = 4;
    // A second user, so that rows can show whether they carry the user at the workstation, 7, or
    // the one who recorded the document, 8.
    exec("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (8, 'Maier', 'maier', -3, 0)");
    exec("insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO, LABEL_L01) values (2, '2', 'Nebenlager')");
    const QDateTime von = QDateTime::currentDateTime().addSecs(-1);

    TWarenbuchung b = wareneingang(4);
    // This order is not inserted, so the receipt names no position. The target area is set to 2 to
    // differ from the source, which stays at 1.
    b.BestellPosID = 0;
    b.VorgangskettenID = 33;
    b.LagerortIDZiel = 2;
    b.BuchungsDatum = QDateTime(QDate(2026, 12, 3), QTime(9, 30));
    ASSERT_EQ(WarenbuchungenSchreiben(trans.get(), {b}, false, {}, tlsOffen), 0);

    exec("insert into MOV_INVENTORIES (ID, INVENTORYNO, STORAGE_AREA_ID) values (5, 'I-5', 2)");
    // Recorded by user 8 in storage area 2, unlike the receipt, so the row has to take both from
    // the position.
    exec("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, ACTUAL_AMOUNT, DIFFERENCE_AMOUNT, "
         "RECORDED_BY, RECORDED_AT, NOTES) values (52, 5, 2, 1, 8, -2, 8, '2026-12-15 09:00', 'Bruch')");
    ASSERT_EQ(InventurdifferenzenBuchen(trans.get(), 5), 0);

    exec("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (3, 'L-3')");
    // Insert and edit have different users and times, so a swap between them would be noticed.
    exec("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, "
         "INSTANCECHAIN_ID) values (31, 3, 1, 5, 8, '2026-12-01 10:00', 7, '2026-12-02 11:00', 44)");
    ASSERT_EQ(WarenbuchungenZuLieferscheinSchreiben(trans.get(), 3), 0);
    const QDateTime bis = QDateTime::currentDateTime().addSecs(1);
    // Put back before the checks, since a failing ASSERT leaves the test at once.
    Global()->glInstallation->isID = platz;

    // An empty QVariant is the marker: the loop below does not compare it with a value but checks
    // that the time lies between von and bis.
    const QVariant jetzt; // stands for a time between the calls
    const auto zeit = [](int tag, int stunde) { return QVariant(QDateTime(QDate(2026, 12, tag), QTime(stunde, 0))); };
    struct Spalte
    {
        const char *name;
        QVariant wert;
    };
    struct Zeile
    {
        const char *was, *wo;
        QList<Spalte> spalten;
    };
    // The writers take who and when from different places. A receipt uses the workstation's user
    // and the current time, an inventory difference the person who recorded it and the current
    // time, a delivery note the users and times of its position. The inventory's resulting 8 is
    // the counted quantity, not 14 - 2 = 12.
    const Zeile reihen[] = {
        {"receipt", "INSTANCE_TYPE = 7",
         {{"LOCATION", 4}, {"INSERTUSER", 7}, {"EDITUSER", 7}, {"INSERTDATE", jetzt}, {"EDITDATE", jetzt}, {"PRODUCTID", 1},
          {"RECORD_DATE", QDateTime(QDate(2026, 12, 3), QTime(9, 30))}, {"RECORD_TYPE", 3}, {"STORAGE_AREA_ID_SOURCE", 1},
          {"STORAGE_AREA_ID_TARGET", 2}, {"INSTANCECHAIN_ID", 33}, {"INSTANCE_ID", 7}, {"AMOUNT", 4}, {"RESULTING_AMOUNT", 14},
          {"STOCK_RELEVANT", -1}}},
        {"inventory difference", "INSTANCE_TYPE = 10",
         {{"LOCATION", 4}, {"INSERTUSER", 8}, {"EDITUSER", 8}, {"INSERTDATE", jetzt}, {"EDITDATE", jetzt}, {"PRODUCTID", 1},
          {"RECORD_DATE", zeit(15, 9)}, {"RECORD_TYPE", 1}, {"STORAGE_AREA_ID_SOURCE", 2}, {"STORAGE_AREA_ID_TARGET", 2},
          {"INVENTORYPOSID", 52}, {"INSTANCE_ID", 5}, {"AMOUNT", -2}, {"RESULTING_AMOUNT", 8}, {"NOTES", QStringLiteral("Bruch")},
          {"STOCK_RELEVANT", -1}}},
        {"delivery note", "INSTANCE_TYPE = 2",
         {{"LOCATION", 4}, {"INSERTUSER", 8}, {"EDITUSER", 7}, {"INSERTDATE", zeit(1, 10)}, {"EDITDATE", zeit(2, 11)}, {"PRODUCTID", 1},
          {"RECORD_DATE", zeit(1, 10)}, {"RECORD_TYPE", 4}, {"STORAGE_AREA_ID_SOURCE", 1}, {"STORAGE_AREA_ID_TARGET", 1},
          {"DELIVERYPOSID", 31}, {"INSTANCECHAIN_ID", 44}, {"INSTANCE_ID", 3}, {"AMOUNT", -5}, {"STOCK_RELEVANT", -1}}},
    };
    for (const Zeile &z : reihen) {
        SCOPED_TRACE(z.was);
        // The condition has to match a single row, because the reads below would otherwise mix
        // several.
        ASSERT_EQ(zeilen(QLatin1String(z.wo)), 1);
        for (const Spalte &sp : z.spalten) {
            const QVariant ist = wert(QStringLiteral("select %1 from MOV_STOCK_RECORDS where %2").arg(QLatin1String(sp.name), QLatin1String(z.wo)));
            // The type of the expected value decides how it is compared: none means the time
            // window, then date, text, and numbers as double for integer and decimal columns
            // alike.
            if (!sp.wert.isValid()) {
                const QDateTime t = ist.toDateTime();
                EXPECT_TRUE(t >= von && t <= bis) << sp.name << " " << t.toString().toStdString();
            } else if (sp.wert.typeId() == QMetaType::QDateTime) {
                EXPECT_EQ(ist.toDateTime(), sp.wert.toDateTime()) << sp.name;
            } else if (sp.wert.typeId() == QMetaType::QString) {
                EXPECT_EQ(ist.toString(), sp.wert.toString()) << sp.name;
            } else {
                EXPECT_DOUBLE_EQ(ist.toDouble(), sp.wert.toDouble()) << sp.name;
            }
        }
    }
}

// Resetting a receipt of no position leaves a complete order's state and date as they are.
TEST_F(Warenbuchungen, ResettingAFreeReceiptLeavesACompleteOrderAsItIs)
{
    // A complete order, and beside it a receipt of 2 that names the order but none of its
    // positions.
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE, DELIVERY_DATE) "
         "values (7, 'E-7', 30, '2026-12-01 10:00')");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, DELIVERY_AMOUNT, OPEN_AMOUNT, "
         "DELIVERY_COMPLETE, PRODUCT_DESCRIPTION_L01) values (71, 7, 0, 1, 10, 10, 0, -1, 'Ware')");
    exec("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, INSTANCE_ID, AMOUNT, STOCK_RELEVANT) "
         "values (502, 1, 1, 7, 7, 2, -1)");
    TWarenbuchung b = wareneingang(2);
    b.ID = 502;
    // 0 tells the reset that there is no position to give the quantity back to.
    b.BestellPosID = 0;
    // The flag asks for the positions to be reset, but this receipt has none. The row still goes,
    // and the state is not derived anew.
    EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, true, {b}), 0);
    EXPECT_EQ(zeilen("ID = 502"), 0);
    // 12 less the free 2. The 10 delivered on position 71 are not touched.
    EXPECT_DOUBLE_EQ(bestand(), 10);
    EXPECT_DOUBLE_EQ(wert("select DELIVERY_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 10);
    EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 0);
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 30);
    EXPECT_EQ(wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 7").toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
}

// Customer orders hold stock: what they ordered and was not yet delivered is reserved, the rest available.
TEST_F(Warenbuchungen, WhatCustomerOrdersHoldIsReservedAndNotAvailable)
{
    exec("insert into MOV_INSTANCECHAINS (ID) values (1)");
    exec("insert into MOV_ORDERS (ID) values (1)");
    // Order and delivery belong together through the instance chain 1, which both rows carry. The
    // delivery is matched to the order by it, as the stock row names no order position.
    exec("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, PRODUCTID, POSTYPE, AMOUNT) values (1, 1, 1, 1, 0, 8)");
    exec("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, AMOUNT, INSTANCE_TYPE, INSTANCECHAIN_ID, STOCK_RELEVANT) "
         "values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 1, 1, -5, 2, 1, -1)");
    // 10 - 5 in stock, 5 of the order delivered.
    struct Fall
    {
        double bestellt, reserviert, verfuegbar;
    };
    // 8 ordered less 5 delivered reserves 3 and leaves 5 - 3 = 2 available. With 5 ordered nothing
    // is reserved. With 4 ordered the excess delivery of 1 does not become a reservation of -1,
    // which would make 6 available out of 5.
    for (const Fall &f : {Fall{8, 3, 2}, Fall{5, 0, 5}, Fall{4, 0, 5}}) {
        exec(QStringLiteral("update MOV_ORDERS_POSITIONS set AMOUNT = %1 where ID = 1").arg(f.bestellt));
        TBestandsInformationen i;
        EXPECT_EQ(HoleBestandsInformationen(trans.get(), P, i), 0);
        EXPECT_DOUBLE_EQ(i.GesamtAufLager, 5) << f.bestellt;
        EXPECT_DOUBLE_EQ(i.GesamtReserviert, f.reserviert) << f.bestellt;
        EXPECT_DOUBLE_EQ(i.GesamtVerfuegbar, f.verfuegbar) << f.bestellt;
    }
    // Nothing delivered yet: the whole order of 4 is reserved.
    exec("delete from MOV_STOCK_RECORDS where INSTANCE_TYPE = 2");
    TBestandsInformationen i;
    HoleBestandsInformationen(trans.get(), P, i);
    EXPECT_DOUBLE_EQ(i.GesamtAufLager, 10);
    EXPECT_DOUBLE_EQ(i.GesamtReserviert, 4);
    // 10 in stock less the 4 reserved.
    EXPECT_DOUBLE_EQ(i.GesamtVerfuegbar, 6);
}

// Asked for many products at once, beyond the engine's limit of a list and at it, each product gets
// its own figures, the same as asked for alone, and one without rows zeros.
TEST_F(Warenbuchungen, TheFiguresOfManyProductsAtOnce)
{
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PRODUCTID, POSTYPE, AMOUNT, OPEN_AMOUNT) values (1, 1, 0, 6, 6)");
    TBestandsInformationen allein;
    // The figures of the single query serve as the yardstick for the query over many products.
    HoleBestandsInformationen(trans.get(), P, allein);
    EXPECT_DOUBLE_EQ(allein.GesamtAufLager, 10);
    EXPECT_DOUBLE_EQ(allein.GesamtBestellt, 6);
    // The sizes lie just below, at and just above a round thousand, and at twice that, where an
    // error in splitting the list would lose or repeat a product.
    for (const int n : {999, 1000, 1001, 2000}) {
        SCOPED_TRACE(n);
        QList<std::int32_t> ids;
        // Fills the list with numbers that no product has. The real product is appended last, so
        // it lands at the very end of the list, where a missing last part would be noticed.
        for (int i = 1; ids.size() < n - 1; ++i)
            ids << 100000 + i;
        ids << P;
        QHash<std::int32_t, TBestandsInformationen> infos;
        EXPECT_EQ(HoleBestandsInformationen(trans.get(), ids, infos), 0);
        // Numbers without any rows get an entry as well, so a caller can rely on finding what it
        // asked for.
        EXPECT_EQ(infos.size(), n);
        const TBestandsInformationen p = infos.value(P);
        EXPECT_DOUBLE_EQ(p.GesamtAufLager, allein.GesamtAufLager);
        EXPECT_DOUBLE_EQ(p.GesamtBestellt, allein.GesamtBestellt);
        EXPECT_DOUBLE_EQ(p.GesamtReserviert, allein.GesamtReserviert);
        EXPECT_DOUBLE_EQ(p.GesamtVerfuegbar, allein.GesamtVerfuegbar);
        EXPECT_DOUBLE_EQ(infos.value(100001).GesamtAufLager, 0);
    }
}

// Without the positions only the rows go: the order's positions and state stay as they are.
TEST_F(Warenbuchungen, ResettingWithoutThePositionsRemovesTheRowsOnly)
{
    // Order and position are complete from the start. Both rounds check that this does not change.
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE) values (7, 'E-7', 30)");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, DELIVERY_AMOUNT, OPEN_AMOUNT, "
         "DELIVERY_COMPLETE, PRODUCT_DESCRIPTION_L01) values (71, 7, 0, 1, 10, 10, 0, -1, 'Ware')");
    TWarenbuchung b = wareneingang(10);
    b.ID = 500;
    for (const bool liste : {true, false}) {
        SCOPED_TRACE(liste ? "the rows named" : "all rows of the order");
        // The row is inserted again in each round, as the round before has deleted it.
        exec("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, PURCHASEORDERPOSID, INSTANCE_TYPE, INSTANCE_ID, "
             "AMOUNT, STOCK_RELEVANT) values (500, 1, 1, 71, 7, 7, 10, -1)");
        // The flag is false here: the position keeps its 10 delivered and the order its state,
        // although the stock falls back from 20 to 10.
        EXPECT_EQ(WareneingangZuruecksetzen(trans.get(), 7, 7, false, liste ? TWarenbuchungen{b} : TWarenbuchungen{}), 0);
        EXPECT_EQ(zeilen("ID = 500"), 0);
        EXPECT_DOUBLE_EQ(bestand(), 10);
        EXPECT_DOUBLE_EQ(wert("select DELIVERY_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 10);
        EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 0);
        EXPECT_EQ(wert("select DELIVERY_COMPLETE from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toInt(), -1);
        EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 30);
    }
}

} // namespace
