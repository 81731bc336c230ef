/*
 * Turns per-frame coroutines into promises. The timed and counted waits start their routine
 * through OnRoutineEnd, which resolves the promise when the routine finishes, while the two polled
 * waits hand their promise to a routine that resolves it itself. The promise functions look up the
 * driver, round clock or relay client before starting anything, so a missing one throws from the
 * call and not later inside a routine.
 */
#include "core/utils/waits.h"

#include <stdexcept>

#include "core/utils/relay_connection.h"
#include "core/utils/round_clock.h"
#include "platform/engine/frame_driver.h"
#include "platform/math/mathf.h"
#include "platform/engine/frame_streams.h"
#include "platform/reactive/operators.h"
#include "platform/relay/relay_client.h"

namespace ORV::Project::Utils {

namespace Engine = Platform::Engine;
namespace Reactive = Platform::Reactive;

namespace {

Engine::FrameDriver& Driver() {
    Engine::FrameDriver* driver = Engine::FrameDriver::Current();
    if (driver == nullptr) throw std::logic_error("No main loop runs");
    return *driver;
}

const IRoundClock& RoundClock() {
    const IRoundClock* clock = GetRoundClock();
    if (clock == nullptr) throw std::logic_error("No battle round clock is installed");
    return *clock;
}

const Platform::Relay::IRelayClient& RelayClient() {
    const Platform::Relay::IRelayClient* client = GetRelayClient();
    if (client == nullptr) throw std::logic_error("No relay client is installed");
    return *client;
}

// The routine's end, as the first signal of a routine observable, resolves the promise. The
// subscription lasts as long as the routine and ends with its signal.
Promise<> OnRoutineEnd(std::function<Engine::Routine()> make) {
    Promise<> promise;
    Reactive::First(Reactive::FromRoutine(std::move(make))).Subscribe([promise](const Reactive::Unit&) {
        // The captured copy and the returned promise share one state. The pending test keeps a
        // promise from being resolved a second time.
        if (promise.IsPending()) promise.Resolve();
    }).Forever();
    return promise;
}

bool Disconnected(const Platform::Relay::IRelayClient& client) {
    return !client.IsConnected() && !client.InRoom() && !client.OfflineMode();
}

}  // namespace

Engine::Routine WaitForFrames(int i) {
    // With i at or below 0 the loop never yields, so the routine ends on its first step.
    for (int n = 0; n < i; ++n) co_yield Engine::NextFrame();
}

Engine::Routine WaitForFrameEnd() { co_yield Engine::WaitForEndOfFrame(); }

Engine::Routine WaitForRoundFrame(std::int32_t frame) {
    // Looked up once and held across frames, so the installed clock must outlive the routine.
    const IRoundClock& clock = RoundClock();
    while (clock.Frame() < frame) co_yield Engine::NextFrame();
}

Engine::Routine WaitForSeconds(float t) { co_yield Engine::WaitForSeconds(t); }

Engine::Routine WaitForSecondsRealtime(float t) { co_yield Engine::WaitForSecondsRealtime(t); }

Engine::Routine WaitConditionRoutine(std::function<bool()> condition, Promise<> promise) {
    for (;;) {
        // Tested before yielding, so a condition that already holds ends the routine on its first
        // step.
        if (condition()) {
            if (promise.IsPending()) promise.Resolve();
            co_return;
        }
        co_yield Engine::NextFrame();
    }
}

Engine::Routine WaitPhotonDisconnectRoutine(Promise<> promise) {
    const Platform::Relay::IRelayClient& client = RelayClient();
    for (;;) {
        if (Disconnected(client)) {
            if (promise.IsPending()) promise.Resolve();
            co_return;
        }
        co_yield Engine::NextFrame();
    }
}

Engine::Routine LerpTimeScale(float from, float to, float duration) {
    Engine::Time::SetTimeScale(from);
    co_yield Engine::NextFrame();
    float remaining = duration;
    while (remaining > 0.0f) {
        // Real time is used because this loop changes the scale itself: a scale of 0 would stop
        // scaled time and the loop with it. From 1 to 0.2 over 1 second, a 0.25 second frame
        // leaves 0.75, which gives 1 - 0.8 * 0.25 = 0.8. The clamp keeps a long last frame from
        // passing the target. A duration of 0 skips the loop, so nothing is divided by zero and
        // the scale stays at its start value.
        remaining -= Engine::Time::UnscaledDeltaTime();
        Engine::Time::SetTimeScale(from + (to - from) * Platform::Math::Mathf::Clamp01(1.0f - remaining / duration));
        co_yield Engine::NextFrame();
    }
}

Promise<> WaitOneFrame() { return WaitFrames(1); }

Promise<> WaitFrames(int i) {
    // Called only for its exception when no driver runs.
    Driver();
    return OnRoutineEnd([i] { return WaitForFrames(i); });
}

Promise<> WaitRoundFrames(int i) { return WaitFrames(i); }

Promise<> WaitForEndOfFrame() {
    Driver();
    return OnRoutineEnd([] { return WaitForFrameEnd(); });
}

Promise<> WaitRoundFrame(std::int32_t frame) {
    // A frame already reached needs no driver, so this test comes first.
    if (RoundClock().Frame() >= frame) return Promise<>::Resolved();
    Driver();
    return OnRoutineEnd([frame] { return WaitForRoundFrame(frame); });
}

Promise<> WaitSeconds(float t) {
    if (t == 0.0f) return Promise<>::Resolved();
    Driver();
    return OnRoutineEnd([t] { return WaitForSeconds(t); });
}

Promise<> WaitSecondsRealtime(float t) {
    Driver();
    return OnRoutineEnd([t] { return WaitForSecondsRealtime(t); });
}

Promise<> WaitForCondition(std::function<bool()> condition) {
    Promise<> promise;
    Driver().Routines().StartNextUpdate(WaitConditionRoutine(std::move(condition), promise));
    return promise;
}

Promise<> WaitPhotonDisconnect() {
    // Checks for a client now; the routine looks it up again on its first step, so it must still
    // be installed then.
    RelayClient();
    Promise<> promise;
    Driver().Routines().StartNextUpdate(WaitPhotonDisconnectRoutine(promise));
    return promise;
}

}  // namespace ORV::Project::Utils
