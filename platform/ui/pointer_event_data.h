#pragma once
// One pointer event as widgets receive it: which pointer (finger) and where, in screen pixels.

#include "platform/math/vector2.h"

namespace Platform::UI {

struct PointerEventData {
    int PointerId = 0;
    Math::Vector2 Position;
};

}  // namespace Platform::UI
