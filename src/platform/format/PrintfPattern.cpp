/*
 * Fills printf patterns from a list of variants. formatPrintf scans the pattern once, copies
 * literal text, and for each directive reads index, flags, width and precision in that order
 * before it takes an argument and converts it. The argument helpers refuse variants of the wrong
 * kind, and a malformed directive ends the same way, in an exception that carries the pattern.
 * Arguments left over at the end are ignored.
 */
#include "DecimalDigits.h"
#include "NumberFormat.h"

#include "platform/core/FeroltException.h"

#include <cmath>

namespace ferolt::format {

namespace {

// Never returns, so the callers need no fallback value behind the call.
[[noreturn]] void patternError(const QString &pattern)
{
    throw FeroltException(QStringLiteral("Ungültiges Format oder Argument: \"%1\"").arg(pattern));
}

QString padded(const QString &text, int width, bool leftAligned)
{
    // The width is a minimum: longer text passes uncut.
    if (text.size() >= width)
        return text;
    const QString fill(width - text.size(), QLatin1Char(' '));
    return leftAligned ? text + fill : fill + text;
}

qlonglong integerArgument(const QVariant &argument, const QString &pattern)
{
    bool ok = false;
    const int type = argument.typeId();
    // Refused before the conversion, because QVariant would round a floating value to an integer
    // and report success. Text holding an integer is accepted here, unlike in floatArgument.
    if (type == QMetaType::Double || type == QMetaType::Float)
        patternError(pattern);
    const qlonglong value = argument.toLongLong(&ok);
    if (!ok)
        patternError(pattern);
    return value;
}

double floatArgument(const QVariant &argument, const QString &pattern)
{
    bool ok = false;
    const double value = argument.toDouble(&ok);
    // Integers convert and are welcome, but text is refused even when it holds a number.
    if (!ok || argument.typeId() == QMetaType::QString)
        patternError(pattern);
    return value;
}

// The precision counts significant digits, not decimals: 1234.5 with 3 gives one digit before the
// separator and two behind it, "1,23E+003" with German symbols.
QString scientificText(double value, int precision, QChar decimalSeparator)
{
    using detail::DecimalDigits;
    DecimalDigits d = DecimalDigits::fromDouble(value);
    // At least one digit is needed, since precision - 1 is the number of decimals below.
    precision = std::clamp(precision, 1, 18);
    int exponent = 0;
    if (!d.isZero()) {
        exponent = d.exponent - 1;
        d.exponent = 1;
        d.roundToDecimals(precision - 1);
        // A carry such as 9.996 to 10.0 is moved into the exponent so that one digit stays in
        // front.
        if (d.exponent > 1) {
            ++exponent;
            d.exponent = 1;
        }
    }
    // The sign is decided after rounding, and zero gets none.
    QString text = (value < 0 && !d.isZero()) ? QStringLiteral("-") : QString();
    const QString integer = d.integerDigits();
    text.append(integer.isEmpty() ? QStringLiteral("0") : integer);
    if (precision > 1)
        text.append(decimalSeparator).append(d.fractionDigits(precision - 1));
    text.append(QLatin1Char('E')).append(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'));
    text.append(QStringLiteral("%1").arg(std::abs(exponent), 3, 10, QLatin1Char('0')));
    return text;
}

} // namespace

QString formatPrintf(const QString &pattern, const QVariantList &arguments)
{
    return formatPrintf(pattern, arguments, numberSymbols());
}

QString formatPrintf(const QString &pattern, double value) { return formatPrintf(pattern, {QVariant(value)}); }

QString formatPrintf(const QString &pattern, const QVariantList &arguments, const NumberSymbols &symbols)
{
    QString out;
    int next = 0;
    const int n = pattern.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%')) {
            out.append(c);
            continue;
        }
        if (++i >= n)
            patternError(pattern);
        if (pattern.at(i) == QLatin1Char('%')) {
            out.append(QLatin1Char('%'));
            continue;
        }
        // Reads at the current position and moves i past the number. The target becomes 0 when no
        // digit stands there, so "%.f" means a precision of 0, while a directive without a point
        // keeps -1.
        auto readNumber = [&](int *value) {
            bool any = false;
            *value = 0;
            if (i < n && pattern.at(i) == QLatin1Char('*')) {
                if (next >= arguments.size())
                    patternError(pattern);
                *value = int(integerArgument(arguments.at(next++), pattern));
                ++i;
                return true;
            }
            while (i < n && pattern.at(i).isDigit()) {
                *value = *value * 10 + pattern.at(i).digitValue();
                ++i;
                any = true;
            }
            return any;
        };
        // "%1:s" picks the argument by index.
        {
            const int start = i;
            int index = 0;
            // The index counts from 0, and later directives go on from there: with a, b, c the
            // pattern "%1:s %s" gives "b c". Without the colon the digits were a flag or width and
            // are read again.
            if (readNumber(&index) && i < n && pattern.at(i) == QLatin1Char(':'))
                next = index, ++i;
            else
                i = start;
        }
        bool leftAligned = false;
        // A 0 flag is accepted but has no effect: "%05d" pads 42 with three spaces. Leading zeros
        // come from the precision, as in "%.5d".
        while (i < n && (pattern.at(i) == QLatin1Char('-') || pattern.at(i) == QLatin1Char('0'))) {
            if (pattern.at(i) == QLatin1Char('-'))
                leftAligned = true;
            ++i;
        }
        int width = 0;
        readNumber(&width);
        int precision = -1;
        if (i < n && pattern.at(i) == QLatin1Char('.')) {
            ++i;
            readNumber(&precision);
        }
        if (i >= n || next >= arguments.size())
            patternError(pattern);
        const QVariant &argument = arguments.at(next++);
        // Upper-case conversion letters work like the lower-case ones.
        const QChar conversion = pattern.at(i).toLower();
        QString text;
        switch (conversion.toLatin1()) {
        case 'd':
        case 'u': {
            qlonglong v = integerArgument(argument, pattern);
            if (conversion == QLatin1Char('u') && v < 0)
                v = qlonglong(quint32(v));
            text = QString::number(std::llabs(v));
            // Zeros are filled in before the sign is added, so the precision counts digits alone:
            // -5 under "%.3d" gives "-005".
            while (text.size() < precision)
                text.prepend(QLatin1Char('0'));
            if (v < 0)
                text.prepend(QLatin1Char('-'));
            break;
        }
        case 'x': {
            // Negative values appear as 64-bit patterns, unlike with u: -1 gives sixteen F.
            text = QString::number(quint64(integerArgument(argument, pattern)), 16).toUpper();
            while (text.size() < precision)
                text.prepend(QLatin1Char('0'));
            break;
        }
        case 'f':
            text = detail::fixedText(floatArgument(argument, pattern), precision < 0 ? 2 : precision,
                                     symbols.decimalSeparator);
            break;
        case 'n':
            // Same as f with the group separator added; both use two decimals when no precision is
            // given.
            text = detail::fixedText(floatArgument(argument, pattern), precision < 0 ? 2 : precision,
                                     symbols.decimalSeparator, symbols.groupSeparator);
            break;
        case 'e':
            text = scientificText(floatArgument(argument, pattern), precision < 0 ? 15 : precision,
                                  symbols.decimalSeparator);
            break;
        case 'g':
            text = detail::generalText(floatArgument(argument, pattern), symbols.decimalSeparator);
            break;
        case 's':
            // The text is QVariant's own, so a double shows a point here whatever the symbols are.
            // The precision is a maximum length.
            text = argument.toString();
            if (precision >= 0)
                text.truncate(precision);
            break;
        default:
            patternError(pattern);
        }
        out.append(padded(text, width, leftAligned));
    }
    return out;
}

} // namespace ferolt::format
