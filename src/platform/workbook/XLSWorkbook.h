#pragma once

#include "XLSCells.h"
#include "XLSComments.h"
#include "XLSImages.h"
#include "XLSRanges.h"
#include "XLSDataValidation.h"
#include "XLSSheetSettings.h"
#include "XLSError.h"
#include "XLSRowsColumns.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace xls {

class TFormatStrings;
class TVirtualFontTable;
class TVirtualXFTable;
class TXLSLinkTable;
class TXLPalette;
class TWorkbook;

class TSheet
{
public:
    TSheet(TWorkbook *workbook, const QString &name);
    ~TSheet();
    TSheet(const TSheet &) = delete;
    TSheet &operator=(const TSheet &) = delete;

    const QString &Name() const { return FName; }
    // Renaming checks the name like adding a sheet does.
    void SetName(const QString &name);
    int Index() const { return FIndex; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool selected) { FSelected = selected; }
    TCells &Cells() { return *FCells; }
    TRows &Rows() { return *FRows; }
    TColumns &Columns() { return *FColumns; }
    TWorkbook *Workbook() const { return FWorkbook; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }
    TPageSetup &PageSetup() { return FPageSetup; }
    TSheetWindowOptions &WindowOptions() { return FWindowOptions; }
    TCellValidations &CellValidations() { return FCellValidations; }
    // Page breaks: a row in the low 16 bits and a column in the next 8 bits of each entry.
    TCellCoords &PageBreaks() { return FPageBreaks; }
    // Named and merged ranges of the sheet.
    TRanges &Ranges() { return *FRanges; }
    TXLSImages &Images() { return FImages; }
    TCellComments &CellComments() { return FCellComments; }
    // The first merged rectangle (in range order) holding the cell.
    bool FindMergedRectContainingCellCoord(int row, int column, TRangeRect &rect) const;
    void Freeze(int row, int column);
    void UnFreeze() { Freeze(0, 0); }
    void GroupRows(int from, int to);
    void GroupColumns(int from, int to);
    void UnGroupRows(int from, int to);
    void UnGroupColumns(int from, int to);
    void Protect(const QByteArray &password) { ProtectWithMode(password, 0x4400); }
    bool IsProtected() const { return FProtectPasswordHash != 0; }
    void UnProtectWithoutPassword();
    void SetProtectPasswordHash(quint16 hash) { FProtectPasswordHash = hash; }
    void SetProtectMode(quint16 mode) { FProtectMode = mode; }
    // HTML table and delimited text of the used rectangle (nothing for an empty sheet) or of a rectangle.
    void SaveAsHTML(const QString &fileName);
    void SaveToStreamAsHTML(QIODevice &stream);
    void SaveRectAsHTML(const QString &fileName, const TRangeRect &rect);
    void SaveRectToStreamAsHTML(QIODevice &stream, const TRangeRect &rect);
    void SaveAsTXT(const QString &fileName, TTXTFileType type);
    void SaveToStreamAsTXT(QIODevice &stream, TTXTFileType type);
    void SaveRectAsTXT(const QString &fileName, TTXTFileType type, const TRangeRect &rect);
    void SaveRectToStreamAsTXT(QIODevice &stream, TTXTFileType type, const TRangeRect &rect);
    quint16 ProtectPasswordHash() const { return FProtectPasswordHash; }
    quint16 ProtectMode() const { return FProtectMode; }
    void ProtectWithMode(const QByteArray &password, quint16 mode);
    bool UnProtect(const QByteArray &password);
    // False without stored cells; else the rectangle of all stored cells.
    bool GetUsedRect(TRangeRect &rect);
    // Copies cells, rows, columns, ranges, print settings, pictures and window options of another sheet.
    void CopyContentFrom(TSheet &source);

private:
    friend class TSheets;
    TWorkbook *FWorkbook;
    QString FName;
    int FIndex = 0;
    bool FSelected = false;
    bool FVisible = true;
    TPageSetup FPageSetup;
    TSheetWindowOptions FWindowOptions;
    TCellValidations FCellValidations;
    TCellCoords FPageBreaks;
    TXLSImages FImages;
    TCellComments FCellComments;
    quint16 FProtectPasswordHash = 0;
    quint16 FProtectMode = 0x4400;
    std::unique_ptr<TCells> FCells;
    std::unique_ptr<TRows> FRows;
    std::unique_ptr<TColumns> FColumns;
    std::unique_ptr<TRanges> FRanges;
};

