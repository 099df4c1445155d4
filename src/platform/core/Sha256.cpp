/*
 * Streams bytes into one Botan SHA-256 object and returns the sum as hex.
 */
#include "Sha256.h"

#include <botan/hash.h>

Sha256::Sha256() : h(Botan::HashFunction::create_or_throw("SHA-256")) {}
// Defaulted here because unique_ptr needs the complete HashFunction to delete it.
Sha256::~Sha256() = default;

void Sha256::addData(const char *data, qint64 size)
{
    h->update(reinterpret_cast<const uint8_t *>(data), size_t(size));
}

QByteArray Sha256::hexResult()
{
    uint8_t sum[32];
    h->final(sum);
    return QByteArray(reinterpret_cast<const char *>(sum), 32).toHex();
}

void Sha256::reset() { h->clear(); }
