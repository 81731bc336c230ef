/*
 * Steps a 128-bit state to make 32-bit outputs and shapes them into integers and floats. Seed
 * expands its number and passes the words to SetState, which sends an all-zero state back to
 * Seed(0); that loop ends at once because seed 0 expands to non-zero words. Both Range overloads
 * draw through NextUInt, so the order of calls decides what later draws return.
 */
#include "platform/random/generator.h"

namespace Platform::Random {

namespace {

// k must stay within 1 to 31: with 0 the other shift would be by 32, which is undefined.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
constexpr std::uint32_t Rotr(std::uint32_t x, int k) { return (x >> k) | (x << (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Multiplicative inverses mod 2^32 of the output scramblers 5 and 9.
constexpr std::uint32_t InverseOf5 = 0xCCCCCCCDU;
constexpr std::uint32_t InverseOf9 = 0x38E38E39U;
static_assert(5U * InverseOf5 == 1U && 9U * InverseOf9 == 1U);

}  // namespace

void Generator::Seed(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    SetState({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
              static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)});
}

void Generator::SetState(const State& state) {
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) {
        Seed(0);
        return;
    }
    _state = state;
}

std::uint32_t Generator::NextUInt() {
    State& s = _state;
    const std::uint32_t result = Rotl(s[1] * 5U, 7) * 9U;
    // Taken before s[1] changes below; the xor order is part of the algorithm, and swapping steps
    // gives another sequence.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

std::uint32_t Generator::Bounded(std::uint32_t width) {
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * width;
    auto low = static_cast<std::uint32_t>(m);
    if (low < width) {
        // This is 2^32 mod width, 6 for a width of 10, so low words 0 to 5 are redrawn. It is
        // below width, so the outer test skips the division for most small widths.
        const std::uint32_t threshold = (0U - width) % width;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * width;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int Generator::Range(int a, int b) {
    // Widths and offsets in unsigned arithmetic: every int pair fits, nothing overflows.
    const auto ua = static_cast<std::uint32_t>(a);
    const auto ub = static_cast<std::uint32_t>(b);
    if (a < b) return static_cast<int>(ua + Bounded(ub - ua));
    if (a > b) return static_cast<int>(ua - Bounded(ua - ub));
    return a;
}

float Generator::Value() {
    return static_cast<float>(NextUInt() >> 8) / 16777215.0F;
}

float Generator::Range(float a, float b) {
    const float t = Value();
    if (a == b) return a;
    const float v = a * (1.0F - t) + b * t;
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    // Rounding in the blend can land just past an end.
    return v < lo ? lo : (v > hi ? hi : v);
}

void Generator::ForceNextOutput(std::uint32_t output) {
    // Invert output = rotl(s1 * 5, 7) * 9 for s1; the other words only have to keep the state
    // non-zero.
    const std::uint32_t s1 = Rotr(output * InverseOf9, 7) * InverseOf5;
    // The fixed words are non-zero, so even output 0, which needs s1 = 0, leaves a usable state.
    _state = {0x9E3779B9U, s1, 0x85EBCA6BU, 0xC2B2AE35U};
}

}  // namespace Platform::Random
