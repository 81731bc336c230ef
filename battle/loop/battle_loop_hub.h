#pragma once
// The frame loop on the event hub: it follows the master's phase messages and the unit events
// the talents answer, and raises what the loop reports. The loop itself knows no hub, so that it
// runs headless and in tests without one.

#include <cstdint>

#include "battle/loop/battle_controller.h"
#include "platform/reactive/composite_disposable.h"

namespace ORV::Battle::Logic {

class BattleLoopHub final : public IBattleLoopEvents {
public:
    // `localPlayerId`: the round start addressed to this player is the one the loop follows.
    explicit BattleLoopHub(std::int32_t localPlayerId) : _localPlayerId(localPlayerId) {}
    BattleLoopHub(const BattleLoopHub&) = delete;
    BattleLoopHub& operator=(const BattleLoopHub&) = delete;

    // Subscribes the controller's handlers; the controller must outlive the subscriptions.
    void Initialize(BattleController& controller);
    // Drops every subscription and disposes the controller (also on the battle escape).
    void Dispose();

    void OnBattleStarted() override;
    void OnBattleFinished() override;
    void OnRoundFightStarted() override;
    void OnUnitSpawn(BattleUnit& unit) override;
    void OnCastleDamage(const BattleUnitDamageInfo& info) override;
    void OnAbortRound(AbortReason reason) override;

private:
    std::int32_t _localPlayerId = 0;
    BattleController* _controller = nullptr;
    Platform::Reactive::CompositeDisposable _disposable;
};

}  // namespace ORV::Battle::Logic
