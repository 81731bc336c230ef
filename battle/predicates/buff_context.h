#pragma once
// Where a cast or a buff happens: its cell, its logic position and, for casts that answer a
// touch or a collision, the unit that caused it. A stale interactor handle reads as none.

#include "battle/logic/coords.h"
#include "battle/units/unit_handle.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Logic {

struct BuffContext {
    Coords LogicCoords{};
    Platform::Math::Vector3 LogicPosition{0, 0, 0};
    UnitHandle Interactor{};
};

}  // namespace ORV::Battle::Logic
