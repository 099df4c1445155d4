/*
 * Reads the database users and passwords from one section of an INI file, keeping the default of
 * each value the file leaves out.
 */
#include "DatabaseAccounts.h"

#include "uUN_INIundRegistry.h"

namespace {
const QString kSektion = QStringLiteral("DatabaseAccess");

// An empty or blank entry leaves ziel as it was. Blanks around a value are dropped, in passwords
// too.
void uebernehmen(QString &ziel, const QString &wert)
{
    if (!wert.trimmed().isEmpty())
        ziel = wert.trimmed();
}
} // namespace

DatabaseAccounts DatabaseAccounts::fromIni(const QString &iniFile)
{
    DatabaseAccounts a;
    uebernehmen(a.programUser, IniWertLesen(iniFile, kSektion, QStringLiteral("User")));
    uebernehmen(a.programPassword, IniWertLesen(iniFile, kSektion, QStringLiteral("Password")));
    uebernehmen(a.sysdbaPassword, IniWertLesen(iniFile, kSektion, QStringLiteral("SysdbaPassword")));
    uebernehmen(a.initialAdministratorPassword, IniWertLesen(iniFile, kSektion, QStringLiteral("AdministratorPassword")));
    return a;
}
