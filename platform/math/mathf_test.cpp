/*
 * Pins the float rules of Mathf with exact expected values: ties, saturation, clamped factors and
 * wrapping. Most cases sit on or beside a boundary, where a changed comparison or rounding step
 * would show first.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <limits>

namespace Platform::Math {
namespace {

TEST(Mathf, RoundToIntSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float Value;
        int Expected;
    };
    // 2.4999 and 2.5001 lie on either side of a tie, showing that only exact halves go to the even
    // neighbour. The ties rely on the default rounding mode, which std::nearbyint follows.
    const Case cases[] = {{0.5F, 0}, {1.5F, 2}, {2.5F, 2}, {3.5F, 4}, {-0.5F, 0}, {-1.5F, -2},
                          {-2.5F, -2}, {2.4999F, 2}, {2.5001F, 3}, {-2.5001F, -3}, {7.0F, 7}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.Value), c.Expected) << c.Value;
    EXPECT_EQ(Mathf::Round(2.5F), 2.0F);
    EXPECT_EQ(Mathf::Round(-3.5F), -4.0F);
}

TEST(Mathf, FloorAndCeilToIntGoTowardTheirInfinity) {
    struct Case {
        float Value;
        int Floor;
        int Ceil;
    };
    // The ceiling of -0.1 is negative zero, which converts to plain 0.
    const Case cases[] = {{1.5F, 1, 2}, {-1.5F, -2, -1}, {2.0F, 2, 2}, {-0.1F, -1, 0}, {0.0F, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.Value), c.Floor) << c.Value;
        EXPECT_EQ(Mathf::CeilToInt(c.Value), c.Ceil) << c.Value;
    }
}

TEST(Mathf, FloatToIntSaturatesAndMapsNanToZero) {
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    EXPECT_EQ(Mathf::RoundToInt(1e10F), max);
    EXPECT_EQ(Mathf::FloorToInt(-1e10F), min);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), max);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // This float is exactly the smallest int, so the limit itself survives the saturation check.
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.0F), min);
}

TEST(Mathf, LerpClampsItsFactorAndLerpUnclampedDoesNot) {
    EXPECT_EQ(Mathf::Lerp(2.0F, 4.0F, 0.5F), 3.0F);
    EXPECT_EQ(Mathf::Lerp(2.0F, 4.0F, -1.0F), 2.0F);
    EXPECT_EQ(Mathf::Lerp(2.0F, 4.0F, 2.0F), 4.0F);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0F, 4.0F, 2.0F), 6.0F);
    // 5 lies at 1.5 between 2 and 4, clamped to 1; the next case has equal ends and skips the
    // division.
    EXPECT_EQ(Mathf::InverseLerp(2.0F, 4.0F, 5.0F), 1.0F);
    EXPECT_EQ(Mathf::InverseLerp(2.0F, 2.0F, 5.0F), 0.0F);
}

TEST(Mathf, SmallHelpersFollowTheEngine) {
    EXPECT_EQ(Mathf::Sign(0.0F), 1.0F);
    EXPECT_EQ(Mathf::Sign(-0.1F), -1.0F);
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
    // Floor(-1 / 360) is -1, so one whole length is added: -1 + 360 = 359.
    EXPECT_EQ(Mathf::Repeat(-1.0F, 360.0F), 359.0F);
    // Repeat(3, 4) is 3, then 2 - |3 - 2| = 1.
    EXPECT_EQ(Mathf::PingPong(3.0F, 2.0F), 1.0F);
    EXPECT_EQ(Mathf::DeltaAngle(350.0F, 10.0F), 20.0F);
    // The difference 340 is above 180, so 360 comes off and the turn goes the short way, -20.
    EXPECT_EQ(Mathf::DeltaAngle(10.0F, 350.0F), -20.0F);
    EXPECT_EQ(Mathf::MoveTowards(0.0F, 10.0F, 3.0F), 3.0F);
    // Only 1 remains, less than the step of 3, so the result stops at the target instead of
    // reaching 12.
    EXPECT_EQ(Mathf::MoveTowards(9.0F, 10.0F, 3.0F), 10.0F);
    // The tolerance near 1 is about 1e-6: a gap of about 1e-7 passes and one of 1e-5 does not.
    EXPECT_TRUE(Mathf::Approximately(1.0F, 1.0000001F));
    EXPECT_FALSE(Mathf::Approximately(1.0F, 1.00001F));
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45F);
}

}  // namespace
}  // namespace Platform::Math
