#include "ActiveCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/core/FeroltException.h"

ActiveCompany ActiveCompany::require(db::FbTransaction *transaktion)
{
    TGlobal *g = Global();
    const TDatenbank *a = g && g->glDatenbanken ? g->glDatenbanken->dbAktiveDatenbank.get() : nullptr;
    if (!a || !a->IstVerbunden())
        throw FeroltException(QStringLiteral("Es ist keine Datenbank verbunden."));
    return {a->dbIB_Connection, transaktion ? transaktion : a->dbIB_Transaction};
}
