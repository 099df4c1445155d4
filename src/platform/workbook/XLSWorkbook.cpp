/*
 * Holds the workbook model in memory and hands it to short-lived reader and writer objects for
 * loading and saving. A file object owns one workbook, which owns the font, XF and number format
 * tables, the palette, the link table and the sheet list. Cells, rows and columns reach the shared
 * tables through the workbook's common data, so the tables must exist before a sheet is built and
 * must outlive it. Sheet names are checked when a sheet is added, copied or renamed, and the
 * stored sheet indexes are renumbered whenever the list changes.
 */
#include "XLSWorkbook.h"

#include "XLSCrypto.h"
#include "XLSFontXF.h"
#include "XLSLinkTable.h"
#include "XLSNumberFormats.h"
#include "XLSPalette.h"
#include "XLSReader.h"
#include "XLSRegional.h"
#include "XLSText.h"
#include "XLSWriter.h"
#include "XLSWriterHTML.h"

namespace xls {

// Takes the name unchecked: Add and Copy run CheckSheetName before they build a sheet. The common
// data is a member of the workbook, so its address stays the same when the tables behind it are
// rebuilt.
TSheet::TSheet(TWorkbook *workbook, const QString &name)
    : FWorkbook(workbook), FName(name), FCells(std::make_unique<TCells>(this, workbook->CommonData())),
      FRows(std::make_unique<TRows>(this, workbook->CommonData())),
      FColumns(std::make_unique<TColumns>(this, workbook->CommonData())), FRanges(std::make_unique<TRanges>(this))
{
}

TSheet::~TSheet() = default;

void TSheet::SetName(const QString &name)
{
    // Without this exit a rename to the same name would fail, because the check would find this
    // very sheet as a duplicate.
    if (name == FName)
        return;
    const TXLSErrorCode code = FWorkbook->Sheets().CheckSheetName(name);
    if (code != EXLS_NOERROR)
        throw EXLSError::Create(code);
    FName = name;
}

void TSheet::ProtectWithMode(const QByteArray &password, quint16 mode)
{
    FProtectPasswordHash = ProtectionPasswordHash(password);
    FProtectMode = mode;
}

bool TSheet::UnProtect(const QByteArray &password)
{
    // The sheet keeps a 16-bit hash and not the password, so hashes are compared. On a mismatch
    // the protection stays as it was.
    if (ProtectionPasswordHash(password) != FProtectPasswordHash)
        return false;
    UnProtectWithoutPassword();
    return true;
}

void TSheet::SaveAsHTML(const QString &fileName)
{
    TRangeRect rect;
    // With no stored cell the writer is not even created, so an existing file of that name is left
    // alone.
    if (GetUsedRect(rect))
        SaveRectAsHTML(fileName, rect);
}

void TSheet::SaveToStreamAsHTML(QIODevice &stream)
{
    TRangeRect rect;
    if (GetUsedRect(rect))
        SaveRectToStreamAsHTML(stream, rect);
}

void TSheet::SaveRectAsHTML(const QString &fileName, const TRangeRect &rect) { TXLSWriterHTML(this).Save(fileName, rect); }

void TSheet::SaveRectToStreamAsHTML(QIODevice &stream, const TRangeRect &rect)
{
    TXLSWriterHTML(this).SaveToStream(stream, rect);
}

void TSheet::SaveAsTXT(const QString &fileName, TTXTFileType type)
{
    TRangeRect rect;
    if (GetUsedRect(rect))
        SaveRectAsTXT(fileName, type, rect);
}

void TSheet::SaveToStreamAsTXT(QIODevice &stream, TTXTFileType type)
{
    TRangeRect rect;
    if (GetUsedRect(rect))
        SaveRectToStreamAsTXT(stream, type, rect);
}

void TSheet::SaveRectAsTXT(const QString &fileName, TTXTFileType type, const TRangeRect &rect)
{
    TXLSWriterTXT(this).Save(fileName, type, rect);
}

void TSheet::SaveRectToStreamAsTXT(QIODevice &stream, TTXTFileType type, const TRangeRect &rect)
{
    TXLSWriterTXT(this).SaveToStream(stream, type, rect);
}

void TSheet::UnProtectWithoutPassword()
{
    // A hash of zero is what IsProtected reads as unprotected. The mode returns to the value a new
    // sheet starts with.
    FProtectPasswordHash = 0;
    FProtectMode = 0x4400;
}

bool TSheet::FindMergedRectContainingCellCoord(int row, int column, TRangeRect &rect) const
{
    for (int i = 0; i < FRanges->RangesCount(); ++i) {
        const TRange *range = FRanges->Range(i);
        // The list also holds ranges that only carry a name, so unmerged ones are passed over even
        // if they cover the cell.
        if (range->Merged() && range->FindRectContainingCellCoord(row, column, rect))
            return true;
    }
    return false;
}

void TSheet::Freeze(int row, int column)
{
    // The casts keep 16 bits of the row and 8 bits of the column, so callers must stay within
    // 0..65535 and 0..255; column 256 would be stored as 0.
    FWindowOptions.FreezePoint.Row = quint16(row);
    FWindowOptions.FreezePoint.Column = quint8(column);
}

void TSheet::GroupRows(int from, int to)
{
    // Both ends belong to the group, and from > to changes nothing. Levels build on what is there:
    // grouping 2..9 and then 4..6 raises rows 4 to 6 twice.
    for (int r = from; r <= to; ++r)
        FRows->GetRow(r)->IncOutlineLevel();
}

void TSheet::GroupColumns(int from, int to)
{
    for (int c = from; c <= to; ++c)
        FColumns->GetColumn(c)->IncOutlineLevel();
}

void TSheet::UnGroupRows(int from, int to)
{
    for (int r = from; r <= to; ++r)
        FRows->GetRow(r)->DecOutlineLevel();
}

void TSheet::UnGroupColumns(int from, int to)
{
    for (int c = from; c <= to; ++c)
        FColumns->GetColumn(c)->DecOutlineLevel();
}

bool TSheet::GetUsedRect(TRangeRect &rect)
{
    if (FCells->Count() == 0)
        return false;
    // The limits start inverted so that the first cell sets all four. Cells at (2,3) and (7,1)
    // give top 2, bottom 7, left 1 and right 3. Rows or columns that only have a size or format do
    // not count.
    int top = 65535, bottom = 0, left = 255, right = 0;
    for (int i = 0; i < FCells->Count(); ++i) {
        const TCell *c = FCells->Item(i);
        top = qMin(top, c->Row());
        bottom = qMax(bottom, c->Row());
        left = qMin(left, c->Col());
        right = qMax(right, c->Col());
    }
    rect = {quint16(top), quint16(bottom), quint8(left), quint8(right), 0};
    return true;
}

// Adds to what the sheet already holds; a cell that the source lacks is not removed. XF indexes
// are taken over as plain numbers, which fits only because both sheets use the XF table of one
// workbook, as they do in TSheets::Copy.
void TSheet::CopyContentFrom(TSheet &source)
{
    for (int i = 0; i < source.Cells().Count(); ++i) {
        const TCell *from = source.Cells().Item(i);
        TCell *to = Cells().GetCell(from->Row(), from->Col());
        to->CopyContentFrom(*from);
        Cells().StoreItem(to);
    }
    for (int i = 0; i < source.Rows().Count(); ++i) {
        const TRow *from = source.Rows().Item(i);
        TRow *row = Rows().GetRow(from->Row());
        row->SetHeight(from->Height());
        if (from->Hidden())
            row->SetHidden(true);
        row->SetXFTableIndex(from->XFTableIndex());
        Rows().StoreItem(row);
    }
    for (int i = 0; i < source.Columns().Count(); ++i) {
        const TColumn *from = source.Columns().Item(i);
        TColumn *column = Columns().GetColumn(from->Column());
        column->SetWidth(from->Width());
        if (from->Hidden())
            column->SetHidden(true);
        column->SetXFTableIndex(from->XFTableIndex());
        Columns().StoreItem(column);
    }
    for (int i = 0; i < source.Ranges().RangesCount(); ++i) {
        const TRange *from = source.Ranges().Range(i);
        TRange *range = Ranges().Add();
        range->AddRangeRects(*from);
        range->SetName(from->Name());
        if (from->Merged())
            range->MergeCells();
    }
    // The page setup is replaced as a whole, but the breaks are joined: the list this sheet had is
    // kept and the source's entries are added to it.
    TCellCoords breaks = FPageBreaks;
    FPageSetup = source.PageSetup();
    FPageBreaks = breaks;
    FPageBreaks.AddCellCoords(source.PageBreaks());
    // Pictures keep their data and placement, so the copy shows the same picture.
    for (int i = 0; i < source.Images().Count(); ++i) {
        const TXLSImage *from = source.Images().Item(i);
        FImages.AddItem(std::make_unique<TXLSImage>(*from));
    }
    FWindowOptions = source.WindowOptions();
}

TSheet *TSheets::Item(int index) const
{
    // Move, Copy and Delete rely on this check and call Item before they touch the list.
    if (index < 0 || index >= Count())
        throw EListError(index, QStringLiteral(" !"));
    return FSheets[size_t(index)].get();
}

TSheet *TSheets::SheetByName(const QString &name) const
{
    // Names are compared exactly, including case, so "Data" and "data" are different sheets here.
    for (const auto &sheet : FSheets)
        if (sheet->Name() == name)
            return sheet.get();
    return nullptr;
}

TXLSErrorCode TSheets::CheckSheetName(const QString &name) const
{
    // From 1 to 255 UTF-16 units pass the length test. A name of three blanks passes it too, but
    // is then refused as a bad name, as is one already in the list.
    if (name.isEmpty() || name.size() >= 256)
        return EXLS_BADSHEETNAMELENGTH;
    if (name.trimmed().isEmpty() || SheetByName(name))
        return EXLS_BADSHEETNAME;
    return EXLS_NOERROR;
}

void TSheets::renumber()
{
    // FIndex repeats the position in the list, and DeleteByName deletes by it. Each change of the
    // list must therefore end with this call.
    for (size_t i = 0; i < FSheets.size(); ++i)
        FSheets[i]->FIndex = int(i);
}

TSheet *TSheets::Add(const QString &name)
{
    // Checked before the list is changed, so a refused name leaves it as it was. The returned
    // pointer survives later moves and inserts, since the vector holds owning pointers, and ends
    // with the deletion of the sheet.
    const TXLSErrorCode code = CheckSheetName(name);
    if (code != EXLS_NOERROR)
        throw EXLSError::Create(code);
    FSheets.push_back(std::make_unique<TSheet>(FWorkbook, name));
    renumber();
    return FSheets.back().get();
}

TSheet *TSheets::AddTo(int destination, const QString &name)
{
    TSheet *sheet = Add(name);
    // The count already includes the new sheet, so with three sheets before the call a destination
    // of 3 is valid and leaves it last.
    Move(Count() - 1, destination);
    return sheet;
}

void TSheets::Move(int source, int destination)
{
    // Called for their range check alone, before anything is moved out of the list.
    Item(source);
    Item(destination);
    auto sheet = std::move(FSheets[size_t(source)]);
    // The destination is the index the sheet has afterwards, because the erase comes before the
    // insert. With A B C D, moving 0 to 2 leaves B C D and then gives B C A D.
    FSheets.erase(FSheets.begin() + source);
    FSheets.insert(FSheets.begin() + destination, std::move(sheet));
    renumber();
}

TSheet *TSheets::Copy(int source, int destination, const QString &newName)
{
    TSheet *from = Item(source);
    const TXLSErrorCode code = CheckSheetName(newName);
    if (code != EXLS_NOERROR)
        throw EXLSError::Create(code);
    auto sheet = std::make_unique<TSheet>(FWorkbook, newName);
    // Filled before it enters the list, so an exception during the copy leaves the workbook
    // unchanged.
    sheet->CopyContentFrom(*from);
    TSheet *raw = sheet.get();
    // Unlike in Move, the destination is clamped: with three sheets, 10 becomes 3 and the copy
    // goes to the end.
    FSheets.insert(FSheets.begin() + qBound(0, destination, Count()), std::move(sheet));
    renumber();
    return raw;
}

void TSheets::Delete(int index)
{
    Item(index);
    FSheets.erase(FSheets.begin() + index);
    renumber();
}

void TSheets::DeleteByName(const QString &name)
{
    // An unknown name is ignored without an error.
    if (TSheet *sheet = SheetByName(name))
        Delete(sheet->Index());
}

TWorkbook::TWorkbook(int sheetCount)
{
    // The palette must come before makeTables, which stores its address in the common data.
    FPalette = std::make_unique<TXLPalette>();
    FLinkTable = std::make_unique<TXLSLinkTable>();
    makeTables();
    for (int i = 1; i <= sheetCount; ++i)
        FSheets->Add(QStringLiteral("Sheet%1").arg(i));
    if (sheetCount > 0)
        FSheets->Item(0)->SetSelected(true);
}

TWorkbook::~TWorkbook()
{
    // Sheets first: their items refer to the tables.
    FSheets.reset();
}

void TWorkbook::makeTables()
{
    // The sheets go before the tables they refer to, and a new, empty list is made last. Pointers
    // to earlier sheets, fonts or formats are invalid after this.
    FSheets.reset();
    FFormatStrings = std::make_unique<TFormatStrings>();
    FFontTable = std::make_unique<TVirtualFontTable>();
    FXFTable = std::make_unique<TVirtualXFTable>();
    FCommon.FontTable = FFontTable.get();
    FCommon.XFTable = FXFTable.get();
    FCommon.FormatStringsTable = FFormatStrings.get();
    FCommon.Palette = FPalette.get();
    FCommon.ProcessingState = psNothing;
    FSheets = std::make_unique<TSheets>(this);
}

void TWorkbook::Clear()
{
    // Leaves no sheet at all, unlike the constructor, so one must be added before saving. The
    // palette keeps its colours.
    makeTables();
    FLinkTable->Clear();
    UnProtectWithoutPassword();
}

void TWorkbook::Protect(const QByteArray &password)
{
    const quint16 hash = ProtectionPasswordHash(password);
    FProtectPassword = password;
    FProtectPasswordHash = hash;
}

bool TWorkbook::UnProtect(const QByteArray &password)
{
    if (ProtectionPasswordHash(password) != FProtectPasswordHash)
        return false;
    UnProtectWithoutPassword();
    return true;
}

void TWorkbook::UnProtectWithoutPassword()
{
    FProtectPassword.clear();
    FProtectPasswordHash = 0;
}

TXLSFile::TXLSFile()
    : FWorkbook(std::make_unique<TWorkbook>(1)), FCodePage(SystemAnsiCodePage()),
      FListSeparator(char(RegionalSettings().ListSeparator.toLatin1()))
{
    // These calls take no file object: the settings belong to the library, and creating another
    // TXLSFile sets them again.
    SetLibraryCodePage(FCodePage);
    SetLibraryListSeparator(FListSeparator);
}

TXLSFile::~TXLSFile() = default;

void TXLSFile::SetCodePage(int codePage)
{
    FCodePage = codePage;
    SetLibraryCodePage(codePage);
}

void TXLSFile::SetListSeparator(char separator)
{
    FListSeparator = separator;
    SetLibraryListSeparator(separator);
}

void TXLSFile::SaveAs(const QString &fileName) { SaveAsProtected(fileName, QString()); }

void TXLSFile::SaveAsProtected(const QString &fileName, const QString &password)
{
    TXLSWriter writer(this);
    writer.OnProgress = OnProgress;
    // An empty password must go through SaveAs, which picks the default password for a protected
    // workbook; SaveAsProtected would take the empty one as it is.
    if (password.isEmpty())
        writer.SaveAs(fileName);
    else
        writer.SaveAsProtected(fileName, password);
}

void TXLSFile::SaveToStream(QIODevice &stream) { SaveToStreamProtected(stream, QString()); }

void TXLSFile::SaveToStreamProtected(QIODevice &stream, const QString &password)
{
    TXLSWriter writer(this);
    writer.OnProgress = OnProgress;
    writer.SaveToStreamProtected(stream, password);
}

void TXLSFile::OpenFile(const QString &fileName) { OpenProtectedFile(fileName, QString()); }

void TXLSFile::OpenProtectedFile(const QString &fileName, const QString &password)
{
    TXLSReader reader(this);
    reader.OnProgress = OnProgress;
    reader.ReadFromFile(fileName, password, FReaderOptions);
    // Reached only if the read did not throw. The flag makes the writer leave out its 21 fixed XF
    // records and write just the model's own.
    FDataFromFile = true;
}

void TXLSFile::OpenStream(QIODevice &stream) { OpenProtectedStream(stream, QString()); }

void TXLSFile::OpenProtectedStream(QIODevice &stream, const QString &password)
{
    TXLSReader reader(this);
    reader.OnProgress = OnProgress;
    reader.ReadFromStream(stream, password, FReaderOptions);
    FDataFromFile = true;
}

void TXLSFile::Clear()
{
    FWorkbook->Clear();
    // Makes the next save put the fixed XF records in front again. Code page, list separator and
    // reader options are kept.
    FDataFromFile = false;
}

} // namespace xls
