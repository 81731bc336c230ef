#pragma once
// The battle pass's single settings row: the schedule of its seasons, their common length, the
// free chest and the prices. The shell's battle pass controller asks it which season runs now and
// which starts next, and waits for that moment.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/battle_pass_season.h"
#include "data/tables/lootboxes.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/money.h"
#include "data/tables/skills.h"
#include "platform/time/date_time.h"

namespace ServerData {

class BattlePassSettings final : public ORV::Data::ContentRow<BattlePassSettings> {
public:
    class ScheduleStruct final : public ORV::Data::ContentRow<ScheduleStruct> {
    public:
        static constexpr std::string_view Name = "ScheduleStruct";
        ORV::Data::IdRef<::ServerData::BattlePassSeason> _SeasonId;
        Platform::DateTime TimeStart = Platform::DateTime::UnixEpoch();

        const ::ServerData::BattlePassSeason* SeasonId() const { return _SeasonId.Get(*this, "SeasonId"); }
        // [TimeStart, TimeStart + duration): a length of 0 or below never runs.
        bool RunsAt(Platform::DateTime now, Platform::TimeSpan duration) const;

        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Ref("_SeasonId", "SeasonId", "seasonId", &ScheduleStruct::_SeasonId),
                              Date("TimeStart", "timeStart", &ScheduleStruct::TimeStart));
        }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::BattlePassSettings;
    static constexpr std::string_view Name = "BattlePassSettings";
    // Makes the empty records the shared_ptr members start with (in the source file).
    BattlePassSettings();
    // Currency code; nothing reads it.
    std::int32_t MoneyType = 0;
    ORV::Data::CodeRef<Skill, &Skill::Code> _SkillId;
    ORV::Data::IdRef<Lootboxes> _FreeLootbox;
    // The hard tutorial counts as done from this phase index on.
    std::int32_t MinTutorialPhaseIndex = 0;
    ORV::Data::CodeRef<Skill, &Skill::Code> _PremiumSkillId;
    // The price of buying one stage.
    std::shared_ptr<const Money> StageCost;
    std::vector<std::shared_ptr<const ScheduleStruct>> Schedule;
    // The length of every season.
    Platform::TimeSpan Duration;
    ORV::Data::IdRef<MobileBankItems> _PremiumCost;

    const Skill* SkillId() const { return _SkillId.Get(*this); }
    const Lootboxes* FreeLootbox() const { return _FreeLootbox.Get(*this, "FreeLootbox"); }
    const Skill* PremiumSkillId() const { return _PremiumSkillId.Get(*this); }
    const MobileBankItems* PremiumCost() const { return _PremiumCost.Get(*this, "PremiumCost"); }

    // The first entry, in list order, running at now; null between seasons.
    std::shared_ptr<const ScheduleStruct> GetNearestSchedule(Platform::DateTime now) const;
    std::shared_ptr<const ScheduleStruct> GetNearestSchedule() const;
    // The entry with the earliest start later than now, the first in list order on ties; null
    // when none starts later.
    std::shared_ptr<const ScheduleStruct> GetNextSchedule(Platform::DateTime now) const;
    std::shared_ptr<const ScheduleStruct> GetNextSchedule() const;
    // The season of the running entry; null between seasons or when its id names no row.
    const ::ServerData::BattlePassSeason* BattlePassSeason(Platform::DateTime now) const;
    const ::ServerData::BattlePassSeason* BattlePassSeason() const;
    bool HasActiveSeason(Platform::DateTime now) const { return BattlePassSeason(now) != nullptr; }
    bool HasActiveSeason() const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &BattlePassSettings::Id),
                          Int("MoneyType", "moneyType", &BattlePassSettings::MoneyType),
                          CodeRefTo("_SkillId", "SkillId", "skillId", &BattlePassSettings::_SkillId),
                          Ref("_FreeLootbox", "FreeLootbox", "freeLootbox", &BattlePassSettings::_FreeLootbox),
                          Int("MinTutorialPhaseIndex", "minTutorialPhaseIndex", &BattlePassSettings::MinTutorialPhaseIndex),
                          CodeRefTo("_PremiumSkillId", "PremiumSkillId", "premiumSkillId", &BattlePassSettings::_PremiumSkillId),
                          Nested("StageCost", "stageCost", &BattlePassSettings::StageCost),
                          Records("Schedule", "schedule", &BattlePassSettings::Schedule),
                          ORV::Data::Schema::Duration("Duration", "duration", &BattlePassSettings::Duration),
                          Ref("_PremiumCost", "PremiumCost", "premiumCost", &BattlePassSettings::_PremiumCost));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::BattlePassSettings);
