/*
 * Runs the co-op flow on top of BaseGameController: gathering readiness, starting the battle, and
 * a preparation in which teammates pick one after the other. BattleReady builds the teams and, on
 * the relay master, watches until all four seats are ready. StartRound then arms a pick timer for
 * each picked seat, and SetPlayerReady, reached by a player's message or by that timer, passes the
 * turn to the mate or ends the preparation. The flags _teamsBuilt, _battleStarted and
 * _battleStartReceived let a client that becomes master midway start the battle without starting
 * it twice.
 */
#include "battle_client/controllers/coop_game_controller.h"

#include <algorithm>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/player_payloads.h"
#include "battle/results/fight_results_manager.h"
#include "core/events/streams.h"
#include "platform/engine/frame_streams.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

using Modules::Streams::Core::Streams;

void CoopGameController::Initialize() {
    BaseGameController::Initialize();
    Streams::AddRange(_coopDisposable,
                      Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished,
                                         [this] { _deps.Teams.SwapPickedPlayers(); }),
                      Streams::Subscribe<std::int32_t>(NetMasterEvent::ReadyForBattle, [this](const std::int32_t& id) {
                          _deps.Teams.SetPlayerBattleReady(id);
                      }),
                      Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
                          NetPlayerEvent::BattleStarted,
                          [this](const std::shared_ptr<Payloads::PlayerStartBattleData>&) {
                              // Kept on every client, not just the master, so that one taking over
                              // later knows the battle is already running.
                              _battleStartReceived = true;
                          }),
                      Streams::Subscribe<std::string>(ServerEvent::MasterSwitched, [this](const std::string&) {
                          // The readiness went to the master that is gone: the new one hears it again.
                          if (!_teamsBuilt || _battleStartReceived) return;
                          if (Logic::Player* self = Self()) Streams::Raise(NetMasterEvent::ReadyForBattle, self->PlayerId);
                      }));
}

void CoopGameController::Activate(const Payloads::SharedState* state) {
    // Read before the base call, which may change it; the steps below are meant for the first
    // activation only.
    const bool wasActivated = IsActivated();
    BaseGameController::Activate(state);
    if (wasActivated || state == nullptr || !_teamsBuilt || _battleStarted || _battleStartReceived) return;
    Platform::Log::Info("#logic# taken over before the battle's start: this client starts it");
    // Its own readiness went to the master it replaces (or, after an offline restart, to a room
    // it no longer reads): as the master now it counts itself.
    if (Logic::Player* self = Self()) _deps.Teams.SetPlayerBattleReady(self->PlayerId);
    // Mobs this client already holds are kept; a client that was not master in BattleReady has
    // none yet and generates them here.
    if (_mobsData.empty() && _deps.GenerateMobs) _mobsData = _deps.GenerateMobs();
    WatchBattleStart();
}

bool CoopGameController::AllReadyForBattle() const {
    // Until all four seats exist the battle cannot start, however many are ready.
    if (_deps.Manager.Players.size() != 4) return false;
    // A seat whose player left is played by this client's bot: ready at once.
    return std::all_of(_deps.Manager.Players.begin(), _deps.Manager.Players.end(), [this](const auto& player) {
        return player->IsBot || _deps.Teams.IsPlayerBattleReady(player->PlayerId);
    });
}

void CoopGameController::WatchBattleStart() {
    auto check = [this] {
        // The role is asked again on each check, so a client that loses it while waiting does not
        // start the battle.
        if (_battleStarted || _battleStartReceived || !IsRelayMaster() || !AllReadyForBattle()) return false;
        // Set before StartBattle, so a check reached from within that call finds the battle
        // already started.
        _battleStarted = true;
        _readyWatch.Dispose();
        StartBattle(_mobsData);
        return true;
    };
    // Tries at once, and polls every frame only if somebody is not ready yet.
    if (!check()) {
        _readyWatch = Platform::Reactive::EveryUpdate().Subscribe([check](const std::int64_t&) { check(); });
    }
}

void CoopGameController::Dispose() {
    _coopDisposable.Dispose();
    _readyWatch.Dispose();
    BaseGameController::Dispose();
}

void CoopGameController::BattleReady() {
    _deps.Teams.Init(IsRelayMaster(), _deps.RelayPlayers ? _deps.RelayPlayers() : std::vector<Logic::RelayRoomPlayer>{});
    // From here on a master switch sends the readiness again and an activation may start the
    // battle; before it there are no teams to count.
    _teamsBuilt = true;
    if (IsRelayMaster()) {
        if (_deps.GenerateMobs) _mobsData = _deps.GenerateMobs();
        WatchBattleStart();
    }
    // The master announces itself in the same way as the others, since its own seat is counted
    // too.
    if (Logic::Player* self = Self()) Streams::Raise(NetMasterEvent::ReadyForBattle, self->PlayerId);
    // On a client that is not the master the mob data is normally still empty at this point.
    SendFightStarted(Logic::FightMode::Coop, nullptr, _mobsData);
}

// Finds the seat's turn or creates it. The turns are held by pointer, so a reference returned
// earlier stays valid when the vector grows.
CoopGameController::PickTurn& CoopGameController::TurnOf(std::int32_t playerId) {
    for (auto& turn : _turns) {
        if (turn->PlayerId == playerId) return *turn;
    }
    _turns.push_back(std::make_unique<PickTurn>());
    _turns.back()->PlayerId = playerId;
    return *_turns.back();
}

