#include "AlteVersionenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"

#include <QLabel>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Updates2025Test : public AlteVersionTest
{
protected:
    // The rows the conversions of 2.0.2.5 and 2.0.2.6 read, at 2.0.1.4.
    void auftragsdaten()
    {
        // Purchase positions 201 to 204 are all stored as fully delivered and differ in the insert
        // date and in whether a stock record exists; only 203 has one. Order positions 301 and 302
        // have a delivery note but no delivery figures of their own, while 303 has some already.
        // Input amounts are twice the amounts for 301 and 302, so a mix-up of the two columns
        // would show.
        sql({
            "insert into BAS_PRODUCTS (ID, PRODUCTNO, IS_SALEPRODUCT) values (7, 'P-7', -1)",
            // prices: empty ones go, a gross price or a system row stays
            "insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICE_NET, PRICE_GROSS) values (101, 2, 7, 0, null)",
            "insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRODUCTID, PRICEID) values (101, 7, 101)",
            "insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICE_NET, PRICE_GROSS) values (102, 2, 7, 0, 5)",
            "insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICE_NET, PRICE_GROSS) values (103, 1, 7, null, null)",
            "insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICE_NET, PRICE_GROSS) values (-3, 0, 7, 0, null)",
            // purchase orders: delivered without a goods receipt after the stock keeping came
            "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (1, 'BE-1')",
            "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, INSERTDATE, PURCHASE_ORDERID, PRODUCTID, AMOUNT, DELIVERY_DATE, "
            "DELIVERY_INPUTAMOUNT, DELIVERY_AMOUNT, DELIVERY_COMPLETE, OPEN_AMOUNT) values (201, '2015-06-01 09:00', 1, 7, 5, "
            "'2015-06-03', 5, 5, -1, 0)",
            "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, INSERTDATE, PURCHASE_ORDERID, PRODUCTID, AMOUNT, DELIVERY_DATE, "
            "DELIVERY_INPUTAMOUNT, DELIVERY_AMOUNT, DELIVERY_COMPLETE, OPEN_AMOUNT) values (202, '2014-02-01 09:00', 1, 7, 5, "
            "'2014-02-03', 5, 5, -1, 0)",
            "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, INSERTDATE, PURCHASE_ORDERID, PRODUCTID, AMOUNT, DELIVERY_DATE, "
            "DELIVERY_INPUTAMOUNT, DELIVERY_AMOUNT, DELIVERY_COMPLETE, OPEN_AMOUNT) values (203, '2015-06-01 09:00', 1, 7, 5, "
            "'2015-06-03', 5, 5, -1, 0)",
            "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, INSERTDATE, PURCHASE_ORDERID, PRODUCTID, AMOUNT, DELIVERY_DATE, "
            "DELIVERY_INPUTAMOUNT, DELIVERY_AMOUNT, DELIVERY_COMPLETE, OPEN_AMOUNT) values (204, '2014-03-18 00:30', 1, 7, 5, "
            "'2014-03-20', 5, 5, -1, 0)",
            "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, PURCHASEORDERPOSID, INSTANCE_TYPE, "
            "AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, EDITDATE) values (801, 7, 1, 1, 203, 7, 5, 5, -1, '2015-06-03')",
            // orders delivered by a note whose positions carry the link, but not their delivery data
            "insert into MOV_ORDERS (ID, ORDERNO, ORDER_DELIVERYSTATE) values (1, 'AU-10001', 10)",
            "insert into MOV_ORDERS (ID, ORDERNO, ORDER_DELIVERYSTATE) values (2, 'AU-10002', 10)",
            "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (301, 1, 'AU-10001', "
            "1, 7, 10, 20)",
            "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT, DELIVERY_AMOUNT) values "
            "(302, 1, 'AU-10001', 2, 7, 3, 6, 0)",
            "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT, DELIVERY_AMOUNT, "
            "DELIVERY_INPUTAMOUNT, DELIVERY_DATE, OPEN_AMOUNT, DELIVERY_COMPLETE, DELIVERY_ADDRESSID) values (303, 2, 'AU-10002', 1, 7, "
            "9, 9, 2, 2, '2015-01-05 08:00', 7, 0, 77)",
            "insert into MOV_DELIVERIES (ID, DELIVERYNO, ADDRESSID) values (1, 'LI-1', 12)",
            "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERPOSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values "
            "(401, '2015-02-12 10:30', 1, 301, 7, 4, 8)",
            "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERPOSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values "
            "(402, '2015-02-13 11:00', 1, 302, 7, 5, 10)",
            "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERPOSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values "
            "(403, '2015-02-14 12:00', 1, 303, 7, 1, 1)",
        });
    }

};

// The expected strings for the purchase order positions list their values in exactly this order of
// columns.
const char *const Positionsspalten = "DELIVERY_DATE, DELIVERY_INPUTAMOUNT, DELIVERY_AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE";

} // namespace

