#pragma once

#include <QString>

// How long a workstation waits for a database server to take a TCP connection.
constexpr int ServerProbeTimeoutMs = 3000;

// True when the host takes a TCP connection on the port within the time-out; the connection is
// closed again at once.
bool ServerPortAntwortet(const QString &host, int port, int timeoutMs = ServerProbeTimeoutMs);
