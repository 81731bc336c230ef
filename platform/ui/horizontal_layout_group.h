#pragma once
// A layout group that arranges its children in a row, left to right.

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace Platform::UI {

class HorizontalLayoutGroup final : public Engine::ComponentOf<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() : ComponentOf(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace Platform::UI
