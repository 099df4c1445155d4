#include "CipherKeyFile.h"

#include "platform/core/LockedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <botan/hex.h>
#include <botan/system_rng.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kSecondKeySize = 16;

QMutex keyMutex;
QString keyFilePath;
// The cache is made on first use, after Botan's pool of secure memory: so it is freed before
// that pool goes at the end of the process.
std::shared_ptr<const CipherKeys> &cachedKeysSlot()
{
    static std::shared_ptr<const CipherKeys> slot = (Botan::secure_vector<std::uint8_t>(1), std::shared_ptr<const CipherKeys>());
    return slot;
}

QString defaultKeyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Ferolt/Ferolt.key");
}

// "Name=hex" lines; false when a key is missing or malformed.
bool parseKeys(const QByteArray &content, CipherKeys &keys)
{
    for (const QByteArray &rawLine : content.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        const int eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray name = line.left(eq).trimmed();
        const std::string hex = line.mid(eq + 1).trimmed().toStdString();
        Botan::secure_vector<uint8_t> value;
        try {
            value = Botan::hex_decode_locked(hex);
        } catch (const std::exception &) {
            return false;
        }
        if (name == "Text")
            keys.text = std::move(value);
        else if (name == "File")
            keys.file = std::move(value);
        else if (name == "Second")
            keys.second = std::move(value);
    }
    return keys.text.size() == kKeySize && keys.file.size() == kKeySize && keys.second.size() >= 5;
}

std::shared_ptr<const CipherKeys> readKeyFile(const QString &path)
{
    LockedFile file;
    if (!file.open(path, LockedFile::Access::Read, LockedFile::Lock::Shared, 10))
        return nullptr;
    // The keys are for this user only; a copy that lost its protection gets it back.
    if (file.permissions() & 077)
        ::fchmod(file.handle(), 0600);
    QByteArray content;
    if (!file.readAll(content))
        return nullptr;
    auto keys = std::make_shared<CipherKeys>();
    const bool ok = parseKeys(content, *keys);
    content.fill('\0');
    return ok ? keys : nullptr;
}

// Makes new keys and stores them, unless another process stored its own first: the file appears
// complete under its name or not at all (written aside, then hard-linked into place).
bool createKeyFile(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    Botan::System_RNG rng;
    const auto text = rng.random_vec(kKeySize);
    const auto file = rng.random_vec(kKeySize);
    const auto second = rng.random_vec(kSecondKeySize);
    std::string content = "Text=" + Botan::hex_encode(text) + "\nFile=" + Botan::hex_encode(file) + "\nSecond="
        + Botan::hex_encode(second) + "\n";

    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".new%1").arg(::getpid()));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        ok = writeAllTo(fd, content.data(), qint64(content.size())) && ::fsync(fd) == 0;
        ::close(fd);
    }
    std::fill(content.begin(), content.end(), '\0');
    if (ok)
        ok = ::link(temp.constData(), QFile::encodeName(path).constData()) == 0 || errno == EEXIST;
    ::unlink(temp.constData());
    return ok;
}

} // namespace

namespace cipherkeys {

void useInstallationKeys(const QString &iniFolder)
{
    const QString path = iniFolder + QStringLiteral("Ferolt.key");
    if (keyFile() != path)
        setKeyFile(path);
}

void setKeyFile(const QString &path)
{
    QMutexLocker lock(&keyMutex);
    keyFilePath = path;
    cachedKeysSlot().reset();
}

QString keyFile()
{
    QMutexLocker lock(&keyMutex);
    return keyFilePath.isEmpty() ? defaultKeyFile() : keyFilePath;
}

std::shared_ptr<const CipherKeys> keys()
{
    QMutexLocker lock(&keyMutex);
    if (cachedKeysSlot())
        return cachedKeysSlot();
    const QString path = keyFilePath.isEmpty() ? defaultKeyFile() : keyFilePath;
    if (!QFileInfo::exists(path) && !createKeyFile(path)) {
        qWarning("Die Schlüsseldatei %s kann nicht angelegt werden.", qPrintable(path));
        return nullptr;
    }
    cachedKeysSlot() = readKeyFile(path);
    if (!cachedKeysSlot())
        qWarning("Die Schlüsseldatei %s kann nicht gelesen werden.", qPrintable(path));
    return cachedKeysSlot();
}

} // namespace cipherkeys
