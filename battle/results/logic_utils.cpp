/*
 * Compares team values and maps between teams and winners by plain case analysis, without any
 * state.
 */
#include "battle/results/logic_utils.h"

#include <stdexcept>

#include "battle/players/player.h"

namespace ORV::Battle::Logic {

WinnerType LogicUtils::GetWinnerType(std::int32_t blueTeamValue, std::int32_t redTeamValue) {
    if (blueTeamValue == redTeamValue) return WinnerType::Nobody;
    return redTeamValue < blueTeamValue ? WinnerType::Blue : WinnerType::Red;
}

// Both winning pairs are spelled out, so Nobody and Mob match nothing: Nobody with Mob is false,
// even though ToWinnerType turns Mob into Nobody.
bool LogicUtils::IsWinner(WinnerType winnerType, Team team) {
    return (winnerType == WinnerType::Blue && team == Team::Blue) || (winnerType == WinnerType::Red && team == Team::Red);
}

bool LogicUtils::IsWinner(WinnerType winnerType, const Player& player) { return IsWinner(winnerType, player.Team); }

Team LogicUtils::Invert(Team team) {
    switch (team) {
        case Team::Blue: return Team::Red;
        case Team::Red: return Team::Blue;
        default: throw std::out_of_range("team");
    }
}

WinnerType LogicUtils::ToWinnerType(Team team) {
    switch (team) {
        case Team::Blue: return WinnerType::Blue;
        case Team::Red: return WinnerType::Red;
        case Team::Mob: return WinnerType::Nobody;
    }
    // Reached when the value matches no case; leaving out a default lets compilers warn when a new
    // team is not handled.
    throw std::out_of_range("team");
}

}  // namespace ORV::Battle::Logic
