#pragma once
// A pseudo-random generator whose output is the same on every client and every standard
// library: the engine's global generator, the helper library's shuffle generator and the
// battle's room-seeded generator are each one of these.
//
// Algorithm: xoshiro128** 1.1 (Blackman and Vigna, 2018): 128 bits of state, 32-bit outputs
// (rotl(s1 * 5, 7) * 9), period 2^128 - 1.
// Seeding: Seed(seed) fills the four state words from SplitMix64 started at the 32-bit seed
// (the low and high halves of its first two outputs), so every seed, 0 included, gives a usable
// state and nearby seeds give unrelated sequences.
// Draws (never std:: distributions):
// - NextUInt: the raw 32-bit output; every other draw is built from these only.
// - Range(int a, int b): a < b gives [a, b), a == b gives a without consuming output, a > b
//   gives (b, a]. Unbiased: Lemire's multiply-and-shift of one output by the width, redrawing
//   only when the low word falls in the biased zone (rare; the redraws are part of the sequence).
// - NextInt(n): Range(0, n).
// - Value: one output's top 24 bits divided by 2^24 - 1, a float in [0, 1] with both ends
//   possible (0 for a top of all zeros, 1 for all ones).
// - Range(float a, float b): t = Value(); a * (1 - t) + b * t, clamped to the closed interval
//   between a and b, so both ends are possible and a == b gives a (one output is consumed).

#include <array>
#include <cstdint>

namespace Platform::Random {

class Generator {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit Generator(std::uint32_t seed = 0) { Seed(seed); }

    void Seed(std::uint32_t seed);
    const State& GetState() const { return _state; }
    // An all-zero state would stay zero for ever; it is replaced by the state of seed 0.
    void SetState(const State& state);

    std::uint32_t NextUInt();
    int Range(int a, int b);
    int NextInt(int bound) { return Range(0, bound); }
    float Value();
    float Range(float a, float b);

    // Test aid: sets a state whose next NextUInt returns `output`, so that tests can force a
    // draw at an exact end of its range.
    void ForceNextOutput(std::uint32_t output);

private:
    std::uint32_t Bounded(std::uint32_t width);

    State _state{};
};

}  // namespace Platform::Random
