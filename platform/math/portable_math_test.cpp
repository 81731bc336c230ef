/*
 * Measures the portable functions against the C library in units of representable doubles. Sweeps
 * over many arguments record the worst distance and compare it with a bound; further tests cover
 * special values, results that must be exact, the float functions of Mathf, and CanonicalNaN.
 * UlpDistance is the shared yardstick for doubles, while the float test counts its steps on the
 * raw bits.
 */
#include "platform/math/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/math/canonical_nan.h"
#include "platform/math/mathf.h"

namespace Platform::Math {
namespace {

// Distance in representable doubles; NaN against NaN is 0, NaN against a number is huge.
double UlpDistance(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0.0 : 1e300;
    // Needed for +0 against -0, which are equal but lie one step apart in the order below.
    if (a == b) return 0.0;
    // Doubles in the order of an unsigned integer: negatives flipped below the positives.
    auto ordered = [](double x) {
        const auto u = std::bit_cast<std::uint64_t>(x);
        // Flipping makes a negative of larger magnitude a smaller integer, and setting the top bit
        // puts the positives above: -0 becomes 0x7FFFFFFFFFFFFFFF and +0 becomes
        // 0x8000000000000000, so neighbours differ by 1 even across zero.
        return (u >> 63) != 0 ? ~u : u | (1ULL << 63);
    };
    const std::uint64_t ua = ordered(a);
    const std::uint64_t ub = ordered(b);
    // The smaller is taken from the larger because an unsigned difference would wrap around
    // instead of going negative.
    return static_cast<double>(ua > ub ? ua - ub : ub - ua);
}

// A spread of arguments from lo to hi, linear or logarithmic (both signs when logarithmic).
struct Range {
    // Must be above 0 for a logarithmic range, since Argument takes its logarithm.
    double Lo;
    double Hi;
    bool Logarithmic;
};

struct Case {
    const char* Name;
    double (*Own)(double);
    double (*Reference)(double);
    Range Arguments;
    double MaxUlps;
};

// The std functions are overloaded, so these wrappers give Case::Reference one plain double
// signature to point at.
double StdSin(double x) { return std::sin(x); }
double StdCos(double x) { return std::cos(x); }
double StdTan(double x) { return std::tan(x); }
double StdAsin(double x) { return std::asin(x); }
double StdAcos(double x) { return std::acos(x); }
double StdAtan(double x) { return std::atan(x); }
double StdExp(double x) { return std::exp(x); }
double StdLog(double x) { return std::log(x); }
double StdLog10(double x) { return std::log10(x); }

double Argument(const Range& r, int i, int count) {
    // Takes the middle of each of count equal steps, so the ends are never hit: with 100000 steps
    // u runs from 0.000005 to 0.999995.
    const double u = (i + 0.5) / count;
    if (!r.Logarithmic) return r.Lo + u * (r.Hi - r.Lo);
    // Even steps in the logarithm give each power of ten an equal share of the samples. Odd
    // indices are negated, so half of the logarithmic Log and Log10 samples are negative and check
    // that both sides return NaN.
    const double x = std::exp(std::log(r.Lo) + u * (std::log(r.Hi) - std::log(r.Lo)));
    return (i % 2) != 0 ? -x : x;
}

// The C library is within an ulp of the truth (log10 within two); the bound is that plus ours.
TEST(PortableMath, StaysWithinAFewUlpsOfTheCLibrary) {
    const Case cases[] = {
        {"Sin", Portable::Sin, StdSin, {-10.0, 10.0, false}, 1},
        {"Sin huge", Portable::Sin, StdSin, {1e-300, 1e300, true}, 1},
        {"Cos", Portable::Cos, StdCos, {-10.0, 10.0, false}, 1},
        {"Cos huge", Portable::Cos, StdCos, {1e-300, 1e300, true}, 1},
        {"Tan", Portable::Tan, StdTan, {-10.0, 10.0, false}, 2},
        {"Tan huge", Portable::Tan, StdTan, {1e-300, 1e300, true}, 2},
        {"Asin", Portable::Asin, StdAsin, {-1.0, 1.0, false}, 2},
        {"Acos", Portable::Acos, StdAcos, {-1.0, 1.0, false}, 2},
        {"Atan", Portable::Atan, StdAtan, {1e-300, 1e300, true}, 1},
        {"Exp", Portable::Exp, StdExp, {-745.0, 709.7, false}, 1},
        {"Exp near 0", Portable::Exp, StdExp, {1e-20, 1.0, true}, 1},
        {"Log", Portable::Log, StdLog, {1e-310, 1e308, true}, 1},
        {"Log near 1", Portable::Log, StdLog, {0.5, 2.0, false}, 1},
        {"Log10", Portable::Log10, StdLog10, {1e-310, 1e308, true}, 2},
    };
    constexpr int Count = 100000;
    for (const Case& c : cases) {
        double worst = 0.0;
        double at = 0.0;
        for (int i = 0; i < Count; ++i) {
            const double x = Argument(c.Arguments, i, Count);
            const double d = UlpDistance(c.Own(x), c.Reference(x));
            // The strict comparison keeps the first argument that reached the worst distance, for
            // the message below.
            if (d > worst) {
                worst = d;
                at = x;
            }
        }
        // Checked once after the sweep, so a bad function gives one failure naming its worst
        // argument rather than thousands.
        EXPECT_LE(worst, c.MaxUlps) << c.Name << " at " << std::hexfloat << at;
    }
}

TEST(PortableMath, TwoArgumentFunctionsStayWithinAFewUlps) {
    double worstAtan2 = 0.0;
    double worstPow = 0.0;
    for (int i = 0; i < 400; ++i) {
        for (int j = 0; j < 400; ++j) {
            // The small offsets keep y and x off zero: at index 200 they are 0.001 and -0.001. The
            // grid covers all four quadrants.
            const double y = (i - 200) * 0.0731 + 1e-3;
            const double x = (j - 200) * 0.0593 - 1e-3;
            worstAtan2 = std::fmax(worstAtan2, UlpDistance(Portable::Atan2(y, x), std::atan2(y, x)));
            // Bases run from e^-20 to e^19.9 and powers from about -7.1 to 7.1, so the results
            // stay within about e^143 and cannot overflow. Index 200 gives a base of 1 and a power
            // of 0.
            const double base = std::exp((i - 200) * 0.1);
            const double power = (j - 200) * 0.0357;
            worstPow = std::fmax(worstPow, UlpDistance(Portable::Pow(base, power), std::pow(base, power)));
        }
    }
    EXPECT_LE(worstAtan2, 1);
    EXPECT_LE(worstPow, 1);
    // Near 1 with huge powers the product y ln x must be carried beyond 53 bits.
    double worstNearOne = 0.0;
    for (int i = 0; i < 20000; ++i) {
        // The base differs from 1 by at most 1e-6 and the power stays within 7e8, so y ln x stays
        // near 700 at most, just under the overflow limit of about 709.8. Rounding a value that
        // size to one double could alone move the result by hundreds of ulps.
        const double base = 1.0 + (i - 10000) * 1e-10;
        const double power = 7e8 * std::sin(i * 1.0);
        worstNearOne = std::fmax(worstNearOne, UlpDistance(Portable::Pow(base, power), std::pow(base, power)));
    }
    EXPECT_LE(worstNearOne, 1);
}

TEST(PortableMath, SpecialValuesFollowTheCLibrary) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double specials[] = {0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 0.5, -0.5, 3.0, -3.0, inf, -inf, nan, 1e-310, 1e308};
    for (double x : specials) {
        // Same value and, for zeros and infinities, the same sign.
        auto same = [](double a, double b) {
            return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
        };
        // Decides only for infinities and NaN; finite arguments pass here and are left to the
        // sweeps.
        EXPECT_TRUE(same(Portable::Sin(x), std::sin(x)) || std::isfinite(x)) << "sin " << x;
        EXPECT_TRUE(same(Portable::Exp(x), std::exp(x)) || UlpDistance(Portable::Exp(x), std::exp(x)) <= 1) << "exp " << x;
        EXPECT_TRUE(same(Portable::Log(x), std::log(x)) || UlpDistance(Portable::Log(x), std::log(x)) <= 1) << "log " << x;
        EXPECT_TRUE(same(Portable::Atan(x), std::atan(x)) || UlpDistance(Portable::Atan(x), std::atan(x)) <= 1) << "atan " << x;
        // Runs the full square of pairs, so Pow meets negative bases with odd, even and fractional
        // powers, and Atan2 meets both infinities at once.
        for (double y : specials) {
            EXPECT_TRUE(same(Portable::Pow(x, y), std::pow(x, y)) || UlpDistance(Portable::Pow(x, y), std::pow(x, y)) <= 1)
                << "pow " << x << " " << y;
            EXPECT_TRUE(same(Portable::Atan2(y, x), std::atan2(y, x)) ||
                        UlpDistance(Portable::Atan2(y, x), std::atan2(y, x)) <= 1)
                << "atan2 " << y << " " << x;
        }
    }
}

TEST(PortableMath, ExactCasesStayExact) {
    EXPECT_EQ(Portable::Pow(2.0, 10.0), 1024.0);
    // The exponent is about -744.4, which must stay inside the underflow cutoffs of Pow and
    // ExpSum; a tighter cutoff would return 0 here.
    EXPECT_EQ(Portable::Pow(2.0, -1074.0), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(Portable::Pow(-2.0, 3.0), -8.0);
    EXPECT_EQ(Portable::Log(1.0), 0.0);
    // Equality can be asked because the logarithm is multiplied by 1 / ln 10 in double-double and
    // rounded only at the end.
    EXPECT_EQ(Portable::Log10(1000.0), 3.0);
    EXPECT_EQ(Portable::Exp(0.0), 1.0);
    EXPECT_EQ(Mathf::Pow(2.0F, 3.0F), 8.0F);
    EXPECT_EQ(Mathf::Sin(0.0F), 0.0F);
    EXPECT_EQ(Mathf::Cos(0.0F), 1.0F);
}

TEST(PortableMath, FloatFacadeRoundsToTheNearestFloatAlmostAlways) {
    int worst = 0;
    for (int i = -50000; i <= 50000; ++i) {
        const float x = static_cast<float>(i) * 0.0021F;
        auto ulps = [](float a, float b) {
            // The difference of raw bits counts float steps only when both values have the same
            // sign.
            return std::abs(std::bit_cast<std::int32_t>(a) - std::bit_cast<std::int32_t>(b));
        };
        worst = std::max({worst, ulps(Mathf::Tan(x), std::tan(x)), ulps(Mathf::Sin(x), std::sin(x)),
                          ulps(Mathf::Atan2(x, 0.7F), std::atan2(x, 0.7F))});
        // Outside [-1, 1] both functions have no real result, and the bits of a NaN say nothing
        // about distance.
        if (std::fabs(x) <= 1.0F) worst = std::max({worst, ulps(Mathf::Asin(x), std::asin(x)), ulps(Mathf::Acos(x), std::acos(x))});
    }
    EXPECT_LE(worst, 1);
}

TEST(CanonicalNaN, EveryNaNBecomesOnePatternAndNumbersStay) {
    // Both inputs have the sign bit and extra payload bits set, which must be gone afterwards. The
    // results are compared as bits because a NaN never equals itself, and -0 would equal +0.
    const float negativeNaN = std::bit_cast<float>(0xFFC00001U);
    const double negativeNaND = std::bit_cast<double>(0xFFF8000000000123ULL);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(CanonicalNaN(negativeNaN)), 0x7FC00000U);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(CanonicalNaN(negativeNaND)), 0x7FF8000000000000ULL);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(CanonicalNaN(-0.0F)), 0x80000000U);
    EXPECT_EQ(CanonicalNaN(1.5), 1.5);
}

}  // namespace
}  // namespace Platform::Math
