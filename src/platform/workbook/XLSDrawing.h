#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// The Office drawing records of a workbook: picture blobs in the drawing group and, per sheet,
// the shapes of pictures and comment boxes. One object serves one save or one load.
namespace xls {

struct TMSOClientAnchor
{
    int ColumnFrom = 0, ColumnFromAddition = 0, RowFrom = 0, RowFromAddition = 0;
    int ColumnTo = 0, ColumnToAddition = 0, RowTo = 0, RowToAddition = 0;
};

struct TMSOBLIP
{
    QByteArray ImageData;
    QString FileName;
    int RefCount = 0;
    int OriginalWidthPx = 0;
    int OriginalHeightPx = 0;
    int BLIPType = 0;
    bool IsEmpty = false;
};

enum TMSOShapeKind { mskOther, mskImage, mskComment };

struct TMSOShape
{
    TMSOShapeKind Kind = mskOther;
    int SheetIndex = 0;
    TMSOClientAnchor Anchor;
    int ObjectID = -1;
    int SPID = 0;
    // Pictures: the 1-based blob number.
    int BLIPID = 0;
    // Comments.
    int LinkedToRow = 0, LinkedToColumn = 0;
    QString Text, Author;
    QByteArray RichFormat;
};

class TMSOData
{
public:
    // Writing. Blob ids are 0-based positions.
    int AddBLIPData(const QString &fileName, const QByteArray &data, int &widthPx, int &heightPx);
    void AddShapeImage(int sheetIndex, int blipId, const TMSOClientAnchor &anchor);
    void AddShapeComment(int sheetIndex, int row, int column, const QString &text, const QString &author,
                         const QByteArray &runs, const TMSOClientAnchor &anchor);
    void PrepareWriteMSOData();
    // The drawing group records, without BIFF framing; empty without shapes.
    QByteArray WriteMSODataGlobal() const;
    // The sheet's complete BIFF records (MSODRAWING, OBJ, TXO, CONTINUE, NOTE).
    QByteArray WriteMSODataSheet(int sheetIndex) const;

    // Reading, one BIFF record body at a time; bad data raises EXLS_INVALIDDRAWING.
    void AddMSODrawingGroupData(const QByteArray &data);
    void AddMSODrawingData(const QByteArray &data, int sheetIndex);
    void AddDescribesObjectData(const QByteArray &data, int sheetIndex);
    void AddTextObjectData(const QByteArray &data, int sheetIndex, int continueNumber);
    void AddCommentData(const QByteArray &data, int sheetIndex);
    void DeleteUnconfirmedShapes();

    int BLIPCount() const { return int(FBlips.size()); }
    const TMSOBLIP &BLIP(int index) const { return FBlips.at(size_t(index)); }
    int ShapesCount() const { return int(FShapes.size()); }
    const TMSOShape &Shape(int index) const { return FShapes.at(size_t(index)); }

private:
    std::vector<int> cluster(int sheetIndex) const;
    void readDrawing(const QByteArray &data, bool group, int sheetIndex);

    std::vector<TMSOBLIP> FBlips;
    std::vector<TMSOShape> FShapes;
    int FMaxSPID = 0;
    int FLastObjectType = -1;
    int FTextContinues = 0;
    bool FShapeInDrawing = false;
};

// Pixel offsets within a cell to anchor units and back (columns 1/1024, rows 1/256).
int PixelsToColumnUnits(int offset, int widthPx);
int PixelsToRowUnits(int offset, int heightPx);
int ColumnUnitsToPixels(int units, int widthPx);
int RowUnitsToPixels(int units, int heightPx);

} // namespace xls
