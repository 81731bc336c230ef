#pragma once
// The payload of UiEvent.Swipe: the way the finger went and what was under it when the swipe
// was recognised. The main menu, home and deck screens switch tabs or pages on it.

#include "app/input/swipe_direction.h"
#include "core/seams/swipe_context.h"

namespace ORV::Project {

struct SwipeData {
    SwipeDirection Direction = SwipeDirection::FromLeftToRight;
    SwipeContext Context = SwipeContext::Global;

    friend bool operator==(const SwipeData&, const SwipeData&) = default;
};

}  // namespace ORV::Project
