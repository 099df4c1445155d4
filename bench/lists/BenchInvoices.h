#pragma once

// 100,000 invoices of one position each, filled by one block on the demo company: 95,000 paid,
// 5,000 open and overdue at 20.04.2016 (14 days to pay, the first letter 7 days later), the
// first 500 of those with a level-1 letter. IDs from 100001 up, letters from 200001. Given an own
// account, every paid invoice also has its payment there (same ID as the invoice) with one line,
// and every invoice its process information (which the open-items list joins) and its number (the
// ID) booked in the invoice numbers' rule, as the program writes them.
// The same pattern fills 1,000,000 (MillionRechnungen): the open and dunned ones stay the first.
// gutschriftenFuellen writes credit notes of that pattern, auftraegeFuellen orders. Given an own
// account, each invoice's position also has its process information (the gross profit reads it).

#include "DemoCompany.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QString>
#include <algorithm>
#include <initializer_list>

namespace benchfixture {

constexpr int Rechnungen = 100000;
constexpr int OffeneRechnungen = 5000;
constexpr int GemahnteRechnungen = 500;
constexpr int MillionRechnungen = 1000000;

// The generators of the tables filled moved up to the highest ID written, as the program's own
// inserts leave them: a save counts a document's rows above its generator's value, every filled
// row when the generator stayed behind them.
inline void generatorenNachziehen(db::FbConnection &c, std::initializer_list<const char *> generatoren, qint64 hoechste)
{
    for (const char *g : generatoren) {
        db::FbTransaction t(&c);
        t.start();
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(g));
        q.open();
        const qint64 jetzt = q.fieldByIndex(0).asInt64();
        q.close();
        if (jetzt < hoechste)
            c.executeImmediate(QStringLiteral("set generator %1 to %2").arg(QLatin1String(g)).arg(hoechste), &t);
        t.commit();
    }
}

