#include "XLSFormulaParser.h"

#include "XLSError.h"
#include "XLSFunctionTable.h"
#include "XLSRegional.h"
#include "XLSText.h"

#include <QtEndian>
#include <cstring>

namespace xls {

namespace {
[[noreturn]] void bad() { throw EXLSError::Create(EXLS_BADFORMULA); }

bool isOpenParen(const TToken *t) { return t->TokenType == ttOperator && t->Value == "("; }
bool isCloseParen(const TToken *t) { return t->TokenType == ttOperator && t->Value == ")"; }

void appendFormulaWord(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

struct OperatorInfo
{
    const char *text;
    int priority;
    quint8 code;
};

const OperatorInfo kOperators[] = {
    {"(", 20, 0},     {")", 30, 0x15},  {"+", 40, 0x03},  {"-", 40, 0x04},  {"*", 45, 0x05},
    {"/", 50, 0x06},  {"<", 35, 0x09},  {"<=", 35, 0x0A}, {"=", 35, 0x0B},  {">=", 35, 0x0C},
    {">", 35, 0x0D},  {"<>", 35, 0x0E}, {"&", 40, 0x08},  {":", 36, 0x11},
};

const OperatorInfo *operatorInfo(const QByteArray &text)
{
    for (const OperatorInfo &o : kOperators)
        if (text == o.text)
            return &o;
    return nullptr;
}

bool isRegionalNumber(const QByteArray &text, double &value)
{
    if (text.isEmpty())
        return false;
    const char decimal = char(RegionalSettings().DecimalSeparator.toLatin1());
    QByteArray plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            plain.append(c);
        else if (c == decimal)
            plain.append('.');
        else if ((c == 'E' || c == 'e') && i > 0)
            plain.append('e');
        else if ((c == '+' || c == '-') && i > 0 && (text[i - 1] == 'E' || text[i - 1] == 'e'))
            plain.append(c);
        else
            return false;
    }
    if (!(plain.at(0) >= '0' && plain.at(0) <= '9') && plain.at(0) != '.')
        return false;
    bool ok = false;
    value = plain.toDouble(&ok);
    return ok;
}
} // namespace

void TRPNParser::Clear()
{
    for (auto &token : FInTokensList)
        if (FOnFreeToken)
            FOnFreeToken(*token);
    FInTokensList.clear();
    FOutTokensList.clear();
}

void TRPNParser::emitToken(QByteArray text, bool unary)
{
    text = text.trimmed();
    if (text.isEmpty())
        return;
    auto token = std::make_unique<TToken>();
    token->Value = text;
    token->ArgCounter = unary ? 1 : 0;
    if (FOnParseToken)
        FOnParseToken(*token);
    FInTokensList.push_back(std::move(token));
}

void TRPNParser::Parse(const QByteArray &expression, const TAnsiStringList &separators, char argSeparator,
                       char stringQuote)
{
    Clear();
    FExpression = expression;
    FSeparators = &separators;
    FArgSeparator = argSeparator;
    FStringQuote = stringQuote;
    auto isSeparator = [&](const QByteArray &s) { return separators.IndexOf(s) >= 0; };
    auto unaryPosition = [&] {
        if (FInTokensList.empty())
            return true;
        const QByteArray &last = FInTokensList.back()->Value;
        return last == "(" || last == QByteArray(1, argSeparator);
    };
    QByteArray current;
    bool inString = false, inName = false;
    const qsizetype n = expression.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = expression[i];
        if (c == stringQuote && !inName) {
            if (inString && i + 1 < n && expression[i + 1] == stringQuote) {
                current.append(c).append(c); // a doubled quote inside a string
                ++i;
                continue;
            }
            current.append(c);
            if (inString) {
                emitToken(current);
                current.clear();
            }
            inString = !inString;
            continue;
        }
        if (c == FNameQuote && !inString) {
            inName = !inName;
            current.append(c);
            continue;
        }
        if (inString || inName) {
            current.append(c);
            continue;
        }
        if (c == ':') {
            if (current.trimmed().isEmpty()) {
                current.clear();
                emitToken(":");
            } else {
                current.append(c);
            }
            continue;
        }
        const QByteArray one(1, c);
        if (!isSeparator(one)) {
            current.append(c);
            continue;
        }
        emitToken(current);
        current.clear();
        QByteArray separator = one;
        if (i + 1 < n && isSeparator(one + expression[i + 1]))
            separator.append(expression[++i]);
        if ((separator == "+" || separator == "-") && unaryPosition()) {
            emitToken(separator, true);
            continue;
        }
        if (separator == one && c == argSeparator) {
            qsizetype j = i + 1;
            while (j < n && expression[j] == ' ')
                ++j;
            emitToken(separator);
            if (j < n && (expression[j] == ')' || expression[j] == argSeparator))
                emitToken("<MISARG>");
            continue;
        }
        emitToken(separator);
    }
    if (inString || inName)
        bad();
    emitToken(current);
    if (FOnTokensReady)
        FOnTokensReady(FInTokensList);
    convert();
    computeSubtrees();
}

