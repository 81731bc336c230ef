/*
 * Pins the generator's exact sequences and the edges of its draws. Known states and seeds are
 * compared with fixed outputs, and ForceNextOutput then places a chosen output in front of a Range
 * or Value call so that the ends and the redraw zone are hit on purpose. Longer runs from fixed
 * seeds check spread and limits, and the last test replays the global generator.
 */
#include "platform/random/generator.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "platform/random/random.h"

namespace Platform::Random {
namespace {

TEST(Generator, MatchesTheXoshiro128StarStarReferenceOutputs) {
    Generator g;
    // The first output reads word 1: 2 * 5 = 10, rotated left by 7 is 1280, times 9 is 11520. The
    // update leaves that word at 2 ^ (3 ^ 1) = 0, hence the second output of 0.
    g.SetState({1, 2, 3, 4});
    const std::uint32_t expected[] = {11520U, 0U, 5927040U, 70819200U, 2031721883U, 1637235492U};
    for (std::uint32_t e : expected) EXPECT_EQ(g.NextUInt(), e);
}

TEST(Generator, SeedFillsTheStateFromSplitMix64) {
    Generator g(0);
    const Generator::State expected{0x7B1DCDAFU, 0xE220A839U, 0xA1B965F4U, 0x6E789E6AU};
    EXPECT_EQ(g.GetState(), expected);
    EXPECT_EQ(g.NextUInt(), 3737715805U);
    EXPECT_EQ(g.NextUInt(), 2584255861U);
}

TEST(Generator, SameSeedSameSequenceAndAllZeroStateIsReplaced) {
    Generator a(42);
    Generator b(42);
    Generator c(43);
    bool differs = false;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // Once a difference is found, || skips the draw from c, which is not used again.
        differs = differs || x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    Generator z;
    z.SetState({0, 0, 0, 0});
    EXPECT_EQ(z.GetState(), Generator(0).GetState());
}

TEST(Generator, IntegerRangeExcludesTheUpperEndAndMirrorsReversedBounds) {
    struct Case {
        int A;
        int B;
        std::uint32_t Output;
        int Expected;
    };
    const Case cases[] = {
        // Output 0 would fall in the redraw zone; 1 is the smallest output taken as it is.
        {0, 10, 1U, 0},
        {0, 10, 0xFFFFFFFFU, 9},
        {5, 6, 0xFFFFFFFFU, 5},
        {10, 0, 1U, 10},
        {10, 0, 0xFFFFFFFFU, 1},
        {-3, 3, 0x80000001U, 0},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0xFFFFFFFFU,
         std::numeric_limits<int>::max() - 1},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1U, std::numeric_limits<int>::min()},
    };
    // The result is the high word of output * width, added to A or subtracted from it. For width
    // 10, 0xFFFFFFFF gives 9, so 0..10 yields 9 and 10..0 yields 1. The full int span has width
    // 0xFFFFFFFF, which fits only as unsigned.
    for (const Case& c : cases) {
        Generator g;
        g.ForceNextOutput(c.Output);
        EXPECT_EQ(g.Range(c.A, c.B), c.Expected) << c.A << ".." << c.B << " " << c.Output;
    }
}

TEST(Generator, OutputsInTheBiasedZoneAreRedrawn) {
    Generator forced;
    forced.ForceNextOutput(0U);
    // Copies the state and steps past the rejected 0, so expected starts at the output the redraw
    // should use.
    Generator next = forced;
    next.NextUInt();
    Generator expected = next;
    EXPECT_EQ(forced.Range(0, 10), expected.Range(0, 10));
}

TEST(Generator, EqualIntegerBoundsConsumeNoOutput) {
    Generator a(7);
    Generator b(7);
    EXPECT_EQ(a.Range(4, 4), 4);
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

TEST(Generator, IntegerDrawsStayInRangeAndCoverItEvenly) {
    Generator g(1);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        const int v = g.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        ++counts[static_cast<std::size_t>(v + 1)];
    }
    // The seed is fixed, so the counts repeat from run to run; 500 is about six standard
    // deviations around the even share of 10000.
    for (int n : counts) EXPECT_NEAR(n, 10000, 500);
}

TEST(Generator, FloatDrawsReachBothEnds) {
    struct Case {
        float A;
        float B;
        std::uint32_t Output;
        float Expected;
    };
    const Case cases[] = {
        {0.0F, 100.0F, 0U, 0.0F},
        {0.0F, 100.0F, 0xFFFFFFFFU, 100.0F},
        {0.0F, 100.0F, 0xFFFFFF00U, 100.0F},
        {0.0F, 100.0F, 0xFFFFFEFFU, 100.0F * (1.0F - 1.0F / 16777215.0F)},
        {-5.0F, 5.0F, 0U, -5.0F},
        {-5.0F, 5.0F, 0xFFFFFFFFU, 5.0F},
        {3.0F, 1.0F, 0xFFFFFFFFU, 1.0F},
        {2.5F, 2.5F, 0x12345678U, 2.5F},
    };
    // Value drops the low 8 bits, so 0xFFFFFF00 already counts as 1, while 0xFFFFFEFF is one step
    // of 1/16777215 below it.
    for (const Case& c : cases) {
        Generator g;
        g.ForceNextOutput(c.Output);
        EXPECT_FLOAT_EQ(g.Range(c.A, c.B), c.Expected) << c.A << ".." << c.B << " " << c.Output;
    }
    Generator g;
    g.ForceNextOutput(0xFFFFFFFFU);
    EXPECT_EQ(g.Value(), 1.0F);
    g.ForceNextOutput(0x000000FFU);
    EXPECT_EQ(g.Value(), 0.0F);
}

TEST(Generator, FloatDrawsStayWithinTheClosedInterval) {
    Generator g(9);
    for (int i = 0; i < 10000; ++i) {
        const float v = g.Range(-0.3F, 0.7F);
        ASSERT_GE(v, -0.3F);
        ASSERT_LE(v, 0.7F);
    }
}

TEST(GlobalRandom, InitStateMakesTheGlobalSequenceRepeatable) {
    Random::InitState(123);
    const int a = Random::Range(0, 1000);
    const float b = Random::Range(0.0F, 1.0F);
    // The replay must draw in the same order, integer first, because both kinds advance one shared
    // state.
    Random::InitState(123);
    EXPECT_EQ(Random::Range(0, 1000), a);
    EXPECT_EQ(Random::Range(0.0F, 1.0F), b);
    EXPECT_EQ(&Random::Global(), &Random::Global());
}

}  // namespace
}  // namespace Platform::Random
