/*
 * Turns passwords into Argon2id verifier strings with Botan and checks typed passwords against
 * them. The verifier text carries its own salt and cost values, so changing the costs below
 * affects new verifiers only and stored ones can still be checked.
 */
#include "PasswordVerifier.h"

#include <botan/argon2.h>
#include <botan/system_rng.h>

namespace passwords {

namespace {
// Argon2id with 19 MiB, two passes, one lane: the common recommendation for interactive logons.
constexpr size_t kLanes = 1;
constexpr size_t kMemoryKiB = 19 * 1024;
constexpr size_t kPasses = 2;
constexpr uint8_t kArgon2id = 2;
}

bool blank(const QString &password)
{
    return password.trimmed().isEmpty();
}

QString makeVerifier(const QString &password)
{
    if (blank(password))
        return QString();
    const QByteArray utf8 = password.toUtf8();
    Botan::System_RNG rng;
    // Each call draws a fresh salt, so two verifiers of one password differ; compare through
    // verify, not by text.
    const std::string hash = Botan::argon2_generate_pwhash(utf8.constData(), size_t(utf8.size()), rng, kLanes,
                                                           kMemoryKiB, kPasses, kArgon2id);
    return QString::fromStdString(hash);
}

bool verify(const QString &password, const QString &verifier)
{
    if (blank(password) || !verifier.startsWith(QLatin1String("$argon2")))
        return false;
    const QByteArray utf8 = password.toUtf8();
    try {
        return Botan::argon2_check_pwhash(utf8.constData(), size_t(utf8.size()), verifier.toStdString());
    } catch (const std::exception &) {
        return false; // a damaged verifier never lets anybody in
    }
}

} // namespace passwords
