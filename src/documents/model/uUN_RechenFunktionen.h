#pragma once

// The program's money rounding, the Swiss rounding of gross amounts and the count of decimal
// places of a value. Pure arithmetic: no allocation, no lookup (the Swiss rounding reads its one
// switch of the basic settings).

#include "platform/core/FeroltException.h"

#include <cstdint>

namespace ferolt::documents {

// An invalid floating-point operation: a value beyond the guarded range, an infinity or a NaN.
class EInvalidOp : public FeroltException
{
public:
    EInvalidOp();
    QString className() const override { return QStringLiteral("EInvalidOp"); }
};

// Rounds to a multiple of 10^Exponent, half away from zero, behind a guard of four further
// decimal places: -2 for amounts, minus the unit-price decimals for unit prices. Raises
// EInvalidOp when |Wert / 10^Exponent| reaches 922,337,203,685,477.5807 or Wert is not finite.
double KaufmaennischRunden(std::int32_t Exponent, double Wert);

// The gross profit of a sales line: its discounted net unit price less its purchase price, times
// the amount; a line without a purchase price has none (its turnover is no profit). The process
// information's margin in the database follows the same rule.
double PositionsRohertrag(double EinzelPreisRabattiertNetto, double EinkaufsPreis, double Menge);

// The value rounded to 0.05 (ties to even) while the Swiss rounding of the basic settings is
// on, else the value unchanged. Raises EInvalidOp when |Wert| x 20 leaves the 64-bit range.
double SchweizerRundungAnwenden(double Wert);

// Decimal places of a positive value as the general 15-digit text with the decimal separator
// writes it; 0 for values that are zero or negative.
std::int16_t AnzahlNachkommastellen(double Wert);

namespace detail {
// The value times a multiplier, rounded to the nearest integer with ties to even, on the exact
// product: false when the value is not finite or the result leaves the signed 64-bit range.
// The exact form works on the binary mantissa in integers; the fast one, in plain double
// arithmetic with the product's exact error, serves products below 2^51 (false beyond).
bool scaledNearestEvenExact(double v, std::uint64_t multiplier, std::int64_t &out);
bool scaledNearestEvenFast(double v, double multiplier, std::int64_t &out);
// v x 10^decimalShift for any shift, on the exact decimal expansion of v, rounded to the nearest
// integer with halves away from zero (the money rounding's guard places need no other tie rule);
// false when v is not finite or the result leaves the signed 64-bit range.
bool scaledNearestByPow10(double v, std::int64_t decimalShift, std::int64_t &out);
} // namespace detail

} // namespace ferolt::documents
