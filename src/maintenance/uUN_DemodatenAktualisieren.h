#pragma once

// The sample company (number 0) moved to today: on a logon its dates move forward by the whole
// days from its newest invoice to now, and its inventory is dated to the end of last year. A
// marker (row -9 of the global settings, "-1") keeps it from running twice; the demo creation sets
// it, so only a sample database made on another day (an older backup, a reset marker) is moved.

#include <QDateTime>
#include <cstdint>
#include <functional>

namespace db {
class FbConnection;
}

// The clock of the refresh; tests put their own. Empty: the system's.
std::function<QDateTime()> &DemodatenUhr();

// 0 done or nothing to do; 254 the active company is not number 0; another value when a statement
// failed (176 and up: the failing statement), everything then as it was and the marker unset.
std::uint8_t DemodatenAktualisieren();

// The refresh itself on a connection: the statements and the marker in one transaction of their
// own, committed at the end. The step reports the progress position (1 to 91) and its text.
std::uint8_t DemodatenVerschieben(db::FbConnection &Verbindung, const QDateTime &Jetzt,
                                  const std::function<void(int, const QString &)> &Schritt = {});
