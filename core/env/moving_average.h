#pragma once
// A windowed average of the newest samples, for round-trip measurements: the battle keeps one
// for the master client's round trip (window 5) and one for the relay's (window 60); the HUD
// and the developer overlay show Average. The sum is kept incrementally in single precision.
// The samples sit in a ring allocated once, so that a sample per frame allocates nothing.
// Main thread.

#include <cstddef>
#include <vector>

#include "platform/reactive/reactive_property.h"

namespace ORV::Project {

class MovingAverage {
public:
    explicit MovingAverage(std::size_t windowSize) : _windowSize(windowSize), _samples(windowSize + 1) {}

    void ComputeAverage(float newSample);

    // 0 at first; a subscriber gets the current value at once and every change.
    Platform::Reactive::ReactiveProperty<float> Average{0.0F};

private:
    std::size_t _windowSize;
    float _sampleAccumulator = 0.0F;
    // One slot more than the window: the newest sample goes in before the oldest leaves.
    std::vector<float> _samples;
    std::size_t _first = 0;
    std::size_t _count = 0;
};

}  // namespace ORV::Project
