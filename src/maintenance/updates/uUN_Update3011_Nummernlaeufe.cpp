#include "uUN_Update3011_Nummernlaeufe.h"

#include "uFR_UpdatesVersion3DM.h"

#include "platform/db/FbTransaction.h"

void Update3011_Nummernlaeufe(db::FbTransaction &t)
{
    // The table, its triggers and the runs of the numbers as they stand.
    SchemaSkriptAusfuehren(t, QStringLiteral("838_numeration_runs.sql"));
}
