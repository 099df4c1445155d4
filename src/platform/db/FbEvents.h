#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {

class FbConnection;

// Database events (POST_EVENT) of one connection: the names to listen for are registered with
// the server; each delivery arrives on the thread of this object (the main thread) through its
// event loop, with the number of times the event was posted since the last delivery.
class FbEvents : public QObject
{
    Q_OBJECT
public:
    explicit FbEvents(FbConnection &connection);
    ~FbEvents() override;

    // Changing the names while registered registers the new ones at once.
    void setNames(const QStringList &names);
    const QStringList &names() const { return m_names; }

    void registerEvents();
    void unregisterEvents();
    bool isRegistered() const { return !m_blocks.empty(); }

signals:
    void eventReceived(const QString &name, int count);

private:
    struct Block;
    friend struct Block;
    void deliver(Block *block);

    FbConnection &m_connection;
    QStringList m_names;
    std::vector<Block *> m_blocks;
};

} // namespace db
