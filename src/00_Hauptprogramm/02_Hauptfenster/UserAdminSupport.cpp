/*
 * Answers what the logged-on user may do to other users and carries out the shared reload and
 * delete steps. The permission tests build on each other: mayPutIntoGroup asks mayChangeUsersOf,
 * which asks holds. The user's own rights come from memory, while those of a group are read
 * through the caller's transaction.
 */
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

// The static is created at the first call and stays empty until setUserListReloader fills it.
UserListReloader &reloader()
{
    static UserListReloader r;
    return r;
}

constexpr int KeineGruppe = -1000;

TBenutzerrechte gruppenRechte(db::FbTransaction *transaktion, int gruppenID)
{
    TBenutzerrechte rechte;
    rechte.HoleRechte(gruppenID, transaktion);
    return rechte;
}

// Whether `mehr` grants a right that `eigene` does not.
bool gewaehrtMehr(const TBenutzerrechte &mehr, const TBenutzerrechte *eigene)
{
    // Compares right by right, not by number: with A and B of one's own, a group with A and C
    // grants more because of C. Without own rights, any granted right is more.
    for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
        if ((mehr.*e.Feld).RechtErteilt && !(eigene && (eigene->*e.Feld).RechtErteilt))
            return true;
    return false;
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

bool mayChangeUsersOf(db::FbTransaction *transaktion, int group)
{
    // The group's rights are read only when the user lacks the management right.
    return holds(&TBenutzerrechte::xMitarbeiterverwaltung_GruppenUndRechteVerwalten)
        || !gruppenRechte(transaktion, group).xMitarbeiterverwaltung_GruppenUndRechteVerwalten.RechtErteilt;
}

bool mayPutIntoGroup(db::FbTransaction *transaktion, int userId, int fromGroup, int toGroup)
{
    // Leaving the group as it is needs no right, so saving other data of a user is not stopped
    // here.
    if (fromGroup == toGroup)
        return true;
    if (!mayChangeUsersOf(transaktion, toGroup) || (fromGroup != KeineGruppe && !mayChangeUsersOf(transaktion, fromGroup)))
        return false;
    const TBenutzer *angemeldet = loggedOnUser();
    // The comparison applies only to the logged-on user's own record; others are covered by the
    // tests above.
    return !(angemeldet && userId == angemeldet->bnID && gewaehrtMehr(gruppenRechte(transaktion, toGroup), angemeldet->bnRechte.get()));
}

db::FbConnection *sharedConnection() { return companycontext::require(nullptr).connection; }

void setUserListReloader(UserListReloader r) { reloader() = std::move(r); }

void reloadUserList(db::FbTransaction *transaktion)
{
    // A reloader that is set replaces the program's list entirely; setting an empty function
    // brings the list back.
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
    // Only the result 1 counts as success; any other gives false.
    return DatensaetzeLoeschen(transaktion, table, QStringLiteral("%1 = %2").arg(column).arg(value), optionen) == 1;
}

} // namespace useradmin
