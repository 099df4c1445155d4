/*
 * Declares the formula token parser, the token record it fills and the store of shared formulas it
 * consults. Shared formulas go in through SharedFormulas() before Parse is called with
 * OptionSharedFormula; after a successful Parse, Expression() holds the text until the next Parse
 * or Clear.
 */
#pragma once

#include "XLSContainers.h"

#include <QByteArray>
#include <functional>
#include <vector>

namespace xls {

class TXLSLinkTable;

enum TPtgTokenType { ptgOperator, ptgFunction, ptgUDF, ptgOperand };

struct TPtgToken
{
    TPtgTokenType TokenType = ptgOperand;
    quint8 Ptg = 0;
    // Payload after the token code. build reads it at fixed offsets, so a callback that replaces
    // it must not shorten it.
    QByteArray BinaryData;
    QByteArray Expression;
    int ArgsCount = 0;
    bool IgnoreToken = false;
};

struct TXLSSharedFormula
{
    int SheetIndex = 0;
    quint16 rwFirst = 0;
    quint16 rwLast = 0;
    quint8 colFirst = 0;
    quint8 colLast = 0;
    QByteArray BinaryData;
};

class TXLSSharedFormulas
{
public:
    void AddSharedFormula(int sheetIndex, const QByteArray &data);
    QByteArray GetSharedFormulaData(int sheetIndex, int row, int column) const;
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }

private:
    std::vector<TXLSSharedFormula> FItems;
};

// BIFF8 formula tokens back to formula text (A1 notation, the library list separator).
class TPtgParser
{
public:
    static constexpr int OptionSharedFormula = 8;

    explicit TPtgParser(TXLSLinkTable *linkTable);
    ~TPtgParser() { Clear(); }
    void Clear();
    // 0 with Expression set, or -1 when a token is not decoded.
    int Parse(int sheetIndex, int row, int column, int options, const QByteArray &data);
    const QByteArray &Expression() const { return FExpression; }
    TXLSSharedFormulas &SharedFormulas() { return FSharedFormulas; }

    std::function<void(TPtgToken &)> FOnParsePtgToken;
    // Gets each listed token back on Clear, which also runs at the start of Parse, after a failure
    // and in the destructor, so whatever the callback refers to must outlive the parser.
    std::function<void(TPtgToken &)> FOnFreePtgToken;

private:
    bool split(const QByteArray &data);
    bool build();
    QByteArray cellText(int row, int columnWord, bool shared) const;

    int FError = 0;
    QByteArray FBinaryData;
    int FBaseRow = 0;
    int FBaseColumn = 0;
    QByteArray FExpression;
    QByteArray FDebugInfo;
    std::vector<TPtgToken> FTokensList;
    TStringStack FExpressionStack;
    TXLSSharedFormulas FSharedFormulas;
    TXLSLinkTable *FLinkTable;
};

} // namespace xls
