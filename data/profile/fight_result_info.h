#pragma once
// The rating result of a fight, read from the fight-finish reply by the duel game controller.

#include <cstdint>

class Amf;

namespace ORV::Data {

struct FightResultInfo {
    std::int32_t Rating = 0;
    std::int32_t RatingMax = 0;
    std::int32_t RatingDiff = 0;
    std::int32_t BattlePassScoresDiff = 0;

    FightResultInfo() = default;
    // Only the first "fightResult" push of the reply counts, even when it carries no data.
    explicit FightResultInfo(const Amf& reply);
    bool operator==(const FightResultInfo&) const = default;
};

}  // namespace ORV::Data
