/*
 * Reads and stores the password of the program's database user in the INI file. A read starts from
 * the built-in account and replaces only the password; the user name is never taken from the file.
 * Reading and writing share one section and key.
 */
#include "ProgramDatabaseAccount.h"

#include "uUN_INIundRegistry.h"
#include "uUN_PruefsummenBerechnungen.h"

namespace {
const QString sektion = QStringLiteral("System Configuration");
const QString schluessel = QStringLiteral("ProgrammBenutzerKennwort");
}

QString ProgramDatabaseAccount::defaultUser() { return QStringLiteral("FEROLT"); }
QString ProgramDatabaseAccount::defaultPassword() { return QStringLiteral("Kq4Tz8vN"); }

bool programDatabasePasswordIsDefault(const QString &iniDatei)
{
    return programDatabaseAccount(iniDatei).password == ProgramDatabaseAccount::defaultPassword();
}

ProgramDatabaseAccount programDatabaseAccount(const QString &iniDatei)
{
    ProgramDatabaseAccount konto;
    const QString gespeichert = IniWertLesen(iniDatei, sektion, schluessel).trimmed();
    if (!gespeichert.isEmpty()) {
        const QString kennwort = TextEntschluesseln(gespeichert);
        // An empty result counts as not deciphered and leaves the built-in value in place.
        if (!kennwort.isEmpty())
            konto.password = kennwort;
    }
    return konto;
}

bool storeProgramDatabasePassword(const QString &iniDatei, const QString &password)
{
    return IniWertSchreiben(iniDatei, sektion, schluessel, TextVerschluesseln(password));
}
