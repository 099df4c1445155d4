/*
 * Holds the validations of a sheet and converts each one to and from the body of its binary
 * record. The Add methods fill a TCellValidation and pass it to AddItem, which keeps ownership.
 * BuildDVBody writes an option word, four texts, two token arrays and the cell areas, and
 * ParseDVBody reads them back in that order. Formulas are stored relative to the top left cell of
 * the first area, so both directions must work out the same base cell. Lists typed in by hand need
 * extra steps on both sides, because their separator differs between memory and file.
 */
#include "XLSDataValidation.h"
#include "XLSBytes.h"

#include "XLSError.h"
#include "XLSFormulaParser.h"
#include "XLSText.h"
#include "XLSTokenDecoder.h"

#include <QtEndian>

namespace xls {

namespace {
[[noreturn]] void unknownFormula() { throw EXLSError::Create(EXLS_UNKNOWNFORMULA); }

// Little-endian cursor over a record body. A read past the end returns zero or an empty array and
// clears ok, which is not set again, so a caller can read a whole run of fields and test ok once.
// It holds a reference, so the array must outlive the reader.
struct Reader
{
    const QByteArray &b;
    qsizetype at = 0;
    bool ok = true;
    quint16 word()
    {
        if (at + 2 > b.size()) {
            ok = false;
            return 0;
        }
        const quint16 v = quint16(uchar(b[at]) | (uchar(b[at + 1]) << 8));
        at += 2;
        return v;
    }
    quint32 dword()
    {
        // Two statements fix the order: the low word has to be read before the high one.
        const quint32 lo = word();
        return lo | (quint32(word()) << 16);
    }
    QByteArray bytes(qsizetype n)
    {
        if (n < 0 || at + n > b.size()) {
            ok = false;
            return QByteArray();
        }
        const QByteArray v = b.mid(at, n);
        at += n;
        return v;
    }
};

void appendText(QByteArray &b, const QString &text)
{
    // An empty text is stored as one narrow zero character: count 1, flag 0, character 0. readText
    // turns exactly that form back into an empty string.
    if (text.isEmpty()) {
        b.append(QByteArray::fromHex("01000000"));
        return;
    }
    // The count is in characters, not bytes; flag 1 marks two bytes per character.
    appendWord(b, quint16(text.size()));
    b.append('\1');
    b.append(WideToBytes(text));
}

QString readText(Reader &r)
{
    const int count = r.word();
    if (count == 0)
        return QString();
    const QByteArray flag = r.bytes(1);
    if (flag.isEmpty())
        return QString();
    const bool wide = flag[0] & 1;
    // Bit 0 of the flag decides the width, so a count of 5 takes 10 bytes when wide and 5
    // otherwise.
    const QByteArray chars = r.bytes(qsizetype(count) * (wide ? 2 : 1));
    if (!wide && chars == QByteArray(1, '\0'))
        return QString();
    return wide ? BytesToWide(chars) : AnsiToWide(chars);
}

// Strips at most one quote at each end, so quotes further inside the list text stay.
QByteArray unquoted(QByteArray s)
{
    if (s.startsWith('"'))
        s.remove(0, 1);
    if (s.endsWith('"'))
        s.chop(1);
    return s;
}

// Sets the part that the three Add methods have in common: error style, the four texts and the
// first cell area.
TCellValidation *fill(TCellValidation *v, TCellValidationErrorStyle style, const TValidationTexts &texts, int rowFrom,
                      int rowTo, int columnFrom, int columnTo)
{
    v->ErrorStyle = style;
    v->InputTitle = texts.InputTitle;
    v->InputMessage = texts.InputMessage;
    v->ErrorTitle = texts.ErrorTitle;
    v->ErrorMessage = texts.ErrorMessage;
    v->Rects.AddRect(rowFrom, rowTo, columnFrom, columnTo);
    return v;
}
} // namespace

TCellValidation *TCellValidations::AddValidation(TCellValidationType type, TCellValidationOperation operation,
                                                 const QByteArray &expression1, const QByteArray &expression2,
                                                 bool allowBlank, bool showInputMessage, bool showErrorMessage,
                                                 TCellValidationErrorStyle errorStyle, const TValidationTexts &texts,
                                                 int rowFrom, int rowTo, int columnFrom, int columnTo)
{
    // Both list types are turned away because this method has no parameter for the drop-down
    // setting and does not convert list separators.
    if (type == cvtInList)
        throw EXLSPlainError(QStringLiteral("Use AddListValidation method for list validations."));
    if (type == cvtInExplicitList)
        throw EXLSPlainError(QStringLiteral("Use AddExplicitListValidation method for list validations."));
    auto v = std::make_unique<TCellValidation>();
    v->ValidationType = type;
    v->ValidationOperation = operation;
    v->Expression1 = expression1;
    v->Expression2 = expression2;
    v->AllowBlank = allowBlank;
    v->ShowInputMessage = showInputMessage;
    v->ShowErrorMessage = showErrorMessage;
    fill(v.get(), errorStyle, texts, rowFrom, rowTo, columnFrom, columnTo);
    return AddItem(std::move(v));
}

TCellValidation *TCellValidations::AddListValidation(const QByteArray &listAreaFormula, bool allowBlank,
                                                     bool inCellDropdown, bool showInputMessage, bool showErrorMessage,
                                                     TCellValidationErrorStyle errorStyle,
                                                     const TValidationTexts &texts, int rowFrom, int rowTo,
                                                     int columnFrom, int columnTo)
{
    auto v = std::make_unique<TCellValidation>();
    v->ValidationType = cvtInList;
    v->Expression1 = listAreaFormula;
    v->AllowBlank = allowBlank;
    v->InCellDropdown = inCellDropdown;
    v->ShowInputMessage = showInputMessage;
    v->ShowErrorMessage = showErrorMessage;
    fill(v.get(), errorStyle, texts, rowFrom, rowTo, columnFrom, columnTo);
    return AddItem(std::move(v));
}

TCellValidation *TCellValidations::AddExplicitListValidation(const QByteArray &listValues, char listSeparator,
                                                             bool allowBlank, bool inCellDropdown,
                                                             bool showInputMessage, bool showErrorMessage,
                                                             TCellValidationErrorStyle errorStyle,
                                                             const TValidationTexts &texts, int rowFrom, int rowTo,
                                                             int columnFrom, int columnTo)
{
    auto v = std::make_unique<TCellValidation>();
    v->ValidationType = cvtInExplicitList;
    // Works on a copy and brings the items to the library's own separator, the form that
    // BuildDVBody expects. With '|' passed in, "a|b" is kept as a and b joined by that separator.
    v->Expression1 = QByteArray(listValues).replace(listSeparator, LibraryListSeparator());
    v->AllowBlank = allowBlank;
    v->InCellDropdown = inCellDropdown;
    v->ShowInputMessage = showInputMessage;
    v->ShowErrorMessage = showErrorMessage;
    fill(v.get(), errorStyle, texts, rowFrom, rowTo, columnFrom, columnTo);
    return AddItem(std::move(v));
}

TCellValidation *TCellValidations::AddItem(std::unique_ptr<TCellValidation> validation)
{
    // The vector holds pointers, so the returned address stays valid when later additions make the
    // vector grow.
    FValidations.push_back(std::move(validation));
    return FValidations.back().get();
}

TCellValidation *TCellValidations::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return FValidations[size_t(index)].get();
}

