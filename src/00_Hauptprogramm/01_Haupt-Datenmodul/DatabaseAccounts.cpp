/*
 * Builds the account record in layers: member defaults first, then the program user's name and
 * password together, then the two other passwords, each replaced only by a non-empty deciphered
 * value. Storing enciphers under the same section and key that fromIni deciphers, so the two sides
 * must change together.
 */
#include "DatabaseAccounts.h"

#include "ProgramDatabaseAccount.h"
#include "uUN_INIundRegistry.h"
#include "uUN_PruefsummenBerechnungen.h"

namespace {
const QString kSektion = QStringLiteral("System Configuration");
const QString kSysdba = QStringLiteral("SysdbaKennwort");

// An enciphered value of the section; the default stays when it is missing or unreadable.
void uebernehmen(QString &ziel, const QString &iniFile, const QString &schluessel)
{
    const QString gespeichert = IniWertLesen(iniFile, kSektion, schluessel).trimmed();
    if (gespeichert.isEmpty())
        return;
    const QString wert = TextEntschluesseln(gespeichert);
    if (!wert.isEmpty())
        ziel = wert;
}
} // namespace

DatabaseAccounts DatabaseAccounts::fromIni(const QString &iniFile)
{
    DatabaseAccounts a;
    const ProgramDatabaseAccount programm = programDatabaseAccount(iniFile);
    a.programUser = programm.user;
    a.programPassword = programm.password;
    // This password has no built-in default, so it stays empty when the INI file yields none.
    uebernehmen(a.sysdbaPassword, iniFile, kSysdba);
    uebernehmen(a.initialAdministratorPassword, iniFile, QStringLiteral("AdministratorStartKennwort"));
    return a;
}

bool DatabaseAccounts::storeSysdbaPassword(const QString &iniFile, const QString &password)
{
    return IniWertSchreiben(iniFile, kSektion, kSysdba, TextVerschluesseln(password));
}
