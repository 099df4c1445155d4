/*
 * Keeps a list of table events, each tied to the query showing that table, and turns an event
 * posted by the server into a refresh of that query. Changes to the list go through
 * EventNamenAufbauen, which drops the current registration, so callers note beforehand whether one
 * existed and register again afterwards. m_registriert holds the working state and erAktiv mirrors
 * it for the return values. The connection is looked up on first use and then kept.
 */
#include "uUN_EventRegistrierung.h"

#include "uFO_HauptdatenModulDM.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbEvents.h"
#include "platform/db/FbQuery.h"

#include <utility>

TEventEintrag TEventEintrag::Aufbauen(const QString &EventName, db::FbQuery *AktuelleQuery)
{
    TEventEintrag e;
    if (EventName.trimmed().isEmpty() || !AktuelleQuery)
        return e;
    // Trimmed upper case is the form that Gleich and the alarm handler compare, so " kunden " and
    // "KUNDEN" are one event.
    e.Name = EventName.trimmed().toUpper();
    e.IBOQuery = AktuelleQuery;
    return e;
}

TEventRegistrierung::TEventRegistrierung(db::FbConnection *verbindung) : m_verbindung(verbindung) {}

TEventRegistrierung::~TEventRegistrierung() { EventListeLeeren(); }

db::FbConnection *TEventRegistrierung::verbindung()
{
    if (!m_verbindung)
        if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance())
            m_verbindung = &dm->IB_ConnectionMain;
    return m_verbindung;
}

bool TEventRegistrierung::registriert() const { return m_registriert; }

void TEventRegistrierung::registrieren()
{
    db::FbConnection *c = verbindung();
    if (!c || !c->isConnected() || m_namen.isEmpty())
        return;
    db::FbEvents &events = c->events();
    events.setNames(m_namen);
    if (!events.isRegistered())
        events.registerEvents();
    // Connected once and kept across repeated registrations; a second connection would refresh the
    // query twice per event. The lambda holds this, which is why EventListeLeeren, also run by the
    // destructor, has to disconnect it.
    if (!m_alarm)
        m_alarm = QObject::connect(&events, &db::FbEvents::eventReceived, &events,
                                   [this](const QString &name, int) { EventAlarmVerarbeiten(name); });
    // Read back from the connection's events, so a registration that did not take effect is not
    // reported as active.
    m_registriert = events.isRegistered();
}

void TEventRegistrierung::abmelden()
{
    // A closed connection is not touched; only the flags are reset then.
    if (m_registriert && m_verbindung && m_verbindung->isConnected())
        m_verbindung->events().unregisterEvents();
    m_registriert = false;
    erAktiv = false;
}

void TEventRegistrierung::EventNamenAufbauen()
{
    // Comes before the names change, and clears m_registriert as a side effect.
    if (m_registriert)
        abmelden();
    m_namen.clear();
    if (!m_liste.isEmpty() && !m_liste.last().Name.isEmpty())
        m_namen << m_liste.last().Name;
}

int TEventRegistrierung::EventHinzufuegen(const QString &EventName, db::FbQuery *AktuelleQuery)
{
    return EventHinzufuegen(TEventEintrag::Aufbauen(EventName, AktuelleQuery));
}

int TEventRegistrierung::EventHinzufuegen(const TEventEintrag &AktuellerEvent)
{
    // Must be read before EventNamenAufbauen resets it. With A registered, adding B gives the list
    // [A, B], unregisters A, registers B and returns index 1. Without a registration the entry is
    // only stored until Aktivieren.
    const bool warRegistriert = m_registriert;
    if (!AktuellerEvent.Gueltig() || IndexZuEvent(AktuellerEvent) >= 0)
        return -1;
    m_liste.append(AktuellerEvent);
    EventNamenAufbauen();
    if (warRegistriert && !m_namen.isEmpty())
        registrieren();
    erAktiv = m_registriert;
    return int(m_liste.size()) - 1;
}

