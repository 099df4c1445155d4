#pragma once

// The program's own editors and texts for the scheduler, registered once for the whole program:
// the pages, the reminder window and the event editor reach them only through here, so every
// place opens the same dialogs and shows the same texts.

#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace scheduler {

class SchedulerStorage;
struct DueReminder;
struct SchedulerEvent;

struct EditorClasses
{
    // The event editor on an event of the storage (a new one has no ID yet); the caller runs it.
    std::function<std::unique_ptr<QDialog>(SchedulerStorage &storage, const SchedulerEvent &event, QWidget *parent)>
        eventEditor;
    // The recurrence editor, modal; on acceptance the event carries the chosen pattern.
    std::function<bool(SchedulerEvent &event, QWidget *parent)> recurrenceEditor;
    // The due text of a reminder ("in 5 minutes").
    std::function<QString(const DueReminder &due)> dueText;
    // The description of a series (short, or the whole sentence); empty for a single entry.
    std::function<QString(const SchedulerEvent &event, bool sentence)> recurrenceDescription;
};

EditorClasses &editorClasses();

} // namespace scheduler
