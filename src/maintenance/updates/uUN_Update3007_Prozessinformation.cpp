#include "uUN_Update3007_Prozessinformation.h"

#include "uFR_UpdatesVersion3DM.h"
#include "uUN_Update3008_Prozesszaehler.h"

void Update3007_Prozessinformation(db::FbTransaction &t)
{
    // Only the definitions: the script's indexes and the table of deferred work stand already.
    ProzessZaehlerAnlegen(t);
    SchemaDefinitionenAusfuehren(t, QStringLiteral("700_process_info_logic.sql"));
}
