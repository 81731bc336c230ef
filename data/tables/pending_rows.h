#pragma once
// The tables whose row types come with their own features (cards, economy, battle definitions,
// quests...): id and title for now. Leagues and CastleSettings carry the few members the store's
// own look-ups read (league order by rating, league cards, castle hit points by level).

#include <cstdint>
#include <memory>
#include <vector>

#include "data/content/content_refs.h"
#include "data/tables/generic_row.h"

namespace ServerData {

CB_GENERIC_COMPARABLE_ROW(MoneyType, MoneyTypes);
CB_GENERIC_ROW(MobileBankItems, MobileBankItems);
CB_GENERIC_COMPARABLE_ROW(Cards, Cards);
CB_GENERIC_ROW(Bonuses, Bonuses);
CB_GENERIC_ROW(Lootboxes, Lootboxes);
CB_GENERIC_ROW(BotLevels, BotLevels);
CB_GENERIC_ROW(Bot, Bots);
CB_GENERIC_ROW(BattlePassSeason, BattlePassSeasons);
CB_GENERIC_ROW(DailyRewards, DailyRewards);
CB_GENERIC_ROW(CardRarity, CardRaritys);
CB_GENERIC_ROW(CardClasses, CardClasses);
CB_GENERIC_ROW(CardAbilities, CardAbilities);
CB_GENERIC_ROW(CardBullets, CardBullets);
CB_GENERIC_ROW(Offers, Offers);
CB_GENERIC_ROW(Quest, Quests);
CB_GENERIC_ROW(QuestTypes, QuestTypes);
CB_GENERIC_ROW(CardMechanicGroup, CardMechanicGroups);
CB_GENERIC_ROW(Mailing, Mailings);
CB_GENERIC_ROW(SpecialCells, SpecialCells);
CB_GENERIC_ROW(CardTypes, CardTypes);
CB_GENERIC_ROW(GameSettings, GameSettings);
CB_GENERIC_ROW(MobileBank, MobileBank);
CB_GENERIC_ROW(CardUnitSettings, CardUnitSettings);
CB_GENERIC_ROW(BattlePassSettings, BattlePassSettings);
CB_GENERIC_ROW(OffersSettings, OffersSettings);
CB_GENERIC_ROW(MatchSettings, MatchSettings);
CB_GENERIC_ROW(LeagueSettings, LeagueSettings);
CB_GENERIC_ROW(BotSettings, BotSettings);
CB_GENERIC_ROW(QuestSettings, QuestSettings);
CB_GENERIC_ROW(UiSettings, UiSettings);
CB_GENERIC_ROW(CoreSettings, CoreSettings);

class Leagues final : public ORV::Data::ContentRow<Leagues> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Leagues;
    static constexpr std::string_view Name = "Leagues";
    // The highest rating of the league (the upper bound of its range).
    std::int32_t Rating = 0;
    ORV::Data::IdList<ServerData::Cards> _Cards;

    std::vector<const ServerData::Cards*> Cards() const { return _Cards.Get(*this); }

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return std::tuple{Int("Id", "id", &Leagues::Id), Text("Title", "title", &Leagues::Title),
                          Int("Rating", "rating", &Leagues::Rating), Ids("_Cards", "Cards", "cards", &Leagues::_Cards)};
    }
};

class CastleSettings final : public ORV::Data::ContentRow<CastleSettings> {
public:
    class StructCastleLevels final : public ORV::Data::ContentRow<StructCastleLevels> {
    public:
        static constexpr std::string_view Name = "StructCastleLevels";
        std::int32_t Level = 0;
        std::int32_t Exp = 0;
        std::int32_t Hp = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return std::tuple{Int("Level", "level", &StructCastleLevels::Level),
                              Int("Exp", "exp", &StructCastleLevels::Exp), Int("Hp", "hp", &StructCastleLevels::Hp)};
        }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::CastleSettings;
    static constexpr std::string_view Name = "CastleSettings";
    std::vector<std::shared_ptr<const StructCastleLevels>> Levels;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return std::tuple{Int("Id", "id", &CastleSettings::Id), Records("Levels", "levels", &CastleSettings::Levels)};
    }
};

}  // namespace ServerData
