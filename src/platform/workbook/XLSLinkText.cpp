// Reference texts (Sheet2!A1, 'My Sheet'!A1:B2, [Book.xls]Sheet1!A1, names) to link parameters and back.
#include "XLSLinkTable.h"

#include "XLSError.h"
#include "XLSText.h"

namespace xls {

namespace {
// Mark 1 opens an encoded path and also introduces a drive letter or network root inside it. Mark
// 3 separates directories, or stands for '|' in a text without the opening mark. Mark 2 is read as
// a separator but not written here.
const QChar kMark1(1), kMark2(2), kMark3(3);

// Leaves the link untouched on failure, so the caller can go on to try another reading of the same
// text. A single cell fills both corners alike, and a set flag bit becomes "absolute": bit 1 for
// the column, bit 2 for the row.
bool parseCell(const QString &text, TXLSLinkParameters &link)
{
    TCellCoord c;
    if (!ParseCellRef(UpperCaseAnsi(WideToAnsi(text)), c))
        return false;
    link.RowFrom = link.RowTo = c.Row;
    link.ColumnFrom = link.ColumnTo = c.Column;
    link.ColumnFromIsAbsolute = link.ColumnToIsAbsolute = c.RelativeFlags & 1;
    link.RowFromIsAbsolute = link.RowToIsAbsolute = c.RelativeFlags & 2;
    return true;
}

// Texts without a colon are refused up front, leaving single cells to parseCell. Flag bits 1 and 2
// describe the column and row of the first corner, 4 and 8 those of the second.
bool parseRange(const QString &text, TXLSLinkParameters &link)
{
    if (!text.contains(QLatin1Char(':')))
        return false;
    TRangeRect r;
    if (!ParseRangeRef(UpperCaseAnsi(WideToAnsi(text)), r))
        return false;
    link.RowFrom = r.RowFrom;
    link.RowTo = r.RowTo;
    link.ColumnFrom = r.ColumnFrom;
    link.ColumnTo = r.ColumnTo;
    link.ColumnFromIsAbsolute = r.RelativeFlags & 1;
    link.RowFromIsAbsolute = r.RelativeFlags & 2;
    link.ColumnToIsAbsolute = r.RelativeFlags & 4;
    link.RowToIsAbsolute = r.RelativeFlags & 8;
    return true;
}

// Splits "sheet!ref" or "'sheet'!ref"; quotes inside a quoted part are doubled.
bool splitSheetAndRef(const QString &text, QString &sheet, QString &ref)
{
    if (text.startsWith(QLatin1Char('\''))) {
        QString inner;
        qsizetype i = 1;
        // For 'It''s'!A1 the doubled quote adds one quote to the name and is skipped as a pair;
        // the next single quote ends the loop, giving It's and A1.
        for (; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('\'')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\'')) {
                    inner.append(QLatin1Char('\''));
                    ++i;
                    continue;
                }
                break;
            }
            inner.append(text.at(i));
        }
        // Also catches a missing closing quote, because i then equals the text size.
        if (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('!'))
            return false;
        sheet = inner;
        ref = text.mid(i + 2);
        return true;
    }
    // The last '!' divides the text, so the sheet part may itself contain one. Position 0 would
    // mean an empty sheet name and is refused like a missing '!'.
    const qsizetype bang = text.lastIndexOf(QLatin1Char('!'));
    if (bang <= 0)
        return false;
    sheet = text.left(bang);
    ref = text.mid(bang + 1);
    return true;
}

// A part without a colon names one sheet, which becomes both ends of the range. An empty end, as
// in "Jan:", fails.
bool splitSheetRange(const QString &part, QString &first, QString &last)
{
    const qsizetype colon = part.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        first = last = part;
        return !part.isEmpty();
    }
    first = part.left(colon);
    last = part.mid(colon + 1);
    return !first.isEmpty() && !last.isEmpty();
}

QString quotedIfBlank(const QString &name)
{
    if (name.contains(QLatin1Char(' ')) && !name.startsWith(QLatin1Char('\'')))
        return QLatin1Char('\'') + name + QLatin1Char('\'');
    return name;
}

// "C:\dir\Book.xls" as "C:\dir\[Book.xls]".
QString bracketedPath(const QString &path)
{
    // Without a backslash the index is -1, so left(0) is empty and "Book.xls" becomes
    // "[Book.xls]".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    return path.left(slash + 1) + QLatin1Char('[') + path.mid(slash + 1) + QLatin1Char(']');
}
} // namespace

