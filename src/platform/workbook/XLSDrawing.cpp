/*
 * Writes and reads the drawing data of a workbook: a global part with the stored pictures, and a
 * part for each sheet with its images and comments. For writing, pictures and shapes are added
 * first, then PrepareWriteMSOData numbers them, and only then can the global and sheet parts be
 * produced. When reading, record handlers build up FShapes step by step, mostly by adding to the
 * last shape, so records must arrive in file order. Comments are joined to their cells through the
 * object id, after which DeleteUnconfirmedShapes removes what can't be used.
 */
#include "XLSDrawing.h"
#include "XLSRecordTypes.h"

#include "XLSError.h"
#include "XLSImages.h"
#include "XLSText.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <map>

namespace xls {

namespace {

// Byte buffer with little-endian writers. It serves for two layers: drawing entries with an 8-byte
// header, and workbook records with a 4-byte header around them.
struct Out
{
    QByteArray b;
    void u8(int v) { b.append(char(v)); }
    void u16(int v)
    {
        char t[2];
        qToLittleEndian(quint16(v), t);
        b.append(t, 2);
    }
    void u32(quint32 v)
    {
        char t[4];
        qToLittleEndian(v, t);
        b.append(t, 4);
    }
    void header(int version, int instance, int type, quint32 length)
    {
        // Version takes the low 4 bits and instance the upper 12, so version 3 with instance 2
        // gives 0x0023. The length leaves out these 8 header bytes.
        u16(version | (instance << 4));
        u16(type);
        u32(length);
    }
    void prop(int id, quint32 value)
    {
        u16(id);
        u32(value);
    }
    // Fills in a length that was written as 0 because the content size was not yet known; it
    // overwrites 4 existing bytes and does not grow the buffer.
    void patch32(qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }
    void record(quint16 type, const QByteArray &body)
    {
        u16(type);
        u16(int(body.size()));
        b += body;
    }
};

// Every read is checked against the data; running out raises the drawing error.
struct In
{
    const QByteArray &d;
    qsizetype at = 0;
    // Can be set below the size of the data, which confines a reader to one nested entry.
    qsizetype end;
    explicit In(const QByteArray &data) : d(data), end(data.size()) {}
    qsizetype left() const { return end - at; }
    void need(qsizetype n) const
    {
        // The test for negative sizes matters because such a value would pass the comparison with
        // left() and move the position backwards.
        if (n < 0 || n > left())
            throw EXLSError::Create(EXLS_INVALIDDRAWING);
    }
    quint8 u8()
    {
        need(1);
        return quint8(d[at++]);
    }
    quint16 u16()
    {
        need(2);
        const quint16 v = quint16(quint8(d[at]) | (quint8(d[at + 1]) << 8));
        at += 2;
        return v;
    }
    quint32 u32()
    {
        const quint32 low = u16();
        return low | (quint32(u16()) << 16);
    }
    QByteArray bytes(qsizetype n)
    {
        need(n);
        const QByteArray v = d.mid(at, n);
        at += n;
        return v;
    }
    void skip(qsizetype n)
    {
        need(n);
        at += n;
    }
};

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double v) { return int(std::nearbyint(v)); }

int embeddedInstance(int kind)
{
    switch (kind) {
    case blipJPEG: return 0x46A;
    case blipPNG: return 0x6E0;
    case blipDIB: return 0x7A8;
    case blipEMF: return 0x3D4;
    default: return 0x216;
    }
}

// Bitmaps carry 17 more bytes than metafiles between the inner header and the image data; writer
// and reader both rely on this test for the offset.
bool isBitmap(int kind) { return kind == blipJPEG || kind == blipPNG || kind == blipDIB; }

void writeAnchor(Out &o, const TMSOClientAnchor &a)
{
    // 18 bytes are one leading word and eight anchor words; readDrawing takes them back in the
    // same order.
    o.header(0, 0, 0xF010, 18);
    o.u16(2);
    for (int v : {a.ColumnFrom, a.ColumnFromAddition, a.RowFrom, a.RowFromAddition, a.ColumnTo, a.ColumnToAddition,
                  a.RowTo, a.RowToAddition})
        o.u16(v);
}

QString readText(In &in, qsizetype characters, bool wide)
{
    if (wide)
        return BytesToWide(in.bytes(characters * 2));
    return AnsiToWide(in.bytes(characters));
}
} // namespace

