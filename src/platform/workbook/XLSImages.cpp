/*
 * Recognises pictures by their first bytes, turns them into the form the drawing data holds, and
 * keeps the list of pictures. A picture comes from a file name or from bytes read out of a stream
 * at the moment it is added; the list owns it and hands out plain pointers. PrepareBlip takes raw
 * bytes, lets RecogniseImage pick the kind, then finds the pixel size and cuts off leading bytes
 * that are not stored. Adding a picture by file name does not open the file, so a missing one
 * raises later, when its bytes or type are asked for.
 */
#include "XLSImages.h"

#include "XLSError.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QIODevice>
#include <QtEndian>

namespace xls {

namespace {
QByteArray readStream(QIODevice &stream, qint64 start, qint64 count)
{
    // A count of 0 means the whole stream from its beginning, whatever start says. Any other count
    // is an upper limit, as read returns fewer bytes when the stream ends first.
    if (count == 0) {
        stream.seek(0);
        return stream.readAll();
    }
    stream.seek(start);
    return stream.read(count);
}

QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXLSPlainError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    return file.readAll();
}

// Checks no bounds: the caller must know that bytes at and at + 1 exist.
quint16 be16(const QByteArray &d, qsizetype at) { return qFromBigEndian<quint16>(d.constData() + at); }

// Width and height from the first frame header, walking the marker segments so that thumbnails
// inside Exif blocks and table segments are not taken for the frame.
bool jpegSize(const QByteArray &d, int &width, int &height)
{
    // Starts behind the two-byte start marker. Each round needs four bytes, two for a marker and
    // two for its length.
    qsizetype at = 2;
    while (at + 4 <= d.size()) {
        if (quint8(d[at]) != 0xFF)
            return false;
        const quint8 marker = quint8(d[at + 1]);
        // Extra 0xFF bytes may fill the space before a marker, so step one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone; taking the bytes after them for a length would lose the way
        // through the segments.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const quint16 length = be16(d, at + 2);
        // 0xC0 to 0xCF are frame headers except C4, C8 and CC, whose segments hold no picture
        // size.
        const bool frame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The width is the last field read and ends at byte at + 8, hence nine bytes.
            if (at + 9 > d.size())
                return false;
            height = be16(d, at + 5);
            width = be16(d, at + 7);
            return true;
        }
        if (length < 2)
            return false;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return false;
}
} // namespace

TXLSImageType RecogniseImage(const QByteArray &head, int *kind)
{
    // Sets the kind for every outcome, blipNone included, so a caller's old value does not survive
    // a failed match.
    auto result = [kind](TXLSImageType type, int k) {
        if (kind)
            *kind = k;
        return type;
    };
    // Metafile data carries a ten-byte prefix here: eight 0xFF bytes, the kind, and one more 0xFF.
    // PrepareBlip cuts off the same ten bytes.
    if (head.size() >= 10 && head.startsWith(QByteArray(8, char(0xFF))) && quint8(head[9]) == 0xFF) {
        if (head[8] == 2)
            return result(xlimgEMF, blipEMF);
        if (head[8] == 3)
            return result(xlimgWMF, blipWMF);
    }
    if (head.size() >= 4 && head.mid(1, 3) == "PNG")
        return result(xlimgPNG, blipPNG);
    // Camera pictures start with an Exif block instead of JFIF: the start marker decides.
    if ((head.size() >= 10 && head.mid(6, 4) == "JFIF") ||
        (head.size() >= 3 && quint8(head[0]) == 0xFF && quint8(head[1]) == 0xD8 && quint8(head[2]) == 0xFF))
        return result(xlimgJPG, blipJPEG);
    if (head.startsWith("BM"))
        return result(xlimgBMP, blipDIB);
    return result(xlimgNone, blipNone);
}

