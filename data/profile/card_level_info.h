#pragma once
// A card reference in battle messages: the player-ready message lists the deck this way.

#include <cstdint>

namespace Modules::Network {
class NetworkWriter;
class NetworkReader;
}  // namespace Modules::Network

namespace ORV::Data {

struct CardLevelInfo {
    std::int32_t Id = 0;
    std::int32_t LevelIndex = 0;

    void Serialize(Modules::Network::NetworkWriter& writer) const;
    void Deserialize(Modules::Network::NetworkReader& reader);
    bool operator==(const CardLevelInfo&) const = default;
};

}  // namespace ORV::Data
