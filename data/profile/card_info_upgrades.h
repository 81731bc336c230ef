#pragma once
// The rarity ladder read for an owned card: its level index picks the upgrade step, its row the
// base values. The card and upgrade screens call these with the profile's cards.

#include <cstdint>

namespace ServerData {
class CardRarity;
}

namespace ORV::Data {

class CardInfo;

std::int32_t GetUpgradeGoldCost(const ServerData::CardRarity& rarity, const CardInfo& card);
std::int32_t GetUpgradeCardCost(const ServerData::CardRarity& rarity, const CardInfo& card);
std::int32_t GetUpgradeCardCastleExp(const ServerData::CardRarity& rarity, const CardInfo& card);
// 0 for a card without its row.
std::int32_t GetCurrentHp(const ServerData::CardRarity& rarity, const CardInfo& card);
std::int32_t GetCurrentDamage(const ServerData::CardRarity& rarity, const CardInfo& card);

}  // namespace ORV::Data
