#pragma once
// The game controller of a duel: two players, one preparation timer, the fight when both are
// ready, and the escapes of an online or offline duel.

#include "battle_client/controllers/base_game_controller.h"

namespace ORV::Battle::Controllers {

class DuelGameController final : public BaseGameController {
public:
    explicit DuelGameController(GameControllerDeps deps) : BaseGameController(std::move(deps)) {}

    std::int32_t PlayersMax() const override { return 2; }
    void Initialize() override;
    void Dispose() override;
    // A take-over before the battle's start (the master fell silent before it) starts it here.
    void Activate(const Payloads::SharedState* state) override;

protected:
    void BattleReady() override;
    void StartRound() override;
    void RoundPrepareFinish() override;
    void OnFightReady(std::int32_t playerId) override;
    void OnFightFinishSuccess(const Payloads::PlayerBattleFinishData& data, const Amf& reply) override;

private:
    void OnSlavePlayerEscape();

    Logic::Player* _player = nullptr;
    Logic::Player* _opponent = nullptr;
    bool _battleStarted = false;
    bool _battleStartReceived = false;
    Platform::Reactive::CompositeDisposable _duelDisposable;
};

}  // namespace ORV::Battle::Controllers
