#pragma once
// The engine's global random generator (picks, chances and spreads of the helper library,
// effects, UI): one per client context, so each client and each test draws its own sequence.
// Game code never seeds it; the start-up code may, and tests do. Until seeded it runs from
// seed 0. Draw rules are those of Generator. Main thread.

#include <cstdint>

#include "platform/random/generator.h"

namespace Platform::Random {

class Random {
public:
    static void InitState(std::uint32_t seed) { Global().Seed(seed); }
    // [a, b) for a < b; a for a == b; (b, a] for a > b.
    static int Range(int a, int b) { return Global().Range(a, b); }
    // [a, b], both ends possible.
    static float Range(float a, float b) { return Global().Range(a, b); }
    // [0, 1], both ends possible.
    static float Value() { return Global().Value(); }

    // The current client context's generator.
    static Generator& Global();
};

}  // namespace Platform::Random
