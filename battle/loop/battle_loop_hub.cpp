/*
 * Joins the frame loop to the event streams in both directions. Initialize turns hub messages into
 * calls on the controller, and the overrides turn the controller's reports into raised events.
 * Most payloads stop here: the loop gets the end frame, the column change and the sub-unit death,
 * while the other messages serve as bare signals. Dispose cuts the incoming side only, since the
 * overrides do not depend on the subscriptions.
 */
#include "battle/loop/battle_loop_hub.h"

#include <memory>
#include <vector>

#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "core/events/net_global_event.h"
#include "core/events/net_player_event.h"
#include "core/events/process.h"
#include "core/events/profiler_event.h"
#include "core/events/server_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"

namespace ORV::Battle::Logic {

using Modules::Streams::Core::Streams;

void BattleLoopHub::Initialize(BattleController& controller) {
    _controller = &controller;
    BattleController* loop = &controller;
    Streams::AddRange(
        _disposable,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
            NetPlayerEvent::BattleStarted, [loop](const auto&) { loop->OnBattleStarted(); }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this, loop](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                // Round starts for other players travel on the same event. With local id 1, a
                // start for player 2 leaves the loop's phase and frame untouched.
                if (data && data->PlayerId == _localPlayerId) loop->OnRoundStarted();
            }),
        Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished, [loop] { loop->OnRoundPreparationFinished(); }),
        Streams::Subscribe<std::vector<UnitHandle>>(SyncEvent::BattleUnitsReady,
                                                    [loop](const auto&) { loop->OnBattleUnitsReady(); }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerEndRoundData>>(
            NetPlayerEvent::RoundFinished,
            [loop](const std::shared_ptr<Payloads::PlayerEndRoundData>& data) {
                // The loop needs the last frame's number to finish the round, so a message without
                // data is dropped here, unlike the battle start and finish, which ignore their
                // payload.
                if (data) loop->OnRoundFinished(data->Frame);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish, [loop](const auto&) { loop->OnBattleFinish(); }),
        Streams::Subscribe<UnitChangeColInfo>(SyncEvent::UnitChangeCol,
                                              [loop](const UnitChangeColInfo& info) { loop->OnUnitChangeCol(info); }),
        Streams::Subscribe<BattleSubUnitDeathInfo>(
            SyncEvent::BattleSubUnitDeath,
            [loop](const BattleSubUnitDeathInfo& info) { loop->OnBattleSubUnitDeath(info); }),
        Streams::Subscribe(UiEvent::BattleEscape, [this] { Dispose(); }));
}

void BattleLoopHub::Dispose() {
    // Subscriptions go first, so no hub message can reach a controller that is being disposed. The
    // null check covers a call before Initialize.
    _disposable.Dispose();
    if (_controller != nullptr) _controller->Dispose();
}

void BattleLoopHub::OnBattleStarted() { Streams::Raise(ProfilerEvent::ProcessStarted, Modules::Streams::Process::Battle); }

void BattleLoopHub::OnBattleFinished() {
    Streams::Raise(ProfilerEvent::ProcessFinished, Modules::Streams::Process::Battle);
}

void BattleLoopHub::OnRoundFightStarted() { Streams::Raise(SyncEvent::RoundFightStarted); }

// Subscribers get the unit's handle, not the reference the loop passed in.
void BattleLoopHub::OnUnitSpawn(BattleUnit& unit) { Streams::Raise(SyncEvent::BattleUnitSpawn, unit.Self); }

void BattleLoopHub::OnCastleDamage(const BattleUnitDamageInfo& info) { Streams::Raise(SyncEvent::BattleUnitDamage, info); }

// The reason is dropped, so subscribers learn that the round is aborted but not why.
void BattleLoopHub::OnAbortRound(AbortReason) { Streams::Raise(ServerEvent::AbortBattleRound); }

}  // namespace ORV::Battle::Logic