TPreparedBlip PrepareBlip(const QByteArray &data)
{
    TPreparedBlip blip;
    // Ten bytes are enough, since no test in RecogniseImage looks past byte 9.
    RecogniseImage(data.left(10), &blip.Kind);
    switch (blip.Kind) {
    case blipEMF:
    case blipWMF:
        blip.Data = data.mid(10);
        // No size is read from a metafile; 1 by 1 keeps both sides above zero.
        blip.WidthPx = blip.HeightPx = 1;
        return blip;
    case blipJPEG:
        if (!jpegSize(data, blip.WidthPx, blip.HeightPx))
            throw EXLSPlainError(QStringLiteral("Invalid JPEG file format"));
        blip.Data = data;
        return blip;
    case blipPNG:
        if (data.size() < 24)
            throw EXLSPlainError(QStringLiteral("Unsupported image file format"));
        // PNG keeps width and height as big-endian four-byte fields at 16 and 20. The reads take
        // their lower halves, so the last byte needed is byte 23.
        blip.WidthPx = be16(data, 18);
        blip.HeightPx = be16(data, 22);
        blip.Data = data;
        return blip;
    case blipDIB:
        if (data.size() < 26)
            throw EXLSPlainError(QStringLiteral("Unsupported image file format"));
        blip.WidthPx = qFromLittleEndian<qint32>(data.constData() + 18);
        // A bitmap with its rows stored from top to bottom has a negative height, so -200 must
        // count as 200.
        blip.HeightPx = qAbs(qFromLittleEndian<qint32>(data.constData() + 22));
        // Drops the 14-byte file header; the offsets 18 and 22 above still include it.
        blip.Data = data.mid(14);
        return blip;
    default: break;
    }
    // Any other format Qt can read is embedded as PNG.
    QImage image;
    if (!image.loadFromData(data) || image.isNull())
        throw EXLSPlainError(QStringLiteral("Unsupported image file format"));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    blip.Kind = blipPNG;
    blip.Data = png.data();
    blip.WidthPx = image.width();
    blip.HeightPx = image.height();
    return blip;
}

TXLSImage::TXLSImage(const QString &fileName, int leftColumn, int topRow, int rightColumn, int bottomRow)
    : FFileName(fileName), FLeftColumn(leftColumn), FTopRow(topRow), FRightColumn(rightColumn), FBottomRow(bottomRow)
{
}

// FHasData marks the source, not the length, so Bytes returns even an empty array as it is and
// does not turn to the file name.
TXLSImage::TXLSImage(QByteArray data, int leftColumn, int topRow, int rightColumn, int bottomRow)
    : FImageData(std::move(data)), FHasData(true), FLeftColumn(leftColumn), FTopRow(topRow), FRightColumn(rightColumn),
      FBottomRow(bottomRow)
{
}

// The corner -1, -1 stands for no cell range; the size travels in pixels instead, and AddPx passes
// 0 for both sides when its caller gives none.
std::unique_ptr<TXLSImage> TXLSImage::CreatePx(const QString &fileName, int leftColumn, int topRow, int leftOffset,
                                               int topOffset, int width, int height)
{
    auto image = std::make_unique<TXLSImage>(fileName, leftColumn, topRow, -1, -1);
    image->FLeftColumnOffsetPx = leftOffset;
    image->FTopRowOffsetPx = topOffset;
    image->FStretchToWidthPx = width;
    image->FStretchToHeightPx = height;
    return image;
}

std::unique_ptr<TXLSImage> TXLSImage::CreateFromStreamPx(QByteArray data, int leftColumn, int topRow, int leftOffset,
                                                         int topOffset, int width, int height)
{
    auto image = std::make_unique<TXLSImage>(std::move(data), leftColumn, topRow, -1, -1);
    image->FLeftColumnOffsetPx = leftOffset;
    image->FTopRowOffsetPx = topOffset;
    image->FStretchToWidthPx = width;
    image->FStretchToHeightPx = height;
    return image;
}

// A file picture is read from disk again on each call, so a change to the file shows up here.
QByteArray TXLSImage::Bytes() const { return FHasData ? FImageData : readFile(FFileName); }

// The type is worked out once and kept, even if the file changes later. When reading raises,
// FTypeKnown stays false and the next call tries again.
TXLSImageType TXLSImage::ImageType()
{
    if (!FTypeKnown) {
        FImageType = RecogniseImage(Bytes().left(10), &FKind);
        FTypeKnown = true;
    }
    return FImageType;
}

