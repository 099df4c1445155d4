#pragma once

#include <QString>

namespace db { class FbConnection; class FbTransaction; }

// The German bank-code directory as the installation delivers it: a UTF-8 text file, one bank or
// branch per line, the fields separated by ";" (double quotes around a field allowed) in the order
// BANKGROUP;BANKCODE;PAN;BIC;BANKNAME;SHORT_NAME;CITY;VALID_UNTIL, an optional first line naming
// them. The date is "2016-03-06" or "06.03.2016"; an empty BIC is stored as none.
inline constexpr const char *BankleitzahlenDateiName = "Bankleitzahlen.csv";

// Replaces every row of SYS_BANKCODES by the lines of the file (IDs 1.. in line order, system
// rows), in one transaction of its own; then branch rows get their bank's BIC and the generator
// stands at the last ID. Returns the number of rows. A line that does not fit the table raises
// FeroltException with a German message naming the line; nothing of the file is kept then.
int BankleitzahlenEinlesen(db::FbConnection &verbindung, const QString &datei);
// The same on a transaction of the caller's, who commits.
int BankleitzahlenEinlesen(db::FbTransaction &transaktion, const QString &datei);

// The Bundesbank's own directory as the system's bank-code package installs it: "blz_<yyyymmdd>.txt",
// one fixed-width line of 168 characters per bank (feature "1") or branch ("2"), in ISO-8859-1 /
// cp1252. Its folder is [Bankleitzahlen] "Verzeichnis" of Ferolt.fip, by default this one.
inline constexpr const char *BundesbankVerzeichnisOrdnerStandard = "/usr/share/ktoblzcheck";
// The newest edition in the folder; empty when there is none.
QString BundesbankVerzeichnisDatei(const QString &ordner);
// Replaces every row of SYS_BANKCODES by the directory's (IDs 1.. in file order, VALID_UNTIL the
// edition's date from the file name), then the branch rows get their bank's BIC and the generator
// stands at the last ID; the caller commits. Returns the number of rows. A line that does not fit
// raises FeroltException naming the line.
int BundesbankVerzeichnisEinlesen(db::FbTransaction &transaktion, const QString &datei);
