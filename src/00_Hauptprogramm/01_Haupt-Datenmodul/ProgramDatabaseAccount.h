#pragma once

#include <QString>

// The program's own database user and its password. The password is a setting of the
// installation: [System Configuration] "ProgrammBenutzerKennwort" of Ferolt.ini, enciphered with
// the installation's key; without it (or when it cannot be deciphered) the delivered value holds.
struct ProgramDatabaseAccount
{
    QString user;
    QString password;
};

ProgramDatabaseAccount programDatabaseAccount(const QString &iniDatei);
// Stores a password for the installation (enciphered); true when written.
bool storeProgramDatabasePassword(const QString &iniDatei, const QString &password);
