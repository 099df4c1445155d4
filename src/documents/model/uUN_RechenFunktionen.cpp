#include "uUN_RechenFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "platform/format/NumberFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

namespace ferolt::documents {

EInvalidOp::EInvalidOp() : FeroltException(QStringLiteral("Ungültige Gleitkommaoperation"), Deferred{})
{
    record();
}

namespace {

using u128 = unsigned __int128;
constexpr std::uint64_t Int64Max = std::uint64_t(std::numeric_limits<std::int64_t>::max());
constexpr std::int64_t Guard = 10000; // four guard places
constexpr int GuardPlaces = 4;

constexpr std::uint64_t Pow10[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull, 1000000000ull,
    10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull, 100000000000000ull,
    1000000000000000ull, 10000000000000000ull, 100000000000000000ull, 1000000000000000000ull,
    10000000000000000000ull};
// The doubles nearest 10^k and 10^-k.
constexpr double Pow10Double[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double Pow10NegDouble[23] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                       1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                       1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

double factorOf(std::int32_t exponent)
{
    // As an unsigned number a negative exponent lies far beyond the table of the positive ones,
    // and its negation beyond the table of the negative ones for a positive exponent.
    const std::uint64_t up = std::uint64_t(exponent);
    if (up < std::size(Pow10Double))
        return Pow10Double[up];
    if (-up < std::size(Pow10NegDouble))
        return Pow10NegDouble[-up];
    return std::pow(10.0, double(exponent));
}

} // namespace

namespace detail {

bool scaledNearestEvenExact(double v, std::uint64_t multiplier, std::int64_t &out)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const int biased = int((bits >> 52) & 0x7ff);
    if (biased == 0x7ff)
        return false;
    // |v| = mantissa x 2^shift. Zero and the subnormals, read with the leading bit of the normal
    // numbers, stay below 2^-1022 as they are: times any multiplier of 64 bits both round to 0.
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) + (std::uint64_t(1) << 52);
    const int shift = biased - 1075;
    const u128 product = u128(mantissa) * multiplier; // below 2^117
    u128 q;
    if (shift >= 0) {
        // A whole number: the product shifted left, where it stays within 63 bits.
        if (product > (Int64Max >> std::min(shift, 63)))
            return false;
        q = product << shift;
    } else {
        // Shifted right by 127 places or more, a product below 2^117 rounds to 0 alike.
        const int s = std::min(-shift, 127);
        const u128 unit = u128(1) << s;
        const u128 remainder = product & (unit - 1);
        const u128 half = unit >> 1;
        q = product >> s;
        if (remainder > half || (remainder == half && (q & 1)))
            ++q;
        if (q > Int64Max)
            return false;
    }
    out = std::signbit(v) ? -std::int64_t(q) : std::int64_t(q);
    return true;
}

// Splits a double into two halves of 26 significant bits, for an exact product.
static void split(double a, double &hi, double &lo)
{
    const double c = 134217729.0 * a; // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

bool scaledNearestEvenFast(double v, double multiplier, std::int64_t &out)
{
    const double p = v * multiplier;
    if (!(std::fabs(p) < 0x1p51))
        return false;
    // The rounding error of the product, exactly (Dekker; this file is built without contraction).
    double vh, vl, mh, ml;
    split(v, vh, vl);
    split(multiplier, mh, ml);
    const double error = ((vh * mh - p) + vh * ml + vl * mh) + vl * ml;
    // Nearest integer, ties to even: below 2^52 adding 2^52 leaves no fraction.
    const double big = std::copysign(0x1p52, p);
    const double r = (p + big) - big;
    const double d = p - r;
    // A product that fell on a half: the exact value lies on the side of the error.
    out = std::int64_t(r) + std::int64_t(d == 0.5 && error > 0) - std::int64_t(d == -0.5 && error < 0);
    return true;
}

bool scaledNearestByPow10(double v, std::int64_t decimalShift, std::int64_t &out)
{
    if (!std::isfinite(v))
        return false;
    if (v == 0) {
        out = 0;
        return true;
    }
    // Every double has an exact decimal expansion of at most 767 significant digits: with the
    // point and the exponent the text takes at most 777 characters and stays 0-terminated.
    char text[800] = {};
    std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific, 770);
    text[1] = text[0]; // d.ddd...e-x: the digits run from text + 1 to the 'e'
    const char *const digits = text + 1;
    // |v| x 10^shift = 0.digits x 10^integerDigits
    const std::int64_t integerDigits = std::atoi(std::strchr(digits, 'e') + 1) + decimalShift + 1;
    if (integerDigits > 19)
        return false;
    std::uint64_t q = 0;
    for (std::int64_t i = 0; i < integerDigits; ++i)
        q = q * 10 + std::uint64_t(digits[i] - '0');
    if (integerDigits >= 0 && digits[integerDigits] >= '5')
        ++q;
    if (q >> 63) // beyond the signed range
        return false;
    out = std::signbit(v) ? -std::int64_t(q) : std::int64_t(q);
    return true;
}

} // namespace detail

namespace {

// v x multiplier to the nearest integer, ties to even: in plain double arithmetic where the
// product allows, else on the binary mantissa.
bool scaledNearestEven(double v, std::uint64_t multiplier, std::int64_t &out)
{
    return detail::scaledNearestEvenFast(v, double(multiplier), out) || detail::scaledNearestEvenExact(v, multiplier, out);
}

bool schweizerRundungAktiviert()
{
    const TGlobal *g = Global();
    const TGrundEinstellungen *ge = g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
    return ge && ge->SchweizerRundungAktiviert;
}

} // namespace

double PositionsRohertrag(double EinzelPreisRabattiertNetto, double EinkaufsPreis, double Menge)
{
    return EinkaufsPreis > 0 ? (EinzelPreisRabattiertNetto - EinkaufsPreis) * Menge : 0;
}

double KaufmaennischRunden(std::int32_t Exponent, double Wert)
{
    // The value in units of the rounding place with four guard places, as an integer g. How a
    // tie of g goes never reaches the result: ties to even and halves up part only at a tie above
    // an even m, and m and m + 1 fall on different sides of a half step only where m + 1 ends in
    // 5000, that is for an odd m.
    const std::int64_t shift = std::int64_t(GuardPlaces) - Exponent;
    std::int64_t g{};
    const bool ok = std::uint64_t(shift) < std::size(Pow10) ? scaledNearestEven(Wert, Pow10[shift], g)
                                                            : detail::scaledNearestByPow10(Wert, shift, g);
    if (!ok)
        throw EInvalidOp();
    // Half away from zero: the half step by the sign of the value, where it stays within 64 bits.
    if (__builtin_add_overflow(g, std::signbit(Wert) ? -Guard / 2 : Guard / 2, &g))
        throw EInvalidOp();
    const double factor = factorOf(Exponent);
    if (!std::isfinite(factor))
        throw EInvalidOp();
    // The product with the double factor, as the rest of the program compares amounts with it.
    return double(g / Guard) * factor;
}

double SchweizerRundungAnwenden(double Wert)
{
    if (!schweizerRundungAktiviert())
        return Wert;
    std::int64_t g{};
    if (!scaledNearestEven(Wert, 20, g))
        throw EInvalidOp();
    return double(g) / 20.0;
}

std::int16_t AnzahlNachkommastellen(double Wert)
{
    // Zero, NaN and the infinities have no separator in the text; negative values count none.
    if (std::signbit(Wert))
        return 0;
    const QString text = ferolt::format::formatFloat(QString(), Wert);
    return std::int16_t(text.section(ferolt::format::numberSymbols().decimalSeparator, 1).size());
}

} // namespace ferolt::documents
