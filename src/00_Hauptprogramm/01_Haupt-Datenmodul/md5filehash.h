#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <QtGlobal>

// MD5 (RFC 1321) of byte streams and files.

struct TMD5Kontext
{
    quint32 Zustand[4];
    quint32 Anzahl[2]; // bits digested so far, low word first
    quint8 Puffer[64];
};

using TMD5Digest = std::array<quint8, 16>;

void MD5Starten(TMD5Kontext &kontext);
void MD5Aktualisieren(TMD5Kontext &kontext, const void *daten, std::size_t anzahl);
// Pads, appends the length and wipes the context.
TMD5Digest MD5Abschliessen(TMD5Kontext &kontext);
// Reads the file in blocks of 524288 bytes; raises FeroltException when it cannot be opened or read.
TMD5Digest MD5DerDatei(const QString &pfad);
QString MD5AlsText(const TMD5Digest &digest);
