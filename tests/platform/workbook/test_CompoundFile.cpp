#include "platform/workbook/CompoundFile.h"
#include "ExternalTools.h"

#include "TestFiles.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace xls;
using namespace workbooktest;

namespace {
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

void writeStream(TCFileStorage *storage, const QByteArray &name, const QByteArray &data)
{
    TCFileStream *stream = storage->AddNewStream(name);
    ASSERT_TRUE(stream->WriteBytes(data.constData(), qint32(data.size())));
}

QByteArray gsfCat(const QString &file, const QString &path)
{
    const ToolResult r = runTool(QStringLiteral("gsf"), {QStringLiteral("cat"), file, path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return r.out;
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
        TCFile file(cfCreateNew, path);
        writeStream(file.Root(), "Workbook", workbook);
        writeStream(file.Root(), "\x05SummaryInformation", small);
        TCFileStorage *storage = file.Root()->AddNewStorage("Pictures");
        writeStream(storage, "Inner", inner);
        writeStream(storage, "Empty", QByteArray());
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
    TCFile file(cfCreateNewInMemory, QString());
    writeStream(file.Root(), "Workbook", big);
    QBuffer image;
    image.open(QIODevice::ReadWrite);
    file.SaveLockBytesToStream(image);
    testsupport::TempFolder folder;
    const QString path = folder.write(QStringLiteral("big.xls"), image.data());
    EXPECT_EQ(gsfCat(path, QStringLiteral("Workbook")), big);

    image.seek(0);
    auto reread = TCFile::CreateFromStream(image);
    auto *stream = static_cast<TCFileStream *>(reread->Root()->FindItem("workbook"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Data(), big);
}

TEST(CompoundFile, OurReaderOpensAContainerMadeByGsf)
{
    testsupport::TempFolder folder;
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
    TCFile writer(cfCreateNew, held);
    writeStream(writer.Root(), "Workbook", randomBytes(5000, 3));
    writer.Root()->Commit();
    EXPECT_THROW(TCFile(cfCreateFromFile, held), ECFileError);
    // A create refused by the holder's lock leaves the holder's workbook as it was.
    const QByteArray vorher = testsupport::readFile(held);
    ASSERT_FALSE(vorher.isEmpty());
    EXPECT_THROW(TCFile(cfCreateNew, held), ECFileError);
    EXPECT_EQ(testsupport::readFile(held), vorher);
    EXPECT_THROW(TCFile(cfCreateNew, folder.file(QStringLiteral("no/such/folder.xls"))), ECFileError);
}

TEST(CompoundFile, StreamsAndStorages)
{
    TCFile file(cfCreateNewInMemory, QString());
    TCFileStream *stream = file.Root()->AddNewStream("Workbook");
    EXPECT_THROW(file.Root()->AddNewStream("WORKBOOK"), ECFileError);
    EXPECT_EQ(file.Root()->FindItem("workbook"), stream);
    EXPECT_EQ(file.Root()->FindItem("Other"), nullptr);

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
    EXPECT_TRUE(stream->ReadBytes(buffer, 1024));
    EXPECT_EQ(stream->Position(), 100);
    EXPECT_FALSE(stream->ReadBytes(buffer, 1024));
    EXPECT_THROW(stream->SetPosition(-1), ECFileError);
    EXPECT_EQ(stream->Seek(-10, 2), 90);

    QBuffer target;
    target.open(QIODevice::WriteOnly);
    file.SaveLockBytesToStream(target);
    EXPECT_TRUE(target.data().startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));

    testsupport::TempFolder folder;
    TCFile disk(cfCreateNew, folder.file(QStringLiteral("disk.xls")));
    QBuffer none;
    none.open(QIODevice::WriteOnly);
    disk.SaveLockBytesToStream(none);
    EXPECT_TRUE(none.data().isEmpty());
}
