#pragma once

#include <functional>

namespace db {

// SIGINT and SIGTERM end the program as its own quit does: the handler runs on the main thread
// (it leaves every event loop), and the windows close their attachments themselves, so their
// transactions and record locks end in order. The Firebird client library's own handlers, which
// would cut the attachments first, are replaced. When the event loop has not been left within
// graceSeconds, the process exits. Needs the application object.
void onTerminationRequest(std::function<void()> handler, int graceSeconds = 4);

} // namespace db
