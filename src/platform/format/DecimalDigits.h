#pragma once

#include <QString>

namespace ferolt::format::detail {

// A finite value as decimal digits: |value| = 0.digits x 10^exponent, digits without leading or
// trailing zeros (empty for zero). Made from 15 significant digits, so binary noise such as
// 2.675 == 2.67499999... does not decide a rounding.
struct DecimalDigits
{
    QString digits;
    int exponent = 0;
    bool negative = false;

    static DecimalDigits fromDouble(double value);
    bool isZero() const { return digits.isEmpty(); }
    // Rounds half away from zero to the given number of decimals.
    void roundToDecimals(int decimals);
    // Digits before the point ("" when below 1).
    QString integerDigits() const;
    // The first count digits after the point, padded with zeros.
    QString fractionDigits(int count) const;
};

// The shortest exact form (15 significant digits), scientific for very large or small values.
QString generalText(double value, QChar decimalSeparator);
// Fixed notation with the given decimals, optionally grouped; sign included.
QString fixedText(double value, int decimals, QChar decimalSeparator, QChar groupSeparator = QChar());

} // namespace ferolt::format::detail
