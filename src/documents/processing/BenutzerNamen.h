#pragma once

// The users by name for the user columns and pick lists of the inventory windows (the last
// name, else the logon name).

#include <QList>
#include <QPair>
#include <QString>

namespace ferolt::processing {

QList<QPair<int, QString>> BenutzerNamen();

} // namespace ferolt::processing