void TRPNParser::convert()
{
    TStack<TToken *> operators, functions;
    auto innermost = [&]() -> TToken * { return functions.Count() ? functions.Peek() : nullptr; };
    for (auto &owned : FInTokensList) {
        TToken *t = owned.get();
        switch (t->TokenType) {
        case ttOperand:
            FOutTokensList.push_back(t);
            if (TToken *f = innermost())
                f->HaveArgs = true;
            break;
        case ttFunction:
            if (TToken *f = innermost())
                f->HaveArgs = true;
            t->ArgCounter = t->BraceCounter = 0;
            functions.Push(t);
            break;
        case ttArgSeparator:
            if (TToken *f = innermost())
                ++f->ArgCounter;
            else
                bad();
            while (operators.Count() && !isOpenParen(operators.Peek()))
                FOutTokensList.push_back(operators.Pop());
            break;
        case ttOperator:
            if (isOpenParen(t)) {
                operators.Push(t);
                if (TToken *f = innermost())
                    ++f->BraceCounter;
            } else if (isCloseParen(t)) {
                while (operators.Count() && !isOpenParen(operators.Peek()))
                    FOutTokensList.push_back(operators.Pop());
                if (!operators.Count())
                    bad();
                operators.Pop();
                TToken *f = innermost();
                if (f && --f->BraceCounter == 0)
                    FOutTokensList.push_back(functions.Pop());
                else
                    FOutTokensList.push_back(t);
            } else {
                while (operators.Count() && !isOpenParen(operators.Peek()) && operators.Peek()->Priority >= t->Priority)
                    FOutTokensList.push_back(operators.Pop());
                operators.Push(t);
            }
            break;
        }
    }
    while (operators.Count()) {
        TToken *t = operators.Pop();
        if (isOpenParen(t))
            bad();
        FOutTokensList.push_back(t);
    }
    while (functions.Count())
        FOutTokensList.push_back(functions.Pop());
}

void TRPNParser::computeSubtrees()
{
    std::vector<int> sizes;
    auto take = [&](int count) {
        int total = 0;
        for (int k = 0; k < count; ++k) {
            if (sizes.empty())
                bad();
            total += sizes.back();
            sizes.pop_back();
        }
        return total;
    };
    for (TToken *t : FOutTokensList) {
        int operands = 0;
        if (t->TokenType == ttFunction)
            operands = t->HaveArgs ? t->ArgCounter + 1 : 0;
        else if (t->TokenType == ttOperator)
            operands = (isCloseParen(t) || t->ArgCounter == 1) ? 1 : 2;
        t->SubtreeTokens = 1 + take(operands);
        sizes.push_back(t->SubtreeTokens);
    }
    if (sizes.size() != 1)
        bad();
    for (size_t i = 0; i < FOutTokensList.size(); ++i) {
        TToken *t = FOutTokensList[i];
        if (t->TokenType == ttOperator && t->Value == ":")
            for (size_t k = i + 1 - size_t(t->SubtreeTokens); k <= i; ++k)
                FOutTokensList[k]->RefRequired = true;
    }
}

