/*
 * Maps each error code to its message text and builds the library's three exception types around
 * such texts. EXLSError objects come only from the three static makers, which pick the message
 * first and hand it to the private constructor together with the code. EListError and
 * EXLSPlainError are constructed directly and carry no code. Each constructor passes the Deferred
 * tag to the base and calls record() itself once its own part is set up.
 */
#include "XLSError.h"

namespace xls {

// Some texts hold a "%s", and this function returns it unreplaced. A value outside the enum
// matches no case and yields the same empty string as EXLS_NOERROR.
QString XLSErrorMessage(TXLSErrorCode code)
{
    switch (code) {
    case EXLS_NOERROR: return QString();
    case EXLS_NOTENOUGHBUFFER: return QStringLiteral("Buffer size is too small.");
    case EXLS_STREAMNOTFOUND: return QStringLiteral("Stream not found: %s. File format is not Excel 97 or higher.");
    case EXLS_BADCELLVALUE: return QStringLiteral("Invalid cell value or type.");
    case EXLS_BADCELLPROPERTY: return QStringLiteral("Invalid cell property value.");
    case EXLS_BADROWCOL: return QStringLiteral("Invalid row or column number.");
    case EXLS_BADSHEETNAME: return QStringLiteral("Invalid or duplicated sheet name.");
    case EXLS_BADSHEETNAMELENGTH: return QStringLiteral("Sheet name must have a length 1..255.");
    case EXLS_BADFORMULA: return QStringLiteral("Invalid formula.");
    case EXLS_BADFORMULAFUNCTION: return QStringLiteral("Invalid function in formula: %s.");
    case EXLS_FMLASTRINGTOOLONG: return QStringLiteral("String constants in formula must have a length 0..255.");
    case EXLS_INVALIDNAME: return QStringLiteral("Invalid range name: %s.");
    case EXLS_NOSHEETS: return QStringLiteral("There are no sheets in the workbook.");
    case EXLS_UNKNOWNFORMULA: return QStringLiteral("Formula not recognized.");
    case EXLS_INVALIDLINKTABLE: return QStringLiteral("Invalid data. Error in link table.");
    case EXLS_INVALIDDRAWING: return QStringLiteral("Invalid data. Error in drawing stream.");
    case EXLS_INVALIDHLINK: return QStringLiteral("Invalid data. Error in hyperlink.");
    case EXLS_INVALIDRECORD: return QStringLiteral("Invalid data. Record %s is damaged.");
    }
    return QString();
}

EXLSError::EXLSError(TXLSErrorCode code, const QString &message)
    : FeroltException(message, Deferred{}), FErrorCode(code)
{
    // By now FErrorCode is set and virtual calls such as className() resolve to this class, which
    // they would not do inside the base constructor.
    record();
}

EXLSError EXLSError::Create(TXLSErrorCode code)
{
    return EXLSError(code, XLSErrorMessage(code));
}

EXLSError EXLSError::CreateFmt(TXLSErrorCode code, const QString &argument)
{
    // EXLS_INVALIDNAME with "A1" gives "Invalid range name: A1.". For a code whose text has no
    // "%s", the argument does not appear.
    QString message = XLSErrorMessage(code);
    message.replace(QLatin1String("%s"), argument);
    return EXLSError(code, message);
}

EXLSError EXLSError::CreateWithText(TXLSErrorCode code, const QString &text)
{
    return EXLSError(code, XLSErrorMessage(code) + QLatin1Char(' ') + text);
}

// Index 5 with suffix " !" gives "List index (5) out of bounds !".
EListError::EListError(qint64 index, const QString &suffix)
    : FeroltException(QStringLiteral("List index (%1) out of bounds%2").arg(index).arg(suffix), Deferred{})
{
    record();
}

EXLSPlainError::EXLSPlainError(const QString &message)
    : FeroltException(message, Deferred{})
{
    record();
}

} // namespace xls
