#pragma once
// The camera frustum as six planes and the box-against-frustum test that culling uses.

#include <array>

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/plane.h"

namespace Platform::Math {

struct GeometryUtility {
    // The planes of the frustum of a world-to-clip matrix, normals pointing inside, in the order
    // left, right, bottom, top, near, far; written into `planes`.
    static void CalculateFrustumPlanes(const Matrix4x4& worldToProjection, std::array<Plane, 6>& planes);
    // True when the box lies inside the planes or touches them.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace Platform::Math