TXLSFormulaParser::TXLSFormulaParser(TXLSLinkTable *linkTable) : FLinkTable(linkTable)
{
    FParser.FOnParseToken = [this](TToken &t) { classify(t); };
    FParser.FOnTokensReady = [this](std::vector<std::unique_ptr<TToken>> &tokens) { rewriteAddinCalls(tokens); };
}

QByteArray TXLSFormulaParser::Parse(const QByteArray &formula)
{
    FBaseRow = FBaseColumn = 0;
    FSharedFormulaParse = false;
    return parse(formula);
}

QByteArray TXLSFormulaParser::ParseForSharedFormula(const QByteArray &formula, int baseRow, int baseColumn)
{
    FBaseRow = baseRow;
    FBaseColumn = baseColumn;
    FSharedFormulaParse = true;
    return parse(formula);
}

QByteArray TXLSFormulaParser::parse(const QByteArray &formula)
{
    FFormula = formula;
    const char listSeparator = LibraryListSeparator();
    FOperators.Clear();
    FSeparators.Clear();
    for (const OperatorInfo &o : kOperators) {
        FOperators.Add(o.text);
        if (QByteArray(o.text) != ":")
            FSeparators.Add(o.text);
    }
    FOperators.Add(QByteArray(1, listSeparator));
    FSeparators.Add(QByteArray(1, listSeparator));
    try {
        QByteArray text = formula.trimmed();
        if (text.startsWith('='))
            text = text.mid(1);
        FParser.Parse(text, FSeparators, listSeparator, '"');
        QByteArray out;
        const int n = FParser.OutTokensCount();
        for (int i = 0; i < n;) {
            if (!FParser.OutToken(i).RefRequired) {
                out += tokenBytes(FParser.OutToken(i++));
                continue;
            }
            QByteArray run;
            while (i < n && FParser.OutToken(i).RefRequired)
                run += tokenBytes(FParser.OutToken(i++));
            out.append('\x29');
            appendFormulaWord(out, quint16(run.size()));
            out += run;
        }
        FParser.Clear();
        return out;
    } catch (const FeroltException &) {
        FParser.Clear();
        throw EXLSError::CreateWithText(EXLS_BADFORMULA, AnsiToWide(formula));
    }
}

void TXLSFormulaParser::classify(TToken &t)
{
    const QByteArray upper = UpperCaseAnsi(t.Value);
    const char listSeparator = LibraryListSeparator();
    double number;
    if (t.Value == QByteArray(1, listSeparator)) {
        t.TokenType = ttArgSeparator;
    } else if (const OperatorInfo *o = operatorInfo(t.Value)) {
        t.TokenType = ttOperator;
        t.Priority = o->priority;
    } else if (isRegionalNumber(t.Value, number)) {
        t.TokenType = ttOperand;
        t.TokenSubtype = osNumber;
        t.Data = number;
    } else if (t.Value.size() >= 2 && t.Value.startsWith('"') && t.Value.endsWith('"')) {
        t.TokenType = ttOperand;
        t.TokenSubtype = osString;
    } else if (upper == "TRUE" || upper == "FALSE") {
        t.TokenType = ttOperand;
        t.TokenSubtype = osBoolean;
        t.Data = upper == "TRUE";
    } else if (upper == "<MISARG>") {
        t.TokenType = ttOperand;
        t.TokenSubtype = osMissingArg;
    } else if (FunctionByName(upper)) {
        t.TokenType = ttFunction;
        t.Value = upper;
    } else {
        TXLSLinkParameters link;
        link.LinkText = AnsiToWide(t.Value);
        if (!FLinkTable || !FLinkTable->ParseLinkText(link))
            bad();
        t.TokenType = ttOperand;
        switch (link.LinkType) {
        case tlLocalRef: t.TokenSubtype = osCell; break;
        case tlLocalRect: t.TokenSubtype = osArea; break;
        case tl3dRef: t.TokenSubtype = osSheetCell; break;
        case tl3dRefMsheet: t.TokenSubtype = osSheetRangeCell; break;
        case tl3dRect: t.TokenSubtype = osSheetArea; break;
        case tlName: t.TokenSubtype = osName; break;
        case tlExternalName: t.TokenSubtype = osExternalName; break;
        case tlExternal3dRef: t.TokenSubtype = osExternalCell; break;
        case tlExternal3dRect: t.TokenSubtype = osExternalArea; break;
        default: bad();
        }
        t.Data = link;
    }
}

