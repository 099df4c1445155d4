#include "UserAdminSupport.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbTransaction.h"
#include "platform/db/FbQuery.h"


namespace useradmin {

namespace {

UserListReloader &reloader()
{
    static UserListReloader r;
    return r;
}

} // namespace

TBenutzer *loggedOnUser()
{
    TGlobal *g = Global();
    return g ? g->glBenutzer.get() : nullptr;
}

int loggedOnUserId()
{
    const TBenutzer *b = loggedOnUser();
    return b ? b->bnID : BenutzerIDKeiner;
}

bool holds(TBenutzerrecht TBenutzerrechte::*right)
{
    const TBenutzer *b = loggedOnUser();
    return b && b->bnRechte && ((*b->bnRechte).*right).RechtErteilt;
}

db::FbConnection *sharedConnection() { return companycontext::require(nullptr).connection; }

void setUserListReloader(UserListReloader r) { reloader() = std::move(r); }

void reloadUserList(db::FbTransaction *transaktion)
{
    if (reloader()) {
        reloader()(transaktion);
        return;
    }
    // The program's own list, so a user made or changed is offered without a new logon.
    if (TGlobal *g = Global(); g && g->glBenutzerListe)
        g->glBenutzerListe->BenutzerListeAktualisieren(transaktion);
}

bool deleteRowsWhere(db::FbTransaction *transaktion, const QString &table, const QString &column, int value)
{
    TLoeschOptionen optionen;
    LoeschOptionenOhneSperrpruefungSetzen(optionen, true, false);
    return DatensaetzeLoeschen(transaktion, table, QStringLiteral("%1 = %2").arg(column).arg(value), optionen) == 1;
}

} // namespace useradmin
