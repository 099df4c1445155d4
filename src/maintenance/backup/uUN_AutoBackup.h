#pragma once

// The unattended backup of a scheduled start: constructing TAutoBackup is the whole run. It reads
// the start parameters, picks the companies and their templates, drives the archive writer with
// the unattended options, and writes a text log. Nothing is asked; the outcome is its exit code.

#include "uUN_BackupEintraege.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

struct TBackupParameter;
class TFO_DatensicherungDM;

// What the scheduled task says before a run: whether today is one of its days and how long a run
// may take (0: no limit).
struct TAutoBackupVorgaben
{
    bool Faellig = true;
    int ZeitlimitSekunden = 0;
};
// Asked before anything is done; the default: due, no limit.
std::function<TAutoBackupVorgaben()> &autoBackupVorgaben();

class TAutoBackup
{
public:
    // Exit codes of the run.
    enum { Erfolgreich = 0, MitFehlern = 1, KeineSicherung = 2 };

    explicit TAutoBackup(const TBackupParameter &Parameter);
    ~TAutoBackup();
    TAutoBackup(const TAutoBackup &) = delete;
    TAutoBackup &operator=(const TAutoBackup &) = delete;

    bool abGesamtSicherung = false;
    std::array<int, 10> abTemplate{};
    QString abLogPfad;
    QStringList abMandatenfehler;
    std::unique_ptr<TBackupEintraege> BackupEintraege;

    int ExitCode = KeineSicherung;
    // The log written (empty when none was).
    QString ProtokollDatei;
    bool ZeitlimitAbgelaufen = false;

    // The pause before the notice closes (tests shorten it).
    static int &SchlussPauseMs();

private:
    void ParameterVerarbeitung();
    void MandantenZuordnen();
    void SicherungDurchfuehren();
    void ProtokollErstellen();
    // A run that saved nothing whole is told at the next logon (see AutoBackupFehler.h).
    void FehlerFuerDieAnmeldungMerken() const;
    int ergebnis() const;

    const TBackupParameter &m_parameter;
    int m_zeitlimit = 0;
    // The archive folder asked for that could not be made (the archive went to the documents).
    QString m_unbrauchbarerOrdner;
};

// The whole unattended run of the process's start parameters: its exit code. Registered as the
// entry's unattended run by installAutoBackup.
int AutoBackupAusfuehren(TFO_DatensicherungDM &Modul);
// The pre-run check from the program's task in a crontab text.
TAutoBackupVorgaben AufgabeVorgaben(const QByteArray &crontab, const QString &programm, const QDate &heute);
void installAutoBackup();
