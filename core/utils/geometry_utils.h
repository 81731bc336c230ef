#pragma once
// The helper library's number comparisons, vector and colour edits, distances and ground-plane
// tests (x and z, y up) used by the battle simulation, the battle client and the UI.
// Pure functions; main thread.

#include "core/utils/intervals.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Platform::Engine {
class BoxCollider;
class Camera;
class Component;
class GameObject;
class Renderer;
}  // namespace Platform::Engine

namespace ORV::Project::Utils {

using Platform::Math::Bounds;
using Platform::Math::Color;
using Platform::Math::Quaternion;
using Platform::Math::Vector2;
using Platform::Math::Vector3;

// ---- Numbers ----------------------------------------------------------------------------------

// Lowest bit clear: negative odd numbers are not even.
constexpr bool IsEven(int value) { return (value & 1) == 0; }
constexpr float Abs(float value) { return Platform::Math::Mathf::Abs(value); }

// max - min below eps. The default eps, the smallest positive float, makes it an exact equality;
// callers that want a tolerance pass it.
constexpr bool Approx(float value, float target, float eps = Platform::Math::Mathf::Epsilon) {
    return (value > target ? value : target) - (value < target ? value : target) < eps;
}
// Approx with the default eps on x, then y, then z.
constexpr bool Approx(Vector3 a, Vector3 b) { return Approx(a.X, b.X) && Approx(a.Y, b.Y) && Approx(a.Z, b.Z); }

constexpr float DistanceTo(float a, float b) { return (a > b ? a : b) - (a < b ? a : b); }
// max - min, wrapping like 32-bit arithmetic for the extremes.
constexpr int DistanceTo(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a > b ? a : b) - static_cast<unsigned>(a < b ? a : b));
}
constexpr bool Within(float a, float target, float distance) { return DistanceTo(a, target) <= distance; }

// Both ends included, bounds in the given order: min > max is an empty range.
constexpr bool InRange(int i, int min, int max) { return min <= i && i <= max; }
// Both ends included, bounds in either order.
constexpr bool InRange(float i, float min, float max) {
    return (min < max ? min : max) <= i && i <= (min > max ? min : max);
}
constexpr bool InRange(float i, FloatInterval interval) { return InRange(i, interval.Min, interval.Max); }
// Both ends excluded, bounds in either order.
constexpr bool IsInside(float x, float a, float b) { return (a < b ? a : b) < x && x < (a > b ? a : b); }

// ---- Vectors and colours (each returns a changed copy; Modify adds) -------------------------

constexpr Vector2 ChangeX(Vector2 v, float newX) { return {newX, v.Y}; }
constexpr Vector2 ChangeY(Vector2 v, float newY) { return {v.X, newY}; }
constexpr Vector3 ChangeX(Vector3 v, float newX) { return {newX, v.Y, v.Z}; }
constexpr Vector3 ChangeY(Vector3 v, float newY) { return {v.X, newY, v.Z}; }
constexpr Vector3 ChangeZ(Vector3 v, float newZ) { return {v.X, v.Y, newZ}; }
constexpr Vector2 ModifyX(Vector2 v, float newX) { return {v.X + newX, v.Y}; }
constexpr Vector2 ModifyY(Vector2 v, float newY) { return {v.X, v.Y + newY}; }
constexpr Vector3 ModifyX(Vector3 v, float newX) { return {v.X + newX, v.Y, v.Z}; }
constexpr Vector3 ModifyY(Vector3 v, float newY) { return {v.X, v.Y + newY, v.Z}; }
constexpr Vector3 ModifyZ(Vector3 v, float newZ) { return {v.X, v.Y, v.Z + newZ}; }
constexpr Color ChangeR(Color c, float r) { return {r, c.G, c.B, c.A}; }
constexpr Color ChangeG(Color c, float g) { return {c.R, g, c.B, c.A}; }
constexpr Color ChangeB(Color c, float b) { return {c.R, c.G, b, c.A}; }
constexpr Color ChangeA(Color c, float a) { return {c.R, c.G, c.B, a}; }
constexpr Color SetAlpha(Color c1, float normalizedAlpha) { return ChangeA(c1, normalizedAlpha); }
constexpr Vector2 ToXzVector(Vector3 input) { return {input.X, input.Z}; }
constexpr Vector2 ToXyVector(Vector3 input) { return {input.X, input.Y}; }
constexpr Vector3 FromXzVector(Vector2 input, float newY) { return {input.X, newY, input.Y}; }
// newY fills z.
constexpr Vector3 FromXyVector(Vector2 input, float newY = 0.0F) { return {input.X, input.Y, newY}; }

