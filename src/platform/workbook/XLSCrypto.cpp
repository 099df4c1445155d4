/*
 * Derives RC4 keys from a password and a salt, builds and checks the verifier that goes with an
 * encrypted workbook, and computes the 16-bit protection hash. Password and salt pass through
 * MakeKeyDigest to one digest, and MakeBlockKey turns that digest into a fresh key for a given
 * block number. MakeFilePass and VerifyPassword both use the key of block 0 and must consume its
 * keystream in the same order. CipherBlock handles one block by itself, so blocks can be processed
 * in any order.
 */
#include "XLSCrypto.h"

#include "XLSError.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <cstring>

namespace xls {

namespace {

// Writes the low byte first whatever the machine's byte order, because the digest is taken over
// these bytes: U+0141 gives 41 01.
QByteArray utf16le(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

void checkFilePassword(const QString &password)
{
    if (password.size() > kMaxPasswordChars)
        throw EXLSPlainError(QStringLiteral("File protection password must have 0-15 characters."));
}

TFilePassRandom &filePassRandom()
{
    static TFilePassRandom source;
    return source;
}
} // namespace

void SetFilePassRandom(TFilePassRandom source) { filePassRandom() = std::move(source); }

void RC4Init(TRC4Key &key, const quint8 *keyData, int keyLength)
{
    for (int i = 0; i < 256; ++i)
        key.State[i] = quint8(i);
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
        j = quint8(j + key.State[i] + keyData[i % keyLength]);
        std::swap(key.State[i], key.State[j]);
    }
    key.x = key.y = 0;
}

void RC4Process(TRC4Key &key, quint8 *data, qsizetype size)
{
    // State, x and y carry on between calls, so two calls of 16 bytes give the same result as one
    // call of 32. The XOR makes one routine serve for both encrypting and decrypting.
    quint8 x = key.x, y = key.y;
    for (qsizetype k = 0; k < size; ++k) {
        x = quint8(x + 1);
        y = quint8(y + key.State[x]);
        std::swap(key.State[x], key.State[y]);
        data[k] ^= key.State[quint8(key.State[x] + key.State[y])];
    }
    key.x = x;
    key.y = y;
}

quint16 ProtectionPasswordHash(const QByteArray &password)
{
    if (password.size() > kMaxPasswordChars)
        throw EXLSPlainError(QStringLiteral("Sheet protection password must have 0-15 characters."));
    quint16 hash = 0;
    for (qsizetype i = 0; i < password.size(); ++i) {
        const quint32 c = uchar(password[i]);
        const int shift = int(i + 1);
        // Rotates the character left by its 1-based position within 15 bits, so 0x80 at position 8
        // becomes 1. For the password "a", 0x61 turns into 0xC2, and with the length 1 and the
        // constant the result is 0xCE88.
        const quint32 rotated = ((c << shift) & 0x7FFF) | (c >> (15 - shift));
        hash ^= quint16(rotated);
    }
    return quint16(hash ^ quint16(password.size()) ^ 0xCE4B);
}

TMD5Digest MakeKeyDigest(const QString &password, const std::array<quint8, 16> &salt)
{
    checkFilePassword(password);
    const TMD5Digest h0 = TMD5Context::Digest(utf16le(password));
    TMD5Context context;
    // Each round feeds 5 + 16 bytes, 336 in all; only the first 5 bytes of h0 take part.
    for (int i = 0; i < 16; ++i) {
        context.Update(reinterpret_cast<const char *>(h0.data()), 5);
        context.Update(reinterpret_cast<const char *>(salt.data()), 16);
    }
    return context.Final();
}

TRC4Key MakeBlockKey(const TMD5Digest &digest, quint32 block)
{
    quint8 input[9];
    memcpy(input, digest.data(), 5);
    // The block number fills bytes 5 to 8, low byte first, which gives each block its own key from
    // the same digest.
    qToLittleEndian(block, input + 5);
    TMD5Context context;
    context.Update(reinterpret_cast<const char *>(input), 9);
    const TMD5Digest key = context.Final();
    TRC4Key rc4;
    RC4Init(rc4, key.data(), 16);
    return rc4;
}

TFilePassData MakeFilePass(const QString &password)
{
    checkFilePassword(password);
    TFilePassData data;
    // Salt and verifier are independent values from the system's cryptographic source.
    std::array<quint8, 32> random;
    if (filePassRandom()) {
        filePassRandom()(random);
    } else {
        std::array<quint32, 8> words;
        QRandomGenerator::system()->fillRange(words.data(), words.size());
        memcpy(random.data(), words.data(), random.size());
    }
    std::array<quint8, 16> verifier;
    memcpy(data.Salt.data(), random.data(), 16);
    memcpy(verifier.data(), random.data() + 16, 16);
    data.Digest = MakeKeyDigest(password, data.Salt);
    TRC4Key key = MakeBlockKey(data.Digest, 0);
    data.EncryptedVerifier = verifier;
    RC4Process(key, data.EncryptedVerifier.data(), 16);
    const TMD5Digest hash = TMD5Context::Digest(QByteArray(reinterpret_cast<const char *>(verifier.data()), 16));
    memcpy(data.EncryptedVerifierHash.data(), hash.data(), 16);
    // Continues with the same key, so the hash takes keystream bytes 16 to 31. VerifyPassword
    // depends on this order.
    RC4Process(key, data.EncryptedVerifierHash.data(), 16);
    return data;
}

bool VerifyPassword(const QString &password, const std::array<quint8, 16> &salt,
                    const std::array<quint8, 16> &encryptedVerifier,
                    const std::array<quint8, 16> &encryptedVerifierHash, TMD5Digest &digest)
{
    // The digest is handed out even when the check fails, so callers should use it only after a
    // true result.
    digest = MakeKeyDigest(password, salt);
    TRC4Key key = MakeBlockKey(digest, 0);
    std::array<quint8, 16> verifier = encryptedVerifier, hash = encryptedVerifierHash;
    RC4Process(key, verifier.data(), 16);
    RC4Process(key, hash.data(), 16);
    const TMD5Digest expected = TMD5Context::Digest(QByteArray(reinterpret_cast<const char *>(verifier.data()), 16));
    return memcmp(expected.data(), hash.data(), 16) == 0;
}

void CipherBlock(const quint8 *source, quint8 *target, quint32 block, const TMD5Digest &digest)
{
    TRC4Key key = MakeBlockKey(digest, block);
    // Both buffers must hold 1024 bytes and must not overlap; a shorter last block has to be
    // padded by the caller.
    memcpy(target, source, kCipherBlockSize);
    RC4Process(key, target, kCipherBlockSize);
}

} // namespace xls
