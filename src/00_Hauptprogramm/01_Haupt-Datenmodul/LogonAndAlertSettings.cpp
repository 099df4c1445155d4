// The automatic logon entries of the INI file and the stored position of the alert window.
#include "uUN_INIundRegistry.h"
#include "uUN_PruefsummenBerechnungen.h"
#include "uUN_WindowsFunktionen.h"

#include <QFileInfo>
#include <QPoint>

namespace {

const QString alertKey = QStringLiteral("\\Software\\Ferolt Software\\Warenwirtschaft\\Benutzernachrichten\\ALERT");

bool readCoordinate(const QString &name, int &value)
{
    const QVariant v = RegistryWertLesen(HKEY_CURRENT_USER, alertKey, name);
    if (!v.isValid())
        return false;
    bool ok = false;
    value = v.toString().trimmed().toInt(&ok);
    return ok;
}

} // namespace

int AutomatischeAnmeldungSpeichern(const QString &iniDatei, int datenbankNr, const QString &benutzer, const QString &passwort)
{
    if (iniDatei.trimmed().isEmpty() || !QFileInfo(iniDatei).isFile())
        return 254;
    const QString section = QStringLiteral("LogonSettings");
    if (!IniGanzzahlSchreiben(iniDatei, section, QStringLiteral("DatabaseNo"), datenbankNr))
        return 253;
    if (!IniWertSchreiben(iniDatei, section, QStringLiteral("Username"), benutzer))
        return 252;
    // The stored password is kept when it is this one: enciphered anew it would differ each time.
    if (!passwort.isEmpty() && TextEntschluesseln(IniWertLesen(iniDatei, section, QStringLiteral("Password"))) == passwort)
        return 0;
    // A password that cannot be enciphered is not stored in the clear.
    const QString enciphered = TextVerschluesseln(passwort);
    if ((enciphered.isEmpty() && !passwort.isEmpty()) || !IniWertSchreiben(iniDatei, section, QStringLiteral("Password"), enciphered))
        return 251;
    return 0;
}

bool AlertFensterPositionGespeichert()
{
    if (!RegistrySchluesselExistiert(HKEY_CURRENT_USER, alertKey))
        return false;
    for (const QString &name : {QStringLiteral("X"), QStringLiteral("Y")}) {
        const QVariant v = RegistryWertLesen(HKEY_CURRENT_USER, alertKey, name);
        if (!v.isValid() || v.toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

bool storeAlertWindowPosition(const QPoint &position)
{
    return RegistryStore::writeString(RegistryRoot::CurrentUser, alertKey, QStringLiteral("X"), QString::number(position.x()))
        && RegistryStore::writeString(RegistryRoot::CurrentUser, alertKey, QStringLiteral("Y"), QString::number(position.y()));
}

bool readAlertWindowPosition(QPoint &position)
{
    int x = 0, y = 0;
    if (!readCoordinate(QStringLiteral("X"), x) || !readCoordinate(QStringLiteral("Y"), y))
        return false;
    position = QPoint(x, y);
    return true;
}
