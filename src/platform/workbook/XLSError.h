#pragma once

#include "platform/core/FeroltException.h"

#include <QString>
#include <functional>

namespace xls {

enum TXLSErrorCode {
    EXLS_NOERROR,
    EXLS_NOTENOUGHBUFFER,
    EXLS_STREAMNOTFOUND,
    EXLS_BADCELLVALUE,
    EXLS_BADCELLPROPERTY,
    EXLS_BADROWCOL,
    EXLS_BADSHEETNAME,
    EXLS_BADSHEETNAMELENGTH,
    EXLS_BADFORMULA,
    EXLS_BADFORMULAFUNCTION,
    EXLS_FMLASTRINGTOOLONG,
    EXLS_INVALIDNAME,
    EXLS_NOSHEETS,
    EXLS_UNKNOWNFORMULA,
    EXLS_INVALIDLINKTABLE,
    EXLS_INVALIDDRAWING,
    EXLS_INVALIDHLINK,
    EXLS_INVALIDRECORD,
};

// The message of an error code; "%s" stands where CreateFmt puts its argument.
QString XLSErrorMessage(TXLSErrorCode code);

// The one failure of the workbook library; the code stays readable for callers that branch on it.
class EXLSError : public FeroltException
{
public:
    static EXLSError Create(TXLSErrorCode code);
    static EXLSError CreateFmt(TXLSErrorCode code, const QString &argument);
    static EXLSError CreateWithText(TXLSErrorCode code, const QString &text);

    TXLSErrorCode ErrorCode() const { return FErrorCode; }
    QString className() const override { return QStringLiteral("EXLSError"); }

private:
    EXLSError(TXLSErrorCode code, const QString &message);
    TXLSErrorCode FErrorCode;
};

// A position outside the stored items of a list.
class EListError : public FeroltException
{
public:
    // "List index (n) out of bounds" plus the given suffix (" !" for the sheet list).
    explicit EListError(qint64 index, const QString &suffix = QString());
    QString className() const override { return QStringLiteral("EListError"); }
};

// A plain failure of the library that carries only its text (argument checks).
class EXLSPlainError : public FeroltException
{
public:
    explicit EXLSPlainError(const QString &message);
    QString className() const override { return QStringLiteral("Exception"); }
};

// Progress of a long save or load, 0..100.
using TProgressEvent = std::function<void(int percent)>;

enum TXLSProcessingState { psNothing, psReading, psDataFromFile };

enum TTXTFileType { txtCSV, txtTab };

struct TReaderOptions
{
    bool ReadEmptyCells = true;
    bool ReadRowFormats = true;
    bool ReadColumnFormats = true;
    bool ReadFormulas = true;
    bool RaiseErrorOnReadUnknownFormula = false;
    bool ReadDrawings = true;
};

} // namespace xls
