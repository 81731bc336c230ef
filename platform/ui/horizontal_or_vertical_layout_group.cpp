/*
 * Sizes and places the children of rows and columns with one body of code: _vertical tells which
 * axis the children follow, and both passes compare it with the axis asked for.
 * CalculateLayoutInput adds the children up along that axis, or takes the largest across it, and
 * stores the result with SetTotals. SetLayout reads it back through Totals, so it must come after
 * CalculateLayoutInput for the same axis.
 */
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {

// A child whose size the group doesn't control answers with its current size as both min and
// preferred, so sharing out space never makes its cell smaller than that.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    LayoutSizes sizes;
    if (ControlsChildSize(axis)) {
        sizes = LayoutRebuilder::GetLayoutSizes(child, axis);
    } else {
        const Math::Vector2 size = child.GetRect().Size();
        sizes.Min = sizes.Preferred = axis == 0 ? size.X : size.Y;
    }
    // A floor, not a fixed value: a child with flexible 3 keeps its 3 and one with 0 shares as 1.
    if (axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight) sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    const float padding = axis == 0 ? Padding.Horizontal() : Padding.Vertical();
    const bool alongMain = (axis == 1) == _vertical;
    LayoutSizes total{padding, padding, 0.0f};
    const std::vector<RectTransform*> children = ArrangedChildren();
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        if (alongMain) {
            total.Min += sizes.Min;
            total.Preferred += sizes.Preferred;
            total.Flexible += sizes.Flexible;
        } else {
            // Padding goes into each child's sum because the sums are compared, not added; an
            // empty group still asks for its padding.
            total.Min = std::max(total.Min, sizes.Min + padding);
            total.Preferred = std::max(total.Preferred, sizes.Preferred + padding);
            total.Flexible = std::max(total.Flexible, sizes.Flexible);
        }
    }
    if (alongMain && children.size() > 1) {
        const float gaps = Spacing * static_cast<float>(children.size() - 1);
        total.Min += gaps;
        total.Preferred += gaps;
    }
    // Keeps the divisor in SetLayout from going negative.
    total.Preferred = std::max(total.Preferred, total.Min);
    SetTotals(axis, total);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const float size = RectSize(axis);
    const bool control = ControlsChildSize(axis);
    const float alignment = AnchorFraction(ChildAlignment, axis);
    const std::vector<RectTransform*> children = ArrangedChildren();

    if ((axis == 1) != _vertical) {
        const float inner = size - (axis == 0 ? Padding.Horizontal() : Padding.Vertical());
        for (RectTransform* child : children) {
            const LayoutSizes sizes = ChildSizes(*child, axis);
            // With height 100 and padding 10 + 10, a child preferring 20 gets 20, or 80 if
            // flexible. The max keeps clamp's upper bound from falling under its lower one.
            const float required = std::clamp(inner, sizes.Min, sizes.Flexible > 0.0f ? std::max(size, sizes.Min) : sizes.Preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->GetRect().Width : child->GetRect().Height;
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    const LayoutSizes& total = Totals(axis);
    float pos = axis == 0 ? Padding.Left : Padding.Top;
    float perFlexible = 0.0f;
    const float surplus = size - total.Preferred;
    if (surplus > 0.0f) {
        if (total.Flexible == 0.0f) {
            // StartOffset adds the padding itself, so it is taken out of the total first.
            pos = StartOffset(axis, total.Preferred - (axis == 0 ? Padding.Horizontal() : Padding.Vertical()));
        } else {
            perFlexible = surplus / total.Flexible;
        }
    }
    // Between the min and the preferred totals every child grows by the same fraction.
    float towardsPreferred = 0.0f;
    // At 150 wide with totals of 100 and 200 the fraction is 0.5; equal totals would divide by
    // zero.
    if (total.Min != total.Preferred) towardsPreferred = std::clamp((size - total.Min) / (total.Preferred - total.Min), 0.0f, 1.0f);

    for (RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float childSize = sizes.Min + (sizes.Preferred - sizes.Min) * towardsPreferred + sizes.Flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->GetRect().Width : child->GetRect().Height;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + Spacing;
    }
}

}  // namespace Platform::UI
