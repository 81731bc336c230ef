/*
 * Turns the frame driver's subjects, clock and routine runner into observables. The driver is
 * looked up when a factory is called, and the observable keeps a reference to it or its subject;
 * reading the due time or starting a routine waits for a subscriber. Timers and routine signals
 * end with one Next followed by Completed.
 */
#include "platform/engine/frame_streams.h"

#include <memory>
#include <stdexcept>

#include "platform/engine/frame_driver.h"

namespace Platform::Reactive {
namespace {

Engine::FrameDriver& Driver() {
    Engine::FrameDriver* driver = Engine::FrameDriver::Current();
    if (driver == nullptr) throw std::logic_error("No main loop runs");
    return *driver;
}

template <class T>
Observable<T> From(Subject<T>& subject) {
    return Observable<T>([&subject](Observer<T> o) { return subject.Subscribe(std::move(o)); });
}

Observable<Unit> TimerOn(double seconds, bool realtime) {
    Engine::FrameDriver& driver = Driver();
    return Observable<Unit>([&driver, seconds, realtime](Observer<Unit> target) {
        auto read = [&driver, realtime] { return realtime ? driver.Time().UnscaledTime : driver.Time().Time; };
        // Taken per subscription, not when the timer is made: subscribing at 2.0 with 0.25 seconds
        // gives 2.25, and a later subscriber gets its own due time.
        const double due = read() + seconds;
        // The handler and the returned disposable share this slot, since the handler needs a
        // subscription that exists only once Subscribe has returned.
        auto link = std::make_shared<Disposable>();
        auto fired = std::make_shared<bool>(false);
        *link = driver.Phase(Engine::FramePhase::Update).Subscribe([target, read, due, link, fired](const std::int64_t&) {
            // The flag goes up before the target is called, so a frame run from within its handler
            // can't signal twice.
            if (*fired || read() < due) return;
            *fired = true;
            link->Dispose();
            target.Next(Unit{});
            target.Completed();
        });
        return MakeDisposable([link] { link->Dispose(); });
    });
}

// Forwards what the inner routine yields, so the runner waits as it asks; a routine stopped midway
// never reaches the signal.
Engine::Routine RunThenSignal(Engine::Routine inner, Observer<Unit> target) {
    while (inner.MoveNext()) co_yield Engine::YieldInstruction(inner.Current());
    target.Next(Unit{});
    target.Completed();
}

}  // namespace

Observable<std::int64_t> EveryUpdate() { return From(Driver().Phase(Engine::FramePhase::Update)); }
Observable<std::int64_t> EveryLateUpdate() { return From(Driver().Phase(Engine::FramePhase::LateUpdate)); }
Observable<std::int64_t> EveryEndOfFrame() { return From(Driver().Phase(Engine::FramePhase::EndOfFrame)); }

Observable<Unit> Timer(double seconds) { return TimerOn(seconds, false); }
Observable<Unit> TimerRealtime(double seconds) { return TimerOn(seconds, true); }

Observable<Unit> FromRoutine(std::function<Engine::Routine()> make) {
    Engine::FrameDriver& driver = Driver();
    return Observable<Unit>([&driver, make](Observer<Unit> target) {
        const Engine::RoutineId id = driver.Routines().Start(RunThenSignal(make(), std::move(target)));
        // The driver may be gone by then (shutdown): nothing runs to stop.
        return MakeDisposable([&driver, id] {
            if (Engine::FrameDriver::Current() == &driver) driver.Routines().Stop(id);
        });
    });
}

Observable<bool> OnApplicationFocus() { return From(Driver().FocusChanged()); }
Observable<bool> OnApplicationPause() { return From(Driver().PauseChanged()); }

}  // namespace Platform::Reactive
