#pragma once

// Services that need the company database to themselves: taking it down to single-user mode and
// bringing it online (through gfix or through the server's service interface), a backup through
// the service interface, the server properties, and the analysis of a failed connection.

#include <QString>
#include <QStringList>
#include <functional>

#include "VocabularyEnums.h"

class TDatenbank;
class TDatenbanken;
class TDatenbankServer;
namespace db {
class FbConnection;
struct ServerProperties;
}

// How the maintenance reaches one database. The passwords are settings of the installation.
struct TDatenbankZugang
{
    QString Host;      // empty: a local database, opened by the embedded engine
    int Port = 0;      // 0: the server's default
    QString Datenbank; // the alias (server) or the file (local)
    QString Benutzer = QStringLiteral("FEROLT");
    QString Kennwort;
    QString SysdbaKennwort;
    // The note file that marks a shutdown by this program until the database is online again;
    // empty: none is kept.
    QString WartungsVermerk;

    bool Lokal() const { return Host.isEmpty(); }
    // "host/port:database" for gfix, the file for a local database.
    QString GfixZiel() const;
};

// The steps around the shutdown that belong to the logon and the user interface.
struct TDatenbankWartungsSchritte
{
    // Users attached to the active database (this program included).
    std::function<int()> AngemeldeteBenutzer;
    std::function<void()> Abmelden;
    std::function<void()> Anmelden;
    std::function<void(const QString &thema, const QString &schritt)> FortschrittStarten;
    std::function<void()> FortschrittBeenden;
};

// How the tools reach a registered company database: the file the program opens (local), or the
// entry's server with the path the server knows (its alias when no path is stored), and the
// installation's accounts of the list.
TDatenbankZugang DatenbankZugang(const TDatenbanken &liste, const TDatenbank &datenbank);

// The firm a company database holds (its first company row's name), and in Schluessel its tax
// identification or tax number; throws where the database cannot be read.
QString FirmaDerDatenbank(db::FbConnection &Verbindung, QString *Schluessel = nullptr);
// The same for the active company database; empty without one.
TDatenbankZugang AktiveDatenbankZugang();
// The steps around a shutdown of the active company database: the users attached to it, logging
// off and on again to the database number that is active now, and the progress window.
TDatenbankWartungsSchritte AktiveDatenbankWartungsSchritte();

// Result of one run of a Firebird tool (gbak, gfix).
struct GfixErgebnis
{
    bool gestartet = false;
    int exitCode = -1;
    QString ausgabe;
    // A line began with the tool's error prefix ("gbak: ERROR"); the word inside an object name
    // of verbose output does not count.
    bool fehlerZeile = false;
    bool abgebrochen = false;
    // The run went past its time limit and was killed.
    bool zeitUeberschritten = false;
    // The tool did not start, crashed, exited non-zero, printed an error line, was cancelled or
    // ran out of time.
    bool Datenbankfehler() const
    {
        return !gestartet || exitCode != 0 || fehlerZeile || abgebrochen || zeitUeberschritten;
    }
};

// The time limit of a tool run on a database or backup of the given size: a base for the start
// and the small files, and a share per megabyte that allows for a slow disk.
qint64 WerkzeugZeitlimitMs(qint64 bytes);
// The base of WerkzeugZeitlimitMs; tests shorten it.
extern qint64 WerkzeugZeitlimitGrundMs;

// One run of a Firebird tool as a child of this process. The account goes through ISC_USER and
// ISC_PASSWORD in the child's environment, never on the command line, so no process list shows
// the password.
struct FirebirdWerkzeugLauf
{
    QString Programm;
    QStringList Argumente;
    QString Benutzer;
    QString Kennwort;
    QString FehlerPraefix;                       // a line beginning with it is an error
    std::function<void(const QString &)> Zeile;  // every line of stdout and stderr, in order
    std::function<bool()> Abbrechen;             // polled every 100 ms; true kills the child
    qint64 ZeitlimitMs = 0;                      // 0: WerkzeugZeitlimitMs(0)
};
// Waits for the child in a local event loop, so the windows stay responsive meanwhile. The child's
// standard input is empty: a tool that asks (gbak for the next volume) reads its end at once. A run
// past its time limit is killed and fails with its last lines. Without an Abbrechen of the caller,
// the cancel button of a shown progress window ends the run.
GfixErgebnis FirebirdWerkzeugAusfuehren(const FirebirdWerkzeugLauf &lauf);

