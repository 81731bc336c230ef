#pragma once
// Mixer levels in decibels: 10 x log10 of the volume, with silence at -80 dB.

#include <algorithm>
#include <cmath>

namespace ORV::Sound {

struct SoundUtility {
    static float VolumeToDecibel(float volume) { return 10.0f * std::log10(std::max(1e-8f, volume)); }
};

}  // namespace ORV::Sound
