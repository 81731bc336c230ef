#pragma once
// The battle's mode: one against one, or two teams of two. Rooms, designer facts and the battle
// name it; on the wire a reader refuses any value outside the members.

#include <cstdint>

namespace ORV::Battle::Logic {

enum class FightMode : std::int32_t {
    Duel = 0,
    Coop = 1,
};
inline constexpr std::int32_t FightModeCount = 2;

}  // namespace ORV::Battle::Logic
