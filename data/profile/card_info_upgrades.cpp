/*
 * Passes a card's level index, unchecked, to the rarity's method of the same name, so answers for
 * levels outside the ladder are the rarity's. The caller picks the rarity; it is not compared with
 * the card's own.
 */
#include "data/profile/card_info_upgrades.h"

#include "data/profile/card_info.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"

namespace ORV::Data {

std::int32_t GetUpgradeGoldCost(const ServerData::CardRarity& rarity, const CardInfo& card) {
    return rarity.GetUpgradeGoldCost(card.LevelIndex);
}
std::int32_t GetUpgradeCardCost(const ServerData::CardRarity& rarity, const CardInfo& card) {
    return rarity.GetUpgradeCardCost(card.LevelIndex);
}
std::int32_t GetUpgradeCardCastleExp(const ServerData::CardRarity& rarity, const CardInfo& card) {
    return rarity.GetUpgradeCardCastleExp(card.LevelIndex);
}
// The row is dereferenced here, unlike in the costs.
std::int32_t GetCurrentHp(const ServerData::CardRarity& rarity, const CardInfo& card) {
    return card.Card == nullptr ? 0 : rarity.GetCurrentHp(*card.Card, card.LevelIndex);
}
std::int32_t GetCurrentDamage(const ServerData::CardRarity& rarity, const CardInfo& card) {
    return card.Card == nullptr ? 0 : rarity.GetCurrentDamage(*card.Card, card.LevelIndex);
}

}  // namespace ORV::Data
