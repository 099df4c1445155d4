#pragma once

#include <QString>

namespace db {

// Several program windows on one PC open a local company's file side by side: the embedded
// engine runs in SuperClassic mode with a lock folder they share. The mode lives in the
// program's own Firebird root (firebird.conf beside links to the installed engine's files),
// which FIREBIRD names for this process and every tool it starts. Must run before the first
// Firebird call of the process. Returns the root, or "" when FIREBIRD was already set by the
// user or no engine was found (the engine then runs as configured on the machine).
QString useSharedEmbeddedEngine(const QString &programFolder);

// The installed engine's root (firebird.conf, plugins, intl, firebird.msg), or "".
QString installedFirebirdRoot();

} // namespace db
