#pragma once
// One step of a tween sequence: how long it lasts and which property it drives; only the
// playable that Type names is used. A Delay step (or an unknown type) only waits.

#include "ui/tween/anim_type.h"
#include "ui/tween/tween_playables.h"

namespace Modules::UI {

struct SequenceItem {
    float Duration = 0.0f;
    AnimType Type = AnimType::Delay;
    Modules::UI::ChangeImageAlpha ChangeImageAlpha;
    Modules::UI::RectPosY RectPosY;
    Modules::UI::RectPosX RectPosX;
    Modules::UI::RectWidth RectWidth;
    Modules::UI::RectHeight RectHeight;
    Modules::UI::CanvasGroupAlpha CanvasGroupAlpha;
    Modules::UI::Scale Scale;
    Modules::UI::Top Top;
    Modules::UI::Anchors Anchors;
    Modules::UI::Pivot Pivot;
    Modules::UI::RectWidthPos RectWidthPos;

    void Play(float t);
    void ShowFirstFrame() { Play(0.0f); }
    void ShowLastFrame() { Play(1.0f); }
    // The playable that Type names; nullptr for Delay and unknown types.
    ITweenPlayable* Playable();
};

}  // namespace Modules::UI
