/*
 * Tests pictures on their way into a workbook: RecogniseImage and PrepareBlip classify raw bytes
 * and convert them where needed, TXLSImages holds placed pictures, and TMSOData turns blobs and
 * shapes into drawing data. Qt draws the sample pictures in memory, so no picture files are
 * needed. The drawing test keeps an order: blobs first, then shapes that refer to them by index,
 * then PrepareWriteMSOData, and only then are ids read and data written.
 */
#include "TestFiles.h"
#include "platform/workbook/XLSDrawing.h"
#include "platform/workbook/XLSImages.h"
#include "platform/workbook/XLSPalette.h"
#include "platform/workbook/XLSWorkbook.h"

#include "platform/core/FeroltException.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace xls;

namespace {
QByteArray encoded(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

QImage sample(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::blue);
    return image;
}

// A JPEG whose first block is an Exif block with a thumbnail frame marker inside, as cameras write.
QByteArray cameraJpeg(const QByteArray &jfif)
{
    // The marker FFC0 inside the block announces a frame of 8 by 8 pixels. A search for the first
    // FFC0 would take that for the picture size instead of walking from block to block.
    QByteArray exif = QByteArray::fromHex("FFE1") + QByteArray(2, '\0') + "Exif" + QByteArray(2, '\0') +
                      QByteArray::fromHex("FFC0001108000800080301");
    // A JPEG block length counts its own two bytes but not the two of the marker: the block has 21
    // bytes, so 19 is stored.
    qToBigEndian(quint16(exif.size() - 2), exif.data() + 2);
    // Starts behind the two-byte start marker. If a JFIF block follows, it is left out: with its
    // usual length of 16 the copy resumes at 4 + 16 = 20.
    qsizetype skip = 2;
    if (quint8(jfif[2]) == 0xFF && quint8(jfif[3]) == 0xE0)
        skip = 4 + qFromBigEndian<quint16>(jfif.constData() + 4);
    return jfif.left(2) + exif + jfif.mid(skip);
}
} // namespace

TEST(XLSImages, KindsAndSizes)
{
    const QByteArray png = encoded(sample(40, 30), "PNG");
    // The first ten bytes are enough to tell the kind.
    EXPECT_EQ(RecogniseImage(png.left(10)), xlimgPNG);
    TPreparedBlip blip = PrepareBlip(png);
    EXPECT_EQ(blip.Kind, blipPNG);
    EXPECT_EQ(blip.WidthPx, 40);
    EXPECT_EQ(blip.HeightPx, 30);

    const QByteArray camera = cameraJpeg(encoded(sample(33, 21), "JPEG"));
    EXPECT_EQ(RecogniseImage(camera.left(10)), xlimgJPG);
    blip = PrepareBlip(camera);
    EXPECT_EQ(blip.Kind, blipJPEG);
    EXPECT_EQ(blip.WidthPx, 33);
    EXPECT_EQ(blip.HeightPx, 21);
    // Start and end marker with no frame between them, so there is no size to find.
    EXPECT_THROW(PrepareBlip(QByteArray::fromHex("FFD8FFD9")), FeroltException);

    const QByteArray bmp = encoded(sample(7, 5), "BMP");
    blip = PrepareBlip(bmp);
    EXPECT_EQ(blip.Kind, blipDIB);
    EXPECT_EQ(blip.WidthPx, 7);
    // A DIB is a BMP file without its 14-byte file header.
    EXPECT_EQ(blip.Data.size(), bmp.size() - 14);

    // Formats Qt reads but the drawing data does not know go in as PNG.
    const QByteArray ppm = encoded(sample(9, 4), "PPM");
    EXPECT_EQ(RecogniseImage(ppm.left(10)), xlimgNone);
    blip = PrepareBlip(ppm);
    EXPECT_EQ(blip.Kind, blipPNG);
    EXPECT_EQ(blip.WidthPx, 9);
    // Neither a known kind nor readable by Qt, so the detour through PNG is closed as well.
    EXPECT_THROW(PrepareBlip(QByteArray("no picture at all")), FeroltException);
}

