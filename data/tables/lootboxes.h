#pragma once
// A chest ("lootboxes"): what it may hold per league, its pictures and hint, and how many card
// replacements a player of a league may make. The client never draws a chest's contents; the
// cards granted come back from the server as rewards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/content/content_map.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/card_rarity.h"
#include "data/tables/leagues.h"
#include "data/tables/money.h"
#include "data/tables/player_state.h"
#include "data/tables/text_tables.h"

namespace Modules::UI {
class ReferenceView;
}

namespace ServerData {

namespace Internal {
struct LootboxRarityKind {
    void Read(Rarity& m, ORV::Data::ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        m = RarityConstructor::Create(data.Get(key, std::string()));
    }
    ORV::Data::ContentValue Value(Rarity m, const ContentEntity&) const {
        return ORV::Data::EnumValue{static_cast<std::int32_t>(m)};
    }
    void Dump(ORV::Data::Schema::DumpObject& out, std::string_view name, Rarity m) const {
        out.Int(name, static_cast<std::int32_t>(m));
    }
};
}  // namespace Internal

class Lootboxes final : public ORV::Data::ContentRow<Lootboxes> {
public:
    class StructDropCards final : public ORV::Data::ContentRow<StructDropCards> {
    public:
        class StructCards final : public ORV::Data::ContentRow<StructCards> {
        public:
            static constexpr std::string_view Name = "StructCards";
            ORV::Data::CodeRef<CardRarity, &CardRarity::Rarity> _Rarity;
            std::int32_t Count = 0;
            // 1 or more: exactly Count cards; otherwise up to Count.
            float Chance = 0;
            const CardRarity* Rarity() const { return _Rarity.Get(*this); }
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(CodeRefTo("_Rarity", "Rarity", "rarity", &StructCards::_Rarity),
                                  Int("Count", "count", &StructCards::Count), Real("Chance", "chance", &StructCards::Chance));
            }
        };

        static constexpr std::string_view Name = "StructDropCards";
        ORV::Data::IdRef<Leagues> _LeagueId;
        std::vector<std::shared_ptr<const StructCards>> Cards;
        std::vector<std::shared_ptr<const ServerData::Money>> Money;

        const Leagues* LeagueId() const { return _LeagueId.Get(*this, "LeagueId"); }
        // Cards by rarity SortOrder, sorted on the first read and kept (also across updates).
        // Equal drops keep their list order; a drop whose rarity names no row goes last.
        const std::vector<std::shared_ptr<const StructCards>>& SortedCards() const;
        static std::int32_t CardsComparison(const StructCards& firstCard, const StructCards& secondCard);

        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Ref("_LeagueId", "LeagueId", "leagueId", &StructDropCards::_LeagueId),
                              Records("Cards", "cards", &StructDropCards::Cards),
                              Records("Money", "money", &StructDropCards::Money));
        }

    private:
        mutable std::optional<std::vector<std::shared_ptr<const StructCards>>> _sortedCards;
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Lootboxes;
    static constexpr std::string_view Name = "Lootboxes";
    ServerData::Rarity Rarity = ServerData::Rarity::None;
    std::vector<std::shared_ptr<const StructDropCards>> DropCards;
    // Seconds until a free chest can be taken again.
    std::int32_t Duration = 0;
    std::string IconPathBase;
    std::string IconPathCoverOpened;
    std::string IconPathCoverClosed;
    std::string IconPathShadow;
    // League id -> number of card replacements.
    ORV::Data::ContentMap<std::int32_t> _NumberReplacements;
    ORV::Data::CodeRef<Phrases, &Phrases::Code> _Hint;

    const Phrases* Hint() const { return _Hint.Get(*this); }
    // (league row or null, count) per entry of the map, in its order.
    std::vector<std::pair<const Leagues*, std::int32_t>> NumberReplacements() const;
    // The count for the league of the player's maximum rating; 0 when the map has none.
    std::int32_t GetReplacementsCount(const IPlayerState& userInfo) const;
    // Shadow, body, and the open or closed lid.
    void FillView(Modules::UI::ReferenceView& view, bool isOpened) const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &Lootboxes::Id),
                          Text("Title", "title", &Lootboxes::Title),
                          Field<Lootboxes, ServerData::Rarity, Internal::LootboxRarityKind>{"Rarity", "rarity", &Lootboxes::Rarity, {}},
                          Records("DropCards", "dropCards", &Lootboxes::DropCards),
                          Int("Duration", "duration", &Lootboxes::Duration),
                          Text("IconPathBase", "iconPathBase", &Lootboxes::IconPathBase),
                          Text("IconPathCoverOpened", "iconPathCoverOpened", &Lootboxes::IconPathCoverOpened),
                          Text("IconPathCoverClosed", "iconPathCoverClosed", &Lootboxes::IconPathCoverClosed),
                          Text("IconPathShadow", "iconPathShadow", &Lootboxes::IconPathShadow),
                          Map("_NumberReplacements", "numberReplacements", &Lootboxes::_NumberReplacements),
                          CodeRefTo("_Hint", "Hint", "hint", &Lootboxes::_Hint));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::Lootboxes);
