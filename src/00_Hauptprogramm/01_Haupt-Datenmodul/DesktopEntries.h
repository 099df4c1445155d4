#pragma once

// Desktop entries (".desktop" files) of the XDG data folders: how the desktop names its programs.

#include <QString>

// The full path of a desktop file id ("thunderbird.desktop") below $XDG_DATA_HOME and
// $XDG_DATA_DIRS ("applications/"), the user's folder first; empty when none has it.
QString DesktopDateiFinden(const QString &id);
// Name and program (the first word of Exec) of the file's [Desktop Entry]; false without a program.
bool DesktopEintragLesen(const QString &pfad, QString &name, QString &programm);
// True when the desktop file id names a program that can start here: its file is found, its
// program is on PATH and, for a terminal program, a terminal emulator is too (xdg-open runs such
// a program in x-terminal-emulator and gives up on stderr without one).
bool DesktopProgrammStartbar(const QString &id);
