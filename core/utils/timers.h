#pragma once
// Countdowns held by their owner: a float field armed with a positive number of seconds and
// stepped once per frame by one of these helpers; at or below zero it is not running. The
// helpers keep no state. A deltaTime of exactly 0 (the default) steps by the frame's scaled
// delta time; the battle passes its fixed step. Ask one of them once per frame, not several.

#include "core/utils/timer_state.h"

namespace ORV::Project::Utils {

TimerState ProcessTimer(float& value, float deltaTime = 0.0f);
bool IsTimerActive(float& value, float deltaTime = 0.0f);
// True on exactly one step after each arming.
bool IsTimerComplete(float& value, float deltaTime = 0.0f);
bool IsTimerFinished(float& value, float deltaTime = 0.0f);

}  // namespace ORV::Project::Utils
