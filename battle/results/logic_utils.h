#pragma once
// The team and winner rules that the round and battle judges, the results and the bots share.

#include <cstdint>

#include "battle/logic/battle_enums.h"

namespace ORV::Battle::Logic {

class Player;

class LogicUtils {
public:
    LogicUtils() = delete;

    // Nobody on a tie; the side whose value is larger wins.
    static WinnerType GetWinnerType(std::int32_t blueTeamValue, std::int32_t redTeamValue);
    static bool IsWinner(WinnerType winnerType, const Player& player);
    static bool IsWinner(WinnerType winnerType, Team team);
    // Throws std::out_of_range naming "team" for anything but Blue and Red.
    static Team Invert(Team team);
    // Mob gives Nobody; a value outside the enumeration throws std::out_of_range naming "team".
    static WinnerType ToWinnerType(Team team);
};

}  // namespace ORV::Battle::Logic
