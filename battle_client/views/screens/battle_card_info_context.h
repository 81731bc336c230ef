#pragma once
// What the card and cell information shown on a long press is opened with.

#include <cstdint>

namespace ServerData {
class Cards;
class SpecialCells;
}  // namespace ServerData

namespace ORV::Battle::Views::Screens {

struct BattleCardInfoContext {
    const ServerData::Cards* Card = nullptr;
    // 0-based.
    std::int32_t LevelIndex = 0;
    // Multiplies damage and hit points.
    float BuffFactor = 1.0F;
    // Active buffs.
    std::int32_t BuffCount = 0;
    // Set: the cell is shown instead of the unit.
    const ServerData::SpecialCells* SpecialCell = nullptr;
};

}  // namespace ORV::Battle::Views::Screens
