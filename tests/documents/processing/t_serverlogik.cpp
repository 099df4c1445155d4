// The logic the company database keeps by itself: process information of document chains, the
// stock, turnover and open-item figures, payments and purchase orders, and the events it posts.
#include "FreshDatabase.h"
#include "OwnTransactionRead.h"
#include "ProcessFiguresAnew.h"
#include "ProcessingFixture.h"
#include "RowsAsText.h"

#include "platform/db/FbEvents.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Every test gets its own FreshDatabase and one open transaction, and the helpers below run their
// statements in it. What the database's triggers write can therefore be read back at once without
// a commit. A test that commits or rolls back has to call start() again before it uses a helper.
class ServerLogik : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The transaction is bound to the fixture's own connection and started here, so a test
        // body can begin with its inserts straight away. A derived fixture that adds rows in its
        // SetUp has to call this one first.
        trans = std::make_unique<db::FbTransaction>(&datenbank.connection());
        trans->start();
    }
    void TearDown() override
    {
        // A test may already have ended its transaction, as the ones that finish with a commit or
        // with a rollback in their last loop do. Only a transaction that is still open is rolled
        // back here.
        if (trans->isActive())
            trans->rollback();
    }

    // A statement the database refuses throws out of here, so a failed insert ends the test at
    // that place instead of leaving later checks to compare half-built data. The case that expects
    // a failing statement relies on the same throw.
    void sql(const QString &statement) { datenbank.connection().executeImmediate(statement, trans.get()); }
    // Returns the value itself, so a null in the database stays recognisable through isNull().
    // Checks that must tell null from 0 use this one and not the two numeric helpers.
    QVariant wert(const QString &select)
    {
        return firstValue(&datenbank.connection(), trans.get(), select);
    }
    // A null QVariant converts to 0, so this and anzahl() give 0 for a null as well as for a
    // stored 0. An expected 0 read through them does not prove that a value was written.
    double zahl(const QString &select) { return wert(select).toDouble(); }
    int anzahl(const QString &select) { return wert(select).toInt(); }

    // A chain started by an offer position (document 1, position 11) of the given amount.
    void angebot(std::optional<double> menge, double preis = 2)
    {
        sql("insert into MOV_OFFERS (ID, OFFERNO, OFFER_STATE) values (1, 'A-1', 0)");
        sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
            "values (1, 11, 1, 0)");
        // The amount goes in as text because it has to be either a number or the word null. With
        // 10 the row gets type 0 and 10 in both amount columns; with nullopt it gets type 2 and
        // null in both.
        sql(QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT, "
                           "PRICENET_REDUCED_LC, PURCHASEPRICE_LC) values (11, 1, 1, %1, %2, %2, %3, 1)")
                .arg(menge ? 0 : 2)
                .arg(menge ? QString::number(*menge) : QStringLiteral("null"))
                .arg(preis));
    }
    // An order (document `auftrag`) receiving `menge` of the offer position as its position `pos`.
    void weitergeben(int auftrag, int pos, double menge)
    {
        // The order's head is inserted on the first call for this number only. Two calls with the
        // same order therefore give one order with two positions, and two different numbers give
        // sibling orders from the same offer position.
        if (anzahl(QStringLiteral("select count(*) from MOV_ORDERS where ID = %1").arg(auftrag)) == 0)
            sql(QStringLiteral("insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (%1, 'B-%1', 0)").arg(auftrag));
        sql(QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) "
                           "values (%1, %2, 1, 0, %3, %3)")
                .arg(pos).arg(auftrag).arg(menge));
        kette(0, 1, 11, 1, auftrag, pos, menge);
    }
    // Adds one link of a chain: so much of the source position went into the target position. The
    // kinds are the numbers used throughout: 0 offers, 1 orders, 2 deliveries, 3 invoices, 4
    // credits, 7 purchase orders, 8 price inquiries. The amount is written to both processed
    // columns, and the row's own id comes from the generator so that repeated calls cannot
    // collide. The default chain is the one angebot() creates; rows of another chain must pass its
    // number.
    void kette(int quellArt, int quelle, int quellPos, int zielArt, int ziel, int zielPos, double menge, int chain = 1)
    {
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                           "SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, "
                           "PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (gen_id(MOV_INSTCHAINS_POS_PRIMARYKEY, 1), %1, %2, %3, "
                           "%4, %5, %6, %7, %8, %8)")
                .arg(chain).arg(quellArt).arg(quelle).arg(quellPos).arg(zielArt).arg(ziel).arg(zielPos).arg(menge));
    }

    // The steps once with the triggers working at once and once deferred to the save's end, each
    // on the same start: the process information comes out alike; pruefen(amEnde) checks each way.
    void sofortUndAmEnde(const std::function<void()> &anfang, const std::function<void()> &schritte,
                         const std::function<void(bool)> &pruefen)
    {
        // Indexed by the loop's flag: element 0 holds the rows of the immediate pass, element 1
        // those of the deferred one.
        QStringList zeilen[2];
        for (const bool amEnde : {false, true}) {
            // Takes back whatever the test or the previous pass wrote, so fixed ids can be
            // inserted again. It also ends the life of the context variable, which belongs to the
            // transaction, so no pass inherits the deferral of an earlier one.
            trans->rollback();
            trans->start();
            // The start is built before the deferral is switched on. Its rows are thus worked out
            // at once in both passes, and just the steps under test differ in when the work is
            // done.
            anfang();
            // The database reads the deferral from this variable in the transaction's context. The
            // block with a dummy variable is needed because rdb$set_context is a function whose
            // result has to go somewhere.
            if (amEnde)
                sql("execute block as declare r integer; begin r = rdb$set_context('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1'); end");
            schritte();
            // Stands for the end of a save: what the steps merely noted is worked out now. Without
            // the call the deferred pass would be read with its figures still outstanding.
            if (amEnde)
                sql("execute procedure SP_PROCESS_INFO_LATER_RUN");
            // The rows are captured before pruefen runs, so a check may itself change or empty the
            // tables without disturbing the comparison of the two ways.
            zeilen[amEnde] = prozessInfo(datenbank.connection(), *trans);
            pruefen(amEnde);
        }
        EXPECT_EQ(zeilen[1].join(QLatin1Char('\n')).toStdString(), zeilen[0].join(QLatin1Char('\n')).toStdString());
    }

    // Declared before the transaction, so it is destroyed after it: members go in reverse order,
    // and the transaction holds a pointer to this object's connection.
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<db::FbTransaction> trans;
};

// Checks how the remaining amount, the value and the state of an offer position follow from what
// orders received. Remaining is the amount less everything passed on, but not below 0. The state
// is 3 when nothing went on, 4 when a part did and 2 when nothing is left. With one position the
// head shows the same state.
TEST_F(ServerLogik, ProcessInformationOfAnOfferPosition)
{
    // One case: the offer's amount (nullopt for a text position), the amounts passed on to one
    // order each, and the expected remainder and states of position and head.
    struct Fall
    {
        const char *was;
        std::optional<double> menge;
        std::vector<double> auftraege;
        double offen;
        int zustandPosition, zustandKopf;
    };
    // Worked through: 10 less 4 leaves 6 and state 4; 10 less 4 and 6 leaves 0 and state 2; 10
    // less 12 would be -2 and is held at 0, state 2. The text position has no amount and counts as
    // 1, so with nothing passed on 1 stays open.
    const Fall faelle[] = {
        {"nothing passed on", 10.0, {}, 10, 3, 3},
        {"4 of 10 into an order", 10.0, {4}, 6, 4, 4},
        {"a second order of 6", 10.0, {4, 6}, 0, 2, 2},
        {"12 of 10, never less than nothing", 10.0, {12}, 0, 2, 2},
        {"a free-text position counts one", std::nullopt, {}, 1, 3, 3},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        trans->rollback();
        trans->start();
        angebot(f.menge);
        int pos = 21;
        // Position numbers start at 21, so pos - 20 gives order 1 for the first amount, order 2
        // for the second. Each amount lands in an order of its own.
        for (double m : f.auftraege)
            weitergeben(pos - 20, pos, m), ++pos;
        EXPECT_DOUBLE_EQ(zahl("select PROCESSABLE_AMOUNT_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"), f.offen);
        EXPECT_EQ(anzahl("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"), f.zustandPosition);
        EXPECT_EQ(anzahl("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_OFFERS where INSTANCE_ID = 1"), f.zustandKopf);
        // The offer's net price is 2, so the open value is twice the open amount: 6 left gives 12,
        // and the text position's 1 gives 2.
        EXPECT_DOUBLE_EQ(zahl("select PROCESSABLE_NVALUE_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"), f.offen * 2);
    }
    // The chain began with this position: its own kind holds all of it.
    EXPECT_DOUBLE_EQ(zahl("select PROCESSED_AMOUNT_OFFERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"), 1);
}

// Each kind's figures of offer positions whose chains began with them: part of a unit passed on
// to every other kind, all of it, or nothing; what is left, the values by net, gross and purchase
// price and the state.
TEST_F(ServerLogik, FiguresOfEachKindFromPartsOfAUnitAllOrNothing)
{
    sql("insert into MOV_OFFERS (ID, OFFERNO, OFFER_STATE) values (1, 'A-1', 0)");
    struct Position
    {
        int id;
        double menge, weiter;
    };
    // Position 11 holds 1.5 and passes on 0.5, so 1 is left. Position 12 passes on its whole 1,
    // and position 13 passes on nothing of its 1.
    const Position positionen[] = {{11, 1.5, 0.5}, {12, 1, 1}, {13, 1, 0}};
    // Two column endings per kind are needed because the processed and the processable columns do
    // not spell kinds 7 and 8 alike: PURCHASEORDERS beside PURCHORDERS, PRICEINQUIRIES beside
    // PRCINQUIRIES.
    struct Art
    {
        int art;
        const char *weiter, *offen;
    };
    const Art arten[] = {{0, "OFFERS", "OFFERS"},         {1, "ORDERS", "ORDERS"},
                         {2, "DELIVERIES", "DELIVERIES"}, {3, "INVOICES", "INVOICES"},
                         {4, "CREDITS", "CREDITS"},       {7, "PURCHASEORDERS", "PURCHORDERS"},
                         {8, "PRICEINQUIRIES", "PRCINQUIRIES"}};
    for (const Position &pos : positionen) {
        // Each position starts a chain that carries the position's own number. The three positions
        // therefore do not add to each other's figures although they sit in one offer.
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, "
                           "STARTING_INSTANCE_TYPE) values (%1, %1, 1, 0)").arg(pos.id));
        // Net price 2, gross 3 and purchase price 1 make the three values tell themselves apart:
        // per unit the net value is 2, the gross value 3 and the profit 2 - 1 = 1.
        sql(QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT, "
                           "PRICENET_REDUCED_LC, PRICEGROSS_REDUCED_LC, PURCHASEPRICE_LC) values (%1, 1, %1, 0, %2, %2, 2, 3, 1)")
                .arg(pos.id).arg(pos.menge));
        // Just the chain rows are written; the receiving documents and positions do not exist in
        // this test. The offer's figures must come from the chain rows alone. Target numbers such
        // as 1101 for position 11 into an order are unique per position and kind.
        if (pos.weiter > 0)
            for (const Art &a : arten)
                if (a.art != 0)
                    kette(0, 1, pos.id, a.art, 9, 100 * pos.id + a.art, pos.weiter, pos.id);
    }
    for (const Position &pos : positionen)
        for (const Art &a : arten) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(pos.id).arg(QLatin1String(a.weiter)).toStdString());
            // The offer position started its chain: its own kind holds all of it.
            const double p = a.art == 0 ? pos.menge : pos.weiter, rest = std::max(pos.menge - p, 0.0);
            const auto feld = [&](const QString &spalte) {
                return zahl(QStringLiteral("select %1 from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = %2").arg(spalte).arg(pos.id));
            };
            const QString w = QLatin1String(a.weiter), o = QLatin1String(a.offen);
            EXPECT_DOUBLE_EQ(feld("PROCESSED_AMOUNT_" + w), p);
            EXPECT_DOUBLE_EQ(feld("PROCESSED_NVALUE_" + w), p * 2);
            EXPECT_DOUBLE_EQ(feld("PROCESSED_GVALUE_" + w), p * 3);
            EXPECT_DOUBLE_EQ(feld("PROCESSED_PROFIT_" + w), p);
            EXPECT_DOUBLE_EQ(feld("PROCESSABLE_AMOUNT_" + o), rest);
            EXPECT_DOUBLE_EQ(feld("PROCESSABLE_NVALUE_" + o), rest * 2);
            EXPECT_DOUBLE_EQ(feld("PROCESSABLE_GVALUE_" + o), rest * 3);
            EXPECT_DOUBLE_EQ(feld("PROCESSABLE_PROFIT_" + o), rest);
            // The state follows from the remainder: 0 left is 2, less than the whole amount left
            // is 4, the whole amount left is 3. Position 11 with 1 of 1.5 left gives 4, position
            // 13 with 1 of 1 left gives 3.
            EXPECT_EQ(static_cast<int>(feld("PROCESS_STATE_" + w)), rest == 0 ? 2 : (rest < pos.menge ? 4 : 3));
        }
}

