#pragma once
// An axis-aligned box of the engine (centre and half-size): world bounds of renderers and
// colliders, culling tests. Contains includes the faces, as the engine does.

#include "platform/math/vector3.h"

namespace Platform::Math {

struct Bounds {
    Vector3 Center;
    Vector3 Extents;

    constexpr Bounds() = default;
    // size is the full edge lengths; the extents are half of it.
    constexpr Bounds(Vector3 center, Vector3 size) : Center(center), Extents(size * 0.5F) {}

    constexpr Vector3 Size() const { return Extents * 2.0F; }
    constexpr Vector3 Min() const { return Center - Extents; }
    constexpr Vector3 Max() const { return Center + Extents; }
    constexpr void SetSize(Vector3 size) { Extents = size * 0.5F; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        Extents = (max - min) * 0.5F;
        Center = min + Extents;
    }

    constexpr bool Contains(Vector3 point) const {
        const Vector3 min = Min();
        const Vector3 max = Max();
        return point.X >= min.X && point.X <= max.X && point.Y >= min.Y && point.Y <= max.Y &&
               point.Z >= min.Z && point.Z <= max.Z;
    }
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 min = Min();
        const Vector3 max = Max();
        const Vector3 oMin = other.Min();
        const Vector3 oMax = other.Max();
        return min.X <= oMax.X && max.X >= oMin.X && min.Y <= oMax.Y && max.Y >= oMin.Y &&
               min.Z <= oMax.Z && max.Z >= oMin.Z;
    }
    constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.Center - other.Extents);
        Encapsulate(other.Center + other.Extents);
    }
    // Grows every edge by amount (half of it on each side).
    constexpr void Expand(float amount) { Extents += Vector3(amount, amount, amount) * 0.5F; }
    // The point of the box nearest to point (point itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, Min()), Max()); }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.Center == b.Center && a.Extents == b.Extents;
    }
};

}  // namespace Platform::Math
