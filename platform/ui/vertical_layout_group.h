#pragma once
// A layout group that arranges its children in a column, top to bottom.

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace Platform::UI {

class VerticalLayoutGroup final : public Engine::ComponentOf<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : ComponentOf(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

}  // namespace Platform::UI