// Parts of one position passed on to several documents each go on with what they received: an
// order that got 6 of an offer's 10 delivers 6 though a sibling order delivered its 4, and a
// delivery note of 7 is invoiced whole though another note of the same order position was
// invoiced 8. The position the chain began with, and each position's own and earlier kinds, still
// count the whole chain.
TEST_F(ServerLogik, EachPartPassedOnGoesOnWithWhatItReceived)
{
    sofortUndAmEnde(
        [&] { angebot(10.0); },
        [&] {
            // Order 1 receives 4 as position 21, order 2 receives 6 as position 22. One unit of
            // the second order stays undelivered on purpose, so its branch ends partly done while
            // the first ends complete.
            weitergeben(1, 21, 4);
            weitergeben(2, 22, 6);
            sql("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (3, 'L-3')");
            const char *lieferung = "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) "
                                    "values (%1, 3, 1, 0, %2, %2)";
            // The first order's 4 are delivered whole as position 31. All three delivery positions
            // sit in one delivery note, number 3, so the document alone cannot tell the branches
            // apart; the source in the chain row has to.
            sql(QString::fromLatin1(lieferung).arg(31).arg(4));
            kette(1, 1, 21, 2, 3, 31, 4);
            // The second order delivered in two notes, the first of them invoiced.
            sql(QString::fromLatin1(lieferung).arg(32).arg(2));
            kette(1, 2, 22, 2, 3, 32, 2);
            sql(QString::fromLatin1(lieferung).arg(33).arg(3));
            kette(1, 2, 22, 2, 3, 33, 3);
            sql("insert into MOV_INVOICES (ID, INVOICENO) values (4, 'R-4')");
            sql("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (41, 4, 1, 0, 2, 2)");
            // The invoice takes the 2 of delivery position 32. Its path back is 32, 22, 11, so the
            // invoiced 2 must count for the second order and the offer, but not for positions 21,
            // 31 or 33.
            kette(2, 3, 32, 3, 4, 41, 2);
        },
        [&](bool amEnde) {
            SCOPED_TRACE(amEnde ? "at the end of the save" : "at once");
            auto offen = [&](const char *tabelle, int pos, const char *art) {
                return zahl(QStringLiteral("select PROCESSABLE_AMOUNT_%1 from %2 where POSITION_ID = %3").arg(QLatin1String(art), QLatin1String(tabelle)).arg(pos));
            };
            auto zustand = [&](const char *tabelle, int pos, const char *art) {
                return anzahl(QStringLiteral("select PROCESS_STATE_%1 from %2 where POSITION_ID = %3").arg(QLatin1String(art), QLatin1String(tabelle)).arg(pos));
            };
            // The second order delivered 5 of its 6, the first all of its 4.
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_ORDERS_POS", 22, "DELIVERIES"), 1);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_ORDERS_POS", 22, "DELIVERIES"), 4);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_ORDERS_POS", 21, "DELIVERIES"), 0);
            // Invoiced: 2 of the second order's 6, nothing of the first's.
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_ORDERS_POS", 22, "INVOICES"), 4);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_ORDERS_POS", 21, "INVOICES"), 4);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_ORDERS_POS", 21, "INVOICES"), 3);
            // Each delivery note is invoiced by what it passed on itself.
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_DELIVERIES_POS", 32, "INVOICES"), 0);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_DELIVERIES_POS", 33, "INVOICES"), 3);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_DELIVERIES_POS", 33, "INVOICES"), 3);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_DELIVERIES_POS", 31, "INVOICES"), 4);
            // A delivery note's own and earlier kinds: done, as the whole chain holds them.
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_DELIVERIES_POS", 33, "DELIVERIES"), 2);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_DELIVERIES_POS", 33, "ORDERS"), 2);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_DELIVERIES_POS", 33, "OFFERS"), 2);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_INVOICES_POS", 41, "DELIVERIES"), 2);
            // The offer the chain began with counts the whole chain.
            EXPECT_DOUBLE_EQ(zahl("select PROCESSED_AMOUNT_DELIVERIES from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"), 9);
            EXPECT_DOUBLE_EQ(zahl("select PROCESSED_AMOUNT_INVOICES from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"), 2);
            // The second order's head: partly delivered.
            EXPECT_EQ(anzahl("select PROCESS_STATE_DELIVERIES from MOV_PROCESS_INFO_ORDERS where INSTANCE_ID = 2"), 4);
        });
}

// What a position above passed on into a kind along another branch is done for the positions
// below it as far as it has nothing left: an invoice made from an order beside its delivery notes
// is delivered, and the delivery notes are invoiced; nothing is offered a second time.
TEST_F(ServerLogik, WhatAPositionAbovePassedOnElsewhereCountsOnceForItsBranches)
{
    auto offen = [&](const char *tabelle, int pos, const char *art) {
        return zahl(QStringLiteral("select PROCESSABLE_AMOUNT_%1 from %2 where POSITION_ID = %3").arg(QLatin1String(art), QLatin1String(tabelle)).arg(pos));
    };
    auto zustand = [&](const char *tabelle, int pos, const char *art) {
        return anzahl(QStringLiteral("select PROCESS_STATE_%1 from %2 where POSITION_ID = %3").arg(QLatin1String(art), QLatin1String(tabelle)).arg(pos));
    };
    // The source is an order position of order 1, so weitergeben(1, ...) has to run first.
    // Delivery note 3 is created on the first call, and further calls add positions to it.
    auto lieferung = [&](int pos, int auftragsPos, double menge) {
        if (anzahl("select count(*) from MOV_DELIVERIES where ID = 3") == 0)
            sql("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (3, 'L-3')");
        sql(QStringLiteral("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) "
                           "values (%1, 3, 1, 0, %2, %2)").arg(pos).arg(menge));
        kette(1, 1, auftragsPos, 2, 3, pos, menge);
    };
    // The source's kind, document and position are free, because the chains below invoice from an
    // order, from the offer itself and from a delivery note. It inserts invoice 4 unconditionally,
    // so it can be called once per pass.
    auto rechnung = [&](int quellArt, int quelle, int quellPos, double menge) {
        sql("insert into MOV_INVOICES (ID, INVOICENO) values (4, 'R-4')");
        sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) "
                           "values (41, 4, 1, 0, %1, %1)").arg(menge));
        kette(quellArt, quelle, quellPos, 3, 4, 41, menge);
    };

    // An order of 25 made into delivery notes of 10 and 15 and into an invoice of 25 in one run.
    sofortUndAmEnde(
        [&] { angebot(25.0); },
        [&] {
            weitergeben(1, 21, 25);
            lieferung(31, 21, 10);
            lieferung(32, 21, 15);
            // The invoice is made from the order and not from the notes. No chain row links 41
            // with 31 or 32; what they share is order position 21 above them.
            rechnung(1, 1, 21, 25);
            // 20 of the invoice credited.
            sql("insert into MOV_CREDITS (ID, CREDITNO) values (5, 'G-5')");
            sql("insert into MOV_CREDITS_POSITIONS (ID, CREDITID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (51, 5, 1, 0, 20, 20)");
            kette(3, 4, 41, 4, 5, 51, 20);
        },
        [&](bool amEnde) {
            SCOPED_TRACE(amEnde ? "at the end of the save" : "at once");
            // Order position 21 delivered 10 + 15 = 25, all it holds. The invoice of 25 made from
            // the same position thus has nothing left to deliver and counts 25 as delivered,
            // although no delivery came from the invoice.
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_INVOICES_POS", 41, "DELIVERIES"), 0);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_INVOICES_POS", 41, "DELIVERIES"), 2);
            EXPECT_DOUBLE_EQ(zahl("select PROCESSED_AMOUNT_DELIVERIES from MOV_PROCESS_INFO_INVOICES_POS where POSITION_ID = 41"), 25);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_DELIVERIES_POS", 31, "INVOICES"), 0);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_DELIVERIES_POS", 32, "INVOICES"), 0);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_DELIVERIES_POS", 32, "INVOICES"), 2);
            EXPECT_EQ(anzahl("select PROCESS_STATE_DELIVERIES from MOV_PROCESS_INFO_INVOICES where INSTANCE_ID = 4"), 2);
            // The 5 not credited stay open to each note, as far as the note holds them.
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_DELIVERIES_POS", 32, "CREDITS"), 5);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_DELIVERIES_POS", 32, "CREDITS"), 4);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_INVOICES_POS", 41, "CREDITS"), 5);
        });

    // Two levels up: a quote of 25, 10 of it ordered and delivered, the whole 25 invoiced from the
    // quote itself; the part still unordered stays open to orders.
    sofortUndAmEnde(
        [&] { angebot(25.0); },
        [&] {
            weitergeben(1, 21, 10);
            lieferung(31, 21, 10);
            // The whole 25 are invoiced from offer position 11, two levels above the delivery
            // position, while the order took just 10. The search for what was done elsewhere must
            // therefore go further up than the direct source.
            rechnung(0, 1, 11, 25);
        },
        [&](bool amEnde) {
            SCOPED_TRACE(amEnde ? "at the end of the save" : "at once");
            // The offer has nothing left to invoice, so order position 21 and delivery position 31
            // under it count as invoiced. The other way round it is partial: of the invoice's 25
            // only 10 were ordered and delivered, which leaves 15 open for both kinds.
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_DELIVERIES_POS", 31, "INVOICES"), 0);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_ORDERS_POS", 21, "INVOICES"), 0);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_INVOICES_POS", 41, "DELIVERIES"), 15);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_INVOICES_POS", 41, "DELIVERIES"), 4);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_INVOICES_POS", 41, "ORDERS"), 15);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_OFFERS_POS", 11, "DELIVERIES"), 15);
        });

    // The order, 10 of the quote's 25, invoiced whole beside a delivery note of 4: the note is
    // invoiced, the invoice delivered 4.
    sofortUndAmEnde(
        [&] { angebot(25.0); },
        [&] {
            weitergeben(1, 21, 10);
            lieferung(31, 21, 4);
            rechnung(1, 1, 21, 10);
        },
        [&](bool amEnde) {
            SCOPED_TRACE(amEnde ? "at the end of the save" : "at once");
            // The order's 10 are invoiced in full, so its note of 4 has nothing left to invoice.
            // The order delivered just 4 of the 10, so the invoice still shows 10 - 4 = 6 to
            // deliver.
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_DELIVERIES_POS", 31, "INVOICES"), 0);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_INVOICES_POS", 41, "DELIVERIES"), 6);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_ORDERS_POS", 21, "INVOICES"), 0);
            // The kinds the note came through count the whole chain.
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_DELIVERIES_POS", 31, "ORDERS"), 2);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_DELIVERIES_POS", 31, "OFFERS"), 2);
        });

    // An invoice of 3 made from a delivery note of 1: the 2 beyond the note came from no sibling,
    // nothing of them is credited or done elsewhere.
    sofortUndAmEnde(
        [&] { angebot(1.0); },
        [&] {
            weitergeben(1, 21, 1);
            lieferung(31, 21, 1);
            // Here the target holds more than its source: 3 invoiced out of a delivery position of
            // 1. The surplus of 2 must not be taken for something a sibling branch already did.
            rechnung(2, 3, 31, 3);
        },
        [&](bool amEnde) {
            SCOPED_TRACE(amEnde ? "at the end of the save" : "at once");
            // Nothing was credited, so the full 3 stay open with state 3. For deliveries the 1
            // from the note counts against the 3, which makes it partly done, state 4.
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_INVOICES_POS", 41, "CREDITS"), 3);
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_INVOICES_POS", 41, "CREDITS"), 3);
            // Of the 3 only the note's 1 is delivered.
            EXPECT_EQ(zustand("MOV_PROCESS_INFO_INVOICES_POS", 41, "DELIVERIES"), 4);
        });

    // The order position deleted: its notes and invoice have nothing above them any more.
    sofortUndAmEnde(
        [&] { angebot(25.0); },
        [&] {
            weitergeben(1, 21, 25);
            lieferung(31, 21, 10);
            rechnung(1, 1, 21, 25);
            // With position 21 gone, the note and the invoice have no common position above them
            // through which one could count for the other.
            sql("delete from MOV_ORDERS_POSITIONS where ID = 21");
        },
        [&](bool amEnde) {
            SCOPED_TRACE(amEnde ? "at the end of the save" : "at once");
            // Each falls back to its own amount: the invoice's 25 are undelivered and the note's
            // 10 are not invoiced, where the undeleted order would have tied them together.
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_INVOICES_POS", 41, "DELIVERIES"), 25);
            EXPECT_DOUBLE_EQ(offen("MOV_PROCESS_INFO_DELIVERIES_POS", 31, "INVOICES"), 10);
        });
}

// A chain that began in any kind with a position that counts one (type 5): the starting position
// counts it from its own row, a position of another kind reads it.
TEST_F(ServerLogik, TheStartingPositionCountsInTheKindTheChainBeganIn)
{
    // Per kind the names differ in three ways: the tables and key columns, the table ending of the
    // process information (PORDERS, PRINQUIR) and the column ending (PURCHASEORDERS,
    // PRICEINQUIRIES).
    struct Art
    {
        int art;
        const char *kopf, *nummer, *positionen, *beleg, *info, *weiter;
    };
    const Art arten[] = {
        {0, "MOV_OFFERS", "OFFERNO", "MOV_OFFERS_POSITIONS", "OFFERID", "OFFERS", "OFFERS"},
        {1, "MOV_ORDERS", "ORDERNO", "MOV_ORDERS_POSITIONS", "ORDERID", "ORDERS", "ORDERS"},
        {2, "MOV_DELIVERIES", "DELIVERYNO", "MOV_DELIVERIES_POSITIONS", "DELIVERYID", "DELIVERIES", "DELIVERIES"},
        {3, "MOV_INVOICES", "INVOICENO", "MOV_INVOICES_POSITIONS", "INVOICEID", "INVOICES", "INVOICES"},
        {4, "MOV_CREDITS", "CREDITNO", "MOV_CREDITS_POSITIONS", "CREDITID", "CREDITS", "CREDITS"},
        {7, "MOV_PURCHASE_ORDERS", "PURCHASE_ORDERNO", "MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID", "PORDERS", "PURCHASEORDERS"},
        {8, "MOV_PRICE_INQUIRIES", "PRICEINQUIRYNO", "MOV_PRICE_INQUIRIES_POSITIONS", "PRICEINQUIRYID", "PRINQUIR", "PRICEINQUIRIES"},
    };
    // Every kind gets a document 6, which holds the starting position. Document 7 receives the
    // passed-on part and is needed for offers and orders alone, the two kinds used as targets.
    for (const Art &a : arten)
        sql(QStringLiteral("insert into %1 (ID, %2) values (6, 'X-6')").arg(QLatin1String(a.kopf), QLatin1String(a.nummer)));
    for (const Art &a : {arten[0], arten[1]})
        sql(QStringLiteral("insert into %1 (ID, %2) values (7, 'X-7')").arg(QLatin1String(a.kopf), QLatin1String(a.nummer)));
    for (const Art &a : arten) {
        SCOPED_TRACE(a.info);
        // A chain begun by an offer goes on into an order, every other one into an offer, so
        // source and target are of different kinds in each round.
        const Art &ziel = a.art == 0 ? arten[1] : arten[0];
        // The numbers are built from the kind so that all seven chains can live in one
        // transaction: kind 7, for example, uses chain 27, start 607 and receiver 707.
        const int kettenNr = 20 + a.art, start = 600 + a.art, empfaenger = 700 + a.art;
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                           "values (%1, %2, 6, %3)").arg(kettenNr).arg(start).arg(a.art));
        sql(QStringLiteral("insert into %1 (ID, %2, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (%3, 6, %4, 5, 7, 7)")
                .arg(QLatin1String(a.positionen), QLatin1String(a.beleg)).arg(start).arg(kettenNr));
        sql(QStringLiteral("insert into %1 (ID, %2, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (%3, 7, %4, 0, 1, 1)")
                .arg(QLatin1String(ziel.positionen), QLatin1String(ziel.beleg)).arg(empfaenger).arg(kettenNr));
        // Only 0.25 is passed on, an amount that differs from both the 1 and the 7. A receiver
        // that reported what it received instead of what the chain began with would show 0.25.
        kette(a.art, 6, start, ziel.art, 7, empfaenger, 0.25, kettenNr);
        const QString spalte = QStringLiteral("PROCESSED_AMOUNT_") + QLatin1String(a.weiter);
        EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select %1 from MOV_PROCESS_INFO_%2_POS where POSITION_ID = %3")
                                  .arg(spalte, QLatin1String(a.info)).arg(start)), 1);
        EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select %1 from MOV_PROCESS_INFO_%2_POS where POSITION_ID = %3")
                                  .arg(spalte, QLatin1String(ziel.info)).arg(empfaenger)), 1);
    }
}

