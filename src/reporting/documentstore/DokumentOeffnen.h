#pragma once

// Stored files are handed to the desktop, never run: the desktop's program for the file type
// opens it, a program or a launcher file gets its folder opened instead.

#include <QString>
#include <functional>

class QUrl;

// Opens the file with the desktop's program; false (after the error message) when nothing opens it.
bool DokumentOeffnen(const QString &Datei);
// Opens the folder that holds the file; false when the folder does not exist.
bool DateipfadOeffnen(const QString &Datei);
// Where the URLs go: QDesktopServices::openUrl unless a test sets another (an empty one resets).
void setDokumentOeffner(std::function<bool(const QUrl &)> oeffner);
