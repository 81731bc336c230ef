/*
 * Copies the battle statistics into one JSON object, first the plain values and then three lists:
 * rounds, the last squad and the damage. It reads the statistics without changing them. Flags at
 * the top level are written as 1 or 0, while those inside the lists keep their own type.
 */
#include "battle/stats/fight_finish_record.h"

#include "battle/stats/statistic_manager.h"

namespace ORV::Battle::Logic {

nlohmann::json FightFinishRecord(const StatisticManager& statistics) {
    using nlohmann::json;
    const bool coop = statistics.BattleContext.IsCoop();
    json record = json::object();
    record["type"] = coop ? "coop" : "duel";
    record["isWinner"] = statistics.IsWinner ? 1 : 0;
    // The same id goes under one of two keys, so a reader tells a bot fight from a real opponent
    // by which key is present.
    record[statistics.IsBotFight ? "botId" : "opponentUid"] = statistics.OpponentId;
    record["opponentRating"] = statistics.OpponentRating;
    record["opponentRatingMax"] = statistics.OpponentRatingMax;
    // The conditional covers the whole && expression, so a co-op battle reports 0 even if
    // OpponentLeave is set.
    record["opponentLeave"] = !coop && statistics.OpponentLeave ? 1 : 0;
    record["roundsCount"] = statistics.RoundsCount;
    record["winRoundCount"] = statistics.WinRoundsCount;
    record["battleTotalDuration"] = statistics.BattleTotalDuration;
    // Created as an array so that co-op sends an empty list under roundInfo; a default json value
    // would be null.
    json rounds = json::array();
    if (!coop) {
        for (const auto& round : statistics.Rounds) {
            rounds.push_back({{"winner", round.RoundWinner},
                              {"fightDuration", round.FightDuration},
                              {"prepareDuration", round.PrepareDuration}});
        }
    }
    record["roundInfo"] = std::move(rounds);
    json squad = json::array();
    for (const auto& unit : statistics.LastPlayerSquad) {
        squad.push_back({{"unitId", unit.UnitId},
                         {"self", unit.Self},
                         {"col", unit.Col},
                         {"row", unit.Row},
                         {"buffCount", unit.BuffCount},
                         {"summonRoundIndex", unit.SummonRoundIndex}});
    }
    record["lastSquad"] = std::move(squad);
    json damage = json::array();
    for (const auto& hit : statistics.DamagesInfo) {
        json entry = {{"unitId", hit.UnitId}, {"damagedCastle", hit.IsCastleDamage}, {"roundIndex", hit.RoundIndex}};
        // A castle hit is placed by its column and a unit hit by the damaged unit's id, so an
        // entry has one of these keys and not both.
        if (hit.IsCastleDamage) {
            entry["col"] = hit.Column;
        } else {
            entry["killedUnitId"] = hit.DamagedUnitId;
        }
        // Written only when the other side attacked; for our own attacks the key is absent, not
        // false.
        if (!hit.OursIsAttacker) entry["dead"] = true;
        damage.push_back(std::move(entry));
    }
    record["squadDamage"] = std::move(damage);
    record["minFps"] = statistics.MinFps;
    record["averageFps"] = statistics.AverageFps;
    record["isEscaper"] = statistics.IsEscaper ? 1 : 0;
    return record;
}

}  // namespace ORV::Battle::Logic
