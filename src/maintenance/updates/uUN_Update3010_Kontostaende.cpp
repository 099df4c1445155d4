#include "uUN_Update3010_Kontostaende.h"

#include "uFR_UpdatesVersion3DM.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

void Update3010_Kontostaende(db::FbTransaction &t)
{
    SchemaSkriptAusfuehren(t, QStringLiteral("838_contact_balances.sql"));
    KontostaendeNeuZaehlen(t);
}

void KontostaendeNeuZaehlen(db::FbTransaction &t)
{
    t.connection()->executeImmediate(QStringLiteral("delete from MOV_CONTACT_BALANCES"), &t);
    // One row a kind and contact, summed and counted as the account's view gives its rows; the
    // payment lines a document of a customer not kept brings count with the documents.
    db::FbQuery q(t.connection(), &t);
    q.sql() << QStringLiteral(
        "insert into MOV_CONTACT_BALANCES (KIND, CONTACTID, AMOUNT, PAID, ENTRIES) "
        "select K, C, sum(A), sum(P), count(*) from (select iif((V.INSTANCETYPE < 3) or ((V.CONTACTTYPE = 1) and not exists "
        "(select 1 from BAS_CONTACTS X where X.ID = V.CONTACTID)), 0, iif(V.INSTANCETYPE >= 4, 2, 1)) as K, V.CONTACTID as C, "
        "V.AMOUNT as A, V.PAID_AMOUNT_LC as P from VIE_CONTACT_ACCOUNTSTATE V) group by K, C");
    q.execute();
}

void KontostaendeAbbauen(db::FbTransaction &t)
{
    // Triggers first, then the procedures before those they call, the table last.
    static const char *const trigger[] = {"MOV_INVOICES_BALANCE_BEFORE", "MOV_INVOICES_BALANCE", "MOV_CREDITS_BALANCE_BEFORE",
                                          "MOV_CREDITS_BALANCE", "MOV_DUNNINGS_BALANCE", "MOV_PAYM_POS_BALANCE_BEFORE",
                                          "MOV_PAYM_POS_BALANCE"};
    static const char *const prozeduren[] = {"SP_CONTACT_BALANCE_ALL_ROWS", "SP_CONTACT_BALANCE_ROWS", "SP_CONTACT_BALANCE_KEYS_BY_DATE",
                                             "SP_CONTACT_BALANCE_KEYS",
                                             "SP_CONTACT_BALANCES_COMPACT", "SP_CONTACT_BALANCE_DOC_PAYMENTS",
                                             "SP_CONTACT_BALANCE_CLEARED", "SP_CONTACT_BALANCE_PAYMENT", "SP_CONTACT_BALANCE_ADD"};
    // What of them exists goes: a company may lack the ones made after its step.
    const auto abbauen = [&t](const char *art, const char *katalog, const char *spalte, const char *name) {
        bool vorhanden = false;
        {
            db::FbQuery q(t.connection(), &t);
            q.sql() << QStringLiteral("select count(*) from %1 where (%2 = :NAME)").arg(QLatin1String(katalog), QLatin1String(spalte));
            q.param(QStringLiteral("NAME")).setString(QLatin1String(name));
            q.open();
            vorhanden = q.fieldByIndex(0).asInteger() > 0;
        }
        if (vorhanden)
            t.connection()->executeImmediate(QStringLiteral("drop %1 %2").arg(QLatin1String(art), QLatin1String(name)), &t);
    };
    for (const char *name : trigger)
        abbauen("trigger", "RDB$TRIGGERS", "RDB$TRIGGER_NAME", name);
    for (const char *name : prozeduren)
        abbauen("procedure", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", name);
    abbauen("table", "RDB$RELATIONS", "RDB$RELATION_NAME", "MOV_CONTACT_BALANCES");
}
