/*
 * Plays the round-start reveal: a popup, a fade of the opponent's side, then the enemies growing
 * into place, stationary ones before new ones. Calc must run first in a round, since it collects
 * the enemies and picks the total length that Play and IsPlaying rely on. Play builds a chain of
 * timed steps and returns a promise that settles when the chain ends, fails or outlasts its
 * frames. Units are held by handle and looked up again at each step, as they may be gone by then.
 * The steps capture this, so the manager must outlive them.
 */
#include "battle/views/opponent_animation_manager.h"

#include <cmath>
#include <exception>

#include "battle/controllers/battle_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/frames.h"
#include "battle/views/log_failure.h"
#include "battle/views/unit_view.h"
#include "core/events/streams.h"
#include "core/utils/waits.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"

namespace ORV::Battle::Managers {

using Platform::Promises::Promise;
using Modules::Streams::Core::Streams;
namespace Utils = Project::Utils;
namespace Engine = Platform::Engine;

namespace {

Platform::Math::Vector3 Times(Platform::Math::Vector3 v, float k) { return {v.X * k, v.Y * k, v.Z * k}; }

// Without a running main loop every wait is over at once.
Promise<> Seconds(float t) {
    return Engine::FrameDriver::Current() != nullptr ? Utils::WaitSeconds(t) : Promise<>::Resolved();
}

void LogFailure(std::exception_ptr error) { Views::LogFailure(error, "Unknown exception in the opponent reveal"); }

}  // namespace

void OpponentAnimationManager::Calc() {
    const Logic::BattleContext& context = *_deps.Context;
    // A second call in the same round changes nothing, so units added after the first call are not
    // revealed.
    if (_roundIndex == context.Round.Index) return;
    _roundIndex = context.Round.Index;
    _enemies.clear();
    _hasStationary = false;
    _hasNew = false;
    if (_deps.Manager != nullptr) {
        for (auto handle : _deps.Manager->Units) {
            const Logic::BattleUnit* unit = _deps.Manager->Get(handle);
            // Mobs are left out even when they count as opponents.
            if (unit == nullptr || !unit->IsOpponent || unit->Team == Logic::Team::Mob) continue;
            _enemies.push_back({handle, unit->IsStationary});
            (unit->IsStationary ? _hasStationary : _hasNew) = true;
        }
    }
    // Play tests the same condition; the two have to agree, or the length would not fit what is
    // shown.
    if (context.IsSkipIntro() && _roundIndex == 0) {
        _totalDuration = 0;
    } else if (_deps.IsPvp || (_hasStationary && _hasNew)) {
        // The totals are written out by hand and must follow the phase lengths used in Play. One
        // group adds 0.5 s to the empty round's 1.5666667, and a second group with its pause adds
        // 0.8 s more. Against people both groups are timed even if one is empty.
        _totalDuration = 2.8666666f;
    } else if (_hasStationary || _hasNew) {
        _totalDuration = 2.0666666f;
    } else {
        _totalDuration = 1.5666667f;
    }
}

// Null when the unit has left the manager or its view is of another kind; callers skip such an
// enemy.
Views::UnitView* OpponentAnimationManager::ViewOf(const Enemy& enemy) const {
    const Logic::BattleUnit* unit = _deps.Manager != nullptr ? _deps.Manager->Get(enemy.Handle) : nullptr;
    return unit != nullptr ? dynamic_cast<Views::UnitView*>(&unit->View()) : nullptr;
}

bool OpponentAnimationManager::IsPlaying() const {
    if (!_isPlaying) return false;
    // Measured in frames, so the answer turns false after the full length even if the chain failed
    // and never cleared the flag. At 60 frames a second 2.0666666 s is about 124 frames.
    const auto elapsed = static_cast<float>(Engine::Time::FrameCount() - _startFrame);
    return _totalDuration / Logic::FrameDuration > elapsed;
}

void OpponentAnimationManager::ShowAtOnce() {
    for (const Enemy& enemy : _enemies) {
        Views::UnitView* view = ViewOf(enemy);
        if (view == nullptr) continue;
        view->Scale = view->MaxScale;
        if (_deps.Fx != nullptr) {
            auto handle = _deps.Fx->Take(enemy.Stationary ? _deps.FxEnemyAppearStationary : _deps.FxEnemyAppearNew);
            if (auto* fx = _deps.Fx->Get(handle)) {
                fx->Position = view->Position;
                fx->Scale = view->MaxScale;
            }
        }
    }
}

// Starts one independent chain per unit and returns a wait of fixed length, which neither waits
// for those chains nor fails with them.
Promise<> OpponentAnimationManager::ShowGroup(bool stationary) {
    for (const Enemy& enemy : _enemies) {
        if (enemy.Stationary != stationary) continue;
        // Without a random source the whole group appears together.
        const float delay = _deps.Random ? _deps.Random() * MaxAppearDelay : 0;
        // The handle is copied because the list entry is gone once Calc clears it for another
        // round.
        const Logic::UnitHandle handle = enemy.Handle;
        Seconds(delay)
            .Then([this, handle, stationary] {
                Views::UnitView* view = ViewOf({handle, stationary});
                if (view == nullptr) return Promise<>::Resolved();
                if (_deps.Fx != nullptr) {
                    auto fx = _deps.Fx->Take(stationary ? _deps.FxEnemyAppearStationary : _deps.FxEnemyAppearNew);
                    if (auto* pooled = _deps.Fx->Get(fx)) {
                        pooled->Position = view->Position;
                        pooled->Scale = view->MaxScale;
                    }
                }
                // The unit pops in 6.5 percent too large and drops to its full size after the two
                // waits: a MaxScale of 2 shows as 2.13, then 2.
                view->Scale = Times(view->MaxScale, 1.065f);
                return Seconds(UnitGrowTime).Then([this, handle, stationary] { return Seconds(UnitScaleTime).Then([this, handle, stationary] {
                    if (Views::UnitView* v = ViewOf({handle, stationary})) v->Scale = v->MaxScale;
                }); });
            })
            .Catch([](std::exception_ptr) {});
    }
    return Seconds(UnitsAppearDuration);
}

Promise<> OpponentAnimationManager::Play() {
    const Logic::BattleContext& context = *_deps.Context;
    _startFrame = Engine::Time::FrameCount();
    // The first round with the intro skipped has no timed part: the fade gets a length of 0, the
    // units show at once, and the playing flag is not set here.
    if (context.IsSkipIntro() && context.Round.Index == 0) {
        Streams::Raise(UiEvent::TutorialRoundFightStarted);
        Streams::Raise(UiEvent::PlayOpponentFadeOut, 0.0f);
        if (!_deps.IsPvp && _enemies.empty()) return Promise<>::Resolved();
        ShowAtOnce();
        return Promise<>::Resolved();
    }
    _isPlaying = true;
    // Hidden by a zero scale until ShowGroup brings each one in.
    for (const Enemy& enemy : _enemies) {
        if (Views::UnitView* view = ViewOf(enemy)) view->Scale = {0, 0, 0};
    }
    // The round index starts at 0 and the popup counts from 1. A throw here leaves Play before any
    // promise exists, so the caller has to end its own hold.
    if (_deps.OpenRoundPopup) _deps.OpenRoundPopup(context.Round.Index + 1, NewRoundPopupTtl);
    // Kept apart from the main chain, so a failure while closing the popup is logged and the
    // reveal goes on.
    Seconds(Phase1Duration).Then([this] {
        if (_deps.CloseRoundPopup) _deps.CloseRoundPopup();
        Streams::Raise(UiEvent::TutorialRoundFightStarted);
    }).Catch([](std::exception_ptr error) { LogFailure(error); });

    const bool pvp = _deps.IsPvp;
    // Each step returns the wait that the next one hangs on. A round with only new enemies skips
    // the stationary group and the pause, and goes from the fade straight to the second group. A
    // throw in a step skips everything after it.
    Promise<> chain = Seconds(Phase1Duration)
                          .Then([] { return Seconds(Phase2Duration); })
                          .Then([this] {
                              Streams::Raise(UiEvent::PlayOpponentFadeOut, Phase3Duration);
                              if (OnFadeOut) OnFadeOut();
                              return Seconds(Phase3Duration);
                          })
                          .Then([this, pvp] {
                              return pvp || _hasStationary ? ShowGroup(true) : Promise<>::Resolved();
                          })
                          .Then([this, pvp] {
                              return pvp || (_hasStationary && _hasNew) ? Seconds(Phase4Duration) : Promise<>::Resolved();
                          })
                          .Then([this, pvp] { return pvp || _hasNew ? ShowGroup(false) : Promise<>::Resolved(); })
                          .Then([] { return Seconds(Phase5Duration); })
                          .Then([this] { _isPlaying = false; });

    // Settles on the chain's end or failure, or once the reveal's frames have passed, whichever
    // comes first: the fight starts in any case.
    Promise<> settled;
    chain.Catch([](std::exception_ptr error) { LogFailure(error); })
        .Finally([settled] {
            // The chain and the frame count can both get here, and only the first may resolve the
            // promise.
            if (settled.IsPending()) settled.Resolve();
        });
    if (Engine::FrameDriver::Current() != nullptr && settled.IsPending()) {
        // Rounded up to whole frames. Counting frames instead of seconds lets this limit pass even
        // when the time scale is 0.
        const auto frames = static_cast<int>(std::ceil(_totalDuration / Logic::FrameDuration));
        Utils::WaitFrames(frames).Then([settled] {
            if (settled.IsPending()) settled.Resolve();
        });
    }
    return settled;
}

}  // namespace ORV::Battle::Managers
