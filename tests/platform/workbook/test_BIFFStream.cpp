/*
 * Writes records through the BIFF stream into an in-memory compound file, then checks the raw
 * bytes and reads the records back through a second BIFF stream. The helpers share one order:
 * encryption is switched on right after the FILEPASS record, when writing and when reading, so
 * what precedes it stays plain. Further tests pin the largest payload of a record and the failure
 * behaviour of the little in-memory stream.
 */
#include "platform/workbook/BIFFStream.h"
#include "platform/workbook/CompoundFile.h"
#include "platform/workbook/XLSError.h"

#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>

using namespace xls;

namespace {
struct Record
{
    quint16 type;
    QByteArray data;
};

// Fills the stream's own current record and writes it out. That record is reused from call to
// call, so Clear has to come before WriteBytes to keep earlier payload out.
void put(TBIFFStream &out, const Record &r)
{
    out.BIFFRecord().RecNum = r.type;
    out.BIFFRecord().FDataStream.Clear();
    out.BIFFRecord().FDataStream.WriteBytes(r.data);
    out.WriteBIFFRecord();
}

// Rewinds first, since writing left the position at the end. With a digest, deciphering starts
// after the FILEPASS record has been stored, so that record is taken as plain and the next one is
// the first to be deciphered.
std::vector<Record> readAll(TCFileStream *stream, const TMD5Digest *digest = nullptr)
{
    stream->SetPosition(0);
    TBIFFStream in(stream);
    std::vector<Record> records;
    while (in.ReadBIFFRecord()) {
        records.push_back({in.BIFFRecord().RecNum, in.BIFFRecord().FDataStream.Data()});
        if (digest && in.BIFFRecord().RecNum == TBIFFStream::FILEPASS)
            in.SetBIFF8Encryption(*digest);
    }
    return records;
}

QByteArray filled(int size, char c) { return QByteArray(size, c); }
} // namespace

TEST(BIFFStream, RecordsCrossBlockBoundariesAndTheStreamEndsWithTheLast)
{
    // A header at bytes 1022..1025; a stream that ends one byte into its last block.
    const std::vector<std::vector<Record>> faelle{{{0x0809, filled(1018, 'a')}, {0x0203, filled(1970, 'b')}, {0x000A, {}}},
                                                  {{0x0809, filled(1021, 'a')}}};
    // With 4 header bytes per record, the first case puts its second header at 4 + 1018 = 1022,
    // across the boundary at 1024, and ends at 1022 + 1974 + 4 = 3000. The second case is 4 + 1021
    // = 1025 bytes long.
    for (const auto &records : faelle) {
        TCFile file(cfCreateNewInMemory, QString());
        TCFileStream *stream = file.Root()->AddNewStream("Workbook");
        qint64 laenge = 0;
        {
            TBIFFStream out(stream);
            for (const Record &r : records) {
                put(out, r);
                laenge += 4 + r.data.size();
            }
            out.WriteBIFFRecordFinal();
        }
        // The size must be the exact sum, 3000 or 1025, with no padding up to a whole block.
        EXPECT_EQ(stream->Size(), laenge);
        const auto back = readAll(stream);
        ASSERT_EQ(back.size(), records.size());
        for (size_t i = 0; i < back.size(); ++i) {
            EXPECT_EQ(back[i].type, records[i].type);
            EXPECT_EQ(back[i].data, records[i].data);
        }
    }
}

TEST(BIFFStream, EncryptionLeavesHeadersAndSheetPositionsPlain)
{
    const TFilePassData pass = MakeFilePass(QStringLiteral("secret"));
    TCFile file(cfCreateNewInMemory, QString());
    TCFileStream *stream = file.Root()->AddNewStream("Workbook");
    // The FILEPASS payload is mere filler here: both directions take the key from the digest, not
    // from this record.
    const std::vector<Record> records{{0x0809, filled(16, 'h')},
                                      {TBIFFStream::FILEPASS, filled(54, 'p')},
                                      {TBIFFStream::BOUNDSHEET, QByteArray("\x10\x20\x30\x40", 4) + filled(20, 's')},
                                      {0x0203, filled(1500, 'c')}, {0x000A, {}}};
    {
        TBIFFStream out(stream);
        for (const Record &r : records) {
            put(out, r);
            if (r.type == TBIFFStream::FILEPASS)
                out.SetBIFF8EncryptionForWrite(pass.Digest);
        }
        out.WriteBIFFRecordFinal();
    }
    const QByteArray raw = stream->Data();
    // Offsets: BOF 0..19, FILEPASS 20..77, BOUNDSHEET header 78, position 82..85, rest 86..105.
    EXPECT_EQ(raw.mid(0, 20), QByteArray::fromHex("09081000") + filled(16, 'h'));
    // A header is type, then length, both little-endian: 0x0085 and 0x0018, which is 4 + 20 = 24
    // payload bytes. It stays readable although encryption is already on.
    EXPECT_EQ(raw.mid(78, 4), QByteArray::fromHex("85001800"));
    EXPECT_EQ(raw.mid(82, 4), QByteArray("\x10\x20\x30\x40", 4));
    EXPECT_NE(raw.mid(86, 20), filled(20, 's'));
    // Type 0x0203 and length 0x05DC = 1500, again plain, while the payload behind it is
    // enciphered.
    EXPECT_EQ(raw.mid(106, 4), QByteArray::fromHex("0302dc05"));
    EXPECT_NE(raw.mid(110, 1500), filled(1500, 'c'));

    // Nothing follows the EOF record: enciphered filler there would read as records of random
    // type and length (one taken for a FILEPASS makes a decrypted copy grow).
    EXPECT_EQ(raw.size(), 106 + 4 + 1500 + 4);
    // Equal data also shows that the reader leaves the four plain position bytes alone, as the
    // writer did.
    const auto back = readAll(stream, &pass.Digest);
    ASSERT_EQ(back.size(), records.size());
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i].data, records[i].data) << i;
}

TEST(BIFFStream, OverlongRecordIsRefused)
{
    TCFile file(cfCreateNewInMemory, QString());
    TBIFFStream out(file.Root()->AddNewStream("Workbook"));
    try {
        // One byte above the limit of 8224 must throw. The same writer then has to accept a record
        // of exactly 8224 bytes, so a refusal does not spoil the stream.
        put(out, {0x00FC, filled(8225, 'x')});
        FAIL();
    } catch (const EXLSError &e) {
        EXPECT_EQ(e.ErrorCode(), EXLS_NOTENOUGHBUFFER);
    }
    EXPECT_NO_THROW(put(out, {0x00FC, filled(8224, 'x')}));
}

TEST(BIFFStream, EasyStreamHelpers)
{
    TEasyStream s;
    EXPECT_EQ(s.WriteWord(0x1234), 2);
    EXPECT_EQ(s.WriteDWord(0xAABBCCDD), 4);
    s.SetPosition(0);
    quint16 w = 0;
    ASSERT_TRUE(s.ReadWord(w));
    EXPECT_EQ(w, 0x1234);
    QByteArray text;
    // Six bytes were written and two read, so four are left. Asking for five fails and must not
    // move the position; asking for four then succeeds and reaches the end.
    EXPECT_FALSE(s.ReadString(text, 5));
    EXPECT_EQ(s.Position(), 2);
    EXPECT_TRUE(s.ReadString(text, 4));
    EXPECT_EQ(s.ReadableSize(), 0);
}
