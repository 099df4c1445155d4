/*
 * Checks the enciphering of texts and files with keys from a key file that the fixture places in a
 * temporary folder. Texts become Base64 with a new nonce per call, while files keep their length
 * and are replaced in place through a temporary file. The file routines report by number: 0 for
 * success, 254 for a missing file, 255 when the file cannot be used or replaced.
 * PruefeDateiVerschluesselt has its own meanings, 2 for a readable header and 1 for none. Data
 * under the older second key is built by hand from block ciphers and read back.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "LockHolder.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"

#include "TestFiles.h"

#include <QFileInfo>
#include <botan/block_cipher.h>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The key file path is set through a free function and so outlives a single test. TearDown resets
// it, and GoogleTest runs TearDown before temp is destroyed, so the path does not stay behind when
// the folder object goes.
class Cipher : public ::testing::Test
{
protected:
    void SetUp() override { cipherkeys::setKeyFile(temp.file(QStringLiteral("keys/Ferolt.key"))); }
    void TearDown() override { cipherkeys::setKeyFile(QString()); }

    static QByteArray randomBytes(qsizetype size)
    {
        // bounded(256) yields 0 to 255, so zero bytes and bytes above 127 occur as well. Size 0
        // gives an empty array.
        QByteArray bytes(size, '\0');
        for (auto &b : bytes)
            b = char(QRandomGenerator::global()->bounded(256));
        return bytes;
    }

    testsupport::TempFolder temp;
};

TEST_F(Cipher, TextRoundTrip)
{
    // The texts cover plain ASCII, umlauts with the euro sign, no text at all and a text longer
    // than a cipher block. The empty one is checked only for coming back empty.
    for (const QString &text : {QStringLiteral("Geheimnis"), QStringLiteral("Grüße aus Köln: äöüÄÖÜß €"), QString(),
                                QString(500, QLatin1Char('x'))}) {
        const QString enciphered = TextVerschluesseln(text);
        EXPECT_EQ(TextEntschluesseln(enciphered), text);
        if (!text.isEmpty()) {
            EXPECT_NE(enciphered, text);
            // Plain ASCII, fit for INI files and text columns.
            EXPECT_TRUE(std::all_of(enciphered.begin(), enciphered.end(), [](QChar c) { return c.unicode() < 128; }));
            // Each call uses a fresh nonce.
            EXPECT_NE(TextVerschluesseln(text), enciphered);
        }
    }
}

TEST_F(Cipher, AlteredOrForeignTextDecipheresToEmpty)
{
    const QString enciphered = TextVerschluesseln(QStringLiteral("Passwort"));
    QByteArray raw = QByteArray::fromBase64(enciphered.toLatin1());
    // Flips one bit of the last byte. Length and Base64 form stay valid, so only a check of the
    // content's integrity can turn the result into an empty text.
    raw[raw.size() - 1] = char(raw.at(raw.size() - 1) ^ 1);
    EXPECT_EQ(TextEntschluesseln(QString::fromLatin1(raw.toBase64())), QString());
    EXPECT_EQ(TextEntschluesseln(QStringLiteral("kein Base64 !!")), QString());
    // Another installation's keys cannot read it.
    testsupport::TempFolder other;
    cipherkeys::setKeyFile(other.file(QStringLiteral("Ferolt.key")));
    EXPECT_EQ(TextEntschluesseln(enciphered), QString());
}

// The first TextVerschluesseln has to come before the stat call, since it is what makes the key
// file exist.
TEST_F(Cipher, KeyFileIsMadeOnceAndReadableByItsUserOnly)
{
    const QString enciphered = TextVerschluesseln(QStringLiteral("bleibt lesbar"));
    const QString keyFile = cipherkeys::keyFile();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A later run reads the same keys.
    cipherkeys::setKeyFile(keyFile);
    EXPECT_EQ(TextEntschluesseln(enciphered), QStringLiteral("bleibt lesbar"));
    // A copy that lost its protection gets it back when read.
    ::chmod(QFile::encodeName(keyFile).constData(), 0644);
    // Setting the same path has to lead to a new read of the file. If keys already loaded were
    // kept, the mode would stay 0644 and the last check would fail.
    cipherkeys::setKeyFile(keyFile);
    EXPECT_EQ(TextEntschluesseln(enciphered), QStringLiteral("bleibt lesbar"));
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Cipher, FileRoundTripKeepsSizeAndBytes)
{
    // The sizes lie around the 16-byte block: empty, one byte short, exact, one byte over, and 1
    // MiB for many blocks. As the length must not change, there is no room for a header or
    // padding.
    for (const qsizetype size : {qsizetype(0), qsizetype(15), qsizetype(16), qsizetype(17), qsizetype(1024 * 1024)}) {
        SCOPED_TRACE(size);
        const QByteArray original = randomBytes(size);
        const QString path = temp.write(QStringLiteral("Kunden.%1").arg(size), original);
        ASSERT_EQ(DateiVerschluesseln(path), 0);
        const QByteArray enciphered = testsupport::readFile(path);
        EXPECT_EQ(enciphered.size(), size);
        // An empty file has nothing to change, so its enciphered form equals the plain one.
        if (size > 0) {
            EXPECT_NE(enciphered, original);
        }

        QByteArray inMemory;
        ASSERT_EQ(readDecipheredFile(path, inMemory), 0);
        EXPECT_EQ(inMemory, original);
        EXPECT_EQ(testsupport::readFile(path), enciphered); // reading leaves the file enciphered

        ASSERT_EQ(DateiEntschluesseln(path), 0);
        EXPECT_EQ(testsupport::readFile(path), original);
        // No temporary file is left behind.
        EXPECT_EQ(QDir(temp.path()).entryList({QStringLiteral("*_ENC*"), QStringLiteral("*_DEC*")}), QStringList());
    }
}

TEST_F(Cipher, WrittenEncipheredFileReadsBack)
{
    const QByteArray settings = "[Main]\nBreite=800\nName=Müller\n";
    const QString path = temp.file(QStringLiteral("neu/Form.ini"));
    ASSERT_EQ(writeEncipheredFile(path, settings), 0);
    // The header tells the two forms apart: after enciphering, [Main] is no longer readable at the
    // start. readSettingsFile accepts both forms and gives the same bytes for each.
    EXPECT_EQ(PruefeDateiVerschluesselt(path, QStringLiteral("[Main]")), 1);
    QByteArray back;
    EXPECT_EQ(readSettingsFile(path, QStringLiteral("[Main]"), back), 0);
    EXPECT_EQ(back, settings);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A plain file is read as it is.
    const QString plain = temp.write(QStringLiteral("Plain.ini"), settings);
    EXPECT_EQ(readSettingsFile(plain, QStringLiteral("[Main]"), back), 0);
    EXPECT_EQ(back, settings);
}

TEST_F(Cipher, PruefeDateiVerschluesselt)
{
    // Result 2 means the header was found at the start, ignoring case, surrounding blanks and a
    // UTF-8 byte order mark. Result 1 means other content, which includes a plain file with a
    // different header, as the fourth row shows. Result 255 stands for an empty file and, below
    // the table, for a missing one.
    const struct {
        const char *content;
        const char *header;
        int expected;
    } cases[] = {
        {"  [MAIN]  \nx=1\n", "[Main]", 2},
        {"[Main]", "[Main]", 2},
        {"\xEF\xBB\xBF[TForm0]\r\nFarbe=1\r\n", "[TForm0]", 2},
        {"[TForm0]\n", "[Main]", 1},
        {"\x13\x9a\xff\x01garbage", "[Main]", 1},
        {"", "[Main]", 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        const QString path = temp.write(QStringLiteral("f.ini"), QByteArray(c.content));
        EXPECT_EQ(PruefeDateiVerschluesselt(path, QString::fromLatin1(c.header)), c.expected);
    }
    EXPECT_EQ(PruefeDateiVerschluesselt(temp.file(QStringLiteral("fehlt.ini")), QStringLiteral("[Main]")), 255);

    const QString path = temp.write(QStringLiteral("e.ini"), "[Main]\nHoehe=600\n");
    ASSERT_EQ(DateiVerschluesseln(path), 0);
    EXPECT_EQ(PruefeDateiVerschluesselt(path, QStringLiteral("[Main]")), 1);
}

// A missing file is told apart from one that is in use, which gives 255. PruefeDateiVerschluesselt
// does not make this difference and answers 255 for both.
TEST_F(Cipher, MissingFileGives254)
{
    EXPECT_EQ(DateiVerschluesseln(temp.file(QStringLiteral("fehlt"))), 254);
    EXPECT_EQ(DateiEntschluesseln(temp.file(QStringLiteral("fehlt"))), 254);
    QByteArray plain;
    EXPECT_EQ(readDecipheredFile(temp.file(QStringLiteral("fehlt")), plain), 254);
}

TEST_F(Cipher, FileHeldByAnotherProcessGives255AndStaysUntouched)
{
    const QByteArray original = "[Main]\nLinks=10\n";
    const QString path = temp.write(QStringLiteral("Gesperrt.ini"), original);
    {
        LockHolder holder(path);
        // Without the lock the expectations of 255 below would say nothing, so the test stops here
        // if it was not obtained.
        ASSERT_TRUE(holder.holding());
        EXPECT_EQ(DateiVerschluesseln(path), 255);
        EXPECT_EQ(DateiEntschluesseln(path), 255);
        EXPECT_EQ(PruefeDateiVerschluesselt(path, QStringLiteral("[Main]")), 255);
        EXPECT_EQ(writeEncipheredFile(path, "[Main]\nLinks=20\n"), 255);
        EXPECT_EQ(testsupport::readFile(path), original);
        // A refused call must not leave a temporary file. The key file does not show up in this
        // list because it lies in the subfolder keys.
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("Gesperrt.ini")});
    }
    // The lock ended with the block above, so the same call now succeeds.
    EXPECT_EQ(DateiVerschluesseln(path), 0);
}

TEST_F(Cipher, TemporaryNameSkipsLeftovers)
{
    const QString path = temp.write(QStringLiteral("Kunden.00003"), "[Main]\n");
    // Occupies a name of the pattern used for temporary files. Enciphering has to pick another
    // name, leave this file's content alone and remove its own temporary file afterwards.
    const QString leftover = temp.write(QStringLiteral("Kunden.00003_ENC00001"), "alt");
    ASSERT_EQ(DateiVerschluesseln(path), 0);
    EXPECT_EQ(testsupport::readFile(leftover), QByteArray("alt"));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("Kunden.00003"), QStringLiteral("Kunden.00003_ENC00001")}));
}

TEST_F(Cipher, FailedReplacementIsReportedAndFileKept)
{
    // A folder we may read but not write: the temporary file cannot be made.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QByteArray original = "[Main]\n";
    const QString path = temp.write(QStringLiteral("ro/Form.ini"), original);
    // Mode 0500 lets the owner list and enter the folder but not create files in it. The mode is
    // set back to 0700 afterwards, because files in a folder without write permission cannot be
    // deleted.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    ::chmod(folder.constData(), 0500);
    EXPECT_EQ(DateiVerschluesseln(path), 255);
    ::chmod(folder.constData(), 0700);
    EXPECT_EQ(testsupport::readFile(path), original);
}

// The older version's data: Blowfish with 8-bit feedback for texts and the same-length CBC for
// files, both with the first 40 bits of the second key and a vector that is the encryption of a
// zero block. Made here step by step from the raw block ciphers.
TEST_F(Cipher, SecondKeyReadsTheOlderVersionsData)
{
    // Only the first five bytes, 01 to 05, go into the ciphers below. The other eleven are
    // nonzero, so a reader that used more of the key would produce different data.
    const QByteArray second = QByteArray::fromHex("0102030405ffeeddccbbaa9988776655");
    temp.write(QStringLiteral("legacy.key"), "Text=" + QByteArray(32, 'a').toHex() + "\nFile=" + QByteArray(32, 'b').toHex()
                                                 + "\nSecond=" + second.toHex() + "\n");
    cipherkeys::setKeyFile(temp.file(QStringLiteral("legacy.key")));
    const auto *key = reinterpret_cast<const uint8_t *>(second.constData());

    const QByteArray plain = "Kennwort123 mit Länge";
    auto blowfish = Botan::BlockCipher::create_or_throw("Blowfish");
    blowfish->set_key(key, 5);
    std::vector<uint8_t> shift(8, 0), out(8);
    // Encrypts the zero block in place, which gives the starting vector for the feedback register.
    blowfish->encrypt(shift.data());
    QByteArray cipherText;
    // One byte per round: the register is encrypted, the first output byte is combined with the
    // plain byte, and the cipher byte enters the register at the end while the oldest leaves. The
    // register stays 8 bytes long, and the 22 bytes of text need no padding.
    for (const char p : plain) {
        blowfish->encrypt(shift.data(), out.data());
        const char c = char(uint8_t(p) ^ out[0]);
        cipherText.append(c);
        shift.erase(shift.begin());
        shift.push_back(uint8_t(c));
    }
    EXPECT_EQ(AnsiTextEntschluesselnMitZweitemSchluessel(cipherText.toBase64()), plain);

    // AES-128 needs 16 bytes, so the five key bytes are followed by eleven zeros.
    std::vector<uint8_t> aesKey(16, 0);
    std::copy_n(key, 5, aesKey.begin());
    auto aes = Botan::BlockCipher::create_or_throw("AES-128");
    aes->set_key(aesKey);
    // Three full blocks and 7 more bytes, 55 in all, so that the short end is exercised too.
    const QByteArray filePlain = randomBytes(16 * 3 + 7);
    std::vector<uint8_t> cv(16, 0);
    aes->encrypt(cv.data());
    QByteArray fileCipher;
    // Ordinary chaining for i = 0, 16 and 32. At 48 the condition fails, since 64 is more than 55.
    for (int i = 0; i + 16 <= filePlain.size(); i += 16) {
        std::vector<uint8_t> block(16);
        for (int k = 0; k < 16; ++k)
            block[size_t(k)] = uint8_t(filePlain.at(i + k)) ^ cv[size_t(k)];
        aes->encrypt(block.data());
        fileCipher.append(reinterpret_cast<const char *>(block.data()), 16);
        cv = block;
    }
    // The rest is not padded: the last cipher block is encrypted once more and its first 7 bytes
    // are combined with bytes 48 to 54. This keeps the file at 55 bytes.
    aes->encrypt(cv.data());
    for (int k = 0; k < 7; ++k)
        fileCipher.append(char(uint8_t(filePlain.at(48 + k)) ^ cv[size_t(k)]));
    const QString path = temp.write(QStringLiteral("Alt.00001"), fileCipher);
    ASSERT_EQ(DateiEntschluesselnMitZweitemSchluessel(path), 0);
    EXPECT_EQ(testsupport::readFile(path), filePlain);
}

} // namespace
