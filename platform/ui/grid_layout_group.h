#pragma once
// A layout group that arranges its children in a grid of equal cells, row by row.

#include "platform/math/vector2.h"
#include "platform/ui/layout_group.h"

namespace Platform::UI {

class GridLayoutGroup final : public Engine::ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    Math::Vector2 CellSize{100.0f, 100.0f};
    Math::Vector2 Spacing;
};

}  // namespace Platform::UI
