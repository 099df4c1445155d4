#include "uUN_Update3008_Prozesszaehler.h"

#include "uFR_UpdatesVersion3DM.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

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
    // The indexes per state go: the summaries read the figures kept per document. The schema's
    // bodies below set the commit trigger active again.
    if (const std::uint8_t r = ProzessIndizesEntfernen(k, QStringLiteral("MOV\\_PROCINFO\\_[A-Z]+POS\\_ST\\_(ORD|DEL|INV|CRED|PORD|PRINQ)")); r != 0)
        return r;
    // The figures first: the summaries of the logic read them.
    ProzessZaehlerAnlegen(t);
    SchemaDefinitionenAusfuehren(t, QStringLiteral("700_process_info_logic.sql"));
    return 0;
}
