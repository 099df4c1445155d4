#pragma once

// The turnover kept per month and contact / product (839_revenue_figures.sql) and the same summed
// anew from the turnover view, each as a select whose rows compare as lines: month, contact and
// names or product and number, the mark of the rows the customer and product figures count, the
// turnover to the cent and the invoices or the quantity; a key of no positions is no row.

#include <QString>

namespace testsupport {

inline QString gehalteneUmsatzKontakte()
{
    return QStringLiteral(
        "select coalesce(cast(MONTH_START as date), 'ohne') || ' ' || coalesce(CONTACTID, 'null') || ' ' || coalesce(NAME1, '-') || ' ' "
        "|| coalesce(NAME2, '-') || ' ' || COUNTED || ': ' || sum(REVENUE) || ' / ' || sum(INVOICES) from MOV_REVENUE_CONTACTS "
        "group by MONTH_START, CONTACTID, NAME1, NAME2, COUNTED having sum(POSITIONS) <> 0 order by 1");
}

inline QString neuGezaehlteUmsatzKontakte()
{
    return QStringLiteral(
        "select M || ' ' || coalesce(K, 'null') || ' ' || coalesce(N1, '-') || ' ' || coalesce(N2, '-') || ' ' || C || ': ' "
        "|| cast(sum(R) as numeric(18,2)) || ' / ' || count(distinct I) from (select "
        "coalesce(cast(dateadd(1 - extract(day from INVOICE_DATE) day to cast(INVOICE_DATE as date)) as date), 'ohne') as M, "
        "INVOICE_CONTACTID as K, INVOICE_CONTACT_NAME1 as N1, INVOICE_CONTACT_NAME2 as N2, iif(POSITION_POSTYPE <> 2, 1, 0) as C, "
        "(select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2)) as R, "
        "iif((INSTANCE_TYPE = 3) and (POSITION_POSTYPE <> 2), INVOICE_ID, null) as I from VIE_REVENUE) "
        "group by M, K, N1, N2, C order by 1");
}

inline QString gehalteneUmsatzProdukte()
{
    return QStringLiteral(
        "select coalesce(cast(MONTH_START as date), 'ohne') || ' ' || coalesce(PRODUCTID, 'null') || ' ' || coalesce(PRODUCTNO, '-') || ' ' "
        "|| COUNTED || ': ' || sum(REVENUE) || ' / ' || cast(round(sum(AMOUNT), 4) as numeric(18,4)) from MOV_REVENUE_PRODUCTS "
        "group by MONTH_START, PRODUCTID, PRODUCTNO, COUNTED having sum(POSITIONS) <> 0 order by 1");
}

inline QString neuGezaehlteUmsatzProdukte()
{
    return QStringLiteral(
        "select M || ' ' || coalesce(P, 'null') || ' ' || coalesce(N, '-') || ' ' || C || ': ' || cast(sum(R) as numeric(18,2)) || ' / ' "
        "|| cast(round(sum(coalesce(A, 0)), 4) as numeric(18,4)) from (select "
        "coalesce(cast(dateadd(1 - extract(day from INVOICE_DATE) day to cast(INVOICE_DATE as date)) as date), 'ohne') as M, "
        "POSITION_PRODUCTID as P, POSITION_PRODUCTNO as N, iif(POSITION_POSTYPE <> 2, 1, 0) as C, POSITION_AMOUNT as A, "
        "(select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2)) as R from VIE_REVENUE) "
        "group by M, P, N, C order by 1");
}

// The order intake kept per month and contact (846_order_inflow_figures.sql) and the same summed
// anew from the order intake view, compared as above.
inline QString gehalteneAuftragseingangKontakte()
{
    return QStringLiteral(
        "select coalesce(cast(MONTH_START as date), 'ohne') || ' ' || coalesce(CONTACTID, 'null') || ' ' || coalesce(NAME1, '-') || ' ' "
        "|| coalesce(NAME2, '-') || ' ' || COUNTED || ': ' || sum(INFLOW) || ' / ' || sum(ORDERS) from MOV_ORDER_INFLOW_CONTACTS "
        "group by MONTH_START, CONTACTID, NAME1, NAME2, COUNTED having sum(POSITIONS) <> 0 order by 1");
}

inline QString neuGezaehlterAuftragseingangKontakte()
{
    return QStringLiteral(
        "select M || ' ' || coalesce(K, 'null') || ' ' || coalesce(N1, '-') || ' ' || coalesce(N2, '-') || ' ' || C || ': ' "
        "|| cast(sum(R) as numeric(18,2)) || ' / ' || count(distinct I) from (select "
        "coalesce(cast(dateadd(1 - extract(day from ORDER_DATE) day to cast(ORDER_DATE as date)) as date), 'ohne') as M, "
        "ORDER_CONTACTID as K, ORDER_CONTACT_NAME1 as N1, ORDER_CONTACT_NAME2 as N2, iif(POSITION_POSTYPE <> 2, 1, 0) as C, "
        "(select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2)) as R, "
        "iif(POSITION_POSTYPE <> 2, ORDER_ID, null) as I from VIE_ORDER_INFLOW) "
        "group by M, K, N1, N2, C order by 1");
}

} // namespace testsupport
