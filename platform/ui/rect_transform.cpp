/*
 * Turns anchors, pivot, anchored position and size delta into rectangles and corner offsets, and
 * back. Only those five values are stored; everything else is worked out on each call, walking up
 * through the parents, so a change to a parent shows at once.
 */
#include "platform/ui/rect_transform.h"

namespace Platform::UI {

using Math::Vector2;

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Example on one axis: pivot 0.5, position 0 and size 100 give corners -50 and 50. Setting the
    // minimum to -30 makes the offset 20, the size 80 and the position 10, so the maximum stays at
    // 10 + 40 = 50.
    const Vector2 offset = value - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
}

Math::Rect RectTransform::GetRect() const {
    Vector2 size = _sizeDelta;
    if (const auto* parent = dynamic_cast<const RectTransform*>(Parent())) {
        // With both anchors equal this adds nothing and the size delta is the size.
        size += Vector2::Scale(parent->GetRect().Size(), _anchorMax - _anchorMin);
    }
    return {-_pivot.X * size.X, -_pivot.Y * size.Y, size.X, size.Y};
}

Math::Rect RectTransform::RectInParent() const {
    const Math::Rect own = GetRect();
    Vector2 reference;  // the point the anchored position counts from
    if (const auto* parent = dynamic_cast<const RectTransform*>(Parent())) {
        const Math::Rect outer = parent->GetRect();
        const Vector2 anchorMin = outer.Min() + Vector2::Scale(outer.Size(), _anchorMin);
        const Vector2 anchorMax = outer.Min() + Vector2::Scale(outer.Size(), _anchorMax);
        reference = anchorMin + Vector2::Scale(anchorMax - anchorMin, _pivot);
    }
    const Vector2 pivot = reference + _anchoredPosition;
    return {pivot.X + own.X, pivot.Y + own.Y, own.Width, own.Height};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    float parentSize = 0.0f;
    if (const auto* parent = dynamic_cast<const RectTransform*>(Parent())) {
        const Math::Rect outer = parent->GetRect();
        // For a parent 200 wide and anchors 0 and 1, asking for 150 stores a size delta of -50.
        parentSize = axis == 0 ? outer.Width * (_anchorMax.X - _anchorMin.X) : outer.Height * (_anchorMax.Y - _anchorMin.Y);
    }
    (axis == 0 ? _sizeDelta.X : _sizeDelta.Y) = size - parentSize;
}

}  // namespace Platform::UI
