/*
 * Turns doubles into text by section patterns and reads typed decimals back. formatFloat picks a
 * section by sign, analyse counts what it asks for, roundFor rounds the digits to that, and
 * applySection walks the section again to place them. The section is settled only after rounding,
 * because a value that rounds to zero moves to the zero section. parseDecimal goes the other way:
 * it checks digits and grouping itself, rewrites the number with a point and leaves the conversion
 * to a C-locale QLocale. Parsing, and formatting without explicit symbols, share the one set that
 * setNumberSymbols replaces.
 */
#include "DecimalDigits.h"
#include "NumberFormat.h"

#include "platform/core/PatternSections.h"

#include <QLocale>
#include <cmath>

namespace ferolt::format {

using detail::DecimalDigits;

namespace {

// Created on first use and then shared. numberSymbols hands out a reference to this object, so a
// reference held by a caller shows later changes made by setNumberSymbols.
NumberSymbols &currentSymbols()
{
    static NumberSymbols symbols;
    return symbols;
}

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// The sign is required, which keeps a text such as EUR literal: its E is followed by U. An E at
// the very end is literal too.
bool isExponentAt(const QString &s, int i)
{
    return (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e')) && i + 1 < s.size()
        && (s.at(i + 1) == QLatin1Char('+') || s.at(i + 1) == QLatin1Char('-'));
}

// At most three sections count.
QStringList splitSections(const QString &pattern)
{
    // Both callers return early on an empty pattern and then read entry 0.
    QStringList sections = core::splitPatternSections(pattern);
    while (sections.size() > 3)
        sections.removeLast();
    return sections;
}

// What a section asks for: digit places before and after the point, grouping, exponent.
struct SectionLayout
{
    int integerPlaces = 0;
    // Counted from the leftmost 0 up to the point, so "#,0" asks for one digit and "0#" for two.
    int minIntegerDigits = 0;
    int decimals = 0;
    // Position of the last 0 behind the point. "0.0#0" gives 3, because a 0 makes the places
    // before it mandatory as well.
    int minDecimals = 0;
    bool grouping = false;
    bool scientific = false;
};

SectionLayout analyse(const QString &s)
{
    SectionLayout layout;
    bool afterPoint = false;
    int firstZero = -1;
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Within quotes only the same quote character has a meaning, so a double quote can stand
        // between single ones and the other way round.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (isQuote(c)) {
            quote = c;
        } else if (isExponentAt(s, i)) {
            layout.scientific = true;
            // Steps over the sign and the zeros behind it. They set the width of the exponent and
            // must not count as digit places.
            i += 1;
            while (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('0'))
                ++i;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++layout.decimals;
                if (c == QLatin1Char('0'))
                    layout.minDecimals = layout.decimals;
            } else {
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = layout.integerPlaces;
                ++layout.integerPlaces;
            }
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',') && !afterPoint) {
            layout.grouping = true;
        }
    }
    layout.minIntegerDigits = firstZero < 0 ? 0 : layout.integerPlaces - firstZero;
    return layout;
}

// Integer digits are aligned to the places from the right. For 1234.5 and "#,0.00" the integer is
// "1234" with two places: the first place takes "1.23", the second takes "4", and the decimals
// follow, giving "1.234,50" with German symbols.
QString applySection(const QString &s, const SectionLayout &layout, DecimalDigits d, int exponentValue,
                     bool withMinus, const NumberSymbols &symbols)
{
    QString integer = d.integerDigits();
    while (integer.size() < layout.minIntegerDigits)
        integer.prepend(QLatin1Char('0'));
    QString fraction = d.fractionDigits(layout.decimals);
    // Optional places lose trailing zeros, mandatory ones keep them: under "0.0#" the value 2.5
    // keeps "5" and 2 keeps "0".
    while (fraction.size() > layout.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString out;
    if (withMinus)
        out.append(QLatin1Char('-'));
    const int length = integer.size();
    const int places = layout.integerPlaces;
    // Groups are counted from the right end of the padded integer, so zeros filled in above are
    // grouped too: 5 under "0,000" gives "0.005" with German symbols.
    auto emitDigit = [&](int index) {
        out.append(integer.at(index));
        const int fromRight = length - 1 - index;
        if (layout.grouping && fromRight > 0 && fromRight % 3 == 0)
            out.append(symbols.groupSeparator);
    };
    auto emitLeadingIntegerDigits = [&]() {
        // Digits beyond the places go where the first place stands.
        for (int k = 0; k < length - (places - 1) && k < length; ++k)
            emitDigit(k);
    };

    int integerPlace = 0;
    int fractionPlace = 0;
    bool pointSeen = false;
    bool separatorOut = false;
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out.append(c);
            continue;
        }
        if (isQuote(c)) {
            quote = c;
        } else if (isExponentAt(s, i)) {
            // "E+" writes a sign for either direction, "E-" writes only the minus.
            const bool plusMode = s.at(i + 1) == QLatin1Char('+');
            out.append(c);
            if (exponentValue < 0)
                out.append(QLatin1Char('-'));
            else if (plusMode)
                out.append(QLatin1Char('+'));
            i += 1;
            int width = 0;
            while (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('0')) {
                ++i;
                ++width;
            }
            // The zeros counted are a minimum width: "E+00" shows 3 as "+03" and 123 as "+123".
            out.append(QStringLiteral("%1").arg(std::abs(exponentValue), width, 10, QLatin1Char('0')));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!pointSeen) {
                if (integerPlace == 0)
                    emitLeadingIntegerDigits();
                else {
                    // Negative while there are more places than digits. For 7 under "###0" the
                    // first three places write nothing and the last one has index 0.
                    const int index = length - (places - integerPlace);
                    if (index >= 0)
                        emitDigit(index);
                }
                ++integerPlace;
            } else {
                if (fractionPlace < fraction.size()) {
                    // The separator waits for the first decimal that is really written, so 2 under
                    // "0.##" gives "2" without a dangling comma.
                    if (!separatorOut) {
                        out.append(symbols.decimalSeparator);
                        separatorOut = true;
                    }
                    out.append(fraction.at(fractionPlace));
                }
                ++fractionPlace;
            }
        } else if (c == QLatin1Char('.')) {
            // A section such as ".00" has no place to carry the integer digits, so they go in
            // front of the point: 12.5 gives "12,50".
            if (!pointSeen && places == 0)
                for (int k = 0; k < length; ++k)
                    emitDigit(k);
            pointSeen = true;
        } else if (c == QLatin1Char(',')) {
            // grouping is a property of the whole section
        } else {
            out.append(c);
        }
    }
    // With neither a place nor a point in the section, the integer digits follow its literal text.
    if (!pointSeen && places == 0 && length > 0)
        for (int k = 0; k < length; ++k)
            emitDigit(k);
    return out;
}

