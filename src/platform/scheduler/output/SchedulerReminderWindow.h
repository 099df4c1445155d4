#pragma once

// The non-modal window "Erinnerungen": one line per due reminder (caption, start, due text),
// "Öffnen", "Schließen", "Alle schließen" and "Erneut erinnern in". A 30-second timer checks the
// reminders while it is switched on; dismissing and snoozing write REMINDERDATE at once.

#include "platform/scheduler/SchedulerReminders.h"
#include "platform/ui/FormBase.h"

#include <functional>
#include <vector>

class QComboBox;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace scheduler {

class SchedulerReminderWindow : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit SchedulerReminderWindow(SchedulerReminders &reminders, QWidget *parent = nullptr);
    ~SchedulerReminderWindow() override;

    // The timer on (checks at once) or off (the window hides).
    void setActive(bool on);
    bool isActive() const { return m_active; }
    // Reads the due reminders: shown with lines, hidden without.
    void check();

    const std::vector<DueReminder> &items() const { return m_items; }
    void dismissSelected();
    void dismissAll();
    void snoozeSelected(int minutes);

    // Seams: the clock, the due text (the calendar installs it), opening an item's entry.
    std::function<QDateTime()> now;
    std::function<QString(const DueReminder &)> dueText;
    std::function<void(const DueReminder &)> openRequested;

    QTreeWidget *list = nullptr;
    QPushButton *openButton = nullptr;
    QPushButton *dismissButton = nullptr;
    QPushButton *dismissAllButton = nullptr;
    QPushButton *snoozeButton = nullptr;
    QComboBox *snoozeChoice = nullptr;

signals:
    void shown();
    void hidden();

protected:
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    std::vector<DueReminder> selectedItems() const;

    SchedulerReminders &m_reminders;
    std::vector<DueReminder> m_items;
    QTimer *m_timer;
    bool m_active = false;
    bool m_placed = false;
};

} // namespace scheduler
