#pragma once

// The program's side of the process roles: the start decision's real outside world, the update
// process's work, and the main program's start of it.

#include "uUN_ProgrammStartArt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace ferolt::onlineupdate {

// Locks of the installation, messages through the message seam, the refusal log and the roles' work.
TStartUmgebung ProgrammStartUmgebung();

// What killed runs of the installation with this user-data folder left, put right at the start: a
// killed backup's scratch removed, a cut update switch completed or undone. `installation`: the
// folders an update may write besides its update folder (program, reports, settings); a switch is
// carried out only when its update verifies with `schluessel` and fits the running `version`.
// What the person is told, or empty.
QString UnterbrocheneLaeufeBeenden(const QString &benutzerDaten, const QStringList &installation, const QByteArray &schluessel = {},
                                   const QString &version = {});

// The update process: folders from the hand-off, no database attached, the window shown. Its
// exit code: the restart code when the window asked for the restart, else 0.
int OnlineupdateProzessAusfuehren(const TOnlineupdateUebergabe &uebergabe, bool autocheck);
// A backup or restore process started by hand: the user logs on in a dialog holding the logon
// frame, the action's right is tested, then the wizard opens. 0 after the wizard, 1 refused.
// `anmelden` is the logon; the dialog when empty.
int DatensicherungsProzessAusfuehren(TBackupRestoreAufrufArt art, const std::function<bool()> &anmelden = {});
// The backup role of a process started with the backup options: the program folder's data module,
// its companies read, then the unattended run or, by hand, the process above. Its exit code.
int DatensicherungsRolleAusfuehren(const QString &programmOrdner, TBackupRestoreAufrufArt art);
// The logon dialog of the backup process; true once a user logged on.
bool DatensicherungsAnmeldungAnzeigen();
// Set by the engine's end of the update process.
int &OnlineupdateEndeCode();

// The main program starts the update for its company and user (the caller tested the right).
std::uint8_t OnlineupdateAusHauptprogrammStarten(bool warten, bool nurPruefen, int &endeCode);

// The automatic check is due: a kind other than "niemals" and at least the interval's whole days
// since the last check.
bool OnlineUpdatePruefungFaellig(int pruefungsTyp, int tagesIntervall, const QDateTime &letztePruefung, const QDateTime &jetzt);
// The logged-on user's check when due (the caller tested the right and the permission): the
// time stored, then the source asked in the background; `gefunden` gets a newer version on the
// main thread.
void AutomatischeOnlineUpdatePruefung(std::function<void(const QString &version)> gefunden);

} // namespace ferolt::onlineupdate