int TEventRegistrierung::DBTableViewHinzufuegen(GroupedTableView *AktuellerDBTableView, const QString &EventName,
                                                db::FbQuery *AktuelleQuery)
{
    const TEventEintrag e = TEventEintrag::Aufbauen(EventName, AktuelleQuery);
    // The view is attached to an entry already added with the same name and query; otherwise the
    // result is -1.
    const int index = IndexZuEvent(e);
    if (index < 0)
        return -1;
    m_liste[index].DBTableView = AktuellerDBTableView;
    return index;
}

bool TEventRegistrierung::EventLoeschen(const QString &EventName, db::FbQuery *AktuelleQuery)
{
    return EventLoeschen(TEventEintrag::Aufbauen(EventName, AktuelleQuery));
}

bool TEventRegistrierung::EventLoeschen(const TEventEintrag &AktuellerEvent)
{
    const bool warRegistriert = m_registriert;
    if (!AktuellerEvent.Gueltig())
        return false;
    const int index = IndexZuEvent(AktuellerEvent);
    if (index < 0)
        return false;
    // Later entries move down by one, so indexes handed out earlier no longer hold. Removing the
    // last of [A, B] makes A the registered name; an emptied list stays unregistered.
    m_liste.removeAt(index);
    EventNamenAufbauen();
    if (warRegistriert && !m_namen.isEmpty())
        registrieren();
    erAktiv = m_registriert;
    return true;
}

void TEventRegistrierung::EventListeLeeren()
{
    // Saved before abmelden clears the flag, for NachAnmeldungWiederAktivieren.
    m_aktivVorDemLeeren = m_registriert;
    abmelden();
    // Disconnecting also makes m_alarm test false, so the next registrieren connects anew.
    if (m_alarm)
        QObject::disconnect(m_alarm);
    m_liste.clear();
    m_namen.clear();
}

int TEventRegistrierung::IndexZuEvent(const TEventEintrag &AktuellerEvent) const
{
    if (!AktuellerEvent.Gueltig())
        return -1;
    for (int i = 0; i < m_liste.size(); ++i)
        if (m_liste[i].Gleich(AktuellerEvent))
            return i;
    return -1;
}

bool TEventRegistrierung::Aktivieren(bool EventListeAktualisieren)
{
    m_aktivVorDemLeeren = false;
    if (EventListeAktualisieren)
        EventNamenAufbauen();
    if (!m_registriert && !m_namen.isEmpty())
        registrieren();
    erAktiv = m_registriert;
    return erAktiv;
}

bool TEventRegistrierung::NachAnmeldungWiederAktivieren()
{
    // The exchange uses up the remembered state, so one emptying leads to at most one
    // reactivation.
    if (!std::exchange(m_aktivVorDemLeeren, false) || m_registriert)
        return m_registriert;
    return Aktivieren(true);
}

bool TEventRegistrierung::Deaktivieren()
{
    // An explicit switch-off also cancels a pending reactivation.
    m_aktivVorDemLeeren = false;
    abmelden();
    if (m_alarm)
        QObject::disconnect(m_alarm);
    erAktiv = m_registriert;
    return erAktiv;
}

bool TEventRegistrierung::Aktiv()
{
    // A logoff drops the registration with the attachment.
    if (m_registriert && !(m_verbindung && m_verbindung->isConnected() && m_verbindung->events().isRegistered()))
        m_registriert = false;
    erAktiv = m_registriert;
    return erAktiv;
}

QStringList TEventRegistrierung::RegistrierteNamen() const { return m_registriert ? m_namen : QStringList(); }

void TEventRegistrierung::EventAlarmVerarbeiten(const QString &EventName)
{
    const QString name = EventName.trimmed().toUpper();
    if (name.isEmpty())
        return;
    for (const TEventEintrag &e : std::as_const(m_liste)) {
        if (e.Name != name)
            continue;
        db::FbQuery *q = e.IBOQuery;
        // A closed query is skipped, and the view is rebuilt only after the refresh, so its groups
        // come from the new rows.
        if (q && q->isOpen() && q->effectiveTransaction()) {
            q->refresh();
            if (e.DBTableView && e.DBTableView->groupingColumnCount() > 0)
                e.DBTableView->rebuildItems();
        }
        return;
    }
}
