/*
 * Steps a countdown through the caller's own float, with the three yes-or-no helpers built on
 * ProcessTimer.
 */
#include "core/utils/timers.h"

#include "platform/engine/time.h"

namespace ORV::Project::Utils {

TimerState ProcessTimer(float& value, float deltaTime) {
    if (deltaTime == 0.0f) deltaTime = Platform::Engine::Time::DeltaTime();
    // A value already at or below zero is left untouched, so Complete cannot repeat until the
    // owner arms it again.
    if (value > 0.0f) {
        value -= deltaTime;
        return value <= 0.0f ? TimerState::Complete : TimerState::Active;
    }
    return TimerState::Finished;
}

// Asking also advances the countdown.
bool IsTimerActive(float& value, float deltaTime) { return ProcessTimer(value, deltaTime) == TimerState::Active; }
bool IsTimerComplete(float& value, float deltaTime) { return ProcessTimer(value, deltaTime) == TimerState::Complete; }
bool IsTimerFinished(float& value, float deltaTime) { return ProcessTimer(value, deltaTime) == TimerState::Finished; }

}  // namespace ORV::Project::Utils
