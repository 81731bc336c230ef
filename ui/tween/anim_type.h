#pragma once
// The kind of a tween step: which property of which widget it drives (or a plain wait). The
// values are stored in designer data.

namespace Modules::UI {

enum class AnimType {
    Delay = 0,
    ChangeImageAlpha = 1,
    RectPosY = 2,
    CanvasGroupAlpha = 3,
    RectPosX = 4,
    RectWidth = 5,
    RectHeight = 6,
    Scale = 7,
    Top = 8,
    Anchors = 9,
    Pivot = 10,
    RectWidthPos = 11,
};

}  // namespace Modules::UI
