/*
 * Builds the two fight reports from the battle's objects and sends them as commands. The two
 * builder functions only read their arguments and return a filled report, so sending stays a
 * separate step. A start report goes out on every call, while a finish report must first claim the
 * battle's FightFinishGuard.
 */
#include "battle_client/controllers/fight_commands.h"

#include "battle/controllers/teams.h"
#include "battle/players/player.h"
#include "battle/stats/statistic_manager.h"
#include "battle_client/controllers/fight_finish_guard.h"
#include "platform/log/log.h"
#include "net/commands/fight_commands.h"

namespace ORV::Battle::Controllers {

namespace Commands = Modules::ServerConnection::Commands;

// A null opponent leaves the report's opponent at its default, as in a co-op fight.
Commands::FightStartReport FightStartReportOf(Logic::FightMode mode, std::int32_t deckIndex,
                                              const Logic::Player* opponent,
                                              const std::vector<Payloads::MobData>& mobs) {
    Commands::FightStartReport report;
    report.IsCoop = mode == Logic::FightMode::Coop;
    report.DeckIndex = deckIndex;
    if (opponent != nullptr) {
        // The replacement bot's id is sent only for a bot; a human opponent gets 0 in its place.
        report.Opponent = Commands::FightOpponent{opponent->PlayerId, opponent->IsBot,
                                                  opponent->IsBot ? opponent->ReplaceBotId : 0, opponent->Rating,
                                                  opponent->RatingMax};
    }
    for (const auto& mob : mobs) report.Mobs.push_back({mob.SpecialCellId, mob.Coords.Row, mob.Coords.Col});
    return report;
}

// The opponent's id goes into just one of two fields: BotId in a bot fight, OpponentUid otherwise.
// The other keeps its default.
Commands::FightFinishReport FightFinishReportOf(const Logic::StatisticManager& statistics, const Logic::Teams& teams) {
    Commands::FightFinishReport report;
    report.IsCoop = statistics.BattleContext.IsCoop();
    report.IsWinner = statistics.IsWinner;
    // The host is whoever holds the first seat of the first team, or 0 if that seat is empty.
    report.HostUid = teams.PlayersByTeams[0][0] != nullptr ? teams.PlayersByTeams[0][0]->PlayerId : 0;
    (statistics.IsBotFight ? report.BotId : report.OpponentUid) = statistics.OpponentId;
    report.OpponentRating = statistics.OpponentRating;
    report.OpponentRatingMax = statistics.OpponentRatingMax;
    // A co-op report never says that the opponent left, whatever the statistics hold.
    report.OpponentLeave = !report.IsCoop && statistics.OpponentLeave;
    report.RoundsCount = statistics.RoundsCount;
    report.WinRoundCount = statistics.WinRoundsCount;
    report.BattleTotalDuration = statistics.BattleTotalDuration;
    // A co-op report keeps its counters, such as RoundsCount, but its list of rounds stays empty.
    if (!report.IsCoop) {
        for (const auto& round : statistics.Rounds) {
            report.Rounds.push_back({round.RoundWinner, round.FightDuration, round.PrepareDuration});
        }
    }
    for (const auto& unit : statistics.LastPlayerSquad) {
        report.LastSquad.push_back(Modules::ServerConnection::CommandBase::Map(
            {{"unitId", Amf(unit.UnitId)},
             {"self", Modules::ServerConnection::CommandBase::Bool(unit.Self)},
             {"col", Amf(unit.Col)},
             {"row", Amf(unit.Row)},
             {"buffCount", Amf(unit.BuffCount)},
             {"summonRoundIndex", Amf(unit.SummonRoundIndex)}}));
    }
    for (const auto& hit : statistics.DamagesInfo) {
        report.Damage.push_back(
            {hit.UnitId, hit.DamagedUnitId, hit.OursIsAttacker, hit.IsCastleDamage, hit.RoundIndex, hit.Column});
    }
    report.MinFps = statistics.MinFps;
    report.AverageFps = statistics.AverageFps;
    report.IsEscaper = statistics.IsEscaper;
    return report;
}

void SendFightStarted(const Commands::FightStartReport& report) {
    std::make_shared<Commands::FightStartedCommand>(report)->Send();
}

bool SendFightFinish(FightFinishGuard& guard, const Commands::FightFinishReport& report,
                     std::function<void(const Amf& reply)> onSuccess, std::function<void(const std::string&)> onError) {
    // The claim comes before the command is built, and nothing here gives it back. A report that
    // ends in an error therefore still uses up the battle's single send.
    if (!guard.TryClaim()) {
        // The first report of the battle stands; a later, maybe opposite one is dropped.
        Platform::Log::Info(std::string("#logic# fightFinish already sent, this one dropped: IsWinner = ") +
                            (report.IsWinner ? "True" : "False"));
        return false;
    }
    auto command = std::make_shared<Commands::FightFinishCommand>(report);
    // Both callbacks are attached before Send, so a reply finds them in place however soon it
    // arrives.
    command->OnSuccess.Add(std::move(onSuccess));
    command->OnError.Add(std::move(onError));
    command->Send();
    return true;
}

}  // namespace ORV::Battle::Controllers