// Writes C:\dir\Book.xls as mark 1, mark 1, C, dir, mark 3, Book.xls. A network path gets '@' in
// place of the drive letter, and a bare file name only the opening mark.
QString EncodeVirtualPath(const QString &path)
{
    QString p = path.trimmed();
    // Such texts get no opening mark; DecodeVirtualPath relies on its absence to turn mark 3 back
    // into '|' rather than a backslash.
    if (p.contains(QLatin1Char('|')))
        return p.replace(QLatin1Char('|'), kMark3);
    QString out;
    qsizetype i = 0;
    if (p.startsWith(QLatin1String("\\\\"))) {
        out += kMark1;
        out += QLatin1Char('@');
        i = 2;
    } else if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter()) {
        out += kMark1;
        out += p.at(0);
        i = 2;
        if (i < p.size() && p.at(i) == QLatin1Char('\\'))
            ++i;
    }
    for (; i < p.size(); ++i)
        out += p.at(i) == QLatin1Char('\\') ? kMark3 : p.at(i);
    return kMark1 + out;
}

QString DecodeVirtualPath(const QString &encoded)
{
    if (!encoded.startsWith(kMark1))
        return QString(encoded).replace(kMark3, QLatin1Char('|'));
    QString out;
    // Starts after the opening mark, so a mark 1 met from here on introduces a drive or network
    // root and consumes the character that follows it.
    for (qsizetype i = 1; i < encoded.size(); ++i) {
        const QChar c = encoded.at(i);
        if (c == kMark1 && i + 1 < encoded.size()) {
            const QChar next = encoded.at(++i);
            if (next == QLatin1Char('@'))
                out += QLatin1String("\\\\");
            else
                out += QString(next) + QLatin1String(":\\");
        } else if (c == kMark2 || c == kMark3) {
            out += QLatin1Char('\\');
        } else {
            out += c;
        }
    }
    if (out.endsWith(QLatin1Char('\\')))
        out.chop(1);
    return out;
}

// An empty name selects the single add-in document, whatever its stored name. Other names must
// match exactly, including case, and the local document is never returned for them. New documents
// go to the end, which keeps earlier indexes valid.
int TXLSLinkTable::findOrAddDocument(const QString &name)
{
    for (size_t i = 0; i < FXLSLinkDocuments.size(); ++i) {
        const TXLSLinkDocument &d = *FXLSLinkDocuments[i];
        if (name.isEmpty() ? d.FIsAddin : (d.IsExternal() && d.FDocumentName == name))
            return int(i);
    }
    auto doc = std::make_unique<TXLSLinkDocument>();
    doc->FDocumentName = name;
    doc->FIsAddin = name.isEmpty();
    FXLSLinkDocuments.push_back(std::move(doc));
    return int(FXLSLinkDocuments.size()) - 1;
}

// Resolves the sheet part to a table item. The caller states which kind it expects, and a part of
// the other kind is refused before anything is added. Local sheets must already exist, whereas
// sheets of another book are added to its document as they are mentioned.
bool TXLSLinkTable::parseSheetPart(const QString &part, bool allowExternal, TXLSLinkParameters &link)
{
    const qsizetype open = part.indexOf(QLatin1Char('['));
    const qsizetype close = part.indexOf(QLatin1Char(']'));
    const bool external = open >= 0 && close > open;
    if (external != allowExternal)
        return false;
    QString first, last;
    if (!external) {
        if (!splitSheetRange(part, first, last))
            return false;
        const quint16 f = FLocalDocument->GetSheetIndex(first), l = FLocalDocument->GetSheetIndex(last);
        if (f == kNoSheet || l == kNoSheet)
            return false;
        link.ExternSheetIndex = FindOrAddExternSheet(LocalDocumentIndex(), f, l, true);
        return link.ExternSheetIndex != kNoSheet;
    }
    // Cuts the brackets out of the path: C:\dir\[Book.xls]Sheet1 gives the document
    // C:\dir\Book.xls, and the text after ']' gives the sheets.
    const QString book = part.left(open) + part.mid(open + 1, close - open - 1);
    if (book.isEmpty() || !splitSheetRange(part.mid(close + 1), first, last))
        return false;
    const int doc = findOrAddDocument(book);
    TXLSLinkDocument *d = FXLSLinkDocuments[size_t(doc)].get();
    d->AddSheetName(first);
    d->AddSheetName(last);
    link.ExternSheetIndex = FindOrAddExternSheet(doc, d->GetSheetIndex(first), d->GetSheetIndex(last), true);
    return link.ExternSheetIndex != kNoSheet;
}

