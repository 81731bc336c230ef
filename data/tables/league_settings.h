#pragma once
// The single row of league seasons: from which league on seasons apply, when the first season
// starts and how long every season lasts. The home screen and the leagues screen ask it for the
// start of the next season.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/span_kinds.h"
#include "platform/time/date_time.h"

namespace ServerData {

class Leagues;

class LeagueSettings final : public ORV::Data::ContentRow<LeagueSettings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::LeagueSettings;
    static constexpr std::string_view Name = "LeagueSettings";
    ORV::Data::IdRef<Leagues> _SeasonsStartLeague;
    // The start of the first season.
    Platform::DateTime SeasonsStartTime = Platform::DateTime::UnixEpoch();
    Platform::TimeSpan SeasonDuration;

    // The lowest league that takes part in seasons.
    const Leagues* SeasonsStartLeague() const;

    // The start time itself until it has passed; then the end of the running season, so a moment
    // exactly at a season's end gives the end of the following one. A season length of 0 or
    // below has no seasons to count: the start time, with one warning per row.
    Platform::DateTime GetNextSeasonStart(Platform::DateTime now) const;
    Platform::DateTime GetNextSeasonStart() const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &LeagueSettings::Id),
                          Ref("_SeasonsStartLeague", "SeasonsStartLeague", "seasonsStartLeague",
                              &LeagueSettings::_SeasonsStartLeague),
                          Date("SeasonsStartTime", "seasonsStartTime", &LeagueSettings::SeasonsStartTime),
                          Internal::ValueSeconds("SeasonDuration", "seasonDuration", &LeagueSettings::SeasonDuration));
    }

private:
    mutable bool _warnedDuration = false;
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::LeagueSettings);