TEST_F(Updates2025Test, Step2025AloneCreatesTheStagingTablesWithTheirCaptionsAndDefaults)
{
    auf("2.0.1.4");
    EXPECT_EQ(version(), QStringLiteral("2.0.1.4"));
    EXPECT_EQ(zahl(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME starting with 'SYS_IMPORT_'")), 0);
    EXPECT_EQ(zahl(QStringLiteral("RDB$RELATION_FIELDS"), QStringLiteral("where RDB$FIELD_NAME = 'IMPORTED'")), 0);
    // This contact is older than the step, which makes it the sample for what existing rows get in
    // the new column IMPORTED.
    sql({"insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (50, 1, 'K-50', 'Alt')"});

    ASSERT_EQ(schritt("2.0.2.5"), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.5"));
    EXPECT_EQ(marken, (QStringList{"2.0.2.5 1/3", "2.0.2.5 2/3", "2.0.2.5 3/3"}));
    EXPECT_EQ(spaltenVon("SYS_IMPORT_CONTACTS"), 196);
    EXPECT_EQ(spaltenVon("SYS_IMPORT_PERSONS"), 37);
    EXPECT_EQ(spaltenVon("SYS_IMPORT_ADDRESSES"), 24);
    EXPECT_EQ(spaltenVon("SYS_IMPORT_PRODUCTS"), 185);
    EXPECT_EQ(spaltenVon("SYS_IMPORT_PRICES"), 21);
    // The number follows from the tables above: 196 + 37 + 24 + 185 + 21 = 463 columns, less the
    // ID column of each of the five tables, gives 458 captions. A column added to an import table
    // needs a caption too, or the two numbers drift apart.
    EXPECT_EQ(zahl(QStringLiteral("SYS_FIELD_ALIASES")), 458);
    EXPECT_EQ(zahl(QStringLiteral("SYS_FIELD_ALIASES"), QStringLiteral("where LANGUAGE <> 1 or FIELD_NAME = 'ID'")), 0);
    EXPECT_EQ(text("select FIELD_ALIAS from SYS_FIELD_ALIASES where TABLE_NAME = 'SYS_IMPORT_CONTACTS' and FIELD_NAME = 'IMPORT_STATE'"),
              QStringLiteral("Status"));
    EXPECT_EQ(text("select NOTES from SYS_FIELD_ALIASES where TABLE_NAME = 'SYS_IMPORT_CONTACTS' and FIELD_NAME = 'CONTACTTYPE'"),
              QStringLiteral("1=Kunde; 2=Lieferant; 3=Interessent; 4=allgemeiner Kontakt"));
    EXPECT_EQ(text("select FIELD_ALIAS from SYS_FIELD_ALIASES where TABLE_NAME = 'SYS_IMPORT_PRICES' and FIELD_NAME = 'CONTACTID'"),
              QStringLiteral("Lieferanten-ID"));
    EXPECT_EQ(zahl(QStringLiteral("SYS_FIELD_ALIASES"), QStringLiteral("where FIELD_ALIAS containing '|' or NOTES containing '|'")), 0);
    // existing rows are no imported ones; what an import leaves out has its default
    EXPECT_EQ(wert("select IMPORTED from BAS_CONTACTS where ID = 50").toInt(), 0);
    // Both inserts leave out the columns read next, so the values come from the defaults: 1 for
    // responsibility and address kind, 3 for the address format and 0 for IMPORTED.
    sql({"insert into BAS_CONTACT_PERSONS (ID, CONTACTID, NAME1) values (9001, 50, 'Neu')",
         "insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, STREET) values (9001, 50, 'Weg 1')"});
    EXPECT_EQ(wert("select RESPONSIBILITY from BAS_CONTACT_PERSONS where ID = 9001").toInt(), 1);
    EXPECT_EQ(wert("select ADDRESS_KIND from BAS_CONTACT_ADDRESSES where ID = 9001").toInt(), 1);
    EXPECT_EQ(wert("select ADDRESSFORMATID from BAS_CONTACT_ADDRESSES where ID = 9001").toInt(), 3);
    EXPECT_EQ(wert("select IMPORTED from BAS_CONTACT_PERSONS where ID = 9001").toInt(), 0);
    // Looks up the place of an output column of the procedure; parameter type 1 stands for output
    // in Firebird's system tables. A name that is not found gives 0, as toInt() turns null into 0.
    const auto ausgabe = [&](const char *p) {
        return wert(QStringLiteral("select RDB$PARAMETER_NUMBER from RDB$PROCEDURE_PARAMETERS where RDB$PROCEDURE_NAME = "
                                   "'SP_PRODUCTS_STOCKINFO_OVERALL' and RDB$PARAMETER_TYPE = 1 and RDB$PARAMETER_NAME = '%1'")
                        .arg(QLatin1String(p)))
            .toInt();
    };
    // The order of the output columns is part of the check: IMPORTED has to follow directly after
    // VALUATION_PRICE_SALE. If it were missing, 0 could not equal the other number plus 1.
    EXPECT_EQ(ausgabe("IMPORTED"), ausgabe("VALUATION_PRICE_SALE") + 1);

    // 2.0.2.7 puts the suppliers' product numbers at the end of their price blocks.
    ASSERT_EQ(schritt("2.0.2.6"), 0);
    ASSERT_EQ(schritt("2.0.2.7"), 0);
    // One product number for each of the five price blocks makes 185 + 5 = 190 columns.
    EXPECT_EQ(spaltenVon("SYS_IMPORT_PRODUCTS"), 190);
    // The new column closes its block, so the places lie 11 apart: 51, 62, 73, 84 and 95.
    // RDB$FIELD_POSITION counts from 0, hence the + 1 before the comparison.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(wert(QStringLiteral("select RDB$FIELD_POSITION from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'SYS_IMPORT_PRODUCTS' "
                                      "and RDB$FIELD_NAME = 'PURCHASECONDITION_PRODUCTNO_0%1'")
                           .arg(n))
                      .toInt() +
                      1,
                  51 + 11 * (n - 1))
            << n;
    // The five new columns bring five captions, 458 + 5 = 463.
    EXPECT_EQ(zahl(QStringLiteral("SYS_FIELD_ALIASES")), 463);
    EXPECT_EQ(text("select FIELD_ALIAS from SYS_FIELD_ALIASES where TABLE_NAME = 'SYS_IMPORT_PRICES' and FIELD_NAME = 'CONTACTID'"),
              QStringLiteral("Lieferanten-ID|Kunden-ID"));
    EXPECT_EQ(text("select FIELD_ALIAS from SYS_FIELD_ALIASES where TABLE_NAME = 'SYS_IMPORT_PRICES' and FIELD_NAME = 'CONTACTNO'"),
              QStringLiteral("Lieferanten-Nr.|Kunden-Nr."));
    EXPECT_EQ(text("select FIELD_ALIAS from SYS_FIELD_ALIASES where TABLE_NAME = 'SYS_IMPORT_PRODUCTS' and FIELD_NAME = "
                   "'PURCHASECONDITION_PRODUCTNO_04'"),
              QStringLiteral("Produkt-Nr. des Lieferanten 4"));
}

