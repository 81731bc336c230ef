#pragma once
// The record of one measured process (start-up, a scene load, a battle): when it began in real
// time and in rendered frames, and how far it fell behind 60 frames per second since. The
// start-up profiler and the battle metrics fill it; a value copied by its users. Main thread.

#include <cmath>
#include <cstdint>

#include "core/events/process.h"
#include "platform/engine/time.h"

namespace ORV::Project {

struct ProcessInfo {
    Modules::Streams::Process Process = Modules::Streams::Process::Undefined;
    // How many processes of this kind have started so far, 1 for the first.
    std::int32_t Number = 0;
    // Seconds of real time since start-up when the process began.
    float RealtimeStartProcessTime = 0.0f;
    // The engine's count of rendered frames when the process began.
    std::int32_t RenderedFrameCount = 0;

    float RealtimeDuration() const {
        return static_cast<float>(Platform::Engine::Time::RealtimeSinceStartup()) - RealtimeStartProcessTime;
    }
    std::int32_t TargetRenderedFrames() const {
        return static_cast<std::int32_t>(std::floor(RealtimeDuration() * 60.0f));
    }
    std::int32_t TotalRenderedFrames() const {
        return static_cast<std::int32_t>(Platform::Engine::Time::FrameCount()) - RenderedFrameCount;
    }
    std::int32_t MissedFrames() const { return TargetRenderedFrames() - TotalRenderedFrames(); }
};

}  // namespace ORV::Project
