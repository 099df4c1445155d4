#include "documents/model/uUN_RechenFunktionen.h"

#include "CompanyInstallation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iterator>
#include <random>
#include <limits>

using namespace ferolt::documents;

namespace {

struct RoundingCase
{
    int exponent;
    double value;
    double expected;
};

TEST(KaufmaennischRunden, HalfAwayFromZeroBehindFourGuardPlaces)
{
    const RoundingCase cases[] = {
        // Decimal halves stored just below the half count as the half.
        {-2, 1.005, 1.01}, {-2, 2.675, 2.68}, {-2, -1.005, -1.01}, {-2, -2.675, -2.68},
        {-2, 0.995, 1.00}, {-2, 0.994999, 0.99},
        // The guard: within 0.00005 below a half is the half, further below is not.
        {-2, 1.0049995, 1.01}, {-2, 1.00499949, 1.00},
        {-2, 0.125, 0.13}, {-2, -0.125, -0.13}, {-2, 0.00005, 0.00}, {-2, 0.0, 0.0},
        // Never to even.
        {0, 0.5, 1}, {0, 1.5, 2}, {0, 2.5, 3}, {0, -0.5, -1}, {0, -2.5, -3},
        {2, 149.99, 100}, {2, 150, 200},
        {-3, 2.0005, 2.001}, {-4, 1.00005, 1.0001},
        // Products of the cent factor that are no exact decimal.
        {-2, 1.15 * 3, 3.45}, {-2, 0.1 + 0.2, 0.30},
        // Places far from the usual ones take the exact decimal expansion as well.
        {6, 2500000, 3000000}, {6, -2499000, -2000000}, {6, -2499999.9, -3000000}, {-17, 1.5e-17, 2e-17}, {-20, 0.0, 0.0},
        // Just beyond the tabled powers of ten on both sides.
        {23, 1.7e23, 2e23}, {-23, 1.7e-23, 2e-23}, {22, 1.7e22, 2e22}, {-22, 1.7e-22, 2e-22},
        // Values of 2^52 and more carry no fraction: their scaling is exact whole numbers.
        {3, 5e15, 5e15}, {4, 1e16, 1e16}, {3, 5000000000000500.0, 5000000000001000.0},
    };
    for (const RoundingCase &c : cases)
        EXPECT_DOUBLE_EQ(KaufmaennischRunden(c.exponent, c.value), c.expected)
            << "exponent " << c.exponent << " value " << c.value;
}

TEST(KaufmaennischRunden, ResultIsTheProductWithTheDoubleFactor)
{
    // Not 1234567.9 itself but n x 0.01 in double arithmetic, as the amounts compared with it are.
    EXPECT_EQ(KaufmaennischRunden(-2, 1234567.895), 123456790.0 * 0.01);
    EXPECT_EQ(KaufmaennischRunden(-2, 1.005), 101.0 * 0.01);
    EXPECT_FALSE(std::signbit(KaufmaennischRunden(-2, -0.001)));
}

TEST(KaufmaennischRunden, EveryPlaceFromTenToTheMinus22To22KeepsItsOwnFactor)
{
    // Three units of the place round to themselves: the result is 3 x 10^place, whatever the path.
    for (int e = -22; e <= 22; ++e)
        EXPECT_DOUBLE_EQ(KaufmaennischRunden(e, 3 * std::pow(10.0, e)), 3 * std::pow(10.0, e)) << "place " << e;
    // Nineteen whole digits after the scaling still fit.
    EXPECT_DOUBLE_EQ(KaufmaennischRunden(5, 5e19), 5e19);
}

TEST(KaufmaennischRunden, BeyondTheGuardedRangeRaises)
{
    // Within half a unit of the 64-bit limit the half step would overflow.
    EXPECT_THROW(KaufmaennischRunden(4, 9223372036854771712.0), EInvalidOp);
    EXPECT_THROW(KaufmaennischRunden(4, -9223372036854771712.0), EInvalidOp);
    EXPECT_THROW(KaufmaennischRunden(-2, 1e13), EInvalidOp);
    EXPECT_THROW(KaufmaennischRunden(-2, -1e13), EInvalidOp);
    EXPECT_THROW(KaufmaennischRunden(0, std::numeric_limits<double>::infinity()), EInvalidOp);
    EXPECT_THROW(KaufmaennischRunden(-2, std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(KaufmaennischRunden(-30, 1.0), EInvalidOp);
    // Just inside the range for cents.
    EXPECT_DOUBLE_EQ(KaufmaennischRunden(-2, 9.2e12), 9.2e12);
    try {
        KaufmaennischRunden(-2, 1e13);
    } catch (const EInvalidOp &e) {
        EXPECT_EQ(e.className(), QStringLiteral("EInvalidOp"));
        EXPECT_EQ(e.message(), QStringLiteral("Ungültige Gleitkommaoperation"));
    }
}

class SwissRounding : public ::testing::Test
{
protected:
    SwissRounding() : inst({{0, QStringLiteral("Demodaten")}})
    {
        ferolt::configuration::installConfiguration(inst.global());
    }
    void setSwitch(bool on) { inst.global().glKonfiguration->GrundEinstellungen()->SchweizerRundungAktiviert = on; }

    testsupport::CompanyInstallation inst;
};

TEST_F(SwissRounding, NearestFiveCentsWhileSwitchedOn)
{
    setSwitch(true);
    const std::pair<double, double> cases[] = {
        {10.02, 10.00}, {10.03, 10.05}, {10.07, 10.05}, {10.08, 10.10},
        {1.12, 1.10}, {1.13, 1.15}, {1.17, 1.15}, {1.18, 1.20}, {-1.13, -1.15},
        // Ties go to even twentieths.
        {0.125, 0.10}, {0.375, 0.40}, {0.625, 0.60}, {0.875, 0.90},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_DOUBLE_EQ(SchweizerRundungAnwenden(value), expected) << value;
    EXPECT_THROW(SchweizerRundungAnwenden(1e18), EInvalidOp);
}

TEST_F(SwissRounding, LargeAmountsKeepTheirTwentieths)
{
    // Twenty times these lies beyond 2^51, past the plain double product.
    setSwitch(true);
    const std::pair<double, double> cases[] = {
        {123456789012345.03125, 123456789012345.05}, // 0.625 twentieths up
        {123456789012345.125, 123456789012345.10},   // 2.5 twentieths, to even
        {123456789012345.375, 123456789012345.40},   // 7.5 twentieths, to even
        {-123456789012345.125, -123456789012345.10}, {123456789012345.0, 123456789012345.0},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(SchweizerRundungAnwenden(value), expected) << std::setprecision(17) << value;
    EXPECT_THROW(SchweizerRundungAnwenden(-1e18), EInvalidOp);
    EXPECT_THROW(SchweizerRundungAnwenden(std::numeric_limits<double>::infinity()), EInvalidOp);
    EXPECT_THROW(SchweizerRundungAnwenden(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

TEST_F(SwissRounding, SwitchIsReadAtEveryCall)
{
    setSwitch(false);
    EXPECT_EQ(SchweizerRundungAnwenden(1.13), 1.13);
    setSwitch(true);
    EXPECT_DOUBLE_EQ(SchweizerRundungAnwenden(1.13), 1.15);
    setSwitch(false);
    EXPECT_EQ(SchweizerRundungAnwenden(0.125), 0.125);
    // Without a configuration nothing is rounded.
    inst.global().glKonfiguration.reset();
    EXPECT_EQ(SchweizerRundungAnwenden(1.13), 1.13);
}

TEST(AnzahlNachkommastellen, PlacesOfTheFifteenDigitText)
{
    const std::pair<double, int> cases[] = {
        {-3.25, 0}, {0, 0}, {100, 0}, {12.5, 1}, {12.50, 1}, {12.345, 3}, {0.0015, 4}, {0.1 + 0.2, 1},
        {1.0 / 3.0, 15}, {std::numeric_limits<double>::quiet_NaN(), 0}, {-0.0, 0},
        {std::numeric_limits<double>::infinity(), 0}, {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto &[value, places] : cases)
        EXPECT_EQ(AnzahlNachkommastellen(value), places) << value;
}

} // namespace

namespace {

// The fast scaling must give what the exact one gives, above all on and next to halves.
TEST(KaufmaennischRunden, FastScalingAgreesWithTheExactOne)
{
    std::mt19937_64 random(121);
    std::uniform_int_distribution<long long> whole(-4'000'000'000'000LL, 4'000'000'000'000LL);
    // Up to 10^11 the powers split into 26 bits without a low half; the larger ones have one.
    const std::uint64_t multipliers[] = {1,  10, 100, 10000, 1000000, 10000000, 100000000, 20, 1000000000000ull,
                                         1000000000000000ull, 10000000000000000000ull};
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t m = multipliers[i % std::size(multipliers)];
        // Values whose product with m lies on or right beside a half.
        const double base = (double(whole(random) % 2'000'000'000LL) + 0.5) / double(m);
        for (double v : {base, std::nextafter(base, 1e300), std::nextafter(base, -1e300), double(whole(random)) / 1e6}) {
            std::int64_t fast = 0, exact = 0;
            const bool exactOk = ferolt::documents::detail::scaledNearestEvenExact(v, m, exact);
            if (ferolt::documents::detail::scaledNearestEvenFast(v, double(m), fast)) {
                ASSERT_TRUE(exactOk);
                ASSERT_EQ(fast, exact) << std::setprecision(17) << v << " x " << m;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 700000);
}

// Guard places on or next to a half for large values and for places beyond the plain scaling.
TEST(KaufmaennischRunden, GuardHalvesOfLargeValuesAndFarPlaces)
{
    const RoundingCase cases[] = {
        // 49995 to the place 10^5: 4999.5 in the guard places counts as the half.
        {5, 49995, 100000}, {5, -49995, -100000}, {5, 49994.9, 0}, {6, 2499950, 3000000}, {6, 2450000, 2000000},
        // Beyond 2^52 the value is a whole number of guard units.
        {4, 4503599627374999, 4503599627370000}, {4, 4503599627375001, 4503599627380000},
        {4, -4503599627375001, -4503599627380000}, {4, 0x1p62, 4611686018427390000.0},
        // 10^22 times the double next to 4.9995e-19 is 4999.5 and a little more or less.
        {-18, std::nextafter(4.9995e-19, 1.0), 1e-18}, {-18, 4.9995e-19, 0}, {-18, std::nextafter(-4.9995e-19, -1.0), -1e-18},
    };
    for (const RoundingCase &c : cases)
        EXPECT_DOUBLE_EQ(KaufmaennischRunden(c.exponent, c.value), c.expected)
            << "exponent " << c.exponent << " value " << std::setprecision(17) << c.value;
}

TEST(KaufmaennischRunden, TwoToThe63AndMoreRaiseAtEveryPlaceUpToFour)
{
    // At places up to 10^4 the value is scaled by 10^0 or more: from 2^63 on it leaves the range.
    for (int place : {4, 0, -2, -8, -15, -16, -30})
        for (int power : {63, 64, 65, 100, 115, 116, 117, 127, 128, 129, 200, 500, 1000, 1023}) {
            EXPECT_THROW(KaufmaennischRunden(place, std::ldexp(1.0, power)), EInvalidOp) << place << " 2^" << power;
            EXPECT_THROW(KaufmaennischRunden(place, -std::ldexp(1.0, power)), EInvalidOp) << place << " -2^" << power;
        }
    EXPECT_THROW(KaufmaennischRunden(-2, std::numeric_limits<double>::max()), EInvalidOp);
    // Twenty whole digits after the scaling are too many.
    EXPECT_THROW(KaufmaennischRunden(5, 2e20), EInvalidOp);
    EXPECT_THROW(KaufmaennischRunden(5, -2e20), EInvalidOp);
    EXPECT_THROW(KaufmaennischRunden(5, 1e20), EInvalidOp);
    // Not finite, at places of every kind of scaling.
    for (int place : {-20, -2, 6}) {
        EXPECT_THROW(KaufmaennischRunden(place, std::numeric_limits<double>::infinity()), EInvalidOp) << place;
        EXPECT_THROW(KaufmaennischRunden(place, -std::numeric_limits<double>::infinity()), EInvalidOp) << place;
        EXPECT_THROW(KaufmaennischRunden(place, std::numeric_limits<double>::quiet_NaN()), EInvalidOp) << place;
    }
}

TEST(KaufmaennischRunden, TheRaiseIsRecorded)
{
    QStringList recorded;
    FeroltException::setRecorder([&](const FeroltException &e) { recorded << e.className(); });
    EXPECT_THROW(KaufmaennischRunden(-2, 1e13), EInvalidOp);
    FeroltException::setRecorder({});
    EXPECT_EQ(recorded, QStringList{QStringLiteral("EInvalidOp")});
}

struct ScalingCase
{
    double value;
    std::uint64_t multiplier;
    bool ok;
    std::int64_t expected;
};

TEST(KaufmaennischRunden, ExactScalingAtItsLimits)
{
    const double inf = std::numeric_limits<double>::infinity();
    const ScalingCase cases[] = {
        {0.0, 1, true, 0}, {-0.0, 10000000000000000000ull, true, 0},
        {std::numeric_limits<double>::denorm_min(), 10000000000000000000ull, true, 0}, {1e-300, 10, true, 0},
        {0x1p-60, 10000000000000000000ull, true, 9}, // 8.67...
        {0.5, 1, true, 0}, {1.5, 1, true, 2}, {2.5, 1, true, 2}, {-2.5, 1, true, -2},
        {4503599627370497.0, 1, true, 4503599627370497}, {-4503599627370497.0, 1, true, -4503599627370497},
        {9223372036854774784.0, 1, true, 9223372036854774784}, {-9223372036854774784.0, 1, true, -9223372036854774784},
        {1.0, 9223372036854775807ull, true, 9223372036854775807}, {2.0, 9223372036854775807ull, false, 0},
        {0x1p63, 1, false, 0}, {0x1p116, 1000000000000ull, false, 0}, {inf, 1, false, 0}, {-inf, 20, false, 0},
        {std::numeric_limits<double>::quiet_NaN(), 1, false, 0},
    };
    for (const ScalingCase &c : cases) {
        std::int64_t out = 0;
        ASSERT_EQ(ferolt::documents::detail::scaledNearestEvenExact(c.value, c.multiplier, out), c.ok)
            << std::setprecision(17) << c.value << " x " << c.multiplier;
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << std::setprecision(17) << c.value << " x " << c.multiplier;
        }
    }
}

struct DecimalCase
{
    double value;
    std::int64_t shift;
    bool ok;
    std::int64_t expected;
};

TEST(KaufmaennischRunden, DecimalScalingAtItsLimits)
{
    const double inf = std::numeric_limits<double>::infinity();
    const DecimalCase cases[] = {
        {0.0, 30, true, 0}, {-0.0, -30, true, 0}, {0.6, 0, true, 1}, {0.5, 0, true, 1}, {-0.5, 0, true, -1},
        {0.4, 0, true, 0}, {0.06, 0, true, 0}, {12345.0, -1, true, 1235}, {1.5e-17, 17, true, 2},
        {1e300, -290, true, 10000000000}, {1e-300, 310, true, 10000000000},
        {std::numeric_limits<double>::max(), -300, true, 179769313},
        {5e18, 0, true, 5000000000000000000}, {-5e18, 0, true, -5000000000000000000}, {9.3e18, 0, false, 0},
        {1e19, 0, false, 0}, {2e19, 0, false, 0}, {std::numeric_limits<double>::denorm_min(), 400, false, 0},
        {inf, 0, false, 0}, {-inf, -10, false, 0}, {std::numeric_limits<double>::quiet_NaN(), 0, false, 0},
    };
    for (const DecimalCase &c : cases) {
        std::int64_t out = 0;
        ASSERT_EQ(ferolt::documents::detail::scaledNearestByPow10(c.value, c.shift, out), c.ok)
            << std::setprecision(17) << c.value << " x 10^" << c.shift;
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << std::setprecision(17) << c.value << " x 10^" << c.shift;
        }
    }
}

} // namespace
