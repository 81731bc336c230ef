/*
 * Adjusts one edge of a UI rectangle, the padding of a mask, or the layout groups under an object;
 * the edge setters write back the offset's other component unchanged.
 */
#include "core/utils/layout_utils.h"

#include "platform/ui/layout_group.h"

namespace ORV::Project::Utils {

using Platform::UI::RectTransform;

void SetLeft(RectTransform& rt, float left) { rt.SetOffsetMin({left, rt.OffsetMin().Y}); }
// Offset max points inwards when negative, so an inset of 20 is stored as -20.
void SetRight(RectTransform& rt, float right) { rt.SetOffsetMax({-right, rt.OffsetMax().Y}); }
void SetTop(RectTransform& rt, float top) { rt.SetOffsetMax({rt.OffsetMax().X, -top}); }
void SetBottom(RectTransform& rt, float bottom) { rt.SetOffsetMin({rt.OffsetMin().X, bottom}); }

void SetMaskSize(Platform::UI::RectMask2D& mask, float originalWidth, float value) {
    // Width 200 at value 0.25 gives a right padding of 150, leaving 50 visible.
    mask.Padding.Z = originalWidth - originalWidth * value;
    mask.Padding.W = 0.0f;
}

void MarkLayoutForRebuild(Platform::Engine::GameObject& object) {
    for (auto* group : object.GetComponentsInChildren<Platform::UI::LayoutGroup>()) group->MarkForRebuild();
}

void ForceRebuildLayout(Platform::Engine::GameObject& object) {
    for (auto* group : object.GetComponentsInChildren<Platform::UI::LayoutGroup>()) group->Rebuild();
}

}  // namespace ORV::Project::Utils