// Tries readings from the narrowest to the widest: cell, range, sheet reference, local name,
// external name. A text that reads as a cell is therefore never looked up as a name, and the last
// step accepts whatever is left as long as the name is not empty.
bool TXLSLinkTable::ParseLinkText(TXLSLinkParameters &link)
{
    const QString text = link.LinkText.trimmed();
    if (text.isEmpty())
        return false;
    if (parseCell(text, link)) {
        link.LinkType = tlLocalRef;
        return true;
    }
    if (parseRange(text, link)) {
        link.LinkType = tlLocalRect;
        return true;
    }
    QString sheet, ref;
    if (splitSheetAndRef(text, sheet, ref)) {
        for (bool external : {false, true}) {
            // Works on a copy so that a failed attempt leaves no half-filled fields in the
            // caller's link. The cell or range is checked before the sheet part because
            // parseSheetPart can add entries to the table.
            TXLSLinkParameters probe = link;
            const bool isCell = parseCell(ref, probe);
            if (!isCell && !parseRange(ref, probe))
                break;
            if (!parseSheetPart(sheet, external, probe))
                continue;
            if (external)
                probe.LinkType = isCell ? tlExternal3dRef : tlExternal3dRect;
            else if (isCell)
                probe.LinkType = sheet.contains(QLatin1Char(':')) ? tl3dRefMsheet : tl3dRef;
            else
                probe.LinkType = tl3dRect;
            link = probe;
            return true;
        }
    }
    const quint16 nameIndex = FLocalDocument->GetNameIndex(text);
    if (nameIndex != kNoSheet) {
        link.LinkType = tlName;
        // Name positions count from 0 in the document but from 1 in a link.
        link.NameIndex = quint16(nameIndex + 1);
        return true;
    }
    // Without '!' the book stays empty, so an unknown name such as MyFunc goes to the add-in
    // document. '[Book.xls]'!Total gives Book.xls and Total.
    QString book, name = text;
    const qsizetype bang = text.lastIndexOf(QLatin1Char('!'));
    if (bang >= 0) {
        book = text.left(bang);
        name = text.mid(bang + 1);
        // CompileLinkText puts these quotes and brackets in; taking them out lets its text find
        // the same document again.
        book.remove(QLatin1Char('\''));
        book.remove(QLatin1Char('['));
        book.remove(QLatin1Char(']'));
    }
    if (name.isEmpty())
        return false;
    const int doc = findOrAddDocument(book);
    TXLSLinkDocument *d = FXLSLinkDocuments[size_t(doc)].get();
    quint16 index = d->GetNameIndex(name);
    // A new name is appended, so its position is the count less one.
    if (index == kNoSheet) {
        d->AddName(name, nullptr, binNoName, 0);
        index = quint16(d->NamesCount() - 1);
    }
    link.ExternSheetIndex = FindOrAddExternSheet(doc, kExternalNameSheet, kExternalNameSheet, true);
    link.NameIndex = quint16(index + 1);
    link.LinkType = tlExternalName;
    return true;
}

void TXLSLinkTable::CompileLinkText(TXLSLinkParameters &link) const
{
    if (link.LinkType == tlName) {
        if (link.NameIndex < 1 || link.NameIndex > FLocalDocument->NamesCount())
            throw EXLSError::Create(EXLS_INVALIDLINKTABLE);
        link.LinkText = quotedIfBlank(FLocalDocument->GetName(link.NameIndex - 1)->FName);
        return;
    }
    // Each index is checked before it is followed, from link to item to document to sheets, so a
    // damaged table raises an error instead of reading outside a list.
    if (link.ExternSheetIndex >= FLinkTableItems.size())
        throw EXLSError::Create(EXLS_INVALIDLINKTABLE);
    const TLinkTableItem item = FLinkTableItems[link.ExternSheetIndex];
    if (item.Document >= FXLSLinkDocuments.size())
        throw EXLSError::Create(EXLS_INVALIDLINKTABLE);
    const TXLSLinkDocument &doc = *FXLSLinkDocuments[item.Document];
    QString prefix = doc.IsExternal() ? bracketedPath(doc.FDocumentName) : QString();
    // Items for external names hold the marker instead of sheet positions, so the prefix keeps
    // only the book, if there is one.
    if (item.SheetFrom != kExternalNameSheet) {
        if (item.SheetFrom >= doc.SheetsCount() || item.SheetTo >= doc.SheetsCount())
            throw EXLSError::Create(EXLS_INVALIDLINKTABLE);
        prefix += doc.GetSheetName(item.SheetFrom);
        if (item.SheetTo != item.SheetFrom)
            prefix += QLatin1Char(':') + doc.GetSheetName(item.SheetTo);
    }
    // Quotes go round the whole prefix, book and sheets together, and inner quotes are doubled as
    // splitSheetAndRef expects. It's becomes 'It''s'.
    if (!prefix.isEmpty())
        prefix = QLatin1Char('\'') + QString(prefix).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
    if (link.LinkType != tlExternalName) {
        link.LinkText = prefix;
        return;
    }
    if (link.NameIndex < 1 || link.NameIndex > doc.NamesCount())
        throw EXLSError::Create(EXLS_INVALIDLINKTABLE);
    const QString name = quotedIfBlank(doc.GetName(link.NameIndex - 1)->FName);
    // An add-in name has no prefix and stands alone; a name in another book reads
    // 'C:\dir\[Book.xls]'!Total.
    link.LinkText = prefix.isEmpty() ? name : prefix + QLatin1Char('!') + name;
}

} // namespace xls