TEST_F(Updates2025Test, Step2025DeletesEmptyPricesAndRepairsDeliveryData)
{
    auf("2.0.1.4");
    auftragsdaten();
    ASSERT_EQ(schritt("2.0.2.5"), 0);

    // prices
    EXPECT_EQ(zahl(QStringLiteral("BAS_PRODUCTS_PRICES"), QStringLiteral("where ID in (101, 103)")), 0);
    // The calculation row of price 101 has to go with its price, or it would point to a price that
    // no longer exists.
    EXPECT_EQ(zahl(QStringLiteral("BAS_PRODUCT_PRICE_CALCULATIONS"), QStringLiteral("where ID = 101")), 0);
    // Price 102 has a net price of 0 but a gross price of 5 and so is not empty. Row -3 is empty
    // like 101, yet it stays because it is a system row with a negative ID.
    EXPECT_EQ(zahl(QStringLiteral("BAS_PRODUCTS_PRICES"), QStringLiteral("where ID in (102, -3)")), 2);

    // purchase orders: (position, delivery date, input amount, amount, open, complete)
    const QList<std::pair<int, const char *>> bestellungen = {
        {201, "-|0|0|5|0"},
        {202, "2014-02-03 00:00|5|5|0|-1"},
        {203, "2015-06-03 00:00|5|5|0|-1"},
        {204, "-|0|0|5|0"},
    };
    // 201 and 204 lose their delivery, since no goods receipt belongs to it, and are open again
    // with 5. 203 keeps it thanks to stock record 801, and 202 because it is older than the stock
    // keeping. The dates of 202 and 204 put the border after 2014-02-01 09:00 and no later than
    // 2014-03-18 00:30.
    for (const auto &[id, erwartet] : bestellungen)
        EXPECT_EQ(zeile(inst, QStringLiteral("MOV_PURCHASE_ORDERS_POSITIONS"), id, Positionsspalten), QLatin1String(erwartet))
            << id;

    // orders: no more delivered than ordered, the rest open
    const QList<std::pair<int, const char *>> auftraege = {
        {301, "2015-02-12 10:30|8|4|6|0|12"},
        {302, "2015-02-13 11:00|6|3|0|-1|12"},
        {303, "2015-01-05 08:00|2|2|7|0|77"},
    };
    // 301 takes 4 of 10 from its note, which leaves 6 open. 302 was sent 5 but ordered 3, so
    // delivered is held at 3 (input amount 6, not 10) and nothing is open. 303 had figures of its
    // own and keeps them, with address 77 and not the note's 12.
    for (const auto &[id, erwartet] : auftraege)
        EXPECT_EQ(zeile(inst, QStringLiteral("MOV_ORDERS_POSITIONS"), id,
                        "DELIVERY_DATE, DELIVERY_INPUTAMOUNT, DELIVERY_AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, DELIVERY_ADDRESSID"),
                  QLatin1String(erwartet))
            << id;
    // The order goes to state 30 although position 301 still has 6 open, so 30 here does not mean
    // that nothing is left. Its date is the later one of its two positions.
    EXPECT_EQ(zeile(inst, QStringLiteral("MOV_ORDERS"), 1, "ORDER_DELIVERYSTATE, DELIVERY_DATE"),
              QStringLiteral("30|2015-02-13 11:00"));
    // Position 303 needed no repair, so its order is not touched either: state 10 and no date.
    EXPECT_EQ(zeile(inst, QStringLiteral("MOV_ORDERS"), 2, "ORDER_DELIVERYSTATE, DELIVERY_DATE"), QStringLiteral("10|-"));
}

