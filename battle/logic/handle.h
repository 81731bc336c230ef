#pragma once
// A weak reference to an object that lives in a slot arena: the slot and the generation the slot
// had when the object was put there. Once the slot is freed (only at simulation points: a round
// start, the battle end) the generation moves on and every old handle reads as none, so a
// reference kept across frames can never reach a reused object. Handles of different kinds
// (units, buffs, bullets) are different types and do not convert.

#include <cstdint>
#include <limits>

namespace ORV::Battle::Logic {

template <class Tag>
struct Handle {
    static constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t Slot = NoSlot;
    std::uint32_t Generation = 0;

    constexpr Handle() = default;
    constexpr Handle(std::uint32_t slot, std::uint32_t generation) : Slot(slot), Generation(generation) {}

    constexpr bool IsNone() const { return Slot == NoSlot; }
    constexpr explicit operator bool() const { return !IsNone(); }
    constexpr bool operator==(const Handle&) const = default;
};

}  // namespace ORV::Battle::Logic
