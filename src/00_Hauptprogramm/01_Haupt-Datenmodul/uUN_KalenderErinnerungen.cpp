#include "uUN_KalenderErinnerungen.h"

#include "uFO_HauptdatenModulDM.h"

#include "platform/db/FbQuery.h"
#include "platform/scheduler/SchedulerReminders.h"
#include "platform/scheduler/SchedulerStorage.h"

TKalenderErinnerungen::TKalenderErinnerungen(db::FbConnection *verbindung)
    : m_verbindung(verbindung), m_termine(std::make_unique<db::FbQuery>()),
      m_speicher(std::make_unique<scheduler::SchedulerStorage>(m_termine.get())),
      m_erinnerungen(std::make_unique<scheduler::SchedulerReminders>(*m_speicher))
{
}

std::vector<scheduler::DueReminder> TKalenderErinnerungen::Faellig() const
{
    if (!keAktiv)
        return {};
    return m_erinnerungen->due(Jetzt ? Jetzt() : QDateTime::currentDateTime());
}

TKalenderErinnerungen::~TKalenderErinnerungen() { m_termine->close(); }

void TKalenderErinnerungen::TerminAbfrageVorbereiten()
{
    db::FbQuery &q = *m_termine;
    q.close();
    db::FbConnection *c = m_verbindung;
    if (!c)
        if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance())
            c = &dm->IB_ConnectionMain;
    q.setConnection(c);
    q.setTransaction(keZuVerwendendeTransaktion);
    q.sql().clear();
    q.setReadOnly(false);
    q.setLive(true);
    q.setGeneratorLinks({QStringLiteral("ID=MOV_CAL_ENTRIES_PRIMARYKEY")});
    // Single appointments that start within the window, and recurrence patterns that began
    // before its end (their occurrences may fall into it).
    q.sql() << QStringLiteral("select *") << QStringLiteral("from MOV_CALENDAR_ENTRIES")
            << QStringLiteral("where (USERID = :USERID) AND (((ITEMKIND=0) AND (S_START >= :START) AND (S_START <= :ENDE)) "
                              "OR ((EVENTTYPE=1) AND (S_START <= :ENDE)))");
}

void TKalenderErinnerungen::parameterSetzen()
{
    const QDateTime jetzt = Jetzt ? Jetzt() : QDateTime::currentDateTime();
    m_termine->param(QStringLiteral("USERID")).setValue(BenutzerID ? BenutzerID() : -1000);
    m_termine->param(QStringLiteral("START")).setValue(jetzt.addSecs(-72 * 3600));
    m_termine->param(QStringLiteral("ENDE")).setValue(jetzt.addSecs(72 * 3600));
}

void TKalenderErinnerungen::Aktivieren(db::FbTransaction *Transaktion)
{
    if (keAktiv || (ErinnerungAktiv && !ErinnerungAktiv()))
        return;
    keZuVerwendendeTransaktion = Transaktion;
    if (!keZuVerwendendeTransaktion)
        if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance())
            keZuVerwendendeTransaktion = &dm->IB_TransactionMain;
    TerminAbfrageVorbereiten();
    parameterSetzen();
    m_termine->open();
    if (ErinnerungenSchalten)
        ErinnerungenSchalten(true);
    keAktiv = true;
}

void TKalenderErinnerungen::Deaktivieren()
{
    if (!keAktiv)
        return;
    if (ErinnerungenSchalten)
        ErinnerungenSchalten(false);
    m_termine->close();
    keAktiv = false;
}

void TKalenderErinnerungen::Aktualisieren()
{
    // Not switched off first: that would hide an open reminder window, which the person may be
    // reading, on every refresh; switching on reads the reminders again.
    m_termine->close();
    parameterSetzen();
    m_termine->open();
    if (ErinnerungenSchalten)
        ErinnerungenSchalten(true);
}
