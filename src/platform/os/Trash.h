#pragma once

#include <QString>

// The desktop's trash (freedesktop.org layout under $XDG_DATA_HOME/Trash) in place of the
// recycle bin: the file or folder is moved there with a .trashinfo record, so the desktop can
// restore it.
class Trash
{
public:
    // The trash folder in use; tests point it elsewhere. Empty goes back to the default.
    static void setFolder(const QString &folder);
    static QString folder();
    // Moves the file or folder into the trash; false when nothing was moved. trashedAs gets the
    // place in the trash, for restore().
    static bool moveToTrash(const QString &path, QString *trashedAs = nullptr);
    // Puts a trashed entry back at its old place (never over an existing one) and drops its record.
    static bool restore(const QString &trashedAs, const QString &originalPath);
};
