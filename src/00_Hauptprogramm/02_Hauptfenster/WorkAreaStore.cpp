/*
 * Chooses the area to start with for the logged-on user and stores the one last shown. The stored
 * value is only a proposal: it passes darfOeffnen like every other candidate, since rights may
 * have changed since it was saved. Database errors raised as FeroltException do not leave these
 * functions; they become "nothing stored" when reading and 254 when saving.
 */
#include "WorkAreaStore.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"

namespace {

// Reading and saving must use the same type, or the stored area is no longer found.
constexpr int kLetzterBereich = 61;

// The range test comes before the rights test because the stored number can be anything, including
// the 0 for "nothing stored". The logon area is refused here, since it serves as the fallback.
bool darfOeffnen(int bereich)
{
    const TBenutzer *b = Global()->glBenutzer.get();
    return b && bereich >= 1 && bereich <= iabBestandsuebersicht && bereich != iabBenutzerAnmeldung &&
           AnsichtsBereichRechtPruefen(*b->bnRechte, bereich);
}

int gespeicherterBereich()
{
    try {
        const companycontext::CompanyDatabase c = companycontext::require(nullptr);
        db::FbQuery q(c.connection, c.transaction);
        q.sql() << QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL")
                << QStringLiteral("where (USERID = :USERID) and (SETTING_TYPE = :TYP)");
        q.param(QStringLiteral("USERID")).setInteger(Global()->glBenutzer->bnID);
        q.param(QStringLiteral("TYP")).setInteger(kLetzterBereich);
        q.open();
        bool ok = false;
        // The value is stored as text: " 12 " gives 12, while a missing row or text that is no
        // number leaves ok false and gives 0.
        const int wert = q.eof() ? 0 : q.field(QStringLiteral("SETTING_VALUE")).asString().trimmed().toInt(&ok);
        q.close();
        return ok ? wert : 0;
    } catch (const FeroltException &) {
        return 0;
    }
}

} // namespace

int HoleAktuellenAnsichtsBereichIndex()
{
    if (!Global()->glBenutzer)
        return iabBenutzerAnmeldung;
    const int gespeichert = gespeicherterBereich();
    if (darfOeffnen(gespeichert))
        return gespeichert;
    // Goes upwards by area number, so the lowest permitted area wins.
    for (int bereich = iabKunden; bereich <= iabBestandsuebersicht; ++bereich)
        if (darfOeffnen(bereich))
            return bereich;
    return iabBenutzerAnmeldung;
}

int ZuletztAngezeigtenBereichSpeichern(int bereich)
{
    if (!Global()->glBenutzer)
        return 254;
    try {
        const companycontext::CompanyDatabase c = companycontext::require(nullptr);
        const int benutzer = Global()->glBenutzer->bnID;
        db::FbQuery q(c.connection, c.transaction);
        // The pair of USERID and SETTING_TYPE decides between update and insert, which keeps one
        // row per user. The inner select hands an existing row its own ID again; only a new row
        // takes one from the sequence.
        q.sql() << QStringLiteral("update or insert into SYS_SETTINGS_LOCAL")
                << QStringLiteral("(ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, USERID, SETTING_TYPE, "
                                  "SETTING_LABEL, SETTING_VALUE, CATEGORY)")
                << QStringLiteral("values (coalesce((select ID from SYS_SETTINGS_LOCAL where (USERID = :USERID) and "
                                  "(SETTING_TYPE = :TYP)), next value for SYS_SETTINGS_LOCAL_PRIMARYKEY), "
                                  "1000, :USERID, current_timestamp, :USERID, current_timestamp, :USERID, :TYP, "
                                  "'Zuletzt angezeigter Bereich', :WERT, 'Ansichtsbereich')")
                << QStringLiteral("matching (USERID, SETTING_TYPE)");
        q.param(QStringLiteral("USERID")).setInteger(benutzer);
        q.param(QStringLiteral("TYP")).setInteger(kLetzterBereich);
        q.param(QStringLiteral("WERT")) = QString::number(bereich);
        q.execute();
        return 0;
    } catch (const FeroltException &) {
        return 254;
    }
}
