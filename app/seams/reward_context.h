#pragma once
// What the reward screen shows: the rewards, the store they come from, and, when they came
// from a chest, its id, the season's league or the bank item. Built by the shell (season
// rewards, a bank chest in progress), the battle client and the screens.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ORV::Data {
class BonusInfo;
class Storage;
}  // namespace ORV::Data
namespace ServerData {
class Leagues;
class MobileBankItems;
}  // namespace ServerData

namespace ORV::Project {

struct RewardContext {
    RewardContext(std::vector<std::shared_ptr<const Data::BonusInfo>> bonuses, Data::Storage* storage)
        : Bonuses(std::move(bonuses)), Storage(storage) {}

    std::vector<std::shared_ptr<const Data::BonusInfo>> Bonuses;
    Data::Storage* Storage = nullptr;
    // 0: not a chest.
    std::int32_t LootboxId = 0;
    const ServerData::Leagues* LastLeagueSeason = nullptr;
    const ServerData::MobileBankItems* BankItem = nullptr;
};

}  // namespace ORV::Project