// gfix -online answered that the database is online already: the state asked for.
bool GfixBereitsOnline(const GfixErgebnis &e);

// The note of a maintenance shutdown: written before gfix takes the database down, removed when
// it is online again. It names the process, so a note left by a process that is gone (killed, a
// power cut) tells the next logon that the shutdown was ours and nobody is bringing it up.
void WartungsAbschaltungVermerken(const QString &vermerk, const QString &ziel);
void WartungsAbschaltungAufheben(const QString &vermerk);
bool WartungsVermerkVerwaist(const QString &vermerk);
// At logon: a database left shut down by a maintenance run of ours that was killed is brought
// online through gfix, with a message saying so; one that does not come up gets a message with
// the remedy. The connection is detached for gfix and attached again when it was attached.
// True when the database was brought online.
bool VerwaisteWartungsAbschaltungBeenden(const TDatenbankZugang &zugang, db::FbConnection &verbindung);

// Runs gfix on the database; the SYSDBA password goes through the environment, never the
// command line. The program is "gfix" on the search path unless FEROLT_GFIX names another.
GfixErgebnis GfixAusfuehren(const TDatenbankZugang &zugang, const QStringList &argumente);
GfixErgebnis FahreDatenbankHoch(const TDatenbankZugang &zugang);
GfixErgebnis FahreDatenbankRunter(const TDatenbankZugang &zugang, int wartezeit = 0);
// The gfix arguments of a shutdown after the users were counted ("single" or "full"): gfix refuses
// it while anyone is attached, so one who logged on since the count is not thrown off mid-work.
QStringList AbschaltungOhneAbwurf(const QString &modus);
// Whether an attachment other than the asking one holds the database (after this program logged off).
bool AndereAngemeldet(const TDatenbankZugang &zugang);
// Why a shutdown for Aktion was refused, for the person: Aktion as "für %1" reads ("die Sicherung"),
// Grund the cause and what to do; nothing was changed.
QString AbschaltungAbgelehntMeldung(const QString &Aktion, const QString &Grund);
// The same for someone who logged on after the count.
QString InzwischenAngemeldetMeldung(const QString &Aktion);
// Why a local shutdown did not take, in words, from gfix's lines (another program holds the file,
// no right to write it); empty where the lines name no cause of these.
QString AbschaltungsGrundDerAusgabe(const QStringList &Ausgabe);

// 0 done; 251 gfix reported an error (the database brought online again); 252 an exception;
// 253 the file-level safety copy failed; 254 the user cancelled while others were attached;
// 250 someone logged on after the count (nothing changed, the database online).
// Ausgabe, where given, receives gfix's lines of a shutdown that did not take (251).
quint8 DatenbankHerunterfahren(const TDatenbankZugang &zugang, const TDatenbankWartungsSchritte &schritte,
                               bool BeiAngemeldetenBenutzernWarnen, QStringList *Ausgabe = nullptr);
// The file-level safety copy of a local database: "<file>Save" beside it. The live file stays where
// it is; the forced single-user shutdown before it has already put every other attachment off.
// 0 done or nothing to do (remote), 128 and above failed.
int SichereDatenbankAufDateiebene(const TDatenbankZugang &zugang);
// 0 done, 252 gfix could not be run.
quint8 DatenbankHochfahren(const TDatenbankZugang &zugang, const TDatenbankWartungsSchritte &schritte);

