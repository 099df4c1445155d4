/*
 * Checks the compound file reader and writer against each other, against the independent tools gsf
 * and olefile, and against images built byte by byte. Content comes from seeded random bytes, so
 * an expected stream can be generated again instead of being kept. The handmade images describe
 * directory trees and allocation tables that are extreme or damaged; the reader must either load
 * them whole or throw ECFileError. The rest covers file locking, the size limit of the mini
 * stream, and positions and short reads within a stream.
 */
#include "platform/workbook/CompoundFile.h"
#include "ExternalTools.h"

#include "TestFiles.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>
#include <cstdlib>
#include <sys/resource.h>
#include <gtest/gtest.h>

using namespace xls;
using namespace workbooktest;

namespace {
// The same size and seed give the same bytes again, which the tests rely on when they compare
// against a second call.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// A failed ASSERT here returns from this helper alone; the calling test is marked as failed but
// runs on.
void writeStream(TCFileStorage *storage, const QByteArray &name, const QByteArray &data)
{
    TCFileStream *stream = storage->AddNewStream(name);
    ASSERT_TRUE(stream->WriteBytes(data.constData(), qint32(data.size())));
}

QByteArray gsfCat(const QString &file, const QString &path)
{
    // EXPECT is used below because a fatal googletest assertion cannot stand in a function that
    // returns a value.
    const ToolResult r = runTool(QStringLiteral("gsf"), {QStringLiteral("cat"), file, path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return r.out;
}

// A version-4 container (4096-byte sectors) whose root holds `count` empty streams, each the left
// sibling of the one before: a valid but wholly unbalanced directory tree. The last one's left
// link is `lastLink`.
QByteArray siblingChainImage(quint32 count, quint32 lastLink = 0xFFFFFFFF)
{
    // A sector holds 32 directory entries of 128 bytes, or 1024 allocation entries of 4 bytes.
    constexpr int sector = 4096;
    constexpr quint32 none = 0xFFFFFFFF, end = 0xFFFFFFFE;
    // One slot more than `count`, for the root entry. With 20 streams that is 21 * 128 = 2688
    // bytes, padded by 1408 to a full sector; with 200031 it is exactly 6251 sectors and no
    // padding.
    QByteArray dir(qsizetype(count + 1) * 128, '\0');
    dir.append(QByteArray((sector - dir.size() % sector) % sector, '\0'));
    auto put16 = [](QByteArray &b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    auto put32 = [](QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    // Sets the left, right and child links of every slot, the padding included, to "none". A link
    // left at zero would name entry 0, the root.
    for (qsizetype at = 0; at < dir.size(); at += 128)
        for (int link = 68; link <= 76; link += 4)
            put32(dir, at + link, none);
    for (quint32 id = 0; id <= count; ++id) {
        const QString name = id == 0 ? QStringLiteral("Root Entry") : QStringLiteral("S%1").arg(id);
        const qsizetype at = qsizetype(id) * 128;
        for (qsizetype k = 0; k < name.size(); ++k)
            put16(dir, at + 2 * k, name.at(k).unicode());
        // The name length counts bytes and includes the terminating null: "S1" gives (2 + 1) * 2 =
        // 6.
        put16(dir, at + 64, quint16((name.size() + 1) * 2));
        // Entry type 5 marks the root and 2 a stream.
        dir[at + 66] = char(id == 0 ? 5 : 2);
        dir[at + 67] = 1;
        // The root's child link leads to entry 1, and from there the left links run 1, 2, 3 and on
        // to `count`, whose link is the caller's choice.
        if (id == 0)
            put32(dir, at + 76, 1);
        else
            put32(dir, at + 68, id < count ? id + 1 : lastLink);
        // An empty stream has no sectors, so its start is the end-of-chain mark; the size field
        // keeps its zero.
        put32(dir, at + 116, end);
    }
    const quint32 dirSectors = quint32(dir.size() / sector);
    // The table must also cover its own sectors. For 6251 directory sectors this gives 6 + 1 = 7,
    // whose 7168 entries are enough for 6251 + 7 = 6258.
    const quint32 fatSectors = dirSectors / (sector / 4) + 1;
    // Filling with 0xFF marks every entry as free until the loops below claim theirs.
    QByteArray fat(qsizetype(fatSectors) * sector, '\xFF');
    // The directory lies in sectors 0 to dirSectors - 1 as one chain; the allocation sectors
    // follow directly and carry their own mark, 0xFFFFFFFD.
    for (quint32 i = 0; i < dirSectors; ++i)
        put32(fat, qsizetype(i) * 4, i + 1 < dirSectors ? i + 1 : end);
    for (quint32 i = 0; i < fatSectors; ++i)
        put32(fat, qsizetype(dirSectors + i) * 4, 0xFFFFFFFD);
    // In version 4 the header takes up a whole 4096-byte sector, so sector n starts at (n + 1) *
    // 4096 and the three parts can simply be joined.
    QByteArray header(sector, '\0');
    memcpy(header.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    put16(header, 24, 0x3E);
    put16(header, 26, 4);
    put16(header, 28, 0xFFFE);
    // Sector sizes are stored as powers of two: 12 for 4096 bytes and 6 for 64-byte mini sectors.
    put16(header, 30, 12);
    put16(header, 32, 6);
    put32(header, 44, fatSectors);
    put32(header, 48, 0);
    put32(header, 56, 4096);
    put32(header, 60, end);
    put32(header, 68, end);
    // The header has room for 109 allocation sector numbers. With 7 of them after 6251 directory
    // sectors, the first slots hold 6251 to 6257 and the others "none".
    for (int i = 0; i < 109; ++i)
        put32(header, 76 + 4 * i, quint32(i) < fatSectors ? dirSectors + quint32(i) : none);
    return header + dir + fat;
}

// A container of `sectors` 512-byte sectors after its header, all but the first of them DIFAT
// sectors that name the first sector as an allocation sector again and again.
QByteArray repeatedAllocationImage(quint32 sectors)
{
    auto put32 = [](QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    // The zero fill does the work: the 109 header slots and the first 127 slots of each DIFAT
    // sector stay 0 and so all name sector 0. For 10000 sectors the DIFAT sectors alone name it
    // 9999 * 127 = 1269873 times.
    QByteArray image(qsizetype(sectors + 1) * 512, '\0');
    memcpy(image.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    qToLittleEndian<quint16>(0x3E, image.data() + 24);
    qToLittleEndian<quint16>(3, image.data() + 26);
    qToLittleEndian<quint16>(0xFFFE, image.data() + 28);
    qToLittleEndian<quint16>(9, image.data() + 30);
    qToLittleEndian<quint16>(6, image.data() + 32);
    // The header claims a huge number of allocation sectors, so this count does not stop a reader
    // early.
    put32(image, 44, 0x7FFFFFFF);
    put32(image, 60, 0xFFFFFFFE);
    put32(image, 68, 1);
    put32(image, 72, sectors - 1);
    // Sector 0 is the one real allocation sector, with all 128 entries set to end of chain.
    for (int i = 0; i < 128; ++i)
        put32(image, 512 + 4 * i, 0xFFFFFFFE);
    for (quint32 s = 1; s < sectors; ++s) {
        const qsizetype at = qsizetype(s + 1) * 512;
        // The last four bytes of a DIFAT sector link to the next one. The chain runs from 1 to
        // sectors - 1 and ends properly, so the repetition is the damage, not a loop.
        put32(image, at + 508, s + 1 < sectors ? s + 1 : 0xFFFFFFFE);
    }
    return image;
}

// In a death test's child: 0 when the image is refused as damaged within `megabytes` of address space.
int openWithinAddressSpace(QByteArray bytes, int megabytes)
{
    const rlimit limit{rlim_t(megabytes) << 20, rlim_t(megabytes) << 20};
    // The limit stays on the process for good, which is why this belongs in a child. Running out
    // of memory surfaces as another exception and gives 3; an image that opens gives 4.
    setrlimit(RLIMIT_AS, &limit);
    QBuffer image(&bytes);
    image.open(QIODevice::ReadOnly);
    try {
        TCFile::CreateFromStream(image);
    } catch (const ECFileError &) {
        return 0;
    } catch (...) {
        return 3;
    }
    return 4;
}
} // namespace

TEST(CompoundFile, IndependentReadersListWhatOurWriterMade)
{
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("written.xls"));
    const QByteArray workbook = randomBytes(10000, 1);
    const QByteArray small = randomBytes(100, 2);
    const QByteArray inner = randomBytes(5000, 3);
    {
        // The block closes the container before the outside tools open it by path.
        TCFile file(cfCreateNew, path);
        writeStream(file.Root(), "Workbook", workbook);
        writeStream(file.Root(), "\x05SummaryInformation", small);
        TCFileStorage *storage = file.Root()->AddNewStorage("Pictures");
        writeStream(storage, "Inner", inner);
        writeStream(storage, "Empty", QByteArray());
        // Sizes run from 50 to 5650 in steps of 700, so S0 to S5 stay below the 4096-byte cutoff
        // of the mini stream and S6 to S8 lie above it.
        for (int i = 0; i < 9; ++i)
            writeStream(file.Root(), "S" + QByteArray::number(i), randomBytes(50 + i * 700, 10 + i));
        file.Root()->Commit();
    }
    const ToolResult list = runTool(QStringLiteral("gsf"), {QStringLiteral("list"), path});
    ASSERT_EQ(list.exitCode, 0) << list.err.constData();
    EXPECT_TRUE(list.out.contains("10000 Workbook")) << list.out.constData();
    EXPECT_TRUE(list.out.contains("Pictures")) << list.out.constData();
    EXPECT_EQ(gsfCat(path, QStringLiteral("Workbook")), workbook);
    EXPECT_EQ(gsfCat(path, QStringLiteral("Pictures/Inner")), inner);
    EXPECT_EQ(gsfCat(path, QStringLiteral("S8")), randomBytes(50 + 8 * 700, 18));

    // Prints path, size and MD5 for each stream, so name, length and content can be checked as one
    // piece of text. Storages are not listed themselves but show up in the path, as in
    // "Pictures/Empty 0".
    const ToolResult ole = runPython(QStringLiteral(
        "import olefile,sys,hashlib\n"
        "o=olefile.OleFileIO(sys.argv[1])\n"
        "for e in sorted(o.listdir(streams=True, storages=False)):\n"
        "  print('/'.join(e), o.get_size('/'.join(e)), hashlib.md5(o.openstream(e).read()).hexdigest())\n"),
        {path});
    ASSERT_EQ(ole.exitCode, 0) << ole.err.constData();
    EXPECT_TRUE(ole.out.contains("Workbook 10000 " + QCryptographicHash::hash(workbook, QCryptographicHash::Md5).toHex()))
        << ole.out.constData();
    EXPECT_TRUE(ole.out.contains("\x05SummaryInformation 100 " + QCryptographicHash::hash(small, QCryptographicHash::Md5).toHex()));
    EXPECT_TRUE(ole.out.contains("Pictures/Empty 0 "));
}

TEST(CompoundFile, LargeStreamNeedsTheExtendedAllocationTable)
{
    // Beyond 109 allocation sectors (about 7 MB) the table continues in DIFAT sectors.
    const QByteArray big = randomBytes(8 * 1024 * 1024, 7);
    // With 512-byte sectors, 8 MB fill 16384 of them. At 128 entries per allocation sector that
    // takes at least 128 allocation sectors, more than the 109 the header can name.
    TCFile file(cfCreateNewInMemory, QString());
    writeStream(file.Root(), "Workbook", big);
    QBuffer image;
    image.open(QIODevice::ReadWrite);
    file.SaveLockBytesToStream(image);
    testsupport::TempFolder folder;
    const QString path = folder.write(QStringLiteral("big.xls"), image.data());
    EXPECT_EQ(gsfCat(path, QStringLiteral("Workbook")), big);

    // Saving moved the buffer's position, so it is rewound before the reader starts.
    image.seek(0);
    auto reread = TCFile::CreateFromStream(image);
    auto *stream = static_cast<TCFileStream *>(reread->Root()->FindItem("workbook"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Data(), big);
}

TEST(CompoundFile, OurReaderOpensAContainerMadeByGsf)
{
    testsupport::TempFolder folder;
    // 6000 bytes lie above the mini stream cutoff and the 19 bytes of the other stream below it,
    // so both ways of storing a stream are read from a foreign file.
    const QByteArray large = randomBytes(6000, 4);
    const QByteArray small = QByteArray("hello compound file");
    const QString largeFile = folder.write(QStringLiteral("Workbook"), large);
    const QString smallFile = folder.write(QStringLiteral("Notes"), small);
    const QString path = folder.file(QStringLiteral("made-by-gsf.ole"));
    const ToolResult made = runTool(QStringLiteral("gsf"), {QStringLiteral("createole"), path, largeFile, smallFile});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    TCFile file(cfCreateFromFile, path);
    ASSERT_EQ(file.Root()->Count(), 2);
    auto *workbook = dynamic_cast<TCFileStream *>(file.Root()->FindItem("WORKBOOK"));
    auto *notes = dynamic_cast<TCFileStream *>(file.Root()->FindItem("notes"));
    ASSERT_NE(workbook, nullptr);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(workbook->Data(), large);
    EXPECT_EQ(notes->Data(), small);
    // Read-only: nothing can be written or added.
    EXPECT_EQ(notes->Write("x", 1), 0);
    EXPECT_THROW(file.Root()->AddNewStream("New"), ECFileError);
}

TEST(CompoundFile, OpeningFailures)
{
    testsupport::TempFolder folder;
    try {
        TCFile file(cfCreateFromFile, folder.file(QStringLiteral("missing.xls")));
        FAIL();
    } catch (const ECFileError &e) {
        EXPECT_EQ(e.ErrorCode(), ECFILE_OPEN_DOCFILE);
        EXPECT_EQ(e.message(), QStringLiteral("Can not open a file (probably it is already opened or does not exist)"));
    }
    const QString junk = folder.write(QStringLiteral("junk.xls"), QByteArray(2048, 'x'));
    EXPECT_THROW(TCFile(cfCreateFromFile, junk), ECFileError);

    const QString held = folder.file(QStringLiteral("held.xls"));
    // This writer lives until the end of the test and keeps its hold on the file, which the
    // refusals below depend on.
    TCFile writer(cfCreateNew, held);
    writeStream(writer.Root(), "Workbook", randomBytes(5000, 3));
    writer.Root()->Commit();
    EXPECT_THROW(TCFile(cfCreateFromFile, held), ECFileError);
    // A create refused by the holder's lock leaves the holder's workbook as it was.
    const QByteArray vorher = testsupport::readFile(held);
    ASSERT_FALSE(vorher.isEmpty());
    EXPECT_THROW(TCFile(cfCreateNew, held), ECFileError);
    EXPECT_EQ(testsupport::readFile(held), vorher);
    // Missing parent folders are not created; the constructor throws instead.
    EXPECT_THROW(TCFile(cfCreateNew, folder.file(QStringLiteral("no/such/folder.xls"))), ECFileError);
}

// Another program's container may hold its entries in any valid tree: a deep one is read whole,
// in its order, instead of running the reader out of stack.
TEST(CompoundFile, AnUnbalancedDirectoryOfManyEntriesIsReadWhole)
{
    // The last entry fills the directory's last slot.
    constexpr quint32 count = 200031;
    QByteArray bytes = siblingChainImage(count);
    QBuffer image(&bytes);
    image.open(QIODevice::ReadOnly);
    auto file = TCFile::CreateFromStream(image);
    // Walking in order visits the left side first, so the deepest entry, S200031, comes out as
    // item 0 and S1, the root's direct child, as the last.
    ASSERT_EQ(file->Root()->Count(), int(count));
    EXPECT_EQ(file->Root()->GetItem(0)->Name(), QByteArray("S200031"));
    EXPECT_EQ(file->Root()->GetItem(int(count) - 1)->Name(), QByteArray("S1"));
}

// A file names no more allocation sectors than it holds: one named over and over is damage, not
// a table many times the file's size.
TEST(CompoundFile, AnAllocationSectorNamedOverAndOverIsRefusedWithoutOutgrowingTheFile)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__has_feature)
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address space limit does not go with the address sanitizer";
#endif
#endif
    // The 5 MB file within 512 MB of address space; the table it names would take 0.9 GB.
    const QByteArray bytes = repeatedAllocationImage(10000);
    // _Exit ends the child without running destructors or exit handlers, so its exit code is
    // exactly what the helper returned. The empty pattern accepts any error output.
    EXPECT_EXIT(std::_Exit(openWithinAddressSpace(bytes, 512)), ::testing::ExitedWithCode(0), "");
}

// Sibling links that lead back into the tree or past the directory are damage, not an endless walk.
TEST(CompoundFile, ADirectoryLinkBackOrPastTheEndIsRefused)
{
    // Twenty streams and the root fill 21 slots, padded to 32. Link 2 leads from S20 back to an
    // entry already on the path, while 50 and 10000 lie beyond the last slot.
    for (const quint32 link : {2u, 50u, 10000u}) {
        QByteArray bytes = siblingChainImage(20, link);
        QBuffer image(&bytes);
        image.open(QIODevice::ReadOnly);
        EXPECT_THROW(TCFile::CreateFromStream(image), ECFileError) << link;
    }
}

// Below 4096 bytes a stream lies in the mini stream, from 4096 on in sectors of its own.
TEST(CompoundFile, StreamsAroundTheMiniStreamCutoffReadBack)
{
    TCFile file(cfCreateNewInMemory, QString());
    // 4095 is the largest size kept in the mini stream and 4096 the smallest outside it, so an
    // off-by-one on either side would spoil one of the two.
    writeStream(file.Root(), "Klein", randomBytes(4095, 11));
    writeStream(file.Root(), "Gross", randomBytes(4096, 12));
    QBuffer image;
    image.open(QIODevice::ReadWrite);
    file.SaveLockBytesToStream(image);
    image.seek(0);
    auto reread = TCFile::CreateFromStream(image);
    EXPECT_EQ(static_cast<TCFileStream *>(reread->Root()->FindItem("Klein"))->Data(), randomBytes(4095, 11));
    EXPECT_EQ(static_cast<TCFileStream *>(reread->Root()->FindItem("Gross"))->Data(), randomBytes(4096, 12));
}

TEST(CompoundFile, StreamsAndStorages)
{
    TCFile file(cfCreateNewInMemory, QString());
    TCFileStream *stream = file.Root()->AddNewStream("Workbook");
    // Names are compared without regard to case, so this counts as a duplicate and throws. A
    // lookup in another case returns the very object that was added, and an unknown name gives
    // null.
    EXPECT_THROW(file.Root()->AddNewStream("WORKBOOK"), ECFileError);
    EXPECT_EQ(file.Root()->FindItem("workbook"), stream);
    EXPECT_EQ(file.Root()->FindItem("Other"), nullptr);

    // 2 + 4 + 94 bytes make the 100 checked below, and the double word starts at offset 2. The
    // refused null write adds nothing.
    ASSERT_TRUE(stream->WriteWord(0x0809));
    ASSERT_TRUE(stream->WriteDWord(0x11223344));
    ASSERT_TRUE(stream->WriteBytes(QByteArray(94, 'z').constData(), 94));
    EXPECT_FALSE(stream->WriteBytes(nullptr, 3));
    stream->SetPosition(2);
    EXPECT_EQ(stream->Size(), 100);
    EXPECT_EQ(stream->Position(), 2);
    quint32 dword = 0;
    ASSERT_TRUE(stream->ReadDWord(&dword));
    EXPECT_EQ(dword, 0x11223344u);
    char buffer[1024];
    stream->SetPosition(0);
    // A read past the end delivers what is there and still succeeds: 1024 are asked for, 100
    // remain. Only a read that starts at the end returns false.
    EXPECT_TRUE(stream->ReadBytes(buffer, 1024));
    EXPECT_EQ(stream->Position(), 100);
    EXPECT_FALSE(stream->ReadBytes(buffer, 1024));
    EXPECT_THROW(stream->SetPosition(-1), ECFileError);
    // Origin 2 counts from the end, so 100 - 10 = 90.
    EXPECT_EQ(stream->Seek(-10, 2), 90);

    QBuffer target;
    target.open(QIODevice::WriteOnly);
    file.SaveLockBytesToStream(target);
    EXPECT_TRUE(target.data().startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));

    testsupport::TempFolder folder;
    // A container created on disk writes nothing through this call, unlike the in-memory one
    // above, so the target stays empty.
    TCFile disk(cfCreateNew, folder.file(QStringLiteral("disk.xls")));
    QBuffer none;
    none.open(QIODevice::WriteOnly);
    disk.SaveLockBytesToStream(none);
    EXPECT_TRUE(none.data().isEmpty());
}
