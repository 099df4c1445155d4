#pragma once

#include <QString>
#include <QVariantList>

// The number patterns the program passes between its parts:
//  - float patterns such as "#,0.00 EUR;-#,0.00 EUR" or ",0.## %": sections for positive, negative
//    and zero values separated by ";", "0" and "#" digit places, "," thousands grouping, "." the
//    decimal point, "E+"/"E-" an exponent, text in double or single quotes and every other
//    character literal; the empty pattern gives the shortest exact form of the value;
//  - printf patterns such as "%2.2f %%" or "%s%d".
// Both write numbers with the symbols below (German by default: decimal comma, grouping point).
namespace ferolt::format {

struct NumberSymbols
{
    QChar decimalSeparator = QLatin1Char(',');
    QChar groupSeparator = QLatin1Char('.');
};

// The program's symbols (German unless changed, e.g. by a test).
const NumberSymbols &numberSymbols();
void setNumberSymbols(const NumberSymbols &symbols);

// Applies a float pattern to a value.
QString formatFloat(const QString &pattern, double value);
QString formatFloat(const QString &pattern, double value, const NumberSymbols &symbols);

// The value with that many decimals, rounded half away from zero on its decimal value, so that a
// stored 98.175 (whose double lies just below) shows as "98,18"; grouped with the program's
// grouping point unless told not to. The one rounding of amounts and numbers put on screen.
QString formatFixed(double value, int decimals, bool grouped = true);

// Applies a printf pattern: %d %u %x %f %e %g %n %s and %%, with flags "-" (left-aligned), width
// and precision ("%.4d" pads digits, "%2.2f" gives two decimals). A directive without an argument
// or with one that does not convert raises an exception.
QString formatPrintf(const QString &pattern, const QVariantList &arguments);
QString formatPrintf(const QString &pattern, const QVariantList &arguments, const NumberSymbols &symbols);
// The common case of one floating value.
QString formatPrintf(const QString &pattern, double value);

// The digit places of a pattern's first section alone, without grouping and text: "#,0.00 €"
// gives "0.00", ",0.## %" gives "0.##", "#,0" gives "0". Empty for the empty pattern and for an
// exponent pattern.
QString decimalPlacesPattern(const QString &pattern);

// User text as a literal of a float pattern: quoted so that none of its characters acts as a
// placeholder ("Fr." keeps its point). Empty text stays empty.
QString quoteLiteral(const QString &text);
// User text as literal text of a printf pattern ("%" doubled).
QString escapePercent(const QString &text);

// Reads a typed decimal as a German reads it: the decimal comma with grouping points before it
// in groups of three ("1.000,50"), grouping points alone ("12.500" is twelve thousand five
// hundred), or one point as decimal point where no group of three follows it ("2.5", "2.50").
// Anything else ("1.2.3", "1,000.50", "1.00,5", "") gives false in ok and 0.
double parseDecimal(const QString &text, bool *ok = nullptr);
// Stored text (settings rows): the stored form with "." first, typed text only when that fails.
double parseStoredDecimal(const QString &text, bool *ok = nullptr);

} // namespace ferolt::format
