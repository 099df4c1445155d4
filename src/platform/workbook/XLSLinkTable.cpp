/*
 * Reads and writes the workbook's link records: the linked documents, the table of sheet ranges
 * that formulas point into by number, and the defined names. One document stands for the workbook
 * itself and exists from Clear onwards. When reading, the supbook records come before the names
 * that belong to them, and the externsheet entries before AddName, which looks its sheets up
 * there. When writing, GetNameData can add entries, so GetExternsheetData has to run after it.
 * Names and documents that were read keep their raw bytes, which several of the writers return
 * unchanged.
 */
#include "XLSLinkTable.h"
#include "XLSBytes.h"

#include "XLSError.h"
#include "XLSText.h"

#include <QtEndian>

namespace xls {

namespace {
// Ordered by the code in the file, which is the enum value minus one: code 6 is enum value 7 and
// gives Print_Area.
const char *const kBuiltInNames[] = {"Consolidate_Area", "Auto_Open", "Auto_Close", "Extract", "Database",
                                     "Criteria", "Print_Area", "Print_Titles", "Recorder", "Data_From",
                                     "Auto_Activate", "Auto_Deactivate", "Sheet_Title", "_FilterDatabase"};

// Marked noreturn, so callers can use it as the failing branch and need no return value after it.
[[noreturn]] void invalidLinkTable() { throw EXLSError::Create(EXLS_INVALIDLINKTABLE); }

// Raises instead of reading past the end. The casts to uchar keep bytes from 0x80 up from
// spreading their sign into the upper half.
quint16 linkWord(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        invalidLinkTable();
    return quint16(uchar(b[at]) | (uchar(b[at + 1]) << 8));
}

quint8 byteAt(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at >= b.size())
        invalidLinkTable();
    return quint8(b[at]);
}

// A string of the given character count, UTF-16 or 8-bit by the flag, starting at offset.
QString readChars(const QByteArray &b, qsizetype at, int count, bool wide, qsizetype &end)
{
    // The count is in characters, so wide text needs twice as many bytes. The end is set after the
    // bounds check, and it stays untouched when the call raises.
    const qsizetype bytes = qsizetype(count) * (wide ? 2 : 1);
    if (at + bytes > b.size())
        invalidLinkTable();
    end = at + bytes;
    return wide ? BytesToWide(b.mid(at, bytes)) : AnsiToWide(b.mid(at, bytes));
}

// A BIFF8 string with a 2-byte length and a flag byte.
QString readString16(const QByteArray &b, qsizetype &at)
{
    // Moves the offset past the string so that calls can be chained: six wide characters take 3 +
    // 12 = 15 bytes.
    const int count = linkWord(b, at);
    const bool wide = byteAt(b, at + 2) & 1;
    qsizetype end;
    const QString s = readChars(b, at + 3, count, wide, end);
    at = end;
    return s;
}

// Writes wide characters with flag 1 whatever the text holds; readString16 reads this form back.
void appendString16(QByteArray &b, const QString &s)
{
    appendWord(b, quint16(s.size()));
    b.append('\1');
    b.append(WideToBytes(s));
}
} // namespace

QString BuiltInNameText(TXLSBuiltInName name)
{
    // Refuses binNoName before the subtraction below, which would otherwise index in front of the
    // table.
    if (name <= binNoName || name > binFilterDatabase)
        return QString();
    return QString::fromLatin1(kBuiltInNames[name - 1]);
}

void TXLSLinkDocument::AddSheetName(const QString &name)
{
    // Names are compared and kept as UTF-16 bytes. A repeated name is dropped and gets no index of
    // its own.
    const QByteArray bytes = WideToBytes(name);
    if (FSheetNames.IndexOf(bytes) < 0)
        FSheetNames.Add(bytes);
}

quint16 TXLSLinkDocument::GetSheetIndex(const QString &name) const
{
    const int i = FSheetNames.IndexOf(WideToBytes(name));
    return i < 0 ? kNoSheet : quint16(i);
}

