#pragma once

#include <QString>

// The company's business files (stored documents, exports, archive copies, the error log) are the
// user's alone: other local users read neither the files nor their folders' listings.
namespace ferolt::os {

// Creates the folder with its missing parents; the folder and every parent it had to create are
// made 0700. False when it cannot be made.
bool makePrivateFolder(const QString &folder);
// Makes the file 0600 (a copied or moved file keeps the mode of its origin otherwise).
bool makePrivateFile(const QString &file);
// From now on the process creates files 0600 and folders 0700 (the umask, set once at start).
void keepNewFilesPrivate();

// What the installation's other users read (an update's copy in the network folder, the files an
// update installs): the owner writes, the group and others read and open folders.
// Creates the folder with its missing parents; those it had to create are made 0755.
bool makeSharedFolder(const QString &folder);
// Adds read for the group and others to the file (and execute where the owner has it); to a
// folder read and execute, and the same to everything below it.
bool makeShared(const QString &path);

} // namespace ferolt::os
