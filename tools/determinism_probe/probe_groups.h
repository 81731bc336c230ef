#pragma once
// The probe's groups of lines, in units of their own: the battle and the headless battles
// include most of the client, and with the rest in one unit its build needs too much memory.

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "platform/math/canonical_nan.h"

namespace Probe {

inline std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(Platform::Math::CanonicalNaN(v)); }
inline std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(Platform::Math::CanonicalNaN(v)); }

inline void Line(const char* name, std::initializer_list<float> args, float result) {
    std::printf("%s", name);
    for (float a : args) std::printf(" %08" PRIx32, Bits(a));
    std::printf(" = %08" PRIx32 "\n", Bits(result));
}

}  // namespace Probe

// battle_groups.cpp
void BattleGroup();
void TargetingGroup();
void DamageGroup();
// headless_groups.cpp
void HeadlessGroup();
