#pragma once

// "Zeitplanung": when the automatic backup runs (one trigger) and the task's settings, edited on
// the task in memory that the automatic-backup dialog holds; that dialog writes it.

#include "platform/os/ScheduledTask.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTimeEdit;
class TSteuerElementFeldNamenZuOrdnung;

namespace ferolt::ui {
class BalloonHint;
class DateEdit;
}

class TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM();
    ~TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM() override;

    ferolt::os::ScheduledTask *UebergabeTask = nullptr;
    bool SchreibschutzAktiv = false;
    // 0 none, 1 weekly without weekday, 2 by days without a day, 3 "Am" without a week, 4 without
    // a weekday, 5 neither.
    int FehlerNummer = 0;
    bool KeinMonatAusgewaehlt = false;
    bool DatenWurdenGeaendert = false;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> SteuerElementZuordnung;

    // The errors into the control map; the first key, empty when none.
    QString DatensatzPruefung();
};

class TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01(TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    QTabWidget *PageControl;
    QRadioButton *RadioButtonTaeglich, *RadioButtonWoechentlich, *RadioButtonMonatlich;
    QStackedWidget *PageControlIntervall;
    QTimeEdit *TimeEditUhrzeit;
    QRadioButton *RadioButtonJedenTag, *RadioButtonJeden;
    QSpinBox *SpinEditTage;
    ferolt::ui::DateEdit *DateEditErsteDurchfuehrung;
    std::array<QCheckBox *, 7> CheckBoxWochentag{}; // Montag .. Sonntag
    QSpinBox *SpinEditWochen;
    QRadioButton *RadioButtonTage, *RadioButtonAm;
    QListWidget *CheckListBoxTage, *CheckListBoxWochen, *CheckListBoxWochentage;
    std::array<QCheckBox *, 12> CheckBoxMonat{};
    QListWidget *CheckListBoxFlags;
    QCheckBox *CheckBoxNeustart, *CheckBoxLaufzeit, *CheckBoxLoeschen;
    QComboBox *ComboBoxNeustart, *ComboBoxLaufzeit, *ComboBoxLoeschen, *ComboBoxLeerlauf, *ComboBoxLeerlaufWarten;
    QSpinBox *SpinEditNeustartVersuche;
    QLabel *LabelHinweis;

    void ZeitplanLaden();
    void EinstellungenLaden();
    bool ZeitplanPruefen();
    void ZeitplanSpeichern();
    void EinstellungenSpeichern();
    // "1 Stunde" PT1H, "3 Tage" P3D, "10 Minuten" PT10M; a text without blank stays.
    static QString DauerUmrechnen(const QString &text);
    TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM &modul() const { return m_dm; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void synchronisieren();
    TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM &m_dm;
    ferolt::os::ScheduledTask &FTask;
    ferolt::ui::BalloonHint *m_balloon;
    bool IsRefreshing = false;
};

// 0 closed with "Speichern", -2 otherwise; the task changes only on "Speichern".
int ZeitplanBearbeiten(ferolt::os::ScheduledTask &Task, bool SchreibschutzAktiv);
