/*
 * Runs the schema script first, because the insert that follows needs the table it brings, then
 * fills that table in one statement from the invoices and credit notes already stored.
 */
#include "uUN_Update3007_Monatsumsatz.h"

#include "uFR_UpdatesVersion3DM.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

void Update3007_Monatsumsatz(db::FbTransaction &t)
{
    SchemaSkriptAusfuehren(t, QStringLiteral("837_revenue_months.sql"));
    // One row a month and product, each position rounded to the cent as the triggers round it.
    db::FbQuery q(t.connection(), &t);
    // Credit positions enter negated: for one product and month, 100.00 invoiced and 30.00
    // credited give REVENUE 70.00 and POSITIONS 2. A document of 17 March is moved by 1 - 17 = -16
    // days to 1 March. Invoices in state 1 count nowhere.
    q.sql() << QStringLiteral(
        "insert into MOV_REVENUE_MONTHS (MONTH_START, PRODUCTID, REVENUE, POSITIONS) "
        "select cast(dateadd(1 - extract(day from DOCUMENT_DATE) day to cast(DOCUMENT_DATE as date)) as timestamp), PRODUCTID, "
        "sum(cast(coalesce((select ROUNDED_VALUE from SP_CORRECT_ROUND(NET, 2)), 0) as numeric(18, 2))), count(*) from ("
        "select I.INVOICE_DATE as DOCUMENT_DATE, IP.PRODUCTID, IP.TOTALNET_REDUCED_LC as NET from MOV_INVOICES I "
        "inner join MOV_INVOICES_POSITIONS IP on (IP.INVOICEID = I.ID) "
        "where (I.ID > 0) and (I.INVOICE_STATE <> 1) and (I.INVOICE_DATE is not null) "
        "union all "
        "select G.CREDIT_DATE, GP.PRODUCTID, -GP.TOTALNET_REDUCED_LC from MOV_CREDITS G "
        "inner join MOV_CREDITS_POSITIONS GP on (GP.CREDITID = G.ID) "
        "where (G.ID > 0) and (G.CREDIT_DATE is not null)) "
        "group by 1, 2");
    q.execute();
}
