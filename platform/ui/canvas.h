#pragma once
// A UI canvas: the root of a UI tree, or a nested canvas that draws its subtree in its own
// sorting order when it overrides the sorting of the canvas above it. UI effects and screens
// raise themselves above their siblings this way. Nothing is drawn.

#include "platform/engine/component.h"

namespace Platform::UI {

class Canvas final : public Engine::ComponentOf<Canvas> {
public:
    Canvas() : ComponentOf(false) {}
    bool OverrideSorting = false;
    int SortingOrder = 0;
};

}  // namespace Platform::UI
