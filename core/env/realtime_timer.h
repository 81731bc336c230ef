#pragma once
// A countdown on real time that a paused or slowed game clock does not stop: the battle's
// round-preparation timer and every player's pick timer. Checked once per frame on the main
// thread; emits one item per completion on a subject that lives as long as the timer.
// Starting it again while it runs replaces the earlier start.

#include <string>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/subject.h"

namespace ORV::Project {

class RealtimeTimer {
public:
    RealtimeTimer() = default;
    ~RealtimeTimer();
    RealtimeTimer(const RealtimeTimer&) = delete;
    RealtimeTimer& operator=(const RealtimeTimer&) = delete;

    // Starts the countdown of `time` seconds and returns the completion stream.
    Platform::Reactive::Observable<Platform::Reactive::Unit> OnComplete(float time);
    // Ends the per-frame check; nothing is emitted.
    void Stop();
    // Remaining seconds, never below 0, with two decimals ("F").
    std::string ToString() const;

private:
    void Check();

    Platform::Reactive::Subject<Platform::Reactive::Unit> _subject;
    float _initTime = 0.0F;
    float _duration = 0.0F;
    Platform::Reactive::Disposable _disposable;
};

}  // namespace ORV::Project
