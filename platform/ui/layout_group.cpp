/*
 * Queues and runs rebuilds for layout groups and gives the kinds their placing tools.
 * MarkForRebuild subscribes once to the driver's Layout phase; when it fires, Rebuild drops the
 * subscription, hands the tree to LayoutRebuilder and then calls OnRebuild. ArrangedChildren,
 * StartOffset and SetChildAlongAxis are what the kinds build their own passes from.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {

void LayoutGroup::MarkForRebuild() {
    if (_marked) return;
    Engine::FrameDriver* driver = Driver();
    if (driver == nullptr) return;  // a template is laid out when instantiated
    _marked = true;
    // The subscription holds a Ref, which gives null once the group is gone, instead of a bare
    // this.
    Engine::Ref<LayoutGroup> self(this);
    _pass = driver->Phase(Engine::FramePhase::Layout).Subscribe([self](const std::int64_t&) {
        LayoutGroup* group = self.Get();
        if (group == nullptr || !group->_marked) return;
        if (group->IsActiveAndEnabled()) {
            group->Rebuild();
        } else {
            // Clearing the mark lets the next OnEnable queue a new pass; left set, MarkForRebuild
            // would return at once.
            group->_marked = false;
            group->_pass.Dispose();
        }
    });
}

void LayoutGroup::Rebuild() {
    // Cleared before the layout runs, so a mark made during it queues another pass instead of
    // being lost.
    _marked = false;
    _pass.Dispose();
    ++_rebuilds;
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
    OnRebuild();
}

std::vector<RectTransform*> LayoutGroup::ArrangedChildren() const {
    std::vector<RectTransform*> children;
    const Engine::Transform& own = GetTransform();
    for (std::size_t i = 0; i < own.ChildCount(); ++i) {
        auto* rect = LayoutRebuilder::RectOf(own.GetChild(i));
        if (rect != nullptr && LayoutRebuilder::TakesPartInLayout(*rect)) children.push_back(rect);
    }
    if (ReverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

void LayoutGroup::CalculateLayoutInput(int axis) { SetTotals(axis, {}); }

float LayoutGroup::RectSize(int axis) const {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    if (rect == nullptr) return 0.0f;
    const Math::Rect own = rect->GetRect();
    return axis == 0 ? own.Width : own.Height;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? Padding.Horizontal() : Padding.Vertical());
    // Goes negative when the content is too big: 140 centred in 100 without padding starts at -20,
    // overflowing both sides.
    const float surplus = RectSize(axis) - required;
    return (axis == 0 ? Padding.Left : Padding.Top) + surplus * AnchorFraction(ChildAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // Keeps the size the child has now, even when its anchors stretched it.
    const Math::Vector2 size = child.GetRect().Size();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.X : size.Y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Anchored at the group's top-left corner, so that pos counts from there.
    Math::Vector2 anchorMin = child.AnchorMin();
    Math::Vector2 anchorMax = child.AnchorMax();
    Math::Vector2 position = child.AnchoredPosition();
    Math::Vector2 delta = child.SizeDelta();
    if (axis == 0) {
        // With both anchors on one edge the size delta is the size itself. For pos 10, size 50 and
        // pivot 0.5 the X is 35.
        anchorMin.X = anchorMax.X = 0.0f;
        delta.X = size;
        position.X = pos + size * child.Pivot().X;
    } else {
        anchorMin.Y = anchorMax.Y = 1.0f;
        delta.Y = size;
        // Y points up while pos counts down: pos 10, size 40 and pivot 0.5 give -30.
        position.Y = -pos - size * (1.0f - child.Pivot().Y);
    }
    child.SetAnchorMin(anchorMin);
    child.SetAnchorMax(anchorMax);
    child.SetSizeDelta(delta);
    child.SetAnchoredPosition(position);
}

void LayoutGroup::OnDestroy() { _pass.Dispose(); }

}  // namespace Platform::UI
