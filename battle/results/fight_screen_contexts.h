#pragma once
// What the fight-finish, the rewards and the co-op finish screens are opened with.

#include <functional>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/results/reward_info.h"

namespace ORV::Battle::Logic {

struct FightFinishContext {
    bool IsBattleWinner = false;
    std::vector<Logic::WinnerType> RoundHistory;
    // Run by the screen when it closes.
    std::function<void()> OnAfterClose;
    Logic::WinnerType WinnerType = Logic::WinnerType::Nobody;
};

struct FightRewardsContext {
    bool IsBattleWinner = false;
    bool VideoAdAllowed = false;
    std::vector<RewardInfo> Rewards;
};

struct CoopFinishContext {
    bool IsBattleWinner = false;
    std::vector<Logic::WinnerType> RoundHistory;
    std::vector<Logic::MoneyInfo> Rewards;
};

}  // namespace ORV::Battle::Logic
