#pragma once

// The reminder window of the program: switched on and off with the logged-on user's reminders
// (TKalenderErinnerungen::ErinnerungenSchalten), the due texts in German, "Öffnen" showing the
// entry dialog, and the focus frame off while the window shows.

class TKalenderErinnerungen;
namespace scheduler {
class SchedulerReminderWindow;
}

namespace ferolt::calendar {

void KalenderErinnerungenEinrichten(TKalenderErinnerungen &erinnerungen);
void KalenderErinnerungenFreigeben();
// The window while it exists (none before the first switching on).
scheduler::SchedulerReminderWindow *KalenderErinnerungsFenster();

} // namespace ferolt::calendar
