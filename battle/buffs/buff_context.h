#pragma once
// Where and against whom one talent cast or bullet hit happened; shared by every buff it makes.

#include <memory>

#include "battle/logic/coords.h"
#include "battle/units/unit_handle.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Logic {
class BattleUnit;
}

namespace ORV::Battle::Talents::Effects {

class BuffContext {
public:
    Logic::Coords LogicCoords;
    Platform::Math::Vector3 LogicPosition{0, 0, 0};
    Logic::UnitHandle Interactor;

    static std::shared_ptr<BuffContext> Create() { return std::shared_ptr<BuffContext>(new BuffContext()); }
    static std::shared_ptr<BuffContext> Create(const Logic::BattleUnit& unit);

private:
    BuffContext() = default;
};

}  // namespace ORV::Battle::Talents::Effects
