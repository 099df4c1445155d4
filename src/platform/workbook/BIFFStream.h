#pragma once

#include "XLSCrypto.h"

#include <QByteArray>
#include <array>

namespace xls {

class TCFileStream;

// A growable in-memory byte stream with little-endian helpers; holds one record's data.
class TEasyStream
{
public:
    qint64 Size() const { return FData.size(); }
    qint64 Position() const { return FPosition; }
    void SetPosition(qint64 position) { FPosition = qBound<qint64>(0, position, FData.size()); }
    void SetSize(qint64 size);
    qint64 ReadableSize() const { return FData.size() - FPosition; }
    const QByteArray &Data() const { return FData; }
    void Clear();

    bool ReadByte(quint8 &value);
    bool ReadWord(quint16 &value);
    bool ReadDWord(quint32 &value);
    bool ReadInt(qint32 &value);
    bool ReadBytes(char *buffer, qint64 size);
    bool ReadString(QByteArray &s, qint64 size);
    void SkipBytes(qint64 size) { FPosition += size; }

    qint64 WriteByte(quint8 value);
    qint64 WriteWord(quint16 value);
    qint64 WriteDWord(quint32 value);
    qint64 WriteBytes(const char *buffer, qint64 size);
    qint64 WriteBytes(const QByteArray &bytes) { return WriteBytes(bytes.constData(), bytes.size()); }

private:
    QByteArray FData;
    qint64 FPosition = 0;
};

struct TBIFFRecord
{
    quint16 RecNum = 0;
    TEasyStream FDataStream;
    qint64 Size() const { return FDataStream.Size(); }
};

// Records between the record buffer and a container stream in blocks of 1024 bytes, plain or
// RC4-enciphered block by block. One object reads or writes, never both.
class TBIFFStream
{
public:
    static constexpr quint16 BOUNDSHEET = 133;
    static constexpr quint16 FILEPASS = 47;
    // The format's limit of data bytes in one record.
    static constexpr int MaxRecordData = 8224;

    explicit TBIFFStream(TCFileStream *stream);
    // Records whose data the format never enciphers.
    static bool RecordStaysPlain(quint16 type);

    qint64 Size() const;
    qint64 Position() const;
    TBIFFRecord &BIFFRecord() { return FBIFFRecord; }

    void SetBIFF8Encryption(const TMD5Digest &digest);
    void SetBIFF8EncryptionForWrite(const TMD5Digest &digest);
    bool ReadBIFFRecord();
    void WriteBIFFRecord();
    void WriteBIFFRecordFinal();
    void Reset();

private:
    bool loadBlock();
    bool takeBytes(char *target, qint64 count, bool data);
    void putBytes(const char *source, qint64 count, bool keepPlain);
    void writeBlock(int size);

    TCFileStream *FCFileStream;
    TBIFFRecord FBIFFRecord;
    bool FBIFF8Encryption = false;
    TMD5Digest FBIFF8Digest{};
    std::array<quint8, kCipherBlockSize> FRawBlock{};
    std::array<quint8, kCipherBlockSize> FCryptBlock{};
    std::array<quint8, kCipherBlockSize> FMaskBlock{};
    qint64 FBlockNum = -1;
    int FOffsetInBlock = 0;
    int FBlockFill = 0;
    bool FBlockInProcess = false;
};

} // namespace xls
