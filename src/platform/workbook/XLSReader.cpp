/*
 * Reads a BIFF8 workbook from a compound file into a TXLSFile's workbook. It works in three
 * passes: all records are first loaded, decrypted where needed, then applied in file order, and at
 * last names, formulas and drawings are completed, because these depend on sheets, sizes and
 * tables being in place. Fields of the reader carry state from one record to the next: the
 * substream depth, the current sheet, the shared strings and the formula cell waiting for its
 * text. Record fields are mostly read through a checked cursor, so a short record ends in an
 * exception instead of a read past its end.
 */
#include "XLSReader.h"
#include "XLSRecordTypes.h"

#include "BIFFStream.h"
#include "CompoundFile.h"
#include "XLSCrypto.h"
#include "XLSDataValidation.h"
#include "XLSDrawing.h"
#include "XLSFontXF.h"
#include "XLSHyperlinks.h"
#include "XLSLinkTable.h"
#include "XLSNumberFormats.h"
#include "XLSRichText.h"
#include "XLSText.h"
#include "XLSTokenDecoder.h"
#include "XLSValueFormatter.h"
#include "XLSWorkbook.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <cmath>

namespace xls {

namespace {

// A checked cursor over one record's data.
struct R
{
    // Held by reference, so the byte array must outlive the cursor.
    const QByteArray &d;
    quint16 type;
    qsizetype at = 0;
    R(const QByteArray &data, quint16 recordType) : d(data), type(recordType) {}
    qsizetype left() const { return d.size() - at; }
    void need(qsizetype n) const
    {
        // Testing for a negative count as well keeps a bad length from moving the cursor
        // backwards.
        if (n < 0 || n > left())
            throw EXLSError::CreateFmt(EXLS_INVALIDRECORD, QString::number(type));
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
        // The low word is read in its own statement, because the order in which two u16() calls in
        // one expression run is not fixed.
        const quint32 low = u16();
        return low | (quint32(u16()) << 16);
    }
    double f64()
    {
        need(8);
        double v;
        // Copied byte by byte, since the offset within a record need not be aligned for a double.
        memcpy(&v, d.constData() + at, 8);
        at += 8;
        return qFromLittleEndian(v);
    }
    QByteArray bytes(qsizetype n)
    {
        // Needed before mid(), which would quietly return fewer bytes at the end of the data.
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
    // Characters of a BIFF8 string whose flag byte comes first.
    QString chars(qsizetype count)
    {
        // Bit 0 of the flag byte means two bytes per character: with it, 3 characters take 6
        // bytes, without it 3.
        const quint8 flags = u8();
        if (flags & 1)
            return BytesToWide(bytes(count * 2));
        return AnsiToWide(bytes(count));
    }
};

// Unpacks a number squeezed into 32 bits. Bit 1 says that the upper 30 bits are a signed integer,
// otherwise they are the top bits of a double; bit 0 says divide by 100. The value 49383 has both
// bits set, so it is 49383 >> 2 = 12345, and then 123.45. The value 0x3FF00000 has neither and is
// the double 1.0.
double rkValue(quint32 rk)
{
    double v;
    if (rk & 2) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        memcpy(&v, &bits, 8);
    }
    return (rk & 1) ? v / 100 : v;
}

bool isContinue(quint16 type) { return type == CONTINUE; }
} // namespace

TXLSReader::TXLSReader(TXLSFile *file) : FXLSFile(file), FWorkbook(&file->Workbook()) {}

TXLSReader::~TXLSReader() = default;

namespace {
// Goes only by a stream called "Workbook" in the root: 8 if there is one, 0 if it is absent or a
// storage. The stream's content is not looked at.
int versionOf(TCFile &file)
{
    TCFileItem *item = file.Root()->FindItem("Workbook");
    return item && !item->IsStorage() ? 8 : 0;
}

// Returns 0 for a file that opens without asking for a password, 10 for one that needs a password,
// and -1 for an encryption scheme other than the one handled here.
int protectionOf(TCFile &file)
{
    TCFileItem *item = file.Root()->FindItem("Workbook");
    if (!item || item->IsStorage())
        throw EXLSError::CreateFmt(EXLS_STREAMNOTFOUND, QStringLiteral("Workbook"));
    auto *stream = static_cast<TCFileStream *>(item);
    stream->SetPosition(0);
    TBIFFStream biff(stream);
    biff.Reset();
    // Looks at no more than five records, so the answer comes quickly for a large workbook.
    for (int n = 0; n < 5 && biff.ReadBIFFRecord(); ++n) {
        if (biff.BIFFRecord().RecNum != FILEPASS)
            continue;
        const QByteArray &d = biff.BIFFRecord().FDataStream.Data();
        // The layout is a 6-byte head and three 16-byte blocks at 6, 22 and 38, which makes 6 + 3
        // * 16 = 54 bytes. The size test comes first, because the reads and copies that follow use
        // fixed offsets.
        if (d.size() < 54 || qFromLittleEndian<quint16>(d.constData()) != 1 ||
            qFromLittleEndian<quint16>(d.constData() + 4) != 1)
            return -1;
        std::array<quint8, 16> salt{}, verifier{}, hash{};
        memcpy(salt.data(), d.constData() + 6, 16);
        memcpy(verifier.data(), d.constData() + 22, 16);
        memcpy(hash.data(), d.constData() + 38, 16);
        TMD5Digest digest{};
        // A workbook encrypted with the default password counts as unprotected, since loadRecords
        // tries that password by itself.
        return VerifyPassword(QString::fromLatin1(kDefaultWorkbookPassword), salt, verifier, hash, digest) ? 0 : 10;
    }
    return 0;
}
} // namespace

int TXLSReader::GetFileVersion(const QString &fileName)
{
    // A FeroltException raised on opening gives 0, the same answer as for a compound file without
    // a workbook stream.
    try {
        TCFile file(cfCreateFromFile, fileName);
        return versionOf(file);
    } catch (const FeroltException &) {
        return 0;
    }
}

int TXLSReader::GetStreamVersion(QIODevice &stream)
{
    try {
        stream.seek(0);
        // The temporary TCFile lives until the full expression ends, so it is still there while
        // versionOf works on it.
        return versionOf(*TCFile::CreateFromStream(stream));
    } catch (const FeroltException &) {
        return 0;
    }
}

int TXLSReader::GetFileProtectionMethod(const QString &fileName)
{
    // Exceptions pass to the caller here, unlike in the version queries: 0 would wrongly say that
    // the file is unprotected.
    TCFile file(cfCreateFromFile, fileName);
    return protectionOf(file);
}

int TXLSReader::GetStreamProtectionMethod(QIODevice &stream)
{
    stream.seek(0);
    return protectionOf(*TCFile::CreateFromStream(stream));
}

void TXLSReader::ReadFromFile(const QString &fileName, const QString &password, const TReaderOptions &options)
{
    FOptions = options;
    FPassword = password;
    // Clear runs before the file is opened, so it has taken effect even if opening throws.
    FXLSFile->Clear();
    TCFile file(cfCreateFromFile, fileName);
    read(file);
}

void TXLSReader::ReadFromStream(QIODevice &stream, const QString &password, const TReaderOptions &options)
{
    FOptions = options;
    FPassword = password;
    FXLSFile->Clear();
    std::unique_ptr<TCFile> file = TCFile::CreateFromStream(stream);
    // Without a compound file nothing is read and no error is raised.
    if (file)
        read(*file);
}

void TXLSReader::read(TCFile &file)
{
    // Leaves the reading state when an exception cuts the load short. After a normal load the
    // state has already changed, and the destructor does nothing.
    struct State
    {
        TWorkbook *w;
        ~State()
        {
            if (w->ProcessingState() == psReading)
                w->SetProcessingState(psDataFromFile);
        }
    } state{FWorkbook};
    FWorkbook->SetProcessingState(psReading);
    // All records are loaded before any is applied, because strings and drawings look ahead to the
    // CONTINUE records behind them.
    loadRecords(file);
    dispatch();
    finish();
    FWorkbook->SetProcessingState(psDataFromFile);
}

void TXLSReader::loadRecords(TCFile &file)
{
    TCFileItem *item = file.Root()->FindItem("Workbook");
    if (!item || item->IsStorage())
        throw EXLSError::CreateFmt(EXLS_STREAMNOTFOUND, QStringLiteral("Workbook"));
    auto *stream = static_cast<TCFileStream *>(item);
    stream->SetPosition(0);
    TBIFFStream biff(stream);
    biff.Reset();
    const qint64 size = stream->Size();
    // Every record holds at least its 4-byte header, so the list never outgrows the stream.
    FRecords.reserve(size_t(qMin<qint64>(size / 4 + 1, 1 << 20)));
    while (biff.ReadBIFFRecord()) {
        TBIFFRecord &record = biff.BIFFRecord();
        if (record.RecNum == FILEPASS) {
            // Must come before the copies below: it checks the scheme and makes sure that all 54
            // bytes are there.
            filePass(record.FDataStream.Data());
            TMD5Digest digest{};
            const QByteArray &d = record.FDataStream.Data();
            std::array<quint8, 16> salt{}, verifier{}, hash{};
            memcpy(salt.data(), d.constData() + 6, 16);
            memcpy(verifier.data(), d.constData() + 22, 16);
            memcpy(hash.data(), d.constData() + 38, 16);
            // The caller's password is tried first, then the default one, so a file encrypted with
            // the default opens whatever password was given. The successful call leaves its key
            // material in digest.
            if (!VerifyPassword(FPassword, salt, verifier, hash, digest) &&
                !VerifyPassword(QString::fromLatin1(kDefaultWorkbookPassword), salt, verifier, hash, digest))
                throw EXLSPlainError(QStringLiteral("Error: file is protected, and password is invalid!"));
            // Records after this one are read with the key set. FILEPASS itself is not stored, so
            // dispatch does not see it.
            biff.SetBIFF8Encryption(digest);
            continue;
        }
        FRecords.push_back({record.RecNum, record.FDataStream.Data()});
        // Loading fills the first half of the progress scale: position 3000 of 12000 reports 12. A
        // stream of size 0 reports nothing, which also avoids a division by zero.
        if (OnProgress && size > 0)
            OnProgress(int(biff.Position() * 50 / size));
    }
}

void TXLSReader::filePass(const QByteArray &data)
{
    R r(data, FILEPASS);
    // The first and third words must both be 1; each failure has its own message, so the user
    // learns which kind of encryption was met.
    if (r.u16() != 1)
        throw EXLSPlainError(QStringLiteral("Error: data is protected, and this encryption type not supported."));
    r.u16();
    if (r.u16() != 1)
        throw EXLSPlainError(QStringLiteral("Error: strong encryption not supported."));
    // The three 16-byte blocks that the caller copies must follow the three words just read.
    r.need(48);
}

TSheet *TXLSReader::currentSheet()
{
    // The index goes up at the end of each sheet substream and may pass the last sheet; the null
    // result makes callers drop records that belong to no sheet.
    TSheets &sheets = FWorkbook->Sheets();
    return FCurrentSheetIndex < sheets.Count() ? sheets.Item(FCurrentSheetIndex) : nullptr;
}

TCell *TXLSReader::cellAt(int row, int column)
{
    TSheet *sheet = currentSheet();
    // BIFF8 sheets end at row 65535 and column 255, counted from 0. Callers skip a cell beyond
    // that and do not fail.
    if (!sheet || row > 65535 || column > 255)
        return nullptr;
    return sheet->Cells().GetCell(row, column);
}

// Gives the cell its format and turns a number under a date format into a date. The value must be
// set first, because the conversion reads it from the cell.
void TXLSReader::applyXF(TCell &cell, int xf)
{
    TVirtualXFTable &xfs = FWorkbook->XFTable();
    if (xf < 0 || xf >= xfs.Count())
        return;
    cell.SetXFTableIndex(xf);
    // Neighbouring cells often share a format, so the kind of the last one is kept and worked out
    // again only when the index changes.
    if (xf != FCacheXFIndex) {
        // FormatIndex is a position in the format table here, not the file's format number; the XF
        // case of dispatch has already converted it.
        const TNumberFormat format = FWorkbook->FormatStrings().GetFormat(xfs.XF(xf).FormatIndex);
        FCacheBaseValueType = BuiltInFormatKind(format.ifmt);
        // Only when the format number says nothing is the kind taken from the format text.
        if (FCacheBaseValueType.isEmpty())
            FCacheBaseValueType = FormatKind(format.FormatString);
        FCacheXFIndex = xf;
    }
    const QVariant &v = cell.Value();
    // Only doubles are converted; text or a truth value under a date format stays as it is.
    if (FCacheBaseValueType == "date" && v.typeId() == QMetaType::Double) {
        const double s = v.toDouble();
        // The format's day 60 is the 29 February 1900 that never was; a time alone (below day 1) has no day to shift.
        double d = s + 1;
        // Serial 59 becomes 60, while 61 goes to 62 and back to 61, and a time such as 0.5 stays
        // 0.5.
        if (d > 61 || s < 1)
            d -= 1;
        // A number outside this span, or one that is not finite, stays a plain number in the cell.
        if (std::isfinite(d) && d > -657435 && d < 2958466)
            cell.SetValue(SerialToDateTime(d));
    }
}

void TXLSReader::setNumber(int row, int column, int xf, double value)
{
    if (TCell *cell = cellAt(row, column)) {
        cell->SetValue(value);
        applyXF(*cell, xf);
    }
}

// Applies the records in file order, which matters: fonts and formats must precede the XF records
// that point to them, and shared strings the cells that use them. Some cases take several records
// and move i on to the last one they used; a CONTINUE record nobody took falls to the default
// case.
void TXLSReader::dispatch()
{
    TSheets &sheets = FWorkbook->Sheets();
    TXLSLinkTable &links = FWorkbook->LinkTable();
    FMSOData = std::make_unique<TMSOData>();
    for (size_t i = 0; i < FRecords.size(); ++i) {
        const Record &rec = FRecords[i];
        const QByteArray &d = rec.data;
        // A new cursor starts at the beginning of each record, so a case may leave fields unread
        // without harm to the next.
        R r(d, rec.type);
        switch (rec.type) {
        case BOF: ++FBOFEOFCounter; break;
        case EOFREC:
            // Substreams can nest, as a chart does inside a sheet, and only a return to depth 0
            // ends one. A sheet with an embedded chart runs through depths 1, 2, 1, 0 and advances
            // the sheet index once. The first return to 0 closes the workbook globals and advances
            // nothing.
            if (--FBOFEOFCounter == 0) {
                if (!FGlobalSubstreamRead)
                    FGlobalSubstreamRead = true;
                else
                    ++FCurrentSheetIndex;
            }
            // A stray end record cannot leave the depth negative, which would spoil the count for
            // the substreams that follow.
            FBOFEOFCounter = qMax(FBOFEOFCounter, 0);
            break;
        case BOUNDSHEET: {
            // The stream offset is skipped, because sheets are matched to their substreams by
            // order.
            r.skip(4);
            const quint8 visibility = r.u8();
            r.u8();
            // The argument is evaluated before chars() starts, so the length byte is read ahead of
            // the flag byte, as they lie in the record.
            const QString name = r.chars(r.u8());
            TSheet *sheet = sheets.Add(name);
            // Registered in the same order as the sheets, so that sheet indexes mean the same in
            // the link table.
            links.LocalDocument()->AddSheetName(name);
            // 1 hidden, 2 very hidden (offered by no menu): both are not to be shown.
            if (visibility & 3)
                sheet->SetVisible(false);
            break;
        }
        case SST: readSST(i); break;
        case FONT: {
            TVirtualFontTable &fonts = FWorkbook->FontTable();
            // The first FONT record drops the fonts already in the table, so that positions follow
            // the file; a file without such records keeps them.
            if (!FFontRecordsExist) {
                fonts.Clear();
                FFontRecordsExist = true;
            }
            // RecordToFont gets the raw bytes and not the cursor, so the length is checked here.
            r.need(15);
            RecordToFont(d, fonts.ClearBuffer());
            // XF records refer to fonts by position, so a font equal to an earlier one still needs
            // its own entry.
            fonts.SaveChangedBufferWithDuplicates();
            break;
        }
        case XF: {
            TVirtualXFTable &xfs = FWorkbook->XFTable();
            // As with fonts, the first XF record clears the table, because cells name their XF by
            // its position in the file.
            if (!FXFRecordsExist) {
                xfs.Clear();
                FXFRecordsExist = true;
            }
            r.need(20);
            TXFData &xf = xfs.ClearBuffer();
            RecordToXF(d, xf);
            xf.FontIndex = quint16(BIFFToFont(xf.FontIndex));
            // Replaces the file's format number by its position in the table, which applyXF relies
            // on. A number without a format gives a negative index and is raised to position 0.
            xf.FormatIndex = quint16(qMax(0, FWorkbook->FormatStrings().GetIndexByIfmt(xf.FormatIndex)));
            xfs.SaveChangedBufferWithDuplicates();
            break;
        }
        case FORMAT: {
            const int ifmt = r.u16();
            const QString text = r.chars(r.u16());
            FWorkbook->FormatStrings().AddFormatAndIfmt(text, ifmt);
            break;
        }
        case PALETTE: {
            // The colours belong to this workbook; the library's defaults stay as they are.
            const int count = r.u16();
            TXLPalette &palette = FWorkbook->Palette();
            // Stops when the data runs out, even if the count promises more; SetItem ignores
            // positions beyond the palette.
            for (int c = 0; c < count && r.left() >= 4; ++c)
                palette.SetItem(c, r.u32());
            break;
        }
        case NAME: links.AddName(d); break;
        case EXTERNSHEET: links.AddExternsheet(d); break;
        case EXTERNNAME: links.AddExternname(d); break;
        case SUPBOOK: links.AddSupbook(d); break;
        case PASSWORD:
            // The same record type protects the workbook while the globals are being read, and the
            // current sheet afterwards.
            if (!FGlobalSubstreamRead)
                FWorkbook->SetProtectPasswordHash(r.u16());
            else if (TSheet *sheet = currentSheet())
                sheet->SetProtectPasswordHash(r.u16());
            break;
        case FEATHEADR:
            // The mode word lies at offset 19, so at least 21 bytes are needed; shorter records
            // are ignored without an error.
            if (d.size() > 20)
                if (TSheet *sheet = currentSheet()) {
                    r.skip(19);
                    sheet->SetProtectMode(r.u16());
                }
            break;
        case NUMBER: {
            const int row = r.u16(), column = r.u16(), xf = r.u16();
            setNumber(row, column, xf, r.f64());
            break;
        }
        case RK: {
            const int row = r.u16(), column = r.u16(), xf = r.u16();
            setNumber(row, column, xf, rkValue(r.u32()));
            break;
        }
        case MULRK: {
            const int row = r.u16();
            int column = r.u16();
            // Each cell takes 6 bytes, and a 2-byte last column ends the record. With two cells 14
            // bytes are left, then 8, then 2, and the loop stops ahead of that trailer.
            while (r.left() > 6 && column <= 255) {
                const int xf = r.u16();
                setNumber(row, column++, xf, rkValue(r.u32()));
            }
            break;
        }
        case LABEL: {
            const int row = r.u16(), column = r.u16(), xf = r.u16();
            const int count = r.u16();
            QString text;
            bool wide = false;
            // An empty label may end right after its count, so the flag byte is read only when
            // characters follow.
            if (count > 0) {
                wide = r.u8() & 1;
                text = wide ? BytesToWide(r.bytes(qsizetype(count) * 2)) : AnsiToWide(r.bytes(count));
            }
            if (TCell *cell = cellAt(row, column)) {
                // Text held with one byte per character is stored through WideToAnsi; two-byte and
                // empty text is stored as the QString.
                if (wide || count == 0)
                    cell->SetValue(text);
                else
                    cell->SetValue(WideToAnsi(text));
                applyXF(*cell, xf);
            }
            break;
        }
        case LABELSST: {
            const int row = r.u16(), column = r.u16(), xf = r.u16();
            const quint32 index = r.u32();
            // Cells name shared strings by index; one past the table is an error, as there is no
            // text to fall back on.
            if (index >= FSST.size())
                throw EXLSError::CreateFmt(EXLS_INVALIDRECORD, QString::number(rec.type));
            const SSTEntry &e = FSST[index];
            if (TCell *cell = cellAt(row, column)) {
                if (e.wide)
                    cell->SetValue(e.text);
                else
                    cell->SetValue(WideToAnsi(e.text));
                if (!e.markup.isEmpty())
                    cell->SetRichFormat(e.markup);
                applyXF(*cell, xf);
            }
            break;
        }
        case BOOLERR: {
            const int row = r.u16(), column = r.u16(), xf = r.u16();
            const quint8 value = r.u8(), error = r.u8();
            // The second byte tells an error code from a truth value. Error cells, and values
            // other than 0 and 1, are passed over and get no value.
            if (error == 0 && value <= 1)
                if (TCell *cell = cellAt(row, column)) {
                    cell->SetValue(value == 1);
                    applyXF(*cell, xf);
                }
            break;
        }
        case BLANK:
        case MULBLANK: {
            if (!FOptions.ReadEmptyCells)
                break;
            const int row = r.u16();
            int column = r.u16();
            TVirtualXFTable &xfs = FWorkbook->XFTable();
            auto blank = [&](int col, int xf) {
                if (xf >= xfs.Count() || col > 255)
                    return;
                const TXFData x = xfs.XF(xf);
                // A blank cell is worth keeping only if its format shows or matters: a number
                // format, wrapping, fill, merge, indent, a border or an unlocked state. Plain
                // blanks are dropped.
                const bool formatted = x.FormatIndex != 0 || x.Wrap || x.FillPattern != xlPatternNone || x.Merge ||
                                       x.Indent || x.LeftBorderStyle != bsNone || x.RightBorderStyle != bsNone ||
                                       x.TopBorderStyle != bsNone || x.BottomBorderStyle != bsNone || !x.Locked;
                if (!formatted)
                    return;
                if (TCell *cell = cellAt(row, col)) {
                    // Set directly and not through applyXF, since a blank cell holds no number to
                    // turn into a date.
                    cell->SetXFTableIndex(xf);
                    cell->Owner()->StoreItem(cell);
                }
            };
            // MULBLANK has 2 bytes per cell and a 2-byte last column at its end: three cells leave
            // 8, 6, 4 and then 2 bytes, where the loop stops.
            if (rec.type == BLANK)
                blank(column, r.u16());
            else
                while (r.left() > 2)
                    blank(column++, r.u16());
            break;
        }
        case FORMULA: readFormula(d); break;
        case STRING:
            // Holds the text result of the formula cell that readFormula noted; with no such cell
            // waiting, the record is ignored.
            if (FRow >= 0) {
                const int count = r.u16();
                const quint8 flags = r.u8();
                size_t j = i;
                // Characters start at offset 3, after the 2-byte count and the flag byte.
                qsizetype at = 3;
                bool wide = false;
                const QString text = readContinuedString(j, at, count, flags, wide);
                // Moves the main loop to the last CONTINUE record the text used up.
                i = j;
                if (TCell *cell = cellAt(FRow, FColumn)) {
                    cell->SetValue(text);
                    applyXF(*cell, FXFIndex);
                }
                // Clears the waiting cell, so that a second STRING record cannot overwrite it.
                FRow = FColumn = FXFIndex = -1;
            }
            break;
        case SHRFMLA:
            if (FOptions.ReadFormulas) {
                // The parser is created once and kept, because the shared formulas gathered here
                // are needed when finish() parses the cells' tokens.
                if (!FPtgParser)
                    FPtgParser = std::make_unique<TPtgParser>(&links);
                FPtgParser->SharedFormulas().AddSharedFormula(FCurrentSheetIndex, d);
            }
            break;
        case ROW:
            if (FOptions.ReadRowFormats)
                if (TSheet *sheet = currentSheet()) {
                    const int row = r.u16();
                    r.skip(4);
                    // The top bit is not part of the height, which is in twentieths of a point:
                    // 300 gives 15 points.
                    const int height = r.u16() & 0x7FFF;
                    r.skip(4);
                    const quint32 options = r.u32();
                    TRow *item = sheet->Rows().GetRow(row);
                    item->SetHeight(height / 20.0);
                    if (options & 0x20)
                        item->SetHidden(true);
                    // The low three bits are the outline level; each call nests the row one group
                    // deeper, so level 2 takes two calls.
                    for (quint32 level = 0; level < (options & 7); ++level)
                        sheet->GroupRows(row, row);
                    // Bit 0x40 marks a height set by hand. Without it the row is fitted
                    // automatically, after the stored height has been set.
                    if (!(options & 0x40))
                        item->AutoFit();
                    const int xf = int((options >> 16) & 0xFFF);
                    // The format number counts only when bit 0x80 says that the row has a format
                    // of its own.
                    if ((options & 0x80) && xf < FWorkbook->XFTable().Count()) {
                        item->SetXFTableIndex(xf);
                        sheet->Rows().StoreItem(item);
                    }
                }
            break;
        case COLINFO:
            if (FOptions.ReadColumnFormats)
                if (TSheet *sheet = currentSheet()) {
                    const int first = r.u16();
                    // Cut to the last valid column, so the loop cannot ask for one beyond the
                    // sheet.
                    const int last = qMin<int>(r.u16(), 255);
                    const int width = r.u16();
                    const int xf = r.u16();
                    const int options = r.u16();
                    for (int c = first; c <= last; ++c) {
                        TColumn *column = sheet->Columns().GetColumn(c);
                        // The width is in 1/256 of a digit: at 96 ppi 1792 units are 7 digits of 7
                        // pixels, so 49 pixels and (49 - 5) / 7 = 6.29 characters.
                        column->SetWidth(WidthUnitsToColumnChars(width));
                        if (options & 1)
                            column->SetHidden(true);
                        if (xf < FWorkbook->XFTable().Count())
                            column->SetXFTableIndex(xf);
                        sheet->Columns().StoreItem(column);
                    }
                    // The whole span is grouped at once for each level, outside the column loop; a
                    // span that ends before it starts is left out.
                    if (first <= last)
                        for (int level = 0; level < ((options >> 8) & 7); ++level)
                            sheet->GroupColumns(first, last);
                }
            break;
        case MERGECELLS:
            if (TSheet *sheet = currentSheet()) {
                const int count = r.u16();
                for (int m = 0; m < count; ++m) {
                    const int rowFrom = r.u16(), rowTo = r.u16(), colFrom = r.u16(), colTo = r.u16();
                    // Skips a bad rectangle and goes on with the rest; its four fields have been
                    // read, so the cursor already stands at the next one.
                    if (colFrom > 255 || colTo > 255 || rowTo < rowFrom || colTo < colFrom)
                        continue;
                    TRange *range = sheet->Ranges().Add();
                    // The rectangle goes in before merging, because MergeCells marks only cells of
                    // rectangles the range already has.
                    range->AddRect(rowFrom, rowTo, colFrom, colTo);
                    range->MergeCells();
                }
            }
            break;
        case SETUP:
            if (TSheet *sheet = currentSheet()) {
                TPageSetup &p = sheet->PageSetup();
                const int paper = r.u16();
                // A paper number above the last known one becomes the default, so the cast cannot
                // give a value past the end of the list.
                p.PaperSize = paper <= int(xlPaperFanfoldLegalGerman) ? TXLPaperSize(paper) : xlPaperDefault;
                p.Scale = r.u16();
                p.StartPageNum = r.u16();
                p.FitPagesWidth = r.u16();
                p.FitPagesHeight = r.u16();
                const int options = r.u16();
                p.PrintPagesOrder = (options & 1) ? xlOverDown : xlDownOver;
                p.Orientation = (options & 2) ? xlPortrait : xlLandscape;
                p.BlackAndWhite = options & 8;
                p.Draft = options & 0x10;
                // Without bit 0x80 the start page read above does not count and is replaced by
                // 65535.
                if (!(options & 0x80))
                    p.StartPageNum = 65535;
                r.skip(4);
                p.HeaderMargin = r.f64();
                p.FooterMargin = r.f64();
            }
            break;
        case WSBOOL:
            if (TSheet *sheet = currentSheet()) {
                const int v = r.u16();
                // These three bits have the opposite sense of the fields they fill, so a clear bit
                // gives true.
                sheet->PageSetup().RowGroupAtTop = !(v & 0x40);
                sheet->PageSetup().ColumnGroupAtLeft = !(v & 0x80);
                sheet->PageSetup().Zoom = !(v & 0x100);
            }
            break;
        case PRINTHEADERS:
        case PRINTGRIDLINES:
        case HCENTER:
        case VCENTER:
            if (TSheet *sheet = currentSheet()) {
                const bool on = r.u16() == 1;
                // The conditional picks the field itself and not a copy of its value, so one
                // assignment serves four record types.
                TPageSetup &p = sheet->PageSetup();
                (rec.type == PRINTHEADERS ? p.PrintRowColLabels
                 : rec.type == PRINTGRIDLINES ? p.PrintGrid
                 : rec.type == HCENTER        ? p.CenterHorizontally
                                              : p.CenterVertically) = on;
            }
            break;
        case TOPMARGIN:
        case BOTTOMMARGIN:
        case LEFTMARGIN:
        case RIGHTMARGIN:
            if (TSheet *sheet = currentSheet()) {
                TPageSetup &p = sheet->PageSetup();
                (rec.type == TOPMARGIN      ? p.TopMargin
                 : rec.type == BOTTOMMARGIN ? p.BottomMargin
                 : rec.type == LEFTMARGIN   ? p.LeftMargin
                                            : p.RightMargin) = r.f64();
            }
            break;
        case HEADER:
        case FOOTER: readHeaderFooter(d, rec.type == HEADER); break;
        case PANE:
            if (TSheet *sheet = currentSheet()) {
                const int horizontal = r.u16(), vertical = r.u16();
                sheet->WindowOptions().FreezePoint.Column = quint8(horizontal & 0xFF);
                sheet->WindowOptions().FreezePoint.Row = quint16(vertical);
            }
            break;
        case SCL:
            if (TSheet *sheet = currentSheet()) {
                const int numerator = r.u16(), denominator = r.u16();
                // The zoom is a fraction, 3 over 4 giving 75 percent; a zero denominator leaves
                // the zoom as it was.
                if (denominator != 0)
                    sheet->WindowOptions().ZoomPercent = quint8(numerator * 100 / denominator);
            }
            break;
        case WINDOW2:
            if (TSheet *sheet = currentSheet()) {
                const int v = r.u16();
                TSheetWindowOptions &w = sheet->WindowOptions();
                w.DisplayGrids = v & 0x02;
                w.DisplayRowColHeaders = v & 0x04;
                w.DisplayZero = v & 0x10;
                w.DisplayRightToLeft = v & 0x40;
                w.PageBreakPreview = v & 0x800;
                sheet->SetSelected(v & 0x200);
            }
            break;
        case DV:
            if (TSheet *sheet = currentSheet()) {
                // Validation formulas use the same parser as cell formulas, created here if no
                // shared formula came first.
                if (!FPtgParser)
                    FPtgParser = std::make_unique<TPtgParser>(&links);
                sheet->CellValidations().AddItem(ParseDVBody(d, *FPtgParser, FOptions.RaiseErrorOnReadUnknownFormula, FCurrentSheetIndex));
            }
            break;
        case HLINK:
            if (TSheet *sheet = currentSheet()) {
                const THLinkData link = ParseHLinkBody(d);
                // A link without text is dropped. Otherwise each cell of its area gets the link,
                // with the area cut at the sheet's last row and column.
                if (!link.Text.isEmpty())
                    for (int row = link.RowFirst; row <= link.RowLast && row <= 65535; ++row)
                        for (int column = link.ColumnFirst; column <= link.ColumnLast && column <= 255; ++column) {
                            TCell *cell = sheet->Cells().GetCell(row, column);
                            cell->SetHyperlink(link.Text);
                            cell->SetHyperlinkType(link.Type);
                        }
            }
            break;
        case MSODRAWINGGROUP:
        case MSODRAWING:
        case OBJ:
        case TXO:
        case NOTE:
            // With drawings turned off these records, and the CONTINUE records behind them, have
            // no effect.
            if (FOptions.ReadDrawings)
                readDrawingRecords(i);
            break;
        default: break;
        }
    }
}

// Hands drawing records to FMSOData, which gathers them until finish() builds images and comments.
// The index is a reference and ends on the last record used, so dispatch does not visit the
// consumed ones again.
void TXLSReader::readDrawingRecords(size_t &i)
{
    const Record &rec = FRecords[i];
    auto nextIsContinue = [&] { return i + 1 < FRecords.size() && isContinue(FRecords[i + 1].type); };
    switch (rec.type) {
    case MSODRAWINGGROUP: {
        QByteArray data = rec.data;
        // A long drawing group is split over several records of either type; the parts are joined
        // first and handed over as one block.
        while (i + 1 < FRecords.size() && (isContinue(FRecords[i + 1].type) || FRecords[i + 1].type == MSODRAWINGGROUP))
            data += FRecords[++i].data;
        FMSOData->AddMSODrawingGroupData(data);
        break;
    }
    case MSODRAWING: FMSOData->AddMSODrawingData(rec.data, FCurrentSheetIndex); break;
    case OBJ:
        FMSOData->AddDescribesObjectData(rec.data, FCurrentSheetIndex);
        // A CONTINUE right after an object record holds more drawing data, not more of the object.
        if (nextIsContinue())
            FMSOData->AddMSODrawingData(FRecords[++i].data, FCurrentSheetIndex);
        break;
    case TXO:
        // Up to three CONTINUE records follow a text object: the text, its formatting runs, then
        // further drawing data. The loop ends early if fewer are there.
        for (int part = 1; part <= 3 && nextIsContinue(); ++part) {
            const QByteArray &data = FRecords[++i].data;
            if (part < 3)
                FMSOData->AddTextObjectData(data, FCurrentSheetIndex, part);
            else
                FMSOData->AddMSODrawingData(data, FCurrentSheetIndex);
        }
        break;
    case NOTE: FMSOData->AddCommentData(rec.data, FCurrentSheetIndex); break;
    default: break;
    }
}

// Reads the given number of characters from position at, just behind the first flag byte. On
// return, index and at stand right after the last character, where the caller goes on. The wide
// flag becomes true if any part has two-byte characters and is not reset here, so callers start it
// as false.
QString TXLSReader::readContinuedString(size_t &index, qsizetype &at, int characters, quint8 firstFlags, bool &wide)
{
    // Characters run on across CONTINUE records, each starting with a new character-size flag.
    auto current = [&]() -> const QByteArray & { return FRecords[index].data; };
    auto fail = [&]() { return EXLSError::CreateFmt(EXLS_INVALIDRECORD, QString::number(FRecords[index].type)); };
    bool part16 = firstFlags & 1;
    wide = wide || part16;
    QString text;
    text.reserve(qMin(characters, 65535));
    int done = 0;
    while (done < characters) {
        if (at >= current().size()) {
            if (index + 1 >= FRecords.size() || !isContinue(FRecords[index + 1].type))
                throw fail();
            ++index;
            at = 0;
            // Even a continuation with no characters must have its flag byte; an empty record is
            // an error.
            if (current().isEmpty())
                throw fail();
            part16 = quint8(current()[at++]) & 1;
            wide = wide || part16;
            continue;
        }
        const QByteArray &d = current();
        if (part16) {
            // Takes what fits: for 10 characters with 8 bytes left it takes 4 here and 6 from the
            // next record. A single byte left over gives 0 and an error, since a character cannot
            // be split between records.
            const qsizetype n = qMin<qsizetype>((d.size() - at) / 2, characters - done);
            if (n == 0)
                throw fail();
            text += QString(reinterpret_cast<const QChar *>(d.constData() + at), n);
            at += n * 2;
            done += int(n);
        } else {
            const qsizetype n = qMin<qsizetype>(d.size() - at, characters - done);
            text += AnsiToWide(d.mid(at, n));
            at += n;
            done += int(n);
        }
    }
    return text;
}

// Fills FSST with the shared strings, in file order. Each entry is a character count and flags, an
// optional run count and extension size, the characters, the runs and the extension. On return the
// index stands on the last record used.
void TXLSReader::readSST(size_t &index)
{
    // The first 8 bytes hold string counts, which are not used: the loop goes on until the data
    // ends.
    qsizetype at = 8;
    if (FRecords[index].data.size() < 8)
        throw EXLSError::CreateFmt(EXLS_INVALIDRECORD, QString::number(SST));
    // Header fields may sit at the start of the next CONTINUE record.
    auto ensure = [&](qsizetype n) {
        // Tells whether n bytes can be read at the current position. It moves to the next CONTINUE
        // only when the record is used up exactly; a field cut in two gives false.
        if (at + n <= FRecords[index].data.size())
            return true;
        if (at == FRecords[index].data.size() && index + 1 < FRecords.size() && isContinue(FRecords[index + 1].type)) {
            ++index;
            at = 0;
            return at + n <= FRecords[index].data.size();
        }
        return false;
    };
    // Does no checking of its own, so ensure() must have succeeded for these 2 bytes.
    auto word = [&]() {
        const quint16 v = qFromLittleEndian<quint16>(FRecords[index].data.constData() + at);
        at += 2;
        return v;
    };
    // Skips bytes (runs, extensions) across CONTINUE records, which carry no flag byte there.
    auto skipOrTake = [&](qsizetype n, QByteArray *into) {
        while (n > 0) {
            if (at >= FRecords[index].data.size()) {
                if (index + 1 >= FRecords.size() || !isContinue(FRecords[index + 1].type))
                    throw EXLSError::CreateFmt(EXLS_INVALIDRECORD, QString::number(SST));
                ++index;
                at = 0;
                continue;
            }
            const qsizetype k = qMin<qsizetype>(n, FRecords[index].data.size() - at);
            if (into)
                into->append(FRecords[index].data.constData() + at, k);
            at += k;
            n -= k;
        }
    };
    // Three bytes are the smallest header: the 2-byte count and the flags.
    while (ensure(3)) {
        const int characters = word();
        const quint8 flags = quint8(FRecords[index].data[at]);
        at += 1;
        int runs = 0;
        quint32 extension = 0;
        // Bit 0x08 announces formatting runs, bit 0x04 an extension. Both sizes come before the
        // characters, though their data comes after, so they are remembered here.
        if (flags & 0x08) {
            if (!ensure(2))
                break;
            runs = word();
        }
        if (flags & 0x04) {
            if (!ensure(4))
                break;
            extension = qFromLittleEndian<quint32>(FRecords[index].data.constData() + at);
            at += 4;
        }
        bool wide = false;
        const QString text = readContinuedString(index, at, characters, flags, wide);
        QByteArray runBytes;
        // Each run takes 4 bytes. They are collected even when they cross records, as the markup
        // is built from one piece.
        skipOrTake(qsizetype(runs) * 4, &runBytes);
        if (extension > quint32(std::numeric_limits<int>::max()))
            throw EXLSError::CreateFmt(EXLS_INVALIDRECORD, QString::number(SST));
        // The extension is not kept, but must be stepped over to reach the next string.
        skipOrTake(qsizetype(extension), nullptr);
        SSTEntry entry{text, wide, QByteArray()};
        // Runs refer to fonts, so the font table must already be loaded; FONT records stand before
        // the strings in the file.
        if (runs > 0)
            entry.markup = RunsToMarkup(runBytes, 4, int(text.size()), FWorkbook->FontTable());
        // LABELSST cells use the position in this list, so entries must be neither dropped nor
        // reordered.
        FSST.push_back(std::move(entry));
        if (at >= FRecords[index].data.size() && !(index + 1 < FRecords.size() && isContinue(FRecords[index + 1].type)))
            break;
    }
}

// Stores a formula cell's cached result at once and puts its tokens aside. They may refer to
// names, sheets or shared formulas that come later in the file, so finish() parses them.
void TXLSReader::readFormula(const QByteArray &d)
{
    R r(d, FORMULA);
    const int row = r.u16(), column = r.u16(), xf = r.u16();
    const QByteArray result = r.bytes(8);
    const quint16 options = r.u16();
    r.skip(4);
    const QByteArray tokens = r.bytes(r.u16());
    TCell *cell = cellAt(row, column);
    if (!cell)
        return;
    // Two bytes of 0xFF at the top mark a result that is not a number. Byte 0 then gives its kind:
    // 0 is text, 1 a truth value held in byte 2; for other kinds no value is set.
    if (quint8(result[6]) == 0xFF && quint8(result[7]) == 0xFF) {
        switch (quint8(result[0])) {
        case 0:
            // The text comes in a later STRING record, so the cell's place and format are noted
            // for that case.
            FRow = row;
            FColumn = column;
            FXFIndex = xf;
            break;
        case 1: cell->SetValue(quint8(result[2]) == 1); break;
        default: break;
        }
    } else {
        double v;
        memcpy(&v, result.constData(), 8);
        cell->SetValue(qFromLittleEndian(v));
    }
    applyXF(*cell, xf);
    if (FOptions.ReadFormulas) {
        // The options word goes in front of the tokens in 2 bytes, the layout finish() takes apart
        // again.
        QByteArray entry(2, '\0');
        qToLittleEndian(options, entry.data());
        FFormulas.push_back(entry + tokens);
        // Until finish() runs, the cell's formula is only the entry's position as digits: the
        // third formula of the file gets "2".
        cell->SetFormula(QByteArray::number(qint64(FFormulas.size()) - 1));
        cell->Owner()->StoreItem(cell);
    }
}

void TXLSReader::readHeaderFooter(const QByteArray &d, bool header)
{
    TSheet *sheet = currentSheet();
    if (!sheet || d.isEmpty())
        return;
    R r(d, header ? HEADER : FOOTER);
    const QString text = r.chars(r.u16());
    TPageSetup &p = sheet->PageSetup();
    const QString codes[3] = {QStringLiteral("&L"), QStringLiteral("&C"), QStringLiteral("&R")};
    QString *targets[3] = {header ? &p.HeaderTextLeft : &p.FooterTextLeft, header ? &p.HeaderText : &p.FooterText,
                           header ? &p.HeaderTextRight : &p.FooterTextRight};
    for (int k = 0; k < 3; ++k) {
        // Finds each section by its own code, so they may stand in any order, and one that does
        // not occur leaves its field unchanged. In "&LDraft&CTitle" the left text starts after &L
        // and ends at &C, giving "Draft".
        const qsizetype at = text.indexOf(codes[k]);
        if (at < 0)
            continue;
        QString piece = text.mid(at + 2);
        qsizetype end = piece.size();
        for (int o = 0; o < 3; ++o)
            if (o != k) {
                const qsizetype e = piece.indexOf(codes[o]);
                // The nearest of the other two codes ends the section; without one it runs to the
                // end of the text.
                if (e >= 0)
                    end = qMin(end, e);
            }
        *targets[k] = piece.left(end);
    }
}

void TXLSReader::finish()
{
    TSheets &sheets = FWorkbook->Sheets();
    TXLSLinkTable &links = FWorkbook->LinkTable();
    TXLSLinkDocument *local = links.LocalDocument();
    for (int n = 0; local && n < local->NamesCount(); ++n) {
        const TXLSLinkName *name = local->GetName(n);
        // A name tied to no sheet of this workbook is passed over.
        if (name->FSheetIndex >= sheets.Count())
            continue;
        TSheet *sheet = sheets.Item(name->FSheetIndex);
        if (name->FBuiltInName == binPrintArea) {
            sheet->PageSetup().PrintArea.AddRangeRects(name->FArea);
        } else if (name->FBuiltInName == binPrintTitles) {
            TPageSetup &p = sheet->PageSetup();
            // The first rectangle gives the rows to repeat and the second the columns; with only
            // one, the column fields stay as they are.
            if (name->FArea.RectsCount() > 0) {
                p.PrintRowsOnEachPageFrom = name->FArea.GetRect(0).RowFrom;
                p.PrintRowsOnEachPageTo = name->FArea.GetRect(0).RowTo;
            }
            if (name->FArea.RectsCount() > 1) {
                p.PrintColumnsOnEachPageFrom = name->FArea.GetRect(1).ColumnFrom;
                p.PrintColumnsOnEachPageTo = name->FArea.GetRect(1).ColumnTo;
            }
        } else if (name->FBuiltInName == binNoName && !name->FName.isEmpty()) {
            TRange *range = sheet->Ranges().Add();
            range->AddRangeRects(name->FArea);
            try {
                range->SetName(name->FName);
            } catch (const EXLSError &) {
                // SetName refuses blanks, so the name is stored with underscores instead: "Net
                // Sales" becomes "Net_Sales".
                range->SetName(QString(name->FName).replace(QLatin1Char(' '), QLatin1Char('_')));
            }
        }
    }
    // By now all sheets, names and shared formulas are known, so the tokens put aside by
    // readFormula can be turned into expressions.
    if (!FFormulas.empty()) {
        if (!FPtgParser)
            FPtgParser = std::make_unique<TPtgParser>(&links);
        for (int s = 0; s < sheets.Count(); ++s) {
            TCells &cells = sheets.Item(s)->Cells();
            for (int c = 0; c < cells.Count(); ++c) {
                TCell *cell = cells.Item(c);
                const QByteArray placeholder = cell->StringData().isEmpty() ? QByteArray() : cell->Formula();
                if (placeholder.isEmpty())
                    continue;
                bool ok = false;
                const qint64 index = placeholder.toLongLong(&ok);
                QByteArray expression;
                // The text must be a number within the list; with anything else the expression
                // stays empty and counts as a failure.
                if (ok && index >= 0 && index < qint64(FFormulas.size())) {
                    const QByteArray &entry = FFormulas[size_t(index)];
                    const int options = qFromLittleEndian<quint16>(entry.constData());
                    try {
                        // A result of 0 means success. An exception from the parser is treated
                        // like any other failed parse, so one bad formula does not end the load by
                        // itself.
                        if (FPtgParser->Parse(s, cell->Row(), cell->Col(), options, entry.mid(2)) == 0)
                            expression = FPtgParser->Expression();
                    } catch (const FeroltException &) {
                        expression.clear();
                    }
                }
                // A failure ends the load only if the caller asked for that.
                if (expression.isEmpty() && FOptions.RaiseErrorOnReadUnknownFormula)
                    throw EXLSError::Create(EXLS_UNKNOWNFORMULA);
                // Also runs with an empty expression, so the placeholder digits cannot stay behind
                // as a formula; the cached result is not touched here.
                cell->SetFormula(expression);
            }
        }
    }
    FWorkbook->XFTable().UpdateDefaultIndex();
    // Must stay below the loops above, which read the names from the local document and parse with
    // the link table.
    links.ClearLocalDocumentData();
    if (!FOptions.ReadDrawings)
        return;
    FMSOData->DeleteUnconfirmedShapes();
    for (int i = 0; i < FMSOData->ShapesCount(); ++i) {
        const TMSOShape &shape = FMSOData->Shape(i);
        // A shape on no known sheet, or anchored outside its limits, stops the load with an
        // exception; it is not skipped.
        if (shape.SheetIndex < 0 || shape.SheetIndex >= sheets.Count())
            throw EXLSError::Create(EXLS_INVALIDDRAWING);
        TSheet &sheet = *sheets.Item(shape.SheetIndex);
        const TMSOClientAnchor &a = shape.Anchor;
        if (a.ColumnFrom > 255 || a.ColumnTo > 255 || a.RowFrom > 65535 || a.RowTo > 65535)
            throw EXLSError::Create(EXLS_INVALIDDRAWING);
        // Sizes come from the sheet's own columns, which is why shapes are built only after all
        // records are applied. A column without an entry has the default width.
        auto columnPx = [&](int c) {
            const TColumn *col = sheet.Columns().FindColumn(c);
            return col ? col->VisibleWidthPx() : ScreenMetrics().DefaultColumnWidthPx;
        };
        auto rowPx = [&](int r) {
            const TRow *row = sheet.Rows().FindRow(r);
            return row ? row->VisibleHeightPx() : ScreenMetrics().DefaultRowHeightPx;
        };
        const int left = ColumnUnitsToPixels(a.ColumnFromAddition, columnPx(a.ColumnFrom));
        const int right = ColumnUnitsToPixels(a.ColumnToAddition, columnPx(a.ColumnTo));
        const int top = RowUnitsToPixels(a.RowFromAddition, rowPx(a.RowFrom));
        const int bottom = RowUnitsToPixels(a.RowToAddition, rowPx(a.RowTo));
        // Starts with the end offset less the start offset, then adds each column from the first
        // up to but not including the last. Over columns 1 to 3 of 64 pixels, with offsets 10 and
        // 20, the width is 20 - 10 + 64 + 64 = 138.
        int width = right - left, height = bottom - top;
        for (int c = a.ColumnFrom; c < a.ColumnTo; ++c)
            width += columnPx(c);
        for (int r = a.RowFrom; r < a.RowTo; ++r)
            height += rowPx(r);
        if (shape.Kind == mskImage) {
            // Picture numbers start at 1, so 0 means no picture, and 1 is subtracted for the list.
            if (shape.BLIPID < 1 || shape.BLIPID > FMSOData->BLIPCount())
                throw EXLSError::Create(EXLS_INVALIDDRAWING);
            QBuffer data;
            data.setData(FMSOData->BLIP(shape.BLIPID - 1).ImageData);
            data.open(QIODevice::ReadOnly);
            // At least 1 pixel each way, because hidden columns or rows can bring the computed
            // size down to 0.
            sheet.Images().AddStretchFromStreamPx(data, 0, data.size(), a.ColumnFrom, a.RowFrom, left, top,
                                                  qMax(1, width), qMax(1, height));
        } else if (shape.Kind == mskComment) {
            // A comment belongs to the cell it is linked to, which is separate from the anchor and
            // so needs its own limits check.
            if (shape.LinkedToRow < 0 || shape.LinkedToRow > 65535 || shape.LinkedToColumn < 0 || shape.LinkedToColumn > 255)
                throw EXLSError::Create(EXLS_INVALIDDRAWING);
            TCellComment *comment = sheet.CellComments().Comment(shape.LinkedToRow, shape.LinkedToColumn);
            comment->SetText(shape.Text);
            comment->SetAuthor(shape.Author);
            comment->SetWidthPx(qMax(1, width));
            comment->SetHeightPx(qMax(1, height));
            // Runs take 8 bytes each in a comment, against 4 in the shared strings.
            comment->SetRichFormat(RunsToMarkup(shape.RichFormat, 8, int(shape.Text.size()), FWorkbook->FontTable()));
        }
    }
}

} // namespace xls
