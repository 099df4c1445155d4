/*
 * Enciphers and deciphers texts and whole files with the keys from cipherkeys::keys(). Texts pass
 * through AES-256/GCM and travel as Base64; files are read into memory, transformed without
 * changing their length and, where the result goes back to disk, put in place by renaming a
 * temporary file while the path's lock is held. The text functions report a failure as an empty
 * result, the file passes as a DateiCode value. Settings files may be plain or enciphered, and
 * their first line decides how they are read.
 */
#include "uUN_PruefsummenBerechnungen.h"

#include "CipherKeyFile.h"
#include "platform/core/LockedFile.h"

#include <QDir>
#include <QFileInfo>
#include <botan/base64.h>
#include <botan/block_cipher.h>
#include <botan/cipher_mode.h>
#include <botan/system_rng.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Leading byte of an enciphered text; TextEntschluesseln refuses a text that begins with another
// value.
constexpr uint8_t kTextFormat = 1;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr int kChecksumOpenAttempts = 10;
// Bytes of the older version's key that its ciphers used (40 bits).
constexpr size_t kLegacyKeyBytes = 5;

enum class Direction { Encipher, Decipher };

// The file scheme: CBC whose vector is the encryption of a zero block; a final partial block is
// combined with the encryption of the last chaining block, so the output keeps the input's length.
void sameLengthCbc(Botan::BlockCipher &cipher, Direction direction, QByteArray &data)
{
    const size_t bs = cipher.block_size();
    std::vector<uint8_t> cv(bs, 0);
    cipher.encrypt(cv.data());
    std::vector<uint8_t> block(bs);
    auto *p = reinterpret_cast<uint8_t *>(data.data());
    const size_t size = size_t(data.size());
    // With 16-byte blocks, 35 bytes make two full blocks and a rest of 3 for the tail step. Empty
    // data runs through neither step.
    const size_t full = size / bs;
    for (size_t i = 0; i < full; ++i, p += bs) {
        if (direction == Direction::Encipher) {
            for (size_t k = 0; k < bs; ++k)
                p[k] ^= cv[k];
            cipher.encrypt(p);
            std::copy(p, p + bs, cv.begin());
        } else {
            // Decrypting in place destroys the enciphered block, which the next block needs as its
            // chaining value, so it is saved first and swapped into cv afterwards.
            std::copy(p, p + bs, block.begin());
            cipher.decrypt(p);
            for (size_t k = 0; k < bs; ++k)
                p[k] ^= cv[k];
            cv.swap(block);
        }
    }
    // cv holds the last enciphered block in both directions, or the start vector when the data is
    // shorter than one block. The tail is a plain XOR with its encryption, so the same step both
    // enciphers and deciphers.
    if (const size_t rest = size % bs) {
        cipher.encrypt(cv.data());
        for (size_t k = 0; k < rest; ++k)
            p[k] ^= cv[k];
    }
    Botan::secure_scrub_memory(cv.data(), cv.size());
    Botan::secure_scrub_memory(block.data(), block.size());
}

enum class KeyChoice { Installation, Second };

