#pragma once
// The battle's shared generator: the platform generator seeded with the room seed's bits, with
// a count of the draws made, so that the state digest can name a client that drew once more
// than the others. Only code that every client runs alike may draw from it.

#include <cstdint>

#include "platform/random/generator.h"

namespace ORV::Battle::Logic {

class BattleRandom {
public:
    void Seed(std::int32_t seed) {
        _generator.Seed(static_cast<std::uint32_t>(seed));
        _draws = 0;
    }
    std::uint32_t NextUInt() {
        ++_draws;
        return _generator.NextUInt();
    }
    int Range(int a, int b) {
        ++_draws;
        return _generator.Range(a, b);
    }
    int NextInt(int bound) { return Range(0, bound); }
    float Value() {
        ++_draws;
        return _generator.Value();
    }
    float Range(float a, float b) {
        ++_draws;
        return _generator.Range(a, b);
    }

    const Platform::Random::Generator::State& State() const { return _generator.GetState(); }
    std::uint64_t Draws() const { return _draws; }
    // Back to a state read earlier (a round played again from its start).
    void Restore(const Platform::Random::Generator::State& state, std::uint64_t draws) {
        _generator.SetState(state);
        _draws = draws;
    }

private:
    Platform::Random::Generator _generator;
    std::uint64_t _draws = 0;
};

}  // namespace ORV::Battle::Logic
