#pragma once
// Leagues cut the rating scale by upper bounds: per league the fight rewards, the one-time
// rewards of the rating road, matchmaking and bot rules, the battle set-up of each round, the
// league's cards and special cells and the end-of-season chest. The store orders them by rating
// (SortByRating) to find a player's league; the rows answer their place in that order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/bots.h"
#include "data/tables/cards.h"
#include "data/tables/money.h"
#include "data/tables/effect_cells.h"
#include "platform/time/date_time.h"

namespace ORV::Data {
template <class Row>
class ContentTable;
}

namespace ServerData {

class Bonuses;
class Lootboxes;

class Leagues final : public ORV::Data::ContentRow<Leagues> {
public:
    class WinRewardData final : public ORV::Data::ContentRow<WinRewardData> {
    public:
        static constexpr std::string_view Name = "WinRewardData";
        // Makes the empty records the shared_ptr members start with (in the source file).
        WinRewardData();
        std::shared_ptr<const ::ServerData::Money> Money;
        // Rating gained.
        float Rating = 0;
        std::int32_t BattleScore = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Nested("Money", "money", &WinRewardData::Money), Real("Rating", "rating", &WinRewardData::Rating),
                              Int("BattleScore", "battleScore", &WinRewardData::BattleScore));
        }
    };
    class DefeatRewardData final : public ORV::Data::ContentRow<DefeatRewardData> {
    public:
        static constexpr std::string_view Name = "DefeatRewardData";
        // Makes the empty records the shared_ptr members start with (in the source file).
        DefeatRewardData();
        std::shared_ptr<const ::ServerData::Money> Money;
        // Rating change.
        float Rating = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Nested("Money", "money", &DefeatRewardData::Money),
                              Real("Rating", "rating", &DefeatRewardData::Rating));
        }
    };
    class OnceRewardData final : public ORV::Data::ContentRow<OnceRewardData> {
    public:
        static constexpr std::string_view Name = "OnceRewardData";
        // The rating at which it is earned.
        std::int32_t Rating = 0;
        ORV::Data::IdRef<Bonuses> _Bonus;
        const Bonuses* Bonus() const;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Rating", "rating", &OnceRewardData::Rating),
                              Ref("_Bonus", "Bonus", "bonus", &OnceRewardData::_Bonus));
        }
    };
    // How many leagues above and below a co-op room may take its bots from.
    class SearchLimits final : public ORV::Data::ContentRow<SearchLimits> {
    public:
        static constexpr std::string_view Name = "SearchLimits";
        std::int32_t Up = 0;
        std::int32_t Down = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Up", "up", &SearchLimits::Up), Int("Down", "down", &SearchLimits::Down));
        }
    };
    class BotLevelInfo final : public ORV::Data::ContentRow<BotLevelInfo> {
    public:
        static constexpr std::string_view Name = "BotLevelInfo";
        ORV::Data::IdRef<BotLevels> _BotLevel;
        ORV::Data::IdRef<::ServerData::Bot> _Bot;
        const BotLevels* BotLevel() const { return _BotLevel.Get(*this, "BotLevel"); }
        const ::ServerData::Bot* Bot() const { return _Bot.Get(*this, "Bot"); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Ref("_BotLevel", "BotLevel", "botLevel", &BotLevelInfo::_BotLevel),
                              Ref("_Bot", "Bot", "bot", &BotLevelInfo::_Bot));
        }
    };
    // The battle set-up of one round.
    class RoundInfo final : public ORV::Data::ContentRow<RoundInfo> {
    public:
        static constexpr std::string_view Name = "RoundInfo";
        std::int32_t StartSummons = 0;
        std::int32_t WinSummons = 0;
        std::int32_t DefeatSummons = 0;
        std::int32_t CastleHp = 0;
        float CastleHpMod = 0;
        // Seconds of the two phases.
        float PreparationTimer = 0;
        float FightTimer = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("StartSummons", "startSummons", &RoundInfo::StartSummons),
                              Int("WinSummons", "winSummons", &RoundInfo::WinSummons),
                              Int("DefeatSummons", "defeatSummons", &RoundInfo::DefeatSummons),
                              Int("CastleHp", "castleHp", &RoundInfo::CastleHp),
                              Real("CastleHpMod", "castleHpMod", &RoundInfo::CastleHpMod),
                              Real("PreparationTimer", "preparationTimer", &RoundInfo::PreparationTimer),
                              Real("FightTimer", "fightTimer", &RoundInfo::FightTimer));
        }
    };
    class LeagueSpecialCellsOptions final : public ORV::Data::ContentRow<LeagueSpecialCellsOptions> {
    public:
        class SpawnCellInfo final : public ORV::Data::ContentRow<SpawnCellInfo> {
        public:
            static constexpr std::string_view Name = "SpawnCellInfo";
            ORV::Data::IdRef<SpecialCells> _Cell;
            // The weight of the draw.
            float Weight = 0;
            const SpecialCells* Cell() const { return _Cell.Get(*this, "Cell"); }
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Ref("_Cell", "Cell", "cell", &SpawnCellInfo::_Cell),
                                  Real("Weight", "weight", &SpawnCellInfo::Weight));
            }
        };
        static constexpr std::string_view Name = "LeagueSpecialCellsOptions";
        // Special-cell ids shown for the league.
        std::vector<std::int32_t> ViewCells;
        std::vector<std::shared_ptr<const SpawnCellInfo>> SpawnCells;
        // Kinds drawn from SpawnCells by weight, and cells placed on each side.
        std::int32_t KindCount = 0;
        std::int32_t SpawnCount = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Values("ViewCells", "viewCells", &LeagueSpecialCellsOptions::ViewCells),
                              Records("SpawnCells", "spawnCells", &LeagueSpecialCellsOptions::SpawnCells),
                              Int("KindCount", "kindCount", &LeagueSpecialCellsOptions::KindCount),
                              Int("SpawnCount", "spawnCount", &LeagueSpecialCellsOptions::SpawnCount));
        }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Leagues;
    static constexpr std::string_view Name = "Leagues";
    // Makes the empty records the shared_ptr members start with (in the source file).
    Leagues();
    // The highest rating of the league (the upper bound of its range, inclusive).
    std::int32_t Rating = 0;
    // The league's number in the ladder.
    std::int32_t Ord = 0;
    std::shared_ptr<const WinRewardData> WinReward;
    std::shared_ptr<const DefeatRewardData> DefeatReward;
    std::vector<std::shared_ptr<const OnceRewardData>> RatingRewards;
    // Duel matchmaking in this league is against bots only.
    bool ForceBotMatching = false;
    float BotMatchingChance = 0;
    bool MatchingOnlyInsideLeague = false;
    std::int32_t ForceBotMatchingAfterDefeat = 0;
    std::int32_t WinStreak = 0;
    std::int32_t LoseStreak = 0;
    std::shared_ptr<const SearchLimits> SearchExtendLimits;
    ORV::Data::IdRef<Bonuses> _CoopPvPRoundBonusId;
    ORV::Data::IdRef<Bonuses> _CoopPvPWinBonusId;
    ORV::Data::IdList<ServerData::Cards> _Cards;
    std::vector<std::shared_ptr<const BotLevelInfo>> Bots;
    std::string IconPath;
    bool ShowRewardHand = false;
    // Entry n sets up round n, counted from 0.
    std::vector<std::shared_ptr<const RoundInfo>> Rounds;
    ORV::Data::IdRef<Lootboxes> _EndSeasonLootbox;
    std::shared_ptr<const LeagueSpecialCellsOptions> SpecialCellsOptions;

    std::vector<const ServerData::Cards*> Cards() const { return _Cards.Get(*this); }
    const Bonuses* CoopPvPRoundBonusId() const;
    const Bonuses* CoopPvPWinBonusId() const;
    const Lootboxes* EndSeasonLootbox() const;

    // The store's rating order: by Rating ascending, equal ratings in table order.
    static std::vector<const Leagues*> SortByRating(const ORV::Data::ContentTable<Leagues>* table);

    // The league just below in that order; null for the first and for a league not in it.
    const Leagues* GetPrevious() const;
    // The previous league's Rating + 1; 0 without one.
    std::int32_t GetRatingToAchieve() const;
    // Rating at least that of the league SeasonsStartLeague names; false when it names none.
    bool IsSeasonLeague() const;
    // Id for other leagues; for a season league Id plus the Unix seconds of the next season
    // start, wrapping in 32 bits (it is kept in the preferences to show a popup once a season).
    std::int32_t GetUniqueId(Platform::DateTime now) const;
    std::int32_t GetUniqueId() const;
    // Cards sorted by CardsComparison on the first read; the copy stays, also across updates.
    const std::vector<std::int32_t>& SortedCards() const;
    // -1, 0 or 1, a strict weak order: cards by their rarity's SortOrder, then by id; a card the
    // table lacks (or whose rarity names no row) after all others, by id.
    std::int32_t CardsComparison(std::int32_t firstId, std::int32_t secondId) const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &Leagues::Id),
                          Text("Title", "title", &Leagues::Title),
                          Int("Rating", "rating", &Leagues::Rating),
                          Int("Ord", "ord", &Leagues::Ord),
                          Nested("WinReward", "winReward", &Leagues::WinReward),
                          Nested("DefeatReward", "defeatReward", &Leagues::DefeatReward),
                          Records("RatingRewards", "ratingRewards", &Leagues::RatingRewards),
                          Flag("ForceBotMatching", "forceBotMatching", &Leagues::ForceBotMatching),
                          Real("BotMatchingChance", "botMatchingChance", &Leagues::BotMatchingChance),
                          Flag("MatchingOnlyInsideLeague", "matchingOnlyInsideLeague", &Leagues::MatchingOnlyInsideLeague),
                          Int("ForceBotMatchingAfterDefeat", "forceBotMatchingAfterDefeat",
                              &Leagues::ForceBotMatchingAfterDefeat),
                          Int("WinStreak", "winStreak", &Leagues::WinStreak),
                          Int("LoseStreak", "loseStreak", &Leagues::LoseStreak),
                          Nested("SearchExtendLimits", "searchExtendLimits", &Leagues::SearchExtendLimits),
                          Ref("_CoopPvPRoundBonusId", "CoopPvPRoundBonusId", "coopPvPRoundBonusId",
                              &Leagues::_CoopPvPRoundBonusId),
                          Ref("_CoopPvPWinBonusId", "CoopPvPWinBonusId", "coopPvPWinBonusId", &Leagues::_CoopPvPWinBonusId),
                          Ids("_Cards", "Cards", "cards", &Leagues::_Cards),
                          Records("Bots", "bots", &Leagues::Bots),
                          Text("IconPath", "iconPath", &Leagues::IconPath),
                          Flag("ShowRewardHand", "showRewardHand", &Leagues::ShowRewardHand),
                          Records("Rounds", "rounds", &Leagues::Rounds),
                          Ref("_EndSeasonLootbox", "EndSeasonLootbox", "endSeasonLootbox", &Leagues::_EndSeasonLootbox),
                          Nested("SpecialCellsOptions", "specialCellsOptions", &Leagues::SpecialCellsOptions));
    }

private:
    // Rarity SortOrder of a card that sorts among the known ones, or nullopt.
    std::optional<std::int32_t> KnownSortOrder(std::int32_t cardId) const;

    mutable std::optional<std::vector<std::int32_t>> _sortedCards;
};

}  // namespace ServerData


// Bonuses and Lootboxes include this header, so it names them before they are complete; every
// user of Leagues sees both complete by the end of the unit, as the row's member lookup resolves
// those references.
#include "data/tables/bonus.h"      // IWYU pragma: export
#include "data/tables/lootboxes.h"  // IWYU pragma: export

CB_CONTENT_ROW_EXTERN(ServerData::Leagues);
