#pragma once

// List pages ask to hear of other workstations' changes: an event named after a table is
// registered with the query that shows the table; when the server posts the event, the query is
// refreshed on the main thread. Only the most recently added entry's event is registered.

#include <QList>
#include <QMetaObject>
#include <QString>

namespace db {
class FbConnection;
class FbQuery;
}

// The part of a grid view the event refresh needs: whether it is grouped, and rebuilding its
// items after the query was refreshed.
class GroupedTableView
{
public:
    virtual ~GroupedTableView() = default;
    virtual int groupingColumnCount() const = 0;
    virtual void rebuildItems() = 0;
};

struct TEventEintrag
{
    QString Name;
    db::FbQuery *IBOQuery = nullptr;
    GroupedTableView *DBTableView = nullptr;

    // Empty (not valid) for an empty name or no query.
    static TEventEintrag Aufbauen(const QString &EventName, db::FbQuery *AktuelleQuery);
    bool Gueltig() const { return !Name.trimmed().isEmpty() && IBOQuery; }
    bool Gleich(const TEventEintrag &anderer) const { return Name == anderer.Name && IBOQuery == anderer.IBOQuery; }
};

class TEventRegistrierung
{
public:
    // verbindung: the connection the events are registered on; none means the main connection.
    explicit TEventRegistrierung(db::FbConnection *verbindung = nullptr);
    ~TEventRegistrierung();
    TEventRegistrierung(const TEventRegistrierung &) = delete;
    TEventRegistrierung &operator=(const TEventRegistrierung &) = delete;

    int EventHinzufuegen(const QString &EventName, db::FbQuery *AktuelleQuery);
    int EventHinzufuegen(const TEventEintrag &AktuellerEvent);
    int DBTableViewHinzufuegen(GroupedTableView *AktuellerDBTableView, const QString &EventName,
                               db::FbQuery *AktuelleQuery);
    bool EventLoeschen(const QString &EventName, db::FbQuery *AktuelleQuery);
    bool EventLoeschen(const TEventEintrag &AktuellerEvent);
    void EventListeLeeren();
    int IndexZuEvent(const TEventEintrag &AktuellerEvent) const;
    bool Aktivieren(bool EventListeAktualisieren);
    bool Deaktivieren();
    // After a log-off emptied the list (an import or a maintenance step takes the database), the
    // pages that open again add their events anew: the registration is taken up again when it
    // was active before. Whether it is active now.
    bool NachAnmeldungWiederAktivieren();
    bool Aktiv();

    // The names registered with the server now.
    QStringList RegistrierteNamen() const;
    const QList<TEventEintrag> &erEventListe() const { return m_liste; }

    // The alert handler: refreshes the query of the first entry of that name.
    void EventAlarmVerarbeiten(const QString &EventName);

private:
    db::FbConnection *verbindung();
    bool registriert() const;
    void EventNamenAufbauen();
    void registrieren();
    void abmelden();

    db::FbConnection *m_verbindung = nullptr;
    QList<TEventEintrag> m_liste;
    QStringList m_namen;
    QMetaObject::Connection m_alarm;
    bool m_registriert = false;
    bool m_aktivVorDemLeeren = false;
    bool erAktiv = false;
};