// A column is divided into 1024 units and a row into 256, whatever its size in pixels: 16 px in a
// 64 px column are 256 units, and 5 px in a 20 px row are 64. A width or height of zero gives 0
// instead of a division by zero.
int PixelsToColumnUnits(int offset, int widthPx) { return widthPx == 0 ? 0 : roundHalfEven(offset * 1024.0 / widthPx); }
int PixelsToRowUnits(int offset, int heightPx) { return heightPx == 0 ? 0 : roundHalfEven(offset * 256.0 / heightPx); }
int ColumnUnitsToPixels(int units, int widthPx) { return roundHalfEven(units * double(widthPx) / 1024.0); }
int RowUnitsToPixels(int units, int heightPx) { return roundHalfEven(units * double(heightPx) / 256.0); }

int TMSOData::AddBLIPData(const QString &fileName, const QByteArray &data, int &widthPx, int &heightPx)
{
    TPreparedBlip prepared = PrepareBlip(data);
    for (size_t i = 0; i < FBlips.size(); ++i) {
        const TMSOBLIP &b = FBlips[i];
        // A picture with a name is matched by name alone, so a second call with the same name gets
        // the first picture even if the data differ. Without a name the prepared bytes are
        // compared, and only with other unnamed pictures.
        const bool same = fileName.isEmpty() ? b.FileName.isEmpty() && b.ImageData == prepared.Data : b.FileName == fileName;
        if (same) {
            // The sizes come from the stored picture, since that is the one the returned index
            // stands for.
            widthPx = b.OriginalWidthPx;
            heightPx = b.OriginalHeightPx;
            return int(i);
        }
    }
    TMSOBLIP blip;
    blip.ImageData = std::move(prepared.Data);
    blip.FileName = fileName;
    blip.OriginalWidthPx = widthPx = prepared.WidthPx;
    blip.OriginalHeightPx = heightPx = prepared.HeightPx;
    blip.BLIPType = prepared.Kind;
    FBlips.push_back(std::move(blip));
    return int(FBlips.size()) - 1;
}

void TMSOData::AddShapeImage(int sheetIndex, int blipId, const TMSOClientAnchor &anchor)
{
    TMSOShape shape;
    shape.Kind = mskImage;
    shape.SheetIndex = sheetIndex;
    shape.BLIPID = blipId;
    shape.Anchor = anchor;
    FShapes.push_back(shape);
    // The count goes into the picture's entry in the global part, so each image shape has to be
    // added through here to be counted.
    ++FBlips.at(size_t(blipId)).RefCount;
}

void TMSOData::AddShapeComment(int sheetIndex, int row, int column, const QString &text, const QString &author,
                               const QByteArray &runs, const TMSOClientAnchor &anchor)
{
    TMSOShape shape;
    shape.Kind = mskComment;
    shape.SheetIndex = sheetIndex;
    shape.LinkedToRow = row;
    shape.LinkedToColumn = column;
    shape.Text = text;
    shape.Author = author;
    shape.RichFormat = runs;
    shape.Anchor = anchor;
    FShapes.push_back(shape);
}

void TMSOData::PrepareWriteMSOData()
{
    std::map<int, int> counts;
    FMaxSPID = 0;
    for (TMSOShape &s : FShapes) {
        // Numbers start at 1 on each sheet because 1024 * (sheet + 1) itself is written for the
        // sheet's group shape. The first shape on sheet 0 gets SPID 1025 and the first on sheet 1
        // gets 2049, both with ObjectID 1.
        const int n = ++counts[s.SheetIndex];
        s.SPID = 1024 * (s.SheetIndex + 1) + n;
        s.ObjectID = n;
        FMaxSPID = std::max(FMaxSPID, s.SPID);
    }
}

