#include "uUN_Update3010_Kontostaende.h"

#include "uFR_UpdatesVersion3DM.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

void Update3010_Kontostaende(db::FbTransaction &t)
{
    SchemaSkriptAusfuehren(t, QStringLiteral("838_contact_balances.sql"));
    // One row a kind and contact, summed and counted as the account's view gives its rows.
    db::FbQuery q(t.connection(), &t);
    q.sql() << QStringLiteral(
        "insert into MOV_CONTACT_BALANCES (KIND, CONTACTID, AMOUNT, PAID, ENTRIES) "
        "select iif(INSTANCETYPE >= 4, 2, iif(INSTANCETYPE = 3, 1, 0)), CONTACTID, sum(AMOUNT), sum(PAID_AMOUNT_LC), count(*) from VIE_CONTACT_ACCOUNTSTATE "
        "group by 1, 2");
    q.execute();
}
