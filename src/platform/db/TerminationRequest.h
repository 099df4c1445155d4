#pragma once

#include <functional>

namespace db {

// SIGINT and SIGTERM reach the Firebird client library first. Without a handler it shuts every
// attachment down and leaves the program running without them. Once installed, the library's
// shutdown is refused and the handler runs on the main thread instead, so the program ends as
// after its own quit, closing its attachments itself (their transactions and record locks end).
// When it has not ended within graceSeconds, the process exits.
void onTerminationRequest(std::function<void()> handler, int graceSeconds = 4);

} // namespace db
