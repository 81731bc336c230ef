#pragma once
// The game controller of a co-op battle: four players, the battle started once every player
// reported ready for it, and pick turns: per team one player prepares at a time, each turn as
// long as the round's preparation, the whole preparation twice that.

#include <memory>
#include <vector>

#include "battle_client/controllers/base_game_controller.h"

namespace ORV::Battle::Controllers {

class CoopGameController final : public BaseGameController {
public:
    explicit CoopGameController(GameControllerDeps deps) : BaseGameController(std::move(deps)) {}

    std::int32_t PlayersMax() const override { return 4; }
    void Initialize() override;
    void Dispose() override;
    // A take-over before the battle's start leaves the start to this client.
    void Activate(const Payloads::SharedState* state) override;

    float PickDuration() const { return _pickDuration; }
    bool IsPickTimerArmed(std::int32_t playerId) const;

protected:
    void BattleReady() override;
    void StartRound() override;
    void RoundPrepareFinish() override;
    void OnRoundStarted(const Payloads::PlayerStartRoundData& data) override;
    void OnFightReady(std::int32_t playerId) override;
    void OnFightFinishSuccess(const Payloads::PlayerBattleFinishData& data, const Amf& reply) override;
    void StopModeTimers() override;

private:
    struct PickTurn {
        std::int32_t PlayerId = 0;
        ORV::Project::RealtimeTimer Timer;
        Platform::Reactive::Disposable Completion;
        bool Armed = false;
    };
    PickTurn& TurnOf(std::int32_t playerId);
    void ArmPick(Logic::Player& player);
    void StopPick(std::int32_t playerId);
    void SetPlayerReady(Logic::Player& player);
    // The master's wait for every player's readiness, then the battle's start.
    void WatchBattleStart();
    bool AllReadyForBattle() const;

    std::vector<Payloads::MobData> _mobsData;
    float _pickDuration = 0;
    std::vector<std::unique_ptr<PickTurn>> _turns;
    Platform::Reactive::Disposable _readyWatch;
    bool _battleStarted = false;
    bool _teamsBuilt = false;
    bool _battleStartReceived = false;
    Platform::Reactive::CompositeDisposable _coopDisposable;
};

}  // namespace ORV::Battle::Controllers