bool CoopGameController::IsPickTimerArmed(std::int32_t playerId) const {
    for (const auto& turn : _turns) {
        if (turn->PlayerId == playerId) return turn->Armed;
    }
    return false;
}

void CoopGameController::ArmPick(Logic::Player& player) {
    PickTurn& turn = TurnOf(player.PlayerId);
    turn.Armed = true;
    const std::int32_t id = player.PlayerId;
    // Captures the id, not the player, and looks both turn and player up again when the time runs
    // out, as the seat may have changed by then.
    turn.Completion = turn.Timer.OnComplete(_pickDuration).Subscribe([this, id](const Platform::Reactive::Unit&) {
        PickTurn& done = TurnOf(id);
        done.Armed = false;
        done.Completion.Dispose();
        Logic::Player* picked = _deps.Teams.GetPlayer(id);
        // Running out of time counts as being ready, but only while this client has authority and
        // the seat still has the turn.
        if (IsActivated() && picked != nullptr && picked->IsPicked) SetPlayerReady(*picked);
    });
}

void CoopGameController::StopPick(std::int32_t playerId) {
    PickTurn& turn = TurnOf(playerId);
    turn.Timer.Stop();
    turn.Completion.Dispose();
    turn.Armed = false;
}

void CoopGameController::StopModeTimers() {
    // StopPick finds each of these turns by its id and adds none, so the vector does not grow
    // during the loop.
    for (auto& turn : _turns) StopPick(turn->PlayerId);
    _readyWatch.Dispose();
}

void CoopGameController::StartRound() {
    if (!IsActivated()) return;
    const float d = _deps.Context.GetPrepareDuration(_roundIndex);
    _pickDuration = d;
    // Two teammates pick in sequence with d seconds each, so the whole preparation gets twice
    // that: with d at 30, it lasts 60.
    ArmPrepareTimer(2 * d);
    const std::vector<Logic::Player*> picked = _deps.Teams.GetPickedPlayers();
    for (const auto& owned : _deps.Manager.Players) {
        Logic::Player& player = *owned;
        // All seats are set before the loop below raises the first RoundStarted, so a handler that
        // looks at other seats sees this round's picks.
        player.IsPicked = std::find(picked.begin(), picked.end(), &player) != picked.end();
        if (player.IsPicked) ArmPick(player);
        PrepareSeat(player, true);
    }
    // With BreakOpponentStartRound set, only the own seat's start is raised, unless the room is a
    // restarted one.
    const bool onlyOwn = _deps.BreakOpponentStartRound && !_deps.Context.RoomInfo.IsRestart;
    for (const auto& owned : _deps.Manager.Players) {
        if (onlyOwn && !_deps.Teams.IsSelf(owned->PlayerId)) continue;
        Streams::Raise(NetGlobalEvent::RoundStarted,
                       Payloads::PlayerStartRoundData::Create(owned->PlayerId, _roundIndex, owned->IsPicked,
                                                              owned->ShopData));
    }
}

void CoopGameController::OnRoundStarted(const Payloads::PlayerStartRoundData& data) {
    BaseGameController::OnRoundStarted(data);
    if (!_deps.Teams.IsSelf(data.PlayerId)) return;
    if (Logic::Player* self = Self()) self->IsPicked = data.IsPicked;
    // StartRound returns early on a client without authority, so the duration is kept here for a
    // possible take-over during the round.
    _pickDuration = _deps.Context.GetPrepareDuration(data.RoundIndex);
}

void CoopGameController::OnFightReady(std::int32_t playerId) {
    if (Logic::Player* player = FindPlayer(playerId, "fight ready")) SetPlayerReady(*player);
}

// Ends a seat's turn and hands it on. When the first of a pair is ready the mate gets the turn and
// a fresh timer; when the second is ready the mate is already done, and the preparation ends if
// the other pair is finished too.
void CoopGameController::SetPlayerReady(Logic::Player& player) {
    player.IsReadyForFight = true;
    player.IsPicked = false;
    // Stops the timer of a player who was ready early, which would otherwise still run out.
    StopPick(player.PlayerId);
    Streams::Raise(NetGlobalEvent::PlayerPicked, Payloads::PlayerPickedData::Create(player.PlayerId, false));
    Logic::Player* mate = _deps.Teams.GetTeammate(player);
    if (mate != nullptr && !mate->IsReadyForFight) {
        mate->IsPicked = true;
        ArmPick(*mate);
        Streams::Raise(NetGlobalEvent::PlayerPicked, Payloads::PlayerPickedData::Create(mate->PlayerId, true));
        return;
    }
    const bool allReady = std::all_of(_deps.Manager.Players.begin(), _deps.Manager.Players.end(),
                                      [](const auto& seat) { return seat->IsReadyForFight; });
    if (allReady) RoundPrepareFinish();
}

void CoopGameController::RoundPrepareFinish() {
    // Guards against a second finish while the first is still being carried out.
    if (IsRoundPrepareFinishSubscribed()) return;
    // All timers stop before the event goes out, so none can expire into a preparation that is
    // over.
    StopPrepareTimer();
    for (auto& turn : _turns) StopPick(turn->PlayerId);
    Streams::Raise(NetGlobalEvent::RoundPreparationFinished);
    RoundPrepareFinishSubscribe();
}

void CoopGameController::OnFightFinishSuccess(const Payloads::PlayerBattleFinishData& data, const Amf&) {
    if (_deps.Results != nullptr) _deps.Results->OnCoopFinish(data);
}

}  // namespace ORV::Battle::Controllers
