#pragma once
// The buff engine shares the one cast context of target selection; every buff of one cast or
// bullet hit holds the same instance.

#include <memory>

#include "battle/predicates/buff_context.h"

namespace ORV::Battle::Logic {
class BattleUnit;
}

namespace ORV::Battle::Talents::Effects {

using BuffContext = Logic::BuffContext;

// A context at the unit's cell and logic position, with no interactor.
std::shared_ptr<BuffContext> MakeBuffContext(const Logic::BattleUnit& unit);

}  // namespace ORV::Battle::Talents::Effects
