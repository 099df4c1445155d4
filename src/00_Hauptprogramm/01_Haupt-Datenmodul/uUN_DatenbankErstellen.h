#pragma once

#include "DatabaseAccounts.h"

#include <QString>

namespace db {
struct ConnectionParams;
}

// The version a new company database is stamped with: the program's own.
inline constexpr const char *DatenbankProgrammVersion = "3.0.0.9";

// The full bank-code directory the installation delivers beside the program; empty when there is none.
QString BankleitzahlenDateiDerInstallation();

// Creates a new company database (dialect 3, UTF8) from the schema compiled into the program,
// stamps the program version into SYS_SETTINGS_GLOBAL row -10, stores the verifier of the
// installation's initial Administrator password for the built-in Administrator and, when the
// database is made by another user, grants the program's own user its rights. When the program
// folder holds the bank-code directory (BankCodeDirectory.h), it replaces the schema's extract. An existing file
// is never touched: that raises an error, as does a failing script (the half-made file is dropped).
void FirmenDatenbankErstellen(const db::ConnectionParams &params,
                              const QString &programmVersion = QString::fromLatin1(DatenbankProgrammVersion),
                              const DatabaseAccounts &konten = DatabaseAccounts());
