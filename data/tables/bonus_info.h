#pragma once
// One granted reward of a server reward log: the content's reward element read from the log
// entry itself, plus what only a granted reward has (the cards a choice chest offers, the fortune
// mark, the compensation for cards over the cap). Reward screens show it; the profile applies it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/bonus.h"
#include "data/tables/cards.h"

class Amf;

namespace ORV::Data {

class ContentSource;

class BonusInfo {
public:
    // Reads the entry with the store's cards; a null store resolves no card.
    BonusInfo(ContentSource* storage, const Amf& entry);
    virtual ~BonusInfo() = default;
    BonusInfo(const BonusInfo&) = delete;
    BonusInfo& operator=(const BonusInfo&) = delete;

    // Alternative cards of a choice or replace chest, in the entry's order.
    std::vector<const ServerData::Cards*> Cards;
    bool IsFortune = false;
    std::shared_ptr<const ServerData::Bonus> BonusProto;
    // The reward screen's numbering of card rewards (1, 2, 3...); 0 until it sets it.
    mutable std::int32_t Slot = 0;

    // Card reward: the card count; money reward: the amount; else 0.
    std::int32_t Count() const { return _count; }
    // Card reward: the card id; money reward: the currency code; else 0.
    std::int32_t BonusId() const { return _bonusId; }
    // Card reward: the card count; money reward: the cards it stands in for; else 0.
    std::int32_t CompensationCardCount() const { return _compensationCardCount; }
    // What the log gave for cards over the cap of this card reward; none until it gave some.
    const std::optional<std::vector<std::shared_ptr<const BonusInfo>>>& CompensationCollection() const {
        return _compensation;
    }
    void AddCompensation(std::shared_ptr<const BonusInfo> compensation);
    ServerData::Bonus::BonusElementsE BonusElementsType() const { return BonusProto->BonusElementsType(); }

    // Clears Cards and takes the rows of the ids under "cards" that the store has.
    void TryParseCards(const Amf& entry, ContentSource* storage);

    virtual bool DataIsMoney() const { return BonusProto->DataIsMoney(); }
    virtual bool DataIsCard() const { return BonusProto->DataIsCard(); }
    virtual bool DataIsBonus() const { return BonusProto->DataIsBonus(); }
    virtual bool DataIsLootbox() const { return BonusProto->DataIsLootbox(); }
    virtual bool DataIsSkill() const { return BonusProto->DataIsSkill(); }
    virtual bool DataIsBattlePassPoints() const { return BonusProto->DataIsBattlePassPoints(); }
    virtual const ServerData::Bonus::BonusMoney* DataAsMoney() const { return BonusProto->DataAsMoney(); }
    virtual const ServerData::Bonus::BonusCard* DataAsCard() const { return BonusProto->DataAsCard(); }
    virtual const ServerData::Bonus::BonusAnotherBonus* DataAsBonus() const { return BonusProto->DataAsBonus(); }
    virtual const ServerData::Bonus::BonusLootbox* DataAsLootbox() const { return BonusProto->DataAsLootbox(); }
    virtual const ServerData::Bonus::BonusSkill* DataAsSkill() const { return BonusProto->DataAsSkill(); }
    virtual const ServerData::Bonus::BonusBattlePassPoints* DataAsBattlePassPoints() const {
        return BonusProto->DataAsBattlePassPoints();
    }

    // "BonusInfo", then " (next: " and the cards' texts and ")", then " (fortune)".
    virtual std::string ToString() const;

private:
    std::int32_t _count = 0;
    std::int32_t _bonusId = 0;
    std::int32_t _compensationCardCount = 0;
    std::optional<std::vector<std::shared_ptr<const BonusInfo>>> _compensation;
};

}  // namespace ORV::Data