QString TXLSLinkDocument::GetSheetName(int index) const { return BytesToWide(FSheetNames.Item(index)); }

TXLSLinkName *TXLSLinkDocument::AddName(const QString &name, const TRangeRects *area, TXLSBuiltInName builtInName,
                                        int sheetIndex)
{
    auto n = std::make_unique<TXLSLinkName>();
    // For a built-in name the table's text wins and the name passed in is ignored.
    n->FName = builtInName == binNoName ? name : BuiltInNameText(builtInName);
    n->FBuiltInName = builtInName;
    n->FSheetIndex = quint16(sheetIndex);
    if (area)
        n->FArea.AddRangeRects(*area);
    return AddNameObject(std::move(n));
}

// Takes ownership. The returned pointer survives later additions, as the vector moves the smart
// pointers and not the names.
TXLSLinkName *TXLSLinkDocument::AddNameObject(std::unique_ptr<TXLSLinkName> name)
{
    FNames.push_back(std::move(name));
    return FNames.back().get();
}

TXLSLinkName *TXLSLinkDocument::GetName(int index) const
{
    if (index < 0 || index >= int(FNames.size()))
        throw EListError(index);
    return FNames[size_t(index)].get();
}

// Returns the first exact match; kNoSheet doubles as the answer for an unknown name.
quint16 TXLSLinkDocument::GetNameIndex(const QString &name) const
{
    for (size_t i = 0; i < FNames.size(); ++i)
        if (FNames[i]->FName == name)
            return quint16(i);
    return kNoSheet;
}

QString TXLSLinkDocument::GetNameArea(int index) const
{
    const TXLSLinkName *name = GetName(index);
    // The sheet goes in front of each area, so two areas on Data give two parts that each begin
    // with 'Data'! and are joined by a comma. An index beyond the known sheets leaves the prefix
    // out.
    const QString sheet = name->FSheetIndex < SheetsCount()
                              ? QLatin1Char('\'') + GetSheetName(name->FSheetIndex) + QStringLiteral("'!")
                              : QString();
    QStringList parts;
    for (int i = 0; i < name->FArea.RectsCount(); ++i)
        parts << sheet + QString::fromLatin1(RangeRectToText(name->FArea.GetRect(i)));
    return parts.join(QLatin1Char(','));
}

void TXLSLinkDocument::ClearData()
{
    FSheetNames.Clear();
    FNames.clear();
    FDocumentName.clear();
    FIsLocal = false;
}

TXLSLinkTable::TXLSLinkTable() { Clear(); }

void TXLSLinkTable::Clear()
{
    // Frees the local document too, so FLocalDocument must be set again below. It points at the
    // object and not at its place in the list, so it stays valid when AddSupbook moves the
    // document.
    FXLSLinkDocuments.clear();
    FLinkTableItems.clear();
    auto local = std::make_unique<TXLSLinkDocument>();
    local->FIsLocal = true;
    FLocalDocument = local.get();
    FXLSLinkDocuments.push_back(std::move(local));
}

void TXLSLinkTable::ClearLocalDocumentData()
{
    FLocalDocument->ClearData();
    // ClearData resets this flag; without it GetSupbookData would write the workbook as a foreign
    // document.
    FLocalDocument->FIsLocal = true;
}

// Gives every local sheet an entry of its own with the same first and last sheet. Entries that
// exist are found and not doubled, so a repeated call adds nothing.
void TXLSLinkTable::AddLocalSheetIndexes()
{
    const int local = LocalDocumentIndex();
    for (int i = 0; i < FLocalDocument->SheetsCount(); ++i)
        FindOrAddExternSheet(local, i, i, true);
}

