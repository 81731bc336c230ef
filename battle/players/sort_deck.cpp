/*
 * Puts a deck into battle order: SortDeck ranks the cards, then moves each rank to the slot
 * DeckPositions gives it. The slots are a permutation of 0 to count - 1, so no card is lost or
 * overwritten.
 */
#include "battle/players/sort_deck.h"

#include <algorithm>

#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Logic {
namespace {

// A card without a content row or rarity counts as 0.
std::int32_t RarityOrder(const DeckCard& card) {
    const ServerData::CardRarity* rarity = card.Card != nullptr ? card.Card->Rarity() : nullptr;
    return rarity != nullptr ? rarity->SortOrder : 0;
}

}  // namespace

std::vector<std::int32_t> DeckPositions(std::int32_t count) {
    std::vector<std::int32_t> positions;
    if (count <= 0) return positions;
    positions.reserve(static_cast<std::size_t>(count));
    if (count < 3) {
        for (std::int32_t i = 0; i < count; ++i) positions.push_back(i);
        return positions;
    }
    // For 5 cards m is 2 and p runs 2, 1, 3, 0, 4: a left slot is mirrored to the right, a right
    // slot to one place beyond its mirror on the left.
    const std::int32_t m = count / 2;
    std::int32_t p = m;
    for (std::int32_t i = 0; i < count; ++i) {
        positions.push_back(p);
        if (p == m) {
            p = m - 1;
        } else if (p < m) {
            p = 2 * m - p;
        } else {
            p = 2 * m - p - 1;
        }
    }
    return positions;
}

void SortDeck(std::vector<DeckCard>& deck) {
    std::stable_sort(deck.begin(), deck.end(), [](const DeckCard& a, const DeckCard& b) {
        const std::int32_t ra = RarityOrder(a);
        const std::int32_t rb = RarityOrder(b);
        if (ra != rb) return ra > rb;
        if (a.LevelIndex != b.LevelIndex) return a.LevelIndex > b.LevelIndex;
        return a.CardId < b.CardId;
    });
    if (deck.size() < 3) return;
    // Placing within deck itself would overwrite cards not yet moved.
    std::vector<DeckCard> placed(deck.size());
    const auto positions = DeckPositions(static_cast<std::int32_t>(deck.size()));
    for (std::size_t i = 0; i < deck.size(); ++i) placed[static_cast<std::size_t>(positions[i])] = deck[i];
    deck = std::move(placed);
}

}  // namespace ORV::Battle::Logic
