#include "core/env/moving_average.h"

namespace ORV::Project {

void MovingAverage::ComputeAverage(float newSample) {
    _sampleAccumulator += newSample;
    _samples.push_back(newSample);
    if (_samples.size() > _windowSize) {
        _sampleAccumulator -= _samples.front();
        _samples.pop_front();
    }
    Average.SetValue(_sampleAccumulator / static_cast<float>(_samples.size()));
}

}  // namespace ORV::Project
