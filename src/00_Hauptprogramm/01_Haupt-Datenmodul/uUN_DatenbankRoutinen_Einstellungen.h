#pragma once

// Single settings values of SYS_SETTINGS_GLOBAL (global = true) and SYS_SETTINGS_LOCAL by row ID,
// on the shared connection (main thread) or on a connection of their own (any thread).

#include <QString>

namespace db { class FbTransaction; }

// The row's SETTING_VALUE; empty when the row is missing, no company database is connected or
// the database reports an error. No transaction: the main one.
void EinstellungsWertLesen(db::FbTransaction *Transaktion, int ID, bool Global, QString &Wert);
// Sets SETTING_VALUE, EDITUSER and EDITDATE of an existing row. False when the row does not
// exist (nothing is created), no company database is connected or the database reports an error.
bool EinstellungsWertSchreiben(db::FbTransaction *Transaktion, int ID, bool Global, const QString &Wert);
bool EinstellungVorhanden(db::FbTransaction *Transaktion, int ID, bool Global);

// The same on a connection of their own to the active company database, for background tasks.
// Nothing happens without a connected company database; database errors pass to the caller.
void EinstellungsWertLesenEigeneVerbindung(int ID, bool Global, QString &Wert);
// Commits its write; false when the row does not exist.
bool EinstellungsWertSchreibenEigeneVerbindung(int ID, bool Global, const QString &Wert);
