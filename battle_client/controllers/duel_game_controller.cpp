/*
 * Runs a duel on top of BaseGameController, from seating the two players to handing the accepted
 * result on. BattleReady fills _player and _opponent, and the steps that need both return early
 * while either is null. The relay master starts the battle there, while a client that takes over
 * later starts it from Activate if nothing shows that it has begun. Rounds then move from
 * StartRound through the ready reports to RoundPrepareFinish. An escape ends the battle in favour
 * of the other team.
 */
#include "battle_client/controllers/duel_game_controller.h"

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/player_payloads.h"
#include "battle/results/fight_results_manager.h"
#include "battle/results/logic_utils.h"
#include "battle/stats/statistic_manager.h"
#include "core/events/streams.h"
#include "data/profile/fight_result_info.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

using Logic::LogicUtils;
using Modules::Streams::Core::Streams;

// The handlers capture this, so their subscriptions live in _duelDisposable and end with Dispose.
void DuelGameController::Initialize() {
    BaseGameController::Initialize();
    Streams::AddRange(
        _duelDisposable,
        Streams::Subscribe<std::int32_t>(NetMasterEvent::OpponentEscape,
                                         [this](const std::int32_t& leaverId) {
                                             // Only the activated client judges an escape reported
                                             // over the net.
                                             if (!IsActivated()) return;
                                             Logic::Player* leaver = FindPlayer(leaverId, "escape");
                                             if (leaver == nullptr) return;
                                             FinishBattle(LogicUtils::ToWinnerType(LogicUtils::Invert(leaver->Team)));
                                         }),
        Streams::Subscribe(UiEvent::OfflinePlayerEscape,
                           [this] {
                               // The leaver here is this client's own player, so the other team
                               // wins.
                               if (Self() == nullptr) return;
                               FinishBattle(LogicUtils::ToWinnerType(LogicUtils::Invert(Self()->Team)));
                           }),
        Streams::Subscribe(UiEvent::SlavePlayerEscape, [this] { OnSlavePlayerEscape(); }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
            NetPlayerEvent::BattleStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartBattleData>&) { _battleStartReceived = true; }));
}

void DuelGameController::Activate(const Payloads::SharedState* state) {
    // Read before the base call, which may change the answer; a client that was already the
    // authority must not start the battle again.
    const bool wasActivated = IsActivated();
    BaseGameController::Activate(state);
    if (state == nullptr) return;
    // A round start or a round played means the battle began, whatever was heard of its start;
    // with the intro over, the take-over starts the first round itself.
    const bool begun = _battleStarted || _battleStartReceived || _isStartRoundDataReceived || _isBattleIntroFinished ||
                       !state->RoundHistory.empty() || state->RoundIndex > 0;
    // For example, an empty history with RoundIndex 0 and no flag set lets the start go ahead,
    // while RoundIndex 1 alone is enough to stop it.
    if (wasActivated || _player == nullptr || _opponent == nullptr || begun) return;
    Platform::Log::Info("#logic# taken over before the battle's start: this client starts it");
    // Set before StartBattle, so that a later Activate counts the battle as begun.
    _battleStarted = true;
    std::vector<Payloads::MobData> mobs;
    if (_deps.GenerateMobs) mobs = _deps.GenerateMobs();
    StartBattle(mobs);
}

// The duel's own handlers go first, so none of them can run on a base that is already disposed.
void DuelGameController::Dispose() {
    _duelDisposable.Dispose();
    BaseGameController::Dispose();
}

void DuelGameController::BattleReady() {
    _deps.Teams.Init(IsRelayMaster(), _deps.RelayPlayers ? _deps.RelayPlayers() : std::vector<Logic::RelayRoomPlayer>{});
    _player = _deps.Teams.Self;
    const auto opponents = _deps.Teams.GetOpponents();
    // The opponent may sit in either of the team's two seats: with the first empty, the second is
    // taken.
    _opponent = opponents[0] != nullptr ? opponents[0] : opponents[1];
    // Leaving here also skips the fightStarted report and the battle's start.
    if (_player == nullptr || _opponent == nullptr) {
        Platform::Log::Error("#logic# duel without its two players");
        return;
    }
    if (_deps.Statistics != nullptr) _deps.Statistics->LogBattleStart(*_opponent);
    // Stays empty on a guest, whose fightStarted report then carries no mobs.
    std::vector<Payloads::MobData> mobs;
    if (IsRelayMaster()) {
        if (_deps.GenerateMobs) mobs = _deps.GenerateMobs();
        _battleStarted = true;
        StartBattle(mobs);
    }
    SendFightStarted(Logic::FightMode::Duel, _opponent, mobs);
}

void DuelGameController::StartRound() {
    if (!IsActivated() || _player == nullptr || _opponent == nullptr) return;
    ArmPrepareTimer(_deps.Context.GetPrepareDuration(_roundIndex));
    PrepareSeat(*_player, true);
    PrepareSeat(*_opponent, false);
    Streams::Raise(NetGlobalEvent::RoundStarted,
                   Payloads::PlayerStartRoundData::Create(_player->PlayerId, _roundIndex, _player->IsPicked,
                                                          _player->ShopData));
    // With either flag set, only the own player's round start is raised.
    if (_deps.BreakOpponentStartRound || _deps.Context.RoomInfo.IsRestart) return;
    Streams::Raise(NetGlobalEvent::RoundStarted,
                   Payloads::PlayerStartRoundData::Create(_opponent->PlayerId, _roundIndex, _opponent->IsPicked,
                                                          _opponent->ShopData));
}

void DuelGameController::RoundPrepareFinish() {
    // Both the ready reports and other callers may ask for the end of one preparation; while the
    // subscription stands, a repeat does nothing.
    if (IsRoundPrepareFinishSubscribed()) return;
    StopPrepareTimer();
    Streams::Raise(NetGlobalEvent::RoundPreparationFinished);
    RoundPrepareFinishSubscribe();
}

void DuelGameController::OnFightReady(std::int32_t playerId) {
    Logic::Player* player = FindPlayer(playerId, "fight ready");
    if (player == nullptr) return;
    player->IsReadyForFight = true;
    // The loop looks at one player only, the first who isn't the sender. If player 1 reports
    // first, player 2 isn't ready and nothing happens; when player 2 reports, player 1 is found
    // ready and the preparation ends.
    for (const auto& other : _deps.Manager.Players) {
        if (other.get() == player) continue;
        if (other->IsReadyForFight) RoundPrepareFinish();
        return;
    }
}

void DuelGameController::OnFightFinishSuccess(const Payloads::PlayerBattleFinishData& data, const Amf& reply) {
    if (_deps.Results == nullptr || _player == nullptr || _opponent == nullptr) return;
    _deps.Results->OnDuelFinish(*_player, *_opponent, data, ORV::Data::FightResultInfo(reply));
}

// Ends the battle on this client by a locally raised finish instead of FinishBattle. The own side
// is marked as not winning, and the winner is the opposite team.
void DuelGameController::OnSlavePlayerEscape() {
    Logic::Player* self = Self();
    if (self == nullptr) return;
    const auto winner = LogicUtils::ToWinnerType(LogicUtils::Invert(self->Team));
    Streams::RaiseLocal(NetPlayerEvent::BattleFinish,
                        Payloads::PlayerBattleFinishData::Create(_winHistory, false,
                                                                 _deps.Teams.GetOpponentInfo(*self).Nick, winner));
}

}  // namespace ORV::Battle::Controllers
