#pragma once

#include "XLSContainers.h"
#include "XLSLinkTable.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace xls {

enum TTokenType { ttOperator, ttFunction, ttOperand, ttArgSeparator };

// Operand subtypes of formula tokens.
enum TOperandSubtype {
    osNone = 0, osNumber = 1, osCell = 2, osArea = 3, osString = 4, osSheetCell = 5, osSheetArea = 6,
    osBoolean = 7, osName = 8, osExternalName = 9, osExternalCell = 10, osExternalArea = 11,
    osMissingArg = 12, osSheetRangeCell = 13
};

struct TToken
{
    TTokenType TokenType = ttOperand;
    int TokenSubtype = osNone;
    QByteArray Value;
    int Priority = 0;
    int ArgCounter = 0;
    int BraceCounter = 0;
    bool HaveArgs = false;
    bool RefRequired = false;
    int SubtreeTokens = 0;
    std::variant<std::monostate, double, bool, TXLSLinkParameters> Data;
    QByteArray RawData;
};

// Tokenizer and infix-to-reverse-Polish converter; the callback classifies each new token.
class TRPNParser
{
public:
    using TParseTokenEvent = std::function<void(TToken &)>;
    using TFreeTokenEvent = std::function<void(TToken &)>;

    TRPNParser() = default;
    ~TRPNParser() { Clear(); }
    void Parse(const QByteArray &expression, const TAnsiStringList &separators, char argSeparator,
               char stringQuote);
    void Clear();
    int OutTokensCount() const { return int(FOutTokensList.size()); }
    TToken &OutToken(int index) { return *FOutTokensList.at(size_t(index)); }

    TParseTokenEvent FOnParseToken;
    TFreeTokenEvent FOnFreeToken;
    // Lets the caller rewrite the classified tokens before conversion.
    std::function<void(std::vector<std::unique_ptr<TToken>> &)> FOnTokensReady;

private:
    void emitToken(QByteArray text, bool unary = false);
    void convert();
    void computeSubtrees();

    QByteArray FExpression;
    const TAnsiStringList *FSeparators = nullptr;
    char FArgSeparator = ',';
    char FStringQuote = '"';
    char FNameQuote = '\'';
    std::vector<std::unique_ptr<TToken>> FInTokensList;
    std::vector<TToken *> FOutTokensList; // tokens of FInTokensList in reverse Polish order
};

// Formula text to BIFF8 formula tokens, with references through the link table.
class TXLSFormulaParser
{
public:
    explicit TXLSFormulaParser(TXLSLinkTable *linkTable);
    QByteArray Parse(const QByteArray &formula);
    QByteArray ParseForSharedFormula(const QByteArray &formula, int baseRow, int baseColumn);

private:
    QByteArray parse(const QByteArray &formula);
    void classify(TToken &token);
    void rewriteAddinCalls(std::vector<std::unique_ptr<TToken>> &tokens);
    QByteArray tokenBytes(const TToken &token) const;
    QByteArray operandBytes(const TToken &token) const;

    int FBaseRow = 0;
    int FBaseColumn = 0;
    bool FSharedFormulaParse = false;
    QByteArray FFormula;
    TRPNParser FParser;
    TAnsiStringList FOperators;
    TAnsiStringList FSeparators;
    TXLSLinkTable *FLinkTable;
};

} // namespace xls
