/*
 * Turns BIFF8 formula tokens, stored in postfix order, back into formula text. Parse swaps in
 * shared formula bytes where asked, split cuts the bytes into a token list, and build runs over
 * that list with a string stack, each token pushing text or folding earlier entries into one.
 * List, stack and base cell are members, so a parser handles one formula at a time and a new Parse
 * discards the last result. One rejected token fails the whole formula, leaving an empty
 * expression and -1.
 */
#include "XLSTokenDecoder.h"

#include "XLSCellRefs.h"
#include "XLSError.h"
#include "XLSFunctionTable.h"
#include "XLSLinkTable.h"
#include "XLSRegional.h"
#include "XLSText.h"

#include <QLocale>
#include <QtEndian>

namespace xls {

namespace {
// Little-endian, without a bounds check: callers must know that at + 1 lies inside b. The uchar
// casts keep bytes from 0x80 up from being sign-extended.
quint16 tokenWord(const QByteArray &b, qsizetype at) { return quint16(uchar(b[at]) | (uchar(b[at + 1]) << 8)); }

// The null result doubles as the test for "not a binary operator" in payloadLength, split and
// build. It needs the raw code: 0x23 is a name, but with its class bits masked off it would read
// as 0x03, a plus.
const char *binaryOperator(quint8 code)
{
    switch (code) {
    case 0x03: return "+";
    case 0x04: return "-";
    case 0x05: return "*";
    case 0x06: return "/";
    case 0x08: return "&";
    case 0x09: return "<";
    case 0x0A: return "<=";
    case 0x0B: return "=";
    case 0x0C: return ">=";
    case 0x0D: return ">";
    case 0x0E: return "<>";
    case 0x11: return ":";
    default: return nullptr;
    }
}

// Length of the token's bytes after its code; -1 for codes that are not decoded.
int payloadLength(const QByteArray &data, qsizetype at)
{
    const quint8 code = quint8(data[at]);
    if (binaryOperator(code) || code == 0x15 || code == 0x16)
        return 0;
    switch (code) {
    case 0x17: {
        if (at + 2 >= data.size())
            return -1;
        const int count = uchar(data[at + 1]);
        return 2 + count * ((uchar(data[at + 2]) & 1) ? 2 : 1);
    }
    // Matched on the raw code before the mask below, because 0x39, 0x59 and 0x79 also reduce to
    // 0x19 and carry six bytes.
    case 0x19: return 3;
    case 0x1D: return 1;
    case 0x1E: return 2;
    case 0x1F: return 8;
    case 0x29: return 2;
    default: break;
    }
    switch (code & 0x9F) { // the class bits 5 and 6 aside
    case 0x01: return 2;   // tFunc
    case 0x02: return 3;   // tFuncVar
    case 0x03: return 4;   // tName
    case 0x04: return 4;   // tRef
    case 0x05: return 8;   // tArea
    case 0x0C: return 4;   // tRefN
    case 0x0D: return 8;   // tAreaN
    case 0x19: return 6;   // tNameX
    case 0x1A: return 6;   // tRef3d
    case 0x1B: return 10;  // tArea3d
    default: return -1;
    }
}

QByteArray numberText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const QChar sep = RegionalSettings().DecimalSeparator;
    if (sep != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), sep);
    return WideToAnsi(text);
}
} // namespace

// Expects the rows in bytes 0 to 3, the columns in bytes 4 and 5 and the tokens from byte 10 on; a
// shorter record is dropped silently.
void TXLSSharedFormulas::AddSharedFormula(int sheetIndex, const QByteArray &data)
{
    if (data.size() < 10)
        return;
    TXLSSharedFormula f;
    f.SheetIndex = sheetIndex;
    f.rwFirst = tokenWord(data, 0);
    f.rwLast = tokenWord(data, 2);
    f.colFirst = quint8(data[4]);
    f.colLast = quint8(data[5]);
    f.BinaryData = data.mid(10);
    FItems.push_back(f);
}

// Bounds are inclusive and the first match wins, so an earlier entry hides a later one that
// overlaps it on the same sheet. An empty result means that no range with tokens holds the cell.
QByteArray TXLSSharedFormulas::GetSharedFormulaData(int sheetIndex, int row, int column) const
{
    for (const TXLSSharedFormula &f : FItems)
        if (f.SheetIndex == sheetIndex && row >= f.rwFirst && row <= f.rwLast && column >= f.colFirst && column <= f.colLast)
            return f.BinaryData;
    return QByteArray();
}