// Returns positions in FShapes in the order of adding; they hold only until shapes are added or
// erased.
std::vector<int> TMSOData::cluster(int sheetIndex) const
{
    std::vector<int> shapes;
    for (size_t i = 0; i < FShapes.size(); ++i)
        if (FShapes[i].SheetIndex == sheetIndex)
            shapes.push_back(int(i));
    return shapes;
}

QByteArray TMSOData::WriteMSODataGlobal() const
{
    if (FShapes.empty())
        return QByteArray();
    // Counts the shapes of each sheet that has some; the map also puts the sheets in ascending
    // order.
    std::map<int, int> perSheet;
    for (const TMSOShape &s : FShapes)
        ++perSheet[s.SheetIndex];
    const int clusters = int(perSheet.size());
    Out o;
    o.header(15, 0, 0xF000, 0);
    // Four numbers take 16 bytes, and each sheet adds a pair of 8.
    o.header(0, 0, 0xF006, quint32(16 + 8 * clusters));
    o.u32(quint32(FMaxSPID));
    o.u32(quint32(clusters + 1));
    // Each sheet has one group shape besides its own shapes, hence the added cluster count here
    // and count + 1 below.
    o.u32(quint32(clusters + int(FShapes.size())));
    o.u32(quint32(clusters));
    for (const auto &[sheet, count] : perSheet) {
        o.u32(quint32(sheet + 1));
        o.u32(quint32(count + 1));
    }
    if (!FBlips.empty()) {
        const qsizetype store = o.b.size();
        o.header(15, int(FBlips.size()), 0xF001, 0);
        for (const TMSOBLIP &blip : FBlips) {
            // Size of the embedded entry: 8 header bytes, for bitmaps 16 + 1 more, then the data.
            // 100 bytes of PNG data give 125, an outer length of 161 and an inner length of 117.
            const quint32 size = quint32(blip.ImageData.size()) + (isBitmap(blip.BLIPType) ? 25 : 8);
            // 36 is the sum of the fixed fields written before the embedded entry; readDrawing
            // skips the same amount.
            o.header(2, blip.BLIPType, 0xF007, 36 + size);
            o.u8(blip.BLIPType);
            o.u8(blip.BLIPType);
            o.b += QByteArray(16, '\0');
            o.u16(0x00FF);
            o.u32(size);
            o.u32(quint32(blip.RefCount));
            o.u32(0);
            o.u32(0);
            o.header(0, embeddedInstance(blip.BLIPType), 0xF018 + blip.BLIPType, size - 8);
            if (isBitmap(blip.BLIPType)) {
                o.b += QByteArray(16, '\0');
                o.u8(0xFF);
            }
            o.b += blip.ImageData;
        }
        // The length is at byte 4 of the header and leaves out the 8 header bytes.
        o.patch32(store + 4, quint32(o.b.size() - store - 8));
    }
    o.header(3, 3, 0xF00B, 18);
    o.prop(0x00BF, 0x00080008);
    o.prop(0x0181, 0x08000041);
    o.prop(0x01C0, 0x08000040);
    o.header(0, 4, 0xF11E, 16);
    o.u32(0x0800000D);
    o.u32(0x0800000C);
    o.u32(0x08000017);
    o.u32(0x100000F7);
    // The outermost container starts at offset 0, so its length is at byte 4. This has to come
    // after the last write.
    o.patch32(4, quint32(o.b.size() - 8));
    return o.b;
}

