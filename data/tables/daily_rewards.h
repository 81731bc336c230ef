/*
 * Describes what each day of a bonus streak gives, as a tagged union whose tag decides which
 * record type holds the reward. A reader takes the day's entry, asks RewardType() for the tag and
 * reads the matching As accessor. Money, card and random card records carry a list of league
 * ranges, which goes to CountFor() with the player's league to yield the amount. References are
 * stored as ids or codes, and the accessor of the same name without the underscore returns the
 * row.
 */
#pragma once
// The daily bonus ("dailyRewards"): each row is a streak of day rewards, and every amount may
// differ by league. The profile says which row applies and which day the player has reached.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_enum.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"
#include "data/tables/leagues.h"
#include "data/tables/lootboxes.h"
#include "data/tables/money_type.h"

namespace ServerData {

class DailyRewards final : public ORV::Data::ContentRow<DailyRewards> {
public:
    // Not a content row itself: it has no Fields() of its own, and the outer class's Fields()
    // describes its union instead.
    class RewardsChoiceItem {
    public:
        // A value for the leagues whose ladder numbers run from Min to Max.
        class LeagueValuesStruct final : public ORV::Data::ContentRow<LeagueValuesStruct> {
        public:
            static constexpr std::string_view Name = "LeagueValuesStruct";
            // The bounds are matched on the league's Ord, not on its row id, and Holds() then
            // compares that same number.
            ORV::Data::CodeRef<Leagues, &Leagues::Ord, std::int32_t> _Min;
            ORV::Data::CodeRef<Leagues, &Leagues::Ord, std::int32_t> _Max;
            // A currency amount or a number of cards.
            std::int32_t Value = 0;
            const Leagues* Min() const { return _Min.Get(*this); }
            const Leagues* Max() const { return _Max.Get(*this); }
            // False while Min or Max names no league.
            bool Holds(const Leagues& league) const;
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                // The three texts are the stored member, the name without the underscore and the
                // data key.
                return MakeFields(CodeRefTo("_Min", "Min", "min", &LeagueValuesStruct::_Min),
                                  CodeRefTo("_Max", "Max", "max", &LeagueValuesStruct::_Max),
                                  Int("Value", "value", &LeagueValuesStruct::Value));
            }
        };
        using Counts = std::vector<std::shared_ptr<const LeagueValuesStruct>>;

        class MoneyStruct final : public ORV::Data::ContentRow<MoneyStruct> {
        public:
            static constexpr std::string_view Name = "MoneyStruct";
            // The ServerData:: prefix is needed: inside this class MoneyType is the accessor's
            // name, which hides the type.
            ORV::Data::CodeRef<ServerData::MoneyType, &ServerData::MoneyType::Code, std::int32_t> _MoneyType;
            // The type is written out because the member takes the name Counts, which the
            // enclosing class already uses for the alias. Declaring the member through the alias
            // would change what the name means within this class, which C++ does not allow.
            std::vector<std::shared_ptr<const LeagueValuesStruct>> Counts;
            const ServerData::MoneyType* MoneyType() const { return _MoneyType.Get(*this); }
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(CodeRefTo("_MoneyType", "MoneyType", "moneyType", &MoneyStruct::_MoneyType),
                                  Records("Counts", "counts", &MoneyStruct::Counts));
            }
        };
        class CardStruct final : public ORV::Data::ContentRow<CardStruct> {
        public:
            static constexpr std::string_view Name = "CardStruct";
            ORV::Data::IdRef<Cards> _CardId;
            std::vector<std::shared_ptr<const LeagueValuesStruct>> Counts;
            const Cards* CardId() const { return _CardId.Get(*this, "CardId"); }
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Ref("_CardId", "CardId", "cardId", &CardStruct::_CardId),
                                  Records("Counts", "counts", &CardStruct::Counts));
            }
        };
        class LootboxStruct final : public ORV::Data::ContentRow<LootboxStruct> {
        public:
            static constexpr std::string_view Name = "LootboxStruct";
            // This record has no Counts, so it names the same lootbox for every league.
            ORV::Data::IdRef<Lootboxes> _LootboxId;
            const Lootboxes* LootboxId() const { return _LootboxId.Get(*this, "LootboxId"); }
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Ref("_LootboxId", "LootboxId", "lootboxId", &LootboxStruct::_LootboxId));
            }
        };
        class RandomCardStruct final : public ORV::Data::ContentRow<RandomCardStruct> {
        public:
            static constexpr std::string_view Name = "RandomCardStruct";
            // Links to a rarity and not to a card, so this record alone does not say which card is
            // given.
            ORV::Data::CodeRef<ServerData::CardRarity, &ServerData::CardRarity::Rarity> _CardRarity;
            std::vector<std::shared_ptr<const LeagueValuesStruct>> Counts;
            const ServerData::CardRarity* CardRarity() const { return _CardRarity.Get(*this); }
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(CodeRefTo("_CardRarity", "CardRarity", "cardRarity", &RandomCardStruct::_CardRarity),
                                  Records("Counts", "counts", &RandomCardStruct::Counts));
            }
        };

