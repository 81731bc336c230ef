#pragma once
// The headless main loop: per frame it advances frame time from the injected clock and calls the
// registered tickables in order. Run paces frames at a target rate against that clock.

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/tickable.h"
#include "platform/time/clock.h"

namespace Platform::Engine {

class FrameDriver {
public:
    explicit FrameDriver(const IClock& clock);

    // The tickable must outlive the driver or be removed first.
    void AddTickable(ITickable& tickable);
    void RemoveTickable(ITickable& tickable);

    // One frame: updates the frame time, then ticks every tickable in registration order.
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

    std::int64_t FrameCount() const { return _frameCount; }
    // Seconds between the starts of the last two frames (0 on the first frame).
    double DeltaTime() const { return _deltaTime; }
    // Seconds since the driver was created.
    double RealtimeSinceStartup() const { return _clock.Now() - _startTime; }
    const IClock& Clock() const { return _clock; }

private:
    const IClock& _clock;
    std::vector<ITickable*> _tickables;
    double _startTime;
    double _lastFrameStart = -1.0;
    double _deltaTime = 0.0;
    std::int64_t _frameCount = 0;
};

}  // namespace Platform::Engine
