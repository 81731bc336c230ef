/*
 * Extrapolates the server's time from a stored stamp and the real time noted beside it, both held
 * in a State that belongs to the current client context.
 */
#include "core/env/server_time.h"

#include "platform/context/client_context.h"
#include "platform/engine/time.h"

namespace ORV::Project {

namespace {

float RealtimeNow() { return static_cast<float>(Platform::Engine::Time::RealtimeSinceStartup()); }

struct State {
    Platform::DateTime LastServerTimestamp = Platform::WallClock::UtcNow();
    float LastDataTime = RealtimeNow();
};

State& Current() { return Platform::ClientContext::Current().Get<State>(); }

}  // namespace

Platform::DateTime ServerTime::UtcNow() {
    State& s = Current();
    // Single precision, as real time since start-up is kept.
    const float elapsed = RealtimeNow() - s.LastDataTime;
    // A stamp of 12:00:00 noted at 100 s reads as 12:00:03.5 at 103.5 s.
    return s.LastServerTimestamp.AddSeconds(static_cast<double>(elapsed));
}

void ServerTime::SetServerTimestamp(Platform::DateTime value) {
    State& s = Current();
    s.LastServerTimestamp = value;
    s.LastDataTime = RealtimeNow();
}

Platform::DateTime ServerTime::LastServerTimestamp() { return Current().LastServerTimestamp; }

// UtcNow still adds the time since the older mark: if that was 20 s ago, it returns the new stamp
// plus 20 s.
void ServerTime::SetLastServerTimestamp(Platform::DateTime value) { Current().LastServerTimestamp = value; }

// A fresh State runs both member initialisers again.
void ServerTime::ResetForTests() { Current() = State{}; }

}  // namespace ORV::Project
