#pragma once

// The log of one import run: the steps append lines, the run's end saves them once into
// "Datenimport_<date>_<time>.log" in the company's import folder.

#include <QDateTime>
#include <QStringList>
#include <functional>

class TImportLog
{
public:
    TImportLog();

    QString ilPfad;
    QString ilVersion;
    QStringList ilLogDatei;

    // The clock of the key data and the file name; tests give their own.
    std::function<QDateTime()> Uhr;
    // The folder of the program file ("/" at the end); tests point it elsewhere.
    static QString ProgrammOrdner();
    static void ProgrammOrdnerSetzen(const QString &ordner);
    // The company part of the folder; -1: the active company database.
    int FirmenNummer = -1;

    void LogDateiLeeren();
    void SchreibeImportEckdaten(const QString &ImportDatenArt, const QString &ImportDatenFormat,
                                const QString &ImportDatei, const QString &QuellArbeitsblattName);
    void SchreibeLogAbschnitt(const QString &AbschnittName);
    void SchreibeLogEintrag(int ZeilenNummer, const QString &ZeilenInhalt, const QString &FehlerMeldung);
    bool LogDateiIstLeer() const;
    bool LogEintragNochNichtVorhanden(const QString &LogEintrag) const;
    // Creates the folder with its parents and keeps it and the version; 0.
    qint8 EinstellungenSetzen(const QString &LogPfad, const QString &ProgrammVersion);
    // The log folder by the folder rule.
    QString Pfad();
    // Writes the file and returns its path; nothing (an empty path) for an empty log. A folder or
    // file that cannot be written raises FeroltException with the German reason.
    // Fortschreiben: the file of an earlier save is written again as a whole instead of a new one.
    QString LogDateiSpeichern(bool Fortschreiben = false);
    // The file of the last save.
    QString ilGespeichertUnter;

private:
    QString trennlinie() const;
};
