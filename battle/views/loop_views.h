#pragma once
// What the frame loop asks of the views: the round-start reveal of the opponent, the death of a
// unit and the damage effect of a hit. The fight starts once the reveal settles, whether its
// chain ends or fails, and at the latest once its whole length has passed in engine frames.
// A unit whose view draws nothing dies at once; effects come from the shared pool.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/loop/battle_controller.h"

namespace ORV::Battle::Managers {
class OpponentAnimationManager;
}

namespace ORV::Battle::Views {

class FxPool;

struct LoopViewsDeps {
    // None: nothing holds the fight.
    Managers::OpponentAnimationManager* Reveal = nullptr;
    const Logic::BattleContext* Context = nullptr;
    FxPool* Fx = nullptr;
    // The player this client plays for: in a mortal fight its own squad units get the mortal
    // death effect as well.
    std::int32_t SelfPlayerId = 0;
    std::string DamageEffect{};
    std::string DeathEffectFront{};
    std::string DeathEffectBack{};
    std::string MortalDeathEffect{};
};

class LoopViews final : public Logic::ILoopViews {
public:
    explicit LoopViews(LoopViewsDeps deps) : _deps(std::move(deps)) {}

    bool IsRevealPlaying() const override;
    void PlayReveal(std::function<void()> finished) override;
    void PlayDeath(Logic::BattleUnit& unit, std::function<void()> finished) override;
    void ShowDamage(Logic::BattleUnit& enemy, const Logic::BattleBullet* bullet) override;

private:
    void PlaceEffect(const std::string& prefab, Logic::BattleUnit& unit);

    LoopViewsDeps _deps;
    // The reveal's end, run once by whichever way it settles first.
    std::shared_ptr<std::function<void()>> _revealEnd{};
};

}  // namespace ORV::Battle::Views
