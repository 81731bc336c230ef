#pragma once
// What the effect and rule makers use of the battle, resolved once per battle. Any of them may
// be missing in a test; an effect that needs a missing one does nothing.

#include <functional>
#include <memory>
#include <vector>

#include "battle/units/unit_handle.h"

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
class BattleTargetManager;
class BattleUnit;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Grid {
class SlotManager;
}

namespace ORV::Battle::Talents {
class IRoundFrameWaiter;
}

namespace ORV::Battle::Talents::Effects {

class IBuffApplier;
class BuffPool;

struct BuffServices {
    Logic::BattleContext* Context = nullptr;
    Logic::BattleManager* Manager = nullptr;
    Grid::SlotManager* Slots = nullptr;
    Logic::BattleTargetManager* Targets = nullptr;
    IBuffApplier* Applier = nullptr;
    BuffPool* Pool = nullptr;
    IRoundFrameWaiter* Waiter = nullptr;  // the talent manager's delayed actions
    // Seconds of a unit's fade out (and in) from its view template data, which every client
    // loads whether it draws or not; none reads 0.
    std::function<float(const Logic::BattleUnit&)> FadeSeconds;
    // Makes a unit of a card with its view and holder; spawns need it.
    std::function<std::unique_ptr<Logic::BattleUnit>(const ServerData::Cards&)> UnitFactory;
    // Units spawned during the frame, joining the fight at its end.
    std::vector<Logic::UnitHandle>* SpawnedUnits = nullptr;
};

}  // namespace ORV::Battle::Talents::Effects
