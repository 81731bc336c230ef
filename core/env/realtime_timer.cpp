/*
 * Runs a countdown by comparing real time with the stored start on each update, and emits once
 * when the duration is used up.
 */
#include "core/env/realtime_timer.h"

#include "core/utils/geometry_utils.h"
#include "platform/engine/time.h"
#include "platform/engine/frame_streams.h"
#include "platform/text/number_text.h"

namespace ORV::Project {

namespace {

float RealtimeNow() { return static_cast<float>(Platform::Engine::Time::RealtimeSinceStartup()); }

}  // namespace

RealtimeTimer::~RealtimeTimer() { Stop(); }

Platform::Reactive::Observable<Platform::Reactive::Unit> RealtimeTimer::OnComplete(float time) {
    Stop();
    _duration = time;
    _initTime = RealtimeNow();
    // The callback holds a bare this, so the subscription must end before the timer does; the
    // destructor calls Stop for that.
    _disposable = Platform::Reactive::EveryUpdate().Subscribe([this](const std::int64_t&) { Check(); });
    // Successive starts share one subject: a subscriber kept from an earlier start also receives
    // later completions.
    return _subject.AsObservable();
}

void RealtimeTimer::Check() {
    const float rest = _duration - Utils::DistanceTo(RealtimeNow(), _initTime);
    if (rest > 0.0F) return;
    // Ended first: a subscriber may start the timer again from the emission.
    Stop();
    _subject.OnNext({});
}

void RealtimeTimer::Stop() { _disposable.Dispose(); }

std::string RealtimeTimer::ToString() const {
    // Computed from the clock and not from the subscription, so the text goes on changing after
    // Stop.
    float rest = _duration - Utils::DistanceTo(RealtimeNow(), _initTime);
    if (rest < 0.0F) rest = 0.0F;
    return Platform::Text::ToFixed(rest, 2);
}

}  // namespace ORV::Project