TEST_F(Updates2025Test, Step2026LinksDeliveryPositionsToTheirOrderPositions)
{
    auf("2.0.2.5");
    // Delivery positions 501 to 506 carry an order number, a position number and a product but no
    // usable link, and each tries one rule of the match. Order positions 311 and 312 are equal in
    // all three, so 501 has two candidates. 320 orders 8 where 5 were delivered, 330 already has a
    // delivered amount, 340 has product 0 and 350 has a date without an amount.
    sql({
        "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (7, 'P-7')",
        "insert into MOV_ORDERS (ID, ORDERNO) values (1, 'AU-20001')",
        "insert into MOV_ORDERS (ID, ORDERNO) values (2, 'AU-20002')",
        "insert into MOV_ORDERS (ID, ORDERNO) values (3, 'AU-20003')",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (310, 1, 'AU-20001', 1, 7, "
        "5, 5)",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (311, 1, 'AU-20001', 2, 7, "
        "5, 5)",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (312, 1, 'AU-20001', 2, 7, "
        "5, 5)",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (320, 2, 'AU-20002', 1, 7, "
        "8, 8)",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT, DELIVERY_AMOUNT, DELIVERY_DATE) "
        "values (330, 3, 'AU-20003', 1, 7, 5, 5, 1, '2015-03-01')",
        // a delivery date without a delivered amount is no delivery
        "insert into MOV_ORDERS (ID, ORDERNO) values (4, 'AU-20004')",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT, DELIVERY_AMOUNT, DELIVERY_DATE) "
        "values (350, 4, 'AU-20004', 1, 7, 5, 5, 0, '2015-03-01')",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (340, 3, 'AU-20003', 2, 0, "
        "5, 5)",
        "insert into MOV_DELIVERIES (ID, DELIVERYNO, ADDRESSID) values (1, 'LI-1', 12)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (501, "
        "'2015-03-02 09:00', 1, 'AU-20001', 2, 7, 5, 5)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (502, "
        "'2015-03-02 09:00', 1, 'AU-20002', 1, 7, 5, 5)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (503, "
        "'2015-03-02 09:00', 1, 'AU-20003', 1, 7, 5, 5)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (504, "
        "'2015-03-02 09:00', 1, 'AU-20003', 2, 0, 5, 5)",
        // the key on the link takes a 0 only with an order position 0
        "insert into MOV_ORDERS_POSITIONS (ID) values (0)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT, ORDERPOSID) "
        "values (505, '2015-03-02 09:00', 1, 'AU-20001', 1, 7, 5, 5, 0)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (506, "
        "'2015-03-02 09:00', 1, 'AU-20004', 1, 7, 5, 5)",
    });
    ASSERT_EQ(schritt("2.0.2.6"), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.6"));
    // the lowest order position of that number, position and product, then its delivery data
    EXPECT_EQ(wert("select ORDERPOSID from MOV_DELIVERIES_POSITIONS where ID = 501").toInt(), 311);
    // The link alone is not the whole repair: the order position also takes the date and amount of
    // the delivery position and the address 12 of its note. With 5 of 5 delivered it is complete.
    EXPECT_EQ(zeile(inst, QStringLiteral("MOV_ORDERS_POSITIONS"), 311,
                    "DELIVERY_DATE, DELIVERY_AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, DELIVERY_ADDRESSID"),
              QStringLiteral("2015-03-02 09:00|5|0|-1|12"));
    // The twin with the higher ID stays untouched, so one delivery is not counted for two order
    // positions.
    EXPECT_EQ(zeile(inst, QStringLiteral("MOV_ORDERS_POSITIONS"), 312, "DELIVERY_DATE, DELIVERY_AMOUNT"), QStringLiteral("-|-"));
    // State 30 is set although position 312 of the same order has no delivery.
    EXPECT_EQ(wert("select ORDER_DELIVERYSTATE from MOV_ORDERS where ID = 1").toInt(), 30);
    // more ordered than delivered, delivered already, no product: no link
    for (int id : {502, 503, 504})
        EXPECT_TRUE(wert(QStringLiteral("select ORDERPOSID from MOV_DELIVERIES_POSITIONS where ID = %1").arg(id)).isNull()) << id;
    // a link of 0 counts as none
    EXPECT_EQ(wert("select ORDERPOSID from MOV_DELIVERIES_POSITIONS where ID = 505").toInt(), 310);
    // Delivery position 503 found no link, so the stored 1 stays and the open amount is still
    // null.
    EXPECT_EQ(zeile(inst, QStringLiteral("MOV_ORDERS_POSITIONS"), 330, "DELIVERY_AMOUNT, OPEN_AMOUNT"), QStringLiteral("1|-"));
    // Position 350 has a delivery date but 0 delivered, so it still counts as undelivered and
    // takes the link.
    EXPECT_EQ(wert("select ORDERPOSID from MOV_DELIVERIES_POSITIONS where ID = 506").toInt(), 350);
}

TEST_F(Updates2025Test, Step2028CompletesTheHistoryAndCorrectsTheResultingStockOfDeliveries)
{
    auf("2.0.2.7");
    // The planted resulting amounts are partly right and partly wrong: 902 says 20 where 20 - 5 =
    // 15 is due, and 909 says 0 where 3 - 1 = 2 is due. The others are already consistent and have
    // to stay. 903 and 904 share one second and are inserted in reverse, so the order of insertion
    // must not matter.
    sql({
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (8, 'P-8', -1)",
        "insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICE_NET, PROFIT) values (111, 1, 8, 10, 3)",
        "insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICE_NET, PROFIT) values (112, 2, 8, 20, 4)",
        // history of invoice 7 and of offer 1
        "insert into MOV_INSTANCES_HISTORY (ID, INSTANCE_TYPE, INSTANCEID, INSTANCENO) values (1, 3, 7, 'RE-40007')",
        "insert into MOV_INSTANCES_HISTORY (ID, INSTANCE_TYPE, INSTANCEID, INSTANCENO) values (2, 3, 7, null)",
        "insert into MOV_INSTANCES_HISTORY (ID, INSTANCE_TYPE, INSTANCEID, INSTANCENO) values (3, 3, 7, 'RE-40007')",
        "insert into MOV_INSTANCES_HISTORY (ID, INSTANCE_TYPE, INSTANCEID, INSTANCENO) values (4, 0, 1, 'AN-1')",
        "insert into MOV_INSTANCES_HISTORY (ID, INSTANCE_TYPE, INSTANCEID, INSTANCENO) values (5, 0, 1, 'AN-2')",
        "insert into MOV_INSTANCES_HISTORY (ID, INSTANCE_TYPE, INSTANCEID, INSTANCENO) values (6, 0, 1, '')",
        "insert into MOV_INSTANCES_HISTORY (ID, INSTANCE_TYPE, INSTANCEID, INSTANCENO) values (7, 3, 8, '')",
        // a note of four stock-kept positions
        "insert into MOV_DELIVERIES (ID, DELIVERYNO) values (1, 'LI-1')",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (701, 1, 8, 5)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (702, 1, 8, 2)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (703, 1, 8, 3)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (704, 1, 8, 4)",
        // goods receipt 20, a delivery of 5 stored with 20, two positions saved in one second right
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (901, 8, 1, 7, 20, 20, -1, '2015-05-01 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (902, 8, 1, 2, 701, -5, 20, -1, '2015-05-02 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (904, 8, 1, 2, 703, -3, 10, -1, '2015-05-03 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (903, 8, 1, 2, 702, -2, 13, -1, '2015-05-03 08:00')",
        // area 2 has a stock of its own
        "insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO, LABEL_L01) values (2, '2', 'Außenlager')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (905, 8, 2, 7, 6, 6, -1, '2015-05-01 09:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (906, 8, 2, 2, 704, -4, 2, -1, '2015-05-02 09:00')",
        // another product in area 2 starts from its own stock
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (9, 'P-9', -1)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (705, 1, 9, 1)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (908, 9, 2, 7, 3, 3, -1, '2015-05-01 09:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (909, 9, 2, 2, 705, -1, 0, -1, '2015-05-02 09:00')",
        // an invoice booking is not judged
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (907, 8, 1, 3, -1, 99, -1, '2015-05-04 08:00')",
    });
    // A set is enough, because the timer may read the same text many times. It is declared before
    // the timer, so it outlives the lambda that refers to it.
    QSet<QString> gesehen;
    QTimer beobachter;
    // An interval of 0 fires whenever the event loop is processed. The observer therefore sees
    // something only because the step lets events run while it works.
    beobachter.setInterval(0);
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        // The window exists just while progress is shown, so the pointer is null before and after
        // and has to be tested on each tick.
        if (TFO_FortschrittsAnzeige01 *f = FortschrittsAnzeigeFenster())
            gesehen << f->RzLabelThema->text() + QStringLiteral(": ") + f->cxLabelAktuellerVorgang->text();
    });
    beobachter.start();
    ASSERT_EQ(schritt("2.0.2.8"), 0);
    beobachter.stop();
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    // The step has to close its progress window again before it returns.
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);

    // The profit is cleared for price type 1 and kept for type 2, where it stays at 4.
    EXPECT_TRUE(wert("select PROFIT from BAS_PRODUCTS_PRICES where ID = 111").isNull());
    EXPECT_EQ(wert("select PROFIT from BAS_PRODUCTS_PRICES where ID = 112").toDouble(), 4);

    // Rows 1 and 3 of the same invoice agree on RE-40007, so the empty number in row 2 can be
    // taken from them.
    EXPECT_EQ(text("select INSTANCENO from MOV_INSTANCES_HISTORY where ID = 2"), QStringLiteral("RE-40007"));
    // Offer 1 has two different numbers, AN-1 and AN-2, so there is no single one to take over and
    // the entry stays empty. A null and an empty QString compare equal, so either would pass here.
    EXPECT_EQ(text("select INSTANCENO from MOV_INSTANCES_HISTORY where ID = 6"), QString());
    // Invoice 8 has no other entry that could supply a number.
    EXPECT_EQ(text("select INSTANCENO from MOV_INSTANCES_HISTORY where ID = 7"), QString());
    // The three entries without a number are rows 2, 6 and 7. The total counts those to be
    // examined, including the two that cannot be filled.
    EXPECT_TRUE(gesehen.contains(QStringLiteral("Vorgangshistorie vervollständigen: Historieeintrag 3 von 3 wird verarbeitet")));

    // In area 1 the stock runs 20, 15, 13 and 10, with 903 before 904 as the lower ID comes first
    // within the second. Area 2 runs separately, 6 - 4 = 2 for product 8 and 3 - 1 = 2 for product
    // 9. Invoice booking 907 keeps its 99.
    const QList<std::pair<int, double>> ergebnisse = {{901, 20}, {902, 15}, {903, 13}, {904, 10}, {905, 6}, {906, 2}, {907, 99}, {909, 2}};
    for (const auto &[id, erwartet] : ergebnisse)
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select RESULTING_AMOUNT from MOV_STOCK_RECORDS where ID = %1").arg(id)).toDouble(), erwartet)
            << id;
    // The five bookings are the deliveries 902, 903, 904, 906 and 909. Goods receipts and the
    // invoice booking are not part of the total.
    EXPECT_TRUE(gesehen.contains(QStringLiteral("Warenbuchungen prüfen: Warenbuchung 5 von 5 wird verarbeitet")));
    // The counter must not run past its total after the last booking.
    EXPECT_FALSE(gesehen.contains(QStringLiteral("Warenbuchungen prüfen: Warenbuchung 6 von 5 wird verarbeitet")));
}

// An older company's data as the steps from 2.0.2.5 on find it: an order position delivered by two
// notes (the later note saved first), a delivery booking without a source area and one saved in
// the same second as a later goods receipt, deliveries of two notes in one second, one in the
// morning of a later receipt's day, one without a stored figure, one after a booking without area and
// a position booked more than once.
TEST_F(Updates2025Test, TheStepsTo2028CountEveryDeliveryAndJudgeEachBookingByItsArea)
{
    auf("2.0.1.4");
    // Each product from 10 to 17 holds one case of its own, so that the stock of one case cannot
    // disturb another. Where the receipt shares the second of a delivery, the stored figures of
    // the two bookings tell which was saved first: for product 10 the receipt made 30 and the
    // delivery then 24, for product 11 the delivery made 14 and the receipt then 24.
    sql({
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (7, 'P-7', -1)",
        "insert into MOV_ORDERS (ID, ORDERNO, ORDER_DELIVERYSTATE) values (3, 'AU-10003', 10)",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values (304, 3, 'AU-10003', "
        "1, 7, 10, 10)",
        "insert into MOV_DELIVERIES (ID, DELIVERYNO, ADDRESSID) values (2, 'LI-2', 21)",
        "insert into MOV_DELIVERIES (ID, DELIVERYNO, ADDRESSID) values (3, 'LI-3', 22)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERPOSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values "
        "(404, '2015-03-08 10:00', 3, 304, 7, 6, 6)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, INSERTDATE, DELIVERYID, ORDERPOSID, PRODUCTID, AMOUNT, INPUTAMOUNT) values "
        "(405, '2015-03-01 10:00', 2, 304, 7, 4, 4)",
        // stock of product 7 in area 1: 15, then a booking of 2 without a source area
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (406, 2, 7, 2)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (811, 7, 1, 7, 15, 15, -1, '2015-03-01 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (812, 7, null, 2, 406, -2, 13, -1, '2015-03-01 09:00')",
        // a delivery of 6 of 20 in the second of a receipt of 10 that got the higher ID
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (10, 'P-10', -1)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (407, 3, 10, 6)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (820, 10, 1, 7, 20, 20, -1, '2015-04-01 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (821, 10, 1, 2, 407, -6, 24, -1, '2015-04-02 09:00:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (822, 10, 1, 7, 10, 30, -1, '2015-04-02 09:00:00')",
        // the same, its note saved before the receipt: the stored figure stays
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (11, 'P-11', -1)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (408, 3, 11, 6)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (830, 11, 1, 7, 20, 20, -1, '2015-04-01 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (831, 11, 1, 2, 408, -6, 14, -1, '2015-04-02 09:00:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (832, 11, 1, 7, 10, 24, -1, '2015-04-02 09:00:00')",
        // one short by one piece and nothing else in its second: set right
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (12, 'P-12', -1)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (409, 3, 12, 1)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (840, 12, 1, 7, 5, 5, -1, '2015-04-01 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (841, 12, 1, 2, 409, -1, 3, -1, '2015-04-02 09:00:00')",
        // two notes' deliveries in one second, the lower ID stored after the higher: both stay
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (13, 'P-13', -1)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (410, 2, 13, 3)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (411, 3, 13, 2)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (850, 13, 1, 7, 10, 10, -1, '2015-04-01 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (851, 13, 1, 2, 410, -3, 5, -1, '2015-04-03 09:00:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (852, 13, 1, 2, 411, -2, 5, -1, '2015-04-03 09:00:00')",
        // a receipt later the same day, with the lower ID, is not of the delivery's second: it stays
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (14, 'P-14', -1)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (412, 2, 14, 2)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (860, 14, 1, 7, 10, 10, -1, '2015-04-05 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (861, 14, 1, 7, 5, 13, -1, '2015-04-05 10:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (862, 14, 1, 2, 412, -2, 8, -1, '2015-04-05 09:00')",
        // a delivery without a stored figure gets one, also where it is 0
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (15, 'P-15', -1)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (415, 2, 15, 2)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (865, 15, 1, 7, 2, 2, -1, '2015-04-06 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (866, 15, 1, 2, 415, -2, null, -1, '2015-04-06 09:00')",
        // a booking without a source area takes nothing from area 1's later deliveries
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (16, 'P-16', -1)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (413, 2, 16, 3)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (414, 2, 16, 1)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (870, 16, 1, 7, 10, 10, -1, '2015-06-01 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (871, 16, null, 2, 413, -3, 7, -1, '2015-06-01 09:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (872, 16, 1, 2, 414, -1, 9, -1, '2015-06-01 10:00')",
        // position 1 booked again a day later, twice in one second: its own bookings count in none of them
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (17, 'P-17', -1)",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (1, 2, 17, 6)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT, "
        "EDITDATE) values (880, 17, 1, 7, 10, 10, -1, '2015-07-01 08:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (881, 17, 1, 2, 1, -2, 8, -1, '2015-07-01 09:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (882, 17, 1, 2, 1, -3, 7, -1, '2015-07-02 09:00')",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, "
        "STOCK_RELEVANT, EDITDATE) values (883, 17, 1, 2, 1, -1, 9, -1, '2015-07-02 09:00')",
    });
    ASSERT_EQ(kette(), 0);
    ASSERT_EQ(version(), QStringLiteral("2.0.2.8"));
    // Both notes count: 6 + 4 = 10 of 10 delivered. Date and address come from the later note,
    // 2015-03-08 and 22, although its position has the lower ID 404.
    EXPECT_EQ(zeile(inst, QStringLiteral("MOV_ORDERS_POSITIONS"), 304,
                    "DELIVERY_DATE, DELIVERY_INPUTAMOUNT, DELIVERY_AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, DELIVERY_ADDRESSID"),
              QStringLiteral("2015-03-08 10:00|10|10|0|-1|22"));
    // The order takes the same latest date and goes from state 10 to 30.
    EXPECT_EQ(zeile(inst, QStringLiteral("MOV_ORDERS"), 3, "ORDER_DELIVERYSTATE, DELIVERY_DATE"), QStringLiteral("30|2015-03-08 10:00"));
    // Within one second either order of saving is accepted: 821 may be 14 or, with the receipt
    // counted, 24. 851 and 852 both keep 5, which is 10 - 3 - 2 with the other one counted. 841
    // has nothing else in its second, so its 3 becomes 5 - 1 = 4. 862 stays at 10 - 2 = 8, as the
    // receipt at 10:00 comes after it.
    const QList<std::pair<int, double>> ergebnisse = {{812, 13}, {821, 24}, {822, 30}, {831, 14}, {841, 4}, {851, 5}, {852, 5}, {862, 8}, {866, 0}, {871, 7}, {872, 9}, {881, 8}, {882, 7}, {883, 9}};
    // 872 is 10 - 1 = 9 because booking 871 has no source area and takes nothing from area 1. For
    // 881 to 883 the other bookings of the same delivery position do not count, so each starts
    // from 10: 8, 7 and 9. Adding them up would give 5 for 882 on its second day.
    for (const auto &[id, erwartet] : ergebnisse)
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select RESULTING_AMOUNT from MOV_STOCK_RECORDS where ID = %1").arg(id)).toDouble(), erwartet)
            << id;
    EXPECT_FALSE(wert("select RESULTING_AMOUNT from MOV_STOCK_RECORDS where ID = 866").isNull());
}

TEST_F(Updates2025Test, TheChainFrom2014ReachesTheShapeOf2028AndASecondCallRunsNothing)
{
    auf("2.0.2.8");
    // The target is read before the next auf(), which takes the same instance down to 2.0.1.4.
    const auto ziel = altversion::katalog(inst.databaseFile());
    auf("2.0.1.4");
    // taken down by the vorher.sql files, the database is another shape
    EXPECT_FALSE(altversion::unterschiede(ziel, altversion::katalog(inst.databaseFile())).isEmpty());
    // The planted rows make the conversions do real work on the way, so the shape is compared
    // after a run that also changed data.
    auftragsdaten();
    ASSERT_EQ(kette(), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    // Four steps give 12 marks. ASSERT is needed because first() and last() must not be called on
    // an empty list.
    ASSERT_EQ(marken.size(), 12);
    EXPECT_EQ(marken.first(), QStringLiteral("2.0.2.5 1/3"));
    EXPECT_EQ(marken.last(), QStringLiteral("2.0.2.8 3/3"));
    const QStringList u = altversion::unterschiede(ziel, altversion::katalog(inst.databaseFile()));
    EXPECT_TRUE(u.isEmpty()) << u.join(QLatin1Char('\n')).toStdString();

    // The marks pile up over several calls, so the list is emptied before the second one.
    marken.clear();
    const auto vorher = export_();
    EXPECT_EQ(kette(), 0);
    EXPECT_TRUE(marken.isEmpty());
    // A second call has to leave the data alone as well; no marks by themselves would only show
    // that no script was reported.
    EXPECT_EQ(export_(), vorher);
}

TEST_F(Updates2025Test, From2014TheDriverReachesTheCatalogueOfANewDatabaseWithTheRepairedLinksAsChains)
{
    auf("2.0.1.4");
    auftragsdaten();
    bisVersion3WieNeu();
    // the delivery position linked to its order position by 2.0.2.6 shares its chain
    const QString ketteId = text(QStringLiteral("select INSTANCECHAIN_ID from MOV_ORDERS_POSITIONS where ID = 301"));
    // Without this check two empty IDs would compare as equal in the next line and pass as a
    // shared chain.
    EXPECT_FALSE(ketteId.isEmpty());
    EXPECT_EQ(text(QStringLiteral("select INSTANCECHAIN_ID from MOV_DELIVERIES_POSITIONS where ID = 401")), ketteId);
    // Exactly one link leads from order position 301 (type 1) to delivery position 401 (type 2);
    // two would mean that the chain was built twice.
    EXPECT_EQ(zahl(QStringLiteral("MOV_INSTANCECHAINS_POSITIONS"),
                   QStringLiteral("where SOURCE_INSTANCE_TYPE = 1 and SOURCE_INSTANCE_POSID = 301 and TARGET_INSTANCE_TYPE = 2 "
                                  "and TARGET_INSTANCE_POSID = 401")),
              1);
    // the version-2 module alone finds nothing to do
    marken.clear();
    const auto vorher = export_();
    EXPECT_EQ(kette(), 0);
    EXPECT_TRUE(marken.isEmpty());
    EXPECT_EQ(export_(), vorher);
}

TEST_F(Updates2025Test, ARefusalIn2025EndsTheStepWith254AfterItsFirstScriptWasCommitted)
{
    auf("2.0.1.4");
    auftragsdaten();
    // The trigger refuses only a change of the delivery date. "is distinct from" also catches the
    // step from null to a date, which is what the repair does to position 301; "<>" would yield
    // unknown there and not fire.
    sql({"create exception TEST_VERWEIGERT 'verweigert'",
         "create trigger TEST_VERWEIGERN for MOV_ORDERS_POSITIONS before update as begin if (new.DELIVERY_DATE is distinct from "
         "old.DELIVERY_DATE) then exception TEST_VERWEIGERT; end"});
    EXPECT_EQ(kette(), 254);
    EXPECT_EQ(version(), QStringLiteral("2.0.1.4"));
    // The mark list ends at 1/3: the first script got through, and the refusal came before the
    // second mark. The list has one element and hence no comma, so the macro needs no extra
    // parentheses.
    EXPECT_EQ(marken, QStringList{QStringLiteral("2.0.2.5 1/3")});
    // The table created by the first script is still there, because that script was committed
    // before the refusal. kette() does not take it back.
    EXPECT_EQ(zahl(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME = 'SYS_IMPORT_CONTACTS'")), 1);
    // The amount is still null, so the refused conversion left no half-written figures in the
    // position.
    EXPECT_EQ(reihe("MOV_ORDERS_POSITIONS", 301, "DELIVERY_AMOUNT"), QStringLiteral("-"));
}

// One case of the refusal test below. The cases are filled by position, so the order of the three
// fields matters.
struct Verweigerung
{
    const char *von;
    const char *tabelle;
    // The choice decides the kind of trigger: a column name leads to a "before update" trigger
    // with a condition, a null pointer to a "before insert" trigger without one.
    const char *spalte; // an update of it is refused; none: an insert
};

class Updates2025VerweigerungTest : public Updates2025Test, public ::testing::WithParamInterface<Verweigerung>
{
};

TEST_P(Updates2025VerweigerungTest, ARefusalInAStepPutsTheDatabaseBackThroughTheDriver)
{
    const Verweigerung f = GetParam();
    // QLatin1String keeps only a pointer. That holds here because the versions are string
    // literals.
    const QLatin1String von(f.von);
    auf(f.von);
    if (von == QLatin1String("2.0.1.4"))
        auftragsdaten();
    if (von == QLatin1String("2.0.2.5"))
        sql({"insert into BAS_PRODUCTS (ID, PRODUCTNO) values (7, 'P-7')",
             "insert into MOV_ORDERS (ID, ORDERNO) values (1, 'AU-10001')",
             "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSID, PRODUCTID, AMOUNT) values (301, 1, 'AU-10001', 1, 7, 10)",
             "insert into MOV_DELIVERIES (ID, DELIVERYNO, ADDRESSID) values (1, 'LI-1', 12)",
             "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, ORDERNO, POSID, PRODUCTID, AMOUNT) values (501, 1, 'AU-10001', 1, 7, "
             "10)"});
    if (von == QLatin1String("2.0.2.7"))
        sql({"insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (7, 'P-7', -1)",
             "insert into MOV_DELIVERIES (ID, DELIVERYNO) values (1, 'LI-1')",
             "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, PRODUCTID, AMOUNT) values (401, 1, 7, 4)",
             "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, "
             "RESULTING_AMOUNT, STOCK_RELEVANT, EDITDATE) values (802, 7, 1, 2, 401, -4, 50, -1, '2015-06-04')"});
    // The text holds both the moment and the body of the trigger, because an insert has no old row
    // to compare with.
    const QString bedingung = f.spalte ? QStringLiteral("before update as begin if (new.%1 is distinct from old.%1) then "
                                                        "exception TEST_VERWEIGERT; end")
                                             .arg(QLatin1String(f.spalte))
                                       : QStringLiteral("before insert as begin exception TEST_VERWEIGERT; end");
    sql({"create exception TEST_VERWEIGERT 'verweigert'",
         QStringLiteral("create trigger TEST_VERWEIGERN for %1 %2").arg(QLatin1String(f.tabelle), bedingung)});
    // The modules have to be registered before durchlauf(), which runs the steps through the
    // driver and not directly as kette() does.
    UpdateModuleRegistrieren();
    // The snapshot comes after the trigger was created, so what the driver restores includes the
    // planted rows and the refusal itself.
    const auto vorher = export_();
    // The step's failure ends the chain; the driver goes the way back.
    EXPECT_EQ(durchlauf(), 255);
    // value(0) gives an empty entry when no message came, so the test then fails on the comparison
    // and does not read past the end of the list.
    EXPECT_EQ(meldungen().value(0), QStringLiteral("Beim Update der Datenbank ist ein Fehler aufgetreten. Die gesicherte Version "
                                                   "wird nun wiederhergestellt."));
    EXPECT_EQ(version(), von);
    EXPECT_EQ(export_(), vorher);
    if (von == QLatin1String("2.0.1.4")) {
        EXPECT_EQ(zahl(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME starting with 'SYS_IMPORT_'")), 0);
        EXPECT_EQ(zahl(QStringLiteral("RDB$RELATION_FIELDS"), QStringLiteral("where RDB$FIELD_NAME = 'IMPORTED'")), 0);
        EXPECT_EQ(zahl(QStringLiteral("BAS_PRODUCTS_PRICES"), QStringLiteral("where ID = 101")), 1);
        EXPECT_EQ(zeile(inst, QStringLiteral("MOV_PURCHASE_ORDERS_POSITIONS"), 201, "DELIVERY_AMOUNT"), QStringLiteral("5"));
    }
    // without the refusal the steps run to 2.0.2.8
    sql({"drop trigger TEST_VERWEIGERN", "drop exception TEST_VERWEIGERT"});
    // The restored database must not only equal the old one but also still be fit for the update,
    // so the same steps run once more to the end.
    EXPECT_EQ(kette(), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
}

INSTANTIATE_TEST_SUITE_P(JeSchritt, Updates2025VerweigerungTest,
                         ::testing::Values(Verweigerung{"2.0.1.4", "MOV_ORDERS_POSITIONS", "DELIVERY_DATE"},
                                           Verweigerung{"2.0.2.5", "MOV_DELIVERIES_POSITIONS", "ORDERPOSID"},
                                           Verweigerung{"2.0.2.6", "SYS_FIELD_ALIASES", nullptr},
                                           Verweigerung{"2.0.2.7", "MOV_STOCK_RECORDS", "RESULTING_AMOUNT"}));
