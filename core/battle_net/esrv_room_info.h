#pragma once
// The room a battle is played in, as matchmaking describes it, and its seats. The battle reads
// it; the co-op master sends it again after filling empty seats with bots.

#include <cstdint>
#include <string>
#include <vector>

#include "core/battle_net/fight_mode.h"
#include "core/battle_net/network_serializable.h"

namespace Platform::Random {
class Generator;
}

namespace ORV::Battle::Logic {

struct RoomPlayerInfo final : Modules::Network::INetworkSerializable {
    static constexpr std::uint32_t MinBytes = 5 + 2;

    std::int32_t TeamId = 0;
    std::int32_t Order = 0;
    std::int32_t UserId = 0;
    std::int32_t BotId = 0;  // 0: a person plays the seat
    std::int32_t CastleLevel = 0;
    std::string BotNick;

    RoomPlayerInfo() = default;
    RoomPlayerInfo(const RoomPlayerInfo&) = default;
    RoomPlayerInfo& operator=(const RoomPlayerInfo&) = default;
    RoomPlayerInfo Clone() const { return *this; }
    bool operator==(const RoomPlayerInfo& other) const {
        return TeamId == other.TeamId && Order == other.Order && UserId == other.UserId && BotId == other.BotId &&
               CastleLevel == other.CastleLevel && BotNick == other.BotNick;
    }

    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

struct EsrvRoomInfo final : Modules::Network::INetworkSerializable {
    std::int32_t Seed = 0;
    Logic::FightMode FightMode = Logic::FightMode::Duel;
    std::string RoomId;
    std::string Region;
    std::vector<RoomPlayerInfo> Players;
    bool IsRestart = false;  // never sent

    EsrvRoomInfo() = default;
    EsrvRoomInfo(const EsrvRoomInfo&) = default;
    EsrvRoomInfo& operator=(const EsrvRoomInfo&) = default;

    // Seats played by people.
    std::int32_t AlivePlayersCount() const;
    void FillPlayers(const EsrvRoomInfo& other) { Players = other.Players; }

    // Offline rooms; the seed is a draw of 0..999 from the given (local) generator.
    struct OwnSeat {
        std::int32_t UserId = 0;
        std::int32_t CastleLevel = 0;
    };
    static EsrvRoomInfo CreateForDuelPve(OwnSeat self, std::int32_t botId, std::int32_t botCastleLevel,
                                         Platform::Random::Generator& random);
    static EsrvRoomInfo CreateForCoopPve(OwnSeat self, const std::vector<RoomPlayerInfo>& bots,
                                         Platform::Random::Generator& random);

    bool operator==(const EsrvRoomInfo& other) const {
        return Seed == other.Seed && FightMode == other.FightMode && RoomId == other.RoomId &&
               Region == other.Region && Players == other.Players;
    }

    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

}  // namespace ORV::Battle::Logic