quint16 TXLSLinkTable::FindOrAddExternSheet(int document, int first, int last, bool add)
{
    for (size_t i = 0; i < FLinkTableItems.size(); ++i) {
        const TLinkTableItem &it = FLinkTableItems[i];
        if (it.Document == document && it.SheetFrom == first && it.SheetTo == last)
            return quint16(i);
    }
    // 65535 entries are the most that the two-byte count in GetExternsheetData can express. A full
    // table gives the same answer as a failed search.
    if (!add || FLinkTableItems.size() >= 65535)
        return kNoSheet;
    FLinkTableItems.push_back({quint16(document), quint16(first), quint16(last)});
    return quint16(FLinkTableItems.size() - 1);
}

TXLSLinkDocument *TXLSLinkTable::Document(int index) const
{
    if (index < 0 || index >= DocumentsCount())
        throw EListError(index);
    return FXLSLinkDocuments[size_t(index)].get();
}

TLinkTableItem TXLSLinkTable::Item(int index) const
{
    if (index < 0 || index >= ItemsCount())
        throw EListError(index);
    return FLinkTableItems[size_t(index)];
}

quint16 TXLSLinkTable::LocalDocumentIndex() const
{
    const int i = DocumentIndex(FLocalDocument);
    return i < 0 ? kNoSheet : quint16(i);
}

// Compares addresses, not contents, and returns -1 for a document that is not in the list.
int TXLSLinkTable::DocumentIndex(const TXLSLinkDocument *document) const
{
    for (size_t i = 0; i < FXLSLinkDocuments.size(); ++i)
        if (FXLSLinkDocuments[i].get() == document)
            return int(i);
    return -1;
}

void TXLSLinkTable::AddSupbook(const QByteArray &data)
{
    if (data.mid(2, 2) == QByteArray("\x01\x04", 2)) {
        // The workbook itself: it takes its place in the file's order.
        const int at = DocumentIndex(FLocalDocument);
        // Moved out before the erase, which would otherwise free it. Clear puts it first, so a
        // file with a foreign document and then the workbook goes from local, foreign to foreign,
        // local, and the numbers in the externsheet entries fit.
        auto local = std::move(FXLSLinkDocuments[size_t(at)]);
        FXLSLinkDocuments.erase(FXLSLinkDocuments.begin() + at);
        FXLSLinkDocuments.push_back(std::move(local));
        return;
    }
    auto doc = std::make_unique<TXLSLinkDocument>();
    doc->FRawData = data;
    if (data.mid(2, 2) == QByteArray("\x01\x3A", 2)) {
        doc->FIsAddin = true;
    } else {
        qsizetype at = 2;
        doc->FDocumentName = DecodeVirtualPath(readString16(data, at));
        // Reads names up to the end of the data and does not use the sheet count in the first two
        // bytes. A cut-off name raises.
        while (at < data.size())
            doc->AddSheetName(readString16(data, at));
    }
    FXLSLinkDocuments.push_back(std::move(doc));
}

void TXLSLinkTable::AddExternsheet(const QByteArray &data)
{
    if (data.size() < 2)
        return;
    const int count = linkWord(data, 0);
    if (data.size() < 2 + 6 * qsizetype(count))
        invalidLinkTable();
    // Entries are appended as they come, repeated ones included, because formulas refer to them by
    // position; dropping one would shift those behind it. Entry 2 starts at byte 2 + 6 * 2 = 14.
    for (int i = 0; i < count; ++i)
        FLinkTableItems.push_back({linkWord(data, 2 + 6 * i), linkWord(data, 4 + 6 * i), linkWord(data, 6 + 6 * i)});
}

void TXLSLinkTable::AddExternname(const QByteArray &data)
{
    // The local document is always in the list, so fewer than two means that no foreign one has
    // been read yet.
    if (DocumentsCount() < 2)
        invalidLinkTable();
    auto name = std::make_unique<TXLSLinkName>();
    name->FRawData = data;
    name->FSheetIndex = linkWord(data, 2);
    qsizetype end;
    name->FName = readChars(data, 8, byteAt(data, 6), byteAt(data, 7) & 1, end);
    // The record does not say which document it belongs to; it goes to the last one in the list.
    FXLSLinkDocuments.back()->AddNameObject(std::move(name));
}