// Through the service interface as the program's database user: 0 done, 253 the operation
// failed, 254 the service was not reachable.
quint8 DatenbankRunterfahren_IBO(const TDatenbankZugang &zugang);
quint8 DatenbankHochfahren_IBO(const TDatenbankZugang &zugang);
// The same for a named database on a named server at the network port 6514.
quint8 DatenbankRunterfahrenBackup_IBO(const TDatenbankZugang &zugang, const QString &ServerName,
                                       const QString &DatenbankName);
quint8 DatenbankHochfahrenBackup_IBO(const TDatenbankZugang &zugang, const QString &ServerName,
                                     const QString &DatenbankName);
// Takes the database down and backs it up through the service; true without an error line.
bool DatenbankSichern_IBO(const TDatenbankZugang &zugang, const QString &DatenSicherungsDatei,
                          QStringList *LogMemo = nullptr);

// The server's properties as SYSDBA; 0 fetched, 254 the service was not reachable.
quint8 ServerEigenschaftenLesen(const TDatenbankZugang &zugang, db::ServerProperties &eigenschaften);
// The properties of a server object by the installation kind, fetched at most once: a server or
// workstation installation asks the server (0, or 254 when its service is not reachable); a
// single-user one takes the embedded engine's version with empty counts and the program folder
// as every location (0, and asks again the next time); an unknown kind gives 255.
quint8 ServerEigenschaftenHolen(TDatenbankServer &server, const TDatenbankZugang &zugang, TInstallationsart art,
                                const QString &programmOrdner);
// Forgets the fetched properties and fetches them again.
quint8 AktualisiereEigenschaften(TDatenbankServer &server, const TDatenbankZugang &zugang, TInstallationsart art,
                                 const QString &programmOrdner);
// The properties, fetched first when they are not; raises FeroltException "Fehler beim Lesen der
// Datenbankeigenschaften: " with the status when fetching fails.
const db::ServerProperties &ServerEigenschaften(TDatenbankServer &server, const TDatenbankZugang &zugang,
                                                 TInstallationsart art, const QString &programmOrdner);
// Asks the server whether its administrator (SYSDBA) logs on with the password: empty when it
// does or when the server did not answer the question within the wait (the tool run then says
// why), else the German reason of the refusal.
QString SysdbaAnmeldungAbgelehnt(const QString &host, int port, const QString &kennwort, int wartenMs = 10000);
// The same for the program's own database user, the one every workstation logs on with.
QString ProgrammBenutzerAnmeldungAbgelehnt(const QString &host, int port, const QString &benutzer, const QString &kennwort,
                                           int wartenMs = 10000, bool *angenommen = nullptr);
// The same for any user; wer names it in the reason ("des ..."). angenommen, when given: the
// server answered and let the user in.
QString AnmeldungAbgelehnt(const QString &host, int port, const QString &benutzer, const QString &wer,
                           const QString &kennwort, int wartenMs = 10000, bool *angenommen = nullptr);

// The status of a failed connection from the error codes in its message: -3 ... -15, -16 for
// none of them.
int VerbindungsfehlerCode(const QString &meldung);
// Connects; 0 when it worked (the connection stays attached), else the code of the error.
int DatenbankVerbindungsfehlerAnalysieren(db::FbConnection &verbindung);

// Where the shutdown of a server's database for Aktion ("für <Aktion>") failed because the server
// refuses its administrator: the message that says so and where the password is entered; empty
// for a local database or where the server lets SYSDBA in.
QString SysdbaAbgelehntMeldung(const QString &Aktion, const TDatenbankZugang &zugang);

// The active company database to itself around a call: taken down (others are warned; a cancel
// there ends quietly with -2), the call run, and brought up again with the logon on every path,
// also when the call throws. A shutdown that fails shows "Die Datenbank konnte für <Aktion> nicht
// heruntergefahren werden." and "Es wurden keine Daten geändert." and gives -2; where the server
// refuses its administrator, the message says so and where the password is entered; the company
// is logged on again once that message is confirmed. Else the call's result.
int MitDatenbankFuerSichAllein(const QString &Aktion, const std::function<int()> &Aufruf);
