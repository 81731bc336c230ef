#pragma once
// What a referee's client and a session rig's client read alike from a content pack: the battle
// context, filled as battle_sim fills it (the rules at rating 1000, castle level 1, the room's
// mode, seed and seats), and the league bots by rating that seat a bot opponent.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/content_rules.h"

namespace ORV::Data {
class Storage;
}

namespace ORV::Battle::Testing {

struct ContentBattleSeat {
    std::int32_t PlayerId = 0;
    Logic::Team Team = Logic::Team::Blue;
    std::int32_t Order = 0;
    // The bot row that plays the seat; 0: a player.
    std::int32_t Bot = 0;
};

// Throws std::invalid_argument ("no battle: " and the reason) when the content cannot fill it.
std::unique_ptr<Logic::BattleContext> MakeContentBattle(const Logic::ContentSources& content, Logic::FightMode mode,
                                                        std::int32_t seed, const std::vector<ContentBattleSeat>& seats,
                                                        const Logic::IBattleClock& clock);

}  // namespace ORV::Battle::Testing
