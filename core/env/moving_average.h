#pragma once
// A windowed average of the newest samples, for round-trip measurements: the battle keeps one
// for the master client's round trip (window 5) and one for the relay's (window 60); the HUD
// and the developer overlay show Average. The sum is kept incrementally in single precision.
// Main thread.

#include <cstddef>
#include <deque>

#include "platform/reactive/reactive_property.h"

namespace ORV::Project {

class MovingAverage {
public:
    explicit MovingAverage(std::size_t windowSize) : _windowSize(windowSize) {}

    void ComputeAverage(float newSample);

    // 0 at first; a subscriber gets the current value at once and every change.
    Platform::Reactive::ReactiveProperty<float> Average{0.0F};

private:
    std::size_t _windowSize;
    float _sampleAccumulator = 0.0F;
    std::deque<float> _samples;
};

}  // namespace ORV::Project
