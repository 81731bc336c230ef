#pragma once
// Helpers over UI rectangles, masks and layout groups. Main thread.

#include "platform/engine/game_object.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace ORV::Project::Utils {

// offset min x = left
void SetLeft(Platform::UI::RectTransform& rt, float left);
// offset max x = -right
void SetRight(Platform::UI::RectTransform& rt, float right);
// offset max y = -top
void SetTop(Platform::UI::RectTransform& rt, float top);
// offset min y = bottom
void SetBottom(Platform::UI::RectTransform& rt, float bottom);
// Shows the fraction `value` of the width from the left: left and bottom padding kept, right
// = originalWidth - originalWidth * value, top = 0.
void SetMaskSize(Platform::UI::RectMask2D& mask, float originalWidth, float value);
// Every layout group on the object and its active descendants, in hierarchy order: marked for
// the next layout pass, or rebuilt at once.
void MarkLayoutForRebuild(Platform::Engine::GameObject& object);
void ForceRebuildLayout(Platform::Engine::GameObject& object);

}  // namespace ORV::Project::Utils
