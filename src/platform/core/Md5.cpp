/*
 * Computes MD5 digests from input that may arrive in pieces of any size. update() gathers bytes in
 * m_buffer and passes each full 64-byte block to transform(), which folds it into the four words
 * of m_state. m_bits counts the input and also tells how full the buffer is, so there is no
 * separate fill count. final() pads through the same update() path, reads the digest from m_state,
 * then wipes and resets the object.
 */
#include "Md5.h"

#include <algorithm>
#include <cstring>

namespace ferolt::core {

namespace {

// n must lie between 1 and 31, since a shift by 32 is undefined; the amounts in S run from 4 to
// 23.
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

} // namespace

void Md5::reset()
{
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_bits = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void Md5::wipe()
{
    // The digested bytes may be a password.
    volatile quint8 *p = reinterpret_cast<volatile quint8 *>(this);
    // Writes through a volatile pointer may not be optimised away, even in the destructor, where
    // nothing reads the memory again.
    for (std::size_t i = 0; i < sizeof *this; ++i)
        p[i] = 0;
}

void Md5::transform(const quint8 *block)
{
    quint32 x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = quint32(block[i * 4]) | (quint32(block[i * 4 + 1]) << 8) | (quint32(block[i * 4 + 2]) << 16)
             | (quint32(block[i * 4 + 3]) << 24);
    quint32 a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        quint32 f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            // Each round still visits every word once: i = 16, 17, 18 give words 1, 6, 11.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // Computed before the words move on, as it needs the old a and b.
        const quint32 next = b + rotl(a + f + T[i] + x[g], S[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    std::memset(x, 0, sizeof x);
}

void Md5::update(const void *data, std::size_t size)
{
    const quint8 *input = static_cast<const quint8 *>(data);
    // Must be read before m_bits grows: after 70 bytes m_bits is 560, which gives 6 buffered
    // bytes.
    std::size_t used = std::size_t((m_bits >> 3) & 0x3F);
    m_bits += quint64(size) << 3;
    while (size > 0) {
        const std::size_t take = std::min<std::size_t>(64 - used, size);
        std::memcpy(m_buffer + used, input, take);
        used += take;
        input += take;
        size -= take;
        if (used == 64) {
            transform(m_buffer);
            used = 0;
        }
    }
}

Md5Digest Md5::final()
{
    // Saved first, because the padding goes through update() and adds to m_bits.
    quint8 length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = quint8(m_bits >> (8 * i));
    static const quint8 padding[64] = {0x80};
    const std::size_t index = std::size_t((m_bits >> 3) & 0x3F);
    // Fills the block to 56 bytes, leaving 8 for the length. An index of 3 takes 53 bytes and an
    // index of 56 takes 64, so the 0x80 byte goes in every time and the array is long enough.
    update(padding, index < 56 ? 56 - index : 120 - index);
    update(length, 8);
    Md5Digest digest;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[std::size_t(i * 4 + j)] = quint8(m_state[i] >> (8 * j));
    wipe();
    reset();
    return digest;
}

Md5Digest Md5::digest(const QByteArray &data)
{
    Md5 md5;
    md5.update(data);
    return md5.final();
}

QString Md5::hex(const Md5Digest &digest)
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

} // namespace ferolt::core
