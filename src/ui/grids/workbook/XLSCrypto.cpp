/*
 * Implements MD5 and RC4 and builds from them the password handling of encrypted workbooks, plus
 * the 16-bit password hash of sheet protection. Password and salt become a key digest, and digest
 * and block number become an RC4 key, so one block can be ciphered without the others.
 * MakeFilePass creates the salt, the encrypted verifier and its encrypted hash; VerifyPassword
 * decrypts the last two to test a password and hands back the digest that CipherBlock needs.
 */
#include "XLSCrypto.h"

#include "XLSError.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <cstring>

namespace xls {

namespace {
constexpr quint32 kMD5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kMD5Shifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// s must lie in 1..31, since 0 would shift by 32, which is undefined; the table above holds 4..23.
quint32 rotl(quint32 v, int s) { return (v << s) | (v >> (32 - s)); }

// Writes the low byte first on every host, so "A" gives 41 00. A surrogate pair goes out as its
// two code units.
QByteArray utf16le(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// Counts UTF-16 units, not visible characters; an empty password passes.
void checkFilePassword(const QString &password)
{
    if (password.size() > kMaxPasswordChars)
        throw EXLSPlainError(QStringLiteral("File protection password must have 0-15 characters."));
}
} // namespace

TMD5Context::TMD5Context() : FState{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} { memset(FBuffer, 0, 64); }

// Mixes one block of exactly 64 bytes into FState; Update calls it whenever FBuffer is full.
void TMD5Context::transform(const quint8 *block)
{
    quint32 m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = qFromLittleEndian<quint32>(block + 4 * i);
    quint32 a = FState[0], b = FState[1], c = FState[2], d = FState[3];
    for (int i = 0; i < 64; ++i) {
        quint32 f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d is kept because it becomes the new a, while the old a is still needed for the
        // sum below.
        const quint32 next = d;
        d = c;
        c = b;
        b = b + rotl(a + f + kMD5Sines[i] + m[g], kMD5Shifts[i]);
        a = next;
    }
    FState[0] += a;
    FState[1] += b;
    FState[2] += c;
    FState[3] += d;
}

void TMD5Context::Update(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const quint8 *>(data);
    // The fill level of FBuffer comes from the bit count, so it must be read before the count
    // grows: after 70 bytes the count is 560 and 6 bytes are waiting.
    int used = int((FBitCount / 8) % 64);
    FBitCount += quint64(size) * 8;
    while (size > 0) {
        const int take = int(qMin<qsizetype>(64 - used, size));
        memcpy(FBuffer + used, p, size_t(take));
        used += take;
        p += take;
        size -= take;
        if (used == 64) {
            transform(FBuffer);
            used = 0;
        }
    }
}

// Pads through Update and so changes the state; the context cannot go on with the same message
// afterwards.
TMD5Digest TMD5Context::Final()
{
    // Taken before the padding, because Update counts the padding bytes as well.
    const quint64 bits = FBitCount;
    const char pad = char(0x80);
    Update(&pad, 1);
    const char zero = 0;
    // Leaves 8 bytes of the block for the length. A 60-byte message stands at 61 after the marker
    // byte, so zeros run on into the next block, up to 120.
    while ((FBitCount / 8) % 64 != 56)
        Update(&zero, 1);
    quint8 length[8];
    qToLittleEndian(bits, length);
    // These 8 bytes complete the block, which triggers the last transform before FState is read.
    Update(reinterpret_cast<const char *>(length), 8);
    TMD5Digest digest;
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(FState[i], digest.data() + 4 * i);
    return digest;
}

TMD5Digest TMD5Context::Digest(const QByteArray &data)
{
    TMD5Context context;
    context.Update(data);
    return context.Final();
}

// keyLength must be above 0, as it is the divisor of the index; a key shorter than 256 bytes is
// repeated.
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

// XORs the data with the key stream, so the same call encrypts and decrypts. The position stays in
// the key: a second call continues the stream instead of restarting it.
void RC4Process(TRC4Key &key, quint8 *data, qsizetype size)
{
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

// Expects the password already encoded, and the limit counts bytes. "A" (0x41) is rotated to 0x82,
// then XORed with length 1 and the constant to give 0xCEC8; an empty password gives 0xCE4B.
quint16 ProtectionPasswordHash(const QByteArray &password)
{
    if (password.size() > kMaxPasswordChars)
        throw EXLSPlainError(QStringLiteral("Sheet protection password must have 0-15 characters."));
    quint16 hash = 0;
    for (qsizetype i = 0; i < password.size(); ++i) {
        const quint32 c = uchar(password[i]);
        const int shift = int(i + 1);
        // Rotates within 15 bits by the one-based position: 0x41 in tenth place gives 0x0400 from
        // the left shift and 0x0002 from the right one, together 0x0402.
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
    // Hashes 16 rounds of 5 digest bytes and 16 salt bytes, 336 bytes in one running MD5.
    for (int i = 0; i < 16; ++i) {
        context.Update(reinterpret_cast<const char *>(h0.data()), 5);
        context.Update(reinterpret_cast<const char *>(salt.data()), 16);
    }
    return context.Final();
}

// Hashes 5 digest bytes and the little-endian block number, then uses all 16 result bytes as the
// RC4 key. Each call returns a key at the start of its stream.
TRC4Key MakeBlockKey(const TMD5Digest &digest, quint32 block)
{
    quint8 input[9];
    memcpy(input, digest.data(), 5);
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
    std::array<quint32, 8> random;
    // Fills 32 bytes at once: the first 16 become the salt, the others the verifier.
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    std::array<quint8, 16> verifier;
    memcpy(data.Salt.data(), random.data(), 16);
    memcpy(verifier.data(), random.data() + 4, 16);
    data.Digest = MakeKeyDigest(password, data.Salt);
    TRC4Key key = MakeBlockKey(data.Digest, 0);
    data.EncryptedVerifier = verifier;
    // The verifier takes bytes 0..15 of the key stream and the hash below takes 16..31.
    // VerifyPassword relies on this order and on the key not being rebuilt in between.
    RC4Process(key, data.EncryptedVerifier.data(), 16);
    // Hashes the plain verifier, not its encrypted copy, since the check hashes what it has
    // decrypted.
    const TMD5Digest hash = TMD5Context::Digest(QByteArray(reinterpret_cast<const char *>(verifier.data()), 16));
    memcpy(data.EncryptedVerifierHash.data(), hash.data(), 16);
    RC4Process(key, data.EncryptedVerifierHash.data(), 16);
    return data;
}

// Writes digest even when the result is false, so callers may use it only after true. A password
// that is too long throws instead of returning false.
bool VerifyPassword(const QString &password, const std::array<quint8, 16> &salt,
                    const std::array<quint8, 16> &encryptedVerifier,
                    const std::array<quint8, 16> &encryptedVerifierHash, TMD5Digest &digest)
{
    digest = MakeKeyDigest(password, salt);
    TRC4Key key = MakeBlockKey(digest, 0);
    std::array<quint8, 16> verifier = encryptedVerifier, hash = encryptedVerifierHash;
    RC4Process(key, verifier.data(), 16);
    RC4Process(key, hash.data(), 16);
    const TMD5Digest expected = TMD5Context::Digest(QByteArray(reinterpret_cast<const char *>(verifier.data()), 16));
    return memcmp(expected.data(), hash.data(), 16) == 0;
}

// Both buffers must hold kCipherBlockSize bytes and must not overlap because of memcpy. The key is
// rebuilt per block, so blocks can be handled in any order, and a second pass with the same block
// number restores the data.
void CipherBlock(const quint8 *source, quint8 *target, quint32 block, const TMD5Digest &digest)
{
    TRC4Key key = MakeBlockKey(digest, block);
    memcpy(target, source, kCipherBlockSize);
    RC4Process(key, target, kCipherBlockSize);
}

} // namespace xls
