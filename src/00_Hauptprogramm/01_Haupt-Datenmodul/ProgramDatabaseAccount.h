#pragma once

#include <QString>

// The program's own database user and its password. The password is a setting of the
// installation: [System Configuration] "ProgrammBenutzerKennwort" of Ferolt.ini, enciphered with
// the installation's key; without it (or when it cannot be deciphered) the delivered value holds.
struct ProgramDatabaseAccount
{
    // The values the program is delivered with; the password is the same on every installation.
    static QString defaultUser();
    static QString defaultPassword();

    QString user = defaultUser();
    QString password = defaultPassword();
};

ProgramDatabaseAccount programDatabaseAccount(const QString &iniDatei);
// The installation still uses the delivered password (none or the same one is stored).
bool programDatabasePasswordIsDefault(const QString &iniDatei);
// Stores a password for the installation (enciphered); true when written.
bool storeProgramDatabasePassword(const QString &iniDatei, const QString &password);
