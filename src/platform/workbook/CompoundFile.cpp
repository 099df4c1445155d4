/*
 * Holds a compound file as a tree of storages and streams in memory and moves it to and from disk
 * or a caller's stream. TCFile owns the root, storages own their children, and items point back to
 * TCFile to report changes. Loading parses a complete image into a fresh tree; committing builds
 * the complete image again, so content reaches the disk only on the root's commit or in the
 * destructor. Pointers handed out by the tree are valid only while the TCFile lives. Names are
 * stored in the ANSI code page but checked and compared as wide text.
 */
#include "CompoundFile.h"

#include "CompoundFileFormat.h"
#include "XLSText.h"

#include <QFile>
#include <QIODevice>
#include <QtEndian>
#include <sys/file.h>

namespace xls {

namespace {
QString messageOf(TCFileErrorCode code)
{
    switch (code) {
    case ECFILE_CREATE_DOCFILE: return QStringLiteral("Can not create a file");
    case ECFILE_CREATE_STREAM: return QStringLiteral("Can not create a stream");
    case ECFILE_CREATE_STORAGE: return QStringLiteral("Can not create a storage");
    case ECFILE_OPEN_DOCFILE: return QStringLiteral("Can not open a file (probably it is already opened or does not exist)");
    case ECFILE_OPEN_STREAM: return QStringLiteral("Can not open a stream");
    case ECFILE_OPEN_STORAGE: return QStringLiteral("Can not open a storage");
    case ECFILE_STREAM_SETPOSITION: return QStringLiteral("Can not set stream position");
    case ECFILE_COMMIT_STORAGE: return QStringLiteral("Can not commit a storage");
    }
    return QString();
}

constexpr int kChunk = 100000;
// The Windows path limit the container was used with.
constexpr int kMaxPathChars = 259;
// Directory entry names hold at most 31 characters.
constexpr int kMaxElementChars = 31;

// Fails at once instead of waiting when the lock is held elsewhere. The lock lasts as long as the
// file stays open, and binds only programs that also use flock.
bool lockExclusive(QFile &file) { return ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0; }
} // namespace

ECFileError::ECFileError(TCFileErrorCode code) : FeroltException(messageOf(code), Deferred{}), FErrorCode(code)
{
    // Run in this body, where a virtual call such as className() already resolves to this class.
    record();
}

TCFileStream::TCFileStream(TCFile *file, const QByteArray &name, bool writable)
    : TCFileItem(file, name), FWritable(writable)
{
}

// Returns fewer bytes at the end: 5 asked at position 8 of 10 give 2, then 0.
qint32 TCFileStream::Read(char *buffer, qint32 count)
{
    if (!buffer || count <= 0 || FPosition >= FData.size())
        return 0;
    const qint32 n = qMin<qint32>(count, qint32(FData.size()) - FPosition);
    memcpy(buffer, FData.constData() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

qint32 TCFileStream::Write(const char *buffer, qint32 count)
{
    if (!FWritable || !buffer || count <= 0)
        return 0;
    // Sizes and positions are qint32, so a write ending past 0x7FFFFFFF is refused as a whole.
    if (qint64(FPosition) + count > 0x7FFFFFFF)
        return 0;
    const qint64 end = qint64(FPosition) + count;
    if (FFile)
        FFile->MarkChanged();
    // Doubling the room spares a copy for each small write: ending at 1001 with capacity 1000
    // reserves 2000.
    if (end > FData.capacity())
        FData.reserve(qMax<qint64>(end, qMin<qint64>(qint64(FData.capacity()) * 2, 0x7FFFFFFF)));
    if (FPosition == FData.size())
        FData.append(buffer, count); // the usual case: appending at the end
    else {
        // A position beyond the end leaves a gap, which is filled with zeros: 5 bytes written at
        // 15 after 10 bytes of data make 20, with 10 to 14 zero.
        if (end > FData.size())
            FData.resize(end, '\0');
        memcpy(FData.data() + FPosition, buffer, size_t(count));
    }
    FPosition += count;
    return count;
}

// A target below 0 or above 0x7FFFFFFF leaves the position alone, which SetPosition detects by
// comparing the result. Positions past the end are accepted.
qint32 TCFileStream::Seek(qint32 offset, int origin)
{
    qint64 base = origin == 1 ? FPosition : (origin == 2 ? FData.size() : 0);
    const qint64 target = base + offset;
    if (target >= 0 && target <= 0x7FFFFFFF)
        FPosition = qint32(target);
    return FPosition;
}

void TCFileStream::SetPosition(qint32 position)
{
    if (Seek(position, 0) != position)
        throw ECFileError(ECFILE_STREAM_SETPOSITION);
}

void TCFileStream::SetData(const QByteArray &data)
{
    FData = data;
    if (FFile)
        FFile->MarkChanged();
}

bool TCFileStream::WriteByte(quint8 value) { return Write(reinterpret_cast<const char *>(&value), 1) == 1; }

bool TCFileStream::WriteWord(quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    return Write(reinterpret_cast<const char *>(&le), 2) == 2;
}

bool TCFileStream::WriteDWord(quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    return Write(reinterpret_cast<const char *>(&le), 4) == 4;
}

bool TCFileStream::WriteBytes(const char *buffer, qint32 size)
{
    if (!buffer)
        return false;
    return Write(buffer, size) == size;
}

// On a short read the value stays untouched, but a single remaining byte has been consumed.
bool TCFileStream::ReadWord(quint16 *value)
{
    if (!value)
        return false;
    uchar b[2];
    if (Read(reinterpret_cast<char *>(b), 2) != 2)
        return false;
    *value = qFromLittleEndian<quint16>(b);
    return true;
}

bool TCFileStream::ReadDWord(quint32 *value)
{
    if (!value)
        return false;
    uchar b[4];
    if (Read(reinterpret_cast<char *>(b), 4) != 4)
        return false;
    *value = qFromLittleEndian<quint32>(b);
    return true;
}

bool TCFileStream::ReadBytes(char *buffer, qint32 size)
{
    if (!buffer)
        return false;
    return Read(buffer, size) > 0;
}

TCFileStorage::TCFileStorage(TCFile *file, const QByteArray &name, bool writable)
    : TCFileItem(file, name), FWritable(writable)
{
}

TCFileItem *TCFileStorage::GetItem(int index) const
{
    if (index < 0 || index >= int(FItems.size()))
        return nullptr;
    return FItems[size_t(index)].get();
}

// Called before the item is created, so a refused name leaves the storage as it was. The length
// limit counts characters after conversion, not bytes, and the caller's code tells storage and
// stream failures apart.
void TCFileStorage::checkNewName(const QByteArray &name, TCFileErrorCode failure) const
{
    const QString wide = CodePageToWide(name, SystemAnsiCodePage());
    if (!FWritable || wide.isEmpty() || wide.size() > kMaxElementChars)
        throw ECFileError(failure);
    for (QChar c : wide)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('!'))
            throw ECFileError(failure);
    for (const auto &item : FItems)
        if (CompareCompoundNames(CodePageToWide(item->Name(), SystemAnsiCodePage()), wide) == 0)
            throw ECFileError(failure);
}

TCFileStorage *TCFileStorage::AddNewStorage(const QByteArray &name)
{
    checkNewName(name, ECFILE_CREATE_STORAGE);
    auto storage = std::make_unique<TCFileStorage>(FFile, name, true);
    // The storage keeps ownership; the raw pointer stays valid as FItems grows, since only the
    // unique_ptr moves.
    TCFileStorage *raw = storage.get();
    FItems.push_back(std::move(storage));
    if (FFile)
        FFile->MarkChanged();
    return raw;
}

TCFileStream *TCFileStorage::AddNewStream(const QByteArray &name)
{
    checkNewName(name, ECFILE_CREATE_STREAM);
    auto stream = std::make_unique<TCFileStream>(FFile, name, true);
    TCFileStream *raw = stream.get();
    FItems.push_back(std::move(stream));
    if (FFile)
        FFile->MarkChanged();
    return raw;
}

TCFileItem *TCFileStorage::FindItem(const QByteArray &name) const
{
    const QString wanted = CodePageToWide(name, SystemAnsiCodePage()).toUpper();
    for (const auto &item : FItems)
        if (CodePageToWide(item->Name(), SystemAnsiCodePage()).toUpper() == wanted)
            return item.get();
    return nullptr;
}

void TCFileStorage::Commit()
{
    // Sub-storages live in the one image; committing the root writes everything.
    if (FFile && FFile->Root() == this)
        FFile->CommitRoot();
}

TCFile::TCFile() : FRoot(std::make_unique<TCFileStorage>(this, QByteArray("Root Entry"), false)) {}

// Delegating to TCFile() completes the object before this body runs, so a throw from here still
// runs the destructor.
TCFile::TCFile(TCFileCreateMode mode, const QString &fileName) : TCFile()
{
    FName = fileName.left(kMaxPathChars);
    switch (mode) {
    case cfCreateNew: {
        FWritable = true;
        FRoot = std::make_unique<TCFileStorage>(this, QByteArray("Root Entry"), true);
        // Emptied only once the lock is ours, and kept only then (the destructor writes to a kept
        // file): a refused create leaves another holder's workbook whole.
        auto datei = std::make_unique<QFile>(FName);
        if (FName.isEmpty() || !datei->open(QIODevice::ReadWrite) || !lockExclusive(*datei) || !datei->resize(0))
            throw ECFileError(ECFILE_CREATE_DOCFILE);
        FDiskFile = std::move(datei);
        break;
    }
    case cfCreateFromFile: {
        FDiskFile = std::make_unique<QFile>(FName);
        // The file stays open to hold the lock. FWritable stays false, so neither commit nor
        // destructor writes to it.
        if (FName.isEmpty() || !FDiskFile->open(QIODevice::ReadOnly) || !lockExclusive(*FDiskFile))
            throw ECFileError(ECFILE_OPEN_DOCFILE);
        loadImage(FDiskFile->readAll());
        break;
    }
    case cfCreateNewInMemory:
        FIsMemory = true;
        FWritable = true;
        FRoot = std::make_unique<TCFileStorage>(this, QByteArray("Root Entry"), true);
        break;
    }
}

std::unique_ptr<TCFile> TCFile::CreateFromStream(QIODevice &source)
{
    std::unique_ptr<TCFile> file(new TCFile());
    // Must be set first: ReadLockBytesFromStream returns without reading otherwise.
    file->FIsMemory = true;
    file->ReadLockBytesFromStream(source);
    try {
        // FWritable stays false, so saving this container later returns the bytes read, not a
        // rebuilt image.
        file->loadImage(file->FLockBytes);
    } catch (const ECFileError &) {
        throw ECFileError(ECFILE_CREATE_DOCFILE);
    }
    return file;
}

TCFile::~TCFile()
{
    // FChanged starts true, so a new disk container is written here even if nothing was added or
    // committed.
    if (FWritable && FDiskFile && FChanged) {
        try {
            CommitRoot();
        } catch (...) {
            // A destructor must not throw; a failed final write was already reported by Commit.
        }
    }
    FRoot.reset();
}

void TCFile::loadImage(const QByteArray &image)
{
    FRoot = std::make_unique<TCFileStorage>(this, QByteArray("Root Entry"), false);
    ParseCompoundImage(image, this, *FRoot);
}

void TCFile::ReadLockBytesFromStream(QIODevice &source)
{
    if (!FIsMemory)
        return;
    FLockBytes.clear();
    source.seek(0);
    QByteArray chunk;
    while (!(chunk = source.read(kChunk)).isEmpty())
        FLockBytes.append(chunk);
}

QByteArray TCFile::BuildImage() const { return BuildCompoundImage(*FRoot); }

void TCFile::CommitRoot()
{
    if (!FWritable)
        return;
    // Built before the file is touched, so a failure while building leaves the disk content alone.
    const QByteArray image = BuildImage();
    // Cleared before the write: after a failed write the destructor tries again only if something
    // changed since.
    FChanged = false;
    if (FIsMemory) {
        FLockBytes = image;
        return;
    }
    if (!FDiskFile || !FDiskFile->seek(0) || !FDiskFile->resize(0) || FDiskFile->write(image) != image.size() ||
        !FDiskFile->flush())
        throw ECFileError(ECFILE_COMMIT_STORAGE);
}

void TCFile::SaveLockBytesToStream(QIODevice &target)
{
    if (!FIsMemory)
        return;
    // Brings FLockBytes up to date with a writable tree; 250000 bytes then go out as 100000,
    // 100000 and 50000.
    FRoot->Commit();
    for (qsizetype offset = 0; offset < FLockBytes.size(); offset += kChunk)
        target.write(FLockBytes.constData() + offset, qMin<qsizetype>(kChunk, FLockBytes.size() - offset));
}

} // namespace xls