// One long sequence of changes is run three times: at once, deferred to an explicit end and
// deferred to the commit. The rows of the first run are the yardstick for the other two. The
// deferred runs also check the bookkeeping: what is noted meanwhile, and that both the notes and
// the flag are gone afterwards.
TEST_F(ServerLogik, DeferredProcessInformationEndsAsTheImmediateOne)
{
    // Offers passed on to orders and an invoice, amounts changed, positions deleted and cancelled.
    const auto ablauf = [&] {
        angebot(10.0);
        weitergeben(1, 21, 4);
        weitergeben(2, 22, 3);
        sql("update MOV_ORDERS_POSITIONS set AMOUNT = 6, INPUTAMOUNT = 6 where ID = 21");
        // A second chain begins with offer position 12. It ends in an invoice position, passes
        // through order position 23 and loses that link at the end, so the deferred work meets a
        // chain with a gap.
        sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (2, 12, 1, 0)");
        sql("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT, PRICENET_REDUCED_LC) "
            "values (12, 1, 2, 0, 10, 10, 3)");
        sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (23, 1, 2, 0, 10, 10)");
        kette(0, 1, 12, 1, 1, 23, 10, 2);
        sql("delete from MOV_ORDERS_POSITIONS where ID = 22");
        sql("insert into MOV_INVOICES (ID, INVOICENO) values (5, 'R-5')");
        sql("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (51, 5, 1, 0, 6, 6)");
        kette(1, 1, 21, 3, 5, 51, 6);
        sql("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (52, 5, 2, 0, 10, 10)");
        kette(1, 1, 23, 3, 5, 52, 10, 2);
        sql("update MOV_INVOICES_POSITIONS set CANCELLED = -1 where ID = 52");
        // The other kinds each receive part of the order position and change their amount.
        struct Art
        {
            int art;
            const char *kopf, *nummer, *positionen, *beleg;
            int pos;
        };
        // Each of these kinds receives 2 from order position 21 and then lowers its own amount to
        // 1. The position numbers 61, 71, 81 and 91 keep the rows apart, while document number 6
        // may repeat since each kind has its own table.
        for (const Art &a : {Art{2, "MOV_DELIVERIES", "DELIVERYNO", "MOV_DELIVERIES_POSITIONS", "DELIVERYID", 61},
                             Art{4, "MOV_CREDITS", "CREDITNO", "MOV_CREDITS_POSITIONS", "CREDITID", 71},
                             Art{7, "MOV_PURCHASE_ORDERS", "PURCHASE_ORDERNO", "MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID", 81},
                             Art{8, "MOV_PRICE_INQUIRIES", "PRICEINQUIRYNO", "MOV_PRICE_INQUIRIES_POSITIONS", "PRICEINQUIRYID", 91}}) {
            sql(QStringLiteral("insert into %1 (ID, %2) values (6, 'X-6')").arg(QLatin1String(a.kopf), QLatin1String(a.nummer)));
            sql(QStringLiteral("insert into %1 (ID, %2, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (%3, 6, 1, 0, 2, 2)")
                    .arg(QLatin1String(a.positionen), QLatin1String(a.beleg)).arg(a.pos));
            kette(1, 1, 21, a.art, 6, a.pos, 2);
            sql(QStringLiteral("update %1 set AMOUNT = 1, INPUTAMOUNT = 1 where ID = %2").arg(QLatin1String(a.positionen)).arg(a.pos));
        }
        // A chain row changed by itself, and an order position that both receives and passes on
        // deleted: its chain keeps a row without a source.
        sql("update MOV_INSTANCECHAINS_POSITIONS set PROCESSED_AMOUNT = 1.5, PROCESSED_INPUTAMOUNT = 1.5 "
            "where TARGET_INSTANCE_TYPE = 2 and TARGET_INSTANCE_POSID = 61");
        sql("delete from MOV_ORDERS_POSITIONS where ID = 23");
    };
    const auto spaeter = [&] {
        sql("execute block as declare r integer; begin r = rdb$set_context('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1'); end");
    };
    // The immediate run: the flag is not set, so the triggers do the work statement by statement.
    ablauf();
    const QStringList sofort = prozessInfo(datenbank.connection(), *trans);
    // Nine position rows are left: offers 11 and 12, order 21, invoices 51 and 52, and one each
    // for the four other kinds. With seven heads, one per kind, since order 2 lost its only
    // position, that makes 16. A change to the sequence above changes this count.
    ASSERT_EQ(sofort.size(), 16);
    for (const char *art : {"DELIVERIES_POS|", "CREDITS_POS|", "PORDERS_POS|", "PRINQUIR_POS|", "DELIVERIES|", "CREDITS|", "PORDERS|", "PRINQUIR|"})
        EXPECT_TRUE(sofort.filter(QRegularExpression(QStringLiteral("^") + QLatin1String(art))).size() > 0) << art;
    trans->rollback();

    struct Fall
    {
        const char *was;
        bool beiCommit;
    };
    // The case with the commit has to come last: its rows stay in the database, and a further run
    // would insert the same ids again.
    for (const Fall f : {Fall{"worked out at the end of the save", false}, Fall{"worked out at the commit", true}}) {
        SCOPED_TRACE(f.was);
        trans->start();
        spaeter();
        ablauf();
        // Nothing is worked out while the save runs.
        EXPECT_EQ(anzahl("select count(*) from MOV_PROCESS_INFO_INVOICES_POS"), 0);
        EXPECT_GT(anzahl("select count(*) from MOV_PROCESS_INFO_LATER"), 0);
        // Each chain is noted once, however often its rows changed; its rows are read at the end.
        EXPECT_EQ(anzahl("select count(*) from MOV_PROCESS_INFO_LATER where KIND = 3"), 2);
        // No procedure is called in this branch: the commit itself has to trigger the outstanding
        // work. A new transaction is then needed to read the outcome.
        if (f.beiCommit) {
            trans->commit();
            trans->start();
        } else {
            sql("execute procedure SP_PROCESS_INFO_LATER_RUN");
        }
        EXPECT_EQ(prozessInfo(datenbank.connection(), *trans).join(QLatin1Char('\n')).toStdString(),
                  sofort.join(QLatin1Char('\n')).toStdString());
        // Leftover notes would be worked out a second time by a later save, and a flag still set
        // would keep deferring. After the explicit run both have to be cleared within the same
        // transaction.
        EXPECT_EQ(anzahl("select count(*) from MOV_PROCESS_INFO_LATER"), 0);
        EXPECT_TRUE(wert("select rdb$get_context('USER_TRANSACTION', 'PROCESS_INFO_LATER') from rdb$database").isNull());
        // Afterwards the triggers work at once again.
        sql("update MOV_ORDERS_POSITIONS set AMOUNT = 2, INPUTAMOUNT = 2 where ID = 21");
        // Chain 1 has one order position left, number 21. Set to 2 it leaves 10 - 2 = 8 of the
        // offer, readable without any closing call, so the triggers are back to working at once.
        EXPECT_DOUBLE_EQ(zahl("select PROCESSABLE_AMOUNT_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"), 8);
        // After the commit case the loop ends with its transaction still open, and TearDown rolls
        // that back. The other case is rolled back here so that the next one starts empty.
        if (f.beiCommit)
            break;
        trans->rollback();
    }
}

// Offer 1 has two positions in two chains, and the head is read after each step. It takes over a
// state when both positions share it and shows 4 for each mixture, including nothing beside all,
// where no single position is partly done.
TEST_F(ServerLogik, TheHeadShowsPartlyWhileItsPositionsDiffer)
{
    angebot(10.0);
    sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (2, 12, 1, 0)");
    sql("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT) values (12, 1, 2, 0, 10)");
    sql("insert into MOV_ORDERS (ID, ORDERNO) values (1, 'B-1')");
    const auto kopf = [&] { return anzahl("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_OFFERS where INSTANCE_ID = 1"); };
    // Order 1 is created once beforehand, so each call just adds a position and its link. The
    // chain passed must be that of the offer position named as the source: 1 for position 11, 2
    // for position 12.
    const auto geben = [&](int chain, int quellPos, int pos, double menge) {
        sql(QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT) values (%1, 1, %2, 0, %3)")
                .arg(pos).arg(chain).arg(menge));
        kette(0, 1, quellPos, 1, 1, pos, menge, chain);
    };
    EXPECT_EQ(kopf(), 3);
    geben(1, 11, 21, 4);
    EXPECT_EQ(kopf(), 4) << "partly and nothing";
    geben(2, 12, 22, 10);
    EXPECT_EQ(kopf(), 4) << "partly and all";
    sql("delete from MOV_ORDERS_POSITIONS where ID = 21");
    EXPECT_EQ(kopf(), 4) << "nothing and all";
    // Position 11 lost its 4 with the deletion and is open in full again. Passing on all 10 this
    // time puts it level with position 12, so the head changes to 2.
    geben(1, 11, 23, 10);
    EXPECT_EQ(kopf(), 2) << "all passed on";
}

// A text line has nothing to deliver: beside lines with something to pass on it takes no part
// in its document's state, whether it came before or after the delivery, alone or with them; a
// document of text lines only shows their own state. Each case once at once and once deferred to
// the save's end, and the heads are those summed up anew from the rows.
TEST_F(ServerLogik, TextLinesLeaveTheStateToTheLinesThatCarrySomething)
{
    const auto zeilen = [&](const QString &select) { return zeilenAlsText(datenbank.connection(), *trans, select); };
    const auto geliefert = [&] {
        return anzahl("select PROCESS_STATE_DELIVERIES from MOV_PROCESS_INFO_ORDERS where INSTANCE_ID = 1");
    };
    // Order 1 with its own chains: product line 21 (5) and, where asked, text line 22.
    const auto auftrag = [&] {
        sql("insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (1, 'B-1', 0)");
        sql("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (3, 'L-3')");
        sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (1, 21, 1, 1)");
        sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (21, 1, 1, 0, 5, 5)");
    };
    const auto textzeile = [&] {
        sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (2, 22, 1, 1)");
        sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE) values (22, 1, 2, 2)");
    };
    // The amount arrives as SQL text so that null can be written as it is. For null the delivered
    // line is of type 2 too and its chain row passes on 1, the quantity a line without an amount
    // counts as; otherwise it is type 0 with the given amount.
    const auto liefern = [&](int chain, int quellPos, int pos, const char *menge) {
        sql(QStringLiteral("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) "
                           "values (%1, 3, %2, %3, %4, %4)")
                .arg(pos).arg(chain).arg(QLatin1String(menge) == QLatin1String("null") ? 2 : 0).arg(QLatin1String(menge)));
        kette(1, 1, quellPos, 2, 3, pos, QLatin1String(menge) == QLatin1String("null") ? 1 : QString::fromLatin1(menge).toDouble(), chain);
    };
    struct Fall
    {
        const char *was;
        std::function<void()> schritte;
        int zustand;  // the order's PROCESS_STATE_DELIVERIES
    };
    // The product line holds 5. Delivered whole it gives 2 and with 2 delivered 4, whatever the
    // text line does. If just the text line is delivered, the product line still has everything
    // open, so 3. Once the product line is deleted, the undelivered text line alone decides and
    // gives 3. Turned into a product line of 1, it counts as open beside a finished line, and the
    // mixture is 4.
    const Fall faelle[] = {
        {"a text line added after the whole delivery",
         [&] {
             liefern(1, 21, 31, "5");
             textzeile();
         },
         2},
        {"a text line delivered with the whole product line",
         [&] {
             textzeile();
             liefern(1, 21, 31, "5");
             liefern(2, 22, 32, "null");
         },
         2},
        {"only the text line delivered", [&] {
             textzeile();
             liefern(2, 22, 32, "null");
         },
         3},
        {"part of the product line delivered beside a text line",
         [&] {
             textzeile();
             liefern(1, 21, 31, "2");
         },
         4},
        {"the product line deleted: the text line alone",
         [&] {
             textzeile();
             liefern(1, 21, 31, "5");
             sql("delete from MOV_ORDERS_POSITIONS where ID = 21");
         },
         3},
        {"the text line made a product line",
         [&] {
             liefern(1, 21, 31, "5");
             textzeile();
             sql("update MOV_ORDERS_POSITIONS set POSTYPE = 0, AMOUNT = 1, INPUTAMOUNT = 1 where ID = 22");
         },
         4},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        sofortUndAmEnde(auftrag, f.schritte, [&](bool amEnde) {
            SCOPED_TRACE(amEnde ? "deferred" : "at once");
            EXPECT_EQ(geliefert(), f.zustand);
            // First the stored counts per document against a fresh count, then the heads against a
            // fresh summing. Checking both tells a wrong count from a head that was wrongly
            // derived from a right one.
            EXPECT_EQ(zeilen(testsupport::gehalteneProzessZahlen()).join(QLatin1Char('\n')).toStdString(),
                      zeilen(testsupport::neuGezaehlteProzessZahlen()).join(QLatin1Char('\n')).toStdString());
            EXPECT_EQ(zeilen(testsupport::prozessKoepfe()).join(QLatin1Char('\n')).toStdString(),
                      zeilen(testsupport::neuSummierteProzessKoepfe()).join(QLatin1Char('\n')).toStdString());
        });
    }
}

