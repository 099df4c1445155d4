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

void KontostaendeAbbauen(db::FbTransaction &t)
{
    struct Objekt
    {
        const char *art, *katalog, *spalte, *name;
    };
    // Triggers first, then the procedures before those they call, the table last.
    static const Objekt objekte[] = {
        {"trigger", "RDB$TRIGGERS", "RDB$TRIGGER_NAME", "MOV_INVOICES_BALANCE_BEFORE"},
        {"trigger", "RDB$TRIGGERS", "RDB$TRIGGER_NAME", "MOV_INVOICES_BALANCE"},
        {"trigger", "RDB$TRIGGERS", "RDB$TRIGGER_NAME", "MOV_CREDITS_BALANCE_BEFORE"},
        {"trigger", "RDB$TRIGGERS", "RDB$TRIGGER_NAME", "MOV_CREDITS_BALANCE"},
        {"trigger", "RDB$TRIGGERS", "RDB$TRIGGER_NAME", "MOV_DUNNINGS_BALANCE"},
        {"trigger", "RDB$TRIGGERS", "RDB$TRIGGER_NAME", "MOV_PAYM_POS_BALANCE_BEFORE"},
        {"trigger", "RDB$TRIGGERS", "RDB$TRIGGER_NAME", "MOV_PAYM_POS_BALANCE"},
        {"procedure", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "SP_CONTACT_BALANCE_ALL_ROWS"},
        {"procedure", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "SP_CONTACT_BALANCE_ROWS"},
        {"procedure", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "SP_CONTACT_BALANCE_KEYS"},
        {"procedure", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "SP_CONTACT_BALANCES_COMPACT"},
        {"procedure", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "SP_CONTACT_BALANCE_DOC_PAYMENTS"},
        {"procedure", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "SP_CONTACT_BALANCE_CLEARED"},
        {"procedure", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "SP_CONTACT_BALANCE_PAYMENT"},
        {"procedure", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "SP_CONTACT_BALANCE_ADD"},
        {"table", "RDB$RELATIONS", "RDB$RELATION_NAME", "MOV_CONTACT_BALANCES"},
    };
    for (const Objekt &o : objekte) {
        bool vorhanden = false;
        {
            db::FbQuery q(t.connection(), &t);
            q.sql() << QStringLiteral("select count(*) from %1 where (%2 = :NAME)").arg(QLatin1String(o.katalog), QLatin1String(o.spalte));
            q.param(QStringLiteral("NAME")).setString(QLatin1String(o.name));
            q.open();
            vorhanden = q.fieldByIndex(0).asInteger() > 0;
        }
        if (vorhanden)
            t.connection()->executeImmediate(QStringLiteral("drop %1 %2").arg(QLatin1String(o.art), QLatin1String(o.name)), &t);
    }
}