// Transforms the data in place. Missing keys and exceptions from Botan both come back as false,
// and the callers then leave the file on disk as it was.
bool transformBytes(QByteArray &data, Direction direction, KeyChoice keyChoice)
{
    const auto keys = cipherkeys::keys();
    if (!keys)
        return false;
    try {
        std::unique_ptr<Botan::BlockCipher> cipher;
        if (keyChoice == KeyChoice::Installation) {
            cipher = Botan::BlockCipher::create_or_throw("AES-256");
            cipher->set_key(keys->file);
        } else {
            // The older version's 40-bit key, padded with zeros to the cipher's smallest key.
            Botan::secure_vector<uint8_t> key(16, 0);
            std::copy_n(keys->second.begin(), kLegacyKeyBytes, key.begin());
            cipher = Botan::BlockCipher::create_or_throw("AES-128");
            cipher->set_key(key);
        }
        sameLengthCbc(*cipher, direction, data);
        cipher->clear(); // wipes the key schedule
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// "<name>_ENC00001": the first counter whose file does not exist yet, created exclusively so two
// passes never share one. -1 when none could be created.
int createTempFile(const QString &path, const char *kind, unsigned permissions, QByteArray &tempName)
{
    // A new attempt starts again at counter 1, without a pause, and ten attempts are made before
    // giving up.
    for (int attempt = 0; attempt < kChecksumOpenAttempts; ++attempt) {
        for (int counter = 1; counter <= 99999; ++counter) {
            const QString candidate = QStringLiteral("%1_%2%3").arg(path, QLatin1String(kind)).arg(counter, 5, 10, QLatin1Char('0'));
            const QByteArray native = QFile::encodeName(candidate);
            struct stat st {};
            // lstat does not follow links, so a link whose target is missing also counts as a name
            // in use.
            if (::lstat(native.constData(), &st) == 0)
                continue;
            // If another process takes the name between the check above and this call, O_EXCL
            // makes the call fail with EEXIST and the loop moves on to the next counter.
            const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions & 0777);
            if (fd >= 0) {
                ::fchmod(fd, permissions & 0777); // not narrowed by the umask
                tempName = native;
                return fd;
            }
            if (errno != EEXIST)
                break; // folder not writable and the like: the next attempt starts again
        }
    }
    return -1;
}

// Writes the bytes beside the file and renames them into its place. The caller holds the file's lock.
int replaceFile(const QString &path, const char *kind, unsigned permissions, const QByteArray &bytes)
{
    QByteArray tempName;
    const int fd = createTempFile(path, kind, permissions, tempName);
    if (fd < 0)
        return DateiCodeNichtGeoeffnet;
    // The data must reach the disk before the rename, or a crash could leave the final name
    // pointing to incomplete content. A failed write skips the fsync.
    const bool written = writeAllTo(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    // Some file systems report a write error only when closing, so this result counts as well.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(tempName.constData());
        return DateiCodeKeinErgebnis;
    }
    // The temporary file lies in the same folder and thus normally on the same file system, where
    // rename swaps the name in one step: whoever opens the path gets the old content or the new,
    // not a mixture.
    if (::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(tempName.constData());
        return DateiCodeErsetzenFehlgeschlagen;
    }
    return DateiCodeErledigt;
}

bool isFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

// Enciphers or deciphers a file in place, keeping its permission bits. The lock object lives until
// the return and so covers both the reading and the rename. A missing key or a cipher failure
// gives the same code as a file that could not be opened.
int filePass(const QString &path, Direction direction, KeyChoice keyChoice)
{
    if (!isFile(path))
        return DateiCodeNichtVorhanden;
    LockedFile file;
    if (!file.open(path, LockedFile::Access::Read, LockedFile::Lock::Exclusive, kChecksumOpenAttempts))
        return DateiCodeNichtGeoeffnet;
    QByteArray data;
    if (!file.readAll(data))
        return DateiCodeKeinErgebnis;
    if (!transformBytes(data, direction, keyChoice))
        return DateiCodeNichtGeoeffnet;
    const int rc = replaceFile(path, direction == Direction::Encipher ? "ENC" : "DEC", file.permissions(), data);
    // After a decipher pass this buffer holds the plain content, so it is overwritten before its
    // memory is released.
    data.fill('\0');
    return rc;
}

QByteArray toBytes(const Botan::secure_vector<uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size()));
}

} // namespace