// A change that leaves a position's states as they stand (an amount within what was passed on,
// a price) leaves its document's head alone; one that moves them reaches the head at once, also
// when the position was worked out through its changed chain row. The heads as the triggers leave
// them are the heads summed up anew from the positions' rows.
// Each document keeps how many of its positions' rows stand at each state, and its head follows
// from these figures. Where a kept figure could go wrong (a position moved to another document,
// a head deleted with its positions, changes undone by a savepoint or by a failing statement, a
// save deferred to its end, a position taken out of its chain) the figures and heads are those
// worked out anew from the rows. Each case starts in a transaction of its own after the last
// one's rollback, so figures the rollback failed to take back would show in the next case.
TEST_F(ServerLogik, TheKeptFiguresOfEachDocumentAreThoseOfItsRowsCountedAnew)
{
    const auto zeilen = [&](const QString &select) { return zeilenAlsText(datenbank.connection(), *trans, select); };
    struct Fall
    {
        const char *was;
        std::vector<const char *> schritte;
        // Stays false when a case leaves it out. If true, the steps before the last must succeed
        // and the last one must throw.
        bool scheitert = false;  // the last step fails and is undone
    };
    // The failing case inserts order 1 a second time at the end of a block that already changed
    // and deleted positions, so the whole block is undone. The deferred case sets the flag,
    // changes the rows and runs the closing procedure in one block. The savepoint case undoes its
    // changes with a statement and not with the fixture's rollback.
    const Fall faelle[] = {
        {"as they start", {}},
        {"an order position moved to the other order", {"update MOV_ORDERS_POSITIONS set ORDERID = 2 where ID = 21"}},
        {"an order deleted with its positions", {"delete from MOV_ORDERS where ID = 1"}},
        {"the offer deleted with its positions",
         {"delete from MOV_OFFERS_POSITIONS where OFFERID = 1", "delete from MOV_OFFERS where ID = 1"}},
        {"states changed and undone to a savepoint",
         {"savepoint VORHER", "update MOV_ORDERS_POSITIONS set AMOUNT = 10, INPUTAMOUNT = 10 where ID = 21",
          "delete from MOV_ORDERS_POSITIONS where ID = 22", "rollback to savepoint VORHER"}},
        {"a statement that fails after it moved states",
         {"execute block as begin update MOV_ORDERS_POSITIONS set AMOUNT = 10, INPUTAMOUNT = 10 where ID = 21; "
          "delete from MOV_ORDERS_POSITIONS where ID = 22; insert into MOV_ORDERS (ID, ORDERNO) values (1, 'B-1'); end"},
         true},
        {"a save deferred to its end deletes and adds positions",
         {"execute block as declare r integer; begin r = rdb$set_context('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1'); "
          "delete from MOV_ORDERS_POSITIONS where ID = 21; "
          "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (23, 2, 1, 0, 6, 6); "
          "insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
          "SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, "
          "PROCESSED_AMOUNT) values (gen_id(MOV_INSTCHAINS_POS_PRIMARYKEY, 1), 1, 0, 1, 11, 1, 2, 23, 6, 6); "
          "execute procedure SP_PROCESS_INFO_LATER_RUN; end"}},
        {"a position taken out of its chain", {"update MOV_ORDERS_POSITIONS set INSTANCECHAIN_ID = null where ID = 22"}},
        {"a chain row's amount alone", {"update MOV_INSTANCECHAINS_POSITIONS set PROCESSED_AMOUNT = 10 where TARGET_INSTANCE_POSID = 21"}},
        // An offer position of a chain begun by an order stands at "nothing" for offers until the
        // order passes some of it on into the offer.
        {"an offer position of a chain begun by an order, then passed into",
         {"insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (3, 23, 1, 1)",
          "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (23, 1, 3, 0, 5, 5)",
          "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (13, 1, 3, 0, 5, 5)",
          "insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
          "SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, "
          "PROCESSED_AMOUNT) values (gen_id(MOV_INSTCHAINS_POS_PRIMARYKEY, 1), 3, 1, 1, 23, 0, 1, 13, 2, 2)"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        trans->rollback();
        trans->start();
        // Offer 1: position 11 (10) passed on as 4 into order 1 (position 21), position 12 (10)
        // passed on whole into order 2 (position 22).
        angebot(10.0);
        sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (2, 12, 1, 0)");
        sql("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (12, 1, 2, 0, 10, 10)");
        // weitergeben() is tied to chain 1, so position 12's link into order 2 has to be written
        // by hand. Offer 1 then has one position partly passed on and one entirely.
        weitergeben(1, 21, 4);
        sql("insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (2, 'B-2', 0)");
        sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (22, 2, 2, 0, 10, 10)");
        kette(0, 1, 12, 1, 2, 22, 10, 2);
        // Guards the comparison below: were no counts kept at all, two empty lists could agree.
        // Three documents, offer 1 and orders 1 and 2, must be there before the steps run.
        ASSERT_EQ(zeilen(testsupport::gehalteneProzessZahlen()).size(), 3) << "the offer and both orders keep figures";
        for (std::size_t i = 0; i < f.schritte.size(); ++i) {
            // Nothing after the failing step is sent, so the comparison reads exactly what the
            // database kept of the undone statement.
            if (f.scheitert && i + 1 == f.schritte.size())
                EXPECT_ANY_THROW(sql(QLatin1String(f.schritte[i])));
            else
                sql(QLatin1String(f.schritte[i]));
        }
        EXPECT_EQ(zeilen(testsupport::gehalteneProzessZahlen()).join(QLatin1Char('\n')).toStdString(),
                  zeilen(testsupport::neuGezaehlteProzessZahlen()).join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(zeilen(testsupport::prozessKoepfe()).join(QLatin1Char('\n')).toStdString(),
                  zeilen(testsupport::neuSummierteProzessKoepfe()).join(QLatin1Char('\n')).toStdString());
    }
}

// Each case makes one change to the same start, checks the two heads against written-down states
// and then lets the summary procedures work all heads out again. If those produced anything else
// than the triggers left, a change would have failed to reach a head.
TEST_F(ServerLogik, TheHeadFollowsEveryChangeOfItsPositionsStates)
{
    // The pattern wants capital letters right up to the first bar. The position tables' rows have
    // an underscore in their name and drop out, so just the heads are compared.
    const auto koepfe = [&] {
        return prozessInfo(datenbank.connection(), *trans).filter(QRegularExpression(QStringLiteral("^[A-Z]+\\|")));
    };
    // Calls the summary for every offer and order, also for an order without positions. In the
    // case where the order position is deleted, this must not bring back a head that the trigger
    // removed.
    const auto neuSummiert = [&] {
        sql("execute block as declare i integer; begin "
            "for select ID from MOV_OFFERS into :i do execute procedure SP_PROCESS_SUMMARY_OFFERS :i; "
            "for select ID from MOV_ORDERS into :i do execute procedure SP_PROCESS_SUMMARY_ORDERS :i; end");
    };
    const auto kopf = [&](const char *tabelle, const char *spalte) {
        return anzahl(QStringLiteral("select %1 from %2 where INSTANCE_ID = 1").arg(QLatin1String(spalte), QLatin1String(tabelle)));
    };
    // Holds the one change and the two states expected after it; -1 for the order means that its
    // head must no longer exist.
    struct Fall
    {
        const char *was, *aenderung;
        int angebotAuftraege, auftragAuftraege;  // the heads' PROCESS_STATE_ORDERS after the change
    };
    // Offer position 11 of 10 passed on as 4 into order position 21 (offer: partly, order: all).
    const Fall faelle[] = {
        {"the order's amount within the offer's", "update MOV_ORDERS_POSITIONS set AMOUNT = 6, INPUTAMOUNT = 6 where ID = 21", 4, 2},
        {"the order takes all of the offer", "update MOV_ORDERS_POSITIONS set AMOUNT = 10, INPUTAMOUNT = 10 where ID = 21", 2, 2},
        {"the order takes more than the offer", "update MOV_ORDERS_POSITIONS set AMOUNT = 12, INPUTAMOUNT = 12 where ID = 21", 2, 2},
        {"only the order's price", "update MOV_ORDERS_POSITIONS set PRICENET_REDUCED_LC = 9 where ID = 21", 4, 2},
        {"the offer's amount down to what went on", "update MOV_OFFERS_POSITIONS set AMOUNT = 4, INPUTAMOUNT = 4 where ID = 11", 2, 2},
        {"the offer's amount up", "update MOV_OFFERS_POSITIONS set AMOUNT = 20, INPUTAMOUNT = 20 where ID = 11", 4, 2},
        {"the chain row's amount alone", "update MOV_INSTANCECHAINS_POSITIONS set PROCESSED_AMOUNT = 10 where ID > 0", 2, 2},
        // A text position counts as one and receives nothing now: open.
        {"the order position made a text position", "update MOV_ORDERS_POSITIONS set POSTYPE = 2 where ID = 21", 3, 3},
        {"the order position deleted", "delete from MOV_ORDERS_POSITIONS where ID = 21", 3, -1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        trans->rollback();
        trans->start();
        angebot(10.0);
        weitergeben(1, 21, 4);
        // Fixes the starting states, so that a case expecting 4 and 2 really shows that the heads
        // stayed as they were.
        ASSERT_EQ(kopf("MOV_PROCESS_INFO_OFFERS", "PROCESS_STATE_ORDERS"), 4);
        ASSERT_EQ(kopf("MOV_PROCESS_INFO_ORDERS", "PROCESS_STATE_ORDERS"), 2);
        sql(QString::fromLatin1(f.aenderung));
        EXPECT_EQ(kopf("MOV_PROCESS_INFO_OFFERS", "PROCESS_STATE_ORDERS"), f.angebotAuftraege);
        if (f.auftragAuftraege < 0)
            EXPECT_EQ(anzahl("select count(*) from MOV_PROCESS_INFO_ORDERS where INSTANCE_ID = 1"), 0);
        else
            EXPECT_EQ(kopf("MOV_PROCESS_INFO_ORDERS", "PROCESS_STATE_ORDERS"), f.auftragAuftraege);
        // The triggers' result is read before the summary procedures overwrite it; in the other
        // order the comparison would hold a list against itself.
        const QStringList nachTriggern = koepfe();
        neuSummiert();
        EXPECT_EQ(nachTriggern.join(QLatin1Char('\n')).toStdString(), koepfe().join(QLatin1Char('\n')).toStdString());
    }
}

// Follows the clean-up upwards. Deleting a receiving position removes its chain row, and the head
// too if it was the document's last position; the source gets its amount back. The chain record
// itself stays until no position names it any more.
TEST_F(ServerLogik, DeletingPositionsRemovesHeadsAndChains)
{
    angebot(10.0);
    weitergeben(1, 21, 4);
    ASSERT_EQ(anzahl("select count(*) from MOV_PROCESS_INFO_ORDERS where INSTANCE_ID = 1"), 1);
    sql("delete from MOV_ORDERS_POSITIONS where ID = 21");
    EXPECT_EQ(anzahl("select count(*) from MOV_PROCESS_INFO_ORDERS where INSTANCE_ID = 1"), 0) << "the order's last position";
    EXPECT_EQ(anzahl("select count(*) from MOV_INSTANCECHAINS_POSITIONS where ID > 0"), 0);
    EXPECT_DOUBLE_EQ(zahl("select PROCESSABLE_AMOUNT_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"), 10)
        << "the offer may be passed on again";
    // Offer position 11 still carries chain 1, so the chain must outlive its last link. Deleting
    // that position as well leaves nobody in it, and then the chain record and the offer's head go
    // too.
    EXPECT_EQ(anzahl("select count(*) from MOV_INSTANCECHAINS where ID = 1"), 1) << "the offer position still names it";
    sql("delete from MOV_OFFERS_POSITIONS where ID = 11");
    EXPECT_EQ(anzahl("select count(*) from MOV_INSTANCECHAINS where ID = 1"), 0) << "the chain's last position";
    EXPECT_EQ(anzahl("select count(*) from MOV_PROCESS_INFO_OFFERS"), 0);
}

// A document keeps its state while it has positions and loses it with its last one; a save that
// defers the work decides that once at its end, with the same rows as deciding at every delete.
TEST_F(ServerLogik, ADocumentsStateGoesWithItsLastPositionAtOnceOrAtTheEndOfTheSave)
{
    struct Fall
    {
        const char *was;
        std::function<void()> schritte;
        // The number of heads expected for order 2, which is 0 or 1, and the state to compare if
        // there is one. With 0 heads the state is not looked at.
        int koepfe, zustand;
    };
    const Fall faelle[] = {
        {"its only position deleted", [&] { sql("delete from MOV_ORDERS_POSITIONS where ID = 22"); }, 0, 0},
        {"deleted, then another one passed on",
         [&] {
             sql("delete from MOV_ORDERS_POSITIONS where ID = 22");
             weitergeben(2, 23, 6);
         },
         1, 2},
        {"one of two deleted",
         [&] {
             weitergeben(2, 23, 6);
             sql("delete from MOV_ORDERS_POSITIONS where ID = 23");
         },
         1, 2},
        {"a position outside the chain is left: the state stays as it was",
         [&] {
             // Position 24 has no chain and so no figures of its own, but it is still a position
             // of order 2. The head therefore survives the deletion of position 22 and keeps its
             // last state, 2.
             sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSTYPE, AMOUNT, INPUTAMOUNT) values (24, 2, 0, 1, 1)");
             sql("delete from MOV_ORDERS_POSITIONS where ID = 22");
         },
         1, 2},
    };
    const QString zustand = QStringLiteral("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_ORDERS where INSTANCE_ID = 2");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        sofortUndAmEnde(
            [&] {
                angebot(10.0);
                weitergeben(1, 21, 4);
                weitergeben(2, 22, 3);
            },
            f.schritte,
            [&](bool amEnde) {
                EXPECT_EQ(anzahl("select count(*) from MOV_PROCESS_INFO_ORDERS where INSTANCE_ID = 2"), f.koepfe) << amEnde;
                if (f.koepfe)
                    EXPECT_EQ(anzahl(zustand), f.zustand) << amEnde;
                // Order 1 must keep its single head in each case: deciding about one document must
                // not sweep away that of a sibling in the same chain.
                EXPECT_EQ(anzahl("select count(*) from MOV_PROCESS_INFO_ORDERS where INSTANCE_ID = 1"), 1) << amEnde;
            });
    }
}

// A save that changes only a receiving position or only a chain row leaves the other members of
// the chain to its end: their rows and their documents' states come out as at once.
TEST_F(ServerLogik, TheOtherMembersOfAChangedChainAreWorkedOutAtTheEndOfTheSave)
{
    struct Fall
    {
        const char *was, *aenderung;
        double offenImAngebot;
        int angebotsKopf, auftragsKopf;
    };
    // With 10 received, 10 - 10 leaves 0 and both heads show 2. With the chain row lowered to 2,
    // the offer has 10 - 2 = 8 left. The order position still holds 4 but just 2 of them count as
    // received, so both heads show 4.
    const Fall faelle[] = {
        {"the order position receives all", "update MOV_ORDERS_POSITIONS set AMOUNT = 10, INPUTAMOUNT = 10 where ID = 21", 0, 2, 2},
        {"the chain row passes on less than the order position holds",
         "update MOV_INSTANCECHAINS_POSITIONS set PROCESSED_AMOUNT = 2, PROCESSED_INPUTAMOUNT = 2 where TARGET_INSTANCE_POSID = 21", 8, 4, 4},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        sofortUndAmEnde(
            [&] {
                angebot(10.0);
                weitergeben(1, 21, 4);
            },
            [&] { sql(QString::fromLatin1(f.aenderung)); },
            [&](bool amEnde) {
                EXPECT_DOUBLE_EQ(zahl("select PROCESSABLE_AMOUNT_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"),
                                 f.offenImAngebot)
                    << amEnde;
                EXPECT_EQ(anzahl("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_OFFERS where INSTANCE_ID = 1"), f.angebotsKopf) << amEnde;
                EXPECT_EQ(anzahl("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_ORDERS where INSTANCE_ID = 1"), f.auftragsKopf) << amEnde;
            });
    }
}

// A position's row is written in place, and goes when the position leaves its chain.
TEST_F(ServerLogik, APositionsRowIsWrittenInPlaceAndGoesWithItsChain)
{
    angebot(10.0);
    weitergeben(1, 21, 4);
    const auto zeilen = [&](int pos) {
        return anzahl(QStringLiteral("select count(*) from MOV_PROCESS_INFO_ORDERS_POS where POSITION_ID = %1").arg(pos));
    };
    const QString offen = QStringLiteral("select PROCESSABLE_AMOUNT_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11");
    ASSERT_EQ(zeilen(21), 1);
    sql("execute procedure SP_PROCESS_INFO_ORDERS_POS 21");
    EXPECT_EQ(zeilen(21), 1);
    EXPECT_DOUBLE_EQ(zahl(offen), 6);
    // The chain began with the offer position: the order position reads its amount, the offer
    // position takes its own.
    EXPECT_DOUBLE_EQ(zahl("select PROCESSED_AMOUNT_OFFERS from MOV_PROCESS_INFO_ORDERS_POS where POSITION_ID = 21"), 10);
    EXPECT_DOUBLE_EQ(zahl("select PROCESSED_AMOUNT_OFFERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"), 10);
    // Taking the chain away leaves the row standing for the moment; it is the procedure's next run
    // for this position that drops it. The row of offer position 11, still in the chain, has to
    // stay.
    sql("update MOV_ORDERS_POSITIONS set INSTANCECHAIN_ID = null where ID = 21");
    ASSERT_EQ(zeilen(21), 1) << "the trigger leaves a position without a chain alone";
    sql("execute procedure SP_PROCESS_INFO_ORDERS_POS 21");
    EXPECT_EQ(zeilen(21), 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11"), 1);
}

// What a save leaves in the process information comes out the same worked out at once, at the
// end of the save, and from nothing: every position's row worked out again into empty tables.
TEST_F(ServerLogik, EverySavesProcessInformationIsWhatEachPositionWorkedOutAloneWrites)
{
    // A quote passed on to an order, a delivery and an invoice, each position with its own price.
    const auto kette1 = [&] {
        angebot(10.0, 5);
        weitergeben(1, 21, 4);
        sql("update MOV_ORDERS_POSITIONS set PRICENET_REDUCED_LC = 6, PRICEGROSS_REDUCED_LC = 7 where ID = 21");
        sql("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (6, 'L-6')");
        sql("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) "
            "values (61, 6, 1, 0, 4, 4)");
        kette(1, 1, 21, 2, 6, 61, 4);
        sql("insert into MOV_INVOICES (ID, INVOICENO) values (5, 'R-5')");
        sql("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT, PRICENET_REDUCED_LC) "
            "values (51, 5, 1, 0, 3, 3, 6)");
        kette(2, 6, 61, 3, 5, 51, 3);
    };
    // A second chain: another quote position passed on to the same order.
    const auto kette2 = [&] {
        sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (2, 12, 1, 0)");
        sql("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT, PRICENET_REDUCED_LC) "
            "values (12, 1, 2, 0, 8, 8, 3)");
        sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (23, 1, 2, 0, 8, 8)");
        kette(0, 1, 12, 1, 1, 23, 8, 2);
    };
    struct Fall
    {
        const char *was;
        // If true, chain 1 is part of the start and is worked out at once in both passes; if
        // false, building it is itself the step under test.
        bool kette1Vorher;
        std::function<void()> schritte;
    };
    const Fall faelle[] = {
        {"the chain built in one save", false, kette1},
        {"two chains built in one save", false, [&] { kette1(); kette2(); }},
        {"a position added", true, [&] { weitergeben(1, 22, 3); }},
        // Rows one after the other that name the same source and target documents.
        {"two positions added from the same quote position", true, [&] { weitergeben(1, 22, 3); weitergeben(1, 24, 2); }},
        {"amounts changed", true,
         [&] {
             sql("update MOV_ORDERS_POSITIONS set AMOUNT = 6, INPUTAMOUNT = 6 where ID = 21");
             sql("update MOV_INVOICES_POSITIONS set AMOUNT = 2, INPUTAMOUNT = 2 where ID = 51");
         }},
        // The later members read the starting position's amount: its change reaches every one of them.
        {"the quote's amount changed", true, [&] { sql("update MOV_OFFERS_POSITIONS set AMOUNT = 12, INPUTAMOUNT = 12 where ID = 11"); }},
        {"the quote's amount changed below what went on", true,
         [&] { sql("update MOV_OFFERS_POSITIONS set AMOUNT = 3, INPUTAMOUNT = 3 where ID = 11"); }},
        {"the quote position made a text position", true, [&] { sql("update MOV_OFFERS_POSITIONS set POSTYPE = 2 where ID = 11"); }},
        {"the delivery's amount changed", true,
         [&] { sql("update MOV_DELIVERIES_POSITIONS set AMOUNT = 1, INPUTAMOUNT = 1 where ID = 61"); }},
        {"only a price changed", true, [&] { sql("update MOV_DELIVERIES_POSITIONS set PRICENET_REDUCED_LC = 9 where ID = 61"); }},
        {"only a description changed", true,
         [&] { sql("update MOV_ORDERS_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L01 = 'Neu' where ID = 21"); }},
        {"only a position number changed", true, [&] { sql("update MOV_ORDERS_POSITIONS set POSNO = '7' where ID = 21"); }},
        {"only the quote's number changed", true, [&] { sql("update MOV_OFFERS_POSITIONS set OFFERNO = 'A-9' where ID = 11"); }},
        {"a position deleted", true, [&] { sql("delete from MOV_DELIVERIES_POSITIONS where ID = 61"); }},
        {"the invoice cancelled", true, [&] { sql("update MOV_INVOICES_POSITIONS set CANCELLED = -1 where INVOICEID = 5"); }},
        {"every position posted again unchanged", true,
         [&] {
             for (const char *t : {"MOV_OFFERS_POSITIONS", "MOV_ORDERS_POSITIONS", "MOV_DELIVERIES_POSITIONS", "MOV_INVOICES_POSITIONS"})
                 sql(QStringLiteral("update %1 set AMOUNT = AMOUNT").arg(QLatin1String(t)));
         }},
        // Order 6 is reached only as the source of chain 2's row, read right after chain 1's rows,
        // whose last source is delivery 6: a document of another kind with the same number.
        {"a save ends, the next passes on from a document numbered like the last source", true,
         [&] {
             sql("insert into MOV_ORDERS (ID, ORDERNO) values (6, 'B-6')");
             sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                 "values (2, 26, 6, 1)");
             sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (26, 6, 2, 0, 5, 5)");
             // Does nothing in the immediate pass, where the variable is null. In the deferred
             // pass it ends one save and opens another within the same transaction, so the later
             // statements meet whatever the first closing run left behind.
             sql("execute block as declare r integer; begin if (rdb$get_context('USER_TRANSACTION', 'PROCESS_INFO_LATER') is not null) "
                 "then begin execute procedure SP_PROCESS_INFO_LATER_RUN; "
                 "r = rdb$set_context('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1'); end end");
             sql("update MOV_DELIVERIES_POSITIONS set AMOUNT = 2, INPUTAMOUNT = 2 where ID = 61");
             sql("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (7, 'L-7')");
             sql("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) "
                 "values (71, 7, 2, 0, 5, 5)");
             kette(1, 6, 26, 2, 7, 71, 5, 2);
         }},
        {"a second chain added and the first changed", true,
         [&] {
             kette2();
             sql("update MOV_ORDERS_POSITIONS set AMOUNT = 5, INPUTAMOUNT = 5 where ID = 21");
         }},
    };
    // Every position's row worked out into empty tables, as a run that finds no row to keep.
    const auto vonVorn = [&] {
        struct Art
        {
            int art;
            const char *kurz, *positionen, *beleg;
        };
        for (const Art &a : {Art{0, "OFFERS", "MOV_OFFERS_POSITIONS", "OFFERID"}, Art{1, "ORDERS", "MOV_ORDERS_POSITIONS", "ORDERID"},
                             Art{2, "DELIVERIES", "MOV_DELIVERIES_POSITIONS", "DELIVERYID"},
                             Art{3, "INVOICES", "MOV_INVOICES_POSITIONS", "INVOICEID"}}) {
            sql(QStringLiteral("delete from MOV_PROCESS_INFO_%1_POS").arg(QLatin1String(a.kurz)));
            sql(QStringLiteral("execute block as declare p integer; declare d integer; begin for select ID, %1 from %2 "
                               "where INSTANCECHAIN_ID is not null into :p, :d do execute procedure SP_PROCESS_INFO_POSITION %3, :p, :d; end")
                    .arg(QLatin1String(a.beleg), QLatin1String(a.positionen))
                    .arg(a.art));
        }
    };
    const auto positionsZeilen = [&] {
        return prozessInfo(datenbank.connection(), *trans).filter(QRegularExpression(QStringLiteral("^[A-Z]+_POS\\|")));
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        sofortUndAmEnde(
            [&] {
                if (f.kette1Vorher)
                    kette1();
            },
            f.schritte,
            [&](bool amEnde) {
                // Taken before the tables are emptied; read later, it would show the rebuilt rows.
                // The immediate against the deferred comparison is not disturbed, since its rows
                // were captured before this check began.
                const QStringList gespeichert = positionsZeilen();
                // Three is the smallest number any case leaves: with the delivery position
                // deleted, positions 11, 21 and 51 remain. The bound keeps two empty results from
                // passing as equal.
                EXPECT_GE(gespeichert.size(), 3) << amEnde;
                vonVorn();
                EXPECT_EQ(gespeichert.join(QLatin1Char('\n')).toStdString(), positionsZeilen().join(QLatin1Char('\n')).toStdString())
                    << amEnde;
            });
    }
}

// A position whose figures come out as they stand keeps its row: no new record version is written.
TEST_F(ServerLogik, ARowThatComesOutAsItStandsIsNotWrittenAgain)
{
    struct Fall
    {
        const char *was, *aenderung;
        // Whether the row of offer position 11 and that of order position 21 must have been
        // written anew. A price change concerns the order's values alone, while a new amount also
        // alters what the offer has left.
        bool angebotNeu, auftragNeu;
    };
    const Fall faelle[] = {
        {"the order position posted again unchanged", "update MOV_ORDERS_POSITIONS set AMOUNT = AMOUNT where ID = 21", false, false},
        {"its chain row posted again unchanged",
         "update MOV_INSTANCECHAINS_POSITIONS set PROCESSED_AMOUNT = PROCESSED_AMOUNT where TARGET_INSTANCE_POSID = 21", false, false},
        {"the order position's price changed", "update MOV_ORDERS_POSITIONS set PRICENET_REDUCED_LC = 3 where ID = 21", false, true},
        {"the order position's amount changed", "update MOV_ORDERS_POSITIONS set AMOUNT = 5, INPUTAMOUNT = 5 where ID = 21", true, true},
    };
    const auto version = [&](const char *tabelle, int pos) {
        return wert(QStringLiteral("select RDB$RECORD_VERSION from MOV_PROCESS_INFO_%1_POS where POSITION_ID = %2")
                        .arg(QLatin1String(tabelle))
                        .arg(pos))
            .toLongLong();
    };
    angebot(10.0);
    weitergeben(1, 21, 4);
    // The start must be written by another transaction than the one under test. Within a single
    // transaction a rewritten row would show the same number as before, and no write could be
    // noticed.
    trans->commit();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        for (const bool amEnde : {false, true}) {
            trans->start();
            // Read anew in each pass, before the flag and the change, so that the comparison is
            // made inside one transaction. The rollback at the end brings the committed versions
            // back for the next pass.
            const qint64 angebot = version("OFFERS", 11), auftrag = version("ORDERS", 21);
            ASSERT_GT(angebot, 0);
            if (amEnde)
                sql("execute block as declare r integer; begin r = rdb$set_context('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1'); end");
            sql(QString::fromLatin1(f.aenderung));
            if (amEnde)
                sql("execute procedure SP_PROCESS_INFO_LATER_RUN");
            EXPECT_EQ(version("OFFERS", 11) != angebot, f.angebotNeu) << amEnde;
            EXPECT_EQ(version("ORDERS", 21) != auftrag, f.auftragNeu) << amEnde;
            trans->rollback();
        }
    }
}

// The procedure answers whether anyone besides the given position uses chain 1: -1 for yes, 0 for
// no. The position to leave out is named by number and kind together, because numbers repeat
// between the kinds' tables.
TEST_F(ServerLogik, ChainInUseLeavesOutTheDeletedPositionInItsOwnTableOnly)
{
    angebot(10.0);
    const auto inUse = [&](int pos, int art) {
        return anzahl(QStringLiteral("select RET_VALUE from SP_INSTANCECHAINID_IN_USE(1, %1, %2)").arg(pos).arg(art));
    };
    EXPECT_EQ(inUse(11, 0), 0);
    EXPECT_EQ(inUse(11, 1), -1) << "position 11 of another kind is another position";
    sql("insert into MOV_INVOICES (ID, INVOICENO) values (5, 'R-5')");
    // An invoice position with the offer position's number, 11. Leaving out either one must still
    // find the other, so both questions now get -1.
    sql("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, AMOUNT) values (11, 5, 1, 1)");
    EXPECT_EQ(inUse(11, 0), -1);
    EXPECT_EQ(inUse(11, 3), -1);
}

// Offer position 11 of 10 passes 4 straight into an invoice, which leaves 6. Cancelling the
// invoice position empties the amount in its chain row while the row itself stays, so the offer
// has 10 open again. Taking the cancellation back refills the row from the position's own amount.
TEST_F(ServerLogik, CancellingAnInvoicePositionEmptiesWhatItReceived)
{
    angebot(10.0);
    sql("insert into MOV_INVOICES (ID, INVOICENO) values (5, 'R-5')");
    sql("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (51, 5, 1, 0, 4, 4)");
    kette(0, 1, 11, 3, 5, 51, 4);
    const QString offen = QStringLiteral("select PROCESSABLE_AMOUNT_INVOICES from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 11");
    EXPECT_DOUBLE_EQ(zahl(offen), 6);
    sql("update MOV_INVOICES_POSITIONS set CANCELLED = -1 where ID = 51");
    EXPECT_TRUE(wert("select PROCESSED_AMOUNT from MOV_INSTANCECHAINS_POSITIONS where TARGET_INSTANCE_POSID = 51").isNull());
    EXPECT_DOUBLE_EQ(zahl(offen), 10);
    sql("update MOV_INVOICES_POSITIONS set CANCELLED = 0 where ID = 51");
    EXPECT_DOUBLE_EQ(zahl("select PROCESSED_AMOUNT from MOV_INSTANCECHAINS_POSITIONS where TARGET_INSTANCE_POSID = 51"), 4);
    EXPECT_DOUBLE_EQ(zahl(offen), 6);
    // Another product is no longer what was passed on.
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO) values (1, 'P')");
    sql("update MOV_INVOICES_POSITIONS set PRODUCTID = 1 where ID = 51");
    sql("update MOV_INVOICES_POSITIONS set PRODUCTID = null where ID = 51");
    EXPECT_EQ(anzahl("select count(*) from MOV_INSTANCECHAINS_POSITIONS where TARGET_INSTANCE_POSID = 51"), 1)
        << "from or to null counts as no change";
}

