#pragma once

#include "platform/core/Md5.h"

#include <QString>
#include <cstddef>

// MD5 (RFC 1321) of byte streams and files, on the platform's one implementation.

struct TMD5Kontext
{
    ferolt::core::Md5 md5;
};

using TMD5Digest = ferolt::core::Md5Digest;

void MD5Starten(TMD5Kontext &kontext);
void MD5Aktualisieren(TMD5Kontext &kontext, const void *daten, std::size_t anzahl);
// Pads, appends the length and wipes the context.
TMD5Digest MD5Abschliessen(TMD5Kontext &kontext);
// Reads the file in blocks of 524288 bytes; raises FeroltException when it cannot be opened or read.
TMD5Digest MD5DerDatei(const QString &pfad);
QString MD5AlsText(const TMD5Digest &digest);
