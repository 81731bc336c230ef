#pragma once
// An axis-aligned 2D rectangle of the engine (position of its minimum corner and size): UI
// rectangles, screen areas, the safe area. Contains includes the minimum edges and excludes the
// maximum ones, as the engine does.

#include "platform/math/vector2.h"

namespace Platform::Math {

struct Rect {
    float X = 0.0F;
    float Y = 0.0F;
    float Width = 0.0F;
    float Height = 0.0F;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : X(position.X), Y(position.Y), Width(size.X), Height(size.Y) {}

    static constexpr Rect Zero() { return {}; }
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    // A negative size is kept as given: XMax then lies below XMin and Contains holds nothing.
    constexpr float XMin() const { return X; }
    constexpr float XMax() const { return X + Width; }
    constexpr float YMin() const { return Y; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vector2 Position() const { return {X, Y}; }
    constexpr Vector2 Size() const { return {Width, Height}; }
    constexpr Vector2 Center() const { return {X + Width / 2.0F, Y + Height / 2.0F}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    // Moving one edge keeps the opposite edge where it is.
    constexpr void SetXMin(float value) { const float xMax = X + Width; X = value; Width = xMax - X; }
    constexpr void SetYMin(float value) { const float yMax = Y + Height; Y = value; Height = yMax - Y; }
    constexpr void SetXMax(float value) { Width = value - X; }
    constexpr void SetYMax(float value) { Height = value - Y; }
    constexpr void SetCenter(Vector2 center) { X = center.X - Width / 2.0F; Y = center.Y - Height / 2.0F; }

    constexpr bool Contains(Vector2 point) const {
        return point.X >= XMin() && point.X < XMax() && point.Y >= YMin() && point.Y < YMax();
    }
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Platform::Math