// The stock row is tied to the delivery position through DELIVERYPOSID and also stores the chain.
// When the position changes from chain 7 to chain 8, the stock row has to follow, or the delivered
// quantity would still count for the old chain.
TEST_F(ServerLogik, ADeliveryPositionTakesItsStockRowsIntoItsNewChain)
{
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (1, 'P', -1)");
    sql("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (3, 'L-3')");
    sql("insert into MOV_INSTANCECHAINS (ID) values (7)");
    sql("insert into MOV_INSTANCECHAINS (ID) values (8)");
    sql("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, INSTANCECHAIN_ID, PRODUCTID, AMOUNT) values (31, 3, 7, 1, 5)");
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, DELIVERYPOSID, INSTANCE_TYPE, INSTANCE_ID, INSTANCECHAIN_ID, AMOUNT, "
        "STOCK_RELEVANT) values (1, 1, 31, 2, 3, 7, -5, -1)");
    sql("update MOV_DELIVERIES_POSITIONS set INSTANCECHAIN_ID = 8 where ID = 31");
    EXPECT_EQ(anzahl("select INSTANCECHAIN_ID from MOV_STOCK_RECORDS where ID = 1"), 8);
}

// Halves are rounded away from zero, so 2.345 becomes 2.35 and -2.345 becomes -2.35. Asked for 0
// places the procedure still gives two, 1.23 for 1.23456, and a null stays null.
TEST_F(ServerLogik, CommercialRounding)
{
    struct Fall
    {
        const char *wert;
        int stellen;
        std::optional<double> ergebnis;
    };
    const Fall faelle[] = {{"2.345", 2, 2.35}, {"-2.345", 2, -2.35}, {"2.344", 2, 2.34}, {"1.23456", 0, 1.23}, {"null", 2, std::nullopt}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wert);
        const QVariant v = wert(QStringLiteral("select ROUNDED_VALUE from SP_CORRECT_ROUND(%1, %2)").arg(QLatin1String(f.wert)).arg(f.stellen));
        // The value is compared after this check has passed, so a null that should have been a
        // number is not read as 0.
        ASSERT_EQ(v.isNull(), !f.ergebnis.has_value());
        if (f.ergebnis) {
            EXPECT_DOUBLE_EQ(v.toDouble(), *f.ergebnis);
        }
    }
}

