/*
 * Turns plain battle records into the keyed values of two server commands, one for a battle's end
 * and one for its start. Each constructor fills its keys in a single pass over its report,
 * gathering nested entries as maps in a local vector before wrapping them in a list. Keys that
 * don't apply to the battle's kind are still sent, with zeros or an empty list, so the set of
 * top-level keys stays the same for co-op and duel.
 */
#include "net/commands/fight_commands.h"


namespace Modules::ServerConnection::Commands {

namespace {
Amf EmptyMap() { return CommandBase::Map({}); }

// A record carries either "col" (castle hit) or "killedUnitId" (unit hit), not both. For example,
// unit 7 of ours hitting unit 9 in round 2 gives unitId 7, damagedCastle false, roundIndex 2 and
// killedUnitId 9.
Amf DamageMap(const FightDamageRecord& record) {
    Amf map = EmptyMap();
    map["unitId"] = Amf(record.UnitId);
    map["damagedCastle"] = CommandBase::Bool(record.IsCastleDamage);
    map["roundIndex"] = Amf(record.RoundIndex);
    if (record.IsCastleDamage) {
        map["col"] = Amf(record.Column);
    } else {
        map["killedUnitId"] = Amf(record.DamagedUnitId);
    }
    // "dead" is present only when the attacker isn't ours; otherwise the key is left out rather
    // than sent as false.
    if (!record.OursIsAttacker) map["dead"] = CommandBase::Bool(true);
    return map;
}
}  // namespace

FightFinishCommand::FightFinishCommand() : FightFinishCommand(FightFinishReport{}) {}

FightFinishCommand::FightFinishCommand(const FightFinishReport& report) : GameCommandWithWaitingWindow("fightFinish") {
    Key("type", Amf(report.IsCoop ? "coop" : "duel"));
    Key("isWinner", Amf(report.IsWinner ? 1 : 0));
    Key("hostUid", Amf(report.HostUid));
    Key("opponentUid", Amf(report.OpponentUid));
    Key("opponentRating", Amf(report.OpponentRating));
    Key("opponentRatingMax", Amf(report.OpponentRatingMax));
    Key("botId", Amf(report.BotId));
    // In co-op this is 0 even when the report has OpponentLeave set.
    Key("opponentLeave", Amf(!report.IsCoop && report.OpponentLeave ? 1 : 0));
    Key("roundsCount", Amf(report.RoundsCount));
    Key("winRoundCount", Amf(report.WinRoundCount));
    Key("battleTotalDuration", Amf(static_cast<double>(report.BattleTotalDuration)));
    std::vector<Amf> rounds;
    if (!report.IsCoop) {
        for (const auto& round : report.Rounds) {
            Amf map = EmptyMap();
            map["winner"] = Amf(round.Winner);
            map["fightDuration"] = Amf(static_cast<double>(round.FightDuration));
            map["prepareDuration"] = Amf(static_cast<double>(round.PrepareDuration));
            rounds.push_back(map);
        }
    }
    Key("roundInfo", List(rounds));
    Key("lastSquad", List(report.LastSquad));
    std::vector<Amf> damage;
    for (const auto& record : report.Damage) damage.push_back(DamageMap(record));
    Key("squadDamage", List(damage));
    Key("minFps", Amf(report.MinFps));
    Key("averageFps", Amf(report.AverageFps));
    Key("isEscaper", Amf(report.IsEscaper ? 1 : 0));
}

FightStartedCommand::FightStartedCommand(const FightStartReport& report) : GameCommandBase("fightStarted") {
    // A report without an opponent goes out as co-op whatever its flag says, which also guards the
    // dereference below.
    const bool coop = report.IsCoop || !report.Opponent.has_value();
    std::int32_t botId = 0, opponentUid = 0, rating = 0, ratingMax = 0;
    if (!coop) {
        const auto& opponent = *report.Opponent;
        // At most one of botId and opponentUid is filled, while the ratings are taken for bots and
        // players alike.
        if (opponent.IsBot) {
            botId = opponent.BotId;
        } else {
            opponentUid = opponent.PlayerId;
        }
        rating = opponent.Rating;
        ratingMax = opponent.RatingMax;
    }
    Key("type", Amf(coop ? "coop" : "duel"));
    // The report's index counts from 0 and the sent one from 1, so deck 0 goes out as 1.
    Key("deckIndex", Amf(report.DeckIndex + 1));
    Key("botId", Amf(botId));
    Key("opponentUid", Amf(opponentUid));
    Key("opponentRating", Amf(rating));
    Key("opponentRatingMax", Amf(ratingMax));
    std::vector<Amf> mobs;
    for (const auto& mob : report.Mobs) {
        Amf map = EmptyMap();
        map["specialCell"] = Amf(mob.SpecialCell);
        map["row"] = Amf(mob.Row);
        map["col"] = Amf(mob.Col);
        mobs.push_back(map);
    }
    Key("mobs", List(mobs));
}

}  // namespace Modules::ServerConnection::Commands
