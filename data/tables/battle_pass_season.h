#pragma once
// One battle pass season: its pictures, the stages that points unlock (a free and a premium
// reward each) and the bonus levels past the last stage that pay money up to a limit.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/bonuses.h"
#include "data/tables/money.h"

namespace ServerData {

class BattlePassSeason final : public ORV::Data::ContentRow<BattlePassSeason> {
public:
    class Stage final : public ORV::Data::ContentRow<Stage> {
    public:
        static constexpr std::string_view Name = "Stage";
        // The stage number shown.
        std::int32_t Index = 0;
        // The battle pass points at which the stage is reached.
        std::int32_t Points = 0;
        ORV::Data::IdRef<Bonuses> _Bonus;
        ORV::Data::IdRef<Bonuses> _PremiumBonus;

        const Bonuses* Bonus() const { return _Bonus.Get(*this, "Bonus"); }
        const Bonuses* PremiumBonus() const { return _PremiumBonus.Get(*this, "PremiumBonus"); }

        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Index", "index", &Stage::Index), Int("Points", "points", &Stage::Points),
                              Ref("_Bonus", "Bonus", "bonus", &Stage::_Bonus),
                              Ref("_PremiumBonus", "PremiumBonus", "premiumBonus", &Stage::_PremiumBonus));
        }
    };

    // Where a points total stands past the last stage.
    struct BonusLevel {
        // Whole bonus levels reached (0 up to the last stage).
        std::int32_t Level = 0;
        // Points inside the current bonus level, out of BonusLevelPoints.
        std::int32_t Progress = 0;
        // How many bonus levels pay out: the reward limit over one level's amount.
        std::int32_t PaidLevels = 0;
        bool CapReached() const { return Level >= PaidLevels; }
        bool operator==(const BonusLevel&) const = default;
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::BattlePassSeasons;
    static constexpr std::string_view Name = "BattlePassSeason";
    // Makes the empty records the shared_ptr members start with (in the source file).
    BattlePassSeason();
    // The season's label, the title of the battle pass screen.
    std::string SeasonNum;
    std::string HomeImage;
    std::string HeaderImage;
    std::string WidgetImage;
    std::string OfferImage;
    // The last entry is the last stage.
    std::vector<std::shared_ptr<const Stage>> Stages;
    std::int32_t BonusLevelPoints = 0;
    std::shared_ptr<const Money> BonusLevelReward;
    std::int32_t BonusLevelRewardLimit = 0;

    // The bonus-level rule of the screen in one place. A BonusLevelPoints or a reward amount of 0
    // or below would divide by zero: no levels (or none paid) then, and one warning per row.
    BonusLevel BonusLevelAt(std::int32_t points) const {
        return BonusLevelAt(points, BonusLevelReward->Data ? BonusLevelReward->Data->Money : 0);
    }
    BonusLevel BonusLevelAt(std::int32_t points, std::int32_t rewardAmount) const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &BattlePassSeason::Id),
                          Text("SeasonNum", "seasonNum", &BattlePassSeason::SeasonNum),
                          Text("Title", "title", &BattlePassSeason::Title),
                          Text("HomeImage", "homeImage", &BattlePassSeason::HomeImage),
                          Text("HeaderImage", "headerImage", &BattlePassSeason::HeaderImage),
                          Text("WidgetImage", "widgetImage", &BattlePassSeason::WidgetImage),
                          Text("OfferImage", "offerImage", &BattlePassSeason::OfferImage),
                          Records("Stages", "stages", &BattlePassSeason::Stages),
                          Int("BonusLevelPoints", "bonusLevelPoints", &BattlePassSeason::BonusLevelPoints),
                          Nested("BonusLevelReward", "bonusLevelReward", &BattlePassSeason::BonusLevelReward),
                          Int("BonusLevelRewardLimit", "bonusLevelRewardLimit", &BattlePassSeason::BonusLevelRewardLimit));
    }

private:
    void WarnOnce(bool& warned, std::string_view what) const;

    mutable bool _warnedPoints = false;
    mutable bool _warnedReward = false;
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::BattlePassSeason);
