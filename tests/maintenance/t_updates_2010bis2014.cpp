#include "AlteVersionenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Updates2010Test = AlteVersionTest;

double zahlAus(const QVariant &v) { return v.toDouble(); }

} // namespace

TEST_F(Updates2010Test, Step2010BringsStockKeepingWithItsRowsAndMarksDeliveredPurchaseOrders)
{
    auf("2.0.0.6");
    // Neither the stock table nor right 4500 may be there yet, otherwise the checks after the step
    // would prove nothing about it.
    ASSERT_EQ(zahl(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME = 'MOV_STOCK_RECORDS'")), 0);
    ASSERT_EQ(zahl(QStringLiteral("SYS_USER_RIGHTS"), QStringLiteral("where ID = 4500")), 0);
    // Positions 11 and 21 carry the same figures: 10 ordered, 4 delivered, 6 open. Their orders
    // differ in the delivery state, 30 against 20, so that state has to decide the outcome.
    sql({
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, IS_SALEPRODUCT) values (7, 'P-7', -1)",
        "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE) values (1, 'BE-1', 30)",
        "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE) values (2, 'BE-2', 20)",
        "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, PRODUCTID, POSTYPE, AMOUNT, INPUTAMOUNT, DELIVERY_AMOUNT, "
        "DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE) values (11, 1, 7, 0, 10, 10, 4, 4, 6, 0)",
        "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, PRODUCTID, POSTYPE, AMOUNT, INPUTAMOUNT, DELIVERY_AMOUNT, "
        "DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE) values (21, 2, 7, 0, 10, 10, 4, 4, 6, 0)",
    });
    ASSERT_EQ(schritt("2.0.1.0"), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.1.0"));
    // The list stands in extra parentheses because the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(marken, (QStringList{"2.0.1.0 1/4", "2.0.1.0 2/4", "2.0.1.0 3/4", "2.0.1.0 4/4"}));
    // Product 7 was planted before the step without these columns, so this shows what an old
    // product ends up with: no stock keeping (0) and 100 percent for both valuations.
    EXPECT_EQ(reihe("BAS_PRODUCTS", 7,
                    "KEEP_STOCK_RECORD, DEMAND_GENERATION_KIND, DEMAND_GENERATION_INSTANCE, VALUATION_KIND_PURCHASE, "
                    "VALUATION_PERCENTAGE_PURCHASE, VALUATION_KIND_SALE, VALUATION_PERCENTAGE_SALE"),
              QStringLiteral("0|0|-1|1|100|1|100"));
    // IDs -1 and 0 hold the entries for "all" and "not specified", without a number or an address.
    // Area 1 alone is the default store. All three are system rows; -1 is the true value of such
    // flags.
    for (const auto &[id, erwartet] : QList<std::pair<int, const char *>>{
             {-1, "-|(alle)|0|0|0|-1"}, {0, "-|(keine Angabe)|0|0|0|-1"}, {1, "1|Hauptlager|1|-102|-1|-1"}})
        EXPECT_EQ(reihe("BAS_STORAGE_AREAS", id, "STORAGE_AREA_NO, LABEL_L01, ADDRESSID, RESPONSIBLE_USERID, DEFAULT_STORAGE_AREA, IS_SYSTEM"),
                  QLatin1String(erwartet))
            << id;
    EXPECT_EQ(reihe("BAS_COMPANY_ADDRESSES", 1, "DESCRIPTION, ADDRESS_KIND"), QStringLiteral("Hauptanschrift|1"));
    // The inner select sorts the IDs, since list() joins the values in the order it receives them.
    EXPECT_EQ(text("select list(ID, ',') from (select ID from MOV_STOCK_RECORDS order by ID)"), QStringLiteral("-1,0"));
    EXPECT_EQ(zahl(QStringLiteral("SUP_GRANTED_USERRIGHTS"), QStringLiteral("where GROUPID = -2 and RIGHTID between 4500 and 4803")), 26);
    EXPECT_EQ(text("select list(SETTING_VALUE, ',') from (select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID in (535, 536) order by ID)"),
              QStringLiteral("2,2"));
    EXPECT_EQ(reihe("BAS_REPORTING_LISTS", 26, "LIST_NAME, STATISTIC_SUBTYPE"), QStringLiteral("Inventur Zählliste|31"));
    EXPECT_EQ(reihe("BAS_REPORTING_LISTS", 27, "LIST_NAME, STATISTIC_SUBTYPE"), QStringLiteral("Inventur Bewertungsliste|32"));
    EXPECT_EQ(zahl(QStringLiteral("SUP_NUMERATION_RULES"), QStringLiteral("where ASSIGNED_TO = 13 and ID > 0")), 4);
    EXPECT_EQ(text("select RULE_LABEL from SUP_NUMERATION_RULES where ASSIGNED_TO = 13 and ID > 0 and DEFAULT_RULE = -1"),
              QStringLiteral("Einfach Fortlaufend"));
    // delivery state 30: delivered in full; another state untouched
    EXPECT_EQ(reihe("MOV_PURCHASE_ORDERS_POSITIONS", 11, "DELIVERY_AMOUNT, DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE"),
              QStringLiteral("10|10|0|-1"));
    // Same start figures as position 11, but the order is in state 20. So 4 delivered and 6 open
    // stay, where position 11 went to 10 delivered and 0 open.
    EXPECT_EQ(reihe("MOV_PURCHASE_ORDERS_POSITIONS", 21, "DELIVERY_AMOUNT, DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE"),
              QStringLiteral("4|4|6|0"));
}

TEST_F(Updates2010Test, Step2010DeleteTriggersResetTheOrderPositionAndClearTheBalance)
{
    auf("2.0.0.6");
    ASSERT_EQ(schritt("2.0.1.0"), 0);
    // Order position 31 starts as fully delivered, 5 of 5, by delivery position 41. Payment
    // position 61 of payment 2 points to position 51 of payment 1 through CLEARED_BALANCE_ID. The
    // two deletes at the end fire the triggers, so the rows they act on have to stand before them.
    sql({
        "insert into MOV_ORDERS (ID, ORDERNO) values (1, 'AU-1')",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, AMOUNT, OPEN_AMOUNT, DELIVERY_AMOUNT, DELIVERY_COMPLETE, DELIVERY_DATE) "
        "values (31, 1, 1, 5, 0, 5, -1, '2015-05-02')",
        "insert into MOV_DELIVERIES (ID, DELIVERYNO) values (1, 'LS-1')",
        "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, ORDERPOSID, AMOUNT) values (41, 1, 31, 5)",
        "insert into MOV_PAYMENTS (ID, PAYMENT_DATE, PAYMENT_TYPE, AMOUNT_LC) values (1, '2015-03-01', 1, 100)",
        "insert into MOV_PAYMENTS (ID, PAYMENT_DATE, PAYMENT_TYPE, AMOUNT_LC) values (2, '2015-03-02', 1, 100)",
        "insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, AMOUNT_TYPE, BALANCE_CLEARED) values (51, 1, 1, -1)",
        "insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, AMOUNT_TYPE, CLEARED_BALANCE_ID) values (61, 2, 8, 51)",
        "delete from MOV_DELIVERIES_POSITIONS where ID = 41",
        "delete from MOV_PAYMENT_POSITIONS where ID = 61",
    });
    // Deleting position 41 gives its 5 pieces back: open goes from 0 to 5, delivered from 5 to 0,
    // and the complete flag and the date are cleared.
    EXPECT_EQ(reihe("MOV_ORDERS_POSITIONS", 31, "OPEN_AMOUNT, DELIVERY_AMOUNT, DELIVERY_COMPLETE, DELIVERY_DATE"), QStringLiteral("5|0|0|-"));
    // Payment 2 goes together with position 61, the only one it had. Payment 1 stays with its
    // position 51, whose cleared flag falls from -1 to 0.
    EXPECT_EQ(zahl(QStringLiteral("MOV_PAYMENTS"), QStringLiteral("where ID = 2")), 0);
    EXPECT_EQ(zahl(QStringLiteral("MOV_PAYMENTS"), QStringLiteral("where ID = 1")), 1);
    EXPECT_EQ(reihe("MOV_PAYMENT_POSITIONS", 51, "BALANCE_CLEARED"), QStringLiteral("0"));
}

TEST_F(Updates2010Test, AfterStep2010TheLoggedOnUserHoldsTheStockRightsAndAPlantedGroupMinus4IsGrantedToo)
{
    auf("2.0.0.6");
    // Group -4 has to exist before the chain runs, so that the step finds it when granting. Group
    // -2 is the one the user below belongs to.
    sql({"insert into SUP_USER_GROUPS (ID, LABEL) values (-4, 'Lager')"});
    auto *b = new TBenutzer;
    b->bnGruppenID = -2;
    Global()->glBenutzer = asService(b);
    // This is a reference into the user object, not a copy, so it shows what the chain changes in
    // the rights while the user is logged on.
    const TBenutzerrechte &r = *b->bnRechte;
    ASSERT_FALSE(r.xInventuren_ListeAnzeigen.RechtErteilt);
    const std::uint8_t ergebnis = kette();
    // Both flags are copied out while the user is still registered, so that nothing is read
    // through r once glBenutzer has been cleared.
    const bool inventuren = r.xInventuren_ListeAnzeigen.RechtErteilt, warenbuchungen = r.xWarenbuchungen_Neu.RechtErteilt;
    // Clearing comes before the ASSERT, which leaves the test at once on failure and would
    // otherwise let the global user live on into later tests.
    Global()->glBenutzer = asService<TBenutzer>(nullptr);
    ASSERT_EQ(ergebnis, 0);
    EXPECT_TRUE(inventuren);
    EXPECT_TRUE(warenbuchungen);
    // Both groups need the full 26 rights; a grant that reached the user's own group alone would
    // fail for -4. The range includes 4500 and 4803 themselves.
    for (int gruppe : {-2, -4})
        EXPECT_EQ(zahl(QStringLiteral("SUP_GRANTED_USERRIGHTS"), QStringLiteral("where GROUPID = %1 and RIGHTID between 4500 and 4803").arg(gruppe)),
                  26)
            << gruppe;
}

TEST_F(Updates2010Test, ARefusalInTheConversionOf2010EndsTheStepWith254AfterItsFirstScriptWasCommitted)
{
    auf("2.0.0.6");
    // The trigger refuses updates, so the insert of position 11 is not affected. The order is in
    // state 30, which makes the step update that position and run into the exception.
    sql({"insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE) values (1, 'BE-1', 30)",
         "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, AMOUNT, INPUTAMOUNT, OPEN_AMOUNT) values (11, 1, 4, 4, 4)",
         "create exception TEST_VERWEIGERT 'verweigert'",
         "create trigger TEST_VERWEIGERN for MOV_PURCHASE_ORDERS_POSITIONS before update as begin exception TEST_VERWEIGERT; end"});
    EXPECT_EQ(kette(), 254);
    EXPECT_EQ(version(), QStringLiteral("2.0.0.6"));
    // The refusal struck after the second mark and before the third, which places the conversion
    // between the two.
    EXPECT_EQ(marken, (QStringList{"2.0.1.0 1/4", "2.0.1.0 2/4"}));
    // both scripts end in a commit: their tables and base rows stay, the conversion is undone
    EXPECT_EQ(zahl(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME = 'MOV_STOCK_RECORDS'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("MOV_STOCK_RECORDS")), 2);
    // A finished conversion would have set the open amount to 0; 4 is the planted figure.
    EXPECT_EQ(reihe("MOV_PURCHASE_ORDERS_POSITIONS", 11, "OPEN_AMOUNT"), QStringLiteral("4"));
}

TEST_F(Updates2010Test, Step2011DatesDocumentsAndGivesCancelledOrdersTheirStateBesideAUsersOwn)
{
    auf("2.0.1.0");
    // ID 5 has to be free, because the test plants a user's own state there itself.
    EXPECT_EQ(zahl(QStringLiteral("SUP_ORDER_STATES"), QStringLiteral("where ID = 5")), 0);
    // Offer 1 has no date, offer 2 has its own, and row 0 is written with "update or insert"
    // because it may exist already. The user's state takes ID 5 with orders 1 and 2 on it. Order 3
    // is in state 1 and has one open position, 31, and one finished position, 32.
    sql({
        "insert into MOV_OFFERS (ID, INSERTDATE, OFFER_DATE) values (1, '2015-04-01 09:15', null)",
        "insert into MOV_OFFERS (ID, INSERTDATE, OFFER_DATE) values (2, '2015-04-01 09:15', '2015-03-30')",
        "update or insert into MOV_OFFERS (ID, INSERTDATE, OFFER_DATE) values (0, '2015-04-01 09:15', null) matching (ID)",
        // a user's fifth own state, numbered by the generator
        "insert into SUP_ORDER_STATES (ID, LABEL_L01) values (5, 'Warten auf Zahlung')",
        "set generator SUP_ORD_STATES_PRIMARYKEY to 5",
        "insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (1, 'AU-1', 5)",
        "insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (2, 'AU-2', 5)",
        "insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (3, 'AU-3', 1)",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, POSTYPE) values (31, 3, 1, 4, 4, "
        "0, 0)",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, POSTYPE) values (32, 3, 2, 4, 0, "
        "-1, 0)",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, POSTYPE) values (11, 1, 1, 4, 4, "
        "0, 0)",
    });
    EXPECT_EQ(zahl(QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("where ID = 1005")), 1);

    ASSERT_EQ(schritt("2.0.1.1"), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.1.1"));
    // An empty offer date takes the insert date with its time. Offer 2 keeps its own date, shown
    // with 00:00, and row 0 stays without one although its INSERTDATE is filled.
    EXPECT_EQ(reihe("MOV_OFFERS", 1, "OFFER_DATE"), QStringLiteral("2015-04-01 09:15"));
    EXPECT_EQ(reihe("MOV_OFFERS", 2, "OFFER_DATE"), QStringLiteral("2015-03-30 00:00"));
    EXPECT_EQ(reihe("MOV_OFFERS", 0, "OFFER_DATE"), QStringLiteral("-"));
    EXPECT_EQ(zahl(QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("where ID = 1005")), 0);
    // the user's state moved with its orders; 5 is "storniert"
    EXPECT_EQ(reihe("SUP_ORDER_STATES", 6, "LABEL_L01"), QStringLiteral("Warten auf Zahlung"));
    EXPECT_EQ(reihe("SUP_ORDER_STATES", 5, "LABEL_L01, LABEL_L02, DURATION"), QStringLiteral("storniert|cancelled|0"));
    // Both orders followed their state from 5 to 6. Had they stayed on 5, they would now count as
    // cancelled.
    EXPECT_EQ(zahl(QStringLiteral("MOV_ORDERS"), QStringLiteral("where ORDER_STATE = 6 and ID in (1, 2)")), 2);
    EXPECT_EQ(zahl(QStringLiteral("MOV_ORDERS"), QStringLiteral("where ORDER_STATE = 5")), 0);
    // gen_id with an increment of 0 reads the generator without moving it. It has to stand at 6,
    // so that the next state a user adds gets 7 and does not collide with the moved one.
    EXPECT_EQ(wert("select gen_id(SUP_ORD_STATES_PRIMARYKEY, 0) from RDB$DATABASE").toInt(), 6);
    // a street of 150 characters
    const QString strasse = QString(150, QLatin1Char('s'));
    // Firebird refuses a string that is too long for its column instead of cutting it, so the
    // update and the equal value read back show that there is room for 150 characters.
    sql({QStringLiteral("update BAS_COMPANY_ADDRESSES set STREET = '%1' where ID = 1").arg(strasse)});
    EXPECT_EQ(text("select STREET from BAS_COMPANY_ADDRESSES where ID = 1"), strasse);
    // open positions of orders that are not cancelled
    sql({"update MOV_ORDERS set ORDER_STATE = 5 where ID = 1"});
    EXPECT_EQ(zahl(QStringLiteral("VIE_REVENUE_PREVIEW"), QStringLiteral("where POSITION_ID = 31")), 1);
    // Position 11 has 4 open like position 31, but its order has just been cancelled. Position 32
    // belongs to an order that goes on but has nothing open. Together they cover both reasons for
    // leaving a row out.
    EXPECT_EQ(zahl(QStringLiteral("VIE_REVENUE_PREVIEW"), QStringLiteral("where POSITION_ID in (11, 32)")), 0);
}

TEST_F(Updates2010Test, Step2012TurnsCalendarMessagesIntoTextAndDeletesTheFileDialogsWindowStates)
{
    auf("2.0.1.1");
    // The umlauts and the dash lie outside ASCII, so they show whether the text survives the
    // change of the column's type.
    const QString nachricht = QStringLiteral("Rückruf bei Müller – Termin 12.05.");
    sql({QStringLiteral("insert into MOV_CALENDAR_ENTRIES (ID, CAPTION, S_MESSAGE) values (1, 'Rückruf', '%1')").arg(nachricht)});
    // RDB$FIELDS holds the type behind a column. For a BLOB, sub type 0 is binary and 1 is text;
    // the same query has to give 1 after the step.
    EXPECT_EQ(wert("select F.RDB$FIELD_SUB_TYPE from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                   "where RF.RDB$RELATION_NAME = 'MOV_CALENDAR_ENTRIES' and RF.RDB$FIELD_NAME = 'S_MESSAGE'")
                  .toInt(),
              0);
    testsupport::TempFolder zustaende;
    // The path is global state that later tests share, so the old value is kept and put back after
    // the step.
    const QString vorher = Global()->glPfade->pfSettingsFormStorage;
    Global()->glPfade->pfSettingsFormStorage = zustaende.path();
    // The names differ in screen size, user and ending but begin with the same dialog name, so the
    // deletion must not depend on one resolution, one user or the ini files alone.
    const QStringList weg = {"FO_DateiUndOrdnerAuswahlDialog01_1280x800_Administrator.ini",
                             "FO_DateiUndOrdnerAuswahlDialog01_1920x1080_Meier.ini",
                             "FO_DateiUndOrdnerAuswahlDialog01_Dateiliste_Meier.grid"};
    // These share the screen size, the users and the endings with the files above and stay because
    // they belong to another form.
    const QStringList bleibt = {"FO_KontakteListe01_1280x800_Administrator.ini", "FO_KontakteListe01_Liste_Meier.grid"};
    for (const QString &n : weg + bleibt)
        zustaende.write(n, "[Main]\nVersion=1\n");

    ASSERT_EQ(schritt("2.0.1.2"), 0);
    Global()->glPfade->pfSettingsFormStorage = vorher;
    EXPECT_EQ(text("select S_MESSAGE from MOV_CALENDAR_ENTRIES where ID = 1"), nachricht);
    EXPECT_EQ(wert("select F.RDB$FIELD_SUB_TYPE from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                   "where RF.RDB$RELATION_NAME = 'MOV_CALENDAR_ENTRIES' and RF.RDB$FIELD_NAME = 'S_MESSAGE'")
                  .toInt(),
              1);
    // No column of this name is left behind, and the text is found under the old name S_MESSAGE.
    EXPECT_EQ(zahl(QStringLiteral("RDB$RELATION_FIELDS"), QStringLiteral("where RDB$FIELD_NAME = 'S_MESSAGE_NEW'")), 0);
    for (const QString &n : weg)
        EXPECT_FALSE(QFile::exists(QDir(zustaende.path()).filePath(n))) << n.toStdString();
    for (const QString &n : bleibt)
        EXPECT_TRUE(QFile::exists(QDir(zustaende.path()).filePath(n))) << n.toStdString();
}

TEST_F(Updates2010Test, Step2012GoesOnWithoutAFolderOfStoredStates)
{
    auf("2.0.1.1");
    const QString vorher = Global()->glPfade->pfSettingsFormStorage;
    Global()->glPfade->pfSettingsFormStorage = QStringLiteral("/nicht/vorhanden/Formulare/");
    // EXPECT lets the test go on after a failure, so the global path is put back in either case. A
    // missing folder is no error for the step: it returns 0 and raises the version.
    EXPECT_EQ(schritt("2.0.1.2"), 0);
    Global()->glPfade->pfSettingsFormStorage = vorher;
    EXPECT_EQ(version(), QStringLiteral("2.0.1.2"));
}

TEST_F(Updates2010Test, Step2013SignsPaymentAmountsAndComputesBalancesRoundingAndTheStockOverview)
{
    auf("2.0.1.2");
    // The contacts cover a negative and a positive invoice limit. The payments cover type 1, type
    // 2, an amount of 0 and type 3, since the computed amount depends on the type.
    sql({
        "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1, INVOICELIMIT) values (50, 1, 'K-50', 'Alt', -500)",
        "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1, INVOICELIMIT) values (51, 1, 'K-51', 'Alt', 300)",
        "insert into BAS_BANKINGACCOUNTS (ID, LABEL) values (11, 'Girokonto')",
        "insert into BAS_BANKINGACCOUNTS (ID, LABEL) values (12, 'Kasse')",
        "insert into MOV_PAYMENTS (ID, PAYMENT_DATE, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC) values (1, '2015-03-01', 1, 11, 100)",
        "insert into MOV_PAYMENTS (ID, PAYMENT_DATE, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC) values (2, '2015-03-05', 2, 11, 30)",
        "insert into MOV_PAYMENTS (ID, PAYMENT_DATE, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC) values (3, '2015-03-06', 1, 12, 0)",
        "insert into MOV_PAYMENTS (ID, PAYMENT_DATE, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC) values (4, '2015-03-06', 3, 12, 7)",
    });
    ASSERT_EQ(schritt("2.0.1.3"), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.1.3"));
    sql({"insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (52, 1, 'K-52', 'Neu')"});
    EXPECT_EQ(zahlAus(wert("select DISCOUNT from BAS_CONTACTS where ID = 52")), 0);
    // Contact 52 names no discount and has to get a real 0 by default. The line above cannot show
    // that alone, because zahlAus() turns null into 0.
    EXPECT_FALSE(wert("select DISCOUNT from BAS_CONTACTS where ID = 52").isNull());
    // -500 becomes 500 while 300 stays, so the step drops the sign and does not flip it.
    EXPECT_EQ(zahlAus(wert("select INVOICELIMIT from BAS_CONTACTS where ID = 50")), 500);
    EXPECT_EQ(zahlAus(wert("select INVOICELIMIT from BAS_CONTACTS where ID = 51")), 300);
    // CALCAMOUNT_LC is the amount with a sign taken from the payment type: 100 for type 1 and -30
    // for type 2. An amount of 0 stays 0, while type 3 gives null and can be told from it.
    EXPECT_EQ(reihe("MOV_PAYMENTS", 1, "CALCAMOUNT_LC"), QStringLiteral("100"));
    EXPECT_EQ(reihe("MOV_PAYMENTS", 2, "CALCAMOUNT_LC"), QStringLiteral("-30"));
    EXPECT_EQ(reihe("MOV_PAYMENTS", 3, "CALCAMOUNT_LC"), QStringLiteral("0"));
    EXPECT_EQ(reihe("MOV_PAYMENTS", 4, "CALCAMOUNT_LC"), QStringLiteral("-"));
    // RDB$FIELD_POSITION counts from 0, hence the + 1: the column has to be the twelfth of the
    // table.
    EXPECT_EQ(wert("select RDB$FIELD_POSITION from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'MOV_PAYMENTS' and RDB$FIELD_NAME = "
                   "'CALCAMOUNT_LC'")
                      .toInt() +
                  1,
              12);
    // the triggers keep it
    sql({"insert into MOV_PAYMENTS (ID, PAYMENT_DATE, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC) values (5, '2015-03-20', 2, 12, 80)"});
    EXPECT_EQ(reihe("MOV_PAYMENTS", 5, "CALCAMOUNT_LC"), QStringLiteral("-80"));
    // Only the type changes here, the amount of 80 does not. The sign therefore has to be computed
    // again on an update, from -80 to 80.
    sql({"update MOV_PAYMENTS set PAYMENT_TYPE = 1 where ID = 5"});
    EXPECT_EQ(reihe("MOV_PAYMENTS", 5, "CALCAMOUNT_LC"), QStringLiteral("80"));
    // balances before a date
    const QList<std::tuple<const char *, int, double>> salden = {
        {"2015-03-04", 11, 100}, {"2015-03-10", 11, 70}, {"2015-03-01", 11, 0}, {"2015-03-10", 13, 0}};
    // The given date itself is excluded: for 2015-03-01 the payment of that day does not count
    // yet, which gives 0. For 2015-03-04 the balance is 100 and for 2015-03-10 it is 100 - 30 =
    // 70. Account 13 has no payments and gives 0.
    for (const auto &[datum, konto, saldo] : salden)
        EXPECT_EQ(zahlAus(wert(QStringLiteral("select BALANCE from SP_BALANCE_FOR_DATE_AND_BANKID('%1', %2)")
                                   .arg(QLatin1String(datum))
                                   .arg(konto))),
                  saldo)
            << datum << " " << konto;
    // commercial rounding to two places
    const QList<std::tuple<const char *, int, const char *>> runden = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"}, {"1.23456", 0, "1.23"}, {"null", 2, "-"}};
    // Halves go away from zero on both sides, 2.345 to 2.35 and -2.345 to -2.35. With 0 places the
    // result is still 1.23, so 0 works like two places, and null comes back as null.
    for (const auto &[wert_, stellen, erwartet] : runden) {
        const QVariant r = wert(QStringLiteral("select ROUNDED_VALUE from SP_CORRECT_ROUND(%1, %2)").arg(QLatin1String(wert_)).arg(stellen));
        // Null is written as "-" so that it fits into the same list as the numbers.
        // QString::number() prints six significant digits by default, which hides the binary
        // remainder of a double.
        EXPECT_EQ(r.isNull() ? QStringLiteral("-") : QString::number(r.toDouble()), QLatin1String(erwartet)) << wert_;
    }
    // RDB$RELATIONS lists views as well as tables. The stock overview is read from the procedure
    // SP_PRODUCTS_STOCKINFO_OVERALL, as the next test does.
    EXPECT_EQ(zahl(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME = 'VIE_PRODUCTS_STOCKINFO_OVERALL'")), 0);
}

TEST_F(Updates2010Test, Step2013StockOverviewValuesAProductByItsPurchasePrices)
{
    auf("2.0.1.2");
    ASSERT_EQ(schritt("2.0.1.3"), 0);
    // The three prices cover a discount, a foreign currency and no currency. Record 91 brings 5
    // pieces into stock, and order position 11 reserves 2.
    sql({
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, IS_SALEPRODUCT, KEEP_STOCK_RECORD, VALUATION_KIND_PURCHASE, "
        "VALUATION_PERCENTAGE_PURCHASE, VALUATION_KIND_SALE, VALUATION_PERCENTAGE_SALE) values (7, 'P-7', -1, -1, 1, 80, 1, 100)",
        "update or insert into SUP_CURRENCIES (ID, CURRENCY_CODE, EXCHANGERATE) values (2, 'CHF', 1.5) matching (ID)",
        "insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICE_NET, DISCOUNT, CURRENCY) values (71, 1, 7, 10, 10, 0)",
        "insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICE_NET, CURRENCY) values (72, 1, 7, 15, 2)",
        "insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICE_NET, CURRENCY) values (73, 1, 7, 8, null)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, AMOUNT, STOCK_RELEVANT) values (91, 7, 1, 7, "
        "5, -1)",
        "insert into MOV_ORDERS (ID, ORDERNO) values (1, 'AU-1')",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, PRODUCTID, AMOUNT, OPEN_AMOUNT, POSTYPE) values (11, 1, 1, 7, 2, 2, 0)",
    });
    // (9 + 15 / 1.5 + 8) / 3 x 80 %
    const QList<std::pair<const char *, double>> werte = {
        {"TOTAL_INSTOCK", 5}, {"TOTAL_RESERVED", 2}, {"TOTAL_AVAILABLE", 3}, {"VALUATION_PRICE_PURCHASE", 7.2}, {"STOCKVALUE_P", 36}};
    // 10 less 10 percent is 9, 15 CHF at 1.5 is 10, and 8 without a currency counts as it is. The
    // mean is 9, and 80 percent of it is 7.2. Five pieces make 36, and 5 in stock less 2 reserved
    // leave 3 available.
    for (const auto &[spalte, erwartet] : werte)
        EXPECT_DOUBLE_EQ(zahlAus(wert(QStringLiteral("select %1 from SP_PRODUCTS_STOCKINFO_OVERALL(2) where ID = 7").arg(QLatin1String(spalte)))),
                         erwartet)
            << spalte;
}

TEST_F(Updates2010Test, Step2014ResetsCancelledPurchaseOrdersAndTheirTriggerCancelsPositions)
{
    auf("2.0.1.3");
    // Purchase order 1 is cancelled but fully delivered and booked into stock by records 91 and
    // 92. Order 2 is open and not cancelled. Order position 31 has 5 ordered and 1 open, but no
    // delivered amount.
    sql({
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, IS_SALEPRODUCT, KEEP_STOCK_RECORD) values (7, 'P-7', -1, -1)",
        "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CANCELLED, PURCHASE_ORDER_DELIVERYSTATE, DELIVERY_DATE) values (1, "
        "'BE-1', -1, 30, '2015-05-02')",
        "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CANCELLED, PURCHASE_ORDER_DELIVERYSTATE) values (2, 'BE-2', 0, 10)",
        "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, PRODUCTID, POSTYPE, AMOUNT, INPUTAMOUNT, DELIVERY_AMOUNT, "
        "DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, DELIVERY_DATE) values (11, 1, 7, 0, 4, 4, 4, 4, 0, -1, '2015-05-02')",
        "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, PRODUCTID, POSTYPE, AMOUNT, INPUTAMOUNT, DELIVERY_AMOUNT, "
        "DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, DELIVERY_DATE) values (12, 1, 7, 0, 6, 6, 6, 6, 0, -1, '2015-05-02')",
        "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, PRODUCTID, POSTYPE, AMOUNT, INPUTAMOUNT, OPEN_AMOUNT) values "
        "(21, 2, 7, 0, 3, 3, 3)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, PURCHASEORDERPOSID, INSTANCE_TYPE, INSTANCE_ID, AMOUNT, "
        "STOCK_RELEVANT) values (91, 7, 1, 11, 7, 1, 4, -1)",
        "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, PURCHASEORDERPOSID, INSTANCE_TYPE, INSTANCE_ID, AMOUNT, "
        "STOCK_RELEVANT) values (92, 7, 1, 12, 7, 1, 6, -1)",
        "insert into MOV_ORDERS (ID, ORDERNO) values (1, 'AU-1')",
        "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, PRODUCTID, AMOUNT, OPEN_AMOUNT, DELIVERY_AMOUNT) values (31, 1, 1, 7, 5, "
        "1, null)",
    });
    ASSERT_EQ(schritt("2.0.1.4"), 0);
    EXPECT_EQ(reihe("MOV_PURCHASE_ORDERS", 1, "PURCHASE_ORDER_DELIVERYSTATE, DELIVERY_DATE"), QStringLiteral("10|-"));
    // The delivery is taken back as a whole: open returns to the ordered 4 and 6, delivered to 0
    // and the date to null. The positions also take over the cancelled flag of their order.
    for (const auto &[id, erwartet] : QList<std::pair<int, const char *>>{{11, "-1|0|0|4|0|-"}, {12, "-1|0|0|6|0|-"}})
        EXPECT_EQ(reihe("MOV_PURCHASE_ORDERS_POSITIONS", id,
                        "CANCELLED, DELIVERY_AMOUNT, DELIVERY_INPUTAMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, DELIVERY_DATE"),
                  QLatin1String(erwartet))
            << id;
    EXPECT_EQ(zahl(QStringLiteral("MOV_STOCK_RECORDS"), QStringLiteral("where ID in (91, 92)")), 0);
    // A missing delivered amount counts as 0, so the open amount becomes the ordered 5 in place of
    // the stored 1.
    EXPECT_EQ(reihe("MOV_ORDERS_POSITIONS", 31, "OPEN_AMOUNT"), QStringLiteral("5"));
    // Position 21 alone counts with its 3; the 4 and 6 of cancelled order 1 are left out.
    EXPECT_EQ(zahlAus(wert("select TOTAL_ORDERED from VIE_PRODUCTS_STOCKINFO_ORDERED where PRODUCTID = 7")), 3);
    // cancelling afterwards cancels the positions, and they no longer count
    sql({"update MOV_PURCHASE_ORDERS set CANCELLED = -1 where ID = 2"});
    EXPECT_EQ(reihe("MOV_PURCHASE_ORDERS_POSITIONS", 21, "CANCELLED"), QStringLiteral("-1"));
    // No total is left for the product at all, which reads as null and not as 0.
    EXPECT_TRUE(wert("select TOTAL_ORDERED from VIE_PRODUCTS_STOCKINFO_ORDERED where PRODUCTID = 7").isNull());
}

TEST_F(Updates2010Test, TheChainFrom2010ReachesTheShapeOf2028)
{
    auf("2.0.2.8");
    // The target catalogue has to be read first, because the next auf() puts the same instance
    // back to 2.0.1.0.
    const auto ziel = altversion::katalog(inst.databaseFile());
    auf("2.0.1.0");
    EXPECT_EQ(version(), QStringLiteral("2.0.1.0"));
    ASSERT_EQ(kette(), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(marken.size(), 24);
    const QStringList u = altversion::unterschiede(ziel, altversion::katalog(inst.databaseFile()));
    EXPECT_TRUE(u.isEmpty()) << u.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Updates2010Test, From2006TheDriverReachesTheCatalogueAndTheRowsOfANewDatabase)
{
    auf("2.0.0.6");
    bisVersion3WieNeu();
    zeilenWieNeu();
    // the template stamp of each step marks the system lists with the version reached
    EXPECT_EQ(zeilenText(inst.databaseFile(), QStringLiteral("select PROGRAM_VERSION from BAS_REPORTING_LISTS where ID in (26, 27) order by ID")),
              QStringLiteral("3.0.0.1|3.0.0.1"));
}

// One case of the refusal test: where to start, which table refuses, and the rows that make the
// step touch it. The cases below are filled by position, so the order of the fields must not
// change.
struct Verweigerung2010
{
    const char *von;
    const char *tabelle;
    const char *spalte; // none: any update is refused
    // The step has to change at least one of these rows, or the trigger would not fire and the run
    // would succeed.
    const char *zeilen; // rows the step changes there, "|" between statements
};

class Updates2010VerweigerungTest : public AlteVersionTest, public ::testing::WithParamInterface<Verweigerung2010>
{
};

// Unlike kette(), which returns 254 and leaves committed scripts in place, durchlauf() returns 255
// and has to hand back the database as it was before the update.
TEST_P(Updates2010VerweigerungTest, ARefusalInAStepPutsTheDatabaseBackThroughTheDriver)
{
    const Verweigerung2010 f = GetParam();
    const QLatin1String von(f.von);
    auf(f.von);
    // The text is cut at "|" into single statements, so no planted value may contain that
    // character.
    sql(QString::fromUtf8(f.zeilen).split(QLatin1Char('|')));
    // a refusal of any update, or of a change of that column
    const QString bedingung = f.spalte ? QStringLiteral("if (new.%1 is distinct from old.%1) then ").arg(QLatin1String(f.spalte)) : QString();
    // "is distinct from" treats null as a comparable value. An offer date that goes from null to
    // 2015-04-01 is refused, whereas "<>" would yield unknown and let it pass.
    sql({"create exception TEST_VERWEIGERT 'verweigert'",
         QStringLiteral("create trigger TEST_VERWEIGERN for %1 before update as begin %2exception TEST_VERWEIGERT; end")
             .arg(QLatin1String(f.tabelle), bedingung)});
    UpdateModuleRegistrieren();
    // The snapshots are taken after the rows and the trigger are in place, so the restored
    // database has to contain them as well.
    const auto vorher = export_();
    const auto katalogVorher = altversion::katalog(inst.databaseFile());
    EXPECT_EQ(durchlauf(), 255);
    EXPECT_EQ(version(), von);
    EXPECT_EQ(export_(), vorher);
    const QStringList u = altversion::unterschiede(katalogVorher, altversion::katalog(inst.databaseFile()));
    EXPECT_TRUE(u.isEmpty()) << u.join(QLatin1Char('\n')).toStdString();
    // The trigger came back with the restored database and has to go before the steps can get
    // through. The trigger is dropped first because it depends on the exception.
    sql({"drop trigger TEST_VERWEIGERN", "drop exception TEST_VERWEIGERT"});
    EXPECT_EQ(kette(), 0);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
}

INSTANTIATE_TEST_SUITE_P(
    JeSchritt, Updates2010VerweigerungTest,
    ::testing::Values(
        Verweigerung2010{"2.0.0.6", "MOV_PURCHASE_ORDERS_POSITIONS", nullptr,
                         "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE) values (1, 'BE-1', 30)|"
                         "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, AMOUNT, INPUTAMOUNT, OPEN_AMOUNT) values (11, 1, 4, 4, 4)"},
        Verweigerung2010{"2.0.1.0", "MOV_OFFERS", "OFFER_DATE", "insert into MOV_OFFERS (ID, INSERTDATE) values (1, '2015-04-01')"},
        Verweigerung2010{"2.0.1.1", "MOV_CALENDAR_ENTRIES", nullptr,
                         "insert into MOV_CALENDAR_ENTRIES (ID, CAPTION, S_MESSAGE) values (1, 'x', 'Nachricht')"},
        Verweigerung2010{"2.0.1.2", "MOV_PAYMENTS", nullptr,
                         "insert into MOV_PAYMENTS (ID, PAYMENT_DATE, PAYMENT_TYPE, AMOUNT_LC) values (1, '2015-03-01', 1, 100)"},
        Verweigerung2010{"2.0.1.3", "MOV_PURCHASE_ORDERS_POSITIONS", "CANCELLED",
                         "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CANCELLED) values (1, 'BE-1', -1)|"
                         "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, AMOUNT) values (11, 1, 4)"}));