QByteArray TMSOData::WriteMSODataSheet(int sheetIndex) const
{
    const std::vector<int> shapes = cluster(sheetIndex);
    if (shapes.empty())
        return QByteArray();
    Out biff;
    qsizetype f002 = -1, f003 = -1; // positions of the two container lengths in the first record
    quint32 drawingBytes = 0;        // all drawing bytes of the sheet
    int maxSPID = 0;
    for (int i : shapes)
        maxSPID = std::max(maxSPID, FShapes[size_t(i)].SPID);
    for (size_t n = 0; n < shapes.size(); ++n) {
        const TMSOShape &s = FShapes[size_t(shapes[n])];
        Out d;
        // Only the first record opens the sheet's containers and writes the group shape; later
        // shapes follow in records of their own but still belong to these containers.
        if (n == 0) {
            d.header(15, 0, 0xF002, 0);
            d.header(0, sheetIndex + 1, 0xF008, 8);
            d.u32(quint32(shapes.size() + 1));
            d.u32(quint32(maxSPID));
            d.header(15, 0, 0xF003, 0);
            d.header(15, 0, 0xF004, 40);
            d.header(1, 0, 0xF009, 16);
            d.b += QByteArray(16, '\0');
            d.header(2, 0, 0xF00A, 8);
            // The id of the group shape, which PrepareWriteMSOData keeps free by numbering from 1.
            d.u32(quint32(1024 * (sheetIndex + 1)));
            d.u32(5);
        }
        const qsizetype container = d.b.size();
        d.header(15, 0, 0xF004, 0);
        if (s.Kind == mskImage) {
            d.header(2, 75, 0xF00A, 8);
            d.u32(quint32(s.SPID));
            d.u32(0x0A00);
            // The two zero bytes end the name and are included in the length stored with property
            // 0xC105.
            const QByteArray name = WideToBytes(FBlips.at(size_t(s.BLIPID)).FileName) + QByteArray(2, '\0');
            d.header(3, 2, 0xF00B, quint32(12 + name.size()));
            // The file counts pictures from 1, while AddShapeImage was given a position in FBlips
            // that starts at 0.
            d.prop(0x4104, quint32(s.BLIPID + 1));
            d.prop(0xC105, quint32(name.size()));
            // The name follows the whole property table, not its own property, so the length above
            // is two properties of 6 bytes plus the name.
            d.b += name;
            writeAnchor(d, s.Anchor);
            d.header(0, 0, 0xF011, 0);
            d.patch32(container + 4, quint32(d.b.size() - container - 8));
        } else {
            d.header(2, 202, 0xF00A, 8);
            d.u32(quint32(s.SPID));
            d.u32(0x0A00);
            d.header(3, 9, 0xF00B, 54);
            d.prop(0x0080, 0x00ED1AE8);
            d.prop(0x00BF, 0x00080008);
            d.prop(0x0158, 0);
            d.prop(0x0181, 0x08000050);
            d.prop(0x0183, 0x08000050);
            d.prop(0x01BF, 0x00110010);
            d.prop(0x0201, 0);
            d.prop(0x023F, 0x00030003);
            d.prop(0x03BF, 0x000A0002);
            writeAnchor(d, s.Anchor);
            d.header(0, 0, 0xF011, 0);
            // The text box record follows in a drawing record of its own after the OBJ.
            d.patch32(container + 4, quint32(d.b.size() - container - 8 + 8));
        }
        if (n == 0) {
            // Skips the 4-byte record header and the first 4 bytes of the 0xF002 header to reach
            // its length.
            f002 = biff.b.size() + 4 + 4;
            // Behind the record header come 24 bytes, the 0xF002 header and the complete 0xF008
            // entry, and then 4 bytes of the 0xF003 header.
            f003 = biff.b.size() + 4 + 24 + 4;
        }
        drawingBytes += quint32(d.b.size());
        biff.record(MSODRAWING, d.b);
        Out obj;
        obj.u16(0x0015);
        // Covers three words and the 12 zero bytes; the object id in the second word is what the
        // NOTE record refers to.
        obj.u16(18);
        obj.u16(s.Kind == mskImage ? 8 : 25);
        obj.u16(s.ObjectID);
        obj.u16(s.Kind == mskImage ? 0x6011 : 0x4011);
        obj.b += QByteArray(12, '\0');
        if (s.Kind == mskImage) {
            obj.u16(0x0007);
            obj.u16(2);
            obj.u16(0xFFFF);
            obj.u16(0x0008);
            obj.u16(2);
            obj.u16(1);
        } else {
            obj.u16(0x000D);
            obj.u16(22);
            obj.b += QByteArray::fromHex("3898EB79192D9242BE497764E2C418ED000010000000");
        }
        // A type and a length of zero end the list of parts; AddDescribesObjectData stops there.
        obj.u32(0);
        biff.record(OBJ, obj.b);
        if (s.Kind == mskComment) {
            Out box;
            box.header(0, 0, 0xF00D, 0);
            // The text box header belongs to the sheet's containers although it is in a record of
            // its own, so it must be counted.
            drawingBytes += 8;
            biff.record(MSODRAWING, box.b);
            // At 4000 characters the wide text with its flag byte takes 8001 bytes, which fits
            // into a single CONTINUE record. The length in the TXO record must come from this
            // shortened text.
            const QString text = s.Text.left(4000);
            Out txo;
            txo.u16(0x0212);
            txo.u16(0);
            txo.b += QByteArray(6, '\0');
            txo.u16(int(text.size()));
            txo.u16(int(s.RichFormat.size()));
            txo.u32(0);
            biff.record(TXO, txo.b);
            biff.record(CONTINUE, QByteArray(1, '\1') + WideToBytes(text));
            biff.record(CONTINUE, s.RichFormat);
        }
    }
    // Both containers span all drawing records of the sheet, so their lengths are known only now.
    // The outer one leaves out its own header; the inner one also leaves out the 16 bytes of
    // 0xF008 and its own 8.
    biff.patch32(f002, drawingBytes - 8);
    biff.patch32(f003, drawingBytes - 8 - 16 - 8);
    // Notes come after all the objects, so a reader already knows the shape when the object id of
    // the note arrives.
    for (int i : shapes) {
        const TMSOShape &s = FShapes[size_t(i)];
        if (s.Kind != mskComment)
            continue;
        const QString author = s.Author.left(255);
        Out note;
        note.u16(s.LinkedToRow);
        note.u16(s.LinkedToColumn);
        note.u16(0);
        note.u16(s.ObjectID);
        note.u16(int(author.size()));
        note.u8(1);
        note.b += WideToBytes(author);
        // The format ends the record with one unused byte.
        note.u8(0);
        biff.record(NOTE, note.b);
    }
    return biff.b;
}

