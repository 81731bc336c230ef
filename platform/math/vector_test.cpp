/*
 * Checks the vector types with small inputs whose results can be worked out by hand. ExactlyEquals
 * is used where the result must match to the bit, and operator== where rounding is allowed or
 * where its tolerance is itself under test. The cases concentrate on the edges: lengths around the
 * normalising threshold, factors beyond 1, and zero vectors.
 */
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

#include <gtest/gtest.h>

namespace Platform::Math {
namespace {

TEST(Vector, NormaliseGivesZeroAtOrBelowTheThreshold) {
    struct Case {
        Vector3 Input;
        Vector3 Expected;
    };
    // The first row has length 5, so it divides to 0.6 and 0.8. The others sit below, on and above
    // the 1e-5 threshold, then at zero.
    const Case cases[] = {
        {{3.0F, 0.0F, 4.0F}, {0.6F, 0.0F, 0.8F}},
        {{9e-6F, 0.0F, 0.0F}, Vector3::Zero()},
        {{1e-5F, 0.0F, 0.0F}, Vector3::Zero()},
        {{2e-5F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}},
        {Vector3::Zero(), Vector3::Zero()},
    };
    for (const Case& c : cases) {
        const Vector3 n = c.Input.Normalized();
        EXPECT_TRUE(n.ExactlyEquals(c.Expected) || n == c.Expected) << c.Input.X;
        // The 2D result can match only when Z is zero: for (3, 0, 4) the 3D X is 0.6, while the 2D
        // vector (3, 0) normalises to 1.
        EXPECT_TRUE(c.Input.Normalized().ToVector2() == Vector2(c.Input.X, c.Input.Y).Normalized() ||
                    c.Input.Z != 0.0F);
    }
    EXPECT_TRUE(Vector2(9e-6F, 0.0F).Normalized().ExactlyEquals(Vector2::Zero()));
    // Needs the exact comparison: 9e-6 squared is 8.1e-11, so operator== would take even the
    // unnormalised input for zero.
    EXPECT_TRUE(Vector4(0.0F, 0.0F, 0.0F, 9e-6F).Normalized().ExactlyEquals(Vector4::Zero()));
}

TEST(Vector, EqualityToleratesDifferencesBelowTheEngineEpsilon) {
    EXPECT_TRUE(Vector3(1.0F, 2.0F, 3.0F) == Vector3(1.0F, 2.0F, 3.000001F));
    EXPECT_FALSE(Vector3(1.0F, 2.0F, 3.0F) == Vector3(1.0F, 2.0F, 3.0001F));
    // The same pair passes operator== above, which shows that the two comparisons differ.
    EXPECT_FALSE(Vector3(1.0F, 2.0F, 3.0F).ExactlyEquals(Vector3(1.0F, 2.0F, 3.000001F)));
    EXPECT_TRUE(Vector2(1.0F, 2.0F) == Vector2(1.000001F, 2.0F));
}

TEST(Vector, LerpClampsAndMoveTowardsStopsAtTarget) {
    const Vector3 a(0.0F, 0.0F, 0.0F);
    const Vector3 b(10.0F, 0.0F, 0.0F);
    EXPECT_TRUE(Vector3::Lerp(a, b, 2.0F).ExactlyEquals(b));
    // Without the clamp, a factor of 2 overshoots b by the whole distance from a.
    EXPECT_TRUE(Vector3::LerpUnclamped(a, b, 2.0F).ExactlyEquals({20.0F, 0.0F, 0.0F}));
    EXPECT_TRUE(Vector3::MoveTowards(a, b, 4.0F).ExactlyEquals({4.0F, 0.0F, 0.0F}));
    // The step of 40 exceeds the distance of 10, so the result must be the target itself.
    EXPECT_TRUE(Vector3::MoveTowards(a, b, 40.0F).ExactlyEquals(b));
    EXPECT_TRUE(Vector2::Lerp({0.0F, 0.0F}, {2.0F, 4.0F}, 0.5F).ExactlyEquals({1.0F, 2.0F}));
}

TEST(Vector, ProductsDistancesAndAngles) {
    EXPECT_TRUE(Vector3::Cross(Vector3::Right(), Vector3::Up()).ExactlyEquals(Vector3::Forward()));
    EXPECT_EQ(Vector3::Dot({1.0F, 2.0F, 3.0F}, {4.0F, 5.0F, 6.0F}), 32.0F);
    EXPECT_EQ(Vector3::Distance({0.0F, 0.0F, 0.0F}, {3.0F, 0.0F, 4.0F}), 5.0F);
    EXPECT_EQ(Vector2::Distance({1.0F, 1.0F}, {4.0F, 5.0F}), 5.0F);
    EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3::Forward()), 90.0F, 1e-4F);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Forward()), 0.0F);
    // The dot product 6 over the squared length 4 gives 1.5, and 1.5 times (2, 0, 0) is (3, 0, 0).
    EXPECT_TRUE(Vector3::Project({3.0F, 4.0F, 0.0F}, {2.0F, 0.0F, 0.0F}).ExactlyEquals({3.0F, 0.0F, 0.0F}));
    EXPECT_TRUE(Vector3::Project({3.0F, 4.0F, 0.0F}, Vector3::Zero()).ExactlyEquals(Vector3::Zero()));
    // Length 10 is cut to 5, which halves each component.
    EXPECT_TRUE(Vector3::ClampMagnitude({6.0F, 0.0F, 8.0F}, 5.0F).ExactlyEquals({3.0F, 0.0F, 4.0F}));
}

TEST(Vector, WideningAndNarrowingKeepTheEngineComponents) {
    EXPECT_TRUE(Vector3(Vector2(1.0F, 2.0F)).ExactlyEquals({1.0F, 2.0F, 0.0F}));
    EXPECT_TRUE(Vector3(1.0F, 2.0F, 3.0F).ToVector2().ExactlyEquals({1.0F, 2.0F}));
    EXPECT_TRUE(Vector4(Vector3(1.0F, 2.0F, 3.0F), 4.0F).ToVector3().ExactlyEquals({1.0F, 2.0F, 3.0F}));
}

}  // namespace
}  // namespace Platform::Math
