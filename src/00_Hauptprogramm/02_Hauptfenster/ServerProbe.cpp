/*
 * Tests with a blocking connect whether a server takes TCP connections.
 */
#include "ServerProbe.h"

#include <QTcpSocket>

bool ServerPortAntwortet(const QString &host, int port, int timeoutMs)
{
    // The range test comes before the cast to quint16, where 65536 would wrap to 0.
    if (host.trimmed().isEmpty() || port <= 0 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), quint16(port));
    const bool verbunden = socket.waitForConnected(timeoutMs);
    socket.abort();
    return verbunden;
}
