#pragma once

// The calendar's German texts for the scheduler: the due text of a reminder and the description
// of a series pattern (the views' tooltip, the list view, the reminder window).

#include <QString>

namespace scheduler {
struct DueReminder;
struct SchedulerEvent;
}

namespace ferolt::calendar {

// "Jetzt", "1 Minute", "2 Stunden", "3 Minuten überfällig", ...
QString ErinnerungsZeitText(const scheduler::DueReminder &faellig);
// The pattern's text with its time ("alle 2 Wochen am Montag und Freitag von 09:00 bis 10:00"), or
// the whole sentence ("Dieser Termin steht ... an."); empty for an entry that does not recur.
QString SerienBeschreibung(const scheduler::SchedulerEvent &muster, bool vollstaendig);

} // namespace ferolt::calendar