// Rounds for a section; for an exponent pattern the mantissa gets as many integer digits as the
// section has places (at least one).
DecimalDigits roundFor(double value, const SectionLayout &layout, int *exponentValue)
{
    DecimalDigits d = DecimalDigits::fromDouble(value);
    *exponentValue = 0;
    if (layout.scientific && !d.isZero()) {
        // For 1234 under "0.00E+00" the exponent is 4 - 1 = 3. The mantissa 1.234 is then rounded
        // to two decimals, giving "1,23E+03".
        const int integerDigits = std::max(1, layout.integerPlaces);
        *exponentValue = d.exponent - integerDigits;
        d.exponent = integerDigits;
        d.roundToDecimals(layout.decimals);
        // Rounding can carry into a new digit: 9.996 with two decimals becomes 10.00, which is
        // shown as 1.00 with the exponent one higher.
        if (d.exponent > integerDigits) {
            ++*exponentValue;
            d.exponent = integerDigits;
        }
        return d;
    }
    d.roundToDecimals(layout.decimals);
    return d;
}

} // namespace

const NumberSymbols &numberSymbols() { return currentSymbols(); }
void setNumberSymbols(const NumberSymbols &symbols) { currentSymbols() = symbols; }

QString formatFloat(const QString &pattern, double value) { return formatFloat(pattern, value, numberSymbols()); }

QString formatFixed(double value, int decimals, bool grouped)
{
    const NumberSymbols &symbols = numberSymbols();
    // A null group character stands for no grouping.
    return detail::fixedText(value, decimals, symbols.decimalSeparator, grouped ? symbols.groupSeparator : QChar());
}

QString formatFloat(const QString &pattern, double value, const NumberSymbols &symbols)
{
    if (pattern.isEmpty() || !std::isfinite(value))
        return detail::generalText(value, symbols.decimalSeparator);

    const QStringList sections = splitSections(pattern);
    const bool negative = value < 0;
    int section = 0;
    // A missing or empty second section leaves negative values to the first one, which then gets a
    // minus in front.
    if (negative && sections.size() >= 2 && !sections.at(1).isEmpty())
        section = 1;
    SectionLayout layout = analyse(sections.at(section));
    int exponentValue = 0;
    DecimalDigits d = roundFor(value, layout, &exponentValue);
    if (d.isZero()) {
        // A value that rounds to zero shows as zero, never as "-0".
        section = (sections.size() >= 3 && !sections.at(2).isEmpty()) ? 2 : 0;
        layout = analyse(sections.at(section));
        // The zero section may have other places than the one tried first, so layout and digits
        // are both made anew.
        d = roundFor(0.0, layout, &exponentValue);
    }
    // The second section brings its own sign or brackets as text, so a minus is added only when a
    // negative value uses the first.
    const bool withMinus = negative && !d.isZero() && section == 0;
    return applySection(sections.at(section), layout, d, exponentValue, withMinus, symbols);
}

QString decimalPlacesPattern(const QString &pattern)
{
    if (pattern.isEmpty())
        return {};
    const SectionLayout layout = analyse(splitSections(pattern).at(0));
    if (layout.scientific)
        return {};
    QString plain = QStringLiteral("0");
    // The places come out in a normal order, mandatory ones first: "0.0#0" becomes "0.000" and
    // ",0.0# %" becomes "0.0#".
    if (layout.decimals > 0)
        plain += QLatin1Char('.') + QString(layout.minDecimals, QLatin1Char('0'))
                 + QString(layout.decimals - layout.minDecimals, QLatin1Char('#'));
    return plain;
}

