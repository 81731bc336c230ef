#pragma once
// When the quests of a type reset next, and the reset times the server announces, kept in the
// local preferences. The profile's quest queries use it; the quest controller takes the earlier
// of two such times, so "never" is the maximum time.

#include <cstdint>
#include <optional>
#include <set>

#include "core/profile/prefs_data.h"
#include "platform/time/date_time.h"

class Amf;

namespace ORV::Data {

// Bit 0 Monday ... bit 6 Sunday.
int WeekdayBit(Platform::DateTime day);

class QuestResetTime {
public:
    static Platform::DateTime Never();

    struct Type {
        std::int32_t Id = 0;
        std::int32_t ResetDays = 0;
    };

    // now before resetAfter gives resetAfter. Otherwise the first day after the stored reset's day
    // (today without one) on a weekday of the type, plus resetMinutes, moved on by whole days
    // until it is not before now. No type, or a type without weekdays, never resets (warned once
    // per type).
    Platform::DateTime Next(Platform::DateTime now, Platform::DateTime resetAfter, std::optional<Type> type,
                            const PrefsData& prefs, std::int32_t resetMinutes);

    // Takes the announced times (type id -> unix seconds) that are new or later than the stored
    // ones; gives the type ids that moved on, in object order.
    static std::vector<std::int32_t> Apply(PrefsData& prefs, const Amf& announced);

private:
    std::set<std::int32_t> _warnedTypes;
    bool _warnedNoType = false;
};

}  // namespace ORV::Data