// The file format separates the items of an explicit list by a zero character inside its one
// text constant (tStr: 0x17, length, flags, characters); other readers show a ";" as part of one item.
static void separateListItemsByNul(QByteArray &tokens)
{
    // Leaves the tokens alone unless they start with a text constant whose three header bytes are
    // present.
    if (tokens.size() < 3 || quint8(tokens.at(0)) != 0x17)
        return;
    const int length = quint8(tokens.at(1));
    const bool wide = tokens.at(2) & 1;
    const char separator = LibraryListSeparator();
    for (int i = 0; i < length; ++i) {
        // The length counts characters while the index counts bytes: character 2 is at byte 5 in
        // narrow text and at byte 7 in wide text.
        const int at = 3 + (wide ? 2 * i : i);
        if (at + (wide ? 1 : 0) >= tokens.size())
            return;
        // For wide text the high byte must be zero too, otherwise a different character that
        // shares the separator's low byte would be overwritten.
        if (tokens.at(at) == separator && (!wide || tokens.at(at + 1) == 0))
            tokens[at] = 0;
    }
}

QByteArray BuildDVBody(const TCellValidation &v, TXLSFormulaParser &parser)
{
    // Indexed by TCellValidationType, so the order must follow that enum. An explicit list is the
    // list code 3 with bit 0x80 added.
    static const quint32 typeCodes[] = {0, 1, 2, 3, 0x83, 4, 5, 6, 7};
    // Indexed by TCellValidationOperation; cvoNone and cvoBetween share code 0, so cvoNone comes
    // back from ParseDVBody as cvoBetween.
    static const quint32 operatorCodes[] = {0, 0, 1, 2, 3, 4, 5, 6, 7};
    quint32 options = typeCodes[v.ValidationType];
    if (v.ErrorStyle == cveWarning)
        options |= 0x10;
    else if (v.ErrorStyle == cveInfo)
        options |= 0x20;
    // Example: cvtIsInteger with cvoGT gives 1 and 4 << 20; with blanks, drop-down and both
    // messages allowed the word becomes 0x4C0101.
    options |= operatorCodes[v.ValidationOperation] << 20;
    if (v.AllowBlank)
        options |= 0x100;
    if (!v.InCellDropdown)
        options |= 0x200;
    if (v.ShowInputMessage)
        options |= 0x40000;
    if (v.ShowErrorMessage)
        options |= 0x80000;
    QByteArray b(4, '\0');
    qToLittleEndian(options, b.data());
    appendText(b, v.InputTitle);
    appendText(b, v.ErrorTitle);
    appendText(b, v.InputMessage);
    appendText(b, v.ErrorMessage);
    // Relative references are encoded against this cell; without any area the base is row 0,
    // column 0.
    const int baseRow = v.Rects.RectsCount() ? v.Rects.GetRect(0).RowFrom : 0;
    const int baseColumn = v.Rects.RectsCount() ? v.Rects.GetRect(0).ColumnFrom : 0;
    for (const QByteArray &expression : {v.Expression1, v.Expression2}) {
        QByteArray text = expression.trimmed();
        if (text.isEmpty()) {
            // An absent formula still takes its length word and the word after it, both zero, so
            // the fields that follow keep their place.
            b.append(QByteArray(4, '\0'));
            continue;
        }
        if (v.ValidationType == cvtInExplicitList) {
            if (!text.startsWith('"'))
                text.prepend('"');
            // A text made of a single quote passes both the start and the end test, so the size
            // check adds the closing quote and gives "".
            if (!text.endsWith('"') || text.size() == 1)
                text.append('"');
        }
        QByteArray tokens = parser.ParseForSharedFormula(text, baseRow, baseColumn);
        // Has to follow parsing, since it edits the finished text token in place; the token length
        // does not change.
        if (v.ValidationType == cvtInExplicitList)
            separateListItemsByNul(tokens);
        appendWord(b, quint16(tokens.size()));
        appendWord(b, 0);
        b.append(tokens);
    }
    appendWord(b, quint16(v.Rects.RectsCount()));
    for (int i = 0; i < v.Rects.RectsCount(); ++i) {
        const TRangeRect r = v.Rects.GetRect(i);
        appendWord(b, r.RowFrom);
        appendWord(b, r.RowTo);
        appendWord(b, r.ColumnFrom);
        appendWord(b, r.ColumnTo);
    }
    return b;
}

