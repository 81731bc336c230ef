#pragma once
// One line of the rewards screen after a battle: a rating change or an amount of money.

#include <cstdint>

namespace ORV::Battle::Logic {

enum class RewardType : std::int32_t { Rating = 0, Money = 1 };

enum class MoneyId : std::int32_t { None = 0, Gems = 1, Gold = 2, Token = 3 };

struct MoneyInfo {
    MoneyId Type = MoneyId::None;
    std::int32_t Count = 0;
    bool operator==(const MoneyInfo&) const = default;
};

struct RewardInfo {
    RewardType Type = RewardType::Rating;
    Logic::MoneyInfo MoneyInfo;
    std::int32_t Count = 0;
    bool operator==(const RewardInfo&) const = default;

    static RewardInfo Rating(std::int32_t count) { return {RewardType::Rating, {}, count}; }
    static RewardInfo Money(MoneyId type, std::int32_t count) { return {RewardType::Money, {type, count}, count}; }
};

}  // namespace ORV::Battle::Logic
