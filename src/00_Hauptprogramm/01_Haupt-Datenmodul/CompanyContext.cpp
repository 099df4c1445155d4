/*
 * Looks up the active company database and the installation's ID through Global() on each call and
 * keeps no state of its own. require() builds on active() and turns its empty result into an
 * exception; stampAudit() only sets field values and leaves storing the row to the caller.
 */
#include "CompanyContext.h"

#include "CurrentUser.h"
#include "GlobalParts.h"
#include "uUN_Datenbanken.h"
#include "uUN_Global.h"

#include "platform/core/FeroltException.h"
#include "platform/db/DataSet.h"

#include <QDateTime>

namespace companycontext {

CompanyDatabase active(db::FbTransaction *transaktion)
{
    TGlobal *g = Global();
    const TDatenbank *a = g && g->glDatenbanken ? g->glDatenbanken->dbAktiveDatenbank.get() : nullptr;
    if (!a || !a->IstVerbunden())
        return {};
    return {a->dbIB_Connection, transaktion ? transaktion : a->dbIB_Transaction};
}

CompanyDatabase require(db::FbTransaction *transaktion)
{
    const CompanyDatabase c = active(transaktion);
    if (!c)
        throw FeroltException(QStringLiteral("Es ist keine Datenbank verbunden."));
    return c;
}

int installationId()
{
    TGlobal *g = Global();
    return g && g->glInstallation ? g->glInstallation->isID : 0;
}

void stampAudit(db::DataSet &row, bool isNew, bool stampNullLocation)
{
    // Taken once, so a new row's INSERTDATE and EDITDATE are equal.
    const QDateTime now = QDateTime::currentDateTime();
    const int user = currentuser::id();
    auto setIf = [&](const char *name, const QVariant &v, bool always) {
        db::Field *f = row.findField(QLatin1String(name));
        if (f && (always || f->isNull()))
            f->setValue(v);
    };
    if (isNew || stampNullLocation)
        setIf("LOCATION", installationId(), isNew);
    // On an existing row a filled value stays: with INSERTUSER 7 and current user 3, INSERTUSER
    // remains 7 while EDITUSER becomes 3.
    setIf("INSERTUSER", user, isNew);
    setIf("INSERTDATE", now, isNew);
    setIf("EDITUSER", user, true);
    setIf("EDITDATE", now, true);
}

} // namespace companycontext
