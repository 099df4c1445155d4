/*
 * Turns the workbook model into a BIFF8 record stream called "Workbook" in a compound file built
 * in memory, then copies that to a file or device. The constructor fills the link table, and a
 * save then collects strings and drawings, writes the global records and goes on with one sheet
 * after another. The running byte count doubles as the stream position, so length and offset
 * fields can be filled in later. With a password, the finished plain stream is read back and
 * rewritten record by record with encryption. The writer borrows the file and its workbook, which
 * must outlive it, and empties the link table when destroyed.
 */
#include "XLSWriter.h"
#include "XLSRecordTypes.h"
#include "XLSBytes.h"

#include <QSaveFile>

#include "BIFFStream.h"
#include "CompoundFile.h"
#include "XLSDrawing.h"
#include "XLSFormulaParser.h"
#include "XLSLinkTable.h"
#include "XLSNumberFormats.h"
#include "XLSRichText.h"
#include "XLSText.h"
#include "XLSWorkbook.h"

#include <QIODevice>
#include <QtEndian>

namespace xls {

namespace {

QByteArray bofBody(quint16 substream)
{
    // Only the substream kind varies between calls; the global part passes 0x0005. 0x0600 marks
    // BIFF8.
    return le16(0x0600) + le16(substream) + le16(6214) + le16(1997) + le32(0x40C1) + le32(0x0106);
}

// Text comes in two forms, UTF-16 as QString and ANSI as QByteArray, and buildSST encodes each in
// its own way.
bool isText(const QVariant &v) { return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray; }

// The fixed XF records ahead of the model's: 15 style XFs, the default cell XF, 5 number styles.
QByteArray fixedXF(int index)
{
    // The blank in the hex strings is skipped by fromHex, so each body has 20 bytes.
    if (index < 15)
        return QByteArray::fromHex("00000000F5FF20000000000000000000 0000C020");
    if (index == 15)
        return QByteArray::fromHex("0000000001002000000000000000000000 00C020");
    static const quint8 formats[5] = {0x2C, 0x2A, 0x09, 0x2B, 0x29};
    QByteArray b = QByteArray::fromHex("01000000F5FF200000F800000000000000 00C020");
    // Byte 2 is the low byte of the number format index. The index must be 16 to 20 here; 18 takes
    // the third entry, 0x09.
    b[2] = char(formats[index - 16]);
    return b;
}
} // namespace

// A time of day alone (no day) keeps its fraction: shifting it by the false 29 February made it negative.
double DateSerialForWorkbook(double modelSerial)
{
    // The workbook format counts a 29 February 1900 that never was, so earlier dates lie one day
    // lower there. 1 January 1900 is 2 in the model and becomes 1, 28 February goes from 60 to 59,
    // and 1 March is 61 in both. A bare 0.5 stays 0.5.
    return modelSerial >= 1 && modelSerial < 61 ? modelSerial - 1 : modelSerial;
}

TXLSWriter::TXLSWriter(TXLSFile *file)
    : FXLSFile(file), FWorkbook(&file->Workbook()), FLinkTable(&file->Workbook().LinkTable())
{
    // Must exist before prepareLinkTable, which parses the formulas with it.
    FFormulaParser = std::make_unique<TXLSFormulaParser>(FLinkTable);
    prepareLinkTable();
}

// The link table belongs to the workbook, so the entries made for this save are taken out of it
// again.
TXLSWriter::~TXLSWriter() { FLinkTable->Clear(); }

void TXLSWriter::prepareLinkTable()
{
    // Starts from an empty table, since entries already there would otherwise stand beside the new
    // ones.
    FLinkTable->Clear();
    TSheets &sheets = FWorkbook->Sheets();
    // Names are added in workbook order, so a sheet's number in the local document equals its
    // index; AddName gets the same number below.
    for (int i = 0; i < sheets.Count(); ++i)
        FLinkTable->LocalDocument()->AddSheetName(sheets.Item(i)->Name());
    FLinkTable->AddLocalSheetIndexes();
    // Names go in the order of their sheets' names.
    TAnsiStringList sorted;
    for (int i = 0; i < sheets.Count(); ++i)
        sorted.Add(WideToAnsi(sheets.Item(i)->Name()));
    sorted.Sort();
    // Two names can turn into the same ANSI text when the code page lacks their characters.
    // Marking the sheets already taken lets each of them have its turn, instead of finding the
    // first one twice.
    std::vector<bool> done(size_t(sheets.Count()), false);
    for (int n = 0; n < sorted.Count(); ++n) {
        int i = 0;
        while (i < sheets.Count() && (done[size_t(i)] || WideToAnsi(sheets.Item(i)->Name()) != sorted.Item(n)))
            ++i;
        if (i >= sheets.Count())
            continue;
        done[size_t(i)] = true;
        TSheet *sheet = sheets.Item(i);
        for (int r = 0; r < sheet->Ranges().RangesCount(); ++r) {
            const TRange *range = sheet->Ranges().Range(r);
            // Ranges without a name, such as plain merged cells, get no entry.
            if (!range->Name().isEmpty())
                FLinkTable->LocalDocument()->AddName(range->Name(), range, binNoName, i);
        }
        const TPageSetup &setup = sheet->PageSetup();
        if (setup.PrintArea.RectsCount())
            FLinkTable->LocalDocument()->AddName(QString(), &setup.PrintArea, binPrintArea, i);
        TRangeRects titles;
        // -1 means not set, and both ends are needed. Rows 0 to 1 alone give one rectangle over
        // columns 0 to 255; with repeated columns as well, the one title name covers two
        // rectangles.
        if (setup.PrintRowsOnEachPageFrom != -1 && setup.PrintRowsOnEachPageTo != -1)
            titles.AddRect(setup.PrintRowsOnEachPageFrom, setup.PrintRowsOnEachPageTo, 0, 255);
        if (setup.PrintColumnsOnEachPageFrom != -1 && setup.PrintColumnsOnEachPageTo != -1)
            titles.AddRect(0, 65535, setup.PrintColumnsOnEachPageFrom, setup.PrintColumnsOnEachPageTo);
        if (titles.RectsCount())
            FLinkTable->LocalDocument()->AddName(QString(), &titles, binPrintTitles, i);
    }
    // Parse once so every sheet and name the formulas refer to is in the link table.
    for (int i = 0; i < sheets.Count(); ++i) {
        TSheet *sheet = sheets.Item(i);
        for (int c = 0; c < sheet->Cells().Count(); ++c) {
            const QByteArray formula = sheet->Cells().Item(c)->Formula();
            // The result is dropped; the call matters for what it adds to the link table. That has
            // to happen before writeGlobals, which writes the table ahead of the sheets.
            if (!formula.isEmpty())
                FFormulaParser->Parse(formula);
        }
        // Validation formulas can refer to sheets and names too, so their bodies are built once
        // here for the same effect.
        for (int v = 0; v < sheet->CellValidations().Count(); ++v)
            BuildDVBody(*sheet->CellValidations().Item(v), *FFormulaParser);
    }
}

void TXLSWriter::SaveAs(const QString &fileName)
{
    // A protected workbook saved without a password of its own is encrypted with the default one.
    // SaveToStream has no such step and writes plain data.
    SaveAsProtected(fileName, FWorkbook->IsProtected() ? QString::fromLatin1(kDefaultWorkbookPassword) : QString());
}

void TXLSWriter::SaveAsProtected(const QString &fileName, const QString &password)
{
    FBIFF8EncryptionPassword = password;
    if (FWorkbook->Sheets().Count() == 0)
        throw EXLSError::Create(EXLS_NOSHEETS);
    // Built in memory and written under a temporary name that replaces the target only when
    // whole: a full disk leaves the old file (or none), never an empty or partial one.
    TCFile file(cfCreateNewInMemory, QString());
    // The whole file is built before the target is opened, so an error in the model does not touch
    // the disk.
    save(file);
    QSaveFile target(fileName);
    if (fileName.isEmpty() || !target.open(QIODevice::WriteOnly))
        throw ECFileError(ECFILE_CREATE_DOCFILE);
    file.SaveLockBytesToStream(target);
    // The old file is replaced only here. If an exception leaves the function earlier, QSaveFile
    // discards its temporary file.
    if (!target.commit())
        throw ECFileError(ECFILE_COMMIT_STORAGE);
}

void TXLSWriter::SaveToStream(QIODevice &stream) { SaveToStreamProtected(stream, QString()); }

void TXLSWriter::SaveToStreamProtected(QIODevice &stream, const QString &password)
{
    FBIFF8EncryptionPassword = password;
    if (FWorkbook->Sheets().Count() == 0)
        throw EXLSError::Create(EXLS_NOSHEETS);
    TCFile file(cfCreateNewInMemory, QString());
    // Finished in memory first, so a failure while building sends nothing to the caller's device.
    save(file);
    file.SaveLockBytesToStream(stream);
}

void TXLSWriter::save(TCFile &file)
{
    FCurrentStream = file.Root()->AddNewStream("Workbook");
    // Encryption has to follow as a separate last step, because length fields are patched in the
    // plain stream after the bytes behind them are written.
    writeWorkbookStream();
    // Nothing stands behind the last EOF, plain or encrypted: zero bytes there read as records of
    // type 0, which readers such as libfreexl refuse.
    if (!FBIFF8EncryptionPassword.isEmpty())
        encryptWorkbookStream();
}

void TXLSWriter::report()
{
    // Listeners get whole percent from 0 to 100; a rate of 0.1 is reported as 10.
    if (OnProgress)
        OnProgress(int(qBound(0.0, FProgressRate, 1.0) * 100));
}

void TXLSWriter::writeWorkbookStream()
{
    FProgressRate = 0;
    report();
    TSheets &sheets = FWorkbook->Sheets();
    bool anySelected = false;
    for (int i = 0; i < sheets.Count(); ++i)
        anySelected = anySelected || sheets.Item(i)->Selected();
    // A saved workbook needs a selected sheet, so the first one is selected if none is. This
    // changes the model and lasts after the save.
    if (!anySelected && sheets.Count() > 0)
        sheets.Item(0)->SetSelected(true);
    if (sheets.Count() == 0)
        throw EXLSError::Create(EXLS_NOSHEETS);
    // Starts at zero together with the new stream, which keeps the count equal to the write
    // position.
    FBytesWrote = 0;
    // 21 is 15 style records, the default cell record and 5 number styles. Entry 0 of the model's
    // XF table is then record 21 in the file, but record 0 when the data came from a file.
    FDefaultXFCount = FXLSFile->DataFromFile() ? 0 : 21;
    // Frees the string table and the drawings on every way out, including an exception.
    struct Cleanup
    {
        TXLSWriter *w;
        ~Cleanup()
        {
            w->FSST.reset();
            w->FSSTIndex.clear();
            w->FMSOData.reset();
        }
    } cleanup{this};
    // Strings and drawings must be ready before writeGlobals, which writes both.
    buildSST();
    FProgressRate = 0.05;
    report();
    prepareDrawings();
    FProgressRate = 0.06;
    report();
    writeGlobals();
    FProgressRate = 0.1;
    report();
    int cells = 0;
    for (int i = 0; i < sheets.Count(); ++i)
        cells += sheets.Item(i)->Cells().Count();
    // The cells share the progress from 0.1 to 0.9, so 200 cells add 0.004 each. The test avoids a
    // division by zero for empty sheets.
    if (cells > 0)
        FProgressForOneCell = (0.9 - FProgressRate) / cells;
    // An estimate to spare repeated growth: 1000 cells reserve 83536 bytes beyond the present
    // size. The sum is made in 64 bits and capped, as Reserve takes a 32-bit size.
    FCurrentStream->Reserve(qint32(qMin<qint64>(qint64(FCurrentStream->Size()) + qint64(cells) * 18 + 65536, 0x7FFFFFFF)));
    for (int i = 0; i < sheets.Count(); ++i)
        writeSheet(i);
    FProgressRate = 1;
    report();
}

void TXLSWriter::buildSST()
{
    // Gathers the distinct strings of the workbook and records, per sheet and cell, which one is
    // used. The index lists run parallel to the cell lists, so cells must not be added, removed or
    // reordered until the sheets are written.
    FSST = std::make_unique<THashedStringList>(4095);
    FSSTIndex.clear();
    TVirtualFontTable &fonts = FWorkbook->FontTable();
    QByteArray entry;
    TSheets &sheets = FWorkbook->Sheets();
    for (int i = 0; i < sheets.Count(); ++i) {
        TCells &cells = sheets.Item(i)->Cells();
        std::vector<quint32> indexes;
        indexes.reserve(size_t(cells.Count()));
        for (int c = 0; c < cells.Count(); ++c) {
            const TCell *cell = cells.Item(c);
            const QVariant &value = cell->Value();
            if (!isText(value)) {
                // A filler that keeps list position and cell number equal. 0 is also the index of
                // the first string, so it means something only for text cells.
                indexes.push_back(0);
                continue;
            }
            const QByteArray markup = cell->StringData().isEmpty() ? QByteArray() : cell->RichFormat();
            const QByteArray runs = markup.isEmpty() ? QByteArray() : MarkupToStringRuns(markup, cell->FontTableIndex(), fonts);
            entry.clear();
            quint8 flags;
            const char *chars;
            qsizetype charBytes, count;
            // Declared outside the branch because chars may point into it until the entry is put
            // together.
            QByteArray flagged;
            if (value.typeId() == QMetaType::QString) {
                const QString &text = *static_cast<const QString *>(value.constData());
                flags = 1;
                chars = reinterpret_cast<const char *>(text.utf16());
                charBytes = text.size() * 2;
                count = text.size();
            } else {
                flagged = AnsiToXLSString(*static_cast<const QByteArray *>(value.constData()));
                // The converted text starts with its flag byte, which is not part of the
                // characters. Nonzero means two bytes per character, so the count is half the byte
                // length.
                flags = quint8(flagged.at(0));
                chars = flagged.constData() + 1;
                charBytes = flagged.size() - 1;
                count = flags ? charBytes / 2 : charBytes;
            }
            char head[5];
            // An entry holds the character count, the flags, the run count if there are runs, the
            // characters and then the runs of 4 bytes each. "abc" from a QString without runs
            // takes 3 + 6 = 9 bytes. writeSST takes the entry apart by this layout.
            qToLittleEndian(quint16(count), head);
            head[2] = char(flags | (runs.isEmpty() ? 0 : 0x08));
            qToLittleEndian(quint16(runs.size() / 4), head + 3);
            entry.append(head, runs.isEmpty() ? 3 : 5);
            entry.append(chars, charBytes);
            entry.append(runs);
            // The whole entry is the key, so equal text with different formatting runs is stored
            // separately.
            int position = FSST->IndexByKey(entry);
            if (position < 0)
                position = FSST->Add(entry);
            indexes.push_back(quint32(position));
        }
        FSSTIndex.push_back(std::move(indexes));
    }
}

// Bytes added to the stream must also be added to FBytesWrote, since later patches take their
// positions from it.
void TXLSWriter::writeByte(quint8 v)
{
    FCurrentStream->WriteByte(v);
    FBytesWrote += 1;
}

void TXLSWriter::writeWord(quint16 v)
{
    FCurrentStream->WriteWord(v);
    FBytesWrote += 2;
}

void TXLSWriter::writeDWord(quint32 v)
{
    FCurrentStream->WriteDWord(v);
    FBytesWrote += 4;
}

void TXLSWriter::writeBytes(const QByteArray &bytes)
{
    FCurrentStream->WriteBytes(bytes.constData(), qint32(bytes.size()));
    FBytesWrote += qint32(bytes.size());
}

void TXLSWriter::writeRecord(quint16 type, const QByteArray &body)
{
    // A body beyond the format's limit would need a cut length field: refuse it instead.
    if (body.size() > TBIFFStream::MaxRecordData)
        throw EXLSError::CreateWithText(EXLS_NOTENOUGHBUFFER,
                                        QStringLiteral("Record %1 has %2 data bytes, more than %3.")
                                            .arg(type)
                                            .arg(body.size())
                                            .arg(TBIFFStream::MaxRecordData));
    // The length word covers the body only, not the 4 bytes of type and length.
    writeWord(type);
    writeWord(quint16(body.size()));
    writeBytes(body);
}

void TXLSWriter::patchDWord(qint32 position, quint32 value)
{
    // Overwrites a field already written and returns to the end. FBytesWrote stays as it is,
    // because the stream does not grow.
    const qint32 end = FCurrentStream->Position();
    FCurrentStream->SetPosition(position);
    FCurrentStream->WriteDWord(value);
    FCurrentStream->SetPosition(end);
}

void TXLSWriter::patchWord(qint32 position, quint16 value)
{
    const qint32 end = FCurrentStream->Position();
    FCurrentStream->SetPosition(position);
    FCurrentStream->WriteWord(value);
    FCurrentStream->SetPosition(end);
}

void TXLSWriter::writeGlobals()
{
    TSheets &sheets = FWorkbook->Sheets();
    writeRecord(BOF, bofBody(0x0005));
    if (!FBIFF8EncryptionPassword.isEmpty()) {
        // Placed directly behind BOF, since a reader needs the salt and verifier before it meets
        // encrypted records. The digest is kept for encryptWorkbookStream; this pass still writes
        // plain bytes.
        const TFilePassData pass = MakeFilePass(FBIFF8EncryptionPassword);
        FBIFF8EncryptionDigest = pass.Digest;
        auto bytes = [](const std::array<quint8, 16> &a) { return QByteArray(reinterpret_cast<const char *>(a.data()), 16); };
        writeRecord(FILEPASS, le16(1) + le16(1) + le16(1) + bytes(pass.Salt) + bytes(pass.EncryptedVerifier) +
                                  bytes(pass.EncryptedVerifierHash));
    }
    writeRecord(INTERFACEHDR, le16(1200));
    writeRecord(MMS, QByteArray());
    writeRecord(INTERFACEEND, QByteArray());
    writeRecord(EXCEL9FILE, QByteArray());
    writeRecord(DSF, le16(0));
    QByteArray tabs;
    for (int i = 0; i < sheets.Count(); ++i)
        tabs += le16(quint16(i));
    writeRecord(TABID, tabs);
    if (FWorkbook->ProtectPasswordHash() != 0) {
        writeRecord(PROTECT, le16(1));
        writeRecord(WINDOWPROTECT, le16(0));
        writeRecord(PASSWORD, le16(FWorkbook->ProtectPasswordHash()));
    } else {
        writeRecord(WINDOWPROTECT, le16(0));
        writeRecord(PROTECT, le16(0));
    }
    int active = 0, selected = 0;
    // Runs backwards so that active ends as the lowest selected index while the others are still
    // counted. Sheets 1 and 3 selected give active 1 and selected 2.
    for (int i = sheets.Count() - 1; i >= 0; --i)
        if (sheets.Item(i)->Selected()) {
            active = i;
            ++selected;
        }
    // The first tab shown stays at 0 while the active sheet is below 10; with sheet 12 active the
    // tab bar starts at 12.
    writeRecord(WINDOW1, le16(360) + le16(15) + le16(11340) + le16(6795) + le16(0x0038) + le16(quint16(active)) +
                             le16(quint16(active < 10 ? 0 : active)) + le16(quint16(qMax(selected, 1))) + le16(600));
    writeRecord(HIDEOBJ, le16(0));
    writeRecord(DATE1904, le16(0));
    TVirtualFontTable &fonts = FWorkbook->FontTable();
    // At least four FONT records: the fixed style XFs refer to font 1, and index 4 is never used.
    for (int i = 0; i < qMax(fonts.Count(), 4); ++i)
        writeRecord(FONT, FontToRecord(fonts.Font(i < fonts.Count() ? i : 0)));
    TFormatStrings &formats = FWorkbook->FormatStrings();
    // Table entries before 36 get no record. The XF records name a format by its ifmt and not by
    // its place in this table.
    for (int i = 36; i < formats.FormatsCount(); ++i) {
        const TNumberFormat f = formats.GetFormat(i);
        writeRecord(FORMAT, le16(f.ifmt) + le16(quint16(f.FormatString.size())) + QByteArray(1, '\1') + WideToBytes(f.FormatString));
    }
    if (FDefaultXFCount)
        for (int i = 0; i < FDefaultXFCount; ++i)
            writeRecord(XF, fixedXF(i));
    TVirtualXFTable &xfs = FWorkbook->XFTable();
    for (int i = 0; i < xfs.Count(); ++i) {
        // A copy, so the changed indexes do not reach the model. Font index 4 is skipped in the
        // file: 3 stays 3 and 4 becomes 5.
        TXFData xf = xfs.XF(i);
        if (xf.FontIndex > 3)
            ++xf.FontIndex;
        xf.FormatIndex = formats.GetFormat(xf.FormatIndex).ifmt;
        writeRecord(XF, XFToRecord(xf));
    }
    // Each pair is an XF record and a built-in style number; records 0 and 16 to 20 match those
    // made by fixedXF. The bit 0x8000 marks the style as built in.
    const quint8 styles[6][2] = {{16, 4}, {17, 7}, {0, 0}, {18, 5}, {19, 3}, {20, 6}};
    for (const auto &s : styles)
        writeRecord(STYLE, le16(quint16(0x8000 | s[0])) + QByteArray(1, char(s[1])) + QByteArray(1, char(0xFF)));
    // The format's palette has 56 colours; the model's entry 57 is the automatic colour.
    TXLPalette &palette = FWorkbook->Palette();
    const int colours = qMin(palette.ColorCount(), 56);
    QByteArray paletteBody = le16(quint16(colours));
    for (int i = 0; i < colours; ++i)
        paletteBody += le32(palette.GetItem(i));
    writeRecord(PALETTE, paletteBody);
    FSheetsOffsets.clear();
    for (int i = 0; i < sheets.Count(); ++i) {
        const TSheet *sheet = sheets.Item(i);
        // Remembers where the record's body starts, 4 bytes past its header. The body begins with
        // the stream position of the sheet, which is not known yet and is written as zero.
        FSheetsOffsets.push_back(FBytesWrote + 4);
        // The format allows 31 characters, fewer than CheckSheetName accepts. The length byte
        // counts the shortened name.
        const QString name = sheet->Name().left(31);
        writeRecord(BOUNDSHEET, le32(0) + QByteArray(1, char(sheet->Visible() ? 0 : 1)) + QByteArray(1, '\0') +
                                    QByteArray(1, char(name.size())) + QByteArray(1, '\1') + WideToBytes(name));
    }
    writeRecord(COUNTRY, le16(1) + le16(1));
    // External names belong to the SUPBOOK before them, so they follow it directly. EXTERNSHEET
    // refers to these blocks by number, which makes the document order binding.
    for (int d = 0; d < FLinkTable->DocumentsCount(); ++d) {
        const TXLSLinkDocument *doc = FLinkTable->Document(d);
        writeRecord(SUPBOOK, FLinkTable->GetSupbookData(*doc));
        if (doc != FLinkTable->LocalDocument())
            for (int n = 0; n < doc->NamesCount(); ++n)
                writeRecord(EXTERNNAME, FLinkTable->GetExternalNameData(*doc, *doc->GetName(n)));
    }
    writeRecord(EXTERNSHEET, FLinkTable->GetExternsheetData());
    TXLSLinkDocument *local = FLinkTable->LocalDocument();
    // Formulas refer to a defined name by its position, so the order of the table must be kept.
    for (int n = 0; n < local->NamesCount(); ++n)
        writeRecord(NAME, FLinkTable->GetNameData(*local->GetName(n)));
    const QByteArray drawing = FMSOData->WriteMSODataGlobal();
    // Drawing data over the record limit is cut: the first piece opens the group and the others
    // are CONTINUE records. No data means no record.
    for (qsizetype at = 0; at < drawing.size(); at += TBIFFStream::MaxRecordData)
        writeRecord(at == 0 ? MSODRAWINGGROUP : CONTINUE, drawing.mid(at, TBIFFStream::MaxRecordData));
    writeRecord(RECALCID, QByteArray::fromHex("C101000060690100"));
    writeSST();
    writeRecord(EOFREC, QByteArray());
}

void TXLSWriter::writeSST()
{
    constexpr int limit = TBIFFStream::MaxRecordData;
    writeWord(SST);
    // The length is unknown until the record is full, so a zero is written and its position kept
    // for patching.
    qint32 lengthField = FBytesWrote;
    writeWord(0);
    writeDWord(quint32(FSST->Count()));
    writeDWord(quint32(FSST->Count()));
    // Counts body bytes of the current record; the two totals just written take 8.
    int used = 8;
    // Closes the current record by filling in its length and opens a CONTINUE whose length is
    // patched in the same way later.
    auto nextRecord = [&]() {
        patchWord(lengthField, quint16(used));
        writeWord(CONTINUE);
        lengthField = FBytesWrote;
        writeWord(0);
        used = 0;
    };
    for (int i = 0; i < FSST->Count(); ++i) {
        const QByteArray &entry = FSST->Item(i);
        const quint8 flags = quint8(entry.at(2));
        const bool wide = flags & 1;
        const qsizetype charStart = (flags & 0x08) ? 5 : 3;
        const qsizetype runs = (flags & 0x08) ? qsizetype(qFromLittleEndian<quint16>(entry.constData() + 3)) * 4 : 0;
        // Characters lie from charStart to charEnd and the runs fill the rest. The two parts
        // follow different rules when a record ends within them.
        const qsizetype charEnd = entry.size() - runs;
        // The header and the first character stay together.
        if (limit - used < charStart + (wide ? 2 : 1))
            nextRecord();
        qsizetype written = 0;
        while (written < entry.size()) {
            // Cannot apply at the start of an entry, because the check above leaves room for at
            // least 4 bytes.
            if (limit - used < 4) {
                nextRecord();
                // A continued string repeats its character-size flag; continued runs do not.
                if (written < charEnd) {
                    // This byte is not part of the entry, so written does not move, but it does
                    // take up room in the record.
                    writeByte(wide ? 1 : 0);
                    used = 1;
                }
            }
            qsizetype take = qMin<qsizetype>(entry.size() - written, limit - used);
            if (written < charEnd && written + take > charEnd)
                take = charEnd - written; // characters and runs break apart only at their border
            // A two-byte character must not be split. With 10 bytes of room at the start of a
            // string with a 3-byte header, 7 bytes of characters would fit, so one is given up and
            // 9 bytes are written.
            if (wide && written + take < charEnd && (written + take - charStart) % 2 != 0)
                --take;
            // Formatting runs stay whole: room for 10 bytes takes two runs, 8 bytes.
            if (written >= charEnd)
                take -= take % 4;
            if (take <= 0) {
                used = limit; // no room left: the next round starts a CONTINUE
                continue;
            }
            FCurrentStream->WriteBytes(entry.constData() + written, qint32(take));
            // Written past writeBytes, so the count is kept up by hand.
            FBytesWrote += qint32(take);
            written += take;
            used += int(take);
        }
    }
    // The last record, SST or CONTINUE, has no successor to fill in its length.
    patchWord(lengthField, quint16(used));
    writeRecord(EXTSST, le16(0));
}

void TXLSWriter::encryptWorkbookStream()
{
    // The plain bytes are held here while the stream is emptied and filled again from position 0.
    const QByteArray plain = FCurrentStream->Data();
    FCurrentStream->SetData(QByteArray());
    FCurrentStream->SetPosition(0);
    TBIFFStream out(FCurrentStream);
    qsizetype at = 0;
    bool afterFilePass = false;
    while (at + 4 <= plain.size()) {
        const quint16 type = qFromLittleEndian<quint16>(plain.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(plain.constData() + at + 2);
        // A record whose length runs beyond the data ends the loop, so nothing is read past the
        // buffer.
        if (at + 4 + length > plain.size())
            break;
        TBIFFRecord &record = out.BIFFRecord();
        record.RecNum = type;
        record.FDataStream.Clear();
        record.FDataStream.WriteBytes(plain.constData() + at + 4, length);
        out.WriteBIFFRecord();
        at += 4 + length;
        // Tested before the flag is set below, so encryption is switched on one call later:
        // FILEPASS is passed on, then the record after it, and only then the digest is set. Keep
        // this order when changing the loop.
        if (afterFilePass) {
            out.SetBIFF8EncryptionForWrite(FBIFF8EncryptionDigest);
            afterFilePass = false;
        }
        if (type == FILEPASS)
            afterFilePass = true;
    }
    // Must follow the last record to finish the output stream.
    out.WriteBIFFRecordFinal();
}

} // namespace xls