// The invoices numbered von to bis (the first Rechnungen by default); a later call with a higher range
// adds more of the same pattern.
inline void rechnungenFuellen(db::FbConnection &c, int kontaktID, int von = 1, int bis = Rechnungen, int zahlungsKonto = 0)
{
    const QString zahlung =
        zahlungsKonto <= 0
            ? QString()
            : QStringLiteral(
                  "insert into MOV_INVOICES_NUMERATIONS (ID, USED_AT, INVOICEID, NUMERATION_RULEID, PART1_VALUE) values (:id, "
                  "current_timestamp, :id, (select ID from SUP_NUMERATION_RULES where RULE_LABEL = 'Rechnungsnummern'), :id); "
                  "insert into MOV_PROCESS_INFO_INVOICES_POS (INSTANCE_ID, POSITION_INSTANCECHAIN_ID, POSITION_ID, POSITION_POSID, "
                  "POSITION_POSNO, POSITION_POSTYPE, POSITION_INPUTAMOUNT, POSITION_AMOUNT, POSITION_PRODUCTID, POSITION_PRODUCTNO, "
                  "POSITION_PRODUCTTYPE, POSITION_TOTALNET_REDUCED_LC, POSITION_PURCHASEPRICE_LC, POSITION_TOTALGROSS_PROFIT_LC, "
                  "PROCESSED_AMOUNT_CREDITS, PROCESSABLE_AMOUNT_CREDITS, PROCESSED_PROFIT_CREDITS, PROCESSABLE_PROFIT_CREDITS, "
                  "PROCESS_STATE_CREDITS) values (:id, :id, :id, 1, '1', 0, 1, 1, :produkt, 'P-' || :produkt, 0, 100 + mod(:i, 50), "
                  "60, 40 + mod(:i, 50), 0, 1, 0, 40 + mod(:i, 50), 3); "
                  "update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID, PROCESS_STATE_CREDITS) values (:id, 3) "
                  "matching (INSTANCE_ID); "
                  "if (i > %1) then begin insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, CATEGORY, BANKING_ACCOUNTID, AMOUNT_LC, "
                  "AMOUNT_FC, CURRENCY, EXCHANGERATE, PAYMENT_DATE, PAYMENT_TEXT, ASSIGNEMENT_STATE, UNASSIGNED_AMOUNT, "
                  "DELETE_FROM_INSTANCE) values (:id, 1, 1, %2, 119 + mod(:i, 50), 119 + mod(:i, 50), 1, 1, "
                  "dateadd(-(20 + mod(:i, 1500)) day to timestamp '20.04.2016 10:00'), 'RE-B' || :i, 30, 0, -1); "
                  "insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, PAYCONDITION, PAYMENT_DATE, INVOICEID, CREDITID, "
                  "CONTACTID, AMOUNT, AMOUNT_TYPE, VATCODE, VATPERC, BALANCE_CLEARED) values (:id, :id, 0, "
                  "dateadd(-(20 + mod(:i, 1500)) day to timestamp '20.04.2016 10:00'), :id, 0, %3, 119 + mod(:i, 50), 7, "
                  "-1, 0, 0); end ")
                  .arg(OffeneRechnungen)
                  .arg(zahlungsKonto)
                  .arg(kontaktID);
    c.executeImmediate(
        QStringLiteral(
            "execute block as declare i integer = %5; declare id integer; declare produkt integer; begin "
            "select min(ID) from BAS_PRODUCTS where ID > 0 into produkt; while (i <= %1) do begin "
            "id = 100000 + i; "
            "insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, CONTACTID, CONTACT_KIND, NAME1, CITY, PRICEKIND, CURRENCY, "
            "EXCHANGERATE, PAYDAYS, DAYS_DUNNING1, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, "
            "TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, PAYMENT_STATE, CANCELLED, LOCKED, INVOICE_STATE) values "
            "(:id, dateadd(-(30 + mod(:i, 1500)) day to timestamp '20.04.2016 10:00'), 'RE-B' || :i, %2, 2, "
            "'Kunde ' || mod(:i * 7919, 997), 'Berlin', 1, 1, 1, 14, 7, 100 + mod(:i, 50), 100 + mod(:i, 50), "
            "119 + mod(:i, 50), 119 + mod(:i, 50), 119 + mod(:i, 50), 119 + mod(:i, 50), "
            "iif(:i <= %3, 10, 30), 0, -1, 0); "
            "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, AMOUNT, INPUTAMOUNT, CANCELLED, TOTALNET_LC, "
            "TOTALNET_REDUCED_LC, PRODUCTID) values (:id, :id, 1, '1', 0, 1, 1, 0, 100 + mod(:i, 50), 100.005 + mod(:i, 50), :produkt); "
            "if (i <= %4) then insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, "
            "INVOICEID, TOTALGROSS_LC) values (200000 + :i, 'MA-B' || :i, timestamp '01.04.2016 10:00', %2, "
            "'Kunde ' || mod(:i * 7919, 997), 1, :id, 119); %6"
            "i = i + 1; end end")
            .arg(bis)
            .arg(kontaktID)
            .arg(OffeneRechnungen)
            .arg(GemahnteRechnungen)
            .arg(von)
            .arg(zahlung));
    generatorenNachziehen(c, {"MOV_INVOICES_PRIMARYKEY", "MOV_INVOICES_POS_PRIMARYKEY", "MOV_INVOICES_NUM_PRIMARYKEY"}, 100000 + bis);
    generatorenNachziehen(c, {"MOV_DUNNINGS_PRIMARYKEY"}, 200000 + std::min(bis, GemahnteRechnungen));
    if (zahlungsKonto > 0)
        generatorenNachziehen(c, {"MOV_PAYMENTS_PRIMARYKEY", "MOV_PAYMENT_POS_PRIMARYKEY"}, 100000 + bis);
}

