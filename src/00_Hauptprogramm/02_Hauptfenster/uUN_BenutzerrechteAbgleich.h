#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace db {
class FbConnection;
class FbEvents;
}

// The logged-on user's rights as the administrator leaves them, also at another workstation:
// while the company is attached, a change of the groups' rights or of the user's group (the event
// "SUP_GRANTED_USERRIGHTS" of the company database) reads the user's group and its rights again,
// so a right taken away is gone without logging off, and a right given is there.
// A user deleted meanwhile is handed to Geloescht at his next key or click, which that input
// does not reach.
class TBenutzerrechteAbgleich : public QObject
{
public:
    // Listens on the given connection, which must be attached; stops when it detaches.
    // Abgeglichen follows every reading (the group may have changed).
    explicit TBenutzerrechteAbgleich(db::FbConnection &verbindung, std::function<void()> Abgeglichen = {},
                                     std::function<void()> Geloescht = {});
    ~TBenutzerrechteAbgleich() override;

    static const char *EventName();
    // Reads the logged-on user's group, its name and its rights again; false when the user has
    // been deleted since (he keeps no rights then).
    static bool Abgleichen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<db::FbEvents> m_events;
    std::function<void()> m_abgeglichen;
    std::function<void()> m_geloescht;
    bool m_wartetAufEingabe = false;
    bool m_meldet = false;
};
