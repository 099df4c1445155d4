/*
 * Checks the image routines declared in uUN_GrafikRoutinen.h: the kind taken from a file name, the
 * pixel size read from a file, the check against limits, and loading and scaling into a JPEG blob.
 * Pictures are built in memory by encoded() or gif(), written to a temporary folder when the
 * routine takes a path, and passed directly when it takes bytes. Most tests run a table of cases
 * and name the failing one. The blob tests also fix when the target is replaced and when it must
 * keep its old content.
 */
#include "LockHolder.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_GrafikRoutinen.h"

#include "TestFiles.h"
#include "platform/core/FeroltException.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {

QImage picture(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(QColor(40, 120, 200));
    return image;
}

// QImageWriter fills the array through the buffer. If no plugin can write the format, the array
// stays empty, which callers have to check if the bytes matter; SizesComeFromTheFile does so
// before it compares sizes.
QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A GIF of the given logical screen and image size with a two-colour global table.
QByteArray gif(quint16 w, quint16 h)
{
    QByteArray b("GIF89a");
    // GIF stores 16-bit numbers low byte first, so a width of 5 is written as 05 00.
    auto le16 = [&](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    le16(w);
    le16(h);
    b.append(char(0x80)).append('\0').append('\0');
    b.append(QByteArray::fromHex("000000ffffff"));
    b.append(char(0x2C));
    // The image starts at 0,0 and repeats the size of the logical screen, so a reader gets the
    // same answer from either place.
    le16(0);
    le16(0);
    le16(w);
    le16(h);
    b.append('\0');
    b.append(QByteArray::fromHex("02024401003b"));
    return b;
}

TEST(Images, KindFromExtension)
{
    // Case does not matter, unknown or absent extensions give 0, and a dot in a folder name does
    // not count: "ordner.jpg/datei" has no extension of its own.
    const struct {
        const char *name;
        int kind;
    } cases[] = {{"a.bmp", 1}, {"a.JPG", 2}, {"foto.jpeg", 2}, {"a.Png", 3}, {"a.ico", 4}, {"a.wmf", 5},
                 {"a.EMF", 5}, {"a.gif", 6}, {"a.tif", 0}, {"ohne", 0}, {"ordner.jpg/datei", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(GrafikTypErmitteln(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST(Images, SizesComeFromTheFile)
{
    testsupport::TempFolder temp;
    // The width 70000 does not fit in 16 bits, so a reader that keeps only the low half would
    // return 4464. "falsch.png" holds JPEG data and gives 0x0: the extension selects the reader
    // and the content has to match it. "kaputt.jpg" begins like a JPEG but never states a size.
    const struct {
        QString name;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {QStringLiteral("a.bmp"), encoded(picture(31, 17), "bmp"), QSize(31, 17)},
        {QStringLiteral("a.jpg"), encoded(picture(640, 480), "jpeg"), QSize(640, 480)},
        {QStringLiteral("progressiv.jpeg"), encoded(picture(320, 200), "jpeg", true), QSize(320, 200)},
        {QStringLiteral("a.png"), encoded(picture(70000, 2), "png"), QSize(70000, 2)},
        {QStringLiteral("a.ico"), encoded(picture(32, 32), "ico"), QSize(32, 32)},
        {QStringLiteral("a.gif"), gif(5, 3), QSize(5, 3)},
        {QStringLiteral("falsch.png"), encoded(picture(10, 10), "jpeg"), QSize(0, 0)},
        {QStringLiteral("kaputt.jpg"), QByteArray("\xFF\xD8 nichts"), QSize(0, 0)},
        {QStringLiteral("a.txt"), QByteArray("Text"), QSize(0, 0)},
    };
    for (const auto &c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << qPrintable(c.name);
        EXPECT_EQ(GrafikGroesseErmitteln(temp.write(c.name, c.bytes)), c.size) << qPrintable(c.name);
    }
    // A missing file is reported as 0x0, the same as an unreadable one, and not by an exception.
    EXPECT_EQ(GrafikGroesseErmitteln(temp.file(QStringLiteral("fehlt.png"))), QSize(0, 0));

    // The file is a valid 8x8 PNG, so 0x0 can only come from the hold on it. The assertion on
    // holding() makes sure that the hold is in place before the size is asked for.
    const QString held = temp.write(QStringLiteral("gesperrt.png"), encoded(picture(8, 8), "png"));
    LockHolder holder(held);
    ASSERT_TRUE(holder.holding());
    EXPECT_EQ(GrafikGroesseErmitteln(held), QSize(0, 0));
}

TEST(Images, CheckAgainstLimits)
{
    testsupport::TempFolder temp;
    const QByteArray wide = encoded(picture(1000, 500), "png");
    const QByteArray small = encoded(picture(100, 100), "png");
    // Zero bytes after the end of the picture enlarge the file but leave its pixel size alone, so
    // both limits can be exceeded independently. The wanted size must not be below the size of the
    // input.
    auto padded = [](QByteArray bytes, qint64 size) { return bytes + QByteArray(size - bytes.size(), '\0'); };
    const qint64 MB = 1024 * 1024;
    // With limits of 800x800 and 3 MB, 1000x500 breaks only the width. 252 means that pixels and
    // bytes are both too large, 253 only the pixels, 251 only the bytes. Exactly 3 MB still
    // passes, and a file that is no picture gives 0.
    const struct {
        const char *name;
        QByteArray bytes;
        int expected;
    } cases[] = {
        {"breit4.png", padded(wide, 4 * MB), 252},
        {"breit1.png", padded(wide, 1 * MB), 253},
        {"klein4.png", padded(small, 4 * MB), 251},
        {"klein.png", small, 0},
        {"genau3.png", padded(small, 3 * MB), 0},
        {"text.txt", QByteArray("kein Bild"), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GrafikDateiPruefen(temp.write(QString::fromLatin1(c.name), c.bytes), 800, 800, 3.0), c.expected) << c.name;
    EXPECT_EQ(GrafikDateiPruefen(temp.file(QStringLiteral("fehlt.png")), 800, 800, 3.0), 254);
}

TEST(Images, LoadIntoBlob)
{
    testsupport::TempFolder temp;
    // A JPEG goes into the blob byte for byte and is not encoded again, which would cost quality;
    // the upper-case extension is recognised too.
    const QByteArray jpeg = encoded(picture(20, 10), "jpeg");
    QByteArray blob;
    EXPECT_EQ(GrafikDateiInBlobFeldLaden(temp.write(QStringLiteral("a.JPEG"), jpeg), blob), 0);
    EXPECT_EQ(blob, jpeg);

    // Other kinds become JPEG at their own size; transparency turns white.
    QImage transparent = picture(24, 12, QImage::Format_ARGB32);
    // Qt::transparent is black with alpha 0. If the alpha were just dropped, the JPEG would turn
    // out black, so a grey value above 240 shows that the picture was laid on white. The margin
    // allows for JPEG loss.
    transparent.fill(Qt::transparent);
    EXPECT_EQ(GrafikDateiInBlobFeldLaden(temp.write(QStringLiteral("a.png"), encoded(transparent, "png")), blob), 0);
    const QImage stored = QImage::fromData(blob, "JPEG");
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.size(), QSize(24, 12));
    EXPECT_GT(qGray(stored.pixel(5, 5)), 240);

    // A missing file and an unknown kind return 0 and leave the blob alone, so 0 does not prove
    // that something was loaded. A known kind with broken content throws, and the blob keeps its
    // content then too.
    const QByteArray before = blob;
    EXPECT_EQ(GrafikDateiInBlobFeldLaden(temp.file(QStringLiteral("fehlt.png")), blob), 0);
    EXPECT_EQ(GrafikDateiInBlobFeldLaden(temp.write(QStringLiteral("a.txt"), "Text"), blob), 0);
    EXPECT_EQ(blob, before);
    EXPECT_THROW(GrafikDateiInBlobFeldLaden(temp.write(QStringLiteral("kaputt.bmp"), "BM kaputt"), blob), FeroltException);
    EXPECT_EQ(blob, before);
}

TEST(Images, TargetSize)
{
    TGrafikSkalierungsOptionen defaults;
    // Set to 0 first, so that the 150 below must come from the call.
    defaults.MaxKante = 0;
    GrafikSkalierungsOptionenVorbelegen(defaults);
    EXPECT_EQ(defaults.Resampler, 3);
    EXPECT_EQ(defaults.Kernel, 7);
    EXPECT_EQ(defaults.MaxKante, 150);

    // A limit of 0 means no limit. The edge counts only when neither width nor height is limited:
    // 100x300 with a maximum width of 200 stays as it is despite the edge of 150. Pictures are
    // never enlarged and the computed side is truncated: 400x300 at height 100 gives 400 * 100 /
    // 300 = 133. With no limit at all the result is an invalid QSize.
    const struct {
        int w, h, maxW, maxH, edge;
        QSize expected;
    } cases[] = {
        {300, 600, 0, 0, 150, QSize(75, 150)},
        {600, 300, 0, 0, 150, QSize(150, 75)},
        {200, 200, 0, 0, 150, QSize(150, 150)},
        {100, 100, 0, 0, 150, QSize(100, 100)},
        {100, 333, 0, 0, 150, QSize(45, 150)},  // 100 × 150 / 333 truncated
        {400, 300, 200, 0, 150, QSize(200, 150)},
        {100, 300, 200, 0, 150, QSize(100, 300)},
        {400, 300, 0, 100, 150, QSize(133, 100)},
        {400, 100, 200, 200, 0, QSize(200, 50)},   // only the width exceeds
        {100, 400, 200, 200, 0, QSize(50, 200)},   // only the height exceeds
        // Both exceed: the tighter limit decides, so the picture fits both.
        {500, 300, 200, 200, 0, QSize(200, 120)},
        {300, 500, 200, 200, 0, QSize(120, 200)},
        {400, 400, 200, 200, 0, QSize(200, 200)},
        {200, 400, 200, 300, 0, QSize(150, 300)},  // one side exactly at its maximum
        {150, 150, 200, 200, 0, QSize(150, 150)},
        {200, 200, 200, 200, 0, QSize(200, 200)},
        {300, 600, 0, 0, 0, QSize()},
    };
    for (const auto &c : cases) {
        TGrafikSkalierungsOptionen o;
        o.MaxBreite = c.maxW;
        o.MaxHoehe = c.maxH;
        o.MaxKante = c.edge;
        EXPECT_EQ(scaledTargetSize(QSize(c.w, c.h), o), c.expected) << c.w << "x" << c.h << " max " << c.maxW << "x" << c.maxH << " edge " << c.edge;
    }
}

TEST(Images, ScaleBlob)
{
    // The options are not preset here, yet 300x600 becomes 75x150, so a new options object already
    // carries the edge of 150.
    TGrafikSkalierungsOptionen options;
    QByteArray target = "alt";
    EXPECT_EQ(GrafikInBlobFeldSkalieren(encoded(picture(300, 600), "jpeg"), target, options), 0);
    EXPECT_EQ(QImage::fromData(target, "JPEG").size(), QSize(75, 150));

    EXPECT_EQ(GrafikInBlobFeldSkalieren(encoded(picture(100, 100), "jpeg"), target, options), 0);
    EXPECT_EQ(QImage::fromData(target, "JPEG").size(), QSize(100, 100));

    target = "alt";
    TGrafikSkalierungsOptionen none;
    none.MaxKante = 0;
    // Without any limit there is no target size and the call returns 255; unreadable source data
    // returns 254. In both cases the target keeps "alt".
    EXPECT_EQ(GrafikInBlobFeldSkalieren(encoded(picture(300, 600), "jpeg"), target, none), 255);
    EXPECT_EQ(GrafikInBlobFeldSkalieren(QByteArray("kein JPEG"), target, options), 254);
    EXPECT_EQ(target, QByteArray("alt"));
}

TEST(Images, EveryResamplerKeepsTheContent)
{
    // Left half black, right half white.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    const QByteArray source = encoded(image, "jpeg");
    for (int resampler = 0; resampler <= 3; ++resampler) {
        // Kernel and edge mode are varied only for resampler 3, giving 14 * 3 = 42 combinations
        // plus one run for each of the other three.
        for (int kernel = 0; kernel <= (resampler == 3 ? 13 : 0); ++kernel) {
            for (int edges = 0; edges <= (resampler == 3 ? 2 : 0); ++edges) {
                SCOPED_TRACE(testing::Message() << "resampler " << resampler << " kernel " << kernel << " edges " << edges);
                TGrafikSkalierungsOptionen o;
                o.Resampler = quint8(resampler);
                o.Kernel = quint8(kernel);
                o.Randmodus = quint8(edges);
                QByteArray target;
                ASSERT_EQ(GrafikInBlobFeldSkalieren(source, target, o), 0);
                const QImage scaled = QImage::fromData(target, "JPEG");
                ASSERT_EQ(scaled.size(), QSize(150, 75));
                // 400x200 shrinks to 150x75, which puts the border between black and white at x =
                // 75. The points x = 30 and x = 120 match source columns 80 and 320, far enough
                // from it that blur from a wide kernel or from JPEG does not reach them.
                EXPECT_LT(qGray(scaled.pixel(30, 37)), 30);
                EXPECT_GT(qGray(scaled.pixel(120, 37)), 225);
            }
        }
    }
}

} // namespace
