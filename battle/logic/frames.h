#pragma once
// The one rule that turns battle time into fight frames. Every client must get the same integer
// for the same time, so all of it is single precision, each quotient floored on its own, and
// nothing is fused or reordered (the build turns contraction off).
//
// A frame lasts FrameDuration, the float nearest 1/60 (bits 3C888889): one second is 59 frames,
// not 60. A round's fight runs its first B seconds at 60 frames a second, the next F seconds at
// 60 * fB and the rest at 60 * fF.

#include <cstdint>

namespace ORV::Battle::Logic {

inline constexpr float FrameDuration = 0.016666668f;
// Stands for an unlimited time (2^126).
inline constexpr float MaxValue = 8.5070587e37f;

// floor(seconds / FrameDuration) in float32; NaN and negatives give 0, anything past the int
// range gives INT32_MAX.
std::int32_t SecondsToFrames(float seconds);

struct BoostTimings {
    float BoostTimer = 0;        // B, seconds
    float BoostFactor = 1;       // fB
    float FinalBoostTimer = 0;   // F, seconds
    float FinalBoostFactor = 1;  // fF

    // Timers that are not finite or below 0 read 0; factors not finite or at most 0 read 1.
    // `warnings` counts the values replaced.
    BoostTimings Sanitized(int* warnings = nullptr) const;
};

// Frames of fight in t seconds. NaN gives 0; each term and the sum saturate at INT32_MAX.
std::int32_t GetFrames(float seconds, const BoostTimings& timings);

// The speed factor in force at a fight frame: 1 below GetFrames(B), fB below GetFrames(B + F),
// fF from there on. The simulation reads this, never the clock, so a catch-up batch of frames
// sees each frame's own factor.
float BoostFactorAtFrame(std::int32_t frame, const BoostTimings& timings);

}  // namespace ORV::Battle::Logic