// Each number is also the zero-based place of its record type in the union below and of its key in
// the outer Fields(). A new kind of reward goes at the end of all three lists; inserting it in the
// middle would shift the ones after it.
#define CB_DAILY_REWARD(X) X(NotForUse, 0) X(Money, 1) X(Card, 2) X(Lootbox, 3) X(RandomCard, 4)
        CB_CONTENT_ENUM(RewardE, CB_DAILY_REWARD);
#undef CB_DAILY_REWARD

        ORV::Data::ContentSource* Storage = nullptr;
        // The types follow the order of RewardE: tag 2, Card, stands for the third type,
        // CardStruct. NotForUse holds a single LeagueValuesStruct, with no list around it.
        ORV::Data::ContentUnion<RewardE, LeagueValuesStruct, MoneyStruct, CardStruct, LootboxStruct, RandomCardStruct>
            Rewards;

        RewardE RewardType() const { return Rewards.TagType(); }
        const std::string& RewardChoice() const { return Rewards.Choice(); }
        bool RewardsIsNotForUse() const { return Rewards.Is(RewardE::NotForUse); }
        bool RewardsIsMoney() const { return Rewards.Is(RewardE::Money); }
        bool RewardsIsCard() const { return Rewards.Is(RewardE::Card); }
        bool RewardsIsLootbox() const { return Rewards.Is(RewardE::Lootbox); }
        bool RewardsIsRandomCard() const { return Rewards.Is(RewardE::RandomCard); }
        // The tag is a template argument, so the record type of each accessor is fixed at compile
        // time; a new tag needs its own Is and As pair.
        const LeagueValuesStruct* RewardsAsNotForUse() const { return Rewards.As<RewardE::NotForUse>(); }
        const MoneyStruct* RewardsAsMoney() const { return Rewards.As<RewardE::Money>(); }
        const CardStruct* RewardsAsCard() const { return Rewards.As<RewardE::Card>(); }
        const LootboxStruct* RewardsAsLootbox() const { return Rewards.As<RewardE::Lootbox>(); }
        const RandomCardStruct* RewardsAsRandomCard() const { return Rewards.As<RewardE::RandomCard>(); }

        // The Value of the first entry whose range holds the league; nullopt when none does (or
        // without a league).
        static std::optional<std::int32_t> CountFor(const Counts& counts, const Leagues* league);
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::DailyRewards;
    static constexpr std::string_view Name = "DailyRewards";
    // Carried for the server; the client does not read it.
    std::int32_t Order = 0;
    // Day n of the streak is entry n.
    std::vector<std::shared_ptr<const RewardsChoiceItem>> Rewards;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Two members are named Rewards: the first pointer is this row's list of days, the second
        // the union inside each entry. The keys run in the order of RewardE, so randomCard comes
        // fifth, for tag 4.
        return MakeFields(Int("Id", "id", &DailyRewards::Id), Text("Title", "title", &DailyRewards::Title),
                          Int("Order", "order", &DailyRewards::Order),
                          Unions("Rewards", "rewards", &DailyRewards::Rewards, &RewardsChoiceItem::Rewards,
                                 {"notForUse", "money", "card", "lootbox", "randomCard"}));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::DailyRewards);
