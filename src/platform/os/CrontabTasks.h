#pragma once

// The program's own task in the Ferolt block of a crontab text: found by its program path
// (exactly), written in place of its earlier lines or added under the lowest free name. Lines
// outside the block and the lines of other tasks stay byte for byte.

#include "ScheduledTask.h"

#include <QByteArray>
#include <optional>

namespace ferolt::os {

std::optional<ScheduledTask> AufgabeFinden(const QByteArray &crontab, const QString &programm);

// The text with the task written; a new task gets its name here. A block without its end line
// raises CrontabError (its extent is unknown).
QByteArray AufgabeEintragen(const QByteArray &crontab, ScheduledTask &aufgabe);

} // namespace ferolt::os
