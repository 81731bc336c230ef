#pragma once
// The payload of the battle pass screen's reward cells (UiEvent.ClientHandlerGetBattlePassReward,
// UiEvent.BattlePassCellClick): the stage the cell belongs to and which of its two rewards it is.

#include <cstdint>
#include <memory>

namespace ORV::Base::Views::Screens::BattlePass {

struct StageData {
    // The battle pass points at which the stage opens; its rewards are collected under them.
    std::int32_t CurrentPoints = 0;
};

struct DataClickInfo {
    std::shared_ptr<const StageData> Parent;
    bool IsPremium = false;
};

}  // namespace ORV::Base::Views::Screens::BattlePass