class TSheets
{
public:
    explicit TSheets(TWorkbook *workbook) : FWorkbook(workbook) {}
    int Count() const { return int(FSheets.size()); }
    TSheet *Item(int index) const;
    TSheet *SheetByName(const QString &name) const;
    TSheet *Add(const QString &name);
    TSheet *AddTo(int destination, const QString &name);
    void Move(int source, int destination);
    TSheet *Copy(int source, int destination, const QString &newName);
    void Delete(int index);
    void DeleteByName(const QString &name);
    void Clear() { FSheets.clear(); }
    // The check of a new or changed sheet name; the sheet being renamed is given as except.
    TXLSErrorCode CheckSheetName(const QString &name) const;

private:
    void renumber();
    TWorkbook *FWorkbook;
    std::vector<std::unique_ptr<TSheet>> FSheets;
};

class TWorkbook
{
public:
    explicit TWorkbook(int sheetCount = 1);
    ~TWorkbook();
    TWorkbook(const TWorkbook &) = delete;
    TWorkbook &operator=(const TWorkbook &) = delete;

    TSheets &Sheets() { return *FSheets; }
    TFormatStrings &FormatStrings() { return *FFormatStrings; }
    TVirtualFontTable &FontTable() { return *FFontTable; }
    TVirtualXFTable &XFTable() { return *FXFTable; }
    TXLSLinkTable &LinkTable() { return *FLinkTable; }
    TXLPalette &Palette() { return *FPalette; }
    TCommonWorkbookCellData *CommonData() { return &FCommon; }
    TSheet *SheetByName(const QString &name) const { return FSheets->SheetByName(name); }

    void Clear();
    void SetProcessingState(TXLSProcessingState state) { FCommon.ProcessingState = state; }
    TXLSProcessingState ProcessingState() const { return FCommon.ProcessingState; }

    // Protection guards against accidental edits only; the hash is no secret.
    void Protect(const QByteArray &password);
    bool UnProtect(const QByteArray &password);
    void UnProtectWithoutPassword();
    bool IsProtected() const { return FProtectPasswordHash != 0; }
    quint16 ProtectPasswordHash() const { return FProtectPasswordHash; }
    void SetProtectPasswordHash(quint16 hash) { FProtectPasswordHash = hash; }

private:
    void makeTables();

    std::unique_ptr<TFormatStrings> FFormatStrings;
    std::unique_ptr<TVirtualFontTable> FFontTable;
    std::unique_ptr<TVirtualXFTable> FXFTable;
    std::unique_ptr<TXLSLinkTable> FLinkTable;
    std::unique_ptr<TXLPalette> FPalette;
    TCommonWorkbookCellData FCommon;
    std::unique_ptr<TSheets> FSheets;
    QByteArray FProtectPassword;
    quint16 FProtectPasswordHash = 0;
};

// The entry point for writing (and reading) a workbook file.
class TXLSFile
{
public:
    TXLSFile();
    ~TXLSFile();
    TXLSFile(const TXLSFile &) = delete;
    TXLSFile &operator=(const TXLSFile &) = delete;

    TWorkbook &Workbook() { return *FWorkbook; }
    bool DataFromFile() const { return FDataFromFile; }
    void SetDataFromFile(bool value) { FDataFromFile = value; }
    int CodePage() const { return FCodePage; }
    void SetCodePage(int codePage);
    char ListSeparator() const { return FListSeparator; }
    void SetListSeparator(char separator);
    TReaderOptions &ReaderOptions() { return FReaderOptions; }
    void Clear();

    // Saving in the BIFF8 format; an empty password writes an unencrypted file.
    void SaveAs(const QString &fileName);
    void SaveAsProtected(const QString &fileName, const QString &password);
    void SaveToStream(QIODevice &stream);
    void SaveToStreamProtected(QIODevice &stream, const QString &password);

    // Reading a BIFF8 workbook; the model is cleared first and afterwards holds the file's data.
    void OpenFile(const QString &fileName);
    void OpenProtectedFile(const QString &fileName, const QString &password);
    void OpenStream(QIODevice &stream);
    void OpenProtectedStream(QIODevice &stream, const QString &password);

    TProgressEvent OnProgress;

private:
    std::unique_ptr<TWorkbook> FWorkbook;
    bool FDataFromFile = false;
    int FCodePage;
    char FListSeparator;
    TReaderOptions FReaderOptions;
};

} // namespace xls
