/*
 * Scrolls by shifting the content's anchored position and reports the result as a fraction per
 * axis. Both ways of moving first measure view and content in one common space, work out a clamped
 * shift and hand it to MoveContent, which applies it and notifies. Without content, or without a
 * rectangle to serve as the view, reading gives zero and moving does nothing.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/event_system.h"
#include "platform/ui/internal/widget_stream.h"

namespace Platform::UI {

using Math::Vector2;

namespace {

// Where the pivot of `rect` lies in its parent's own space (origin at the parent's pivot).
Vector2 PivotInParent(const RectTransform& rect) {
    Math::Rect parentRect;
    if (const auto* parent = dynamic_cast<const RectTransform*>(rect.Parent())) parentRect = parent->GetRect();
    const Vector2 anchorMin = parentRect.Position() + Vector2::Scale(parentRect.Size(), rect.AnchorMin());
    const Vector2 anchorMax = parentRect.Position() + Vector2::Scale(parentRect.Size(), rect.AnchorMax());
    const Vector2 reference = anchorMin + Vector2::Scale(anchorMax - anchorMin, rect.Pivot());
    return reference + rect.AnchoredPosition();
}

// The fraction of the scrollable range that the content's minimum lies before the view's.
float Normalized(float viewMin, float viewSize, float contentMin, float contentSize) {
    const float range = contentSize - viewSize;
    // Content that fits has no range to divide by, so it reads 0.
    if (range <= 0.0f) return 0.0f;
    // With the view at 0 and 100 long, and the content at -50 and 300 long, the range is 200 and
    // the result 50 / 200 = 0.25.
    return Math::Mathf::Clamp01((viewMin - contentMin) / range);
}

}  // namespace

bool ScrollRect::Measure(Bounds& view, Bounds& content) const {
    const RectTransform* contentRect = Content.Get();
    if (contentRect == nullptr) return false;
    const RectTransform* viewRect = Viewport.Get();
    if (viewRect == nullptr) viewRect = dynamic_cast<const RectTransform*>(&GetTransform());
    if (viewRect == nullptr) return false;
    const Math::Rect own = contentRect->GetRect();
    const Vector2 pivot = PivotInParent(*contentRect);
    content = {pivot + own.Min(), pivot + own.Max()};
    // The content normally sits right under the viewport; otherwise both are taken as sharing
    // one space.
    const Math::Rect viewOwn = viewRect->GetRect();
    // The viewport's own space is then already the space the content was placed in, so adding the
    // viewport's pivot position would shift it twice.
    if (contentRect->Parent() == viewRect) {
        view = {viewOwn.Min(), viewOwn.Max()};
    } else {
        const Vector2 viewPivot = PivotInParent(*viewRect);
        view = {viewPivot + viewOwn.Min(), viewPivot + viewOwn.Max()};
    }
    return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Bounds view, content;
    if (!Measure(view, content)) return {};
    const Vector2 viewSize = view.Max - view.Min;
    const Vector2 contentSize = content.Max - content.Min;
    return {Normalized(view.Min.X, viewSize.X, content.Min.X, contentSize.X),
            Normalized(view.Min.Y, viewSize.Y, content.Min.Y, contentSize.Y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Bounds view, content;
    if (!Measure(view, content)) return;
    position = {Math::Mathf::Clamp01(position.X), Math::Mathf::Clamp01(position.Y)};
    const Vector2 range = Vector2::Max((content.Max - content.Min) - (view.Max - view.Min), Vector2::Zero());
    // The inverse of Normalized: at 0 the two minimums meet, at 1 the content's minimum lies a
    // whole range before the view's.
    const Vector2 target = view.Min - Vector2::Scale(position, range);
    Vector2 delta = target - content.Min;
    // On an axis that fits, the target is the view's minimum; without this the content would jump
    // there.
    if (range.X <= 0.0f) delta.X = 0.0f;
    if (range.Y <= 0.0f) delta.Y = 0.0f;
    MoveContent(delta);
}

void ScrollRect::ScrollBy(Vector2 pixels) {
    if (!IsActiveAndEnabled() || !EventSystem::PointerEnabled()) return;
    Bounds view, content;
    if (!Measure(view, content)) return;
    if (!Horizontal) pixels.X = 0.0f;
    if (!Vertical) pixels.Y = 0.0f;
    const Vector2 range = Vector2::Max((content.Max - content.Min) - (view.Max - view.Min), Vector2::Zero());
    // The content's minimum stays within [view.Min - range, view.Min].
    const Vector2 lowest = view.Min - range;
    Vector2 moved = content.Min + pixels;
    // With the view's minimum at 0 and a range of 200, a content minimum of -190 dragged by -30
    // stops at -200. An axis that fits keeps its place, whatever the drag.
    moved.X = range.X > 0.0f ? std::clamp(moved.X, lowest.X, view.Min.X) : content.Min.X;
    moved.Y = range.Y > 0.0f ? std::clamp(moved.Y, lowest.Y, view.Min.Y) : content.Min.Y;
    MoveContent(moved - content.Min);
}

void ScrollRect::MoveContent(Vector2 delta) {
    // A drag against the end of the range comes out as zero here, so subscribers hear nothing.
    if (delta.X == 0.0f && delta.Y == 0.0f) return;
    // Callers reach this only after Measure has succeeded, which guarantees that Content is set.
    RectTransform& content = *Content;
    content.SetAnchoredPosition(content.AnchoredPosition() + delta);
    _onValueChanged.OnNext(NormalizedPosition());
}

Reactive::Observable<Vector2> ScrollRect::OnValueChanged() { return Internal::WidgetStream(*this, _onValueChanged); }

}  // namespace Platform::UI
