/*
 * Runs the calendar's reminder window on behalf of a TKalenderErinnerungen object, supplying its
 * clock, due texts and entry editor. KalenderErinnerungenEinrichten installs the switch; the first
 * switching on builds the window, later calls reuse it. The functions share one guarded pointer,
 * which turns null once the window is deleted.
 */
#include "uUN_KalenderErinnerungsFenster.h"

#include "uUN_KalenderTexte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"
#include "platform/scheduler/SchedulerEditors.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/output/SchedulerReminderWindow.h"

#include <QDialog>
#include <QPointer>

namespace ferolt::calendar {

namespace {
QPointer<scheduler::SchedulerReminderWindow> &fenster()
{
    static QPointer<scheduler::SchedulerReminderWindow> f;
    return f;
}

TFokusVerwaltung *fokus()
{
    TGlobal *g = Global();
    return g ? g->glFokusVerwaltung.get() : nullptr;
}
} // namespace

// The lambdas keep k by reference beyond this call, so k must live as long as the switch and the
// window are in use.
void KalenderErinnerungenEinrichten(TKalenderErinnerungen &k)
{
    k.ErinnerungenSchalten = [&k](bool an) {
        if (!fenster()) {
            if (!an)
                return;
            auto *f = new scheduler::SchedulerReminderWindow(k.Erinnerungen());
            f->now = [&k] { return k.Jetzt ? k.Jetzt() : QDateTime::currentDateTime(); };
            // The registered texts and editor; before any registration the calendar's own text.
            f->dueText = [](const scheduler::DueReminder &r) {
                // Looked up at each call, so a text registered later still takes effect.
                const auto &text = scheduler::editorClasses().dueText;
                return text ? text(r) : ErinnerungsZeitText(r);
            };
            f->openRequested = [&k](const scheduler::DueReminder &r) {
                // The reminder carries just the id; an entry no longer in the storage opens
                // nothing.
                const scheduler::SchedulerEvent *e = k.Speicher().event(r.eventId);
                const auto &editor = scheduler::editorClasses().eventEditor;
                if (!e || !editor)
                    return;
                if (const std::unique_ptr<QDialog> d = editor(k.Speicher(), *e, fenster()))
                    d->exec();
            };
            // No focus frames drawn while the reminders show.
            QObject::connect(f, &scheduler::SchedulerReminderWindow::shown, f, [] {
                if (TFokusVerwaltung *v = fokus())
                    v->FokusZeichnenDeaktivieren();
            });
            QObject::connect(f, &scheduler::SchedulerReminderWindow::hidden, f, [] {
                if (TFokusVerwaltung *v = fokus())
                    v->FokusZeichnenAktivieren();
            });
            // The window has no parent: KalenderErinnerungenFreigeben must delete it, after which
            // the next switching on builds a new one.
            fenster() = f;
        }
        fenster()->setActive(an);
    };
}

void KalenderErinnerungenFreigeben() { delete fenster().data(); }

scheduler::SchedulerReminderWindow *KalenderErinnerungsFenster() { return fenster(); }

} // namespace ferolt::calendar
