#pragma once
// Where the pointer is while the HUD drags a hand card: its screen position in pixels.

#include "platform/math/vector2.h"

namespace ORV::Battle::Controllers {

struct CardDragInfo {
    Platform::Math::Vector2 Position{};
};

}  // namespace ORV::Battle::Controllers
