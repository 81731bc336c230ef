#pragma once
// The helper library's random picks and chances. Which generator a helper draws from is part of
// its contract: the engine's global generator (GetRandom without a generator, GetRandomIndex,
// GetRandomWithWeight, the chances, Randomize, RangeByXZ), the library's own clock-seeded
// generator Rnd() (Shuffle only), or a generator the caller passes (the battle's room-seeded one):
// GetRandom, GetRandomIndex, GetRandomWithWeight and Shuffle each take one as their last argument.
// Empty lists in GetRandom(list, rand), GetRandomIndex and GetRandomWithWeight throw
// std::invalid_argument "list must be non empty or null". Main thread; no locks.

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "core/utils/collection_utils.h"
#include "platform/log/log.h"
#include "platform/math/vector3.h"
#include "platform/random/generator.h"
#include "platform/random/random.h"

namespace ORV::Project::Utils {

inline constexpr const char* EmptyListMessage = "list must be non empty or null";

// The library's own generator, created and seeded from the steady clock on first use.
Platform::Random::Generator& Rnd();
// Test aid: reseeds Rnd() so that shuffles repeat.
void SeedRndForTests(std::uint32_t seed);

namespace Detail {
inline int CountInt(std::ptrdiff_t count) { return static_cast<int>(count); }
}  // namespace Detail

// Absent or empty: defaultValue; one element: it, without a draw; else an engine draw.
template <class L>
Detail::ElementOf<L> GetRandom(const L& list, const Detail::ElementOf<L>& defaultValue = {}) {
    const int count = Detail::CountInt(Detail::Count(list));
    if (count == 0) return defaultValue;
    if (count == 1) return *std::begin(list);
    return *std::next(std::begin(list), Platform::Random::Random::Range(0, count));
}
template <class L>
Detail::ElementOf<L> GetRandom(const L* list, const Detail::ElementOf<L>& defaultValue = {}) {
    return list == nullptr ? defaultValue : GetRandom(*list, defaultValue);
}

// One element: it, without a draw; else the caller's generator's draw over [0, count).
template <class L>
Detail::ElementOf<L> GetRandom(const L& list, Platform::Random::Generator& rand) {
    const int count = Detail::CountInt(Detail::Count(list));
    if (count == 0) throw std::invalid_argument(EmptyListMessage);
    if (count == 1) return *std::begin(list);
    return *std::next(std::begin(list), rand.Range(0, count));
}
template <class L>
Detail::ElementOf<L> GetRandom(const L* list, Platform::Random::Generator& rand) {
    if (list == nullptr) throw std::invalid_argument(EmptyListMessage);
    return GetRandom(*list, rand);
}

// A draw of `rand` over [0, count), also for a single element.
template <class L>
int GetRandomIndex(const L& list, Platform::Random::Generator& rand) {
    const int count = Detail::CountInt(Detail::Count(list));
    if (count == 0) throw std::invalid_argument(EmptyListMessage);
    return rand.Range(0, count);
}
template <class L>
int GetRandomIndex(const L* list, Platform::Random::Generator& rand) {
    if (list == nullptr) throw std::invalid_argument(EmptyListMessage);
    return GetRandomIndex(*list, rand);
}
// The same with an engine draw.
template <class L>
int GetRandomIndex(const L& list) {
    return GetRandomIndex(list, Platform::Random::Random::Global());
}
template <class L>
int GetRandomIndex(const L* list) {
    return GetRandomIndex(list, Platform::Random::Random::Global());
}

// Weighted pick: a draw r of `rand` over [0, sumWeight]; the first entry whose closed interval
// [min(0, w), max(0, w)] holds r wins, else r -= w and the walk goes on. When none wins: the
// error line "No item with weight..." and the first key.
template <class M>
Detail::KeyOf<M> GetRandomWithWeight(const M& list, float sumWeight, Platform::Random::Generator& rand) {
    if (std::begin(list) == std::end(list)) throw std::invalid_argument(EmptyListMessage);
    float r = rand.Range(0.0F, sumWeight);
    for (const auto& [key, weight] : list) {
        const float w = static_cast<float>(weight);
        const float lo = w < 0.0F ? w : 0.0F;
        const float hi = w > 0.0F ? w : 0.0F;
        if (r >= lo && r <= hi) return key;
        r -= w;
    }
    Platform::Log::Error("No item with weight...");
    return std::begin(list)->first;
}
template <class M>
Detail::KeyOf<M> GetRandomWithWeight(const M* list, float sumWeight, Platform::Random::Generator& rand) {
    if (list == nullptr) throw std::invalid_argument(EmptyListMessage);
    return GetRandomWithWeight(*list, sumWeight, rand);
}
// The same with an engine draw.
template <class M>
Detail::KeyOf<M> GetRandomWithWeight(const M& list, float sumWeight) {
    return GetRandomWithWeight(list, sumWeight, Platform::Random::Random::Global());
}
template <class M>
Detail::KeyOf<M> GetRandomWithWeight(const M* list, float sumWeight) {
    return GetRandomWithWeight(list, sumWeight, Platform::Random::Random::Global());
}

// Fisher-Yates with `rand`: while n > 1: k = draw below n; n -= 1; swap k and n. A battle passes
// its room-seeded generator so that every client gets the same order.
template <class L>
void Shuffle(L& list, Platform::Random::Generator& rand) {
    int n = Detail::CountInt(Detail::Count(list));
    while (n > 1) {
        const int k = rand.NextInt(n);
        --n;
        using std::swap;
        swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}
// The same with Rnd().
template <class L>
void Shuffle(L& list) {
    Shuffle(list, Rnd());
}

// An engine draw over [0, 100] (asPercent) or [0, 1] below value.
bool TryChance(float value, bool asPercent = true);
bool TryChancePercent(float value);
bool TryChanceNormalized(float value);
// input plus an engine draw over [-spread, spread] with spread = input * percent, rounded half
// to even.
int Randomize(int input, float percent);
// x and z moved by engine draws over [-range, range] (x first), y kept.
Platform::Math::Vector3 RangeByXZ(Platform::Math::Vector3 target, float range);

}  // namespace ORV::Project::Utils