// The result is the Base64 form of format byte, 12-byte nonce, enciphered UTF-8 and 16-byte tag. A
// text of 5 bytes gives 1 + 12 + 5 + 16 = 34 bytes, hence 48 characters. An empty text stays
// empty, so an empty result for a non-empty text means failure.
QString TextVerschluesseln(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const auto keys = cipherkeys::keys();
    if (!keys)
        return QString();
    try {
        auto mode = Botan::Cipher_Mode::create_or_throw("AES-256/GCM", Botan::ENCRYPTION);
        mode->set_key(keys->text);
        Botan::System_RNG rng;
        // GCM must not use a nonce twice with the same key, so a fresh one is drawn for each call.
        // The same text therefore gives different results, and enciphered texts cannot be compared
        // for equality.
        const auto nonce = rng.random_vec(kNonceSize);
        const QByteArray utf8 = text.toUtf8();
        Botan::secure_vector<uint8_t> buffer(utf8.begin(), utf8.end());
        mode->start(nonce);
        // Enciphers the buffer in place and appends the tag.
        mode->finish(buffer);
        Botan::secure_vector<uint8_t> out;
        out.reserve(1 + nonce.size() + buffer.size());
        out.push_back(kTextFormat);
        out.insert(out.end(), nonce.begin(), nonce.end());
        out.insert(out.end(), buffer.begin(), buffer.end());
        return QString::fromStdString(Botan::base64_encode(out));
    } catch (const std::exception &) {
        return QString();
    }
}

// Surrounding white space is tolerated. An empty result can mean an empty text, missing keys or
// input that could not be deciphered; the caller cannot tell these apart.
QString TextEntschluesseln(const QString &encrypted)
{
    const std::string base64 = encrypted.trimmed().toStdString();
    if (base64.empty())
        return QString();
    const auto keys = cipherkeys::keys();
    if (!keys)
        return QString();
    try {
        const auto raw = Botan::base64_decode(base64);
        // The shortest valid input has 1 + 12 + 16 = 29 bytes, which is an enciphered empty text.
        // This check also keeps the offsets below within the data.
        if (raw.size() < 1 + kNonceSize + kTagSize || raw[0] != kTextFormat)
            return QString();
        auto mode = Botan::Cipher_Mode::create_or_throw("AES-256/GCM", Botan::DECRYPTION);
        mode->set_key(keys->text);
        // Bytes 1 to 12 are the nonce; the enciphered text with its tag begins at byte 13.
        mode->start(raw.data() + 1, kNonceSize);
        Botan::secure_vector<uint8_t> buffer(raw.begin() + 1 + kNonceSize, raw.end());
        mode->finish(buffer); // throws when the text was altered or made with another key
        return QString::fromUtf8(toBytes(buffer));
    } catch (const std::exception &) {
        return QString();
    }
}

// Returns the deciphered bytes as they are, as many as the Base64 text decodes to; no character
// set is applied here.
QByteArray AnsiTextEntschluesselnMitZweitemSchluessel(const QByteArray &encrypted)
{
    const auto keys = cipherkeys::keys();
    if (!keys || encrypted.trimmed().isEmpty())
        return QByteArray();
    try {
        auto raw = Botan::base64_decode(encrypted.trimmed().toStdString());
        // Blowfish, 8-bit cipher feedback, vector = the encryption of a zero block.
        auto cipher = Botan::BlockCipher::create_or_throw("Blowfish");
        cipher->set_key(keys->second.data(), kLegacyKeyBytes);
        // The vector must be computed with the same 5 key bytes as the text itself, so a bare
        // cipher is set up for it before the feedback mode.
        std::vector<uint8_t> iv(cipher->block_size(), 0);
        cipher->encrypt(iv.data());
        cipher->clear();
        auto mode = Botan::Cipher_Mode::create_or_throw("Blowfish/CFB(8)", Botan::DECRYPTION);
        mode->set_key(keys->second.data(), kLegacyKeyBytes);
        mode->start(iv);
        mode->finish(raw);
        return toBytes(raw);
    } catch (const std::exception &) {
        return QByteArray();
    }
}

int DateiVerschluesseln(const QString &path) { return filePass(path, Direction::Encipher, KeyChoice::Installation); }

int DateiEntschluesseln(const QString &path) { return filePass(path, Direction::Decipher, KeyChoice::Installation); }

// Writes the deciphered bytes back to the path; they are not enciphered again with the
// installation's key.
int DateiEntschluesselnMitZweitemSchluessel(const QString &path)
{
    return filePass(path, Direction::Decipher, KeyChoice::Second);
}

