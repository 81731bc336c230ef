#pragma once
// Frame timing of the main loop. `FrameTime` is the state the driver advances once per frame;
// `Time` is the engine-wide reading of the running driver, the one timers and waits use when
// they name no clock of their own. Without a running driver every reading is 0.

#include <cstdint>

namespace Platform::Engine {

struct FrameTime {
    // Seconds of scaled game time since start-up: the sum of every DeltaTime.
    double Time = 0.0;
    // Seconds of real time since start-up, at the start of this frame.
    double UnscaledTime = 0.0;
    // Real seconds since the previous frame started (since the driver was made, on the first).
    float UnscaledDeltaTime = 0.0f;
    // UnscaledDeltaTime times the time scale in force at the start of the frame.
    float DeltaTime = 0.0f;
    float TimeScale = 1.0f;
    // Frames completed before this one.
    std::int64_t FrameCount = 0;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double GameTime();
    static double UnscaledTime();
    static float TimeScale();
    // Takes effect from the next frame's delta; a negative scale throws std::invalid_argument.
    static void SetTimeScale(float scale);
    // Read live from the clock, not at the frame start: measures work inside a frame.
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();
};

}  // namespace Platform::Engine
