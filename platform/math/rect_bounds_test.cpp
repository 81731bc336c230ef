/*
 * Pins down what happens at the edges of 2D and 3D boxes, on either side of a plane and at the
 * ends of a colour blend. Rect leaves out its maximum edges while Bounds counts its faces as
 * inside, so touching rectangles do not overlap but touching bounds do intersect. Exact
 * comparisons work because the expected values are small numbers that float holds exactly.
 */
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/plane.h"
#include "platform/math/rect.h"

#include <gtest/gtest.h>

namespace Platform::Math {
namespace {

TEST(Rect, ContainsIncludesMinimumEdgesAndExcludesMaximumEdges) {
    // Spans x from 1 to 4 and y from 2 to 6, so (4, 3) and (2, 6) sit on excluded edges.
    const Rect r(1.0F, 2.0F, 3.0F, 4.0F);
    EXPECT_TRUE(r.Contains({1.0F, 2.0F}));
    EXPECT_FALSE(r.Contains({4.0F, 3.0F}));
    EXPECT_FALSE(r.Contains({2.0F, 6.0F}));
    EXPECT_TRUE(r.Contains({3.999F, 5.999F}));
    EXPECT_FALSE(Rect(0.0F, 0.0F, -2.0F, -2.0F).Contains({-1.0F, -1.0F}));
    EXPECT_TRUE(r.Center().ExactlyEquals({2.5F, 4.0F}));
    EXPECT_EQ(Rect::MinMaxRect(1.0F, 2.0F, 4.0F, 6.0F), r);
}

TEST(Rect, MovingAnEdgeKeepsTheOppositeEdge) {
    Rect r(1.0F, 2.0F, 3.0F, 4.0F);
    r.SetXMin(0.0F);
    EXPECT_EQ(r, Rect(0.0F, 2.0F, 4.0F, 4.0F));
    r.SetYMax(10.0F);
    EXPECT_EQ(r, Rect(0.0F, 2.0F, 4.0F, 8.0F));
    EXPECT_TRUE(r.Overlaps(Rect(3.0F, 3.0F, 1.0F, 1.0F)));
    // Starts at x = 4, exactly where r ends.
    EXPECT_FALSE(r.Overlaps(Rect(4.0F, 3.0F, 1.0F, 1.0F)));
}

TEST(Bounds, ContainsIncludesTheFacesAndEncapsulateGrows) {
    Bounds b({0.0F, 0.0F, 0.0F}, {2.0F, 4.0F, 6.0F});
    EXPECT_TRUE(b.Extents.ExactlyEquals({1.0F, 2.0F, 3.0F}));
    EXPECT_TRUE(b.Contains({1.0F, 2.0F, 3.0F}));
    EXPECT_TRUE(b.Contains({-1.0F, -2.0F, -3.0F}));
    EXPECT_FALSE(b.Contains({1.01F, 0.0F, 0.0F}));
    // Only the maximum x moves, from 1 to 3, which shifts the centre to x = 1.
    b.Encapsulate(Vector3(3.0F, 0.0F, 0.0F));
    EXPECT_TRUE(b.Min().ExactlyEquals({-1.0F, -2.0F, -3.0F}));
    EXPECT_TRUE(b.Max().ExactlyEquals({3.0F, 2.0F, 3.0F}));
    EXPECT_TRUE(b.Center.ExactlyEquals({1.0F, 0.0F, 0.0F}));
    // Spans x from 3 to 4 and shares just the face at 3; the next box starts at 3.5.
    EXPECT_TRUE(b.Intersects(Bounds({3.5F, 0.0F, 0.0F}, {1.0F, 1.0F, 1.0F})));
    EXPECT_FALSE(b.Intersects(Bounds({4.0F, 0.0F, 0.0F}, {1.0F, 1.0F, 1.0F})));
    EXPECT_TRUE(b.ClosestPoint({10.0F, 0.0F, 0.0F}).ExactlyEquals({3.0F, 0.0F, 0.0F}));
}

TEST(Plane, SignedDistanceIsPositiveOnTheNormalSide) {
    // The normal has length 2 on purpose: the plane is y = 1, and an unscaled normal would report
    // 4 instead of 2 for y = 3.
    const Plane p(Vector3(0.0F, 2.0F, 0.0F), Vector3(0.0F, 1.0F, 0.0F));
    EXPECT_EQ(p.GetDistanceToPoint({5.0F, 3.0F, 5.0F}), 2.0F);
    EXPECT_TRUE(p.GetSide({0.0F, 1.5F, 0.0F}));
    EXPECT_FALSE(p.GetSide({0.0F, 1.0F, 0.0F}));
}

TEST(Color, LerpClampsAndPresetsMatchTheEngine) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0F), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5F), Color(0.5F, 0.5F, 0.5F, 1.0F));
    EXPECT_EQ(Color::Magenta(), Color(1.0F, 0.0F, 1.0F, 1.0F));
    EXPECT_EQ(Color(), Color::Clear());
}

}  // namespace
}  // namespace Platform::Math
