#pragma once

// Routines the database update, the reorganisation and the service functions share: the database
// version, the version stamp of the system print templates, every primary-key generator set to
// the highest key in use, and missing BICs of branch rows. All work in the caller's transaction.

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }

struct TGeneratorEintrag
{
    const char *Tabelle;
    const char *Generator;
    const char *Feld;
};
// The generators of the primary keys (and of the three template group columns), in their order.
inline constexpr int GeneratorAnzahl = 126;
extern const TGeneratorEintrag GeneratorListe[GeneratorAnzahl];

// Row -10 of SYS_SETTINGS_GLOBAL with the logged-on user and now as editor; a missing row is
// inserted (as a system row) rather than reported as written. 0, or 254 when writing failed.
std::uint8_t DatenbankVersionSchreiben(db::FbTransaction *Transaktion, const QString &Version);
// PROGRAM_VERSION and EDITDATE of the system rows of the three template tables; an invalid date
// or one not after 30.12.1899 (the original's 0) stands for now. 0; database errors raise.
std::uint8_t SystemDruckvorlagenVersionSetzen(db::FbTransaction *Transaktion, const QString &Version,
                                              const QDateTime &Datum);
// Every generator of the list, in order: 254 when any reported a negative status, else 0;
// generators missing from the database are skipped. Database errors raise.
std::uint8_t AlleGeneratorenAufMaxIDSetzen(db::FbTransaction *Transaktion);
// Branch rows (BANKGROUP 2) without BIC get the BIC of their bank's row (BANKGROUP 1). 0;
// database errors raise. The caller commits.
std::uint8_t FehlendeBICsErgaenzen(db::FbTransaction *Transaktion);

// Attachments to company n of other processes (attachments of this process and the engine's own
// left out), through a connection of its own; -1 when the database cannot be reached.
int FremdeVerbindungenZaehlen(int MandantenNummer);
// With attachments of other processes: says so, naming their computers, and returns true (a
// forced shutdown would throw their users off with unsaved work), else false.
bool FremdeVerbindungenMelden(int MandantenNummer);
// The attachments of other processes to company n as a sentence naming their computers; empty
// when there are none or the database cannot be reached.
QString FremdeVerbindungenBeschreiben(int MandantenNummer);