QString quoteLiteral(const QString &text)
{
    if (text.isEmpty())
        return {};
    // Each run without double quotes goes into double quotes, each double quote into single ones.
    QString result;
    QString run;
    auto flush = [&]() {
        if (!run.isEmpty())
            result.append(QLatin1Char('"')).append(run).append(QLatin1Char('"'));
        run.clear();
    };
    for (QChar c : text) {
        if (c == QLatin1Char('"')) {
            // What was collected so far must be written before the quote to keep the order: a"b
            // becomes "a"'"'"b".
            flush();
            result.append(QStringLiteral("'\"'"));
        } else {
            run.append(c);
        }
    }
    flush();
    return result;
}

QString escapePercent(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return result;
}

namespace {

// True for empty text, so callers check the length where a digit is needed. Only ASCII digits
// pass, which keeps exponents and names such as "inf" out of parseDecimal.
bool onlyDigits(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.000" or "12.345.678": a first group of one to three digits, not a lone 0, then groups of
// exactly three behind the separator.
bool groupedDigits(QStringView s, QChar group)
{
    const QList<QStringView> groups = s.split(group);
    if (groups.size() < 2)
        return false;
    // The lone 0 is refused so that "0.500" goes on to the decimal point reading in parseDecimal
    // and gives 0.5, not 500.
    const QStringView first = groups.first();
    if (first.isEmpty() || first.size() > 3 || !onlyDigits(first) || (first.size() == 1 && first.at(0) == QLatin1Char('0')))
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups.at(i).size() != 3 || !onlyDigits(groups.at(i)))
            return false;
    return true;
}

double storedValue(const QString &digits, bool *converted)
{
    QLocale stored = QLocale::c();
    // Without this the C locale would read "1,234" as 1234. Refusing it lets parseStoredDecimal
    // fall back to parseDecimal, where the comma is the decimal separator by default.
    stored.setNumberOptions(QLocale::RejectGroupSeparator);
    return stored.toDouble(digits, converted);
}

} // namespace

double parseDecimal(const QString &text, bool *ok)
{
    const NumberSymbols &symbols = numberSymbols();
    const QChar decimal = symbols.decimalSeparator;
    // If both symbols are the same character it counts as the decimal separator, and grouping is
    // switched off.
    const QChar group = symbols.groupSeparator != decimal ? symbols.groupSeparator : QChar();
    QStringView rest = QStringView(text).trimmed();
    QString sign;
    if (!rest.isEmpty() && (rest.front() == QLatin1Char('-') || rest.front() == QLatin1Char('+'))) {
        sign = rest.front();
        rest = rest.mid(1);
    }
    QString digits; // the number in the stored form, "." before the decimals
    const qsizetype comma = rest.indexOf(decimal);
    if (comma >= 0) {
        const QStringView whole = rest.left(comma), decimals = rest.mid(comma + 1);
        // Grouping points only before the decimal separator, in groups of three.
        const bool wholeOk = onlyDigits(whole) || (!group.isNull() && groupedDigits(whole, group));
        // Either side may be empty but not both: ",5" becomes ".5", a lone "," stays unconverted.
        // A second comma fails as a non-digit among the decimals.
        if (wholeOk && onlyDigits(decimals) && (whole.size() + decimals.size()) > 0) {
            digits = whole.toString();
            if (!group.isNull())
                digits.remove(group);
            digits += QLatin1Char('.') + decimals.toString();
        }
    } else if (!rest.isEmpty() && onlyDigits(rest)) {
        digits = rest.toString();
    } else if (!group.isNull() && groupedDigits(rest, group)) {
        // A German reads "1.000" as a thousand, not as one.
        digits = rest.toString().remove(group);
    } else if (decimal != QLatin1Char('.')) {
        // The point as decimal separator ("2.5", "2.50", "1.2345"); a second point ("1.2.3") or a
        // lone one does not convert.
        const qsizetype point = rest.indexOf(QLatin1Char('.'));
        if (point >= 0 && onlyDigits(rest.left(point)) && onlyDigits(rest.mid(point + 1).toString().remove(QLatin1Char('.'))))
            digits = rest.toString();
    }
    bool converted = false;
    double value = digits.isEmpty() ? 0.0 : storedValue(sign + digits, &converted);
    // QLocale returns infinity on overflow, so the value is set back to 0 for each kind of
    // failure.
    if (!converted)
        value = 0.0;
    if (ok)
        *ok = converted;
    return value;
}

// The order decides the meaning of a point: "1.000" converts at once and gives 1, while
// parseDecimal with German symbols would give 1000.
double parseStoredDecimal(const QString &text, bool *ok)
{
    bool converted = false;
    const double value = storedValue(text.trimmed(), &converted);
    if (converted) {
        if (ok)
            *ok = true;
        return value;
    }
    return parseDecimal(text, ok);
}

} // namespace ferolt::format
