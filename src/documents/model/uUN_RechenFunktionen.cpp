#include "uUN_RechenFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "platform/format/NumberFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace ferolt::documents {

EInvalidOp::EInvalidOp() : FeroltException(QStringLiteral("Ungültige Gleitkommaoperation"), Deferred{})
{
    record();
}

namespace {

using u128 = unsigned __int128;
constexpr std::uint64_t Int64Max = std::uint64_t(std::numeric_limits<std::int64_t>::max());
constexpr std::int32_t Guard = 10000; // four guard places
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
    if (exponent >= 0 && exponent <= 22)
        return Pow10Double[exponent];
    if (exponent < 0 && exponent >= -22)
        return Pow10NegDouble[-exponent];
    return std::pow(10.0, double(exponent));
}

} // namespace

namespace detail {

bool scaledNearestEvenExact(double v, std::uint64_t multiplier, std::int64_t &out)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const bool negative = bits >> 63;
    const int biased = int((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0x7ff)
        return false;
    int shift; // |v| = mantissa x 2^shift
    if (biased == 0) {
        shift = -1074;
    } else {
        mantissa |= std::uint64_t(1) << 52;
        shift = biased - 1075;
    }
    const u128 product = u128(mantissa) * multiplier; // below 2^117
    u128 q = 0;
    if (product == 0) {
        q = 0;
    } else if (shift >= 0) {
        if (shift >= 63 || (product >> (63 - shift)) != 0)
            return false;
        q = product << shift;
    } else if (-shift < 120) {
        const int s = -shift;
        q = product >> s;
        const u128 remainder = product & ((u128(1) << s) - 1);
        const u128 half = u128(1) << (s - 1);
        if (remainder > half || (remainder == half && (q & 1)))
            ++q;
    }
    if (q > Int64Max)
        return false;
    out = negative ? -std::int64_t(q) : std::int64_t(q);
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

} // namespace detail

namespace {

// The same for v x 10^decimalShift with any shift, on the exact decimal expansion of v.
bool scaledNearestEvenByPow10(double v, int decimalShift, std::int64_t &out)
{
    if (!std::isfinite(v))
        return false;
    if (v == 0) {
        out = 0;
        return true;
    }
    // Every double has an exact decimal expansion of at most 767 significant digits.
    char text[800];
    const auto r = std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific, 770);
    if (r.ec != std::errc())
        return false;
    const std::string_view all(text, std::size_t(r.ptr - text));
    const std::size_t e = all.find('e');
    int decimalExponent = 0;
    std::from_chars(all.data() + e + 1 + (all[e + 1] == '+'), all.data() + all.size(), decimalExponent);
    char digits[780];
    std::size_t count = 0;
    for (std::size_t i = 0; i < e; ++i)
        if (all[i] != '.')
            digits[count++] = all[i];
    // v x 10^shift = 0.digits x 10^integerDigits
    const long integerDigits = long(decimalExponent) + decimalShift + 1;
    if (integerDigits > 19)
        return false;
    std::uint64_t q = 0;
    long next = 0; // index of the first fraction digit
    if (integerDigits > 0) {
        for (long i = 0; i < integerDigits; ++i)
            q = q * 10 + std::uint64_t(digits[i] - '0');
        next = integerDigits;
    }
    if (integerDigits >= 0) {
        const char first = digits[next];
        bool rest = false;
        for (std::size_t i = std::size_t(next) + 1; i < count && !rest; ++i)
            rest = digits[i] != '0';
        if (first > '5' || (first == '5' && (rest || (q & 1))))
            ++q;
    }
    if (q > Int64Max)
        return false;
    out = v < 0 ? -std::int64_t(q) : std::int64_t(q);
    return true;
}

bool schweizerRundungAktiviert()
{
    const TGlobal *g = Global();
    const TGrundEinstellungen *ge = g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
    return ge && ge->SchweizerRundungAktiviert;
}

} // namespace

double KaufmaennischRunden(std::int32_t Exponent, double Wert)
{
    // The value in units of the rounding place with four guard places, as an integer g.
    const std::int64_t shift = std::int64_t(GuardPlaces) - Exponent;
    std::int64_t g = 0;
    if (shift >= 0 && shift <= 22 && detail::scaledNearestEvenFast(Wert, Pow10Double[shift], g)) {
        // The half step by the sign of the value passed in; g is far from the 64-bit limits.
        g += std::int64_t(Wert > 0) * (Guard / 2) - std::int64_t(Wert < 0) * (Guard / 2);
        return double(g / Guard) * factorOf(Exponent);
    }
    const bool ok = (shift >= 0 && shift <= 19)
                        ? detail::scaledNearestEvenExact(Wert, Pow10[shift], g)
                        : scaledNearestEvenByPow10(Wert, int(std::clamp<std::int64_t>(shift, -400, 400)), g);
    if (!ok)
        throw EInvalidOp();
    if (Wert > 0) {
        if (g > std::numeric_limits<std::int64_t>::max() - Guard / 2)
            throw EInvalidOp();
        g += Guard / 2;
    } else if (Wert < 0) {
        if (g < std::numeric_limits<std::int64_t>::min() + Guard / 2)
            throw EInvalidOp();
        g -= Guard / 2;
    }
    const std::int64_t n = g / Guard;
    const double factor = factorOf(Exponent);
    if (!std::isfinite(factor))
        throw EInvalidOp();
    // The product with the double factor, as the rest of the program compares amounts with it.
    return double(n) * factor;
}

double SchweizerRundungAnwenden(double Wert)
{
    if (!schweizerRundungAktiviert())
        return Wert;
    std::int64_t g = 0;
    if (!detail::scaledNearestEvenFast(Wert, 20.0, g) && !detail::scaledNearestEvenExact(Wert, 20, g))
        throw EInvalidOp();
    return double(g) / 20.0;
}

std::int16_t AnzahlNachkommastellen(double Wert)
{
    if (!(Wert > 0))
        return 0;
    const QString text = ferolt::format::formatFloat(QString(), Wert);
    const qsizetype separator = text.indexOf(ferolt::format::numberSymbols().decimalSeparator);
    return separator < 0 ? 0 : std::int16_t(text.size() - separator - 1);
}

} // namespace ferolt::documents