TPtgParser::TPtgParser(TXLSLinkTable *linkTable) : FLinkTable(linkTable) {}

void TPtgParser::Clear()
{
    for (TPtgToken &t : FTokensList)
        if (FOnFreePtgToken)
            FOnFreePtgToken(t);
    FTokensList.clear();
    FExpressionStack.Clear();
    FExpression.clear();
    FError = 0;
}

bool TPtgParser::split(const QByteArray &data)
{
    qsizetype at = 0;
    while (at < data.size()) {
        const int length = payloadLength(data, at);
        // Stops at an unknown code and at a token cut off by the end of the data, so build can
        // read its payload offsets without length checks of its own.
        if (length < 0 || at + 1 + length > data.size())
            return false;
        TPtgToken t;
        t.Ptg = quint8(data[at]);
        t.BinaryData = data.mid(at + 1, length);
        t.TokenType = binaryOperator(t.Ptg) ? ptgOperator : ptgOperand;
        if (t.Ptg == 0x19) {
            const quint8 kind = quint8(t.BinaryData[0]);
            if (kind & 0x10) {
                t.TokenType = ptgFunction;
                t.Expression = "SUM";
                t.ArgsCount = 1;
            } else if (kind & (0x40 | 0x02 | 0x08 | 0x01)) {
                t.IgnoreToken = true;
            } else {
                return false;
            }
        } else if (t.Ptg == 0x29) {
            t.IgnoreToken = true;
        }
        // Called before the token is copied into the list, so a change the callback makes, for
        // instance to IgnoreToken, takes effect in build.
        if (FOnParsePtgToken)
            FOnParsePtgToken(t);
        FTokensList.push_back(t);
        at += 1 + length;
    }
    return true;
}

// Bits 15 and 14 of columnWord mark row and column as relative; the low byte is the column. In
// shared formulas the relative parts are signed offsets from the base cell and wrap around: base
// row 10 with 0xFFFF gives row 9, base column 0 with 0xFF gives column 255. Absolute parts are
// used as stored.
QByteArray TPtgParser::cellText(int row, int columnWord, bool shared) const
{
    const bool rowRelative = columnWord & 0x8000, columnRelative = columnWord & 0x4000;
    int column = columnWord & 0xFF;
    if (shared) {
        if (rowRelative)
            row = (FBaseRow + qint16(quint16(row))) & 0xFFFF;
        if (columnRelative)
            column = (FBaseColumn + qint8(quint8(column))) & 0xFF;
    }
    return CellCoordToText(row, column, !rowRelative, !columnRelative);
}

