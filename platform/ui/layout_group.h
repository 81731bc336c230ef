#pragma once
// A layout group: places its arranged children inside its rectangle less its padding, aligned
// by ChildAlignment. Marking it queues one rebuild for the driver's next layout pass (however
// often it is marked); Rebuild does it at once. Enabling a group marks it, as the toolkit does;
// a group that is not running when the pass comes skips it (its next enable marks it again).
// A rebuild lays out the whole tree the group belongs to (see LayoutRebuilder); the kinds
// differ in what they ask of their children and where they put them.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"
#include "platform/ui/layout_sizes.h"
#include "platform/ui/text_anchor.h"

namespace Platform::UI {

class RectTransform;

// Inner margins of a group, in pixels.
struct RectOffset {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
};

class LayoutGroup : public Engine::ComponentOf<LayoutGroup> {
public:
    LayoutGroup() : ComponentOf(false) {}
    LayoutGroup(const LayoutGroup& other)
        : ComponentOf(other),
          ReverseArrangement(other.ReverseArrangement),
          Padding(other.Padding),
          ChildAlignment(other.ChildAlignment) {}

    // Lays the children out from the last to the first.
    bool ReverseArrangement = false;
    RectOffset Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    void MarkForRebuild();
    bool IsMarkedForRebuild() const { return _marked; }
    void Rebuild();
    std::int64_t RebuildCount() const { return _rebuilds; }

    // The children the group arranges, in arrangement order: the active ones with a
    // RectTransform that don't ignore layout, reversed with ReverseArrangement.
    std::vector<RectTransform*> ArrangedChildren() const;

    // The layout pass: first what the group asks along the axis (from its children's answers,
    // already computed), then the children's places along it.
    virtual void CalculateLayoutInput(int axis);
    virtual void SetLayout(int /*axis*/) {}
    // Whether the group sets its children's sizes along the axis (a fitter on a child then
    // conflicts with it).
    virtual bool ControlsChildSize(int /*axis*/) const { return false; }
    // The last answer of CalculateLayoutInput.
    const LayoutSizes& Totals(int axis) const { return _totals[axis == 0 ? 0 : 1]; }

protected:
    virtual void OnRebuild() {}
    void OnEnable() override { MarkForRebuild(); }
    void OnDestroy() override;

    void SetTotals(int axis, LayoutSizes sizes) { _totals[axis == 0 ? 0 : 1] = sizes; }
    // Where content of the given size (without padding) starts along the axis, from the
    // rectangle's left or top edge, given the alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float RectSize(int axis) const;
    // Places the child's left (or top) edge at pos from the group's left (or top) edge; with a
    // size, also sets its size along the axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    bool _marked = false;
    std::int64_t _rebuilds = 0;
    Reactive::Disposable _pass;
    LayoutSizes _totals[2];
};

}  // namespace Platform::UI
