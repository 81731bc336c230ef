#include "platform/ui/rect_transform.h"

namespace Platform::UI {

using Math::Vector2;

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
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
        size += Vector2::Scale(parent->GetRect().Size(), _anchorMax - _anchorMin);
    }
    return {-_pivot.X * size.X, -_pivot.Y * size.Y, size.X, size.Y};
}

}  // namespace Platform::UI
