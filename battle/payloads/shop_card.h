#pragma once
// A card of a player's battle shop, and the shop. A shop card has a cell only when it must be
// placed there (a tutorial's summon sequence); reading starts from an unset cell.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/logic/coords.h"
#include "core/battle_net/network_serializable.h"

namespace ORV::Battle::Payloads {

struct ShopCard final : Modules::Network::INetworkSerializable {
    static constexpr std::uint32_t MinBytes = 3 + Logic::Coords::MinBytes;

    std::int32_t UniqId = 0;
    std::int32_t CardId = 0;
    std::int32_t LevelIndex = 0;
    Logic::Coords Coords;

    ShopCard() = default;
    ShopCard(std::int32_t uniqId, std::int32_t cardId, std::int32_t levelIndex, Logic::Coords coords = {})
        : UniqId(uniqId), CardId(cardId), LevelIndex(levelIndex), Coords(coords) {}
    ShopCard(const ShopCard&) = default;
    ShopCard& operator=(const ShopCard&) = default;

    bool operator==(const ShopCard& other) const {
        return CardId == other.CardId && UniqId == other.UniqId && LevelIndex == other.LevelIndex &&
               Coords == other.Coords;
    }
    std::string ToString() const;

    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

struct ShopData {
    std::vector<ShopCard> Cards;
    bool operator==(const ShopData&) const = default;
};

}  // namespace ORV::Battle::Payloads
