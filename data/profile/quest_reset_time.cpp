/*
 * Works out when the quests of a type next reset and maintains the remembered times this starts
 * from. Apply merges announced times into two parallel lists in the preferences, where an id and
 * its time share an index, and Next looks its type up there. A remembered time only moves forward.
 */
#include "data/profile/quest_reset_time.h"

#include <string>

#include "core/amf/amf.h"
#include "core/utils/time_utils.h"
#include "data/profile/server_object.h"
#include "platform/log/log.h"

namespace ORV::Data {

int WeekdayBit(Platform::DateTime day) {
    // 0001-01-01, tick 0, was a Monday.
    return static_cast<int>((day.Ticks() / Platform::TimeSpan::TicksPerDay) % 7);
}

Platform::DateTime QuestResetTime::Never() {
    return Platform::DateTime::FromTicks(Platform::DateTime::MaxTicks, Platform::DateTimeKind::Utc);
}

Platform::DateTime QuestResetTime::Next(Platform::DateTime now, Platform::DateTime resetAfter,
                                        std::optional<Type> type, const PrefsData& prefs,
                                        std::int32_t resetMinutes) {
    if (now < resetAfter) return resetAfter;
    if (!type) {
        if (!_warnedNoType) Platform::Log::Warning("No quest type of this kind: its quests never reset");
        _warnedNoType = true;
        return Never();
    }
    // The mask keeps the seven weekday bits, Monday being bit 0. With none set, the day search
    // below would never end.
    if ((type->ResetDays & 0x7F) == 0) {
        // The insertion succeeds once per type id, so repeated calls do not repeat the warning.
        if (_warnedTypes.insert(type->Id).second)
            Platform::Log::Warning("Quest type " + std::to_string(type->Id) + " resets on no weekday");
        return Never();
    }
    Platform::DateTime start = now;
    if (prefs.QuestResetType && prefs.QuestResetTimeByType) {
        const auto& ids = *prefs.QuestResetType;
        for (std::size_t i = 0; i < ids.size() && i < prefs.QuestResetTimeByType->size(); ++i) {
            if (ids[i] != type->Id) continue;
            start = Project::Utils::CreateFromUnixTime((*prefs.QuestResetTimeByType)[i]);
            break;
        }
    }
    Platform::DateTime day = start.Date();
    // The search begins on the day after the start: a Monday-only type starting on a Monday gets
    // the following Monday. It takes at most seven steps.
    do {
        day = day.AddDays(1);
    } while ((type->ResetDays & (1 << WeekdayBit(day))) == 0);
    Platform::DateTime result = day.AddMinutes(resetMinutes);
    if (now > result) {
        // Whole days at once: a reset long ago must not walk day by day.
        const std::int64_t behind = (now - result).Ticks;
        // Rounded up to whole days: 25 hours behind adds two days and lands 23 hours ahead, while
        // exactly 24 hours adds one and lands on now.
        const std::int64_t days = (behind + Platform::TimeSpan::TicksPerDay - 1) / Platform::TimeSpan::TicksPerDay;
        result = result.AddTicks(days * Platform::TimeSpan::TicksPerDay);
    }
    return result;
}

// Returns the ids that were added or moved to a later time. Anything but an array leaves the
// preferences untouched.
std::vector<std::int32_t> QuestResetTime::Apply(PrefsData& prefs, const Amf& announced) {
    std::vector<std::int32_t> moved;
    if (!announced.IsArray()) return moved;
    if (!prefs.QuestResetType) prefs.QuestResetType.emplace();
    if (!prefs.QuestResetTimeByType) prefs.QuestResetTimeByType.emplace();
    auto& ids = *prefs.QuestResetType;
    auto& times = *prefs.QuestResetTimeByType;
    for (const Amf::Item& item : announced) {
        const auto id = KeyId(item);
        if (!id) {
            Platform::Log::Warning("Quest reset time of no quest type id: \"" + std::string(item.Key) + "\"");
            continue;
        }
        const std::int32_t typeId = *id;
        const std::int32_t time = item.Value.IntValue();
        std::size_t i = 0;
        while (i < ids.size() && ids[i] != typeId) ++i;
        if (i == ids.size()) {
            ids.push_back(typeId);
            // Brings the times to the length of the ids, so index i means the same type in both.
            times.resize(ids.size());
            times[i] = time;
        } else {
            if (i >= times.size()) times.resize(ids.size());
            // An equal or earlier time changes nothing, so a repeated announcement is not reported
            // as moved.
            if (times[i] >= time) continue;
            times[i] = time;
        }
        moved.push_back(typeId);
    }
    return moved;
}

}  // namespace ORV::Data
