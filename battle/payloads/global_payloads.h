#pragma once
// Payloads raised to every player (codes 150-199): ready announcements, squad updates, emojis,
// picks, round starts, focus changes and the room update.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/esrv_room_info.h"
#include "battle/payloads/battle_payload.h"
#include "battle/payloads/shop_card.h"
#include "battle/payloads/squad_unit_info.h"
#include "data/profile/card_level_info.h"

namespace ORV::Data {
class UserInfo;
}

namespace ORV::Battle::Payloads {

class PlayerReadyData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 152;
    std::int32_t PlayerId = 0;
    std::string Nick;
    std::string Version;
    std::string PhotonUserId;  // empty for a bot
    std::vector<ORV::Data::CardLevelInfo> CardInfos;
    std::int32_t FightsCount = 0;
    std::int32_t WinCount = 0;
    std::int32_t Rating = 0;
    std::int32_t RatingMax = 0;
    std::int32_t Team = 0;
    std::int32_t CoopOrder = 0;
    std::int32_t ReplaceBotId = 0;
    bool IsBot = false;
    bool IsHost = false;
    std::int32_t CastleLevel = 0;

    // The local player's announcement from its profile: its counters, ratings (0 for a skill the
    // profile lacks), bot, nick, castle level and current deck, the application's version and
    // the local relay player's user id (empty for a bot).
    static std::shared_ptr<PlayerReadyData> Create(const ORV::Data::UserInfo& userInfo, bool isBot, std::int32_t teamId,
                                                   std::int32_t order, bool isHost, const std::string& relayUserId);
    std::string Check(const Logic::PayloadLimits& limits) override;
    // The wire order is not the declaration order: PlayerId, ReplaceBotId, FightsCount, ...
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class SquadUpdateData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 153;
    std::int32_t PlayerId = 0;
    std::int32_t Summons = 0;
    std::vector<SquadUnitInfo> Squad;

    static std::shared_ptr<SquadUpdateData> Create(std::int32_t playerId, std::int32_t summons,
                                                   const std::vector<SquadUnitInfo>& squad);
    std::string Check(const Logic::PayloadLimits& limits) override;
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class SendSmileData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 154;
    std::int32_t PlayerId = 0;
    std::int32_t Index = 0;

    static std::shared_ptr<SendSmileData> Create(std::int32_t playerId, std::int32_t index);
    // A smile is shown by its index in the battle settings' list; one outside it is refused.
    std::string Check(const Logic::PayloadLimits& limits) override;
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class PlayerPickedData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 156;
    std::int32_t PlayerId = 0;
    bool IsPicked = false;

    static std::shared_ptr<PlayerPickedData> Create(std::int32_t playerId, bool isPicked);
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class PlayerStartRoundData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 157;
    std::int32_t PlayerId = 0;
    std::int32_t RoundIndex = 0;
    bool IsPicked = false;
    Payloads::ShopData ShopData;

    // A copy of the shop: the battle's shop and the message never share one.
    static std::shared_ptr<PlayerStartRoundData> Create(std::int32_t playerId, std::int32_t roundIndex, bool isPicked,
                                                        const Payloads::ShopData& shop);
    std::string Check(const Logic::PayloadLimits& limits) override;
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class PlayerFocusChangedData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 158;
    std::int32_t PlayerId = 0;
    bool Focus = false;

    static std::shared_ptr<PlayerFocusChangedData> Create(std::int32_t playerId, bool focus);
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class UpdateRoomInfoData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 159;
    Logic::EsrvRoomInfo Info;

    static std::shared_ptr<UpdateRoomInfoData> Create(const Logic::EsrvRoomInfo& info);
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

}  // namespace ORV::Battle::Payloads