// Reading.

void TMSOData::readDrawing(const QByteArray &data, bool group, int sheetIndex)
{
    In in(data);
    while (in.left() >= 8) {
        const quint16 verInst = in.u16();
        const quint16 type = in.u16();
        const quint32 length = in.u32();
        const int instance = verInst >> 4;
        // Only the header of a container is consumed, which makes the loop flat. The length is not
        // checked, because a sheet's container may extend over later records.
        if (type >= 0xF000 && type <= 0xF005)
            continue; // containers: their content follows
        if (length > quint32(in.left()))
            throw EXLSError::Create(EXLS_INVALIDDRAWING);
        // A separate reader limited to this entry: fields inside can't run into the next one, and
        // the outer position is already behind it.
        In rec(data);
        rec.at = in.at;
        rec.end = in.at + qsizetype(length);
        in.skip(qsizetype(length));
        if (group && type == 0xF007) {
            TMSOBLIP blip;
            blip.BLIPType = instance;
            // Passes the two type bytes, the 16 zero bytes and the word that WriteMSODataGlobal
            // puts in front of the size.
            rec.skip(2 + 16 + 2);
            const quint32 size = rec.u32();
            rec.skip(4 + 4 + 1);
            const quint8 nameLength = rec.u8();
            rec.skip(2);
            if (nameLength)
                rec.skip(2 * qsizetype(nameLength) + 2);
            // The inner 8-byte header, and for bitmaps 16 bytes and 1 byte more, are counted in
            // the size but are not image data.
            const qsizetype skipped = isBitmap(instance) ? 8 + 17 : 8;
            if (size == 0) {
                blip.IsEmpty = true;
            } else {
                if (size < quint32(skipped) || qsizetype(size) > rec.left())
                    throw EXLSError::Create(EXLS_INVALIDDRAWING);
                rec.skip(skipped);
                QByteArray bytes = rec.bytes(qsizetype(size) - skipped);
                // A bitmap is stored without its 14-byte file header, so a placeholder of "BM" and
                // 12 zero bytes is put in front; its size and offset fields stay zero.
                if (instance == blipDIB)
                    bytes = QByteArray("BM") + QByteArray(12, '\0') + bytes;
                else if (instance == blipEMF || instance == blipWMF)
                    bytes = QByteArray(8, char(0xFF)) + char(instance) + char(0xFF) + bytes;
                blip.IsEmpty = bytes.isEmpty();
                blip.ImageData = std::move(bytes);
            }
            // Empty pictures are added as well, because shapes refer to pictures by position and a
            // gap would shift the ones after it.
            FBlips.push_back(std::move(blip));
        } else if (!group && type == 0xF00A) {
            TMSOShape shape;
            // The sheet's group shape has instance 0 and becomes mskOther; DeleteUnconfirmedShapes
            // takes it out later.
            shape.Kind = instance == 202 ? mskComment : instance == 75 ? mskImage : mskOther;
            shape.SheetIndex = sheetIndex;
            if (rec.left() >= 4)
                shape.SPID = int(rec.u32());
            // From here on this is the last shape, and the properties, anchor, object id and text
            // that follow are applied to it.
            FShapes.push_back(shape);
            FShapeInDrawing = true;
        } else if (!group && type == 0xF00B) {
            // The instance gives the number of properties, 6 bytes each; the size check stops the
            // loop if the entry is shorter than that.
            for (int i = 0; i < instance && rec.left() >= 6; ++i) {
                const quint16 id = rec.u16();
                const quint32 value = rec.u32();
                // Accepts 0x4104, the form that WriteMSODataSheet writes: id 0x0104 with the
                // 0x4000 bit and without 0x8000, which marks a value with data behind the table.
                if ((id & 0x3FFF) == 0x0104 && (id & 0x4000) && !(id & 0x8000) && !FShapes.empty() &&
                    FShapes.back().Kind == mskImage && FShapeInDrawing)
                    FShapes.back().BLIPID = int(value);
            }
        } else if (!group && type == 0xF010) {
            if (rec.left() <= 17)
                throw EXLSError::Create(EXLS_INVALIDDRAWING);
            rec.skip(2);
            if (FShapeInDrawing && !FShapes.empty()) {
                TMSOClientAnchor &a = FShapes.back().Anchor;
                for (int *v : {&a.ColumnFrom, &a.ColumnFromAddition, &a.RowFrom, &a.RowFromAddition, &a.ColumnTo,
                               &a.ColumnToAddition, &a.RowTo, &a.RowToAddition})
                    *v = rec.u16();
            }
        }
    }
}

