#pragma once
// The transform of a UI element: anchors (fractions of the parent's rectangle), the pivot, the
// anchored position of the pivot and the size delta, and the offsets of the lower-left and
// upper-right corners from their anchors, all kept consistent as the toolkit does. Added with
// AddComponent<RectTransform>(), which replaces the object's plain transform.

#include "platform/engine/transform.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace Platform::UI {

class RectTransform final : public Engine::ComponentOf<RectTransform, Engine::Transform> {
public:
    Math::Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Math::Vector2 value) { _anchorMin = value; }
    Math::Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Math::Vector2 value) { _anchorMax = value; }
    Math::Vector2 Pivot() const { return _pivot; }
    void SetPivot(Math::Vector2 value) { _pivot = value; }
    Math::Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Math::Vector2 value) { _anchoredPosition = value; }
    Math::Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Math::Vector2 value) { _sizeDelta = value; }

    // Setting an offset moves that corner only: the size and anchored position follow.
    Math::Vector2 OffsetMin() const;
    void SetOffsetMin(Math::Vector2 value);
    Math::Vector2 OffsetMax() const;
    void SetOffsetMax(Math::Vector2 value);

    // The rectangle in the element's own space (origin at the pivot), sized from the parent's
    // rectangle and the anchors; a root or a child of a plain transform uses the size delta.
    Math::Rect GetRect() const;
    // The same rectangle in the parent's own space (origin at the parent's pivot); a root's
    // is its own rectangle moved by its anchored position.
    Math::Rect RectInParent() const;
    // Gives the rectangle this size along axis 0 (width) or 1 (height), keeping its anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

private:
    Math::Vector2 _anchorMin{0.5f, 0.5f};
    Math::Vector2 _anchorMax{0.5f, 0.5f};
    Math::Vector2 _pivot{0.5f, 0.5f};
    Math::Vector2 _anchoredPosition;
    Math::Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace Platform::UI
