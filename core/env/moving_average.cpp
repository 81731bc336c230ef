/*
 * Adds each sample to a running sum, drops the oldest once the window is full and publishes the
 * mean.
 */
#include "core/env/moving_average.h"

namespace ORV::Project {

void MovingAverage::ComputeAverage(float newSample) {
    _sampleAccumulator += newSample;
    _samples[(_first + _count) % _samples.size()] = newSample;
    ++_count;
    // With window 2, samples 3, 5, 10 sum to 18; dropping 3 leaves 15 and an average of 7.5.
    if (_count > _windowSize) {
        _sampleAccumulator -= _samples[_first];
        _first = (_first + 1) % _samples.size();
        --_count;
    }
    Average.SetValue(_sampleAccumulator / static_cast<float>(_count));
}

}  // namespace ORV::Project
