#pragma once
// One placed unit of a squad as the players send it; its cell is a view cell of its owner's half.
// The wire puts the cell first.

#include <cstdint>

#include "battle/logic/coords.h"
#include "core/battle_net/network_serializable.h"

namespace ORV::Battle::Payloads {

struct SquadUnitInfo final : Modules::Network::INetworkSerializable {
    static constexpr std::uint32_t MinBytes = Logic::Coords::MinBytes + 4 + 1;

    std::int32_t UniqId = 0;
    std::int32_t CardUnitId = 0;
    std::int32_t LevelIndex = 0;
    std::int32_t OwnerId = 0;
    bool IsStationary = false;
    Logic::Coords Coords;

    SquadUnitInfo() = default;
    SquadUnitInfo(const SquadUnitInfo&) = default;
    SquadUnitInfo& operator=(const SquadUnitInfo&) = default;

    std::int32_t Row() const { return Coords.Row; }
    std::int32_t Col() const { return Coords.Col; }
    bool operator==(const SquadUnitInfo& other) const {
        return UniqId == other.UniqId && CardUnitId == other.CardUnitId && LevelIndex == other.LevelIndex &&
               OwnerId == other.OwnerId && IsStationary == other.IsStationary && Coords == other.Coords;
    }

    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

}  // namespace ORV::Battle::Payloads
