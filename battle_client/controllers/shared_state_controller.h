#pragma once
// Keeps this client's copy of the round's shared state from the messages every client receives,
// so that whichever client becomes master can carry the battle on from its own copy. Runs the
// state's clocks from the battle clock each frame and enforces the two limits on leaving the app
// during a battle: the time in the background and the number of focus losses (both end the
// battle as a loss through the battle's one fight-finish report). The master sends its whole
// state to a player who comes back. The round's clock starts at the round's first start message,
// which every client reads at the same point of the room's order, so the copies agree to the
// byte. One per battle scene, on every client.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/initializable.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Battle::Payloads {
class PlayerEndRoundData;
class PlayerFocusChangedData;
class PlayerPickedData;
class PlayerStartRoundData;
class SquadUpdateData;
struct SharedPlayerStateInfo;
struct SharedState;
}  // namespace ORV::Battle::Payloads

namespace ORV::Battle::Logic {
class BattleContext;
class IBattleClock;
class StatisticManager;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers {

class FightFinishGuard;

struct SharedStateDeps {
    Logic::BattleContext& Context;
    Logic::Teams& Teams;
    Payloads::SharedState& State;
    FightFinishGuard& FinishGuard;
    // The battle clock (ms, wrapping) the state's time marks come from.
    const Logic::IBattleClock& Clock;
    // Real time since start-up, in seconds: the background limit's measure.
    std::function<double()> RealTime{};
    Logic::StatisticManager* Statistics = nullptr;
    // GameSettings' battle collapse limit: focus losses a player has.
    std::int32_t CollapseLimit = 0;
    // The relay client is online, connected and in a room; absent: it is not.
    std::function<bool()> IsOnlineInRoom{};
    std::function<bool()> IsRelayMaster{};
    // The notification after a focus loss, from the phrase "battle_collapse" with the limit and
    // what is left; absent: the phrase code itself.
    std::function<std::string(std::int32_t limit, std::int32_t left)> CollapseText{};
    // The opponent reveal: its length in seconds, and its reset at each round start.
    std::function<float()> OpponentAnimationDuration{};
    std::function<void()> ClearOpponentAnimations{};
};

class SharedStateController final : public Platform::DI::IInitializable,
                                    public Platform::Engine::ITickable,
                                    public Platform::Reactive::IDisposable {
public:
    // Real seconds in the background after which coming back ends the battle.
    static constexpr double MaxBackgroundSeconds = 10.0;
    static constexpr float CollapseSeconds = 10.0f;

    explicit SharedStateController(SharedStateDeps deps);
    ~SharedStateController() override;
    SharedStateController(const SharedStateController&) = delete;
    SharedStateController& operator=(const SharedStateController&) = delete;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    bool CollapseLimitReached() const { return _collapseLimitReached; }

    // The handlers, public so that a referee or a benchmark can drive them without the hub.
    void OnTeamsReady();
    void OnBattleFocusChanged(bool focus);
    void OnResetSharedState(const Payloads::SharedState& state);
    void OnRoundStarted(const Payloads::PlayerStartRoundData& data);
    void OnPlayerPicked(const Payloads::PlayerPickedData& data);
    void OnFightReady(std::int32_t playerId);
    void OnSquadUpdate(const Payloads::SquadUpdateData& data);
    void OnPreparationFinished();
    void OnBattleUnitsReady();
    void OnRoundFightStarted();
    void OnRoundFinished(const Payloads::PlayerEndRoundData& data);
    void OnPlayerFocusChanged(const Payloads::PlayerFocusChangedData& data);
    void OnBattleFinish();

private:
    Payloads::SharedPlayerStateInfo* StateOf(std::int32_t playerId, const char* where);
    std::int32_t Now() const;
    double RealNow() const;
    void SetPickTimes(Payloads::SharedPlayerStateInfo& state, std::int32_t now);
    void OnBackgroundTimeLimitReached();
    void OnCollapseLimitReachedDetected();
    // The loss, unless the battle's one report was sent already (the guard logs the drop).
    void SendLoss(std::function<void()> onSuccess);

    SharedStateDeps _deps;
    double _lastUnfocusTime = 0;
    bool _collapseLimitReached = false;
    bool _finished = false;
    Platform::Reactive::CompositeDisposable _disposable;
    // Replies that come after the controller is gone reach nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// `now - since` of two battle-clock marks, right across the 32-bit wrap.
std::int32_t ClockSpan(std::int32_t now, std::int32_t since);
// T - elapsed of a span [start, finish] at `now`, clamped to [0, T], in seconds.
float RemainingSeconds(std::int32_t start, std::int32_t finish, std::int32_t now);

}  // namespace ORV::Battle::Controllers