// The credit notes numbered von to bis of the same pattern: the first OffeneRechnungen open, the
// others paid; IDs from 100001 up. No lines: the open-items list reads the heads and the payments.
inline void gutschriftenFuellen(db::FbConnection &c, int kontaktID, int von, int bis)
{
    c.executeImmediate(
        QStringLiteral(
            "execute block as declare i integer = %3; declare id integer; begin while (i <= %1) do begin "
            "id = 100000 + i; "
            "insert into MOV_CREDITS (ID, CREDIT_DATE, CREDITNO, CONTACTID, NAME1, CITY, CURRENCY, EXCHANGERATE, "
            "TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, "
            "PAYMENT_STATE) values (:id, dateadd(-(30 + mod(:i, 1500)) day to timestamp '20.04.2016 10:00'), 'GU-B' || :i, "
            "%2, 'Kunde ' || mod(:i * 7919, 997), 'Berlin', 1, 1, 10 + mod(:i, 50), 10 + mod(:i, 50), 11.9 + mod(:i, 50), "
            "11.9 + mod(:i, 50), 11.9 + mod(:i, 50), 11.9 + mod(:i, 50), iif(:i <= %4, 10, 30)); "
            "i = i + 1; end end")
            .arg(bis)
            .arg(kontaktID)
            .arg(von)
            .arg(OffeneRechnungen));
    generatorenNachziehen(c, {"MOV_CREDITS_PRIMARYKEY"}, 100000 + bis);
}

// The orders numbered von to bis, one position each of the demo's first product, dated as the
// invoices are; IDs from 100001 up. Without a document chain: no process information is written.
inline void auftraegeFuellen(db::FbConnection &c, int kontaktID, int von, int bis)
{
    c.executeImmediate(
        QStringLiteral(
            "execute block as declare i integer = %3; declare id integer; declare produkt integer; begin "
            "select min(ID) from BAS_PRODUCTS where ID > 0 into produkt; while (i <= %1) do begin "
            "id = 100000 + i; "
            "insert into MOV_ORDERS (ID, ORDER_DATE, ORDERNO, CONTACTID, NAME1, CITY, PRICEKIND, CURRENCY, EXCHANGERATE, "
            "ORDER_STATE, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC) "
            "values (:id, dateadd(-(30 + mod(:i, 1500)) day to timestamp '20.04.2016 10:00'), 'AU-B' || :i, %2, "
            "'Kunde ' || mod(:i * 7919, 997), 'Berlin', 1, 1, 1, 0, 100 + mod(:i, 50), 100 + mod(:i, 50), 119 + mod(:i, 50), "
            "119 + mod(:i, 50), 119 + mod(:i, 50), 119 + mod(:i, 50)); "
            "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, POSNO, POSTYPE, AMOUNT, INPUTAMOUNT, PRODUCTID, "
            "TOTALNET_LC, TOTALNET_REDUCED_LC) values (:id, :id, 1, '1', 0, 1, 1, :produkt, 100 + mod(:i, 50), 100.005 + mod(:i, 50)); "
            "i = i + 1; end end")
            .arg(bis)
            .arg(kontaktID)
            .arg(von));
    generatorenNachziehen(c, {"MOV_ORDERS_PRIMARYKEY", "MOV_ORDERS_POS_PRIMARYKEY"}, 100000 + bis);
}

// The demo company's first contact, whom the fixture rows are written to.
inline int ersterKontakt(db::FbConnection &c)
{
    db::FbTransaction t(&c);
    t.start();
    db::FbQuery q(&c, &t);
    q.sql() << QStringLiteral("select min(ID) from BAS_CONTACTS where ID > 0");
    q.open();
    const int kontakt = q.fieldByIndex(0).value().toInt();
    q.close();
    t.commit();
    return kontakt;
}

// The demo company opened with the invoices filled; its main connection.
inline db::FbConnection &demoMitRechnungen(testsupport::DemoCompany &demo)
{
    if (!demo.created())
        qFatal("Demodatenbank nicht angelegt");
    db::FbConnection &c = demo.dm->IB_ConnectionMain;
    rechnungenFuellen(c, ersterKontakt(c));
    return c;
}

} // namespace benchfixture
