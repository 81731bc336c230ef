/*
 * Implements the non-template random helpers. Chances, Randomize and RangeByXZ draw from the
 * engine's global generator, while Rnd and SeedRndForTests share a separate static one, so
 * reseeding it leaves those draws alone.
 */
#include "core/utils/random_utils.h"

#include <chrono>

#include "platform/math/mathf.h"

namespace ORV::Project::Utils {

namespace {

Platform::Random::Generator& RndInstance() {
    // The static is built on the first call; the cast keeps the low 32 bits of the tick count as
    // the seed.
    static Platform::Random::Generator generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace

Platform::Random::Generator& Rnd() { return RndInstance(); }

void SeedRndForTests(std::uint32_t seed) { RndInstance().Seed(seed); }

bool TryChance(float value, bool asPercent) {
    return asPercent ? TryChancePercent(value) : TryChanceNormalized(value);
}

// Strictly below: 0 never succeeds, and 100 fails on a draw of exactly 100.
bool TryChancePercent(float value) { return Platform::Random::Random::Range(0.0F, 100.0F) < value; }

bool TryChanceNormalized(float value) { return Platform::Random::Random::Range(0.0F, 1.0F) < value; }

int Randomize(int input, float percent) {
    const float spread = static_cast<float>(input) * percent;
    const float value = static_cast<float>(input) + Platform::Random::Random::Range(-spread, spread);
    return Platform::Math::Mathf::RoundToInt(value);
}

Platform::Math::Vector3 RangeByXZ(Platform::Math::Vector3 target, float range) {
    // Two statements fix the order of the draws, x before z.
    const float dx = Platform::Random::Random::Range(-range, range);
    const float dz = Platform::Random::Random::Range(-range, range);
    return {target.X + dx, target.Y, target.Z + dz};
}

}  // namespace ORV::Project::Utils
