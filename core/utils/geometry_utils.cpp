/*
 * Answers spatial questions about scene objects (inside a rotated rectangle, distance, range,
 * visibility to a camera) and draws debug shapes. The Component and GameObject overloads only
 * fetch positions through PositionOf and hand them to the Vector3 overloads, so each rule stays in
 * one place. The shapes are built from DrawLine, which forwards to the engine.
 */
#include "core/utils/geometry_utils.h"

#include <array>

#include "platform/engine/box_collider.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/math/geometry_utility.h"

namespace ORV::Project::Utils {

// Accepts the point if it lies to the right of all four edges. center is relative to position and
// turns with rotation; size.Y is not read. For size (4, y, 2) without rotation or offsets, the XZ
// corners are (2, 1), (2, -1), (-2, -1), (-2, 1). This runs clockwise with X drawn right and Z up,
// which keeps the inside on the right, so the corner order must not be reversed.
bool ContainsPointByXZ(Vector3 center, Vector3 size, Vector3 position, Quaternion rotation, Vector3 point) {
    const float hx = size.X * 0.5F;
    const float hz = size.Z * 0.5F;
    const auto corner = [&](float dx, float dz) {
        return position + rotation * Vector3(center.X + dx, center.Y, center.Z + dz);
    };
    const Vector3 c1 = corner(hx, hz);
    const Vector3 c2 = corner(hx, -hz);
    const Vector3 c3 = corner(-hx, -hz);
    const Vector3 c4 = corner(-hx, hz);
    return IsPointToTheRightOfTheLine(point, c1, c2) && IsPointToTheRightOfTheLine(point, c2, c3) &&
           IsPointToTheRightOfTheLine(point, c3, c4) && IsPointToTheRightOfTheLine(point, c4, c1);
}

namespace {

using Platform::Engine::Component;
using Platform::Engine::GameObject;

Vector3 PositionOf(const Component& c) { return c.GetTransform().Position(); }
Vector3 PositionOf(const GameObject& o) { return o.GetTransform().Position(); }

// Scratch space for the camera's frustum planes, as the library keeps one (per thread).
std::array<Platform::Math::Plane, 6>& Planes() {
    // The next call on this thread overwrites these planes, so use them before it.
    thread_local std::array<Platform::Math::Plane, 6> planes;
    return planes;
}

}  // namespace

bool ContainsPointByXZ(const Platform::Engine::BoxCollider& collider, Vector3 point) {
    const auto& t = collider.GetTransform();
    return ContainsPointByXZ(collider.Center, collider.Size, t.Position(), t.Rotation(), point);
}

float DistanceTo(Vector3 a, const Component& b) { return DistanceTo(a, PositionOf(b)); }
float DistanceTo(const Component& a, Vector3 b) { return DistanceTo(PositionOf(a), b); }
float DistanceTo(const Component& a, const Component& b) { return DistanceTo(PositionOf(a), PositionOf(b)); }
float DistanceTo(const GameObject& a, const GameObject& b) { return DistanceTo(PositionOf(a), PositionOf(b)); }

bool Within(Vector3 a, const Component& target, float distance) { return Within(a, PositionOf(target), distance); }
bool Within(const Component& a, Vector3 target, float distance) { return Within(PositionOf(a), target, distance); }
bool Within(const Component& a, const Component& target, float distance) {
    return Within(PositionOf(a), PositionOf(target), distance);
}
bool Within(const GameObject& a, const GameObject& target, float distance) {
    return Within(PositionOf(a), PositionOf(target), distance);
}

bool IsVisibleFrom(const Platform::Engine::Renderer* renderer, const Platform::Engine::Camera* camera) {
    if (renderer == nullptr || camera == nullptr) return false;
    auto& planes = Planes();
    // The view matrix must apply to a world point before the projection does, hence this order;
    // the planes then come out in world space. Only the frustum is tested, so a renderer hidden
    // behind another still counts as visible.
    Platform::Math::GeometryUtility::CalculateFrustumPlanes(camera->ProjectionMatrix() * camera->WorldToCameraMatrix(),
                                                           planes);
    return Platform::Math::GeometryUtility::TestPlanesAABB(planes, renderer->Bounds);
}

void DrawLine(Vector3 from, Vector3 to, Color color, float duration) {
    Platform::Engine::Debug::DrawLine(from, to, color, duration);
}

void DrawDebugRect(Vector3 lb, Vector3 rb, Vector3 lt, Vector3 rt, Color color, float duration) {
    DrawLine(lb, rb, color, duration);
    // The parameters give rt last, but the outline needs it before lt; following the parameter
    // order would draw diagonals.
    DrawLine(rb, rt, color, duration);
    DrawLine(rt, lt, color, duration);
    DrawLine(lt, lb, color, duration);
}

void DrawDebugBox(Vector3 pos, Vector3 size, Color color, float duration) {
    // size acts as a half extent: (1, 1, 1) gives a box 2 long on each side, whereas
    // ContainsPointByXZ halves its size.
    const Vector3 lo = pos - size;
    const Vector3 hi = pos + size;
    const auto corner = [&](bool x, bool y, bool z) { return Vector3(x ? hi.X : lo.X, y ? hi.Y : lo.Y, z ? hi.Z : lo.Z); };
    // Four edges along each axis.
    for (int a = 0; a < 2; ++a) {
        // a and b pick low or high on the two axes an edge does not run along, so 4 rounds of 3
        // lines make the 12 edges. For a = 0, b = 1 the X edge lies at low Y and high Z.
        for (int b = 0; b < 2; ++b) {
            DrawLine(corner(false, a, b), corner(true, a, b), color, duration);
            DrawLine(corner(a, false, b), corner(a, true, b), color, duration);
            DrawLine(corner(a, b, false), corner(a, b, true), color, duration);
        }
    }
}

void DrawDebugCircle(Vector3 center, float radius, Color color, float duration) {
    // The arm lies on Y and turns about Z, so the circle stands in the XY plane at the center's Z.
    const Vector3 arm(0.0F, radius, 0.0F);
    Vector3 previous = center + arm;
    for (int i = 0; i < 360; ++i) {
        const Vector3 next = center + Quaternion::Euler(0.0F, 0.0F, static_cast<float>(i)) * arm;
        DrawLine(previous, next, color, duration);
        previous = next;
    }
}

void DrawPillar(Vector3 point, float time, Color color) {
    // A default-constructed color and a time of 0 stand for "not given" and become magenta and the
    // current frame's duration, so neither value can be asked for as such.
    if (color == Color()) color = Color::Magenta();
    if (time == 0.0F) time = Platform::Engine::Time::DeltaTime();
    DrawLine(point, point + Vector3(0.0F, 4.0F, 0.0F), color, time);
}

}  // namespace ORV::Project::Utils
