#pragma once
// The buff engine on a fight field: the rig's pool and factories with a filled context (its
// shared Rand seeded), a numeric grid of slot height 1 from the origin (cell (r, c) centred at
// x = c, y = r), target selection and the round's waiting actions. Units stand where the test
// puts them, on real holders; Step runs the waiting actions and then the frame's buff points.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/buffs/testing/buff_rig.h"
#include "battle/buffs/testing/stepped_waiter.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/predicates/predicate_condition_factory.h"
#include "battle/predicates/predicate_manager.h"
#include "battle/targeting/battle_target_manager.h"

namespace ORV::Battle::Testing {

struct FieldUnit {
    Logic::Team Team = Logic::Team::Blue;
    Logic::Coords Cell{0, 0};
    UnitCardSetup Card{};
    ServerData::CardType Type = ServerData::CardType::Unit;
    // Seconds of every skeleton animation of the unit's card.
    float AnimationSeconds = 0;
    // A card that shoots bullets of this speed (a row of the rig's content); none: melee.
    std::optional<float> BulletSpeed{};
};

class FieldRig {
public:
    explicit FieldRig(std::int32_t seed = 7, Logic::FieldSize size = {6, 10});

    // A unit at the centre of its cell, facing the other side (Red walks to lower rows).
    RigUnit Add(const FieldUnit& placed);
    void Step();
    void StepTo(std::int32_t frame) {
        while (Frame() <= frame) Step();
    }
    std::int32_t Frame() const { return Buffs.Stepper.Frame(); }

    ManualBattleClock Clock;
    Logic::BattleContext Context;
    Grid::NumericBattleground View;
    FakeIndicatorPool Indicators;
    Grid::SlotManager Slots;
    BuffRig Buffs;
    Talents::Predicates::PredicateConditionFactory Conditions{Buffs.Manager};
    Talents::Predicates::PredicateManager Predicates{Conditions};
    Logic::BattleTargetManager Targets{Buffs.Manager, Predicates, Slots, Context, 0.5f};
    SteppedWaiter Waiter{[this] { return Frame(); }};

private:
    std::vector<std::shared_ptr<ServerData::Cards>> _cards;
};

}  // namespace ORV::Battle::Testing