void TXLSFormulaParser::rewriteAddinCalls(std::vector<std::unique_ptr<TToken>> &tokens)
{
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i]->TokenType != ttOperand || tokens[i]->TokenSubtype != osExternalName || !isOpenParen(tokens[i + 1].get()))
            continue;
        auto udf = std::make_unique<TToken>();
        udf->TokenType = ttFunction;
        udf->Value = "<UDF>";
        // UDF ( name [, args...] )
        std::swap(tokens[i], tokens[i + 1]);
        tokens.insert(tokens.begin() + qsizetype(i), std::move(udf));
        if (i + 3 < tokens.size() && !isCloseParen(tokens[i + 3].get())) {
            auto separator = std::make_unique<TToken>();
            separator->TokenType = ttArgSeparator;
            separator->Value = QByteArray(1, LibraryListSeparator());
            tokens.insert(tokens.begin() + qsizetype(i + 3), std::move(separator));
        }
    }
}

QByteArray TXLSFormulaParser::tokenBytes(const TToken &t) const
{
    QByteArray b;
    switch (t.TokenType) {
    case ttOperand:
        return operandBytes(t);
    case ttOperator: {
        const OperatorInfo *o = operatorInfo(t.Value);
        if (!o || o->code == 0)
            bad();
        if (t.ArgCounter == 1 && (t.Value == "+" || t.Value == "-"))
            b.append(char(t.Value == "+" ? 0x12 : 0x13));
        else
            b.append(char(o->code));
        return b;
    }
    case ttFunction: {
        const TXLSFunction *f = FunctionByName(t.Value);
        if (!f)
            throw EXLSError::CreateFmt(EXLS_BADFORMULAFUNCTION, AnsiToWide(t.Value));
        b.append(char(t.RefRequired ? 0x22 : 0x42));
        b.append(char(t.HaveArgs ? t.ArgCounter + 1 : 0));
        appendFormulaWord(b, quint16(f->Number));
        return b;
    }
    case ttArgSeparator:
        break;
    }
    bad();
}