TEST(XLSImages, StreamsAndSaving)
{
    testsupport::TempFolder folder;
    QBuffer source;
    source.setData(encoded(sample(12, 8), "PNG"));
    source.open(QIODevice::ReadOnly);
    TXLSImages images;
    TXLSImage *image = images.AddStretchFromStreamPx(source, 0, source.size(), 1, 2, 3, 4, 0, 0);
    EXPECT_EQ(image->ImageType(), xlimgPNG);
    EXPECT_EQ(image->RightColumn(), -1);
    EXPECT_EQ(image->TopRowOffsetPx(), 4);
    const QString name = folder.file(QStringLiteral("bild"));
    // With true the extension follows from the image type, so "bild" is saved as "bild.png".
    image->SaveAs(name, true);
    // The saved file holds the very bytes of the source; nothing is encoded again.
    EXPECT_EQ(testsupport::readFile(name + QStringLiteral(".png")), source.data());
    images.Delete(0);
    EXPECT_EQ(images.Count(), 0);
    EXPECT_THROW(images.Item(0), FeroltException);
}

TEST(XLSDrawing, BlobsShapesAndTheirIds)
{
    const QByteArray png = encoded(sample(20, 10), "PNG");
    TMSOData data;
    int w = 0, h = 0;
    const int first = data.AddBLIPData(QString(), png, w, h);
    const int second = data.AddBLIPData(QString(), png, w, h);
    // The same bytes added twice share one blob.
    EXPECT_EQ(first, second);
    EXPECT_EQ(w, 20);
    // Two shapes go to sheet 0 and one to sheet 2, while sheet 1 stays empty so that the numbering
    // has a gap to deal with.
    data.AddShapeImage(0, first, {});
    data.AddShapeImage(0, first, {});
    data.AddShapeImage(2, first, {});
    data.PrepareWriteMSOData();
    EXPECT_EQ(data.BLIPCount(), 1);
    // Counts the three shapes that use the blob, not the two AddBLIPData calls.
    EXPECT_EQ(data.BLIP(0).RefCount, 3);
    // Each sheet has its own range of 1024 shape ids: sheet 0 starts at 1024 + 1 = 1025, sheet 2
    // at 3 * 1024 + 1 = 3073.
    EXPECT_EQ(data.Shape(0).SPID, 1025);
    EXPECT_EQ(data.Shape(1).SPID, 1026);
    EXPECT_EQ(data.Shape(1).ObjectID, 2);
    EXPECT_EQ(data.Shape(2).SPID, 3073);
    // Offsets into the group: 8 bytes of container header, 8 of the first inner record's header,
    // then 16 fixed bytes whose last four count the drawings. Table entries of 8 bytes follow, so
    // their drawing ids stand at 16 and 24.
    const QByteArray group = data.WriteMSODataGlobal();
    // The cluster table: two sheets with shapes, drawing ids 1 and 3.
    EXPECT_EQ(qFromLittleEndian<quint32>(group.constData() + 8 + 8 + 12), 2u);
    EXPECT_EQ(qFromLittleEndian<quint32>(group.constData() + 8 + 8 + 16), 1u);
    EXPECT_EQ(qFromLittleEndian<quint32>(group.constData() + 8 + 8 + 24), 3u);
    EXPECT_TRUE(data.WriteMSODataSheet(1).isEmpty());
    EXPECT_FALSE(data.WriteMSODataSheet(2).isEmpty());
    EXPECT_TRUE(TMSOData().WriteMSODataGlobal().isEmpty());

    // Read back: the blob and the confirmed shapes return, a shape without OBJ is dropped.
    TMSOData back;
    back.AddMSODrawingGroupData(group);
    ASSERT_EQ(back.BLIPCount(), 1);
    EXPECT_EQ(back.BLIP(0).ImageData, png);
    // The header claims 0xFFFF bytes of content, but none follow.
    EXPECT_THROW(back.AddMSODrawingData(QByteArray::fromHex("0000 0AF0 FFFF0000"), 0), FeroltException);
    EXPECT_THROW(back.AddCommentData(QByteArray(4, '\0'), 0), FeroltException);
}
