/*
 * Checks the digest, the stream cipher and the password routines against published vectors,
 * against their own inverse and, in the last test, against the msoffcrypto Python package. The
 * password tests share one path: MakeFilePass turns a password into a salt, an encrypted verifier
 * pair and a digest, and that digest then keys CipherBlock. Because each call draws a new salt,
 * those tests compare behaviour rather than fixed bytes.
 */
#include "ExternalTools.h"
#include "platform/workbook/XLSCrypto.h"
#include "platform/workbook/XLSError.h"

#include <gtest/gtest.h>

using namespace xls;
using namespace workbooktest;

namespace {
// toHex writes lower-case digits, so the expected strings must be lower case too.
QByteArray hex(const TMD5Digest &d) { return QByteArray(reinterpret_cast<const char *>(d.data()), 16).toHex(); }
template <size_t N>
QString hexOf(const std::array<quint8, N> &a)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(a.data()), N).toHex());
}
} // namespace

TEST(XLSCrypto, MD5MatchesRfc1321)
{
    // Two inputs are chosen for their length. 62 characters leave no room in a 64-byte block for
    // the nine bytes MD5 padding needs, so the padding spills into a second block; 80 characters
    // exceed one block by themselves.
    struct Case { QByteArray input; const char *digest; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(TMD5Context::Digest(c.input)), QByteArray(c.digest)) << c.input.constData();
    // Fed in pieces that straddle the 64-byte block.
    TMD5Context pieces;
    // The second 40 bytes fill the 24 still free in the first block and carry 16 over; the digest
    // must equal that of the 80 characters in one go.
    pieces.Update(QByteArray("1234567890123456789012345678901234567890"));
    pieces.Update(QByteArray("1234567890123456789012345678901234567890"));
    EXPECT_EQ(hex(pieces.Final()), QByteArray("57edf4a22be3c955ac49da2e2107b67a"));
}

TEST(XLSCrypto, RC4MatchesRfc6229)
{
    struct Case { QByteArray key; int offset; const char *stream; } cases[] = {
        {QByteArray::fromHex("0102030405"), 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {QByteArray::fromHex("0102030405"), 16, "6982944f18fc82d589c403a47a0d0919"},
        {QByteArray::fromHex("0102030405"), 240, "28cb1132c96ce286421dcaadb8b69eae"},
        {QByteArray::fromHex("0102030405"), 4096, "ff25b58995996707e51fbdf08b34d875"},
        {QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10"), 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10"), 16, "5248c4959014126a6e8a84f11d1a9e1c"},
    };
    for (const Case &c : cases) {
        // RC4 state moves on with every byte produced, so each case starts from a freshly
        // initialised key.
        TRC4Key key;
        RC4Init(key, reinterpret_cast<const quint8 *>(c.key.constData()), int(c.key.size()));
        // RC4 XORs its keystream into the buffer, so zeros turn into the keystream itself. The
        // cipher cannot jump ahead: for offset 240 it runs over 256 bytes and mid drops the first
        // 240.
        QByteArray stream(c.offset + 16, '\0');
        RC4Process(key, reinterpret_cast<quint8 *>(stream.data()), stream.size());
        EXPECT_EQ(stream.mid(c.offset).toHex(), QByteArray(c.stream)) << c.offset;
    }
}

TEST(XLSCrypto, ProtectionHash)
{
    EXPECT_EQ(ProtectionPasswordHash(QByteArray()), 0xCE4B);
    EXPECT_EQ(ProtectionPasswordHash("password"), 0x83AF);
    EXPECT_NO_THROW(ProtectionPasswordHash(QByteArray(15, 'x')));
    // Caught by hand instead of with EXPECT_THROW because the message text is checked as well; 15
    // characters pass, 16 are one too many.
    try {
        ProtectionPasswordHash(QByteArray(16, 'x'));
        FAIL();
    } catch (const FeroltException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sheet protection password must have 0-15 characters."));
    }
}

