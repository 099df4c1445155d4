#pragma once

// What the configuration reads from and writes to TGlobal's folder set and installation data.
// Kept in a unit of its own: the folder set's header and the shared enumerations do not go into
// one unit.

#include <QString>

namespace ferolt::configuration {

// TGlobal's program folder; empty before TGlobal exists.
QString programFolder();
QString settingsFolder();
// Folder of the INI file "Ferolt.ini".
QString iniFolder();

enum class GlobalFolder { FileIcons, Reports, Newsletter, MailMerge, Labels, Archive, NetworkData };
void setGlobalFolder(GlobalFolder which, const QString &folder);
QString globalFolder(GlobalFolder which);

// The installation kind of TGlobal (false without TGlobal).
bool isWorkstationInstallation();
bool isServerInstallation();


// Number 0-9 of the open company database, -1 when none is open.
int activeDatabaseNumber();

} // namespace ferolt::configuration
