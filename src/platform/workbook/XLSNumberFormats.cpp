/*
 * Keeps a workbook's number formats and uses them to show cell values as text. TFormatStrings
 * starts with the built-in formats and appends others; its methods work with two different
 * numbers, the position in the list and the format's ifmt, which must not be mixed up.
 * FormatValueAsText takes the given format, or one that LocalBuiltInFormat adapts to the regional
 * settings, lets FormatKind classify it, and passes the value to the date or number renderer.
 */
#include "XLSNumberFormats.h"

#include "XLSError.h"
#include "XLSRegional.h"
#include "XLSText.h"
#include "XLSValueFormatter.h"

namespace xls {

namespace {
struct BuiltIn
{
    int ifmt;
    const char *text;
};

const BuiltIn kBuiltIns[36] = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {5, "($#,##0_);($#,##0)"},
    {6, "($#,##0_);[Red]($#,##0)"},
    {7, "($#,##0.00_);($#,##0.00)"},
    {8, "($#,##0.00_);[Red]($#,##0.00)"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/??"},
    {14, "mm/dd/yy"},
    {15, "dd-mmm-yy"},
    {16, "dd-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "mm/dd/yy h:mm"},
    {42, "_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)"},
    {41, "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"},
    {44, "_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"?\?_);_(@_)"},
    {43, "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"?\?_);_(@_)"},
    {4, "#,##0.00"},
    {37, "(#,##0_);(#,##0)"},
    {38, "(#,##0_);[Red](#,##0)"},
    {39, "(#,##0.00_);(#,##0.00)"},
    {40, "(#,##0.00_);[Red](#,##0.00)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
};

QString builtInText(int ifmt)
{
    for (const BuiltIn &b : kBuiltIns)
        if (b.ifmt == ifmt)
            return QString::fromLatin1(b.text);
    return QString();
}

// Must run before a format is classified, because digits in the tag would mislead FormatKind: with
// the 0 of [$-409] left in place, [$-409]d-mmm would count as a number. A tag without ']' is left
// as it is.
QString dropLeadingLocaleTag(const QString &format)
{
    if (format.startsWith(QLatin1String("[$"))) {
        const qsizetype close = format.indexOf(QLatin1Char(']'));
        if (close >= 0)
            return format.mid(close + 1);
    }
    return format;
}

// Negative currency pattern n of the regional settings with symbol s and number t.
QString negativeCurrency(int n, const QString &s, const QString &t)
{
    // With symbol s and number t, pattern 8 gives "-t s". Numbers outside 0 to 15 fall back to the
    // same form as pattern 1.
    switch (n) {
    case 0: return "(" + s + t + ")";
    case 1: return "-" + s + t;
    case 2: return s + "-" + t;
    case 3: return s + t + "-";
    case 4: return "(" + t + s + ")";
    case 5: return "-" + t + s;
    case 6: return t + "-" + s;
    case 7: return t + s + "-";
    case 8: return "-" + t + " " + s;
    case 9: return "-" + s + " " + t;
    case 10: return t + " " + s + "-";
    case 11: return s + " " + t + "-";
    case 12: return s + " -" + t;
    case 13: return t + "- " + s;
    case 14: return "(" + s + " " + t + ")";
    case 15: return "(" + t + " " + s + ")";
    default: return "-" + s + t;
    }
}

// Has to list the same patterns that negativeCurrency writes with parentheses.
bool parenthesisedNegative(int n) { return n == 0 || n == 4 || n == 14 || n == 15; }

QString localCurrencyFormat(int ifmt)
{
    const TRegionalSettings &r = RegionalSettings();
    // Quoting makes the symbol literal text, so letters in it are not read as format codes.
    const QString symbol = QLatin1Char('"') + r.CurrencyString + QLatin1Char('"');
    QString number = QStringLiteral("#,##0");
    // These are the whole-unit formats. With two currency decimals, ifmt 7 gets #,##0.00 while
    // ifmt 5 stays #,##0.
    const bool noDecimals = ifmt == 5 || ifmt == 6 || ifmt == 41 || ifmt == 42;
    if (!noDecimals && r.CurrencyDecimals > 0)
        number += QLatin1Char('.') + QString(r.CurrencyDecimals, QLatin1Char('0'));
    QString positive;
    switch (r.CurrencyFormat) {
    case 1: positive = number + symbol; break;
    case 2: positive = symbol + " " + number; break;
    case 3: positive = number + " " + symbol; break;
    default: positive = symbol + number; break;
    }
    positive += QLatin1Char('_');
    const bool paren = parenthesisedNegative(r.NegCurrFormat);
    if (ifmt >= 41 && paren)
        positive = "_(" + positive + ")";
    QString negative = negativeCurrency(r.NegCurrFormat, symbol, number);
    // One pair of parentheses is enough; the doubled pair would show "((1))".
    return positive + ";" + negative;
}
} // namespace

TFormatStrings::TFormatStrings()
{
    for (const BuiltIn &b : kBuiltIns)
        FFormats.push_back({quint16(b.ifmt), QString::fromLatin1(b.text)});
    // The highest ifmt in the built-in table; AddFormat counts on from it.
    FMaxIfmt = 49;
}

// Returns the list position, not the new ifmt. The ifmt lies above all used so far and must fit
// the 16-bit field; the check comes before the list changes, so a failure adds nothing.
int TFormatStrings::AddFormat(const QString &format)
{
    const int ifmt = qMax(FMaxIfmt + 1, FirstUserFormatIndex);
    if (ifmt > 0xFFFF)
        throw EXLSError::Create(EXLS_BADCELLPROPERTY);
    FFormats.push_back({quint16(ifmt), format});
    FMaxIfmt = ifmt;
    return int(FFormats.size()) - 1;
}

// Built-in formats are matched too, so "0.00" returns position 2 instead of adding a copy. The
// comparison is exact, including case.
int TFormatStrings::AddOrFindFormat(const QString &format)
{
    for (int i = 0; i < FFormats.size(); ++i)
        if (FFormats.at(i).FormatString == format)
            return i;
    return AddFormat(format);
}

// An ifmt already in the list keeps its position and only gets the new text, which also lets
// built-in formats be overridden.
int TFormatStrings::AddFormatAndIfmt(const QString &format, int ifmt)
{
    const int existing = GetIndexByIfmt(ifmt);
    if (existing >= 0) {
        FFormats[existing].FormatString = format;
        return existing;
    }
    FFormats.push_back({quint16(ifmt), format});
    // Keeps AddFormat from handing out a used number: after ifmt 200 is added, the next one is at
    // least 201.
    FMaxIfmt = qMax(FMaxIfmt, ifmt);
    return int(FFormats.size()) - 1;
}

TNumberFormat TFormatStrings::GetFormat(int position) const
{
    if (position < 0 || position >= FFormats.size())
        throw EListError(position);
    return FFormats.at(position);
}

// An unknown ifmt gives a null string, whereas GetFormat throws for a bad position.
QString TFormatStrings::GetFormatByIfmt(int ifmt) const
{
    const int i = GetIndexByIfmt(ifmt);
    return i < 0 ? QString() : FFormats.at(i).FormatString;
}

int TFormatStrings::GetIndexByIfmt(int ifmt) const
{
    for (int i = 0; i < FFormats.size(); ++i)
        if (FFormats.at(i).ifmt == ifmt)
            return i;
    return -1;
}

bool IsUserFormatIndex(int ifmt) { return ifmt > 163; }

// Judges by number alone and returns an empty result for 23 to 36 and for anything above 49.
// Whole-number formats count as "double" here, while FormatKind calls "0" an "integer".
QByteArray BuiltInFormatKind(int ifmt)
{
    if (ifmt == 0)
        return "general";
    if ((ifmt >= 1 && ifmt <= 13) || (ifmt >= 37 && ifmt <= 44) || ifmt == 48)
        return "double";
    if ((ifmt >= 14 && ifmt <= 22) || (ifmt >= 45 && ifmt <= 47))
        return "date";
    if (ifmt == 49)
        return "text";
    return QByteArray();
}

QByteArray FormatKind(const QString &format)
{
    const QString f = dropLeadingLocaleTag(format);
    if (f.isEmpty())
        return "general";
    const QString lower = LowerCaseBytes(f);
    if (lower == QLatin1String("general"))
        return "general";
    if (lower == QLatin1String("@"))
        return "text";
    // Needs its own test before the placeholder checks, since its '0' and '.' would otherwise make
    // it "double".
    if (lower == QLatin1String("mm:ss.0"))
        return "date";
    // A format without digit placeholders is taken as a date, for example dd-mmm-yy. Of the rest,
    // #,##0 is "double" because of its comma and 0% is "integer".
    if (!lower.contains(QLatin1Char('#')) && !lower.contains(QLatin1Char('0')))
        return "date";
    if (lower.contains(QLatin1Char(',')) || lower.contains(QLatin1Char('.')))
        return "double";
    return "integer";
}

QString LocalBuiltInFormat(int ifmt)
{
    const TRegionalSettings &r = RegionalSettings();
    if ((ifmt >= 0 && ifmt <= 4) || (ifmt >= 9 && ifmt <= 13) || (ifmt >= 15 && ifmt <= 21) ||
        (ifmt >= 45 && ifmt <= 49)) {
        QString text = builtInText(ifmt);
        // In these three formats the hyphen is the date separator; with '.' as the regional one,
        // dd-mmm-yy becomes dd.mmm.yy.
        if (ifmt >= 15 && ifmt <= 17)
            text.replace(QLatin1Char('-'), r.DateSeparator);
        return text;
    }
    if (ifmt == 14)
        return r.ShortDateFormat;
    if (ifmt == 22)
        return r.ShortDateFormat + QLatin1Char(' ') + r.ShortTimeFormat;
    if (ifmt >= 37 && ifmt <= 40) {
        QString number = QStringLiteral("#,##0");
        if (ifmt >= 39 && r.CurrencyDecimals > 0)
            number += QLatin1Char('.') + QString(r.CurrencyDecimals, QLatin1Char('0'));
        if (parenthesisedNegative(r.NegCurrFormat))
            return "(" + number + "_);(" + number + ")";
        return number + "_;" + number;
    }
    if ((ifmt >= 5 && ifmt <= 8) || (ifmt >= 41 && ifmt <= 44))
        return localCurrencyFormat(ifmt);
    return QString();
}

// Text and booleans are returned without regard to the format. For other values a non-empty format
// wins over ifmt, and if neither yields a format the value is shown as general.
QString FormatValueAsText(const QVariant &value, int ifmt, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::QByteArray: return AnsiToWide(value.toByteArray());
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: break;
    }
    const bool isDate = value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate ||
                        value.typeId() == QMetaType::QTime;
    QString f = format.isEmpty() ? LocalBuiltInFormat(ifmt) : format;
    f = dropLeadingLocaleTag(f);
    const QByteArray kind = FormatKind(f);
    if (kind == "general" || kind == "text")
        f.clear();
    const double serial = isDate ? DateTimeToSerial(value) : value.toDouble();
    if (kind == "date")
        return RenderDateWithFormat(serial, f);
    // Reached by dates whose format is not a date format, such as general or 0.00: they appear as
    // a short date, not as their serial number.
    if (isDate)
        return FormatDateTimePattern(RegionalSettings().ShortDateFormat, serial);
    return RenderNumberWithFormat(serial, f);
}

} // namespace xls
