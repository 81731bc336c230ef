/*
 * Sorts a chest's card drops by rarity, finds how many card replacements a player's league allows,
 * and hands the chest's pictures to a view. GetReplacementsCount goes through NumberReplacements,
 * which turns league ids into rows, and matches the player's league by row address. SortedCards
 * fills a mutable cache inside a const method, so its first call writes to the row.
 */
#include "data/tables/lootboxes.h"

#include <algorithm>

#include "data/content/content_row_impl.h"
#include "ui/binding/image_role.h"
#include "ui/binding/reference_view.h"

namespace ServerData {

std::int32_t Lootboxes::StructDropCards::CardsComparison(const StructCards& firstCard, const StructCards& secondCard) {
    const CardRarity* first = firstCard.Rarity();
    const CardRarity* second = secondCard.Rarity();
    // A missing rarity ranks greater: null against a row gives 1 - 0 = 1, the reverse gives -1,
    // and two nulls give 0.
    if (first == nullptr || second == nullptr) return (first == nullptr) - (second == nullptr);
    return first->SortOrder < second->SortOrder ? -1 : (first->SortOrder > second->SortOrder ? 1 : 0);
}

const std::vector<std::shared_ptr<const Lootboxes::StructDropCards::StructCards>>&
Lootboxes::StructDropCards::SortedCards() const {
    if (!_sortedCards) {
        // Copies the pointers, so Cards itself keeps its content order.
        _sortedCards = Cards;
        std::stable_sort(_sortedCards->begin(), _sortedCards->end(),
                         [](const auto& a, const auto& b) { return CardsComparison(*a, *b) < 0; });
    }
    return *_sortedCards;
}

std::vector<std::pair<const Leagues*, std::int32_t>> Lootboxes::NumberReplacements() const {
    std::vector<std::pair<const Leagues*, std::int32_t>> pairs;
    // Without storage or the table the counts survive but each row is null, so
    // GetReplacementsCount finds no match and returns 0.
    const auto* leagues = Storage == nullptr ? nullptr : Storage->Table<Leagues>();
    for (const auto& [leagueId, count] : _NumberReplacements) {
        pairs.emplace_back(leagues == nullptr ? nullptr : leagues->Find(leagueId), count);
    }
    return pairs;
}

std::int32_t Lootboxes::GetReplacementsCount(const IPlayerState& userInfo) const {
    const Leagues* league = userInfo.MaxLeague();
    if (league == nullptr) return 0;
    for (const auto& [row, count] : NumberReplacements()) {
        if (row == league) return count;
    }
    return 0;
}

void Lootboxes::FillView(Modules::UI::ReferenceView& view, bool isOpened) const {
    using Modules::UI::ImageRole;
    view.SetImage(ImageRole::ChestShadow, IconPathShadow);
    view.SetImage(ImageRole::ChestBase, IconPathBase);
    view.SetImage(ImageRole::ChestCover, isOpened ? IconPathCoverOpened : IconPathCoverClosed);
}

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::Lootboxes);
