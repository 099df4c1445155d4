#pragma once

#include <functional>

namespace db {

// SIGINT and SIGTERM reach the Firebird client library first: it shuts every attachment down
// (their transactions and record locks end) and leaves the program running without them. Once
// installed, the handler then runs on the main thread, so the program ends as after its own
// quit. When it has not ended within graceSeconds (a modal question on a dead attachment), the
// process exits.
void onTerminationRequest(std::function<void()> handler, int graceSeconds = 4);

} // namespace db
