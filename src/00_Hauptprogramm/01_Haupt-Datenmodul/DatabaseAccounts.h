#pragma once

#include "ProgramDatabaseAccount.h"

#include <QString>

// The accounts the program uses on its databases: its own database user, the server's
// superuser and the password the built-in Administrator gets in a new company database.
// They are settings of the installation (Ferolt.ini, section [System Configuration], passwords
// enciphered; the program user's through ProgramDatabaseAccount); a missing value keeps the
// value the program is delivered with.
struct DatabaseAccounts
{
    QString programUser = ProgramDatabaseAccount::defaultUser();
    QString programPassword = ProgramDatabaseAccount::defaultPassword();
    QString sysdbaUser = QStringLiteral("SYSDBA");
    QString sysdbaPassword;
    QString initialAdministratorPassword = QStringLiteral("Ferolt");

    // The installation's values from the INI file; defaults where a key is missing or empty.
    static DatabaseAccounts fromIni(const QString &iniFile);
    // Stores the server administrator's password for the installation (enciphered); true when written.
    static bool storeSysdbaPassword(const QString &iniFile, const QString &password);
};
