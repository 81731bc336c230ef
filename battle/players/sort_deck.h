#pragma once
// The deck order of a battle seat: strongest first by rarity order, level and card id (a stable
// sort), then placed from the middle outwards so the strongest card stands in the middle.

#include <cstdint>
#include <vector>

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Logic {

struct DeckCard {
    const ServerData::Cards* Card = nullptr;
    std::int32_t CardId = 0;
    std::int32_t LevelIndex = 0;
    bool operator==(const DeckCard&) const = default;
};

// The positions the sorted cards go to, for n cards (n < 3: 0, 1, ...).
std::vector<std::int32_t> DeckPositions(std::int32_t count);
void SortDeck(std::vector<DeckCard>& deck);

}  // namespace ORV::Battle::Logic
