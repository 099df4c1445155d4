#pragma once

// The three roles of the program file (main program, backup or restore process, update process),
// decided once at start from the command line, and the named locks by which they exclude each
// other (ProzessSperren.h), the same for desktop and cron starts.
// The main program starts the update process itself and hands it what it needs in a private file.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProzessSperren.h"

#include <QHash>
#include <QString>
#include <functional>

class TStartParameter;

namespace ferolt::onlineupdate {

inline constexpr const char *SperreFKAPP = "FKAPP";
inline constexpr const char *SperreMain = "FKAPP_MAIN";
inline constexpr const char *SperreBackup = "FKAPP_BACKUP";
inline constexpr const char *SperreUpdate = "FKAPP_UPDATE";

// The named locks live in the foundation (one routine for every start); a main program holds its
// lock shared (several may run), the backup and the update role theirs exclusively.
using ::ProzessSperren;
using ::SperrOrdner;
using ::TProzessSperren;

// What the main program hands the update process (a file only its user may read).
struct TOnlineupdateUebergabe
{
    int Mandant = -1;
    int BenutzerID = -102;
    QString OnlineupdateOrdner;
    QString VorlagenOrdner;
    // One-time: the handing program keeps its release (see FreigabeEinloesen).
    QString Token;
};
// Writes "Ferolt-Onlineupdate-<pid>.ini" into the folder with mode 0600 and a fresh token, whose
// release the program leaves in `freigabeOrdner` (the lock folder); the file's name, or empty.
QString UebergabeSchreiben(const QString &ordner, const QString &freigabeOrdner, const TOnlineupdateUebergabe &u);
// The release of a hand-off's token: there (this user's own, mode 0600) and removed, once.
bool FreigabeEinloesen(const QString &token, const QString &freigabeOrdner);
// Reads the file once (owner and mode 0600 checked) and deletes it; false for a file that fails.
bool UebergabeLesen(const QString &datei, TOnlineupdateUebergabe &u);
// $XDG_RUNTIME_DIR, else the lock folder.
QString UebergabeOrdner(const QString &sperrOrdner);

// The start decision's outside world; the program sets the real one, tests their own.
struct TStartUmgebung
{
    TProzessSperren *Sperren = nullptr;
    // An information box with the caption "Programmstart...".
    std::function<void(const QString &)> Hinweis;
    // The refusal log of an unattended backup (reason 0 main program, 1 backup, 2 update).
    std::function<void(int grund)> AutoBackupNichtGestartet;
    // The backup role's work once its lock is held; its exit code.
    std::function<int()> DatensicherungAusfuehren;
    // The update role's work with the hand-off read; its exit code.
    std::function<int(const TOnlineupdateUebergabe &)> OnlineupdateAusfuehren;
    // Puts right what a killed run left, once the role's locks show no other run at work; what
    // the person is told, or empty.
    std::function<QString()> ResteAufraeumen;
};

enum class TProgrammRolle { Hauptprogramm, Datensicherung, Onlineupdate };

struct TStartErgebnis
{
    TProgrammRolle Rolle = TProgrammRolle::Hauptprogramm;
    // The main program goes on starting; every other role has ended with ExitCode.
    bool Weiter = true;
    int ExitCode = 0;
};

// Set when the decision begins; cleared when the process takes the backup or the update role.
bool &HauptprogrammStart();

TStartErgebnis ProgrammStartArtAuswerten(const TStartParameter &parameter, TStartUmgebung &umgebung);
// The role lock of the parameters (update before backup, as the locks were always named).
void ProgrammMutexeAnlegen(const TStartParameter &parameter, TProzessSperren &sperren);

// Starts the program file again as the update process (QProcess, no shell, no elevation) with
// "-op_execute=True -op_DontCheckMutex=True -op_DatabaseNo=<n> -op_UserID=<id>" (check only:
// "-op_autocheck=True ...") and "-op_Handoff=<file>". 254 when it does not start; 0 without
// waiting; waiting, it polls every 1500 ms with the windows repainted and gives 255, the process's
// exit code in endeCode.
std::uint8_t OnlineupdateMitAdminRechtenStarten(bool warten, bool nurPruefen, const QString &programm, const TOnlineupdateUebergabe &uebergabe,
                                                const QString &uebergabeOrdner, const QString &freigabeOrdner, int &endeCode);

} // namespace ferolt::onlineupdate
