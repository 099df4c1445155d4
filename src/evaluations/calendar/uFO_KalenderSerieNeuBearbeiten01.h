#pragma once

// The series dialog: the times of one occurrence ("Terminzeit"), the pattern ("Serienmuster")
// and its range ("Seriendauer") of an event of the calendar entry dialog.

#include "platform/scheduler/RecurrencePattern.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/SaveCancelRow.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;

namespace ferolt::calendar {

class TFO_KalenderSerieNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_KalenderSerieNeuBearbeiten01(const scheduler::SchedulerEvent &event, QWidget *parent = nullptr);

    // The event with the chosen pattern (a single one after "Serie entfernen").
    const scheduler::SchedulerEvent &Ereignis() const { return m_event; }
    scheduler::RecurrencePattern Muster() const;
    void done(int result) override;

    QTimeEdit *Beginn;
    QTimeEdit *Ende;
    QButtonGroup *Haeufigkeit; // 0 daily, 1 weekly, 2 monthly, 3 yearly
    QStackedWidget *Seiten;
    // Daily
    QRadioButton *TaeglichAlle;
    QSpinBox *TaeglichIntervall;
    QRadioButton *TaeglichWerktags;
    // Weekly
    QSpinBox *WoechentlichIntervall;
    std::array<QCheckBox *, 7> Wochentage{};
    // Monthly and yearly: day d, or the k-th kind
    QRadioButton *MonatlichTag;
    QSpinBox *MonatlichTagNummer;
    QComboBox *MonatlichPosition;
    QComboBox *MonatlichArt;
    QSpinBox *MonatlichIntervall;
    QRadioButton *JaehrlichTag;
    QSpinBox *JaehrlichTagNummer;
    QComboBox *JaehrlichMonat;
    QComboBox *JaehrlichPosition;
    QComboBox *JaehrlichArt;
    QComboBox *JaehrlichMonat2;
    // Range
    QDateEdit *SerieBeginn;
    QButtonGroup *Dauer; // 0 open, 1 count, 2 until
    QSpinBox *Anzahl;
    QDateEdit *EndetAm;
    QPushButton *SerieEntfernenKnopf;
    ferolt::ui::SaveCancelRow Knoepfe;

private:
    void MusterAnzeigen(const scheduler::RecurrencePattern &p);
    void Uebernehmen();

    scheduler::SchedulerEvent m_event;
    bool m_geaendert = false;
};

// Runs the series dialog on the event modally; accepted: the event carries the chosen pattern.
bool SerienDialogAusfuehren(scheduler::SchedulerEvent &event, QWidget *parent);

} // namespace ferolt::calendar
