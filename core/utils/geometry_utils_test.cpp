/*
 * Pins the edge behaviour of the number, vector, colour and ground-plane helpers: whether a bound
 * counts as inside, whether the order of the bounds matters and whether height is ignored. Many
 * inputs sit on a boundary or just past it, so a change between < and <= shows up. The
 * scene-object, visibility and debug-drawing helpers are not called here.
 */
#include "core/utils/geometry_utils.h"

#include <gtest/gtest.h>

namespace ORV::Project::Utils {
namespace {

TEST(NumberHelpers, ApproxIsExactByDefaultAndTakesATolerance) {
    EXPECT_TRUE(Approx(0.1F, 0.1F));
    // The two literals are distinct floats, so their gap of about 1e-7 is already far above the
    // default eps.
    EXPECT_FALSE(Approx(0.1F, 0.1000001F));
    EXPECT_TRUE(Approx(1.0F, 1.05F, 0.1F));
    // 1.1F rounds up, so the gap is about 0.10000002, just over 0.1F, and the strict comparison
    // fails.
    EXPECT_FALSE(Approx(1.0F, 1.1F, 0.1F));
    EXPECT_TRUE(Approx(Vector3(1.0F, 2.0F, 3.0F), Vector3(1.0F, 2.0F, 3.0F)));
    EXPECT_FALSE(Approx(Vector3(1.0F, 2.0F, 3.0F), Vector3(1.0F, 2.0F, 3.0000002F)));
}

TEST(NumberHelpers, RangeTestsDifferInBoundOrderAndInclusion) {
    // Whole-number arguments pick the int overload, where 10 to 0 is empty; the float overload
    // below sorts the same bounds and accepts 5.
    EXPECT_FALSE(InRange(5, 10, 0));
    EXPECT_TRUE(InRange(5.0F, 10.0F, 0.0F));
    EXPECT_TRUE(InRange(10, 0, 10));
    EXPECT_FALSE(IsInside(1.0F, 1.0F, 2.0F));
    EXPECT_TRUE(InRange(1.0F, 1.0F, 2.0F));
    EXPECT_TRUE(IsInside(1.5F, 2.0F, 1.0F));
    EXPECT_TRUE(InRange(2.0F, FloatInterval(3.0F, 2.0F)));
    EXPECT_FALSE(InRange(3.5F, FloatInterval(2.0F, 3.0F)));
}

TEST(NumberHelpers, DistancesAndParity) {
    EXPECT_EQ(DistanceTo(-3, 4), 7);
    EXPECT_EQ(DistanceTo(4.5F, -1.5F), 6.0F);
    EXPECT_TRUE(Within(1.0F, 3.0F, 2.0F));
    EXPECT_FALSE(Within(1.0F, 3.5F, 2.0F));
    EXPECT_TRUE(IsEven(-4));
    EXPECT_FALSE(IsEven(-3));
    EXPECT_EQ(Abs(-2.5F), 2.5F);
}

TEST(VectorHelpers, ChangeReplacesAndModifyAdds) {
    EXPECT_TRUE(ChangeY(Vector3(1.0F, 2.0F, 3.0F), 9.0F).ExactlyEquals({1.0F, 9.0F, 3.0F}));
    EXPECT_TRUE(ModifyZ(Vector3(1.0F, 2.0F, 3.0F), 9.0F).ExactlyEquals({1.0F, 2.0F, 12.0F}));
    EXPECT_TRUE(ModifyX(Vector2(1.0F, 2.0F), -1.0F).ExactlyEquals({0.0F, 2.0F}));
    EXPECT_TRUE(ChangeX(Vector2(1.0F, 2.0F), 5.0F).ExactlyEquals({5.0F, 2.0F}));
    EXPECT_EQ(SetAlpha(Color::Red(), 0.25F), Color(1.0F, 0.0F, 0.0F, 0.25F));
    // Black carries alpha 1, which must survive the change of one channel.
    EXPECT_EQ(ChangeG(Color::Black(), 0.5F), Color(0.0F, 0.5F, 0.0F, 1.0F));
    EXPECT_TRUE(FromXzVector({3.0F, 4.0F}, 1.0F).ExactlyEquals({3.0F, 1.0F, 4.0F}));
    EXPECT_TRUE(ToXzVector({3.0F, 1.0F, 4.0F}).ExactlyEquals({3.0F, 4.0F}));
    EXPECT_TRUE(ToXyVector({3.0F, 1.0F, 4.0F}).ExactlyEquals({3.0F, 1.0F}));
    EXPECT_TRUE(FromXyVector({3.0F, 4.0F}).ExactlyEquals({3.0F, 4.0F, 0.0F}));
}

TEST(PointHelpers, WithinIsInclusiveAndBoxTestsAreStrict) {
    EXPECT_TRUE(Within(Vector3(0.0F, 0.0F, 0.0F), Vector3(0.0F, 0.0F, 2.0F), 2.0F));
    EXPECT_FALSE(Within(Vector3(0.0F, 0.0F, 0.0F), Vector3(0.0F, 0.0F, 2.001F), 2.0F));
    EXPECT_EQ(DistanceTo(Vector3(0.0F, 0.0F, 0.0F), Vector3(3.0F, 4.0F, 0.0F)), 5.0F);
    EXPECT_TRUE(IsInside(Vector3(1.0F, 1.0F, 1.0F), Vector3(2.0F, 0.0F, 2.0F), Vector3(0.0F, 2.0F, 0.0F)));
    EXPECT_FALSE(IsInside(Vector3(0.0F, 1.0F, 1.0F), Vector3(2.0F, 0.0F, 2.0F), Vector3(0.0F, 2.0F, 0.0F)));
    // The second argument is the full size, so the box runs from -1 to 1 on each axis and x = 1
    // lies on its face.
    const Bounds bounds({0.0F, 0.0F, 0.0F}, {2.0F, 2.0F, 2.0F});
    EXPECT_TRUE(ContainsWorldPoint(bounds, {0.9F, -0.9F, 0.0F}));
    EXPECT_FALSE(ContainsWorldPoint(bounds, {1.0F, 0.0F, 0.0F}));
    EXPECT_TRUE(LessThen({0.0F, 0.0F, 0.0F}, {1.0F, 1.0F, 1.0F}));
    EXPECT_FALSE(LessThen({0.0F, 1.0F, 0.0F}, {1.0F, 1.0F, 1.0F}));
}

TEST(GroundPlane, SideOfALineIgnoresHeight) {
    EXPECT_TRUE(IsPointToTheRightOfTheLine({1.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 1.0F}));
    // Swapping the ends of the line flips the sign: (1 - 0)(0 - 1) - (0 - 1)(0 - 0) = -1.
    EXPECT_FALSE(IsPointToTheRightOfTheLine({1.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 1.0F}, {0.0F, 0.0F, 0.0F}));
    EXPECT_TRUE(IsPointToTheRightOfTheLine({1.0F, 50.0F, 0.0F}, {0.0F, -3.0F, 0.0F}, {0.0F, 0.0F, 1.0F}));
    EXPECT_FALSE(IsPointToTheRightOfTheLine({0.0F, 0.0F, 5.0F}, {0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 1.0F}));
}

TEST(GroundPlane, ContainsPointByXZUsesTheRotatedRectangleStrictly) {
    struct Case {
        Vector3 Center;
        Vector3 Position;
        Quaternion Rotation;
        Vector3 Point;
        bool Expected;
    };
    // The half-extent is 1 on x and z; the first case's height of 5 is far above the box and still
    // counts as inside.
    const Vector3 size(2.0F, 1.0F, 2.0F);
    const Quaternion none = Quaternion::Identity();
    // At 45 degrees the corners reach the axes at about 1.414, so (0, 1.3) is inside, while (0.9,
    // 0.9), inside the unturned square, falls out because 0.9 + 0.9 exceeds 1.414.
    const Quaternion turned = Quaternion::Euler(0.0F, 45.0F, 0.0F);
    const Case cases[] = {
        {{}, {}, none, {0.5F, 5.0F, 0.5F}, true},
        {{}, {}, none, {1.0F, 0.0F, 0.0F}, false},
        {{}, {10.0F, 0.0F, 0.0F}, none, {10.5F, 0.0F, -0.5F}, true},
        {{1.0F, 0.0F, 0.0F}, {}, none, {1.5F, 0.0F, 0.0F}, true},
        {{}, {}, turned, {0.0F, 0.0F, 1.3F}, true},
        {{}, {}, turned, {0.9F, 0.0F, 0.9F}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContainsPointByXZ(c.Center, size, c.Position, c.Rotation, c.Point), c.Expected)
            << c.Point.X << "," << c.Point.Z;
    }
}

}  // namespace
}  // namespace ORV::Project::Utils
