#include "uUN_Update3008_Prozesszaehler.h"

#include "uFR_UpdatesVersion3DM.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QStringList>

void ProzessZaehlerAnlegen(db::FbTransaction &t)
{
    db::FbQuery q(t.connection(), &t);
    q.sql() << QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'MOV_PROCESS_INFO_COUNTS'");
    q.open();
    const bool steht = q.fieldByIndex(0).asInteger() > 0;
    q.close();
    if (!steht)
        SchemaSkriptAusfuehren(t, QStringLiteral("629_process_info_counts.sql"));
}

std::uint8_t Update3008_Prozesszaehler(TUpdateSchrittKontext &k)
{
    db::FbTransaction &t = k.Transaktion();
    // An attachment holds the indexes that the plans of its commit trigger's procedures read: the
    // trigger is set inactive and the step logs on again without it; the schema's bodies below
    // set it active again.
    t.connection()->executeImmediate(QStringLiteral("alter trigger MOV_PROCESS_INFO_LATER_COMMIT inactive"), &t);
    if (const std::uint8_t r = k.Modul().CommitUndNeuAnmelden(); r != 0)
        return r;
    QStringList jeZustand;
    {
        db::FbQuery q(t.connection(), &t);
        q.sql() << QStringLiteral("select trim(rdb$index_name) from rdb$indices "
                                  "where (rdb$relation_name starting with 'MOV_PROCESS_INFO_') and "
                                  "(trim(rdb$index_name) similar to 'MOV\\_PROCINFO\\_[A-Z]+POS\\_ST\\_(ORD|DEL|INV|CRED|PORD|PRINQ)' "
                                  "escape '\\')");
        for (q.open(); !q.eof(); q.next())
            jeZustand << q.fieldByIndex(0).asString();
    }
    for (const QString &index : jeZustand)
        t.connection()->executeImmediate(QStringLiteral("drop index ") + index, &t);
    // The figures first: the summaries of the logic read them.
    ProzessZaehlerAnlegen(t);
    SchemaDefinitionenAusfuehren(t, QStringLiteral("700_process_info_logic.sql"));
    return 0;
}
