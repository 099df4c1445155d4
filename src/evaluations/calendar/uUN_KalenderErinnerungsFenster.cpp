#include "uUN_KalenderErinnerungsFenster.h"

#include "uFO_KalenderEintragNeuBearbeiten01.h"
#include "uUN_KalenderTexte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/output/SchedulerReminderWindow.h"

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

void KalenderErinnerungenEinrichten(TKalenderErinnerungen &k)
{
    k.ErinnerungenSchalten = [&k](bool an) {
        if (!fenster()) {
            if (!an)
                return;
            auto *f = new scheduler::SchedulerReminderWindow(k.Erinnerungen());
            f->now = [&k] { return k.Jetzt ? k.Jetzt() : QDateTime::currentDateTime(); };
            f->dueText = [](const scheduler::DueReminder &r) { return ErinnerungsZeitText(r); };
            f->openRequested = [&k](const scheduler::DueReminder &r) {
                const scheduler::SchedulerEvent *e = k.Speicher().event(r.eventId);
                if (!e)
                    return;
                TFO_KalenderEintragNeuBearbeiten01 d(k.Speicher(), *e, fenster());
                d.exec();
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
            fenster() = f;
        }
        fenster()->setActive(an);
    };
}

void KalenderErinnerungenFreigeben() { delete fenster().data(); }

scheduler::SchedulerReminderWindow *KalenderErinnerungsFenster() { return fenster(); }

} // namespace ferolt::calendar
