#pragma once
// The headless main loop. One frame, in this fixed order:
//   1. time: delta from the injected clock, scaled by the time scale; frame time advances
//   2. scene loads and unloads requested earlier complete, with their notifications
//   3. the tickables, in registration order (the services of the DI contexts)
//   4. Update of every running component, in the order they started running
//   5. routines: first steps of deferred starts, then those waiting for the next frame, for
//      seconds, real seconds or a condition, in start order; then the Update phase signal
//   6. LateUpdate of every running component; then the LateUpdate phase signal
//   7. the Layout phase signal (the UI layout pass; nothing is rendered), then the GUI pass:
//      the record of drawn labels and textures is emptied and OnGUI of every running component
//      draws into it (see gui.h)
//   8. routines waiting for the end of the frame, OnEndOfFrame of every running component,
//      then the EndOfFrame phase signal
//   9. objects passed to Destroy are destroyed; destroyed objects are released
//  10. the frame count goes up
// Work added during a step (a new tickable, a component that starts running) joins it from
// the next frame. An exception thrown by one callback is logged and the frame goes on.
// While it exists the driver is the current one of the client context it was made in: the one
// that Time, Create and the waits read there. Drivers may be destroyed in any order; the current
// one is then the newest still alive.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/routine_runner.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tickable.h"
#include "platform/engine/time.h"
#include "platform/reactive/subject.h"
#include "platform/time/clock.h"

namespace Platform::Engine {

class Component;
class Object;

enum class FramePhase { Update, LateUpdate, Layout, EndOfFrame };

class FrameDriver {
public:
    explicit FrameDriver(const IClock& clock);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // The driver created last and still alive in the current client context; nullptr when none.
    static FrameDriver* Current();

    // The tickable must outlive the driver or be removed first.
    void AddTickable(ITickable& tickable);
    void RemoveTickable(ITickable& tickable);

    void RunFrame();

    struct RunOptions {
        int TargetFrameRate = 60;
        // Stop after this many frames; 0 runs until stopRequested becomes true.
        std::int64_t Frames = 0;
        const std::atomic<bool>* StopRequested = nullptr;
        // Waits until the given clock time; the client sleeps, tests advance a manual clock.
        std::function<void(double until)> WaitUntil;
    };
    void Run(const RunOptions& options);

    const FrameTime& Time() const { return _time; }
    std::int64_t FrameCount() const { return _time.FrameCount; }
    // Scaled seconds of the current frame.
    double DeltaTime() const { return _time.DeltaTime; }
    float TimeScale() const { return _timeScale; }
    // From the next frame; negative throws std::invalid_argument.
    void SetTimeScale(float scale);
    // Seconds since the driver was created, read now.
    double RealtimeSinceStartup() const { return _clock.Now() - _startTime; }
    const IClock& Clock() const { return _clock; }

    SceneManager& Scenes() { return *_scenes; }
    // The scene-independent runner (and the owner of component routines).
    RoutineRunner& Routines() { return _routines; }
    // Fired once per frame at its phase, with the frame count.
    Reactive::Subject<std::int64_t>& Phase(FramePhase phase) { return _phases[static_cast<int>(phase)]; }

    // The application's focus and pause notifications: every running component's hook, then
    // the subject.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    Reactive::Subject<bool>& FocusChanged() { return _focus; }
    Reactive::Subject<bool>& PauseChanged() { return _pause; }

private:
    friend class Component;
    friend class GameObject;
    friend void Destroy(Object* object);
    friend void DestroyImmediate(Object* object);

    void Register(Component& component);
    void Unregister(Component& component);
    template <class Call>
    void ForEachRunning(Call&& call);
    void QueueDestroy(Object& object);
    void Bury(std::shared_ptr<Object> object);

    struct Drivers;

    const IClock& _clock;
    // The drivers of the context this one was made in; gone with that context.
    std::weak_ptr<Drivers> _drivers;
    std::vector<ITickable*> _tickables;
    double _startTime;
    double _lastFrameStart;
    float _timeScale = 1.0f;
    FrameTime _time;
    RoutineRunner _routines;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<Component*> _running;
    std::size_t _runningHoles = 0;
    int _iterating = 0;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<std::shared_ptr<Object>> _graveyard;
    Reactive::Subject<std::int64_t> _phases[4];
    Reactive::Subject<bool> _focus;
    Reactive::Subject<bool> _pause;
};

}  // namespace Platform::Engine
