/*
 * Finds the battle pass season running at a given moment and the one that starts next by scanning
 * the whole schedule, which need not be sorted. The forms without an argument pass the current
 * server time to those that take one.
 */
#include "data/tables/battle_pass_settings.h"

#include "core/env/server_time.h"
#include "data/content/content_row_impl.h"

namespace ServerData {

bool BattlePassSettings::ScheduleStruct::RunsAt(Platform::DateTime now, Platform::TimeSpan duration) const {
    if (now < TimeStart) return false;
    // The check above keeps the elapsed time from being negative. The end is exclusive, so a
    // season starting exactly when another ends does not overlap it.
    return (now - TimeStart).Ticks < duration.Ticks;
}

std::shared_ptr<const BattlePassSettings::ScheduleStruct> BattlePassSettings::GetNearestSchedule(
    Platform::DateTime now) const {
    for (const auto& entry : Schedule) {
        if (entry->RunsAt(now, Duration)) return entry;
    }
    return nullptr;
}

std::shared_ptr<const BattlePassSettings::ScheduleStruct> BattlePassSettings::GetNextSchedule(
    Platform::DateTime now) const {
    std::shared_ptr<const ScheduleStruct> next;
    for (const auto& entry : Schedule) {
        // An entry starting exactly at now is not next, since RunsAt already accepts it. With now
        // at 10 and starts 30, 10, 20, the pick goes from 30 to 20.
        if (entry->TimeStart > now && (next == nullptr || entry->TimeStart < next->TimeStart)) next = entry;
    }
    return next;
}

const BattlePassSeason* BattlePassSettings::BattlePassSeason(Platform::DateTime now) const {
    const auto entry = GetNearestSchedule(now);
    return entry == nullptr ? nullptr : entry->SeasonId();
}

std::shared_ptr<const BattlePassSettings::ScheduleStruct> BattlePassSettings::GetNearestSchedule() const {
    return GetNearestSchedule(ORV::Project::ServerTime::UtcNow());
}
std::shared_ptr<const BattlePassSettings::ScheduleStruct> BattlePassSettings::GetNextSchedule() const {
    return GetNextSchedule(ORV::Project::ServerTime::UtcNow());
}
const BattlePassSeason* BattlePassSettings::BattlePassSeason() const {
    return BattlePassSeason(ORV::Project::ServerTime::UtcNow());
}
bool BattlePassSettings::HasActiveSeason() const { return HasActiveSeason(ORV::Project::ServerTime::UtcNow()); }

}  // namespace ServerData

ServerData::BattlePassSettings::BattlePassSettings() : StageCost(std::make_shared<Money>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::BattlePassSettings);
