#pragma once
// The layout pass over a tree of UI rectangles. Per axis, width first since a wrapped text's
// height depends on it: what every element asks is computed bottom-up (children before their
// group), then fitters size their own rectangles and groups place their children top-down.
// Groups and fitters queue this for the driver's layout phase; a tool that needs the
// rectangles now (a screenshot) forces it.

#include "platform/ui/layout_sizes.h"

namespace Platform::Engine {
class Transform;
}

namespace Platform::UI {

class RectTransform;

class LayoutRebuilder {
public:
    // Lays out the whole subtree under root.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Lays out the tree that contains rect: from the highest ancestor reached through
    // parents that arrange or fit their children.
    static void MarkLayoutForRebuild(RectTransform& rect);

    // What rect asks along the axis: its layout group's and content's answers, then its
    // LayoutElement's overrides; the preferred size is never below the min.
    static LayoutSizes GetLayoutSizes(const RectTransform& rect, int axis);
    // Whether a group arranges rect (active, not ignoring layout).
    static bool TakesPartInLayout(const RectTransform& rect);
    // The transform as a UI rectangle, or null (found once per object during a pass).
    static RectTransform* RectOf(const Engine::Transform& transform);
};

}  // namespace Platform::UI
