#include "md5filehash.h"

#include "platform/core/FeroltException.h"

#include <QFile>
#include <cstring>
#include <vector>

namespace {

constexpr quint32 F(quint32 x, quint32 y, quint32 z) { return (x & y) | (~x & z); }
constexpr quint32 G(quint32 x, quint32 y, quint32 z) { return (x & z) | (y & ~z); }
constexpr quint32 H(quint32 x, quint32 y, quint32 z) { return x ^ y ^ z; }
constexpr quint32 I(quint32 x, quint32 y, quint32 z) { return y ^ (x | ~z); }
constexpr quint32 rotl(quint32 x, int n) { return (x << n) | (x >> (32 - n)); }

// Per-round shift amounts and the sine table of RFC 1321.
constexpr int S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                       5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                       4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                       6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr quint32 T[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

void transform(quint32 state[4], const quint8 block[64])
{
    quint32 x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = quint32(block[i * 4]) | (quint32(block[i * 4 + 1]) << 8) | (quint32(block[i * 4 + 2]) << 16)
             | (quint32(block[i * 4 + 3]) << 24);
    quint32 a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        quint32 f;
        int g;
        if (i < 16) {
            f = F(b, c, d);
            g = i;
        } else if (i < 32) {
            f = G(b, c, d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = H(b, c, d);
            g = (3 * i + 5) % 16;
        } else {
            f = I(b, c, d);
            g = (7 * i) % 16;
        }
        const quint32 next = b + rotl(a + f + T[i] + x[g], S[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    std::memset(x, 0, sizeof x);
}

} // namespace

void MD5Starten(TMD5Kontext &k)
{
    k.Zustand[0] = 0x67452301;
    k.Zustand[1] = 0xefcdab89;
    k.Zustand[2] = 0x98badcfe;
    k.Zustand[3] = 0x10325476;
    k.Anzahl[0] = k.Anzahl[1] = 0;
    std::memset(k.Puffer, 0, sizeof k.Puffer);
}

void MD5Aktualisieren(TMD5Kontext &k, const void *daten, std::size_t anzahl)
{
    const quint8 *input = static_cast<const quint8 *>(daten);
    std::size_t index = (k.Anzahl[0] >> 3) & 0x3F;
    const quint64 bits = (quint64(k.Anzahl[1]) << 32 | k.Anzahl[0]) + (quint64(anzahl) << 3);
    k.Anzahl[0] = quint32(bits);
    k.Anzahl[1] = quint32(bits >> 32);
    std::size_t i = 0;
    const std::size_t partLen = 64 - index;
    if (anzahl >= partLen) {
        std::memcpy(&k.Puffer[index], input, partLen);
        transform(k.Zustand, k.Puffer);
        for (i = partLen; i + 63 < anzahl; i += 64)
            transform(k.Zustand, &input[i]);
        index = 0;
    }
    if (anzahl > i)
        std::memcpy(&k.Puffer[index], &input[i], anzahl - i);
}

TMD5Digest MD5Abschliessen(TMD5Kontext &k)
{
    quint8 length[8];
    for (int i = 0; i < 4; ++i) {
        length[i] = quint8(k.Anzahl[0] >> (8 * i));
        length[i + 4] = quint8(k.Anzahl[1] >> (8 * i));
    }
    static const quint8 padding[64] = {0x80};
    const std::size_t index = (k.Anzahl[0] >> 3) & 0x3F;
    MD5Aktualisieren(k, padding, index < 56 ? 56 - index : 120 - index);
    MD5Aktualisieren(k, length, 8);
    TMD5Digest digest;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[i * 4 + j] = quint8(k.Zustand[i] >> (8 * j));
    std::memset(&k, 0, sizeof k);
    return digest;
}

TMD5Digest MD5DerDatei(const QString &pfad)
{
    QFile file(pfad);
    if (!file.open(QIODevice::ReadOnly))
        throw FeroltException(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(pfad));
    constexpr qint64 blockSize = 524288;
    std::vector<char> block(blockSize);
    TMD5Kontext k;
    MD5Starten(k);
    for (;;) {
        const qint64 n = file.read(block.data(), blockSize);
        if (n < 0)
            throw FeroltException(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(pfad));
        if (n == 0)
            break;
        MD5Aktualisieren(k, block.data(), std::size_t(n));
    }
    return MD5Abschliessen(k);
}

QString MD5AlsText(const TMD5Digest &digest)
{
    static const char digits[] = "0123456789abcdef";
    QString text;
    text.reserve(32);
    for (quint8 b : digest) {
        text += QLatin1Char(digits[b >> 4]);
        text += QLatin1Char(digits[b & 0x0F]);
    }
    return text;
}
