/*
 * Resolves a league-dependent amount by walking a list of ranges and testing each against the
 * league's ladder number.
 */
#include "data/tables/daily_rewards.h"

#include "data/content/content_row_impl.h"

namespace ServerData {

bool DailyRewards::RewardsChoiceItem::LeagueValuesStruct::Holds(const Leagues& league) const {
    const Leagues* min = Min();
    const Leagues* max = Max();
    return min != nullptr && max != nullptr && min->Ord <= league.Ord && league.Ord <= max->Ord;
}

std::optional<std::int32_t> DailyRewards::RewardsChoiceItem::CountFor(const Counts& counts, const Leagues* league) {
    if (league == nullptr) return std::nullopt;
    // The first match wins: with 1 to 3 worth 100 and 3 to 5 worth 200, a league with Ord 3 gets
    // 100.
    for (const auto& entry : counts) {
        if (entry->Holds(*league)) return entry->Value;
    }
    return std::nullopt;
}

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::DailyRewards);
