#pragma once
// A plane of the engine (unit normal and signed distance from the origin): the camera's frustum
// planes and ground-plane tests. Points on the normal's side are positive.

#include "platform/math/vector3.h"

namespace Platform::Math {

struct Plane {
    Vector3 Normal;
    float Distance = 0.0F;

    constexpr Plane() = default;
    constexpr Plane(Vector3 normal, float distance) : Normal(normal), Distance(distance) {}
    // The plane through point with the given normal (normalised here).
    Plane(Vector3 normal, Vector3 point) : Normal(normal.Normalized()), Distance(-Vector3::Dot(Normal, point)) {}

    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(Normal, point) + Distance; }
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0F; }

    friend constexpr bool operator==(const Plane& a, const Plane& b) {
        return a.Normal == b.Normal && a.Distance == b.Distance;
    }
};

}  // namespace Platform::Math
