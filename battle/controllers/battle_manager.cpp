/*
 * Finds players by id and counts a player's living squad units, each by a linear pass over the
 * registry's lists.
 */
#include "battle/controllers/battle_manager.h"

namespace ORV::Battle::Logic {

Player* BattleManager::GetPlayer(std::int32_t playerId) const {
    for (const auto& player : Players) {
        if (player->PlayerId == playerId) return player.get();
    }
    return nullptr;
}

std::int32_t BattleManager::GetAlivePlayerUnitsCount(const Player& player) const {
    std::int32_t count = 0;
    for (UnitHandle handle : Units) {
        const BattleUnit* unit = Arena.Get(handle);
        // OriginalTeam decides here, not the unit's current Team; handles that no longer resolve
        // are passed over.
        if (unit != nullptr && unit->OriginalTeam == player.Team && unit->OwnerId == player.PlayerId && unit->Hp > 0 &&
            unit->Source == UnitSourceE::Squad) {
            ++count;
        }
    }
    return count;
}

}  // namespace ORV::Battle::Logic
