#pragma once

#include <QByteArray>
#include <QString>

// Enciphering of short texts (stored passwords and other confidential values) and of the
// per-user settings files, with the keys of this installation (CipherKeyFile.h).

// Base64 text of the authenticated cipher (AES-256-GCM); the empty text stays empty.
QString TextVerschluesseln(const QString &text);
// Counterpart of TextVerschluesseln; a text that was not made by it (or was altered) gives "".
QString TextEntschluesseln(const QString &encrypted);
// Reads a value that the older program version enciphered with its second key.
QByteArray AnsiTextEntschluesselnMitZweitemSchluessel(const QByteArray &encrypted);

// Status codes of the file routines.
enum : int {
    DateiCodeErledigt = 0,
    DateiCodeErsetzenFehlgeschlagen = 252, // the result could not take the file's place; file unchanged
    DateiCodeKeinErgebnis = 253,           // the pass failed (read or write error); file unchanged
    DateiCodeNichtVorhanden = 254,
    DateiCodeNichtGeoeffnet = 255          // file or temporary file not opened in 10 attempts
};

// Enciphers and deciphers a file in place, the file keeping its size; the new content takes the
// file's place only once it is completely written.
int DateiVerschluesseln(const QString &path);
int DateiEntschluesseln(const QString &path);
int DateiEntschluesselnMitZweitemSchluessel(const QString &path);

// 2 when the file's first line is the header (trimmed, any case), 1 when it is another (the file
// is enciphered), 255 when the file is missing, empty or cannot be read.
int PruefeDateiVerschluesselt(const QString &path, const QString &header);

// Settings files that stay enciphered on disk: deciphered into memory for reading, and written
// enciphered to a temporary file that then takes the file's place. Codes as above.
int readDecipheredFile(const QString &path, QByteArray &plain);
int writeEncipheredFile(const QString &path, const QByteArray &plain);
// Reads a settings file as it is on disk: deciphered when its first line is not the header.
int readSettingsFile(const QString &path, const QString &header, QByteArray &plain);
