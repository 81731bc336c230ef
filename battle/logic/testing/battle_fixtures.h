#pragma once
// Building blocks for battle tests, benchmarks and the lockstep rig: a settable battle clock and
// content rules for a 6 x 8 field.

#include <cstdint>

#include "battle/logic/battle_context.h"

namespace ORV::Battle::Testing {

class ManualBattleClock final : public Logic::IBattleClock {
public:
    std::int32_t Now = 0;
    std::int32_t Timestamp() const override { return Now; }
};

// Duel and co-op on 6 columns x 8 rows, three league rounds, castle HP 100 per level.
Logic::BattleRules SampleRules();
Logic::BattleFill SampleFill(Logic::FightMode mode, std::int32_t seed);

}  // namespace ORV::Battle::Testing
