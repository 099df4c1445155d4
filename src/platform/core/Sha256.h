#pragma once

#include <QByteArray>
#include <memory>

namespace Botan {
class HashFunction;
}

// SHA-256 through Botan, which uses the processor's SHA instructions where it has them: about
// ten times faster than QCryptographicHash on a backup's hundreds of megabytes.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void addData(const char *data, qint64 size);
    // The sum in lower-case hex; the hash starts anew afterwards.
    QByteArray hexResult();
    void reset();

private:
    std::unique_ptr<Botan::HashFunction> h;
};