bool TPtgParser::build()
{
    const QByteArray separator(1, LibraryListSeparator());
    // Checks the depth first, so a short stack is left untouched and the formula fails. Prepending
    // restores the written order: for the tokens 5, 3, minus, the pops yield 3 and then 5, args
    // becomes 5, 3 and the text 5-3.
    auto pop = [this](int count, QList<QByteArray> &out) {
        if (!FExpressionStack.AtLeast(count))
            return false;
        for (int i = 0; i < count; ++i)
            out.prepend(FExpressionStack.Pop());
        return true;
    };
    for (const TPtgToken &t : FTokensList) {
        if (t.IgnoreToken)
            continue;
        const QByteArray &d = t.BinaryData;
        const quint8 code = t.Ptg;
        if (const char *op = binaryOperator(code)) {
            QList<QByteArray> args;
            if (!pop(2, args))
                return false;
            FExpressionStack.Push(args[0] + op + args[1]);
            continue;
        }
        switch (code) {
        case 0x15: {
            QList<QByteArray> args;
            if (!pop(1, args))
                return false;
            FExpressionStack.Push("(" + args[0] + ")");
            continue;
        }
        // An omitted argument still takes a stack slot, so the function's argument count stays
        // right and the separators around the gap survive.
        case 0x16: FExpressionStack.Push(QByteArray()); continue;
        case 0x17: {
            const int count = uchar(d[0]);
            const bool wide = uchar(d[1]) & 1;
            QByteArray text = wide ? WideToAnsi(BytesToWide(d.mid(2, count * 2))) : d.mid(2, count);
            text.replace("\"", "\"\"");
            FExpressionStack.Push("\"" + text + "\"");
            continue;
        }
        case 0x19: { // tAttrSum
            QList<QByteArray> args;
            if (!pop(1, args))
                return false;
            FExpressionStack.Push("SUM(" + args[0] + ")");
            continue;
        }
        case 0x1D: FExpressionStack.Push(uchar(d[0]) == 1 ? "TRUE" : "FALSE"); continue;
        case 0x1E: FExpressionStack.Push(QByteArray::number(tokenWord(d, 0))); continue;
        case 0x1F: FExpressionStack.Push(numberText(qFromLittleEndian<double>(d.constData()))); continue;
        default: break;
        }
        const quint8 base = code & 0x9F;
        switch (base) {
        case 0x01:
        case 0x02: {
            // The fixed form holds just the function number and takes its argument count from the
            // table; the variable form holds the count in byte 0 and the number after it, each
            // with its top bit masked off.
            const int number = base == 0x01 ? tokenWord(d, 0) : (tokenWord(d, 1) & 0x7FFF);
            const TXLSFunction *f = FunctionByNumber(number);
            if (!f)
                return false;
            int count = base == 0x01 ? f->ArgCount : (uchar(d[0]) & 0x7F);
            if (count < 0)
                return false;
            QList<QByteArray> args;
            if (!pop(count, args))
                return false;
            // The called function's name travels as the first argument, so a count of 3 means a
            // name and two real arguments.
            if (number == kUDFFunctionNumber) {
                if (args.isEmpty())
                    return false;
                const QByteArray name = args.takeFirst();
                FExpressionStack.Push(name + "(" + args.join(separator) + ")");
            } else {
                FExpressionStack.Push(QByteArray(f->Name) + "(" + args.join(separator) + ")");
            }
            break;
        }
        case 0x03: {
            TXLSLinkParameters link;
            link.LinkType = tlName;
            link.NameIndex = tokenWord(d, 0);
            FLinkTable->CompileLinkText(link);
            FExpressionStack.Push(WideToAnsi(link.LinkText));
            break;
        }
        case 0x04:
        case 0x0C:
            FExpressionStack.Push(cellText(tokenWord(d, 0), tokenWord(d, 2), base == 0x0C));
            break;
        case 0x05:
        case 0x0D:
            // Both rows are stored before both columns, so the first corner pairs the words at 0
            // and 4, the second those at 2 and 6.
            FExpressionStack.Push(cellText(tokenWord(d, 0), tokenWord(d, 4), base == 0x0D) + ":" +
                                  cellText(tokenWord(d, 2), tokenWord(d, 6), base == 0x0D));
            break;
        case 0x19: {
            TXLSLinkParameters link;
            link.LinkType = tlExternalName;
            link.ExternSheetIndex = tokenWord(d, 0);
            link.NameIndex = tokenWord(d, 2);
            FLinkTable->CompileLinkText(link);
            FExpressionStack.Push(WideToAnsi(link.LinkText));
            break;
        }
        case 0x1A:
        case 0x1B: {
            TXLSLinkParameters link;
            link.LinkType = tlSheet;
            link.ExternSheetIndex = tokenWord(d, 0);
            FLinkTable->CompileLinkText(link);
            QByteArray sheet = WideToAnsi(link.LinkText);
            if (!sheet.startsWith('\''))
                sheet = "'" + sheet + "'";
            const QByteArray ref = base == 0x1A ? cellText(tokenWord(d, 2), tokenWord(d, 4), false)
                                                : cellText(tokenWord(d, 2), tokenWord(d, 6), false) + ":" + cellText(tokenWord(d, 4), tokenWord(d, 8), false);
            FExpressionStack.Push(sheet + "!" + ref);
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

int TPtgParser::Parse(int sheetIndex, int row, int column, int options, const QByteArray &data)
{
    Clear();
    FBaseRow = row;
    FBaseColumn = column;
    FBinaryData = data;
    if (options & OptionSharedFormula) {
        const QByteArray shared = FSharedFormulas.GetSharedFormulaData(sheetIndex, row, column);
        if (!shared.isEmpty())
            FBinaryData = shared;
    }
    if (!split(FBinaryData) || !build()) {
        // Clear resets FError, so the error is set after it. It also hands the tokens split so far
        // to the free callback.
        Clear();
        FError = -1;
        return -1;
    }
    // Empty data passes both steps and yields an empty expression with result 0.
    FExpression = FExpressionStack.Count() ? FExpressionStack.Item(0) : QByteArray();
    return 0;
}

} // namespace xls