// The sheet index is a filler here, as it is used only for shapes and the group part creates none.
void TMSOData::AddMSODrawingGroupData(const QByteArray &data) { readDrawing(data, true, -1); }

void TMSOData::AddMSODrawingData(const QByteArray &data, int sheetIndex) { readDrawing(data, false, sheetIndex); }

void TMSOData::AddDescribesObjectData(const QByteArray &data, int sheetIndex)
{
    Q_UNUSED(sheetIndex);
    In in(data);
    FTextContinues = 0;
    while (in.left() >= 4) {
        const quint16 ft = in.u16();
        const quint16 cb = in.u16();
        if (ft == 0x0015) {
            if (cb < 4)
                throw EXLSError::Create(EXLS_INVALIDDRAWING);
            In sub(data);
            sub.at = in.at;
            // Limits the part to its own length or to the data left, whichever is smaller, so a
            // part that claims too much is cut short.
            sub.end = in.at + qMin<qsizetype>(cb, in.left());
            const int type = sub.u16();
            const int id = sub.u16();
            // Type 25 is a comment and type 8 an image. The id goes to the last shape, so the
            // drawing record must have been read before its object record.
            if ((type == 25 || type == 8) && !FShapes.empty())
                FShapes.back().ObjectID = id;
            // Tells AddTextObjectData whether the text that follows belongs to a comment.
            FLastObjectType = type;
        }
        // A zero type is the regular end; a part longer than the remaining data also ends the
        // loop, without an error.
        if (ft == 0 || cb > in.left())
            break;
        in.skip(cb);
    }
}

