/*
 * Answers where a league stands in its table's rating order, whether seasons apply to it, and in
 * which order its cards are listed. GetRatingToAchieve builds on GetPrevious, which sorts the
 * whole table again on each call. The season methods go through Storage to the single
 * LeagueSettings row, and a league without Storage gets the plain fallback answers. SortedCards is
 * the one result kept in the row.
 */
#include "data/tables/leagues.h"

#include <algorithm>

#include "core/env/server_time.h"
#include "data/content/content_row_impl.h"
#include "data/content/content_source.h"
#include "data/tables/bonuses.h"
#include "data/tables/league_settings.h"
#include "data/tables/lootboxes.h"

namespace ServerData {

std::vector<const Leagues*> Leagues::SortByRating(const ORV::Data::ContentTable<Leagues>* table) {
    std::vector<const Leagues*> sorted;
    if (table == nullptr) return sorted;
    for (const Leagues& league : *table) sorted.push_back(&league);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Leagues* a, const Leagues* b) { return a->Rating < b->Rating; });
    return sorted;
}

const Leagues* Leagues::GetPrevious() const {
    if (Storage == nullptr) return nullptr;
    const std::vector<const Leagues*> sorted = SortByRating(Storage->Table<Leagues>());
    // The search compares addresses, so a copy of a table row is not found and has no previous
    // league.
    const auto at = std::find(sorted.begin(), sorted.end(), this);
    if (at == sorted.end() || at == sorted.begin()) return nullptr;
    return *(at - 1);
}

const Bonuses* Leagues::OnceRewardData::Bonus() const { return _Bonus.Get(*this, "Bonus"); }
const Bonuses* Leagues::CoopPvPRoundBonusId() const { return _CoopPvPRoundBonusId.Get(*this, "CoopPvPRoundBonusId"); }
const Bonuses* Leagues::CoopPvPWinBonusId() const { return _CoopPvPWinBonusId.Get(*this, "CoopPvPWinBonusId"); }
const Lootboxes* Leagues::EndSeasonLootbox() const { return _EndSeasonLootbox.Get(*this, "EndSeasonLootbox"); }

std::int32_t Leagues::GetRatingToAchieve() const {
    // With leagues rated 100, 200 and 300, the one rated 200 starts at 101 and the one rated 100
    // at 0.
    const Leagues* previous = GetPrevious();
    if (previous == nullptr) return 0;
    // A top Rating of int max has no next rating; wrap as the 32-bit sum would.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(previous->Rating) + 1u);
}

bool Leagues::IsSeasonLeague() const {
    if (Storage == nullptr) return false;
    const LeagueSettings* settings = Storage->Single<LeagueSettings>();
    const Leagues* start = settings == nullptr ? nullptr : settings->SeasonsStartLeague();
    return start != nullptr && Rating >= start->Rating;
}

std::int32_t Leagues::GetUniqueId(Platform::DateTime now) const {
    // Passing this check proves that Storage and the settings row exist, which is why both are
    // used below without a null test.
    if (!IsSeasonLeague()) return Id;
    const LeagueSettings* settings = Storage->Single<LeagueSettings>();
    const std::int64_t seconds =
        (settings->GetNextSeasonStart(now) - Platform::DateTime::UnixEpoch()).Ticks / Platform::TimeSpan::TicksPerSecond;
    // Signed overflow is undefined: add as unsigned and take the wrapped value.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Id) + static_cast<std::uint32_t>(seconds));
}

std::int32_t Leagues::GetUniqueId() const { return GetUniqueId(ORV::Project::ServerTime::UtcNow()); }

std::optional<std::int32_t> Leagues::KnownSortOrder(std::int32_t cardId) const {
    if (Storage == nullptr) return std::nullopt;
    // The qualified name is needed because the method Cards hides the row type inside this class.
    const auto* cards = Storage->Table<ServerData::Cards>();
    const ServerData::Cards* card = cards == nullptr ? nullptr : cards->Find(cardId);
    const CardRarity* rarity = card == nullptr ? nullptr : card->Rarity();
    if (rarity == nullptr) return std::nullopt;
    return rarity->SortOrder;
}

std::int32_t Leagues::CardsComparison(std::int32_t firstId, std::int32_t secondId) const {
    const auto first = KnownSortOrder(firstId);
    const auto second = KnownSortOrder(secondId);
    // Comparing instead of subtracting keeps the sign right for values whose difference would
    // overflow.
    auto compare = [](std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); };
    // Exactly one known card settles the order here, so below this line both are known or both are
    // not. Cards 7 and 3 with SortOrder 2 and an unknown card 1 end up as 3, 7, 1.
    if (first.has_value() != second.has_value()) return first.has_value() ? -1 : 1;
    if (first && *first != *second) return compare(*first, *second);
    return compare(firstId, secondId);
}

const std::vector<std::int32_t>& Leagues::SortedCards() const {
    if (!_sortedCards) {
        // Sorts a copy, so _Cards keeps its loaded order.
        std::vector<std::int32_t> sorted = _Cards.Ids;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [this](std::int32_t a, std::int32_t b) { return CardsComparison(a, b) < 0; });
        _sortedCards = std::move(sorted);
    }
    return *_sortedCards;
}

}  // namespace ServerData

// Inside the class the member Money hides the type of the same name, hence the leading :: in the
// template argument.
ServerData::Leagues::WinRewardData::WinRewardData() : Money(std::make_shared<::ServerData::Money>()) {}
ServerData::Leagues::DefeatRewardData::DefeatRewardData() : Money(std::make_shared<::ServerData::Money>()) {}
ServerData::Leagues::Leagues()
    : WinReward(std::make_shared<WinRewardData>()),
      DefeatReward(std::make_shared<DefeatRewardData>()),
      SearchExtendLimits(std::make_shared<SearchLimits>()),
      SpecialCellsOptions(std::make_shared<LeagueSpecialCellsOptions>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::Leagues);
