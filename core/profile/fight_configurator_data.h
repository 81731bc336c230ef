#pragma once
// The developer fight set-up, kept with the local preferences.

#include <cstdint>
#include <vector>

namespace ORV::Data {

struct FightConfiguratorData {
    struct SummonData {
        std::int32_t CardId = 0;
        std::int32_t LevelIndex = 0;
        bool operator==(const SummonData&) const = default;
    };

    std::vector<SummonData> PlayerSummonSequence;
    std::vector<SummonData> EnemySummonSequence;
    std::int32_t NumCardsInRoundPlayer = 0;
    std::int32_t NumCardsInRoundEnemy = 0;
    bool operator==(const FightConfiguratorData&) const = default;
};

}  // namespace ORV::Data