void TXLSImage::SaveAs(const QString &fileName, bool addExtension)
{
    // Works on a copy: the header edits below detach it and leave FImageData as it was.
    QByteArray data = Bytes();
    QString name = fileName;
    const TXLSImageType type = ImageType();
    if (addExtension) {
        // Indexed by TXLSImageType, so the order must follow that enum. The extension is added
        // without a look at the name: "logo.png" becomes "logo.png.png".
        static const char *extensions[] = {"", ".bmp", ".jpg", ".png", ".wmz", ".emz"};
        name += QString::fromLatin1(extensions[type]);
    }
    if (type == xlimgEMF || type == xlimgWMF) {
        if (data.size() < 52)
            throw EXLSError::Create(EXLS_INVALIDDRAWING);
        data = QByteArray::fromHex("1F8B080000000000000B") + data.mid(62);
    } else if (type == xlimgBMP && data.size() >= 14) {
        // The check for 14 bytes keeps both writes, at 2 to 5 and at 10 to 13, inside the data.
        qToLittleEndian(quint32(data.size()), data.data() + 2);
        qToLittleEndian(quint32(54), data.data() + 10);
    }
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EXLSPlainError(QStringLiteral("Cannot create file \"%1\". %2").arg(name, file.errorString()));
    file.write(data);
}

TXLSImage *TXLSImages::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return FItems[size_t(index)].get();
}

// The list owns the picture from here on. The returned pointer survives later additions, because
// the vector moves its smart pointers and not the pictures, but it dies with Delete or Clear.
TXLSImage *TXLSImages::AddItem(std::unique_ptr<TXLSImage> image)
{
    FItems.push_back(std::move(image));
    return FItems.back().get();
}

TXLSImage *TXLSImages::Add(const QString &fileName, int leftColumn, int topRow)
{
    return AddItem(std::make_unique<TXLSImage>(fileName, leftColumn, topRow, -1, -1));
}

TXLSImage *TXLSImages::AddStretch(const QString &fileName, int leftColumn, int topRow, int rightColumn, int bottomRow)
{
    return AddItem(std::make_unique<TXLSImage>(fileName, leftColumn, topRow, rightColumn, bottomRow));
}

// The bytes are copied out at once, so the stream may be closed afterwards; its read position is
// left moved.
TXLSImage *TXLSImages::AddFromStream(QIODevice &stream, qint64 start, qint64 count, int leftColumn, int topRow)
{
    return AddItem(std::make_unique<TXLSImage>(readStream(stream, start, count), leftColumn, topRow, -1, -1));
}

TXLSImage *TXLSImages::AddStretchFromStream(QIODevice &stream, qint64 start, qint64 count, int leftColumn, int topRow,
                                            int rightColumn, int bottomRow)
{
    return AddItem(std::make_unique<TXLSImage>(readStream(stream, start, count), leftColumn, topRow, rightColumn, bottomRow));
}

TXLSImage *TXLSImages::AddPx(const QString &fileName, int leftColumn, int topRow, int leftOffset, int topOffset)
{
    return AddItem(TXLSImage::CreatePx(fileName, leftColumn, topRow, leftOffset, topOffset, 0, 0));
}

TXLSImage *TXLSImages::AddStretchPx(const QString &fileName, int leftColumn, int topRow, int leftOffset, int topOffset,
                                    int width, int height)
{
    return AddItem(TXLSImage::CreatePx(fileName, leftColumn, topRow, leftOffset, topOffset, width, height));
}

TXLSImage *TXLSImages::AddFromStreamPx(QIODevice &stream, qint64 start, qint64 count, int leftColumn, int topRow,
                                       int leftOffset, int topOffset)
{
    return AddItem(TXLSImage::CreateFromStreamPx(readStream(stream, start, count), leftColumn, topRow, leftOffset, topOffset, 0, 0));
}

TXLSImage *TXLSImages::AddStretchFromStreamPx(QIODevice &stream, qint64 start, qint64 count, int leftColumn, int topRow,
                                              int leftOffset, int topOffset, int width, int height)
{
    return AddItem(TXLSImage::CreateFromStreamPx(readStream(stream, start, count), leftColumn, topRow, leftOffset,
                                                 topOffset, width, height));
}

void TXLSImages::Delete(int index)
{
    // Called for its range check alone: erase with a bad index would be undefined behaviour, while
    // Item raises EListError.
    Item(index);
    FItems.erase(FItems.begin() + index);
}

} // namespace xls
