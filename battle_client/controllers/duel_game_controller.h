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
    Platform::Reactive::CompositeDisposable _duelDisposable;
};

}  // namespace ORV::Battle::Controllers
