#pragma once
// What the row and column layout groups share: the gap between children and whether the group
// sets its children's sizes or stretches them to fill it.

#include "platform/ui/layout_group.h"

namespace Platform::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;
    bool ChildControlWidth = true;
    bool ChildControlHeight = true;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;
};

}  // namespace Platform::UI
