/*
 * Refreshes the process information's definitions, runs the script for the turnover figures and
 * then fills two tables from the turnover view, one grouped insert each.
 */
#include "uUN_Update3012_Umsatzfiguren.h"

#include "uFR_UpdatesVersion3DM.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

void Update3012_Umsatzfiguren(db::FbTransaction &t)
{
    SchemaDefinitionenAusfuehren(t, QStringLiteral("700_process_info_logic.sql"));
    SchemaSkriptAusfuehren(t, QStringLiteral("839_revenue_figures.sql"));
    // One row a month, contact, names and mark, and a month, product, number and mark, summed as
    // the turnover view gives its rows and as the triggers keep them.
    const QString monat = QStringLiteral("cast(dateadd(1 - extract(day from INVOICE_DATE) day to cast(INVOICE_DATE as date)) as timestamp)");
    // Rounded per position before summing: 1.004 twice gives 2.00, not 2.01. A missing rounding
    // result counts as 0.
    const QString netto = QStringLiteral("coalesce((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2)), 0)");
    // COUNTED belongs to the grouping, so positions of type 2 (or of none) get rows of their own
    // with 0. INVOICES counts distinct IDs of instance type 3 only; for other rows the iif yields
    // null, which count(distinct) skips.
    for (const QString &s :
         {QStringLiteral("insert into MOV_REVENUE_CONTACTS (MONTH_START, CONTACTID, NAME1, NAME2, COUNTED, REVENUE, INVOICES, POSITIONS) "
                         "select %1, INVOICE_CONTACTID, INVOICE_CONTACT_NAME1, INVOICE_CONTACT_NAME2, iif(POSITION_POSTYPE <> 2, 1, 0), "
                         "sum(%2), count(distinct iif((INSTANCE_TYPE = 3) and (POSITION_POSTYPE <> 2), INVOICE_ID, null)), count(*) "
                         "from VIE_REVENUE group by 1, 2, 3, 4, 5")
              .arg(monat, netto),
          QStringLiteral("insert into MOV_REVENUE_PRODUCTS (MONTH_START, PRODUCTID, PRODUCTNO, COUNTED, REVENUE, AMOUNT, POSITIONS) "
                         "select %1, POSITION_PRODUCTID, POSITION_PRODUCTNO, iif(POSITION_POSTYPE <> 2, 1, 0), sum(%2), "
                         "sum(coalesce(POSITION_AMOUNT, 0)), count(*) from VIE_REVENUE group by 1, 2, 3, 4")
              .arg(monat, netto)}) {
        db::FbQuery q(t.connection(), &t);
        q.sql() << s;
        q.execute();
    }
}
