#pragma once

#include "platform/core/Md5.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

// Protection hash and the pieces of the RC4 encryption of a whole workbook. Workbook and sheet
// protection only guard against accidental edits; the 16-bit hash keeps nothing secret.
namespace xls {

// The password the format itself uses for workbooks that are encrypted without a user password.
inline constexpr const char *kDefaultWorkbookPassword = "VelvetSweatshop";
// Both password kinds of the format hold at most 15 characters.
constexpr int kMaxPasswordChars = 15;

using TMD5Digest = ferolt::core::Md5Digest;

class TMD5Context
{
public:
    void Update(const char *data, qsizetype size) { m_md5.update(data, std::size_t(size)); }
    void Update(const QByteArray &data) { m_md5.update(data); }
    TMD5Digest Final() { return m_md5.final(); }

    static TMD5Digest Digest(const QByteArray &data) { return ferolt::core::Md5::digest(data); }

private:
    ferolt::core::Md5 m_md5;
};

struct TRC4Key
{
    quint8 State[256];
    quint8 x = 0;
    quint8 y = 0;
};

void RC4Init(TRC4Key &key, const quint8 *keyData, int keyLength);
void RC4Process(TRC4Key &key, quint8 *data, qsizetype size);

quint16 ProtectionPasswordHash(const QByteArray &password);

struct TFilePassData
{
    std::array<quint8, 16> Salt{};
    std::array<quint8, 16> EncryptedVerifier{};
    std::array<quint8, 16> EncryptedVerifierHash{};
    TMD5Digest Digest{};
};

// The key digest from the password and the salt.
TMD5Digest MakeKeyDigest(const QString &password, const std::array<quint8, 16> &salt);
// The RC4 key of block n, scheduled.
TRC4Key MakeBlockKey(const TMD5Digest &digest, quint32 block);
TFilePassData MakeFilePass(const QString &password);
// Salt (first 16 bytes) and verifier (last 16) come from the system's cryptographic source; a test
// pins them to replay one file byte for byte. An empty source restores the system's.
using TFilePassRandom = std::function<void(std::array<quint8, 32> &)>;
void SetFilePassRandom(TFilePassRandom source);
bool VerifyPassword(const QString &password, const std::array<quint8, 16> &salt,
                    const std::array<quint8, 16> &encryptedVerifier,
                    const std::array<quint8, 16> &encryptedVerifierHash, TMD5Digest &digest);
constexpr int kCipherBlockSize = 1024;
void CipherBlock(const quint8 *source, quint8 *target, quint32 block, const TMD5Digest &digest);

} // namespace xls
