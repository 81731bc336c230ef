/*
 * Scans the reply's "ev" list for the fight result; a reply without a usable list leaves every
 * field 0.
 */
#include "data/profile/fight_result_info.h"

#include "core/amf/amf.h"

namespace ORV::Data {

FightResultInfo::FightResultInfo(const Amf& reply) {
    if (!reply.ContainsKey("ev")) return;
    const Amf events = reply["ev"];
    if (!events.IsArray()) return;
    for (const Amf& event : events.ToList()) {
        // The type is checked before StringValue reads the code, so events of another shape are
        // passed over.
        if (!event.IsArray() || !event["ec"].IsString() || event["ec"].StringValue() != "fightResult") continue;
        if (event.ContainsKey("data")) {
            const Amf data = event["data"];
            Rating = data.GetInt("rating");
            RatingMax = data.GetInt("ratingMax");
            RatingDiff = data.GetInt("ratingDiff");
            BattlePassScoresDiff = data.GetInt("battleScoreDiff");
        }
        return;
    }
}

}  // namespace ORV::Data
