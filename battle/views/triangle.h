#pragma once
// A triangle of the touch test, and the side-of-edge test the battleground view uses to tell
// whether a touch lies on the field.

#include "platform/math/vector2.h"

namespace ORV::Battle::Views {

struct Triangle {
    Platform::Math::Vector2 PointA{};
    Platform::Math::Vector2 PointB{};
    Platform::Math::Vector2 PointC{};
};

struct TriangleExt {
    static bool Contains(const Triangle& triangle, Platform::Math::Vector2 point) {
        return IsPointInsideTriangle(triangle.PointA, triangle.PointB, triangle.PointC, point);
    }
    // Inside (edges included on one winding) when the point is on the same side of all three edges.
    static bool IsPointInsideTriangle(Platform::Math::Vector2 a, Platform::Math::Vector2 b, Platform::Math::Vector2 c,
                                      Platform::Math::Vector2 p) {
        const float s1 = a.X * c.Y + (a.Y - c.Y) * p.X + (c.X - a.X) * p.Y - a.Y * c.X;
        const float s2 = a.Y * b.X + (b.Y - a.Y) * p.X + (a.X - b.X) * p.Y - a.X * b.Y;
        const float s3 = b.Y * c.X + (c.Y - b.Y) * p.X + (b.X - c.X) * p.Y - b.X * c.Y;
        return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 < 0 && s2 < 0 && s3 < 0);
    }
};

}  // namespace ORV::Battle::Views
