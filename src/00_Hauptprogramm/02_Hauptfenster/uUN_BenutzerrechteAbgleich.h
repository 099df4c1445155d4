#pragma once

#include <QObject>
#include <memory>

namespace db {
class FbConnection;
class FbEvents;
}

// The logged-on user's rights as the administrator leaves them, also at another workstation:
// while the company is attached, a change of the groups' rights or of the user's group (the event
// "SUP_GRANTED_USERRIGHTS" of the company database) reads the user's group and its rights again,
// so a right taken away is gone without logging off, and a right given is there.
class TBenutzerrechteAbgleich : public QObject
{
public:
    // Listens on the given connection, which must be attached; stops when it detaches.
    explicit TBenutzerrechteAbgleich(db::FbConnection &verbindung);
    ~TBenutzerrechteAbgleich() override;

    static const char *EventName();
    // Reads the logged-on user's group and its rights again.
    static void Abgleichen();

private:
    std::unique_ptr<db::FbEvents> m_events;
};
