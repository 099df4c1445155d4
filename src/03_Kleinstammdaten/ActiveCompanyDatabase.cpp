/*
 * Finds the connected company database through the global object, treating a missing link on the
 * way there as no database, which callers see as a result that tests false.
 */
#include "ActiveCompanyDatabase.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

namespace ferolt::lookups {

ActiveCompanyDatabase activeCompanyDatabase(db::FbTransaction *Transaktion)
{
    TGlobal *g = Global();
    if (!g || !g->glDatenbanken)
        return {};
    const TDatenbank *a = g->glDatenbanken->dbAktiveDatenbank.get();
    if (!a || !a->IstVerbunden())
        return {};
    return {a->dbIB_Connection, Transaktion ? Transaktion : a->dbIB_Transaction};
}

} // namespace ferolt::lookups
