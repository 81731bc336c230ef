#pragma once
// The battle's frame clock: the round index and the frame of the round's fight. One per battle
// (the lockstep rig runs several battles in one process), held by its context, which also
// offers it as core's round clock.

#include <cstdint>

namespace ORV::Battle::Logic {

struct Round {
    std::int32_t Index = 0;
    std::int32_t Frame = 0;
};

}  // namespace ORV::Battle::Logic
