#pragma once

// What an unattended backup that saved nothing whole leaves for the people of the installation:
// its run is started by the scheduler with nobody watching, so its failure waits in the
// installation's user-data folder until the next logon of a user who may back up has seen it.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

inline QString AutoBackupFehlerDatei(const QString &BenutzerDatenOrdner)
{
    return QDir(BenutzerDatenOrdner).filePath(QStringLiteral("AutoBackupFehler.txt"));
}

// Appends the text of one failed run; runs failing before it is shown are told together.
inline bool AutoBackupFehlerMerken(const QString &BenutzerDatenOrdner, const QString &Text)
{
    if (BenutzerDatenOrdner.isEmpty() || Text.isEmpty())
        return false;
    QFile f(AutoBackupFehlerDatei(BenutzerDatenOrdner));
    const bool vorhanden = f.exists() && f.size() > 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray text = ((vorhanden ? QStringLiteral("\n\n") : QString()) + Text).toUtf8();
    return f.write(text) == text.size() && f.flush();
}

// The kept texts (empty when none); they are removed, so each is shown once.
inline QString AutoBackupFehlerAbholen(const QString &BenutzerDatenOrdner)
{
    if (BenutzerDatenOrdner.isEmpty())
        return QString();
    QFile f(AutoBackupFehlerDatei(BenutzerDatenOrdner));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(f.readAll()).trimmed();
    f.close();
    f.remove();
    return text;
}

// A run's time as these texts give it: "03.01.2027, 02:00 Uhr".
inline QString AutoBackupZeitpunkt(const QDateTime &Zeit)
{
    return Zeit.toString(QStringLiteral("dd.MM.yyyy, HH:mm 'Uhr'"));
}
