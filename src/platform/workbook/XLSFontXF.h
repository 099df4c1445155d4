/*
 * Declares the editable font and cell format records, the tables that store them as byte images,
 * and the conversions to and from BIFF record bodies. Callers edit through a table's one buffer:
 * load or clear it, change the fields, then save to get an index. Font and XF return independent
 * copies and leave that buffer alone. A cell format refers to its font by FontIndex.
 */
#pragma once

#include "XLSContainers.h"
#include "XLSFormatTypes.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace xls {

// Sets the size of the font image, and must stay within 255 because FontToRecord stores the name
// length in one byte.
constexpr int kMaxFontNameChars = 100;

struct TFontData
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TXLFontUnderlineStyle UnderlineStyle = xlFontUnderlineNone;
    TXLFontSSStyle SSStyle = xlFontSSNone;
    TXLColorIndex ColorIndex = xlColorAutomaticText;
    quint16 Height = 10; // points
    QString Name = QStringLiteral("Arial");

    // The fixed-size image (209 bytes) the font table compares and stores.
    QByteArray Image() const;
    static TFontData FromImage(const QByteArray &image);
};

// The defaults matter: a default-constructed value is what the format table stores as its default
// entry, and IsPlainXF accepts it.
struct TXFData
{
    quint16 FontIndex = 0;
    quint16 FormatIndex = 0; // position in the workbook's number formats
    TCellHAlignment HAlign = xlHAlignGeneral;
    TCellVAlignment VAlign = xlVAlignBottom;
    quint8 Rotation = 0;
    bool Wrap = false;
    TXLPattern FillPattern = xlPatternNone;
    TXLColorIndex FgColor = xlColorAutomaticText;
    TXLColorIndex BgColor = xlColorAutomaticBackground;
    bool Merge = false;
    quint8 Indent = 0;
    TXLColorIndex LeftBorderColor = xlColorAutomaticBackground;
    TXLColorIndex RightBorderColor = xlColorAutomaticBackground;
    TXLColorIndex TopBorderColor = xlColorAutomaticBackground;
    TXLColorIndex BottomBorderColor = xlColorAutomaticBackground;
    TXLBorderStyle LeftBorderStyle = bsNone;
    TXLBorderStyle RightBorderStyle = bsNone;
    TXLBorderStyle TopBorderStyle = bsNone;
    TXLBorderStyle BottomBorderStyle = bsNone;
    bool StyleXF = false;
    // True by default, so clearing it is what makes a format differ from plain.
    bool Locked = true;

    // The fixed-size image (23 bytes).
    QByteArray Image() const;
    static TXFData FromImage(const QByteArray &image);
};

class TVirtualFontTable
{
public:
    TVirtualFontTable();
    TFontData &LoadFontToBuffer(int index);
    // Same as LoadFontToBuffer: it replaces whatever is being edited.
    TFontData &GetFont(int index) { return LoadFontToBuffer(index); }
    // A font record by index without touching the edit buffer.
    TFontData Font(int index) const;
    int SaveChangedBuffer();
    int SaveChangedBufferWithDuplicates();
    TFontData &ClearBuffer();
    TFontData &Buffer() { return FFontData; }
    void Clear();
    int Count() const { return FDataTable.Count(); }

private:
    TVirtualDataTable FDataTable;
    TFontData FFontData;
    // Image of the font as last loaded, empty after ClearBuffer; edits to FFontData do not change
    // it.
    QByteArray FBuffer;
};

class TVirtualXFTable
{
public:
    TVirtualXFTable();
    TXFData &LoadXFToBuffer(int index);
    TXFData &GetXF(int index) { return LoadXFToBuffer(index); }
    TXFData XF(int index) const;
    int SaveChangedBuffer();
    int SaveChangedBufferWithDuplicates();
    TXFData &ClearBuffer();
    TXFData &Buffer() { return FXFData; }
    void Clear();
    // Needed after Clear, which leaves DefaultIndex at its old value.
    void UpdateDefaultIndex();
    int DefaultIndex() const { return FDefaultIndex; }
    int Count() const { return FDataTable.Count(); }

private:
    TVirtualDataTable FDataTable;
    TXFData FXFData;
    QByteArray FBuffer;
    // Set once by the constructor and kept through Clear, so the default can be found or added
    // again.
    QByteArray FDefaultBuffer;
    int FDefaultIndex = 0;
};

QByteArray FontToRecord(const TFontData &font);
// Overwrites the whole font, including fields the caller had set.
void RecordToFont(const QByteArray &body, TFontData &font);
QByteArray XFToRecord(const TXFData &xf);
void RecordToXF(const QByteArray &body, TXFData &xf);
QString GetFontName(const TFontData &font);
// Cuts the name to kMaxFontNameChars; assigning Name directly does not.
void SetFontName(TFontData &font, const QString &name);
bool IsPlainXF(const TXFData &xf);
// Width and height in screen pixels of the text in the table's font.
QSize MeasureText(const QString &text, int fontIndex, const TVirtualFontTable &fonts);

} // namespace xls