void TXLSLinkTable::AddName(const QByteArray &data)
{
    auto owned = std::make_unique<TXLSLinkName>();
    TXLSLinkName *name = owned.get();
    name->FRawData = data;
    // Added before it is decoded, so a name with other options still takes its place and later
    // names keep their index. Such a name has its raw bytes but no text and no areas.
    FLocalDocument->AddNameObject(std::move(owned));
    const quint16 options = linkWord(data, 0);
    if (options != 0 && options != 32)
        return;
    const int nameLength = byteAt(data, 3);
    const int formulaLength = linkWord(data, 4);
    const bool wide = byteAt(data, 14) & 1;
    qsizetype formulaStart;
    if (options == 32) {
        // A built-in name holds a code in place of its text. A code above 13 leaves the name
        // without text, but its areas are still read.
        const int code = byteAt(data, 15);
        formulaStart = 15 + qsizetype(nameLength) * (wide ? 2 : 1);
        if (code >= 0 && code <= 13) {
            name->FBuiltInName = TXLSBuiltInName(code + 1);
            name->FName = BuiltInNameText(name->FBuiltInName);
        }
    } else {
        name->FName = readChars(data, 15, nameLength, wide, formulaStart);
    }
    const QByteArray formula = data.mid(formulaStart, formulaLength);
    // Several areas are wrapped in a token of three bytes, 0x29 and a two-byte length; the areas
    // follow directly behind it.
    qsizetype at = 0;
    if (!formula.isEmpty() && quint8(formula[0]) == 0x29)
        at = 3;
    bool first = true;
    while (at < formula.size()) {
        const quint8 token = quint8(formula[at]);
        // Each token comes in three classes that differ in the code but not in the layout. A
        // single cell takes 7 bytes, an area 11.
        const bool ref = token == 0x3A || token == 0x5A || token == 0x7A;
        const bool area = token == 0x3B || token == 0x5B || token == 0x7B;
        // Any other token ends the reading; the areas found so far stay.
        if (!ref && !area)
            break;
        const quint16 entry = linkWord(formula, at + 1);
        if (entry >= FLinkTableItems.size())
            invalidLinkTable();
        TRangeRect r;
        if (ref) {
            r.RowFrom = r.RowTo = linkWord(formula, at + 3);
            // The column is in the low byte; the upper byte holds flags and is dropped.
            r.ColumnFrom = r.ColumnTo = quint8(linkWord(formula, at + 5) & 0xFF);
            at += 7;
        } else {
            r.RowFrom = linkWord(formula, at + 3);
            r.RowTo = linkWord(formula, at + 5);
            r.ColumnFrom = quint8(linkWord(formula, at + 7) & 0xFF);
            r.ColumnTo = quint8(linkWord(formula, at + 9) & 0xFF);
            at += 11;
        }
        name->FArea.AddRectRec(r);
        // The sheet comes from the first area alone. Each later area is followed by one operator
        // byte: with two areas the offset runs 3, 14, 25, 26, which is the end of the formula.
        if (first)
            name->FSheetIndex = FLinkTableItems[entry].SheetFrom;
        else
            ++at; // the union operator between areas
        first = false;
    }
}

QByteArray TXLSLinkTable::GetSupbookData(const TXLSLinkDocument &document) const
{
    QByteArray b;
    // The local document is built from its present sheets. Add-in documents are rebuilt as well,
    // as a fixed four bytes, and their raw data is not used.
    if (document.FIsLocal) {
        appendWord(b, quint16(document.SheetsCount()));
        b.append("\x01\x04", 2);
    } else if (document.FIsAddin) {
        appendWord(b, 1);
        b.append("\x01\x3A", 2);
    } else if (!document.FRawData.isEmpty()) {
        b = document.FRawData;
    } else {
        appendWord(b, quint16(document.SheetsCount()));
        appendString16(b, EncodeVirtualPath(document.FDocumentName));
        for (int i = 0; i < document.SheetsCount(); ++i)
            appendString16(b, document.GetSheetName(i));
    }
    return b;
}

