#pragma once
// The single row of quest resets: how long after midnight (UTC) of a reset day quests reset, and
// the first reset time.

#include <string_view>
#include <tuple>

#include "data/content/content_row.h"
#include "data/tables/span_kinds.h"
#include "platform/time/date_time.h"

namespace ServerData {

class QuestSettings final : public ORV::Data::ContentRow<QuestSettings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::QuestSettings;
    static constexpr std::string_view Name = "QuestSettings";
    Platform::TimeSpan ResetMinutes;
    // Before this time the next reset is this time itself.
    Platform::DateTime ResetAfterTime = Platform::DateTime::UnixEpoch();

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &QuestSettings::Id),
                          Internal::Minutes("ResetMinutes", "resetMinutes", &QuestSettings::ResetMinutes),
                          Date("ResetAfterTime", "resetAfterTime", &QuestSettings::ResetAfterTime));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::QuestSettings);
