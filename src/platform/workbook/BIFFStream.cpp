/*
 * Turns records into container bytes and back through a buffer of one 1024-byte block. Reading
 * goes from ReadBIFFRecord through takeBytes to loadBlock, writing from WriteBIFFRecord through
 * putBytes to writeBlock. Both paths share the block number, which feeds the cipher, and the
 * offset in the block, so records must be handled strictly in sequence. Record headers stay plain
 * even with encryption on; only data is enciphered, and not for all record types. Writing must end
 * with WriteBIFFRecordFinal, since a partly filled block otherwise stays in memory.
 */
#include "BIFFStream.h"

#include "CompoundFile.h"
#include "XLSError.h"

#include <QtEndian>
#include <cstring>

namespace xls {

void TEasyStream::SetSize(qint64 size)
{
    FData.resize(size, '\0');
    FPosition = qMin(FPosition, size);
}

void TEasyStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

// All or nothing: with too few bytes left it returns false and neither buffer nor position
// changes. The typed readers rest on this.
bool TEasyStream::ReadBytes(char *buffer, qint64 size)
{
    if (size < 0 || ReadableSize() < size)
        return false;
    memcpy(buffer, FData.constData() + FPosition, size_t(size));
    FPosition += size;
    return true;
}

bool TEasyStream::ReadByte(quint8 &value) { return ReadBytes(reinterpret_cast<char *>(&value), 1); }

bool TEasyStream::ReadWord(quint16 &value)
{
    uchar b[2];
    if (!ReadBytes(reinterpret_cast<char *>(b), 2))
        return false;
    value = qFromLittleEndian<quint16>(b);
    return true;
}

bool TEasyStream::ReadDWord(quint32 &value)
{
    uchar b[4];
    if (!ReadBytes(reinterpret_cast<char *>(b), 4))
        return false;
    value = qFromLittleEndian<quint32>(b);
    return true;
}

bool TEasyStream::ReadInt(qint32 &value)
{
    quint32 v;
    if (!ReadDWord(v))
        return false;
    value = qint32(v);
    return true;
}

bool TEasyStream::ReadString(QByteArray &s, qint64 size)
{
    if (size < 0 || ReadableSize() < size)
        return false;
    s = FData.mid(FPosition, size);
    FPosition += size;
    return true;
}

qint64 TEasyStream::WriteBytes(const char *buffer, qint64 size)
{
    if (size <= 0)
        return 0;
    // Writing overwrites from the position and grows the data only past its end: 4 bytes at
    // position 8 of 10 give 12.
    if (FPosition + size > FData.size())
        FData.resize(FPosition + size, '\0');
    memcpy(FData.data() + FPosition, buffer, size_t(size));
    FPosition += size;
    return size;
}

qint64 TEasyStream::WriteByte(quint8 value) { return WriteBytes(reinterpret_cast<const char *>(&value), 1); }

qint64 TEasyStream::WriteWord(quint16 value)
{
    uchar b[2];
    qToLittleEndian(value, b);
    return WriteBytes(reinterpret_cast<const char *>(b), 2);
}

qint64 TEasyStream::WriteDWord(quint32 value)
{
    uchar b[4];
    qToLittleEndian(value, b);
    return WriteBytes(reinterpret_cast<const char *>(b), 4);
}

TBIFFStream::TBIFFStream(TCFileStream *stream) : FCFileStream(stream) {}

qint64 TBIFFStream::Size() const { return FCFileStream->Size(); }
qint64 TBIFFStream::Position() const { return FCFileStream->Position(); }

void TBIFFStream::SetBIFF8Encryption(const TMD5Digest &digest)
{
    FBIFF8Digest = digest;
    FBIFF8Encryption = true;
    // The key arrives while a block is already loaded, which loadBlock did not decipher. Without
    // this step the rest of that block would be taken from an FCryptBlock that was never filled
    // for it.
    if (FBlockInProcess)
        CipherBlock(FRawBlock.data(), FCryptBlock.data(), quint32(FBlockNum), FBIFF8Digest);
}

void TBIFFStream::SetBIFF8EncryptionForWrite(const TMD5Digest &digest)
{
    FBIFF8Digest = digest;
    FBIFF8Encryption = true;
}

bool TBIFFStream::loadBlock()
{
    // Clearing first puts zeros behind a short last block; ReadBIFFRecord takes their record type
    // 0 as the end.
    FRawBlock.fill(0);
    const qint32 n = FCFileStream->Read(reinterpret_cast<char *>(FRawBlock.data()), kCipherBlockSize);
    if (n <= 0)
        return false;
    // FBlockNum starts at -1, so the first block is enciphered as number 0; reader and writer must
    // count alike.
    ++FBlockNum;
    FOffsetInBlock = 0;
    FBlockInProcess = true;
    if (FBIFF8Encryption)
        CipherBlock(FRawBlock.data(), FCryptBlock.data(), quint32(FBlockNum), FBIFF8Digest);
    return true;
}

// Copies across block borders: at offset 1020, 10 bytes are taken as 4 from this block and 6 from
// the next. It does not notice that no block was ever loaded, so ReadBIFFRecord loads the first
// one beforehand.
bool TBIFFStream::takeBytes(char *target, qint64 count, bool data)
{
    while (count > 0) {
        if (FOffsetInBlock >= kCipherBlockSize && !loadBlock())
            return false;
        const qint64 n = qMin<qint64>(count, kCipherBlockSize - FOffsetInBlock);
        // Both buffers hold the same block at the same offsets, so plain and enciphered parts can
        // alternate within one record.
        const quint8 *block = (data && FBIFF8Encryption) ? FCryptBlock.data() : FRawBlock.data();
        memcpy(target, block + FOffsetInBlock, size_t(n));
        FOffsetInBlock += int(n);
        target += n;
        count -= n;
    }
    return true;
}

bool TBIFFStream::ReadBIFFRecord()
{
    if ((!FBlockInProcess || FOffsetInBlock >= kCipherBlockSize) && !loadBlock())
        return false;
    uchar header[4];
    if (!takeBytes(reinterpret_cast<char *>(header), 2, false))
        return false;
    const quint16 type = qFromLittleEndian<quint16>(header);
    if (type == 0)
        return false;
    if (!takeBytes(reinterpret_cast<char *>(header + 2), 2, false))
        return false;
    const quint16 length = qFromLittleEndian<quint16>(header + 2);
    FBIFFRecord.RecNum = type;
    FBIFFRecord.FDataStream.Clear();
    FBIFFRecord.FDataStream.SetSize(length);
    if (length == 0)
        return true;
    QByteArray data(length, '\0');
    // The sheet's stream position was written plain, as the writer does.
    const int plain = RecordStaysPlain(type) ? length : ((type == BOUNDSHEET && length >= 4) ? 4 : 0);
    // A BOUNDSHEET of 20 bytes is read as 4 plain and 16 deciphered.
    if (!takeBytes(data.data(), plain, false) || !takeBytes(data.data() + plain, length - plain, true))
        return false;
    FBIFFRecord.FDataStream.WriteBytes(data);
    FBIFFRecord.FDataStream.SetPosition(0);
    return true;
}

void TBIFFStream::putBytes(const char *source, qint64 count, bool keepPlain)
{
    while (count > 0) {
        const qint64 n = qMin<qint64>(count, kCipherBlockSize - FOffsetInBlock);
        memcpy(FRawBlock.data() + FOffsetInBlock, source, size_t(n));
        // Bytes put before encryption was switched on stay plain in a block enciphered later.
        if (keepPlain || !FBIFF8Encryption)
            memset(FMaskBlock.data() + FOffsetInBlock, 1, size_t(n));
        FOffsetInBlock += int(n);
        source += n;
        count -= n;
        // A full block goes out at once, so the offset is below 1024 on each entry and n is never
        // 0.
        if (FOffsetInBlock >= kCipherBlockSize)
            writeBlock(kCipherBlockSize);
    }
}

void TBIFFStream::writeBlock(int size)
{
    ++FBlockNum;
    if (FBIFF8Encryption) {
        // The whole block is enciphered, plain bytes included, so that each byte keeps its place
        // in the RC4 key stream; the marked bytes are then put back.
        CipherBlock(FRawBlock.data(), FCryptBlock.data(), quint32(FBlockNum), FBIFF8Digest);
        for (int i = 0; i < kCipherBlockSize; ++i)
            if (FMaskBlock[size_t(i)])
                FCryptBlock[size_t(i)] = FRawBlock[size_t(i)];
        FCFileStream->Write(reinterpret_cast<const char *>(FCryptBlock.data()), size);
        FCryptBlock.fill(0);
        FMaskBlock.fill(0);
    } else {
        FCFileStream->Write(reinterpret_cast<const char *>(FRawBlock.data()), size);
        FMaskBlock.fill(0);
    }
    FRawBlock.fill(0);
    FOffsetInBlock = 0;
}

bool TBIFFStream::RecordStaysPlain(quint16 type)
{
    // BOF, FILEPASS, UsrExcl, FileLock, InterfaceHdr, RRDInfo and RRDHead are never enciphered.
    switch (type) {
    case 0x0809: case FILEPASS: case 0x0194: case 0x0195: case 0x00E1: case 0x0196: case 0x0138:
        return true;
    default:
        return false;
    }
}

void TBIFFStream::WriteBIFFRecord()
{
    const QByteArray &data = FBIFFRecord.FDataStream.Data();
    // Checked before the first byte is put, so a refused record leaves the stream as it was.
    if (data.size() > MaxRecordData)
        throw EXLSError::CreateWithText(
            EXLS_NOTENOUGHBUFFER,
            QStringLiteral("Record %1 has %2 data bytes, more than %3.").arg(FBIFFRecord.RecNum).arg(data.size()).arg(MaxRecordData));
    uchar header[4];
    qToLittleEndian(FBIFFRecord.RecNum, header);
    qToLittleEndian(quint16(data.size()), header + 2);
    putBytes(reinterpret_cast<const char *>(header), 4, true);
    if (data.isEmpty())
        return;
    if (RecordStaysPlain(FBIFFRecord.RecNum)) {
        putBytes(data.constData(), data.size(), true);
    } else if (FBIFFRecord.RecNum == BOUNDSHEET && data.size() >= 4) {
        // The sheet's stream position stays readable without the key.
        putBytes(data.constData(), 4, true);
        putBytes(data.constData() + 4, data.size() - 4, false);
    } else {
        putBytes(data.constData(), data.size(), false);
    }
}

// Must come after the last record: a short block advances FBlockNum like a full one, so later
// records would no longer sit on 1024-byte borders.
void TBIFFStream::WriteBIFFRecordFinal()
{
    // The stream ends with its last record: enciphered filler behind it would read as records
    // of random type and length.
    if (FOffsetInBlock > 0)
        writeBlock(FOffsetInBlock);
}

void TBIFFStream::Reset() { FCFileStream->SetPosition(0); }

} // namespace xls
