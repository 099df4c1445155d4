#pragma once

// The contact account's balances as the triggers keep them and the same summed anew from the
// account's view, each as a select whose rows compare as lines: kind (0 documents and the payment
// lines a document of a customer not kept brings, 1 other payment lines), contact, balance and
// money paid, to the cent; a balance of nothing is no row.

#include <QString>

namespace testsupport {

inline QString gehalteneKontostaende()
{
    return QStringLiteral(
        "select KIND || ' ' || coalesce(CONTACTID, 'null') || ': ' || sum(AMOUNT) || ' / ' || cast(round(sum(PAID), 2) as numeric(18,2)) "
        "from MOV_CONTACT_BALANCES group by KIND, CONTACTID "
        "having (sum(AMOUNT) <> 0) or (round(sum(PAID), 2) <> 0) order by KIND, CONTACTID");
}

inline QString neuGezaehlteKontostaende()
{
    return QStringLiteral(
        "select K || ' ' || coalesce(C, 'null') || ': ' || sum(A) || ' / ' || cast(round(sum(P), 2) as numeric(18,2)) from ("
        "select iif((V.INSTANCETYPE < 3) or ((V.CONTACTTYPE = 1) and not exists (select 1 from BAS_CONTACTS X where X.ID = V.CONTACTID)), 0, 1) as K, "
        "V.CONTACTID as C, V.AMOUNT as A, V.PAID_AMOUNT_LC as P from VIE_CONTACT_ACCOUNTSTATE V) "
        "group by K, C having (sum(A) <> 0) or (round(sum(P), 2) <> 0) order by K, C");
}

} // namespace testsupport
