/*
 * Declares the in-memory form of a cell validation, the collection that owns such validations, and
 * the two functions that convert one to and from a record body. Validations enter through the Add
 * methods or, once parsed, through AddItem. The numeric order of the enums is part of the
 * conversion, so it can't be changed by itself.
 */
#pragma once

#include "XLSCellRefs.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace xls {

class TXLSFormulaParser;
class TPtgParser;

// BuildDVBody uses these values as an index into its code table; a new or moved member needs the
// same change there.
enum TCellValidationType {
    cvtNone, cvtIsInteger, cvtIsNumber, cvtInList, cvtInExplicitList, cvtIsDate, cvtIsTime, cvtTextLength,
    cvtCustomFormula
};
// ParseDVBody casts the stored code plus 1 to this type, so the members after cvoNone must stay in
// the order of the file codes.
enum TCellValidationOperation { cvoNone, cvoBetween, cvoNotBetween, cvoEqual, cvoNotEqual, cvoGT, cvoLT, cvoGTE, cvoLTE };
// The values equal the two style bits in the option word: cveWarning is 0x10 and cveInfo is 0x20
// after the shift by 4.
enum TCellValidationErrorStyle { cveStop, cveWarning, cveInfo };

class TCellValidation
{
public:
    TCellValidationType ValidationType = cvtNone;
    TCellValidationOperation ValidationOperation = cvoNone;
    TCellValidationErrorStyle ErrorStyle = cveStop;
    bool ShowInputMessage = true;
    bool ShowErrorMessage = true;
    bool AllowBlank = true;
    // Stored inverted: option bit 0x200 is set when this is false.
    bool InCellDropdown = true;
    QString InputTitle;
    QString InputMessage;
    QString ErrorTitle;
    QString ErrorMessage;
    QByteArray Expression1; // formula texts without "="
    QByteArray Expression2;
    // The top left cell of the first rectangle is the base for relative references in both
    // expressions, so changing which area comes first shifts what they refer to.
    TRangeRects Rects;
};

struct TValidationTexts
{
    QString InputTitle;
    QString InputMessage;
    QString ErrorTitle;
    QString ErrorMessage;
};

class TCellValidations
{
public:
    TCellValidation *AddValidation(TCellValidationType type, TCellValidationOperation operation,
                                   const QByteArray &expression1, const QByteArray &expression2, bool allowBlank,
                                   bool showInputMessage, bool showErrorMessage, TCellValidationErrorStyle errorStyle,
                                   const TValidationTexts &texts, int rowFrom, int rowTo, int columnFrom, int columnTo);
    TCellValidation *AddListValidation(const QByteArray &listAreaFormula, bool allowBlank, bool inCellDropdown,
                                       bool showInputMessage, bool showErrorMessage,
                                       TCellValidationErrorStyle errorStyle, const TValidationTexts &texts,
                                       int rowFrom, int rowTo, int columnFrom, int columnTo);
    TCellValidation *AddExplicitListValidation(const QByteArray &listValues, char listSeparator, bool allowBlank,
                                               bool inCellDropdown, bool showInputMessage, bool showErrorMessage,
                                               TCellValidationErrorStyle errorStyle, const TValidationTexts &texts,
                                               int rowFrom, int rowTo, int columnFrom, int columnTo);
    // Takes ownership; the returned pointer is for access only and must not be deleted.
    TCellValidation *AddItem(std::unique_ptr<TCellValidation> validation);
    int Count() const { return int(FValidations.size()); }
    // Throws EListError for an index outside 0 to Count() - 1.
    TCellValidation *Item(int index) const;

private:
    std::vector<std::unique_ptr<TCellValidation>> FValidations;
};

QByteArray BuildDVBody(const TCellValidation &validation, TXLSFormulaParser &parser);
std::unique_ptr<TCellValidation> ParseDVBody(const QByteArray &body, TPtgParser &decoder, bool raiseOnUnknownFormula,
                                             int sheetIndex);

} // namespace xls
