/*
 * Models references between sheets and workbooks as three layers linked by position. A link holds
 * the index of a table item, the item holds the index of a document and a pair of sheet indexes,
 * and the document resolves those sheets and its 1-based names. ParseLinkText turns text into such
 * a link and may add documents, names and items on the way, while CompileLinkText follows the same
 * indexes back to text. Because links and items refer by position, reordering or removing entries
 * would silently redirect existing references.
 */
#pragma once

#include "XLSCellRefs.h"
#include "XLSContainers.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// The workbook's link table: referenced documents (SUPBOOK), their sheet ranges (EXTERNSHEET),
// external names (EXTERNNAME) and the workbook's own defined names (NAME).
namespace xls {

// Apart from binNoName, each value is one above the code that the BIFF file format stores for that
// name: binConsolidateArea is 1 for code 0, and binPrintArea is 7 for code 6. The order therefore
// matters.
enum TXLSBuiltInName {
    binNoName, binConsolidateArea, binAutoOpen, binAutoClose, binExtract, binDatabase, binCriteria,
    binPrintArea, binPrintTitles, binRecorder, binDataForm, binAutoActivate, binAutoDeactivate, binSheetTitle,
    binFilterDatabase
};

QString BuiltInNameText(TXLSBuiltInName name);

// Name and sheet lookups are tested against this value for "not found", so no real index may reach
// it.
constexpr quint16 kNoSheet = 65535;
// Fills both sheet fields of an item that serves external names, where no sheet is meant.
constexpr quint16 kExternalNameSheet = 0xFFFE;

class TXLSLinkName
{
public:
    QString FName;
    quint16 FSheetIndex = kNoSheet;
    TRangeRects FArea;
    TXLSBuiltInName FBuiltInName = binNoName;
    QByteArray FRawData;
};

class TXLSLinkDocument
{
public:
    void AddSheetName(const QString &name);
    quint16 GetSheetIndex(const QString &name) const;
    QString GetSheetName(int index) const;
    int SheetsCount() const { return FSheetNames.Count(); }
    TXLSLinkName *AddName(const QString &name, const TRangeRects *area, TXLSBuiltInName builtInName, int sheetIndex);
    TXLSLinkName *AddNameObject(std::unique_ptr<TXLSLinkName> name);
    TXLSLinkName *GetName(int index) const;
    quint16 GetNameIndex(const QString &name) const;
    int NamesCount() const { return int(FNames.size()); }
    QString GetNameArea(int index) const;
    void ClearData();
    bool IsExternal() const { return !FIsLocal && !FIsAddin; }

    QString FDocumentName;
    bool FIsLocal = false;
    bool FIsAddin = false;
    QByteArray FRawData;

private:
    TAnsiStringList FSheetNames; // UTF-16 bytes
    std::vector<std::unique_ptr<TXLSLinkName>> FNames;
};

struct TLinkTableItem
{
    quint16 Document = 0;
    quint16 SheetFrom = 0;
    quint16 SheetTo = 0;
};

// ParseLinkText gives tl3dRefMsheet to a single cell across local sheets, as in Jan:Mar!A1; a cell
// range gets tl3dRect whether it spans one sheet or several.
enum TXLSLinkType {
    tlUnknown, tlLocalRef, tlLocalRect, tl3dRef, tl3dRefMsheet, tl3dRect, tlSheet, tlName, tlExternalName,
    tlExternal3dRef, tlExternal3dRect
};

struct TXLSLinkParameters
{
    QString LinkText;
    TXLSLinkType LinkType = tlUnknown;
    quint16 ExternSheetIndex = 0;
    quint16 RowFrom = 0;
    quint16 RowTo = 0;
    quint8 ColumnFrom = 0;
    quint8 ColumnTo = 0;
    bool RowFromIsAbsolute = false;
    bool RowToIsAbsolute = false;
    bool ColumnFromIsAbsolute = false;
    bool ColumnToIsAbsolute = false;
    quint16 NameIndex = 0; // 1-based
};

class TXLSLinkTable
{
public:
    TXLSLinkTable();
    void Clear();
    void ClearLocalDocumentData();
    void AddLocalSheetIndexes();
    quint16 FindOrAddExternSheet(int document, int first, int last, bool add);

    void AddSupbook(const QByteArray &data);
    void AddExternsheet(const QByteArray &data);
    void AddExternname(const QByteArray &data);
    void AddName(const QByteArray &data);

    QByteArray GetSupbookData(const TXLSLinkDocument &document) const;
    QByteArray GetExternsheetData() const;
    QByteArray GetExternalNameData(const TXLSLinkDocument &document, const TXLSLinkName &name) const;
    QByteArray GetNameData(const TXLSLinkName &name);

    bool ParseLinkText(TXLSLinkParameters &link);
    void CompileLinkText(TXLSLinkParameters &link) const;

    TXLSLinkDocument *Document(int index) const;
    int DocumentsCount() const { return int(FXLSLinkDocuments.size()); }
    TLinkTableItem Item(int index) const;
    int ItemsCount() const { return int(FLinkTableItems.size()); }
    TXLSLinkDocument *LocalDocument() const { return FLocalDocument; }
    quint16 LocalDocumentIndex() const;
    int DocumentIndex(const TXLSLinkDocument *document) const;

private:
    bool parseSheetPart(const QString &part, bool allowExternal, TXLSLinkParameters &link);
    int findOrAddDocument(const QString &name);

    // Owns the documents. Growing the vector moves only the pointers, so a raw TXLSLinkDocument
    // pointer stays valid when another document is added.
    std::vector<std::unique_ptr<TXLSLinkDocument>> FXLSLinkDocuments;
    std::vector<TLinkTableItem> FLinkTableItems;
    // Must be set before ParseLinkText looks up sheets or names.
    TXLSLinkDocument *FLocalDocument = nullptr;
};

QString EncodeVirtualPath(const QString &path);
QString DecodeVirtualPath(const QString &encoded);

} // namespace xls
