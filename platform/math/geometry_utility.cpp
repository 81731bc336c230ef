/*
 * Builds frustum planes from sums and differences of the matrix rows, then tests a box against
 * them one plane at a time.
 */
#include "platform/math/geometry_utility.h"

namespace Platform::Math {

namespace {

Plane FromRow(Vector4 r) {
    const Vector3 normal(r.X, r.Y, r.Z);
    const float length = normal.Magnitude();
    if (length == 0.0F) return Plane(normal, r.W);
    // W is divided too, which keeps the plane in place: (0, 0, 2, 4) becomes normal (0, 0, 1),
    // distance 2.
    return Plane(normal / length, r.W / length);
}

}  // namespace

void GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m, std::array<Plane, 6>& planes) {
    const Vector4 r0 = m.Row(0);
    const Vector4 r1 = m.Row(1);
    const Vector4 r2 = m.Row(2);
    const Vector4 r3 = m.Row(3);
    // A point is inside when -w <= x <= w in clip space, which gives r3 + r0 and r3 - r0; depth
    // uses the same -w to w range.
    planes[0] = FromRow(r3 + r0);
    planes[1] = FromRow(r3 - r0);
    planes[2] = FromRow(r3 + r1);
    planes[3] = FromRow(r3 - r1);
    planes[4] = FromRow(r3 + r2);
    planes[5] = FromRow(r3 - r2);
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // The box's half-size along the normal: extents (1, 2, 3) and normal (0.6, 0.8, 0) give
        // 2.2.
        const float reach = bounds.Extents.X * Mathf::Abs(p.Normal.X) + bounds.Extents.Y * Mathf::Abs(p.Normal.Y) +
                            bounds.Extents.Z * Mathf::Abs(p.Normal.Z);
        if (p.GetDistanceToPoint(bounds.Center) + reach < 0.0F) return false;
    }
    return true;
}

}  // namespace Platform::Math
