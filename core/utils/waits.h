#pragma once
// Promise-returning waits on the main loop's clocks, and the per-frame routines behind them.
// Each names its clock: frames of the main loop, the end of the frame, scaled game time (stops
// while the time scale is 0), real time, the battle's round frame, a condition, the relay
// client's disconnection. A wait's promise resolves on the main thread and never rejects; no
// wait can time out or be cancelled. The routine waits start on the driver's runner (their
// first step runs inside the call); the polled waits (condition, disconnection) are first
// tested in the next update. A driver must run (std::logic_error otherwise); the round-frame
// and disconnection waits also need their installed source (round_clock.h, relay_connection.h).

#include <cstdint>
#include <functional>

#include "platform/engine/routine.h"
#include "platform/promise/promise.h"

namespace ORV::Project::Utils {

using Platform::Promises::Promise;

Promise<> WaitOneFrame();
// i <= 0 resolves on the routine's first run, before the call returns.
Promise<> WaitFrames(int i);
// Counts frames of the main loop, exactly as WaitFrames.
Promise<> WaitRoundFrames(int i);
Promise<> WaitForEndOfFrame();
// Already resolved when the round frame is at or above `frame`.
Promise<> WaitRoundFrame(std::int32_t frame);
// Already resolved when t is exactly 0.
Promise<> WaitSeconds(float t);
Promise<> WaitSecondsRealtime(float t);
// An exception thrown by the condition is logged by the runner; the promise stays pending.
Promise<> WaitForCondition(std::function<bool()> condition);
// Resolves once the relay client is neither connected, nor in a room, nor in offline mode.
Promise<> WaitPhotonDisconnect();

// The routines (they can't be restarted).
Platform::Engine::Routine WaitForFrames(int i);
Platform::Engine::Routine WaitForFrameEnd();
Platform::Engine::Routine WaitForRoundFrame(std::int32_t frame);
Platform::Engine::Routine WaitForSeconds(float t);
Platform::Engine::Routine WaitForSecondsRealtime(float t);
Platform::Engine::Routine WaitConditionRoutine(std::function<bool()> condition, Promise<> promise);
Platform::Engine::Routine WaitPhotonDisconnectRoutine(Promise<> promise);
// Sets the time scale to `from`, then over `duration` seconds of real time moves it to `to`,
// one step per frame.
Platform::Engine::Routine LerpTimeScale(float from, float to, float duration);

}  // namespace ORV::Project::Utils