// ---- Distances between points -----------------------------------------------------------------

inline float DistanceTo(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
// Squared length of (target - a) against distance squared, inclusive.
constexpr bool Within(Vector3 a, Vector3 target, float distance) {
    return (target - a).SqrMagnitude() <= distance * distance;
}

// ---- Containment and ordering -----------------------------------------------------------------

// Strictly inside the box with corners a and b in any order.
constexpr bool IsInside(Vector3 point, Vector3 a, Vector3 b) {
    return IsInside(point.X, a.X, b.X) && IsInside(point.Y, a.Y, b.Y) && IsInside(point.Z, a.Z, b.Z);
}
// min < point < max on every axis.
constexpr bool ContainsWorldPoint(const Bounds& bounds, Vector3 point) {
    const Vector3 min = bounds.Min();
    const Vector3 max = bounds.Max();
    return min.X < point.X && point.X < max.X && min.Y < point.Y && point.Y < max.Y && min.Z < point.Z &&
           point.Z < max.Z;
}
// src strictly below dst on x, z and y.
constexpr bool LessThen(Vector3 src, Vector3 dst) { return src.X < dst.X && src.Z < dst.Z && src.Y < dst.Y; }

// Ground-plane side test: (p.x - a.x)(b.z - a.z) - (p.z - a.z)(b.x - a.x) > 0; y is ignored and a
// point on the line is not to the right.
constexpr bool IsPointToTheRightOfTheLine(Vector3 point, Vector3 lineA, Vector3 lineB) {
    return (point.X - lineA.X) * (lineB.Z - lineA.Z) - (point.Z - lineA.Z) * (lineB.X - lineA.X) > 0.0F;
}

// Whether point lies strictly inside, on the ground plane, the rectangle of a box collider with
// local `center` and `size` on an object at world `position` and `rotation` (scale not applied).
bool ContainsPointByXZ(Vector3 center, Vector3 size, Vector3 position, Quaternion rotation, Vector3 point);
bool ContainsPointByXZ(const Platform::Engine::BoxCollider& collider, Vector3 point);

// ---- Scene objects (an object stands for its transform's world position) ---------------------

float DistanceTo(Vector3 a, const Platform::Engine::Component& b);
float DistanceTo(const Platform::Engine::Component& a, Vector3 b);
// Also for two transforms.
float DistanceTo(const Platform::Engine::Component& a, const Platform::Engine::Component& b);
float DistanceTo(const Platform::Engine::GameObject& a, const Platform::Engine::GameObject& b);
bool Within(Vector3 a, const Platform::Engine::Component& target, float distance);
bool Within(const Platform::Engine::Component& a, Vector3 target, float distance);
// Also for two transforms.
bool Within(const Platform::Engine::Component& a, const Platform::Engine::Component& target, float distance);
bool Within(const Platform::Engine::GameObject& a, const Platform::Engine::GameObject& target, float distance);

// Whether the renderer's world bounds touch the camera's frustum; false when either is absent.
// Computes the planes into the library's shared scratch array.
bool IsVisibleFrom(const Platform::Engine::Renderer* renderer, const Platform::Engine::Camera* camera);

// ---- Debug drawing (the engine's debug view) --------------------------------------------------

void DrawLine(Vector3 from, Vector3 to, Color color, float duration);
void DrawDebugRect(Vector3 lb, Vector3 rb, Vector3 lt, Vector3 rt, Color color, float duration);
// The twelve edges of the cube from pos - size to pos + size (size is the half-edge).
void DrawDebugBox(Vector3 pos, Vector3 size, Color color, float duration);
// 360 lines round center in the x-y plane, starting at center + (0, radius, 0); the first has
// zero length.
void DrawDebugCircle(Vector3 center, float radius, Color color, float duration);
// A line 4 units up from point; an all-zero colour draws magenta and a time of exactly 0 lasts
// the frame's delta time.
void DrawPillar(Vector3 point, float time = 0.0F, Color color = Color());

}  // namespace ORV::Project::Utils