// Goes from the sign of single payments through the account balance to positions that clear each
// other. Type 2 enters the balance as a negative amount, type 1 as a positive one and type 0 as 0,
// which the calculated amount column holds.
TEST_F(ServerLogik, PaymentsSignsBalancesAndClearedPositions)
{
    // Creates account 4 or overwrites one that already has this id, so the payments below have an
    // account with known settings either way.
    sql("update or insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED) "
        "values (4, 'Testkonto', 1, 1, 0, 0, 0) matching (ID)");
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, AMOUNT_LC, BANKING_ACCOUNTID, PAYMENT_DATE) values (1, 2, 100, 4, '2026-03-01')");
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, AMOUNT_LC, BANKING_ACCOUNTID, PAYMENT_DATE) values (2, 0, 100, 4, '2026-03-02')");
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, AMOUNT_LC, BANKING_ACCOUNTID, PAYMENT_DATE) values (3, 1, 30, 4, '2026-03-03')");
    EXPECT_DOUBLE_EQ(zahl("select CALCAMOUNT_LC from MOV_PAYMENTS where ID = 1"), -100);
    EXPECT_DOUBLE_EQ(zahl("select CALCAMOUNT_LC from MOV_PAYMENTS where ID = 2"), 0);
    // Writes the positive amount again together with a note. The calculated column must be -100
    // afterwards and neither lose its sign nor have it turned a second time.
    sql("update MOV_PAYMENTS set AMOUNT_LC = 100, NOTES = 'x' where ID = 1");
    EXPECT_DOUBLE_EQ(zahl("select CALCAMOUNT_LC from MOV_PAYMENTS where ID = 1"), -100) << "on every update";
    const auto saldo = [&](const char *datum) {
        return zahl(QStringLiteral("select BALANCE from SP_BALANCE_FOR_DATE_AND_BANKID('%1', 4)").arg(QLatin1String(datum)));
    };
    EXPECT_DOUBLE_EQ(saldo("2026-03-01"), 0) << "nothing before";
    // The balance covers the days before the given date. On 3 March the -100 of the 1st and the 0
    // of the 2nd count but not the 30 of the same day; by the end of the year it is -100 + 0 + 30
    // = -70.
    EXPECT_DOUBLE_EQ(saldo("2026-03-03"), -100);
    EXPECT_DOUBLE_EQ(saldo("2026-12-31"), -70);

    // A balance position clears another; deleting it, the last of its payment, frees that one.
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, AMOUNT_TYPE, AMOUNT, BALANCE_CLEARED) values (1, 2, 0, 50, -1)");
    // Position 2 belongs to payment 3 and names position 1 as the balance it clears. Its deletion
    // has two effects: payment 3 had no other position and goes as well, and position 1 returns
    // from cleared to not cleared.
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, AMOUNT_TYPE, AMOUNT, CLEARED_BALANCE_ID) values (2, 3, 8, 50, 1)");
    sql("delete from MOV_PAYMENT_POSITIONS where ID = 2");
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 3"), 0);
    EXPECT_EQ(anzahl("select BALANCE_CLEARED from MOV_PAYMENT_POSITIONS where ID = 1"), 0);
    sql("delete from MOV_PAYMENTS where ID = 2"); // its positions go with it without harm
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 0);
}

// The ordered total adds up the open amounts, not the amounts first ordered: 4 of order 6 and 3 of
// order 7 give 7. Cancelling order 6 at its head has to reach its positions, and then just the 3
// remain.
TEST_F(ServerLogik, ACancelledPurchaseOrderNoLongerCountsAsOrdered)
{
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (1, 'P', -1)");
    sql("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (6, 'E-6')");
    sql("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (7, 'E-7')");
    sql("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, PRODUCTID, POSTYPE, AMOUNT, OPEN_AMOUNT) values (61, 6, 1, 0, 10, 4)");
    sql("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, PRODUCTID, POSTYPE, AMOUNT, OPEN_AMOUNT) values (71, 7, 1, 0, 3, 3)");
    const QString bestellt = QStringLiteral("select TOTAL_ORDERED from VIE_PRODUCTS_STOCKINFO_ORDERED where PRODUCTID = 1");
    EXPECT_DOUBLE_EQ(zahl(bestellt), 7);
    sql("update MOV_PURCHASE_ORDERS set CANCELLED = -1 where ID = 6");
    EXPECT_EQ(anzahl("select CANCELLED from MOV_PURCHASE_ORDERS_POSITIONS where ID = 61"), -1);
    EXPECT_EQ(anzahl("select CANCELLED from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71"), 0);
    EXPECT_DOUBLE_EQ(zahl(bestellt), 3);
}

// An invoice of 10 at 5 (profit 2 each) for customer 11, delivered from order 1.
class Auswertungen : public ServerLogik
{
protected:
    void SetUp() override
    {
        // Has to come first: it starts the transaction that all the inserts below run in.
        ServerLogik::SetUp();
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1, NAME2) values (11, 1, 'K-11', 'Kunde', 'Zweig')");
        sql("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, PAYMENT_STATE, CONTACTID, NAME1, "
            "TOTALGROSS_REDUCED_LC, PAYDAYS, TRADE_DISCOUNT_DAYS) values (5, 'R-5', '2026-03-10', 0, 10, 11, 'Kunde', 59.5, 14, 0)");
        sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (1, 51, 5, 3)");
        // The figures fit together: 10 units at 5 net make 50, and with a purchase price of 3 the
        // gross profit is 10 * (5 - 3) = 20. The tests below derive their expected shares from
        // these.
        sql("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, POSTYPE, PRODUCTTYPE, AMOUNT, INPUTAMOUNT, "
            "PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC, PURCHASEPRICE_LC, TOTALGROSS_PROFIT_LC) values (51, 5, 1, 0, 1, 10, 10, 5, 50, 3, 20)");
    }
    // Credits so many units of invoice position 51 at its price of 5. Credit note 8 is created on
    // the first call with a date in April, a month after the invoice, so that the two can be told
    // apart by date; later calls add positions to it.
    void gutschreiben(int pos, double menge)
    {
        if (anzahl("select count(*) from MOV_CREDITS where ID = 8") == 0)
            sql("insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE) values (8, 'G-8', '2026-04-02')");
        sql(QStringLiteral("insert into MOV_CREDITS_POSITIONS (ID, CREDITID, INSTANCECHAIN_ID, AMOUNT, TOTALNET_REDUCED_LC) "
                           "values (%1, 8, 1, %2, %3)")
                .arg(pos).arg(menge).arg(menge * 5));
        kette(3, 5, 51, 4, 8, pos, menge);
    }
};

// The turnover holds each invoice position on the invoice's date and each credit-note position,
// negative, on the credit note's own date; so does the gross profit, the credited quantity's share of it.
TEST_F(Auswertungen, TurnoverCountsEachDocumentOnItsOwnDate)
{
    EXPECT_DOUBLE_EQ(zahl("select POSITION_AMOUNT from VIE_REVENUE where INVOICE_ID = 5 and INSTANCE_TYPE = 3"), 10);
    // 4 of the 10 units are credited: the amounts add up to 10 - 4 = 6 and the net values to 50 -
    // 20 = 30. The credit note's share of the gross profit is 20 * 4 / 10 = 8, entered as -8,
    // which leaves 12.
    gutschreiben(81, 4);
    EXPECT_DOUBLE_EQ(zahl("select sum(POSITION_AMOUNT) from VIE_REVENUE"), 6);
    EXPECT_DOUBLE_EQ(zahl("select sum(POSITION_TOTALNET_REDUCED_LC) from VIE_REVENUE"), 30);
    EXPECT_DOUBLE_EQ(zahl("select POSITION_TOTALNET_REDUCED_LC from VIE_REVENUE where INSTANCE_TYPE = 4 and INVOICE_DATE = '2026-04-02'"), -20)
        << "the credit note on its own date";
    EXPECT_DOUBLE_EQ(zahl("select POSITION_TOTALGROSS_PROFIT_LC from VIE_GROSSPROFIT where INVOICE_ID = 5 and INSTANCE_TYPE = 3"), 20);
    EXPECT_DOUBLE_EQ(zahl("select POSITION_TOTALGROSS_PROFIT_LC from VIE_GROSSPROFIT where INSTANCE_TYPE = 4 and INVOICE_DATE = '2026-04-02'"), -8)
        << "the credit note on its own date";
    EXPECT_DOUBLE_EQ(zahl("select sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT"), 12);
    EXPECT_EQ(anzahl("select VALUERANGE from VIE_GROSSPROFIT where INVOICE_ID = 5 and INSTANCE_TYPE = 3"), 1);
    EXPECT_EQ(anzahl("select INVOICE_MONTH_NUMBER from VIE_REVENUE_MONTHS where INVOICE_ID = 5"), 3);
    // A credit note's row carries its own number, 8, in the INVOICE_ID column. Its month is the
    // 4th, taken from the credit note, while the invoice's row shows the 3rd.
    EXPECT_EQ(anzahl("select INVOICE_MONTH_NUMBER from VIE_REVENUE_MONTHS where INVOICE_ID = 8"), 4);
    EXPECT_EQ(anzahl("select INVOICE_YEAR from VIE_GROSSPROFIT_YEARS where INVOICE_ID = 5"), 2026);
    sql("update MOV_INVOICES set INVOICE_STATE = 1 where ID = 5");
    EXPECT_EQ(anzahl("select count(*) from VIE_REVENUE where INSTANCE_TYPE = 3"), 0) << "a cancelled invoice";
    sql("update MOV_INVOICES set INVOICE_STATE = 0 where ID = 5");
    // Together with the earlier 4 this makes all 10 units, so net turnover and gross profit both
    // come to 0. The invoice has to be set back to its uncancelled state before this, or the
    // credit notes would stand alone.
    gutschreiben(82, 6);
    EXPECT_DOUBLE_EQ(zahl("select sum(POSITION_TOTALNET_REDUCED_LC) from VIE_REVENUE"), 0) << "fully credited";
    EXPECT_DOUBLE_EQ(zahl("select sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT"), 0) << "fully credited";
}

