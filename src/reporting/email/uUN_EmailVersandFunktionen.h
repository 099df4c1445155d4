#pragma once

// What the adapters share: the desktop's mail program, the address check, the message as the mail
// program gets it, the hand-over folder and the process runner.

#include "uUN_EmailVersandTypen.h"

#include <cstdint>
#include <functional>

// The desktop's mailto handler (xdg-mime): its program (full path, found on PATH), its name and its
// version (empty; desktop files carry none). 0, or -1 when no handler is registered or its program
// is missing.
struct TEmailProgramm
{
    QString Programm;
    QString Bezeichnung;
    QString Version;
    QString DesktopDatei; // the handler's desktop file id ("thunderbird.desktop")
};
int StandardEmailProgrammErmitteln(TEmailProgramm &Programm);

bool EmailAdresseGueltig(const QString &Adresse);

// The message as it is handed over: the valid recipients, the trimmed subject, the body in its
// format and the existing attachments; the addresses that were left out.
struct TVersandNachricht
{
    QStringList An, CC, BCC;
    QString Betreff;
    QString Text;
    bool Html = false;
    QStringList Anhaenge;
    QStringList UngueltigeAdressen;
};
// Fills the hand-over form and shows the invalid addresses when the settings say so. An
// address the adapter's command cannot carry (see the check) counts as invalid.
void MAPINachrichtFuellen(const TEmailNachricht &Nachricht, const TEmailversandEinstellungen &Einstellungen,
                          TVersandNachricht &Ziel, const std::function<bool(const QString &)> &AdresseTragbar = {});

// Replaces the "%s" of a message text one after the other.
QString EmailTextFuellen(QString Text, const QStringList &Werte);

// A new private folder below the user's cache for one hand-over; folders older than seven days are
// removed first. Empty when it cannot be made.
QString VersandOrdnerAnlegen();
// Copies the attachments into the folder (same names; a clash gets a number) and returns the copies;
// the attachments that could not be copied go to Fehlgeschlagen.
QStringList AnhaengeKopieren(const QStringList &Anhaenge, const QString &Ordner, QStringList &Fehlgeschlagen);

// Writes the message's text into a new file of the hand-over folder that only the user reads, so that
// it never stands on a command line, which every local user sees. Its path, or empty (with the
// message shown, status 251 in Fehler) when it cannot be written.
QString NachrichtentextDateiSchreiben(const QString &Ordner, const QString &Name, const QString &Text, std::uint8_t &Fehler);

// Runs a mail program with an argument list (never a shell).
struct TProgrammLauf
{
    bool Gestartet = false;
    int ExitCode = 0;
    QString Fehlerausgabe;
};
// Waiting, it ends a program that takes more than a minute.
TProgrammLauf EmailProgrammStarten(const QString &Programm, const QStringList &Argumente, bool Warten);

// A line break in the subject or an attachment's name would end the field in the mail program's
// input: the reason (German) when the message cannot go, else empty.
QString ZeilenumbruchPruefen(const TVersandNachricht &Nachricht);
// "Beim E-Mailversand ist ein Fehler aufgetreten!" with the detail; 251.
std::uint8_t VersandFehlerMelden(const QString &Detail);
// No mail program to hand the message to: the short message that says how to set one up (with
// the hint at xdg-utils when xdg-email itself is missing), the tool's own output to the ErrorLog; 249.
std::uint8_t KeinEmailProgrammMelden(const QString &Detail, bool xdgEmailFehlt);
