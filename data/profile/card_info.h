#pragma once
// An owned card: the profile's collection and its decks hold the same instances, so an upgrade
// shows in every deck at once. Also the form of cards in rewards and in bot decks.

#include <cstdint>
#include <memory>

namespace Modules::Network {
class NetworkWriter;
class NetworkReader;
}  // namespace Modules::Network

namespace ServerData {
class Cards;
}

namespace ORV::Data {

class CardInfo {
public:
    std::int32_t CardId = 0;
    std::int32_t Count = 0;
    std::int32_t LevelIndex = 0;
    // Belongs to the content store; left out of the profile's log text.
    const ServerData::Cards* Card = nullptr;

    CardInfo() = default;
    CardInfo(const ServerData::Cards* card, std::int32_t cardId, std::int32_t levelIndex)
        : CardId(cardId), LevelIndex(levelIndex), Card(card) {}

    // Screens show and edit copies so that the profile's instance changes only through the profile.
    static std::shared_ptr<CardInfo> Copy(const CardInfo& other) { return std::make_shared<CardInfo>(other); }
    std::shared_ptr<CardInfo> Clone() const { return Copy(*this); }

    // Negative values travel as their 32-bit pattern, as the wire has no signed packed form.
    void Serialize(Modules::Network::NetworkWriter& writer) const;
    void Deserialize(Modules::Network::NetworkReader& reader);
};

}  // namespace ORV::Data