// The order begins in the cancelled state, 5. The turnover preview leaves it out then, while the
// gross profit preview still lists it with 3 * (10 - 4) = 18. With state 0 its 3 open units appear
// under April, the month of the estimated delivery date.
TEST_F(Auswertungen, PreviewsOfOrders)
{
    sql("insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE, ESTIMATED_DELIVERY_DATE) values (1, 'B-1', 5, '2026-04-01')");
    sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (2, 12, 1, 1)");
    sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, PRODUCTTYPE, AMOUNT, PRICENET_REDUCED_LC, "
        "PURCHASEPRICE_LC) values (12, 1, 2, 0, 1, 3, 10, 4)");
    EXPECT_EQ(anzahl("select count(*) from VIE_REVENUE_PREVIEW"), 0) << "a cancelled order";
    EXPECT_DOUBLE_EQ(zahl("select POSITION_TOTALGROSS_PROFIT_LC from VIE_GROSSPROFIT_PREVIEW where ORDER_ID = 1"), 18);
    sql("update MOV_ORDERS set ORDER_STATE = 0 where ID = 1");
    EXPECT_DOUBLE_EQ(zahl("select POSITION_OPENAMOUNT from VIE_REVENUE_PREVIEW where ORDER_ID = 1"), 3);
    EXPECT_EQ(anzahl("select ORDER_MONTH_NUMBER from VIE_REVENUE_PREVIEW where ORDER_ID = 1"), 4);
    EXPECT_EQ(anzahl("select POSITION_INVOICING_COMPLETE from VIE_REVENUE_PREVIEW where ORDER_ID = 1"), 0);
}

// The view works out the unpaid rest, the due date and the discount date of an invoice. It is read
// first with a part payment of 20 and then after changes to the terms, the payment state and the
// process information.
TEST_F(Auswertungen, UnpaidInvoices)
{
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, AMOUNT_LC) values (1, 1, 20)");
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, INVOICEID, AMOUNT) values (1, 1, 5, 20)");
    db::FbQuery q(&datenbank.connection(), trans.get());
    q.sql() << "select * from UNPAID_INVOICES";
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("INVOICENO").asString(), QStringLiteral("R-5"));
    EXPECT_DOUBLE_EQ(q.field("PAID_AMOUNT_LC").asDouble(), 20);
    // 59.5 gross less the 20 paid leaves 39.5. The due date is 14 days after 10 March, the 24th,
    // and a discount period of 0 days gives no discount date at all.
    EXPECT_DOUBLE_EQ(q.field("UNPAID_AMOUNT_LC").asDouble(), 39.5);
    EXPECT_EQ(q.field("DUE_DATE").asDateTime().date(), QDate(2026, 3, 24));
    EXPECT_TRUE(q.field("TRADE_DISCOUNT_DATE").isNull()) << "0 days";
    EXPECT_EQ(q.field("PROCESS_STATE_CREDITS").asInteger(), 3);
    q.next();
    EXPECT_TRUE(q.eof());
    q.close();

    sql("update MOV_INVOICES set PAYDAYS = null, TRADE_DISCOUNT_DAYS = 7 where ID = 5");
    // Without payment days the invoice is due on its own date instead of having none. The 7
    // discount days lead from the 10th to the 17th.
    EXPECT_EQ(wert("select DUE_DATE from UNPAID_INVOICES").toDateTime().date(), QDate(2026, 3, 10));
    EXPECT_EQ(wert("select TRADE_DISCOUNT_DATE from UNPAID_INVOICES").toDateTime().date(), QDate(2026, 3, 17));
    sql("update MOV_INVOICES set PAYMENT_STATE = 30 where ID = 5");
    EXPECT_EQ(anzahl("select count(*) from UNPAID_INVOICES"), 0) << "paid";
    sql("update MOV_INVOICES set PAYMENT_STATE = 10 where ID = 5");
    // The view needs the invoice's head in the process information as well as the invoice itself.
    // The payment state is set back first, so that the missing head is the sole reason for the
    // empty result.
    sql("delete from MOV_PROCESS_INFO_INVOICES");
    EXPECT_EQ(anzahl("select count(*) from UNPAID_INVOICES"), 0) << "no process-information head";
}

// The labels are made of fixed words and data, and parts without data must drop out together with
// their word. The invoice label uses the name stored in the invoice, the contact label the number
// and both names from the contact record.
TEST_F(Auswertungen, LabelsOfTheProcessableViews)
{
    EXPECT_EQ(wert("select INSTANCE_LABEL from VIE_PROCESSABLE_INV_POSITIONS").toString(),
              QStringLiteral("INSTANCE_3_LABEL_WITH_NO R-5 DATE_FROM 10.03.2026 FOR_CONTACT Kunde"));
    EXPECT_EQ(wert("select CONTACT_LABEL from VIE_PROCESSABLE_INV_POSITIONS").toString(),
              QStringLiteral("CONTACT_LABEL_WITH_NO K-11 (Kunde; Zweig)"));
    EXPECT_EQ(anzahl("select INSTANCE_STATE from VIE_PROCESSABLE_INV_POSITIONS"), 400);
    EXPECT_EQ(anzahl("select INSTANCE_PAYMENT_STATE from VIE_PROCESSABLE_INV_POSITIONS"), 10);
    // Without a contact the names come from the invoice, joined by a semicolon, and the empty
    // third name adds none. The missing date takes the word DATE_FROM with it. In the contact
    // label the place of the number stays empty, which leaves the two blanks.
    sql("update MOV_INVOICES set CONTACTID = 0, NAME1 = 'Bar', NAME2 = 'Kasse', NAME3 = '', INVOICE_DATE = null where ID = 5");
    EXPECT_EQ(wert("select INSTANCE_LABEL from VIE_PROCESSABLE_INV_POSITIONS").toString(),
              QStringLiteral("INSTANCE_3_LABEL_WITH_NO R-5 FOR_CONTACT Bar; Kasse"));
    EXPECT_EQ(wert("select CONTACT_LABEL from VIE_PROCESSABLE_INV_POSITIONS").toString(), QStringLiteral("CONTACT_LABEL  (Bar; Kasse)"));
    EXPECT_EQ(anzahl("select count(*) from VIE_PROCESSABLE_ORD_POSITIONS"), 0) << "no process information, no row";
}

// Two products with different kinds of valuation are read in one pass of the procedure. Product 2
// has stock, orders and deliveries that product 1 lacks, so values carried over from one row to
// the next would be noticed.
TEST_F(ServerLogik, StockOverviewOfTwoProducts)
{
    sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, EXCHANGERATE) values (2, 'Dollar', 2)");
    // Product 1: stock 10, purchase prices 10 EUR and 40 USD with 50 % discount, sale by documents.
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD, VALUATION_KIND_PURCHASE, VALUATION_PERCENTAGE_PURCHASE, "
        "VALUATION_KIND_SALE, VALUATION_PERCENTAGE_SALE) values (1, 'P', -1, 1, 100, 2, 100)");
    // At rate 2 the 40 become 20, and the 50 % discount makes 10. The second price has no currency
    // and must be taken at rate 1, not at the rate of the row before it. The mean of 10 and 14 is
    // 12.
    sql("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, CURRENCY, PRICE_NET, DISCOUNT) values (1, 1, 1, 2, 40, 50)");
    sql("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, CURRENCY, PRICE_NET) values (2, 1, 1, null, 14)");
    sql("insert into MOV_INVOICES_POSITIONS (ID, PRODUCTID, PRICENET_REDUCED_LC) values (1, 1, 20)");
    sql("insert into MOV_INVOICES_POSITIONS (ID, PRODUCTID, PRICENET_REDUCED_LC) values (2, 1, 30)");
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (1, 1, 10, -1)");
    // This row is not relevant to stock. Were it counted, product 1 would show 109 instead of 10.
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (2, 1, 99, 0)");
    // Product 2: stored prices, latest purchase order at 80 %, 3 ordered by customers, 5 delivered.
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD, VALUATION_KIND_PURCHASE, VALUATION_PERCENTAGE_PURCHASE, "
        "VALUATION_PRICE_SALE, VALUATION_KIND_SALE) values (2, 'Q', -1, 3, 80, 2.5, 1)");
    sql("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PRODUCTID, PRICENET_REDUCED_LC) values (1, 2, 7)");
    sql("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PRODUCTID, PRICENET_REDUCED_LC) values (2, 2, 5)");
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (3, 2, 4, -1)");
    sql("insert into MOV_INSTANCECHAINS (ID) values (1)");
    sql("insert into MOV_ORDERS (ID) values (1)");
    sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, PRODUCTID, POSTYPE, AMOUNT) values (1, 1, 1, 2, 0, 3)");
    // The delivery of 5 is a stock row of kind 2 in the same chain as the order of 3. The chain is
    // what ties the two together when the reserved amount is worked out.
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, INSTANCE_TYPE, INSTANCECHAIN_ID, STOCK_RELEVANT) values (4, 2, -5, 2, 1, -1)");

    db::FbQuery q(&datenbank.connection(), trans.get());
    q.sql() << "select * from SP_PRODUCTS_STOCKINFO_OVERALL(2) order by ID";
    q.open();
    ASSERT_EQ(q.field("ID").asInteger(), 1);
    EXPECT_DOUBLE_EQ(q.field("TOTAL_INSTOCK").asDouble(), 10) << "rows without stock relevance do not count";
    EXPECT_TRUE(q.field("TOTAL_RESERVED").isNull());
    EXPECT_DOUBLE_EQ(q.field("TOTAL_AVAILABLE").asDouble(), 10);
    // (40 / 2 - 50 %) = 10 and 14 at rate 1 (the row without currency after one with): 12.
    EXPECT_DOUBLE_EQ(q.field("VALUATION_PRICE_PURCHASE").asDouble(), 12);
    EXPECT_DOUBLE_EQ(q.field("STOCKVALUE_P").asDouble(), 120);
    // The mean of the two invoice prices, 20 and 30, is 25, and 10 in stock make 250. The purchase
    // side is 10 * 12 = 120.
    EXPECT_DOUBLE_EQ(q.field("VALUATION_PRICE_SALE").asDouble(), 25);
    EXPECT_DOUBLE_EQ(q.field("STOCKVALUE_S").asDouble(), 250);
    q.next();
    ASSERT_EQ(q.field("ID").asInteger(), 2);
    // 4 in stock less 5 delivered gives -1, and the stock values turn negative with it: -1 * 4 on
    // the purchase side and -1 * 2.5 on the sales side. The 4 is the price of the later purchase
    // order position, 5, at 80 %.
    EXPECT_DOUBLE_EQ(q.field("TOTAL_INSTOCK").asDouble(), -1);
    EXPECT_DOUBLE_EQ(q.field("TOTAL_IN_ORDER").asDouble(), 3);
    EXPECT_DOUBLE_EQ(q.field("TOTAL_DELIVERED").asDouble(), 5);
    EXPECT_TRUE(q.field("TOTAL_RESERVED").isNull()) << "more delivered than ordered reserves nothing";
    EXPECT_DOUBLE_EQ(q.field("VALUATION_PRICE_PURCHASE").asDouble(), 4) << "the latest position at 80 %";
    EXPECT_DOUBLE_EQ(q.field("STOCKVALUE_P").asDouble(), -4);
    EXPECT_DOUBLE_EQ(q.field("VALUATION_PRICE_SALE").asDouble(), 2.5) << "stored";
    EXPECT_DOUBLE_EQ(q.field("STOCKVALUE_S").asDouble(), -2.5) << "stock times the stored price";
    q.next();
    EXPECT_TRUE(q.eof());
    q.close();

    // With 8 ordered and 5 delivered, 3 are reserved. The available amount is the stock less the
    // reserved part, -1 - 3 = -4.
    sql("update MOV_ORDERS_POSITIONS set AMOUNT = 8 where ID = 1");
    EXPECT_DOUBLE_EQ(zahl("select TOTAL_RESERVED from SP_PRODUCTS_STOCKINFO_OVERALL(2) where ID = 2"), 3);
    EXPECT_DOUBLE_EQ(zahl("select TOTAL_AVAILABLE from SP_PRODUCTS_STOCKINFO_OVERALL(2) where ID = 2"), -4);
    EXPECT_TRUE(wert("select TOTAL_RESERVED from SP_PRODUCTS_STOCKINFO_OVERALL(2) where ID = 1").isNull())
        << "the next product gets nothing of the one before";
}