QByteArray TXLSFormulaParser::operandBytes(const TToken &t) const
{
    QByteArray b;
    auto link = [&]() -> const TXLSLinkParameters & { return std::get<TXLSLinkParameters>(t.Data); };
    auto flags = [](bool rowAbsolute, bool columnAbsolute) {
        return char((rowAbsolute ? 0 : 0x80) | (columnAbsolute ? 0 : 0x40));
    };
    // Row and column as written; in shared mode relative parts are offsets from the base cell.
    auto row = [&](int r, bool absolute) { return quint16(FSharedFormulaParse && !absolute ? r - FBaseRow : r); };
    auto column = [&](int c, bool absolute) { return char(FSharedFormulaParse && !absolute ? c - FBaseColumn : c); };
    auto cell = [&](const TXLSLinkParameters &l, quint8 code, quint8 sharedCode) {
        const bool relative = !l.RowFromIsAbsolute || !l.ColumnFromIsAbsolute;
        b.append(char(FSharedFormulaParse && relative ? sharedCode : code));
        appendFormulaWord(b, row(l.RowFrom, l.RowFromIsAbsolute));
        b.append(column(l.ColumnFrom, l.ColumnFromIsAbsolute));
        b.append(flags(l.RowFromIsAbsolute, l.ColumnFromIsAbsolute));
    };
    switch (t.TokenSubtype) {
    case osNumber: {
        b.append('\x1F');
        char bytes[8];
        qToLittleEndian(std::get<double>(t.Data), bytes);
        b.append(bytes, 8);
        return b;
    }
    case osCell:
        cell(link(), t.RefRequired ? 0x24 : 0x44, t.RefRequired ? 0x2C : 0x4C);
        return b;
    case osArea: {
        const TXLSLinkParameters &l = link();
        if (l.RowFrom == l.RowTo && l.ColumnFrom == l.ColumnTo) {
            cell(l, 0x24, 0x2C);
            return b;
        }
        const bool relative = !l.RowFromIsAbsolute || !l.ColumnFromIsAbsolute || !l.RowToIsAbsolute || !l.ColumnToIsAbsolute;
        b.append(char(FSharedFormulaParse && relative ? 0x2D : 0x25));
        appendFormulaWord(b, row(l.RowFrom, l.RowFromIsAbsolute));
        appendFormulaWord(b, row(l.RowTo, l.RowToIsAbsolute));
        b.append(column(l.ColumnFrom, l.ColumnFromIsAbsolute));
        b.append(flags(l.RowFromIsAbsolute, l.ColumnFromIsAbsolute));
        b.append(column(l.ColumnTo, l.ColumnToIsAbsolute));
        b.append(flags(l.RowToIsAbsolute, l.ColumnToIsAbsolute));
        return b;
    }
    case osString: {
        QByteArray inner = t.Value.mid(1, t.Value.size() - 2);
        inner.replace("\"\"", "\"");
        const QString text = AnsiToWide(inner);
        if (text.size() > 255)
            throw EXLSError::Create(EXLS_FMLASTRINGTOOLONG);
        b.append('\x17');
        b.append(char(text.size()));
        b.append('\1');
        b.append(WideToBytes(text));
        return b;
    }
    case osSheetCell:
    case osExternalCell:
    case osSheetRangeCell: {
        const TXLSLinkParameters &l = link();
        const bool reference = t.RefRequired || t.TokenSubtype == osSheetRangeCell;
        b.append(char(reference ? 0x3A : 0x5A));
        appendFormulaWord(b, l.ExternSheetIndex);
        appendFormulaWord(b, l.RowFrom);
        b.append(char(l.ColumnFrom));
        b.append(flags(l.RowFromIsAbsolute, l.ColumnFromIsAbsolute));
        return b;
    }
    case osSheetArea:
    case osExternalArea: {
        const TXLSLinkParameters &l = link();
        b.append('\x3B');
        appendFormulaWord(b, l.ExternSheetIndex);
        appendFormulaWord(b, l.RowFrom);
        appendFormulaWord(b, l.RowTo);
        b.append(char(l.ColumnFrom));
        b.append(flags(l.RowFromIsAbsolute, l.ColumnFromIsAbsolute));
        b.append(char(l.ColumnTo));
        b.append(flags(l.RowToIsAbsolute, l.ColumnToIsAbsolute));
        return b;
    }
    case osBoolean:
        b.append('\x1D');
        b.append(char(std::get<bool>(t.Data) ? 1 : 0));
        return b;
    case osName:
        b.append('\x23');
        appendFormulaWord(b, link().NameIndex);
        appendFormulaWord(b, 0);
        return b;
    case osExternalName:
        b.append('\x39');
        appendFormulaWord(b, link().ExternSheetIndex);
        appendFormulaWord(b, link().NameIndex);
        appendFormulaWord(b, 0);
        return b;
    case osMissingArg:
        b.append('\x16');
        return b;
    default:
        bad();
    }
}

} // namespace xls