std::unique_ptr<TCellValidation> ParseDVBody(const QByteArray &body, TPtgParser &decoder, bool raiseOnUnknownFormula,
                                             int sheetIndex)
{
    Reader r{body};
    auto v = std::make_unique<TCellValidation>();
    const quint32 options = r.dword();
    static const TCellValidationType types[] = {cvtNone, cvtIsInteger, cvtIsNumber, cvtInList,
                                                cvtIsDate, cvtIsTime, cvtTextLength, cvtCustomFormula};
    // The mask keeps the index within the eight entries. Code 0x83 first gives cvtInList and
    // becomes cvtInExplicitList through bit 0x80.
    v->ValidationType = types[options & 7];
    if (v->ValidationType == cvtInList && (options & 0x80))
        v->ValidationType = cvtInExplicitList;
    const int style = (options >> 4) & 3;
    // Style value 3 has no enum member, so the default cveStop is kept.
    if (style < 3)
        v->ErrorStyle = TCellValidationErrorStyle(style);
    // Adding 1 steps over cvoNone: code 0 is cvoBetween and code 7 is cvoLTE.
    v->ValidationOperation = TCellValidationOperation(((options >> 20) & 7) + 1);
    v->AllowBlank = options & 0x100;
    v->InCellDropdown = !(options & 0x200);
    v->ShowInputMessage = options & 0x40000;
    v->ShowErrorMessage = options & 0x80000;
    v->InputTitle = readText(r);
    v->ErrorTitle = readText(r);
    v->InputMessage = readText(r);
    v->ErrorMessage = readText(r);
    QByteArray tokens[2];
    // The token arrays are only collected here; decoding waits for the base cell, which comes from
    // the areas stored behind them.
    for (QByteArray &t : tokens) {
        const int length = r.word();
        r.word();
        t = r.bytes(length);
    }
    const int areas = r.word();
    for (int i = 0; i < areas && r.ok; ++i) {
        const int rowFrom = r.word(), rowTo = r.word(), columnFrom = r.word(), columnTo = r.word();
        v->Rects.AddRect(rowFrom, rowTo, columnFrom, columnTo);
    }
    // A truncated body is rejected whatever raiseOnUnknownFormula says; that flag covers only
    // formulas that cannot be decoded.
    if (!r.ok)
        unknownFormula();
    const int baseRow = v->Rects.RectsCount() ? v->Rects.GetRect(0).RowFrom : 0;
    const int baseColumn = v->Rects.RectsCount() ? v->Rects.GetRect(0).ColumnFrom : 0;
    QByteArray *targets[2] = {&v->Expression1, &v->Expression2};
    for (int k = 0; k < 2; ++k) {
        if (tokens[k].isEmpty())
            continue;
        bool decoded = false;
        try {
            // A nonzero result and a FeroltException count as the same failure, so one formula
            // that can't be decoded need not lose the whole validation.
            decoded = decoder.Parse(sheetIndex, baseRow, baseColumn, 0, tokens[k]) == 0;
        } catch (const FeroltException &) {
            decoded = false;
        }
        if (!decoded) {
            if (raiseOnUnknownFormula)
                unknownFormula();
            // The expression stays empty while type, texts and areas are kept.
            continue;
        }
        *targets[k] = decoder.Expression();
        // Undoes what BuildDVBody did for explicit lists: the quotes go and zero characters become
        // the library's separator again.
        if (v->ValidationType == cvtInExplicitList)
            *targets[k] = unquoted(*targets[k]).replace('\0', LibraryListSeparator());
    }
    return v;
}

} // namespace xls
