#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace xls {

enum TXLSImageType { xlimgNone, xlimgBMP, xlimgJPG, xlimgPNG, xlimgWMF, xlimgEMF };

// Picture kinds of the drawing data.
enum TMSOBlipKind { blipNone = 0, blipEMF = 2, blipWMF = 3, blipJPEG = 5, blipPNG = 6, blipDIB = 7 };

// Picture bytes as the drawing data stores them, with the picture's size in pixels.
struct TPreparedBlip
{
    QByteArray Data;
    int Kind = blipNone;
    int WidthPx = 0;
    int HeightPx = 0;
};

// The kind of picture data from its first bytes.
TXLSImageType RecogniseImage(const QByteArray &head, int *kind = nullptr);
// The blob of picture data; pictures of other formats that Qt reads are embedded as PNG.
TPreparedBlip PrepareBlip(const QByteArray &data);

// One picture on a sheet: from a file or from bytes, placed at a cell with pixel offsets and
// either stretched over cells or given a size in pixels.
class TXLSImage
{
public:
    TXLSImage(const QString &fileName, int leftColumn, int topRow, int rightColumn, int bottomRow);
    TXLSImage(QByteArray data, int leftColumn, int topRow, int rightColumn, int bottomRow);
    static std::unique_ptr<TXLSImage> CreatePx(const QString &fileName, int leftColumn, int topRow, int leftOffset,
                                               int topOffset, int width, int height);
    static std::unique_ptr<TXLSImage> CreateFromStreamPx(QByteArray data, int leftColumn, int topRow, int leftOffset,
                                                         int topOffset, int width, int height);

    const QString &FileName() const { return FFileName; }
    bool HasImageData() const { return FHasData; }
    const QByteArray &ImageData() const { return FImageData; }
    int LeftColumn() const { return FLeftColumn; }
    int TopRow() const { return FTopRow; }
    int RightColumn() const { return FRightColumn; }
    int BottomRow() const { return FBottomRow; }
    int LeftColumnOffsetPx() const { return FLeftColumnOffsetPx; }
    int TopRowOffsetPx() const { return FTopRowOffsetPx; }
    int StretchToWidthPx() const { return FStretchToWidthPx; }
    int StretchToHeightPx() const { return FStretchToHeightPx; }
    TXLSImageType ImageType();
    // The picture's bytes: its own data or the file's content (a missing file raises).
    QByteArray Bytes() const;
    void SaveAs(const QString &fileName, bool addExtension);

private:
    QString FFileName;
    QByteArray FImageData;
    bool FHasData = false;
    int FLeftColumn, FTopRow, FRightColumn, FBottomRow;
    int FLeftColumnOffsetPx = 0, FTopRowOffsetPx = 0, FStretchToWidthPx = 0, FStretchToHeightPx = 0;
    bool FTypeKnown = false;
    TXLSImageType FImageType = xlimgNone;
    int FKind = blipNone;
};

class TXLSImages
{
public:
    int Count() const { return int(FItems.size()); }
    TXLSImage *Item(int index) const;
    TXLSImage *Add(const QString &fileName, int leftColumn, int topRow);
    TXLSImage *AddStretch(const QString &fileName, int leftColumn, int topRow, int rightColumn, int bottomRow);
    TXLSImage *AddFromStream(QIODevice &stream, qint64 start, qint64 count, int leftColumn, int topRow);
    TXLSImage *AddStretchFromStream(QIODevice &stream, qint64 start, qint64 count, int leftColumn, int topRow,
                                    int rightColumn, int bottomRow);
    TXLSImage *AddPx(const QString &fileName, int leftColumn, int topRow, int leftOffset, int topOffset);
    TXLSImage *AddStretchPx(const QString &fileName, int leftColumn, int topRow, int leftOffset, int topOffset, int width,
                            int height);
    TXLSImage *AddFromStreamPx(QIODevice &stream, qint64 start, qint64 count, int leftColumn, int topRow, int leftOffset,
                               int topOffset);
    TXLSImage *AddStretchFromStreamPx(QIODevice &stream, qint64 start, qint64 count, int leftColumn, int topRow,
                                      int leftOffset, int topOffset, int width, int height);
    TXLSImage *AddItem(std::unique_ptr<TXLSImage> image);
    void Delete(int index);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TXLSImage>> FItems;
};

} // namespace xls
