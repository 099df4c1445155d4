#pragma once

#include "DatabaseAccounts.h"

#include <QString>

namespace db {
struct ConnectionParams;
}

// The version a new company database is stamped with: the program's own.
inline constexpr const char *DatenbankProgrammVersion = "3.0.2.8";

namespace db { class FbTransaction; }

// A bank-code directory the firm puts beside the program (BankCodeDirectory.h); empty when there is none.
QString BankleitzahlenDateiDerInstallation();
// The folder of the Bundesbank's directory: [Bankleitzahlen] "Verzeichnis" of Ferolt.fip, else the package's.
QString BundesbankVerzeichnisOrdner();
// Replaces SYS_BANKCODES by the firm's own directory or else the Bundesbank's; -1 (rows untouched)
// when neither is found. Raises when a directory is refused; the caller commits.
int BankleitzahlenDerInstallationEinlesen(db::FbTransaction &t);

// Creates a new company database (dialect 3, UTF8) from the schema compiled into the program,
// stamps the program version into SYS_SETTINGS_GLOBAL row -10, stores the verifier of the
// installation's initial Administrator password for the built-in Administrator and, when the
// database is made by another user, grants the program's own user its rights. With
// Bankverzeichnis the installation's bank-code directory replaces the schema's extract (without
// one the company has no bank codes); the demo keeps the extract its sample business uses. An existing file
// is never touched: that raises an error, as does a failing script (the half-made file is dropped).
void FirmenDatenbankErstellen(const db::ConnectionParams &params,
                              const QString &programmVersion = QString::fromLatin1(DatenbankProgrammVersion),
                              const DatabaseAccounts &konten = DatabaseAccounts(), bool Bankverzeichnis = true);
