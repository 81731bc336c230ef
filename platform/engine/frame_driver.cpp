#include "platform/engine/frame_driver.h"

#include <algorithm>

namespace Platform::Engine {

FrameDriver::FrameDriver(const IClock& clock) : _clock(clock), _startTime(clock.Now()) {}

void FrameDriver::AddTickable(ITickable& tickable) { _tickables.push_back(&tickable); }

void FrameDriver::RemoveTickable(ITickable& tickable) {
    std::erase(_tickables, &tickable);
}

void FrameDriver::RunFrame() {
    double now = _clock.Now();
    _deltaTime = _lastFrameStart < 0.0 ? 0.0 : now - _lastFrameStart;
    _lastFrameStart = now;
    // A tickable may register another one while ticking; it runs from the next frame.
    const std::size_t count = _tickables.size();
    for (std::size_t i = 0; i < count && i < _tickables.size(); ++i) _tickables[i]->Tick();
    ++_frameCount;
}

void FrameDriver::Run(const RunOptions& options) {
    const double period = 1.0 / std::max(1, options.TargetFrameRate);
    double nextFrame = _clock.Now();
    for (std::int64_t done = 0; options.Frames == 0 || done < options.Frames; ++done) {
        if (options.StopRequested != nullptr && options.StopRequested->load()) break;
        RunFrame();
        nextFrame += period;
        double now = _clock.Now();
        // After a long stall start afresh instead of racing to catch up.
        if (now > nextFrame + period) nextFrame = now;
        if (options.WaitUntil && now < nextFrame) options.WaitUntil(nextFrame);
    }
}

}  // namespace Platform::Engine