// The view turns the database's internal column descriptions into readable types. CANCELLED, which
// the other tests fill with 0 and -1, must be reported as a truth value, while the state column
// stays a plain SMALLINT. System tables must not be listed.
TEST_F(ServerLogik, FieldInformation)
{
    const auto typ = [&](const char *tabelle, const char *spalte) {
        return wert(QStringLiteral("select FIELD_TYPE from VIE_DETAILED_FIELD_INFORMATION where RELATION_NAME = '%1' and FIELD_NAME = '%2'")
                        .arg(QLatin1String(tabelle), QLatin1String(spalte)))
            .toString();
    };
    EXPECT_EQ(typ("MOV_INVOICES", "CANCELLED"), QStringLiteral("BOOLEAN"));
    EXPECT_EQ(typ("MOV_INVOICES", "TOTALNET_LC"), QStringLiteral("NUMERIC(18, 2)"));
    EXPECT_EQ(typ("MOV_INVOICES", "INVOICE_STATE"), QStringLiteral("SMALLINT"));
    EXPECT_EQ(typ("MOV_INVOICES", "INVOICENO"), QStringLiteral("VARCHAR(100)"));
    EXPECT_EQ(typ("MOV_INVOICES", "EXCHANGERATE"), QStringLiteral("DOUBLE"));
    EXPECT_EQ(wert("select FIELD_CONSTRAINT from VIE_DETAILED_FIELD_INFORMATION where RELATION_NAME = 'MOV_INVOICES' and FIELD_NAME = 'ID'")
                  .toString(),
              QStringLiteral("PRIMARY KEY"));
    EXPECT_EQ(anzahl("select count(*) from VIE_DETAILED_FIELD_INFORMATION where RELATION_NAME starting with 'RDB$'"), 0);
    sql("create table T_BOOL (ID integer not null, FLAG boolean, TEXT varchar(5) default 'Neu' not null)");
    // A new table becomes visible in the system tables with the commit. The retaining form commits
    // but keeps the transaction usable, so the selects that follow need no new start.
    trans->commitRetaining();
    EXPECT_EQ(typ("T_BOOL", "FLAG"), QStringLiteral("BOOLEAN"));
    EXPECT_EQ(wert("select FIELD_DEFAULT from VIE_DETAILED_FIELD_INFORMATION where RELATION_NAME = 'T_BOOL' and FIELD_NAME = 'TEXT'")
                  .toString(),
              QStringLiteral("'Neu'"))
        << "the default keeps its case";
    EXPECT_EQ(wert("select FIELD_NULL from VIE_DETAILED_FIELD_INFORMATION where RELATION_NAME = 'T_BOOL' and FIELD_NAME = 'TEXT'")
                  .toString(),
              QStringLiteral("NO"));
}

// Waits for something that arrives through the event loop, which a plain sleep would hold up. It
// returns as soon as the condition holds, or after the given time. With a condition that is
// constantly false it serves as a fixed pause during which events are still delivered.
template <typename Pred> bool warten(Pred fertig, int ms = 15000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig() && uhr.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, since the condition may have come true in the last round
    // just as the time ran out.
    return fertig();
}

// One connection listens and the fixture's own one writes. Each watched table is changed in a
// single transaction, and the names must arrive after the commit and not before it.
TEST_F(ServerLogik, WatchedTablesPostTheirEventsAtCommit)
{
    // Ends the transaction SetUp opened, so that the writing one starts after the listener has
    // registered.
    trans->rollback();
    auto andere = datenbank.attachAnother();
    db::FbEvents &events = andere->events();
    const QStringList namen{"MOV_INVENTORIES", "MOV_STOCK_RECORDS", "MOV_PURCHASE_QUEUES", "MOV_PAYMENT_POSITIONS",
                            "MOV_PURCHASE_ORDERS", "MOV_CREDITS", "MOV_INVOICES", "MOV_DELIVERIES"};
    events.setNames(namen);
    QStringList erhalten;
    // Collects the names in order of arrival, possibly with repeats; the count of postings that
    // comes with each is ignored. The lambda refers to the local list, so the list has to exist
    // for as long as events can still come in.
    QObject::connect(&events, &db::FbEvents::eventReceived, [&](const QString &name, int) { erhalten << name; });
    events.registerEvents();
    warten([] { return false; }, 300); // the registration's first answer

    trans->start();
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO) values (1, 'P')");
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO) values (1, 'I-1')");
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (1, 1, 1, -1)");
    sql("insert into MOV_PURCHASE_QUEUES (ID, PRODUCTID) values (1, 1)");
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE) values (1, 0)");
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, AMOUNT_TYPE) values (1, 1, 0)");
    // The rows in payment positions, credits and deliveries are gone again before the commit.
    // Their events must come all the same, since the changes and not the surviving rows are what
    // is announced.
    sql("delete from MOV_PAYMENT_POSITIONS");
    sql("insert into MOV_PURCHASE_ORDERS (ID) values (1)");
    sql("update MOV_PURCHASE_ORDERS set CANCELLED = -1");
    sql("insert into MOV_CREDITS (ID) values (1)");
    sql("delete from MOV_CREDITS");
    sql("insert into MOV_INVOICES (ID) values (1)");
    sql("insert into MOV_DELIVERIES (ID) values (1)");
    sql("delete from MOV_DELIVERIES");
    // The pause gives an event posted too early the chance to arrive; checking the list at once
    // would prove nothing.
    warten([] { return false; }, 300);
    EXPECT_TRUE(erhalten.isEmpty()) << "nothing before the commit";
    trans->commit();
    ASSERT_TRUE(warten([&] { return erhalten.size() >= namen.size(); })) << erhalten.join(',').toStdString();
    // The number of events alone does not say which tables they came from, so each name is looked
    // for by itself.
    for (const QString &n : namen)
        EXPECT_TRUE(erhalten.contains(n)) << n.toStdString();
    events.unregisterEvents();
}

// The members of each family differ only in the names of their own kind's objects.
TEST_F(ServerLogik, FamilyMembersAreTheSameApartFromTheirNames)
{
    struct Art
    {
        // lager is the column by which stock rows name a position of this kind; it is empty for
        // kinds without such a column.
        QString kurz, kopf, positionen, beleg, nummer, lager;
    };
    const QList<Art> arten = {
        {"OFFERS", "MOV_OFFERS", "MOV_OFFERS_POSITIONS", "OFFERID", "OFFERNO", ""},
        {"ORDERS", "MOV_ORDERS", "MOV_ORDERS_POSITIONS", "ORDERID", "ORDERNO", ""},
        {"DELIVERIES", "MOV_DELIVERIES", "MOV_DELIVERIES_POSITIONS", "DELIVERYID", "DELIVERYNO", "DELIVERYPOSID"},
        {"INVOICES", "MOV_INVOICES", "MOV_INVOICES_POSITIONS", "INVOICEID", "INVOICENO", "INVOICEPOSID"},
        {"CREDITS", "MOV_CREDITS", "MOV_CREDITS_POSITIONS", "CREDITID", "CREDITNO", ""},
        {"PORDERS", "MOV_PURCHASE_ORDERS", "MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID", "PURCHASE_ORDERNO", "PURCHASEORDERPOSID"},
        {"PRINQUIR", "MOV_PRICE_INQUIRIES", "MOV_PRICE_INQUIRIES_POSITIONS", "PRICEINQUIRYID", "PRICEINQUIRYNO", ""},
    };
    // Goes by the same index as arten, so an entry added or moved in one list has to be added or
    // moved in the other.
    const QStringList trigger = {"MOV_OFF_POS", "MOV_ORD_POS", "MOV_DEL_POS", "MOV_INV_POS", "MOV_CRED_POS", "MOV_PURCH_ORD_POS",
                                 "MOV_PRICE_INQUIR_POS"};
    const auto quelle = [&](const QString &select) { return wert(select).toString(); };
    // Whole names of the member's own objects become placeholders; the stated differences of the
    // purchase kinds and of credit notes become one.
    const auto ohneNamen = [](QString text, const Art &a) {
        // Runs of blanks and line breaks become single blanks. Differences in layout then do not
        // count, and the patterns below, whose dot does not match a line break, can reach across
        // what were several lines.
        text = text.simplified();
        const QList<QPair<QString, QString>> namen = {
            {a.positionen, "<POS>"}, {a.kopf, "<HEAD>"}, {a.beleg, "<DOC>"}, {a.nummer, "<NO>"},
            {"MOV_PROCESS_INFO_" + a.kurz + "_POS", "<INFO_POS>"}, {"MOV_PROCESS_INFO_" + a.kurz, "<INFO>"},
            {"SP_PROCESS_INFO_" + a.kurz + "_POS", "<SP_INFO>"}, {"SP_PROCESS_SUMMARY_" + a.kurz, "<SP_SUMMARY>"}};
        // The word boundaries keep a short name from being replaced inside a longer one: an
        // underscore counts as part of a word, so MOV_OFFERS is not found in MOV_OFFERS_POSITIONS.
        for (const auto &[name, platz] : namen)
            text.replace(QRegularExpression("\\b" + QRegularExpression::escape(name) + "\\b"), platz);
        // An empty name would leave a pattern of nothing but word boundaries, which matches at
        // each word's edge and would scatter placeholders through the text.
        if (!a.lager.isEmpty())
            text.replace(QRegularExpression("\\b" + a.lager + "\\b"), "<STOCKPOS>");
        text.replace(QRegularExpression(QStringLiteral("K SMALLINT = \\d+;")), QStringLiteral("K SMALLINT = <KIND>;"));
        // From here on the differences that are intended between kinds are levelled, each by its
        // exact wording after simplification. If the SQL in one of these places is reworded, the
        // text here has to be changed with it.
        text.replace(QStringLiteral("P.PRODUCTNO, 1, P."), QStringLiteral("P.PRODUCTNO, P.PRODUCTTYPE, P."));
        text.replace(QStringLiteral("0, 0, -1, COALESCE(PR.IS_SALEPRODUCT, -1),"), QStringLiteral("<PURCHASE>,"));
        text.replace(QStringLiteral("P.PURCHASEPRICE_LC, P.TOTALGROSS_PROFIT_LC, COALESCE(PR.IS_PURCHASEPRODUCT, -1), -1,"),
                     QStringLiteral("<PURCHASE>,"));
        text.replace(QStringLiteral("0, P.TOTALGROSS_PROFIT_LC, COALESCE(PR.IS_PURCHASEPRODUCT, -1), -1,"), QStringLiteral("<PURCHASE>,"));
        return text;
    };
    // Both patterns find their part by a comment inside the trigger source, so that comment's
    // wording matters to this test. The stock part runs to the last matching end in the text. The
    // cancel part stops at the first following END IF (NEW.ID and leaves those words standing.
    const QRegularExpression lagerTeil(QStringLiteral("-- Stock rows follow.*NEW.ID\\);"));
    const QRegularExpression storno(QStringLiteral("-- A cancelled position.*?(?=END IF \\(NEW.ID)"));
    struct Familie
    {
        const char *was;
        std::function<QString(int)> text;
    };
    const auto prozedur = [&](const QString &name) {
        return quelle("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '" + name + "'");
    };
    const auto ausloeser = [&](const QString &name) {
        return quelle("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = '" + name + "'");
    };
    const Familie familien[] = {
        {"position information", [&](int i) { return prozedur("SP_PROCESS_INFO_" + arten[i].kurz + "_POS"); }},
        {"document summary", [&](int i) { return prozedur("SP_PROCESS_SUMMARY_" + arten[i].kurz); }},
        {"after insert", [&](int i) { return ausloeser(trigger[i] + "_AFTER_INS"); }},
        {"after delete", [&](int i) { return ausloeser(trigger[i] + "_AFTER_DEL"); }},
        {"after update without its stock and cancel parts",
         [&](int i) {
             // Simplified before the parts are cut, as the patterns need the text on one line. The
             // stock part is removed altogether. The cancel part is replaced by the plain update
             // of the chain row's amounts that members without cancelling have in that place, so
             // that all seven can be compared.
             QString t = ausloeser(trigger[i] + "_AFTER_UPD").simplified();
             t.remove(lagerTeil);
             if (t.contains(QStringLiteral("-- A cancelled position")))
                 t.replace(storno, QStringLiteral("IF (NEW.AMOUNT <> OLD.AMOUNT) THEN UPDATE MOV_INSTANCECHAINS_POSITIONS SET "
                                                  "PROCESSED_INPUTAMOUNT = NEW.INPUTAMOUNT, PROCESSED_AMOUNT = NEW.AMOUNT WHERE "
                                                  "(TARGET_INSTANCE_TYPE + 0 = :K) AND (TARGET_INSTANCE_POSID = NEW.ID); "));
             return t;
         }},
    };
    for (const Familie &f : familien) {
        SCOPED_TRACE(f.was);
        const QString erstes = ohneNamen(f.text(0), arten[0]);
        // An object that cannot be found gives an empty text. Without this check a misspelt family
        // name would compare seven empty texts and pass.
        ASSERT_FALSE(erstes.isEmpty());
        for (int i = 1; i < arten.size(); ++i)
            EXPECT_EQ(ohneNamen(f.text(i), arten[i]).toStdString(), erstes.toStdString()) << arten[i].kurz.toStdString();
    }
    // The stock and cancel parts of the members that have them.
    const QString lagerDel = ohneNamen(ausloeser("MOV_DEL_POS_AFTER_UPD"), arten[2]);
    for (int i : {3, 5}) {
        const QString t = ohneNamen(ausloeser(trigger[i] + "_AFTER_UPD"), arten[i]);
        EXPECT_EQ(lagerTeil.match(t).captured().toStdString(), lagerTeil.match(lagerDel).captured().toStdString());
        // If the pattern found nothing in any of these triggers, the comparison before would hold
        // two empty texts against each other and succeed, so a match is demanded as well.
        EXPECT_FALSE(lagerTeil.match(t).captured().isEmpty());
    }
    // These two triggers have both a stock and a cancel part, so they are compared whole, with
    // nothing cut out. This is the check that covers the cancel part.
    EXPECT_EQ(ohneNamen(ausloeser("MOV_INV_POS_AFTER_UPD"), arten[3]).toStdString(),
              ohneNamen(ausloeser("MOV_PURCH_ORD_POS_AFTER_UPD"), arten[5]).toStdString());
}

} // namespace
