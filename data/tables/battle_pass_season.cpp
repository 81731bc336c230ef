/*
 * Places a battle pass points total past the last stage. The points beyond that stage split into
 * whole bonus levels and a remainder, while the number of paid levels depends only on the reward
 * limit and the amount per level. A divisor of 0 or below is skipped, with a warning given once
 * per row.
 */
#include "data/tables/battle_pass_season.h"

#include <string>

#include "data/content/content_row_impl.h"
#include "platform/log/log.h"

namespace ServerData {

void BattlePassSeason::WarnOnce(bool& warned, std::string_view what) const {
    if (warned) return;
    warned = true;
    Platform::Log::Warning("BattlePassSeason[" + std::to_string(Id) + "] " + Title + ": " + std::string(what) +
                           " is 0 or below, no bonus levels");
}

BattlePassSeason::BonusLevel BattlePassSeason::BonusLevelAt(std::int32_t points, std::int32_t rewardAmount) const {
    BonusLevel result;
    if (rewardAmount > 0) {
        result.PaidLevels = BonusLevelRewardLimit / rewardAmount;
    } else {
        WarnOnce(_warnedReward, "the bonus level reward");
    }
    if (BonusLevelPoints <= 0) {
        WarnOnce(_warnedPoints, "BonusLevelPoints");
        return result;
    }
    const std::int64_t last = Stages.empty() ? 0 : Stages.back()->Points;
    // Widened to 64 bits so the subtraction cannot overflow. With the last stage at 1000 and 250
    // points a level, 1600 points leave 600: Level 2, Progress 100.
    const std::int64_t past = static_cast<std::int64_t>(points) - last;
    if (past <= 0) return result;
    result.Level = static_cast<std::int32_t>(past / BonusLevelPoints);
    result.Progress = static_cast<std::int32_t>(past % BonusLevelPoints);
    return result;
}

}  // namespace ServerData

ServerData::BattlePassSeason::BattlePassSeason() : BonusLevelReward(std::make_shared<Money>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::BattlePassSeason);
