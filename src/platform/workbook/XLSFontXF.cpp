/*
 * Converts fonts and cell formats between three forms: an editable struct, a fixed-size byte image
 * and a BIFF record body. The two tables hold images only; loading decodes one into an edit
 * buffer, the caller changes the struct, and a save encodes it again. FBuffer remembers the image
 * as it was loaded, so a save can give the data table both the old and the new bytes. Each writer
 * has a reader that relies on the same offsets, so the two of a pair must change together.
 * MeasureText uses a stored font to size text on screen.
 */
#include "XLSFontXF.h"

#include "XLSError.h"
#include "XLSPalette.h"

#include <QFont>
#include <QFontMetrics>
#include <QtEndian>
#include <cmath>

namespace xls {

namespace {
// Seven single bytes and the height word make 9, then two bytes per name character: 9 + 2 * 100 =
// 209.
constexpr int kFontImageSize = 9 + 2 * kMaxFontNameChars;
// Two words for the font and format index, then 19 single bytes: 4 + 19 = 23.
constexpr int kXFImageSize = 23;

// The three readers return 0 for a field that does not fit in the array, so a short body decodes
// as zeros instead of reading past the end.
quint16 fontWord(const QByteArray &b, qsizetype at) { return at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0; }
quint32 dword(const QByteArray &b, qsizetype at) { return at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0; }
quint8 byte(const QByteArray &b, qsizetype at) { return at < b.size() ? quint8(b[at]) : 0; }
// The writers do not check bounds: the array must already have its full size.
void putWord(QByteArray &b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void putDWord(QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// The position is the underline style and the entry is its byte in the font record. It is used
// both ways: style 3 is written as 0x21, and 0x21 is read back as style 3.
const quint8 kUnderlineCodes[5] = {0, 1, 2, 0x21, 0x22};
} // namespace

// Each field has a fixed place and the unused name tail stays zero, so fonts with equal fields
// give equal bytes. A name of the full 100 characters has no terminating zero.
QByteArray TFontData::Image() const
{
    QByteArray b(kFontImageSize, '\0');
    b[0] = char(Bold);
    b[1] = char(Italic);
    b[2] = char(Underline);
    b[3] = char(StrikeOut);
    b[4] = char(UnderlineStyle);
    b[5] = char(SSStyle);
    b[6] = char(ColorIndex);
    putWord(b, 7, Height);
    const QString name = Name.left(kMaxFontNameChars);
    for (qsizetype i = 0; i < name.size(); ++i)
        putWord(b, 9 + 2 * i, name.at(i).unicode());
    return b;
}

TFontData TFontData::FromImage(const QByteArray &b)
{
    TFontData f;
    f.Bold = byte(b, 0);
    f.Italic = byte(b, 1);
    f.Underline = byte(b, 2);
    f.StrikeOut = byte(b, 3);
    f.UnderlineStyle = TXLFontUnderlineStyle(byte(b, 4));
    f.SSStyle = TXLFontSSStyle(byte(b, 5));
    f.ColorIndex = byte(b, 6);
    f.Height = fontWord(b, 7);
    // The struct starts out with the name "Arial", which has to go before characters are appended.
    f.Name.clear();
    for (int i = 0; i < kMaxFontNameChars; ++i) {
        const quint16 c = fontWord(b, 9 + 2 * i);
        // A zero unit ends a name shorter than the maximum; a full-length name ends with the loop.
        if (c == 0)
            break;
        f.Name.append(QChar(c));
    }
    return f;
}

QByteArray TXFData::Image() const
{
    QByteArray b(kXFImageSize, '\0');
    putWord(b, 0, FontIndex);
    putWord(b, 2, FormatIndex);
    // The order here is the layout that FromImage reads, from HAlign at byte 4 to Locked at byte
    // 22. A new field needs a larger array, copy length and kXFImageSize.
    const quint8 bytes[19] = {quint8(HAlign), quint8(VAlign), Rotation, quint8(Wrap), quint8(FillPattern),
                              quint8(FgColor), quint8(BgColor), quint8(Merge), Indent, quint8(LeftBorderColor),
                              quint8(RightBorderColor), quint8(TopBorderColor), quint8(BottomBorderColor),
                              quint8(LeftBorderStyle), quint8(RightBorderStyle), quint8(TopBorderStyle),
                              quint8(BottomBorderStyle), quint8(StyleXF), quint8(Locked)};
    memcpy(b.data() + 4, bytes, 19);
    return b;
}

TXFData TXFData::FromImage(const QByteArray &b)
{
    TXFData x;
    x.FontIndex = fontWord(b, 0);
    x.FormatIndex = fontWord(b, 2);
    x.HAlign = TCellHAlignment(byte(b, 4));
    x.VAlign = TCellVAlignment(byte(b, 5));
    x.Rotation = byte(b, 6);
    x.Wrap = byte(b, 7);
    x.FillPattern = TXLPattern(byte(b, 8));
    x.FgColor = byte(b, 9);
    x.BgColor = byte(b, 10);
    x.Merge = byte(b, 11);
    x.Indent = byte(b, 12);
    x.LeftBorderColor = byte(b, 13);
    x.RightBorderColor = byte(b, 14);
    x.TopBorderColor = byte(b, 15);
    x.BottomBorderColor = byte(b, 16);
    x.LeftBorderStyle = TXLBorderStyle(byte(b, 17));
    x.RightBorderStyle = TXLBorderStyle(byte(b, 18));
    x.TopBorderStyle = TXLBorderStyle(byte(b, 19));
    x.BottomBorderStyle = TXLBorderStyle(byte(b, 20));
    x.StyleXF = byte(b, 21);
    x.Locked = byte(b, 22);
    return x;
}

TVirtualFontTable::TVirtualFontTable()
{
    ClearBuffer();
    SaveChangedBuffer();
}

// The returned reference is the table's single edit buffer, so the next load or clear overwrites
// it, and edits reach the table only through a save. A bad index throws before the buffer is
// touched, leaving an edit in progress intact.
TFontData &TVirtualFontTable::LoadFontToBuffer(int index)
{
    if (index < 0 || index >= FDataTable.Count())
        throw EListError(index);
    FBuffer = FDataTable.Item(index);
    FFontData = TFontData::FromImage(FBuffer);
    return FFontData;
}

TFontData TVirtualFontTable::Font(int index) const
{
    if (index < 0 || index >= FDataTable.Count())
        throw EListError(index);
    return TFontData::FromImage(FDataTable.Item(index));
}

// FBuffer is the image from the last load, or empty after ClearBuffer. It is not refreshed here,
// so a further save without a new load passes the same old image again.
int TVirtualFontTable::SaveChangedBuffer() { return FDataTable.ChangeItem(FBuffer, FFontData.Image()); }

// Ignores FBuffer, so the result does not depend on which font was loaded before.
int TVirtualFontTable::SaveChangedBufferWithDuplicates() { return FDataTable.AddItemWithDuplicates(FFontData.Image()); }

TFontData &TVirtualFontTable::ClearBuffer()
{
    FBuffer.clear();
    FFontData = TFontData();
    return FFontData;
}

void TVirtualFontTable::Clear()
{
    FDataTable.Clear();
    ClearBuffer();
}

// The default image is captured before anything is edited and its position is remembered as the
// default index.
TVirtualXFTable::TVirtualXFTable()
{
    FDefaultBuffer = TXFData().Image();
    ClearBuffer();
    FDefaultIndex = SaveChangedBuffer();
}

TXFData &TVirtualXFTable::LoadXFToBuffer(int index)
{
    if (index < 0 || index >= FDataTable.Count())
        throw EListError(index);
    FBuffer = FDataTable.Item(index);
    FXFData = TXFData::FromImage(FBuffer);
    return FXFData;
}

TXFData TVirtualXFTable::XF(int index) const
{
    if (index < 0 || index >= FDataTable.Count())
        throw EListError(index);
    return TXFData::FromImage(FDataTable.Item(index));
}

int TVirtualXFTable::SaveChangedBuffer() { return FDataTable.ChangeItem(FBuffer, FXFData.Image()); }

int TVirtualXFTable::SaveChangedBufferWithDuplicates() { return FDataTable.AddItemWithDuplicates(FXFData.Image()); }

TXFData &TVirtualXFTable::ClearBuffer()
{
    FBuffer.clear();
    FXFData = TXFData();
    return FXFData;
}

// FDefaultBuffer survives this, but FDefaultIndex keeps its former value. Call UpdateDefaultIndex
// once the table is filled again, or the index may not match the new contents.
void TVirtualXFTable::Clear()
{
    FDataTable.Clear();
    ClearBuffer();
}

void TVirtualXFTable::UpdateDefaultIndex()
{
    // The search is by bytes, so any entry equal to a default-constructed TXFData qualifies. A
    // negative result means there is none, and the default is then added.
    const int found = FDataTable.FindItem(FDefaultBuffer);
    FDefaultIndex = found >= 0 ? found : FDataTable.AddItemWithDuplicates(FDefaultBuffer);
}

QByteArray FontToRecord(const TFontData &font)
{
    const QString name = font.Name.left(kMaxFontNameChars);
    QByteArray b(16 + 2 * name.size(), '\0');
    // The record counts in twentieths of a point: 10 points become 200. The word holds heights up
    // to 3276 points.
    putWord(b, 0, quint16(font.Height * 20));
    putWord(b, 2, quint16((font.Italic ? 2 : 0) | (font.StrikeOut ? 8 : 0)));
    putWord(b, 4, quint16(ColorIndexToBIFF(font.ColorIndex)));
    putWord(b, 6, font.Bold ? 700 : 400);
    putWord(b, 8, quint16(font.SSStyle));
    quint8 underline = font.UnderlineStyle >= 0 && font.UnderlineStyle <= 4 ? kUnderlineCodes[font.UnderlineStyle] : 0;
    // The flag alone, with no style chosen, is written as code 1. Reading it back therefore gives
    // style 1 as well as the flag.
    if (font.Underline && font.UnderlineStyle == xlFontUnderlineNone)
        underline = 1;
    b[10] = char(underline);
    b[11] = 0;
    b[12] = 1;
    b[13] = 0;
    // The length is in characters, not bytes, and fits one byte because the name was cut to 100.
    b[14] = char(name.size());
    // Marks the name as two bytes per character; RecordToFont tests this byte to choose how to
    // step through the name.
    b[15] = 1;
    for (qsizetype i = 0; i < name.size(); ++i)
        putWord(b, 16 + 2 * i, name.at(i).unicode());
    return b;
}

// The font is reset first, but fields beyond the end of a short body become zero rather than
// keeping their defaults: an empty body gives height 0 and an empty name.
void RecordToFont(const QByteArray &body, TFontData &font)
{
    font = TFontData();
    // Height is kept in whole points, so 210 twentieths (10.5 points) round to 11.
    font.Height = quint16(std::lround(fontWord(body, 0) / 20.0));
    const quint16 flags = fontWord(body, 2);
    font.Italic = flags & 2;
    font.StrikeOut = flags & 8;
    font.ColorIndex = BIFFToColorIndex(fontWord(body, 4));
    font.Bold = fontWord(body, 6) == 700;
    font.SSStyle = TXLFontSSStyle(fontWord(body, 8));
    const quint8 underline = byte(body, 10);
    font.UnderlineStyle = xlFontUnderlineNone;
    for (int i = 0; i < 5; ++i)
        if (kUnderlineCodes[i] == underline)
            font.UnderlineStyle = TXLFontUnderlineStyle(i);
    // A code not in the table leaves the style at none but still sets the flag, so the text stays
    // underlined.
    font.Underline = underline != 0;
    const int length = byte(body, 14);
    const bool wide = byte(body, 15) == 1;
    QString name;
    for (int i = 0; i < length; ++i) {
        if (wide) {
            // A body shorter than its stated length ends the name early, keeping the characters
            // read so far.
            if (16 + 2 * i + 2 > body.size())
                break;
            name.append(QChar(fontWord(body, 16 + 2 * i)));
        } else {
            if (16 + i >= body.size())
                break;
            name.append(QChar(byte(body, 16 + i)));
        }
    }
    // The length byte can say up to 255, so the name is cut to the image's limit here.
    SetFontName(font, name);
}

QByteArray XFToRecord(const TXFData &xf)
{
    QByteArray b(20, '\0');
    putWord(b, 0, xf.FontIndex);
    putWord(b, 2, xf.FormatIndex);
    // Bit 0 is Locked and bit 2 is StyleXF; RecordToXF tests just these two.
    putWord(b, 4, xf.StyleXF ? (xf.Locked ? 0xFFF5 : 0xFFF4) : (xf.Locked ? 1 : 0));
    // HAlign 2 with Wrap, VAlign 1 and Rotation 45 packs as 2 + 8 + 16 in the low byte and 45 in
    // the high byte, 0x2D1A.
    putWord(b, 6, quint16((xf.HAlign & 7) | (xf.Wrap ? 8 : 0) | ((xf.VAlign & 7) << 4) | (xf.Rotation << 8)));
    putWord(b, 8, quint16((xf.Indent & 0x0F) | (xf.Merge ? 0x20 : 0) | 0x400));
    auto style = [](TXLBorderStyle s) { return quint16(s & 0x0F); };
    putWord(b, 10, quint16(style(xf.LeftBorderStyle) | (style(xf.RightBorderStyle) << 4) |
                           (style(xf.TopBorderStyle) << 8) | (style(xf.BottomBorderStyle) << 12)));
    // A side without a line gets colour 0, so its stored colour is lost in the record. The others
    // are cut to the 7 bits each colour has there.
    auto colour = [](TXLBorderStyle s, TXLColorIndex c) { return s == bsNone ? 0u : quint32(ColorIndexToBIFF(c) & 0x7F); };
    putWord(b, 12, quint16(colour(xf.LeftBorderStyle, xf.LeftBorderColor) |
                           (colour(xf.RightBorderStyle, xf.RightBorderColor) << 7)));
    // Top colour takes bits 0 to 6, bottom colour bits 7 to 13 and the pattern the top six bits,
    // from 26 up.
    putDWord(b, 14, colour(xf.TopBorderStyle, xf.TopBorderColor) | (colour(xf.BottomBorderStyle, xf.BottomBorderColor) << 7) |
                        (quint32(xf.FillPattern & 0x3F) << 26));
    // For a solid fill the record holds the two colours the other way round from the struct.
    // RecordToXF swaps them back under the same condition, so both swaps must stay in step.
    const TXLColorIndex fore = xf.FillPattern == xlPatternSolid ? xf.BgColor : xf.FgColor;
    const TXLColorIndex back = xf.FillPattern == xlPatternSolid ? xf.FgColor : xf.BgColor;
    putWord(b, 18, quint16((ColorIndexToBIFF(fore) & 0x7F) | ((ColorIndexToBIFF(back) & 0x7F) << 7)));
    return b;
}

void RecordToXF(const QByteArray &body, TXFData &xf)
{
    xf = TXFData();
    xf.FontIndex = fontWord(body, 0);
    xf.FormatIndex = fontWord(body, 2);
    const quint16 protection = fontWord(body, 4);
    xf.Locked = protection & 1;
    xf.StyleXF = protection & 4;
    const quint16 align = fontWord(body, 6);
    xf.HAlign = TCellHAlignment(align & 7);
    xf.Wrap = align & 8;
    xf.VAlign = TCellVAlignment((align >> 4) & 7);
    xf.Rotation = quint8(align >> 8);
    xf.Indent = quint8(fontWord(body, 8) & 0x0F);
    // Not taken from the record, so a Merge flag set before XFToRecord does not come back.
    xf.Merge = false;
    const quint16 styles = fontWord(body, 10);
    xf.LeftBorderStyle = TXLBorderStyle(styles & 0x0F);
    xf.RightBorderStyle = TXLBorderStyle((styles >> 4) & 0x0F);
    xf.TopBorderStyle = TXLBorderStyle((styles >> 8) & 0x0F);
    xf.BottomBorderStyle = TXLBorderStyle((styles >> 12) & 0x0F);
    const quint16 sides = fontWord(body, 12);
    xf.LeftBorderColor = BIFFToColorIndex(sides & 0x7F);
    xf.RightBorderColor = BIFFToColorIndex((sides >> 7) & 0x7F);
    const quint32 tb = dword(body, 14);
    xf.TopBorderColor = BIFFToColorIndex(tb & 0x7F);
    xf.BottomBorderColor = BIFFToColorIndex((tb >> 7) & 0x7F);
    xf.FillPattern = TXLPattern((tb >> 26) & 0x3F);
    const quint16 fill = fontWord(body, 18);
    const TXLColorIndex fore = BIFFToColorIndex(fill & 0x7F), back = BIFFToColorIndex((fill >> 7) & 0x7F);
    xf.FgColor = xf.FillPattern == xlPatternSolid ? back : fore;
    xf.BgColor = xf.FillPattern == xlPatternSolid ? fore : back;
}

QString GetFontName(const TFontData &font) { return font.Name; }

void SetFontName(TFontData &font, const QString &name) { font.Name = name.left(kMaxFontNameChars); }

// Font, alignment, rotation, colours and StyleXF are not looked at: a centred cell in another font
// still counts as plain, while an unlocked one does not.
bool IsPlainXF(const TXFData &xf)
{
    return xf.FormatIndex == 0 && !xf.Wrap && xf.FillPattern == xlPatternNone && !xf.Merge && xf.Indent == 0 &&
           xf.Locked && xf.LeftBorderStyle == bsNone && xf.RightBorderStyle == bsNone && xf.TopBorderStyle == bsNone &&
           xf.BottomBorderStyle == bsNone;
}

QSize MeasureText(const QString &text, int fontIndex, const TVirtualFontTable &fonts)
{
    // Returns before the font lookup, so empty text gives no error even for a bad index; otherwise
    // Font throws EListError.
    if (text.isEmpty())
        return QSize(0, 0);
    const TFontData data = fonts.Font(fontIndex);
    QFont font(data.Name.left(31));
    // Points become pixels at 72 points to the inch: 10 points at 96 pixels per inch give 13. The
    // minimum of 1 is there because Qt accepts only pixel sizes above zero.
    font.setPixelSize(qMax(1, int(std::lround(ScreenMetrics().PixelsPerInch * data.Height / 72.0))));
    font.setBold(data.Bold);
    font.setItalic(data.Italic);
    font.setUnderline(data.Underline);
    font.setStrikeOut(data.StrikeOut);
    const QFontMetrics metrics(font);
    // The width is that of the text laid out as one line, and the height depends on the font
    // alone.
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

} // namespace xls