// Returns 2 when the first line equals the header, ignoring case and surrounding white space, 1
// when it differs, which readSettingsFile takes as enciphered, and 255 when the file is missing,
// empty or unreadable.
int PruefeDateiVerschluesselt(const QString &path, const QString &header)
{
    if (!isFile(path))
        return 255;
    LockedFile file;
    if (!file.open(path, LockedFile::Access::Read, LockedFile::Lock::Shared, kChecksumOpenAttempts))
        return 255;
    QByteArray content;
    if (!file.readAll(content) || content.isEmpty())
        return 255;
    // Without a line break the whole content is the first line. The carriage return of a Windows
    // line ending falls away with the trimming below.
    const qsizetype end = content.indexOf('\n');
    QByteArray firstLine = end < 0 ? content : content.left(end);
    if (firstLine.startsWith("\xEF\xBB\xBF"))
        firstLine.remove(0, 3);
    const QString line = QString::fromUtf8(firstLine).trimmed();
    return line.compare(header.trimmed(), Qt::CaseInsensitive) == 0 ? 2 : 1;
}

// Deciphers in memory and leaves the file on disk unchanged. plain is filled only on
// DateiCodeErledigt and is otherwise empty.
int readDecipheredFile(const QString &path, QByteArray &plain)
{
    plain.clear();
    if (!isFile(path))
        return DateiCodeNichtVorhanden;
    LockedFile file;
    if (!file.open(path, LockedFile::Access::Read, LockedFile::Lock::Shared, kChecksumOpenAttempts))
        return DateiCodeNichtGeoeffnet;
    QByteArray data;
    if (!file.readAll(data))
        return DateiCodeKeinErgebnis;
    if (!transformBytes(data, Direction::Decipher, KeyChoice::Installation))
        return DateiCodeNichtGeoeffnet;
    plain = data;
    return DateiCodeErledigt;
}

int writeEncipheredFile(const QString &path, const QByteArray &plain)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return DateiCodeNichtGeoeffnet;
    // The lock keeps a reader from seeing the file while it is being replaced.
    LockedFile file;
    // Must be asked before the open, which creates a missing file and would make it look as if it
    // had existed.
    const bool existed = info.exists();
    if (!file.open(path, LockedFile::Access::CreateReadWrite, LockedFile::Lock::Exclusive, kChecksumOpenAttempts))
        return DateiCodeNichtGeoeffnet;
    QByteArray data = plain;
    if (!transformBytes(data, Direction::Encipher, KeyChoice::Installation))
        return DateiCodeNichtGeoeffnet;
    // An existing file keeps its permission bits; a new one can be read and written by its owner
    // only.
    const int rc = replaceFile(path, "ENC", existed ? file.permissions() : 0600u, data);
    if (rc != DateiCodeErledigt && !existed)
        ::unlink(QFile::encodeName(path).constData()); // the empty file made for the lock
    data.fill('\0');
    return rc;
}

int readSettingsFile(const QString &path, const QString &header, QByteArray &plain)
{
    plain.clear();
    // An empty file counts as settings without content. Without this check the 255 for empty files
    // would end as DateiCodeNichtGeoeffnet below.
    if (isFile(path) && QFileInfo(path).size() == 0)
        return DateiCodeErledigt;
    switch (PruefeDateiVerschluesselt(path, header)) {
    case 1: return readDecipheredFile(path, plain);
    case 2: {
        // The file is plain already, so its bytes are returned unchanged, header line included.
        LockedFile file;
        if (!file.open(path, LockedFile::Access::Read, LockedFile::Lock::Shared, kChecksumOpenAttempts))
            return DateiCodeNichtGeoeffnet;
        return file.readAll(plain) ? DateiCodeErledigt : DateiCodeKeinErgebnis;
    }
    // 255 stands for both a missing and an unreadable file, so the file is looked up again to
    // choose the code.
    default: return isFile(path) ? DateiCodeNichtGeoeffnet : DateiCodeNichtVorhanden;
    }
}
