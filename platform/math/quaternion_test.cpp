/*
 * Checks the rotation conventions mainly through what a rotation does to a known vector, which
 * does not depend on the quaternion's sign. Rounded vectors go through ExpectNear, and exact
 * comparison is kept for identity results. Interpolated rotations are compared with operator==,
 * which does tell q from -q.
 */
#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

namespace Platform::Math {
namespace {

// The tolerance leaves room for float trigonometry; Vector3's own == accepts a distance of only
// about 1e-5.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-4F);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4F);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4F);
}

// The last case pins the order of x and y: x takes up to forward, then y takes forward to right.
// With y first, up would stay put and end at forward.
TEST(Quaternion, EulerTurnsVectorsAboutEachAxisLeftHanded) {
    struct Case {
        Vector3 Euler;
        Vector3 Input;
        Vector3 Expected;
    };
    const Case cases[] = {
        {{0.0F, 90.0F, 0.0F}, Vector3::Forward(), Vector3::Right()},
        {{90.0F, 0.0F, 0.0F}, Vector3::Forward(), Vector3::Down()},
        {{0.0F, 0.0F, 90.0F}, Vector3::Right(), Vector3::Up()},
        {{0.0F, 0.0F, 0.0F}, {1.0F, 2.0F, 3.0F}, {1.0F, 2.0F, 3.0F}},
        // z first, then x, then y.
        {{90.0F, 90.0F, 0.0F}, Vector3::Up(), Vector3::Right()},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.Euler) * c.Input, c.Expected);
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    const Vector3 angles[] = {{10.0F, 20.0F, 30.0F}, {-10.0F, 200.0F, 350.0F}, {0.0F, 0.0F, 0.0F},
                              {45.0F, 0.0F, 0.0F}, {0.0F, 270.0F, 0.0F}};
    // Angle returns 0 below roughly 0.16 degrees, so the 0.05 limit passes only for rotations
    // inside that cutoff.
    for (const Vector3& e : angles) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        EXPECT_GE(back.X, 0.0F);
        EXPECT_LT(back.X, 360.0F);
        // q and -q are the same rotation, so compare by angle.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 0.05F) << e.X << " " << e.Y << " " << e.Z;
    }
    ExpectNear(Quaternion::Euler(10.0F, 20.0F, 30.0F).EulerAngles(), {10.0F, 20.0F, 30.0F});
    ExpectNear(Quaternion::Euler(-10.0F, 0.0F, 0.0F).EulerAngles(), {350.0F, 0.0F, 0.0F});
}

TEST(Quaternion, InverseUndoesAndIdentityLeavesAlone) {
    const Quaternion q = Quaternion::Euler(12.0F, 34.0F, 56.0F);
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::Identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1.0F, 2.0F, 3.0F)), {1.0F, 2.0F, 3.0F});
    // The identity multiplies by exact ones and zeros, so no tolerance is needed.
    EXPECT_TRUE((Quaternion::Identity() * Vector3(1.0F, 2.0F, 3.0F)).ExactlyEquals({1.0F, 2.0F, 3.0F}));
    EXPECT_TRUE(Quaternion().ExactlyEquals(Quaternion::Identity()));
}

TEST(Quaternion, AnglesLookAndInterpolation) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.0F, 90.0F, 0.0F)), 90.0F, 1e-3F);
    EXPECT_TRUE(Quaternion::AngleAxis(30.0F, Vector3::Zero()).ExactlyEquals(Quaternion::Identity()));
    ExpectNear(Quaternion::LookRotation(Vector3::Right()) * Vector3::Forward(), Vector3::Right());
    // Facing backwards makes the matrix trace negative, which exercises the branch where Y is
    // largest.
    ExpectNear(Quaternion::LookRotation({0.0F, 0.0F, -2.0F}) * Vector3::Up(), Vector3::Up());
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), Vector3::Forward()) * Vector3::Up(), Vector3::Forward());
    // Opposite directions take the separate half-turn path, here about z.
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(), Vector3::Down());
    const Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0.0F, 90.0F, 0.0F), 0.5F);
    EXPECT_TRUE(half == Quaternion::Euler(0.0F, 45.0F, 0.0F));
    // 30 of 90 degrees is t = 1/3, so the half angle goes from 0 to 15 of 45 degrees.
    const Quaternion step =
        Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0.0F, 90.0F, 0.0F), 30.0F);
    EXPECT_TRUE(step == Quaternion::Euler(0.0F, 30.0F, 0.0F));
}

}  // namespace
}  // namespace Platform::Math
