/*
 * Turns the frame loop's requests into reveal, death and damage pictures, and sees to it that the
 * loop's callback runs even when a picture fails. Each callback sits in a shared holder that
 * Finish empties before running it, so several routes can race to end the same hold and the first
 * one wins. The waiting callbacks capture that holder and not the LoopViews object. Effects are
 * placed only on units whose view is a UnitView.
 */
#include "battle/views/loop_views.h"

#include <cmath>
#include <exception>

#include "battle/bullets/battle_bullet.h"
#include "battle/logic/frames.h"
#include "battle/views/fx_pool.h"
#include "battle/views/log_failure.h"
#include "battle/views/opponent_animation_manager.h"
#include "battle/views/unit_view.h"
#include "core/utils/waits.h"
#include "data/tables/card_tables.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log.h"

namespace ORV::Battle::Views {

namespace {

void LogFailure(std::exception_ptr error) { Views::LogFailure(error, "Unknown exception in a battle view"); }

// Runs the end once and forgets it.
void Finish(const std::shared_ptr<std::function<void()>>& end) {
    // An empty holder means another route has already ended this hold, or a newer reveal has
    // replaced it.
    if (!end || !*end) return;
    // Moved out before the call, so a callback that leads back here finds nothing left to run.
    auto run = std::move(*end);
    *end = nullptr;
    run();
}

}  // namespace

bool LoopViews::IsRevealPlaying() const {
    // The held end is checked too, because after a failed start the reveal may still report itself
    // as playing until its frames have passed.
    return _deps.Reveal != nullptr && _revealEnd && *_revealEnd && _deps.Reveal->IsPlaying();
}

void LoopViews::PlayReveal(std::function<void()> finished) {
    if (_deps.Reveal == nullptr) {
        finished();
        return;
    }
    // Drops the callback of an earlier reveal that has not settled; its late chain then finds an
    // empty holder.
    if (_revealEnd) *_revealEnd = nullptr;
    auto end = std::make_shared<std::function<void()>>(std::move(finished));
    _revealEnd = end;
    try {
        // Calc comes first: Play works from the enemy list and the duration that it sets.
        _deps.Reveal->Calc();
        _deps.Reveal->Play()
            .Catch([](std::exception_ptr error) { LogFailure(error); })
            .Finally([end] { Finish(end); });
    } catch (...) {
        LogFailure(std::current_exception());
        Finish(end);
        return;
    }
    if (!*end) return;
    if (Platform::Engine::FrameDriver::Current() == nullptr) {
        // No frames will pass: nothing could ever end the hold.
        Finish(end);
        return;
    }
    // Counted in frames and rounded up, so the hold also ends when game time stands still.
    const auto frames = static_cast<int>(std::ceil(_deps.Reveal->GetTotalDuration() / Logic::FrameDuration));
    Project::Utils::WaitFrames(frames).Then([end] { Finish(end); });
}

void LoopViews::PlaceEffect(const std::string& prefab, Logic::BattleUnit& unit) {
    if (_deps.Fx == nullptr || prefab.empty()) return;
    const auto* view = dynamic_cast<const UnitView*>(&unit.View());
    if (view == nullptr) return;
    // An unknown template gives an empty handle, for which Get returns null, so nothing is placed.
    if (PooledFx* fx = _deps.Fx->Get(_deps.Fx->Take(prefab))) {
        fx->Position = view->Position;
        fx->Scale = view->MaxScale;
    }
}

void LoopViews::PlayDeath(Logic::BattleUnit& unit, std::function<void()> finished) {
    auto* view = dynamic_cast<UnitView*>(&unit.View());
    if (view == nullptr) {
        finished();
        return;
    }
    PlaceEffect(unit.IsOpponent ? _deps.DeathEffectFront : _deps.DeathEffectBack, unit);
    // The mortal effect comes on top of the ordinary one, and only for this player's own squad
    // units.
    if (_deps.Context != nullptr && _deps.Context->IsMortalFight() && unit.Source == Logic::UnitSourceE::Squad &&
        !unit.IsOpponent && unit.OwnerId == _deps.SelfPlayerId) {
        PlaceEffect(_deps.MortalDeathEffect, unit);
    }
    auto end = std::make_shared<std::function<void()>>(std::move(finished));
    view->PlayDeath().Catch([](std::exception_ptr error) { LogFailure(error); }).Finally([end] { Finish(end); });
}

void LoopViews::ShowDamage(Logic::BattleUnit& enemy, const Logic::BattleBullet* bullet) {
    const bool custom = bullet != nullptr && bullet->Card != nullptr && !bullet->Card->CustomDamageEffectPrefab.empty();
    PlaceEffect(custom ? bullet->Card->CustomDamageEffectPrefab : _deps.DamageEffect, enemy);
}

}  // namespace ORV::Battle::Views
