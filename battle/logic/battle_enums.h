#pragma once
// The small enumerations every battle part shares. Values travel packed on the wire; a reader
// refuses any value outside the members (see core/battle_net/battle_wire.h).

#include <cstdint>

#include "core/battle_net/fight_mode.h"
#include "core/seams/team.h"

namespace ORV::Battle::Logic {

using Team = ORV::Project::Team;
inline constexpr std::int32_t TeamCount = 3;

enum class BattlePhase : std::int32_t {
    Unknown = 0,
    BattleStarted = 1,
    RoundPreparation = 2,
    RoundFight = 3,
    BattleFinished = 4,
};

enum class WinnerType : std::int32_t {
    Nobody = 0,
    Blue = 1,
    Red = 2,
};
inline constexpr std::int32_t WinnerTypeCount = 3;

}  // namespace ORV::Battle::Logic
