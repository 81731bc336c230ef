#pragma once
// A picture of the battlefield at one frame, for looking at a battle (battle_sim --render): the
// logic cells, every unit as a disc in its team's colour with its id, a hit-point bar and its
// buff count, the live bullets as small dots, and each side's castle (with its hit points when the caller knows them). The given team's half is at
// the bottom, as that seat sees the field. A tool and a test aid; nothing reads it back.

#include <optional>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "platform/math/vector3.h"
#include "platform/render/picture.h"
#include "platform/render/text_engine.h"

namespace ORV::Battle::Render {

struct BattlefieldFrame {
    const Logic::BattleManager* Units = nullptr;
    // The seat's team, drawn at the bottom.
    Logic::Team Bottom = Logic::Team::Blue;
    std::int32_t Round = 0;
    std::int32_t Frame = 0;
    // The field in logic cells (columns by rows); units outside still show.
    std::int32_t Columns = 6;
    std::int32_t Rows = 10;
    std::optional<std::int32_t> BlueCastleHp;
    std::optional<std::int32_t> RedCastleHp;
    // The live bullets' logic positions, in cells like the units'.
    std::vector<Platform::Math::Vector3> Bullets;
};

Platform::Render::Picture DrawBattlefield(const BattlefieldFrame& frame, int width, int height,
                                          const Platform::Render::TextEngine& text);

}  // namespace ORV::Battle::Render