QByteArray TXLSLinkTable::GetExternsheetData() const
{
    QByteArray b;
    // Six bytes per entry after the count, so three entries take 20 bytes, in the layout
    // AddExternsheet reads.
    appendWord(b, quint16(FLinkTableItems.size()));
    for (const TLinkTableItem &it : FLinkTableItems) {
        appendWord(b, it.Document);
        appendWord(b, it.SheetFrom);
        appendWord(b, it.SheetTo);
    }
    return b;
}

QByteArray TXLSLinkTable::GetExternalNameData(const TXLSLinkDocument &, const TXLSLinkName &name) const
{
    if (!name.FRawData.isEmpty())
        return name.FRawData;
    QString text = name.FName;
    // Takes off one pair of outer quotes. The length check stops a lone quote from counting as
    // both ends.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        text = text.mid(1, text.size() - 2);
    // The length is written in one byte, so 255 characters is the limit.
    text = text.left(255);
    // Puts the length at 6, the flag at 7 and the text at 8, where AddExternname looks for them.
    // The name Rates gives 6 + 2 + 10 + 7 = 25 bytes.
    QByteArray b(6, '\0');
    b.append(char(text.size()));
    b.append('\1');
    b.append(WideToBytes(text));
    b.append(QByteArray::fromHex("00000002001C17"));
    return b;
}

// Builds the record from the fields and ignores the raw bytes; the caller has to decide which of
// the two to write.
QByteArray TXLSLinkTable::GetNameData(const TXLSLinkName &name)
{
    const bool builtIn = name.FBuiltInName != binNoName;
    QByteArray formula;
    const int local = LocalDocumentIndex();
    for (int i = 0; i < name.FArea.RectsCount(); ++i) {
        const TRangeRect r = name.FArea.GetRect(i);
        formula.append('\x3B');
        // Adds the sheet to the table when it has no entry yet, which is why this method is not
        // const.
        appendWord(formula, FindOrAddExternSheet(local, name.FSheetIndex, name.FSheetIndex, true));
        appendWord(formula, r.RowFrom);
        appendWord(formula, r.RowTo);
        appendWord(formula, r.ColumnFrom);
        appendWord(formula, r.ColumnTo);
        // The operator follows its second operand, so it comes after each area but the first.
        if (i > 0)
            formula.append('\x10');
    }
    if (name.FArea.RectsCount() > 1) {
        QByteArray mem("\x29", 1);
        // The length is taken before the prefix goes in front and leaves it out: two areas give 11
        // + 11 + 1 = 23, and 26 bytes in all.
        appendWord(mem, quint16(formula.size()));
        formula.prepend(mem);
    }
    const QString text = name.FName.left(255);
    QByteArray header(14, '\0');
    qToLittleEndian<quint16>(builtIn ? 32 : 0, header.data());
    // Counts characters and not bytes; a built-in name is its single code.
    header[3] = char(builtIn ? 1 : text.size());
    qToLittleEndian<quint16>(quint16(formula.size()), header.data() + 4);
    if (builtIn) {
        // Sheets count from 1 here, so the first one is written as 1. For other names both fields
        // stay 0.
        qToLittleEndian<quint16>(quint16(name.FSheetIndex + 1), header.data() + 6);
        qToLittleEndian<quint16>(quint16(name.FSheetIndex + 1), header.data() + 8);
    }
    QByteArray body = header;
    if (builtIn) {
        body.append('\0');
        // One 8-bit character under flag 0, at byte 15, where AddName reads the code; Print_Area
        // is written as 6.
        body.append(char(name.FBuiltInName - 1));
    } else {
        body.append('\1');
        body.append(WideToBytes(text));
    }
    return body + formula;
}

} // namespace xls
