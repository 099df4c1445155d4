#pragma once

// "Automatische Datensicherung": the one row of SUP_BACKUP_TASKS (which companies the scheduled
// run saves, where, and whether it is on) and the program's task in the user's crontab that
// starts this program for it. The row is saved first; the crontab line follows the saved row.

#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "platform/os/ScheduledTask.h"

#include <QStringList>
#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace db {
class FbQuery;
class FbTransaction;
}

class TFO_DatensicherungsTaskNeuBearbeitenDM : public ferolt::products::LookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_DatensicherungsTaskNeuBearbeitenDM(db::FbTransaction *Transaktion);
    ~TFO_DatensicherungsTaskNeuBearbeitenDM() override;

    // "select ID, TEMPLATE_NAME from SUP_BACKUP_TEMPLATES" of the backup templates.
    std::unique_ptr<db::FbQuery> IBOQuerySUP_BACKUP_TEMPLATES;

    bool FehlerBeiMandanten = false;
    bool FehlerBeiBackupPfad = false;
    bool FehlerBeiLogPfad = false;
    bool FehlerBeiZeitplanung = false;

    // The program's task (found in the crontab or made new); its lines are written on saving.
    ferolt::os::ScheduledTask Task;
    // Why the crontab cannot be read; empty when it can.
    QString CrontabFehler;

    // The start parameters of the row as one text (the form the task scheduler took).
    QString AufrufParameterErmitteln() const;
    // The same values as single words, for the crontab line.
    QStringList AufrufArgumenteErmitteln() const;
    // Reads the crontab and takes the program's task, or makes a new one in memory.
    void TaskEinrichten();
    // Writes the task with the saved row's state into the crontab; the error text, or empty.
    QString TaskSpeichern();

protected:
    QString check() override;
};

class TFO_DatensicherungsTaskNeuBearbeiten01 : public ferolt::products::LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_DatensicherungsTaskNeuBearbeiten01(TFO_DatensicherungsTaskNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    QCheckBox *cxDBCheckBoxAktivieren;
    QGroupBox *GroupBoxSicherungsauswahl;
    QGroupBox *GroupBoxWeitereEinstellungen;
    QButtonGroup *cxDBRadioGroupSicherungsart;
    std::array<QCheckBox *, 10> cxDBCheckBoxMandant{};
    std::array<QComboBox *, 10> cxDBLookupComboBox{};
    QLineEdit *cxDBButtonEditBackupPfad;
    QLineEdit *cxDBButtonEditLogPfad;
    QAction *ActionBackupPfad;
    QAction *ActionLogPfad;
    QSpinBox *cxDBSpinEditAnzahlSicherungen;
    QPushButton *cxButtonZeitplanung;

    void MandantenEinrichten();
    // The folder dialog of one path field (1 backup, 2 log).
    void OrdnerWaehlen(int Feld);

protected:
    bool afterCheck() override;

private:
    TFO_DatensicherungsTaskNeuBearbeitenDM &taskModul() const;
    void aktivierungUmsetzen();
};

// The row's ID after saving, -2 cancelled, 0 another user edits it and the user did not view it.
int DatensicherungsTaskBearbeiten(db::FbTransaction *Transaktion, int ID);

// The program the task starts (tests set another; empty: the running program).
QString &DatensicherungsTaskProgramm();
