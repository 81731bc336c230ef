#pragma once
// The round-start reveal of the opponent's units: the round popup, the fade of the opponent's
// squad, then the stationary and the new units appearing with their effects. The frame loop
// holds the fight while it plays, by engine frames only; the reveal's promise settles whether
// its chain ends or fails, and at the latest once its whole length has passed, so a failing
// reveal can never keep a client's fight from starting.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/controllers/opponent_animations.h"
#include "battle/units/unit_handle.h"
#include "platform/promise/promise.h"

namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Views {
class FxPool;
class UnitView;
}  // namespace ORV::Battle::Views

namespace ORV::Battle::Managers {

struct OpponentAnimationDeps {
    const Logic::BattleContext* Context = nullptr;
    const Logic::BattleManager* Manager = nullptr;
    Views::FxPool* Fx = nullptr;
    std::string FxEnemyAppearStationary{};
    std::string FxEnemyAppearNew{};
    // A fight against people; fixed for the battle.
    bool IsPvp = true;
    // The round popup, opened with the round's number and lifetime, and closed.
    std::function<void(std::int32_t roundNumber, float lifetime)> OpenRoundPopup{};
    std::function<void()> CloseRoundPopup{};
    // A local draw in [0, 1) for the view-only delays; absent: none.
    std::function<float()> Random{};
};

class OpponentAnimationManager final : public Controllers::IOpponentAnimations {
public:
    static constexpr float Phase1Duration = 1.0f;
    static constexpr float Phase2Duration = 0.33333334f;
    static constexpr float Phase3Duration = 0.2f;
    static constexpr float Phase4Duration = 0.3f;
    static constexpr float Phase5Duration = 0.033333335f;
    static constexpr float NewRoundPopupTtl = 1.0f;
    static constexpr float UnitGrowTime = 0.1f;
    static constexpr float UnitScaleTime = 0.16666667f;
    static constexpr float UnitsAppearDuration = 0.5f;
    static constexpr float MaxAppearDelay = 0.23333333f;

    explicit OpponentAnimationManager(OpponentAnimationDeps deps) : _deps(std::move(deps)) {}

    void ComputeRevealAnimation() override { Calc(); }
    void Calc();
    Platform::Promises::Promise<> Play();
    bool IsPlaying() const;
    void Clear() { _roundIndex = -1; }
    float GetTotalDuration() const { return _totalDuration; }

    // Test seam: runs inside the reveal chain right after the opponent fade-out.
    std::function<void()> OnFadeOut{};

private:
    struct Enemy {
        Logic::UnitHandle Handle{};
        bool Stationary = false;
    };
    Platform::Promises::Promise<> ShowGroup(bool stationary);
    void ShowAtOnce();
    Views::UnitView* ViewOf(const Enemy& enemy) const;

    OpponentAnimationDeps _deps;
    std::vector<Enemy> _enemies;
    std::int32_t _roundIndex = -1;
    bool _hasStationary = false;
    bool _hasNew = false;
    bool _isPlaying = false;
    std::int64_t _startFrame = 0;
    float _totalDuration = 0;
};

}  // namespace ORV::Battle::Managers
