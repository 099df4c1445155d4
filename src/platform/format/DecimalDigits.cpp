/*
 * Formats doubles by way of their decimal digits. fromDouble() takes the digits and the exponent
 * once, and from then on rounding, splitting at the point and grouping work on strings, so no
 * binary arithmetic can shift a digit. Empty digits mean zero, and trailing zeros are stripped
 * after each step that may leave some. generalText() prints the digits as they are, while
 * fixedText() rounds them first.
 */
#include "DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ferolt::format::detail {

// 1234.5 is written as 1.23450000000000e+03 and becomes digits 12345 with exponent 4. NaN and
// infinity come back as zero, so the text functions test for them beforehand.
DecimalDigits DecimalDigits::fromDouble(double value)
{
    DecimalDigits d;
    d.negative = std::signbit(value) && value != 0.0;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    // "d.dddddddddddddde+XX", the digits printf's "%.14e" gives, without its cost: every number a
    // grid or an export shows comes through here.
    char buffer[64];
    // Precision 14 gives 15 digits in all, which fit into digits[16]. to_chars writes no
    // terminating null, so r.ptr is the only end mark.
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    char digits[16];
    int n = 0;
    const char *p = buffer;
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[n++] = *p;
    int exp10 = 0;
    // from_chars reads a minus sign but rejects a plus, which is therefore skipped.
    if (p != r.ptr)
        std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exp10);
    while (n > 0 && digits[n - 1] == '0')
        --n;
    d.digits = QString::fromLatin1(digits, n);
    // One more than printed, because the point moves in front of the first digit: 1.2345e3 is
    // 0.12345e4.
    d.exponent = exp10 + 1;
    return d;
}

void DecimalDigits::roundToDecimals(int decimals)
{
    if (digits.isEmpty())
        return;
    // The number of leading digits that survive. For 2.675 and two decimals it is 1 + 2 = 3, the
    // next digit 5 rounds up, and 267 becomes 268.
    const int keep = exponent + decimals;
    if (keep >= digits.size())
        return;
    // The first digit lies at least one place beyond the rounding digit, so the result is zero:
    // 0.001 to one decimal gives -1. At exactly 0 it can still round up, as 0.05 to 0.1.
    if (keep < 0) {
        digits.clear();
        return;
    }
    const bool up = digits.at(keep) >= QLatin1Char('5');
    digits.truncate(keep);
    if (up) {
        int i = digits.size() - 1;
        // Nines that carry would become trailing zeros, so they are dropped. If all go, as for
        // 9.99 to one decimal, a single 1 with the exponent raised to 2 remains, which is 10.
        while (i >= 0 && digits.at(i) == QLatin1Char('9')) {
            digits.chop(1);
            --i;
        }
        if (i < 0) {
            digits = QStringLiteral("1");
            ++exponent;
        } else {
            digits[i] = QChar(digits.at(i).unicode() + 1);
        }
    }
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
}

QString DecimalDigits::integerDigits() const
{
    if (digits.isEmpty() || exponent <= 0)
        return {};
    QString result = digits.left(exponent);
    // Puts back stripped zeros: digits 12 with exponent 4 give 1200.
    while (result.size() < exponent)
        result.append(QLatin1Char('0'));
    return result;
}

QString DecimalDigits::fractionDigits(int count) const
{
    QString fraction;
    if (!digits.isEmpty()) {
        // A negative exponent counts the zeros right after the point: 0.05 has digits 5 and
        // exponent -1, hence "05".
        if (exponent < 0)
            fraction = QString(-exponent, QLatin1Char('0')) + digits;
        else
            fraction = digits.mid(exponent);
    }
    // Cuts without rounding; fixedText() has rounded by then.
    if (fraction.size() > count)
        fraction.truncate(count);
    while (fraction.size() < count)
        fraction.append(QLatin1Char('0'));
    return fraction;
}

static QString groupDigits(const QString &digits, QChar groupSeparator)
{
    if (groupSeparator.isNull())
        return digits;
    QString result;
    for (int i = 0; i < digits.size(); ++i) {
        const int fromRight = digits.size() - 1 - i;
        result.append(digits.at(i));
        if (fromRight > 0 && fromRight % 3 == 0)
            result.append(groupSeparator);
    }
    return result;
}

QString generalText(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const DecimalDigits d = DecimalDigits::fromDouble(value);
    if (d.isZero())
        return QStringLiteral("0");
    QString result = d.negative ? QStringLiteral("-") : QString();
    // Plain notation covers 0.0001 up to just below 1E15; 0.00001 has exponent -4 and becomes
    // 1E-5.
    if (d.exponent > 15 || d.exponent < -3) {
        result.append(d.digits.at(0));
        if (d.digits.size() > 1)
            result.append(decimalSeparator).append(d.digits.mid(1));
        const int e = d.exponent - 1;
        result.append(QLatin1Char('E')).append(e < 0 ? QStringLiteral("-") : QString()).append(QString::number(std::abs(e)));
        return result;
    }
    const QString integer = d.integerDigits();
    result.append(integer.isEmpty() ? QStringLiteral("0") : integer);
    // Negative for whole numbers with stripped zeros, such as 1200 with 2 - 4, and then no
    // separator is written.
    const int fractionCount = d.digits.size() - d.exponent;
    if (fractionCount > 0)
        result.append(decimalSeparator).append(d.fractionDigits(fractionCount));
    return result;
}

QString fixedText(double value, int decimals, QChar decimalSeparator, QChar groupSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    DecimalDigits d = DecimalDigits::fromDouble(value);
    decimals = std::max(0, decimals);
    d.roundToDecimals(decimals);
    QString integer = d.integerDigits();
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    // Decided after rounding, so -0.001 with two decimals shows as 0.00 without a sign.
    QString result = (d.negative && !d.isZero()) ? QStringLiteral("-") : QString();
    result.append(groupDigits(integer, groupSeparator));
    if (decimals > 0)
        result.append(decimalSeparator).append(d.fractionDigits(decimals));
    return result;
}

} // namespace ferolt::format::detail
