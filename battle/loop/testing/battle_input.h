#pragma once
// A headless battle's seats as a squads file gives them: the mode, and per seat its player, side,
// co-op order and the squad of each round, or the bot row that plays it.

#include <cstdint>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/logic/coords.h"

namespace ORV::Battle::Testing {

struct HeadlessUnit {
    std::int32_t Card = 0;
    std::int32_t Level = 0;
    // A view cell of the owner's half, as the players send it.
    Logic::Coords Cell{0, 0};
    bool Stationary = false;
    // The unit's unique id as its seat sends it; 0: the driver picks one.
    std::int32_t UniqId = 0;
};

struct HeadlessSeat {
    std::int32_t PlayerId = 0;
    Logic::Team Team = Logic::Team::Blue;
    std::int32_t Order = 0;
    // The squad of each round; a round past the list plays the last one again.
    std::vector<std::vector<HeadlessUnit>> Rounds{};
    // A bot row that plays the seat (0: the seat is scripted by Rounds).
    std::int32_t Bot = 0;
};

struct HeadlessInput {
    Logic::FightMode Mode = Logic::FightMode::Duel;
    std::vector<HeadlessSeat> Seats{};
};

}  // namespace ORV::Battle::Testing