void TMSOData::AddTextObjectData(const QByteArray &data, int sheetIndex, int continueNumber)
{
    Q_UNUSED(sheetIndex);
    if (FLastObjectType != 25)
        return;
    if (FShapes.empty() || FShapes.back().Kind != mskComment)
        throw EXLSError::Create(EXLS_INVALIDDRAWING);
    TMSOShape &shape = FShapes.back();
    // The first continuation holds a width flag and the characters, the second the formatting
    // runs; other numbers are ignored.
    if (continueNumber == 1) {
        In in(data);
        if (in.left() < 1)
            return;
        const bool wide = in.u8() == 1;
        // Wide text needs two bytes for each character, so the halved count leaves out an odd last
        // byte.
        shape.Text = readText(in, wide ? in.left() / 2 : in.left(), wide);
    } else if (continueNumber == 2) {
        shape.RichFormat = data;
    }
}

void TMSOData::AddCommentData(const QByteArray &data, int sheetIndex)
{
    // Ten bytes are the five fixed words; the author behind them may be missing.
    if (data.size() < 10)
        throw EXLSError::Create(EXLS_INVALIDDRAWING);
    In in(data);
    const int row = in.u16();
    const int column = in.u16();
    in.u16();
    const int id = in.u16();
    const int length = in.u16();
    QString author;
    if (in.left() >= 1 && length > 0) {
        const bool wide = in.u8() == 1;
        // The stated length is capped by the bytes present, so a length that is too large shortens
        // the author instead of raising an error.
        author = readText(in, qMin<qsizetype>(length, wide ? in.left() / 2 : in.left()), wide);
    }
    // Object ids repeat from sheet to sheet, so the sheet has to match as well. A note without a
    // matching comment is treated as an invalid drawing.
    for (TMSOShape &s : FShapes)
        if (s.Kind == mskComment && s.SheetIndex == sheetIndex && s.ObjectID == id) {
            s.LinkedToRow = row;
            s.LinkedToColumn = column;
            s.Author = author;
            return;
        }
    throw EXLSError::Create(EXLS_INVALIDDRAWING);
}

void TMSOData::DeleteUnconfirmedShapes()
{
    // Runs backwards so that an erase moves only shapes already checked; the rest keep their
    // order.
    for (int i = int(FShapes.size()) - 1; i >= 0; --i) {
        const TMSOShape &s = FShapes[size_t(i)];
        bool drop = s.Kind == mskOther || s.ObjectID == -1;
        // The picture number counts from 1 here: with 3 pictures, 1 to 3 are valid and 1 means
        // FBlips[0]. Testing the range first keeps the lookup within the vector.
        if (s.Kind == mskImage && !drop)
            drop = s.BLIPID < 1 || s.BLIPID > BLIPCount() || FBlips[size_t(s.BLIPID - 1)].IsEmpty;
        if (drop)
            FShapes.erase(FShapes.begin() + i);
    }
}

} // namespace xls
