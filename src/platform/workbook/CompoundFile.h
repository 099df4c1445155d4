#pragma once

#include "platform/core/FeroltException.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QFile;
class QIODevice;

// Compound file container (the Compound File Binary format): a tree of storages and streams.
// The whole container lives in memory; a container created on disk is written out when the root
// is committed and when the file object goes away.
namespace xls {

enum TCFileErrorCode {
    ECFILE_CREATE_DOCFILE,
    ECFILE_CREATE_STREAM,
    ECFILE_CREATE_STORAGE,
    ECFILE_OPEN_DOCFILE,
    ECFILE_OPEN_STREAM,
    ECFILE_OPEN_STORAGE,
    ECFILE_STREAM_SETPOSITION,
    ECFILE_COMMIT_STORAGE,
};

class ECFileError : public FeroltException
{
public:
    explicit ECFileError(TCFileErrorCode code);
    TCFileErrorCode ErrorCode() const { return FErrorCode; }
    QString className() const override { return QStringLiteral("ECFileError"); }

private:
    TCFileErrorCode FErrorCode;
};

class TCFile;

class TCFileItem
{
public:
    virtual ~TCFileItem() = default;
    // The element's name in the system ANSI code page.
    const QByteArray &Name() const { return FName; }
    virtual bool IsStorage() const = 0;

protected:
    TCFileItem(TCFile *file, const QByteArray &name) : FFile(file), FName(name) {}
    TCFile *FFile;
    QByteArray FName;
};

class TCFileStream : public TCFileItem
{
public:
    TCFileStream(TCFile *file, const QByteArray &name, bool writable);
    bool IsStorage() const override { return false; }

    qint32 Read(char *buffer, qint32 count);
    qint32 Write(const char *buffer, qint32 count);
    // Origin 0 from the start, 1 from the current position, 2 from the end.
    qint32 Seek(qint32 offset, int origin);
    qint32 Size() const { return qint32(FData.size()); }
    qint32 Position() const { return FPosition; }
    void SetPosition(qint32 position);

    bool WriteByte(quint8 value);
    bool WriteWord(quint16 value);
    bool WriteDWord(quint32 value);
    bool WriteBytes(const char *buffer, qint32 size);
    bool ReadWord(quint16 *value);
    bool ReadDWord(quint32 *value);
    // True when at least one byte was read: a short read at the end counts as success.
    bool ReadBytes(char *buffer, qint32 size);

    const QByteArray &Data() const { return FData; }
    void SetData(const QByteArray &data);
    // Room for a stream of the expected size, so that writing does not copy it while it grows.
    void Reserve(qint32 size) { FData.reserve(size); }

private:
    QByteArray FData;
    qint32 FPosition = 0;
    bool FWritable;
};

class TCFileStorage : public TCFileItem
{
public:
    TCFileStorage(TCFile *file, const QByteArray &name, bool writable);
    bool IsStorage() const override { return true; }

    int Count() const { return int(FItems.size()); }
    TCFileItem *GetItem(int index) const;
    TCFileItem *Item(int index) const { return GetItem(index); }
    TCFileStorage *AddNewStorage(const QByteArray &name);
    TCFileStream *AddNewStream(const QByteArray &name);
    // Direct children only; letter case does not count.
    TCFileItem *FindItem(const QByteArray &name) const;
    void Commit();

    // Used by the container reader.
    void AppendLoaded(std::unique_ptr<TCFileItem> item) { FItems.push_back(std::move(item)); }

private:
    void checkNewName(const QByteArray &name, TCFileErrorCode failure) const;
    std::vector<std::unique_ptr<TCFileItem>> FItems;
    bool FWritable;
};

enum TCFileCreateMode { cfCreateNew, cfCreateFromFile, cfCreateNewInMemory };

class TCFile
{
public:
    TCFile(TCFileCreateMode mode, const QString &fileName);
    // Opens a container read-only from the whole content of a caller's stream.
    static std::unique_ptr<TCFile> CreateFromStream(QIODevice &source);
    ~TCFile();
    TCFile(const TCFile &) = delete;
    TCFile &operator=(const TCFile &) = delete;

    TCFileStorage *Root() const { return FRoot.get(); }
    const QString &FileName() const { return FName; }
    // Copies the source into the memory image (memory containers only).
    void ReadLockBytesFromStream(QIODevice &source);
    // Writes the complete container image to the target (memory containers only).
    void SaveLockBytesToStream(QIODevice &target);

    // The container image of the current tree.
    QByteArray BuildImage() const;
    // Called by the root storage's commit: writes the image to disk or to the memory block.
    void CommitRoot();
    bool IsMemory() const { return FIsMemory; }
    // Streams and storages report changes, so that an unchanged container is not written again.
    void MarkChanged() { FChanged = true; }

private:
    TCFile();
    void loadImage(const QByteArray &image);

    QString FName;
    std::unique_ptr<TCFileStorage> FRoot;
    QByteArray FLockBytes;
    bool FIsMemory = false;
    bool FWritable = false;
    bool FChanged = true;
    std::unique_ptr<QFile> FDiskFile;
};

} // namespace xls
