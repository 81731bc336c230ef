/*
 * Checks the matrix builders against points worked out by hand, then feeds a perspective matrix to
 * GeometryUtility and tests boxes against the six planes it yields. The matrices are checked
 * through the points they map, not element by element.
 */
#include "platform/math/matrix4x4.h"

#include <gtest/gtest.h>

#include "platform/math/geometry_utility.h"

namespace Platform::Math {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.X, b.X, 1e-4F);
    EXPECT_NEAR(a.Y, b.Y, 1e-4F);
    EXPECT_NEAR(a.Z, b.Z, 1e-4F);
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Matrix4x4 m = Matrix4x4::TRS({1.0F, 2.0F, 3.0F}, Quaternion::Euler(0.0F, 90.0F, 0.0F), {2.0F, 2.0F, 2.0F});
    // Scale makes the point (0, 0, 2), the quarter turn about y takes it to (2, 0, 0), and the
    // translation to (3, 2, 3). The vector below stops before the last step.
    ExpectNear(m.MultiplyPoint3x4({0.0F, 0.0F, 1.0F}), {3.0F, 2.0F, 3.0F});
    ExpectNear(m.MultiplyVector({0.0F, 0.0F, 1.0F}), {2.0F, 0.0F, 0.0F});
    const Matrix4x4 inverse = Matrix4x4::InverseRigid({1.0F, 2.0F, 3.0F}, Quaternion::Euler(10.0F, 20.0F, 30.0F));
    const Matrix4x4 forward = Matrix4x4::TRS({1.0F, 2.0F, 3.0F}, Quaternion::Euler(10.0F, 20.0F, 30.0F), Vector3::One());
    ExpectNear((inverse * forward).MultiplyPoint({4.0F, -5.0F, 6.0F}), {4.0F, -5.0F, 6.0F});
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToTheDepthRange) {
    const Matrix4x4 p = Matrix4x4::Perspective(90.0F, 1.0F, 1.0F, 10.0F);
    ExpectNear(p.MultiplyPoint({0.0F, 0.0F, -1.0F}), {0.0F, 0.0F, -1.0F});
    ExpectNear(p.MultiplyPoint({0.0F, 0.0F, -10.0F}), {0.0F, 0.0F, 1.0F});
    // At 90 degrees the view's half width equals the depth, so at depth 1 this point is a corner
    // of the near plane.
    ExpectNear(p.MultiplyPoint({1.0F, 1.0F, -1.0F}), {1.0F, 1.0F, -1.0F});
    const Matrix4x4 o = Matrix4x4::Ortho(-2.0F, 2.0F, -1.0F, 1.0F, 0.0F, 10.0F);
    ExpectNear(o.MultiplyPoint({2.0F, -1.0F, -10.0F}), {1.0F, -1.0F, 1.0F});
}

TEST(GeometryUtility, BoxesInsideOrTouchingTheFrustumPass) {
    std::array<Plane, 6> planes;
    // Looking down -z from the origin, 90 degrees, depth 1 to 10.
    GeometryUtility::CalculateFrustumPlanes(Matrix4x4::Perspective(90.0F, 1.0F, 1.0F, 10.0F), planes);
    struct Case {
        Vector3 Center;
        Vector3 Size;
        bool Expected;
    };
    // At depth d the sides lie at x = d and -d. If Size is the full edge length, the box at z =
    // -10.5 just touches the far plane, and the one at x = 5.5 has a corner at x = 5, depth 5.5,
    // inside the side plane.
    const Case cases[] = {
        {{0.0F, 0.0F, -5.0F}, {1.0F, 1.0F, 1.0F}, true},
        {{0.0F, 0.0F, 5.0F}, {1.0F, 1.0F, 1.0F}, false},
        {{0.0F, 0.0F, -12.0F}, {1.0F, 1.0F, 1.0F}, false},
        {{0.0F, 0.0F, -10.5F}, {1.0F, 1.0F, 1.0F}, true},
        {{8.0F, 0.0F, -5.0F}, {1.0F, 1.0F, 1.0F}, false},
        {{5.5F, 0.0F, -5.0F}, {1.0F, 1.0F, 1.0F}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.Center, c.Size)), c.Expected) << c.Center.X << "," << c.Center.Z;
    }
    EXPECT_NEAR(planes[4].Normal.Z, -1.0F, 1e-5F);  // near plane faces into the view
}

}  // namespace
}  // namespace Platform::Math
