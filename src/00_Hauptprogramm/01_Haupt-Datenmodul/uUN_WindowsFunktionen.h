#pragma once

#include "platform/core/LockedFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

class QPoint;
class QIcon;
class QPixmap;

// The operating-system services the program needs beyond files: fonts, host names and addresses,
// processes and their rights, starting programs, file types and icons, drives, versions, the
// automatic logon entries and the alert window's stored position.

// ---- Fonts
// The font families: first those of variable pitch, then the fixed-pitch ones; names with "@"
// (vertical fonts) only when asked for.
void SchriftartenErmitteln(QStringList &liste, bool vertikaleSchriftarten = false);
bool IstSchriftartVorhanden(const QString &name);

// ---- Hosts and network
QString ComputerNameErmitteln();
bool LokaleIPAdressenErmitteln(QStringList &liste);
// The first IPv4 address of the host (empty: this computer); false and `adresse` unchanged when
// the name cannot be resolved.
bool IPAdresseErmitteln(const QString &hostName, QString &adresse);
QString HostNameErmitteln(const QString &ipAdresse);
bool IstIPAdresseGueltig(const QString &text);
// One ICMP echo to the host's first IPv4 address; time-out 0 means 1200 ms.
bool HostAnpingen(const QString &hostName, int timeoutMs = 0);
// 0 connected, 253 not connected, 254 the system offers no connection state.
int InternetVerbindungPruefen();
// Network resources of the neighbourhood as (remote name, display type). Linux offers no
// neighbourhood browsing of its own, so the list stays as it is.
void NetzwerkRessourcenAuflisten(int ressourcenTyp, int anzeigeTypFilter, QList<QPair<QString, int>> &liste);

// ---- Processes and rights
// Executable names compare without case, as the file name of the program (no folder).
qint64 ProzessIDErmitteln(const QString &exeName);
bool IstProzessAktiv(const QString &exeName);
// Ends the first process of that name that belongs to this user and is not this program.
bool ProzessBeenden(const QString &exeName);
// 1 when the process runs with the rights of the superuser, 0 when not (or no such process),
// 255 when the system does not let us see it.
int IstProzessAdministrator(const QString &exeName);
int IstProzessAdministrator(qint64 processId);
int IstEigenerProzessAdministrator();
// Codes 0, 0xFF01..0xFF16, 0xFFFF; the explanation is appended to `text`. `programName` is the
// program's name in the first line (the front-end name); empty takes the application's name.
int AdministratorrechteVergleichen(int modus, const QString &name1, const QString &name2, QString &text,
                                   const QString &programName = QString());
// True when a holder has the named lock of the program's lock folder now (ProzessSperren).
bool MutexExistiert(const QString &name);

// ---- Starting programs
struct TAnwendungsStartParameter
{
    QString Dateiname;
    QString Params;
    bool Warten = false;
    quint16 WindowState = 1;
    quint32 ProcessID = 0;
};
void AnwendungsStartParameterInitialisieren(TAnwendungsStartParameter &p);
bool AnwendungStarten(TAnwendungsStartParameter &p);
// The command line is split into program and arguments (quotes group); no shell sees it.
bool AnwendungMitCreateProcessStarten(const QString &befehlszeile, bool warten, quint32 &processId, quint16 windowState = 1);
// Starts an existing file: a program directly, a document with the desktop's program for it.
// Waits for the started process when asked; otherwise hands out its id.
bool AnwendungMitShellStarten(const QString &datei, const QString &parameter, bool warten, quint16 windowState,
                              quint32 &processId);
// Replaces %NAME%, ${NAME} and $NAME by the environment's values; false for an empty text.
bool UmgebungsvariablenAufloesen(QString &pfad, bool langeNamen = false);
QString DateiTypBezeichnungErmitteln(const QString &pfad);
// Index of the file's icon in the program's icon lists (one entry per file type).
int SystemIconIndexErmitteln(const QString &pfad);
// The icons of file types in one size, in the order SystemIconIndexErmitteln hands out indexes.
class TSystemBildListe
{
public:
    explicit TSystemBildListe(int groesse) : m_groesse(groesse) {}
    int Groesse() const { return m_groesse; }
    int Anzahl() const;
    QPixmap Bild(int index) const; // null for an unknown index

private:
    int m_groesse;
};
const TSystemBildListe &SystemBildListeKlein();
const TSystemBildListe &SystemBildListeGross();
bool IstProgrammFuerDateiVorhanden(const QString &pfad);
// Without a desktop program for the file or folder: says so in German, naming the file and its
// folder, and gives true; false (nothing said) when one is there.
bool MeldungKeinProgrammFuerDatei(const QString &pfad);
// The message alone, for a caller that tested the program its own way.
void KeinProgrammFuerDateiMelden(const QString &pfad);
QString EigeneDateienOrdnerErmitteln();
// "a.b.c.d" of this program's own executable; other files carry no version here, so empty.
QString DateiVersionErmitteln(const QString &pfad);

// ---- Drives and space
struct TDiskDaten
{
    QString Drive;    // root folder of the volume, ending with "/"
    QString Volume;   // volume label
    quint32 SerNr = 0;
    double Groesse = 0;
    double Frei = 0;
    int DTyp = 0;     // 0 unknown, 1 no root, 2 removable, 3 fixed, 4 network, 5 CD-ROM, 6 RAM disk
    bool Schutz = false;
};
// The volume that holds the path (a drive is a mounted folder here); 1 filled, -1 not available.
int LaufwerksDatenErmitteln(const QString &laufwerk, TDiskDaten &daten);
bool FreienSpeicherplatzErmitteln(const QString &pfad, qint64 &frei, qint64 &gesamt);
qint64 DateiGroesseErmitteln(const QString &pfad);

// ---- Other
// True when a spreadsheet program (LibreOffice Calc, Gnumeric) is installed.
bool IstExcelInstalliert();
// a·2^48 + b·2^32 + c·2^16 + d; a text without four numeric parts of 0..65535 raises
// FeroltException.
quint64 VersionAlsZahl(const QString &version);
// The same without raising (and logging) for a text that may name no version: nullopt then.
std::optional<quint64> VersionAlsZahlLesen(const QString &version);
int VersionenVergleichen(const QString &version1, const QString &version2);

// ---- Automatic logon and the alert window
// Writes [LogonSettings] of the INI file ("DatabaseNo", "Username", "Password" enciphered):
// 0 written; 254 the INI file does not exist (nothing written); 253, 252, 251 "DatabaseNo",
// "Username", "Password" could not be written.
int AutomatischeAnmeldungSpeichern(const QString &iniDatei, int datenbankNr, const QString &benutzer, const QString &passwort);
// True when the alert window's position (values "X" and "Y") is stored.
bool AlertFensterPositionGespeichert();
bool storeAlertWindowPosition(const QPoint &position);
// False, and `position` unchanged, when none is stored or a value is not a number.
bool readAlertWindowPosition(QPoint &position);
