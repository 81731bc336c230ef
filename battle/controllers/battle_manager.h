#pragma once
// The battle's registry: the local squad on the preparation grid, the units of the running fight
// in frame-loop order (the Blue side, the Red side, then the mobs), the units that died, and the
// players. Units live in the arena and are listed by handle.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/grid/squad_unit.h"
#include "battle/players/player.h"
#include "battle/units/battle_unit.h"
#include "battle/units/unit_arena.h"
#include "core/events/reactive_stream.h"

namespace ORV::Battle::Logic {

class BattleManager {
public:
    std::vector<Grid::SquadUnit*> Squad;
    UnitArena Arena;
    std::vector<UnitHandle> Units;
    std::vector<UnitHandle> DeadUnits;
    std::vector<std::unique_ptr<Player>> Players;
    Modules::Streams::Core::ReactiveStream<bool> IsBattleUnitInfoDisabled{false};

    BattleUnit* Get(UnitHandle handle) const { return Arena.Get(handle); }
    Player* GetPlayer(std::int32_t playerId) const;
    std::int32_t GetAlivePlayerUnitsCount(const Player& player) const;
};

// The id of a unit a talent or the mob placement makes, from the battle's counter value n:
// n itself up to 299 (below the seats' shop-card ids), then 1,000,000 + n.
inline std::int32_t SpawnedUnitId(std::int32_t counter) { return counter < 300 ? counter : 1000000 + counter; }

// Blue attacks Red's castle and Red Blue's; a mob attacks none.
inline std::optional<Team> EnemyCastleOf(Team team) {
    if (team == Team::Blue) return Team::Red;
    if (team == Team::Red) return Team::Blue;
    return std::nullopt;
}

}  // namespace ORV::Battle::Logic