TEST(XLSCrypto, FilePassVerifiesOnlyItsPassword)
{
    const TFilePassData pass = MakeFilePass(QStringLiteral("Geheim"));
    TMD5Digest digest{};
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Geheim"), pass.Salt, pass.EncryptedVerifier, pass.EncryptedVerifierHash, digest));
    // Compared before the next call, which gets the same digest variable as its output.
    EXPECT_EQ(digest, pass.Digest);
    // Differs only in the case of the first letter, which is enough to be refused.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("geheim"), pass.Salt, pass.EncryptedVerifier, pass.EncryptedVerifierHash, digest));
    EXPECT_NE(MakeFilePass(QStringLiteral("Geheim")).Salt, pass.Salt);
    EXPECT_NO_THROW(MakeFilePass(QString(15, QLatin1Char('p'))));
    try {
        MakeFilePass(QString(16, QLatin1Char('p')));
        FAIL();
    } catch (const FeroltException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("File protection password must have 0-15 characters."));
    }
}

TEST(XLSCrypto, CipherBlockIsItsOwnInverse)
{
    const TFilePassData pass = MakeFilePass(QStringLiteral("x"));
    std::array<quint8, kCipherBlockSize> plain, enciphered, back;
    // quint8 keeps the low byte, so the pattern wraps: i = 37 gives 259 - 256 = 3.
    for (int i = 0; i < kCipherBlockSize; ++i)
        plain[size_t(i)] = quint8(i * 7);
    CipherBlock(plain.data(), enciphered.data(), 3, pass.Digest);
    // Without this a CipherBlock that merely copied its input would pass the inverse check below.
    EXPECT_NE(enciphered, plain);
    // The block number 3 and the digest must be the same as when enciphering, since together they
    // select the keystream.
    CipherBlock(enciphered.data(), back.data(), 3, pass.Digest);
    EXPECT_EQ(back, plain);
}

TEST(XLSCrypto, IndependentToolAcceptsVerifierAndBlockCipher)
{
    // Exactly 15 characters, the longest password MakeFilePass accepts.
    const QString password = QStringLiteral("Kennwort15Zchn!");
    const TFilePassData pass = MakeFilePass(password);
    std::array<quint8, 2 * kCipherBlockSize> plain, enciphered;
    // 251 does not divide the block size, so the two blocks differ: the second starts with 1024 %
    // 251 = 20 instead of 0, and swapped blocks would show.
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = quint8(i % 251);
    // Blocks are numbered from 0 and enciphered one call at a time. The script decrypts with
    // blocksize=1024, so kCipherBlockSize has to match that number.
    CipherBlock(plain.data(), enciphered.data(), 0, pass.Digest);
    CipherBlock(plain.data() + kCipherBlockSize, enciphered.data() + kCipherBlockSize, 1, pass.Digest);

    // The binary values travel as hex on the command line, and the script answers with two lines:
    // its verdict on the password, then the decrypted bytes in hex.
    const ToolResult r = runPython(QStringLiteral(
        "import sys, io\n"
        "from msoffcrypto.method.rc4 import DocumentRC4\n"
        "pw, salt, ev, evh, data = sys.argv[1], *[bytes.fromhex(a) for a in sys.argv[2:6]]\n"
        "print(DocumentRC4.verifypw(pw, salt, ev, evh))\n"
        "print(DocumentRC4.decrypt(pw, salt, io.BytesIO(data), blocksize=1024).read().hex())\n"),
        {password, hexOf(pass.Salt), hexOf(pass.EncryptedVerifier), hexOf(pass.EncryptedVerifierHash),
         hexOf(enciphered)});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    // An assertion that ends the test, because the lines are indexed next.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QByteArray("True"));
    EXPECT_EQ(lines[1], QByteArray(reinterpret_cast<const char *>(plain.data()), int(plain.size())).toHex());
}
