/*
 * Three messages of one shape: public fields, a Create that fills them, a Serialize and
 * Deserialize pair for the wire and a ToJson for the log. Two of them also override Check to hold
 * their content against the battle's limits.
 */
#pragma once
// Payloads a player sends to the master client (codes 0-49): buying and selling a card, and the
// link monitor's ping.

#include <cstdint>
#include <memory>

#include "battle/payloads/battle_payload.h"
#include "battle/payloads/shop_card.h"

namespace ORV::Battle::Payloads {

class BuyCardUnitData final : public BattlePayload {
public:
    // Codes must stay unique over the whole payload list, or RegisterBattlePayloads answers false.
    static constexpr std::uint8_t Code = 1;
    std::int32_t PlayerId = 0;
    // No level travels with the card id, so Check tests the card at level 0.
    std::int32_t CardId = 0;

    static std::shared_ptr<BuyCardUnitData> Create(std::int32_t playerId, std::int32_t cardId);
    std::string Check(const Logic::PayloadLimits& limits) override;
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class SellCardUnitData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 2;
    std::int32_t PlayerId = 0;
    // The whole shop card travels, cell and level included, so Check can test both.
    Payloads::ShopCard ShopCard;

    static std::shared_ptr<SellCardUnitData> Create(std::int32_t playerId, const Payloads::ShopCard& card);
    std::string Check(const Logic::PayloadLimits& limits) override;
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

// Has no Check of its own, so the base's empty answer stands and no id is refused here.
class MasterPingData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 6;
    std::int32_t PlayerId = 0;
    std::int32_t PingId = 0;

    static std::shared_ptr<MasterPingData> Create(std::int32_t playerId, std::int32_t pingId);
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

}  // namespace ORV::Battle::Payloads
