/*
 * Finds the next reset by one division instead of stepping day by day.
 */
#include "data/profile/daily_offers_reset_time.h"

namespace ORV::Data {

Platform::DateTime DailyOffersResetTime(Platform::DateTime now, Platform::DateTime limit, std::int32_t resetMinutes) {
    if (now < limit) return limit;
    Platform::DateTime reset = now.Date().AddSeconds(2).AddMinutes(resetMinutes);
    if (now > reset) {
        const std::int64_t behind = (now - reset).Ticks;
        // Rounds up: one second behind gives 1 day, and exactly 24 hours behind also gives 1.
        const std::int64_t days = (behind + Platform::TimeSpan::TicksPerDay - 1) / Platform::TimeSpan::TicksPerDay;
        reset = reset.AddTicks(days * Platform::TimeSpan::TicksPerDay);
    }
    return reset;
}

}  // namespace ORV::Data
