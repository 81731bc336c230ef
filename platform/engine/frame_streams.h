#pragma once
// Streams driven by the main loop: a value per frame phase, one-shot timers on scaled game
// time or real time, the end of a routine, and the application's focus and pause. Each reads
// the driver that runs when it is called (std::logic_error when none does). They sit beside
// the engine, since the reactive layer knows nothing of it, but keep the reactive spelling.

#include <cstdint>
#include <functional>

#include "platform/engine/routine.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/subject.h"

namespace Platform::Reactive {

// The frame count, once per frame after the updates and routines.
Observable<std::int64_t> EveryUpdate();
Observable<std::int64_t> EveryLateUpdate();
Observable<std::int64_t> EveryEndOfFrame();

// One signal, in the first update at which the seconds have passed, then completion. Scaled
// game time stops while the time scale is 0; real time does not.
Observable<Unit> Timer(double seconds);
Observable<Unit> TimerRealtime(double seconds);

// Each subscription starts a routine made by `make` on the driver's scene-independent runner
// (its first step runs inside Subscribe) and emits one signal when it ends, then completes.
// Disposing the subscription stops the routine.
Observable<Unit> FromRoutine(std::function<Engine::Routine()> make);

// true / false as the application gains or loses focus, is paused or resumed.
Observable<bool> OnApplicationFocus();
Observable<bool> OnApplicationPause();

}  // namespace Platform::Reactive
