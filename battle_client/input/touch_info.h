#pragma once
// One pointer sample of a frame: whether a finger is down, its phase reduced to three, and where
// it is on the screen and in the battle world.

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Controllers {

struct TouchInfo {
    enum class PhaseE { Began = 0, Moved = 1, Ended = 2 };

    // False with no finger on the screen; the other fields are then zero.
    bool HasValue = false;
    PhaseE Phase = PhaseE::Began;
    Platform::Math::Vector2 ScreenPosition{};
    Platform::Math::Vector3 WorldPosition{};
};

}  // namespace ORV::Battle::Controllers
