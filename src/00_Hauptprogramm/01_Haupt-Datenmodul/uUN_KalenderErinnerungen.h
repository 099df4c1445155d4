#pragma once

// Feeds the logged-on user's due appointments to the reminders: single appointments around now
// and every recurrence pattern that may have an occurrence in that window.

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class FbConnection;
class FbQuery;
class FbTransaction;
}
namespace scheduler {
class SchedulerStorage;
class SchedulerReminders;
struct DueReminder;
}

class TKalenderErinnerungen
{
public:
    // verbindung: the connection of the appointment query; none means the main connection.
    explicit TKalenderErinnerungen(db::FbConnection *verbindung = nullptr);
    ~TKalenderErinnerungen();
    TKalenderErinnerungen(const TKalenderErinnerungen &) = delete;
    TKalenderErinnerungen &operator=(const TKalenderErinnerungen &) = delete;

    // None: the main transaction.
    void Aktivieren(db::FbTransaction *Transaktion = nullptr);
    void Deaktivieren();
    void Aktualisieren();
    bool Aktiv() const { return keAktiv; }

    // Whether the configuration has the reminders on, and the logged-on user's ID.
    std::function<bool()> ErinnerungAktiv;
    std::function<int()> BenutzerID;
    // The moment the window of +-72 hours is laid around (tests fix it).
    std::function<QDateTime()> Jetzt;
    // Switches the reminder component on and off with the query.
    std::function<void(bool)> ErinnerungenSchalten;

    db::FbQuery *keIBOQueryTermine() const { return m_termine.get(); }
    // The loaded rows as the scheduler reads them, and the reminders due at Jetzt().
    scheduler::SchedulerStorage &Speicher() const { return *m_speicher; }
    scheduler::SchedulerReminders &Erinnerungen() const { return *m_erinnerungen; }
    std::vector<scheduler::DueReminder> Faellig() const;
    db::FbTransaction *keZuVerwendendeTransaktion = nullptr;

private:
    void TerminAbfrageVorbereiten();
    void parameterSetzen();

    db::FbConnection *m_verbindung = nullptr;
    std::unique_ptr<db::FbQuery> m_termine;
    std::unique_ptr<scheduler::SchedulerStorage> m_speicher;
    std::unique_ptr<scheduler::SchedulerReminders> m_erinnerungen;
    bool keAktiv = false;
};
