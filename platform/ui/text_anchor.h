#pragma once
// Where content sits inside a rectangle: a layout group's children, a text's lines.

namespace Platform::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left (or top), 0.5 centre, 1 right (or bottom), along axis 0 (x) or 1 (y, downwards).
inline float AnchorFraction(TextAnchor anchor, int axis) {
    const int index = static_cast<int>(anchor);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

}  // namespace Platform::UI
