#pragma once
// What the row and column layout groups share: the gap between children and whether the group
// sets its children's sizes or stretches them to fill it. Along the main axis children get
// their min size, growing towards their preferred size as space allows, then share what is left
// by their flexible sizes; across it each fills the inner height (or width) within its bounds.

#include "platform/ui/layout_group.h"

namespace Platform::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;
    bool ChildControlWidth = true;
    bool ChildControlHeight = true;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    bool ControlsChildSize(int axis) const override { return axis == 0 ? ChildControlWidth : ChildControlHeight; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    bool _vertical;
};

}  // namespace Platform::UI
