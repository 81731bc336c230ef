/*
 * Works out when the next season starts by counting whole seasons since the first start, taking
 * the server's UTC clock when no moment is given.
 */
#include "data/tables/league_settings.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/env/server_time.h"
#include "data/content/content_row_impl.h"
#include "data/tables/leagues.h"
#include "platform/log/log.h"

namespace ServerData {

const Leagues* LeagueSettings::SeasonsStartLeague() const {
    return _SeasonsStartLeague.Get(*this, "SeasonsStartLeague");
}

Platform::DateTime LeagueSettings::GetNextSeasonStart(Platform::DateTime now) const {
    if (now <= SeasonsStartTime) return SeasonsStartTime;
    const std::int64_t length = SeasonDuration.Ticks;
    if (length <= 0) {
        if (!_warnedDuration) {
            _warnedDuration = true;
            Platform::Log::Warning("LeagueSettings[" + std::to_string(Id) +
                                   "]: season duration is 0 or below, the next season start stays at the first");
        }
        return SeasonsStartTime;
    }
    // Now lies after the start here, so the division rounds down to the number of seasons already
    // over. With start 100, length 10 and now 125, 25 / 10 gives 2 and the result is 100 + 10 * 3
    // = 130.
    const std::int64_t seasons = std::min<std::int64_t>((now - SeasonsStartTime).Ticks / length, std::numeric_limits<std::int32_t>::max());
    return SeasonsStartTime.AddTicks(length * (seasons + 1));
}

Platform::DateTime LeagueSettings::GetNextSeasonStart() const {
    return GetNextSeasonStart(ORV::Project::ServerTime::UtcNow());
}

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::LeagueSettings);
