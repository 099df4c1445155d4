#pragma once

// MD5 (RFC 1321). Not a protection of secrets: file checksums and the key derivation that older
// file formats prescribe.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>

namespace ferolt::core {

using Md5Digest = std::array<quint8, 16>;

class Md5
{
public:
    Md5() { reset(); }
    ~Md5() { wipe(); }

    void update(const void *data, std::size_t size);
    void update(const QByteArray &data) { update(data.constData(), std::size_t(data.size())); }
    // Pads and appends the length; the object starts afresh afterwards.
    Md5Digest final();

    static Md5Digest digest(const QByteArray &data);
    // 32 lower-case hex digits.
    static QString hex(const Md5Digest &digest);

private:
    void reset();
    void wipe();
    void transform(const quint8 *block);

    quint32 m_state[4];
    quint64 m_bits;
    quint8 m_buffer[64];
};

} // namespace ferolt::core
